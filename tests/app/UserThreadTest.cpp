// The user session in DBF storage: sessions with work areas of their own on
// one session table, in threads and in processes.
#include <dlfcn.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/startup/UserThread.h"
#include "config/DefaultSettings.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/ValueConvert.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "support/LockHolder.h"
#include "support/SettingsReads.h"
#include "support/TempDir.h"
#include "support/WrittenNames.h"
#include "tables/DbfFirstStart.h"
#include "util/WindowsCalls.h"

namespace fs = std::filesystem;

// The reads at a place in a file, counted on their way to the C library.
namespace {
std::atomic<long> gPlacedReads{0};
template <typename F>
F following(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" ssize_t pread(int fd, void* buffer, size_t count, off_t at) {
  static const auto real = following<ssize_t (*)(int, void*, size_t, off_t)>("pread");
  ++gPlacedReads;
  return real(fd, buffer, count, at);
}

extern "C" ssize_t pread64(int fd, void* buffer, size_t count, off64_t at) {
  static const auto real = following<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
  ++gPlacedReads;
  return real(fd, buffer, count, at);
}

namespace orv {

using app::UserThread;
using config::TIniFile;
using data::DBF_Table;
using data::RecordPtr;
using platform::Date;

namespace {

// A workstation: its own thread, on which its session object is made and
// asked, as the GUI thread of a running program does.
class Station {
 public:
  explicit Station(const std::string& name) {
    thread_ = std::thread([this] { loop(); });
    run([&] {
      pub().oUserIni->SetString("USER", "NAME", name);
      user = std::make_shared<UserThread>();
    });
  }
  ~Station() {
    run([&] { user.reset(); });
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  template <class F>
  auto run(F f) -> decltype(f()) {
    std::packaged_task<decltype(f())()> task(f);
    auto result = task.get_future();
    {
      std::lock_guard lock(mutex_);
      queue_.push_back([&task] { task(); });
    }
    cv_.notify_all();
    return result.get();
  }
  std::shared_ptr<UserThread> user;

 private:
  void loop() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      job();
    }
  }
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> queue_;
  bool stop_ = false;
};

class UserSessionDbf : public ::testing::Test {
 protected:
  UserSessionDbf() : cwd_(dir.path()), clock_(Date::fromYmd(2026, 3, 10), 10, 0, 0) {
    dir.write("MEROVANT.INI",
              "[MEROVANT]\r\nDATAACCESS=DBASE\r\n[USER]\r\nNAMETYPE=INIFILE\r\nCHECKUSER=5\r\n");
    dir.write("USER.INI", "[USER]\r\nNAME=\r\n");
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    saved_ = platform::setRuntimeLogHook([this](std::string_view line) {
      std::lock_guard lock(logMutex_);
      reported.emplace_back(line);
    });
  }
  ~UserSessionDbf() override {
    if (table_) table_->close();
    platform::setRuntimeLogHook(saved_);
  }

