// Changes of stored orders in the DBF order tables, each under its journal:
// 1,000 orders with both sides, a frame shape and 23 components, stored
// first (not timed), then OrderDbfResave: each loaded (not timed) and saved
// again over its stored copy; OrderDbfDelete: each deleted;
// OrderDbfLoadBesideJournal: each loaded while the JOURNAL folder the
// re-saves leave is there. Reports changes (or loads) per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "DbfOrders.h"
#include "Smoke.h"
#include "config/TIniFile.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/WorkAreas.h"
#include "shape/records/Form_Header.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;
using order::Order_Header;
using platform::Value;

const int kOrders = orv::bench::sized(1000, 10);
constexpr const char* kTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";

enum class Change { Resave, Delete, Load };

void runChanges(benchmark::State& state, Change change) {
  const fs::path folder = fs::temp_directory_path() / ("orv-bench-resave-" + std::to_string(::getpid()));
  const fs::path saved = fs::current_path();
  const order::OrderStorage& storage = order::dbfOrderStorage();
  {
    ScopedPub values;
    const bool hideSaved = platform::dbf::hideDeleted();
    platform::dbf::setHideDeleted(true);
    for (auto _ : state) {
      state.PauseTiming();
      bench::openFreshOrderTables(folder, *values, kTables);
      // A failure ends the run: the timing must not resume after it.
      const char* failed = nullptr;
      for (int n = 1; n <= kOrders && !failed; ++n)
        if (storage.save(*bench::dbfOrder(n)) != 0) failed = "store failed";
      auto o = Order_Header::create();
      // The folder a re-save leaves behind, as on any installation in use.
      if (!failed && change == Change::Load) {
        o->clear();
        if (storage.load(*o, order::OrderKey::of("1")) != 0 ||
            storage.save(*o, order::SaveOptions::overStored()))
          failed = "re-save failed";
      }
      for (int n = 1; n <= kOrders && !failed; ++n) {
        o->clear();
        const order::OrderKey key = order::OrderKey::of(std::to_string(n));
        if (change != Change::Load && storage.load(*o, key) != 0) {
          failed = "load failed";
          break;
        }
        int result = 0;
        state.ResumeTiming();
        if (change == Change::Resave)
          result = storage.save(*o, order::SaveOptions::overStored());
        else if (change == Change::Delete)
          result = storage.remove(*o, key);
        else
          result = storage.load(*o, key);
        state.PauseTiming();
        if (result != 0) failed = "change failed";
      }
      tables::CLOSE_DBF_TABLE(kTables);
      fs::current_path(saved);
      if (failed) {
        state.SkipWithError(failed);
        break;
      }
      state.ResumeTiming();
    }
    state.counters["orders/s"] =
        benchmark::Counter(static_cast<double>(kOrders), benchmark::Counter::kIsIterationInvariantRate);
    platform::dbf::setHideDeleted(hideSaved);
  }
  fs::current_path(saved);
  std::error_code ec;
  fs::remove_all(folder, ec);
}

void BM_OrderDbfResave(benchmark::State& state) { runChanges(state, Change::Resave); }
void BM_OrderDbfDelete(benchmark::State& state) { runChanges(state, Change::Delete); }
void BM_OrderDbfLoadBesideJournal(benchmark::State& state) { runChanges(state, Change::Load); }

BENCHMARK(BM_OrderDbfResave)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_OrderDbfDelete)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_OrderDbfLoadBesideJournal)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
