// A status list of 10,000 events written with write_SQL_Status on the test
// server, with production control records and booking numbers switched
// on: each event reads its definition, takes a booking number, moves its
// order's control record under a row lock and writes its order status and
// two production status rows. Reports events per second; making the orders,
// their control records and the events is outside the timing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "BenchSql.h"
#include "Smoke.h"
#include "config/TIniFile.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "production/status/Status_Multi.h"
#include "production/status/Status_Single.h"
#include "tables/TableSchema.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;
using platform::Value;
using production::Status_Multi;
using production::Status_Single;

const int kEvents = orv::bench::sized(10000, 50);

void BM_StatusSqlDispatch(benchmark::State& state) {
  const std::string database = "orvstatussqlbench_" + std::to_string(::getpid());
  data::odbc::Connection admin;
  if (!bench::openBenchDatabase(admin, database)) {
    state.SkipWithError("no test database (run scripts/test.sh)");
    return;
  }
  const fs::path folder = fs::temp_directory_path() / database;
  const fs::path saved = fs::current_path();
  fs::create_directories(folder);
  fs::current_path(folder);
  {
    std::FILE* ini = std::fopen("TABLE.INI", "w");
    std::fputs(
        "[PRODUCTION_CONTROL]\nTABLE=YES\n[PRODUCTION_STATUS]\nPRODCON=YES\nMDEP=YES\n"
        "[ORDER_STATUS]\nBOOKNUMB=YES\n",
        ini);
    std::fclose(ini);
  }
  auto settings = bench::benchSqlSettings(database, "-1");
  data::setSqlSettings(settings);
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
      sel.executeStmt(
          "INSERT INTO system_status (Type, Status, BookTo, VirtFlag, ProdSDep, ProdFunc) VALUES "
          "('ST', 'S1', 'OP', 'P', 'D1', 'M1'), ('ST', 'S2', 'OP', 'P', 'D2', 'M1')");
      sel.executeStmt(
          "INSERT INTO system_counter (CountKey, CountAct, Increment, CountMin, CountMax) VALUES "
          "('STS_BOOK', 0, 1, 1, 99999999)");
      for (auto _ : state) {
        state.PauseTiming();
        for (const char* t : {"order_header", "order_status", "production_status", "production_control"})
          sel.executeStmt(std::string("DELETE FROM ") + t);
        std::string orders = "INSERT INTO order_header (OrdNumb, Status) VALUES ";
        std::string controls =
            "INSERT INTO production_control (OrdNumb, Prodplan, DeptAct, DeptActDate, "
            "DeptActTime, MDepActProcess) VALUES ";
        for (int n = 1; n <= kEvents; ++n) {
          const std::string key = platform::padL(std::to_string(n), 20);
          orders += (n > 1 ? ", ('" : "('") + key + "', 'NEW')";
          controls += (n > 1 ? ", ('" : "('") + key + "', 'S1#S2', 'D1', '2026-03-02', '08:00:00', 0)";
        }
        sel.executeStmt(orders);
        sel.executeStmt(controls);
        auto list = std::make_shared<platform::Array>();
        for (int n = 1; n <= kEvents; ++n) {
          auto e = std::make_shared<Status_Single>();
          e->clear();
          e->cOrdNumb = std::to_string(n);
          e->cStatus = "S2";
          e->cStatType = "ST";
          e->dStatDate = platform::Date::fromYmd(2026, 3, 4);
          e->cStatTime = "10:11:12";
          e->cStatUser = "BENCH";
          list->push_back(Value(e));
        }
        auto multi = std::make_shared<Status_Multi>();
        multi->clear();
        multi->setSQL(conn);
        state.ResumeTiming();
        multi->write_SQL_Status(Value(list));
      }
    } else {
      state.SkipWithError("cannot connect");
    }
    state.counters["events/s"] =
        benchmark::Counter(static_cast<double>(kEvents), benchmark::Counter::kIsIterationInvariantRate);
  }
  fs::current_path(saved);
  std::error_code ec;
  fs::remove_all(folder, ec);
  data::odbc::Statement(admin).execDirect("DROP DATABASE IF EXISTS " + database);
  data::setSqlSettings(nullptr);
}
BENCHMARK(BM_StatusSqlDispatch)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