  // The session table as a third party sees it.
  DBF_Table& table() {
    if (!table_)
      table_ = std::make_unique<DBF_Table>(
          "", "SYSTEM_USER.DBF", "SESSIONS",
          std::vector<data::DbfIndexEntry>{
              {"SYSTEM_USER.NTX", "USER", false, "PROGRAM+ONLINE+USER+DTOS(LOGINDATE)+LOGINTIME"}});
    return *table_;
  }
  // Both sessions logged in and past their first beat.
  static void online(Station& a, Station& b) {
    a.user->start();
    b.user->start();
    a.user->heartbeatNow();
    b.user->heartbeatNow();
  }
  RecordPtr record(long n) { return table().fetchRecord(n); }
  std::string field(long n, const char* name) {
    RecordPtr r = record(n);
    return r ? platform::trimRight(r->get(name).text()) : std::string("<none>");
  }
  // A record left by a session that stopped beating.
  long leftBehind(const std::string& user, Date checkDate, int checkSec) {
    RecordPtr r = table().Record();
    r->set("PROGRAM", "MEROVANT");
    r->set("USER", user);
    r->set("ONLINE", "Y");
    r->set("EXCLUSIV", "N");
    r->set("LOGINDATE", data::toRecordDate(checkDate));
    r->set("LOGINTIME", "08:00:00");
    r->set("CHECKDATE", data::toRecordDate(checkDate));
    r->set("CHECKSEC", checkSec);
    EXPECT_TRUE(table().insert(r));
    return table().nRecNo;
  }
  bool reportedLine(const std::string& part) {
    std::lock_guard lock(logMutex_);
    for (const std::string& l : reported)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  platform::TestClock& clock() { return *clock_.testClock(); }
  // Before the table files are made anew.
  void closeTable() {
    if (table_) table_->close();
    table_.reset();
  }

  test::TempDir dir;
  std::vector<std::string> reported;

 private:
  test::ScopedCwd cwd_;
  ScopedPub values_;
  platform::ScopedClock clock_;
  platform::RuntimeLogHook saved_;
  std::mutex logMutex_;
  std::unique_ptr<DBF_Table> table_;
};

TEST_F(UserSessionDbf, FirstStartMakesTheTableAndTheSessionLogsInBeatsAndLogsOff) {
  Station a("WS1");
  ASSERT_TRUE(fs::exists(dir / "SYSTEM_USER.DBF"));
  EXPECT_EQ(a.user->cUser, "WS1");
  ASSERT_TRUE(a.user->start());
  ASSERT_TRUE(a.user->heartbeatNow());
  const long own = a.user->nRecNo;
  ASSERT_GT(own, 0);
  EXPECT_EQ(field(own, "PROGRAM"), "MEROVANT");
  EXPECT_EQ(field(own, "USER"), "WS1");
  EXPECT_EQ(field(own, "ONLINE"), "Y");
  EXPECT_EQ(field(own, "EXCLUSIV"), "N");
  EXPECT_EQ(field(own, "LOGINTIME"), "10:00:00");

  clock().set(Date::fromYmd(2026, 3, 10), 10, 0, 20);
  ASSERT_TRUE(a.user->heartbeatNow());
  EXPECT_EQ(field(own, "CHECKTIME"), "10:00:20");
  EXPECT_EQ(record(own)->get("CHECKSEC").number(), 36020);

  // The stop request wakes the five-second wait; the logoff is written.
  a.user->terminate();
  ASSERT_TRUE(a.user->synchronize(0));
  EXPECT_FALSE(a.user->running());
  EXPECT_EQ(field(own, "ONLINE"), "N");
  EXPECT_EQ(field(own, "LOGOFFTIME"), "10:00:20");
}

// A login after many sessions of its name logged in and off within the
// minute (a shop's workstations started one after the other) reads those
// records in a block, not one by one (the reads of its first beat
// counted too), and is let in.
TEST_F(UserSessionDbf, ALoginAfterManySessionsOfTheMinuteReadsTheirRecordsInABlock) {
  { UserThread makesTheTable; }
  constexpr int kEarlier = 100;
  for (int i = 0; i < kEarlier; ++i) {
    RecordPtr r = table().Record();
    r->set("PROGRAM", "MEROVANT");
    r->set("USER", "WS1");
    r->set("ONLINE", "N");
    r->set("EXCLUSIV", "N");
    r->set("LOGINDATE", data::toRecordDate(Date::fromYmd(2026, 3, 10)));
    r->set("LOGINTIME", "09:59:30");
    ASSERT_TRUE(table().insert(r));
  }
  closeTable();
  Station a("WS1");
  const long before = gPlacedReads;
  ASSERT_TRUE(a.user->start());
  ASSERT_TRUE(a.user->heartbeatNow());
  const long reads = gPlacedReads - before;
  EXPECT_EQ(a.user->nRecNo, kEarlier + 1);
  EXPECT_EQ(field(a.user->nRecNo, "ONLINE"), "Y");
  EXPECT_LT(reads, kEarlier / 2) << "reads at a place of the login and its first beat";
  a.user->terminate();
  a.user->synchronize(0);
}

// A session's start reads one state of each settings file: each file it
// reads is looked at on disk once, however many of its keys it reads.
TEST_F(UserSessionDbf, ASessionsStartLooksAtEachSettingsFileOnce) {
  { UserThread makesTheTable; }
  test::SettingsLooks looks;
  const UserThread session;
  const std::map<std::string, int> seen = looks.take();
  EXPECT_FALSE(seen.empty());
  for (const auto& [file, count] : seen) EXPECT_EQ(count, 1) << file;
}

TEST_F(UserSessionDbf, TwoSessionsSeeEachOtherForExclusiveUseAndServices) {
  Station a("WS1");
  Station b("WS2");
  online(a, b);

  EXPECT_FALSE(a.run([&] { return a.user->CheckUser(); }));
  ASSERT_EQ(a.user->users().size(), 1u);
  EXPECT_EQ(platform::allTrim(a.user->users()[0]), "WS2");
  // Exclusive use needs every other session offline; giving it up never fails.
  EXPECT_FALSE(a.run([&] { return a.user->setExclusiv(true); }));
  EXPECT_TRUE(a.run([&] { return a.user->setExclusiv(false); }));

  // Services: a lower-case name is stored upper-cased and blocks the same service elsewhere.
  EXPECT_TRUE(a.run([&] { return a.user->setService("import", true); }));
  EXPECT_EQ(field(a.user->nRecNo, "SERVICE"), "IMPORT");
  EXPECT_FALSE(b.run([&] { return b.user->setService(" Import ", true); }));
  EXPECT_EQ(platform::trimRight(b.user->userService()), "WS1");
  EXPECT_TRUE(b.run([&] { return b.user->setService("EXPORT", true); }));
  EXPECT_TRUE(a.run([&] { return a.user->setService("IMPORT", false); }));
  EXPECT_TRUE(b.run([&] { return b.user->setService("IMPORT", true); }));

  // With the other session logged off, exclusive use is granted and seen.
  b.user->terminate();
  b.user->synchronize(0);
  EXPECT_TRUE(a.run([&] { return a.user->setExclusiv(true); }));
  Station c("WS3");
  bool exclusive = false;
  EXPECT_FALSE(c.run([&] { return c.user->CheckUser(&exclusive); }));
  EXPECT_TRUE(exclusive);
  EXPECT_EQ(platform::trimRight(c.user->userExclusive()), "WS1");
}

// Another program empties the session index to rebuild it and leaves it so:
// a survey that cannot read every session grants neither exclusive use nor
// a service, and says why.
TEST_F(UserSessionDbf, ASurveyAnIndexRebuildCutsShortGrantsNothingAndSaysWhy) {
  Station a("WS1");
  Station b("WS2");
  online(a, b);
  ASSERT_EQ(field(a.user->nRecNo, "EXCLUSIV"), "N");
  fs::copy_file(dir / "SYSTEM_USER.NTX", dir / "rebuilt.ntx");
  fs::resize_file(dir / "SYSTEM_USER.NTX", 0);
  const auto cutShort = [&](const std::function<bool()>& call) {
    return a.run([&] {
      const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
      return call();
    });
  };
  EXPECT_FALSE(cutShort([&] { return a.user->CheckUser(); }));
  EXPECT_FALSE(a.user->surveyError().empty());
  EXPECT_TRUE(reportedLine("SYSTEM_USER.NTX is empty or cut short"));
  EXPECT_FALSE(cutShort([&] { return a.user->setExclusiv(true); }));
  EXPECT_EQ(field(a.user->nRecNo, "EXCLUSIV"), "N");
  EXPECT_FALSE(cutShort([&] { return a.user->setService("IMPORT", true); }));
  EXPECT_EQ(field(a.user->nRecNo, "SERVICE"), "");
  // The other program's rebuild done, the survey is whole again.
  fs::copy_file(dir / "rebuilt.ntx", dir / "SYSTEM_USER.NTX", fs::copy_options::overwrite_existing);
  EXPECT_FALSE(a.run([&] { return a.user->CheckUser(); }));
  EXPECT_TRUE(a.user->surveyError().empty());
  ASSERT_EQ(a.user->users().size(), 1u);
  EXPECT_EQ(platform::allTrim(a.user->users()[0]), "WS2");
}

TEST_F(UserSessionDbf, TheSweepCancelsSessionsOlderThanTheLimitTakingDateAndTimeAsOne) {
  struct Case {
    const char* what;
    int dayOffset;  // of the record's CheckDate against today
    int checkSec;
    bool cancelled;
  };
  const Date today = Date::fromYmd(2026, 3, 10);
  // Now is 00:00:10; the limit is CHECKUSER 5 + 30 seconds.
  const Case cases[] = {
      {"exactly 35 seconds old", -1, 86400 - 25, false},
      {"36 seconds old", -1, 86400 - 26, true},
      {"20 seconds old, across midnight", -1, 86390, false},
      {"a day old at the same time", -1, 10, true},
      {"in the future", 0, 100, false},
      {"earlier today, 10 seconds", 0, 0, false},
  };
  clock().set(today, 0, 0, 10);
  Station a("WS1");
  std::vector<long> recs;
  for (const Case& c : cases)
    recs.push_back(
        leftBehind(std::string("OLD") + std::to_string(recs.size()), today + c.dayOffset, c.checkSec));
  a.user->start();
  ASSERT_TRUE(a.user->heartbeatNow());
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(field(recs[i], "ONLINE"), cases[i].cancelled ? "N" : "Y");
    if (cases[i].cancelled) {
      EXPECT_EQ(field(recs[i], "CANCELTYPE"), "CHECK");
      EXPECT_EQ(field(recs[i], "CANCELUSER"), "WS1");
      EXPECT_EQ(field(recs[i], "CANCELTIME"), "00:00:10");
    }
  }
}

TEST_F(UserSessionDbf, ACancelledSessionComesBackAtItsNextBeatAndStillLogsOff) {
  // Beats come only when asked for.
  pub().oLensIni->SetString("USER", "CHECKUSER", "3600");
  Station a("WS1");
  Station b("WS2");
  // A record of WS1 still online from a run that ended without logoff.
  const long stale = leftBehind("WS1", Date::fromYmd(2026, 3, 10), 36000);
  a.user->start();
  b.user->start();
  a.user->heartbeatNow();
  b.user->heartbeatNow();
  EXPECT_EQ(field(stale, "ONLINE"), "N");
  EXPECT_EQ(field(stale, "CANCELTYPE"), "LOGIN");

  // WS2's beat looks old to WS1, which cancels it ...
  const long bRec = b.user->nRecNo;
  RecordPtr r = record(bRec);
  r->set("CHECKDATE", data::toRecordDate(Date::fromYmd(2026, 3, 9)));
  ASSERT_TRUE(table().update(r, bRec));
  a.user->heartbeatNow();
  EXPECT_EQ(field(bRec, "ONLINE"), "N");
  EXPECT_EQ(field(bRec, "CANCELTYPE"), "CHECK");
  // ... and WS2 marks itself online again; the cancel stamp stays.
  b.user->heartbeatNow();
  EXPECT_EQ(field(bRec, "ONLINE"), "Y");
  EXPECT_EQ(field(bRec, "CANCELUSER"), "WS1");
  b.user->terminate();
  b.user->synchronize(0);
  EXPECT_EQ(field(bRec, "ONLINE"), "N");
  EXPECT_EQ(field(bRec, "LOGOFFTIME"), "10:00:00");
}

TEST_F(UserSessionDbf, AnUpdateNoticeReachesEveryBeatAsTheHighestStamp) {
  Station a("WS1");
  Station b("WS2");
  a.user->start();
  b.user->start();
  // The login runs on the session thread: the notice needs WS1's record.
  ASSERT_TRUE(a.user->awaitFirstBeat(500));
  b.user->heartbeatNow();
  EXPECT_EQ(b.user->updateSec(), 0);
  clock().set(Date::fromYmd(2026, 3, 10), 11, 0, 0);
  EXPECT_TRUE(a.run([&] { return a.user->setUpdate(); }));
  b.user->heartbeatNow();
  EXPECT_EQ(b.user->updateSec(), 39600);
  platform::Value v =
      platform::getMember(platform::Value(std::static_pointer_cast<platform::Object>(b.user)), "nUpdateSec")
          .value;
  EXPECT_EQ(v.number(), 39600);
}

TEST_F(UserSessionDbf, WritesThatFindNoOwnRecordAnswerFalseAndAreLogged) {
  Station a("WS1");
  // Not started: no login, so no own record.
  EXPECT_FALSE(a.run([&] { return a.user->setExclusiv(true); }));
  EXPECT_FALSE(a.run([&] { return a.user->setService("SEND", true); }));
  EXPECT_FALSE(a.run([&] { return a.user->setUpdate(); }));
  EXPECT_FALSE(a.run([&] { return a.user->lockRecord(false); }));
  EXPECT_TRUE(reportedLine("Session of WS1: exclusive flag not written"));
  EXPECT_TRUE(reportedLine("Session of WS1: service not written"));
}

TEST_F(UserSessionDbf, OddSettingsAndNamesGiveUsableSessions) {
  struct Case {
    const char* check;
    int expected;
  };
  for (const Case c : {Case{"0", 1}, Case{"-4", 1}, Case{"abc", 1}, Case{"3600", 3600}}) {
    SCOPED_TRACE(c.check);
    pub().oLensIni->SetString("USER", "CHECKUSER", c.check);
    Station a("WS1");
    EXPECT_EQ(a.user->nCheck, c.expected);
  }
  EXPECT_TRUE(reportedLine("CHECKUSER below 1 second"));

  // A stop request wakes an hour's wait at once.
  Station a("A-NAME-LONGER-THAN-TWENTY-CHARACTERS");
  EXPECT_EQ(a.user->cUser, "A-NAME-LONGER-THAN-T");
  EXPECT_TRUE(reportedLine("is longer than 20 characters"));
  a.user->start();
  a.user->heartbeatNow();
  // The cut name is still the own session.
  EXPECT_TRUE(a.run([&] { return a.user->CheckUser(); }));
  a.user->terminate();
  EXPECT_TRUE(a.user->synchronize(500));

  // An empty name becomes MAIN; in single-user mode the computer name is written.
  pub().oLensIni->SetString("USER", "NAMETYPE", "");
  Station m("");
  EXPECT_FALSE(m.user->cUser.empty());
  EXPECT_EQ(pub().oUserIni->GetString("USER", "NAME"), m.user->cUser);
}

TEST_F(UserSessionDbf, ADamagedSessionTableGivesLogLinesAndAThreadThatStillStops) {
  dir.write("SYSTEM_USER.DBF", "not a table");
  Station a("WS1");
  EXPECT_TRUE(reportedLine("Session table SYSTEM_USER.DBF cannot be opened"));
  ASSERT_TRUE(a.user->start());
  EXPECT_TRUE(a.user->heartbeatNow());
  EXPECT_TRUE(reportedLine("Session of WS1: login not written"));
  // A table that cannot be read hides anyone: nobody counts as offline.
  EXPECT_FALSE(a.run([&] { return a.user->CheckUser(); }));
  EXPECT_FALSE(a.user->surveyError().empty());
  EXPECT_FALSE(a.run([&] { return a.user->setExclusiv(true); }));
  a.user->terminate();
  EXPECT_TRUE(a.user->synchronize(0));
}

// A session table of another layout (an older program's, one made by
// hand): the start is told which field, and takes neither exclusive use nor
// a service; nothing is written into it.
TEST_F(UserSessionDbf, ATableOfAnotherLayoutGrantsNothingAndNamesTheField) {
  struct Case {
    std::string field;
    int length;  // 0: the field is left out
    std::string why;
    char type = 0;  // another kind of field, wide enough for the value as text
  };
  std::vector<Case> cases;
  for (const platform::dbf::FieldInfo& f : tables::sessionTableFields())
    cases.push_back({f.name, 0, "the column " + f.name + " is missing"});
  cases.push_back(
      {"PROGRAM", 3, "the column PROGRAM cannot hold what the program writes there (C(20)): it is C(3)"});
  cases.push_back({"CHECKSEC", 4, "the column CHECKSEC cannot hold"});
  cases.push_back(
      {"ONLINE", 1, "the column ONLINE cannot hold what the program writes there (C(1)): it is L(1)", 'L'});
  cases.push_back({"CANCELTYPE", 10, "the column CANCELTYPE cannot hold", 'M'});
  ASSERT_TRUE(config::writeDefaultSettings(dir.path()));
  pub().oUserIni->SetString("LANGUAGE", "LANG_GUI", "en");
  pub().oLang = std::make_shared<config::VQ_Language>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + " " + std::to_string(c.length));
    for (const char* f : {"SYSTEM_USER.DBF", "SYSTEM_USER.NTX", "SYSTEM_USER.DBT"}) fs::remove(dir / f);
    std::vector<platform::dbf::FieldInfo> fields;
    for (platform::dbf::FieldInfo f : tables::sessionTableFields()) {
      if (f.name == c.field && c.length == 0) continue;
      if (f.name == c.field) f.length = c.length;
      if (f.name == c.field && c.type != 0) f.type = c.type;
      fields.push_back(f);
    }
    std::string error;
    ASSERT_TRUE(platform::dbf::createTable(dir / "SYSTEM_USER.DBF", fields, &error)) << error;
    Station a("WS1");
    a.user->start();
    a.user->heartbeatNow();
    EXPECT_FALSE(a.run([&] { return a.user->CheckUser(); }));
    const std::string why = a.user->surveyError();
    EXPECT_NE(why.find("SYSTEM_USER.DBF"), std::string::npos) << why;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_FALSE(a.run([&] { return a.user->setExclusiv(true); }));
    EXPECT_FALSE(a.run([&] { return a.user->setService("IMPORT", true); }));
    a.user->terminate();
    a.user->synchronize(0);
    DBF_Table raw("", "SYSTEM_USER.DBF", "RAW", {}, false, true, 0, false);
    EXPECT_EQ(raw.countRecords(), 0);
    raw.close();
  }
}

