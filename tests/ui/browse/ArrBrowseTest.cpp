// The array browse: navigation, columns, colours, marking with the mouse
// and the scrolling timer, and lazy reading of the rows.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <set>

#include "platform/runtime/ProgramVariables.h"
#include "ui/Colors.h"
#include "ui/Text.h"
#include "ui/browse/BrowseFixture.h"
#include "ui/browse/BrowserStyle.h"
#include "ui/browse/MarkThread.h"
#include "ui/browse/XG_DBFBrowse.h"

namespace orv::ui::browse {
namespace {

using platform::Value;
using testing::BrowseWindow;
using testing::columns;
using testing::linePoint;
using testing::numberedRows;

// A browse of `rows` rows and three columns, 200 pixels high (9 lines).
XG_ArrBrowse* makeBrowse(BrowseWindow& w, int rows, bool multi = false) {
  auto* b = new XG_ArrBrowse(w.window.get(), w.window.get(), {10, 10}, {300, 205});
  b->lMulti = multi;
  b->create();
  b->aData = numberedRows(rows, 3);
  b->setColumn(columns(3));
  w.show();
  return b;
}

bool is(const PresPair& p, int id, double value) { return p.first == id && p.second.number() == value; }

std::string shown(const XG_ArrBrowse& b, int row, int column) {
  return fromQString(b.model()->data(b.model()->index(row - 1, column - 1), Qt::DisplayRole).toString());
}

TEST(XG_ArrBrowse, SkipClampsToTheRows) {
  BrowseWindow w;
  XG_ArrBrowse* b = makeBrowse(w, 10);
  struct Case {
    int pointer, wanted, moved, after;
  };
  for (const Case c : {Case{8, 5, 2, 10}, Case{3, -20, -2, 1}, Case{4, 0, 0, 4}, Case{1, 9, 9, 10}}) {
    b->nPointer = c.pointer;
    EXPECT_EQ(b->Skip(c.wanted, c.pointer, b->aData), c.moved);
    EXPECT_EQ(b->nPointer, c.after);
  }
  b->goBottom();
  b->goNext();
  EXPECT_EQ(b->nPointer, 10);
  b->goTop();
  b->goPrevious();
  EXPECT_EQ(b->nPointer, 1);
  b->goNext();
  EXPECT_EQ(b->nPointer, 2);
  b->nPointer = 4;
  b->aRecNo = {11, 12, 13, 14};
  EXPECT_EQ(b->getRecNo().number(), 14);
  EXPECT_EQ(b->ColBlock(2)().text(), "r4c2");
}

TEST(XG_ArrBrowse, PlaceholderRowAndDocuFlag) {
  BrowseWindow w;
  w.fixture.dir.write("DOCU.YES", "");
  auto* before = new XG_ArrBrowse(w.window.get(), w.window.get(), {0, 0}, {200, 100});
  EXPECT_TRUE(platform::programVariables().get("lPubDocu").logical());
  before->create();
  ASSERT_EQ(before->aData.size(), 1u);
  EXPECT_TRUE(before->aData[0].empty());
  EXPECT_TRUE(before->lEmpty);
  auto* after = new XG_ArrBrowse(w.window.get(), w.window.get(), {0, 0}, {200, 100});
  after->setColumn(columns(3));
  after->create();
  ASSERT_EQ(after->aData.size(), 1u);
  ASSERT_EQ(after->aData[0].size(), 3u);
  for (const Value& cell : after->aData[0]) EXPECT_EQ(cell.text(), " ");
}

// A list read anew with more (or fewer) rows shows them all after
// refreshAll, and a click reaches each of them.
TEST(XG_ArrBrowse, RowsReadAnewAreShownAndTakeClicks) {
  BrowseWindow w;
  XG_ArrBrowse* b = makeBrowse(w, 1);
  for (const int rows : {4, 2}) {
    SCOPED_TRACE(rows);
    b->aData = numberedRows(rows, 3);
    b->refreshAll();
    EXPECT_EQ(b->verticalHeader()->count(), rows);
    QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, linePoint(*b, rows));
    EXPECT_EQ(b->nPointer, rows);
    EXPECT_EQ(shown(*b, rows, 1), "r" + std::to_string(rows) + "c1");
  }
}

TEST(XG_ArrBrowse, ColumnsFromTheirDescriptions) {
  BrowseWindow w;
  auto* b = new XG_ArrBrowse(w.window.get(), w.window.get(), {0, 0}, {400, 200});
  b->create();
  b->aData = {
      Row{Value("a"), Value("b"), Value("c"), Value("d"), Value("e"), Value("f"), Value("g"), Value("h")}};
  // Alignment codes: C and BC centre, R right-aligns, the rest left-aligns; B... holds bitmaps.
  b->setColumn({{" Head ", 40, "C", {}},
                {"B", 40, "BC", {}},
                {"c", 40, "c", {}},
                {"M", 40, "M", {}},
                {"BR", 40, "BR", {}},
                {"L", 40, "L", {}},
                {"R", 40, "R", {}},
                {"Bx", 40, "B", {}}});
  const int aligns[] = {5, 5, 4, 4, 4, 4, 6, 4};
  const int types[] = {1, 2, 1, 1, 2, 1, 1, 2};
  for (int c = 1; c <= 8; ++c) {
    EXPECT_EQ(b->getColumn(c)->alignment(), aligns[c - 1]) << c;
    EXPECT_EQ(b->getColumn(c)->type, types[c - 1]) << c;
  }
  EXPECT_EQ(b->getColumn(1)->heading(), "Head");
  EXPECT_EQ(b->columnWidth(0), 40);

  // A footing in the first description: the five-pair list for every column.
  auto* f = new XG_ArrBrowse(w.window.get(), w.window.get(), {0, 0}, {400, 200});
  f->create();
  f->setColumn({{"A", 50, "R", {" Sum "}}, {"B", 50, "C", {}}}, {},
               PresList{{123, ""}, {106, 0}, {110, 4}, {999, 1}});
  EXPECT_EQ(f->getColumn(1)->footing(), "Sum");
  EXPECT_EQ(f->getColumn(1)->pres.size(), 5u);
  EXPECT_EQ(f->getColumn(1)->pres[4].second.number(), 6);

  // Offset 2: column 1 shows the third element; short rows and odd values show nothing.
  auto* o = new XG_ArrBrowse(w.window.get(), w.window.get(), {0, 0}, {400, 200});
  o->create();
  o->aData = {Row{Value("x"), Value("y"), Value("z")}, Row{Value("x")},
              Row{Value(1.5), Value(), Value::newArray()}};
  o->setColumn(columns(2), {}, std::nullopt, false, false, 2);
  o->model()->reset();
  EXPECT_EQ(shown(*o, 1, 1), "z");
  EXPECT_EQ(shown(*o, 2, 1), "");
  EXPECT_EQ(shown(*o, 3, 1), "");
  EXPECT_EQ(shown(*o, 3, 2), "");
}

TEST(XG_ArrBrowse, DisabledColumnsAndColours) {
  BrowseWindow w;
  auto* b = new XG_ArrBrowse(w.window.get(), w.window.get(), {10, 10}, {300, 205});
  b->nDisableColor = 7;
  b->nEnableColor = 15;
  b->aField = {{Value(1)}, {Value(0)}, {Value(1)}};
  b->create();
  b->aData = numberedRows(20, 3);
  b->setColumn(columns(3));
  w.show();
  EXPECT_TRUE(b->getColumn(1)->lEnable);
  EXPECT_FALSE(b->getColumn(2)->lEnable);
  EXPECT_EQ(b->getColumn(2)->dataBg(), 7);
  b->disable();
  EXPECT_FALSE(b->isEnabled());
  EXPECT_EQ(b->getColumn(1)->cellColor(3)->bg, 7);
  b->enable();
  EXPECT_EQ(b->getColumn(1)->cellColor(3)->bg, 15);
  EXPECT_EQ(b->getColumn(2)->cellColor(3)->bg, 7);  // a disabled column keeps its colour

  // Without a disable colour only the window is disabled.
  XG_ArrBrowse* plain = makeBrowse(w, 5);
  plain->disable();
  EXPECT_FALSE(plain->getColumn(1)->cellColor(2).has_value());
}

TEST(XG_ArrBrowse, MarkingByClicksWithShiftAndCtrl) {
  BrowseWindow w;
  XG_ArrBrowse* b = makeBrowse(w, 20, true);
  auto click = [&](int row, Qt::KeyboardModifiers mods, const std::string& event = "LEFT") {
    b->setCursor(row, 1);
    b->checkMark(event, linePoint(*b, b->rowPos()), mods);
  };
  // Shift with nothing marked marks from the anchor (1) to the cursor row.
  click(3, Qt::ShiftModifier);
  EXPECT_EQ(b->getMarked(), (std::vector<int>{3, 2, 1}));
  // A plain click drops every mark and sets the anchor.
  click(10, Qt::NoModifier);
  EXPECT_TRUE(b->getMarked().empty());
  EXPECT_EQ(b->nMarkRec, 10);
  click(5, Qt::ShiftModifier | Qt::ControlModifier);  // acts as Shift alone
  EXPECT_EQ(b->getMarked(), (std::vector<int>{5, 6, 7, 8, 9, 10}));
  click(7, Qt::ControlModifier);  // a marked row stays marked
  click(12, Qt::ControlModifier);
  EXPECT_EQ(b->getMarked(), (std::vector<int>{5, 6, 7, 8, 9, 10, 12}));
  click(12, Qt::NoModifier, "RIGHT");  // the right button toggles
  click(14, Qt::NoModifier, "RIGHT");
  EXPECT_EQ(b->getMarked(), (std::vector<int>{5, 6, 7, 8, 9, 10, 14}));
  EXPECT_TRUE(b->lMark);
  std::vector<int> copy = b->getMarked();
  copy.clear();
  EXPECT_EQ(b->getMarked().size(), 7u);
  // A right click off the rows marks nothing.
  b->checkMark("RIGHT", QPoint(5, 5000), Qt::NoModifier);
  EXPECT_EQ(b->getMarked().size(), 7u);
}

// A refresh reads the rows anew (a model reset) and puts the cursor on its
// order, which may now stand on another line: only that line looks current,
// and only marked rows look marked, however often the list is refreshed.
TEST(XG_ArrBrowse, AfterRefreshesOnlyTheCursorLineAndTheMarksAreColoured) {
  for (const bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "multi" : "single");
    BrowseWindow w;
    XG_ArrBrowse* b = makeBrowse(w, 6, multi);
    const auto coloured = [b] {
      std::vector<int> rows;
      for (int row = 1; row <= static_cast<int>(b->aData.size()); ++row)
        if (b->model()->data(b->model()->index(row - 1, 1), Qt::BackgroundRole).isValid())
          rows.push_back(row);
      return rows;
    };
    b->setCursor(1, 1);
    for (int n = 0; n < 4; ++n) {
      // A new order on top: the cursor's order is one line further down.
      b->aData.insert(b->aData.begin(), Row{Value("new"), Value("new"), Value("new")});
      b->model()->reset();
      b->setCursor(n + 2, 1);
      b->refreshAll();
    }
    EXPECT_EQ(coloured(), (std::vector<int>{5}));
    // Rows marked meanwhile keep their look through the next refresh.
    b->aMark = {2};
    b->lMark = true;
    b->model()->reset();
    b->setCursor(4, 1);
    EXPECT_EQ(coloured(), (std::vector<int>{2, 4}));
  }
}

