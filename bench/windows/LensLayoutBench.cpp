// Making and creating the lens page layout: its 224 controls from the table
// (part of the order window's opening time); the reset of a filled lens page
// for the next order.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "GuiBenchMain.h"
#include "ui/Geometry.h"
#include "ui/Runtime.h"
#include "windows/order/Order.h"
#include "windows/order/lens/Lens.h"
#include "windows/order/lens/_LENS.h"

namespace {

void BM_LensLayoutMakeAndCreate(benchmark::State& state) {
  QWidget tab;
  tab.resize(919, 719);
  for (auto _ : state) {
    orv::windows::order::_LENS page(&tab, nullptr, {0, 0}, {919, 719});
    page.create();
    benchmark::DoNotOptimize(page.Logo);
  }
}
BENCHMARK(BM_LensLayoutMakeAndCreate)->Unit(benchmark::kMillisecond);

void BM_LensPageClear(benchmark::State& state) {
  using orv::windows::order::Lens;
  orv::windows::order::Order order(nullptr, nullptr, {0, 0}, {919, 719});
  Lens page(nullptr, nullptr, {0, 0}, {919, 719});
  page.oOrderDlg = &order;
  page.create();
  for (auto _ : state) {
    state.PauseTiming();
    page.SphereR->setData("-1.25");
    page.PDR->setData("31.5");
    page.lLeft->setData(false);
    page.RBDMDevR->setData(true);
    page.setDMListDev(page.RBDMDevR, false);
    state.ResumeTiming();
    page.clear();
  }
}
BENCHMARK(BM_LensPageClear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return orv::bench::runWindowBenchmarks(argc, argv); }
