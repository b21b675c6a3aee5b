// The connection against the MariaDB test server: session set-up, lost
// connections (the session killed from a second connection), statements
// that fail for their own reasons, nested transactions.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "config/VQ_Language.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlDialect.h"
#include "platform/CodePage.h"
#include "support/TestDatabase.h"

namespace orv::data {
namespace {

using test::DbTest;

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

class SqlConnectionDb : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(db_->exec("CREATE TABLE Lens_Item (code VARCHAR(10) PRIMARY KEY, name VARCHAR(40))"));
    ASSERT_TRUE(
        db_->exec("INSERT INTO lens_item VALUES ('A1','Single'),('B2','Bifocal'),('C3','Progressive')"));
  }
  std::string sessionId(SQL_Select& sel) {
    RecordRows r = sel.fetchArray("SELECT CONNECTION_ID()");
    return r.empty() ? std::string() : numberPlain(r[0][0].number());
  }
  void kill(const std::string& id) { ASSERT_TRUE(admin_->exec("KILL " + id)) << admin_->diag().message; }
  long rows(const std::string& where) {
    RecordRows r = db_->query("SELECT COUNT(*) FROM lens_item WHERE " + where);
    return r.empty() ? -1 : static_cast<long>(r[0][0].number());
  }
};

TEST_F(SqlConnectionDb, SessionReadsBackslashesLiterallyInTheAnsiPage) {
  settings_->set("SQL", "LOGCONN", "2");
  auto conn = connect();
  SQL_Select sel(conn);
  RecordRows r = sel.fetchArray("SELECT @@SESSION.sql_mode, @@character_set_client");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NE(r[0][0].text().find("NO_BACKSLASH_ESCAPES"), std::string::npos);
  EXPECT_EQ(r[0][1].text(), "latin1");
  EXPECT_EQ(conn->cServerType, "MYSQL");
  std::string log = statementLog();
  EXPECT_NE(log.find("Try to connect: DRIVER=" + env_.driver), std::string::npos);
  EXPECT_NE(log.find(";PWD=***;"), std::string::npos);
  EXPECT_NE(log.find(";CHARSET=latin1;OPTION=2\r\n"), std::string::npos) << "found rows, not changed rows";
  EXPECT_NE(log.find("  Create Connection UNKNOWN: .T. "), std::string::npos);
  EXPECT_NE(log.find("    isTransactionCapable : .T."), std::string::npos);
}

// The start opens the program's connection before the language table sets
// the code pages: a text typed in the language's page reaches the server in
// the set the session tells it, for every page the language files allow,
// and comes back as typed.
TEST_F(SqlConnectionDb, ATextOfEveryLanguagesPageIsStoredAsTypedWhicheverPageTheLinkOpenedIn) {
  ASSERT_TRUE(
      db_->exec("CREATE TABLE typed (lang VARCHAR(4) PRIMARY KEY, name VARCHAR(40)) CHARACTER SET utf8mb4"));
  const struct Case {
    const char* language;
    const char* utf8;
  } cases[] = {
      {"de", "Größe Optik"},      {"bg", "Иван Петров"}, {"cs", "Řehoř Žluťoučký"},
      {"el", "Αλέξανδρος Ωμέγα"}, {"tr", "Şükrü Ğüneş"},
  };
  const auto hex = [](const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : bytes) {
      out += digits[c >> 4];
      out += digits[c & 15];
    }
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    platform::setActiveCodePages(850, 1252);
    auto conn = connect();
    SQL_Select first(conn);
    ASSERT_EQ(first.fetchArray("SELECT 1").size(), 1u);
    const config::LanguageCodePages pages = config::codePagesOfLanguage(c.language);
    platform::setActiveCodePages(pages.oem, pages.ansi);
    const std::string typed = platform::convertCodePage(c.utf8, platform::kUtf8, pages.oem);
    SQL_Update table("typed", conn);
    RecordPtr row = table.Record();
    row->set("lang", std::string(c.language));
    row->set("name", typed);
    ASSERT_TRUE(table.insert(row)) << table.cError;
    const RecordRows stored = db_->query("SELECT HEX(CONVERT(name USING utf8mb4)) FROM typed WHERE lang = '" +
                                         std::string(c.language) + "'");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][0].text(), hex(c.utf8));
    SQL_Select back(conn);
    const RecordRows read = back.fetchArray("SELECT name FROM typed WHERE lang = ?", 0, false, false,
                                            {RecordValue(std::string(c.language))});
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0][0].text(), typed);
  }
  platform::setActiveCodePages(850, 1252);
}

