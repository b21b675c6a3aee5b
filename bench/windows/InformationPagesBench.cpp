// Building the five pages of the order information view (made once with the
// order list).
#include <benchmark/benchmark.h>

#include <QWidget>

#include "GuiBenchMain.h"
#include "windows/information/layouts/_INFOCONSUMER.h"
#include "windows/information/layouts/_INFOFORM.h"
#include "windows/information/layouts/_INFOMAIN.h"
#include "windows/information/layouts/_INFOPRICE.h"
#include "windows/information/layouts/_InfoIndiv.h"

namespace {

using namespace orv::windows::information;

void BM_InformationPagesMakeAndCreate(benchmark::State& state) {
  QWidget tab;
  tab.resize(750, 196);
  for (auto _ : state) {
    _INFOMAIN main(&tab, {0, 0}, {750, 196});
    _INFOPRICE price(&tab, {0, 0}, {750, 192});
    _InfoIndiv container(&tab, {0, 0}, {750, 192});
    _INFOFORM form(&tab, {0, 0}, {750, 192});
    _INFOCONSUMER consumer(&tab, {0, 0}, {750, 192});
    main.create();
    price.create();
    container.create();
    form.create();
    consumer.create();
    benchmark::DoNotOptimize(price.PRODFRAME);
  }
}
BENCHMARK(BM_InformationPagesMakeAndCreate)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return orv::bench::runWindowBenchmarks(argc, argv); }
