// Thickness at a point: the volume, grid and edge loops call it thousands of
// times per lens, on a description read once, and settings call it by name.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "optics/EdgeThickness.h"
#include "optics/LensDescription.h"
#include "optics/OpticsFunctions.h"
#include "optics/SurfaceTable.h"
#include "optics/Thickness.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"

namespace {

using orv::platform::Value;

class Bench_Side : public orv::platform::Object {
  ORV_OBJECT(Bench_Side)
 public:
  Value CTHICK{"2.0"}, VQ_FRNT{"100"}, VQ_SURFACE1{"SP"}, VQ_SURFACE2{"SP"}, VQ_GBASEX{"-5"}, VQ_GCROSX{"-7"},
      LIND{"1.5"}, SPH{"2"}, CYL{"-1"}, AX{"30"}, VQ_APPROX, VQ_GPRVM{"0.5"}, VQ_GPRVA{"20"}, VQ_REFSAG,
      aSThk;
};

const orv::platform::ClassInfo& Bench_Side::staticClassInfo() {
  static const orv::platform::ClassInfo info = orv::platform::ClassBuilder<Bench_Side>("Bench_Side")
                                                   .member("CTHICK", &Bench_Side::CTHICK)
                                                   .member("VQ_FRNT", &Bench_Side::VQ_FRNT)
                                                   .member("VQ_SURFACE1", &Bench_Side::VQ_SURFACE1)
                                                   .member("VQ_SURFACE2", &Bench_Side::VQ_SURFACE2)
                                                   .member("VQ_GBASEX", &Bench_Side::VQ_GBASEX)
                                                   .member("VQ_GCROSX", &Bench_Side::VQ_GCROSX)
                                                   .member("LIND", &Bench_Side::LIND)
                                                   .member("SPH", &Bench_Side::SPH)
                                                   .member("CYL", &Bench_Side::CYL)
                                                   .member("AX", &Bench_Side::AX)
                                                   .member("VQ_APPROX", &Bench_Side::VQ_APPROX)
                                                   .member("VQ_GPRVM", &Bench_Side::VQ_GPRVM)
                                                   .member("VQ_GPRVA", &Bench_Side::VQ_GPRVA)
                                                   .member("VQ_REFSAG", &Bench_Side::VQ_REFSAG)
                                                   .member("aSThk", &Bench_Side::aSThk)
                                                   .build();
  return info;
}

class Bench_Job : public orv::platform::Object {
  ORV_OBJECT(Bench_Job)
 public:
  Value oSideR;
};

const orv::platform::ClassInfo& Bench_Job::staticClassInfo() {
  static const orv::platform::ClassInfo info =
      orv::platform::ClassBuilder<Bench_Job>("Bench_Job").member("oSideR", &Bench_Job::oSideR).build();
  return info;
}

// 0: spherical front on a spherical back, 1: toric front, 2: approximated asphere, 3: progressive from
// a full sag table; 1 to 3 on a toric back.
Value benchJob(int kind) {
  auto side = std::make_shared<Bench_Side>();
  if (kind == 0) side->VQ_GCROSX = Value("-5");
  if (kind == 1) {
    side->VQ_SURFACE1 = Value("TO");
    side->VQ_SURFACE2 = Value("SP");
  }
  if (kind == 2) {
    side->VQ_SURFACE1 = Value("AS");
    side->VQ_APPROX = Value("10");
  }
  if (kind == 3) {
    side->VQ_SURFACE1 = Value("PR");
    side->VQ_REFSAG = Value("PR1");
  }
  auto job = std::make_shared<Bench_Job>();
  job->oSideR = Value(side);
  return Value(job);
}

// Every 5 degrees, rings of 0 to 70 mm, sampled from a 100 mm sphere tilted a little with the angle.
Value sagTable() {
  orv::data::RecordRows rows;
  for (int angle = 0; angle < 360; angle += 5)
    for (double dia = 0; dia <= 70; dia += 5) {
      const double r = dia / 2;
      const double sag = (100 - std::sqrt(100 * 100 - r * r)) * (1 + angle / 3600.0);
      rows.push_back({dia, static_cast<double>(angle), std::exp(sag / 10)});
    }
  return Value(std::make_shared<orv::optics::SurfaceTable>(std::vector<std::string>{"Dia", "Angle", "Depth"},
                                                           std::move(rows)));
}

void BM_LensThicknessOnDescription(benchmark::State& state) {
  const Value job = benchJob(static_cast<int>(state.range(0)));
  const Value side = orv::platform::getMember(job, "oSideR").value;
  const orv::optics::LensDescription lens = orv::optics::readLens(side);
  const Value none;
  const Value table = sagTable();
  // A loop over many points reads the settings once.
  const orv::optics::SagContext ctx{&none, &job, &table, "R", true};
  double angle = 0;
  for (auto _ : state) {
    orv::optics::Sags sags;
    benchmark::DoNotOptimize(orv::optics::lensThickness(lens, angle, 25.0, ctx, none, sags));
    angle = angle >= 359 ? 0 : angle + 1;
  }
}
BENCHMARK(BM_LensThicknessOnDescription)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

void BM_LensThicknessByName(benchmark::State& state) {
  orv::platform::FunctionRegistry registry;
  orv::optics::registerOpticsFunctions(registry);
  const Value job = benchJob(static_cast<int>(state.range(0)));
  const Value point = Value::newArray({47.0, 25.0});
  const Value table = sagTable();
  Value sags = Value::newArray();
  for (auto _ : state) {
    orv::platform::ArgList args;
    args.add(Value()).add("").add("R").add(point).add(job).add(Value()).ref(sags).add(table);
    benchmark::DoNotOptimize(registry.call("LTHICK", args));
  }
}
BENCHMARK(BM_LensThicknessByName)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// The edge along a traced shape of 3600 points, as every lens of every
// calculation pass measures it.
void BM_EdgeThicknessAlongShape(benchmark::State& state) {
  const Value job = benchJob(static_cast<int>(state.range(0)));
  const Value table = sagTable();
  orv::platform::Array shape;
  for (int i = 0; i < 3600; ++i) {
    const double t = i / 10.0 * 3.141592653589793 / 180;
    shape.push_back(Value::newArray({i / 10.0, 25 * 18 / std::hypot(18 * std::cos(t), 25 * std::sin(t))}));
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(
        orv::optics::EVAL_EDGETHK(Value(), "S", job, "R", shape, Value(), table, Value()));
}
BENCHMARK(BM_EdgeThicknessAlongShape)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