// A server without strict mode (older servers, many installations) cuts a
// text too long for its column, and does so in any table kind: the
// program's sessions refuse such a value instead, and store what fits.
TEST_F(SqlConnectionDb, ASessionOnAServerWithoutStrictModeRefusesAValueItsColumnWouldCut) {
  const RecordRows mode = admin_->query("SELECT @@GLOBAL.sql_mode");
  ASSERT_EQ(mode.size(), 1u);
  ASSERT_TRUE(admin_->exec("SET GLOBAL sql_mode = ''")) << admin_->diag().message;
  // A session takes the server's mode when it opens; the server is put back at once.
  auto conn = connect();
  ASSERT_TRUE(admin_->exec("SET GLOBAL sql_mode = '" + mode[0][0].text() + "'")) << admin_->diag().message;
  ASSERT_TRUE(conn->isconnected());
  struct Case {
    const char* layout;
    const char* value;
    bool kept;
  };
  const Case cases[] = {
      {"s VARCHAR(3)) ENGINE=InnoDB", "DELV", false}, {"s VARCHAR(3)) ENGINE=MyISAM", "DELV", false},
      {"s CHAR(2)) ENGINE=MyISAM", "005", false},     {"s VARCHAR(8)) ENGINE=MyISAM", "2026-03-10", false},
      {"s VARCHAR(3)) ENGINE=MyISAM", "DEL", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " " + c.value);
    ASSERT_TRUE(db_->exec("DROP TABLE IF EXISTS cut_test"));
    ASSERT_TRUE(db_->exec(std::string("CREATE TABLE cut_test (") + c.layout)) << db_->diag().message;
    SQL_Update table("cut_test", conn);
    RecordPtr row = table.Record();
    row->set("s", c.value);
    EXPECT_EQ(table.insert(row), c.kept) << table.cError;
    const RecordRows stored = db_->query("SELECT s FROM cut_test");
    EXPECT_EQ(stored.size(), c.kept ? 1u : 0u);
    if (!stored.empty()) {
      EXPECT_EQ(stored[0][0].text(), c.value);
    }
  }
}

// A server whose mode stores an empty text as NULL (MariaDB's
// EMPTY_STRING_IS_NULL): the program's sessions store it empty, as every
// reader and the order saves take it, and keep the server's other modes.
TEST_F(SqlConnectionDb, ASessionOnAServerThatStoresEmptyTextsAsNullStoresThemEmpty) {
  const RecordRows mode = admin_->query("SELECT @@GLOBAL.sql_mode");
  ASSERT_EQ(mode.size(), 1u);
  ASSERT_TRUE(admin_->exec("SET GLOBAL sql_mode = 'EMPTY_STRING_IS_NULL,ERROR_FOR_DIVISION_BY_ZERO'"))
      << admin_->diag().message;
  auto conn = connect();
  ASSERT_TRUE(admin_->exec("SET GLOBAL sql_mode = '" + mode[0][0].text() + "'")) << admin_->diag().message;
  ASSERT_TRUE(conn->isconnected());
  SQL_Select sel(conn);
  const RecordRows session = sel.fetchArray("SELECT @@SESSION.sql_mode");
  ASSERT_EQ(session.size(), 1u);
  const std::string modes = session[0][0].text();
  EXPECT_EQ(modes.find("EMPTY_STRING_IS_NULL"), std::string::npos) << modes;
  for (const char* kept : {"ERROR_FOR_DIVISION_BY_ZERO", "NO_BACKSLASH_ESCAPES", "STRICT_ALL_TABLES"})
    EXPECT_NE(modes.find(kept), std::string::npos) << modes;
  ASSERT_TRUE(db_->exec("DROP TABLE IF EXISTS empty_test"));
  ASSERT_TRUE(db_->exec("CREATE TABLE empty_test (k INT, s VARCHAR(10) NOT NULL)"));
  SQL_Update table("empty_test", conn);
  RecordPtr row = table.Record();
  row->set("k", 1.0);
  row->set("s", "");
  EXPECT_TRUE(table.insert(row)) << table.cError;
  const RecordRows stored = db_->query("SELECT COUNT(*) FROM empty_test WHERE s = ''");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0][0].number(), 1);
}

