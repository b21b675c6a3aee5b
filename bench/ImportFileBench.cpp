// The import of one order file into the DBF order tables: a CSVGLO file and
// an EDIFACT interchange of 10,000 orders each, every order read, numbered
// (checked against the order header table), completed, checked, logged and
// stored. Reports orders per second; making the files is not timed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "EdifactOrders.h"
#include "Smoke.h"
#include "config/TIniFile.h"
#include "formats/edifact/EdiOrder.h"
#include "formats/edifact/EdifactFunctions.h"
#include "formats/exchange/ExchangeFunctions.h"
#include "formats/exchange/ImportFile.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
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

namespace fs = std::filesystem;
using namespace orv;
using platform::Value;

const int kOrders = orv::bench::sized(10000, 50);
constexpr const char* kTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";

void writeText(const char* name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

void csvFile() {
  std::string text;
  for (int i = 0; i < kOrders; ++i)
    text += "\"4711\",\"\",\"REF " + std::to_string(i) +
            "\",\"\",\"SV15\",\"C45\",\"\",\"\",\"\",\"\",\"-1,25\",\"-1,00\",\"-0,50\",\"\",\"90\"\r\n";
  writeText("in.csv", text);
}

void runImport(benchmark::State& state, const char* layout) {
  const fs::path folder =
      fs::temp_directory_path() / ("orv-bench-import-" + std::string(layout) + std::to_string(::getpid()));
  const fs::path saved = fs::current_path();
  {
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
    const bool csv = std::string(layout) == "CSVGLO";
    for (auto _ : state) {
      state.PauseTiming();
      fs::remove_all(folder);
      fs::create_directories(folder);
      fs::current_path(folder);
      writeText("MEROVANT.INI", "[PATH]\nORDER=ORDER\\\n[ORDER]\nRANGE=1;999999\n");
      writeText("USER.INI", "[USER]\nNAME=bench\n[CUSTOMER]\nNUMBER=815\n");
      values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
      values->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
      values->aPubImport = Value::newArray();
      tables::createMissingTables(*values->oLensIni);
      tables::OPEN_DBF_TABLE(kTables, *values->oLensIni);
      if (csv)
        csvFile();
      else
        orv::bench::writeSv15Orders("in.edi", kOrders);
      formats::exchange::ImportLists lists;
      state.ResumeTiming();
      const auto result = formats::exchange::importOrderFile(
          {csv ? "in.csv" : "in.edi", layout, nullptr, {}, "BENCH"}, lists);
      state.PauseTiming();
      if (result.stored != kOrders) state.SkipWithError("not every order was stored");
      tables::CLOSE_DBF_TABLE(kTables);
      fs::current_path(saved);
      state.ResumeTiming();
    }
    util::sql::setOrderHeadSeek(nullptr);
    platform::dbf::setHideDeleted(hideSaved);
  }
  fs::current_path(saved);
  fs::remove_all(folder);
  state.counters["orders_per_s"] = benchmark::Counter(
      static_cast<double>(kOrders) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ImportCsvGloFile(benchmark::State& state) { runImport(state, "CSVGLO"); }
void BM_ImportEdifactFile(benchmark::State& state) { runImport(state, "EDIFACT"); }

}  // namespace

BENCHMARK(BM_ImportCsvGloFile)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ImportEdifactFile)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
