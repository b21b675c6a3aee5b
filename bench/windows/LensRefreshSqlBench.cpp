// The lens page's refresh of both sides over a generated SQL ZU6 catalogue of
// 5,000 lens types with two ranges each on the test server (only with its
// ORV_TEST_DB_* environment, scripts/test-db.sh): under 100 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../BenchSql.h"
#include "../LensCodes.h"
#include "../Smoke.h"
#include "LensBenchPage.h"
#include "catalogue/selection/Order_Info.h"
#include "config/TIniFile.h"
#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "tables/TableSchema.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "windows/order/Order.h"
#include "windows/order/lens/Lens.h"

namespace {

using namespace orv;

const int kLensTypes = orv::bench::sized(5000, 50);

void BM_LensRefreshBothSidesSql(benchmark::State& state) {
  const std::string database = "orvbench_lensrefresh_" + std::to_string(::getpid());
  data::odbc::Connection admin;
  ScopedPub values;
  std::shared_ptr<data::SQL_Connection> conn;
  const bool adminConnected = bench::openBenchDatabase(admin, database);
  if (adminConnected) {
    data::setSqlSettings(bench::benchSqlSettings(database));
    conn = std::make_shared<data::SQL_Connection>();
    if (!conn->connect()) conn.reset();
  }
  if (!conn) {
    state.SkipWithError(adminConnected ? "no connection" : "no test server");
  } else {
    tables::createSchema(conn);
    std::vector<std::vector<std::string>> types, ranges;
    for (int i = 0; i < kLensTypes; ++i) {
      types.push_back({"LUM", bench::lensCode(i), "Lens " + bench::lensCode(i), i % 3 ? "2" : "1",
                       i % 2 ? "0" : "3", "1"});
      for (const char* diam : {"65", "70"})
        ranges.push_back({"LUM", bench::lensCode(i), diam, "-800", "600", "400", "0", "0", "0", "0", "0"});
    }
    bench::insertRows(conn, "INSERT INTO zu6_lenstype (suppcode, lenscode, descr, material, lgroup, type)", 6,
                      types);
    bench::insertRows(
        conn,
        "INSERT INTO zu6_lensrange (suppcode, lenscode, diam, powerfr, powerto, cylto, addfr, addto, "
        "addgrad, "
        "cylfr, cylpfr)",
        11, ranges);
    const std::string ini = "/tmp/" + database + "_MEROVANT.INI";
    if (std::FILE* f = std::fopen(ini.c_str(), "w")) {
      std::fputs(
          "[MEROVANT]\nDATAACCESS=SQL\n[CONFIGURATION]\nSTOCK=NO\n[PRODUCT]\nCHECK=VAR\nSUPPLIER=LUM\n", f);
      std::fclose(f);
    }
    values->oLensIni = std::make_shared<config::TIniFile>(ini);
    values->cPubServerType = "MYSQL";
    values->oSQLConnection = conn;
    {
      windows::order::Order order(nullptr, nullptr, {0, 0}, {919, 719});
      windows::order::Lens page(nullptr, nullptr, {0, 0}, {919, 719}, false);
      // The order's supplier, as the window takes it from the settings.
      order.cSupp = order.oInfo->cSupplier = "LUM";
      bench::openLensPage(order, page);
      for (auto _ : state) {
        page.fillLensInfo();
        benchmark::DoNotOptimize(page.LensTypeL->count());
      }
      if (page.LensTypeR->count() <= 1) state.SkipWithError("no lens found");
      state.counters["listed"] = static_cast<double>(page.LensTypeR->count() - 1);
    }
    values->oSQLConnection = nullptr;
    conn.reset();
  }
  if (adminConnected) data::odbc::Statement(admin).execDirect("DROP DATABASE IF EXISTS " + database);
  std::remove(("/tmp/" + database + "_MEROVANT.INI").c_str());
  data::setSqlSettings(nullptr);
}

const bool registered = [] {
  if (bench::env("ORV_TEST_DB_HOST").empty() || bench::env("ORV_TEST_DB_DRIVER").empty()) return false;
  benchmark::RegisterBenchmark("LensRefreshBothSidesSql", BM_LensRefreshBothSidesSql)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
