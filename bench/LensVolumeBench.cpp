// The meshed volume and the surface grid each evaluate the thickness
// thousands of times for one lens.
#include <benchmark/benchmark.h>

#include <memory>

#include "optics/LensVolume.h"
#include "optics/SurfaceGrid.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace {

using orv::platform::Value;

class Bench_VolumeSide : public orv::platform::Object {
  ORV_OBJECT(Bench_VolumeSide)
 public:
  Value CTHICK{"2.0"}, VQ_FRNT{"100"}, VQ_SURFACE1{"SP"}, VQ_SURFACE2{"SP"}, VQ_GBASEX{"-5"}, VQ_GCROSX{"-5"},
      LIND{"1.5"};
};

const orv::platform::ClassInfo& Bench_VolumeSide::staticClassInfo() {
  static const orv::platform::ClassInfo info =
      orv::platform::ClassBuilder<Bench_VolumeSide>("Bench_VolumeSide")
          .member("CTHICK", &Bench_VolumeSide::CTHICK)
          .member("VQ_FRNT", &Bench_VolumeSide::VQ_FRNT)
          .member("VQ_SURFACE1", &Bench_VolumeSide::VQ_SURFACE1)
          .member("VQ_SURFACE2", &Bench_VolumeSide::VQ_SURFACE2)
          .member("VQ_GBASEX", &Bench_VolumeSide::VQ_GBASEX)
          .member("VQ_GCROSX", &Bench_VolumeSide::VQ_GCROSX)
          .member("LIND", &Bench_VolumeSide::LIND)
          .build();
  return info;
}

class Bench_VolumeJob : public orv::platform::Object {
  ORV_OBJECT(Bench_VolumeJob)
 public:
  Value oSideR;
};

const orv::platform::ClassInfo& Bench_VolumeJob::staticClassInfo() {
  static const orv::platform::ClassInfo info = orv::platform::ClassBuilder<Bench_VolumeJob>("Bench_VolumeJob")
                                                   .member("oSideR", &Bench_VolumeJob::oSideR)
                                                   .build();
  return info;
}

// A spherical lens on a spherical back.
Value sphericalJob() {
  auto job = std::make_shared<Bench_VolumeJob>();
  job->oSideR = Value(std::make_shared<Bench_VolumeSide>());
  return Value(job);
}

void BM_MeshedLensVolume(benchmark::State& state) {
  const Value job = sphericalJob();
  orv::platform::Array shape;
  for (int i = 0; i < 360; ++i) shape.push_back(Value::newArray({static_cast<double>(i), 30.0}));
  const Value shapeValue = Value::newArray(shape);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        orv::optics::LENSVOLUME_B(Value(), job, "R", shapeValue, Value(), Value(), Value()));
}
BENCHMARK(BM_MeshedLensVolume)->Unit(benchmark::kMillisecond);

// The back heights of a 60 mm grid: 61 × 61 points.
void BM_SurfaceGrid(benchmark::State& state) {
  const Value job = sphericalJob();
  for (auto _ : state)
    benchmark::DoNotOptimize(orv::optics::GENERATESURFACE(Value(), job, "R", "B", 60, Value(), Value()));
}
BENCHMARK(BM_SurfaceGrid)->Unit(benchmark::kMillisecond);

}  // namespace
