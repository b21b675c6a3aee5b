// The frame page's save, shape and close buttons pressed as a shop that
// sells complete spectacles presses them, in the window the order list
// opened on a data folder the program's first start made, with a frame in
// its catalogue: each press is checked by what it stored or showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "acceptance/Road.h"
#include "acceptance/RoadHands.h"
#include "app/startup/ProgramRun.h"
#include "app/startup/ProgramStart.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "order/Order_Header.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "tables/DbfTables.h"
#include "ui/Controls.h"
#include "ui/controls/XG_DesignButton.h"

namespace fs = std::filesystem;

namespace orv::acceptance {
namespace {

using test::Road;

constexpr const char* kModel = "BTNM1";

// The catalogue's frame: an ellipse of 24 by 16 mm half axes as the tracer
// text the catalogue stores.
void addCatalogueFrame() {
  std::string shape = "{";
  for (int i = 0; i < 360; ++i) {
    const double t = i * 3.14159265358979 / 180;
    shape += (i ? ",{" : "{") + std::to_string(i) + "," +
             std::to_string(24.0 * 16 / std::hypot(16 * std::cos(t), 24 * std::sin(t))) + "}";
  }
  shape += "}";
  ScopedPub catalogue;
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("PRODFRAME", *pub().oLensIni));
  data::DBF_Table* table = tables::dbfTable("PRODFRAME");
  ASSERT_TRUE(table && table->aStruc);
  data::RecordPtr r = table->Record();
  const std::pair<const char*, data::RecordValue> fields[] = {
      {"SUPPCODE", data::RecordValue("LUM")},   {"FRAMENO", data::RecordValue(platform::padL("BT-1", 20))},
      {"FSUPPLIER", data::RecordValue("LUS")},  {"FREFERENCE", data::RecordValue("Button frame")},
      {"MODELCODE", data::RecordValue(kModel)}, {"TRCTYPE", data::RecordValue("ARRNAT")},
      {"FORM", data::RecordValue(shape)},       {"DBL", data::RecordValue(18.0)}};
  for (const auto& [field, value] : fields) r->set(field, value);
  ASSERT_TRUE(table->insert(r));
  tables::CLOSE_DBF_TABLE("PRODFRAME");
}

class FrameHands : public Hands {
 public:
  using Hands::Hands;
  QWidget* main = nullptr;

