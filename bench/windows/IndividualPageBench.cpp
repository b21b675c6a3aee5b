// Making and creating an entry page of the individual parameter window (part
// of the window's opening time).
#include <benchmark/benchmark.h>

#include "GuiBenchMain.h"
#include "order/Order_Header.h"
#include "windows/individual/Individual.h"
#include "windows/individual/layouts/_INDIVIDUALQE2WUB.h"
#include "windows/individual/layouts/_INDIVIDUALZUW.h"

namespace {

void BM_IndividualQE2WUBMakeAndCreate(benchmark::State& state) {
  for (auto _ : state) {
    orv::windows::individual::_INDIVIDUALQE2WUB page(nullptr, {0, 0}, {705, 566});
    page.create();
    benchmark::DoNotOptimize(page.CLINKS2);
  }
}
BENCHMARK(BM_IndividualQE2WUBMakeAndCreate)->Unit(benchmark::kMillisecond);

// The largest page: 157 controls.
void BM_IndividualZUWMakeAndCreate(benchmark::State& state) {
  for (auto _ : state) {
    orv::windows::individual::_INDIVIDUALZUW page(nullptr, {0, 0}, {600, 900});
    page.create();
    benchmark::DoNotOptimize(page.CBINSETL);
  }
}
BENCHMARK(BM_IndividualZUWMakeAndCreate)->Unit(benchmark::kMillisecond);

// The whole window on the largest page for a stored order: page, actions,
// bar, load and the eye fields.
void BM_IndividualWindowZUWOpen(benchmark::State& state) {
  const auto order = orv::order::Order_Header::create();
  for (auto _ : state) {
    orv::windows::individual::Individual window(nullptr, "ZUW", "", nullptr, false, true, nullptr, order);
    benchmark::DoNotOptimize(window.lValid);
  }
}
BENCHMARK(BM_IndividualWindowZUWOpen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return orv::bench::runWindowBenchmarks(argc, argv); }
