// Reading lens products (read_Product, full mode) from a generated ZU6
// catalogue: 500 lens types with a range each, and a supplier with
// coatings, tints with colours, hard coats and combination rules, in DBF
// tables and in the zu6_ tables of the test server (that half only with the
// server's ORV_TEST_DB_* environment, scripts/test-db.sh). Reports products
// per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "BenchSql.h"
#include "Smoke.h"
#include "catalogue/LensProduct.h"
#include "catalogue/Zu6Dictionary.h"
#include "catalogue/Zu6Line.h"
#include "catalogue/Zu6Tables.h"
#include "catalogue/zu6/Zu6DbfImport.h"
#include "catalogue/zu6/Zu6SqlImport.h"
#include "config/TIniFile.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "platform/Pub.h"
#include "platform/dbf/DbfTypes.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "tables/TableSchema.h"
#include "util/ZipArchive.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;
using platform::Value;

constexpr int kLensTypes = 500;
const int kReads = orv::bench::sized(10000, 10);
constexpr const char* kTables =
    "LENSTYPE;LENSRANGE;LENSPRICE;LENSGEO;OPTION;OPTPRICE;COLOR;COMBI;HEAD;INFO;EXT;TRANS";

std::string code(const char* prefix, int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%04d", prefix, n);
  return buf;
}

Value row(std::initializer_list<const char*> values) {
  platform::Array a;
  for (const char* v : values) a.push_back(Value(v));
  return Value(std::make_shared<platform::Array>(std::move(a)));
}

void makeCatalogue() {
  using catalogue::Zu6Record;
  const auto files = catalogue::zu6DataFiles(catalogue::Zu6Layout::Base, {});
  auto fieldsOf = [&](Zu6Record r) -> const catalogue::Zu6Fields& {
    for (const auto& f : files)
      if (f.record == r) return f.fields;
    return files[0].fields;
  };
  platform::Array head = {row({"version", "6.9.3", "1"}), row({"manufacturer-code", "LUM", "1"})};
  platform::Array types, ranges;
  for (int t = 0; t < kLensTypes; ++t) {
    const std::string c = code("L", t);
    types.push_back(Value::newArray({Value(c), Value("Lens type"), Value("20260101"), Value(""),
                                     Value(std::to_string(t % 4)), Value(""), Value(""), Value(""), Value(""),
                                     Value("2"), Value("1.500")}));
    ranges.push_back(Value::newArray({Value(c), Value("6570"), Value("0"), Value("-0800"), Value("+0600")}));
  }
  // Option fields: code, text, from, to, type, mineral, plastic, polycarb, trivex, coat, tint, photo, hard.
  platform::Array options = {
      row({"AR0001", "Coating one", "20260101", "", "0", "1", "1", "1", "1", "1", "0", "0", "0"}),
      row({"AR0002", "Coating two", "20260101", "", "0", "1", "1", "1", "1", "1", "0", "0", "0"}),
      row({"TI0001", "Tint", "20260101", "", "0", "1", "1", "1", "1", "0", "1", "0", "0"}),
      row({"HC0001", "Hard coat", "20260101", "", "0", "1", "1", "1", "1", "0", "0", "0", "1"}),
      row({"SV0001", "Service", "20260101", "", "0", "1", "1", "1", "1", "0", "0", "0", "0"}),
  };
  platform::Array colours = {row({"B25", "TI0001", "Brown 25 %", "25"}),
                             row({"G50", "TI0001", "Grey 50 %", "50"})};
  platform::Array combi = {row({"L0001 ", "0", "TI0001", "******", "******", "G50"}),
                           row({"******", "0", "AR0002", "TI0001", "******", "***"})};
  catalogue::writeZu6File("HEAD.DAT", head, fieldsOf(Zu6Record::Head));
  catalogue::writeZu6File("LENSTYPE.DAT", types, fieldsOf(Zu6Record::LensType));
  catalogue::writeZu6File("LENSRANGE.DAT", ranges, fieldsOf(Zu6Record::LensRange));
  catalogue::writeZu6File("OPTIONS.DAT", options, fieldsOf(Zu6Record::Options));
  catalogue::writeZu6File("OPTIONSCOLOR.DAT", colours, fieldsOf(Zu6Record::OptionsColor));
  catalogue::writeZu6File("COMBINATION.DAT", combi, fieldsOf(Zu6Record::Combination));
  util::ZIPFILE(std::vector<std::string>{"HEAD.DAT", "LENSTYPE.DAT", "LENSRANGE.DAT", "OPTIONS.DAT",
                                         "OPTIONSCOLOR.DAT", "COMBINATION.DAT"},
                "catalogue.zip");
}

