/*
 * Runs the shape page in a test by giving it settings files in a temporary folder and a host
 * object in place of its order window. PageEnv writes the files and loads them into the global
 * pub(); make() then creates the page and links it to the host, so whatever the page needs while
 * it is being made has to be set before that call. The page's questions are answered from the
 * host's public members, and several of its requests are noted as text in calls, which tests
 * compare word for word. The unnamed namespace gives each including source file its own copy of
 * all this.
 */
#pragma once
// The shape page against a fake order window: the host records what the
// page asks of the window and the lens page; the environment writes the
// settings files and makes the page.
#include <QWidget>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "shape/device/VQ_TracerThread.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/Geometry.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/shape/Form.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {
namespace {

using orv::shape::device::VQ_TracerThread;

class FakeHost : public ShapeOrderHost {
 public:
  FakeHost() : record(std::make_shared<orv::shape::records::Form_Header>()) {}
  std::shared_ptr<orv::shape::records::Form_Header> shapeRecord() override { return record; }
  std::string windowType() const override { return type; }
  bool checkForm() override { return true; }
  void setOptimized(bool on) override { calls.push_back(on ? "setOptimized true" : "setOptimized false"); }
  VQ_TracerThread* tracer() override { return thread.get(); }
  // Returns oldEnds, the test's choice of whether the old thread has come to its end. If not, the
  // thread is moved to left and lives on with the host; otherwise the assignment destroys it. The
  // start flag is only noted, and the new thread is not started here.
  bool replaceTracer(std::unique_ptr<VQ_TracerThread> next, bool start) override {
    calls.push_back(start ? "replace start" : "replace");
    if (!oldEnds) left.push_back(std::move(thread));
    thread = std::move(next);
    return oldEnds;
  }
  bool hasFramePage() const override { return frame; }
  bool hasDrillPage() const override { return drill; }
  // Handed out by reference, as are the products and the individual record, so the page can put in
  // another object and the test finds it in the member.
  std::shared_ptr<orv::order::Order_Header>& orderTree() override { return order; }
  std::shared_ptr<catalogue::LensProduct>& lensProduct(bool right) override {
    return right ? productR : productL;
  }
  std::shared_ptr<orv::individual::Individual_Header>& individualRecord() override { return individual; }
  QWidget* shapeLensPage() override { return lensPage; }
  // Notes the diameter with one decimal and accepts it up to and including largestDiameter. With
  // the default of 80, side "R" and 72 give "setMinDM R 72.0" and true, while 80.5 gives false.
  bool lensMinDM(const std::string& side, double diameter) override {
    char line[64];
    std::snprintf(line, sizeof line, "setMinDM %s %.1f", side.c_str(), diameter);
    calls.emplace_back(line);
    return diameter <= largestDiameter;
  }
  // Never null, even when drill is false, since the widget is a member of the host.
  QWidget* drillTab() override { return &drillTabPage; }
  void lensCentration(bool enable) override {
    calls.push_back(enable ? "CentEndis true" : "CentEndis false");
  }
  void lensCtoChanged(const std::string& side) override { calls.push_back("setUVHardCleanL " + side); }
  void setShapeRecord(std::shared_ptr<orv::shape::records::Form_Header> r) override { record = std::move(r); }
  bool spectaclesOrder() override { return spectacles; }

