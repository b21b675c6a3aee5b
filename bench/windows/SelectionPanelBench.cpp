// Making and creating a selection panel from its table, as the lens page
// does once per order window, for the largest tables and the standard one.
#include <benchmark/benchmark.h>

#include <QWidget>
#include <memory>

#include "windows/selection/SelectionPanel.h"

namespace {

using orv::windows::selection::SelectionPanel;

void BM_SelectionPanelMakeAndCreate(benchmark::State& state, const char* cls) {
  QWidget frame;
  frame.resize(168, 542);
  for (auto _ : state) {
    std::unique_ptr<SelectionPanel> panel(SelectionPanel::make(cls, &frame, nullptr, {1, 1}, {166, 540}));
    panel->create();
    benchmark::DoNotOptimize(panel->member("LSINGLE"));
  }
}
BENCHMARK_CAPTURE(BM_SelectionPanelMakeAndCreate, JQX, "_SELECTIONJQX")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SelectionPanelMakeAndCreate, KWE, "_SELECTIONKWE")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SelectionPanelMakeAndCreate, VQR, "_SELECTIONVQR")->Unit(benchmark::kMillisecond);

}  // namespace
