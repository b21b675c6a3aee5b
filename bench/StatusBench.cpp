// Status lists of 10,000 events written in one call: to the SQL order status
// tables of the test server (each event moves its order's header and adds a
// status row) and to the DBF order tables (header and the order's status
// record). Reports events per second; making the orders and the events is
// outside the timing. The rate is of wall-clock time: waiting for the server
// and the disk is most of it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "BenchSql.h"
#include "DbfOrders.h"
#include "Smoke.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/WorkAreas.h"
#include "production/status/Status_Multi.h"
#include "production/status/Status_Single.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "tables/TableSchema.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;
using bench::env;
using platform::Value;
using production::Status_Multi;
using production::Status_Single;

const int kEvents = orv::bench::sized(10000, 50);

// Events of orders 1 .. kEvents, without tables of their own.
platform::ArrayPtr events() {
  auto list = std::make_shared<platform::Array>();
  for (int n = 1; n <= kEvents; ++n) {
    auto e = std::make_shared<Status_Single>();
    e->clear();
    e->cOrdNumb = std::to_string(n);
    e->cStatus = "SENT";
    e->cStatType = "ST";
    e->dStatDate = platform::Date::fromYmd(2026, 3, 4);
    e->cStatTime = "10:11:12";
    e->cStatUser = "BENCH";
    e->cStatText = "sent";
    list->push_back(Value(e));
  }
  return list;
}

void BM_StatusListToSql(benchmark::State& state) {
  const std::string database = "orvstatusbench_" + std::to_string(::getpid());
  data::odbc::Connection admin;
  if (!bench::openBenchDatabase(admin, database)) {
    state.SkipWithError("no test database (run scripts/test.sh)");
    return;
  }
  auto settings = bench::benchSqlSettings(database, "-1");
  data::setSqlSettings(settings);
  {
    ScopedPub values;
    auto conn = std::make_shared<data::SQL_Connection>();
    if (conn->connect()) {
      tables::createSchema(conn);
      values->oSQLConnection = conn;
      values->cPubServerType = "MYSQL";
      data::SQL_Select sel(conn);
      for (auto _ : state) {
        state.PauseTiming();
        sel.executeStmt("DELETE FROM order_header");
        sel.executeStmt("DELETE FROM order_status");
        std::string insert = "INSERT INTO order_header (OrdNumb, Status) VALUES ";
        for (int n = 1; n <= kEvents; ++n)
          insert += (n > 1 ? ", ('" : "('") + platform::padL(std::to_string(n), 20) + "', 'NEW')";
        sel.executeStmt(insert);
        const Value list(events());
        auto multi = std::make_shared<Status_Multi>();
        multi->clear();
        multi->setSQL(conn);
        state.ResumeTiming();
        multi->write_OrderStatus(list);
      }
    } else {
      state.SkipWithError("cannot connect");
    }
    state.counters["events/s"] =
        benchmark::Counter(static_cast<double>(kEvents), benchmark::Counter::kIsIterationInvariantRate);
  }
  data::odbc::Statement(admin).execDirect("DROP DATABASE IF EXISTS " + database);
  data::setSqlSettings(nullptr);
}
BENCHMARK(BM_StatusListToSql)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_StatusListToDbf(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("orv-bench-statusdbf-" + std::to_string(::getpid()));
  const fs::path saved = fs::current_path();
  {
    ScopedPub values;
    const bool hideSaved = platform::dbf::hideDeleted();
    platform::dbf::setHideDeleted(true);
    for (auto _ : state) {
      state.PauseTiming();
      bench::openFreshOrderTables(folder, *values, "ORDHEAD;ORDSTATUS");
      data::DBF_Table& head = *tables::dbfTable("ORDHEAD");
      for (int n = 1; n <= kEvents; ++n) {
        auto r = head.Record();
        r->set("ORDNUMB", platform::padL(std::to_string(n), 10));
        r->set("REFERENCE", "Ref " + std::to_string(n));
        r->set("STATUS", "NEW");
        head.insert(r);
      }
      const Value list(events());
      auto multi = std::make_shared<Status_Multi>();
      multi->clear();
      state.ResumeTiming();
      multi->write_DBF_Status(list);
      state.PauseTiming();
      tables::CLOSE_DBF_TABLE("ORDHEAD;ORDSTATUS");
      fs::current_path(saved);
      state.ResumeTiming();
    }
    state.counters["events/s"] =
        benchmark::Counter(static_cast<double>(kEvents), benchmark::Counter::kIsIterationInvariantRate);
    platform::dbf::setHideDeleted(hideSaved);
  }
  fs::current_path(saved);
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_StatusListToDbf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
