// Saving through the order window on the DBF tables of a first start with
// the sample catalogue: refraction and lens typed into the lens page as a
// user does, then Save (checks, collection, number, store with the status
// event, the window readied for the next order). Reports orders per second;
// the typing is outside the timing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "../Smoke.h"
#include "GuiBenchMain.h"
#include "app/startup/ProgramStart.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"
#include "platform/runtime/FunctionRegistry.h"
#include "ui/Controls.h"
#include "windows/order/Order.h"

namespace {

namespace fs = std::filesystem;

// Boxes of the save answered with their default button, unseen.
class QuietSink final : public orv::platform::MessageSink {
 public:
  void showMessage(std::string_view, std::string_view, orv::platform::MessageIcon) override {}
  orv::platform::MessageAnswer confirm(std::string_view, std::string_view,
                                       orv::platform::MessageButtons buttons, orv::platform::MessageIcon,
                                       int defaultButton) override {
    return orv::platform::buttonAnswer(buttons, defaultButton);
  }
};

void typeInto(QWidget* field, const char* text) {
  field->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Tab);
}

// The first entry of a list, picked from its opened list as a user picks it.
bool pickFirst(QWidget* field) {
  auto* box = qobject_cast<QComboBox*>(field);
  if (!box || box->count() < 2) return false;
  box->setFocus(Qt::MouseFocusReason);
  box->showPopup();
  QApplication::processEvents();
  QAbstractItemView* view = box->view();
  view->setCurrentIndex(view->model()->index(1, box->modelColumn()));
  QTest::keyClick(view, Qt::Key_Return);
  QApplication::processEvents();
  return true;
}

void BM_OrderWindowSaveDbf(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("orv_bench_ordersave_" + std::to_string(::getpid()));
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
  p.oLang = std::make_shared<orv::config::VQ_Language>();
  orv::app::registerProgramFunctions(orv::platform::functions());
  orv::app::openProgramTables();
  auto sink = std::make_shared<QuietSink>();
  orv::platform::ScopedMessageSink quiet(sink);
  {
    QWidget host;
    host.resize(1010, 790);
    orv::windows::order::Order window(&host, nullptr, {4, 1}, {1000, 780}, false);
    window.create();
    host.show();
    QWidget* page = window.oLensDlg ? window.oLensDlg : static_cast<QWidget*>(&window);
    int saved = 0;
    for (auto _ : state) {
      state.PauseTiming();
      typeInto(orv::ui::findControl(page, "Reference"), "Bench");
      for (const char* field : {"SphereR", "SphereL"}) typeInto(orv::ui::findControl(page, field), "+1.25");
      bool picked = true;
      for (const char* list : {"LensTypeR", "LensTypeL", "DiamR", "DiamL"})
        picked = picked && pickFirst(orv::ui::findControl(page, list));
      state.ResumeTiming();
      if (!picked || !window.SaveOrder()) {
        state.SkipWithError("the order was not saved");
        break;
      }
      ++saved;
    }
    state.counters["orders/s"] = benchmark::Counter(saved, benchmark::Counter::kIsRate);
    window.hide();
  }
  orv::app::closeProgramTables();
  fs::current_path(before);
  fs::remove_all(dir);
}
BENCHMARK(BM_OrderWindowSaveDbf)->Unit(benchmark::kMillisecond)->Iterations(orv::bench::iterations(50));

}  // namespace

int main(int argc, char** argv) { return orv::bench::runWindowBenchmarks(argc, argv); }
