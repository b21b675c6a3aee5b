// Tracer conversion: a shape is decoded wherever an order is shown, checked
// or printed, most often a Nidek record resampled to 360 points; format
// detection runs on every shape that arrives without a type code.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "config/CipherKey.h"
#include "shape/geometry/PolarShape.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace {

using orv::platform::Array;
using orv::shape::tracer::VQ_TracerConvert;

// A frame-like contour of 3600 points, written as a Nidek record.
std::string nidekHex(const char* framing) {
  orv::shape::geometry::PolarShape s;
  for (int i = 0; i < 3600; ++i) {
    const double a = i / 10.0, t = a * std::numbers::pi / 180;
    s.push_back({a, 26 * 19 / std::hypot(19 * std::cos(t), 26 * std::sin(t)) + 0.8 * std::sin(3 * t)});
  }
  VQ_TracerConvert t;
  t.SetTracerString(orv::shape::geometry::shapeValue(s), "ARRNAT");
  Array r, l;
  return orv::config::bytesToHex(t.Convert("NDK", framing, 0, r, l).at(0).text());
}

void BM_NidekLoadAndConvert360(benchmark::State& state) {
  const std::string hex = nidekHex("RS2");
  VQ_TracerConvert t;
  Array r, l;
  for (auto _ : state) {
    t.SetTracerString(hex, "NDKNAT");
    benchmark::DoNotOptimize(t.Convert("ARR", "0", 360, r, l));
  }
}
BENCHMARK(BM_NidekLoadAndConvert360)->Unit(benchmark::kMicrosecond);

// One record per family that detection tells apart, in the order of its rules.
const std::vector<std::string>& familyRecords() {
  static const std::vector<std::string> records = [] {
    std::string tableau;
    for (int i = 0; i < 360; ++i) tableau += "2500";
    return std::vector<std::string>{
        nidekHex("RS2"),
        nidekHex("LAN"),
        orv::config::bytesToHex("JOB=1\r\nTRCFMT=1;360;E;R;F\r\nR=2500;2500\r\n"),
        std::string(1850, '0'),
        std::string(7136, '0'),
        std::string(3408, '0'),
        std::string(38528, '0'),
        tableau,
    };
  }();
  return records;
}

void BM_TracerAnalyse(benchmark::State& state) {
  const std::string& record = familyRecords().at(static_cast<size_t>(state.range(0)));
  VQ_TracerConvert t;
  for (auto _ : state) benchmark::DoNotOptimize(t.TracerAnalyse(record));
}
BENCHMARK(BM_TracerAnalyse)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

}  // namespace
