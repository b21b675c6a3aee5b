#pragma once
// Golden files: a writer's output compared byte for byte with a stored file.
//
// A case is a folder tests/<area>/cases/[<group>/]<case>/ holding one input
// file ("input" or "input.<ext>") and one expected file ("expected" or
// "expected.<ext>"), nothing else; a new case is a new folder, not new code.
// A folder with only its input fails and leaves the actual output in the
// build folder, to be checked and copied in as the expected file.
// One value-parameterised test per writer walks the folders:
//
//   class VcaGolden : public ::testing::TestWithParam<test::GoldenCase> {};
//   TEST_P(VcaGolden, Matches) {
//     const test::GoldenCase& c = GetParam();
//     ASSERT_TRUE(c.error.empty()) << c.error;
//     EXPECT_TRUE(test::matchesGolden(produce(c.readInput()), c.expected));
//   }
//   INSTANTIATE_TEST_SUITE_P(Cases, VcaGolden, ::testing::ValuesIn(test::goldenCases("formats/vca")),
//                            test::goldenCaseName);
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orv::test {

// A field that differs from run to run (a time stamp, a counter). Each match
// of pattern (ECMAScript) becomes "<name>" in the actual output and in the
// expected file before they are compared; with a capture group only the
// group's text is replaced.
struct GoldenMask {
  std::string name;
  std::string pattern;
};

std::string applyMasks(std::string_view text, const std::vector<GoldenMask>& masks);

// Compares actual with the bytes of expectedFile after masking both. On a
// mismatch the actual output, unmasked, is written into the build folder
// (the path is in the message) and the message lists the differing lines.
::testing::AssertionResult matchesGolden(std::string_view actual, const std::filesystem::path& expectedFile,
                                         const std::vector<GoldenMask>& masks = {});

// Where matchesGolden writes the actual output for that expected file.
std::filesystem::path goldenActualPath(const std::filesystem::path& expectedFile);

// The folder of one case: tests/<area>/cases/<case>.
std::filesystem::path goldenCaseFolder(std::string_view area, std::string_view caseName);

struct GoldenCase {
  std::string name;
  std::filesystem::path input;
  std::filesystem::path expected;
  std::string error;  // what is wrong with the folder; the test fails with it

  std::string readInput() const;
};
// gtest prints the case by name.
void PrintTo(const GoldenCase& c, std::ostream* os);

// The cases under tests/<area>/cases[/<group>], sorted by folder name. No
// folder at all gives one case that carries the error, so the test fails
// instead of running nothing.
std::vector<GoldenCase> goldenCases(std::string_view area, std::string_view group = {});

// The test name of a case: its folder name with every other character than
// letters and digits written "_".
std::string goldenCaseName(const ::testing::TestParamInfo<GoldenCase>& info);

// The lines that differ, numbered from 1, as "-expected" and "+actual" pairs
// with CR, LF and other control bytes made visible; at most maxLines pairs.
std::string differingLines(std::string_view expected, std::string_view actual, size_t maxLines = 20);

}  // namespace orv::test
