/*
 * Runs a file log with a self-made SQL information log against a real test database and checks the
 * single row left in system_log. The log gets its connection and record key through setSQLLog,
 * collects lines through write, and is ended by destroy before the table is read.
 */
#include <gtest/gtest.h>

#include "config/SQLInfoLogSink.h"
#include "config/VQ_Log.h"
#include "data/sql/SQLInfoLog.h"
#include "support/TestDatabase.h"

namespace orv {
using data::RecordRows;
using data::registerSQLInfoLog;

using config::setSQLInfoLogFactory;
using config::VQ_Log;

namespace {

class LogIntoSystemLog : public test::DbTest {
 protected:
  void TearDown() override {
    // The factory is held outside the fixture, so it is emptied here to keep it from reaching
    // later tests.
    setSQLInfoLogFactory({});
    DbTest::TearDown();
  }
};

// A log that makes its SQL information log itself stores what it collected
// as one record of system_log when it ends.
TEST_F(LogIntoSystemLog, AutomaticInformationLogIsStoredAtTheEnd) {
  ASSERT_TRUE(
      db_->exec("CREATE TABLE system_log (id INT AUTO_INCREMENT PRIMARY KEY, rectype VARCHAR(10), "
                "reckey VARCHAR(20), logtype VARCHAR(10), logdate DATE, logtime VARCHAR(8), "
                "loguser VARCHAR(20), logtext TEXT)"))
      << db_->diag().message;
  // Same type, key and log type as passed to setSQLLog below; without this row the count of 1
  // could not show a replacement.
  ASSERT_TRUE(
      db_->exec("INSERT INTO system_log (rectype, reckey, logtype, logtext) "
                "VALUES ('ORDNUMB', '4711', 'PRIC', 'an earlier run')"));
  auto connection = connect();
  registerSQLInfoLog();

  test::TempDir folder;
  VQ_Log log((folder.path() / "").string(), "Price.log", "", false);
  log.create(1);
  log.setSQLLog(nullptr, "PRIC", "ORDNUMB", "4711", true, connection, 6);
  ASSERT_TRUE(log.oSQLLog);
  EXPECT_TRUE(log.lAutoSQL);
  log.write("first line");
  log.write("too detailed", 7);
  log.write("second line", 2);
  log.destroy();

  const RecordRows rows = db_->query("SELECT rectype, reckey, logtype, logtext FROM system_log");
  ASSERT_EQ(rows.size(), 1u);  // the earlier run's record was replaced
  EXPECT_EQ(rows[0][0].text(), "ORDNUMB");
  EXPECT_EQ(rows[0][1].text(), "4711");
  EXPECT_EQ(rows[0][2].text(), "PRIC");
  const std::string text = rows[0][3].text();
  // One unbroken match also proves that the line written with 7 left no gap between its
  // neighbours.
  EXPECT_NE(text.find("first line\r\nsecond line\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("too detailed"), std::string::npos);
}

}  // namespace
}  // namespace orv