TEST_F(SqlConnectionDb, WrongPasswordFailsCleanlyAndStaysOutOfTheLog) {
  settings_->set("SQL", "PASS", "wr{o;ng}");
  settings_->set("SQL", "LOGCONN", "1");
  SQL_Connection conn("SQL", "SEND");
  EXPECT_FALSE(conn.connect());
  EXPECT_FALSE(conn.isconnected());
  EXPECT_NE(conn.ErrorCode(), 0);
  std::string log = statementLog();
  EXPECT_NE(log.find("SEND:  failed"), std::string::npos);
  EXPECT_NE(log.find("PWD=***;"), std::string::npos);
  EXPECT_EQ(log.find("wr{o"), std::string::npos);
  EXPECT_EQ(log.find("ng}"), std::string::npos);
}

// The program connects with no window to own a driver's dialog: a driver
// asked to complete the login would answer IM008 "Dialog failed" and hide
// why the server refused, so PROMPT, set or not, never asks.
TEST_F(SqlConnectionDb, AFailedLoginReportsTheServersReasonWhateverPromptSays) {
  struct Case {
    const char* what;
    const char* port;
    const char* pass;
    long code;
    const char* reason;
  };
  const Case cases[] = {{"wrong password", nullptr, "wrong", 1045, "Access denied"},
                        {"no server on the port", "1", nullptr, 2002, "Can't connect"}};
  for (const char* prompt : {"", "YES", "NO"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", PROMPT=" + prompt);
      settings_->set("SQL", "SERVER", "127.0.0.1");
      settings_->set("SQL", "PORT", c.port ? c.port : env_.port);
      settings_->set("SQL", "PASS", c.pass ? c.pass : env_.password);
      settings_->set("SQL", "PROMPT", prompt);
      SQL_Connection conn;
      EXPECT_FALSE(conn.connect());
      const odbc::Diag d = conn.connectDiag();
      EXPECT_NE(d.sqlState, "IM008") << d.message;
      EXPECT_EQ(d.nativeCode, c.code) << d.message;
      EXPECT_NE(d.message.find(c.reason), std::string::npos) << d.message;
    }
}

TEST_F(SqlConnectionDb, ProgramWideConnectionOpensOnFirstUse) {
  pub_->oSQLConnection = std::make_shared<SQL_Connection>();
  EXPECT_FALSE(pub_->oSQLConnection->isconnected());
  SQL_Select sel;
  EXPECT_EQ(sel.fetchArray("SELECT code FROM lens_item").size(), 3u);
  EXPECT_EQ(sel.nError, 0);
  EXPECT_TRUE(pub_->oSQLConnection->isconnected());
}

