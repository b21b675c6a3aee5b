#pragma once
// The user's hands on the program for a road: clicks, keys, choices and what
// the windows show, each step on the GUI thread and failing the road with
// what was seen.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDesktopWidget>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "acceptance/Road.h"
#include "app/startup/ProgramRun.h"
#include "app/startup/ProgramStart.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "platform/Clock.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "support/TempDir.h"
#include "ui/Controls.h"
#include "ui/PrinterList.h"
#include "ui/XbpImageMenu.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignTabGroup.h"

namespace orv::acceptance {

inline QWidget* mainWindow() { return test::visibleWindow("LIST"); }
inline QWidget* orderWindow() { return test::windowHolding("oOrderDlg"); }

// A bar button by its program-wide name, shown and enabled.
inline ui::XG_DesignButton* barButton(const std::string& name) {
  auto* b = ui::publicControl<ui::XG_DesignButton>(name);
  return b && b->isVisible() && !b->lDisable ? b : nullptr;
}

// The file a message names: from its first "/" to the end of that line.
inline std::filesystem::path fileNamed(const std::string& message) {
  const auto at = message.find('/');
  if (at == std::string::npos) return {};
  return platform::allTrim(message.substr(at, message.find_first_of("\r\n", at) - at));
}

// The stored orders by reference, each with its number and record status,
// as the order store lists them (on the GUI thread).
struct StoredOrder {
  std::string number, status;
};
inline std::map<std::string, StoredOrder> storedOrders() {
  std::map<std::string, StoredOrder> out;
  std::vector<order::ListedOrder> rows;
  std::string error;
  if (order::orderStorage().list({"ORDNUMB", "REFERENCE", "RECSTAT"}, false, rows, error))
    for (const order::ListedOrder& r : rows)
      out[platform::allTrim(r.fields[1].text())] = {platform::allTrim(r.fields[0].text()),
                                                    platform::allTrim(r.fields[2].text())};
  return out;
}
// The stored order with that reference as the store loads it; null when none
// (on the GUI thread).
inline std::shared_ptr<order::Order_Header> orderStoredAs(const std::string& reference) {
  const auto all = storedOrders();
  const auto found = all.find(reference);
  if (found == all.end()) return nullptr;
  auto o = order::Order_Header::create();
  o->clear();
  order::orderStorage().bind(*o);
  if (order::orderStorage().load(*o, order::OrderKey::of(found->second.number)) != 0) o.reset();
  return o;
}

class Hands {
 public:
  explicit Hands(test::Road& road) : road_(road) {}

