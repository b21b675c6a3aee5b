// Reading one setting from the installation's settings file as a first start
// writes it: what every setting read of a save or a load costs, for a file
// just written and for one that has stood a while.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "platform/Paths.h"

namespace orv {
namespace {

bool writeSettings(const std::string& file) {
  for (const auto& f : config::defaults::files())
    if (f.name == "MEROVANT.INI") {
      std::FILE* out = std::fopen(file.c_str(), "wb");
      if (!out) return false;
      std::fwrite(f.bytes.data(), 1, f.bytes.size(), out);
      return std::fclose(out) == 0;
    }
  return false;
}

// A file that has stood a while: written once a run, its change time (which
// cannot be set back) waited for.
struct StoodFile {
  std::string path = "/tmp/orvconfigbench_" + std::to_string(::getpid()) + "_stood.ini";
  bool ok = writeSettings(path);
  StoodFile() {
    const std::timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    std::this_thread::sleep_for(std::chrono::seconds(3));
  }
  ~StoodFile() { std::remove(path.c_str()); }
};

// A file written a moment ago and one that has stood a while: both are read
// and compared with the kept bytes at every call.
void BM_SettingRead(benchmark::State& state) {
  static StoodFile stood;
  const std::string fresh = "/tmp/orvconfigbench_" + std::to_string(::getpid()) + ".ini";
  const std::string& file = state.range(0) ? stood.path : fresh;
  if (!(state.range(0) ? stood.ok : writeSettings(fresh))) return state.SkipWithError("no settings file");
  config::TIniFile ini(platform::programPath(file));
  for (auto _ : state) benchmark::DoNotOptimize(ini.GetString("SQL", "LOGFILE"));
  if (!state.range(0)) std::remove(fresh.c_str());
}
BENCHMARK(BM_SettingRead)->ArgName("settled")->Arg(0)->Arg(1);

}  // namespace
}  // namespace orv
