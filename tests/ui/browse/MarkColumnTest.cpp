// The mark column: cursor highlight, mark colours and row colours as the
// cursor moves with the keys.
#include <gtest/gtest.h>

#include <QTest>

#include "ui/Colors.h"
#include "ui/browse/BrowseFixture.h"

namespace orv::ui::browse {
namespace {

using testing::BrowseWindow;
using testing::columns;
using testing::numberedRows;

XG_ArrBrowse* browse(BrowseWindow& w, int cursorMode = 3) {
  auto* b = new XG_ArrBrowse(w.window.get(), w.window.get(), {10, 10}, {300, 205});
  b->lMulti = true;
  b->cursorMode = cursorMode;
  b->create();
  b->aData = numberedRows(20, 3);
  b->setColumn(columns(3));
  w.show();
  return b;
}

std::optional<long> bg(const XG_ArrBrowse& b, int column, int line) {
  const auto c = b.getColumn(column)->cellColor(line);
  return c ? c->bg : std::nullopt;
}

TEST(XbpMarkColumn, CursorMovesKeepMarksAndRestoreRowColours) {
  BrowseWindow w;
  XG_ArrBrowse* b = browse(w);
  b->lColor = true;
  b->aColor = {{}, {}, {1, 6}};
  b->aMark = {2};
  b->lMark = true;
  b->setCursor(2, 1);
  b->setFocus();
  EXPECT_EQ(bg(*b, 1, 2), 10);  // the cursor on a marked row shows the mark colours
  QTest::keyClick(b, Qt::Key_Down);
  EXPECT_EQ(b->nPointer, 3);
  EXPECT_EQ(bg(*b, 1, 2), 10);  // left: still marked
  EXPECT_EQ(bg(*b, 2, 2), 10);
  EXPECT_EQ(bg(*b, 1, 3), -32);  // the cursor highlight, each column its own cell
  QTest::keyClick(b, Qt::Key_Down);
  EXPECT_EQ(bg(*b, 1, 3), 6);  // the row's own pair
  QTest::keyClick(b, Qt::Key_Down);
  EXPECT_FALSE(bg(*b, 1, 4).has_value());  // no pair: the default colours
}

TEST(XbpMarkColumn, NoHighlightWhenSwitchedOffOrDisabled) {
  BrowseWindow w;
  XG_ArrBrowse* b = browse(w);
  b->lHilite = false;
  b->setCursor(5, 1);
  EXPECT_FALSE(bg(*b, 1, 5).has_value());
  b->lHilite = true;
  b->nDisableColor = 7;
  b->lEnable = false;
  b->getColumn(1)->clearCellColors();
  b->setCursor(6, 1);
  EXPECT_FALSE(bg(*b, 1, 6).has_value());
}

TEST(XbpMarkColumn, CellCursorInMultiModeColoursTheWholeLine) {
  BrowseWindow w;
  XG_ArrBrowse* b = browse(w, 2);
  b->aMark = {4};
  b->lMark = true;
  b->setCursor(3, 2);
  b->setCursor(4, 2);
  b->setCursor(5, 2);
  EXPECT_EQ(bg(*b, 1, 4), 10);
  EXPECT_EQ(bg(*b, 3, 4), 10);
  EXPECT_EQ(bg(*b, 2, 5), -32);
  EXPECT_FALSE(bg(*b, 1, 5).has_value());  // the highlight stays in its own cell
}

TEST(XbpMarkColumn, HighlightColoursFromTheSettingsOrGivenBefore) {
  BrowseWindow w("[COLOR]\nBROWSER_HILITE=10;20;30\n");
  XG_ArrBrowse* b = browse(w);
  EXPECT_EQ(b->getColumn(1)->nHiliteBGcolorRow, rgbColor(10, 20, 30));
  EXPECT_EQ(b->getColumn(1)->nHiliteFGcolorRow, rgbColor(255, 255, 255));
  XbpMarkColumn given(b, {});
  given.nHiliteFGcolorRow = 4;
  given.Create();
  EXPECT_EQ(given.nHiliteFGcolorRow, 4);
  EXPECT_EQ(given.oBrowse, b);
  given.destroy();
  EXPECT_EQ(given.oBrowse, nullptr);

  BrowseWindow plain;
  XG_ArrBrowse* p = browse(plain);
  EXPECT_EQ(p->getColumn(1)->nHiliteBGcolorRow, -32);
  EXPECT_EQ(p->getColumn(1)->nHiliteFGcolorRow, -33);
}

}  // namespace
}  // namespace orv::ui::browse
