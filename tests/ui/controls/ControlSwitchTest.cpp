// The one switch of the controls: each control type pressed as a user
// presses it after each switch, its action running only while it is on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/RuntimeLogLines.h"
#include "ui/Events.h"
#include "ui/UiFixture.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/CheckBoxList.h"
#include "ui/controls/ControlSwitch.h"
#include "ui/controls/VQ_PageButton.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignLineFrame.h"
#include "ui/controls/XG_DesignListBox.h"
#include "ui/controls/XG_DesignMLE.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTabGroup.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "ui/controls/XG_DesignThumbnail.h"
#include "ui/controls/XG_DesignUnderScoreButton.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

using platform::Value;

// A control of this program that the switch has no row for.
class UnlistedControl : public QLabel {
 public:
  using QLabel::QLabel;
};

// Stands in for the list behind a paging bar; it fills nothing and counts the requests, which
// effect() reads as the result of a press.
struct Pages : PagedList {
  void fillBrowser(bool, const std::string&) override { ++asked; }
  int asked = 0;
};

// One control type: made in the window with an action that counts, and
// pressed as a user presses it; the count says how often the action ran.
struct Case {
  const char* type;
  // The control must become a child of the window, which then owns it. An action keeps a reference
  // to runs, so it may run only while the caller's counter exists.
  std::function<QWidget*(QWidget* window, int& runs)> make;
  std::function<void(QWidget* control)> press;
};

// Gives null when the control is not a T. The press functions use the result directly, so T has to
// be the type made in the same table entry.
template <class T>
T* as(QWidget* c) {
  return qobject_cast<T*>(c);
}

// A click into the field, then a key as the keyboard sends it: to the
// control that has the focus.
void typeAsAUser(QWidget* c) {
  test::click(c);
  // A control that is switched off may leave nothing focused. The key then goes to the window,
  // since keyClick needs a widget to send to.
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : c->window(), Qt::Key_7);
}