  QWidget* open(const std::string& button, const std::string& reference = "") {
    if (!reference.empty()) {
      const int row =
          road_.waitFor("no row of " + reference, [&] { return test::listRowOf(main, reference) + 1; }) - 1;
      road_.gui([&] { test::clickRow(main, row); });
      road_.settle();
    }
    press(button);
    QWidget* order = waitWindow("no order window after " + button, orderWindow);
    noBox(button);
    return order;
  }
  // The frame page in front with the catalogue frame marked in its list.
  void markFrame(QWidget* order) {
    openTab(order, "FRAME");
    if (currentTab(order) != "FRAME") road_.fail("the frame tab does not open");
    QWidget* page = road_.gui([order]() -> QWidget* { return tabPage(order, "FRAME"); });
    const int row = road_.waitFor("the frame list has no row of " + std::string(kModel), [&] {
      return test::listRowOf(page, kModel) + 1;
    }) - 1;
    road_.gui([&] { test::clickRow(page, row); });
    road_.settle();
    noBox("marking the frame");
  }
  void closeWith(const std::string& button) {
    press(button);
    answerBox();
    road_.waitFor(button + " leaves the order window open", [] { return orderWindow() == nullptr; });
  }
};

void frameRoad(Road& r) {
  FrameHands h(r);
  std::string said;
  r.step("the start with a catalogue frame");
  h.main = startMainWindow(h, said);

  r.step("a new order window: the frame's shape taken, saved on the frame page");
  QWidget* order = h.open("oB_LIST01");
  h.enterOrder(order, "Frame shape");
  h.markFrame(order);
  h.press("oB_Frame04");
  h.noBox("taking the frame's shape");
  // The shape page shows the frame's shape: its box of 48 by 32 mm.
  for (const char* box : {"oBoxR", "oBoxL"})
    if (const std::string shown = h.shown(order, box);
        shown.find("48.0") != 0 || shown.find("32.0") == std::string::npos)
      r.fail(std::string("the shape page's ") + box + " shows \"" + shown +
             "\" after taking the frame's shape");
  h.openTab(order, "FRAME");
  h.press("oB_Frame01");
  if (h.answerBox(5000).find("saved") == std::string::npos) r.fail("Save on the frame page says no save");
  if (r.gui([] { return orderWindow() != nullptr; })) h.closeWith("oB_Lens06");
  auto o = h.stored("Frame shape");
  if (!o->oForm || !o->oForm->lForm) r.fail("the frame's shape is not stored");
  if (!platform::allTrim(o->cFrameNo).empty())
    r.fail("taking the shape only stored the frame " + o->cFrameNo);

  r.step("the reused window: the stored order's frame page, saved again and closed");
  order = h.open("oB_LIST02", "Frame shape");
  h.openTab(order, "FRAME");
  h.press("oB_Frame01");
  if (h.answerBox(5000).find("saved") == std::string::npos) r.fail("Save of the reopened order says no save");
  if (r.gui([] { return orderWindow() != nullptr; })) h.closeWith("oB_Lens06");
  if (!h.stored("Frame shape")->oForm->lForm) r.fail("the order saved again lost its shape");
  order = h.open("oB_LIST02", "Frame shape");
  h.openTab(order, "FRAME");
  h.closeWith("oB_Frame06");

  h.quit();
}

// With the lens-fit check on, the frame page's filter button switches the
// list between the frames that fit the lens and all of them; a click on it
// while its bar is switched off does nothing.
void filterRoad(Road& r) {
  FrameHands h(r);
  std::string said;
  r.step("the start with the lens-fit check on");
  h.main = startMainWindow(h, said);

  r.step("a new order's frame page: the filter button switches the filter on and off");
  QWidget* order = h.open("oB_LIST01");
  h.enterOrder(order, "Frame filter");
  h.openTab(order, "FRAME");
  if (h.currentTab(order) != "FRAME") r.fail("the frame tab does not open");
  QWidget* page = r.gui([order]() -> QWidget* { return Hands::tabPage(order, "FRAME"); });
  const std::string fitting = "Only frames that fit the lens are shown";
  const auto info = [&] { return h.shown(page, "InfoText"); };
  if (!info().empty()) r.fail("the frame page starts filtered: \"" + info() + "\"");
  h.press("oB_Frame02");
  h.noBox("the filter button");
  if (info() != fitting) r.fail("after the filter button the page says \"" + info() + "\"");
  h.press("oB_Frame02");
  h.noBox("the filter button again");
  if (!info().empty()) r.fail("the filter button pressed again leaves \"" + info() + "\"");

  r.step("the filter button's bar switched off: a click does nothing");
  auto* filter = r.gui([] { return ui::publicControl<ui::XG_DesignButton>("oB_Frame02"); });
  r.gui([&] { filter->parentWidget()->setEnabled(false); });
  r.act([filter] { test::click(filter); });
  r.settle(300);
  h.noBox("a click on the switched-off filter button");
  if (!info().empty()) r.fail("a click on the filter button of a switched-off bar switched the filter");
  r.gui([&] { filter->parentWidget()->setEnabled(true); });
  h.closeWith("oB_Frame06");
  h.quit();
}

// The shop's first start, then the catalogue frame added: false when either failed.
bool startedWithCatalogueFrame(const RoadFolder& shop) {
  shop.walk([](Road& r) {
    Hands h(r);
    std::string said;
    r.step("the first start");
    startMainWindow(h, said);
    h.quit();
  });
  if (::testing::Test::HasFailure()) return false;
  addCatalogueFrame();
  if (::testing::Test::HasFatalFailure()) return false;
  waitPastLastStart();
  return true;
}

TEST(ButtonRoad, TheFramePagesFilterButtonSwitchesTheLensFitFilter) {
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  RoadFolder shop("road-buttons-frame-filter");
  ASSERT_TRUE(RoadFolder::english());
  config::TIniFile ini("MEROVANT.INI");
  ini.SetString("CONFIGURATION", "SPECTACLE", "YES");
  ini.SetString("PRODUCT", "CHECKFRAMECOMBI", "YES");
  if (startedWithCatalogueFrame(shop)) shop.walk(filterRoad);
}

TEST(ButtonRoad, TheFramePagesSaveShapeAndCloseButtonsDoWhatTheySay) {
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  RoadFolder shop("road-buttons-frame");
  ASSERT_TRUE(RoadFolder::english());
  config::TIniFile("MEROVANT.INI").SetString("CONFIGURATION", "SPECTACLE", "YES");
  if (startedWithCatalogueFrame(shop)) shop.walk(frameRoad);
}

}  // namespace
}  // namespace orv::acceptance
