#include <benchmark/benchmark.h>

#include <string>

#include "platform/CodePage.h"

static void BM_OemToAnsi(benchmark::State& state) {
  std::string text(static_cast<size_t>(state.range(0)), '\x9D');
  for (auto _ : state) benchmark::DoNotOptimize(orv::platform::convertCodePage(text, 850, 1252));
}
BENCHMARK(BM_OemToAnsi)->Arg(64)->Arg(4096);