void BM_LensProductFromDbf(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("orv-bench-lens-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path saved = fs::current_path();
  fs::current_path(folder);
  {
    ScopedPub values;
    const bool hideSaved = platform::dbf::hideDeleted();
    platform::dbf::setHideDeleted(true);
    {
      std::FILE* ini = std::fopen("MEROVANT.INI", "w");
      std::fputs("[PATH]\nPRODUCT=PRODUCT\\\n[MEROVANT]\nDATAACCESS=DBASE\n", ini);
      std::fclose(ini);
    }
    values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    values->aPubSupp = {"LUM"};
    tables::createMissingTables(*values->oLensIni, catalogue::zu6TableFields);
    tables::OPEN_DBF_TABLE(kTables, *values->oLensIni);
    makeCatalogue();
    catalogue::zu6::Zu6ImportOptions o;
    o.cArchive = "catalogue.zip";
    o.lMsg = false;
    if (!catalogue::zu6::IMP_DBF_ZU6(o).lDone) state.SkipWithError("import failed");
    catalogue::LensProduct product("R");
    for (auto _ : state) {
      for (int i = 0; i < kReads; ++i)
        if (!product.read_Product("LUM", code("L", i % kLensTypes))) state.SkipWithError("lens not found");
    }
    state.counters["products/s"] =
        benchmark::Counter(static_cast<double>(kReads), benchmark::Counter::kIsIterationInvariantRate);
    tables::CLOSE_DBF_TABLE(std::string(kTables) + ";PRODFRAME;PACKAGE");
    platform::dbf::setHideDeleted(hideSaved);
  }
  fs::current_path(saved);
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_LensProductFromDbf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LensProductFromSql(benchmark::State& state) {
  using bench::env;
  const fs::path folder = fs::temp_directory_path() / ("orv-bench-lenssql-" + std::to_string(::getpid()));
  const std::string database = "orvbench_lens_" + std::to_string(::getpid());
  fs::create_directories(folder);
  const fs::path saved = fs::current_path();
  fs::current_path(folder);
  data::odbc::Connection admin;
  {
    ScopedPub values;
    std::shared_ptr<data::SQL_Connection> conn;
    const bool adminConnected = bench::openBenchDatabase(admin, database);
    if (adminConnected) {
      auto s = bench::benchSqlSettings(database);
      data::setSqlSettings(s);
      conn = std::make_shared<data::SQL_Connection>();
      if (!conn->connect()) conn.reset();
    }
    if (!conn) {
      state.SkipWithError("no connection");
    } else {
      tables::createSchema(conn);
      fs::create_directories("IMPORT");
      {
        std::FILE* ini = std::fopen("MEROVANT.INI", "w");
        std::fputs("[PATH]\nIMPORT=IMPORT\\\n[MEROVANT]\nDATAACCESS=SQL\n", ini);
        std::fclose(ini);
      }
      values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
      values->oSQLConnection = conn;
      makeCatalogue();
      catalogue::zu6::Zu6SqlImportOptions o;
      o.cArchive = "catalogue.zip";
      o.cSupplier = "LUM";
      o.lMsg = false;
      if (!catalogue::zu6::IMP_SQL_ZU6(o)) state.SkipWithError("import failed");
      catalogue::LensProduct product("R");
      for (auto _ : state) {
        for (int i = 0; i < kReads; ++i)
          if (!product.read_Product("LUM", code("L", i % kLensTypes))) state.SkipWithError("lens not found");
      }
      state.counters["products/s"] =
          benchmark::Counter(static_cast<double>(kReads), benchmark::Counter::kIsIterationInvariantRate);
      values->oSQLConnection.reset();
      conn.reset();
    }
    if (adminConnected) data::odbc::Statement(admin).execDirect("DROP DATABASE IF EXISTS " + database);
    data::setSqlSettings(nullptr);
  }
  fs::current_path(saved);
  std::error_code ec;
  fs::remove_all(folder, ec);
}

const bool registeredSql = [] {
  if (bench::env("ORV_TEST_DB_HOST").empty() || bench::env("ORV_TEST_DB_DRIVER").empty()) return false;
  benchmark::RegisterBenchmark("LensProductFromSql", BM_LensProductFromSql)
      ->Iterations(1)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
