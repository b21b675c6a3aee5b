// Opening the tint transition window over a lens page: made, created,
// loaded and shown (the wait after a click on the lens page's button).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "windows/order/lens/Lens.h"
#include "windows/order/lens/TintTransition.h"

namespace {

void BM_TintTransitionOpen(benchmark::State& state) {
  orv::windows::order::Lens lens(nullptr, nullptr, {0, 0}, {919, 719});
  lens.cAbsoEdge = "7";
  for (auto _ : state) {
    orv::windows::order::TintTransition dlg(lens);
    dlg.create();
    dlg.loadData();
    dlg.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(dlg.CBTINTTRANSPOS);
  }
}
BENCHMARK(BM_TintTransitionOpen)->Unit(benchmark::kMillisecond);

}  // namespace
