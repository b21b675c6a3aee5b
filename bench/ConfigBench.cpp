// Reading one setting from the installation's settings file as a first start
// writes it: what every setting read of a save or a load costs, for a file
// just written and for one that has stood a while.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "platform/Paths.h"

namespace orv {
namespace {

void BM_SettingRead(benchmark::State& state) {
  const std::string file = "/tmp/orvconfigbench_" + std::to_string(::getpid()) + ".ini";
  for (const auto& f : config::defaults::files())
    if (f.name == "MEROVANT.INI") {
      std::FILE* out = std::fopen(file.c_str(), "wb");
      if (!out) return state.SkipWithError("no settings file");
      std::fwrite(f.bytes.data(), 1, f.bytes.size(), out);
      std::fclose(out);
    }
  // A file written a moment ago and one an hour old: both are read and
  // compared with the kept bytes at every call.
  if (state.range(0)) {
    const std::timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
  }
  config::TIniFile ini(platform::programPath(file));
  for (auto _ : state) benchmark::DoNotOptimize(ini.GetString("SQL", "LOGFILE"));
  std::remove(file.c_str());
}
BENCHMARK(BM_SettingRead)->ArgName("settled")->Arg(0)->Arg(1);

}  // namespace
}  // namespace orv