  // Clicks the bar button; the click may open a modal window.
  void press(const std::string& button) {
    road_.waitFor("no usable button " + button, [&] { return barButton(button) != nullptr; });
    road_.act([button] { test::click(barButton(button)); });
  }
  // Waits for the window; a message box that comes up instead fails the
  // step with its text.
  QWidget* waitWindow(const std::string& what, const std::function<QWidget*()>& which, int ms = 15000) {
    std::string said;
    QWidget* found = road_.waitFor(
                         what,
                         [&]() -> bool {
                           if (QWidget* box = test::visibleWindow("VQ_DesignConfirmBox"))
                             said = test::shownText(test::find(box, "oText"));
                           return !said.empty() || which();
                         },
                         ms)
                         ? road_.gui(which)
                         : nullptr;
    if (!said.empty()) road_.fail(what + "; the program says \"" + said + "\"");
    return found;
  }
  QWidget* control(QWidget* window, const std::string& name) {
    QWidget* c = road_.gui([&] { return test::find(window, name); });
    if (!c) road_.fail("no control " + name);
    return c;
  }
  void type(QWidget* window, const std::string& field, const std::string& text) {
    QWidget* c = control(window, field);
    road_.gui([&] { test::typeInto(c, text); });
    const std::string shownText = road_.gui([&] { return test::shownText(c); });
    if (shownText.find(text.substr(text.find_first_not_of("+-0"))) == std::string::npos && shownText != text)
      road_.fail(field + " shows \"" + shownText + "\" after typing \"" + text + "\"");
  }
  // Opens the drop-down and picks the entry; the pick may open a modal window.
  void choose(QWidget* window, const std::string& box, int index) {
    QWidget* c = control(window, box);
    road_.gui([&] { test::openList(c); });
    road_.settle(QApplication::doubleClickInterval() + 100);
    if (!road_.gui([&] { return test::listOpen(c); })) road_.fail("the list of " + box + " does not open");
    road_.act([c, index] { test::pick(c, index); });
    road_.settle();
  }
  std::vector<std::string> entries(QWidget* window, const std::string& box) {
    QWidget* c = control(window, box);
    return road_.gui([&] { return test::entries(c); });
  }
  std::string shown(QWidget* window, const std::string& name) {
    QWidget* c = control(window, name);
    return road_.gui([&] { return test::shownText(c); });
  }
  // A message box that comes up is read and answered with its first button
  // (or the button named); none within ms: nothing.
  std::string answerBox(int ms = 1000, const std::string& button = "oButton1") {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      QWidget* box = road_.gui([] { return test::visibleWindow("VQ_DesignConfirmBox"); });
      if (box) {
        const std::string text = road_.gui([&] { return test::shownText(test::find(box, "oText")); });
        static int boxes = 0;
        shoot(box, "message-box-" + std::to_string(++boxes));
        road_.act([box, button] { test::click(test::find(box, button)); });
        road_.waitFor("the message box \"" + text + "\" stays open",
                      [] { return test::visibleWindow("VQ_DesignConfirmBox") == nullptr; });
        return text;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
  }
  void noBox(const std::string& after) {
    const std::string text = answerBox(500);
    if (!text.empty()) road_.fail("after " + after + " the program says \"" + text + "\"");
  }
  // What the named fields show.
  template <class Names>
  std::map<std::string, std::string> values(QWidget* window, const Names& names) {
    std::map<std::string, std::string> v;
    for (const char* name : names) v[name] = shown(window, name);
    return v;
  }
  void shoot(QWidget* w, const std::string& name) {
    road_.gui([&] { road_.shoot(w, name); });
  }
  // Opens the menu bar's drop-down by a click on its title and clicks the
  // entry whose text starts with item (an "&" of the text not counted); the
  // entry may open a modal window.
  void chooseMenu(const std::string& menu, const std::string& item) {
    auto* m = road_.gui([&] { return ui::publicControl<ui::XbpImageMenu>(menu); });
    if (!m) road_.fail("no menu " + menu);
    road_.gui([m] {
      for (QWidget* w : m->menuAction()->associatedWidgets())
        if (auto* bar = qobject_cast<QMenuBar*>(w); bar && bar->isVisible())
          QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                            bar->actionGeometry(m->menuAction()).center());
    });
    road_.waitFor("the menu " + menu + " does not open", [m] { return m->isVisible(); });
    clickEntry(m, item);
  }
  // A right click into the row opens the list's context menu; its entry is clicked.
  void chooseInRowMenu(QWidget* main, int row, const std::string& item) {
    auto* m = road_.gui([&] { return main->findChild<ui::XbpImageMenu*>("oMenu"); });
    if (!m) road_.fail("the list has no context menu");
    road_.waitFor("the main window takes no click", [main] { return test::takesClicks(main); });
    road_.gui([&] {
      // Through the window, as the X server hands a click over: a right press
      // there becomes the context-menu request.
      auto* browse = qobject_cast<QAbstractItemView*>(test::find(main, "oBrow"));
      const QPoint at = browse->visualRect(browse->model()->index(row, 0)).center();
      QTest::mouseClick(browse->window()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                        browse->viewport()->mapTo(browse->window(), at));
    });
    road_.waitFor("a right click opens no context menu", [m] { return m->isVisible(); });
    clickEntry(m, item);
  }