// The paging bar entry keeps a reference to pages, so pages must outlive both the returned table
// and the controls made from it.
std::vector<Case> cases(Pages& pages) {
  return {
      {"picture button (bar button)",
       [](QWidget* w, int& runs) {
         auto* b = new XG_DesignButton(w, {10, 10}, {34, 34});
         b->setCodeBlock([&runs] { ++runs; });
         return b;
       },
       [](QWidget* c) { test::click(c); }},
      {"text button, clicked and by Enter",
       [](QWidget* w, int& runs) {
         auto* b = new XG_DesignTextButton(w, {10, 10}, {90, 24});
         b->setCodeBlock([&runs] { ++runs; });
         return b;
       },
       [](QWidget* c) {
         // A press here is a click and an Enter. While the button is off both must be refused, as
         // either one alone would raise the count; while it is on, one of them is enough to pass.
         test::click(c);
         test::key(as<XG_DesignTextButton>(c)->oButton, Qt::Key_Return);
       }},
      {"underlined text button",
       [](QWidget* w, int& runs) {
         auto* b = new XG_DesignUnderScoreButton(w, {10, 10}, {90, 24});
         b->setText("Help");
         onHelpRequest(b, [&runs] { ++runs; });
         return b;
       },
       [](QWidget* c) { test::click(c); }},
      {"check box",
       [](QWidget* w, int& runs) {
         auto* b = new XG_DesignCheckBox(w, {10, 10}, {120, 24});
         onHelpRequest(b, [&runs] { ++runs; });
         return b;
       },
       [](QWidget* c) { test::click(as<XG_DesignCheckBox>(c)->oStat); }},
      {"radio button",
       [](QWidget* w, int& runs) {
         Pos at{10, 10};
         new XG_DesignRadioButton(w, at, {120, 24});  // the one selected
         Pos next{10, 40};
         auto* b = new XG_DesignRadioButton(w, next, {120, 24});
         onHelpRequest(b, [&runs] { ++runs; });
         return b;
       },
       [](QWidget* c) {
         auto* b = as<XG_DesignRadioButton>(c);
         test::click(b->oStat);
         // Unselected again, so that the next press selects it again.
         for (auto* other : b->parentWidget()->findChildren<XG_DesignRadioButton*>())
           if (other != b) other->setData(true);
       }},
      {"radio box",
       [](QWidget* w, int& runs) {
         auto* b = new XG_DesignRadioBox(w, {40, 10}, {120, 24});
         onHelpRequest(b, [&runs] { ++runs; });
         return b;
       },
       [](QWidget* c) { test::click(as<XG_DesignRadioBox>(c)->oStat); }},
      {"picture tile",
       [](QWidget* w, int& runs) {
         auto* t = new XG_DesignThumbnail(w, {10, 10}, {77, 88});
         t->setCodeBlock("lbClick", [&runs] { ++runs; });
         return t;
       },
       [](QWidget* c) { test::click(c); }},
      {"drop-down list: its arrow opens the list",
       [](QWidget* w, int&) {
         auto* b = new XG_DesignComboBox(w, {10, 200}, {120, 100});
         b->addItem("one");
         b->addItem("two");
         return b;
       },
       [](QWidget* c) {
         auto* b = as<XG_DesignComboBox>(c);
         test::click(b->oArrow);
         test::processEvents();
         // This control has no action to count, so each opening is tallied in the dynamic property
         // "opened", which effect() reads back. The list is closed again so that the next press
         // starts from a closed one.
         if (b->view()->isVisible()) {
           b->setProperty("opened", b->property("opened").toInt() + 1);
           b->hidePopup();
         }
       }},
      {"entry field: typed keys",
       [](QWidget* w, int&) {
         return new XG_DesignSLE(w, {10, 10}, {80, 22});
       },
       typeAsAUser},
      {"list box: a click marks",
       [](QWidget* w, int&) {
         auto* l = new XG_DesignListBox(w, {10, 10}, {150, 100});
         l->addItem("one");
         l->addItem("two");
         return l;
       },
       [](QWidget* c) {
         auto* l = as<XG_DesignListBox>(c);
         // Aims at the row that is not current: row 0 when row 1 is current, else row 1. A click
         // on the current row would leave currentRow() as it was and look like a refused press.
         test::click(l->viewport(), l->visualItemRect(l->item(l->currentRow() == 1 ? 0 : 1)).center());
       }},
      {"multi-line field: typed keys",
       [](QWidget* w, int&) {
         return new XG_DesignMLE(w, {10, 10}, {150, 100});
       },
       typeAsAUser},
      {"list of check boxes: Enter ticks",
       [](QWidget* w, int&) {
         auto* l = new CheckBoxList(w, {10, 10}, {200, 120});
         l->aList = {{false, "ten", Value(10)}};
         l->create();
         // Enter ticks the current row, so one has to be set first. The first press while on takes
         // the number of ticked rows from 0 to 1, the next one from 1 back to 0, and both count as
         // an effect.
         l->setCurrentCell(0, 1);
         return l;
       },
       [](QWidget* c) { test::key(c, Qt::Key_Return); }},
      {"paging bar",
       [&pages](QWidget* w, int&) {
         auto* bar = new VQ_PageButton(w, {0, 0});
         // The bar needs its list before it can ask for a page; a press on PBNext then ends in
         // fillBrowser() of pages.
         bar->oWin = &pages;
         bar->create();
         return bar;
       },
       [](QWidget* c) { test::click(as<VQ_PageButton>(c)->PBNext); }},
      {"array browse: a click moves the row pointer",
       [](QWidget* w, int&) {
         auto* b = new browse::XG_ArrBrowse(w, w, {10, 10}, {300, 205});
         b->create();
         b->aData = {{Value("a")}, {Value("b")}, {Value("c")}};
         b->setColumn({{"Col", 80, "L", {}}});
         return b;
       },
       [](QWidget* c) {
         auto* b = dynamic_cast<browse::XG_ArrBrowse*>(c);
         const int line = b->nPointer == 3 ? 1 : 3;
         QTest::mouseClick(b->viewport(), Qt::LeftButton, {},
                           QPoint(b->columnViewportPosition(0) + 5, (line - 1) * 20 + 10));
       }},
      {"line frame: its controls with it",
       [](QWidget* w, int& runs) {
         auto* f = new XG_DesignLineFrame(w, {10, 10}, {200, 100});
         // A plain Qt button inside the frame. The switch is applied to the frame alone while the
         // press goes to this child, so the entry shows that the frame's state reaches the
         // controls in it.
         auto* inside = new QPushButton("Go", f);
         inside->setObjectName("inside");
         inside->setGeometry(10, 10, 60, 24);
         QObject::connect(inside, &QPushButton::clicked, [&runs] { ++runs; });
         return f;
       },
       [](QWidget* c) { test::click(c->findChild<QPushButton*>("inside")); }},
      {"static of Qt's own with a click action",
       [](QWidget* w, int& runs) {
         auto* l = new QLabel("Static", w);
         l->setGeometry(10, 10, 80, 20);
         // A plain QLabel is known to the switch, whereas UnlistedControl, a class of this program
         // derived from QLabel, is not.
         onClick(l, [&runs] { ++runs; });
         return l;
       },
       [](QWidget* c) { test::click(c); }},
  };
}

