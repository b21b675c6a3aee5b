// Opening the price window for an order with 20 priced lines: layout,
// settings, rows, sums and size (what the user waits for after the price
// button).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "GuiBenchMain.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/Value.h"
#include "ui/Runtime.h"
#include "windows/prices/ProdPrice.h"

namespace {

using orv::platform::Value;

struct Both : orv::windows::prices::PriceOpener {
  bool rightTicked() const override { return true; }
  bool leftTicked() const override { return true; }
};

void priceSide(orv::order::Order_Side& side, int lines) {
  side.lOrder = true;
  side.aProd = std::make_shared<orv::platform::Array>();
  side.aPrice = std::make_shared<orv::platform::Array>();
  for (int k = 1; k <= lines; ++k) {
    side.aProd->push_back(Value::newArray({"C" + std::to_string(k), "3", "Line " + std::to_string(k)}));
    side.aPrice->push_back(Value::newArray({1.0 * k, 2.0 * k, 3.0 * k, 4.0 * k, 5.0 * k, 6.0 * k}));
  }
}

void BM_PriceWindowOpen20Lines(benchmark::State& state) {
  auto order = orv::order::Order_Header::create();
  order->clear();
  priceSide(*order->oSideR, 10);
  priceSide(*order->oSideL, 10);
  const Both opener;
  for (auto _ : state) {
    orv::windows::prices::ProdPrice window;
    window.oOrder = order;
    window.oLensDlg = &opener;
    window.create();
    benchmark::DoNotOptimize(window.SUM1);
  }
}
BENCHMARK(BM_PriceWindowOpen20Lines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return orv::bench::runWindowBenchmarks(argc, argv); }