  // The register of a page of the order window clicked, as a user picks a tab.
  void openTab(QWidget* order, const char* name) {
    road_.act([order, name] {
      if (ui::XG_DesignTabpage* p = tabPage(order, name)) test::click(p->oRegister);
    });
    road_.settle();
  }
  // The order window's page of that register name (on the GUI thread).
  static ui::XG_DesignTabpage* tabPage(QWidget* order, const std::string& name) {
    if (ui::XG_DesignTabGroup* tabs = tabGroup(order))
      for (ui::XG_DesignTabpage* p : tabs->aPages)
        if (p->cName == name) return p;
    return nullptr;
  }
  // The page of the order window in front.
  std::string currentTab(QWidget* order) {
    return road_.gui([order] {
      ui::XG_DesignTabGroup* tabs = tabGroup(order);
      return tabs && tabs->nCurrent ? tabs->aPageNames[tabs->nCurrent - 1] : std::string();
    });
  }
  // Picks the first entry that is not empty and checks the box shows it.
  void chooseFirst(QWidget* window, const std::string& box) {
    const std::vector<std::string> list = entries(window, box);
    const auto first = std::find_if(list.begin(), list.end(), [](const std::string& t) {
      return t.find_first_not_of(' ') != std::string::npos;
    });
    if (first == list.end()) road_.fail(box + " has no entry");
    choose(window, box, static_cast<int>(first - list.begin()));
    noBox("choosing in " + box);
    if (shown(window, box) != *first)
      road_.fail(box + " shows \"" + shown(window, box) + "\" after choosing \"" + *first + "\"");
  }
  // The stored order with that reference; the step fails when there is none.
  std::shared_ptr<order::Order_Header> stored(const std::string& reference) {
    auto o = road_.gui([&] { return orderStoredAs(reference); });
    if (!o) road_.fail("the order \"" + reference + "\" is not stored");
    return o;
  }
  // An order of the sample catalogue for both eyes, as a shop types it into
  // a new order window: reference, refraction, the kind of lens ticked and
  // the first lens whose name holds lensWord, coating and diameter.
  void enterOrder(QWidget* order, const std::string& reference, const std::string& kind = "lProgressiv",
                  const std::string& lensWord = "rogress") {
    if (road_.gui([&] { return test::find(order, "CustNumb")->isVisible(); }))
      type(order, "CustNumb", "4711");
    type(order, "Reference", reference);
    for (const char* s : {"R", "L"}) {
      const std::string side = s;
      type(order, "Sphere" + side, "-2.00");
      type(order, "Cylinder" + side, "-0.50");
      type(order, "Axis" + side, "90");
      type(order, "Addition" + side, "2.00");
    }
    noBox("the refraction");
    chooseLenses(order, kind, lensWord);
  }
  // The kind of lens ticked, then for both eyes the first lens whose name
  // holds lensWord, coating and diameter.
  void chooseLenses(QWidget* order, const std::string& kind = "lProgressiv",
                    const std::string& lensWord = "rogress") {
    road_.act([c = control(order, kind)] { test::click(c); });
    noBox("ticking " + kind);
    for (const char* s : {"R", "L"}) {
      const std::string side = s;
      const std::vector<std::string> lenses = entries(order, "LensType" + side);
      const auto found = std::find_if(lenses.begin(), lenses.end(), [&](const std::string& l) {
        return l.find(lensWord) != std::string::npos;
      });
      if (found == lenses.end()) road_.fail("no lens \"" + lensWord + "\" in list " + side);
      choose(order, "LensType" + side, static_cast<int>(found - lenses.begin()));
      noBox("the lens choice " + side);
      chooseFirst(order, "Coat" + side);
      chooseFirst(order, "Diam" + side);
    }
  }
  // A box shape of 50 by 30 mm from the shape page's generator.
  void generateBox(QWidget* order) {
    openTab(order, "FORM");
    if (currentTab(order) != "FORM") road_.fail("the shape tab does not open");
    press("oB_Form13");
    QWidget* box =
        waitWindow("the shape page opens no box generator", [] { return test::visibleWindow("FORMGEN"); });
    type(box, "OHBOX", "50");
    type(box, "OVBOX", "30");
    road_.act([box] { test::click(test::find(box, "PBOK")); });
    // A box that comes up instead fails the step with its text.
    waitWindow("OK leaves the box generator open", []() -> QWidget* {
      return test::visibleWindow("FORMGEN") ? nullptr : QApplication::desktop();
    });
    noBox("the generated box shape");
  }
  // The settings window from the menu, on the page of the tree's entry.
  QWidget* openPage(const QString& entry, const char* pageName) {
    chooseMenu("oM_LIST01", "Settings");
    QWidget* dlg =
        waitWindow("the menu opens no settings window", [] { return test::visibleWindow("ConfigDlg"); });
    road_.gui([dlg, entry] {
      auto* tree = qobject_cast<QTreeWidget*>(test::find(dlg, "oConfigMenu"));
      for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = tree->topLevelItem(i); item->data(0, Qt::UserRole).toString() == entry)
          QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                            tree->visualItemRect(item).center());
    });
    QWidget* page = control(dlg, pageName);
    road_.waitFor("the tree's entry " + entry.toStdString() + " shows no page",
                  [page] { return page->isVisible(); });
    return page;
  }
  void closeBy(const std::string& button) {
    press(button);
    road_.waitFor(button + " leaves the settings window open",
                  [] { return !test::visibleWindow("ConfigDlg"); });
  }
  // Quit ends the run.
  void quit() {
    road_.step("quit");
    press("oB_LIST09");
    for (int i = 0; i < 500 && !road_.programEnded(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!road_.programEnded()) road_.fail("the program still runs 10 s after Quit");
  }

  // Clicks the open menu's entry whose text starts with item.
  void clickEntry(ui::XbpImageMenu* m, const std::string& item) {
    const QString wanted = QString::fromStdString(item);
    QAction* entry = road_.gui([&]() -> QAction* {
      for (QAction* a : m->actions())
        if (a->text().remove('&').trimmed().startsWith(wanted)) return a;
      return nullptr;
    });
    if (!entry) road_.fail("the menu has no entry \"" + item + "\"");
    road_.settle(QApplication::doubleClickInterval() + 100);
    road_.act([m, entry] {
      QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->actionGeometry(entry).center());
    });
  }

  test::Road& road_;

 private:
  static ui::XG_DesignTabGroup* tabGroup(QWidget* order) {
    auto* tabs = qobject_cast<ui::XG_DesignTabGroup*>(order);
    return tabs ? tabs : order->findChild<ui::XG_DesignTabGroup*>();
  }
};

