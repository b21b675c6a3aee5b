// Status events in the dBase tables of an outside laboratory program: the
// tables are made here as that program keeps them, written by the event and
// read back by another dBase implementation (Debian's python3-dbf).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/DbfPause.h"
#include "platform/Pub.h"
#include "platform/dbf/DbfTypes.h"
#include "production/status/FendrakeOrders.h"
#include "production/status/Status_Single.h"
#include "support/LockHolder.h"
#include "support/RunTool.h"
#include "support/TempDir.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using data::DBF_Table;
using data::RecordValue;
using platform::Date;
using platform::dbf::FieldInfo;
using production::Status_Single;

const char* kPeer = R"(
import sys, dbf
for name in ('AUFSTAT', 'AUFSUMME'):
    t = dbf.Table(sys.argv[1] + '/' + name + '.DBF')
    t.open(dbf.READ_ONLY)
    for r in t:
        if name == 'AUFSTAT':
            print('as', r.vknl.strip(), int(r.sysnumm), r.status.strip(), r.ausdat.strip(), r.austim.strip(), r.ausbs.strip(), r.other.strip(), sep='|')
        else:
            d = r.statdate.strftime('%Y%m%d') if r.statdate else ''
            print('da', int(r.sysnumm), r.status.strip(), d, r.stattime.strip(), r.statbs.strip(), r.akomm.strip(), sep='|')
    t.close()
)";

class StatusFendrakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cwd = std::make_unique<ScopedCwd>(work.path());
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    fs::create_directories(lab);
    std::string error;
    ASSERT_TRUE(platform::dbf::createTable(lab / "AUFSTAT.DBF",
                                           {{"vknl", 'C', 3},
                                            {"sysnumm", 'N', 6},
                                            {"status", 'C', 10},
                                            {"ausdat", 'C', 6},
                                            {"austim", 'C', 6},
                                            {"ausbs", 'C', 10},
                                            {"other", 'C', 10}},
                                           &error))
        << error;
    ASSERT_TRUE(platform::dbf::createTable(lab / "AUFSUMME.DBF",
                                           {{"akdnr", 'N', 7},
                                            {"adate", 'D', 8},
                                            {"agltr", 'C', 2},
                                            {"akomm", 'C', 10},
                                            {"sysnumm", 'N', 6},
                                            {"status", 'C', 10},
                                            {"statdate", 'D', 8},
                                            {"stattime", 'C', 8},
                                            {"statbs", 'C', 10}},
                                           &error))
        << error;
    // The other program's indexes, built once as it would.
    const std::string folder = lab.string() + "/";
    DBF_Table as(folder, "AUFSTAT.DBF", "as0",
                 {{"AUFSTAT.NTX", "STATUS", true, "vknl+STR(sysnumm,6)+ausdat+austim"}}, false, false, 0,
                 false);
    DBF_Table da(folder, "AUFSUMME.DBF", "da0",
                 {{"AUFSUMME.NTX", "AUFSUMME", true, "STR(akdnr,7)+DTOS(adate)+agltr+akomm"},
                  {"AUFSYSNR.NTX", "SYSNUMM", true, "sysnumm"}},
                 false, false, 0, false);
    ASSERT_TRUE(as.aStruc && da.aStruc);
    for (double n : {11.0, 12.0}) {
      auto r = da.Record();
      r->set("akdnr", 500.0);
      r->set("sysnumm", n);
      r->set("akomm", std::string("own"));
      r->set("status", std::string("OLD"));
      ASSERT_TRUE(da.insert(r));
    }
    as.close();
    da.close();
    pub().oLensIni->writeString("PATH", "FENDRAKEPATH", lab.string());
  }
  void TearDown() override { cwd.reset(); }

  std::shared_ptr<Status_Single> event(const std::string& host = "12") {
    auto e = std::make_shared<Status_Single>();
    e->clear();
    e->cOrdNumb = "1001";
    e->cOrdNumbH = host;
    e->cStatus = "SURF";
    e->dStatDate = Date::fromYmd(2026, 3, 5);
    e->cStatTime = "09:08:07";
    e->cStatUser = "ANNA";
    return e;
  }
  // The two tables as the other dBase implementation reads them.
  std::vector<std::string> peer() {
    const ToolOutput out = runTool("/usr/bin/python3", {"-W", "ignore", "-c", kPeer, lab.string()});
    if (!out.ok()) {
      ADD_FAILURE() << "python3-dbf could not read the tables: " << out.err;
      return {};
    }
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = out.out.find('\n', start)) != std::string::npos; start = nl + 1)
      lines.push_back(out.out.substr(start, nl - start));
    return lines;
  }

  TempDir work;
  std::unique_ptr<ScopedCwd> cwd;
  ScopedPub pub_;
  fs::path lab = work.path() / "lab";
};

