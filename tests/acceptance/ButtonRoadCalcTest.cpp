// The calculation window's buttons and the list's information view's page
// buttons pressed as a shop presses them, on a data folder the program's
// first start made, in an installation with a calculation library: each
// press is checked by what it showed or printed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <string>

#include "acceptance/Road.h"
#include "acceptance/RoadCatalogue.h"
#include "acceptance/RoadHands.h"
#include "app/startup/ProgramRun.h"
#include "app/startup/ProgramStart.h"
#include "platform/OutsideLibrary.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace orv::acceptance {
namespace {

using test::Road;

// The program folder of an installation with the older calculation library.
class LibraryFolder {
 public:
  LibraryFolder() : saved_(platform::libraryLoader().folder()) {
    fs::copy_file(ORV_STANDIN_CALC, dir_.path() / "MARDUVIN.DLL");
    platform::libraryLoader().setFolder(dir_.path());
  }
  ~LibraryFolder() { platform::libraryLoader().setFolder(saved_); }
  LibraryFolder(const LibraryFolder&) = delete;
  LibraryFolder& operator=(const LibraryFolder&) = delete;

 private:
  test::TempDir dir_;
  fs::path saved_;
};

class CalcHands : public Hands {
 public:
  using Hands::Hands;
  QWidget* main = nullptr;

  void mark(const std::string& reference) {
    const int row =
        road_.waitFor("no row of " + reference, [&] { return test::listRowOf(main, reference) + 1; }) - 1;
    road_.gui([&] { test::clickRow(main, row); });
    road_.settle();
  }
  QWidget* calculationWindow() {
    return waitWindow("no calculation window", [] { return test::windowHolding("oCalcDlg"); });
  }
  // A print button's sheet: the box names a PDF file that was written.
  void printsWith(const std::string& button) {
    press(button);
    const fs::path pdf = fileNamed(answerBox(20000));
    if (pdf.empty() || !fs::is_regular_file(pdf) || fs::file_size(pdf) == 0)
      road_.fail(button + " names no printed file");
    fs::remove(pdf);
  }
  void closesWith(const std::string& button) {
    press(button);
    road_.waitFor(button + " leaves the calculation window open",
                  [] { return !test::windowHolding("oCalcDlg"); });
  }
};

// Saved from the shape page; the window closed.
void save(CalcHands& h, const std::string& what) {
  h.press("oB_Form01");
  if (h.answerBox(5000).find("saved") == std::string::npos) h.road_.fail(what + " is not saved");
  if (h.road_.gui([] { return orderWindow() != nullptr; })) {
    h.press("oB_Lens06");
    h.answerBox();
  }
}

void calcRoad(Road& r) {
  CalcHands h(r);
  std::string said;
  r.step("the first start: an order with a box shape, saved");
  h.main = startMainWindow(h, said);
  h.press("oB_LIST01");
  QWidget* order = h.waitWindow("no order window", orderWindow);
  h.enterOrder(order, "Calc");
  h.generateBox(order);
  save(h, "the order");

  r.step("an individual order: its parameters entered, saved");
  h.press("oB_LIST01");
  order = h.waitWindow("no order window", orderWindow);
  h.enterOrder(order, "Individual", "lIndividual", "Individual");
  h.press("oB_Lens03");
  QWidget* parameters =
      h.waitWindow("no individual parameters", [] { return test::visibleWindow("_INDIVIDUALZUW"); });
  h.type(parameters, "HSAKR", "13.0");
  h.type(parameters, "HSAKL", "12.5");
  r.act([parameters] { test::click(test::find(parameters, "oB_INDWIN01")); });
  r.waitFor("OK leaves the individual parameters open",
            [] { return !test::visibleWindow("_INDIVIDUALZUW"); });
  h.generateBox(order);
  save(h, "the individual order");

  r.step("the information view: the individual page");
  h.mark("Individual");
  QWidget* info = h.control(h.main, "oInfo");
  r.gui([&] { test::click(test::find(info, "BtIndividual")); });
  r.settle();
  if (number(h.shown(info, "HSAR")) != 13 || number(h.shown(info, "HSAL")) != 12.5)
    r.fail("the view's individual page shows " + h.shown(info, "HSAR") + " / " + h.shown(info, "HSAL"));
  r.gui([&] { test::click(test::find(info, "BtMain")); });
  r.settle();

  r.step("the information view: the shape page and back");
  h.mark("Calc");
  r.gui([&] { test::click(test::find(info, "BtFormFrame")); });
  r.settle();
  if (h.shown(info, "BOXR").find("50") == std::string::npos)
    r.fail("the view's shape page shows the box \"" + h.shown(info, "BOXR") + "\"");
  r.gui([&] { test::click(test::find(info, "BtMain")); });
  r.settle();
  if (number(h.shown(info, "SphereR")) != -2) r.fail("BtMain does not bring the main page back");

  r.step("calculation window: Calculate shows the library's thicknesses, Print prints them");
  h.mark("Calc");
  h.press("oB_LIST06");
  QWidget* calc = h.calculationWindow();
  h.press("oB_Calc01");
  r.waitFor("Calculate shows no centre thickness",
            [&] { return !test::shownText(test::find(calc, "oCTR1")).empty(); });
  h.noBox("Calculate");
  if (number(h.shown(calc, "oCTR1")) != 2.1)
    r.fail("the centre thickness shows \"" + h.shown(calc, "oCTR1") + "\"");
  h.shoot(calc, "calculation-calculated");
  h.printsWith("oB_Calc02");

  r.step("calculation window: the shape page's views, Print and Close");
  h.openTab(calc, "FORM");
  if (h.currentTab(calc) != "FORM") r.fail("the shape tab does not open after a calculation");
  // What the page shows after each view button: the right lens's drawing,
  // the geometry panel.
  QWidget* drawing = h.control(h.control(calc, "CalcForm"), "cShapeR");
  const auto view = [&](const char* button) {
    h.press(button);
    r.settle(300);
    return r.gui([drawing] { return drawing->grab().toImage(); });
  };
  const QImage shape = r.gui([drawing] { return drawing->grab().toImage(); });
  if (view("oB_CalcForm02") == shape) r.fail("the horizontal section shows the shape");
  const QImage vertical = view("oB_CalcForm03");
  if (vertical == shape) r.fail("the vertical section shows the shape");
  // The shape drawn anew need not match the first drawing pixel for pixel.
  if (view("oB_CalcForm01") == vertical) r.fail("the shape button leaves the section shown");
  QWidget* geometry = h.control(calc, "oTabGeo");
  h.press("oB_CalcForm07");
  r.waitFor("the geometry button shows no geometry panel", [geometry] { return geometry->isVisible(); });
  h.press("oB_CalcForm06");
  r.waitFor("the thickness button leaves the geometry panel", [geometry] { return !geometry->isVisible(); });
  h.printsWith("oB_CalcForm04");
  h.closesWith("oB_CalcForm05");

  r.step("calculation window opened again: Close");
  h.mark("Calc");
  h.press("oB_LIST06");
  calc = h.calculationWindow();
  if (!h.shown(calc, "oCTR1").empty()) r.fail("the window opened again shows the last calculation");
  h.closesWith("oB_Calc03");

  h.quit();
}

TEST(ButtonRoad, TheCalculationWindowsAndTheInformationViewsButtonsDoWhatTheySay) {
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  RoadFolder shop("road-buttons-calc");
  ASSERT_TRUE(RoadFolder::english());
  LibraryFolder library;
  shop.walk(calcRoad);
}

}  // namespace
}  // namespace orv::acceptance