// The main window of a first start, past the boxes it shows (their texts
// into said) and the settings window that asks for the customer's data.
inline QWidget* startMainWindow(Hands& h, std::string& said) {
  const auto window = [] {
    return test::visibleWindow("ConfigDlg") ? test::visibleWindow("ConfigDlg") : mainWindow();
  };
  const auto pastBoxes = [&](const std::function<QWidget*()>& which, const std::string& what) {
    for (;;) {
      h.road_.waitFor(
          what, [&] { return test::visibleWindow("VQ_DesignConfirmBox") || which(); }, 60000);
      const std::string box = h.answerBox(200);
      if (box.empty()) break;
      said += (said.empty() ? "" : " | ") + box;
    }
  };
  pastBoxes(window, "no main window");
  QWidget* main = h.road_.gui(window);
  if (h.road_.gui([&] { return main->objectName() == "ConfigDlg"; })) {
    QWidget* customer = h.control(main, "ConfigCustomer");
    h.type(customer, "OCUSTNO", "10001");
    h.type(customer, "OCUSTNAME", "Optik Road");
    h.type(customer, "OPASSWORD", "road");
    h.press("oB_Config01");
    pastBoxes(mainWindow, "no main window after the first-start window");
    main = h.road_.gui(mainWindow);
  }
  return main;
}

// A start within the ten seconds of the last one is taken for a second
// copy: the next start waits for them to pass, as a user who starts again would.
inline void waitPastLastStart() {
  const std::string last = config::TIniFile("USER.INI").GetString("USER", "TIMECHECK");
  for (int i = 0; i < 120 && (platform::todayDtos() + platform::currentTimeText()).substr(0, 15) == last; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// A new folder for a road's shop: its data folder ("data") the working
// folder while it lives, beside the pictures; no print system.
struct RoadFolder {
  explicit RoadFolder(const std::string& name)
      : path(emptied(std::filesystem::path(ORV_ROAD_FOLDER).parent_path() / name)), cwd(path / "data") {}
  static std::filesystem::path emptied(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    return folder;
  }
  // The shipped settings, as a first start writes them, in English.
  static bool english() {
    if (!config::writeDefaultSettings(std::filesystem::current_path())) return false;
    config::TIniFile("MEROVANT.INI").SetString("LANGUAGE", "LANG_GUI", "en");
    config::TIniFile("USER.INI").SetString("LANGUAGE", "LANG_GUI", "en");
    return true;
  }
  // Runs the walk through the program as main() starts it in the data
  // folder, the pictures of its windows in "windows".
  void walk(const std::function<void(test::Road&)>& walk) const {
    app::setProgramVersion(
        {{"ProductName", "Orvessa"}, {"FileVersion", "1.0.0"}, {"ProductVersion", "1.0.0"}});
    test::Road road(path / "windows");
    ScopedPub fresh;
    road.walk(walk, [] { EXPECT_EQ(app::runProgram(*qApp), 0); });
  }
  std::filesystem::path path;
  test::ScopedCwd cwd;
  ui::ScopedPrinterList noPrintSystem{ui::offeredPrinters({})};
};

}  // namespace orv::acceptance