// Fields kept wider or as text (a shop's own table): each session reads the
// others as they were written, so a live holder of exclusive use stays
// online through the other's beats, and notices and services are seen.
TEST_F(UserSessionDbf, FieldsOfOtherWidthsAndKindsAreReadAsTheyAreWritten) {
  for (const auto& [name, type, length] :
       std::vector<std::tuple<std::string, char, int>>{{"CHECKSEC", 'C', 10},
                                                       {"UPDATESEC", 'C', 8},
                                                       {"CHECKSEC", 'N', 12},
                                                       {"EXCLUSIV", 'C', 2},
                                                       {"ONLINE", 'C', 2},
                                                       {"PROGRAM", 'C', 25},
                                                       {"SERVICE", 'C', 30}}) {
    SCOPED_TRACE(name + " " + type + std::to_string(length));
    for (const char* f : {"SYSTEM_USER.DBF", "SYSTEM_USER.NTX"}) fs::remove(dir / f);
    std::vector<platform::dbf::FieldInfo> fields = tables::sessionTableFields();
    for (platform::dbf::FieldInfo& f : fields)
      if (f.name == name) {
        f.type = type;
        f.length = length;
      }
    std::string error;
    ASSERT_TRUE(platform::dbf::createTable(dir / "SYSTEM_USER.DBF", fields, &error)) << error;
    clock().set(Date::fromYmd(2026, 3, 10), 10, 0, 0);
    Station a("WS1");
    a.user->start();
    a.user->heartbeatNow();
    EXPECT_TRUE(a.run([&] { return a.user->setExclusiv(true); })) << a.user->surveyError();
    clock().set(Date::fromYmd(2026, 3, 10), 10, 0, 20);
    Station b("WS2");
    b.user->start();
    for (int beat = 0; beat < 2; ++beat) b.user->heartbeatNow();
    bool exclusive = false;
    EXPECT_FALSE(b.run([&] { return b.user->CheckUser(&exclusive); })) << b.user->surveyError();
    EXPECT_TRUE(exclusive);
    EXPECT_EQ(platform::trimRight(b.user->userExclusive()), "WS1");
    EXPECT_EQ(field(a.user->nRecNo, "CANCELTYPE"), "");
    EXPECT_EQ(field(a.user->nRecNo, "ONLINE"), "Y");
    EXPECT_TRUE(a.run([&] { return a.user->setExclusiv(false); }));
    clock().set(Date::fromYmd(2026, 3, 10), 10, 30, 0);
    EXPECT_TRUE(a.run([&] { return a.user->setUpdate(); }));
    EXPECT_TRUE(a.run([&] { return a.user->setService("import", true); }));
    b.user->heartbeatNow();
    EXPECT_EQ(b.user->updateSec(), 37800);
    EXPECT_FALSE(b.run([&] { return b.user->setService("IMPORT", true); }));
    for (Station* s : {&a, &b}) {
      s->user->terminate();
      s->user->synchronize(0);
    }
    closeTable();
  }
}

