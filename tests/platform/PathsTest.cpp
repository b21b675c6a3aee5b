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

// Program text is in the OEM code page (850 here); the file system names
// files in UTF-8, so a name on disk is the name the user reads.
TEST(Paths, NamesReachTheDiskInUtf8AndComeBackAsProgramText) {
  orv::test::TempDir tmp;
  orv::test::ScopedCwd cwd(tmp.path());
  const std::string folder = "Auftr\x84ge";          // "Aufträge"
  const std::string file = "M\x81ller-Wei\xe1.ini";  // "Müller-Weiß.ini"
  EXPECT_EQ(hostPath(folder + "\\" + file), fs::path("Aufträge/Müller-Weiß.ini"));
  EXPECT_EQ(hostPath("EXPORT\\a.ini"), fs::path("EXPORT/a.ini"));  // ASCII as it was

  tmp.write("Aufträge/Müller-Weiß.ini", "x");
  EXPECT_TRUE(fileExists(folder + "\\" + file));
  EXPECT_TRUE(directoryExists(folder));
  // Without regard to case, the umlauts too ("AUFTRÄGE\MÜLLER-WEIß.INI").
  EXPECT_EQ(hostPath("AUFTR\x8eGE\\M\x9aLLER-WEI\xe1.INI"), fs::path("Aufträge/Müller-Weiß.ini"));
  EXPECT_EQ(resolveIn(tmp.path(), "auftr\x84ge\\" + file), tmp / "Aufträge/Müller-Weiß.ini");

  // Back to program text, for messages and for paths the program goes on with.
  EXPECT_EQ(programPath(hostPath(folder + "\\" + file)), folder + "\\" + file);
  EXPECT_EQ(programText(tmp / "Aufträge"), programText(tmp.path()) + "/" + folder);
  EXPECT_EQ(programPath("/srv/x/y.txt"), "\\srv\\x\\y.txt");

  // A folder of the environment in UTF-8 put into a program path is not
  // converted a second time.
  tmp.write("Jürgen/data/x.txt", "");
  EXPECT_EQ(hostPath((tmp / "Jürgen").string() + "\\data\\x.txt"), tmp / "Jürgen/data/x.txt");
  EXPECT_TRUE(fileExists(programPath(tmp / "Jürgen/data/x.txt")));

  // A letter the code page lacks reaches the program as "?"; the path it
  // makes of that text still leads to the folder.
  tmp.write("\u03a9mega/y.txt", "");
  EXPECT_EQ(programText(tmp / "\u03a9mega"), programText(tmp.path()) + "/?mega");
  EXPECT_EQ(hostPath(programPath(tmp / "\u03a9mega/y.txt")), tmp / "\u03a9mega/y.txt");

  // A name an earlier version wrote in the program's own bytes is still found
  // and reads back as it is.
  tmp.write("Gr\x81n.ini", "");
  EXPECT_EQ(hostPath("Gr\x81n.ini"), fs::path("Gr\x81n.ini"));
  EXPECT_EQ(programText(fs::path("Gr\x81n.ini")), "Gr\x81n.ini");
}
