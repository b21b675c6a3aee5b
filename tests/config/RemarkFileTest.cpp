// The predefined remarks of a language and the one check of a language code
// that enters a file name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/RemarkFile.h"
#include "support/TempDir.h"

namespace orv::config {
namespace {

using Lines = std::vector<std::vector<std::string>>;

TEST(RemarkFile, LinesAndFieldsWithoutTheEmptyOnes) {
  test::TempDir dir;
  test::ScopedCwd cwd(dir.path());
  dir.write("Remark_de.txt", "K1;Erster;extra\r\n\r\n;;\r\nK2;;Zweiter\r\nK3\r\nK1;Doppelt\r\nK4; \r\n");
  EXPECT_EQ(
      readRemarkFile("de"),
      (Lines{{"K1", "Erster", "extra"}, {}, {"K2", "Zweiter"}, {"K3"}, {"K1", "Doppelt"}, {"K4", " "}}));
  // A missing file gives nothing; so does a code that is no code.
  EXPECT_TRUE(readRemarkFile("en").empty());
  dir.write("Remark_..txt", "K1;x\r\n");
  for (const char* code : {"", ".", "../de", "d/e", "de ", "d1"}) {
    EXPECT_FALSE(isLanguageCode(code)) << code;
    EXPECT_TRUE(readRemarkFile(code).empty()) << code;
  }
  EXPECT_TRUE(isLanguageCode("de"));
  EXPECT_TRUE(isLanguageCode("ZH"));
}

}  // namespace
}  // namespace orv::config
