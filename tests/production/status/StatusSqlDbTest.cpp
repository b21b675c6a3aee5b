// Status events in the SQL order status tables on the test server: modes and
// target tables, the newer-than check, the columns of a row, failures kept on
// the event, shared table objects and the host connection, and the status
// list's bulk SQL writers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/VQ_Language.h"
#include "data/CounterClass.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlDialect.h"
#include "data/sql/SqlTransaction.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassInfo.h"
#include "production/ProductionDbTest.h"
#include "production/status/Status_Multi.h"
#include "production/status/Status_Single.h"
#include "support/ChildProcess.h"
#include "support/DriverCalls.h"

namespace orv::test {
namespace {

using platform::Date;
using platform::Value;
using production::Status_Multi;
using production::Status_Single;
using production::StatusTables;

class StatusSqlTest : public ProductionDbTest {
 protected:
  void SetUp() override {
    ProductionDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    addOrder("1001");
    addOrder("1002");
  }
  void TearDown() override {
    production::closeStatusHostConnection();
    ProductionDbTest::TearDown();
  }
  void addOrder(const std::string& n) {
    exec("INSERT INTO order_header (OrdNumb, Status, StatDate, StatTime, OrdNumbX, PlanDelv) VALUES ('" +
         key(n) + "', 'NEW', '2026-03-04', '10:00:00', 'X-" + n + "', '2026-03-20')");
  }
  std::shared_ptr<Status_Single> event(const std::string& status = "SENT") {
    auto e = std::make_shared<Status_Single>();
    e->setSQL();
    e->clear();
    e->cOrdNumb = "1001";
    e->cStatus = status;
    e->cStatType = "ST";
    e->dStatDate = Date::fromYmd(2026, 3, 5);
    e->cStatTime = "09:00:00";
    e->cStatUser = "ANNA";
    return e;
  }
  // Status|StatDate|StatTime|StatUser|OrdNumbX|PlanDelv of an order's header.
  std::string header(const std::string& n = "1001") {
    auto r = rows(
        "SELECT Status, StatDate, StatTime, StatUser, OrdNumbX, PlanDelv FROM order_header WHERE "
        "OrdNumb = '" +
        key(n) + "'");
    return r.empty() ? "none" : r[0];
  }
  // [OrdNumb]|Status of every row of a status table.
  std::vector<std::string> statusRows(const std::string& table = "order_status") {
    return rows("SELECT CONCAT('[', OrdNumb, ']'), Status FROM " + table + " ORDER BY OrdNumb, Status");
  }
  // Status L7 booked with the production (order and production status, the
  // production control moved from D1 to D2) on the orders first .. last,
  // each with its control record.
  void bookedWithTheProduction(int first, int last) {
    table().SetString("PRODUCTION_CONTROL", "TABLE", "YES");
    table().SetString("PRODUCTION_STATUS", "PRODCON", "YES");
    table().SetString("PRODUCTION_STATUS", "MDEP", "YES");
    table().SetString("ORDER_STATUS", "BOOKNUMB", "YES");
    exec(
        "INSERT INTO system_status (Type, Status, BookTo, VirtFlag, ProdSDep, ProdFunc) VALUES ('ST', 'L6', "
        "'OP', 'P', 'D1', 'M1'), ('ST', 'L7', 'OP', 'P', 'D2', 'M1')");
    exec(
        "INSERT INTO system_counter (CountKey, CountAct, Increment, CountMin, CountMax) VALUES "
        "('STS_BOOK', 0, 1, 1, 99999999)");
    for (int n = first; n <= last; ++n) {
      addOrder(std::to_string(n));
      exec(
          "INSERT INTO production_control (OrdNumb, Prodplan, DeptAct, DeptActDate, DeptActTime, "
          "MDepActProcess) VALUES ('" +
          key(std::to_string(n)) + "', 'L6#L7', 'D1', '2026-03-02', '08:00:00', 0)");
    }
  }
  // An event as a status list takes it: no tables of its own.
  static std::shared_ptr<Status_Single> listed(const std::string& order, const std::string& status) {
    auto e = std::make_shared<Status_Single>();
    e->clear();
    e->cOrdNumb = order;
    e->cStatus = status;
    e->cStatType = "ST";
    e->dStatDate = Date::fromYmd(2026, 3, 5);
    e->cStatTime = "09:00:00";
    return e;
  }
  // The written columns of the only row of order_status.
  std::string row() {
    auto r = rows(
        "SELECT StatType, BookNumb, StatUser, StatText, Info1, Info2, Control, RunCount, Branch FROM "
        "order_status");
    return r.size() == 1 ? r[0] : "rows: " + std::to_string(r.size());
  }
};

TEST_F(StatusSqlTest, ModesChooseTheHeaderAndTheTable) {
  struct Case {
    const char* mode;
    bool histOnly, archive;
    const char* archNumb;
    std::string existing;  // OrdNumb of a row there before, "" none
    const char* headerStatus;
    std::vector<std::string> live, archived;
  };
  const std::string k = "[" + key("1001") + "]";
  const Case cases[] = {
      {"A", false, false, "", "", "SENT", {k + "|SENT"}, {}},
      {"S", false, false, "", "", "NEW", {k + "|SENT"}, {}},
      {"A", true, false, "", "", "NEW", {k + "|SENT"}, {}},
      {"U", false, false, "", key("1001"), "SENT", {k + "|SENT"}, {}},
      {"U", false, false, "", "", "SENT", {k + "|SENT"}, {}},
      {"A", false, true, "", "", "SENT", {}, {k + "|SENT"}},
      {"U", false, true, "", key("1001"), "SENT", {k + "|SENT"}, {}},
      {"A", false, false, "7001", "", "NEW", {}, {"[" + key("7001") + "]|SENT"}},
      // A row stored under the bare number is still the order's row.
      {"U", false, false, "", "1001", "SENT", {k + "|SENT"}, {}},
  };
  for (const Case& c : cases) {
    exec("DELETE FROM order_status");
    exec("DELETE FROM archive_order_status");
    exec("UPDATE order_header SET Status = 'NEW'");
    if (!c.existing.empty())
      exec("INSERT INTO order_status (OrdNumb, Status) VALUES ('" + c.existing + "', 'OLD')");
    auto e = event();
    e->lHistOnly = c.histOnly;
    e->lArchive = c.archive;
    const std::string label = std::string(c.mode) + (c.histOnly ? " hist" : "") +
                              (c.archive ? " arch " : " ") + c.archNumb + " [" + c.existing + "]";
    EXPECT_EQ(&e->write_OrderStatus(c.mode, "", c.archNumb), e.get());
    EXPECT_EQ(e->nError, 0) << label << ": " << e->cError;
    EXPECT_EQ(header().substr(0, header().find('|')), c.headerStatus) << label;
    EXPECT_EQ(statusRows(), c.live) << label;
    EXPECT_EQ(statusRows("archive_order_status"), c.archived) << label;
  }
}

TEST_F(StatusSqlTest, TheCheckMovesTheHeaderOnlyToANewerEvent) {
  struct Case {
    const char* headerDate;  // SQL literal
    const char* headerStatus;
    Date date;
    const char* time;
    bool check;
    bool moved;
  };
  const Date d4 = Date::fromYmd(2026, 3, 4), d5 = Date::fromYmd(2026, 3, 5), d3 = Date::fromYmd(2026, 3, 3);
  const Case cases[] = {
      {"'2026-03-04'", "NEW", d5, "08:00:00", true, true},
      {"'2026-03-04'", "NEW", d4, "10:00:01", true, true},
      {"'2026-03-04'", "NEW", d4, "10:00:00", true, false},
      {"'2026-03-04'", "NEW", d4, "09:59:59", true, false},
      {"'2026-03-04'", "NEW", d3, "23:00:00", true, false},
      {"NULL", "NEW", d3, "23:00:00", true, true},
      {"'2026-03-04'", "NEW", d3, "23:00:00", false, true},
      {"'2026-03-04'", "XXXX", d5, "08:00:00", false, false},
  };
  int written = 0;
  for (const Case& c : cases) {
    exec(std::string("UPDATE order_header SET Status = '") + c.headerStatus +
         "', StatDate = " + c.headerDate + ", StatTime = '10:00:00'");
    auto e = event("DONE");
    e->dStatDate = c.date;
    e->cStatTime = c.time;
    e->write_OrderStatus("A", "", "", c.check);
    const std::string label = c.date.dtos() + " " + c.time + (c.check ? " check" : "") + " " + c.headerStatus;
    EXPECT_EQ(header().substr(0, 5) == "DONE|", c.moved) << label << ": " << header();
    // An archived order takes no live row beside its header.
    const bool archived = std::string(c.headerStatus) == "XXXX";
    EXPECT_EQ(e->nError != 0, archived) << label << ": " << e->cError;
    if (!archived) ++written;
    EXPECT_EQ(statusRows().size(), static_cast<size_t>(written)) << label;
  }
}

TEST_F(StatusSqlTest, ColumnsOfTheRowAndTheHeader) {
  struct Case {
    std::function<void(Status_Single&)> set;
    std::string row;  // StatType|BookNumb|StatUser|StatText|Info1|Info2|Control|RunCount|Branch
  };
  const Case cases[] = {
      {[](Status_Single&) {}, "ST||ANNA||||||"},
      {[](Status_Single& e) { e.cStatType = "RM"; }, "ST||ANNA||||||"},
      {[](Status_Single& e) { e.cStatType = "BR"; }, "ST||ANNA||||||"},
      {[](Status_Single& e) { e.cStatType = "ER"; }, "ER||ANNA||||||"},
      {[](Status_Single& e) { e.cInfo2 = "1234567890"; }, "ST||ANNA|||1234567890|||"},
      {[](Status_Single& e) { e.cInfo2 = "12345678901"; }, "ST||ANNA||||||"},
      {[](Status_Single& e) { e.cInfo2 = "a;b"; }, "ST||ANNA||||||"},
      {[](Status_Single& e) {
         e.cStatText = "O'Neil's";
         e.cInfo1 = "i1";
         e.cControl = "c";
       },
       "ST||ANNA|O'Neil's|i1||c||"},
      // Texts as long as their columns; trailing blanks are no part of them.
      {[](Status_Single& e) {
         e.cStatText = std::string(100, 't') + "  ";
         e.cInfo1 = std::string(50, 'i');
       },
       "ST||ANNA|" + std::string(100, 't') + "|" + std::string(50, 'i') + "||||"},
      // Booking number, run count and branch only with their switches.
      {[](Status_Single& e) {
         e.cBookNumb = "B7";
         e.nRunCount = 3;
         e.cBranch = "BR1";
       },
       "ST||ANNA||||||"},
      {[](Status_Single& e) {
         e.lProdcon = e.lRunCount = e.lBranch = true;
         e.cBookNumb = "B7";
         e.nRunCount = 3;
         e.cBranch = "BR1";
       },
       "ST|B7|ANNA|||||3|BR1"},
      {[](Status_Single& e) {
         e.lUserAccess = true;
         pub().lPubUserAccess = true;
         pub().cPubUserName = "longusername";
       },
       "ST||LONGUSERNA||||||"},
  };
  for (const Case& c : cases) {
    exec("DELETE FROM order_status");
    auto e = event();
    c.set(*e);
    e->write_OrderStatus();
    EXPECT_EQ(row(), c.row);
    pub().lPubUserAccess = false;
  }
  // Empty values leave the header's; a quote is a value like any other.
  exec("UPDATE order_header SET StatUser = 'OLD'");
  auto e = event("DONE");
  e->cStatUser.clear();
  e->write_OrderStatus();
  EXPECT_EQ(header(), "DONE|20260305|09:00:00|OLD|X-1001|20260320");
  e->cOrdNumbX = "O'Neil-1";
  e->dDelvDate = Date::fromYmd(2026, 4, 1);
  e->write_OrderStatus();
  EXPECT_EQ(header(), "DONE|20260305|09:00:00|OLD|O'Neil-1|20260401");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM order_header"), (std::vector<std::string>{"2"}));
}

TEST_F(StatusSqlTest, FailuresAreKeptOnTheEventAndWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(Status_Single&)> set;
  };
  const Case cases[] = {
      {"empty number", [](Status_Single& e) { e.cOrdNumb = "  "; }},
      {"long number", [](Status_Single& e) { e.cOrdNumb = std::string(21, '9'); }},
      {"empty status", [](Status_Single& e) { e.cStatus.clear(); }},
      {"long status", [](Status_Single& e) { e.cStatus = "ABCDEFGHIJK"; }},
      {"unbound", [](Status_Single& e) { e.oOrder_Status.reset(); }},
      {"long status text", [](Status_Single& e) { e.cStatText = std::string(100, 't') + "cut"; }},
      {"long first information", [](Status_Single& e) { e.cInfo1 = std::string(50, 'i') + "cut"; }},
  };
  for (const Case& c : cases) {
    auto e = event();
    c.set(*e);
    e->write_OrderStatus();
    EXPECT_NE(e->nError, 0) << c.what;
    EXPECT_NE(e->cError, "") << c.what;
    EXPECT_TRUE(statusRows().empty()) << c.what;
    EXPECT_EQ(header().substr(0, 4), "NEW|") << c.what;
  }

