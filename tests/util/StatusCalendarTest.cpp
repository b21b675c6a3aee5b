#include <filesystem>

#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"
#include "util/sql/StatusCalendar.h"

using namespace orv;
using namespace orv::util::sql;
using orv::config::TIniFile;
using orv::data::numberPlain;
using orv::data::RecordRow;
using orv::data::RecordRows;
using orv::data::SQL_Connection;
using orv::data::SQL_Select;
using orv::data::trim;

class StatusCalendar : public orv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(
        db_->exec("CREATE TABLE system_status (Type CHAR(2), Status VARCHAR(10), Alias1 VARCHAR(20), "
                  "Alias2 VARCHAR(20))"));
    ASSERT_TRUE(
        db_->exec("CREATE TABLE system_calendar (CalDate DATE PRIMARY KEY, CalYear INT, CalMonth INT, "
                  "CalDay INT, CalWeekDay CHAR(3), CalWeek INT, CalType CHAR(3), CalDesc VARCHAR(40), "
                  "CalType2 CHAR(3))"));
    cwd = std::make_unique<orv::test::ScopedCwd>(dir.path());
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
    pub().oLensIni->SetString("PATH", "LOG", (dir.path() / "").string());
    conn = connect();
  }
  void TearDown() override {
    cwd.reset();
    DbTest::TearDown();
  }
  RecordRows rows(const std::string& where) {
    return db_->query("SELECT CalWeekDay, CalWeek, CalType, CalDesc FROM system_calendar " + where +
                      " ORDER BY CalDate");
  }
  static std::string row(const RecordRow& r) {
    return trim(r[0].text()) + "/" + numberPlain(r[1].number()) + "/" + trim(r[2].text()) + "/" +
           trim(r[3].text());
  }

  orv::test::TempDir dir;
  std::unique_ptr<orv::test::ScopedCwd> cwd;
  std::shared_ptr<SQL_Connection> conn;
};

TEST_F(StatusCalendar, StatusAliases) {
  ASSERT_TRUE(
      db_->exec("INSERT INTO system_status VALUES ('ST','SHIP','shipped','Versand'),"
                "('XX','NOPE','shipped','x'),('ST','QUOTE','o''k','q'),('ST','SECOND','two','Versand')"));
  struct Case {
    const char* name;
    const char* column;
    const char* want;
  };
  const Case cases[] = {{"shipped", "1", "SHIP"},
                        {"Versand", "2", "SHIP"},
                        {"o'k", "1", "QUOTE"},
                        {"unknown", "1", "unknown"},
                        {"shipped", "3", "shipped"}};
  for (const Case& c : cases)
    EXPECT_EQ(CHECKSTATUSALIAS(c.name, c.column, conn), c.want) << c.name << c.column;
  SQL_Select given(conn);
  EXPECT_EQ(CHECKSTATUSALIAS("two", "1", nullptr, &given), "SECOND");
  EXPECT_EQ(CHECKSTATUSALIAS("two", "1", nullptr, &given), "SECOND");  // the given statement stays usable
  ASSERT_TRUE(db_->exec("DROP TABLE system_status"));
  EXPECT_EQ(CHECKSTATUSALIAS("shipped", "1", conn), "shipped");
}

TEST_F(StatusCalendar, YearWithWeeksWeekendsAndHolidays) {
  pub()
      .oLensIni->SetString("CALENDAR", "HOLIDAYS001", "25.12.2018;Christmas")
      .SetString("CALENDAR", "HOLIDAYS002", "29.12.2018;Saturday off");
  // 2018 begins on a Monday.
  EXPECT_TRUE(FillSystemCalendar(nullptr, conn, "2018"));
  EXPECT_EQ(db_->query("SELECT COUNT(*) FROM system_calendar")[0][0].number(), 365);
  RecordRows r = rows("WHERE CalDate IN ('2018-01-01','2018-01-07','2018-01-08','2018-12-25','2018-12-29')");
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(row(r[0]), "MON/1/WKD/");
  EXPECT_EQ(row(r[1]), "SUN/1/HOL/");
  EXPECT_EQ(row(r[2]), "MON/2/WKD/");
  EXPECT_EQ(row(r[3]), "TUE/52/HOL/Christmas");
  EXPECT_EQ(row(r[4]), "SAT/52/HOL/Saturday off");

  // A second run replaces the year; 2015 begins on a Thursday; FRI;SAT off.
  pub().oLensIni->SetString("CALENDAR", "WEEKEND", "FRI;SAT");
  EXPECT_TRUE(FillSystemCalendar(nullptr, conn, "2018"));
  EXPECT_EQ(db_->query("SELECT COUNT(*) FROM system_calendar")[0][0].number(), 365);
  EXPECT_TRUE(FillSystemCalendar(nullptr, conn, "2016"));  // a leap year
  EXPECT_EQ(db_->query("SELECT COUNT(*) FROM system_calendar WHERE CalYear = 2016")[0][0].number(), 366);
  EXPECT_TRUE(FillSystemCalendar(nullptr, conn, "2015"));
  r = rows("WHERE CalDate IN ('2015-01-01','2015-01-04','2015-01-05','2015-01-09')");
  EXPECT_EQ(row(r[0]), "THU/1/WKD/");
  EXPECT_EQ(row(r[1]), "SUN/1/WKD/");
  EXPECT_EQ(row(r[2]), "MON/2/WKD/");
  EXPECT_EQ(row(r[3]), "FRI/2/HOL/");
}

TEST_F(StatusCalendar, BadYearsAndFailuresLeaveTheCalendar) {
  ASSERT_TRUE(FillSystemCalendar(nullptr, conn, "2018"));
  for (const char* bad : {"18", "20x8", "2018'; DROP TABLE system_calendar; --"})
    EXPECT_FALSE(FillSystemCalendar(nullptr, conn, bad)) << bad;
  // An insert that fails rolls the year back: the old rows stay.
  ASSERT_TRUE(db_->exec("ALTER TABLE system_calendar MODIFY CalDesc VARCHAR(2)"));
  pub().oLensIni->SetString("CALENDAR", "HOLIDAYS001", "25.12.2018;Christmas");
  EXPECT_FALSE(FillSystemCalendar(nullptr, conn, "2018"));
  EXPECT_EQ(db_->query("SELECT COUNT(*) FROM system_calendar")[0][0].number(), 365);
}

TEST_F(StatusCalendar, ServerYearAndWindow) {
  orv::test::MessageRecorder boxes;
  bool closed = false;
  EXPECT_TRUE(FillSystemCalendar([&] { closed = true; }, conn));
  EXPECT_TRUE(closed);
  ASSERT_EQ(boxes->texts().size(), 1u);
  std::string year = db_->query("SELECT YEAR(CURDATE())")[0][0].text();
  if (year.empty()) year = numberPlain(db_->query("SELECT YEAR(CURDATE())")[0][0].number());
  EXPECT_EQ(boxes->texts()[0], "Calendar ready : " + year);
}
