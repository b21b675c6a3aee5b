// Saving through the order window on the DBF tables of a first start with
// the sample catalogue: refraction and lens typed into the lens page as a
// user does, then Save (checks, collection, number, store with the status
// event, the window readied for the next order). Reports orders per second;
// the typing is outside the timing. An EDIFACT import into such a folder
// as well.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "../EdifactOrders.h"
#include "../Smoke.h"
#include "GuiBenchMain.h"
#include "app/startup/ProgramStart.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "formats/exchange/ImportFile.h"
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

// A first start's data folder of its own: the default settings, the
// program's tables and the sample catalogue; removed with the object.
class FirstStartFolder {
 public:
  explicit FirstStartFolder(const std::string& name)
      : dir_(fs::temp_directory_path() / (name + std::to_string(::getpid()))), before_(fs::current_path()) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    orv::config::writeDefaultSettings(dir_);
    auto& p = orv::pub();
    p.oShellIni = std::make_shared<orv::config::TIniFile>("SHELL.INI");
    p.oLensIni = std::make_shared<orv::config::TIniFile>("MEROVANT.INI");
    p.oUserIni = std::make_shared<orv::config::TIniFile>("USER.INI");
    p.oTableIni = std::make_shared<orv::config::TIniFile>("TABLE.INI");
    p.oInterfaceIni = std::make_shared<orv::config::TIniFile>("INTERFACE.INI");
    p.oLang = std::make_shared<orv::config::VQ_Language>();
    orv::app::registerProgramFunctions(orv::platform::functions());
    orv::app::openProgramTables();
  }
  ~FirstStartFolder() {
    orv::app::closeProgramTables();
    fs::current_path(before_);
    fs::remove_all(dir_);
  }
  FirstStartFolder(const FirstStartFolder&) = delete;
  FirstStartFolder& operator=(const FirstStartFolder&) = delete;

 private:
  fs::path dir_, before_;
};

void BM_OrderWindowSaveDbf(benchmark::State& state) {
  const FirstStartFolder folder("orv_bench_ordersave_");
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
}
BENCHMARK(BM_OrderWindowSaveDbf)->Unit(benchmark::kMillisecond)->Iterations(orv::bench::iterations(50));

// The EDIFACT import into the same folder: every order read, completed,
// checked against the sample catalogue and stored with its status event, as
// the import folder run does. Making the file is not timed.
void BM_ImportEdifactOnTheSample(benchmark::State& state) {
  const int orders = orv::bench::sized(500, 5);
  const FirstStartFolder folder("orv_bench_importsample_");
  orv::pub().aPubImport = orv::platform::Value::newArray();
  orv::platform::ScopedMessageSink quiet(std::make_shared<QuietSink>());
  orv::bench::writeSv15Orders("sample.edi", orders);
  std::int64_t stored = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::copy_file("sample.edi", "in.edi", fs::copy_options::overwrite_existing);
    orv::formats::exchange::ImportLists lists;
    state.ResumeTiming();
    const auto result =
        orv::formats::exchange::importOrderFile({"in.edi", "EDIFACT", nullptr, {}, "BENCH"}, lists);
    if (result.stored != orders) {
      state.SkipWithError("not every order was stored");
      break;
    }
    stored += result.stored;
  }
  state.counters["orders/s"] = benchmark::Counter(static_cast<double>(stored), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportEdifactOnTheSample)->Unit(benchmark::kMillisecond)->Iterations(orv::bench::iterations(3));

}  // namespace

int main(int argc, char** argv) { return orv::bench::runWindowBenchmarks(argc, argv); }