TEST_F(StatusFendrakeTest, AnEventMovesTheOrderRowAndAppendsHistory) {
  auto e = event(" 12 ");
  EXPECT_TRUE(e->write_Fendrake_Status());
  EXPECT_EQ(e->nError, 0) << e->cError;
  EXPECT_FALSE(e->oT_as || e->oT_da);
  // An order the other program does not hold still gets its history row.
  pub().oLensIni->writeString("CONFIGURATION", "TYPE", "JEZ");
  EXPECT_TRUE(event("99")->write_Fendrake_Status());
  EXPECT_EQ(peer(), (std::vector<std::string>{"as|WOQ|12|SURF|260305|090807|ANNA|",
                                              "as|JEZ|99|SURF|260305|090807|ANNA|", "da|11|OLD||||own",
                                              "da|12|SURF|20260305|09:08:07|ANNA|own"}));
  // The type code falls back to the older section.
  pub().oLensIni->writeString("CONFIGURATION", "TYPE", "");
  pub().oLensIni->writeString("KESTROLIN", "TYPE", "KES");
  EXPECT_TRUE(event("11")->write_Fendrake_Status());
  EXPECT_EQ(peer()[2], "as|KES|11|SURF|260305|090807|ANNA|");

  // Our own reading through the other program's indexes finds the new keys.
  DBF_Table as(lab.string() + "/", "AUFSTAT.DBF", "as1", {{"AUFSTAT.NTX", "STATUS", false, ""}}, false, true,
               0, false);
  EXPECT_TRUE(as.seek(RecordValue(std::string("JEZ    99260305090807")), data::DbfOrder("STATUS")));
  as.close();
}

TEST_F(StatusFendrakeTest, TablesStayOpenForACallerThatOpenedThem) {
  auto e = event();
  EXPECT_TRUE(e->open_Table_Fendrake());
  EXPECT_TRUE(e->write_Fendrake_Status(false));
  e->cStatus = "EDGE";
  EXPECT_TRUE(e->write_Fendrake_Status(false));
  EXPECT_TRUE(e->oT_as && e->oT_da);
  EXPECT_TRUE(e->close_Table_Fendrake());
  EXPECT_FALSE(e->oT_as || e->oT_da);
  const std::vector<std::string> lines = peer();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "as|WOQ|12|EDGE|260305|090807|ANNA|");
  EXPECT_EQ(lines[3], "da|12|EDGE|20260305|09:08:07|ANNA|own");
}

TEST_F(StatusFendrakeTest, WhatCannotBeWrittenIsSkippedNeverCreated) {
  const std::vector<std::string> untouched = peer();
  struct Case {
    const char* what;
    std::string host;
    std::string folder;
  };
  const Case cases[] = {
      {"empty host number", "", lab.string()},
      {"host number not numeric", "12a", lab.string()},
      {"no folder", "12", ""},
      {"folder without tables", "12", (work.path() / "none").string()},
  };
  for (const Case& c : cases) {
    pub().oLensIni->writeString("PATH", "FENDRAKEPATH", c.folder);
    auto e = event(c.host);
    EXPECT_TRUE(e->write_Fendrake_Status()) << c.what;
    EXPECT_EQ(peer(), untouched) << c.what;
  }
  // Nothing landed in the working folder or the empty one.
  for (const auto& f : fs::directory_iterator(work.path()))
    EXPECT_TRUE(f.path().filename() == "lab" || f.path().filename() == "MEROVANT.INI") << f.path();
  EXPECT_FALSE(fs::exists(work.path() / "none"));

  // An index the other program does not keep is not made: the history row
  // is still written, the order row cannot be found and stays.
  pub().oLensIni->writeString("PATH", "FENDRAKEPATH", lab.string());
  fs::remove(lab / "AUFSYSNR.NTX");
  auto e = event();
  EXPECT_TRUE(e->write_Fendrake_Status());
  EXPECT_FALSE(fs::exists(lab / "AUFSYSNR.NTX"));
  const std::vector<std::string> lines = peer();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "as|WOQ|12|SURF|260305|090807|ANNA|");
  EXPECT_EQ(lines[2], "da|12|OLD||||own");
}

