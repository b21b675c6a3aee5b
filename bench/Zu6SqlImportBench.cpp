// A generated ZU6 catalogue of 50,000 lens-price rows imported into the
// MariaDB catalogue tables, row by row. Reports rows per second. Runs only with the test server's
// ORV_TEST_DB_* environment (scripts/test-db.sh); without it nothing is registered.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "BenchSql.h"
#include "Smoke.h"
#include "catalogue/Zu6Dictionary.h"
#include "catalogue/Zu6Line.h"
#include "catalogue/zu6/Zu6SqlImport.h"
#include "config/TIniFile.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SqlSettings.h"
#include "platform/Pub.h"
#include "tables/TableSchema.h"
#include "util/ZipArchive.h"

using orv::bench::env;

namespace {

namespace fs = std::filesystem;
using namespace orv;
using orv::config::TIniFile;
using orv::data::setSqlSettings;
using orv::data::SQL_Connection;
using orv::data::SqlSettings;
using orv::util::ZIPFILE;
using platform::Value;

const int kPriceRows = orv::bench::sized(50000, 1000);
constexpr int kLensTypes = 500;

std::string code(const char* prefix, int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%04d", prefix, n);
  return buf;
}

// A database of the run with the program's schema, and a folder to work in.
class Run {
 public:
  Run() : folder_(fs::temp_directory_path() / ("orv-bench-zu6sql-" + std::to_string(::getpid()))) {
    if (!bench::openBenchDatabase(admin_, database_)) return;
    auto s = bench::benchSqlSettings(database_);
    setSqlSettings(s);
    conn = std::make_shared<SQL_Connection>();
    if (!conn->connect()) {
      conn.reset();
      return;
    }
    tables::createSchema(conn);
    fs::create_directories(folder_ / "IMPORT");
    saved_ = fs::current_path();
    fs::current_path(folder_);
    std::ofstream("MEROVANT.INI") << "[PATH]\nIMPORT=IMPORT\\\n";
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
    pub().oSQLConnection = conn;
    makeFiles();
  }
  ~Run() {
    pub().oSQLConnection.reset();
    pub().oLensIni.reset();
    conn.reset();
    if (!saved_.empty()) fs::current_path(saved_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
    data::odbc::Statement(admin_).execDirect("DROP DATABASE IF EXISTS " + database_);
    setSqlSettings(nullptr);
  }

  std::shared_ptr<SQL_Connection> conn;

 private:
  // catalogue.zip: the ZU6 files.
  void makeFiles() {
    using catalogue::Zu6Record;
    const auto files = catalogue::zu6DataFiles(catalogue::Zu6Layout::Base, {});
    auto fieldsOf = [&](Zu6Record r) -> const catalogue::Zu6Fields& {
      for (const auto& f : files)
        if (f.record == r) return f.fields;
      return files[0].fields;
    };
    platform::Array head = {Value::newArray({Value("version"), Value("6.9.3"), Value("1")}),
                            Value::newArray({Value("manufacturer-code"), Value("LUM"), Value("1")})};
    platform::Array types, prices;
    for (int t = 0; t < kLensTypes; ++t)
      types.push_back(Value::newArray({Value(code("L", t)), Value("Lens type")}));
    for (int p = 0; p < kPriceRows; ++p)
      prices.push_back(
          Value::newArray({Value(code("L", p % kLensTypes)), Value(std::to_string(50 + p / kLensTypes % 40)),
                           Value("N"), Value(std::to_string(p / (kLensTypes * 40) % 10)), Value("0"),
                           Value("150"), Value("0002450"), Value("0002600")}));
    catalogue::writeZu6File("HEAD.DAT", head, fieldsOf(Zu6Record::Head));
    catalogue::writeZu6File("LENSTYPE.DAT", types, fieldsOf(Zu6Record::LensType));
    catalogue::writeZu6File("LENSPRICE.DAT", prices, fieldsOf(Zu6Record::LensPrice));
    ZIPFILE(std::vector<std::string>{"HEAD.DAT", "LENSTYPE.DAT", "LENSPRICE.DAT"}, "catalogue.zip");
  }

  fs::path folder_;
  fs::path saved_;
  std::string database_ = "orvbench_zu6_" + std::to_string(::getpid());
  data::odbc::Connection admin_;
};

Run& run() {
  static Run r;
  return r;
}

void rowsPerSecond(benchmark::State& state) {
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kPriceRows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Zu6SqlImportRows(benchmark::State& state) {
  if (!run().conn) return state.SkipWithError("no connection");
  catalogue::zu6::Zu6SqlImportOptions o;
  o.cArchive = "catalogue.zip";
  o.cSupplier = "LUM";
  o.lMsg = false;
  for (auto _ : state)
    if (!catalogue::zu6::IMP_SQL_ZU6(o)) state.SkipWithError("import failed");
  rowsPerSecond(state);
}

const bool registered = [] {
  if (env("ORV_TEST_DB_HOST").empty() || env("ORV_TEST_DB_DRIVER").empty()) return false;
  benchmark::RegisterBenchmark("Zu6SqlImportRows50k", BM_Zu6SqlImportRows)
      ->Iterations(1)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
