// The program's start in a fresh data folder with nothing but the shipped
// defaults, then every window that the default menus and buttons open: none
// may stop on a configuration error, lack a button that its code binds, or
// show a text number in place of a missing text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/entry/CalcEntry.h"
#include "app/menu/EditComment.h"
#include "app/menu/SettingsEntries.h"
#include "app/startup/Main.h"
#include "app/startup/ProgramStart.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "order/Order_Header.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/FunctionRegistry.h"
#include "pricing/Price_Header.h"
#include "support/RecordingMessageSink.h"
#include "support/TempDir.h"
#include "transfer/update/OnlineUpdate.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Geometry.h"
#include "ui/Text.h"
#include "ui/XbpImageMenu.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignTabGroup.h"
#include "ui/dialogs/VQ_ShellDialog.h"
#include "uisupport/UiHarness.h"
#include "util/SingleInstance.h"
#include "util/StartupChecks.h"
#include "windows/customer/SearchCust.h"
#include "windows/order/Order.h"
#include "windows/order/lens/Lens.h"
#include "windows/orderlist/List.h"
#include "windows/prices/PriceInfo.h"
#include "windows/prices/ProdPrice.h"

namespace orv {

using platform::Date;
using platform::Value;

namespace {

class DefaultWindows : public ::testing::Test {
 public:
  DefaultWindows() : cwd_(dir.path()), clock_(Date::fromYmd(2026, 3, 10), 10, 0, 0) {
    ui::setDesktopSize({1024, 768});
    // A window manager's frame with a title bar.
    ui::setFrameBorders({4, 30});
    static const bool registered = [] {
      app::registerProgramFunctions(platform::functions());
      return true;
    }();
    (void)registered;
    // A user who quits, has no older data and answered the first start.
    platform::functions().bind("CHECKQUIT", [] { return true; });
    platform::functions().bind("IMPORTDATEN", [] { return false; });
    platform::functions().bind("CONFIGURATION", [](std::string) { return true; }, {"cPage"});
    transfer::update::registerUpdateFunctions(platform::functions());
    platform::functions().bind("ImportOrder", [](Value, Value&, Value, Value, Value) { return Value(-1.0); },
                               {"cInterface", "cLastOrder", "lUseOrdering", "lRestore", "oOwner"});
    EXPECT_TRUE(config::writeDefaultSettings(dir.path()));
    savedLog_ = platform::setRuntimeLogHook([this](std::string_view line) {
      std::lock_guard lock(mutex_);
      logged.emplace_back(line);
    });
  }
  ~DefaultWindows() override {
    ui::setDesktopSize({});
    ui::setFrameBorders({0, 0});
    platform::setRuntimeLogHook(savedLog_);
    app::registerProgramFunctions(platform::functions());
    util::releaseRunningCopyClaim();
    config::TIniFile::setLogSink({});
    platform::setActiveCodePages(850, 1252);
  }

