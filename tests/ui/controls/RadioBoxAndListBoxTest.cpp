#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignListBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

TEST(XG_DesignRadioBox, SingleSwitchesAndGroups) {
  test::UiFixture f;
  QWidget window;
  window.resize(400, 400);
  auto* single = new XG_DesignRadioBox(new QWidget(&window), {30, 316}, {100, 20});
  EXPECT_EQ(currentPos(single->oStat), (Pos{10, 319}));
  auto* groupParent = new QWidget(&window);
  place(groupParent, {150, 0}, {250, 400});
  auto* a = new XG_DesignRadioBox(groupParent, {30, 10}, {100, 20});
  auto* b = new XG_DesignRadioBox(groupParent, {30, 40}, {100, 20});
  a->lSingle = false;  // made first, it saw no sibling: the window says it is one of the group
  test::showActive(&window);
  EXPECT_TRUE(single->lSingle);
  EXPECT_FALSE(b->lSingle);

  int notified = 0;
  onHelpRequest(single, [&] { notified += single->getData() ? 1 : 10; });
  test::click(single);
  test::click(single->oStat);
  test::processEvents();
  EXPECT_FALSE(single->getData());
  EXPECT_EQ(notified, 11);  // each reaction saw the state after its click
  single->setData(true);
  EXPECT_TRUE(single->getData());
  single->setData();  // no value: toggles
  EXPECT_FALSE(single->getData());

  b->setData(false);  // a group member is marked whatever the value
  EXPECT_TRUE(b->getData());
  test::click(a);
  EXPECT_TRUE(a->getData());
  EXPECT_FALSE(b->getData());
  EXPECT_EQ(b->shownBitmap(), 112);
  test::click(a);  // the marked one stays marked
  EXPECT_TRUE(a->getData());
  EXPECT_EQ(a->shownBitmap(), 111);

  b->disable();
  test::click(b);
  test::click(b->oStat);
  EXPECT_FALSE(b->getData());
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(b, &enter);
  EXPECT_FALSE(b->font().underline());  // no hover font while disabled
  b->setData(true);                     // the program may still mark it
  EXPECT_TRUE(b->getData());
  b->setSize({100, 30});
  b->setPos({32, 0});
  EXPECT_EQ(currentPos(b->oStat), (Pos{12, 8}));
}

// A radio box of no size stands for one the layout does not have: its box
// (20 pixels to the left, out of its parent) is not shown, until it gets a size.
TEST(XG_DesignRadioBox, OneOfNoSizeShowsNoBox) {
  test::UiFixture f;
  QWidget window;
  window.resize(200, 100);
  auto* none = new XG_DesignRadioBox(&window, {0, 0}, {0, 0});
  auto* sized = new XG_DesignRadioBox(&window, {28, 8}, {100, 20});
  test::showActive(&window);
  EXPECT_FALSE(none->oStat->isVisible());
  EXPECT_TRUE(sized->oStat->isVisible());
  none->hide();
  none->show();
  EXPECT_FALSE(none->oStat->isVisible());
  none->setSize({100, 20});
  EXPECT_TRUE(none->oStat->isVisible());
  sized->setSize({0, 0});
  EXPECT_FALSE(sized->oStat->isVisible());
  sized->hide();
  sized->setSize({100, 20});
  EXPECT_FALSE(sized->oStat->isVisible()) << "a hidden box stays hidden";
}

TEST(XG_DesignListBox, FrameSizesAndRemoval) {
  struct Case {
    const char* shell;
    bool outline;
    std::optional<QColor> rim;
  };
  const Case cases[] = {
      {"[CONFIGURATION]\nFRAMELINE=NO\n[COLOR]\nFRAME=0;0;255\n", false, toQColor(clr::Background)},
      {"", true, std::nullopt},
      {"[COLOR]\nFRAME=0;0;255\n", false, QColor(0, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shell);
    test::UiFixture f(c.shell);
    QWidget window;
    window.resize(400, 300);
    Pos pos{10, 10};
    Size size{150, 80};
    auto* list = new XG_DesignListBox(&window, pos, size);
    EXPECT_EQ(list->oStatic->frameShape() == QFrame::Box, c.outline);
    if (c.rim) {
      EXPECT_EQ(list->oStatic->palette().color(QPalette::Window), *c.rim);
    }
    EXPECT_EQ(list->palette().color(QPalette::Base), toQColor(clr::Background));  // not the rim's colour
    EXPECT_EQ(currentSize(list), (Size{154, 84}));
    EXPECT_EQ(currentPos(list), (Pos{-2, -2}));
    list->setSize({200, 100});
    EXPECT_EQ(currentSize(list), (Size{204, 104}));
    EXPECT_EQ(currentSize(list->oStatic2), (Size{198, 98}));
    EXPECT_EQ(currentSize(list->oStatic), (Size{200, 100}));
    EXPECT_EQ(list->addItem("one"), 1);
    EXPECT_EQ(list->addItem("two"), 2);
    test::showActive(&window);
    list->hide();
    EXPECT_FALSE(list->oStatic->isVisible());
    list->show();
    EXPECT_TRUE(list->isVisible());
    QLabel* rim = list->oStatic;
    list->interndestroy();
    EXPECT_FALSE(window.children().contains(rim));
  }
}

}  // namespace
}  // namespace orv::ui