  std::shared_ptr<orv::shape::records::Form_Header> record;
  std::string type = "ENTRY";
  // Empty unless a test sets it, and tracer() then returns null.
  std::unique_ptr<VQ_TracerThread> thread;
  std::vector<std::unique_ptr<VQ_TracerThread>> left;
  std::vector<std::string> calls;
  bool oldEnds = true;
  bool frame = false;
  bool drill = true;
  std::shared_ptr<orv::order::Order_Header> order;
  std::shared_ptr<catalogue::LensProduct> productR;
  std::shared_ptr<catalogue::LensProduct> productL;
  std::shared_ptr<orv::individual::Individual_Header> individual;
  // Null by default and not owned: a test that sets it keeps the widget alive itself.
  QWidget* lensPage = nullptr;
  bool spectacles = false;
  double largestDiameter = 80;
  QWidget drillTabPage;
};

// A bar section with the given button numbers.
inline std::string formBar(std::initializer_list<int> numbers) {
  // The count stays 13 however few numbers are given, so the numbers left out are gaps in the
  // section.
  std::string s = "[FORMBUTTON]\r\nBUTTON=13\r\n";
  for (int n : numbers) {
    char line[80];
    // The last field falls by 44 from button to button: 616 for button 1, 88 for button 13.
    std::snprintf(line, sizeof line, "BUTTON%02d={49,50,51};B%d;0;%d;\r\n", n, n, 660 - 44 * n);
    s += line;
  }
  return s;
}

const std::string kSixButtons = formBar({1, 2, 3, 4, 5, 6});
const std::string kThirteenButtons = formBar({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
const std::string kFrameIni =
    "[MATERIAL]\r\nCONTROL01=1;1\r\nDESCRIPTION01=Metal\r\nCONTROL02=2;1\r\nDESCRIPTION02=Plastic\r\n"
    "[BEVEL]\r\nCONTROL01=1;1\r\nDESCRIPTION01=Front\r\nCONTROL02=7;0\r\nDESCRIPTION02=Auto\r\n";

struct PageEnv {
  explicit PageEnv(const std::string& lens = "", const std::string& user = "",
                   const std::string& shell = kSixButtons, const std::string& frame = kFrameIni) {
    // The defaults come first, so that the files written below replace those of the same name.
    config::writeDefaultSettings(fixture.dir.path());
    fixture.writeShell("[COLOR]\r\nBACKGROUND=220;220;220\r\n" + shell);
    fixture.dir.write("MEROVANT.INI", lens);
    fixture.dir.write("USER.INI", user);
    fixture.dir.write("FRAME.INI", frame);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oFrameIni = std::make_shared<config::TIniFile>("FRAME.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    // The hook holds this, so the environment must stay where it is and must put the former hook
    // back before it goes.
    saved = platform::setRuntimeLogHook([this](std::string_view l) { log.emplace_back(l); });
  }
  ~PageEnv() {
    // The page goes first, while host, log and hook are still there. Left to the member order, log
    // would be destroyed before the page, and a line logged while the page closes would hit a dead
    // vector.
    page.reset();
    platform::setRuntimeLogHook(saved);
  }
  template <class Page = Form>
  Page& make() {
    page = std::make_unique<Page>(nullptr, nullptr, ui::Pos{0, 0}, ui::Size{897, 698}, false);
    // The host has to be linked before create(), so that the page can already ask it while it
    // builds its controls.
    page->oOrderDlg = &host;
    page->nBGCol = 0;
    page->create();
    return static_cast<Page&>(*page);
  }
  static ui::XG_DesignButton* button(const char* name) {
    return ui::publicControl<ui::XG_DesignButton>(name);
  }
  static std::string text(long n) { return pub().oLang->getText(n); }
  int logged(const std::string& part) const {
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice counts once.
    for (const std::string& l : log) n += l.find(part) != std::string::npos;
    return n;
  }

  // Declared first, so it is set up before the host's widget and destroyed after everything else
  // here.
  test::UiFixture fixture;
  FakeHost host;
  std::unique_ptr<Form> page;
  std::vector<std::string> log;
  platform::RuntimeLogHook saved;
};

// A round outline of 360 polar points, radius in millimetres.
inline platform::ArrayPtr roundTrace(double radius) {
  auto points = std::make_shared<platform::Array>();
  // One point per degree from 0 to 359; the first point is not repeated at 360.
  for (int i = 0; i < 360; ++i)
    points->push_back(platform::Value::newArray({platform::Value(i), platform::Value(radius)}));
  return points;
}

// Asks for the widget's own hidden flag, so a control counts as shown even while its window is not
// on the screen.
inline bool shown(const QWidget* w) { return !w->isHidden(); }

}  // namespace
}  // namespace orv::windows::shape
