// The windows of a new user's road that have no benchmark of their own,
// offscreen on the default settings of a first start: the settings window
// a first start opens on its customer page, the same window with all its
// pages from the menu, and a message box. Target:
// each opens in under 100 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "GuiBenchMain.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "ui/Runtime.h"
#include "ui/dialogs/VQ_DesignConfirmBox.h"
#include "windows/settings/ConfigDlg.h"

namespace {

namespace fs = std::filesystem;

// A data folder with the default settings as the working directory.
struct Folder {
  Folder() : path(fs::temp_directory_path() / ("orv-bench-road-" + std::to_string(::getpid()))) {
    fs::create_directories(path);
    before = fs::current_path();
    fs::current_path(path);
    orv::config::writeDefaultSettings(path);
    auto& p = orv::pub();
    p.oShellIni = std::make_shared<orv::config::TIniFile>("SHELL.INI");
    p.oLensIni = std::make_shared<orv::config::TIniFile>("MEROVANT.INI");
    p.oUserIni = std::make_shared<orv::config::TIniFile>("USER.INI");
    p.oLang = std::make_shared<orv::config::VQ_Language>();
  }
  ~Folder() {
    fs::current_path(before);
    fs::remove_all(path);
  }
  fs::path path, before;
};

void BM_FirstStartWindowOpen(benchmark::State& state) {
  Folder folder;
  for (auto _ : state) {
    auto* dlg = new orv::windows::settings::ConfigDlg(nullptr, nullptr);
    dlg->cType = "CUSTOMER";
    dlg->create();
    dlg->show();
    QCoreApplication::processEvents();
    dlg->setModalState(false);
    delete dlg;
  }
}
BENCHMARK(BM_FirstStartWindowOpen)->Unit(benchmark::kMillisecond);

// The settings window from the menu with every page it can make (the sales
// printer page too) and the general page on view.
void BM_SettingsWindowAllPagesOpen(benchmark::State& state) {
  Folder folder;
  orv::pub().oUserIni->SetString("CONFIGURATION", "PRINTERSALES", "YES");
  orv::pub().oLensIni = std::make_shared<orv::config::TIniFile>("MEROVANT.INI", orv::pub().oUserIni);
  for (auto _ : state) {
    auto* dlg = new orv::windows::settings::ConfigDlg(nullptr, nullptr);
    dlg->create();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(dlg->aConfDlg.size());
    dlg->setModalState(false);
    delete dlg;
  }
}
BENCHMARK(BM_SettingsWindowAllPagesOpen)->Unit(benchmark::kMillisecond);

void BM_MessageBoxOpen(benchmark::State& state) {
  Folder folder;
  for (auto _ : state) {
    auto* box = new orv::ui::VQ_DesignConfirmBox(nullptr, {300, 400}, {326, 150});
    box->cMessage = "The order was saved.";
    box->aTSize = {200, 20};
    box->nStyle = orv::ui::VQ_DesignConfirmBox::kIconInformation;
    box->nButton = 1;
    box->create();
    box->show();
    QCoreApplication::processEvents();
    delete box;
  }
}
BENCHMARK(BM_MessageBoxOpen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return orv::bench::runWindowBenchmarks(argc, argv); }
