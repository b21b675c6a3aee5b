// The golden-file kit of tests/support, which every writer's cases rely on.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Golden.h"
#include "support/TempDir.h"

using namespace orv::test;

// A mask with a capture group replaces only that group, and one without replaces its whole match.
// So the line start and the blank around 10:01 stay while #12 goes entirely. The 10:03 in mid-line
// stays too, because the time mask matches only at the start of the text or after a newline.
TEST(GoldenKit, MasksReplaceTheGroupOrTheWholeMatch) {
  const std::vector<GoldenMask> masks = {{"TIME", "(?:^|\\n)(\\d\\d:\\d\\d) "}, {"N", "#\\d+"}};
  EXPECT_EQ(applyMasks("10:01 a #12\n10:02 b 10:03 #7\n", masks), "<TIME> a <N>\n<TIME> b 10:03 <N>\n");
  EXPECT_EQ(applyMasks("<TIME> a <N>\n", masks), "<TIME> a <N>\n");  // an expected file may hold the names
}

TEST(GoldenKit, AMismatchNamesTheLinesAndKeepsTheActualOutput) {
  TempDir dir;
  dir.write("expected.txt", "same\r\nold\r\nlast\r\n");
  const std::filesystem::path expected = dir / "expected.txt";
  EXPECT_TRUE(matchesGolden("same\r\nold\r\nlast\r\n", expected));

  const std::string actual = "same\r\nnew\nlast\r\nmore\r\n";
  const ::testing::AssertionResult r = matchesGolden(actual, expected);
  ASSERT_FALSE(r);
  const std::string message = r.message();
  EXPECT_NE(message.find("line 2:\n  -old\\r\\n\n  +new\\n\n"), std::string::npos) << message;
  EXPECT_NE(message.find("line 4:\n  -(none)\n  +more\\r\\n\n"), std::string::npos) << message;
  EXPECT_EQ(message.find("line 1:"), std::string::npos) << message;
  EXPECT_EQ(message.find("line 3:"), std::string::npos) << message;

  const std::filesystem::path written = goldenActualPath(expected);
  EXPECT_NE(message.find(written.string()), std::string::npos) << message;
  TempDir check;
  std::filesystem::copy_file(written, check / "actual", std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(check.read("actual"), actual);
  // A missing expected file counts as a mismatch, never as a pass.
  EXPECT_FALSE(matchesGolden("x", dir / "missing.txt"));
}
