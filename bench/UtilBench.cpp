// Catalogue files of 100,000 lines into a table, and the table sort by three keys.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "Smoke.h"
#include "util/Arrays.h"
#include "util/FixedWidthFile.h"

using orv::platform::Array;
using orv::platform::Value;

namespace {

const int kRows = orv::bench::sized(100000, 500);

std::filesystem::path catalogueFile() {
  static const std::filesystem::path path = [] {
    auto p = std::filesystem::temp_directory_path() / "orv-bench-catalogue.txt";
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    std::mt19937 rng(42);
    char line[128];
    for (int i = 0; i < kRows; ++i) {
      std::snprintf(line, sizeof line, "SUP%03u%-12s%10.2f%-20s~20240115%8u\r\n",
                    static_cast<unsigned>(rng() % 500), ("LENS" + std::to_string(rng() % 9999)).c_str(),
                    (rng() % 100000) / 100.0, "progressive#CRLF#hc", static_cast<unsigned>(rng() % 100000));
      out << line;
    }
    return p;
  }();
  return path;
}

const Array& fields() {
  static const Array f = {Value::newArray({"SUPPLIER", "C", 6}), Value::newArray({"CODE", "C", 12}),
                          Value::newArray({"PRICE", "N", 10}),   Value::newArray({"TEXT", "M", 40}),
                          Value::newArray({"DATE", "D", 8}),     Value::newArray({"STOCK", "N", 8})};
  return f;
}

void BM_FileToArray(benchmark::State& state) {
  std::string file = catalogueFile().string();
  for (auto _ : state) {
    Array table;
    orv::util::FILETOARRAY(table, file, fields());
    benchmark::DoNotOptimize(table.size());
  }
}
BENCHMARK(BM_FileToArray)->Unit(benchmark::kMillisecond);

void BM_SortByThreeKeys(benchmark::State& state) {
  Array source;
  orv::util::FILETOARRAY(source, catalogueFile().string(), fields());
  for (auto _ : state) {
    state.PauseTiming();
    Array table = source;
    state.ResumeTiming();
    std::vector<double> perm;
    orv::util::ASORTALL(table, {{1, false}, {3, true}, {2, false}}, &perm);
    benchmark::DoNotOptimize(perm.data());
  }
}
BENCHMARK(BM_SortByThreeKeys)->Unit(benchmark::kMillisecond);

}  // namespace
