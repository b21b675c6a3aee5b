// The order list over a header table of 100,000 orders: a reload
// (refreshBrowser: one read of the table, the filters, the rows, the sort)
// with the browse's first paint, target under 0.5 s; and opening the list
// window in its shell over 1,000 orders, target under 100 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../Smoke.h"
#include "GuiBenchMain.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/WorkAreas.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Geometry.h"
#include "ui/Runtime.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/dialogs/VQ_ShellDialog.h"
#include "windows/orderlist/List.h"

namespace {

namespace fs = std::filesystem;
using namespace orv;
using data::RecordDate;
using data::RecordValue;

constexpr const char* kTables = "ORDHEAD;ORDPROP;ORDCOMP;ORDSHAPE;ORDSTATUS";
const char* const kStats[] = {"REQU", "PREP", "CHCK", "ERR ", "ORDR", "ORDM", "DELV", "IMPT"};
const char* const kTypes[] = {"N", "F", "E", "G", "S"};

// A data folder with the default settings and n order headers.
struct Folder {
  explicit Folder(int n)
      : path(fs::temp_directory_path() /
             ("orv-bench-orderlist-" + std::to_string(::getpid()) + "-" + std::to_string(n))) {
    fs::remove_all(path);
    fs::create_directories(path);
    fs::current_path(path);
    config::writeDefaultSettings(path);
    std::ofstream("MEROVANT.INI") << "[PATH]\nORDER=ORDER\\\nARCHORD=ARCH\\\n";
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    tables::createMissingTables(*pub().oLensIni);
    tables::OPEN_DBF_TABLE(kTables, *pub().oLensIni);
    data::DBF_Table* t = tables::dbfTable("OrdHead");
    std::vector<data::RecordPtr> batch;
    for (int i = 1; i <= n; ++i) {
      data::RecordPtr r = t->Record();
      r->set("ORDNUMB", RecordValue(platform::padL(std::to_string(i), 10)));
      r->set("RECSTAT", RecordValue(kStats[i % 8]));
      r->set("RECTYPE", RecordValue(kTypes[i % 5]));
      r->set("REFERENCE", RecordValue("Customer " + std::to_string(i * 7919 % n)));
      r->set("ENTRYDATE", RecordValue(RecordDate::make(2026, 1 + i % 12, 1 + i % 28)));
      r->set("ENTRYTIME", RecordValue("10:00:00"));
      r->set("STATUS", RecordValue(i % 3 ? "" : "30"));
      r->set("ORDNUMBX", RecordValue(std::to_string(i % 5)));
      r->set("SUPPCODE", RecordValue("QO"));
      batch.push_back(r);
      if (batch.size() == 10000 || i == n) {
        std::vector<long> inserted;
        t->insertAll(batch, &inserted);
        batch.clear();
      }
    }
  }
  ~Folder() {
    tables::CLOSE_DBF_TABLE(kTables);
    platform::dbf::workAreas().closeAll();
    fs::current_path(saved);
    fs::remove_all(path);
  }
  fs::path saved = fs::current_path();
  fs::path path;
  ScopedPub values;
};

void BM_OrderListRefresh100k(benchmark::State& state) {
  Folder folder(orv::bench::sized(100000, 1000));
  ui::VQ_ShellDialog* shell = ui::CREATESHELLWINDOW("", "LIST");
  auto* list = new windows::orderlist::List(shell->oMain, nullptr, {0, 0}, ui::currentSize(shell->oMain));
  list->oShell = shell;
  list->create();
  shell->show();
  for (auto _ : state) {
    list->refreshBrowser(true);
    list->oBrow->viewport()->repaint();
    benchmark::DoNotOptimize(list->rowCount());
  }
  state.counters["rows"] = static_cast<double>(list->rowCount());
  delete shell;
}
BENCHMARK(BM_OrderListRefresh100k)->Unit(benchmark::kMillisecond)->Iterations(orv::bench::iterations(5));

void BM_OrderListOpen(benchmark::State& state) {
  Folder folder(1000);
  for (auto _ : state) {
    ui::VQ_ShellDialog* shell = ui::CREATESHELLWINDOW("", "LIST");
    auto* list = new windows::orderlist::List(shell->oMain, nullptr, {0, 0}, ui::currentSize(shell->oMain));
    list->oShell = shell;
    list->create();
    shell->show();
    list->oBrow->viewport()->repaint();
    state.PauseTiming();
    delete shell;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OrderListOpen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return orv::bench::runWindowBenchmarks(argc, argv, [] { orv::platform::dbf::setHideDeleted(true); });
}
