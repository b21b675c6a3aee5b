// dBase engine speed on a table of a million records with two indexes:
// appending (with both indexes kept current), random seeks, and skipping in
// index order (with the memory the process holds before and after).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "Smoke.h"
#include "platform/dbf/WorkArea.h"

using namespace orv::platform::dbf;
using orv::platform::Value;

namespace {

const uint32_t kRecords = orv::bench::sized<uint32_t>(1000000, 2000);

// The table files (some 150 MB) go when the program ends.
struct BenchFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("orv-bench-dbf-" + std::to_string(::getpid()));
  BenchFolder() { std::filesystem::create_directories(path); }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& folder() {
  static BenchFolder f;
  return f.path;
}

std::string orderNumber(uint32_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "K%07u", (n * 7919u) % 10000019u);
  return buf;
}

std::unique_ptr<WorkArea> openTable(bool exclusive = true) {
  OpenOptions o;
  o.exclusive = exclusive;
  auto t = WorkArea::open(folder() / "bench.dbf", "BENCH", o, nullptr, nullptr);
  if (t && t->indexCount() == 0) {
    t->openIndex(folder() / "ordno.ntx");
    t->openIndex(folder() / "cust.ntx");
  }
  return t;
}

bool gBuilt = false;

// Appends the records; returns the open table.
std::unique_ptr<WorkArea> buildTable(benchmark::State* state) {
  std::filesystem::remove(folder() / "bench.dbf");
  std::filesystem::remove(folder() / "bench.dbt");
  createTable(folder() / "bench.dbf",
              {{"ORDNO", 'C', 10, 0}, {"CUST", 'C', 20, 0}, {"SPH", 'N', 6, 2}, {"RUSH", 'L', 1, 0}},
              nullptr);
  OpenOptions o;
  o.exclusive = true;
  auto t = WorkArea::open(folder() / "bench.dbf", "BENCH", o, nullptr, nullptr);
  t->createIndex(folder() / "ordno.ntx", "ORDNO", "ORDNO");
  t->createIndex(folder() / "cust.ntx", "CUST", "UPPER(CUST)+STR(SPH,6,2)");
  for (uint32_t n = 1; n <= kRecords; ++n) {
    t->appendBlank();
    t->put(0, Value(orderNumber(n)));
    t->put(1, Value("Customer " + std::to_string(n % 9973)));
    t->put(2, Value((static_cast<int>(n % 41) - 20) * 0.25));  // -5.00 ... 5.00
    t->put(3, Value(n % 3 == 0));
  }
  t->commit();
  gBuilt = true;
  if (state) state->SetItemsProcessed(kRecords);
  return t;
}

void ensureTable() {
  if (!gBuilt) buildTable(nullptr);
  setHideDeleted(true);  // as the program runs: every record read is checked
}

long residentKb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Read system calls so far (pread included), to count them per step.
long readCalls() {
  std::ifstream in("/proc/self/io");
  std::string name;
  long value = 0;
  while (in >> name >> value)
    if (name == "syscr:") return value;
  return 0;
}

void BM_DbfAppendWithTwoIndexes(benchmark::State& state) {
  for (auto _ : state) buildTable(&state);
}
BENCHMARK(BM_DbfAppendWithTwoIndexes)->Iterations(1)->Unit(benchmark::kMillisecond);

// Argument 1: as the program's tables are open, shared, so every seek takes
// the index's read lock and checks for changes by others; 0: exclusive.
void BM_DbfSeekRandom(benchmark::State& state) {
  ensureTable();
  auto t = openTable(state.range(0) == 0);
  t->setOrder(1);
  std::mt19937 rng(7);
  std::uniform_int_distribution<uint32_t> pick(1, kRecords);
  uint64_t found = 0;
  for (auto _ : state) {
    for (uint32_t i = 0; i < kRecords; ++i) found += t->seek(Value(orderNumber(pick(rng))));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
  state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_DbfSeekRandom)->ArgName("shared")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Argument hide_deleted 1: deleted records hidden, as the program runs, so
// each step needs the record's deleted flag; 0: a walk that reads no field.
void BM_DbfSkipInIndexOrder(benchmark::State& state) {
  ensureTable();
  setHideDeleted(state.range(0) != 0);
  auto t = openTable();
  t->setOrder(2);
  const long before = residentKb();
  const long readsBefore = readCalls();
  uint64_t visited = 0;
  for (auto _ : state) {
    for (bool more = t->goTop(); more; more = t->skip()) ++visited;
  }
  state.SetItemsProcessed(int64_t(visited));
  state.counters["rss_growth_kb"] = double(residentKb() - before);
  state.counters["reads_per_step"] = double(readCalls() - readsBefore) / double(visited);
  setHideDeleted(true);
}
BENCHMARK(BM_DbfSkipInIndexOrder)
    ->ArgName("hide_deleted")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// As the program's tables are open: shared, so every step takes the index's
// read lock and checks for changes by others.
void BM_DbfSkipSharedInIndexOrder(benchmark::State& state) {
  ensureTable();
  setHideDeleted(state.range(0) != 0);
  auto t = openTable(false);
  t->setOrder(2);
  const long readsBefore = readCalls();
  uint64_t visited = 0;
  for (auto _ : state) {
    for (bool more = t->goTop(); more; more = t->skip()) ++visited;
  }
  state.SetItemsProcessed(int64_t(visited));
  state.counters["reads_per_step"] = double(readCalls() - readsBefore) / double(visited);
  setHideDeleted(true);
}
BENCHMARK(BM_DbfSkipSharedInIndexOrder)
    ->ArgName("hide_deleted")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Building an index over the million records, as createIndex, reindex and
// pack do: keys from the records, sorted, pages written.
void BM_DbfCreateIndex(benchmark::State& state) {
  ensureTable();
  for (auto _ : state) {
    auto t = openTable();
    t->createIndex(folder() / "build.ntx", "BUILD", "UPPER(CUST)+STR(SPH,6,2)");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_DbfCreateIndex)->Iterations(orv::bench::iterations(2))->Unit(benchmark::kMillisecond);

}  // namespace
