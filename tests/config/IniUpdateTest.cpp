/*
 * Runs TIniFile::update on real files and compares the bytes left on disk. The fixture lays an INI
 * and an update file under PROG, one call merges the update line by line, and the tests look at
 * the returned bool, the INI and whether the update file is still there. A merge that succeeds
 * removes the update file, while one that cannot write its target keeps it.
 */
#include <filesystem>

#include "IniFixture.h"
#include "config/TIniFile.h"
#include "platform/Paths.h"
#include "support/FailingFs.h"

namespace orv::config {
namespace {

using IniUpdate = test::IniFixture;

// A plain line fills a key that is absent or empty; a line marked *f* or *F* overwrites whatever
// is there. So a=1 then a=2 leaves 1, because the second line finds a set, while *f*b=1 then
// *f*b=2 leaves 2.
TEST_F(IniUpdate, MergesLineByLine) {
  struct Case {
    const char* what;
    const char* ini;
    const char* upd;
    const char* after;
  };
  const Case cases[] = {
      {"forced overwrites", "[S]\r\nk=old\r\n", "[S]\r\n*f*k=new\r\n", "[S]\r\nk=new\r\n"},
      {"fill leaves a value", "[S]\r\nk=old\r\n", "[S]\r\nk=new\r\n", "[S]\r\nk=old\r\n"},
      {"fill writes an empty value", "[S]\r\nk=\r\n", "[S]\r\nk=new\r\n", "[S]\r\nk=new\r\n"},
      {"nothing after =", "[S]\r\nk=old\r\n", "[S]\r\n*f*k=\r\nn=\r\n", "[S]\r\nk=\r\nn=\r\n"},
      {"capital F forces, ; comments", "[S]\r\nk=old\r\n", "[S]\r\n*F*k=new\r\n;*f*k=no\r\n;c=1\r\n",
       "[S]\r\nk=new\r\n"},
      {"first fill wins, last force wins", "[S]\r\n", "[S]\r\na=1\r\na=2\r\n*f*b=1\r\n*f*b=2\r\n",
       "[S]\r\na=1\r\nb=2\r\n"},
      {"comments and blanks", "", "# c=1\r\n\r\n   \r\n[S]\r\n#x=1\r\nk=v\r\n", "[S]\r\nk=v\r\n"},
      {"new section at the end", "[A]\r\nx=1\r\n", "[ B ]\r\ny=2\r\n", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
      // Faults mended: the value keeps its "=", an empty key is no key, and
      // only a line starting with "[" is a header.
      {"value with =", "", "[S]\r\nurl=a=b=c\r\n", "[S]\r\nurl=a=b=c\r\n"},
      {"nothing before =", "", "[S]\r\n=x\r\n  =y\r\n*f*=z\r\nk=1\r\n", "[S]\r\nk=1\r\n"},
      {"[ in a value", "", "[S]\r\nk=[x]\r\nm=1\r\n", "[S]\r\nk=[x]\r\nm=1\r\n"},
      {"LF line ends", "", "[S]\na=1\nb=2\n", "[S]\r\na=1\r\nb=2\r\n"},
      {"CR line ends", "", "[S]\ra=1\rb=2", "[S]\r\na=1\r\nb=2\r\n"},
      {"mixed line ends", "", "[S]\r\na=1\nb=2\rc=3", "[S]\r\na=1\r\nb=2\r\nc=3\r\n"},
      {"no line end at all", "", "[S]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are laid anew for each case, as the merge before has removed USER.UPD.
    prog("USER.INI", c.ini);
    prog("USER.UPD", c.upd);
    TIniFile user("USER.INI");
    EXPECT_TRUE(user.update("USER.UPD"));
    EXPECT_EQ(progFile("USER.INI"), c.after);
    EXPECT_FALSE(std::filesystem::exists(dir / "PROG/USER.UPD"));
  }
}

// The fill asks for the value as a reader would see it, with USER_ENV.INI laid over USER.INI, so k
// counts as present and the own file keeps its empty section.
TEST_F(IniUpdate, ValueFromAnOverlayCountsAsSet) {
  prog("USER.INI", "[S]\r\n");
  prog("USER_ENV.INI", "[S]\r\nk=env\r\n");
  prog("USER.UPD", "[S]\r\nk=new\r\n");
  EXPECT_TRUE(TIniFile("USER.INI").update("USER.UPD"));
  EXPECT_EQ(progFile("USER.INI"), "[S]\r\n");
}

TEST_F(IniUpdate, NoUpdateFileIsNothingToDo) {
  prog("USER.INI", "[S]\r\nk=1\r\n");
  EXPECT_TRUE(TIniFile("USER.INI").update("USER.UPD"));
  EXPECT_EQ(progFile("USER.INI"), "[S]\r\nk=1\r\n");
}

TEST_F(IniUpdate, LinesBeforeAnySectionAreSkippedAndLogged) {
  std::vector<std::string> log;
  TIniFile::setLogSink([&](std::string_view line) { log.emplace_back(line); });
  // "[x" lacks its closing bracket and opens no section, so the line after it belongs nowhere and
  // is the second one logged. Its ";" follows the *f* mark, so it is not taken as a comment
  // either.
  prog("USER.UPD", "PASSWORD=secret\r\n[S]\r\nk=1\r\n[x\r\n*f*;y=1\r\n");
  EXPECT_TRUE(TIniFile("USER.INI").update("USER.UPD"));
  // The sink refers to the local log and must be taken out before the test returns.
  TIniFile::setLogSink(nullptr);
  EXPECT_EQ(progFile("USER.INI"), "[S]\r\nk=1\r\n");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("line 1"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("PASSWORD"), std::string::npos) << log[0];
  // The log names the key of a skipped line but must not show its value.
  EXPECT_EQ(log[0].find("secret"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find(";y"), std::string::npos) << log[1];
}

TEST_F(IniUpdate, AFailedWriteKeepsTheUpdateFile) {
  prog("USER.UPD", "[S]\r\nk=1\r\n");
  TIniFile target(platform::programPath(test::unwritablePath(dir)));
  EXPECT_FALSE(target.update("USER.UPD"));
  EXPECT_TRUE(std::filesystem::exists(dir / "PROG/USER.UPD"));
}

}  // namespace
}  // namespace orv::config
