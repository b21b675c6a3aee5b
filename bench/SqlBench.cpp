// 100,000 rows inserted through the table object in one transaction, and read
// with the statement and table objects' fetchArray, each against a plain
// statement of the thin ODBC layer on the same connection. Runs only with
// the test server's ORV_TEST_DB_* environment (scripts/test-db.sh); without
// it nothing is registered.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "BenchSql.h"
#include "Smoke.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlSettings.h"

namespace orv {
using data::RecordPtr;
using data::RecordRow;
using data::RecordRows;
using data::RecordValue;
using data::setSqlSettings;
using data::SQL_Connection;
using data::SQL_Select;
using data::SQL_Update;
using data::SqlSettings;

using bench::env;

namespace {

const long kRows = orv::bench::sized(100000L, 500L);

// One database for the run, one connection of the layer on it.
struct BenchDb;
BenchDb& db();

struct BenchDb {
  std::string database = "orvbench_" + std::to_string(::getpid());
  data::odbc::Connection admin;
  std::shared_ptr<SQL_Connection> conn;

  BenchDb() {
    if (!bench::openBenchDatabase(admin, database)) return;
    auto s = bench::benchSqlSettings(database, "1");
    setSqlSettings(s);
    conn = std::make_shared<SQL_Connection>();
    if (!conn->connect()) conn.reset();
  }
  ~BenchDb() {
    conn.reset();
    data::odbc::Statement(admin).execDirect("DROP DATABASE IF EXISTS " + database);
    setSqlSettings(nullptr);
  }
  void freshTable() {
    SQL_Select sel(conn);
    sel.executeStmt("DROP TABLE IF EXISTS bench_rows");
    sel.executeStmt(
        "CREATE TABLE bench_rows (id INT PRIMARY KEY, code VARCHAR(20), price DECIMAL(10,2), "
        "made DATE)");
  }
};

// The rows the reading benchmarks read, written once in one statement.
void ensureRows() {
  SQL_Select sel(db().conn);
  RecordRows n = sel.fetchArray("SELECT COUNT(*) FROM bench_rows");
  if (!n.empty() && n[0][0].number() == kRows) return;
  db().freshTable();
  sel.executeStmt(
      "INSERT INTO bench_rows SELECT seq, CONCAT('LENS', seq), 12.5, '2024-03-05' FROM seq_0_to_" +
      std::to_string(kRows - 1));
}

BenchDb& db() {
  static BenchDb d;
  return d;
}

// The table object's insert against a plain prepared statement, both in one
// transaction on a fresh table.
void BM_SqlUpdateInsert(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    db().freshTable();
    SQL_Update table("bench_rows", db().conn);
    state.ResumeTiming();
    db().conn->BeginTransaction();
    for (long i = 0; i < kRows; ++i) {
      RecordPtr r = table.Record();
      r->set("id", static_cast<double>(i));
      r->set("code", "LENS" + std::to_string(i));
      r->set("price", 12.5);
      if (!table.insert(r)) return state.SkipWithError(table.cError.c_str());
    }
    db().conn->EndTransaction();
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_PlainInsert(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    db().freshTable();
    state.ResumeTiming();
    db().conn->BeginTransaction();
    data::odbc::Statement st(*db().conn);
    st.prepare("INSERT INTO bench_rows (id, code, price) VALUES (?, ?, ?)");
    for (long i = 0; i < kRows; ++i)
      if (!st.execute({RecordValue(static_cast<double>(i)), RecordValue("LENS" + std::to_string(i)),
                       RecordValue(12.5)}))
        return state.SkipWithError(st.diag().message.c_str());
    db().conn->EndTransaction();
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_SelectFetchArray(benchmark::State& state) {
  ensureRows();
  for (auto _ : state) {
    SQL_Select sel(db().conn);
    RecordRows rows = sel.fetchArray("SELECT id, code, price, made FROM bench_rows");
    if (rows.size() != static_cast<size_t>(kRows)) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_SqlUpdateFetchArray(benchmark::State& state) {
  ensureRows();
  SQL_Update table("bench_rows", db().conn);
  for (auto _ : state) {
    RecordRows rows = table.fetchArray();
    if (rows.size() != static_cast<size_t>(kRows)) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_PlainFetch(benchmark::State& state) {
  ensureRows();
  for (auto _ : state) {
    data::odbc::Statement st(*db().conn);
    st.execDirect("SELECT id, code, price, made FROM bench_rows");
    RecordRows rows;
    while (st.fetch() == data::odbc::Statement::Fetch::Row) {
      RecordRow r;
      for (int i = 0; i < st.columnCount(); ++i) r.push_back(st.get(i));
      rows.push_back(std::move(r));
    }
    if (rows.size() != static_cast<size_t>(kRows)) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}

// Registered only when the test server is there.
const bool registered = [] {
  if (env("ORV_TEST_DB_HOST").empty() || env("ORV_TEST_DB_DRIVER").empty()) return false;
  auto unit = benchmark::kMillisecond;
  benchmark::RegisterBenchmark("PlainInsert100k",
                               [](benchmark::State& s) {
                                 if (!db().conn) return s.SkipWithError("no connection");
                                 BM_PlainInsert(s);
                               })
      ->Iterations(1)
      ->UseRealTime()
      ->Unit(unit);
  benchmark::RegisterBenchmark("SqlUpdateInsert100k",
                               [](benchmark::State& s) {
                                 if (!db().conn) return s.SkipWithError("no connection");
                                 BM_SqlUpdateInsert(s);
                               })
      ->Iterations(1)
      ->UseRealTime()
      ->Unit(unit);
  benchmark::RegisterBenchmark("SelectFetchArray100k",
                               [](benchmark::State& s) {
                                 if (!db().conn) return s.SkipWithError("no connection");
                                 BM_SelectFetchArray(s);
                               })
      ->Iterations(orv::bench::iterations(5))
      ->UseRealTime()
      ->Unit(unit);
  benchmark::RegisterBenchmark("SqlUpdateFetchArray100k",
                               [](benchmark::State& s) {
                                 if (!db().conn) return s.SkipWithError("no connection");
                                 BM_SqlUpdateFetchArray(s);
                               })
      ->Iterations(orv::bench::iterations(5))
      ->UseRealTime()
      ->Unit(unit);
  benchmark::RegisterBenchmark("PlainFetch100k",
                               [](benchmark::State& s) {
                                 if (!db().conn) return s.SkipWithError("no connection");
                                 BM_PlainFetch(s);
                               })
      ->Iterations(orv::bench::iterations(5))
      ->UseRealTime()
      ->Unit(unit);
  return true;
}();

}  // namespace
}  // namespace orv
