#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace orv::platform;

TEST(Paths, ResolvesProgramPathsWithoutRegardToCase) {
  orv::test::TempDir tmp;
  tmp.write("PROGRAM/placeholder", "");
  tmp.write("System/Frame.ini", "x");
  orv::test::ScopedCwd cwd(tmp / "PROGRAM");

  EXPECT_EQ(hostPath("..\\SYSTEM\\FRAME.INI"), fs::path("../System/Frame.ini"));
  EXPECT_TRUE(fileExists("..\\SYSTEM\\FRAME.INI"));
  EXPECT_TRUE(directoryExists("..\\system"));
  // A name that matches nothing keeps the case the program wrote.
  EXPECT_EQ(hostPath(".\\USER.INI"), fs::path("./USER.INI"));
  EXPECT_EQ(hostPath("LOG\\"), fs::path("LOG/"));
}

TEST(Paths, DrivesAndUncNames) {
  clearDriveRoots();
  EXPECT_EQ(hostPath("C:\\NO_SUCH_EXPORT\\a.txt"), fs::path("/NO_SUCH_EXPORT/a.txt"));
  setDriveRoot('c', "/srv/lab");
  EXPECT_EQ(hostPath("c:\\EXPORT\\a.txt"), fs::path("/srv/lab/EXPORT/a.txt"));
  clearDriveRoots();
  EXPECT_EQ(hostPath("\\\\server\\share\\x"), fs::path("/mnt/server/share/x"));
  EXPECT_EQ(programPath("/srv/x/y.txt"), "\\srv\\x\\y.txt");
}

TEST(Paths, NamesFromOutsideStayInside) {
  struct Case {
    const char* name;
    bool plain;
    bool inside;
  };
  const Case cases[] = {
      {"order.txt", true, true},     {"a/b.txt", false, true},
      {"..", false, false},          {"../x", false, false},
      {"a/../b", false, true},       {"a/../../b", false, false},
      {"/etc/passwd", false, false}, {"C:x", false, false},
      {"\\x", false, false},         {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
    EXPECT_EQ(staysInside(c.name), c.inside) << c.name;
  }
}

TEST(Paths, ResolvesInsideAHostFolder) {
  orv::test::TempDir tmp;
  tmp.write("Pricelist/Sf62Xml.exe", "");
  EXPECT_EQ(resolveIn(tmp.path(), "PRICELIST\\sf62xml.exe"), tmp / "Pricelist/Sf62Xml.exe");
  EXPECT_EQ(resolveIn(tmp.path(), "NEW.TXT"), tmp / "NEW.TXT");
  EXPECT_TRUE(fs::exists(programFolder() / "orv_platform_tests"));
}
