// The edition as a save, a load or an imported order asks for it, many
// times over: the five keys read at every call, as each call once did, and
// the edition kept per state of the settings file, alternating in one run so
// that both meet the same machine. The file is the one a first start
// writes, with the edition keys set.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Smoke.h"
#include "config/DefaultSettings.h"
#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

void edition(benchmark::State& state, bool perState) {
  const fs::path dir = fs::temp_directory_path() / ("orveditionbench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path cwd = fs::current_path();
  fs::current_path(dir);
  {
    ScopedPub values;
    for (const auto& f : config::defaults::files())
      if (f.name == "MEROVANT.INI") {
        std::FILE* out = std::fopen("MEROVANT.INI", "wb");
        std::fwrite(f.bytes.data(), 1, f.bytes.size(), out);
        std::fclose(out);
      }
    values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    values->oLensIni->SetString("CONFIGURATION", "TYPE", "XUH");
    values->oLensIni->SetString("KESTROLIN", "TYPE", "XUH");
    for (auto _ : state)
      benchmark::DoNotOptimize(perState
                                   ? config::edition().sharesOrdersWithXuhKestrolin()
                                   : config::edition(config::lensSettings()).sharesOrdersWithXuhKestrolin());
  }
  fs::current_path(cwd);
  fs::remove_all(dir);
}

void BM_EditionEveryKeyEachCall(benchmark::State& state) { edition(state, false); }
void BM_EditionOncePerState(benchmark::State& state) { edition(state, true); }

// Old and new in turn, twice.
BENCHMARK(BM_EditionEveryKeyEachCall)->Iterations(bench::iterations(50000));
BENCHMARK(BM_EditionOncePerState)->Iterations(bench::iterations(50000));
BENCHMARK(BM_EditionEveryKeyEachCall)->Iterations(bench::iterations(50000));
BENCHMARK(BM_EditionOncePerState)->Iterations(bench::iterations(50000));

}  // namespace
}  // namespace orv
