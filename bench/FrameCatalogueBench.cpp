// The JQX frame catalogue of 20,000 frames, each with its own option row,
// imported into sales_frame on the test server. Reports rows per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BenchSql.h"
#include "Smoke.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "formats/exchange/JqxFrames.h"
#include "platform/Pub.h"
#include "platform/StatusWindow.h"
#include "platform/Text.h"
#include "tables/SqlTableCreation.h"
#include "tables/TableSchema.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;

const int kFrames = orv::bench::sized(20000, 50);

class SilentStatus : public platform::StatusWindow {
 public:
  void setTitle(std::string_view) override {}
  void setStatus(std::string_view) override {}
  void close() override {}
};

void BM_JqxFrameCatalogue(benchmark::State& state) {
  const std::string database = "orvframebench_" + std::to_string(::getpid());
  data::odbc::Connection admin;
  if (!bench::openBenchDatabase(admin, database)) {
    state.SkipWithError("no test database (run scripts/test.sh)");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / database;
  fs::create_directories(dir);
  {
    std::ofstream frames(dir / "JexaOrderFrames.txt", std::ios::binary);
    std::ofstream options(dir / "JexaOrderFrameOptions.txt", std::ios::binary);
    for (int n = 0; n < kFrames; ++n) {
      frames << "M" << n << ";Vollrand Acetat FARBE schwarz - 52-18;;;Metall;99.00\r\n";
      options << "M" << n << ";50" << (n % 90 + 10) << "-18;" << n << "\r\n";
    }
  }
  data::setSqlSettings(bench::benchSqlSettings(database, "-1"));
  {
    ScopedPub values;
    auto conn = std::make_shared<data::SQL_Connection>();
    if (!conn->connect()) {
      state.SkipWithError("cannot connect");
    } else {
      tables::TableList wanted;
      for (const tables::TableEntry& t : tables::schemaTables())
        if (platform::lower(t.name) == "sales_frame") wanted.push_back(t);
      const auto statements = tables::tableStatements(wanted, "MYSQL");
      SilentStatus status;
      for (auto _ : state) {
        state.PauseTiming();
        data::odbc::Statement(admin).execDirect("DROP TABLE IF EXISTS " + database + ".sales_frame");
        tables::runStatements(statements, conn);
        state.ResumeTiming();
        if (!formats::exchange::importFrameCatalogue(dir.string() + "/", 10000000, status))
          state.SkipWithError("import failed");
      }
      state.counters["rows/s"] =
          benchmark::Counter(static_cast<double>(kFrames) * state.iterations(), benchmark::Counter::kIsRate);
    }
  }
  data::setSqlSettings(nullptr);
  data::odbc::Statement(admin).execDirect("DROP DATABASE IF EXISTS " + database);
  fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_JqxFrameCatalogue)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(orv::bench::iterations(1));
