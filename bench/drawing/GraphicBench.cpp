// The drawing object on the screen: a full one-side picture (grid, a
// 360-point shape, crib, six holes) drawn from scratch, and the repaint
// that replays it. Windows draw on every change of the shape and repaint on
// every paint event, so both must stay well inside a frame.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <memory>

#include "../Smoke.h"
#include "catalogue/LensProduct.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/Value.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/ScreenSpace.h"
#include "ui/drawing/DesignDetail.h"
#include "ui/drawing/Graphic.h"

namespace {

using orv::platform::Value;
using orv::ui::drawing::Graphic;

Value ovalShape(double rx, double ry, int points) {
  orv::platform::Array a;
  for (int i = 0; i < points; ++i) {
    const double t = i * 2 * M_PI / points;
    a.push_back(Value::newArray({i * 360.0 / points, std::hypot(rx * std::cos(t), ry * std::sin(t))}));
  }
  return Value::newArray(std::move(a));
}

struct Picture {
  Picture() {
    g.oPS = space;
    g.lFill = true;
    g.create();
    g.SetShape(ovalShape(25, 15, 360));
    g.SetCrib(ovalShape(30, 30, 360));
  }
  void draw() {
    g.clear("B");
    g.DrawCoorSys();
    g.DrawShape();
    g.DrawCrib();
    g.DrawAllDrillHoles({{-20, 3, -20, 3, 2},
                         {-20, -3, -20, -3, 2},
                         {20, 3, 22, 3, 1.6},
                         {20, -3, 22, -3, 1.6},
                         {0, 12, 0, 12, 1},
                         {0, -12, 0, -12, 1}},
                        true);
  }
  std::shared_ptr<orv::ui::ScreenSpace> space = std::make_shared<orv::ui::ScreenSpace>(QSize(300, 300), 96);
  Graphic g;
};

void BM_DrawOneSidePicture(benchmark::State& state) {
  Picture p;
  for (auto _ : state) {
    p.draw();
    benchmark::DoNotOptimize(p.space->backing().constBits());
  }
}
BENCHMARK(BM_DrawOneSidePicture)->Unit(benchmark::kMillisecond)->Iterations(orv::bench::iterations(200));

void BM_RepaintOneSidePicture(benchmark::State& state) {
  Picture p;
  p.draw();
  for (auto _ : state) {
    p.g.repaint();
    benchmark::DoNotOptimize(p.space->backing().constBits());
  }
}
BENCHMARK(BM_RepaintOneSidePicture)->Unit(benchmark::kMillisecond)->Iterations(orv::bench::iterations(200));

// The order sheets and the shape page prepare and draw the details of both
// lenses on every redraw.
void BM_DetailsOfBothLenses(benchmark::State& state) {
  auto order = std::make_shared<orv::order::Order_Header>();
  order->oSideR = std::make_shared<orv::order::Order_Side>();
  order->oSideL = std::make_shared<orv::order::Order_Side>();
  order->oSideR->lOrder = order->oSideL->lOrder = true;
  order->oForm = std::make_shared<orv::shape::records::Form_Header>();
  order->oForm->oSideR = std::make_shared<orv::shape::records::Form_Side>();
  order->oForm->oSideL = std::make_shared<orv::shape::records::Form_Side>();
  orv::catalogue::LensProduct product("R");
  product.cGroup = "3";
  product.aBCSG = Value::newArray({0.0, 4.0}).array();
  product.aBCNRP = Value::newArray({2.5, -14.0}).array();
  product.aBCDRP = Value::newArray({0.0, 8.0}).array();
  auto space = std::make_shared<orv::ui::ScreenSpace>(QSize(600, 300), 96);
  Graphic g;
  g.oPS = space;
  g.cSide = "B";
  g.aSize = {600, 300};
  g.create();
  g.SetShape(Value::newArray({ovalShape(25, 15, 360), ovalShape(25, 15, 360)}), "B", 66);
  for (auto _ : state) {
    const Value right = orv::ui::drawing::prepareDetail(*order, nullptr, nullptr, nullptr, product, "R");
    const Value left = orv::ui::drawing::prepareDetail(*order, nullptr, nullptr, nullptr, product, "L");
    benchmark::DoNotOptimize(g.DrawDetail(Value::newArray({right, left})));
  }
}
BENCHMARK(BM_DetailsOfBothLenses)->Unit(benchmark::kMillisecond)->Iterations(orv::bench::iterations(200));

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
