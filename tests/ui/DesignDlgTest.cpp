/*
 * Checks that dialog sizes given for a reference system with borders of 12 x 31 are corrected to
 * the borders measured here, so that the drawing area stays the same everywhere. setFrameBorders
 * stands in for the measurement and has to be called before the size is corrected. The other tests
 * follow the frame line and content window through resizing, the background setting and the two
 * border checks.
 */
#include <gtest/gtest.h>

#include <QFrame>

#include "UiFixture.h"
#include "ui/Colors.h"
#include "ui/dialogs/VQ_DesignDlg.h"

namespace orv::ui {
using ui::CHECKBORDERSIZE;
using ui::CHECKSTYLE;
using ui::pubBorder;
using ui::pubXP;
using ui::VQ_DesignDlg;
using ui::VQ_Dialog;

namespace {

using ui::Pos;
using ui::Size;

TEST(VQ_DesignDlg, CorrectSizeUsesTheMeasuredBorders) {
  test::UiFixture f;
  ui::setFrameBorders({12, 31});  // the reference system: 200 x 200 gives 188 x 169
  Size same{330, 138};
  VQ_DesignDlg::correctSize(same);
  EXPECT_EQ(same, (Size{330, 138}));
  // These borders are 4 wider and 7 higher than the reference, so 330 x 138 must grow to 334 x
  // 145.
  ui::setFrameBorders({16, 38});  // 184 x 162
  Size asked{330, 138};
  Size& back = VQ_DesignDlg::correctSize(asked);
  // The argument is changed in place and handed back by reference, not copied.
  EXPECT_EQ(&back, &asked);
  EXPECT_EQ(asked, (Size{334, 145}));
  // Whatever the borders, the drawing area is the one the layout was drawn for.
  VQ_DesignDlg dlg(nullptr, {0, 0}, {330, 138});
  // 334 - 16 = 318 and 145 - 38 = 107, the same as 330 - 12 and 138 - 31.
  EXPECT_EQ(ui::drawingArea(&dlg), (Size{318, 107}));
}

TEST(VQ_DesignDlg, FrameLineAndContentWindow) {
  test::UiFixture f;  // no BACKGROUND key
  VQ_DesignDlg dlg(nullptr, {10, 10}, {412, 331});
  ASSERT_EQ(ui::drawingArea(&dlg), (Size{400, 300}));
  EXPECT_EQ(ui::currentPos(dlg.oFrame), (Pos{5, 5}));
  // A margin of 5 on each side leaves 390 x 290 of 400 x 300; the line of 1 inside it leaves 388 x
  // 288 for the content.
  EXPECT_EQ(ui::currentSize(dlg.oFrame), (Size{390, 290}));
  EXPECT_EQ(ui::currentPos(dlg.oWin), (Pos{1, 1}));
  EXPECT_EQ(ui::currentSize(dlg.oWin), (Size{388, 288}));
  EXPECT_EQ(dlg.oWin->palette().color(QPalette::Window), QColor(220, 220, 220));
  EXPECT_EQ(dlg.oFrame->frameShape(), QFrame::Box);

  dlg.show();
  // The qualified call sets the drawing area itself, without border correction: 500 - 10 - 2 =
  // 488.
  dlg.QWidget::resize(500, 400);
  EXPECT_EQ(ui::currentSize(dlg.oWin), (Size{488, 388}));  // the line stays visible
  // Without the line the content fills the whole frame, and later resizing must not bring the gap
  // back.
  dlg.hideFrame();
  EXPECT_EQ(ui::currentPos(dlg.oWin), (Pos{0, 0}));
  EXPECT_EQ(ui::currentSize(dlg.oWin), (Size{490, 390}));
  dlg.QWidget::resize(300, 200);
  EXPECT_EQ(ui::currentSize(dlg.oWin), (Size{290, 190}));
  EXPECT_EQ(ui::currentPos(dlg.oWin), (Pos{0, 0}));
}

TEST(VQ_DesignDlg, BackgroundComesFromTheSettings) {
  test::UiFixture f("[COLOR]\nBACKGROUND=10;20;30\n");
  VQ_DesignDlg dlg(nullptr, {0, 0}, {300, 200});
  EXPECT_EQ(dlg.oWin->palette().color(QPalette::Window), QColor(10, 20, 30));
}

TEST(VQ_Dialog, CorrectsOnlyAGivenSize) {
  test::UiFixture f;
  VQ_Dialog dlg(nullptr, {0, 0}, {212, 231});
  EXPECT_EQ(ui::drawingArea(&dlg), (Size{200, 200}));
}

TEST(BorderChecks, MeasureTheSystemsBorders) {
  test::UiFixture f;
  ui::setFrameBorders({8, 38});
  EXPECT_TRUE(CHECKSTYLE());
  EXPECT_TRUE(pubXP());
  EXPECT_TRUE(CHECKBORDERSIZE());
  // Read after CHECKBORDERSIZE has run, and equal to the borders set above.
  EXPECT_EQ(pubBorder(), (ui::Size{8, 38}));
  ui::setFrameBorders({8, 30});
  EXPECT_FALSE(CHECKSTYLE());
}

}  // namespace
}  // namespace orv::ui
