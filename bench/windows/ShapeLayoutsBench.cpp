// Making and creating the generated layouts of the shape, drill-hole and
// frame pages and of the shape library and modification windows, and the
// shape page itself (part of the order window's and the tools' opening time).
#include <benchmark/benchmark.h>

#include <QWidget>

#include "GuiBenchMain.h"
#include "windows/shape/Form.h"
#include "windows/shape/Frame.h"
#include "windows/shape/_DRILL.h"
#include "windows/shape/_FORM.h"
#include "windows/shape/_FORMMANAGER.h"
#include "windows/shape/_FORMMOD.h"
#include "windows/shape/_FRAME.h"

namespace {

using namespace orv::windows::shape;

template <class Page>
void BM_PageLayout(benchmark::State& state) {
  QWidget tab;
  tab.resize(929, 719);
  for (auto _ : state) {
    Page page(&tab);
    page.create();
    benchmark::DoNotOptimize(page.layout().controls().data());
  }
}
template <class Dialog>
void BM_DialogLayout(benchmark::State& state) {
  for (auto _ : state) {
    Dialog dlg;
    dlg.create();
    benchmark::DoNotOptimize(dlg.layout().controls().data());
  }
}
// The shape page as the order window makes it: init, then create (the
// drawing objects, the lists, the bar and the edging block); under 100 ms.
void BM_ShapePage(benchmark::State& state) {
  QWidget tab;
  tab.resize(929, 719);
  for (auto _ : state) {
    Form page(&tab, nullptr, {0, 0}, {929, 719});
    page.create();
    benchmark::DoNotOptimize(page.aEntry.data());
  }
}
// The frame page as the order window makes it: init, then create (the
// list, the filter lists, the bar, the supplier corner and the edition's
// design); under 100 ms.
void BM_FramePage(benchmark::State& state) {
  QWidget tab;
  tab.resize(1034, 661);
  for (auto _ : state) {
    Frame page(&tab, nullptr, {0, 0}, {1034, 661});
    page.create();
    benchmark::DoNotOptimize(page.aFrameB.data());
  }
}
BENCHMARK(BM_PageLayout<_FORM>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageLayout<_DRILL>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageLayout<_FRAME>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogLayout<_FORMMANAGER>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogLayout<_FORMMOD>)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return orv::bench::runWindowBenchmarks(argc, argv); }
