// The export of the run's imported orders at the quit: the settings that
// switch it, file names from hostile references, and the monthly archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/LifecycleTest.h"
#include "app/startup/LifecycleFunctions.h"
#include "platform/Clock.h"
#include "platform/Pub.h"
#include "util/ZipArchive.h"

namespace orv::test {
namespace {

using app::lifecycle::EXPORTORDERS;
using platform::Value;
namespace fs = std::filesystem;

// Runs EXPORTORDERS over orders stored in the DBF tables and checks the files, archive entries and
// log lines it leaves behind. An order reaches the export in two ways: noted through
// noteImportedOrder, or listed in the public array aPubImport. A test therefore stores its orders
// first, names them in one or both, sets INTERFACE.INI and then runs the export. The clock stands
// at 18 December 2026, 17:30, which makes the archive names predictable.
class ImportedExport : public LifecycleTest {
 protected:
  void SetUp() override {
    LifecycleTest::SetUp();
    clock_ = std::make_unique<platform::ScopedClock>(platform::Date::fromYmd(2026, 12, 18), 17, 30);
    // The setting says "Export Files\" with a blank, while the export writes to the folder with an
    // underscore, so this is the one that must exist.
    fs::create_directories(dir_ / "Export_Files");
    settingsWith("");
  }
  // The extra text lands behind the last line, inside [B2B]. It must therefore be whole key lines,
  // each with its line end, such as "ARCHIVE=ARC\\\n".
  void settingsWith(const std::string& extra) {
    interfaceIni(
        "[INTERFACE]\nORDERING=B2B\n[B2B]\nEXPORT=YES\nEXPORTMODE=IMPORT\nEXPORTPATH=Export Files\\\n" +
        extra);
  }
  // Replaces the array rather than adding to it. Numbers are padded to width ten, as for
  // noteImportedOrder: "1" gets nine blanks in front.
  void lastImport(std::initializer_list<const char*> numbers) {
    pubValues->aPubImport = Value::newArray();
    for (const char* n : numbers) pubValues->aPubImport.array()->push_back(Value(platform::padL(n, 10)));
  }
  // Sorted because a directory iterator gives no fixed order. Every entry counts, so comparing the
  // whole list also catches a file nobody expected.
  std::vector<std::string> exported() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "Export_Files")) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::unique_ptr<platform::ScopedClock> clock_;
};