TEST_F(SqlConnectionDb, KilledSessionIsReopenedAndTheStatementSentOnce) {
  auto conn = connect();
  SQL_Select sel(conn, 3);
  // Each kind of statement: the killed session is noticed, reopened, and the
  // statement answered by the new one.
  struct Step {
    const char* name;
    std::function<bool()> run;
  } steps[] = {
      {"fetchArray", [&] { return sel.fetchArray("SELECT code FROM lens_item ORDER BY code").size() == 3; }},
      {"fetchRecord",
       [&] {
         RecordPtr r = sel.fetchRecord("SELECT code FROM lens_item ORDER BY code");
         return r && r->get("code").text() == "A1";
       }},
      {"checkExistence", [&] { return sel.checkExistence("SELECT 1 FROM lens_item WHERE code = 'B2'"); }},
      {"executeStmt",
       [&] { return sel.executeStmt("UPDATE lens_item SET name = 'x' WHERE code = 'C3'") == 0; }},
      {"callProcedure", [&] { return sel.callProcedure("touch_item", {RecordValue("A1")}); }},
  };
  ASSERT_TRUE(
      db_->exec("CREATE PROCEDURE touch_item(c VARCHAR(10)) UPDATE lens_item SET name = 'y' WHERE code = c"));
  for (const Step& s : steps) {
    std::string before = sessionId(sel);
    ASSERT_FALSE(before.empty());
    kill(before);
    EXPECT_TRUE(s.run()) << s.name << ": " << sel.cError;
    EXPECT_EQ(sel.nError, 0) << s.name;
    EXPECT_NE(sessionId(sel), before) << s.name;
  }
  EXPECT_EQ(count(statementLog(), "  Reconnect and Recall Statement! "), std::size(steps));
}

TEST_F(SqlConnectionDb, StatementsFailingForTheirOwnReasonsAreNotSentAgain) {
  auto conn = connect();
  SQL_Select sel(conn, 2);
  struct Case {
    const char* stmt;
    long code;
  } cases[] = {{"INSERT INTO lens_item (code) VALUES ('A1')", 1062},
               {"INSERT INTO lens_item (code) VALUES ('Z9'), ('A1')", 1062},
               {"UPDATE no_such_table SET x = 1", 1146},
               {"SELEKT 1", 1064}};
  for (const Case& c : cases) {
    EXPECT_EQ(sel.executeStmt(c.stmt), c.code) << c.stmt;
    std::string log = statementLog();
    EXPECT_EQ(count(log, "\r\n" + std::string(c.stmt) + "\r\n"), 1u) << "sent once: " << c.stmt;
    EXPECT_EQ(count(log, "  STMT: " + std::string(c.stmt) + " \r\n"), 1u) << c.stmt;
  }
  EXPECT_EQ(statementLog().find("Reconnect"), std::string::npos);
  EXPECT_EQ(rows("code = 'Z9'"), 0);

  // A duplicate key of the table object is -2, by the server's exact code.
  SQL_Update table("lens_item", conn);
  RecordPtr rec = table.Record();
  rec->set("code", "B2");
  rec->set("name", "again");
  EXPECT_FALSE(table.insert(rec));
  EXPECT_EQ(table.nError, -2);
  rec->set("code", "D4");
  EXPECT_TRUE(table.insert(rec)) << table.cError;
}

TEST_F(SqlConnectionDb, NoResendInsideATransactionOrWithoutAutoReconnect) {
  auto conn = connect();
  SQL_Select sel(conn, 3);
  ASSERT_TRUE(conn->BeginTransaction());
  EXPECT_EQ(sel.executeStmt("UPDATE lens_item SET name = 'T' WHERE code = 'A1'"), 0);
  kill(sessionId(sel));
  EXPECT_EQ(sel.executeStmt("UPDATE lens_item SET name = 'T' WHERE code = 'B2'"), -10);
  EXPECT_FALSE(sel.cError.empty());
  EXPECT_EQ(statementLog().find("Reconnect"), std::string::npos);
  conn->RollbackTransaction();
  EXPECT_FALSE(conn->inTransaction());
  EXPECT_EQ(rows("name = 'T'"), 0);
  // Outside the transaction the next statement reopens the session.
  EXPECT_EQ(sel.fetchArray("SELECT code FROM lens_item").size(), 3u);

  settings_->set("SQL", "AUTORECONNECT", "NO");
  SQL_Select manual(conn, 3);
  EXPECT_FALSE(manual.lAutoReconnect);
  kill(sessionId(manual));
  EXPECT_TRUE(manual.fetchArray("SELECT code FROM lens_item").empty());
  EXPECT_EQ(manual.nError, -10);
}

