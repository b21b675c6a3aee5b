#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/runtime/Expression.h"

using namespace orv::platform;

namespace {

// Fields of a current record, as the DBF engine offers them.
class Record : public NameResolver {
 public:
  Value cust = std::string("Customer 17                   ");
  Value sph = -1.25;
  Value code = std::string("-3.5  ");
  int bind(std::string_view, std::string_view name) override {
    if (name == "CUST") return 0;
    if (name == "SPH") return 1;
    if (name == "CODE") return 2;
    return -1;
  }
  Value get(int slot) override { return slot == 0 ? cust : slot == 1 ? sph : code; }
};

const char* kKey = "UPPER(CUST)+STR(SPH,6,2)";

}  // namespace

static void BM_CompileIndexKey(benchmark::State& state) {
  Record rec;
  for (auto _ : state) benchmark::DoNotOptimize(Expression::compile(kKey, &rec));
}
BENCHMARK(BM_CompileIndexKey);

static void BM_EvaluateIndexKey(benchmark::State& state) {
  Record rec;
  const Expression key = Expression::compile(kKey, &rec);
  double sph = -5;
  for (auto _ : state) {
    rec.sph = sph;
    sph = sph > 5 ? -5 : sph + 0.25;
    benchmark::DoNotOptimize(key.evaluate());
  }
}
BENCHMARK(BM_EvaluateIndexKey);

static void BM_EvaluateFilter(benchmark::State& state) {
  Record rec;
  const Expression filter = Expression::compile("SPH < 0 .AND. 'CUSTOMER 1' $ UPPER(CUST)", &rec);
  for (auto _ : state) benchmark::DoNotOptimize(filter.evaluate());
}
BENCHMARK(BM_EvaluateFilter);

// A key of numbers read from a text, whose widths come with their values.
static void BM_EvaluateTextNumberKey(benchmark::State& state) {
  Record rec;
  const Expression key = Expression::compile("STR(VAL(CODE))+STR(INT(VAL(CODE)))+STR(ABS(SPH),6,2)", &rec);
  for (auto _ : state) benchmark::DoNotOptimize(key.evaluate());
}
BENCHMARK(BM_EvaluateTextNumberKey);
