#include <gtest/gtest.h>

#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "platform/Pub.h"
#include "production/calendar/Calendar.h"
#include "production/calendar/DateFunctions.h"
#include "support/TestDatabase.h"
#include "util/sql/StatusCalendar.h"

namespace cal = orv::production::calendar;
using orv::platform::Date;

namespace {

const Date kMon = Date::fromYmd(2024, 3, 11);

class CalendarSql : public orv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    cwd = std::make_unique<orv::test::ScopedCwd>(dir.path());
    orv::pub().oLensIni = std::make_shared<orv::config::TIniFile>("MEROVANT.INI");
    orv::pub().cPubServerType = "MYSQL";
    ASSERT_TRUE(db_->exec(
        "CREATE TABLE system_department (OrgCode VARCHAR(10), OrgMemberOf VARCHAR(10), OrgType CHAR(4), "
        "ProcTimeH INT, WarnTimeH INT, MonStartTime CHAR(8), MonEndTime CHAR(8), TueStartTime CHAR(8), "
        "TueEndTime CHAR(8), WedStartTime CHAR(8), WedEndTime CHAR(8), ThuStartTime CHAR(8), ThuEndTime "
        "CHAR(8), "
        "FriStartTime CHAR(8), FriEndTime CHAR(8), SatStartTime CHAR(8), SatEndTime CHAR(8), "
        "SunStartTime CHAR(8), SunEndTime CHAR(8))"));
    // SURF works 06-14 but not on Tuesday; COAT 08-16 and Saturday morning;
    // LAB is of another type and no department.
    ASSERT_TRUE(db_->exec(
        "INSERT INTO system_department VALUES "
        "('SURF','PROD','SDEP',60,0,'06:00:00','14:00:00','','','06:00:00','14:00:00','06:00:00','14:00:00',"
        "'06:00:00','14:00:00','','','',''),"
        "('COAT','PROD','SDEP',120,0,'08:00:00','16:00:00','08:00:00','16:00:00','08:00:00','16:00:00',"
        "'08:00:00','16:00:00','08:00:00','16:00:00','08:00:00','12:00:00','',''),"
        "('LAB','PROD','ORG',60,0,'00:00:00','00:00:00','','','','','','','','','','','','')"));
    orv::pub().oLensIni->SetString("CALENDAR", "HOLIDAYS001", "12.03.2024;Closed Tuesday");
  }
  void TearDown() override {
    cwd.reset();
    DbTest::TearDown();
  }
  void calendarTable(const char* dateType) {
    ASSERT_TRUE(
        db_->exec(std::string("CREATE TABLE system_calendar (CalDate ") + dateType +
                  " PRIMARY KEY, CalYear INT, CalMonth INT, CalDay INT, CalWeekDay CHAR(3), CalWeek INT, "
                  "CalType CHAR(3), CalDesc VARCHAR(40), CalType2 CHAR(3))"));
  }
  orv::test::TempDir dir;
  std::unique_ptr<orv::test::ScopedCwd> cwd;
};

}  // namespace

TEST_F(CalendarSql, StatusWriterRoad) {
  calendarTable("DATE");
  auto conn = connect();
  ASSERT_TRUE(orv::util::sql::FillSystemCalendar(nullptr, conn, "2024"));
  cal::Calendar c;  // no log, as the status writer makes it
  c.setSQL(conn);
  ASSERT_EQ(c.aSDep.size(), 2u);
  EXPECT_EQ(c.aSDep[0].code, "COAT");
  EXPECT_EQ(c.aSDep[1].start[2], "");  // SURF closed on Tuesday
  EXPECT_EQ(c.aSDep[0].start[7 - 1], "08:00:00");
  EXPECT_EQ(c.aCalHolidays.size(), 105u);  // 104 weekend days of 2024 and the Tuesday
  struct Case {
    const char* what;
    Date start;
    const char* startTime;
    Date end;
    const char* endTime;
    const char* dep;
    double expected;
  };
  const Case cases[] = {
      {"same day", kMon, "07:00:00", kMon, "12:00:00", "COAT", 240},
      {"over the closed Tuesday", kMon, "15:00:00", kMon + 2, "10:00:00", "COAT", 180},
      {"Friday to Monday, Saturday is in the table", kMon + 4, "15:00", kMon + 7, "09:00", "COAT", 120},
      {"weekday hours", kMon, "13:00", kMon + 2, "07:00", "SURF", 120},
      {"not a department", kMon, "08:00", kMon, "10:00", "LAB", 0},
      {"unknown", kMon, "08:00", kMon, "10:00", "NONE", 0},
  };
  for (const Case& k : cases)
    EXPECT_EQ(c.calcSDepRealTime(k.start, k.startTime, k.end, k.endTime, k.dep), k.expected) << k.what;
}

TEST_F(CalendarSql, DatesDeliveredAsTextAndMissingTables) {
  calendarTable("DATETIME");  // arrives as text, as some servers deliver dates
  auto conn = connect();
  ASSERT_TRUE(
      db_->exec("INSERT INTO system_calendar (CalDate, CalType) VALUES ('2024-03-12 00:00:00','HOL'),"
                "('2024-03-13 00:00:00','WKD')"));
  for (const char* server : {"MSSQL", "ORA"}) {
    orv::pub().cPubServerType = server;
    cal::Calendar c;
    c.setSQL(conn);
    EXPECT_EQ(c.aCalHolidays, std::vector<std::string>{"20240312"}) << server;
  }
  ASSERT_TRUE(db_->exec("DELETE FROM system_calendar"));
  ASSERT_TRUE(db_->exec("DROP TABLE system_department"));
  cal::Calendar c;
  c.setSQL(conn);
  EXPECT_TRUE(c.aSDep.empty());
  // No non-working day found: Saturday and Sunday.
  EXPECT_EQ(cal::nextWorkDay(kMon + 4, 1, cal::Holidays::fromTexts(c.aCalHolidays)), kMon + 7);
  EXPECT_EQ(c.calcSDepRealTime(kMon, "08:00", kMon, "10:00", "COAT"), 0);
}