TEST_F(SqlConnectionDb, SessionKilledWhileAStatementRuns) {
  auto conn = connect();
  SQL_Select sel(conn);
  std::string id = sessionId(sel);
  ASSERT_TRUE(conn->BeginTransaction());  // no resend: the answer is the failure itself
  RecordRows result;
  std::thread worker([&] { result = sel.fetchArray("SELECT SLEEP(60), 'orv_long_statement'"); });
  bool killed = false;
  for (int i = 0; i < 100000 && !killed; ++i) {
    RecordRows running =
        admin_->query("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = " + id +
                      " AND INFO LIKE '%orv_long_statement%'");
    if (!running.empty() && running[0][0].number() == 1) killed = admin_->exec("KILL " + id);
  }
  worker.join();
  ASSERT_TRUE(killed);
  EXPECT_TRUE(result.empty());
  EXPECT_EQ(sel.nError, -10);
  conn->RollbackTransaction();
}

TEST_F(SqlConnectionDb, ReconnectInOneThreadWhileAnotherReads) {
  // The program-wide connection is shared: a reconnect must not free the
  // handles under a statement another thread is reading.
  ASSERT_TRUE(db_->exec("CREATE TABLE seq_rows (n INT)"));
  ASSERT_TRUE(db_->exec("INSERT INTO seq_rows SELECT seq FROM seq_1_to_2000"));
  auto conn = connect();
  std::atomic<int> whole{0}, failed{0};
  std::thread reader([&] {
    SQL_Select sel(conn, -1);
    for (int i = 0; i < 100; ++i) {
      RecordRows r = sel.fetchArray("SELECT n FROM seq_rows");
      if (r.size() == 2000u)
        ++whole;
      else if (r.empty() && sel.nError != 0)
        ++failed;
    }
  });
  for (int i = 0; i < 30; ++i) conn->reconnect();
  reader.join();
  EXPECT_EQ(whole + failed, 100) << "every result whole or reported as failed";
  SQL_Select sel(conn);
  EXPECT_EQ(sel.fetchArray("SELECT n FROM seq_rows").size(), 2000u);
}

TEST_F(SqlConnectionDb, ServerThatIsDownGivesClearErrors) {
  settings_->set("SQL", "SERVER", "127.0.0.1");
  settings_->set("SQL", "PORT", "1");
  auto conn = std::make_shared<SQL_Connection>();
  EXPECT_FALSE(conn->connect());
  SQL_Select sel(conn);
  EXPECT_TRUE(sel.fetchArray("SELECT 1").empty());
  EXPECT_EQ(sel.nError, -10);
  EXPECT_FALSE(sel.cError.empty());
  EXPECT_EQ(sel.executeStmt("UPDATE lens_item SET name = 'x'"), -10);
  EXPECT_FALSE(sel.fetchRecord("SELECT 1"));
  EXPECT_FALSE(sel.fetchRecord());
  EXPECT_FALSE(sel.checkExistence("SELECT 1"));
  EXPECT_FALSE(sel.callProcedure("p", {RecordValue(1)}));
  RecordDate d;
  std::string t;
  EXPECT_TRUE(sel.getDateTime(d, t));  // the workstation's date and time
  EXPECT_FALSE(d.blank());
  EXPECT_FALSE(conn->BeginTransaction());
  EXPECT_FALSE(conn->inTransaction());
  std::string log = statementLog();
  EXPECT_NE(log.find("UNKNOWN:  failed"), std::string::npos);
  EXPECT_NE(log.find("  ERROR -10 "), std::string::npos);
}

