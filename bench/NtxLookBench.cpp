// What a shared holder's index lock costs where nothing changes: seeks on
// an index fresh from our build (a catalogue's, never updated since) and
// on one our update reached, walks by skip either way, and the first key
// write after a build; and what a shared user's appends cost, each one an
// update of the index under its lock. The
// source uses only the work area's interface, so the same file built
// against an earlier engine compares the two in one run (old and new
// binaries alternating).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Smoke.h"
#include "platform/dbf/WorkArea.h"

using namespace orv::platform::dbf;
using orv::platform::Value;

namespace {

const uint32_t kRecords = orv::bench::sized<uint32_t>(20000, 300);

// The table and index files go when the program ends.
const std::filesystem::path& folder() {
  static const std::filesystem::path path = [] {
    auto p = std::filesystem::temp_directory_path() / ("orv-bench-ntxlook-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder(), ec);
    });
    return p;
  }();
  return path;
}

// Codes scattered over the key range in record order.
std::string code(uint32_t n) { return "C" + std::to_string(1000000 + (n * 7919u) % 8999999u); }

std::unique_ptr<WorkArea> open(bool exclusive) {
  OpenOptions o;
  o.exclusive = exclusive;
  return WorkArea::open(folder() / "look.dbf", "LOOK", o, nullptr, nullptr);
}

// The table, its index built anew by a shared user (as a first start or a
// reindex builds it), and a shared holder of that index.
std::unique_ptr<WorkArea> freshlyBuilt() {
  static bool made = false;
  if (!made) {
    createTable(folder() / "look.dbf", {{"CODE", 'C', 10, 0}}, nullptr);
    auto t = open(true);
    for (uint32_t n = 1; t && n <= kRecords; ++n)
      if (t->appendBlank() != DbfStatus::Ok || !t->put("CODE", Value(code(n)))) return nullptr;
    made = true;
  }
  std::filesystem::remove(folder() / "code.ntx");
  {
    auto builder = open(false);
    if (!builder || !builder->createIndex(folder() / "code.ntx", "CODE", "CODE")) return nullptr;
  }
  auto holder = open(false);
  if (!holder || !holder->openIndex(folder() / "code.ntx")) return nullptr;
  holder->setOrder(1);
  return holder;
}

bool writeKey(WorkArea& t, uint32_t record, const std::string& key) {
  const bool ok = t.gotoRecord(record) && t.lockRecord(record) == DbfStatus::Ok &&
                  t.put("CODE", Value(key)) && t.commit();
  t.unlockRecord(record);
  return ok;
}

void seeks(benchmark::State& state, bool updatedFirst) {
  auto t = freshlyBuilt();
  if (!t || (updatedFirst && !writeKey(*t, 1, code(1)))) {
    state.SkipWithError("the table or its index could not be made");
    return;
  }
  uint32_t n = 0, found = 0;
  for (auto _ : state) {
    n = n % kRecords + 1;
    found += t->seek(Value(code((n * 613u) % kRecords + 1))) ? 1 : 0;
  }
  if (found != state.iterations()) state.SkipWithError("a seek missed");
}

void BM_NtxSharedSeekFreshBuild(benchmark::State& state) { seeks(state, false); }
BENCHMARK(BM_NtxSharedSeekFreshBuild)->Iterations(orv::bench::iterations(50000));

void BM_NtxSharedSeekAfterOurUpdate(benchmark::State& state) { seeks(state, true); }
BENCHMARK(BM_NtxSharedSeekAfterOurUpdate)->Iterations(orv::bench::iterations(50000));

// A whole walk of the shared index by single skips, as a list reads it.
void walks(benchmark::State& state, bool forward) {
  auto t = freshlyBuilt();
  if (!t) {
    state.SkipWithError("the table or its index could not be made");
    return;
  }
  uint32_t short_ = 0;
  for (auto _ : state) {
    uint32_t seen = 0;
    for (bool on = forward ? t->goTop() : t->goBottom(); on && !(forward ? t->eof() : t->bof());
         on = t->skip(forward ? 1 : -1))
      ++seen;
    if (seen != kRecords) ++short_;
  }
  if (short_) state.SkipWithError("a walk ended short");
}

void BM_NtxSharedWalkForward(benchmark::State& state) { walks(state, true); }
BENCHMARK(BM_NtxSharedWalkForward)->Iterations(orv::bench::iterations(40))->Unit(benchmark::kMillisecond);

void BM_NtxSharedWalkBackward(benchmark::State& state) { walks(state, false); }
BENCHMARK(BM_NtxSharedWalkBackward)->Iterations(orv::bench::iterations(40))->Unit(benchmark::kMillisecond);

// Each round builds the index anew, then writes one key: the write is timed.
void BM_NtxFirstKeyWriteAfterBuild(benchmark::State& state) {
  uint32_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto t = freshlyBuilt();
    state.ResumeTiming();
    ++round;
    if (!t || !writeKey(*t, 1 + round % kRecords, code(kRecords + round))) {
      state.SkipWithError("the key could not be written");
      return;
    }
  }
}
BENCHMARK(BM_NtxFirstKeyWriteAfterBuild)
    ->Iterations(orv::bench::iterations(40))
    ->Unit(benchmark::kMicrosecond);

// Appends one record each, as a store appends one, with its key: 10,000
// updates of the shared index, each under its own lock.
void BM_NtxSharedAppend(benchmark::State& state) {
  auto t = freshlyBuilt();
  if (!t) {
    state.SkipWithError("the table or its index could not be made");
    return;
  }
  uint32_t n = kRecords;
  for (auto _ : state) {
    ++n;
    const bool ok = t->appendRecord({{0, Value(code(n))}}) == DbfStatus::Ok && t->commit(false);
    t->unlockRecord(t->recno());
    if (!ok) {
      state.SkipWithError("a record could not be appended");
      return;
    }
  }
}
BENCHMARK(BM_NtxSharedAppend)->Iterations(orv::bench::iterations(10000))->Unit(benchmark::kMicrosecond);

}  // namespace