// The notice of a session that ended is still read: of one seen online
// before, of one that came and went between two beats; a stamp later than
// the session's end is of an earlier day.
TEST_F(UserSessionDbf, ANoticeOutlivesTheSessionThatPostedIt) {
  Station a("WS1");
  a.user->start();
  a.user->heartbeatNow();
  {
    Station b("WS2");
    b.user->start();
    b.user->heartbeatNow();
    a.user->heartbeatNow();  // WS2 seen online, without a notice
    clock().set(Date::fromYmd(2026, 3, 10), 10, 30, 0);
    EXPECT_TRUE(b.run([&] { return b.user->setUpdate(); }));
    b.user->terminate();
    ASSERT_TRUE(b.user->synchronize(0));
  }
  a.user->heartbeatNow();
  EXPECT_EQ(a.user->updateSec(), 37800);
  {
    clock().set(Date::fromYmd(2026, 3, 10), 10, 40, 0);
    Station c("WS3");
    c.user->start();
    c.user->heartbeatNow();
    EXPECT_TRUE(c.run([&] { return c.user->setUpdate(); }));
    c.user->terminate();
    ASSERT_TRUE(c.user->synchronize(0));
  }
  a.user->heartbeatNow();
  EXPECT_EQ(a.user->updateSec(), 38400);
  // Ended at ten past midnight with a notice of the evening before.
  RecordPtr r = table().Record();
  for (const auto& [name, value] : std::vector<std::pair<const char*, data::RecordValue>>{
           {"PROGRAM", "MEROVANT"},
           {"USER", "NIGHT"},
           {"ONLINE", "N"},
           {"LOGINDATE", data::toRecordDate(Date::fromYmd(2026, 3, 9))},
           {"LOGINTIME", "20:00:00"},
           {"LOGOFFDATE", data::toRecordDate(Date::fromYmd(2026, 3, 10))},
           {"LOGOFFTIME", "00:10:00"},
           {"UPDATESEC", 86000}})
    r->set(name, value);
  ASSERT_TRUE(table().insert(r));
  a.user->heartbeatNow();
  a.user->heartbeatNow();
  EXPECT_EQ(a.user->updateSec(), 38400);
}