  // Every window shown meanwhile is looked at and closed, so no loop waits
  // for a user; the shell windows stay.
  void closeDialogs() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || qobject_cast<QMenu*>(w)) continue;
      look(w);
      seen.insert(w->objectName().toStdString());
      if (!qobject_cast<ui::VQ_ShellDialog*>(w)) ui::post(w, ui::ev::Close);
    }
  }

  // The texts of one language file that the other has nowhere: a caption
  // among them belongs to the other language.
  static std::set<QString> onlyIn(const char* file, const char* other) {
    auto texts = [](const char* name) {
      std::set<QString> out;
      for (const auto& f : config::defaults::files()) {
        if (f.name != name) continue;
        for (const QString& line :
             QString::fromUtf8(f.bytes.data(), static_cast<int>(f.bytes.size())).split('\n')) {
          const int eq = line.indexOf('=');
          if (eq > 0 && !line.startsWith(';')) out.insert(line.mid(eq + 1).trimmed().remove('&'));
        }
      }
      return out;
    };
    std::set<QString> mine = texts(file);
    for (const QString& t : texts(other)) mine.erase(t);
    return mine;
  }

  // Shown when its page is in front: the order window's pages behind the
  // front one are looked at too.
  static bool shownOnItsPage(const QWidget* w, const QWidget* window) {
    for (; w && w != window; w = w->parentWidget())
      if (w->isHidden() && !qobject_cast<const ui::XG_DesignTabpage*>(w)) return false;
    return true;
  }

  // A label shown on a single line whose text is wider than the label: the
  // user reads only its beginning. Answers what is cut, or nothing.
  static std::string cutOff(const QLabel* l, const QWidget* window) {
    // A check box shows its bitmap, not its caption; a line of one or two pixels no text.
    if (!shownOnItsPage(l, window) || l->wordWrap() || l->textFormat() == Qt::RichText ||
        qobject_cast<const ui::XG_DesignCheckBox*>(l) || l->width() <= 2 || l->height() <= 2)
      return {};
    const QString text = l->text().trimmed();
    if (text.isEmpty() || text.contains('\n') || Qt::mightBeRichText(text)) return {};
    // What of the label its containers leave in view; a label of no size shows nothing.
    QRect inView = l->contentsRect();
    for (const QWidget* w = l; w && w != window; w = w->parentWidget()) {
      const QWidget* p = w->parentWidget();
      if (!p) break;
      inView = QRect(w->mapTo(p, inView.topLeft()), inView.size()).intersected(p->rect());
    }
    // A label mostly outside its containers is parked out of view on purpose.
    if (l->width() <= 0 || l->height() <= 0 || 2 * inView.width() < l->contentsRect().width()) return {};
    const int room = std::min(l->contentsRect().width(), inView.width()) - 2 * std::max(0, l->margin()) -
                     std::max(0, l->indent());
    const int needed = QFontMetrics(l->font()).horizontalAdvance(text);
    if (needed <= room) return {};
    return l->objectName().toStdString() + " \"" + ui::fromQString(text) + "\" needs " +
           std::to_string(needed) + " of " + std::to_string(room);
  }

  // A caption "L_" and a number is a text the language file lacks; a caption
  // of the other language one that the window does not take from the table.
  void look(QWidget* window) {
    static const QRegularExpression missing("\\bL_\\d+");
    const std::string where = window->objectName().toStdString();
    auto foreign = [&](const QString& text) {
      return !text.trimmed().isEmpty() && otherLanguage.count(QString(text).remove('&').trimmed()) > 0;
    };
    for (QLabel* l : window->findChildren<QLabel*>())
      if (l->isVisibleTo(window) && foreign(l->text()))
        shown.insert(where + "/" + l->objectName().toStdString() +
                     " in the other language: " + ui::fromQString(l->text()));
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
      if (b->isVisibleTo(window) && foreign(b->text()))
        shown.insert(where + "/" + b->objectName().toStdString() +
                     " in the other language: " + ui::fromQString(b->text()));
    for (QLabel* l : window->findChildren<QLabel*>())
      if (const std::string c = cutOff(l, window); !c.empty()) cut.insert(where + "/" + c);
    if (window->windowTitle().contains(missing))
      shown.insert(where + " title " + ui::fromQString(window->windowTitle()));
    for (QLabel* l : window->findChildren<QLabel*>())
      if (l->isVisibleTo(window) && l->text().contains(missing))
        shown.insert(where + "/" + l->objectName().toStdString() + " " + ui::fromQString(l->text()));
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
      if (b->isVisibleTo(window) && b->text().contains(missing))
        shown.insert(where + "/" + b->objectName().toStdString() + " " + ui::fromQString(b->text()));
  }

  // Clicks a button of the bar when the settings made it, with every window
  // it opens answered.
  void press(const std::string& name) {
    auto* b = ui::publicControl<ui::XG_DesignButton>(name);
    if (!b || !b->isVisible() || !b->isEnabled()) return;
    pressed.push_back(name);
    ui::post(b, ui::ev::LeftClick);
    test::processEvents();
    closeDialogs();
  }

  // The order window on a 1024 x 768 desktop: its page registers on the
  // screen, the lens page's button bar right of the left eye's column.
  void fitsTheDesktop(QWidget* order) {
    ordersSeen++;
    const QRect screen(0, 0, 1024, 768);
    EXPECT_TRUE(screen.contains(order->frameGeometry()))
        << "order window at " << order->frameGeometry().x() << "," << order->frameGeometry().y();
    int registers = 0;
    for (QWidget* r : order->findChildren<QWidget*>(QRegularExpression("^oRegister\\d+$"))) {
      if (!r->isVisibleTo(order)) continue;
      ++registers;
      const QRect g(r->mapToGlobal(QPoint(0, 0)), r->size());
      EXPECT_TRUE(screen.contains(g)) << r->objectName().toStdString();
      EXPECT_TRUE(order->rect().contains(QRect(r->mapTo(order, QPoint(0, 0)), r->size())))
          << r->objectName().toStdString() << " lies outside the window";
      EXPECT_GT(r->height(), 0);
    }
    EXPECT_GE(registers, 2) << "the page registers are not shown";
    auto* window = order->findChild<windows::order::Order*>();
    ASSERT_TRUE(window);
    framePage = window->oFrameTab != nullptr;
    auto* lens = order->findChild<windows::order::Lens*>();
    ASSERT_TRUE(lens);
    auto* bar = lens->findChild<QWidget*>("oControl", Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(bar);
    const int barLeft = bar->mapTo(lens, QPoint(0, 0)).x();
    for (const char* name :
         {"SphereL",  "CylinderL", "AxisL",        "AdditionL",   "LensTypeL", "CoatL",        "TintL",
          "DiamL",    "PDL",       "HeightL",      "EdgeThL",     "MidThL",    "CBBaseCurveL", "cRX2",
          "cAndere2", "cLagerRX2", "cBasiskurve2", "cAusgleich2", "NumbStat",  "EntryDate"}) {
      auto* c = lens->findChild<QWidget*>(name);
      if (!c || !c->isVisibleTo(lens)) continue;
      const int right = c->mapTo(lens, QPoint(c->width(), 0)).x();
      EXPECT_LE(right, barLeft) << name << " reaches under the button bar";
    }
  }

  std::vector<std::string> faults() {
    std::vector<std::string> out;
    for (const test::RecordedBox& b : boxes->boxes())
      if (b.text.find("Configuration error") != std::string::npos) out.push_back("box: " + b.text);
    std::lock_guard lock(mutex_);
    for (const std::string& l : logged) {
      // The calculation window is a host whose pages (and their bars) are not built yet.
      if (l.find("oCalcDlg: no button") != std::string::npos) continue;
      if (l.find("Configuration error") != std::string::npos || l.find(": no button ") != std::string::npos ||
          l.find("could not be made") != std::string::npos)
        out.push_back("log: " + l);
    }
    for (const std::string& s : shown) out.push_back("text: " + s);
    return out;
  }

  test::TempDir dir;
  test::MessageRecorder boxes;
  std::vector<std::string> logged;
  std::set<std::string> shown;
  std::set<std::string> cut;
  std::set<QString> otherLanguage;
  std::set<std::string> seen;  // the windows shown, by object name
  std::vector<std::string> pressed;
  int ordersSeen = 0;
  bool framePage = false;

 protected:
  test::ScopedCwd cwd_;
  ScopedPub values_;
  platform::ScopedClock clock_;
  platform::RuntimeLogHook savedLog_;
  std::mutex mutex_;
};

