// Lens and option price lookups of a generated ZU6 catalogue (400 lens types
// with three ranges and six price groups each, 100 options priced for every
// lens and for some lenses), from the DBF tables and from the zu6_ tables of
// the test server. Reports lookups per second. The SQL lookups run only with
// the test server's ORV_TEST_DB_* environment (scripts/test-db.sh).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "BenchSql.h"
#include "Smoke.h"
#include "catalogue/LensPrice.h"
#include "catalogue/OptionPrice.h"
#include "catalogue/Zu6Tables.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkAreas.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "tables/TableSchema.h"

using orv::bench::env;

namespace {

namespace fs = std::filesystem;
using namespace orv;
using Row = std::vector<std::pair<const char*, std::string>>;

const int kLenses = orv::bench::sized(400, 40);
const int kOptions = orv::bench::sized(100, 20);
// A fixed count, so each catalogue is made once per benchmark.
constexpr int kLookups = 2000;
constexpr const char* kTables = "LENSTYPE;LENSRANGE;LENSPRICE;OPTION;OPTPRICE;COLOR";

std::string code(const char* prefix, int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%04d", prefix, n);
  return buf;
}

// Every row of the catalogue, by DBF alias, handed to add.
void generate(const std::function<void(const char* alias, const Row&)>& add) {
  static const char* const kGroups[][2] = {{"02", "00"}, {"02", "02"}, {"04", "02"},
                                           {"06", "02"}, {"06", "04"}, {"08", "04"}};
  for (int l = 0; l < kLenses; ++l) {
    const std::string lens = code("LN", l);
    add("LENSTYPE", {{"LENSCODE", lens}, {"BALCONDL", "10"}, {"BALCONDC", "5"}});
    for (const char* diam : {"6500", "7000", "7500"}) {
      add("LENSRANGE", {{"LENSCODE", lens},
                        {"DIAM", diam},
                        {"POWERFR", "-1000"},
                        {"POWERTO", "+1000"},
                        {"CYLFR", "0000"},
                        {"CYLTO", "0400"},
                        {"CYLPFR", "180"},
                        {"ADDTO", "0000"},
                        {"ADDGRAD", "0"}});
      for (const auto& g : kGroups)
        add("LENSPRICE", {{"LENSCODE", lens},
                          {"DIAM", diam},
                          {"ELLIPTIC", "0"},
                          {"PGSPH", g[0]},
                          {"PGTOR", g[1]},
                          {"PRINDEX", "150"},
                          {"PRICE1", "0004950"}});
    }
  }
  for (int o = 0; o < kOptions; ++o) {
    const std::string option = code("OP", o);
    add("OPTION", {{"OPTCODE", option}});
    add("OPTPRICE", {{"OPTCODE", option},
                     {"LENSCODE", ""},
                     {"LGROUP", "0"},
                     {"SPHTOR", "0"},
                     {"MINERAL", "1"},
                     {"PLASTIC", "1"},
                     {"POLYCARB", "1"},
                     {"PRICE1", "0001500"}});
    add("OPTPRICE", {{"OPTCODE", option},
                     {"LENSCODE", code("LN", o)},
                     {"LGROUP", "2"},
                     {"SPHTOR", "0"},
                     {"MINERAL", "1"},
                     {"PLASTIC", "1"},
                     {"POLYCARB", "1"},
                     {"PRICE1", "0002500"}});
  }
}

// The lookups cycle through the lenses, diameters and powers.
struct Ask {
  std::string lens;
  const char* diameter;
  double sphere, cylinder;
};
Ask ask(long i) {
  static const char* const kDiameters[] = {"65", "70", "72", "75"};
  return {code("LN", static_cast<int>(i % kLenses)), kDiameters[i % 4], static_cast<double>(i % 7) - 3.0,
          static_cast<double>(i % 5)};
}

void perSecond(benchmark::State& state) {
  state.counters["lookups/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The catalogue in the DBF tables of a temporary product folder.
class DbfCatalogue {
 public:
  DbfCatalogue() : folder_(fs::temp_directory_path() / ("orv-bench-price-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    saved_ = fs::current_path();
    fs::current_path(folder_);
    hideSaved_ = platform::dbf::hideDeleted();
    platform::dbf::setHideDeleted(true);
    std::ofstream("MEROVANT.INI") << "[PATH]\nPRODUCT=PRODUCT\\\n";
    values_->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    tables::createMissingTables(*values_->oLensIni, catalogue::zu6TableFields);
    ok = tables::OPEN_DBF_TABLE(kTables, *values_->oLensIni);
    if (!ok) return;
    generate([&](const char* alias, const Row& row) {
      data::DBF_Table& t = *tables::dbfTable(alias);
      data::RecordPtr r = t.Record();
      r->set("SUPPCODE", "LUM");
      for (const auto& [name, value] : row) r->set(name, value);
      ok = ok && t.insert(r);
    });
  }
  ~DbfCatalogue() {
    tables::CLOSE_DBF_TABLE(kTables);
    platform::dbf::workAreas().closeAll();
    platform::dbf::setHideDeleted(hideSaved_);
    fs::current_path(saved_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  bool ok = false;

 private:
  fs::path folder_, saved_;
  bool hideSaved_ = false;
  ScopedPub values_;
};

void BM_LensPriceDbf(benchmark::State& state) {
  DbfCatalogue catalogue;
  if (!catalogue.ok) state.SkipWithError("catalogue not made");
  long i = 0;
  const platform::Array groups{platform::Value(2)};
  for (auto _ : state) {
    const Ask a = ask(i++);
    bool substituted = false, baseGroup = false;
    platform::Array prices, balance;
    benchmark::DoNotOptimize(catalogue::GETLENSPRICE_DBF_ZU6(
        "LUM", a.lens, a.diameter, a.sphere, a.cylinder, 0, substituted, groups, baseGroup, prices, balance));
  }
  perSecond(state);
}
BENCHMARK(BM_LensPriceDbf)->Unit(benchmark::kMicrosecond)->Iterations(orv::bench::iterations(kLookups));

void BM_OptionPriceDbf(benchmark::State& state) {
  DbfCatalogue catalogue;
  if (!catalogue.ok) state.SkipWithError("catalogue not made");
  long i = 0;
  for (auto _ : state) {
    const Ask a = ask(i);
    platform::Array prices;
    benchmark::DoNotOptimize(catalogue::GETOPTIONPRICE_DBF_ZU6(
        "LUM", code("OP", static_cast<int>(i++ % kOptions)), a.lens, "2", false, true, prices));
  }
  perSecond(state);
}
BENCHMARK(BM_OptionPriceDbf)->Unit(benchmark::kMicrosecond)->Iterations(orv::bench::iterations(kLookups));

// The catalogue in the zu6_ tables of a database of the run.
class SqlCatalogue {
 public:
  SqlCatalogue() {
    if (!bench::openBenchDatabase(admin_, database_)) return;
    auto s = bench::benchSqlSettings(database_, "NO");
    data::setSqlSettings(s);
    conn_ = std::make_shared<data::SQL_Connection>();
    if (!conn_->connect()) return;
    tables::createSchema(conn_);
    values_->oSQLConnection = conn_;
    static const std::pair<const char*, const char*> kNames[] = {
        {"LENSTYPE", "zu6_lenstype"}, {"LENSRANGE", "zu6_lensrange"}, {"LENSPRICE", "zu6_lensprice"},
        {"OPTION", "zu6_option"},     {"OPTPRICE", "zu6_optprice"},   {"COLOR", "zu6_color"}};
    data::SQL_Select insert(conn_, -1);
    ok = conn_->BeginTransaction();
    generate([&](const char* alias, const Row& row) {
      std::string table, columns = "suppcode", marks = "?";
      for (const auto& [a, t] : kNames)
        if (std::string(a) == alias) table = t;
      std::vector<data::RecordValue> params{"LUM"};
      for (const auto& [name, value] : row) {
        columns += std::string(", ") + name;
        marks += ", ?";
        params.emplace_back(value);
      }
      const long rc = insert.executeStmt("INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")",
                                         false, params);
      ok = ok && rc == 0;
    });
    ok = conn_->EndTransaction() && ok;
    insert.destroy();
  }
  ~SqlCatalogue() {
    values_->oSQLConnection.reset();
    conn_.reset();
    data::odbc::Statement(admin_).execDirect("DROP DATABASE IF EXISTS " + database_);
    data::setSqlSettings(nullptr);
  }
  bool ok = false;

 private:
  std::string database_ = "orvbench_price_" + std::to_string(::getpid());
  data::odbc::Connection admin_;
  std::shared_ptr<data::SQL_Connection> conn_;
  ScopedPub values_;
};

void BM_LensPriceSql(benchmark::State& state) {
  SqlCatalogue catalogue;
  if (!catalogue.ok) state.SkipWithError("catalogue not made");
  long i = 0;
  for (auto _ : state) {
    const Ask a = ask(i++);
    double price = 0;
    benchmark::DoNotOptimize(
        catalogue::GETLENSPRICE_SQL("LUM", a.lens, a.diameter, a.sphere, a.cylinder, {}, price));
  }
  perSecond(state);
}

void BM_OptionPriceSql(benchmark::State& state) {
  SqlCatalogue catalogue;
  if (!catalogue.ok) state.SkipWithError("catalogue not made");
  long i = 0;
  for (auto _ : state) {
    const Ask a = ask(i);
    double price = 0;
    benchmark::DoNotOptimize(catalogue::GETOPTIONPRICE_SQL(
        "LUM", code("OP", static_cast<int>(i++ % kOptions)), a.lens, "2", false, true, price));
  }
  perSecond(state);
}

const bool registered = [] {
  if (env("ORV_TEST_DB_HOST").empty() || env("ORV_TEST_DB_DRIVER").empty()) return false;
  benchmark::RegisterBenchmark("BM_LensPriceSql", BM_LensPriceSql)
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(orv::bench::iterations(kLookups));
  benchmark::RegisterBenchmark("BM_OptionPriceSql", BM_OptionPriceSql)
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(orv::bench::iterations(kLookups));
  return true;
}();

}  // namespace