TEST_F(SqlConnectionDb, TransactionsNestAndOnlyTheOutermostCommits) {
  auto conn = connect();
  SQL_Select sel(conn);
  auto insert = [&](const char* code) {
    return sel.executeStmt("INSERT INTO lens_item (code) VALUES (?)", false, {RecordValue(code)});
  };
  EXPECT_FALSE(conn->EndTransaction()) << "nothing open";

  ASSERT_TRUE(conn->BeginTransaction());
  ASSERT_TRUE(conn->BeginTransaction());
  EXPECT_EQ(insert("N1"), 0);
  EXPECT_TRUE(conn->EndTransaction());
  EXPECT_TRUE(conn->inTransaction());
  EXPECT_EQ(rows("code = 'N1'"), 0) << "not yet committed";
  EXPECT_TRUE(conn->EndTransaction());
  EXPECT_FALSE(conn->inTransaction());
  EXPECT_EQ(rows("code = 'N1'"), 1);

  // A rollback inside undoes the whole, also what the outer level does after it.
  ASSERT_TRUE(conn->BeginTransaction());
  EXPECT_EQ(insert("N2"), 0);
  ASSERT_TRUE(conn->BeginTransaction());
  EXPECT_EQ(insert("N3"), 0);
  EXPECT_TRUE(conn->RollbackTransaction());
  EXPECT_FALSE(conn->EndTransaction()) << "the inner level's own end after its rollback";
  EXPECT_TRUE(conn->inTransaction());
  EXPECT_EQ(insert("N4"), 0);
  EXPECT_FALSE(conn->EndTransaction());
  EXPECT_FALSE(conn->inTransaction());
  EXPECT_EQ(rows("code IN ('N2', 'N3', 'N4')"), 0);

  // Autocommit is back.
  EXPECT_EQ(insert("N5"), 0);
  EXPECT_EQ(rows("code = 'N5'"), 1);
}

TEST_F(SqlConnectionDb, TransactionBegunOnADeadLinkReconnectsFirst) {
  auto conn = connect();
  SQL_Select sel(conn, 3);
  kill(sessionId(sel));  // the link dies while the connection still counts as open
  ASSERT_TRUE(conn->isconnected());
  ASSERT_TRUE(conn->BeginTransaction()) << conn->ErrorMessage();
  EXPECT_EQ(sel.executeStmt("INSERT INTO lens_item (code) VALUES ('T1')"), 0) << sel.cError;
  EXPECT_TRUE(conn->RollbackTransaction());
  EXPECT_FALSE(conn->EndTransaction());
  EXPECT_EQ(rows("code = 'T1'"), 0) << "the insert ran inside the transaction";
}

// A transaction leaves autocommit off for the next one; statements between
// transactions still commit on their own, and each transaction keeps its
// own outcome.
TEST_F(SqlConnectionDb, BackToBackTransactionsKeepTheirOwnOutcome) {
  auto conn = connect();
  SQL_Select sel(conn);
  auto insert = [&](const char* code) {
    return sel.executeStmt("INSERT INTO lens_item (code) VALUES (?)", false, {RecordValue(code)});
  };
  struct Step {
    const char* code;
    bool inTransaction;
    bool rollback;
    long stored;
  } steps[] = {{"Q1", true, false, 1},  {"Q2", true, true, 0}, {"Q3", true, false, 1},
               {"Q4", false, false, 1}, {"Q5", true, true, 0}, {"Q6", false, false, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.code);
    if (s.inTransaction) {
      ASSERT_TRUE(conn->BeginTransaction());
    }
    EXPECT_EQ(insert(s.code), 0) << sel.cError;
    if (s.inTransaction) {
      EXPECT_EQ(rows(std::string("code = '") + s.code + "'"), 0) << "not yet committed";
      if (s.rollback) {
        EXPECT_TRUE(conn->RollbackTransaction());
      }
      EXPECT_EQ(conn->EndTransaction(), !s.rollback);
    }
    EXPECT_EQ(rows(std::string("code = '") + s.code + "'"), s.stored);
    EXPECT_EQ(conn->GetAttribute(102).number(), 1) << "outside a transaction autocommit reads on";
  }
}