// A session in a process of its own, on the same table files.
TEST_F(UserSessionDbf, ASessionInAnotherProcessIsSeenUntilItLogsOff) {
  int toChild[2], fromChild[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(fromChild), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int code = 1;
    {
      pub().oUserIni->SetString("USER", "NAME", "OTHER");
      UserThread other;
      other.start();
      other.heartbeatNow();
      char c = 'r';
      (void)!::write(fromChild[1], &c, 1);
      (void)!::read(toChild[0], &c, 1);
      other.terminate();
      code = other.synchronize(0) ? 0 : 2;
    }
    ::_exit(code);
  }
  char c = 0;
  ASSERT_EQ(::read(fromChild[0], &c, 1), 1);
  Station a("WS1");
  a.user->start();
  a.user->heartbeatNow();
  EXPECT_FALSE(a.run([&] { return a.user->CheckUser(); }));
  EXPECT_EQ(platform::trimRight(a.user->users().at(0)), "OTHER");
  c = 's';
  ASSERT_EQ(::write(toChild[1], &c, 1), 1);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(a.run([&] { return a.user->CheckUser(); }));
  EXPECT_TRUE(a.run([&] { return a.user->setExclusiv(true); }));
}

// Another workstation of the session name WS1, a process of its own on the
// computer WS-FRONTDESK (a host name of its own): each step runs there on
// this process's word and answers a character; 'h' where no host name of
// its own could be had. It logs off once the steps are done or it is let go.
class FrontDesk {
 public:
  using Step = std::function<char(UserThread&)>;
  explicit FrontDesk(std::vector<Step> steps) {
    if (::pipe(go_) != 0 || ::pipe(back_) != 0) return;
    pid_ = ::fork();
    // Each end stays open in one process only, so that letting go is seen.
    ::close(pid_ == 0 ? go_[1] : go_[0]);
    ::close(pid_ == 0 ? back_[0] : back_[1]);
    (pid_ == 0 ? go_[1] : go_[0]) = -1;
    (pid_ == 0 ? back_[0] : back_[1]) = -1;
    if (pid_ != 0) return;
    char c = 'h';
    const bool own = ::unshare(CLONE_NEWUTS) == 0 && ::sethostname("WS-FRONTDESK", 12) == 0;
    if (own) pub().oUserIni->SetString("USER", "NAME", "WS1");
    std::optional<UserThread> session;
    if (own) session.emplace();
    for (const Step& step : steps) {
      if (::read(go_[0], &c, 1) != 1) break;
      c = own ? step(*session) : 'h';
      (void)!::write(back_[1], &c, 1);
    }
    if (session) {
      session->terminate();
      session->synchronize(0);
    }
    ::_exit(0);
  }
  ~FrontDesk() {
    for (int fd : {go_[0], go_[1], back_[0], back_[1]})
      if (fd >= 0) ::close(fd);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  // The next step begins there; answer() waits for what it says.
  void go() { (void)!::write(go_[1], "g", 1); }
  char answer() {
    char c = 0;
    return ::read(back_[0], &c, 1) == 1 ? c : '?';
  }
  char step() {
    go();
    return answer();
  }

 private:
  pid_t pid_ = -1;
  int go_[2] = {-1, -1}, back_[2] = {-1, -1};
};

// Two workstations of one session name on the DBF session table: the one
// running at another computer keeps its record and its place; the other's
// login is refused naming it, in the user's language.
TEST_F(UserSessionDbf, ALoginBesideARunningSessionOfItsNameIsRefusedNamingTheOtherWorkstation) {
  ASSERT_TRUE(config::writeDefaultSettings(dir.path()));
  pub().oUserIni->SetString("LANGUAGE", "LANG_GUI", "en");
  pub().oLang = std::make_shared<config::VQ_Language>();
  FrontDesk running({[](UserThread& u) {
                       u.start();
                       u.heartbeatNow();
                       return u.CheckUser() ? 'r' : 'n';
                     },
                     // Its survey and its beat still answer beside the refused login.
                     [](UserThread& u) { return u.CheckUser() && u.heartbeatNow() ? 'k' : 'l'; }});
  const char first = running.step();
  if (first == 'h') GTEST_SKIP() << "no host name of its own for the other workstation";
  ASSERT_EQ(first, 'r') << "the running workstation's own survey";
  {
    Station a("WS1");
    a.user->start();
    EXPECT_FALSE(a.run([&] { return a.user->CheckUser(); }));
    const std::string why = a.user->surveyError();
    EXPECT_NE(
        why.find("the workstation WS-FRONTDESK is running the program under the same session name, WS1"),
        std::string::npos)
        << why;
    EXPECT_EQ(a.user->nRecNo.load(), 0);
    a.user->terminate();
    a.user->synchronize(0);
  }
  // The running one's record: online, never cancelled, the only one.
  EXPECT_EQ(table().countRecords(), 1);
  EXPECT_EQ(field(1, "ONLINE"), "Y");
  EXPECT_EQ(field(1, "COMPNAME"), "WS-FRONTDESK");
  EXPECT_EQ(field(1, "CANCELTYPE"), "");
  EXPECT_EQ(running.step(), 'k') << "the running workstation's survey or beat after the refused login";
  pub().oLang.reset();
}

// The same two logging in at once, each finding no record of the name
// before it writes its own: every time exactly one holds its place, the
// record written later gives way, and the one refused is told which
// workstation runs under the name.
TEST_F(UserSessionDbf, TwoWorkstationsOfOneSessionNameLoggingInAtOnceLetOneIn) {
  ASSERT_TRUE(config::writeDefaultSettings(dir.path()));
  pub().oUserIni->SetString("LANGUAGE", "LANG_GUI", "en");
  pub().oLang = std::make_shared<config::VQ_Language>();
  const std::string named = "the workstation " + util::GETCOMPUTERNAME() + " is running";
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    closeTable();
    for (const char* file : {"SYSTEM_USER.DBF", "SYSTEM_USER.NTX"}) fs::remove(dir / file);
    { UserThread makesTheTable; }
    // 'i': in; 'n': refused naming this test's computer; 'o': refused otherwise. It stays
    // online until the round is looked at.
    FrontDesk other(
        {[&](UserThread& u) {
           u.start();
           return u.CheckUser() ? 'i' : u.surveyError().find(named) != std::string::npos ? 'n' : 'o';
         },
         [](UserThread&) { return 'e'; }});
    Station a("WS1");
    other.go();
    a.user->start();
    const bool in = a.run([&] { return a.user->CheckUser(); });
    const char c = other.answer();
    if (c == 'h') GTEST_SKIP() << "no host name of its own for the other workstation";
    EXPECT_NE(in, c == 'i') << "both in or both refused";
    if (in) {
      EXPECT_EQ(c, 'n') << "the other refused naming this computer";
    } else {
      EXPECT_NE(a.user->surveyError().find("the workstation WS-FRONTDESK is running"), std::string::npos)
          << a.user->surveyError();
    }
    // One record online; one written by the login that gave way is cancelled at it.
    const long records = table().countRecords();
    ASSERT_TRUE(records == 1 || records == 2) << records;
    EXPECT_EQ(field(1, "ONLINE"), "Y");
    if (records == 2) {
      EXPECT_EQ(field(2, "ONLINE") + "/" + field(2, "CANCELTYPE"), "N/LOGIN");
    }
    a.user->terminate();
    a.user->synchronize(0);
  }
  pub().oLang.reset();
}

