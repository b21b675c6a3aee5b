/*
 * Builds a large and a small thumbnail in one window and checks their geometry, their click
 * actions and the colours of marking. Actions are installed by name and run when the picture or
 * its caption is clicked, as long as the thumbnail is enabled.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "ui/Colors.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignThumbnail.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

QColor back(QWidget* w) { return w->palette().color(QPalette::Window); }

TEST(XG_DesignThumbnail, GeometryMarksAndActions) {
  test::UiFixture f("[COLOR]\nBACKGROUND=10;20;30\n");
  QWidget window;
  window.resize(400, 300);
  auto* big = new XG_DesignThumbnail(&window, {0, 0}, {136, 160});
  auto* small = new XG_DesignThumbnail(&window, {200, 0}, {77, 88});
  test::showActive(&window);
  EXPECT_EQ(currentPos(big), (Pos{1, 24}));
  EXPECT_EQ(currentSize(big), (Size{134, 133}));
  EXPECT_EQ(currentSize(big->oText), (Size{134, 24}));
  // Positions count inside the surrounding frame, so the small one is at x 1 though it was made at
  // x 200. The caption strip is lower here: 11 instead of 24.
  EXPECT_EQ(currentPos(small), (Pos{1, 11}));
  EXPECT_EQ(currentSize(small), (Size{75, 74}));

  std::string ran;
  big->setCodeBlock("lbClick", [&] { ran += "c"; });
  big->setCodeBlock("lbdblclick", [&] { ran += "X"; });  // letter case counts: nothing installed
  big->setCodeBlock("lbDblClick", [&] { ran += "d"; });
  test::click(big);
  test::click(big->oText);
  QTest::mouseDClick(big, Qt::LeftButton);
  test::click(big->oTop);  // the edges have no actions
  // A simulated double click also sends plain presses, so the exact string is left open. The "cc"
  // shows that picture and caption both ran the click action.
  EXPECT_EQ(ran.find('X'), std::string::npos);
  EXPECT_NE(ran.find("cc"), std::string::npos);
  EXPECT_NE(ran.find('d'), std::string::npos);

  big->disable();
  ran.clear();
  test::click(big);
  QTest::mouseDClick(big->oText, Qt::LeftButton);
  EXPECT_EQ(ran, "");
  // Enabling brings back the actions installed earlier.
  big->enable();
  test::click(big->oText);
  EXPECT_EQ(ran, "c");
  test::click(small);  // never given an action
  EXPECT_EQ(ran, "c");

  big->setMarked(true);
  EXPECT_EQ(back(big->oLeft), toQColor(clr::DarkBlue));
  EXPECT_EQ(back(big->oText), toQColor(clr::DarkBlue));
  big->setMarked(false);
  EXPECT_EQ(back(big->oTop), toQColor(clr::DarkGrey));
  EXPECT_EQ(back(big->oText), toQColor(rgbColor(10, 20, 30)));
  EXPECT_EQ(big->oText->palette().color(QPalette::WindowText), toQColor(clr::Blue));
  big->hide();
  EXPECT_FALSE(big->oFrame->isVisible());
}

}  // namespace
}  // namespace orv::ui