// The begin after a transaction does not reach the server; a link that died
// in between is opened again at the transaction's first statement, as a
// begin that reached the server would have done, and a statement outside a
// transaction is reopened and sent again as always.
TEST_F(SqlConnectionDb, LinkDeadAfterATransactionIsOpenedAgain) {
  auto conn = connect();
  SQL_Select sel(conn, 3);
  auto insert = [&](const char* code) {
    return sel.executeStmt("INSERT INTO lens_item (code) VALUES (?)", false, {RecordValue(code)});
  };
  // The session is named before the transaction: a statement in between
  // would switch autocommit on again.
  std::string id = sessionId(sel);
  ASSERT_TRUE(conn->BeginTransaction());
  EXPECT_EQ(insert("D1"), 0);
  ASSERT_TRUE(conn->EndTransaction());
  kill(id);
  ASSERT_TRUE(conn->BeginTransaction());
  EXPECT_EQ(insert("D2"), 0) << sel.cError;
  EXPECT_EQ(insert("D3"), 0) << sel.cError;
  EXPECT_EQ(rows("code IN ('D2', 'D3')"), 0) << "both inside the transaction";
  EXPECT_TRUE(conn->EndTransaction());
  EXPECT_EQ(rows("code IN ('D1', 'D2', 'D3')"), 3);

  // Killed after a statement of the transaction ran: the transaction fails.
  ASSERT_TRUE(conn->BeginTransaction());
  EXPECT_EQ(insert("D4"), 0);
  kill(sessionId(sel));
  EXPECT_EQ(insert("D5"), -10);
  EXPECT_FALSE(conn->EndTransaction());
  EXPECT_EQ(rows("code IN ('D4', 'D5')"), 0);

  id = sessionId(sel);
  ASSERT_TRUE(conn->BeginTransaction());
  EXPECT_EQ(insert("D6"), 0) << sel.cError;
  ASSERT_TRUE(conn->EndTransaction());
  kill(id);
  EXPECT_EQ(insert("D7"), 0) << sel.cError;
  EXPECT_EQ(rows("code IN ('D6', 'D7')"), 2);
}

TEST_F(SqlConnectionDb, FailedTransactionRefusesStatementsUntilClosed) {
  auto conn = connect();
  SQL_Select sel(conn, 3);
  auto insert = [&](const char* code) {
    return sel.executeStmt("INSERT INTO lens_item (code) VALUES (?)", false, {RecordValue(code)});
  };
  // The link dies inside the transaction and is opened again elsewhere: what
  // the caller sends next must not be committed on its own.
  ASSERT_TRUE(conn->BeginTransaction());
  EXPECT_EQ(insert("F1"), 0);
  kill(sessionId(sel));
  EXPECT_EQ(insert("F2"), -10);
  EXPECT_TRUE(conn->reconnect());
  EXPECT_EQ(insert("F3"), -10);
  EXPECT_NE(sel.cError.find("Transaction failed"), std::string::npos) << sel.cError;
  EXPECT_FALSE(conn->EndTransaction());
  EXPECT_EQ(rows("code IN ('F1', 'F2', 'F3')"), 0);

  // A begin that cannot reach the server opens no level; what follows is
  // refused, not sent in autocommit once the server answers again.
  conn->destroy();
  settings_->set("SQL", "PORT", "1");
  EXPECT_FALSE(conn->BeginTransaction());
  EXPECT_FALSE(conn->inTransaction());
  settings_->set("SQL", "PORT", env_.port);
  EXPECT_EQ(insert("F4"), -10);
  EXPECT_FALSE(conn->EndTransaction());
  EXPECT_EQ(rows("code = 'F4'"), 0);

  // Closed: statements run again.
  EXPECT_EQ(insert("F5"), 0) << sel.cError;
  EXPECT_EQ(rows("code = 'F5'"), 1);
}

