// The EDIFACT import on a first start's data folder: the program's default
// settings and the sample catalogue, every order read, completed, checked
// against the catalogue and stored with its status event, as the import
// folder run does. Reports orders per second; making the file is not timed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../Smoke.h"
#include "app/startup/ProgramStart.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "formats/edifact/EdiOrder.h"
#include "formats/exchange/ImportFile.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"

namespace {

namespace fs = std::filesystem;
using orv::platform::Value;

const int kSampleOrders = orv::bench::sized(500, 5);

// SV15 of the sample catalogue on both eyes, 65 mm.
void writeInterchange(const char* name) {
  orv::formats::edifact::EdiMessageCall call;
  call.fileName = name;
  auto o = orv::order::Order_Header::create();
  for (int i = 0; i < kSampleOrders; ++i) {
    o->clear();
    o->cCustNumb = "4711";
    o->cReference = "REF " + std::to_string(i);
    o->cSupplier = "LUM";
    for (auto* s : {o->oSideR.get(), o->oSideL.get()}) {
      s->lOrder = true;
      s->nSphere = -1.25;
      s->nDM1 = 65;
      (*s->aCode)[0] = Value::newArray({Value("SV15"), Value("01"), Value("")});
    }
    call.newInterchange = i == 0;
    call.lastMessage = i + 1 == kSampleOrders;
    orv::formats::edifact::writeEdiOrder(*o, call);
  }
}

void BM_ImportEdifactOnTheSample(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("orv_bench_importsample_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  orv::config::writeDefaultSettings(dir);
  auto& p = orv::pub();
  p.oShellIni = std::make_shared<orv::config::TIniFile>("SHELL.INI");
  p.oLensIni = std::make_shared<orv::config::TIniFile>("MEROVANT.INI");
  p.oUserIni = std::make_shared<orv::config::TIniFile>("USER.INI");
  p.oTableIni = std::make_shared<orv::config::TIniFile>("TABLE.INI");
  p.oInterfaceIni = std::make_shared<orv::config::TIniFile>("INTERFACE.INI");
  p.oLang = std::make_shared<orv::config::VQ_Language>();
  p.aPubImport = Value::newArray();
  orv::app::registerProgramFunctions(orv::platform::functions());
  orv::app::openProgramTables();
  orv::platform::ScopedMessageSink quiet(std::make_shared<orv::platform::StderrMessageSink>());
  writeInterchange("sample.edi");
  std::int64_t stored = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::copy_file("sample.edi", "in.edi", fs::copy_options::overwrite_existing);
    orv::formats::exchange::ImportLists lists;
    state.ResumeTiming();
    const auto result =
        orv::formats::exchange::importOrderFile({"in.edi", "EDIFACT", nullptr, {}, "BENCH"}, lists);
    if (result.stored != kSampleOrders) {
      state.SkipWithError("not every order was stored");
      break;
    }
    stored += result.stored;
  }
  state.counters["orders/s"] = benchmark::Counter(static_cast<double>(stored), benchmark::Counter::kIsRate);
  orv::app::closeProgramTables();
  fs::current_path(before);
  fs::remove_all(dir);
}
BENCHMARK(BM_ImportEdifactOnTheSample)->Unit(benchmark::kMillisecond)->Iterations(orv::bench::iterations(3));

}  // namespace
