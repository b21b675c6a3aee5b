// 100,000 rows inserted through the table object in one transaction and read
// back with fetchArray, against a plain prepared-statement loop on the same
// connection. Needs the test server (scripts/test-db.sh, its env sourced).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "data/SQL_Connection.h"
#include "data/SQL_Update.h"
#include "data/SqlSettings.h"
#include "platform/Pub.h"

namespace orv {
namespace {

constexpr int kRows = 100000;

class EnvSettings : public SqlSettings {
 public:
  std::string getString(std::string_view section, std::string_view key, std::string_view def, bool) override {
    auto it = keys.find(upper(key));
    return upper(section) == "SQL" && it != keys.end() ? it->second : std::string(def);
  }
  std::string userName() override { return "bench"; }
  std::string lensUserName() override { return "bench"; }
  std::map<std::string, std::string> keys;
};

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// A database of the run's own on the test server, dropped at the end.
class BenchDb {
 public:
  BenchDb() {
    if (env("ORV_TEST_DB_HOST").empty()) return;
    auto s = std::make_shared<EnvSettings>();
    s->keys = {{"DRIVER", env("ORV_TEST_DB_DRIVER")},
               {"SERVER", env("ORV_TEST_DB_HOST")},
               {"PORT", env("ORV_TEST_DB_PORT")},
               {"USER", env("ORV_TEST_DB_USER")},
               {"PASS", env("ORV_TEST_DB_PASSWORD")},
               {"DATABASE", env("ORV_TEST_DB_NAME")},
               {"PROMPT", "NO"},
               {"LOG", "1"},
               {"LOGFILE", "/tmp/orv-bench-SQLError"},
               {"LOGFILETIME", "/tmp/orv-bench-SQLTime"}};
    setSqlSettings(s);
    admin_ = std::make_shared<SQL_Connection>("SQL", "BENCH", "", false, 0, false);
    if (!admin_->connect()) return;
    name_ = "orvb_" + std::to_string(::getpid());
    exec(*admin_, "CREATE DATABASE " + name_ + " CHARACTER SET latin1");
    s->keys["DATABASE"] = name_;
    conn = std::make_shared<SQL_Connection>("SQL", "BENCH", "", false, 0, false);
    if (!conn->connect()) conn.reset();
  }
  ~BenchDb() {
    if (admin_ && !name_.empty()) exec(*admin_, "DROP DATABASE IF EXISTS " + name_);
    setSqlSettings(nullptr);
  }
  static bool exec(SQL_Connection& c, const std::string& sql) {
    odbc::Statement st(c);
    return st.execDirect(sql);
  }
  void freshTable() {
    exec(*conn, "DROP TABLE IF EXISTS Lens_Bench");
    exec(*conn,
         "CREATE TABLE Lens_Bench (Code VARCHAR(12) NOT NULL PRIMARY KEY, Name VARCHAR(40), "
         "Price DECIMAL(10,2), Stock INT)");
  }

  std::shared_ptr<SQL_Connection> conn;

 private:
  std::shared_ptr<SQL_Connection> admin_;
  std::string name_;
};

BenchDb& db() {
  static BenchDb d;
  return d;
}

std::string code(int i) { return "L" + std::to_string(1000000 + i); }

// The reads run on the rows the inserts left, or on rows written here.
void ensureFilled() {
  odbc::Statement count(*db().conn);
  if (count.execDirect("SELECT COUNT(*) FROM Lens_Bench") && count.fetch() == odbc::Statement::Fetch::Row &&
      count.get(0).number() == kRows)
    return;
  db().freshTable();
  db().conn->BeginTransaction();
  odbc::Statement st(*db().conn);
  st.prepare("INSERT INTO Lens_Bench (Code, Name, Price, Stock) VALUES (?, ?, ?, ?)");
  for (int i = 0; i < kRows; ++i)
    st.execute({SqlValue(code(i)), SqlValue("Progressive 1.6"), SqlValue(99.5), SqlValue(i)});
  db().conn->EndTransaction();
}

void BM_SqlUpdateInsert(benchmark::State& state) {
  if (!db().conn) return state.SkipWithError("no test database (source the test-db env)");
  for (auto _ : state) {
    state.PauseTiming();
    db().freshTable();
    SQL_Update t("Lens_Bench", db().conn, -1);
    state.ResumeTiming();
    db().conn->BeginTransaction();
    for (int i = 0; i < kRows; ++i) {
      RecordPtr r = t.Record();
      r->set("Code", code(i));
      r->set("Name", "Progressive 1.6");
      r->set("Price", 99.5);
      r->set("Stock", i);
      if (!t.insert(r)) return state.SkipWithError(t.cError.c_str());
    }
    db().conn->EndTransaction();
  }
  state.counters["rows/s"] =
      benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_PreparedInsert(benchmark::State& state) {
  if (!db().conn) return state.SkipWithError("no test database (source the test-db env)");
  for (auto _ : state) {
    state.PauseTiming();
    db().freshTable();
    state.ResumeTiming();
    db().conn->BeginTransaction();
    odbc::Statement st(*db().conn);
    st.prepare("INSERT INTO Lens_Bench (Code, Name, Price, Stock) VALUES (?, ?, ?, ?)");
    for (int i = 0; i < kRows; ++i)
      if (!st.execute({SqlValue(code(i)), SqlValue("Progressive 1.6"), SqlValue(99.5), SqlValue(i)}))
        return state.SkipWithError(st.diag().message.c_str());
    db().conn->EndTransaction();
  }
  state.counters["rows/s"] =
      benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_SqlUpdateFetchArray(benchmark::State& state) {
  if (!db().conn) return state.SkipWithError("no test database (source the test-db env)");
  ensureFilled();
  SQL_Update t("Lens_Bench", db().conn, -1);
  size_t rows = 0;
  for (auto _ : state) rows = t.fetchArray().size();
  if (rows != kRows) state.SkipWithError("the inserted rows were not all read back");
  state.counters["rows/s"] =
      benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_PreparedFetch(benchmark::State& state) {
  if (!db().conn) return state.SkipWithError("no test database (source the test-db env)");
  ensureFilled();
  size_t rows = 0;
  for (auto _ : state) {
    odbc::Statement st(*db().conn);
    st.execDirect("SELECT Code, Name, Price, Stock FROM Lens_Bench");
    SqlRows out;
    while (st.fetch() == odbc::Statement::Fetch::Row) {
      SqlRow r;
      for (int i = 0; i < st.columnCount(); ++i) r.push_back(st.get(i));
      out.push_back(std::move(r));
    }
    rows = out.size();
  }
  if (rows != kRows) state.SkipWithError("the inserted rows were not all read back");
  state.counters["rows/s"] =
      benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

// The inserts leave the table filled for the reads that follow.
BENCHMARK(BM_PreparedInsert)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqlUpdateInsert)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqlUpdateFetchArray)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreparedFetch)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