TEST_F(SqlConnectionDb, NullsAndUnusualTypesComeBackAsValues) {
  auto conn = connect();
  ASSERT_TRUE(
      db_->exec("CREATE TABLE odd (i BIGINT, d DOUBLE, t TIME, ts DATETIME, b BIT(1), bl BLOB, "
                "tx TEXT, dt DATE)"));
  ASSERT_TRUE(
      db_->exec("INSERT INTO odd VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                "(9007199254740993, 1.5, '10:11:12', '2024-02-29 23:59:58', 1, 'ab\\0c', 'long', "
                "'0000-00-00')"));
  SQL_Select sel(conn);
  RecordRows r = sel.fetchArray("SELECT i, d, t, ts, b, bl, tx, dt FROM odd ORDER BY i");
  ASSERT_EQ(r.size(), 2u);
  for (const RecordValue& v : r[0]) EXPECT_TRUE(v.isNil());
  EXPECT_TRUE(r[1][0].isNumber());
  EXPECT_DOUBLE_EQ(r[1][1].number(), 1.5);
  EXPECT_EQ(r[1][2].text(), "10:11:12");
  EXPECT_EQ(r[1][3].text(), "2024-02-29 23:59:58");
  EXPECT_EQ(CONVERTDATE(r[1][3].text()), RecordDate::make(2024, 2, 29));
  EXPECT_TRUE(r[1][4].logical());
  EXPECT_EQ(r[1][5].text(), std::string("ab\0c", 4));
  EXPECT_EQ(r[1][6].text(), "long");
  RecordPtr rec = sel.fetchRecord("SELECT i, tx FROM odd WHERE i IS NULL");
  ASSERT_TRUE(rec);
  EXPECT_TRUE(rec->get("i").isNil());
  EXPECT_TRUE(rec->get("tx").isNil());
}

// A prepared select reads its result through buffers bound once and reused
// by every execution; the unprepared select reads value by value. Both must
// give the same values, long and binary columns among bound ones included.
TEST_F(SqlConnectionDb, PreparedAndDirectSelectsReadTheSameValues) {
  auto conn = connect();
  ASSERT_TRUE(
      db_->exec("CREATE TABLE wide (k INT PRIMARY KEY, tx TEXT, i BIGINT, d DECIMAL(9,3), bl BLOB, "
                "t TIME, ts DATETIME, b BIT(1), dt DATE, c CHAR(5), v VARCHAR(1024), w VARCHAR(3000))"));
  ASSERT_TRUE(db_->exec(
      "INSERT INTO wide VALUES (1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
      "(2, REPEAT('t', 5000), -9007199254740993, 1234.5, 'ab\\0c', '10:11:12', "
      "'2024-02-29 23:59:58', 1, '2024-02-29', 'ab', REPEAT(CONVERT(0xE9 USING latin1), 1024), "
      "REPEAT('w', 3000)), "
      "(3, '', 0, -0.001, '', '00:00:00', '1999-12-31 00:00:00', 0, '1999-12-31', '', '', '')"));
  const std::string columns = "SELECT k, tx, i, d, bl, t, ts, b, dt, c, v, w FROM wide";
  SQL_Select direct(conn);
  const RecordRows expected = direct.fetchArray(columns + " ORDER BY k");
  ASSERT_EQ(expected.size(), 3u) << direct.cError;
  EXPECT_EQ(expected[1][1].text().size(), 5000u);
  EXPECT_EQ(expected[1][3].number(), 1234.5);
  EXPECT_EQ(expected[1][8].date(), RecordDate::make(2024, 2, 29));
  EXPECT_EQ(expected[1][10].text().size(), 1024u);
  EXPECT_EQ(expected[1][11].text().size(), 3000u);

  SQL_Select prepared(conn);
  prepared.lKeepPrepared = true;
  for (int round = 0; round < 2; ++round)
    for (int k : {3, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", row " << k);
      const RecordRows got =
          prepared.fetchArray(columns + " WHERE k = ?", 0, false, false, {RecordValue(double(k))});
      ASSERT_EQ(got.size(), 1u) << prepared.cError;
      EXPECT_EQ(got[0], expected[static_cast<std::size_t>(k - 1)]);
    }
}

}  // namespace
}  // namespace orv::data
