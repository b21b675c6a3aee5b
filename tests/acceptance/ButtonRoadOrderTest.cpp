// The order window's buttons on its lens, shape and drill-hole pages pressed
// as a shop presses them, in the window the order list opened on a data
// folder the program's first start made: each press is checked by what it
// stored or showed.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "acceptance/Road.h"
#include "acceptance/RoadCatalogue.h"
#include "acceptance/RoadHands.h"
#include "app/startup/ProgramRun.h"
#include "app/startup/ProgramStart.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/controls/XG_DesignCheckBox.h"

namespace fs = std::filesystem;

namespace orv::acceptance {
namespace {

using test::Road;

// Walks a single run of the program through the order window, page by page, with OrderHands
// turning each repeated action into a press plus a wait for its outcome. The steps build on one
// another: nothing may be stored until the order "Shape" is saved, and that order is then reopened
// for the shape and drill-hole steps. What the window shows is compared with what stored() reads
// back, so a press that changes the screen alone does not pass. Widget access goes through the
// Road's gui and act, and the window pointers are fetched again after every reopening.
class OrderHands : public Hands {
 public:
  using Hands::Hands;

  QWidget* newOrder(const std::string& reference) {
    press("oB_LIST01");
    QWidget* order = waitWindow("no order window after New", orderWindow);
    noBox("New");
    enterOrder(order, reference);
    return order;
  }
  // Saved by the button: the box says so; the window, when still open, closed.
  void save(const std::string& button, const std::string& what) {
    press(button);
    // The search is case-sensitive and an empty answer fails too, so a save that brings up no box
    // within the wait counts as a failed save.
    const std::string said = answerBox(5000);
    if (said.find("saved") == std::string::npos) road_.fail(what + " says \"" + said + "\"");
    // A save may already have closed the window, so it is looked for first. The lens page's button
    // does the closing whichever page saved.
    if (road_.gui([] { return orderWindow() != nullptr; })) close("oB_Lens06");
  }
  // The wait until orderWindow() finds nothing matters to the next newOrder or reopen: both look
  // for their window with the same function and could otherwise pick up the one just left.
  void close(const std::string& button) {
    press(button);
    answerBox();
    road_.waitFor(button + " leaves the order window open", [] { return orderWindow() == nullptr; });
  }
  // The order opened again from the list.
  QWidget* reopen(QWidget* main, const std::string& reference) {
    // waitFor goes on until it gets a non-zero value, but the first row is 0. Adding 1 makes row 0
    // count as found (0 + 1 = 1) and turns -1 for no row into 0; the 1 is taken off again
    // afterwards.
    const int row =
        road_.waitFor("no row of " + reference, [&] { return test::listRowOf(main, reference) + 1; }) - 1;
    road_.gui([&] { test::clickRow(main, row); });
    road_.settle();
    press("oB_LIST02");
    QWidget* order = waitWindow("no order window for " + reference, orderWindow);
    noBox("opening " + reference);
    return order;
  }
  // The calculate button opens the calculation window on the order as
  // entered (not stored first); closed again.
  void calculateWith(const std::string& button) {
    press(button);
    QWidget* calc =
        waitWindow(button + " opens no calculation window", [] { return test::windowHolding("oCalcDlg"); });
    shoot(calc, "calculation-from-" + button);
    // Both sides must read -2 as a number, so this helper fits just those orders whose spheres
    // were entered with that value, as after enterOrder.
    for (const char* field : {"oSphR", "oSphL"})
      if (number(shown(calc, field)) != -2)
        road_.fail("the calculation window shows " + std::string(field) + " \"" + shown(calc, field) + "\"");
    press("oB_Calc03");
    road_.waitFor("the calculation window stays open", [] { return !test::windowHolding("oCalcDlg"); });
  }
};

// An order without a form record counts as one without a shape; the pointer is tested before its
// flag is read.
bool hasShape(const order::Order_Header& o) { return o.oForm && o.oForm->lForm; }

TEST(ButtonRoad, TheOrderWindowsLensShapeAndDrillButtonsDoWhatTheySay) {
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  RoadFolder shop("road-buttons-order");
  // English is a precondition: the checks below look for words such as "saved" and "Rimless
  // drilled".
  ASSERT_TRUE(RoadFolder::english());
  shop.walk([&](Road& r) {
    OrderHands h(r);
    std::string said;
    r.step("the first start");
    QWidget* main = startMainWindow(h, said);

    r.step("lens page: Price shows the order's prices");
    QWidget* order = h.newOrder("Lens new");
    h.press("oB_Lens02");
    QWidget* prices = h.waitWindow("no price window", [] { return test::visibleWindow("PRODPRICE"); });
    if (number(h.shown(prices, "SUM1")) <= 0)
      r.fail("the price window's total is \"" + h.shown(prices, "SUM1") + "\"");
    h.press("oB_Price01");
    r.waitFor("the price window stays open", [] { return !test::visibleWindow("PRODPRICE"); });

    r.step("lens page: New empties the entry, and nothing is stored");
    h.press("oB_Lens05");
    h.noBox("New on the lens page");
    // The fields must be empty text, not zero: a sphere left as "0.00" would fail.
    for (const char* field : {"Reference", "SphereR", "SphereL", "AxisR"})
      if (!h.shown(order, field).empty())
        r.fail(std::string("New on the lens page leaves ") + field + " \"" + h.shown(order, field) + "\"");
    // This holds because no step so far has saved an order. A saving step put above here would
    // break this check and the one after Calculate.
    if (!r.gui([] { return storedOrders(); }).empty()) r.fail("New on the lens page stored an order");

    r.step("lens page: Calculate opens the calculation window on the order, storing nothing");
    h.enterOrder(order, "Lens calc");
    h.calculateWith("oB_Lens04");
    if (!r.gui([] { return storedOrders(); }).empty()) r.fail("Calculate stored the order");
    h.close("oB_Lens06");

    r.step("shape page: Delete takes the generated shape out, Save stores what is left");
    order = h.newOrder("Shape");
    // Without a shape to take out, the check after the save would pass without Delete having done
    // anything.
    h.generateBox(order);
    h.press("oB_Form04");
    h.noBox("deleting the shape");
    h.save("oB_Form01", "Save on the shape page");
    if (hasShape(*h.stored("Shape"))) r.fail("the deleted shape is stored");

    r.step("shape page of the reopened order: a shape, the library, Calculate, Save, Close");
    order = h.reopen(main, "Shape");
    h.generateBox(order);
    h.press("oB_Form03");
    QWidget* library = h.waitWindow("the shape page opens no shape library",
                                    [] { return test::visibleWindow("FormManager"); });
    h.shoot(library, "shape-library");
    h.press("oB_FormManager04");
    r.waitFor("the shape library stays open", [] { return !test::visibleWindow("FormManager"); });
    h.calculateWith("oB_Form06");
    // The first save left "Shape" without a shape, so one found here could have come from
    // Calculate alone. The save that follows must then turn the same check round.
    if (hasShape(*h.stored("Shape"))) r.fail("Calculate on the shape page stored the shape");
    h.save("oB_Form01", "Save of the reopened order on the shape page");
    if (!hasShape(*h.stored("Shape"))) r.fail("Save on the shape page did not store the shape");

    r.step("shape page: Close");
    order = h.reopen(main, "Shape");
    h.openTab(order, "FORM");
    h.close("oB_Form07");

    r.step("drill-hole page: two holes, the ticked one deleted");
    order = h.reopen(main, "Shape");
    h.openTab(order, "FORM");
    const std::vector<std::string> edges = h.entries(order, "oEFTyp");
    const auto drilled = std::find(edges.begin(), edges.end(), std::string("Rimless drilled"));
    if (drilled == edges.end()) r.fail("the edge types offer no drilled material");
    // The position in the list of entries is the index to choose: a match at the fourth entry
    // gives 3.
    h.choose(order, "oEFTyp", static_cast<int>(drilled - edges.begin()));
    h.noBox("the drilled edge type");
    h.openTab(order, "DRILL");
    if (h.currentTab(order) != "DRILL") r.fail("the drill-hole tab does not open");
    h.type(order, "OSTARTX1", "18");
    h.type(order, "OSTARTY1", "4");
    h.type(order, "OSTARTX2", "20");
    h.type(order, "OSTARTY2", "-3");
    h.noBox("typing the holes");
    // The page ticks each hole it takes: the second one is unticked, so
    // only the first goes.
    const auto box = [&](const char* name) {
      auto* b = r.gui([&] { return qobject_cast<ui::XG_DesignCheckBox*>(test::find(order, name)); });
      if (!b) r.fail(std::string("the drill-hole page has no ") + name);
      return b;
    };
    ui::XG_DesignCheckBox* first = box("LDRILLHOLE1");
    ui::XG_DesignCheckBox* second = box("LDRILLHOLE2");
    // A click toggles the box, so it is sent only when the box is ticked; otherwise it would tick
    // the hole that has to stay.
    if (r.gui([second] { return second->getData(); })) r.act([second] { test::click(second->oStat); });
    h.noBox("unticking the second hole");
    if (!r.gui([=] { return first->getData() && !second->getData(); }))
      r.fail("the hole boxes do not show the first ticked and the second not");
    h.press("oB_Drill02");
    h.noBox("deleting the ticked hole");
    // The holes were typed with x 18 and 20, so the first row tells which one went: 20 means the
    // second moved up, while 18 is off by 2 and fails.
    if (std::abs(number(h.shown(order, "OSTARTX1")) - 20) > 0.005)
      r.fail("after Delete the first hole row shows x \"" + h.shown(order, "OSTARTX1") + "\"");

    r.step("drill-hole page: Calculate, then the hole left saved");
    h.calculateWith("oB_Drill03");
    h.openTab(order, "FORM");
    h.save("oB_Form01", "Save after the drill-hole page");
    const auto o = h.stored("Shape");
    for (const order::Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
      // The inner abs accepts a hole mirrored to the other side: -20 becomes 20 and differs by 0.
      // The list is tested for presence and for exactly one hole before front() is read.
      const auto holes = shape::geometry::drillListFrom(platform::Value(s->oFormSide->aDrillhole));
      if (!holes || holes->size() != 1 || std::abs(std::abs(holes->front().startX) - 20) > 0.005)
        r.fail("side " + s->cRL + " is stored with other holes than the one left");
    }
    r.step("drill-hole page: Close");
    order = h.reopen(main, "Shape");
    // No edge type is chosen this time: the drilled one saved with the order has to be enough to
    // open the page.
    h.openTab(order, "DRILL");
    h.close("oB_Drill04");

    h.quit();
  });
}

}  // namespace
}  // namespace orv::acceptance
