// Opening the digitiser window offscreen with a stored calibration and a
// received shape: create, the stretch to a 1280 x 1024 desktop, the stored
// calibration and the shape taken in. Target: under 100 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "GuiBenchMain.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "shape/device/VQ_TracerThread.h"
#include "ui/Geometry.h"
#include "windows/tracer/TableauDlg.h"

namespace {

namespace fs = std::filesystem;

// A data folder with the default settings and a stored calibration as the
// working directory.
struct Folder {
  Folder() : path(fs::temp_directory_path() / ("orv-bench-tableau-" + std::to_string(::getpid()))) {
    fs::create_directories(path);
    before = fs::current_path();
    fs::current_path(path);
    orv::config::writeDefaultSettings(path);
    std::ofstream(path / "USER.INI")
        << "[SCREEN]\r\nDESKSIZE=1280;1024\r\nSHAPESIZE=600;600\r\n"
           "SHAPEPOS=300;100\r\nCENTER=300;300\r\nSCALESHAPE=7.5\r\nSCALEHORI=0.75\r\n";
    auto& p = orv::pub();
    p.oShellIni = std::make_shared<orv::config::TIniFile>("SHELL.INI");
    p.oLensIni = std::make_shared<orv::config::TIniFile>("MEROVANT.INI");
    p.oUserIni = std::make_shared<orv::config::TIniFile>("USER.INI");
    p.oLang = std::make_shared<orv::config::VQ_Language>();
    orv::ui::setDesktopSize({1280, 1024});
  }
  ~Folder() {
    fs::current_path(before);
    fs::remove_all(path);
  }
  fs::path path;
  fs::path before;
};

std::optional<Folder> gFolder;

void BM_TableauOpenCalibratedWithAShape(benchmark::State& state) {
  orv::shape::device::VQ_TracerThread thread(nullptr, "TBLNAT");
  std::string shape;
  for (int i = 0; i < 360; ++i) shape += "2500";
  for (auto _ : state) {
    thread.SetTracerString(shape);
    auto* w = new orv::windows::tracer::TableauDlg(thread);
    w->create();
    benchmark::DoNotOptimize(w->aTrcR.data());
    state.PauseTiming();
    w->CloseDlg();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TableauOpenCalibratedWithAShape)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return orv::bench::runWindowBenchmarks(argc, argv, [] { gFolder.emplace(); });
}
