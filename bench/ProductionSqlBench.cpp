// Production records of 10,000 orders on the test server: saved (header, two
// sides, extended rows, each save one transaction), loaded by the fast load
// and by the complete load. Reports records per second of wall-clock time
// and the statements of one fast load.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include "BenchSql.h"
#include "Smoke.h"
#include "config/TIniFile.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "platform/Pub.h"
#include "production/record/Production_Header.h"
#include "tables/TableSchema.h"

namespace {

using namespace orv;
using production::Production_Header;

const int kRecords = orv::bench::sized(10000, 20);

// One record object bound once, as a window keeps it: its table objects
// learn their columns once, each record is cleared and filled anew.
void fill(Production_Header* h, int n) {
  h->clear();
  h->cOrdNumb = std::to_string(n);
  h->cJobTray = "T" + std::to_string(n);
  h->cControl = "01";
  for (auto* s : {h->oSideR.get(), h->oSideL.get()}) {
    s->lOrder = true;
    s->cStockRX = "R";
    s->cSupplier = "LUM";
    s->cLensCode = "L100";
    s->nSph = 1.25;
    s->nCyl = -0.5;
    s->nAxe = 30;
    s->nFrnt = 5.5;
    s->nBack = 4;
    s->cSThkFmt = "1;2\r\n3;4";
    s->oMemoSpecial->setText("_FRNT#102.000;_EXTINTERFACE#X1");
    for (const char* type : {"COB", "NUC"}) {
      auto e = std::make_shared<production::ProductionExtended>();
      e->cSide = s->cRL;
      e->cProdType = type;
      e->nFrnt = 5;
      s->aProdExt.push_back(e);
    }
  }
}

enum class Op { Save, FastLoad, FullLoad };

void run(benchmark::State& state, Op op) {
  const std::string database = "orvprodbench_" + std::to_string(::getpid());
  data::odbc::Connection admin;
  if (!bench::openBenchDatabase(admin, database)) {
    state.SkipWithError("no test database (run scripts/test.sh)");
    return;
  }
  auto settings = bench::benchSqlSettings(database, "-1");
  data::setSqlSettings(settings);
  {
    ScopedPub values;
    // In the working folder: the settings layer takes a name with "/" as one
    // below it, so a "/tmp/" name was never written and every switch stayed off.
    values->oTableIni = std::make_shared<config::TIniFile>(database + "_TABLE.INI");
    values->oTableIni->SetString("PRODUCTION_DATA_EXTENDED", "TABLE", "YES");
    values->oTableIni->SetString("PRODUCTION_DATA", "STHKFMT", "YES");
    auto conn = std::make_shared<data::SQL_Connection>();
    if (conn->connect()) {
      tables::createSchema(conn);
      values->oSQLConnection = conn;
      values->cPubServerType = "MYSQL";
      auto h = std::make_shared<Production_Header>();
      h->setSQL(conn);
      for (auto _ : state) {
        if (op != Op::Save) {
          state.PauseTiming();
          for (int n = 1; n <= kRecords; ++n) {
            fill(h.get(), n);
            h->write_SQL_Order();
          }
          state.ResumeTiming();
        }
        for (int n = 1; n <= kRecords; ++n) {
          if (op == Op::Save) {
            fill(h.get(), n);
            benchmark::DoNotOptimize(h->write_SQL_Order());
            continue;
          }
          h->clear();
          const Production_Header::OrderRef ref{"E", std::to_string(n)};
          benchmark::DoNotOptimize(op == Op::FastLoad ? h->readfast_SQL_Order(ref) : h->read_SQL_Order(ref));
        }
      }
      if (op == Op::FastLoad) {
        // The header's statement and those of the side tables (the tests count them in the log).
        state.counters["statements/load"] =
            static_cast<double>(1 + h->fastSideStatements(Production_Header::orderKey("1"), false).size());
      }
    } else {
      state.SkipWithError("cannot connect");
    }
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(kRecords), benchmark::Counter::kIsIterationInvariantRate);
  }
  data::odbc::Statement(admin).execDirect("DROP DATABASE IF EXISTS " + database);
  data::setSqlSettings(nullptr);
  std::remove(("/tmp/" + database + "_err.log").c_str());
  std::remove(("/tmp/" + database + "_time.log").c_str());
  std::remove((database + "_TABLE.INI").c_str());
}

void BM_ProductionSaveToSql(benchmark::State& state) { run(state, Op::Save); }
void BM_ProductionFastLoadFromSql(benchmark::State& state) { run(state, Op::FastLoad); }
void BM_ProductionFullLoadFromSql(benchmark::State& state) { run(state, Op::FullLoad); }
BENCHMARK(BM_ProductionSaveToSql)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ProductionFastLoadFromSql)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ProductionFullLoadFromSql)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
