// The order list's buttons, its orders menu and its row menu pressed as a
// shop presses them, on a data folder the program's first start made: each
// press is checked by what it stored, showed, printed or sent.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "acceptance/Road.h"
#include "acceptance/RoadHands.h"
#include "app/startup/ProgramRun.h"
#include "app/startup/ProgramStart.h"
#include "platform/Pub.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace orv::acceptance {
namespace {

using test::Road;

// The stored orders as reference -> status.
std::map<std::string, std::string> storedOrders(Road& road) {
  std::map<std::string, std::string> out;
  for (const auto& [reference, o] : road.gui([] { return acceptance::storedOrders(); }))
    out[reference] = o.status;
  return out;
}

class ListHands : public Hands {
 public:
  using Hands::Hands;
  QWidget* main = nullptr;

  int row(const std::string& text) {
    return road_.waitFor("no row of \"" + text + "\" in the list", [&] {
      return test::listRowOf(main, text) + 1;
    }) - 1;
  }
  void mark(const std::string& text) {
    const int r = row(text);
    road_.gui([&] { test::clickRow(main, r); });
    road_.settle();
  }
  QWidget* openedOrder(const std::string& after) {
    QWidget* order = waitWindow("no order window after " + after, orderWindow);
    noBox(after);
    return order;
  }
  // Closes the order window; a question whether unsaved entries may go is answered yes.
  void closeOrder() {
    press("oB_Lens06");
    answerBox();
    road_.waitFor("the order window stays open after Close", [] { return orderWindow() == nullptr; });
  }
  // The box's text after the button, the box answered with its first button.
  std::string boxAfter(const std::string& button, int ms = 20000) {
    press(button);
    return answerBox(ms);
  }
  // The row's status (on the GUI thread).
  std::string statusShown(const std::string& reference) const {
    const int r = test::listRowOf(main, reference);
    return r < 0 ? std::string() : test::listCell(main, r, {"Status"});
  }
  std::string status(const std::string& reference) {
    return road_.gui([&] { return statusShown(reference); });
  }
};

TEST(ButtonRoad, TheOrderListsButtonsAndMenusDoWhatTheySay) {
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_FAIL() << "the road needs an X display: run it under xvfb-run";
  RoadFolder shop("road-buttons-list");
  ASSERT_TRUE(RoadFolder::english());
  const fs::path data = fs::current_path();
  shop.walk([&](Road& r) {
    ListHands h(r);
    std::string said;
    r.step("the first start");
    h.main = startMainWindow(h, said);

    r.step("New: a new order window, entered and saved");
    h.press("oB_LIST01");
    QWidget* order = h.openedOrder("New");
    if (!h.shown(order, "Reference").empty()) r.fail("a new order window shows a reference");
    h.enterOrder(order, "Button A");
    if (h.boxAfter("oB_Lens01", 5000).find("saved") == std::string::npos) r.fail("Save says no save");
    if (r.gui([] { return orderWindow() != nullptr; })) h.closeOrder();
    if (storedOrders(r).count("Button A") == 0) r.fail("the saved order is not stored");
    h.row("Button A");

    r.step("New again: the reused window shows a new order, not the last one");
    h.press("oB_LIST01");
    order = h.openedOrder("New in the reused window");
    for (const char* field : {"Reference", "SphereR", "SphereL"})
      if (!h.shown(order, field).empty())
        r.fail(std::string("the reused order window shows ") + field + " \"" + h.shown(order, field) + "\"");
    h.closeOrder();

    r.step("Edit and Copy: the marked order in the window");
    for (const char* button : {"oB_LIST02", "oB_LIST03"}) {
      h.mark("Button A");
      h.press(button);
      order = h.openedOrder(button);
      if (h.shown(order, "Reference") != "Button A" || h.shown(order, "SphereR").empty())
        r.fail(std::string(button) + " shows the reference \"" + h.shown(order, "Reference") + "\"");
      h.closeOrder();
    }
    if (storedOrders(r).size() != 1) r.fail("a closed copy was stored");

    // The row menu offers Calculate only where the settings ask for its entries.
    r.step("Calculate: the calculation window on the marked order");
    h.mark("Button A");
    h.press("oB_LIST06");
    QWidget* calc = h.waitWindow("no calculation window", [] { return test::windowHolding("oCalcDlg"); });
    h.shoot(calc, "list-calculation");
    h.press("oB_Calc03");
    r.waitFor("the calculation window stays open after Close",
              [] { return test::windowHolding("oCalcDlg") == nullptr; });

    r.step("Status: cancelled, then confirmed");
    const std::string before = storedOrders(r)["Button A"];
    h.mark("Button A");
    h.press("oB_LIST08");
    h.waitWindow("no status change dialog", [] { return test::visibleWindow("ChangeStatus"); });
    h.press("oB_Status02");
    r.waitFor("the status dialog stays open after Cancel",
              [] { return !test::visibleWindow("ChangeStatus"); });
    h.noBox("a cancelled status change");
    if (storedOrders(r)["Button A"] != before) r.fail("a cancelled status change changed the status");
    h.mark("Button A");
    h.press("oB_LIST08");
    h.waitWindow("no status change dialog", [] { return test::visibleWindow("ChangeStatus"); });
    h.press("oB_Status01");
    if (h.answerBox(5000).empty()) r.fail("the status change says nothing");
    const std::string changed = storedOrders(r)["Button A"];
    if (changed == before) r.fail("the confirmed status change left the status " + before);

    r.step("Status in the orders menu and in the row menu: there and back");
    for (const bool rowMenu : {false, true, false}) {
      h.mark("Button A");
      if (rowMenu)
        h.chooseInRowMenu(h.main, h.row("Button A"), "Change status");
      else
        h.chooseMenu("oM_List02", "Change status");
      h.waitWindow("the menu opens no status change dialog",
                   [] { return test::visibleWindow("ChangeStatus"); });
      h.press("oB_Status01");
      h.answerBox(5000);
      const std::string now = storedOrders(r)["Button A"];
      if (now != (rowMenu ? changed : before))
        r.fail(std::string(rowMenu ? "the row menu's" : "the orders menu's") +
               " status change left the status " + now);
    }

    r.step("Print: the order sheet");
    h.mark("Button A");
    const fs::path pdf = fileNamed(h.boxAfter("oB_LIST05"));
    if (pdf.empty() || !fs::is_regular_file(pdf) || fs::file_size(pdf) == 0)
      r.fail("Print names no PDF file");

    r.step("the row menu: Print, Edit, Copy");
    fs::remove(pdf);
    h.chooseInRowMenu(h.main, h.row("Button A"), "Print");
    const fs::path again = fileNamed(h.answerBox(20000));
    if (again.empty() || !fs::is_regular_file(again)) r.fail("the row menu's Print names no PDF file");
    for (const char* entry : {"Edit", "Copy"}) {
      h.chooseInRowMenu(h.main, h.row("Button A"), entry);
      order = h.openedOrder(std::string("the row menu's ") + entry);
      if (h.shown(order, "Reference") != "Button A")
        r.fail(std::string("the row menu's ") + entry + " shows another order");
      h.closeOrder();
    }

    r.step("Export: EDIFACT and XML files of the marked order");
    for (const char* kind : {"EDIFACT", "XML"}) {
      h.mark("Button A");
      h.chooseMenu("oM_List02", std::string("Export ") + kind);
      const fs::path file = fileNamed(h.answerBox(10000));
      if (file.empty() || !fs::is_regular_file(file) || file.parent_path() != data / "EXPORT")
        r.fail(std::string("Export ") + kind + " names no file in EXPORT");
      if (test::fileText(file).find("Button A") == std::string::npos)
        r.fail(std::string("the ") + kind + " file lacks the order's reference");
    }

    r.step("Send: the order into the outbox, then its status queried");
    h.mark("Button A");
    const std::string sent = h.boxAfter("oB_LIST07");
    if (sent.find("One order was sent") == std::string::npos) r.fail("Send says \"" + sent + "\"");
    if (test::fileText(data / "OUTBOX" / "ORDERS.VCA").empty()) r.fail("Send wrote no order record");
    r.waitFor("the sent order's row does not say so", [&] { return h.statusShown("Button A") == "Ordered"; });
    h.press("oB_LIST11");
    QWidget* query =
        h.waitWindow("the status query shows nothing", [] { return test::visibleWindow("StatusDlg"); });
    const std::string asked = r.gui([&] { return test::shownText(test::find(query, "cStatus")); });
    if (asked.find("has no status query") == std::string::npos)
      r.fail("the status query says \"" + asked + "\"");
    r.act([query] { test::click(test::find(query, "ButtonCancel")); });
    r.waitFor("the status query's window stays open", [] { return !test::visibleWindow("StatusDlg"); });
    if (h.status("Button A") != "Ordered")
      r.fail("the status query changed the row to " + h.status("Button A"));

    r.step("Import: an empty inbox is named");
    if (const std::string empty = h.boxAfter("oB_LIST10", 10000); empty.find("INBOX") == std::string::npos)
      r.fail("Import of an empty inbox says \"" + empty + "\"");
    if (storedOrders(r).size() != 1) r.fail("an empty inbox imported an order");

    r.step("Copy in the orders menu, saved: a second order");
    h.mark("Button A");
    h.chooseMenu("oM_List02", "Copy");
    order = h.openedOrder("the menu's Copy");
    h.type(order, "Reference", "Button B");
    if (h.boxAfter("oB_Lens01", 5000).find("saved") == std::string::npos) r.fail("the copy is not saved");
    if (r.gui([] { return orderWindow() != nullptr; })) h.closeOrder();
    if (storedOrders(r).count("Button B") == 0) r.fail("the saved copy is not stored");

    r.step("Send in the orders menu: the prepared copy");
    fs::remove(data / "OUTBOX" / "ORDERS.VCA");
    h.mark("Button B");
    h.chooseMenu("oM_List02", "Send");
    const std::string menuSent = h.answerBox(20000);
    if (menuSent.find("One order was sent") == std::string::npos)
      r.fail("the menu's Send says \"" + menuSent + "\"");
    if (test::fileText(data / "OUTBOX" / "ORDERS.VCA").empty())
      r.fail("the menu's Send wrote no order record");
    r.waitFor("the copy's row does not say it was sent",
              [&] { return h.statusShown("Button B") == "Ordered"; });

    r.step("Delete: answered no, then yes; the menu's and the row menu's too");
    h.mark("Button B");
    h.press("oB_LIST04");
    if (h.answerBox(3000, "oButton2").empty()) r.fail("Delete asks nothing");
    if (storedOrders(r).count("Button B") == 0) r.fail("Delete answered no deleted the order");
    h.mark("Button B");
    h.chooseMenu("oM_List02", "Delete");
    if (h.answerBox(3000).empty()) r.fail("the menu's Delete asks nothing");
    r.waitFor("the menu's Delete leaves the row", [&] { return test::listRowOf(h.main, "Button B") < 0; });
    if (storedOrders(r).count("Button B") != 0) r.fail("the menu's Delete kept the order stored");
    h.chooseInRowMenu(h.main, h.row("Button A"), "Delete");
    if (h.answerBox(3000).empty()) r.fail("the row menu's Delete asks nothing");
    r.waitFor("the row menu's Delete leaves the row",
              [&] { return test::listRowOf(h.main, "Button A") < 0; });
    if (!storedOrders(r).empty()) r.fail("the row menu's Delete kept the order stored");

    h.quit();
  });
}

}  // namespace
}  // namespace orv::acceptance
