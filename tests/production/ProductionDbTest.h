#pragma once
// The production suites on the test server: the program's tables in a
// database of the test's own, MEROVANT.INI, TABLE.INI and USER.INI in a
// working folder, the program's connection on that database and a clock
// that stands still.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

namespace orv::test {

class ProductionDbTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    cwd = std::make_unique<ScopedCwd>(work.path());
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    createSchema();
    pub().oSQLConnection = connect();
    pub().cPubServerType = "MYSQL";
  }
  void TearDown() override {
    if (pub().oSQLConnection) pub().oSQLConnection->destroy();
    cwd.reset();
    DbTest::TearDown();
  }
  config::TIniFile& lens() { return *pub().oLensIni; }
  config::TIniFile& table() { return *pub().oTableIni; }
  config::TIniFile& user() { return *pub().oUserIni; }

  void exec(const std::string& sql) { ASSERT_TRUE(db_->exec(sql)) << sql << ": " << db_->diag().message; }

  // The stored order number of a short one: right-aligned in 20.
  static std::string key(const std::string& n) { return platform::padL(n, 20); }

  // One value as the tests compare it: trimmed text, plain number, date digits.
  static std::string cell(const data::RecordValue& v) {
    if (v.isNumber()) return data::numberPlain(v.number());
    if (v.isDate()) return v.date().digits();
    return platform::allTrim(v.text());
  }
  // Every row of a query, values joined by "|".
  std::vector<std::string> rows(const std::string& sql) {
    std::vector<std::string> out;
    for (const data::RecordRow& r : db_->query(sql)) {
      std::string line;
      for (size_t i = 0; i < r.size(); ++i) line += (i ? "|" : "") + cell(r[i]);
      out.push_back(line);
    }
    return out;
  }

  // Workstations at the same moment: each a process of its own with a
  // connection of its own runs step(i) once all of them are ready. The exit
  // codes in the order started: step's answer, 99 for a workstation that
  // could not connect, -1 for one that died.
  std::vector<int> atOnce(int workstations, const std::function<int(int)>& step) {
    int ready[2], go[2];
    if (::pipe(ready) != 0 || ::pipe(go) != 0) return {};
    std::vector<pid_t> pids;
    for (int i = 0; i < workstations; ++i) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(ready[0]);
        ::close(go[1]);
        auto own = std::make_shared<data::SQL_Connection>("SQL", "");
        if (!own->connect()) ::_exit(99);
        pub().oSQLConnection = own;
        (void)!::write(ready[1], "1", 1);
        char c;
        (void)!::read(go[0], &c, 1);  // the end of the pipe lets them all go
        ::_exit(step(i));
      }
      pids.push_back(pid);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char c;
    for (size_t i = 0; i < pids.size() && ::read(ready[0], &c, 1) == 1; ++i) {
    }
    ::close(go[1]);
    ::close(ready[0]);
    std::vector<int> codes;
    for (pid_t pid : pids) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return codes;
  }

  platform::ScopedClock clock{platform::Date::fromYmd(2026, 3, 4), 10, 11, 12};
  TempDir work;
  std::unique_ptr<ScopedCwd> cwd;
};

}  // namespace orv::test
