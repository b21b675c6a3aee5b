// The user session in SQL storage, against the test server: each session's
// thread on a connection of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "app/startup/UserThread.h"
#include "config/TIniFile.h"
#include "platform/Clock.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "support/TestDatabase.h"

namespace orv {

using app::UserThread;
using config::TIniFile;
using platform::Date;

namespace {

class UserSessionSql : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The columns the session operations read by position come first.
    ASSERT_TRUE(db_->exec(
        "CREATE TABLE system_user (program varchar(20) NOT NULL, user varchar(20) NOT NULL, online char(1) "
        "NOT "
        "NULL, logindate date NOT NULL, logintime char(8) NOT NULL, compname varchar(40), exclusiv char(1), "
        "service varchar(20), checkdate date, checktime char(8), checksec int, updatesec int, logoffdate "
        "date, "
        "logofftime char(8), canceldate date, canceltime char(8), canceltype varchar(10), canceluser "
        "varchar(20), PRIMARY KEY (program, user, online, logindate, logintime))"))
        << db_->diag().message;
    cwd_ = std::make_unique<test::ScopedCwd>(dir_.path());
    dir_.write("MEROVANT.INI",
               "[MEROVANT]\r\nDATAACCESS=SQL\r\n[USER]\r\nNAMETYPE=INIFILE\r\nCHECKUSER=3600\r\n");
    dir_.write("USER.INI", "[USER]\r\nNAME=\r\n");
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    clock_ = std::make_unique<platform::ScopedClock>(Date::fromYmd(2026, 3, 10), 10, 0, 0);
  }

  std::string scalar(const std::string& sql) {
    const data::RecordRows rows = db_->query(sql);
    if (rows.empty() || rows[0].empty()) return "<none>";
    return platform::trimRight(rows[0][0].text());
  }
  std::shared_ptr<UserThread> session(const std::string& name) {
    pub().oUserIni->SetString("USER", "NAME", name);
    auto u = std::make_shared<UserThread>("MEROVANT", connect());
    u->start();
    EXPECT_TRUE(u->heartbeatNow());
    return u;
  }
  // online, canceltype and whether the logoff is written, of the user's newest row.
  std::string row(const std::string& user) {
    return scalar(
        "SELECT CONCAT(online, '/', IFNULL(canceltype, ''), '/', IF(logoffdate IS NULL, '', "
        "'off')) FROM system_user WHERE user = '" +
        user + "' ORDER BY logindate DESC, logintime DESC LIMIT 1");
  }

  test::TempDir dir_;
  std::unique_ptr<test::ScopedCwd> cwd_;
  std::unique_ptr<platform::ScopedClock> clock_;
};

TEST_F(UserSessionSql, TwoSessionsOnTheirOwnConnectionsShareExclusiveUseAndServices) {
  auto a = session("WS1");
  auto b = session("WS2");
  EXPECT_EQ(row("WS1"), "Y//");
  EXPECT_FALSE(a->CheckUser());
  ASSERT_EQ(a->users().size(), 1u);
  EXPECT_EQ(platform::allTrim(a->users()[0]), "WS2");
  EXPECT_FALSE(a->setExclusiv(true));
  EXPECT_TRUE(a->setService("send", true));
  EXPECT_EQ(scalar("SELECT service FROM system_user WHERE user = 'WS1'"), "SEND");
  EXPECT_FALSE(b->setService("SEND", true));
  EXPECT_EQ(platform::allTrim(b->userService()), "WS1");

  clock_->testClock()->set(Date::fromYmd(2026, 3, 10), 10, 30, 0);
  EXPECT_TRUE(a->setUpdate());
  b->heartbeatNow();
  EXPECT_EQ(b->updateSec(), 37800);

  b->terminate();
  ASSERT_TRUE(b->synchronize(0));
  EXPECT_EQ(row("WS2"), "N//off");
  EXPECT_TRUE(a->setExclusiv(true));
  auto c = session("WS3");
  bool exclusive = false;
  EXPECT_FALSE(c->CheckUser(&exclusive));
  EXPECT_TRUE(exclusive);
  EXPECT_EQ(platform::allTrim(c->userExclusive()), "WS1");
}