// The mark of exclusive use beside the session table is only ever a plain
// file with one name: a FIFO another user put there is never waited at, a
// mark another system user left for its owner alone (a strict umask) and
// nobody holds is made anew, and a folder at its name is named in words.
// The session runs as a user other than the mark's, in a process of its own.
TEST_F(UserSessionDbf, AMarkOfAnotherKindOrUserNeitherHangsTheStartNorBlocksExclusiveUse) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as two system users needs root";
  constexpr uid_t kOther = 4242, kSession = 4343;
  ASSERT_TRUE(config::writeDefaultSettings(dir.path()));
  pub().oUserIni->SetString("LANGUAGE", "LANG_GUI", "en");
  pub().oLang = std::make_shared<config::VQ_Language>();
  const fs::path mark = dir / "SYSTEM_USER.LCK";
  struct Case {
    const char* what;
    std::function<bool()> place;
    bool tableMissing;
    const char* refused;  // the words, or none when exclusive use is taken
  };
  const Case cases[] = {
      {"a FIFO while the session table is missing", [&] { return ::mkfifo(mark.c_str(), 0666) == 0; }, true,
       nullptr},
      {"a mark of another user for its owner alone",
       [&] {
         std::ofstream(mark) << "";
         return ::chown(mark.c_str(), kOther, kOther) == 0 && ::chmod(mark.c_str(), 0600) == 0;
       },
       false, nullptr},
      {"a folder", [&] { return fs::create_directory(mark); }, false,
       "SYSTEM_USER.LCK is a folder, not a file. Please remove or rename the folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.tableMissing)
      for (const char* f : {"SYSTEM_USER.DBF", "SYSTEM_USER.NTX"}) fs::remove(dir / f);
    ASSERT_TRUE(c.place());
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path() != mark) fs::permissions(e.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
    const fs::path said = dir / "said.txt";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 9;
      if (::setgroups(0, nullptr) == 0 && ::setgid(kSession) == 0 && ::setuid(kSession) == 0) {
        UserThread session;
        session.start();
        session.heartbeatNow();
        code = session.setExclusiv(true) ? 0 : 1;
        std::ofstream(said) << session.surveyError();
        session.terminate();
        session.synchronize(0);
      }
      ::_exit(code);
    }
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (::waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (::waitpid(pid, &status, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "the session hung at the mark";
    }
    const std::string words = platform::oemToUtf8(test::fileText(said));
    if (c.refused) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << words;
      EXPECT_EQ(words.rfind("The session table SYSTEM_USER.DBF cannot be used: ", 0), 0u) << words;
      EXPECT_NE(words.find(c.refused), std::string::npos) << words;
      EXPECT_NE(words.find(platform::userName(0)), std::string::npos) << words;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << words;
      EXPECT_TRUE(platform::lookAtName(mark).plain());
      EXPECT_TRUE(fs::exists(dir / "SYSTEM_USER.DBF"));
    }
    fs::remove_all(mark);
    fs::remove(said);
  }
}