  // A column narrower than the program's: the text and the column named.
  std::filesystem::copy_file(std::filesystem::path(ORV_SHIPPED_TEXTS) / "LANG_en.INI",
                             work.path() / "LANG_en.INI");
  pub().oLang = std::make_shared<config::VQ_Language>();
  pub().oLang->setLang("en");
  exec("ALTER TABLE order_status MODIFY StatText VARCHAR(5)");
  pub().oSQLConnection = connect();  // which reads the table's layout anew
  {
    auto narrow = event("EDIT");
    narrow->cStatText = "h6 edit";
    narrow->write_OrderStatus();
    EXPECT_EQ(
        narrow->cError,
        "The text \"h6 edit\" of the status EDIT is longer than the 5 characters the column StatText of "
        "the table order_status keeps: it was not booked.");
    EXPECT_TRUE(statusRows().empty());
    EXPECT_EQ(header().substr(0, 4), "NEW|");
  }

  // A row the server refuses takes the header move back with it.
  auto e = event();
  exec("DROP TABLE order_status");
  e->write_OrderStatus();
  EXPECT_NE(e->nError, 0);
  EXPECT_NE(e->cError.find("order_status"), std::string::npos) << e->cError;
  EXPECT_EQ(header().substr(0, 4), "NEW|");
  pub().oLang.reset();

