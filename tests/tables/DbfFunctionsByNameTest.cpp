// The DBF registry and maintenance functions as settings reach them by name:
// each argument in its documented place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/runtime/FunctionRegistry.h"
#include "tables/DbfTablesTestSupport.h"
#include "tables/TablesFunctions.h"

namespace orv::test {
using config::TIniFile;

namespace {

using platform::Value;

// A log object as the archiving run hands it over.
class LogStub : public platform::Object {
  // The macro declares staticClassInfo, which is defined below and makes Log callable by name.
  ORV_OBJECT(LogStub)
 public:
  Value log(platform::CallArgs& a) {
    // Each call becomes one line, text|number|area, so a test can compare all three arguments at
    // once: a header entry ends in 'Header ...|4|ORDER'.
    lines.push_back(a[0].text() + "|" + std::to_string(static_cast<int>(a[1].number())) + "|" + a[2].text());
    return Value();
  }
  std::vector<std::string> lines;
};

const platform::ClassInfo& LogStub::staticClassInfo() {
  // Built on the first call and shared by every LogStub after that.
  static const platform::ClassInfo info =
      platform::ClassBuilder<LogStub>("LogStub").method("Log", &LogStub::log).build();
  return info;
}

class DbfFunctionsByName : public DbfTablesTest {
 protected:
  void SetUp() override {
    DbfTablesTest::SetUp();
    settings("[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\n");
    dir_.write("USER.INI", "[REORGANISATION]\nZIP=NO\n");
    pubValues->oUserIni = std::make_shared<TIniFile>("USER.INI");
    // Must follow the settings, since the folders of the new tables are read from them.
    makeTables();
    tables::registerTablesFunctions(r_);
  }
  platform::FunctionRegistry r_;
};

TEST_F(DbfFunctionsByName, OpenAndCloseTakeListIniAndTheThreeFlags) {
  // The settings argument is left empty and the tables still open; the third argument is the one
  // that ends up in lExcl.
  auto opened = r_.call("OPEN_DBF_TABLE", {Value("lenstype;ordhead"), Value(), Value(true)});
  ASSERT_TRUE(opened.ok()) << opened.error;
  EXPECT_TRUE(opened.value.logical());
  EXPECT_TRUE(tables::dbfTable("LensType")->lExcl);
  EXPECT_TRUE(r_.call("CLOSE_DBF_TABLE", {Value("LENSTYPE;ORDHEAD")}).value.logical());
  EXPECT_EQ(tables::dbfTable("LensType"), nullptr);

  // Index deletion (4) and archive (5): no archive folder, so false.
  auto archive =
      r_.call("OPEN_DBF_TABLE", {Value("ORDHEAD"), Value(), Value(false), Value(true), Value(true)});
  EXPECT_FALSE(archive.value.logical());
  EXPECT_EQ(messages_->texts(), std::vector<std::string>{"Archive folder is missing"});
}

TEST_F(DbfFunctionsByName, ReorganisationInLogModeWritesToTheLogObject) {
  ASSERT_TRUE(
      tables::OPEN_DBF_TABLE("ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS;FRAME", *pubValues->oLensIni));
  auto log = std::make_shared<LogStub>();
  // The log object is the fifth argument here but the fourth of ARCHIVE_ORDER_DBF, so the lines it
  // collects show that it was taken from the right place.
  auto run = r_.call("REORG_ORDER_DBF", {Value(false), Value(true), Value(), Value(true), Value(log)});
  ASSERT_TRUE(run.ok()) << run.error;
  EXPECT_TRUE(run.value.logical());
  ASSERT_EQ(log->lines.size(), 10u);
  // The front of the text is left open and the check holds the end: number 3, area ORDER.
  EXPECT_TRUE(log->lines[0].ends_with("|3|ORDER")) << log->lines[0];
  // lForceDbt compacted the memo files at once.
  EXPECT_NE(TIniFile("USER.INI").GetString("REORGANISATION", "DBT"), "");

  auto compact = r_.call("REORG_ORDER_DBT", {Value(true)});
  EXPECT_TRUE(compact.value.logical());
}

TEST_F(DbfFunctionsByName, ArchivingInLogModeWritesToTheLogObject) {
  // Replaces the settings of SetUp to add ARCHORD, the archive folder. The other paths stay the
  // same, so the tables made there are still found.
  settings("[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\nARCHORD=ARCH\\\n");
  std::filesystem::create_directories(dir_ / "ARCH");
  // Copies tables, memo files and whatever else lies there, so the archive starts with the same
  // empty structures as the live folder.
  for (const auto& e : std::filesystem::directory_iterator(dir_ / "ORDER"))
    std::filesystem::copy_file(e.path(), dir_ / "ARCH" / e.path().filename());
  ASSERT_TRUE(
      tables::OPEN_DBF_TABLE("ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS;FRAME", *pubValues->oLensIni));
  auto log = std::make_shared<LogStub>();
  // lMsg, lShow, lLogMode, oLog.
  auto run = r_.call("ARCHIVE_ORDER_DBF", {Value(false), Value(false), Value(true), Value(log)});
  ASSERT_TRUE(run.ok()) << run.error;
  EXPECT_TRUE(run.value.logical());
  ASSERT_FALSE(log->lines.empty());
  EXPECT_TRUE(log->lines[0].ends_with("|3|ORDER")) << log->lines[0];
  // Searched for in the whole log, because the test does not fix the position of this line.
  EXPECT_NE(
      std::find_if(log->lines.begin(), log->lines.end(),
                   [](const std::string& l) { return l.find(": Header ...|4|ORDER") != std::string::npos; }),
      log->lines.end());
  EXPECT_NE(TIniFile("USER.INI").GetString("ARCHIVE", "DATE"), "");
  // Just archived: the automatic run is not due.
  EXPECT_TRUE(r_.call("AUTOARCHIVE_ORDER_DBF").value.logical());
}

}  // namespace
}  // namespace orv::test
