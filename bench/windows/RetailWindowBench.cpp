// Making the retail price calculation window's tab group with its four
// pages (edition XUH with price lists): layout, bars, load of the
// parameters; what the user waits for after the menu entry.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "GuiBenchMain.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "windows/retail/PricCalcCH.h"

namespace {

void BM_RetailWindowOpen(benchmark::State& state) {
  auto lens = std::make_shared<orv::config::TIniFile>("ORV_BENCH_RETAIL.INI");
  lens->SetString("CONFIGURATION", "TYPE", "XUH");
  lens->SetString("CONFIGURATION", "PRICELIST", "YES");
  orv::pub().oLensIni = lens;
  for (auto _ : state) {
    QWidget dialog;
    dialog.resize(850, 664);
    orv::windows::retail::PricCalcCH tabs(&dialog, {4, 4}, {832, 624});
    tabs.create();
    benchmark::DoNotOptimize(tabs.oParamDlg);
  }
  orv::pub().oLensIni.reset();
  std::remove("ORV_BENCH_RETAIL.INI");
}
BENCHMARK(BM_RetailWindowOpen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return orv::bench::runWindowBenchmarks(argc, argv); }