  // A server that is not there.
  settings_->set("DOWN", "DRIVER", env_.driver);
  settings_->set("DOWN", "SERVER", "127.0.0.1");
  settings_->set("DOWN", "PORT", "1");
  settings_->set("DOWN", "PROMPT", "NO");
  auto down = std::make_shared<data::SQL_Connection>("DOWN");
  auto lost = std::make_shared<Status_Single>();
  lost->setSQL(down);
  lost->clear();
  lost->cStatus = "SENT";
  lost->write_OrderStatus("A", "1001");
  EXPECT_NE(lost->nError, 0);
}

// A table without transactions cannot take a refused event back: the
// header is never moved before its row is stored, and a row the refusal left
// in such a table is taken out again or named.
TEST_F(StatusSqlTest, ARefusedEventLeavesNothingHalfBesideATableWithoutTransactions) {
  std::filesystem::copy_file(std::filesystem::path(ORV_SHIPPED_TEXTS) / "LANG_en.INI",
                             work.path() / "LANG_en.INI");
  pub().oLang = std::make_shared<config::VQ_Language>();
  pub().oLang->setLang("en");
  const std::string refuseRow =
      "CREATE TRIGGER norow BEFORE INSERT ON order_status FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
      "MESSAGE_TEXT = 'no status rows now'";
  const std::string refuseHeader =
      "CREATE TRIGGER nohead BEFORE UPDATE ON order_header FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
      "MESSAGE_TEXT = 'no header changes now'";
  struct Case {
    const char* what;
    std::vector<std::string> change;
    const char* mode;
    bool earlierRow;  // the order has a status row, which mode U replaces
    std::vector<std::string> words;
    std::vector<std::string> statusAfter;
  };
  const Case cases[] = {
      {"header MyISAM, row refused",
       {"ALTER TABLE order_header ENGINE=MyISAM", refuseRow},
       "A",
       false,
       {"The table order_status of the database refused the status SENT of the order 1001 (no status rows "
        "now): nothing of the status change was stored."},
       {}},
      {"header MyISAM, row refused, its row replaced",
       {"ALTER TABLE order_header ENGINE=MyISAM",
        "CREATE TRIGGER norow BEFORE UPDATE ON order_status FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
        "MESSAGE_TEXT = 'no status rows now'"},
       "U",
       true,
       {"refused the status SENT of the order 1001 (no status rows now)"},
       {"[" + key("1001") + "]|NEW"}},
      {"status MyISAM, header refused: the row taken out",
       {"ALTER TABLE order_status ENGINE=MyISAM", refuseHeader},
       "A",
       false,
       {"The table order_header of the database refused the status SENT of the order 1001 (no header changes "
        "now): nothing of the status change was stored.",
        "The table order_status of the database keeps no transactions and could not take back what the "
        "refused status change wrote there (",
        "the program took the status row of the order 1001 out again."},
       {}},
      {"status MyISAM, header refused: a replaced row named",
       {"ALTER TABLE order_status ENGINE=MyISAM", refuseHeader},
       "U",
       true,
       {"the status row of the order 1001 there holds the status SENT, while its order header kept the "
        "status "
        "it had"},
       {"[" + key("1001") + "]|SENT"}},
  };
  for (const Case& c : cases) {
    if (c.earlierRow)
      exec("INSERT INTO order_status (OrdNumb, Status) VALUES ('" + key("1001") + "', 'NEW')");
    for (const std::string& sql : c.change) exec(sql);
    auto e = event();
    e->write_OrderStatus(c.mode);
    EXPECT_NE(e->nError, 0) << c.what;
    for (const std::string& w : c.words)
      EXPECT_NE(e->cError.find(w), std::string::npos) << c.what << ": " << e->cError;
    EXPECT_EQ(header().substr(0, 4), "NEW|") << c.what;
    EXPECT_EQ(statusRows(), c.statusAfter) << c.what;
    exec("DROP TRIGGER IF EXISTS norow");
    exec("DROP TRIGGER IF EXISTS nohead");
    exec("ALTER TABLE order_header ENGINE=InnoDB");
    exec("ALTER TABLE order_status ENGINE=InnoDB");
    exec("DELETE FROM order_status");
  }
  pub().oLang.reset();
}

// Another transaction holds the order's header (a save writing its event)
// and then wants the status row this change holds: the server ends the
// deadlock by undoing the change, which is made once more.
TEST_F(StatusSqlTest, AChangeTheServerUndoesForADeadlockIsMadeOnceMore) {
  exec("INSERT INTO order_status (OrdNumb, Status) VALUES ('" + key("1001") + "', 'NEW')");
  exec("CREATE TABLE weight (n INT) ENGINE=InnoDB");
  test::RawDb other(env_.connectString(dbName_));
  ASSERT_TRUE(other.exec("START TRANSACTION"));
  // More work than the change's: the server undoes the change, not this.
  ASSERT_TRUE(other.exec("INSERT INTO weight SELECT seq FROM seq_1_to_200"));
  ASSERT_FALSE(other.query("SELECT Status FROM order_header WHERE OrdNumb = '" + key("1001") + "' FOR UPDATE")
                   .empty());
  auto e = event();
  std::thread change([&] { e->write_OrderStatus("U"); });
  bool waiting = false;
  for (int i = 0; i < 400 && !waiting; ++i) {
    waiting = !rows("SELECT ID FROM information_schema.PROCESSLIST WHERE INFO LIKE 'UPDATE%'").empty();
    if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(waiting) << "the change did not wait for the header";
  EXPECT_TRUE(other.exec("UPDATE order_status SET StatText = 'other' WHERE OrdNumb = '" + key("1001") + "'"))
      << other.diag().message;
  ASSERT_TRUE(other.exec("COMMIT"));
  change.join();
  EXPECT_EQ(e->nError, 0) << e->cError;
  EXPECT_EQ(header().substr(0, 5), "SENT|");
  EXPECT_EQ(statusRows(), std::vector<std::string>{"[" + key("1001") + "]|SENT"});
}

TEST_F(StatusSqlTest, ALineWhoseDateIsNoDateBooksNothing) {
  auto list = std::make_shared<Status_Multi>();
  list->read_Status_String("1001;;SHIP;20260230;08:00:00;;;\r\n1002;;SHIP;20260301;08:00:00;;;20261332\r\n");
  list->setSQL(pub().oSQLConnection);
  list->write_SQL_Status();
  ASSERT_EQ(list->events().size(), 2u);
  for (const auto& e : list->events()) EXPECT_EQ(e->nError, -1) << e->cOrdNumb;
  EXPECT_TRUE(statusRows().empty());
  EXPECT_TRUE(statusRows("production_status").empty());
  EXPECT_EQ(header("1001").substr(0, 4), "NEW|");
  EXPECT_EQ(header("1002").substr(0, 4), "NEW|");
}

// Answer files read and booked in turn, as a send's status list books them:
// each event on its own order, once, forward only, or refused by name.
TEST_F(StatusSqlTest, AnAnswerIsBookedOnceOnItsOwnOrderOrRefusedByName) {
  std::filesystem::copy_file(std::filesystem::path(ORV_SHIPPED_TEXTS) / "LANG_en.INI",
                             work.path() / "LANG_en.INI");
  pub().oLang = std::make_shared<config::VQ_Language>();
  pub().oLang->setLang("en");
  for (const auto& [n, ref] :
       {std::pair{"1003", "Ref C"}, std::pair{"1006", "Ref D"}, std::pair{"1007", "Ref D"}})
    exec("INSERT INTO order_header (OrdNumb, Reference, Status) VALUES ('" + key(n) + "', '" + ref +
         "', 'NEW')");
  struct Step {
    const char* file;
    const char* error;   // "" when booked
    const char* header;  // Status|StatDate|StatTime of 1003
    size_t rows;         // order_status rows of 1003; production_status has two per row (both sides)
  };
  const Step steps[] = {
      {"    ;Ref C;PROD;20260301;08:00:00;in work;;", "", "PROD|20260301|08:00:00", 1},
      {"    ;Ref C;PROD;20260301;08:00:00;in work;;", "", "PROD|20260301|08:00:00", 1},
      {"\xEF\xBB\xBF"
       "1003;Ref C;SHIP;20260302;08:00:00;;;",
       "", "SHIP|20260302|08:00:00", 2},
      {"1003;Ref C;SHIP;20260302;08:00:00;;;", "", "SHIP|20260302|08:00:00", 2},
      // Older: history only.
      {"1003;Ref C;PROD;20260301;09:00:00;;;", "", "SHIP|20260302|08:00:00", 3},
      // No code: the order's status with the answer's date.
      {"1003;Ref C;;20260303;10:00:00;answered;;", "", "SHIP|20260303|10:00:00", 4},
      {"9999;;SHIP;20260304;08:00:00;;;", "No order was found for the status SHIP (9999).",
       "SHIP|20260303|10:00:00", 4},
      {"    ;Ref;SHIP;20260304;08:00:00;;;", "No order was found for the status SHIP (Ref).",
       "SHIP|20260303|10:00:00", 4},
      {"    ;Ref D;SHIP;20260304;08:00:00;;;",
       "The reference Ref D belongs to the orders 1006 and 1007: the status cannot say which of them it is "
       "for.",
       "SHIP|20260303|10:00:00", 4},
      {"1003;Ref C;DONE;20260230;08:00:00;;;",
       "The status DONE for 1003 carries 20260230, which is no date: it was not booked.",
       "SHIP|20260303|10:00:00", 4},
  };
  for (const Step& s : steps) {
    auto list = std::make_shared<Status_Multi>();
    list->read_Status_String(std::string(s.file) + "\r\n");
    list->setSQL(pub().oSQLConnection);
    list->write_SQL_Status();
    ASSERT_EQ(list->events().size(), 1u) << s.file;
    const auto e = list->events()[0];
    if (*s.error)
      EXPECT_EQ(e->cError, s.error) << s.file;
    else
      EXPECT_TRUE(e->nError == 0 || e->lNoDefinition) << s.file << ": " << e->cError;
    EXPECT_EQ(header("1003").substr(0, header("1003").find("|", 20)), s.header) << s.file;
    EXPECT_EQ(rows("SELECT COUNT(*) FROM order_status WHERE OrdNumb = '" + key("1003") + "'"),
              std::vector<std::string>{std::to_string(s.rows)})
        << s.file;
    EXPECT_EQ(rows("SELECT COUNT(*) FROM production_status WHERE OrdNumb = '" + key("1003") + "'"),
              std::vector<std::string>{std::to_string(2 * s.rows)})
        << s.file;
  }
  EXPECT_EQ(rows("SELECT COUNT(*) FROM order_status WHERE OrdNumb <> '" + key("1003") + "'"),
            std::vector<std::string>{"0"});
  pub().oLang.reset();
}

// How a writer left its event: "booked", or its failure's words.
std::string outcome(const Status_Single& e) { return e.nError == 0 ? std::string("booked") : e.cError; }

// A writer waits for the order's header row, which another workstation
// holds while it deletes the order or moves it to the archive: the writer
// refuses in words naming what happened, and books nothing, neither the
// order's status nor the production's (no live row beside an archived
// header).
class StatusBesideArchiverTest : public StatusSqlTest {
 protected:
  void SetUp() override {
    StatusSqlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::filesystem::copy_file(std::filesystem::path(ORV_SHIPPED_TEXTS) / "LANG_en.INI",
                               work.path() / "LANG_en.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    pub().oLang->setLang("en");
  }
  void TearDown() override {
    pub().oLang.reset();
    StatusSqlTest::TearDown();
  }
  // Each writer in a process of its own beside each change; write gives
  // the writer's outcome.
  void refusedBesideEachChange(const char* writer, const std::function<std::string()>& write) {
    const struct Case {
      const char* what;
      const char* change;
      const char* words;
    } cases[] = {
        {"archived", "UPDATE order_header SET Status = 'XXXX' WHERE OrdNumb = ?",
         "Another workstation moved the order 1001 to the archive meanwhile: nothing of this change was "
         "stored."},
        {"deleted", "DELETE FROM order_header WHERE OrdNumb = ?",
         "Another workstation deleted the order 1001 meanwhile: nothing of this change was stored."},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(writer) + ", " + c.what);
      for (const char* table : {"order_header", "order_status", "production_status"})
        exec(std::string("DELETE FROM ") + table + " WHERE OrdNumb IN ('" + key("1001") + "', '1001')");
      addOrder("1001");
      auto other = connect();
      data::SqlTransaction holding(*other);
      data::SQL_Select hold(other);
      ASSERT_EQ(
          hold.fetchArray(data::lockingSelect("OrdNumb", "order_header", "OrdNumb = ?", hold.cServerType), 0,
                          false, false, {data::RecordValue(key("1001"))})
              .size(),
          1u);
      // The writer's workstation opens a connection of its own.
      pub().oSQLConnection->destroy();
      std::filesystem::remove(work.path() / "answer");
      const pid_t reader = ::fork();
      ASSERT_GE(reader, 0);
      if (reader == 0) {
        pub().oSQLConnection = connect();
        std::ofstream("answer") << write();
        ::_exit(0);
      }
      // Until the writer waits for the header row: at its locked look, or at
      // the header's update that is its look where the event moves the header.
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      // Only this database's: other suites' writers share the server.
      while (rows("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() AND (INFO LIKE "
                  "'SELECT OrdNumb, Status FROM order_header%FOR UPDATE' OR INFO LIKE 'UPDATE order_header "
                  "%')") != std::vector<std::string>{"1"} &&
             std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      EXPECT_EQ(hold.executeStmt(c.change, false, {data::RecordValue(key("1001"))}), 0) << hold.cError;
      ASSERT_TRUE(holding.commit());
      int status = 0;
      ASSERT_EQ(::waitpid(reader, &status, 0), reader);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      std::ifstream in(work.path() / "answer");
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.words);
      for (const char* table : {"order_status", "production_status"})
        EXPECT_EQ(rows(std::string("SELECT COUNT(*) FROM ") + table + " WHERE OrdNumb IN ('" + key("1001") +
                       "', '1001')"),
                  std::vector<std::string>{"0"})
            << table;
      pub().oSQLConnection = connect();
    }
  }
};

// An answer found its order before it waits.
TEST_F(StatusBesideArchiverTest, AnAnswerWhoseOrderIsDeletedOrArchivedWhileItWaitsBooksNothing) {
  refusedBesideEachChange("answer", [] {
    auto list = std::make_shared<Status_Multi>();
    list->read_Status_String("1001;;SHIP;20260305;08:00:00;;;\r\n");
    list->setSQL(pub().oSQLConnection);
    list->write_SQL_Status();
    const auto& events = list->events();
    return events.size() != 1 ? "events: " + std::to_string(events.size()) : outcome(*events[0]);
  });
}

// The program's own events: a status set from the list, one booked with
// the production, the production's alone, and the order's status row alone
// or replaced.
TEST_F(StatusBesideArchiverTest, AnOwnEventWhoseOrderIsDeletedOrArchivedWhileItWaitsBooksNothing) {
  const struct Writer {
    const char* what;
    std::function<void(Status_Single&)> write;
  } writers[] = {
      {"order status", [](Status_Single& e) { e.write_SQL_Status(std::nullopt, "", "O"); }},
      {"order and production status", [](Status_Single& e) { e.write_SQL_Status(std::nullopt, "", "OP"); }},
      {"production status", [](Status_Single& e) { e.write_SQL_Status(std::nullopt, "", "P"); }},
      {"status row alone", [](Status_Single& e) { e.write_OrderStatus("S"); }},
      {"status row replaced", [](Status_Single& e) { e.write_OrderStatus("U"); }},
  };
  for (const Writer& w : writers)
    refusedBesideEachChange(w.what, [&] {
      auto e = event();
      w.write(*e);
      return outcome(*e);
    });

  // Nor does a status that moves the production control move it.
  table().writeString("PRODUCTION_CONTROL", "TABLE", "YES");
  exec(
      "INSERT INTO system_status (Type, Status, BookTo, VirtFlag, ProdSDep) VALUES ('ST', 'S1', 'OP', 'P', "
      "'D1')");
  exec("INSERT INTO production_control (OrdNumb, RunCount, DeptAct) VALUES ('" + key("1001") + "', 3, 'D0')");
  refusedBesideEachChange("production control", [&] {
    auto e = event("S1");
    e->write_SQL_Status(std::nullopt, "");
    return outcome(*e);
  });
  EXPECT_EQ(rows("SELECT DeptAct FROM production_control"), std::vector<std::string>{"D0"});
}

// Workstations (processes of their own, each with its connection) book the
// same answer at once and again: every event is stored once.
TEST_F(StatusSqlTest, WorkstationsBookingOneAnswerAtOnceStoreEachEventOnce) {
  std::string answer;
  for (const char* n : {"1001", "1002"})
    for (const char* line :
         {";;PROD;20260306;08:00:00;;;", ";;SHIP;20260306;09:00:00;;;", ";;DELV;20260307;10:00:00;;;"})
      answer += n + std::string(line) + "\r\n";
  constexpr int kWorkstations = 4, kRounds = 5;
  pub().oSQLConnection->destroy();
  const std::vector<int> refused = runWorkstations(kWorkstations, [&](int w) {
    auto connection = std::make_shared<data::SQL_Connection>("SQL", "");
    if (!connection->connect()) return 100;
    pub().oSQLConnection = connection;
    std::ofstream faults("ws" + std::to_string(w) + ".faults");
    int count = 0;
    for (int round = 0; round < kRounds; ++round) {
      auto list = std::make_shared<Status_Multi>();
      list->read_Status_String(answer);
      list->setSQL(connection);
      list->write_SQL_Status();
      for (const auto& e : list->events())
        if (e->nError != 0 && !e->lNoDefinition) {
          ++count;
          faults << e->cOrdNumb << " " << e->cStatus << ": " << e->cError << "\n";
        }
    }
    connection->destroy();
    return count;
  });
  for (int w = 0; w < kWorkstations; ++w) {
    std::ifstream faults(work.path() / ("ws" + std::to_string(w) + ".faults"));
    std::stringstream text;
    text << faults.rdbuf();
    EXPECT_EQ(refused[w], 0) << "workstation " << w << ":\n" << text.str();
  }
  EXPECT_EQ(rows("SELECT COUNT(*) FROM order_status"), std::vector<std::string>{"6"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM production_status"), std::vector<std::string>{"12"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM (SELECT DISTINCT OrdNumb, Side, Status FROM production_status) d"),
            std::vector<std::string>{"12"});
  EXPECT_EQ(header("1001").substr(0, 5), "DELV|");
}

// A status list prepares its look at the order header once for all its
// events booked with the production: no event of a longer list costs a
// prepare (a round trip) of its own for it, and each event looks once.
TEST_F(StatusSqlTest, AListPreparesItsHeaderLookOnceForAllItsEvents) {
  bookedWithTheProduction(2001, 2022);
  const auto prepared = [&](int first, int count) {
    std::vector<Value> events;
    for (int n = first; n < first + count; ++n) events.emplace_back(listed(std::to_string(n), "L7"));
    auto list = std::make_shared<Status_Multi>();
    list->clear();
    list->setSQL(pub().oSQLConnection);
    const std::string look = "SELECT OrdNumb, Status FROM order_header";
    const long before = test::driverPrepares(look), looked = test::driverExecutes(look);
    list->write_SQL_Status(Value::newArray(std::move(events)));
    for (const auto& e : list->events()) EXPECT_EQ(e->nError, 0) << e->cOrdNumb << ": " << e->cError;
    EXPECT_EQ(test::driverExecutes(look) - looked, count);
    return test::driverPrepares(look) - before;
  };
  EXPECT_EQ(prepared(2001, 2), 1);
  EXPECT_EQ(prepared(2003, 20), 1);
  EXPECT_EQ(header("2022").substr(0, 3), "L7|");
}

// An event booked with the production writes its steps together; where one
// cannot (an order without its control record), the others keep what they
// wrote, as when each went alone, and the event names the one that failed.
TEST_F(StatusSqlTest, AProductionEventKeepsTheStepsThatWentThrough) {
  bookedWithTheProduction(2001, 2001);
  addOrder("2002");
  auto list = std::make_shared<Status_Multi>();
  list->clear();
  list->setSQL(pub().oSQLConnection);
  list->write_SQL_Status(Value::newArray({Value(listed("2001", "L7")), Value(listed("2002", "L7"))}));
  ASSERT_EQ(list->events().size(), 2u);
  EXPECT_EQ(list->events()[0]->nError, 0) << list->events()[0]->cError;
  EXPECT_NE(list->events()[1]->cError.find("production control"), std::string::npos)
      << list->events()[1]->cError;
  EXPECT_EQ(rows("SELECT DeptAct FROM production_control"), std::vector<std::string>{"D2"});
  for (const char* n : {"2001", "2002"}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(header(n).substr(0, 3), "L7|");
    EXPECT_EQ(rows("SELECT Status FROM order_status WHERE OrdNumb = '" + key(n) + "'"),
              std::vector<std::string>{"L7"});
    EXPECT_FALSE(rows("SELECT Side FROM production_status WHERE OrdNumb = '" + key(n) + "'").empty());
  }
}

TEST_F(StatusSqlTest, TablesAreSharedAndTheHostConnectionIsOne) {
  StatusTables given;
  for (auto* t : {&given.orderHeader, &given.orderStatus, &given.prodHeader, &given.prodStatus,
                  &given.prodDevice, &given.systemStatus, &given.orderArchive, &given.prodArchive})
    *t = std::make_shared<data::SQL_Update>("order_status", pub().oSQLConnection);
  auto e = std::make_shared<Status_Single>();
  e->lProdcon = true;
  e->setSQL(pub().oSQLConnection, given);
  EXPECT_EQ(e->oOrder_Header, given.orderHeader);
  EXPECT_EQ(e->oProd_Device, given.prodDevice);
  EXPECT_EQ(e->oSystem_Status, given.systemStatus);
  EXPECT_EQ(e->oProd_Archive, given.prodArchive);
  EXPECT_FALSE(e->oProd_Control);
  EXPECT_FALSE(e->oCal);
  EXPECT_TRUE(e->oCounter);
  e->destroy();
  EXPECT_FALSE(e->oOrder_Header);
  EXPECT_TRUE(e->oOrder_Archive);
  auto controlled = std::make_shared<Status_Single>();
  controlled->lProdControl = true;
  controlled->setSQL();
  EXPECT_TRUE(controlled->oProd_Control && controlled->oCal);
  EXPECT_FALSE(controlled->oCounter);
  controlled->setLogLevel(3);
  EXPECT_EQ(controlled->oProd_Control->nLog, 3);

  // The host database: one connection for every event, in XAF only.
  const std::string secret = "H0st-Secr3t";
  for (const char* k : {"DRIVER", "SERVER", "PORT", "USER", "DATABASE"})
    settings_->set("SQL_HOST", k, settings_->getString("SQL", k));
  settings_->set("SQL_HOST", "PASS", secret);
  settings_->set("SQL_HOST", "LOG", "3");
  settings_->set("SQL_HOST", "LOGFILE", (logDir_.path() / "HostError").string());
  struct Case {
    const char* type;
    bool host;
  };
  for (const Case& c : {Case{"XAF", true}, Case{"ZAK", false}, Case{"", false}}) {
    auto a = std::make_shared<Status_Single>(), b = std::make_shared<Status_Single>();
    a->cProgType = b->cProgType = c.type;
    a->setSQL();
    b->setSQL();
    EXPECT_EQ(static_cast<bool>(a->oConnectionHost), c.host) << c.type;
    EXPECT_EQ(a->oConnectionHost, b->oConnectionHost) << c.type;
  }
  for (const auto& f : std::filesystem::directory_iterator(logDir_.path())) {
    std::ifstream in(f.path());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find(secret), std::string::npos) << f.path();
  }
  production::closeStatusHostConnection();
}

TEST_F(StatusSqlTest, TheListHandsItsTablesToEventsWithoutAConnection) {
  auto list = std::make_shared<Status_Multi>();
  list->clear();
  auto device = std::make_shared<data::SQL_Update>("production_device", pub().oSQLConnection);
  StatusTables given;
  given.prodDevice = device;
  list->setSQL(pub().oSQLConnection, given);
  EXPECT_EQ(list->oTables.prodDevice, device);
  EXPECT_TRUE(list->oTables.orderHeader && list->oTables.systemStatus && list->oTables.prodArchive);

  auto fresh = [](const std::string& status) {
    auto e = std::make_shared<Status_Single>();
    e->clear();
    e->cOrdNumb = "1001";
    e->cStatus = status;
    return e;
  };
  auto a = fresh("A1"), own = event("OWN"), b = fresh("B1");
  const auto ownStatus = own->oOrder_Status;
  list->write_OrderStatus(Value::newArray({Value(a), Value(own), Value(b)}), "7001");
  EXPECT_EQ(a->oOrder_Status, list->oTables.orderStatus);
  EXPECT_EQ(a->oOrder_Archive, list->oTables.orderArchive);
  EXPECT_TRUE(a->oProd_Device);
  EXPECT_NE(a->oProd_Device, device);  // the event made its own
  EXPECT_EQ(own->oOrder_Status, ownStatus);
  EXPECT_EQ(statusRows("archive_order_status"),
            (std::vector<std::string>{"[" + key("7001") + "]|A1", "[" + key("7001") + "]|B1",
                                      "[" + key("7001") + "]|OWN"}));
  EXPECT_EQ(header().substr(0, 4), "NEW|");

  // The event's own SQL writers: arguments in order, the device table given.
  auto c = fresh("C1");
  c->dStatDate = Date::fromYmd(2026, 3, 5);
  c->cStatTime = "09:00:00";
  list->write_SQL_Status(Value::newArray({Value(c)}), Value("U"), Value("1002"));
  EXPECT_EQ(c->oProd_Device, device);
  EXPECT_EQ(c->cOrdNumb, "1002");
  EXPECT_EQ(header("1002").substr(0, 3), "C1|");
  EXPECT_EQ(rows("SELECT OrdNumb, Side FROM production_status ORDER BY Side DESC"),
            (std::vector<std::string>{"1002|R", "1002|L"}));
  // An archive argument that is no number writes to the live table.
  list->write_ProdStatus({}, Value(true));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM production_status"), (std::vector<std::string>{"4"}));
  list->write_ProdStatus({}, Value("7002"));
  EXPECT_EQ(rows("SELECT OrdNumb, Side FROM archive_production_status"),
            (std::vector<std::string>{"7002|R"}));
}

}  // namespace
}  // namespace orv::test
