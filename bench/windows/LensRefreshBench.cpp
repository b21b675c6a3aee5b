// The lens page's refresh of both sides over a generated DBF catalogue of
// 5,000 lens types with eight ranges each: filters, lens lists, ranges and
// the two lens-type lists (the page waits for it after every panel click:
// under 100 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "../LensCodes.h"
#include "../Smoke.h"
#include "LensBenchPage.h"
#include "catalogue/LensProduct.h"
#include "catalogue/Zu6Tables.h"
#include "catalogue/selection/Order_Info.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Pub.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/order/Order.h"
#include "windows/order/lens/Lens.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;

const int kLensTypes = orv::bench::sized(5000, 50);
constexpr int kRangesPerType = 8;

class Catalogue {
 public:
  Catalogue() : dir_(fs::temp_directory_path() / ("orv_lens_refresh_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    saved_ = fs::current_path();
    fs::current_path(dir_);
    {
      std::FILE* f = std::fopen("MEROVANT.INI", "w");
      std::fputs(
          "[MEROVANT]\nDATAACCESS=DBASE\n[PATH]\nPRODUCT=PRODUCT\\\n[PRODUCT]\nCHECK=VAR\nSUPPLIER=LUM\n", f);
      std::fclose(f);
    }
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
    tables::OPEN_DBF_TABLE("LENSTYPE;LENSRANGE", *pub().oLensIni, true);
    data::DBF_Table& types = *tables::dbfTable("LENSTYPE");
    data::DBF_Table& ranges = *tables::dbfTable("LENSRANGE");
    for (int t = 0; t < kLensTypes; ++t) {
      data::RecordPtr r = types.Record();
      for (const auto& [name, value] :
           std::initializer_list<std::pair<const char*, std::string>>{{"SUPPCODE", "LUM"},
                                                                      {"LENSCODE", bench::lensCode(t)},
                                                                      {"DESCR", "Lens " + bench::lensCode(t)},
                                                                      {"MATERIAL", t % 3 ? "2" : "1"},
                                                                      {"LGROUP", t % 2 ? "0" : "3"},
                                                                      {"TYPE", "1"},
                                                                      {"SORT1", std::to_string(t % 1000)}})
        r->set(name, value);
      types.appendHeld(r);
      for (int k = 0; k < kRangesPerType; ++k) {
        data::RecordPtr g = ranges.Record();
        for (const auto& [name, value] : std::initializer_list<std::pair<const char*, std::string>>{
                 {"SUPPCODE", "LUM"},
                 {"LENSCODE", bench::lensCode(t)},
                 {"DIAM", std::to_string(50 + k * 5)},
                 {"POWERFR", std::to_string(-400 - k * 200)},
                 {"POWERTO", std::to_string(400 + k * 100)},
                 {"CYLTO", "400"},
                 {"CYLPTO", "100"},
                 {"ADDTO", "350"},
                 {"PRSTO", "500"},
                 {"STOCK", "1"},
                 {"ONLINE", "1"}})
          g->set(name, value);
        ranges.appendHeld(g);
      }
    }
    types.commit();
    ranges.commit();
    tables::CLOSE_DBF_TABLE("LENSTYPE;LENSRANGE");
    tables::OPEN_DBF_TABLE("LENSTYPE;LENSRANGE", *pub().oLensIni);
  }
  ~Catalogue() {
    tables::CLOSE_DBF_TABLE("LENSTYPE;LENSRANGE");
    fs::current_path(saved_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

 private:
  fs::path dir_;
  fs::path saved_;
};

void BM_LensRefreshBothSidesDbf(benchmark::State& state) {
  ScopedPub scoped;
  Catalogue fixture;
  windows::order::Order order(nullptr, nullptr, {0, 0}, {919, 719});
  windows::order::Lens page(nullptr, nullptr, {0, 0}, {919, 719}, false);
  bench::openLensPage(order, page);
  page.SphereR->setData("-2.50");
  page.CylinderR->setData("-0.75");
  for (auto _ : state) {
    page.fillLensInfo();
    benchmark::DoNotOptimize(page.LensTypeL->count());
  }
  state.counters["listed"] = static_cast<double>(page.LensTypeR->count() - 1);
}
BENCHMARK(BM_LensRefreshBothSidesDbf)->Unit(benchmark::kMillisecond);

// A lens chosen on the right and carried to the left with its options, on
// the same catalogue: the product read twice, lists, options, page steps.
void BM_LensChoiceRightToLeftDbf(benchmark::State& state) {
  ScopedPub scoped;
  Catalogue fixture;
  windows::order::Order order(nullptr, nullptr, {0, 0}, {919, 719});
  windows::order::Lens page(nullptr, nullptr, {0, 0}, {919, 719}, false);
  bench::openLensPage(order, page);
  page.fillLensInfo();
  int row = 2;
  for (auto _ : state) {
    page.LensTypeR->setData(row);
    page.setLensType(page.LensTypeR, "R");
    row = row == 2 ? 3 : 2;
    benchmark::DoNotOptimize(order.oProductL->cLensCode.size());
  }
  state.counters["left"] = order.oProductL->cLensCode == order.oProductR->cLensCode ? 1 : 0;
}
BENCHMARK(BM_LensChoiceRightToLeftDbf)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// The page's own share of the refresh: one lens-type list of a third of the
// catalogue filled with its empty first entry.
void BM_LensTypeListFill(benchmark::State& state) {
  orv::ui::XG_DesignComboBox box(nullptr, {0, 0}, {100, 200});
  orv::platform::Array rows;
  for (int i = 0; i < 1667; ++i)
    rows.push_back(orv::platform::Value::newArray(
        {orv::platform::Value(bench::lensCode(i)), orv::platform::Value("Lens " + bench::lensCode(i))}));
  const orv::platform::Value a = orv::platform::Value::newArray(std::move(rows));
  for (auto _ : state) box.FillArray(a, true);
}
BENCHMARK(BM_LensTypeListFill)->Unit(benchmark::kMillisecond);
}  // namespace