TEST_F(DefaultWindows, EveryWindowOfTheDefaultMenusAndButtonsOpensOnTheShippedSettings) {
  for (const char* language : {"de", "en"}) {
    SCOPED_TRACE(language);
    dir.write("USER.INI", std::string("[LANGUAGE]\r\nLANG_GUI=") + language + "\r\n");
    shown.clear();
    cut.clear();
    seen.clear();
    boxes->clear();
    {
      std::lock_guard lock(mutex_);
      logged.clear();
    }
    otherLanguage = language == std::string("de") ? onlyIn("LANG_en.INI", "LANG_de.INI")
                                                  : onlyIn("LANG_de.INI", "LANG_en.INI");
    QTimer watch;
    watch.setInterval(20);
    bool walked = false;
    // A timer does not fire again while its own slot waits in a window's loop:
    // the windows are closed by a second one.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] { closeDialogs(); });
    closer.start();
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (walked) return;
      ui::VQ_ShellDialog* main = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<ui::VQ_ShellDialog*>(w); s && s->isVisible() && s->objectName() == "LIST")
          main = s;
      if (!main) return;
      walked = true;
      look(main);
      // The menus: each entry that acts without an order chosen.
      for (const char* menu : {"oM_LIST03"})
        if (auto* m = ui::publicControl<ui::XbpImageMenu>(menu))
          for (QAction* a : m->actions()) {
            if (a->isSeparator() || a->menu()) continue;
            a->trigger();
            test::processEvents();
            closeDialogs();
          }
      // The order list's buttons but Quit and Import, then a new order and its pages' buttons.
      for (const char* b : {"oB_List02", "oB_List03", "oB_List04", "oB_List05", "oB_List06", "oB_List07",
                            "oB_List08", "oB_List11"})
        press(b);
      press("oB_List01");
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == "ORDER") {
          look(w);
          fitsTheDesktop(w);
        }
      for (const char* b : {"oB_Lens02", "oB_Lens04", "oB_Lens05", "oB_Lens07", "oB_Lens08"}) press(b);
      std::vector<const char*> closers{"oB_Lens06", "oB_Form07", "oB_Drill04"};
      if (framePage) closers.push_back("oB_Frame06");
      for (const char* b : closers)
        EXPECT_TRUE(ui::publicControl<ui::XG_DesignButton>(b)) << b << " is not made by the settings";
      press("oB_Lens06");
      // The windows of the menu entries and of the order window's small buttons.
      // The calculation window of an order (the list's and the order window's Calculate).
      // The list declares no meta object, so findChild would take any widget for it.
      windows::orderlist::List* list = nullptr;
      for (QWidget* w : main->findChildren<QWidget*>())
        if (!list) list = dynamic_cast<windows::orderlist::List*>(w);
      ASSERT_TRUE(list);
      app::CalcEntry(list, "");
      test::processEvents();
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == "CALCULATION") {
          seen.insert("CALCULATION");
          look(w);
          ui::post(w, ui::ev::Close);
        }
      test::processEvents();
      // The price windows of an order (the lens page's Price on a checked order).
      struct BothSides : windows::prices::PriceOpener {
        bool rightTicked() const override { return true; }
        bool leftTicked() const override { return true; }
      } sides;
      auto order = order::Order_Header::create();
      order->clear();
      windows::prices::SHOWPRODPRICE(order, sides, main);
      windows::prices::SHOWPRICEINFO(order, std::make_shared<pricing::Price_Header>(), main, {600, 400});
      app::CONFIGURATION("");
      closeDialogs();
      app::PRINTERCONFIGURATION();
      closeDialogs();
      app::FORMMANAGEMENT(Value());
      closeDialogs();
      app::EDITCOMMENT(nullptr, "Comment", main, "Heading", true);
      closeDialogs();
      windows::customer::SearchCustomer(main, [](const std::string&) {});
      closeDialogs();
      app::APPQUIT();
    });
    watch.start();
    app::MAIN(std::nullopt, std::nullopt);
    util::releaseRunningCopyClaim();
    // The next start lies in the next ten-second stamp.
    clock_.testClock()->advance(std::chrono::seconds(10));
    EXPECT_TRUE(walked);
    for (const char* window : {"LIST", "ORDER", "CALCULATION", "PRODPRICE", "PRICEINFO", "ConfigDlg",
                               "FormManager", "EDITCOMMENT", "SEARCHCUST"})
      EXPECT_TRUE(seen.count(window)) << window << " was not shown";
    EXPECT_EQ(ordersSeen, language == std::string("de") ? 1 : 2) << "no order window opened";
    EXPECT_NE(std::find(pressed.begin(), pressed.end(), "oB_List01"), pressed.end());
    const std::vector<std::string> found = faults();
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
    EXPECT_TRUE(cut.empty()) << "labels that show only part of their text: " << ::testing::PrintToString(cut);
  }
}

}  // namespace
}  // namespace orv
