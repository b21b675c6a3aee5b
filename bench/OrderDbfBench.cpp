// Whole orders saved to and loaded from the DBF order tables: 10,000 orders
// with both sides, a frame shape and 23 components, each stored with its
// header, side, shape and component records and its indexes kept current,
// then each loaded back by its number. Reports orders per second for save
// plus load; the order objects are made and cleared outside the timing.
// OrderDbfWorkstations10k/N/D: N processes share the 10,000 between them,
// all at once; D 1: each store draws its number (the counter in the one
// USER.INI is written, durably, at every draw), D 0: the numbers are given
// (each workstation its own), and only checked under the number lock.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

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

const int kOrders = orv::bench::sized(10000, 20);
constexpr const char* kTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";

// The stores and the loads, or the loads alone (with no journal folder beside
// the tables, as a workstation finds them between changes).
void saveAndLoad(benchmark::State& state, bool timeStores) {
  const fs::path folder = fs::temp_directory_path() / ("orv-bench-orderdbf-" + std::to_string(::getpid()));
  const fs::path saved = fs::current_path();
  {
    ScopedPub values;
    const bool hideSaved = platform::dbf::hideDeleted();
    platform::dbf::setHideDeleted(true);
    for (auto _ : state) {
      state.PauseTiming();
      bench::openFreshOrderTables(folder, *values, kTables);
      // Only the stores and loads count: making and clearing the order
      // objects (which read the settings files) is the order model's cost.
      for (int n = 1; n <= kOrders; ++n) {
        auto o = bench::dbfOrder(n);
        if (timeStores) state.ResumeTiming();
        const bool stored = orv::order::dbfOrderStorage().save(*o) == 0;
        if (timeStores) state.PauseTiming();
        if (!stored) state.SkipWithError("store failed");
      }
      auto o = Order_Header::create();
      for (int n = 1; n <= kOrders; ++n) {
        o->clear();
        state.ResumeTiming();
        const bool loaded =
            orv::order::dbfOrderStorage().load(*o, orv::order::OrderKey::of(std::to_string(n))) == 0;
        state.PauseTiming();
        if (!loaded) state.SkipWithError("load failed");
      }
      tables::CLOSE_DBF_TABLE(kTables);
      fs::current_path(saved);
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

void BM_OrderSaveAndLoadDbf(benchmark::State& state) { saveAndLoad(state, true); }
void BM_OrderLoadDbf(benchmark::State& state) { saveAndLoad(state, false); }
BENCHMARK(BM_OrderSaveAndLoadDbf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OrderLoadDbf)->Unit(benchmark::kMillisecond)->Iterations(1);

// One workstation: opens the tables, waits for the start, stores its orders
// with numbers it draws, loads them back, and leaves the seconds its stores
// and loads took in ws<k>.time (or a negative number after a failure).
[[noreturn]] void runDbfWorkstation(int k, int orders, bool draw, int start) {
  ScopedPub values;
  platform::dbf::setHideDeleted(true);
  values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  values->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  double seconds = -1;
  if (tables::OPEN_DBF_TABLE(kTables, *values->oLensIni)) {
    char go;
    while (::read(start, &go, 1) > 0) {
    }
    std::chrono::steady_clock::duration spent{};
    std::vector<std::string> numbers;
    bool ok = true;
    for (int i = 0; i < orders && ok; ++i) {
      auto o = bench::dbfOrder(k * orders + i + 1);
      if (draw) o->cOrdNumb.clear();
      const auto t0 = std::chrono::steady_clock::now();
      ok = o->write_DBF_Order();
      spent += std::chrono::steady_clock::now() - t0;
      numbers.push_back(o->cOrdNumb);
    }
    auto o = Order_Header::create();
    for (const std::string& n : numbers) {
      if (!ok) break;
      o->clear();
      const auto t0 = std::chrono::steady_clock::now();
      ok = o->read_DBF_Order(n);
      spent += std::chrono::steady_clock::now() - t0;
    }
    if (ok) seconds = std::chrono::duration<double>(spent).count();
  }
  std::ofstream("ws" + std::to_string(k) + ".time") << seconds << "\n";
  ::_exit(0);
}

void BM_OrderDbfWorkstations(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool draw = state.range(1) != 0;
  const int each = kOrders / count;
  const fs::path folder = fs::temp_directory_path() / ("orv-bench-orderdbf-ws-" + std::to_string(::getpid()));
  const fs::path saved = fs::current_path();
  double slowest = 0;
  for (auto _ : state) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
    std::ofstream("MEROVANT.INI") << "[PATH]\nORDER=ORDER\\\n";
    std::ofstream("USER.INI") << "[ORDER]\nNUMBER=0\n";
    {
      ScopedPub values;
      values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
      tables::createMissingTables(*values->oLensIni);
    }
    int start[2];
    if (::pipe(start) != 0) return state.SkipWithError("no pipe");
    std::fflush(nullptr);
    std::vector<pid_t> pids;
    for (int k = 0; k < count; ++k) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(start[1]);
        runDbfWorkstation(k, each, draw, start[0]);
      }
      pids.push_back(pid);
    }
    ::close(start[0]);
    ::sleep(1);  // every workstation has its tables open
    ::close(start[1]);
    for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
    slowest = 0;
    for (int k = 0; k < count; ++k) {
      double seconds = -1;
      std::ifstream("ws" + std::to_string(k) + ".time") >> seconds;
      if (seconds < 0) state.SkipWithError("a workstation failed");
      slowest = std::max(slowest, seconds);
    }
    fs::current_path(saved);
  }
  // Stores and loads of all workstations over the time the slowest took.
  if (slowest > 0) state.counters["orders/s"] = static_cast<double>(each) * count / slowest;
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_OrderDbfWorkstations)
    ->Name("OrderDbfWorkstations10k")
    ->ArgsProduct({{1, 2, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
