// Shape resampling and measures: every order load and check runs them on the
// order's shapes (3600 points from the finer tracers, 4800 from some).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "shape/geometry/ShapeAdaptation.h"
#include "shape/geometry/ShapeInterpolation.h"
#include "shape/geometry/ShapeMeasures.h"

namespace {

using namespace orv::shape::geometry;

// A frame-like contour: an ellipse with a slight bulge, in the normal form.
PolarShape frameShape(int n) {
  PolarShape s;
  for (int i = 0; i < n; ++i) {
    const double a = 360.0 * i / n, t = a * std::numbers::pi / 180;
    const double r = 26 * 19 / std::hypot(19 * std::cos(t), 26 * std::sin(t)) + 0.8 * std::sin(3 * t);
    s.push_back({a, r});
  }
  return s;
}

void BM_Interpolation360To3600(benchmark::State& state) {
  const PolarShape in = frameShape(360);
  PolarShape out;
  for (auto _ : state) benchmark::DoNotOptimize(Interpolation(360, 3600, in, out));
}
BENCHMARK(BM_Interpolation360To3600);

void BM_Interpolation4800To360(benchmark::State& state) {
  const PolarShape in = frameShape(4800);
  PolarShape out;
  for (auto _ : state) benchmark::DoNotOptimize(Interpolation(4800, 360, in, out));
}
BENCHMARK(BM_Interpolation4800To360);

void BM_Box3600(benchmark::State& state) {
  const PolarShape s = frameShape(3600);
  for (auto _ : state) benchmark::DoNotOptimize(boxOf(s));
}
BENCHMARK(BM_Box3600);

void BM_Circumference3600(benchmark::State& state) {
  const PolarShape s = frameShape(3600);
  for (auto _ : state) benchmark::DoNotOptimize(CALCCIRCUMFERENCE(s));
}
BENCHMARK(BM_Circumference3600);

void BM_AdaptShape360(benchmark::State& state) {
  const PolarShape s = frameShape(360);
  PolarShape crib;
  for (auto _ : state) benchmark::DoNotOptimize(ADAPTSHAPE("O", s, 50, 10, crib));
}
BENCHMARK(BM_AdaptShape360);

}  // namespace
