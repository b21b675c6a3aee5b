// In-cell editing of the array browse, the value grid and the editable
// grid, with the entry field laid over a cell: Enter, Tab, Esc and the
// loss of focus reach the owner.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "platform/Text.h"
#include "support/RecordingMessageSink.h"
#include "ui/Text.h"
#include "ui/browse/BrowseFixture.h"
#include "ui/browse/Edit_Grid.h"
#include "ui/browse/TechSLE.h"
#include "ui/browse/XG_Grid.h"

namespace orv::ui::browse {
namespace {

using platform::Value;
using testing::BrowseWindow;
using testing::columns;

// Goes through cellText, so that expectations compare strings instead of Value objects.
std::string text(const Value& v) { return cellText(v); }

// Replaces the editor's text by typing (all of it is marked when it opens).
void typeInto(TechSLE* sle, const std::string& typed) {
  // ASSERT ends just this helper, not the calling test, so a null editor is reported here while
  // the caller goes on.
  ASSERT_NE(sle, nullptr);
  if (typed.empty()) {
    // With an empty text the loop below would send no key and leave the old content standing;
    // Delete removes the marked text instead.
    QTest::keyClick(sle, Qt::Key_Delete);
    return;
  }
  for (const char c : typed) QTest::keyClicks(sle, QString(QChar(c)));
}

// Stands in for the window that owns the browse: it records what the browse passes on and answers
// with accept. The callbacks from make() keep a pointer to this object, so it must stay alive and
// in place while the browse can still call them. accept is read at call time and may be changed
// after make().
struct Owner {
  std::vector<std::string> texts;
  std::vector<double> numbers;
  bool accept = true;
  std::string message = "Refused";
  XG_ArrBrowse::Owner make() {
    XG_ArrBrowse::Owner o;
    o.saveRecord = [this](const std::string& t, int, int, std::string& msg) {
      texts.push_back(t);
      // The message is filled in on refusal alone; after an accepted save msg stays as the browse
      // passed it.
      if (!accept) msg = message;
      return accept;
    };
    o.saveNumber = [this](double n) {
      numbers.push_back(n);
      return accept;
    };
    return o;
  }
};

// A column-mode browse: column 1 a one-letter text, column 2 a number of
// width 6 and 2 decimals, column 3 a number that opens empty at 0.
XG_ArrBrowse* columnBrowse(BrowseWindow& w, Owner& owner, Rows rows) {
  auto* b = new XG_ArrBrowse(w.window.get(), w.window.get(), {10, 10}, {400, 205});
  b->lEditField = true;
  // The first value of an entry is its browse column. Four columns are set up but column 4 has no
  // entry, so selecting it opens no editor. The eighth value, true, makes column 3 show its 0 as
  // an empty field.
  b->aEditCol = {{Value(1), Value(1), Value("R"), Value(), Value(), Value("SIDE")},
                 {Value(2), Value(6), Value("R"), Value(6), Value(2), Value("STARTX")},
                 {Value(3), Value(6), Value("R"), Value(6), Value(2), Value(), Value(), Value(true)}};
  b->oWindow = owner.make();
  b->cursorMode = 2;
  b->create();
  b->aData = std::move(rows);
  b->setColumn(columns(4));
  w.show();
  return b;
}

// Walks one row from column to column with Tab. It separates two things a save does: asking the
// owner, which is skipped for an unchanged value, and writing the cell, which happens even then.
TEST(ArrBrowseEditing, ColumnModeTextAndNumbers) {
  BrowseWindow w;
  Owner owner;
  XG_ArrBrowse* b = columnBrowse(w, owner,
                                 {Row{Value(" L "), Value("1.5"), Value("0"), Value("x")},
                                  Row{Value("R"), Value("2"), Value("3"), Value("y")}});
  // Text column: the letter alone; unchanged, the owner is not asked.
  b->itemSelected({1, 1});
  ASSERT_TRUE(b->oSLE);
  EXPECT_EQ(b->oSLE->EditBuffer(), "L");
  QTest::keyClick(b->oSLE, Qt::Key_Tab);
  EXPECT_TRUE(owner.texts.empty());
  // The cell held " L " and is now trimmed, although the owner was not asked.
  EXPECT_EQ(text(b->aData[0][0]), "L");
  // Tab went on to column 2 and opened the editor there.
  ASSERT_TRUE(b->oSLE);
  EXPECT_EQ(b->nCol, 2);
  EXPECT_EQ(b->oSLE->EditBuffer(), "1.50");
  QTest::keyClick(b->oSLE, Qt::Key_Tab);
  EXPECT_TRUE(owner.texts.empty());
  // 1.5 and 1.50 count as the same value, so the owner is left out, yet the cell takes over the
  // editor's two decimals.
  EXPECT_EQ(text(b->aData[0][1]), "1.50");
  // Column 3 opens empty at 0; saving it empty asks the owner and keeps the cell.
  ASSERT_TRUE(b->oSLE);
  EXPECT_EQ(b->oSLE->EditBuffer(), "");
  EXPECT_EQ(b->cOldVal, "");
  QTest::keyClick(b->oSLE, Qt::Key_Tab);
  EXPECT_EQ(owner.texts, std::vector<std::string>{""});
  EXPECT_EQ(text(b->aData[0][2]), "0");
  // A typed comma reaches the owner as typed and is stored with a point.
  b->itemSelected({1, 2});
  typeInto(b->oSLE, "2,25");
  QTest::keyClick(b->oSLE, Qt::Key_Return);  // Return acts as Tab
  // Return does not save at once but queues a Tab, so the events have to run before the stored
  // value and the new column can be checked.
  test::processEvents();
  EXPECT_EQ(owner.texts.back(), "2,25");
  EXPECT_EQ(text(b->aData[0][1]), "2.25");
  EXPECT_EQ(b->nCol, 3);
}

// A refusal leaves the cell and the cursor as they were, but it does close the editor: lEdit is
// false afterwards.
TEST(ArrBrowseEditing, RefusedValueKeepsTheCellAndShowsTheMessage) {
  BrowseWindow w;
  Owner owner;
  owner.accept = false;
  // Has to exist before the refused save, because the message shown then is read back from it.
  test::MessageRecorder messages;
  XG_ArrBrowse* b = columnBrowse(w, owner, {Row{Value("L"), Value("1.5"), Value("0"), Value("x")}});
  b->itemSelected({1, 1});
  typeInto(b->oSLE, "R");
  QTest::keyClick(b->oSLE, Qt::Key_Tab);
  EXPECT_EQ(text(b->aData[0][0]), "L");
  EXPECT_EQ(messages->texts(), std::vector<std::string>{"Refused"});
  EXPECT_EQ(b->nCol, 1);  // the cursor did not move
  EXPECT_FALSE(b->lEdit);
}

TEST(ArrBrowseEditing, EscapePutsBackAndFocusLossSaves) {
  BrowseWindow w;
  Owner owner;
  XG_ArrBrowse* b = columnBrowse(w, owner, {Row{Value("L"), Value("1.5"), Value("0"), Value("x")}});
  b->itemSelected({1, 2});
  typeInto(b->oSLE, "9");
  QTest::keyClick(b->oSLE, Qt::Key_Escape);
  // The text put back may be padded to the buffer length, as orgValue is in the masked field, so
  // blanks are trimmed before comparing.
  EXPECT_EQ(platform::allTrim(b->oSLE->EditBuffer()), "1.50");  // the field's own undo; it stays open
  EXPECT_TRUE(b->lEdit);
  EXPECT_EQ(text(b->aData[0][1]), "1.5");
  // typeInto() counts on the whole text being marked. Without this the 7 could land inside the
  // restored 1.50 instead of replacing it.
  b->oSLE->selectAll();
  typeInto(b->oSLE, "7");
  // The editor must hold the focus here, or giving it to the other field would cause no loss of
  // focus and thus no save.
  ASSERT_EQ(QApplication::focusWidget(), b->oSLE.data());
  // Clicking elsewhere: the value is saved, not lost.
  auto* other = new QLineEdit(w.window.get());
  other->setGeometry(450, 10, 80, 20);
  other->show();
  other->setFocus();
  test::processEvents();
  EXPECT_FALSE(b->lEdit);
  // The owner sees the text as typed, "7", while the cell gets it with the column's two decimals.
  EXPECT_EQ(text(b->aData[0][1]), "7.00");
  EXPECT_EQ(owner.texts, std::vector<std::string>{"7"});
  // A column without an entry, or a row without data, opens nothing.
  b->itemSelected({1, 4});
  EXPECT_FALSE(b->lEdit);
  b->itemSelected({5, 1});
  EXPECT_FALSE(b->lEdit);
}

// In this mode nEditCol names the one editable column and no aEditCol is given; the value goes to
// saveNumber as a double instead of to saveRecord as text.
TEST(ArrBrowseEditing, NumberMode) {
  struct Case {
    bool setZero;
    std::string cell, opens, typed, stored;
    double passed;
  };
  // With lSetZero off, 0.00 and -3.00 both open as an empty field, and leaving it empty stores an
  // empty cell. With it on, an empty cell opens as 0.00 and an emptied field is stored as 0.00.
  // The owner receives 0 for an empty field either way, and a typed "1,5" arrives as 1.5 and is
  // stored as 1.50.
  const Case cases[] = {
      {false, "0.00", "", "1,5", "1.50", 1.5}, {false, "", "", "", "", 0},
      {false, "-3.00", "", "2", "2.00", 2},    {true, "", "0.00", "", "0.00", 0},
      {true, "12.5", "12.50", "3", "3.00", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell + " -> " + c.typed);
    // A new window and owner for each case keep editors and recorded numbers apart; the check for
    // exactly one number relies on it.
    BrowseWindow w;
    Owner owner;
    auto* b = new XG_ArrBrowse(w.window.get(), w.window.get(), {10, 10}, {400, 205});
    b->lEditField = true;
    b->nEditCol = 3;
    b->lSetZero = c.setZero;
    b->oWindow = owner.make();
    b->create();
    b->aData = {Row{Value("a"), Value("b"), Value(c.cell)}};
    b->setColumn(columns(3));
    w.show();
    b->itemSelected({1, 1});  // another column: the editor opens in column 3
    ASSERT_TRUE(b->oSLE);
    EXPECT_EQ(b->nCol, 3);
    EXPECT_EQ(b->oSLE->maxLength(), 8);
    EXPECT_EQ(b->oSLE->EditBuffer(), c.opens);
    typeInto(b->oSLE, c.typed);
    // Saves directly, without a key or a change of focus. Unlike in column mode the owner is asked
    // even if nothing changed: the second case opens empty, stays empty and still passes a 0.
    EXPECT_TRUE(b->saveField());
    ASSERT_EQ(owner.numbers.size(), 1u);
    EXPECT_DOUBLE_EQ(owner.numbers[0], c.passed);
    EXPECT_EQ(text(b->aData[0][2]), c.stored);
  }
}

// Row 2, column 1 steps back to row 1, column 2, and the editor opens again there.
TEST(ArrBrowseEditing, ShiftTabInColumnOneGoesToThePreviousRowsLastColumn) {
  BrowseWindow w;
  auto* b = new XG_ArrBrowse(w.window.get(), w.window.get(), {10, 10}, {400, 205});
  b->lEditField = true;
  b->aEditCol = {{Value(1), Value(5), Value("L"), Value()}, {Value(2), Value(5), Value("L"), Value()}};
  // No oWindow is set, so there is no owner to refuse: the value counts as accepted and lClear
  // empties the cell, "c" becoming "".
  b->lClear = true;
  b->create();
  b->aData = {Row{Value("a"), Value("b")}, Row{Value("c"), Value("d")}};
  b->setColumn(columns(2));
  w.show();
  b->setCursor(2, 1);
  b->itemSelected({2, 1});
  ASSERT_TRUE(b->oSLE);
  QTest::keyClick(b->oSLE, Qt::Key_Backtab);
  EXPECT_EQ(text(b->aData[1][0]), "");  // cleared once accepted
  EXPECT_EQ(b->nPointer, 1);
  EXPECT_EQ(b->nCol, 2);
  EXPECT_TRUE(b->lEdit);
}

TEST(TechSLE, PictureKeysOnTheWidgetAndPasteKeepsTheClipboard) {
  BrowseWindow w;
  auto* sle = new TechSLE(w.window.get(), {10, 10}, {120, 22});
  sle->setPicture("99/99/9999");
  // Ten blanks, one for each position of the picture, so that the typed digits overwrite a text of
  // full length.
  sle->setData(Value("          "));
  w.show();
  sle->setFocus();
  test::processEvents();
  sle->SetMarked(1, 1);
  // While FirstTime is set, the first typed key replaces the whole text; it is switched off here
  // so that typing starts at the caret.
  sle->FirstTime = false;
  // Eight digits fill ten positions: the field puts in the separators itself, and the slashes of
  // the picture come out as the date separator.
  QTest::keyClicks(sle, "24122026");
  EXPECT_EQ(sle->EditBuffer(), "24.12.2026");

  QApplication::clipboard()->setText("12345678");
  auto* paste = new TechSLE(w.window.get(), {10, 40}, {120, 22});
  paste->setPicture("XXXXXX");
  paste->setData(Value("abcdef"));
  // The end of the mark is exclusive: 2 to 4 covers "bc". Pasting types as many characters as were
  // marked, so just "12" of the clipboard arrives and "abcdef" becomes "a12def".
  paste->SetMarked(2, 4);
  paste->FirstTime = false;
  QTest::keyClick(paste, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(paste->EditBuffer(), "a12def");
  EXPECT_EQ(QApplication::clipboard()->text(), "12345678");
}

// ---------------------------------------------------------------- value grid

struct GridWindow : BrowseWindow {
  GridWindow() {
    host = new QWidget(window.get());
    host->setGeometry(0, 0, 560, 260);
    grid = new XG_Grid(host, host, {0, 0}, {0, 0});
    grid->create();
    show();
  }
  QWidget* host;
  XG_Grid* grid;
};

// Builds rows as setData() takes them: the label first, then the cells. Labels rise by 0.25 from
// first, and a cell reads "row.column" counted from 1, so gridRows(0, 3, 12) starts its second row
// with the label for 0.25 and the cell "2.1".
Rows gridRows(double first, int rows, int cells) {
  Rows out;
  for (int r = 0; r < rows; ++r) {
    Row row{Value(XG_Grid::rowText(first + 0.25 * r))};
    for (int c = 1; c <= cells; ++c) row.emplace_back(std::to_string(r + 1) + "." + std::to_string(c));
    out.push_back(row);
  }
  return out;
}

// Empty data still leaves one row of nine blank cells under the headings 40 to 80, so aData[0]
// exists after it. With real rows the cell count decides the columns, which may grow to 12 and
// shrink to 5 again.
TEST(XG_Grid, SetDataEmptyAndWider) {
  GridWindow g;
  EXPECT_EQ(g.grid->colCount(), 9);
  EXPECT_FALSE(g.grid->lEnable);  // a new grid is disabled
  g.grid->setData({}, {0, 0});
  EXPECT_EQ(g.grid->aData.size(), 1u);
  EXPECT_EQ(g.grid->aData[0].size(), 9u);
  EXPECT_EQ(g.grid->aColLabel.front(), "40");
  EXPECT_EQ(g.grid->aColLabel.back(), "80");
  EXPECT_EQ(g.grid->aRange.first, (std::pair<double, double>{0, 0}));
  EXPECT_EQ(fromQString(g.grid->aRowCaption.front()->text()), "   ");
  // Both names refer to the same object, so a change through one shows in the other.
  EXPECT_EQ(&g.grid->aGrid, &g.grid->aData);

  g.grid->setData(gridRows(0, 3, 12), {40, 95});
  EXPECT_EQ(g.grid->colCount(), 12);
  EXPECT_EQ(g.grid->getColumn(12)->heading(), "95");
  EXPECT_EQ(fromQString(g.grid->aRowCaption[1]->text()), "  0.25   ");
  g.grid->setData(gridRows(0, 3, 5), {40, 60});
  EXPECT_EQ(g.grid->colCount(), 5);
  // getData is a copy.
  Rows copy = g.grid->getData();
  copy[0][0] = Value("changed");
  // setData() keeps the labels apart in aRowLabel, which is why the first cell here is "1.1" and
  // not the label.
  EXPECT_EQ(text(g.grid->aData[0][0]), "1.1");
}

TEST(XG_Grid, RangesGrowAndShrinkAtTheEnds) {
  GridWindow g;
  g.grid->setData(gridRows(0, 9, 9), {40, 80});
  // The rows run from 0 to 2.00. The new range puts two in front (-0.50, -0.25) and drops two at
  // the end (1.75, 2.00), so nine remain. Of the columns 40 to 80, the 40 goes and 85 and 90 are
  // added: 9 - 1 + 2 = 10.
  g.grid->setRange({-0.5, 1.5}, {45, 90});
  ASSERT_EQ(g.grid->aData.size(), 9u);
  EXPECT_EQ(text(g.grid->aRowLabel[0]), " -0.50");
  EXPECT_EQ(text(g.grid->aRowLabel[1]), " -0.25");
  EXPECT_EQ(text(g.grid->aRowLabel.back()), "  1.50");
  EXPECT_EQ(text(g.grid->aData[0][0]), "");
  EXPECT_EQ(text(g.grid->aData[2][0]), "1.2");  // the former first row, its 40 column gone
  EXPECT_EQ(g.grid->colCount(), 10);
  EXPECT_EQ(g.grid->aColLabel.front(), "45");
  EXPECT_EQ(g.grid->aColLabel.back(), "90");
  EXPECT_EQ(g.grid->getColumn(10)->heading(), "90");
  EXPECT_EQ(text(g.grid->aData[2][9]), "");
}

// setRange() must work on a grid without data: 0 to 0.5 gives three rows and 40 to 85 ten columns.
// Setting the same range before or after the data has to end in the same cells.
TEST(XG_Grid, RangeBeforeDataIsSafeAndEitherOrderAgrees) {
  GridWindow a;
  a.grid->setRange({0, 0.5}, {40, 85});
  EXPECT_EQ(a.grid->aData.size(), 3u);
  EXPECT_EQ(a.grid->colCount(), 10);
  a.grid->setData(gridRows(0, 3, 10), {40, 85});
  GridWindow b;
  b.grid->setData(gridRows(0, 3, 10), {40, 85});
  b.grid->setRange({0, 0.5}, {40, 85});
  EXPECT_EQ(a.grid->colCount(), b.grid->colCount());
  for (size_t r = 0; r < 3; ++r) {
    for (size_t c = 0; c < 10; ++c) EXPECT_EQ(text(a.grid->aData[r][c]), text(b.grid->aData[r][c]));
  }
}

TEST(XG_Grid, TypingThroughTheCells) {
  GridWindow g;
  g.grid->setData(gridRows(0, 3, 9), {40, 80});
  g.grid->itemSelected({1, 1});
  EXPECT_FALSE(g.grid->lEdit);  // never enabled
  g.grid->enable();
  g.grid->itemSelected({1, 1});
  ASSERT_TRUE(g.grid->oSLE);
  typeInto(g.grid->oSLE, "1.5");
  QTest::keyClick(g.grid->oSLE, Qt::Key_Tab);
  EXPECT_EQ(text(g.grid->aData[0][0]), "1.50");
  EXPECT_EQ(g.grid->nCol, 2);
  typeInto(g.grid->oSLE, "123.45");
  QTest::keyClick(g.grid->oSLE, Qt::Key_Tab);
  // 123.45 does not fit the cell, which is filled with asterisks instead of a shortened number.
  EXPECT_EQ(text(g.grid->aData[0][1]), "*****");
  // Tab in the last column goes on in the first column of the next row.
  g.grid->setCursor(1, 9);
  g.grid->itemSelected({1, 9});
  QTest::keyClick(g.grid->oSLE, Qt::Key_Tab);
  EXPECT_EQ(g.grid->nRow, 2);
  EXPECT_EQ(g.grid->nCol, 1);
  // Shift+Tab in the first column goes to the last column of the row above.
  QTest::keyClick(g.grid->oSLE, Qt::Key_Backtab);
  EXPECT_EQ(g.grid->nRow, 1);
  EXPECT_EQ(g.grid->nCol, 9);
  // Escape closes the editor; the cell keeps its text.
  const std::string before = text(g.grid->aData[0][8]);
  typeInto(g.grid->oSLE, "5");
  // Hands over key 27 directly instead of sending it to the editor; the typed 5 must not reach the
  // cell.
  g.grid->nextField({1, 9}, 27);
  EXPECT_FALSE(g.grid->lEdit);
  EXPECT_EQ(text(g.grid->aData[0][8]), before);
}

TEST(XG_Grid, CaptionsFollowScrolling) {
  GridWindow g;
  g.grid->setData(gridRows(0, 40, 9), {40, 80});
  g.grid->enable();
  // Model indexes count from 0, so index 4 is row 5. The checks below need it as the first visible
  // row.
  g.grid->scrollTo(g.grid->model()->index(4, 0), QAbstractItemView::PositionAtTop);
  test::processEvents();
  ASSERT_EQ(g.grid->firstVisibleRow(), 5);
  g.grid->setCursor(6, 2);
  g.grid->stable();
  // The first caption belongs to the first visible row, not to row 1: 0 + 4 * 0.25 = 1.00.
  EXPECT_EQ(fromQString(g.grid->aRowCaption[0]->text()), "  1.00   ");
  g.grid->itemSelected({2, 2});
  EXPECT_EQ(g.grid->nRow, 6);
}

// ---------------------------------------------------------------- editable grid

struct EditWindow : BrowseWindow {
  // aField describes the columns and is set before create(); left empty, the columns get the
  // grid's defaults. The grid starts with two rows of blank cells, and changes collects what it
  // reports through oWin.
  explicit EditWindow(std::vector<std::vector<Value>> field = {}, int cols = 3) {
    grid = new Edit_Grid(window.get(), window.get(), {10, 10}, {400, 205});
    grid->aField = std::move(field);
    grid->create();
    grid->aData = {Row(cols, Value("")), Row(cols, Value(""))};
    grid->setColumn(columns(cols));
    grid->setData({Row(cols, Value("")), Row(cols, Value(""))});
    grid->oWin = [this](int r, int c, const std::string& t) { changes.push_back({r, c, t}); };
    show();
  }
  struct Change {
    int row, col;
    std::string text;
  };
  Edit_Grid* grid;
  std::vector<Change> changes;
};

TEST(Edit_Grid, StoredValuesByColumnKind) {
  struct Case {
    std::vector<std::vector<Value>> field;
    std::string typed, stored;
  };
  // Without a field entry a number is stored five wide with two decimals, and "1,5" gives 1.00, as
  // the comma is no decimal point here. The "N" entry asks for width 8 and three decimals. The "C"
  // entries trim the text, and "U" also turns it to upper case.
  const Case cases[] = {
      {{}, "3.456", " 3.46"},
      {{}, "1,5", " 1.00"},
      {{}, "", ""},
      {{{Value(8), Value("N"), Value(8), Value(3)}}, "2", "   2.000"},
      {{{Value(10), Value("C"), Value("U")}}, " word ", "WORD"},
      {{{Value(10), Value("C"), Value("")}}, " Word ", "Word"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::vector<std::vector<Value>> field = c.field;
    // Gives the columns behind the described one a plain entry of width 5, so that there is one
    // for each of the three. An empty list is left alone, since it stands for the defaults.
    if (!field.empty()) field.resize(3, {Value(5)});
    EditWindow e(field);
    QTest::mouseClick(e.grid->viewport(), Qt::LeftButton, Qt::NoModifier, testing::linePoint(*e.grid, 1, 1));
    ASSERT_TRUE(e.grid->oSLE);
    EXPECT_EQ(e.grid->oSLE->maxLength(), c.field.empty() ? 5 : c.field[0][0].number());
    typeInto(e.grid->oSLE, c.typed);
    e.grid->saveField();
    EXPECT_EQ(text(e.grid->aData[0][0]), c.stored);
    // One save makes one report, carrying the stored text and not the typed one; the case that
    // stays empty is reported too.
    ASSERT_EQ(e.changes.size(), 1u);
    EXPECT_EQ(e.changes[0].text, c.stored);
  }
}

TEST(Edit_Grid, TabSkipsReadOnlyColumnsAndLeavesAfterTheLastCell) {
  // A first value of 0 makes a column read-only: it opens no editor and Tab passes over it in both
  // directions.
  EditWindow e({{Value(5)}, {Value(0)}, {Value(5)}});
  auto* next = new QLineEdit(e.window.get());
  next->setGeometry(450, 10, 80, 20);
  next->show();
  e.grid->openField({1, 2});
  EXPECT_FALSE(e.grid->lEdit);  // read-only column
  e.grid->openField({1, 1});
  ASSERT_TRUE(e.grid->oSLE);
  QTest::keyClick(e.grid->oSLE, Qt::Key_Tab);
  EXPECT_EQ(e.grid->nCol, 3);  // column 2 skipped
  QTest::keyClick(e.grid->oSLE, Qt::Key_Backtab);
  EXPECT_EQ(e.grid->nCol, 1);
  QTest::keyClick(e.grid->oSLE, Qt::Key_Backtab);  // first cell of the first row: its last editable column
  EXPECT_EQ(e.grid->nRow, 1);
  EXPECT_EQ(e.grid->nCol, 3);
  // Last cell of the last row without a next control: back to the row's first column.
  e.grid->setCursor(2, 3);
  e.grid->openField({2, 3});
  QTest::keyClick(e.grid->oSLE, Qt::Key_Tab);
  EXPECT_EQ(e.grid->nRow, 2);
  EXPECT_EQ(e.grid->nCol, 1);
  EXPECT_TRUE(e.grid->lEdit);
  // With a next control the focus leaves the grid.
  e.grid->oNextField = next;
  e.grid->setCursor(2, 3);
  e.grid->openField({2, 3});
  typeInto(e.grid->oSLE, "x");
  QTest::keyClick(e.grid->oSLE, Qt::Key_Tab);
  test::processEvents();
  EXPECT_FALSE(e.grid->lEdit);
  EXPECT_EQ(QApplication::focusWidget(), next);
  EXPECT_EQ(text(e.grid->aData[1][2]), "x");
}

// Empty data leaves one placeholder row and sets lEmpty, which keeps the editor from opening on
// that row. With lSingleClick off a click no longer opens a cell, while itemSelected() still does.
TEST(Edit_Grid, EmptyDataAndSingleClickSwitch) {
  EditWindow e;
  e.grid->setData({});
  EXPECT_TRUE(e.grid->lEmpty);
  EXPECT_EQ(e.grid->aData.size(), 1u);
  e.grid->openField({1, 1});
  EXPECT_FALSE(e.grid->lEdit);

  BrowseWindow w;
  auto* g = new Edit_Grid(w.window.get(), w.window.get(), {10, 10}, {300, 205});
  g->lSingleClick = false;
  g->create();
  g->setColumn(columns(2));
  g->setData({Row{Value("1"), Value("2")}});
  w.show();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, testing::linePoint(*g, 1, 1));
  EXPECT_FALSE(g->lEdit);
  g->itemSelected({1, 1});
  EXPECT_TRUE(g->lEdit);
  g->adjustPos({1, 1});
  EXPECT_EQ(g->colPos(), 1);
}

}  // namespace
}  // namespace orv::ui::browse
