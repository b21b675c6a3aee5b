// The calculation window's thickness-over-shape page, offscreen, on the
// default settings of a first start: a full ChangeForm("SHAPE") with the
// bands of both lenses on both sides (target: under 30 ms), and the readout
// under the pointer with full thickness grids (target: under 1 ms a move).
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

class PageFolder {
 public:
  PageFolder() : dir_(fs::temp_directory_path() / ("orv_bench_calcform_" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    fs::current_path(dir_);
    orv::config::writeDefaultSettings(dir_);
    auto& p = orv::pub();
    p.oShellIni = std::make_shared<orv::config::TIniFile>("SHELL.INI");
    p.oUserIni = std::make_shared<orv::config::TIniFile>("USER.INI");
    p.oLensIni = std::make_shared<orv::config::TIniFile>("MEROVANT.INI", p.oUserIni);
    p.oLensIni->setLogical("CONFIGURATION", "SHOWEDGE", true);
    p.oLang = std::make_shared<orv::config::VQ_Language>();
    // Settings files as a running installation has them: written a while
    // ago, so they are read once and kept.
    for (const auto& entry : fs::directory_iterator(dir_))
      fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    orv::windows::calculation::installCalculationPages();
  }
  ~PageFolder() {
    Calculation::setPageBuilder({});
    fs::current_path(before_);
    fs::remove_all(dir_);
  }

 private:
  fs::path before_ = fs::current_path();
  fs::path dir_;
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
