// How often a storage question and an imported order look at the settings
// files on disk: each status call on a settings file (stat, lstat, counted
// on its way to the C library) and each read of one (the settings' look
// hook). A question is asked on a workstation's USER.INI over MEROVANT.INI,
// outside and inside one operation's read scope; the import is an EDIFACT
// interchange into the DBF order tables. The figures are per question and
// per stored order. The source uses only interfaces the earlier program has
// too, so the same file built against it compares the two in one run.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "EdifactOrders.h"
#include "Smoke.h"
#include "config/ProfileString.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "formats/edifact/EdifactFunctions.h"
#include "formats/exchange/ExchangeFunctions.h"
#include "formats/exchange/ImportFile.h"
#include "order/dbf/OrderDbfFunctions.h"
#include "order/flow/SaveRoad.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/dbf/WorkAreas.h"
#include "platform/runtime/FunctionRegistry.h"
#include "production/ProductionFunctions.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "transfer/ImportFileFormats.h"
#include "util/sql/OrderNumber.h"

namespace {

std::atomic<uint64_t> settingsStats{0}, settingsReads{0};

// A settings file by its name: "*.INI" in any case.
bool settingsFile(const char* path) {
  const std::size_t n = path ? std::strlen(path) : 0;
  return n >= 4 && ::strncasecmp(path + n - 4, ".ini", 4) == 0;
}

}  // namespace

// The status calls, counted on their way to the C library.
extern "C" int stat(const char* path, struct stat* st) noexcept {
  using Fn = int (*)(const char*, struct stat*);
  static const Fn real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "stat"));
  if (settingsFile(path)) settingsStats.fetch_add(1, std::memory_order_relaxed);
  return real(path, st);
}

extern "C" int lstat(const char* path, struct stat* st) noexcept {
  using Fn = int (*)(const char*, struct stat*);
  static const Fn real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "lstat"));
  if (settingsFile(path)) settingsStats.fetch_add(1, std::memory_order_relaxed);
  return real(path, st);
}

namespace {

namespace fs = std::filesystem;
using namespace orv;
using platform::Value;

void writeText(const char* name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

// A data folder of its own as the working folder while it lives.
class Folder {
 public:
  explicit Folder(const char* what)
      : saved_(fs::current_path()),
        path_(fs::temp_directory_path() / ("orv-bench-" + std::string(what) + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::current_path(path_);
  }
  ~Folder() {
    fs::current_path(saved_);
    fs::remove_all(path_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

 private:
  fs::path saved_, path_;
};

// Counts from here on; per gives the counts per event as counters.
class Looks {
 public:
  Looks() {
    settingsStats = 0;
    settingsReads = 0;
    config::setSettingsLookHook(
        [](const fs::path&) { settingsReads.fetch_add(1, std::memory_order_relaxed); });
  }
  ~Looks() { config::setSettingsLookHook(nullptr); }
  Looks(const Looks&) = delete;
  Looks& operator=(const Looks&) = delete;

  void per(benchmark::State& state, double events) const {
    state.counters["settings_stats"] = static_cast<double>(settingsStats.load()) / events;
    state.counters["settings_reads"] = static_cast<double>(settingsReads.load()) / events;
  }
};

// Arg 0: each question alone, as a road outside an operation asks it;
// 1: within one operation's read scope.
void BM_StorageQuestion(benchmark::State& state) {
  Folder folder("storage-question");
  ScopedPub values;
  writeText("MEROVANT.INI", "[MEROVANT]\r\nDATAACCESS=DBASE\r\n[CONFIGURATION]\r\nTYPE=VQR\r\n");
  writeText("USER.INI", "[USER]\r\nNAME=bench\r\n");
  values->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", values->oUserIni);
  const bool scoped = state.range(0) != 0;
  std::unique_ptr<config::SettingsReadScope> scope;
  if (scoped) scope = std::make_unique<config::SettingsReadScope>();
  // The first look of the scope is the operation's, not the question's.
  benchmark::DoNotOptimize(config::storageFor(config::StoragePurpose::Orders));
  const Looks looks;
  for (auto _ : state) benchmark::DoNotOptimize(config::storageFor(config::StoragePurpose::Orders));
  looks.per(state, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StorageQuestion)->ArgName("scoped")->Arg(0)->Arg(1);

void BM_ImportedEdifactOrderLooks(benchmark::State& state) {
  const int orders = orv::bench::sized(1000, 20);
  constexpr const char* kTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";
  ScopedPub values;
  platform::ScopedMessageSink quiet(std::make_shared<platform::StderrMessageSink>());
  const bool hideSaved = platform::dbf::hideDeleted();
  platform::dbf::setHideDeleted(true);
  platform::FunctionRegistry& r = platform::functions();
  order::registerDbfOrderFunctions(r);
  formats::edifact::registerEdifactFunctions(r);
  formats::exchange::registerExchangeFunctions(r);
  transfer::registerImportFileReaders();
  order::flow::registerSaveRoad();
  production::registerProductionFunctions(r);
  double stored = 0;
  uint64_t stats = 0, reads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Folder folder("import-looks");
      writeText("MEROVANT.INI",
                "[MEROVANT]\r\nDATAACCESS=DBASE\r\n[PATH]\r\nORDER=ORDER\\\r\n[ORDER]\r\nRANGE=1;999999\r\n");
      writeText("USER.INI", "[USER]\r\nNAME=bench\r\n[CUSTOMER]\r\nNUMBER=815\r\n");
      values->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
      values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", values->oUserIni);
      values->aPubImport = Value::newArray();
      tables::createMissingTables(*values->oLensIni);
      tables::OPEN_DBF_TABLE(kTables, *values->oLensIni);
      orv::bench::writeSv15Orders("in.edi", orders);
      formats::exchange::ImportLists lists;
      state.ResumeTiming();
      {
        const Looks looks;
        const auto result =
            formats::exchange::importOrderFile({"in.edi", "EDIFACT", nullptr, {}, "BENCH"}, lists);
        stats += settingsStats.load();
        reads += settingsReads.load();
        stored += result.stored;
        if (result.stored != orders) state.SkipWithError("not every order was stored");
      }
      state.PauseTiming();
      tables::CLOSE_DBF_TABLE(kTables);
    }
    state.ResumeTiming();
  }
  util::sql::setOrderHeadSeek(nullptr);
  platform::dbf::setHideDeleted(hideSaved);
  if (stored > 0) {
    state.counters["settings_stats"] = static_cast<double>(stats) / stored;
    state.counters["settings_reads"] = static_cast<double>(reads) / stored;
  }
}
BENCHMARK(BM_ImportedEdifactOrderLooks)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
