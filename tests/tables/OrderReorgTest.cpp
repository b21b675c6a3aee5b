#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "config/VQ_Language.h"
#include "platform/Clock.h"
#include "support/ChildProcess.h"
#include "support/RecordingStatusWindow.h"
#include "tables/DbfTablesTestSupport.h"
#include "tables/OrderReorg.h"
#include "util/ZipArchive.h"

namespace orv::test {
using data::DBF_Table;
using data::RecordPtr;
using data::RecordRows;

using util::TESTUNZIP;
using util::VIEWZIP;

using config::TIniFile;

namespace {

namespace fs = std::filesystem;
using platform::ScopedClock;
using tables::REORG_ORDER_DBF;
using tables::REORG_ORDER_DBT;

constexpr const char* kOrderTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS;FRAME";

// Records in the table file's header, those marked deleted included.
long physicalRecords(const fs::path& dbf) {
  std::ifstream in(dbf, std::ios::binary);
  unsigned char h[8] = {};
  in.read(reinterpret_cast<char*>(h), 8);
  return h[4] | (h[5] << 8) | (h[6] << 16) | (static_cast<long>(h[7]) << 24);
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class OrderReorgTest : public DbfTablesTest {
 protected:
  void SetUp() override {
    DbfTablesTest::SetUp();
    ini_ = "[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\n";
    settings(ini_);
    user("");
    makeTables();
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, *pubValues->oLensIni));
    // Each table: two rows, the first deleted, with a long memo where the
    // table has one.
    for (const char* name : {"OrdHead", "OrdProp", "OrdComp", "OrdShape", "OrdStatus", "Frame"}) {
      DBF_Table& t = *tables::dbfTable(name);
      for (const char* number : {"1001", "1002"}) {
        RecordPtr r = t.Record();
        if (r->has("ORDNUMB")) r->set("ORDNUMB", number);
        if (r->has("FRAMENO")) r->set("FRAMENO", number);
        for (const char* memo : {"REMARK", "INDIVIDUAL", "FORM", "INFO"})
          if (r->has(memo)) r->set(memo, std::string(3000, number[3]));
        ASSERT_TRUE(t.insert(r)) << name;
      }
      ASSERT_TRUE(t.Delete(1)) << name;
    }
  }
  void user(const std::string& text) {
    dir_.write("USER.INI", text);
    pubValues->oUserIni = std::make_shared<TIniFile>("USER.INI");
  }
  std::string userValue(const char* key) {
    return TIniFile("USER.INI").GetString("REORGANISATION", key, "<none>");
  }
  fs::path order(const char* file) const { return dir_ / "ORDER" / file; }

