// The order and calculation entries headless: separate windows in their
// cascade, the "SINGLE" window in the main window with its own loop, and
// each way those loops end.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/entry/CalcEntry.h"
#include "app/entry/EntryFunctions.h"
#include "app/entry/OrderEntry.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/device/TracerSeams.h"
#include "support/CallByName.h"
#include "support/RecordingMessageSink.h"
#include "transfer/ConsultInterface.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowValue.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/dialogs/VQ_ShellDialog.h"
#include "uisupport/UiHarness.h"
#include "windows/calculation/Calculation.h"
#include "windows/customer/SearchCust.h"
#include "windows/order/Order.h"
#include "windows/orderlist/EntryWindows.h"
#include "windows/orderlist/List.h"

namespace orv {

using app::CalcEntry;
using app::OrderEntry;
using config::TIniFile;
using platform::MessageAnswer;
using windows::calculation::Calculation;
using windows::order::Order;
using windows::orderlist::List;

namespace {

std::string shellIni(const std::string& windowMode) {
  return (windowMode == "<none>" ? std::string() : "[CONFIGURATION]\nWINDOWMODE=" + windowMode + "\n") +
         "[MEROVANT]\nTITLE=Orvessa\n"
         "[LIST]\nSIZE=812;631\nCONTROL=80\n"
         "[LISTMENU]\nMENU=3\nMENU01=3;&File;0\nMENU0101=0;&Info;0;;\nMENU02=3;&Orders;0\n"
         "MENU0201=0;&New;0;;\nMENU03=3;&Extras;0\nMENU0301=0;&Tools;0;;\n"
         "[ORDER]\nSIZE=612;431\nPOSITION=100;300\n"
         "[CALCULATION]\nSIZE=512;331\nPOSITION=200;400\n";
}

// Posted events, then the windows deleted later.
void settle() {
  test::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ui::XG_DesignButton* addButton(QWidget* window, const char* name) {
  auto* b = new ui::XG_DesignButton(window, {0, 0}, {20, 20});
  b->setObjectName(name);
  return b;
}

class EntryWindows : public ::testing::Test {
 public:
  EntryWindows() : f(shellIni("SINGLE")) {
    f.dir.write("USER.INI", "[LANGUAGE]\nLANG_GUI=en\n");
    f.dir.write("MEROVANT.INI", "[LANGUAGE]\nLANG_GUI=en\n");
    f.dir.write("LANG_en.INI",
                "[LANG]\n0000082=Calculation\n0007098=Order list\n0007099=Order entry\n"
                "0010012=Changes are not saved\n0010013=Leave anyway?\n0007018=Question\n");
    pub().oUserIni = std::make_shared<TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oLang = std::make_shared<config::VQ_Language>();
    Order::setPageBuilder([this](Order& o) {
      for (const char* name : orderButtons) addButton(&o, name);
      // The stand-in pages carry the frame page's button, so the window has that page.
      o.lFrame = true;
      ++ordersMade;
    });
    testPages();
    savedLog_ = platform::setRuntimeLogHook([this](std::string_view line) {
      std::lock_guard lock(logMutex_);
      logged.emplace_back(line);
    });
    main = ui::CREATESHELLWINDOW("", "LIST");
    list = new List(main->oMain, nullptr, {0, 0}, ui::currentSize(main->oMain), false);
    list->oShell = main;
    list->create();
    list->show();
    ui::setMainWindow(main);
    main->show();
  }
  ~EntryWindows() override {
    Order::setPageBuilder({});
    Calculation::setPageBuilder({});
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != main && qobject_cast<ui::VQ_ShellDialog*>(w)) delete w;
    delete main.data();
    ui::setMainWindow(nullptr);
    platform::setRuntimeLogHook(savedLog_);
  }

  void setMode(const std::string& mode) { f.writeShell(shellIni(mode)); }
  // Pages with only the buttons the entries wire (the program's own pages
  // come with the window hooks).
  void testPages() {
    Calculation::setPageBuilder([this](Calculation& c) {
      for (const char* name : {"oB_Calc03", "oB_CalcForm05", "oB_CalcMeas02"})
        addButton(&c, name)->setCodeBlock([this] { ++pageActions; });
    });
  }

  // Runs action once the next loop of an entry window runs; a loop that has
  // not ended seconds later fails the test and is ended.
  void during(std::function<void()> action) {
    QTimer::singleShot(0, [action = std::move(action)] { action(); });
  }
  void watchdog() {
    QTimer::singleShot(5000, [this] {
      if (ui::modalLoopDepth() == 0) return;
      ADD_FAILURE() << "an entry loop did not end";
      if (list && list->oCalcDlg) delete list->oCalcDlg;
      if (list && list->oOrderDlg) delete list->oOrderDlg;
    });
  }

  static void press(QWidget* window, const char* button) {
    ASSERT_TRUE(window);
    QWidget* b = ui::findControl(window, button);
    ASSERT_TRUE(b) << button;
    ui::post(b, ui::ev::LeftClick);
    test::processEvents();
  }

  Order* order() const { return list ? dynamic_cast<Order*>(list->oOrderDlg) : nullptr; }
  Calculation* calc() const { return list ? dynamic_cast<Calculation*>(list->oCalcDlg) : nullptr; }
  static ui::VQ_ShellDialog* shellOf(QWidget* w) {
    return w ? qobject_cast<ui::VQ_ShellDialog*>(w->window()) : nullptr;
  }
  std::string title() const { return ui::fromQString(main->windowTitle()); }

  // The main window shows the list: list, parts and menu items 2 and 3.
  bool listViewShown() const {
    const QList<QAction*> items = main->oMenu->actions();
    return !list->isHidden() && !main->oMain->isHidden() && !main->oControl->isHidden() &&
           !main->oFrame->isHidden() && items[1]->isEnabled() && items[2]->isEnabled() &&
           items[0]->isEnabled();
  }
  bool listViewHidden() const {
    const QList<QAction*> items = main->oMenu->actions();
    return list->isHidden() && main->oMain->isHidden() && main->oControl->isHidden() &&
           main->oFrame->isHidden() && !items[1]->isEnabled() && !items[2]->isEnabled() &&
           items[0]->isEnabled();
  }
  bool loggedSomething(const std::string& part) {
    std::lock_guard lock(logMutex_);
    for (const std::string& l : logged)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  test::UiFixture f;
  test::MessageRecorder boxes;
  QPointer<ui::VQ_ShellDialog> main;
  QPointer<List> list;
  std::vector<const char*> orderButtons{"oB_Lens06", "oB_Form07", "oB_Drill04", "oB_Frame06"};
  int ordersMade = 0;
  int pageActions = 0;
  std::vector<std::string> logged;

 private:
  std::mutex logMutex_;
  platform::RuntimeLogHook savedLog_;
};

// Three windows stand 25, 50 and 75 right of and below the configured place;
// closing the middle one gives its step back, so the next stands at 75 again.
TEST_F(EntryWindows, SeparateOrderWindowsCascadeAndGiveTheirStepBack) {
  setMode("MULTI");
  std::vector<QPointer<Order>> open;
  for (int i = 0; i < 3; ++i) {
    OrderEntry(list, "N");
    open.emplace_back(order());
  }
  EXPECT_EQ(ordersMade, 3);
  EXPECT_EQ(pub().lPubPos, -75);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(open[i]);
    ui::VQ_ShellDialog* shell = shellOf(open[i]);
    ASSERT_TRUE(shell);
    EXPECT_TRUE(shell->isVisible());
    EXPECT_EQ(ui::currentPos(shell), (ui::Pos{100 + 25 * (i + 1), 300 - 25 * (i + 1)}));
    EXPECT_EQ(ui::fromQString(shell->windowTitle()), "Orvessa Order entry");
    EXPECT_EQ(open[i]->oShell, shell);
    EXPECT_EQ(open[i]->oList, list);
  }
  EXPECT_EQ(list->oOrderDlg, open[2]);

  // Unsaved changes, answered No: nothing happens.
  open[1]->lUpdate = true;
  boxes->queueAnswer(MessageAnswer::No);
  press(open[1], "oB_Form07");
  EXPECT_TRUE(open[1]);
  EXPECT_EQ(pub().lPubPos, -75);
  ASSERT_EQ(boxes->boxes().size(), 1u);
  EXPECT_EQ(boxes->boxes()[0].text, "Changes are not saved\r\nLeave anyway?");
  EXPECT_EQ(boxes->boxes()[0].defaultButton, 2);

  // Yes: the window goes, with its shell.
  boxes->queueAnswer(MessageAnswer::Yes);
  press(open[1], "oB_Form07");
  settle();
  EXPECT_FALSE(open[1]);
  EXPECT_EQ(pub().lPubPos, -50);
  EXPECT_EQ(list->oOrderDlg, nullptr);

  OrderEntry(list, "U", "1001");
  QPointer<Order> last = order();
  ASSERT_TRUE(last);
  EXPECT_EQ(ui::currentPos(shellOf(last)), (ui::Pos{175, 225}));
  EXPECT_EQ(last->cNumber, "1001");

  // The shell's own close runs the same action, and only once.
  ui::VQ_ShellDialog* first = shellOf(open[0]);
  ui::post(first, ui::ev::Close);
  ui::post(first, ui::ev::Close);
  settle();
  EXPECT_FALSE(open[0]);
  EXPECT_EQ(pub().lPubPos, -50);
  press(open[2], "oB_Drill04");
  EXPECT_EQ(list->oOrderDlg, nullptr);  // any close leaves the list without one
  press(last, "oB_Lens06");
  settle();
  EXPECT_EQ(pub().lPubPos, 0);
}

// A window whose pages lack buttons still closes through the others, and the
// missing ones are logged; without DRILLHOLE the drill-hole button keeps its own.
TEST_F(EntryWindows, MissingPageButtonsAreLoggedAndTheOthersStillClose) {
  setMode("");
  f.dir.write("MEROVANT.INI", "[CONFIGURATION]\nDRILLHOLE=NO\n");
  orderButtons = {"oB_Lens06", "oB_Drill04"};
  OrderEntry(list, "C", "77", {}, true);
  QPointer<Order> o = order();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->cMode, "C");
  EXPECT_TRUE(o->lArchive);
  EXPECT_TRUE(loggedSomething("no button oB_Form07"));
  EXPECT_TRUE(loggedSomething("no button oB_Frame06"));
  EXPECT_FALSE(loggedSomething("oB_Drill04"));
  press(o, "oB_Drill04");
  EXPECT_TRUE(o);
  press(o, "oB_Lens06");
  settle();
  EXPECT_FALSE(o);
  EXPECT_EQ(pub().lPubPos, 0);
}

// "SINGLE": the order takes the list's place; one window serves consecutive
// orders, its shape page emptied before the next.
TEST_F(EntryWindows, OneSingleOrderWindowIsReusedForConsecutiveOrders) {
  watchdog();
  bool inside = false;
  during([&] {
    inside = true;
    EXPECT_TRUE(listViewHidden());
    EXPECT_EQ(title(), "Orvessa Order entry");
    ASSERT_TRUE(order());
    EXPECT_TRUE(order()->isVisible());
    EXPECT_TRUE(main->oArea->isAncestorOf(order()));
    EXPECT_EQ(order()->cNumber, "1001");
    EXPECT_EQ(ui::modalLoopDepth(), 1);
    order()->lForm = true;
    press(order(), "oB_Lens06");
  });
  OrderEntry(list, "U", "1001");
  EXPECT_TRUE(inside);
  QPointer<Order> kept = order();
  ASSERT_TRUE(kept);
  EXPECT_TRUE(listViewShown());
  EXPECT_EQ(title(), "Orvessa Order list");
  EXPECT_TRUE(kept->isHidden());
  EXPECT_EQ(kept->cNumber, "");  // cleared (the mode stays until the next load)
  EXPECT_TRUE(pub().lPubOrder);
  EXPECT_EQ(pub().lPubPos, 0);

  const platform::Value given("an order object");
  during([&] {
    EXPECT_EQ(order(), kept.data());
    EXPECT_FALSE(kept->lForm);  // the shape went before the next order
    EXPECT_EQ(kept->cMode, "R");
    EXPECT_FALSE(kept->lLoad);  // a handed-over order is not one to update
    press(kept, "oB_Frame06");
  });
  OrderEntry(list, "R", {}, given);
  EXPECT_EQ(ordersMade, 1);
  EXPECT_EQ(order(), kept.data());
}

// Each way the "SINGLE" loop ends; a close aimed at another window is that
// window's alone and does not end it.
TEST_F(EntryWindows, TheSingleOrderLoopEndsOnlyOnItsOwnCloseLExitOrTheProgramsExit) {
  struct Case {
    const char* what;
    std::function<void(EntryWindows&)> end;
  };
  const Case cases[] = {
      {"a close button", [](EntryWindows& t) { press(t.order(), "oB_Form07"); }},
      {"a close aimed at the order window", [](EntryWindows& t) { ui::post(t.order(), ui::ev::Close); }},
      {"lPubExit", [](EntryWindows&) { ui::requestExit(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pub().lPubExit = false;
    watchdog();
    QWidget other;
    int otherClosed = 0;
    ui::onClose(&other, [&] { ++otherClosed; });
    bool stillOpen = false;
    during([&] {
      ui::post(&other, ui::ev::Close);
      settle();
      stillOpen = ui::modalLoopDepth() == 1 && order() && order()->isVisible();
      c.end(*this);
    });
    OrderEntry(list, "N");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(otherClosed, 1);
    EXPECT_EQ(ui::modalLoopDepth(), 0);
    EXPECT_TRUE(listViewShown());
    EXPECT_EQ(title(), "Orvessa Order list");
  }
  pub().lPubExit = false;
}

// A button whose question is answered No keeps the order open; the main
// window's close asks the same question first.
TEST_F(EntryWindows, UnsavedChangesKeepTheSingleOrderAndTheProgramOpen) {
  watchdog();
  EXPECT_TRUE(app::singleOrderMayClose());
  bool mainClose = true, mainCloseYes = false, open = false;
  during([&] {
    order()->lUpdate = true;
    boxes->queueAnswer(MessageAnswer::No);
    press(order(), "oB_Lens06");
    boxes->queueAnswer(MessageAnswer::No);
    mainClose = app::singleOrderMayClose();
    open = ui::modalLoopDepth() == 1;
    boxes->queueAnswer(MessageAnswer::Yes);
    mainCloseYes = app::singleOrderMayClose();
    boxes->queueAnswer(MessageAnswer::Yes);
    press(order(), "oB_Lens06");
  });
  OrderEntry(list, "N");
  EXPECT_TRUE(open);
  EXPECT_FALSE(mainClose);
  EXPECT_TRUE(mainCloseYes);
  EXPECT_EQ(boxes->boxes().size(), 4u);
  EXPECT_TRUE(app::singleOrderMayClose());
}

// WINDOWMODE changed while an order is open: at the end the window goes.
TEST_F(EntryWindows, AWindowModeChangedMeanwhileDestroysTheSingleOrderWindow) {
  watchdog();
  QPointer<Order> o;
  during([&] {
    o = order();
    setMode("MULTI");
    press(o, "oB_Lens06");
  });
  OrderEntry(list, "N");
  settle();
  EXPECT_FALSE(o);
  EXPECT_EQ(list->oOrderDlg, nullptr);
  EXPECT_FALSE(pub().lPubOrder);
  EXPECT_TRUE(listViewShown());
  // The next order in the new mode gets a window of its own.
  OrderEntry(list, "N");
  QPointer<Order> separate = order();
  ASSERT_TRUE(separate);
  EXPECT_NE(shellOf(separate), main);
  EXPECT_EQ(pub().lPubPos, -25);

  // Back to "SINGLE" with a kept window of an earlier run: the separate
  // window's order is not taken into the main window.
  setMode("SINGLE");
  pub().lPubOrder = true;
  during([&] {
    EXPECT_NE(order(), separate.data());
    EXPECT_TRUE(main->oArea->isAncestorOf(order()));
    press(order(), "oB_Lens06");
  });
  OrderEntry(list, "N");
  EXPECT_TRUE(separate);
  EXPECT_EQ(shellOf(separate)->isVisible(), true);
}

// Both entries decide alike: exactly "SINGLE" runs a loop in the main window,
// anything else (missing, empty, another letter case) opens a window of its own.
TEST_F(EntryWindows, TheModeTableOfBothEntries) {
  struct Case {
    const char* mode;
    bool single;
  };
  const Case modes[] = {
      {"SINGLE", true}, {"single", false}, {"", false}, {"<none>", false}, {"MULTI", false}};
  for (bool calculation : {false, true}) {
    for (const Case& c : modes) {
      SCOPED_TRACE(std::string(calculation ? "calculation, " : "order, ") + c.mode);
      setMode(c.mode);
      pub().lPubOrder = false;
      list->oOrderDlg = nullptr;
      watchdog();
      int loops = -1;
      during([&] {
        loops = ui::modalLoopDepth();
        if (loops == 0) return;
        if (calculation && calc()) press(calc(), "oB_CalcForm05");
        if (!calculation && order()) press(order(), "oB_Lens06");
      });
      if (calculation)
        CalcEntry(list, "1001");
      else
        OrderEntry(list, "N");
      QPointer<QWidget> made = calculation ? static_cast<QWidget*>(calc()) : order();
      if (c.single) {
        EXPECT_EQ(loops, 1);
        EXPECT_EQ(pub().lPubPos, 0);
      } else {
        settle();  // the queued check above finds no loop
        EXPECT_EQ(loops, 0);
        ASSERT_TRUE(made);
        EXPECT_NE(shellOf(made), main);
        EXPECT_EQ(pub().lPubPos, -25);
        ui::post(shellOf(made), ui::ev::Close);
        settle();
        EXPECT_EQ(pub().lPubPos, 0);
      }
      EXPECT_TRUE(listViewShown());
    }
  }
}

// Separate calculation windows: the mode decides whether oB_Calc03 closes,
// the inspection page's button is wired with CALCMEAS, and an order window
// open beside it puts the calculation one step further down the cascade.
TEST_F(EntryWindows, SeparateCalculationWindowsAndTheirCloseButtons) {
  setMode("");
  OrderEntry(list, "N");
  CalcEntry(list, "1001", platform::Value("ignored"));
  QPointer<Calculation> c = calc();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->cMode, "C");
  EXPECT_EQ(c->cNumber, "1001");
  EXPECT_TRUE(c->oOrder.isNil());
  EXPECT_EQ(ui::currentPos(shellOf(c)), (ui::Pos{250, 350}));
  EXPECT_EQ(ui::fromQString(shellOf(c)->windowTitle()), "Orvessa Calculation");
  EXPECT_EQ(pub().lPubPos, -50);
  press(c, "oB_CalcMeas02");  // CALCMEAS is off: the page's own action
  EXPECT_EQ(pageActions, 1);
  press(c, "oB_Calc03");
  settle();
  EXPECT_FALSE(c);
  EXPECT_EQ(list->oCalcDlg, nullptr);
  EXPECT_EQ(pub().lPubPos, -25);

  f.dir.write("MEROVANT.INI", "[CONFIGURATION]\nCALCMEAS=YES\n");
  CalcEntry(list, "", platform::Value("order object"), std::string("X"));
  c = calc();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->cMode, "X");
  EXPECT_TRUE(c->oOrder.isText());
  press(c, "oB_Calc03");
  EXPECT_TRUE(c);
  EXPECT_EQ(pageActions, 2);
  press(c, "oB_CalcMeas02");
  settle();
  EXPECT_FALSE(c);
  EXPECT_EQ(pub().lPubPos, -25);
}

// While a calculation window is open, the list's next request goes through
// the installed call into that window instead of a second one.
TEST_F(EntryWindows, ASecondOrderFromTheListLoadsIntoTheOpenCalculation) {
  setMode("");
  app::installWindowHooks();
  testPages();
  CalcEntry(list, "1001");
  QPointer<Calculation> c = calc();
  ASSERT_TRUE(c);
  const auto& load = windows::orderlist::entryWindowAccess().loadCalculation;
  ASSERT_TRUE(load);
  load(list->oCalcDlg, "1002");
  EXPECT_EQ(calc(), c.data());
  EXPECT_EQ(c->cNumber, "1002");
  EXPECT_EQ(QApplication::topLevelWidgets().count(shellOf(c)), 1);
  press(c, "oB_Calc03");
  settle();
  EXPECT_FALSE(c);
}

// "SINGLE" from the list: back to the list view. From the order window (no
// number): back to the order window, the list view stays hidden. The loop
// ends neither on lPubExit nor on another window's close.
TEST_F(EntryWindows, TheSingleCalculationReturnsWhereItCameFromAndOutlivesAnExitRequest) {
  watchdog();
  QWidget other;
  ui::onClose(&other, [] {});
  bool open = false;
  during([&] {
    EXPECT_TRUE(listViewHidden());
    EXPECT_EQ(title(), "Orvessa Calculation");
    ASSERT_TRUE(calc());
    EXPECT_TRUE(calc()->isVisible());
    ui::requestExit();
    ui::post(&other, ui::ev::Close);
    settle();
    open = ui::modalLoopDepth() == 1 && calc();
    press(calc(), "oB_Calc03");
  });
  CalcEntry(list, "1001");
  EXPECT_TRUE(open);
  EXPECT_TRUE(listViewShown());
  EXPECT_EQ(title(), "Orvessa Order list");
  EXPECT_EQ(list->oCalcDlg, nullptr);
  pub().lPubExit = false;

  // From the order window of a "SINGLE" order.
  watchdog();
  bool orderHidden = false, orderBack = false, listStaysHidden = false;
  std::string titleBack;
  during([&] {
    during([&] {
      orderHidden = order()->isHidden();
      press(calc(), "oB_CalcForm05");
    });
    CalcEntry(list, "", platform::Value("order object"));
    orderBack = order()->isVisible();
    listStaysHidden = listViewHidden();
    titleBack = title();
    press(order(), "oB_Lens06");
  });
  OrderEntry(list, "N");
  EXPECT_TRUE(orderHidden);
  EXPECT_TRUE(orderBack);
  EXPECT_TRUE(listStaysHidden);
  EXPECT_EQ(titleBack, "Orvessa Order entry");
  EXPECT_TRUE(listViewShown());
}

// The loop option itself: a loop that ignores lPubExit ends on its close.
TEST_F(EntryWindows, AModalLoopMayIgnoreTheProgramsExit) {
  QWidget window;
  pub().lPubExit = true;
  EXPECT_FALSE(ui::runModalLoop(&window));
  bool closed = false;
  QTimer::singleShot(20, [&] {
    ui::requestExit();
    QTimer::singleShot(100, [&] { ui::post(&window, ui::ev::Close); });
  });
  closed = ui::runModalLoop(&window, ui::PubExit::Ignored);
  EXPECT_TRUE(closed);
  pub().lPubExit = false;
}

// The order entry's steps go to "START.LOG" while the run logs; the
// calculation writes none.
TEST_F(EntryWindows, TheOrderEntryLogsItsStepsAndTheCalculationNone) {
  setMode("");
  pub().lPubStartLog = true;
  f.dir.write("START.LOG", "");
  OrderEntry(list, "N");
  CalcEntry(list, "1");
  std::vector<std::string> steps;
  for (const std::string& line : config::SPLITTEXT(f.dir.read("START.LOG"), "\r\n"))
    if (line.size() > 17) steps.push_back(line.substr(17));
  // The order window's own init line comes with its creation.
  const std::vector<std::string> expected{" Create Shell OrderEntry ",
                                          " SetTitle ",
                                          " Create OrderDLG ",
                                          " ORDER: Init Order ",
                                          " Set Buttons ",
                                          " Load order or set Focus ",
                                          " Show Window "};
  EXPECT_EQ(steps, expected);
  pub().lPubStartLog = false;
}

// Edition "JQX": the lens page's price column from the list's information
// panel when the switch is set, else from the settings.
TEST_F(EntryWindows, TheJqxEditionTakesThePriceColumnFromTheSwitchOrTheSettings) {
  setMode("");
  Order::setPageBuilder([](Order& o) {
    auto* caption = new QLabel(&o);
    caption->setObjectName("cGesamtPreis");
  });
  struct Case {
    const char* lens;
    const char* user;
    int column;
    const char* caption;
  };
  const Case cases[] = {
      {"[CONFIGURATION]\nTYPE=JQX\n[PRICE]\nCOLUMN=1\n", "[PRICE]\nSWITCH=YES\n", 3, "Preis UVP"},
      {"[CONFIGURATION]\nTYPE=JQX\n[PRICE]\nCOLUMN=2\n", "[PRICE]\nSWITCH=NO\n", 2, "Preis UVP"},
      {"[CONFIGURATION]\nTYPE=JQX\n[PRICE]\nCOLUMN=\"2\" ; retail\n", "[PRICE]\nSWITCH=NO\n", 2, "Preis UVP"},
      {"[CONFIGURATION]\nTYPE=JQX\n", "", 1, "Preis EK"},
      {"[CONFIGURATION]\nTYPE=WUB\n[PRICE]\nCOLUMN=2\n", "", 1, ""},
  };
  list->oInfo.nPrice = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lens);
    f.dir.write("MEROVANT.INI", c.lens);
    f.dir.write("USER.INI", c.user);
    OrderEntry(list, "N");
    ASSERT_TRUE(order());
    EXPECT_EQ(order()->nPriceCol, c.column);
    EXPECT_EQ(ui::caption(ui::findControl(order(), "cGesamtPreis")), c.caption);
  }
}

