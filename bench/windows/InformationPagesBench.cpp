// Building the five pages of the order information view (made once with the
// order list).
#include <benchmark/benchmark.h>

#include <QWidget>
#include <filesystem>

#include "GuiBenchMain.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "windows/information/Information.h"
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

// The whole view as the order list makes it: frame, lists, main page and
// the consumer page.
void BM_InformationViewCreate(benchmark::State& state) {
  const std::string file = (std::filesystem::temp_directory_path() / "orv_bench_information.ini").string();
  std::filesystem::remove(file);
  auto ini = std::make_shared<orv::config::TIniFile>(file);
  ini->writeString("CONFIGURATION", "CONSUMER", "YES");
  ini->writeString("CONFIGURATION", "REMARKINT", "YES");
  orv::pub().oLensIni = ini;
  QWidget host;
  host.resize(908, 220);
  for (auto _ : state) {
    Information view(&host, {0, 0}, {908, 220});
    view.create();
    benchmark::DoNotOptimize(view.oCons);
  }
  orv::pub().oLensIni.reset();
  std::filesystem::remove(file);
}
BENCHMARK(BM_InformationViewCreate)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return orv::bench::runWindowBenchmarks(argc, argv); }