TEST(XG_ArrBrowse, MarkingByDragAndItsColours) {
  BrowseWindow w;
  XG_ArrBrowse* b = makeBrowse(w, 20, true);
  b->setCursor(5, 1);
  b->checkMark("DOWN", linePoint(*b, 5), Qt::NoModifier);
  b->checkMark("MOTION", linePoint(*b, 8), Qt::NoModifier);
  EXPECT_EQ(b->getMarked(), (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(b->getColumn(2)->cellColor(8)->bg, 10);
  b->checkMark("MOTION", linePoint(*b, 7), Qt::NoModifier);
  EXPECT_EQ(b->getMarked(), (std::vector<int>{5, 6, 7}));
  EXPECT_FALSE(b->getColumn(2)->cellColor(8).has_value());  // row 8 back to the default colours
  b->checkMark("UP", linePoint(*b, 7), Qt::NoModifier);
  b->checkMark("LEFT", linePoint(*b, 7), Qt::NoModifier);  // the click that ends a drag is ignored
  EXPECT_EQ(b->getMarked(), (std::vector<int>{5, 6, 7}));

  // Press, move within the row, release: the click is ignored too.
  b->checkMark("DOWN", linePoint(*b, 2), Qt::NoModifier);
  b->checkMark("MOTION", linePoint(*b, 2), Qt::NoModifier);
  b->checkMark("UP", linePoint(*b, 2), Qt::NoModifier);
  b->checkMark("LEFT", linePoint(*b, 2), Qt::NoModifier);
  EXPECT_EQ(b->getMarked().size(), 3u);

  // A press on no row marks nothing later.
  b->checkMark("DOWN", QPoint(5, 5000), Qt::NoModifier);
  b->checkMark("MOTION", linePoint(*b, 4), Qt::NoModifier);
  EXPECT_EQ(b->getMarked().size(), 3u);
}

TEST(XG_ArrBrowse, DragBeyondTheRowsAndWithRealMouseEvents) {
  BrowseWindow w;
  XG_ArrBrowse* b = makeBrowse(w, 4, true);
  b->setCursor(2, 1);
  b->checkMark("DOWN", linePoint(*b, 2), Qt::NoModifier);
  b->checkMark("MOTION", linePoint(*b, 7), Qt::NoModifier);  // below the last row
  EXPECT_EQ(b->getMarked(), (std::vector<int>{2, 3, 4}));
  b->checkMark("RIGHT", linePoint(*b, 8), Qt::NoModifier);  // no row there: nothing toggles
  EXPECT_EQ(b->getMarked(), (std::vector<int>{2, 3, 4}));

  XG_ArrBrowse* m = makeBrowse(w, 20, true);
  QWidget* area = m->viewport();
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, linePoint(*m, 2));
  QMouseEvent move(QEvent::MouseMove, linePoint(*m, 4), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &move);
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, linePoint(*m, 4));
  EXPECT_EQ(m->getMarked(), (std::vector<int>{2, 3, 4}));
  // Marking switched off: the mouse only moves the cursor.
  m->setMulti(false);
  QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, linePoint(*m, 6));
  EXPECT_EQ(m->getMarked(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(m->nPointer, 6);
}

TEST(XG_ArrBrowse, ReleaseOverAnotherControlEndsTheDrag) {
  BrowseWindow w;
  XG_ArrBrowse* b = makeBrowse(w, 20, true);
  auto* frame = new QWidget(w.window.get());
  frame->setGeometry(350, 10, 100, 100);
  auto* button = new QPushButton(frame);
  button->setGeometry(5, 5, 50, 30);
  frame->show();
  b->checkMark("DOWN", linePoint(*b, 3), Qt::NoModifier);
  EXPECT_TRUE(b->lDown);
  QTest::mouseRelease(button, Qt::LeftButton);
  EXPECT_FALSE(b->lDown);
  b->setMulti(false);
  b->lDown = true;
  QTest::mouseRelease(button, Qt::LeftButton);
  EXPECT_TRUE(b->lDown);  // without marking nothing listens
}

TEST(XG_ArrBrowse, ScrollTimerMarksAndSpeedsUp) {
  BrowseWindow w;
  XG_ArrBrowse* b = makeBrowse(w, 200, true);
  const int last = b->rowCount();
  b->setCursor(5, 1);
  b->checkMark("DOWN", linePoint(*b, 5), Qt::NoModifier);
  b->checkMark("MOTION", linePoint(*b, last), Qt::NoModifier);
  ASSERT_TRUE(b->lScroll);
  ASSERT_TRUE(b->oScroll);
  MarkThread& t = *b->oScroll;
  EXPECT_EQ(b->nPointer, last);  // the cursor went to the pointer row
  for (int i = 0; i < 18; ++i) t.scrollBrowse();
  EXPECT_EQ(t.nInterval, 1);
  for (int i = 18; i < 35; ++i) t.scrollBrowse();
  EXPECT_EQ(t.nSkip, 9);
  const int before = t.nPos;
  t.scrollBrowse();  // the 36th step moves ten rows
  EXPECT_EQ(t.nSkip, 10);
  EXPECT_EQ(t.nPos, before + 10);
  EXPECT_EQ(b->nPointer, t.nPos);
  const std::vector<int> marks = b->getMarked();
  EXPECT_EQ(static_cast<int>(marks.size()), t.nPos - 5 + 1);
  for (int i = 0; i < 30; ++i) t.scrollBrowse();
  EXPECT_EQ(t.nPos, 200);  // stops at the last row
  // While the timer runs, motion on the edge line changes nothing.
  b->checkMark("MOTION", linePoint(*b, last), Qt::NoModifier);
  EXPECT_TRUE(b->lScroll);
  b->checkMark("UP", linePoint(*b, last), Qt::NoModifier);
  EXPECT_FALSE(b->lScroll);
  test::processEvents();
  EXPECT_FALSE(b->oScroll->running());
}

TEST(XG_ArrBrowse, ScrollingBackTowardsTheStartUnmarks) {
  BrowseWindow w;
  XG_ArrBrowse* b = makeBrowse(w, 100, true);
  b->aMark = {50, 40, 41, 42};
  b->nStart = 50;
  b->setCursor(35, 1);
  MarkThread t(b, "DOWN", 40, 32, 50);
  EXPECT_EQ(b->nPointer, 40);
  EXPECT_EQ(b->getMarked(), (std::vector<int>{50, 41, 42}));
  t.scrollBrowse();
  t.scrollBrowse();
  EXPECT_EQ(b->getMarked(), (std::vector<int>{50}));
  for (int i = 0; i < 10; ++i) t.scrollBrowse();
  EXPECT_EQ(b->getMarked().front(), 50);
  EXPECT_TRUE(std::count(b->aMark.begin(), b->aMark.end(), 51) == 1);
}

TEST(XG_ArrBrowse, TimerStopsWithItsBrowse) {
  BrowseWindow w;
  XG_ArrBrowse* b = makeBrowse(w, 100, true);
  b->setCursor(3, 1);
  b->checkMark("DOWN", linePoint(*b, 3), Qt::NoModifier);
  b->checkMark("MOTION", linePoint(*b, b->rowCount()), Qt::NoModifier);
  ASSERT_TRUE(b->lScroll);
  delete b;
  QTest::qWait(50);  // timer events of a running scroll would reach a freed browse
  SUCCEED();
}

TEST(XG_ArrBrowse, HundredThousandRowsReadOnlyWhatIsInView) {
  BrowseWindow w;
  auto* b = new XG_ArrBrowse(w.window.get(), w.window.get(), {10, 10}, {300, 205});
  b->create();
  b->aData = numberedRows(100000, 3);
  b->setColumn(columns(3));
  w.show();
  test::processEvents();
  b->model()->touched.clear();
  b->model()->recordTouches = true;
  b->goBottom();
  b->scrollToBottom();
  b->viewport()->repaint();
  test::processEvents();
  b->model()->recordTouches = false;
  const std::set<int> rows(b->model()->touched.begin(), b->model()->touched.end());
  ASSERT_FALSE(rows.empty());
  EXPECT_LE(rows.size(), 40u);
  EXPECT_GE(*rows.begin(), 100000 - 40);
  EXPECT_EQ(b->nPointer, 100000);
}

TEST(XG_DBFBrowse, ClickMarkingWithShiftAndCtrl) {
  BrowseWindow w;
  auto* b = new XG_DBFBrowse(w.window.get(), w.window.get(), {10, 10}, {300, 205});
  b->lMulti = true;
  b->create();
  EXPECT_TRUE(b->aData[0].empty());
  b->aData = numberedRows(20, 2);
  b->setColumn({{"Mid", 50, "Middle", {}}, {"R", 50, "Right", {}}, {"C", 50, "C", {}}});
  EXPECT_EQ(b->getColumn(1)->alignment(), 5);
  EXPECT_EQ(b->getColumn(2)->alignment(), 6);
  EXPECT_EQ(b->getColumn(3)->alignment(), 4);
  EXPECT_EQ(b->getColumn(1)->width(), 50);
  w.show();
  auto click = [&](int row, Qt::KeyboardModifiers mods) {
    b->setCursor(row, 1);
    b->checkMark(mods);
  };
  click(3, Qt::ShiftModifier);  // the anchor starts at 1
  EXPECT_EQ(b->getMarked(), (std::vector<int>{3, 2, 1}));
  click(5, Qt::NoModifier);
  EXPECT_TRUE(b->getMarked().empty());
  click(5, Qt::ControlModifier);
  click(8, Qt::ShiftModifier);
  EXPECT_EQ(b->getMarked(), (std::vector<int>{5, 8, 7, 6}));
  click(8, Qt::ShiftModifier);  // on the anchor itself
  EXPECT_EQ(b->getMarked(), (std::vector<int>{5, 8, 7, 6}));
  // A real click reaches the marking.
  QTest::mouseClick(b->viewport(), Qt::LeftButton, Qt::ControlModifier, linePoint(*b, 2));
  EXPECT_EQ(b->getMarked(), (std::vector<int>{5, 8, 7, 6, 2}));
}

TEST(GETBROWSERSTYLE, StandardAndBlockLooks) {
  {
    BrowseWindow w;
    PresList browse, column;
    bool block = true;
    GETBROWSERSTYLE(w.window.get(), browse, column, block);
    EXPECT_FALSE(block);
    ASSERT_EQ(browse.size(), 6u);
    EXPECT_TRUE(is(browse[0], 102, 0));
    EXPECT_EQ(browse[3].second.number(), rgbColor(220, 220, 220));
    EXPECT_EQ(browse[4].second.number(), rgbColor(255, 255, 255));
    ASSERT_EQ(column.size(), 8u);
    EXPECT_TRUE(is(column[3], 120, 1));
  }
  {
    BrowseWindow w(
        "[BROWSER]\nSTYLE=BLOCK\n[COLOR]\nBROWSER_COL=1;2;3\nBROWSER_HEAD=4;5;6\nBROWSER_HILITE_FG=0;0;0\n");
    PresList browse, column;
    bool block = false;
    GETBROWSERSTYLE(w.window.get(), browse, column, block);
    EXPECT_TRUE(block);
    EXPECT_EQ(browse[0].second.number(), rgbColor(1, 2, 3));
    EXPECT_TRUE(is(browse[3], 118, 15));
    EXPECT_EQ(browse[5].second.number(), rgbColor(0, 0, 0));
    ASSERT_EQ(column.size(), 11u);
    EXPECT_EQ(column[8].second.number(), rgbColor(4, 5, 6));
  }
}

}  // namespace
}  // namespace orv::ui::browse
