// What a user session's start costs on a DBF session table: the session
// object made (its table opened and its columns learned), its thread
// started to its first beat (the table opened again there, the login
// written) and ended with its logoff. Counted are the instructions this
// process runs in user space, the session thread's among them, from the
// processor's counter where the machine has one; without, run it under
// callgrind with --collect-atstart=no: only the measured stretches are
// collected. The CPU time is the process's, both threads. The source uses only
// interfaces an earlier build has too, so compare-session-start.sh builds
// it against that build and runs the two in turn in one run.
#include <benchmark/benchmark.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Smoke.h"
#include "app/startup/UserThread.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;

// The user-space instructions of the measured stretches, the threads
// started meanwhile included.
class Instructions {
 public:
  Instructions() {
    perf_event_attr a{};
    a.type = PERF_TYPE_HARDWARE;
    a.size = sizeof a;
    a.config = PERF_COUNT_HW_INSTRUCTIONS;
    a.disabled = 1;
    a.inherit = 1;
    a.exclude_kernel = 1;
    a.exclude_hv = 1;
    fd_ = static_cast<int>(::syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
  }
  ~Instructions() {
    if (fd_ >= 0) ::close(fd_);
  }
  Instructions(const Instructions&) = delete;
  Instructions& operator=(const Instructions&) = delete;
  void start() const {
    if (fd_ >= 0) ::ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
    CALLGRIND_TOGGLE_COLLECT;
  }
  void stop() const {
    CALLGRIND_TOGGLE_COLLECT;
    if (fd_ >= 0) ::ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
  }
  void report(benchmark::State& state) const {
    uint64_t n = 0;
    if (fd_ >= 0 && ::read(fd_, &n, sizeof n) == sizeof n && n > 0)
      state.counters["instructions"] =
          benchmark::Counter(static_cast<double>(n), benchmark::Counter::kAvgIterations);
  }

 private:
  int fd_ = -1;
};

void write(const fs::path& file, const char* text) {
  if (std::FILE* f = std::fopen(file.c_str(), "w")) {
    std::fputs(text, f);
    std::fclose(f);
  }
}

// Starts one after the other in a data folder of their own, the session
// table made by the first.
void BM_SessionStartDbf(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("orvsessionbench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path saved = fs::current_path();
  fs::current_path(folder);
  write("MEROVANT.INI", "[MEROVANT]\r\nDATAACCESS=DBASE\r\n[USER]\r\nNAMETYPE=INIFILE\r\nCHECKUSER=3600\r\n");
  write("USER.INI", "[USER]\r\nNAME=BENCH\r\n");
  {
    ScopedPub values;
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    Instructions counted;
    for (auto _ : state) {
      counted.start();
      {
        app::UserThread user;
        user.start();
        user.heartbeatNow();
        user.terminate();
        user.synchronize(0);
      }
      counted.stop();
    }
    counted.report(state);
  }
  fs::current_path(saved);
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_SessionStartDbf)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->Iterations(orv::bench::iterations(300));

}  // namespace
