// The VCA record writer: order records and complete records per second
// (target: at least 5,000 order records a second), and binary shape blocks.
#include <benchmark/benchmark.h>

#include <cmath>

#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaShapeBlock.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace {

using orv::formats::vca::VCA_Header;
using orv::platform::Array;
using orv::platform::Value;

orv::shape::geometry::PolarShape oval(int n) {
  orv::shape::geometry::PolarShape s;
  for (int i = 0; i < n; ++i) {
    const double a = 360.0 * i / n;
    s.push_back({a, 22.0 + 4.0 * std::cos(2.0 * a * M_PI / 180.0)});
  }
  return s;
}

std::shared_ptr<VCA_Header> filledRecord() {
  auto h = VCA_Header::create();
  for (std::size_t i = 0; i < h->labels.size(); ++i) h->labels.at(i) = "12.50";
  for (const auto& s : {h->oSideR, h->oSideL}) {
    for (std::size_t i = 0; i < s->labels.size(); ++i) s->labels.at(i) = "-2.25";
    s->labels["VQ_TCTEXTE"] = "";
  }
  auto points = std::make_shared<Array>();
  for (const auto& p : oval(360))
    points->emplace_back(std::make_shared<Array>(Array{Value(p.angle), Value(p.radius)}));
  h->oTracerConvert->aTrcR = points;
  h->oTracerConvert->aTrcL = points;
  h->lForm = true;
  return h;
}

void BM_VcaWriteOrderRecord(benchmark::State& state) {
  auto h = filledRecord();
  for (auto _ : state) benchmark::DoNotOptimize(h->GenerateVCA(nullptr, "ORDER"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VcaWriteOrderRecord);

void BM_VcaWriteCompleteRecord(benchmark::State& state) {
  auto h = filledRecord();
  for (auto _ : state) benchmark::DoNotOptimize(h->GenerateVCA());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VcaWriteCompleteRecord);

// Format 2 and 3 blocks of 1,000 points for both sides.
void BM_VcaBinaryShapeBlock(benchmark::State& state) {
  const auto shape = oval(1000);
  orv::formats::vca::ShapeParams p;
  p.format = static_cast<int>(state.range(0));
  p.radii = 1000;
  p.side = "B";
  for (auto _ : state) benchmark::DoNotOptimize(orv::formats::vca::generateVcaShape(shape, shape, p));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VcaBinaryShapeBlock)->Arg(2)->Arg(3);

}  // namespace