  std::string ini_;
};

TEST_F(OrderReorgTest, FullRunSavesPacksCompactsReopensAndStamps) {
  user("[REORGANISATION]\nZIPNUM=9\n");
  auto session = this->session(false, "", "");
  RecordingStatusWindow status;
  ScopedClock clock(platform::Date::fromYmd(2024, 1, 31), 10, 20, 30);
  const auto dbtBefore = fs::file_size(order("ORDER_HEADER.DBT"));
  fs::remove(order("ORDER_HEADREF.NTX"));

  tables::ReorgOptions o;
  o.oStatus = &status;
  ASSERT_TRUE(REORG_ORDER_DBF(o));

  EXPECT_EQ(session->aExclusivCalls, (std::vector<bool>{true, false}));
  EXPECT_EQ(userValue("ZIPNUM"), "10");
  EXPECT_EQ(userValue("DATE"), "20240131 10:20:30");
  EXPECT_EQ(userValue("DBT"), "20240131");
  EXPECT_EQ(sorted(VIEWZIP((dir_ / "archive" / "Order9.zip").string())),
            sorted({"ORDER_COMPONENT.DBF", "ORDER_COMPONENT.NTX", "ORDER_COMPTYPE.NTX", "ORDER_HEADER.DBF",
                    "ORDER_HEADER.DBT", "ORDER_HEADER.NTX", "ORDER_LENSPROPERTIES.DBF",
                    "ORDER_LENSPROPERTIES.DBT", "ORDER_LENSPROPERTIES.NTX", "ORDER_SHAPE.DBF",
                    "ORDER_SHAPE.DBT", "ORDER_SHAPE.NTX", "ORDER_STATUS.DBF", "ORDER_STATUS.NTX"}));
  for (const fs::path& table : {order("ORDER_HEADER.DBF"), order("ORDER_COMPONENT.DBF"),
                                order("ORDER_STATUS.DBF"), dir_ / "SALES" / "SALES_FRAME.DBF"})
    EXPECT_EQ(physicalRecords(table), 1) << table;
  // The memo file kept only the text of the remaining record.
  EXPECT_LT(fs::file_size(order("ORDER_HEADER.DBT")), dbtBefore);
  for (const char* name : {"OrdHead", "OrdShape", "Frame"}) {
    ASSERT_TRUE(tables::dbfTableOpen(name)) << name;
    RecordRows rows = tables::dbfTable(name)->fetchArray();
    ASSERT_EQ(rows.size(), 1u) << name;
  }
  EXPECT_EQ(tables::dbfTable("OrdHead")->fetchRecord(1)->get("REMARK").text(), std::string(3000, '2'));
  EXPECT_TRUE(fs::exists(order("ORDER_HEADREF.NTX")));
  for (const char* stale : {"temp_shape.dbf", "temp_header.dbt", "temp_properties.old.dbf"})
    EXPECT_FALSE(fs::exists(order(stale))) << stale;
  ASSERT_EQ(status.texts.size(), 10u);
  EXPECT_TRUE(status.texts[1].ends_with(": Header ...")) << status.texts[1];
  EXPECT_TRUE(status.texts[6].ends_with(": Frame ...")) << status.texts[6];
  EXPECT_TRUE(messages_->texts().empty());
}

// A save killed after its side rows and before its header left them
// behind; the run removes them and keeps those of stored orders.
TEST_F(OrderReorgTest, SideRowsWithoutAHeaderAreRemoved) {
  for (const char* name : {"OrdProp", "OrdComp", "OrdShape"}) {
    DBF_Table& t = *tables::dbfTable(name);
    RecordPtr r = t.Record();
    r->set("ORDNUMB", "1003");
    ASSERT_TRUE(t.insert(r)) << name;
  }
  ASSERT_TRUE(REORG_ORDER_DBF());
  for (const char* name : {"OrdProp", "OrdComp", "OrdShape"}) {
    ASSERT_TRUE(tables::dbfTableOpen(name)) << name;
    DBF_Table& t = *tables::dbfTable(name);
    ASSERT_EQ(t.fetchArray().size(), 1u) << name;
    ASSERT_TRUE(t.goTop());
    EXPECT_EQ(t.fieldGet("ORDNUMB").text().substr(0, 4), "1002") << name;
  }
}

TEST_F(OrderReorgTest, BackupNumberRotatesAndCanBeSwitchedOff) {
  struct Case {
    const char* userIni;
    const char* lensIni;
    const char* archive;  // expected backup, "" for none
    const char* zipnum;
  };
  const Case cases[] = {
      {"", "", "Order0.zip", "1"},
      {"[REORGANISATION]\nZIPNUM=10\n", "", "Order0.zip", "1"},
      {"[REORGANISATION]\nZIPNUM=x\n", "", "Order0.zip", "1"},
      {"[REORGANISATION]\nZIPNUM=4\n", "[REORGANISATION]\nZIP=NO\n", "", "4"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_ / "archive");
    user(c.userIni);
    settings(ini_ + c.lensIni);
    EXPECT_TRUE(REORG_ORDER_DBF()) << c.userIni;
    EXPECT_EQ(userValue("ZIPNUM"), c.zipnum) << c.userIni;
    if (*c.archive)
      EXPECT_TRUE(fs::exists(dir_ / "archive" / c.archive)) << c.userIni;
    else
      EXPECT_FALSE(fs::exists(dir_ / "archive")) << c.userIni;
  }
  // An old backup of the same number is replaced, the others stay.
  dir_.write("archive/Order1.zip", "old");
  dir_.write("archive/Order2.zip", "other");
  user("[REORGANISATION]\nZIPNUM=1\n");
  settings(ini_);
  EXPECT_TRUE(REORG_ORDER_DBF());
  EXPECT_TRUE(TESTUNZIP((dir_ / "archive" / "Order1.zip").string()));
  EXPECT_EQ(dir_.read("archive/Order2.zip"), "other");
}

TEST_F(OrderReorgTest, RefusedOrNotAllowedRunsTouchNothing) {
  struct Case {
    const char* name;
    bool grant;
    bool msg;
    const char* autoKey;
    bool result;
    size_t messages;
  };
  const Case cases[] = {
      {"refused, interactive", false, true, "", false, 1},
      {"refused, automatic", false, false, "", false, 0},
      {"automatic, AUTO=NO", true, false, "AUTO=NO", false, 0},
      {"interactive, AUTO=NO", true, true, "AUTO=NO", true, 0},
      {"automatic, AUTO=maybe", true, false, "AUTO=maybe", true, 0},
  };
  for (const Case& c : cases) {
    messages_->clear();
    user(std::string("[REORGANISATION]\nZIP=NO\n") + c.autoKey + "\n");
    auto session = this->session(false, "", "");
    session->lGrant = c.grant;
    session->aUser = platform::Value::newArray({platform::Value("ANNA"), platform::Value("BEN")});
    tables::ReorgOptions o;
    o.lMsg = c.msg;
    EXPECT_EQ(REORG_ORDER_DBF(o), c.result) << c.name;
    EXPECT_EQ(messages_->texts().size(), c.messages) << c.name;
    if (c.messages > 0) {
      EXPECT_TRUE(messages_->texts()[0].ends_with(":\r\nANNA\r\nBEN\r\n")) << c.name;
    }
    // Exclusive use taken is always given back.
    const std::vector<bool> expected = c.grant ? std::vector<bool>{true, false} : std::vector<bool>{true};
    EXPECT_EQ(session->aExclusivCalls, expected) << c.name;
    EXPECT_EQ(userValue("DATE") != "<none>", c.result) << c.name;
    if (!c.result) {
      EXPECT_EQ(physicalRecords(order("ORDER_HEADER.DBF")), 2) << c.name;
    }
  }
}

TEST_F(OrderReorgTest, LogModeWritesStepsToTheLogAndLeavesExclusiveUseToTheCaller) {
  auto session = this->session(false, "", "");
  std::vector<std::string> logged;
  tables::ReorgOptions o;
  o.lLogMode = true;
  o.oLog = [&](const std::string& text, int level, const std::string& area) {
    logged.push_back(std::to_string(level) + " " + area + " " + text);
  };
  EXPECT_TRUE(REORG_ORDER_DBF(o));
  EXPECT_EQ(logged.size(), 10u);
  EXPECT_TRUE(logged[0].starts_with("3 ORDER ")) << logged[0];
  EXPECT_TRUE(session->aExclusivCalls.empty());

  // With a status window as well, the steps go there only.
  RecordingStatusWindow status;
  o.oStatus = &status;
  logged.clear();
  EXPECT_TRUE(REORG_ORDER_DBF(o));
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(status.texts.size(), 10u);
}

TEST_F(OrderReorgTest, AFailedPackStopsBeforeTheLaterTables) {
  user("[REORGANISATION]\nZIP=NO\n");
  bool stopped = false;
  {
    // Another workstation keeps the component table open.
    DbfHolder other(order("ORDER_COMPONENT.DBF").string(), false);
    ASSERT_TRUE(other.ok());
    tables::ReorgOptions o;
    o.lMsg = false;
    stopped = !REORG_ORDER_DBF(o);
  }
  EXPECT_TRUE(stopped);
  EXPECT_EQ(physicalRecords(order("ORDER_HEADER.DBF")), 1);
  EXPECT_EQ(physicalRecords(order("ORDER_LENSPROPERTIES.DBF")), 1);
  EXPECT_EQ(physicalRecords(order("ORDER_COMPONENT.DBF")), 2);
  EXPECT_EQ(physicalRecords(order("ORDER_SHAPE.DBF")), 2);
  EXPECT_EQ(userValue("DATE"), "<none>");
  EXPECT_EQ(userValue("DBT"), "<none>");
  EXPECT_TRUE(messages_->texts().empty());
}

class MemoCompactionTest : public OrderReorgTest {
 protected:
  void SetUp() override {
    OrderReorgTest::SetUp();
    tables::CLOSE_DBF_TABLE(kOrderTables);
    // Packed as the reorganisation leaves them: the deleted texts stay in
    // the memo files until they are compacted.
    for (const char* name : {"ORDHEAD", "ORDSHAPE", "ORDPROP", "FRAME"}) {
      ASSERT_TRUE(tables::OPEN_DBF_TABLE(name, *pubValues->oLensIni, true));
      ASSERT_TRUE(tables::dbfTable(name)->pack());
      tables::CLOSE_DBF_TABLE(name);
    }
  }
};

TEST_F(MemoCompactionTest, RunsWhenItsCycleIsDue) {
  struct Case {
    const char* userIni;
    int day;  // of January 2024
    bool check;
    bool runs;
  };
  const Case cases[] = {
      {"DBT=20240101\nCYCLEDBT=30", 30, true, false},
      {"DBT=20240101\nCYCLEDBT=30", 31, true, true},
      {"DBT=20240101", 30, true, false},
      {"DBT=20240101\nCYCLEDBT=0", 2, true, true},
      {"DBT=20240101\nCYCLEDBT=", 2, true, true},
      {"", 2, true, true},
      {"DBT=20240101", 2, false, true},
  };
  for (const Case& c : cases) {
    user(std::string("[REORGANISATION]\n") + c.userIni + "\n");
    ScopedClock clock(platform::Date::fromYmd(2024, 1, c.day), 8, 0);
    const auto before = fs::last_write_time(order("ORDER_SHAPE.DBF"));
    EXPECT_TRUE(REORG_ORDER_DBT(c.check)) << c.userIni << " day " << c.day;
    const bool ran =
        fs::last_write_time(order("ORDER_SHAPE.DBF")) != before || userValue("DBT") != "20240101";
    EXPECT_EQ(ran, c.runs) << c.userIni << " day " << c.day;
    if (c.runs) {
      EXPECT_EQ(userValue("DBT"), "202401" + std::string(c.day < 10 ? "0" : "") + std::to_string(c.day));
    }
  }
}

TEST_F(MemoCompactionTest, KeepsEveryRecordAndItsMemoAndBacksUpBothFolders) {
  const auto before = fs::file_size(order("ORDER_SHAPE.DBT"));
  EXPECT_TRUE(REORG_ORDER_DBT(false));
  EXPECT_LT(fs::file_size(order("ORDER_SHAPE.DBT")), before);
  for (const char* name : {"ORDHEAD", "ORDSHAPE", "ORDPROP", "FRAME"}) {
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(name, *pubValues->oLensIni));
    RecordRows rows = tables::dbfTable(name)->fetchArray();
    EXPECT_EQ(rows.size(), 1u) << name;
    tables::CLOSE_DBF_TABLE(name);
  }
  EXPECT_TRUE(fs::exists(dir_ / "ARCHIVE" / "Order.zip"));
  EXPECT_TRUE(fs::exists(dir_ / "ARCHIVE" / "Sales.zip"));
  for (const auto& e : fs::directory_iterator(dir_ / "ORDER"))
    EXPECT_FALSE(e.path().filename().string().starts_with("temp_")) << e.path();
}

