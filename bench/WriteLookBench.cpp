// What the looks of the DBF writers and readers cost, in the instructions
// this process runs (the kernel's work left out) and its file-status and read
// calls: a status booking of a stored order, a delete of one, a load of one,
// and a shared user's append beside its seek. The figures are per event. The source uses only
// interfaces an earlier engine has too, so the same file built against it
// compares the two in one run, old and new binaries alternating.
// Instructions come from the processor's counter where the machine has one;
// without, run one benchmark under callgrind with --collect-atstart=no: only
// the measured stretches are collected, and its total over the events is
// the figure.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "DbfOrders.h"
#include "Smoke.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/WorkArea.h"
#include "platform/dbf/WorkAreas.h"
#include "production/status/Status_Multi.h"
#include "production/status/Status_Single.h"
#include "tables/DbfTables.h"

namespace {
std::atomic<uint64_t> statCalls{0}, readCalls{0};
}  // namespace

// The engine's calls, counted on their way to the C library.
extern "C" int fstat(int fd, struct stat* st) noexcept {
  using Fn = int (*)(int, struct stat*);
  static const Fn real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "fstat"));
  statCalls.fetch_add(1, std::memory_order_relaxed);
  return real(fd, st);
}

extern "C" ssize_t pread(int fd, void* buf, size_t count, off_t offset) {
  using Fn = ssize_t (*)(int, void*, size_t, off_t);
  static const Fn real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "pread"));
  readCalls.fetch_add(1, std::memory_order_relaxed);
  return real(fd, buf, count, offset);
}

