// What the settings step of a start costs on a data folder whose language
// files are complete (as a first start wrote them): the settings objects
// made, the language files brought up to this version, the language table
// opened. Counted per start are the opens of language files (LANG_*.INI,
// counted on their way to the C library) and the CPU time. Arg 1 keeps the
// language files in ..\SYSTEM too, which the table reads first. The source
// uses only interfaces an earlier build has too, so compare-language-fill.sh
// builds it against that build and runs the two in turn in one run.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "Smoke.h"
#include "config/DefaultSettings.h"
#include "config/ProgramSettings.h"
#include "platform/Pub.h"

namespace {

std::atomic<uint64_t> languageOpens{0};

// A language file by its name: "LANG_*.INI" in any case.
void count(const char* path) {
  if (!path) return;
  const char* slash = std::strrchr(path, '/');
  const char* name = slash ? slash + 1 : path;
  const std::size_t n = std::strlen(name);
  if (n > 9 && ::strncasecmp(name, "LANG_", 5) == 0 && ::strncasecmp(name + n - 4, ".INI", 4) == 0)
    languageOpens.fetch_add(1, std::memory_order_relaxed);
}

// The mode argument, which the caller passes only with these flags.
bool withMode(int flags) { return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

}  // namespace

// The opens, counted on their way to the C library (the settings and
// language readers open their files by open).
extern "C" int open(const char* path, int flags, ...) {
  static const auto real = reinterpret_cast<int (*)(const char*, int, ...)>(::dlsym(RTLD_NEXT, "open"));
  va_list args;
  va_start(args, flags);
  const mode_t mode = withMode(flags) ? static_cast<mode_t>(va_arg(args, int)) : 0;
  va_end(args);
  count(path);
  return real(path, flags, mode);
}

namespace {

namespace fs = std::filesystem;
using namespace orv;

void BM_SettingsStep(benchmark::State& state) {
  const fs::path saved = fs::current_path();
  const fs::path root = fs::temp_directory_path() / ("orv-bench-languagefill" + std::to_string(::getpid()));
  fs::remove_all(root);
  const bool inSystem = state.range(0) != 0;
  if (!config::writeDefaultSettings(root / "DATA") ||
      (inSystem && !config::writeDefaultSettings(root / "SYSTEM"))) {
    state.SkipWithError("the settings files could not be written");
    return;
  }
  fs::current_path(root / "DATA");
  {
    ScopedPub values;
    // The first start after the update: the files looked at once.
    benchmark::DoNotOptimize(config::createProgramSettings().ok);
    languageOpens = 0;
    uint64_t starts = 0;
    for (auto _ : state) {
      benchmark::DoNotOptimize(config::createProgramSettings().ok);
      ++starts;
    }
    state.counters["language_opens"] =
        static_cast<double>(languageOpens.load()) / static_cast<double>(starts);
  }
  fs::current_path(saved);
  fs::remove_all(root);
}
BENCHMARK(BM_SettingsStep)->ArgName("system")->Arg(0)->Arg(1)->MeasureProcessCPUTime();

}  // namespace
