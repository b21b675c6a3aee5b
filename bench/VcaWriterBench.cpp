// The VCA record writer: order records and complete records per second
// (target: at least 5,000 order records a second), and binary shape blocks.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// Every label filled, or (`labels` > 0) that many of each class, as a
// calculation record holds them.
std::shared_ptr<VCA_Header> filledRecord(std::size_t labels = 0) {
  auto h = VCA_Header::create();
  const auto count = [&](std::size_t all) { return labels ? std::min(labels, all) : all; };
  for (std::size_t i = 0; i < count(h->labels.size()); ++i) h->labels.at(i) = "12.50";
  for (const auto& s : {h->oSideR, h->oSideL}) {
    for (std::size_t i = 0; i < count(s->labels.size()); ++i) s->labels.at(i) = "-2.25";
    s->labels["VQ_TCTEXTE"] = "";
  }
  auto points = std::make_shared<Array>();
  for (const auto& p : oval(360))
    points->emplace_back(std::make_shared<Array>(Array{Value(p.angle), Value(p.radius)}));
  h->oTracerConvert->aTrcR = points;
  h->oTracerConvert->aTrcL = points;
  h->oTracerConvert->nValues = 360;
  h->lForm = true;
  return h;
}

void BM_VcaWriteOrderRecord(benchmark::State& state) {
  auto h = filledRecord();
  for (auto _ : state) benchmark::DoNotOptimize(h->GenerateVCA(nullptr, "ORDER"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VcaWriteOrderRecord);

// Records of other kinds: a frame shape and a calculated lens.
void BM_VcaWriteKindRecord(benchmark::State& state, const char* kind) {
  auto h = filledRecord();
  for (auto _ : state) benchmark::DoNotOptimize(h->GenerateVCA(nullptr, kind));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_VcaWriteKindRecord, shape, "SHAPE");
BENCHMARK_CAPTURE(BM_VcaWriteKindRecord, calc_prod, "CALC_PROD");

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

namespace {

// The reader: a complete record and an order record with a format 2 shape
// (target: at least 5,000 complete records a second). Argument: labels filled
// per class (0: every one of them, about 1,900 lines).
void BM_VcaReadCompleteRecord(benchmark::State& state) {
  const std::string text = filledRecord(static_cast<std::size_t>(state.range(0)))->GenerateVCA();
  for (auto _ : state) {
    auto h = VCA_Header::create();
    benchmark::DoNotOptimize(h->AnalyseVCA(text));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VcaReadCompleteRecord)->Arg(150)->Arg(0);

// The same record of 150 labels a class without its frame block: the lines
// alone, apart from the shape decoding the complete record includes.
void BM_VcaReadLabelsWithoutShape(benchmark::State& state) {
  auto record = filledRecord(150);
  record->lForm = false;
  const std::string text = record->GenerateVCA();
  for (auto _ : state) {
    auto h = VCA_Header::create();
    benchmark::DoNotOptimize(h->AnalyseVCA(text));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VcaReadLabelsWithoutShape);

void BM_VcaReadOrderWithShape(benchmark::State& state) {
  auto params = std::make_shared<Array>(Array{Value(2), Value(360), Value("B"), Value("F"), Value("E")});
  const std::string text = filledRecord()->GenerateVCA(nullptr, "ORDER", true, params);
  for (auto _ : state) {
    auto h = VCA_Header::create();
    benchmark::DoNotOptimize(h->AnalyseVCA(text));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VcaReadOrderWithShape);

}  // namespace