namespace {

namespace fs = std::filesystem;
using namespace orv;
using platform::Value;

const int kOrders = orv::bench::sized(2000, 20);

// The user-space instructions and the calls of one measured stretch.
class Counted {
 public:
  Counted() {
    perf_event_attr a{};
    a.type = PERF_TYPE_HARDWARE;
    a.size = sizeof a;
    a.config = PERF_COUNT_HW_INSTRUCTIONS;
    a.disabled = 1;
    a.exclude_kernel = 1;
    a.exclude_hv = 1;
    fd_ = static_cast<int>(::syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
  }
  ~Counted() {
    if (fd_ >= 0) ::close(fd_);
  }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  void start() {
    stats_ = statCalls.load();
    reads_ = readCalls.load();
    if (fd_ >= 0) ::ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
    CALLGRIND_TOGGLE_COLLECT;
  }
  void stop() {
    CALLGRIND_TOGGLE_COLLECT;
    if (fd_ >= 0) ::ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
    stats += statCalls.load() - stats_;
    reads += readCalls.load() - reads_;
  }
  // Per event, beside the benchmark's time.
  void report(benchmark::State& state, double events) const {
    uint64_t instructions = 0;
    // None without a counter: callgrind's total tells then.
    if (fd_ >= 0 && ::read(fd_, &instructions, sizeof instructions) == sizeof instructions &&
        instructions > 0)
      state.counters["instructions"] = static_cast<double>(instructions) / events;
    state.counters["fstat"] = static_cast<double>(stats) / events;
    state.counters["pread"] = static_cast<double>(reads) / events;
  }
  uint64_t stats = 0, reads = 0;

 private:
  int fd_ = -1;
  uint64_t stats_ = 0, reads_ = 0;
};

constexpr const char* kTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";

fs::path folder(const char* name) {
  return fs::temp_directory_path() /
         (std::string("orv-bench-writelook-") + name + std::to_string(::getpid()));
}

// Stored orders 1 .. kOrders, whole (both sides, shape, components).
bool storeOrders() {
  for (int n = 1; n <= kOrders; ++n)
    if (order::dbfOrderStorage().save(*bench::dbfOrder(n)) != 0) return false;
  return true;
}

// On fresh tables of stored orders, one event per order: prepare (not
// measured) and then act on order n, which answers whether it went through.
void perStoredOrder(benchmark::State& state, const char* name,
                    const std::function<std::function<bool()>(int n)>& prepare) {
  const fs::path dir = folder(name);
  const fs::path saved = fs::current_path();
  Counted counted;
  {
    ScopedPub values;
    const bool hideSaved = platform::dbf::hideDeleted();
    platform::dbf::setHideDeleted(true);
    for (auto _ : state) {
      state.PauseTiming();
      bench::openFreshOrderTables(dir, *values, kTables);
      if (!storeOrders()) state.SkipWithError("the orders were not stored");
      for (int n = 1; n <= kOrders; ++n) {
        const std::function<bool()> act = prepare(n);
        state.ResumeTiming();
        counted.start();
        const bool done = act();
        counted.stop();
        state.PauseTiming();
        if (!done) state.SkipWithError("an event did not go through");
      }
      tables::CLOSE_DBF_TABLE(kTables);
      fs::current_path(saved);
      state.ResumeTiming();
    }
    counted.report(state, static_cast<double>(kOrders) * static_cast<double>(state.iterations()));
    platform::dbf::setHideDeleted(hideSaved);
  }
  fs::current_path(saved);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// One status event on each stored order, booked one by one as the send
// books a lab's answers.
void BM_DbfStatusBooking(benchmark::State& state) {
  perStoredOrder(state, "booking", [](int n) {
    auto e = std::make_shared<production::Status_Single>();
    e->clear();
    e->cOrdNumb = std::to_string(n);
    e->cStatus = "SENT";
    e->cStatType = "ST";
    e->dStatDate = platform::Date::fromYmd(2026, 3, 4);
    e->cStatTime = "10:11:12";
    e->cStatText = "sent";
    return std::function<bool()>([e] { return e->write_DBF_Status(); });
  });
}
BENCHMARK(BM_DbfStatusBooking)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every stored order deleted by its number, as the order list deletes one.
void BM_DbfOrderDelete(benchmark::State& state) {
  perStoredOrder(state, "delete", [](int n) {
    auto o = order::Order_Header::create();
    o->clear();
    return std::function<bool()>(
        [o, n] { return o->delete_DBF_Order(platform::padL(std::to_string(n), 10)); });
  });
}
BENCHMARK(BM_DbfOrderDelete)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every stored order loaded by its number, as the order window loads one.
void BM_DbfOrderLoad(benchmark::State& state) {
  perStoredOrder(state, "load", [](int n) {
    auto o = order::Order_Header::create();
    o->clear();
    return std::function<bool()>(
        [o, n] { return order::dbfOrderStorage().load(*o, order::OrderKey::of(std::to_string(n))) == 0; });
  });
}
BENCHMARK(BM_DbfOrderLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

// A shared user's table of codes with its index: appends, each one record
// with its key under the index's lock, and seeks, each a lock of the index
// and a walk down it (the reference an append's look is weighed against).
const uint32_t kRecords = orv::bench::sized<uint32_t>(20000, 300);
std::string code(uint32_t n) { return "C" + std::to_string(1000000 + (n * 7919u) % 8999999u); }

std::unique_ptr<platform::dbf::WorkArea> codeTable(const fs::path& dir) {
  using namespace platform::dbf;
  fs::remove_all(dir);
  fs::create_directories(dir);
  createTable(dir / "codes.dbf", {{"CODE", 'C', 10, 0}}, nullptr);
  OpenOptions shared;
  {
    OpenOptions alone;
    alone.exclusive = true;
    auto t = WorkArea::open(dir / "codes.dbf", "CODES", alone, nullptr, nullptr);
    for (uint32_t n = 1; t && n <= kRecords; ++n)
      if (t->appendBlank() != DbfStatus::Ok || !t->put("CODE", Value(code(n)))) return nullptr;
  }
  {
    auto builder = WorkArea::open(dir / "codes.dbf", "CODES", shared, nullptr, nullptr);
    if (!builder || !builder->createIndex(dir / "codes.ntx", "CODE", "CODE")) return nullptr;
  }
  auto t = WorkArea::open(dir / "codes.dbf", "CODES", shared, nullptr, nullptr);
  if (!t || !t->openIndex(dir / "codes.ntx")) return nullptr;
  t->setOrder(1);
  // One update of ours first, so both kinds meet an index our engine wrote.
  const bool ok = t->appendRecord({{0, Value(code(0))}}) == DbfStatus::Ok && t->commit(false);
  t->unlockRecord(t->recno());
  return ok ? std::move(t) : nullptr;
}

void sharedIndex(benchmark::State& state, bool append) {
  const fs::path dir = folder(append ? "append" : "seek");
  auto t = codeTable(dir);
  if (!t) {
    state.SkipWithError("the table or its index could not be made");
    return;
  }
  Counted counted;
  uint32_t n = kRecords;
  for (auto _ : state) {
    ++n;
    counted.start();
    bool ok = false;
    if (append) {
      ok = t->appendRecord({{0, Value(code(n))}}) == platform::dbf::DbfStatus::Ok && t->commit(false);
      t->unlockRecord(t->recno());
    } else {
      ok = t->seek(Value(code(1 + n % kRecords)));
    }
    counted.stop();
    if (!ok) {
      state.SkipWithError("an append or seek failed");
      return;
    }
  }
  counted.report(state, static_cast<double>(state.iterations()));
  t.reset();
  std::error_code ec;
  fs::remove_all(dir, ec);
}
void BM_NtxSharedAppendLook(benchmark::State& state) { sharedIndex(state, true); }
void BM_NtxSharedSeekLook(benchmark::State& state) { sharedIndex(state, false); }
BENCHMARK(BM_NtxSharedAppendLook)->Iterations(orv::bench::iterations(10000))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NtxSharedSeekLook)->Iterations(orv::bench::iterations(10000))->Unit(benchmark::kMicrosecond);

}  // namespace
