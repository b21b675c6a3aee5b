#pragma once
// The MariaDB test server for the SQL tests (header only: suites that do not
// include it do not link the data layer). scripts/test.sh starts the server
// and exports ORV_TEST_DB_*; without them a test is skipped, or fails when
// ORV_REQUIRE_DB=1 (CI).
//
// Each DbTest gets a database of its own, dropped afterwards, so tests can
// run in parallel with fixed table names. createSchema() fills it with every
// table of the program's control file (a suite that calls it links
// orv_tables).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/RecordValue.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SqlSettings.h"
#include "platform/Pub.h"
#include "support/TempDir.h"
#include "tables/TableSchema.h"

namespace orv::test {

// Settings from a map: section -> key -> value (case of section and key ignored).
class MapSettings : public data::SqlSettings {
 public:
  std::string getString(std::string_view section, std::string_view key, std::string_view def = "",
                        bool = false) override {
    auto s = values.find(data::upper(section));
    if (s == values.end()) return std::string(def);
    auto k = s->second.find(data::upper(key));
    if (k == s->second.end() || data::trim(k->second).empty()) return std::string(def);
    return data::trim(k->second);
  }
  std::string userName() override { return user; }
  std::string lensUserName() override { return lensUser; }

  void set(std::string_view section, std::string_view key, std::string value) {
    values[data::upper(section)][data::upper(key)] = std::move(value);
  }

  std::map<std::string, std::map<std::string, std::string>> values;
  std::string user;
  std::string lensUser;
};

// Puts a settings source in place for the life of the object.
class ScopedSqlSettings {
 public:
  ScopedSqlSettings() : settings(std::make_shared<MapSettings>()) { data::setSqlSettings(settings); }
  ~ScopedSqlSettings() { data::setSqlSettings(nullptr); }
  MapSettings* operator->() { return settings.get(); }
  std::shared_ptr<MapSettings> settings;
};

struct TestDbEnv {
  std::string host, port, name, user, password, driver;

  static std::optional<TestDbEnv> fromEnv() {
    auto get = [](const char* n) {
      const char* v = std::getenv(n);
      return std::string(v ? v : "");
    };
    TestDbEnv e{get("ORV_TEST_DB_HOST"), get("ORV_TEST_DB_PORT"),     get("ORV_TEST_DB_NAME"),
                get("ORV_TEST_DB_USER"), get("ORV_TEST_DB_PASSWORD"), get("ORV_TEST_DB_DRIVER")};
    if (e.host.empty() || e.port.empty() || e.driver.empty()) return std::nullopt;
    return e;
  }
  static bool required() {
    const char* r = std::getenv("ORV_REQUIRE_DB");
    return r && std::string(r) == "1";
  }
  // A connection string for setting up and inspecting, beside the layer.
  std::string connectString(const std::string& database) const {
    return "DRIVER=" + driver + ";SERVER=" + host + ";PORT=" + port + ";UID=" + user + ";PWD=" + password +
           ";DATABASE=" + database + ";CHARSET=latin1";
  }
};

// A raw connection of the thin layer, for setting up tables and checking
// what the layer wrote.
class RawDb {
 public:
  explicit RawDb(const std::string& connStr) { ok_ = conn_.driverConnect(connStr); }
  bool ok() const { return ok_; }
  bool exec(const std::string& sql) {
    data::odbc::Statement st(conn_);
    bool r = st.execDirect(sql);
    last_ = st.diag();
    return r;
  }
  data::RecordRows query(const std::string& sql) {
    data::odbc::Statement st(conn_);
    data::RecordRows rows;
    if (!st.execDirect(sql)) {
      last_ = st.diag();
      return rows;
    }
    while (st.fetch() == data::odbc::Statement::Fetch::Row) {
      data::RecordRow r;
      for (int i = 0; i < st.columnCount(); ++i) r.push_back(st.get(i));
      rows.push_back(std::move(r));
    }
    return rows;
  }
  const data::odbc::Diag& diag() const { return last_; }
  data::odbc::Connection& connection() { return conn_; }