TEST_F(StatusFendrakeTest, ALockedOrderRowOrABrokenTableIsAnErrorOnTheEvent) {
  int pauses = 0;
  data::ScopedDbfPause pause([&](int) { ++pauses; });
  {
    // The other program holds order 12 (record 2) locked.
    LockHolder other(lab / "AUFSUMME.DBF", platform::LockMode::Exclusive, {1000000000ULL + 2, 1});
    ASSERT_TRUE(other.holding());
    auto e = event();
    EXPECT_TRUE(e->write_Fendrake_Status());
    EXPECT_NE(e->nError, 0);
    EXPECT_GT(pauses, 0);
  }
  std::vector<std::string> lines = peer();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "as|WOQ|12|SURF|260305|090807|ANNA|");
  EXPECT_EQ(lines[2], "da|12|OLD||||own");

  // A history table that is no dBase table.
  fs::remove(lab / "AUFSTAT.DBF");
  {
    std::ofstream broken(lab / "AUFSTAT.DBF", std::ios::binary);
    broken << "not a table";
  }
  auto e = event();
  EXPECT_TRUE(e->write_Fendrake_Status());
  EXPECT_NE(e->nError, 0);
  EXPECT_FALSE(e->oT_as || e->oT_da);
}

// The other program empties its order index to rebuild it while the tables
// are open: an order whose row cannot be looked for is not taken for one
// without a row.
class StatusFendrakeCutTest : public StatusFendrakeTest {
 protected:
  void SetUp() override {
    StatusFendrakeTest::SetUp();
    fs::copy_file(fs::path(ORV_SHIPPED_TEXTS) / "LANG_en.INI", work.path() / "LANG_en.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    pub().oLang->setLang("en");
  }
  void cut() { fs::resize_file(lab / "AUFSYSNR.NTX", 0); }
  static constexpr const char* kCut = "could not be read to its end: ";
};

TEST_F(StatusFendrakeCutTest, AnEventWritesNoHistoryAndSaysSo) {
  const std::vector<std::string> before = peer();
  auto e = event();
  ASSERT_TRUE(e->open_Table_Fendrake());
  cut();
  {
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    e->write_Fendrake_Status(false);
  }
  e->close_Table_Fendrake();
  EXPECT_EQ(e->nError, -2);
  EXPECT_EQ(e->cError.rfind("The status SURF for 12 was not booked: The table ", 0), 0u) << e->cError;
  EXPECT_NE(e->cError.find(kCut), std::string::npos) << e->cError;
  EXPECT_EQ(peer(), before);
}

TEST_F(StatusFendrakeCutTest, TheSendAppendsNoSecondRowAndSaysSo) {
  // Order 11's row is held by the other program; while the send waits for
  // it, that program empties the index the send looks order 12 up by.
  auto other = std::make_unique<LockHolder>(lab / "AUFSUMME.DBF", platform::LockMode::Exclusive,
                                            platform::LockRange{1000000000ULL + 1, 1});
  ASSERT_TRUE(other->holding());
  data::ScopedDbfPause pause([&](int) {
    if (!other) return;
    cut();
    other.reset();
  });
  const Date today = Date::fromYmd(2026, 3, 5);
  const std::vector<production::FendrakeOrder> orders = {
      {"11", "500", today, "own", "ORDR", today, "09:00:00"},
      {"12", "500", today, "own", "ORDR", today, "09:00:00"}};
  std::vector<bool> written;
  std::string error;
  bool sent = false;
  {
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    sent = production::writeFendrakeOrders(orders, written, error);
  }
  EXPECT_FALSE(sent);
  EXPECT_EQ(error.rfind("The table ", 0), 0u) << error;
  EXPECT_NE(error.find(kCut), std::string::npos) << error;
  int rowsOf12 = 0;
  for (const std::string& line : peer()) rowsOf12 += line.rfind("da|12|", 0) == 0;
  EXPECT_EQ(rowsOf12, 1);
}

}  // namespace
}  // namespace orv::test
