// A list job of standard order sheets to one PDF: set-up, tables, page
// output and end of the job, sheet after sheet.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../Smoke.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "print/sheets/PrintOrderVqr.h"
#include "ui/PrinterList.h"

namespace {

using orv::platform::Value;

void BM_OrderSheetListJob(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("orv_sheet_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "sheets.pdf";
  {
    std::ofstream ini(dir / "MEROVANT.INI", std::ios::binary);
    ini << "[PRINTER]\r\nDEVNAME=PDF:" << file.string() << "\r\n[CONFIGURATION]\r\nPRINTBARCODE=YES\r\n"
        << "[BARCODE]\r\nTYPE=EAN13\r\nLEN=100\r\nWIDTH=8\r\n";
  }
  orv::ScopedPub values;
  orv::pub().oLensIni = std::make_shared<orv::config::TIniFile>((dir / "MEROVANT.INI").string());
  orv::pub().oLang = std::make_shared<orv::config::VQ_Language>();
  orv::ui::ScopedPrinterList printers{{{"Office"}, "Office"}};
  const int count = orv::bench::sized(200, 3);
  std::vector<std::shared_ptr<orv::order::Order_Header>> orders;
  for (int i = 0; i < count; ++i) {
    auto o = orv::order::Order_Header::create();
    o->clear();
    o->cOrdNumbH = o->cOrdNumb = std::to_string(4711 + i);
    o->oSideR->lOrder = o->oSideL->lOrder = true;
    o->oSideR->nSphere = -1.25;
    o->oSideL->nSphere = 0.5;
    orders.push_back(o);
  }
  const Value products = Value::newArray({Value(), Value()});
  long sheets = 0;
  for (auto _ : state) {
    Value job;
    for (int i = 0; i < count; ++i, ++sheets)
      if (!orv::print::PrintOrder_VQR(Value(orders[i]), "O", products, job, i == 0, i + 1 == count)) {
        state.SkipWithError("the sheet was not printed");
        return;
      }
  }
  state.counters["sheets/s"] = benchmark::Counter(static_cast<double>(sheets), benchmark::Counter::kIsRate);
  fs::remove_all(dir);
}
BENCHMARK(BM_OrderSheetListJob)->Unit(benchmark::kMillisecond)->Iterations(orv::bench::iterations(3));

}  // namespace