 private:
  data::odbc::Connection conn_;
  bool ok_ = false;
  data::odbc::Diag last_;
};

// The server's general log written to mysql.general_log while this lives
// (switched on and off by the test), and as it was once it ends.
class GeneralLogToTable {
 public:
  explicit GeneralLogToTable(RawDb& db) : db_(db) {
    const data::RecordRows before = db_.query("SELECT @@GLOBAL.general_log, @@GLOBAL.log_output");
    if (before.size() != 1 || before[0].size() != 2) return;
    on_ = before[0][0].isNumber() ? std::to_string(static_cast<int>(before[0][0].number()))
                                  : before[0][0].text();
    output_ = before[0][1].text();
    ok_ = db_.exec("SET GLOBAL log_output = 'TABLE'");
  }
  ~GeneralLogToTable() {
    if (on_.empty()) return;
    db_.exec("SET GLOBAL general_log = " + on_);
    db_.exec("SET GLOBAL log_output = '" + output_ + "'");
  }
  GeneralLogToTable(const GeneralLogToTable&) = delete;
  GeneralLogToTable& operator=(const GeneralLogToTable&) = delete;
  bool ok() const { return ok_; }

 private:
  RawDb& db_;
  std::string on_, output_;
  bool ok_ = false;
};

// Fixture: a database of the test's own, settings of section "SQL" pointing
// at it, logs in a temporary folder, program-wide values of its own.
class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto env = TestDbEnv::fromEnv();
    if (!env) {
      if (TestDbEnv::required()) FAIL() << "ORV_REQUIRE_DB=1 but no ORV_TEST_DB_* environment";
      GTEST_SKIP() << "no test database (run scripts/test.sh)";
    }
    env_ = *env;
    static std::atomic<int> seq{0};
    dbName_ = "orvt_" + std::to_string(::getpid()) + "_" + std::to_string(++seq);
    admin_ = std::make_unique<RawDb>(env_.connectString(env_.name));
    ASSERT_TRUE(admin_->ok()) << "cannot reach the test database";
    // A database of this name is left by an earlier process with the same
    // number that ended before its tear-down: its owner is gone.
    admin_->exec("DROP DATABASE IF EXISTS " + dbName_);
    ASSERT_TRUE(admin_->exec("CREATE DATABASE " + dbName_ + " CHARACTER SET latin1"))
        << admin_->diag().message;
    db_ = std::make_unique<RawDb>(env_.connectString(dbName_));
    ASSERT_TRUE(db_->ok());

    settings_->set("SQL", "DRIVER", env_.driver);
    settings_->set("SQL", "SERVER", env_.host);
    settings_->set("SQL", "PORT", env_.port);
    settings_->set("SQL", "USER", env_.user);
    settings_->set("SQL", "PASS", env_.password);
    settings_->set("SQL", "DATABASE", dbName_);
    settings_->set("SQL", "PROMPT", "NO");
    settings_->set("SQL", "LOGFILE", (logDir_.path() / "SQLError").string());
    settings_->set("SQL", "LOGFILETIME", (logDir_.path() / "SQLTime").string());
  }

  void TearDown() override {
    if (admin_ && admin_->ok() && !dbName_.empty()) admin_->exec("DROP DATABASE IF EXISTS " + dbName_);
  }

  // A connection of the layer to the test's database, opened.
  std::shared_ptr<data::SQL_Connection> connect(const std::string& type = "") {
    auto c = std::make_shared<data::SQL_Connection>("SQL", type);
    EXPECT_TRUE(c->connect()) << c->ErrorMessage();
    return c;
  }
  std::string statementLog() const { return logDir_.read("SQLError.log"); }

  // Every table of the program's own control file, created through the layer.
  void createSchema() {
    const tables::CreateResult r = tables::createSchema(connect());
    for (const std::string& f : r.failed) ADD_FAILURE() << f;
    for (const std::string& f : r.refused) ADD_FAILURE() << f;
  }

  ScopedPub pub_;
  ScopedSqlSettings settings_;
  TempDir logDir_;
  TestDbEnv env_;
  std::string dbName_;
  std::unique_ptr<RawDb> admin_;
  std::unique_ptr<RawDb> db_;
};

}  // namespace orv::test
