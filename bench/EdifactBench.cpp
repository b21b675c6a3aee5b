// Cutting a large EDIFACT interchange into orders and their lens lines: the
// import reads files of thousands of orders, so the cut must stay linear in
// the segments.
#include <benchmark/benchmark.h>

#include <string>

#include "formats/edifact/EdiOrder.h"
#include "formats/edifact/EdiSegments.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"

namespace {

using namespace orv::formats::edifact;

std::string interchange(int orders) {
  std::string text = "UNA:+.? 'UNB+UNOW:5+00000000000:12+00000000000:12+260102:0304+TSL001+PW:BB'";
  for (int i = 1; i <= orders; ++i) {
    text += "UNH+A001+ORDERS:D:V1.0:UN:DETS01'BGM+220+12345'DTM+137:202601020304:203'NAD+BY+12345::91+++++'";
    for (const char* side : {"R", "L"})
      text += std::string("LIN+1'QTY+21:1'FTX+AAA+1++GLA*ABC*") + side +
              "*6570*-125*-50*5*200****<:DEZ*0**0*******0000<:DIV*0000*R6570X***X**<'"
              "FTX+AAA+1++KOM*remark<:KOM*<:KOM*<:KOM*<'";
    text += "RFF+CR:REF" + std::to_string(i) + "'UNS+S'UNT+15+A001'";
  }
  return text + "UNZ+001+TSL001'";
}

void BM_EdifactCutAndLines(benchmark::State& state) {
  const std::string text = interchange(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Delimiters d;
    const EdiCut cut = getEdiOrder(GETDELIMITER(text, d), d);
    Segments right, left;
    for (const Segments& order : cut.orders) getEdiLine(order, right, left, d.element);
    benchmark::DoNotOptimize(right);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EdifactCutAndLines)->Arg(10000)->Unit(benchmark::kMillisecond);

// The import's whole path: cut, then each order cleared and read. Items per
// second are orders per second (the target is at least 2,000).
void BM_EdifactCutAndRead(benchmark::State& state) {
  const std::string text = interchange(static_cast<int>(state.range(0)));
  auto order = orv::order::Order_Header::create();
  for (auto _ : state) {
    Delimiters d;
    const EdiCut cut = getEdiOrder(GETDELIMITER(text, d), d);
    for (std::size_t i = 0; i < cut.orders.size(); ++i) {
      order->clear();
      readEdiOrder(*order, cut.orders[i], cut.head, cut.refs[i], d);
    }
    benchmark::DoNotOptimize(order->oSideR->nSphere);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EdifactCutAndRead)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
