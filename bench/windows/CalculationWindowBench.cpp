// The calculation window: new and create with its pages, and LoadOrder of an
// order object whose two sides get their crib shapes, offscreen, on the
// default settings of a first start. Targets: under 100 ms to open, under
// 50 ms to load. Its thickness-over-shape page: a full ChangeForm("SHAPE")
// with the bands of both lenses on both sides (under 30 ms), and the readout
// under the pointer with full thickness grids (under 1 ms a move).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QWidget>
#include <chrono>
#include <filesystem>
#include <memory>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "ui/drawing/Graphic.h"
#include "windows/calculation/CalcForm.h"
#include "windows/calculation/CalcPages.h"
#include "windows/calculation/Calculation.h"

namespace {

namespace fs = std::filesystem;
using orv::platform::Array;
using orv::platform::Value;
using orv::windows::calculation::CalcForm;
using orv::windows::calculation::Calculation;

// The default settings in a folder of its own for the span of one benchmark.
class DefaultFolder {
 public:
  DefaultFolder() : dir_(fs::temp_directory_path() / ("orv_bench_calc_" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    fs::current_path(dir_);
    orv::config::writeDefaultSettings(dir_);
    auto& p = orv::pub();
    p.oShellIni = std::make_shared<orv::config::TIniFile>("SHELL.INI");
    p.oUserIni = std::make_shared<orv::config::TIniFile>("USER.INI");
    p.oLensIni = std::make_shared<orv::config::TIniFile>("MEROVANT.INI", p.oUserIni);
    p.oLang = std::make_shared<orv::config::VQ_Language>();
  }
  ~DefaultFolder() {
    fs::current_path(before_);
    fs::remove_all(dir_);
  }

 private:
  fs::path before_ = fs::current_path();
  fs::path dir_;
};

void BM_CalculationWindowNewAndCreate(benchmark::State& state) {
  DefaultFolder folder;
  QWidget host;
  host.resize(1010, 790);
  for (auto _ : state) {
    Calculation window(&host, nullptr, {4, 1}, {1000, 780});
    window.create();
    benchmark::DoNotOptimize(window.oCalcDlg);
  }
}
BENCHMARK(BM_CalculationWindowNewAndCreate)->Unit(benchmark::kMillisecond);

void BM_CalculationLoadOrderWithShapes(benchmark::State& state) {
  DefaultFolder folder;
  QWidget host;
  Calculation window(&host, nullptr, {4, 1}, {1000, 780});
  window.create();
  auto order = orv::order::Order_Header::create();
  order->clear();
  for (orv::order::Order_Side* s : {order->oSideR.get(), order->oSideL.get()}) {
    s->lOrder = true;
    s->cForm = "O";
    s->nDM1 = 70;
    s->nDM3 = 60;
  }
  const orv::platform::Value value(order);
  for (auto _ : state) {
    if (!window.LoadOrder({}, value)) state.SkipWithError("the order was refused");
    benchmark::DoNotOptimize(window.aTrcL);
  }
}
BENCHMARK(BM_CalculationLoadOrderWithShapes)->Unit(benchmark::kMillisecond);

// The thickness over a shape as the shape page asks for it: 360 angles at
// 20 radii on a full grid (10 degrees, 5 mm out to 80 mm). Target: under 20 ms.
void BM_CalculationThicknessOverTheShape(benchmark::State& state) {
  DefaultFolder folder;
  QWidget host;
  Calculation window(&host, nullptr, {4, 1}, {1000, 780});
  auto grid = std::make_shared<orv::platform::Array>();
  for (int a = 0; a < 360; a += 10)
    for (int d = 5; d <= 80; d += 5)
      grid->push_back(orv::platform::Value::newArray({a, d, 50.0, 250.0 + d * 10}));
  window.aC3DOrgR = grid;
  for (auto _ : state) {
    double sum = 0;
    for (int a = 0; a < 360; ++a)
      for (int r = 1; r <= 20; ++r)
        sum += window.GetThickness("R", {orv::platform::Value(a), orv::platform::Value(r * 1.7)});
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_CalculationThicknessOverTheShape)->Unit(benchmark::kMillisecond);

// The default settings with the edge bands on and the pages installed, the
// files as a running installation has them: written a while ago, so they
// are read once and kept.
class PageFolder : public DefaultFolder {
 public:
  PageFolder() {
    orv::pub().oLensIni->setLogical("CONFIGURATION", "SHOWEDGE", true);
    for (const auto& entry : fs::directory_iterator(fs::current_path()))
      fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    orv::windows::calculation::installCalculationPages();
  }
  ~PageFolder() { Calculation::setPageBuilder({}); }
};

// A window with a loaded two-side order and the page on its FORM tab.
struct LoadedPage {
  LoadedPage() : window(&host, nullptr, {4, 1}, {1000, 780}) {
    window.create();
    auto order = orv::order::Order_Header::create();
    order->clear();
    for (orv::order::Order_Side* s : {order->oSideR.get(), order->oSideL.get()}) {
      s->lOrder = true;
      s->cForm = "O";
      s->nDM1 = 70;
      s->nDM3 = 60;
    }
    window.LoadOrder({}, Value(order));
    page = dynamic_cast<CalcForm*>(window.oFormDlg.data());
  }
  QWidget host;
  Calculation window;
  CalcForm* page = nullptr;
};

orv::platform::ArrayPtr edgeList(double thickness) {
  auto list = std::make_shared<Array>();
  for (int a = 0; a < 360; ++a)
    list->push_back(Value::newArray({Value(double(a)), Value(30.0), Value(thickness)}));
  return list;
}

void BM_CalcFormShapeViewWithBands(benchmark::State& state) {
  PageFolder folder;
  LoadedPage loaded;
  if (!loaded.page) return state.SkipWithError("no shape page");
  Calculation& w = loaded.window;
  w.aEdgeThkOrgR = edgeList(2);
  w.aEdgeThkOrgL = edgeList(2.5);
  w.aEdgeThkCmpR = edgeList(3);
  w.aEdgeThkCmpL = edgeList(3.5);
  for (auto _ : state) {
    loaded.page->ChangeForm("SHAPE");
    benchmark::DoNotOptimize(loaded.page->oGraR->aSegment.list(orv::ui::drawing::SegmentSlots::kEdges));
  }
}
BENCHMARK(BM_CalcFormShapeViewWithBands)->Unit(benchmark::kMillisecond);

void BM_CalcFormReadoutPerMove(benchmark::State& state) {
  PageFolder folder;
  LoadedPage loaded;
  if (!loaded.page) return state.SkipWithError("no shape page");
  Calculation& w = loaded.window;
  auto grid = std::make_shared<Array>();
  for (int a = 0; a < 360; a += 10)
    for (int d = 5; d <= 80; d += 5)
      grid->push_back(Value::newArray({Value(a), Value(d), Value(50.0), Value(52.0 + d * 0.05)}));
  w.aC3DOrgR = w.aC3DCmpR = grid;
  int x = 0;
  for (auto _ : state) {
    x = (x + 7) % 200;
    benchmark::DoNotOptimize(loaded.page->SetShapeCoordinates("R", {76 + x, 176}));
  }
}
BENCHMARK(BM_CalcFormReadoutPerMove)->Unit(benchmark::kMicrosecond);

}  // namespace
