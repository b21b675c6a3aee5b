// Building the five pages of the order information view (made once with the
// order list).
#include <benchmark/benchmark.h>

#include <QWidget>
#include <cmath>
#include <filesystem>

#include "GuiBenchMain.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/WorkAreas.h"
#include "shape/records/Form_Header.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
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

// showOrder of an order of the DBF order tables with both sides, a frame
// shape with drill holes, 23 components and an end customer, as the list
// sends it for every row the user arrows to.
void BM_InformationShowOrder(benchmark::State& state) {
  namespace fs = std::filesystem;
  using orv::platform::Value;
  const fs::path folder = fs::temp_directory_path() / ("orv-bench-infoshow-" + std::to_string(::getpid()));
  const fs::path saved = fs::current_path();
  constexpr const char* kTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";
  {
    orv::ScopedPub values;
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
    orv::config::writeDefaultSettings(folder);
    {
      auto ini = std::make_shared<orv::config::TIniFile>("MEROVANT.INI");
      ini->writeString("PATH", "ORDER", "ORDER\\");
      ini->writeString("MEROVANT", "DATAACCESS", "DBASE");
      ini->writeString("CONFIGURATION", "CONSUMER", "YES");
      values->oLensIni = ini;
    }
    values->oShellIni = std::make_shared<orv::config::TIniFile>("SHELL.INI");
    values->oLang = std::make_shared<orv::config::VQ_Language>();
    orv::tables::createMissingTables(*values->oLensIni);
    orv::tables::OPEN_DBF_TABLE(kTables, *values->oLensIni);
    auto o = orv::order::Order_Header::create();
    o->clear();
    o->cOrdNumb = orv::platform::padL("1", 10);
    o->cSupplier = "LUM";
    o->cReference = "Ref 1";
    o->cRemark = "remark";
    o->cConsumerName = "Doe";
    o->oForm->lForm = true;
    o->oForm->cTracerTyp = "ARRNAT";
    std::string trace = "{";
    for (int a = 0; a < 360; ++a) {
      const double t = a * 3.14159265358979 / 180;
      trace += (a ? ",{" : "{") + std::to_string(a) + "," +
               std::to_string(25 * 19 / std::hypot(19 * std::cos(t), 25 * std::sin(t))) + "}";
    }
    o->oForm->cTracerHex = trace + "}";
    for (auto* s : {o->oSideR.get(), o->oSideL.get()}) {
      s->lOrder = true;
      s->nSphere = 1.25;
      s->nCylinder = -0.5;
      s->cAxis = "090";
      s->nDM1 = 70;
      s->nPD = 31.5;
      s->oFormSide->aDrillhole =
          Value::newArray({Value::newArray({10, 5, 10, 5, 1.2, 0, 1.5, "F", 0, 0})}).array();
      for (int i = 0; i < (s->cRL == "R" ? 20 : 3); ++i)
        (*s->aCode)[i] =
            Value::newArray({Value("C" + std::to_string(i + 1)), Value(i == 0 ? "01" : "03"), Value("")});
    }
    if (orv::order::dbfOrderStorage().save(*o) != 0) state.SkipWithError("store failed");
    QWidget host;
    host.resize(908, 220);
    Information view(&host, {0, 0}, {908, 220});
    view.create();
    for (auto _ : state) {
      view.showOrder("1", false);
      if (!view.oOrder) state.SkipWithError("order not read");
    }
    orv::tables::CLOSE_DBF_TABLE(kTables);
    orv::platform::dbf::workAreas().closeAll();
  }
  fs::current_path(saved);
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_InformationShowOrder)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return orv::bench::runWindowBenchmarks(argc, argv); }
