// The lens list and ranges of one side from the SQL ZU6 and sales tables of
// the test server (only with its ORV_TEST_DB_* environment, scripts/test-db.sh)
// on a generated catalogue of 5,000 lens types with two ranges each. Reports
// lookups (list and ranges of one side) per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchSql.h"
#include "LensCodes.h"
#include "Smoke.h"
#include "catalogue/selection/Order_Info.h"
#include "config/TIniFile.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "tables/TableSchema.h"

namespace {

using namespace orv;

const int kLensTypes = orv::bench::sized(5000, 50);

void makeCatalogue(const std::shared_ptr<data::SQL_Connection>& conn) {
  std::vector<std::vector<std::string>> types, ranges;
  for (int i = 0; i < kLensTypes; ++i) {
    const std::string c = bench::lensCode(i), material = i % 2 ? "2" : "3", group = i % 3 ? "0" : "3";
    types.push_back({"LUM", c, "Lens " + c, material, group});
    for (const char* diam : {"65", "70"})
      ranges.push_back({"LUM", c, diam, i % 5 ? "-800" : "0", "600", "400", "75", "350", "4", "0", "0", ""});
  }
  bench::insertRows(conn, "INSERT INTO zu6_lenstype (suppcode, lenscode, descr, material, lgroup)", 5, types);
  bench::insertRows(
      conn,
      "INSERT INTO zu6_lensrange (suppcode, lenscode, diam, powerfr, powerto, cylto, addfr, addto, addgrad, "
      "cylfr, cylpfr)",
      11, ranges);
  for (auto& t : types) t.push_back("1");
  bench::insertRows(conn, "INSERT INTO sales_lenstype (SuppCode, LensCode, Descr, Material, LGroup, Active)",
                    6, types);
  for (auto& r : ranges) {
    r.back() = "R";
    r.push_back("0");
  }
  bench::insertRows(
      conn,
      "INSERT INTO sales_lensrange (SuppCode, LensCode, Diam1, PowerFr, PowerTo, CylTo, AddFr, AddTo, "
      "AddGrad, CylFr, CylPFr, CribType, Diam2)",
      13, ranges);
}

void BM_LensSelectionSql(benchmark::State& state, bool sales) {
  using bench::env;
  const std::string database =
      std::string("orvbench_sel") + (sales ? "s_" : "z_") + std::to_string(::getpid());
  data::odbc::Connection admin;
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
    values->oLensIni = std::make_shared<config::TIniFile>("/tmp/" + database + "_MEROVANT.INI");
    values->oLensIni->SetString("CONFIGURATION", "STOCK", "NO");
    values->cPubServerType = "MYSQL";
    makeCatalogue(conn);
    auto info = catalogue::selection::Order_Info::create(conn);
    info->cSupplier = "LUM";
    info->cGroup = "03";
    catalogue::selection::Order_Info_Side& side = *info->oSideR;
    side.cProductCheck = "XAJ";
    side.cMaterial = "23";
    side.cGroup = "03";
    side.nSphere = -1.0;
    side.nCylinder = -0.5;
    side.nAddition = 2.0;
    std::size_t found = 0;
    for (auto _ : state) {
      if (sales) {
        side.getLensMTB_SQL_Sales(std::nullopt);
        side.getLensRef_SQL_Sales("", false);
      } else {
        side.getLensMTB_SQL_ZU6(std::nullopt);
        side.getLensRef_SQL_ZU6("", false);
      }
      found = side.aLensRef.size();
    }
    if (found == 0) state.SkipWithError("no lens found");
    state.counters["lenses"] = static_cast<double>(found);
    state.counters["lookups/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    conn.reset();
  }
  if (adminConnected) data::odbc::Statement(admin).execDirect("DROP DATABASE IF EXISTS " + database);
  std::remove(("/tmp/" + database + "_MEROVANT.INI").c_str());
  data::setSqlSettings(nullptr);
}

const bool registered = [] {
  if (bench::env("ORV_TEST_DB_HOST").empty() || bench::env("ORV_TEST_DB_DRIVER").empty()) return false;
  for (bool sales : {false, true})
    benchmark::RegisterBenchmark(sales ? "LensSelectionSqlSales" : "LensSelectionSqlZu6",
                                 [sales](benchmark::State& s) { BM_LensSelectionSql(s, sales); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