TEST_F(ImportedExport, HostileReferencesStayInTheExportFolder) {
  struct Case {
    const char* reference;
    const char* file;
  };
  // Separators, blanks, control characters and a leading dot become underscores. It is not one for
  // one: the six characters before "etc" in "../../etc/x" give four.
  const Case cases[] = {
      {"K4711", "K4711.XML"},         {"A>B 1", "A_B_1.XML"},     {"../../etc/x", "____etc_x.XML"},
      {"C:\\win\\y", "C__win_y.XML"}, {".hidden", "_hidden.XML"}, {"tab\there", "tab_here.XML"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string number = std::to_string(++n);
    store(number, "IMPT", {}, c.reference);
    platform::noteImportedOrder(platform::padL(number, 10));
  }
  // With the array empty, the orders can only come from the noted numbers.
  pubValues->aPubImport = Value::newArray();
  EXPECT_TRUE(EXPORTORDERS().logical());
  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back(c.file);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(exported(), expected);
  EXPECT_NE(dir_.read("Export_Files/K4711.XML").find("<?xml"), std::string::npos);
}

// Order 1 is only noted, 3 is only in the array and 2 is in both. Number 99 has no stored order
// and is passed over without turning the result false.
TEST_F(ImportedExport, EveryImportOfTheRunIsExportedOnce) {
  store("1", "IMPT", {}, "First");
  store("2", "IMPT", {}, "Second");
  store("3", "IMPT", {}, "Third");
  platform::noteImportedOrder(platform::padL("1", 10));
  platform::noteImportedOrder(platform::padL("2", 10));
  lastImport({"2", "3", "99"});  // 99 was deleted since
  EXPECT_TRUE(EXPORTORDERS().logical());
  EXPECT_EQ(exported(), (std::vector<std::string>{"First.XML", "Second.XML", "Third.XML"}));
}

TEST_F(ImportedExport, SettingsThatSwitchItOffOrWriteNothing) {
  // One order stands ready throughout, so an empty folder below is due to the settings and not to
  // a lack of orders.
  store("1", "IMPT", {}, "First");
  lastImport({"1"});
  struct Case {
    const char* name;
    std::string ini;
    bool ran;
  };
  const Case cases[] = {
      {"export off", "[INTERFACE]\nORDERING=B2B\n[B2B]\nEXPORT=NO\nEXPORTMODE=IMPORT\n", false},
      {"no interface", "[INTERFACE]\n[B2B]\nEXPORT=YES\nEXPORTMODE=IMPORT\n", false},
      {"other mode", "[INTERFACE]\nORDERING=B2B\n[B2B]\nEXPORT=YES\nEXPORTMODE=ORDER\n", false},
      {"other type",
       "[INTERFACE]\nORDERING=B2B\n[B2B]\nEXPORT=YES\nEXPORTMODE=IMPORT\nEXPORTTYPE=EDI\nEXPORTPATH=Export "
       "Files\\\nARCHIVE=ARC\\\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    interfaceIni(c.ini);
    const Value r = EXPORTORDERS();
    // Nil means the export was switched off. The unknown type EDI still counts as a run, though it
    // writes no file and creates no archive folder.
    EXPECT_EQ(r.isNil(), !c.ran);
    EXPECT_TRUE(exported().empty());
    EXPECT_FALSE(fs::exists(dir_ / "ARC"));
  }
  // Nothing imported: nothing written, yet the export ran.
  pubValues->aPubImport = Value::newArray();
  // The last case left EXPORTTYPE=EDI behind; the working settings must be back for the empty
  // array to be the only reason.
  settingsWith("");
  EXPECT_TRUE(EXPORTORDERS().logical());
  EXPECT_TRUE(exported().empty());
}

// Every file written goes into the archive under a name of its own, all
// in one second; a copy that cannot be archived is named in the log.
TEST_F(ImportedExport, AWrittenFileIsArchivedAFailedOneIsNot) {
  fs::create_directories(dir_ / "ARC");
  store("1", "IMPT", {}, "First");
  store("2", "IMPT", {}, "Second");
  store("3", "IMPT", {}, "Third");
  lastImport({"1", "2", "3"});
  settingsWith("ARCHIVE=ARC\\\n");
  EXPECT_TRUE(EXPORTORDERS().logical());
  EXPECT_TRUE(fs::exists(dir_ / "Export_Files" / "First.XML"));  // stays in place
  EXPECT_FALSE(fs::exists(dir_ / "Export_Files" / "First.sav"));
  // The archive is named by year and month of the clock, here 202612.
  const std::vector<std::string> entries = util::VIEWZIP("ARC\\EXP202612.zip");
  ASSERT_EQ(entries.size(), 3u);
  util::UNZIPFILE("ARC\\EXP202612.zip", "UNPACKED\\");
  std::set<std::string> copies;
  for (const std::string& e : entries) {
    // The prefix is 13 characters: "EXP_", eight for the date and "_".
    EXPECT_EQ(e.substr(0, 13), "EXP_20261218_");
    copies.insert(dir_.read("UNPACKED/" + e));
  }
  EXPECT_EQ(copies,
            (std::set<std::string>{dir_.read("Export_Files/First.XML"), dir_.read("Export_Files/Second.XML"),
                                   dir_.read("Export_Files/Third.XML")}));

  // The folder is gone: the write fails, is logged, and an old file is not archived again.
  lastImport({"1"});
  interfaceIni(
      "[INTERFACE]\nORDERING=B2B\n[B2B]\nEXPORT=YES\nEXPORTMODE=IMPORT\nEXPORTPATH=gone\\\nARCHIVE=ARC\\\n");
  // A failed write does not make the result false; only the log tells of it.
  EXPECT_TRUE(EXPORTORDERS().logical());
  EXPECT_TRUE(logged("Export of imported order 1 to gone\\First.XML failed"));
  EXPECT_EQ(util::VIEWZIP("ARC\\EXP202612.zip").size(), 3u);

  // The archive folder is a file: the export stands, its copy is named in the log.
  dir_.write("ARCFILE", "no folder");
  settingsWith("ARCHIVE=ARCFILE\\\n");
  EXPECT_TRUE(EXPORTORDERS().logical());
  EXPECT_TRUE(
      logged("Export of imported order 1: the copy of Export_Files\\First.XML was not archived: cannot "
             "copy Export_Files\\First.XML into ARCFILE\\"));
}

}  // namespace
}  // namespace orv::test