// What a press did: the count of the action, or the state it left.
int effect(QWidget* c, int runs, const Pages& pages) {
  if (auto* f = qobject_cast<XG_DesignSLE*>(c)) return static_cast<int>(f->text().size());
  if (auto* l = qobject_cast<XG_DesignListBox*>(c)) return l->currentRow();
  if (auto* m = qobject_cast<XG_DesignMLE*>(c)) return static_cast<int>(m->toPlainText().size());
  if (auto* l = qobject_cast<CheckBoxList*>(c)) return static_cast<int>(l->GetSelected().size());
  if (qobject_cast<XG_DesignComboBox*>(c)) return c->property("opened").toInt();
  if (qobject_cast<VQ_PageButton*>(c)) return pages.asked;
  if (auto* b = dynamic_cast<browse::XG_ArrBrowse*>(c)) return b->nPointer;
  return runs;
}

TEST(ControlSwitch, EachControlTypeTakesItsPressOnlyWhileSwitchedOn) {
  test::UiFixture f;
  Pages pages;
  for (const Case& c : cases(pages)) {
    SCOPED_TRACE(c.type);
    // Each entry gets a fresh window, which deletes its control at the end of the round, while
    // pages is shared by all entries.
    QWidget window;
    window.resize(400, 300);
    int runs = 0;
    pages.asked = 0;
    QWidget* control = c.make(&window, runs);
    // The window has to be active, because typed keys go to the widget that has the focus.
    ASSERT_TRUE(test::showActive(&window));
    EXPECT_TRUE(switchKnows(control));
    const auto pressed = [&] {
      const int before = effect(control, runs, pages);
      c.press(control);
      // Lets reactions that arrive through the event loop run before the value is read. Otherwise
      // one from a press while on could be missed here and counted in the following round, where
      // the control is off.
      test::processEvents();
      return effect(control, runs, pages) != before;
    };
    // Off, on and off again: the press follows each switch.
    for (const bool on : {false, true, false, true}) {
      SCOPED_TRACE(on ? "on" : "off");
      EXPECT_TRUE(switchControl(control, on));
      EXPECT_EQ(isSwitchedOn(control), on);
      EXPECT_EQ(pressed(), on);
    }
  }
}

// A tab page's register: a click brings it to the front only while the page
// is switched on.
TEST(ControlSwitch, ATabPageTakesTheClickOnItsRegisterOnlyWhileSwitchedOn) {
  test::UiFixture f;
  QWidget host;
  host.resize(800, 400);
  auto* group = new XG_DesignTabGroup(&host, {0, 0}, {600, 324});
  for (const char* name : {"Lens", "Form"}) group->addTab(name, name);
  ASSERT_TRUE(test::showActive(&host));
  // aPages counts from 0 but maximize() and getTab() count from 1, so this page, "Form", is tab 2.
  XG_DesignTabpage* form = group->aPages[1];
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    // Puts "Lens" in front before each click, so a refused click leaves 1 and an accepted one
    // gives 2.
    group->maximize(1);
    switchControl(form, on);
    EXPECT_EQ(isSwitchedOn(form), on);
    test::click(form->oRegister);
    EXPECT_EQ(group->getTab(), on ? 2 : 1);
  }
}

// A control of this program the switch does not know is named in the log,
// and switched off it takes no click all the same.
TEST(ControlSwitch, AnUnknownControlTypeIsLoggedAndTakesNoClickWhileOff) {
  test::UiFixture f;
  // Has to exist before the first switch call, since the single log line is expected from one of
  // the calls below.
  test::RuntimeLogLines log;
  QWidget window;
  window.resize(200, 100);
  auto* odd = new UnlistedControl("Odd", &window);
  odd->setObjectName("oOdd");
  odd->setGeometry(10, 10, 80, 20);
  int runs = 0;
  onClick(odd, [&runs] { ++runs; });
  ASSERT_TRUE(test::showActive(&window));
  EXPECT_FALSE(switchKnows(odd));
  // The result tells whether the type is known, not whether the switch worked: it is false here
  // and for switchOn() below, yet the clicks and isSwitchedOn() follow both calls.
  EXPECT_FALSE(switchOff(odd));
  test::click(odd);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(isSwitchedOn(odd));
  EXPECT_FALSE(switchOn(odd));
  test::click(odd);
  EXPECT_EQ(runs, 1);
  // Named once, however often it is switched.
  ASSERT_EQ(log.lines.size(), 1u);
  // The line holds the class name with its namespaces and the object name in brackets, so renaming
  // or moving UnlistedControl, or leaving out setObjectName(), changes the text to look for.
  EXPECT_NE(log.lines[0].find(
                "no switch for the control type orv::ui::(anonymous namespace)::UnlistedControl (oOdd)"),
            std::string::npos);
}

}  // namespace
}  // namespace orv::ui