// Settings actions reach both entries by name, with the list as a window
// value and the arguments in their order.
TEST_F(EntryWindows, BothEntriesAreCalledByNameWithTheirArgumentsInOrder) {
  setMode("");
  platform::FunctionRegistry registry;
  app::registerEntryFunctions(registry);
  static const platform::ClassInfo listClass = ui::WindowClass<List>("List").build();
  const platform::Value oList = ui::windowValue(list, listClass);
  test::runNamedCalls(registry, {
                                    {"OrderEntry",
                                     {oList, "C", "4711", platform::Value(), true},
                                     "C 4711 .T. -25",
                                     [this](const platform::Value&, const std::vector<platform::Value>&) {
                                       return order()->cMode + " " + order()->cNumber + " " +
                                              (order()->lArchive ? ".T." : ".F.") + " " +
                                              std::to_string(pub().lPubPos);
                                     }},
                                    {"CalcEntry",
                                     {oList, "", platform::Value("order object"), "X"},
                                     "X order object -50",
                                     [this](const platform::Value&, const std::vector<platform::Value>&) {
                                       return calc()->cMode + " " + calc()->oOrder.text() + " " +
                                              std::to_string(pub().lPubPos);
                                     }},
                                });
}

}  // namespace
}  // namespace orv

namespace orv::app {
namespace {

// The window hooks of the program's start include the digitiser window, so
// a tableau reception of a tracer thread shows it.
TEST(WindowHooks, InstallTheDigitiserWindowForTracerThreads) {
  shape::device::installDigitiserHost(nullptr);
  installWindowHooks();
  EXPECT_NE(shape::device::digitiserHost(), nullptr);
  shape::device::installDigitiserHost(nullptr);
}

// The consulting link's web-service way picks its measurement in the
// customer search the start installs: the fields become the rows, and the
// identifier of the row chosen comes back; a close chooses nothing.
TEST(WindowHooks, TheMeasurementOfAConsultingLinkIsChosenInTheCustomerSearch) {
  transfer::consultHooks().chooseMeasurement = {};
  installWindowHooks();
  const auto& choose = transfer::consultHooks().chooseMeasurement;
  ASSERT_TRUE(choose);
  std::vector<transfer::Measurement> list(2);
  list[0].id = "M1";
  list[0].fields = {{"NAME", "Miller"}, {"FIRST", "Ann"}, {"SN", "7"}, {"DATE", "2026-01-02"}, {"X", "y"}};
  list[1].id = "M2";
  list[1].fields = {{"NAME", "Adams"}};
  std::vector<std::vector<std::string>> shown;
  const auto pick = [&](bool chooseRow) {
    ui::queue(qApp, [&shown, chooseRow] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<windows::customer::SearchCust*>(w)) {
          shown = s->aCust;
          s->oBrow->nPointer = 1;
          if (chooseRow)
            s->chooseMeasure();
          else
            ui::post(s, ui::ev::Close);
        }
    });
  };
  pick(true);
  const std::optional<std::string> chosen = choose("KESTIVO", list);
  ASSERT_EQ(shown.size(), 2U);
  const std::string first = shown[0][0] == "Miller" ? "M1" : "M2";
  EXPECT_EQ(chosen, first);
  for (const auto& row : shown) EXPECT_EQ(row.size(), 4U);
  pick(false);
  EXPECT_EQ(choose("ABERLUX", list), std::nullopt);
  ASSERT_EQ(shown.size(), 2U);
  EXPECT_EQ(shown[0].size(), 5U);
  transfer::consultHooks().chooseMeasurement = {};
}

}  // namespace
}  // namespace orv::app