// The notice of a session that ended today is still read; a stamp later
// than the session's end is of an earlier day.
TEST_F(UserSessionSql, ANoticeOutlivesTheSessionThatPostedIt) {
  auto a = session("WS1");
  {
    auto b = session("WS2");
    clock_->testClock()->set(Date::fromYmd(2026, 3, 10), 10, 30, 0);
    EXPECT_TRUE(b->setUpdate());
    b->terminate();
    ASSERT_TRUE(b->synchronize(0));
  }
  a->heartbeatNow();
  EXPECT_EQ(a->updateSec(), 37800);
  ASSERT_TRUE(db_->exec(
      "INSERT INTO system_user (program, user, online, logindate, logintime, updatesec, logoffdate, "
      "logofftime) VALUES ('MEROVANT', 'NIGHT', 'N', '2026-03-09', '20:00:00', 86000, '2026-03-10', "
      "'00:10:00')"));
  a->heartbeatNow();
  EXPECT_EQ(a->updateSec(), 37800);
}

TEST_F(UserSessionSql, ASessionCancelledElsewhereComesBackAndItsLogoffIsWritten) {
  // A row of WS1 left online by a run that ended without logoff.
  ASSERT_TRUE(
      db_->exec("INSERT INTO system_user (program, user, online, logindate, logintime, checkdate, checksec) "
                "VALUES ('MEROVANT', 'WS1', 'Y', '2026-03-10', '08:00:00', '2026-03-10', 28800)"));
  auto a = session("WS1");
  EXPECT_EQ(scalar("SELECT canceltype FROM system_user WHERE logintime = '08:00:00'"), "LOGIN");
  auto b = session("WS2");
  // WS2 looks dead to WS1 ...
  ASSERT_TRUE(db_->exec("UPDATE system_user SET checkdate = '2026-03-09' WHERE user = 'WS2'"));
  a->heartbeatNow();
  EXPECT_EQ(row("WS2"), "N/CHECK/");
  EXPECT_TRUE(a->CheckUser());
  // ... and is online again at its next beat; the quit writes its logoff.
  b->heartbeatNow();
  EXPECT_EQ(row("WS2"), "Y/CHECK/");
  EXPECT_FALSE(a->CheckUser());
  b->terminate();
  b->synchronize(0);
  EXPECT_EQ(row("WS2"), "N/CHECK/off");
}

TEST_F(UserSessionSql, MidnightAloneCancelsNobody) {
  clock_->testClock()->set(Date::fromYmd(2026, 3, 10), 0, 0, 10);
  ASSERT_TRUE(db_->exec(
      "INSERT INTO system_user (program, user, online, logindate, logintime, checkdate, checksec) VALUES "
      "('MEROVANT', 'NIGHT', 'Y', '2026-03-09', '20:00:00', '2026-03-09', 86390), "
      "('MEROVANT', 'GONE', 'Y', '2026-03-09', '20:00:00', '2026-03-09', 80000)"));
  auto a = session("WS1");
  EXPECT_EQ(row("NIGHT"), "Y//");
  EXPECT_EQ(row("GONE"), "N/CHECK/");
}

// Another workstation holds exclusive use while the session table cannot
// be read, found so at creation or after: nobody counts as offline, exclusive
// use and services are refused, and the survey says which table and why.
TEST_F(UserSessionSql, ASessionTableThatCannotBeReadGrantsNothingAndSaysWhy) {
  auto a = session("WS1");
  ASSERT_TRUE(a->setExclusiv(true));
  for (const bool atCreation : {true, false}) {
    SCOPED_TRACE(atCreation ? "gone at creation" : "gone after");
    std::shared_ptr<UserThread> b;
    if (!atCreation) b = session("WS2");
    ASSERT_TRUE(db_->exec("RENAME TABLE system_user TO system_user_away")) << db_->diag().message;
    if (atCreation) b = session("WS2");
    bool exclusive = true;
    EXPECT_FALSE(b->CheckUser(&exclusive));
    EXPECT_FALSE(exclusive);
    EXPECT_FALSE(b->surveyError().empty());
    EXPECT_FALSE(b->setExclusiv(true));
    EXPECT_FALSE(b->setService("IMPORT", true));
    ASSERT_TRUE(db_->exec("RENAME TABLE system_user_away TO system_user")) << db_->diag().message;
    b->terminate();
    b->synchronize(0);
  }
}

TEST_F(UserSessionSql, AServerDownGivesLogLinesAndAThreadThatStillStops) {
  settings_->set("SQL", "SERVER", "127.0.0.1");
  settings_->set("SQL", "PORT", "1");
  pub().oUserIni->SetString("USER", "NAME", "WS1");
  auto conn = std::make_shared<data::SQL_Connection>("SQL");
  UserThread u("MEROVANT", conn);
  EXPECT_TRUE(u.start());
  EXPECT_TRUE(u.heartbeatNow());
  EXPECT_FALSE(u.setExclusiv(false));
  u.terminate();
  EXPECT_TRUE(u.synchronize(0));
}

}  // namespace
}  // namespace orv