// A copy that cannot be written leaves its table as it was; the others are
// compacted and the date is not stored, so the next run tries again.
TEST_F(MemoCompactionTest, AFailedCopyKeepsTheTableAndTheCycleOpen) {
  user("[REORGANISATION]\nDBT=20200101\n");
  fs::create_directories(order("temp_header.dbf") / "blocker");
  const auto headerMemo = fs::file_size(order("ORDER_HEADER.DBT"));
  const auto shapeMemo = fs::file_size(order("ORDER_SHAPE.DBT"));
  EXPECT_FALSE(REORG_ORDER_DBT(false));
  EXPECT_EQ(fs::file_size(order("ORDER_HEADER.DBT")), headerMemo);
  EXPECT_LT(fs::file_size(order("ORDER_SHAPE.DBT")), shapeMemo);
  EXPECT_EQ(userValue("DBT"), "20200101");
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("ORDHEAD", *pubValues->oLensIni));
  EXPECT_EQ(tables::dbfTable("ORDHEAD")->fetchArray().size(), 1u);
}

// Another system user swaps the order folder of the shared data folder,
// again and again, for a link to a folder of the program's user alone while
// the compaction copies, renames and removes the tables there: nothing in
// that folder is moved, removed or changed.
TEST_F(MemoCompactionTest, AFolderSwappedForALinkByAnotherUserMovesNothingItLeadsTo) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as two system users needs root";
  constexpr uid_t kProgram = 4343, kOther = 4242;
  constexpr int kRounds = 200;
  const fs::path data = dir_.path(), away = data / "private", swap = data / "swap";
  fs::create_directory(away);
  for (const auto& e : fs::directory_iterator(data / "ORDER"))
    if (e.is_regular_file()) fs::copy_file(e.path(), away / e.path().filename());
  const auto contentOf = [](const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
  };
  fs::create_directory_symlink(away, swap);
  for (const auto& e : fs::recursive_directory_iterator(data))
    ASSERT_EQ(::lchown(e.path().c_str(), kProgram, kProgram), 0) << e.path();
  ASSERT_EQ(::chmod(data.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(away.c_str(), 0700), 0);
  const auto before = contentOf(away);
  auto* stop = static_cast<std::atomic<bool>*>(
      ::mmap(nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(stop, MAP_FAILED);
  new (stop) std::atomic<bool>(false);
  // Some rounds run wholly in the shop's folder, some meet a swap midway.
  const long swapper = test::forkRunningAs(kOther, [&] {
    const fs::path folder = data / "ORDER";
    for (unsigned n = 0; !stop->load(); ++n) {
      ::renameat2(AT_FDCWD, swap.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE);
      std::this_thread::sleep_for(
          std::chrono::microseconds(n % 2 == 0 ? 200 + n % 7 * 300 : 10000 + n % 5 * 10000));
    }
    return 0;
  });
  const long program = test::forkRunningAs(kProgram, [&] {
    int compacted = 0;
    for (int r = 0; r < kRounds; ++r) compacted += REORG_ORDER_DBT(false) ? 1 : 0;
    return compacted > 0 ? 0 : 4;
  });
  EXPECT_EQ(test::exitCodeOf(program), 0) << "no round compacted";
  stop->store(true);
  EXPECT_EQ(test::exitCodeOf(swapper), 0);
  ::munmap(stop, sizeof(std::atomic<bool>));
  // Named, not shown: the tables' bytes say little.
  std::string changed;
  const auto after = contentOf(away);
  for (const auto& [name, bytes] : before)
    if (!after.contains(name) || after.at(name) != bytes) changed += " " + name;
  for (const auto& [name, bytes] : after)
    if (!before.contains(name)) changed += " +" + name;
  EXPECT_EQ(changed, "") << "the compaction changed the program user's own folder";
  // Nor did a swap midway strand a table of the shop under another name.
  if (fs::is_symlink(data / "ORDER")) {
    ASSERT_EQ(::renameat2(AT_FDCWD, swap.c_str(), AT_FDCWD, (data / "ORDER").c_str(), RENAME_EXCHANGE), 0);
  }
  for (const char* name : {"ORDHEAD", "ORDSHAPE", "ORDPROP"}) {
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(name, *pubValues->oLensIni)) << name;
    EXPECT_EQ(tables::dbfTable(name)->fetchArray().size(), 1u) << name;
    tables::CLOSE_DBF_TABLE(name);
  }
}

}  // namespace
}  // namespace orv::test