// A run stopped while it makes or removes a lock file in the system folder
// (inside the folder's turn): exclusive use is refused within a moment,
// naming the folder that is held, never the mark as missing; taken once
// that run has ended.
TEST_F(UserSessionDbf, ExclusiveUseWhileAnotherRunIsStoppedInTheSystemFoldersTurnNamesWhatIsHeld) {
  ASSERT_TRUE(config::writeDefaultSettings(dir.path()));
  pub().oUserIni->SetString("LANGUAGE", "LANG_GUI", "en");
  pub().oLang = std::make_shared<config::VQ_Language>();
  UserThread session;
  session.start();
  session.heartbeatNow();
  test::StoppedTurn stopped(dir.path());
  ASSERT_TRUE(stopped.stopped());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(session.setExclusiv(true));
  // Refused after one look, well before a wait of the session's ten seconds ran out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(
      platform::oemToUtf8(session.surveyError()),
      "The session table SYSTEM_USER.DBF cannot be used: SYSTEM_USER.LCK cannot be taken now: another run "
      "holds its folder " +
          fs::current_path().string() +
          " to make or remove a lock file there and does not let go; that run may be stopped or hanging. "
          "Please end it or start again later. Which workstations are working, and whether one of them "
          "uses the data exclusively, cannot be told.");
  stopped.end();
  EXPECT_TRUE(session.setExclusiv(true));
  session.terminate();
  session.synchronize(0);
}

