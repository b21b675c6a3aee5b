// Seeks and skips on one table through two indexes of the same key: one our
// engine wrote and, when the folder holds it, one another engine wrote
// (compare-harbour.sh has Harbour write it and walk the same files). The
// table is opened shared with deleted records hidden, as the program runs.
// ORV_WALK_DIR names the folder (kept); without it a temporary one is made.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../Smoke.h"
#include "platform/dbf/WorkArea.h"

using namespace orv::platform::dbf;
using orv::platform::Value;

namespace {

const uint32_t kRecords = orv::bench::sized<uint32_t>(500000, 500);

const std::filesystem::path& folder() {
  static const std::filesystem::path path = [] {
    if (const char* given = std::getenv("ORV_WALK_DIR"); given && *given) return std::filesystem::path(given);
    auto p = std::filesystem::temp_directory_path() / ("orv-bench-walk-" + std::to_string(::getpid()));
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder(), ec);
    });
    return p;
  }();
  return path;
}

// Record n's key: unique, scattered over the key range in record order.
std::string key(uint32_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "K%07u", (n * 7919u) % 10000019u);
  return buf;
}

// The table and our index of it, made once.
bool made() {
  const std::filesystem::path dbf = folder() / "walk.dbf";
  if (std::filesystem::exists(dbf) && std::filesystem::exists(folder() / "ours.ntx")) return true;
  std::filesystem::create_directories(folder());
  std::filesystem::remove(dbf);
  if (!createTable(dbf, {{"ORDNO", 'C', 10, 0}, {"CUST", 'C', 20, 0}}, nullptr)) return false;
  OpenOptions o;
  o.exclusive = true;
  auto t = WorkArea::open(dbf, "WALK", o, nullptr, nullptr);
  for (uint32_t n = 1; t && n <= kRecords; ++n)
    if (t->appendBlank() != DbfStatus::Ok || !t->put(0, Value(key(n))) ||
        !t->put(1, Value("Customer " + std::to_string(n % 9973))))
      return false;
  return t && t->commit() && t->createIndex(folder() / "ours.ntx", "ORDNO", "ORDNO");
}

std::unique_ptr<WorkArea> openShared(const std::string& index) {
  OpenOptions o;
  o.exclusive = false;
  auto t = WorkArea::open(folder() / "walk.dbf", "WALK", o, nullptr, nullptr);
  if (t && !t->openIndex(folder() / index)) return nullptr;
  return t;
}

// Every record once, in a scattered order (the same stride the Harbour side takes).
void seeks(benchmark::State& state, const std::string& index) {
  auto t = made() ? openShared(index) : nullptr;
  if (!t) {
    state.SkipWithError("the table or its index could not be made");
    return;
  }
  uint64_t found = 0;
  for (auto _ : state)
    for (uint32_t i = 0; i < kRecords; ++i)
      found += t->seek(Value(key(static_cast<uint32_t>((uint64_t(i) * 104729u) % kRecords) + 1)));
  state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
  state.counters["records"] = double(found) / double(state.iterations());
}

// From the first key to the last.
void skips(benchmark::State& state, const std::string& index) {
  auto t = made() ? openShared(index) : nullptr;
  if (!t) {
    state.SkipWithError("the table or its index could not be made");
    return;
  }
  uint64_t visited = 0;
  for (auto _ : state)
    for (bool more = t->goTop(); more; more = t->skip()) ++visited;
  state.SetItemsProcessed(int64_t(visited));
  state.counters["records"] = double(visited) / double(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  setHideDeleted(true);
  // The files before any benchmark, so another engine can be given them.
  if (!made()) std::fprintf(stderr, "the table or its index could not be made in %s\n", folder().c_str());
  const auto iterations = orv::bench::iterations(3);
  for (const char* index : {"ours.ntx", "harbour.ntx"}) {
    // Another engine's index only where it was written.
    if (std::string(index) != "ours.ntx" && !std::filesystem::exists(folder() / index)) continue;
    benchmark::RegisterBenchmark((std::string("BM_WalkSeek/") + index).c_str(),
                                 [index](benchmark::State& s) { seeks(s, index); })
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_WalkSkip/") + index).c_str(),
                                 [index](benchmark::State& s) { skips(s, index); })
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
