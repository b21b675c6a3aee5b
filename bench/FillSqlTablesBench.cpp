// A delivery of 50,000 lens-price rows loaded into MariaDB by FILLSQLTABLES,
// through the server's bulk loader and row by row. Reports rows per second.
// Runs only with the test server's ORV_TEST_DB_* environment
// (scripts/test-db.sh); without it nothing is registered.
//
// Each run sets the program-wide values it needs itself and restores them:
// other benchmarks of this program move the working folder and the program's
// connection for their own databases.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "BenchSql.h"
#include "Smoke.h"
#include "config/TIniFile.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SqlSettings.h"
#include "platform/Pub.h"
#include "tables/SqlBulkFill.h"
#include "tables/TableSchema.h"
#include "util/ZipArchive.h"

using orv::bench::env;

namespace {

namespace fs = std::filesystem;
using namespace orv;

const int kPriceRows = orv::bench::sized(50000, 1000);

class Delivery {
 public:
  Delivery() : folder_(fs::temp_directory_path() / ("orv-bench-fill-" + std::to_string(::getpid()))) {
    if (!bench::openBenchDatabase(admin_, database_)) return;
    settings_ = bench::benchSqlSettings(database_);
    data::setSqlSettings(settings_);
    conn_ = std::make_shared<data::SQL_Connection>();
    if (!conn_->connect()) {
      conn_.reset();
      return;
    }
    tables::createSchema(conn_);
    fs::create_directories(folder_ / "IMPORT");
    std::ofstream(folder_ / "MEROVANT.INI") << "[PATH]\r\nIMPORT=IMPORT\\\r\n";
    std::ofstream rows(folder_ / "prices.txt", std::ios::binary);
    char line[128];
    for (int p = 0; p < kPriceRows; ++p) {
      std::snprintf(line, sizeof line, "LUM~L%04d~%d~N~%d~0~150~0002450~0002600~~~~~\r\n", p % 500,
                    50 + p / 500 % 40, p / 20000);
      rows << line;
    }
  }
  ~Delivery() {
    conn_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
    data::odbc::Statement(admin_).execDirect("DROP DATABASE IF EXISTS " + database_);
  }
  bool ready() const { return conn_ != nullptr; }

  // The program-wide values of a run in the delivery's folder.
  class Scope {
   public:
    Scope(Delivery& d, const char* type) : saved_(fs::current_path()) {
      data::setSqlSettings(d.settings_);
      fs::current_path(d.folder_);
      pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
      pub().oLensIni->SetString("IMPORT", "TYPE", type);
      pub().oSQLConnection = d.conn_;
    }
    ~Scope() { fs::current_path(saved_); }

   private:
    fs::path saved_;
    ScopedPub values_;
  };

  // An empty table and a fresh archive: a run deletes the archive it loaded
  // and moves the data file away.
  void prepare() {
    data::odbc::Statement(admin_).execDirect("DELETE FROM " + database_ + ".zu6_lensprice");
    std::error_code ec;
    fs::copy_file(folder_ / "prices.txt", folder_ / "lensprice.txt", fs::copy_options::overwrite_existing,
                  ec);
    std::ofstream(folder_ / "content.imp", std::ios::binary) << "zu6_lensprice;lensprice.txt\r\n";
    fs::remove(folder_ / "delivery.zip", ec);
    util::ZIPFILE(std::vector<std::string>{"content.imp", "lensprice.txt"}, "delivery.zip");
    fs::remove(folder_ / "content.imp", ec);
    fs::remove(folder_ / "lensprice.txt", ec);
  }
  long rowCount() {
    data::odbc::Statement st(admin_);
    if (!st.execDirect("SELECT COUNT(*) FROM " + database_ + ".zu6_lensprice") ||
        st.fetch() != data::odbc::Statement::Fetch::Row)
      return -1;
    const data::RecordValue v = st.get(0);
    return static_cast<long>(v.isNumber() ? v.number() : data::leadingNumber(v.text()));
  }

 private:
  fs::path folder_;
  std::string database_ = "orvbench_fill_" + std::to_string(::getpid());
  data::odbc::Connection admin_;
  std::shared_ptr<orv::bench::BenchSqlSettings> settings_;
  std::shared_ptr<data::SQL_Connection> conn_;
};

Delivery& delivery() {
  static Delivery d;
  return d;
}

void fill(benchmark::State& state, const char* type) {
  Delivery& d = delivery();
  if (!d.ready()) return state.SkipWithError("no connection");
  Delivery::Scope scope(d, type);
  for (auto _ : state) {
    state.PauseTiming();
    d.prepare();
    state.ResumeTiming();
    if (!tables::FILLSQLTABLES("delivery.zip")) return state.SkipWithError("FILLSQLTABLES failed");
  }
  if (d.rowCount() != kPriceRows) return state.SkipWithError("rows missing after the load");
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kPriceRows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FillSqlTablesBulk(benchmark::State& state) { fill(state, "FILE"); }
void BM_FillSqlTablesRows(benchmark::State& state) { fill(state, "ROWS"); }

const bool registered = [] {
  if (env("ORV_TEST_DB_HOST").empty() || env("ORV_TEST_DB_DRIVER").empty()) return false;
  benchmark::RegisterBenchmark("FillSqlTablesBulk50k", BM_FillSqlTablesBulk)
      ->Iterations(orv::bench::iterations(2))
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("FillSqlTablesRows50k", BM_FillSqlTablesRows)
      ->Iterations(1)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
