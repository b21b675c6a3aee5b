// The status string of the maker's server read into a list (100,000 lines)
// and a list of 10,000 events exported as the b2bOpticInfo status document.
// Reports events per second; building the input is outside the timing.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/runtime/Value.h"
#include "production/status/Status_Multi.h"
#include "production/status/Status_Single.h"

namespace {

using namespace orv;
using production::Status_Multi;
using production::Status_Single;

void BM_ReadStatusString(benchmark::State& state) {
  const int lines = 100000;
  std::string text;
  for (int n = 1; n <= lines; ++n)
    text += std::to_string(n) + ";REF-" + std::to_string(n) + ";ORDR;20260304;10:11:12;Order received;H-" +
            std::to_string(n) + ";20260320" + (n % 2 ? ";X-" + std::to_string(n) : std::string()) + "\r\n";
  Status_Multi list;
  list.clear();
  for (auto _ : state) {
    auto events = list.read_Status_String(text);
    benchmark::DoNotOptimize(events);
  }
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ReadStatusString)->Unit(benchmark::kMillisecond);

void BM_WriteStatusXmlB2B(benchmark::State& state) {
  const int count = 10000;
  Status_Multi list;
  list.clear();
  for (int n = 1; n <= count; ++n) {
    auto e = std::make_shared<Status_Single>();
    e->clear();
    e->cOrdNumb = std::to_string(n);
    e->cReference = "REF & " + std::to_string(n);
    e->cStatus = "SHIP";
    e->cStatText = "Shipped <today>";
    e->dStatDate = platform::Date::fromYmd(2026, 3, 4);
    e->cStatTime = "10:11:12";
    e->cOrdNumbX = "X-" + std::to_string(n);
    if (n % 2) e->dDelvDate = platform::Date::fromYmd(2026, 3, 20);
    list.aStatus->push_back(platform::Value(e));
  }
  for (auto _ : state) {
    std::string doc = list.write_Status_XMLB2B();
    benchmark::DoNotOptimize(doc);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WriteStatusXmlB2B)->Unit(benchmark::kMillisecond);

}  // namespace
