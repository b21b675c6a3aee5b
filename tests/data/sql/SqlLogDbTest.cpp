// The statement log and the time log by level, and the information log in
// system_log, against the MariaDB test server.
#include <gtest/gtest.h>

#include "config/SQLInfoLogSink.h"
#include "data/sql/SQLInfoLog.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlSecrets.h"
#include "platform/Clock.h"
#include "support/TestDatabase.h"

namespace orv::data {
using config::setSQLInfoLogFactory;
using config::SQLInfoLogFactory;
using config::sqlInfoLogFactory;
using config::SQLInfoLogSink;

namespace {

using test::DbTest;

// This must agree with the fixed clock below, since the log entries are searched for with this
// exact stamp.
const std::string kStamp = "05.03.2024 10:00:00";

class SqlLogDb : public DbTest {
 protected:
  // The clock stands still for the whole test, so entries written at different moments have the
  // same stamp.
  platform::ScopedClock clock_{platform::Date::fromYmd(2024, 3, 5), 10, 0, 0};
};

TEST_F(SqlLogDb, StatementEntriesByLevel) {
  auto conn = connect();
  {
    SQL_Select sel(conn, 2);
    EXPECT_EQ(sel.fetchArray("SELECT 1").size(), 1u);
    // The whole log is compared, which also proves that level 2 writes nothing but the heading and
    // the statement.
    EXPECT_EQ(statementLog(), "\r\n" + kStamp + "  Statement FetchArray\r\nSELECT 1\r\n");
  }
  {
    // With the connection's own level at 1, a line about the connection is written before the
    // statement's entry.
    conn->nLog = 1;
    SQL_Select sel(conn, 2);
    sel.fetchArray("SELECT 2");
    std::string log = statementLog();
    size_t line = log.find("\r\n" + kStamp + "  Connection UNKNOWN: .T. , Handle : ");
    ASSERT_NE(line, std::string::npos) << log;
    // The search begins at the connection line, so an entry standing before it would not be found.
    size_t entry = log.find("\r\n" + kStamp + "  Statement FetchArray\r\nSELECT 2\r\n", line);
    ASSERT_NE(entry, std::string::npos);
    // Adding 2 skips the line break that belongs to the connection line's own match. The next
    // break must then be the one that opens the entry.
    EXPECT_EQ(log.find("\r\n", line + 2), entry) << "the entry follows the connection line directly";
    // The connection is shared with the next block, which would otherwise get connection lines as
    // well.
    conn->nLog = 0;
  }
  {
    SQL_Select sel(conn, 2);
    // Level 2 is what this object already has, and the call returns no value. The change to 4
    // returns true.
    EXPECT_FALSE(sel.setLogLevel(2).has_value());
    EXPECT_EQ(sel.setLogLevel(4), std::optional<bool>(true));
    // A failing statement gives an empty result instead of throwing, so the reason has to be read
    // from the log.
    EXPECT_TRUE(sel.fetchArray("SELECT x FROM no_such_table").empty());
    std::string log = statementLog();
    size_t success = log.find(kStamp + "  Success -2 - EOF .T. 0\r\n");
    size_t error = log.find(kStamp + "  ERROR 1146 \r\n");
    ASSERT_NE(success, std::string::npos) << log;
    ASSERT_NE(error, std::string::npos);
    EXPECT_LT(success, error);
    EXPECT_NE(log.find(kStamp + "  STMT: SELECT x FROM no_such_table \r\n" + kStamp + "  - Text : "),
              std::string::npos);
    EXPECT_NE(log.find(kStamp + "  - inTransaction : .F., Autocommit : 1\r\n"), std::string::npos);
  }
}

TEST_F(SqlLogDb, LevelOffStillLogsFailures) {
  auto conn = connect();
  SQL_Select sel(conn, -1);
  // A negative level is stored as 0, for the statement log as well as for the CPU log.
  EXPECT_EQ(sel.nLog, 0);
  EXPECT_EQ(sel.nLogCPU, 0);
  sel.fetchArray("SELECT 1");
  // A statement that succeeds leaves no trace at this level.
  EXPECT_EQ(statementLog(), "");
  // The server's own error number is the return value.
  EXPECT_EQ(sel.executeStmt("DELETE FROM no_such_table"), 1146);
  std::string log = statementLog();
  // Position 0 proves that nothing stands before the error, and the check below that no statement
  // heading is written.
  EXPECT_EQ(log.find(kStamp + "  ERROR 1146 \r\n"), 0u) << log;
  EXPECT_EQ(log.find("Statement"), std::string::npos);
}

TEST_F(SqlLogDb, TimeLogElapsedLinesAndMaskedSecrets) {
  // The settings have to be in place before the connection and the select are created, which take
  // their levels from them.
  settings_->set("SQL", "LOGTIME", "-1");
  settings_->set("SQL", "LOGCPU", "1");
  settings_->set("SQL", "LOG", "3");
  auto conn = connect();
  SQL_Select sel(conn);
  EXPECT_EQ(sel.nLog, 3);
  // The secret is part of the statement itself here. It is masked because the literal has the form
  // of a connect string.
  RecordRows r = sel.fetchArray("SELECT 'DRIVER=x;PWD=topsecret;UID=u' AS s");
  ASSERT_EQ(r.size(), 1u);
  std::string log = statementLog();
  // The elapsed time is 0 because the clock is fixed.
  EXPECT_NE(log.find(kStamp + "  Elapsed time: 0\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(kStamp + "  Records found: 1\r\n"), std::string::npos);
  EXPECT_NE(log.find("PWD=***"), std::string::npos);
  EXPECT_EQ(log.find("topsecret"), std::string::npos);
  // The times go to a file of their own, where the same statement is headed FETCH and is masked in
  // the same way.
  std::string timeLog = logDir_.read("SQLTime.log");
  EXPECT_NE(timeLog.find("  Connection UNKNOWN: .T. "), std::string::npos) << timeLog;
  EXPECT_NE(timeLog.find(kStamp + "  Statement FETCH\r\nSELECT 'DRIVER=x;PWD=***"), std::string::npos);
  EXPECT_NE(timeLog.find(kStamp + "  Elapsed time: 0\r\n"), std::string::npos);
}

TEST_F(SqlLogDb, InformationLogIsTheSqlCopyOfVqLog) {
  // The key of three columns decides when an entry is new and when it replaces an older one, which
  // the end of the test relies on.
  ASSERT_TRUE(
      db_->exec("CREATE TABLE system_log (rectype VARCHAR(10), reckey VARCHAR(20), logtype VARCHAR(10), "
                "logdate DATE, logtime VARCHAR(8), loguser VARCHAR(20), logtext LONGTEXT, "
                "PRIMARY KEY (rectype, reckey, logtype))"));
  auto conn = connect();
  registerSQLInfoLog();
  SQLInfoLogFactory factory = sqlInfoLogFactory();
  // The registration is shared by the whole program, so it is taken back once the factory is
  // copied. This comes before the ASSERT, which would leave the test early and keep the factory
  // registered for later tests.
  setSQLInfoLogFactory(nullptr);
  ASSERT_TRUE(factory);
  std::shared_ptr<SQLInfoLogSink> sink = factory(conn, 8, "", "", "4711");
  // The cast only looks at the object to read its fields; sink goes on owning it.
  auto* info = dynamic_cast<SQLInfoLog*>(sink.get());
  ASSERT_TRUE(info);
  // The empty arguments of the factory are filled with defaults, as are the record type and the
  // user below.
  EXPECT_EQ(info->cLogType, "XXXX");
  EXPECT_EQ(info->cRecType, "ORDNUMB");
  EXPECT_EQ(info->cLogUser, "CONTROL");

  sink->write("before start");
  // Text written before the start is dropped, not kept for later.
  EXPECT_EQ(info->cLogText, "");
  sink->startInfoLog();
  sink->write("taken", 8);
  // The level given to the factory is the limit: 8 is still taken, 9 is not.
  sink->write("left out", 9);
  const std::string text = kStamp.substr(0, 10) + " - 10:00:00  |  Level 8\r\n\r\ntaken\r\n";
  EXPECT_EQ(info->cLogText, text);
  sink->storeInfoLog();
  // Storing also ends the run, so a new start is needed before more text is taken.
  EXPECT_FALSE(info->lInfoLog);

  info->startInfoLog(8);
  info->write("second run", 1);
  // An empty argument keeps the value in use, so this entry goes to ORDNUMB and 4711 and differs
  // from the first only in its log type.
  info->storeInfoLog("", "", "PRIC");
  // The PRIC of the store before is still in force, as the third row shows.
  info->storeInfoLog("", "4712", "");  // idle: an empty entry under the new key
  // The sorting fixes the rows for the checks below: 4711 with PRIC, 4711 with XXXX, then 4712
  // with PRIC.
  RecordRows rows = db_->query(
      "SELECT rectype, reckey, logtype, logdate, logtime, loguser, logtext FROM system_log "
      "ORDER BY reckey, logtype");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][2].text(), "PRIC");
  EXPECT_EQ(rows[0][6].text(), kStamp.substr(0, 10) + " - 10:00:00  |  Level 8\r\n\r\nsecond run\r\n");
  EXPECT_EQ(rows[1][2].text(), "XXXX");
  EXPECT_EQ(rows[1][3].date(), RecordDate::make(2024, 3, 5));
  EXPECT_EQ(rows[1][4].text(), "10:00:00");
  EXPECT_EQ(rows[1][5].text(), "CONTROL");
  EXPECT_EQ(rows[1][6].text(), text);
  EXPECT_EQ(rows[2][1].text(), "4712");
  EXPECT_EQ(rows[2][2].text(), "PRIC");
  EXPECT_EQ(rows[2][6].text(), "");

  // A second store of the same three values replaces the entry.
  info->startInfoLog();
  info->write("latest");
  info->storeInfoLog("ORDNUMB", "4711", "XXXX");
  rows = db_->query("SELECT logtext FROM system_log WHERE reckey = '4711' AND logtype = 'XXXX'");
  // One row is left for this key although it was stored twice.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0][0].text().find("latest"), std::string::npos);
  sink->destroy();
}

TEST_F(SqlLogDb, SecretValuesNeverReachTheLog) {
  ASSERT_TRUE(db_->exec(
      "CREATE TABLE customer (code VARCHAR(10) PRIMARY KEY, name VARCHAR(20), password VARCHAR(20), "
      "webkey VARCHAR(20))"));
  // The column in the table is called webkey, so the name is matched without regard to case. The
  // column password is masked without being added here.
  addSecretColumn("WebKey");  // named secret by the area that owns it
  auto conn = connect();
  SQL_Update table("customer", conn);
  ASSERT_EQ(table.nLog, 1) << "the default level";
  RecordPtr rec = table.Record();
  rec->set("code", "C1");
  rec->set("name", "Anna");
  rec->set("password", "geheim1");
  rec->set("webkey", "geheim2");
  ASSERT_TRUE(table.insert(rec)) << table.cError;
  // A failed statement is logged at the default level: markers, and only
  // the values of columns that are not secret.
  EXPECT_FALSE(table.insert(rec));
  // The second insert of the same record breaks the primary key, and that failure is what brings
  // the statement into the log.
  std::string log = statementLog();
  EXPECT_NE(
      log.find("  STMT: INSERT INTO customer ( `code`, `name`, `password`, `webkey` ) VALUES ( ?, ?, ?, ? )"
               "\r\nValues: 'C1', 'Anna', ***, ***"),
      std::string::npos)
      << log;

  // At the highest levels every statement and result is logged.
  SQL_Update verbose("customer", conn, 5);
  SQL_Select sel(conn, 5);
  RecordPtr changed = verbose.Record();
  changed->set("password", "geheim3");
  // The old password in the condition is a secret just like the new one, so both values of this
  // statement must be masked.
  EXPECT_TRUE(verbose.update(changed, SqlWhere::pairs({{"password", "geheim1"}})));
  EXPECT_TRUE(verbose.fetchRecord(SqlWhere::keys({"C1"})));
  EXPECT_EQ(verbose.fetchArray().size(), 1u);
  // This statement is written by hand, so the column behind the marker can only be found from its
  // text.
  EXPECT_EQ(sel.fetchArray("SELECT code, password FROM customer WHERE password = ?", 0, false, false,
                           {RecordValue("geheim3")})
                .size(),
            1u);
  EXPECT_TRUE(sel.fetchRecord("SELECT * FROM customer"));
  EXPECT_EQ(
      sel.fetchArray("SELECT name FROM customer WHERE code = ?", 0, false, false, {RecordValue("C1")}).size(),
      1u);
  log = statementLog();
  EXPECT_NE(log.find("UPDATE customer SET `password` = ? WHERE `password` = ?\r\nValues: ***, ***"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Values: 'C1'"), std::string::npos) << "values of other columns stay readable";
  // The three values passed through an insert, an update with its condition, a bound search value
  // and the rows that were read. Finding one of them anywhere in the log fails the test.
  for (const char* secret : {"geheim1", "geheim2", "geheim3"})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST(SqlLogText, OracleStatementsWithoutFromReadFromDual) {
  test::ScopedSqlSettings ini;
  test::TempDir dir;
  ScopedPub pub;
  // The word Oracle in the name is enough for the type ORA. No such driver has to be installed,
  // because the test looks only at the logged text.
  ini->set("ORA", "DRIVER", "Oracle in Nowhere");
  ini->set("ORA", "PROMPT", "NO");
  ini->set("ORA", "LOG", "2");
  // The full path sends the log to the temporary folder without changing the working directory.
  // The ending ".log" is added to it.
  ini->set("ORA", "LOGFILE", (dir / "SQLError").string());
  auto conn = std::make_shared<SQL_Connection>("ORA");
  SQL_Select sel(conn, 0, "ORA");
  EXPECT_EQ(sel.cServerType, "ORA");
  EXPECT_EQ(sel.cNaviType, "ROWNUMBER");
  // The statement is logged although it cannot be run, and in the form changed for Oracle.
  EXPECT_TRUE(sel.fetchArray("SELECT sysdate").empty());
  EXPECT_EQ(sel.nError, -10);
  sel.fetchArray("SELECT validfrom");
  // The limit of 5 is worked into the statement before it is logged, which the last check reads as
  // rownum <= 5.
  sel.fetchArray("SELECT a FROM t", 5);
  std::string log = dir.read("SQLError.log");
  EXPECT_NE(log.find("\r\nSELECT sysdate FROM dual\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\r\nSELECT validfrom\r\n"), std::string::npos);
  EXPECT_NE(log.find("\r\nSELECT * FROM (SELECT a FROM t) WHERE rownum <= 5\r\n"), std::string::npos);
}

}  // namespace
}  // namespace orv::data
