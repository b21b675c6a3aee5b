// The period queries of the status list over 1,000,000 status rows on the
// test server (10,000 orders, events spread over 1,000 days), with the
// indexes the table definitions declare. One period is one day; reports
// events per second and the time of one query, to catch a query that scans.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "BenchSql.h"
#include "Smoke.h"
#include "config/TIniFile.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "production/status/Status_Multi.h"
#include "tables/TableSchema.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;
using production::Status_Multi;

const int kRows = orv::bench::sized(1000000, 2000);

// Rows n = 1 .. kRows of order n % 10000, on day n % 1000 from 2023-01-01.
std::string seed(const std::string& table, const std::string& columns, const std::string& values) {
  return "INSERT INTO " + table + " (" + columns +
         ") WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s " + "WHERE n < " +
         std::to_string(kRows) + ") SELECT " + values + " FROM s";
}

template <class Query>
void runPeriod(benchmark::State& state, const char* name, Query query) {
  const std::string database = std::string("orvstatusquerybench_") + name + "_" + std::to_string(::getpid());
  data::odbc::Connection admin;
  if (!bench::openBenchDatabase(admin, database)) {
    state.SkipWithError("no test database (run scripts/test.sh)");
    return;
  }
  const fs::path folder = fs::temp_directory_path() / database;
  const fs::path saved = fs::current_path();
  fs::create_directories(folder);
  fs::current_path(folder);
  data::setSqlSettings(bench::benchSqlSettings(database, "-1"));
  std::size_t found = 0;
  {
    ScopedPub values;
    values->oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    auto conn = std::make_shared<data::SQL_Connection>();
    if (conn->connect()) {
      tables::createSchema(conn);
      values->oSQLConnection = conn;
      values->cPubServerType = "MYSQL";
      data::SQL_Select sel(conn);
      sel.executeStmt("SET SESSION max_recursive_iterations = 2000000");
      sel.executeStmt(
          "INSERT INTO system_status (Type, Status, TextCode) VALUES ('ST', 'S0', 'a'), ('ST', 'S1', "
          "'b'), ('ST', 'S2', 'c'), ('ST', 'S3', 'd'), ('ST', 'S4', 'e')");
      sel.executeStmt("INSERT INTO sales_customer (CustNumb, MainGroup) VALUES ('       100', '    G1')");
      sel.executeStmt(
          "INSERT INTO order_header (OrdNumb, CustNumb, OrdNumbH, Status) WITH RECURSIVE s(n) AS (SELECT 0 "
          "UNION "
          "ALL SELECT n + 1 FROM s WHERE n < 9999) SELECT LPAD(n, 20, ' '), '       100', n, 'S0' FROM s");
      const std::string day = "DATE_ADD('2023-01-01', INTERVAL n % 1000 DAY)";
      const std::string time = "SEC_TO_TIME((n * 37) % 86400)";
      sel.executeStmt(
          seed("order_status", "OrdNumb, Status, StatType, StatDate, StatTime, StatUser",
               "LPAD(n % 10000, 20, ' '), CONCAT('S', n % 5), 'ST', " + day + ", " + time + ", 'U'"));
      sel.executeStmt(
          seed("production_status", "OrdNumb, Side, Status, StatType, StatDate, StatTime, StatUser",
               "LPAD(n % 10000, 20, ' '), 'R', CONCAT('S', n % 5), 'ST', " + day + ", " + time + ", 'U'"));
      Status_Multi::Period p;
      p.fromDate = p.toDate = platform::Date::fromYmd(2023, 6, 1);
      p.fromTime = "00:00:00";
      p.toTime = "23:59:59";
      Status_Multi list;
      for (auto _ : state) found = query(list, p)->size();
    } else {
      state.SkipWithError("cannot connect");
    }
  }
  state.counters["events"] = static_cast<double>(found);
  state.counters["events/s"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kIsIterationInvariantRate);
  fs::current_path(saved);
  std::error_code ec;
  fs::remove_all(folder, ec);
  data::odbc::Statement(admin).execDirect("DROP DATABASE IF EXISTS " + database);
  data::setSqlSettings(nullptr);
}

void BM_StatusPerPeriod(benchmark::State& state) {
  runPeriod(state, "order",
            [](Status_Multi& l, const Status_Multi::Period& p) { return l.getStatus_perPeriod(p); });
}
void BM_ProdStatusPerPeriod(benchmark::State& state) {
  runPeriod(state, "prod",
            [](Status_Multi& l, const Status_Multi::Period& p) { return l.getProdStatus_perPeriod(p); });
}
BENCHMARK(BM_StatusPerPeriod)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(orv::bench::iterations(3))
    ->UseRealTime();
BENCHMARK(BM_ProdStatusPerPeriod)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(orv::bench::iterations(3))
    ->UseRealTime();

}  // namespace
