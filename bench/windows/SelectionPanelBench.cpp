// Making and creating a selection panel from its table, as the lens page
// does once per order window, for the largest tables and the standard one,
// and the configurable panel laid out from its settings.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "windows/selection/SelectionPanel.h"
#include "windows/selection/SelectionVAR.h"

namespace {

using orv::windows::selection::SelectionPanel;

void BM_SelectionPanelMakeAndCreate(benchmark::State& state, const char* cls) {
  QWidget frame;
  frame.resize(168, 542);
  for (auto _ : state) {
    std::unique_ptr<SelectionPanel> panel(SelectionPanel::make(cls, &frame, nullptr, {1, 1}, {166, 540}));
    panel->create();
    benchmark::DoNotOptimize(panel->member("LSINGLE"));
  }
}
BENCHMARK_CAPTURE(BM_SelectionPanelMakeAndCreate, JQX, "_SELECTIONJQX")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SelectionPanelMakeAndCreate, KWE, "_SELECTIONKWE")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SelectionPanelMakeAndCreate, VQR, "_SELECTIONVQR")->Unit(benchmark::kMillisecond);

namespace fs = std::filesystem;

// The configurable panel at its fullest: five main groups of five
// sub-groups, five suppliers and every list, settings read once and kept.
void BM_SelectionVARCreate(benchmark::State& state) {
  const fs::path before = fs::current_path();
  const fs::path dir = fs::temp_directory_path() / ("orv_bench_var_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::current_path(dir);
  {
    std::ofstream shell("SHELL.INI");
    shell << "[SELECTION]\r\n";
    for (int m = 1; m <= 5; ++m) {
      shell << "ITEM0" << m << "=" << m << ";T" << m << ";Main " << m << "\r\n";
      for (int s = 1; s <= 5; ++s) shell << "ITEM0" << m << "0" << s << "=" << m << ";S" << s << ";Sub\r\n";
      shell << "SUPPLIER0" << m << "=S" << m << ";Supplier\r\n";
    }
    for (const char* list : {"ORDTYPE", "ORDER", "TYPE", "MATCODE", "MATPHOTO", "PROGLEN"})
      for (int n = 1; n <= 4; ++n) shell << list << "0" << n << "=K" << n << ";Entry\r\n";
    std::ofstream("MEROVANT.INI") << "[PRODUCT]\r\nRANGEFILTER=YES\r\nSECONDGROUP=YES\r\n";
  }
  for (const auto& entry : fs::directory_iterator(dir))
    fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
  auto& p = orv::pub();
  p.oShellIni = std::make_shared<orv::config::TIniFile>("SHELL.INI");
  p.oLensIni = std::make_shared<orv::config::TIniFile>("MEROVANT.INI");
  p.oLang = std::make_shared<orv::config::VQ_Language>();
  QWidget frame;
  frame.resize(168, 542);
  for (auto _ : state) {
    auto panel = std::make_unique<orv::windows::selection::SelectionVAR>(&frame, nullptr, orv::ui::Pos{1, 1},
                                                                         orv::ui::Size{166, 540});
    panel->create();
    benchmark::DoNotOptimize(panel->getFilter());
  }
  fs::current_path(before);
  fs::remove_all(dir);
}
BENCHMARK(BM_SelectionVARCreate)->Unit(benchmark::kMillisecond);

}  // namespace