// USER.INI holds the name in its code page: the session takes it as the
// program's OEM text, and a multi-user start lists it and writes the
// workstation's own file in that page again, so a second start finds it.
TEST_F(UserSessionDbf, TheWorkstationsNameIsTakenInOemAndWrittenInTheFilesCodePage) {
  for (const test::WrittenName& c : test::kWrittenNames) {
    SCOPED_TRACE(c.what);
    const auto startFrom = [](const std::string& user) {
      TIniFile("USER.INI").SetString("USER", "MULTIUSER", user);
      pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
      pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    };
    TIniFile("MEROVANT.INI").SetString("CONFIGURATION", "HANDLEUTF8", c.utf8);
    startFrom("NO");
    {
      Station a(c.written);
      EXPECT_EQ(a.user->cUser, c.oem);
      ASSERT_TRUE(a.user->start());
      ASSERT_TRUE(a.user->heartbeatNow());
      closeTable();
      EXPECT_EQ(field(a.user->nRecNo, "USER"), c.oem);
      a.user->terminate();
      EXPECT_TRUE(a.user->synchronize(500));
    }
    dir.write("USER.INI", "[USER]\r\nNAME=\r\n");
    fs::remove(dir / "USER001.INI");
    startFrom("YES");
    {
      Station first(c.written);
      EXPECT_EQ(first.user->nUser, 1);
      EXPECT_EQ(first.user->cUser, c.oem);
      EXPECT_EQ(TIniFile("USER.INI").GetString("USER", "USER001"), c.written);
      EXPECT_EQ(TIniFile("USER001.INI").GetString("USER", "NAME"), c.written);
      // Read back through the workstation's own file laid over USER.INI.
      EXPECT_EQ(first.run([] { return config::stationName(); }), c.oem);
    }
    startFrom("YES");
    Station again(c.written);
    EXPECT_EQ(again.user->nUser, 1);
    EXPECT_EQ(TIniFile("USER.INI").GetString("USER", "USER002", "<none>"), "<none>");
  }
}

TEST_F(UserSessionDbf, MultiUserStartsTakeNumbersOnceAndLayTheSettingsAgain) {
  dir.write("USER.INI", "[USER]\r\nNAME=\r\nMULTIUSER=YES\r\nUSER001=ws-a\r\n");
  dir.write("USER002.INI", "[ORDER]\r\nSTATUS=OPEN\r\n");
  {
    Station a("WS-A");
    EXPECT_TRUE(a.user->lMulti);
    EXPECT_EQ(a.user->cType, "SERVER");
    EXPECT_EQ(a.user->nUser, 1);
    EXPECT_EQ(pub().oUserAdd->Filename, ".\\USER001.INI");
    EXPECT_EQ(pub().oUserIni->oUser, pub().oUserAdd);
    EXPECT_EQ(pub().oLensIni->oUser, pub().oUserIni);
  }
  // Two first starts at once, in two processes: two numbers.
  std::vector<pid_t> pids;
  for (const char* name : {"WS-B", "WS-C"}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Each start's own name, asked before the shared file.
      const std::string own = std::string(name) + ".INI";
      dir.write(own, "[USER]\r\nNAME=" + std::string(name) + "\r\n");
      pub().oUserIni = std::make_shared<TIniFile>("USER.INI", std::make_shared<TIniFile>(own));
      pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
      int number = 0;
      {
        UserThread u;
        number = u.nUser;
      }
      ::_exit(number);
    }
    pids.push_back(pid);
  }
  std::vector<int> numbers;
  for (pid_t pid : pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    numbers.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<int>{2, 3}));
  TIniFile shared("USER.INI");
  EXPECT_EQ(shared.getComponents("USER", "USER", 3).size(), 3u);
  // The workstation that got number 2 found its order status moved.
  TIniFile second("USER002.INI");
  EXPECT_EQ(second.GetString("ORDER", "RECSTATUS"), "OPEN");
  EXPECT_EQ(second.GetString("ORDER", "STATUS"), "");
}

}  // namespace
}  // namespace orv
