/*
 * Shows an editable grid of numbers with row captions in separate labels at its left and column
 * labels as headings. setData splits incoming rows into captions and cells, and setRange adds or
 * drops rows and columns at the edges. aRowLabel runs parallel to aGrid, and aColLabel to the
 * cells of a row, so they have to change together. nFirstRec, kept by setRowCaption, links a
 * visible line to its data row for both captions and editing. A selected cell opens an editor,
 * whose keys go to nextField, which saves and moves on.
 */
#include "ui/browse/XG_Grid.h"

#include <QHeaderView>
#include <cmath>

#include "platform/Number.h"
#include "platform/Text.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/browse/TechSLE.h"

namespace orv::ui::browse {

using platform::Value;

namespace {

// The 50 left free here is the width of the row caption labels made in create; gridSize takes the
// same amount off the parent's width.
Pos gridPos() { return {50, 0}; }
Size gridSize(QWidget* parent) {
  const Size s = parent ? currentSize(parent) : Size{400, 300};
  return {std::max(0, s.w - 50), s.h};
}

double valueOf(const Value& v) { return v.isNumber() ? v.number() : platform::leadingNumber(cellText(v)); }

// Rounds to the nearest whole count, so small floating-point errors don't lose a step: 40 to 80 by
// 5 gives 8. The direction is dropped, and callers work it out themselves.
int steps(double from, double to, double step) {
  if (step == 0) return 0;
  return static_cast<int>(std::lround(std::fabs(to - from) / std::fabs(step)));
}

}  // namespace

std::string XG_Grid::rowText(double value) { return platform::numberToText(value, 6, 2); }
std::string XG_Grid::colText(double value) { return platform::numberToText(value, 2, 0); }

// The position, size, presentation list and visible flag passed in are ignored; the grid derives
// its place from the parent and uses its own list.
XG_Grid::XG_Grid(QWidget* parent, QWidget* owner, Pos, Size, const PresList&, bool)
    : XG_ArrBrowse(parent, owner, gridPos(), gridSize(parent),
                   {{pp::HeadCaption, ""},
                    {pp::HiliteBg, -255},
                    {pp::DataBg, -57},
                    {pp::ColWidth, 40},
                    {107, 14},
                    {pp::CellAlign, 1},
                    {111, 1},
                    {112, 1},
                    {pp::HeadBg, shellColor("COLOR", "BROWSER_HEAD")},
                    {113, 0}}),
      oParent(parent) {
  setObjectName("XG_Grid");
  aGrid = Rows{Row(nMaxCol, Value(""))};
  aRowLabel = {Value(0.0)};
  aColLabel.assign(nMaxCol, std::string());
  for (double n = 40; n <= 80; n += nStep) aColDescr.push_back({colText(n), 40, "C", {}});
  aRowCol = CellPos{1, 1};
  horizontalHeader()->setFixedHeight(24);
}

XG_Grid& XG_Grid::create() {
  const int height = currentSize(this).h;
  const long headColor = shellColor("COLOR", "BROWSER_HEAD");
  // Captions are stacked from the top line down, so index 0 belongs to the first visible line, as
  // setRowCaption expects. The 24 is the header height set in the constructor. A height of 300
  // gives y from 276 to 36, which is 13 labels.
  for (int y = height - 24; y >= 20; y -= 20) {
    auto* label = make<QLabel>(oParent, "oRowCaption", {0, y - 19}, {50, 18});
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    setBackground(label, headColor);
    label->show();
    aRowCaption.push_back(label);
  }
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  cursorMode = 2;
  // The rows are copied before the base create and assigned to aData after it, so the grid shows
  // them whatever that call leaves there.
  const Rows rows = aGrid;
  XG_ArrBrowse::create();
  aData = rows;
  model_->reset();
  setColumn(aColDescr, {}, std::nullopt, true, true);
  stableBlock = [this] { setRowCaption(false); };
  refreshAll();
  disable();
  show();
  itemSelected = [this](CellPos pos) {
    aRowCol = pos;
    editField(pos);
  };
  return *this;
}

void XG_Grid::addGridColumn(const std::string& heading, int offset) {
  XG_ArrBrowse::setColumn({{heading, 40, "C", {}}}, {}, std::nullopt, true, true, offset);
}

// The first element of each row is its caption and the rest are cells. Empty input becomes one row
// of ten blanks, which leaves nine cells, matching the nine labels of 40 to 80 by 5.
void XG_Grid::setData(const Rows& rowsIn, std::pair<double, double> colRange) {
  Rows rows = rowsIn;
  if (rows.empty()) {
    colRange = {40, 80};
    rows = {Row(10, Value(""))};
  }
  aGrid.clear();
  aRowLabel.clear();
  for (const Row& row : rows) {
    aGrid.push_back(row.size() > 1 ? Row(row.begin() + 1, row.end()) : Row{});
    aRowLabel.push_back(row.empty() ? Value("") : row.front());
  }
  aRange = {{valueOf(aRowLabel.front()), valueOf(aRowLabel.back())}, colRange};
  nPointer = 1;
  nFirstRec = 1;
  // The first row decides the column count. aColLabel must still hold the old labels here, as its
  // size stands for the columns present; it is rebuilt only afterwards.
  const int m = static_cast<int>(aGrid.front().size());
  const int c = static_cast<int>(aColLabel.size());
  if (m > c) {
    for (int i = c + 1; i <= m; ++i) addGridColumn(colText(i), i - 1);
  } else if (m < c) {
    for (int i = c; i > m; --i) delColumn(i);
  }
  model_->reset();
  aColLabel.clear();
  const double step = nStep == 0 ? 5 : nStep;
  const int count = steps(colRange.first, colRange.second, step);
  // The sign follows the range, not nStep: 80 to 40 with a step of 5 counts down by 5.
  const double dir = (colRange.second >= colRange.first) == (step > 0) ? step : -step;
  for (int k = 0; k <= count; ++k) aColLabel.push_back(colText(colRange.first + dir * k));
  setColCaption();
  setCursor(1, 1);
  firstCol();
  refreshAll();
  refreshAll();
  // Forced, because nFirstRec was already set to 1 above and an unforced call could see no change
  // and keep the old captions.
  setRowCaption(true);
}

// Compares each bound with the one in aRange and changes only the edge that moved, so cells inside
// both ranges keep their values. Rows are 0.25 apart. Rows are handled first: new ones get the old
// column count, and the column steps then widen or narrow them with the others.
void XG_Grid::setRange(std::pair<double, double> rowRange, std::pair<double, double> colRange) {
  auto emptyRow = [this] { return Row(aColLabel.size(), Value("")); };
  // Lower row bound.
  {
    const double a = aRange.first.first;
    const double b = rowRange.first;
    const int n = steps(a, b, 0.25);
    if (b > a) {
      for (int k = 0; k < n && !aGrid.empty(); ++k) {
        aRowLabel.erase(aRowLabel.begin());
        aGrid.erase(aGrid.begin());
      }
    } else if (b < a) {
      // Inserting at the front in growing distance keeps the order: from 1.00 down to 0.50, first
      // 0.75 goes in, then 0.50 before it.
      for (int k = 1; k <= n; ++k) {
        aRowLabel.insert(aRowLabel.begin(), Value(rowText(a - 0.25 * k)));
        aGrid.insert(aGrid.begin(), emptyRow());
      }
    }
    aRange.first.first = b;
  }
  // Upper row bound.
  {
    const double a = aRange.first.second;
    const double b = rowRange.second;
    const int n = steps(a, b, 0.25);
    if (b < a) {
      for (int k = 0; k < n && !aGrid.empty(); ++k) {
        aRowLabel.pop_back();
        aGrid.pop_back();
      }
    } else if (b > a) {
      for (int k = 1; k <= n; ++k) {
        aRowLabel.push_back(Value(rowText(a + 0.25 * k)));
        aGrid.push_back(emptyRow());
      }
    }
    aRange.first.second = b;
  }
  // The browse needs one row at least.
  if (aGrid.empty()) {
    aGrid.push_back(emptyRow());
    aRowLabel.push_back(Value(""));
  }
  model_->reset();
  nPointer = std::min(nPointer, static_cast<int>(aGrid.size()));
  setRowCaption(true);
  const double s = nStep == 0 ? 5 : std::fabs(nStep);
  // Lower column bound.
  {
    const double a = aRange.second.first;
    const double b = colRange.first;
    const int n = steps(a, b, s);
    if (b > a) {
      for (int k = 0; k < n && aColLabel.size() > 1; ++k) {
        // The last column object goes although the first label and cells are dropped; the
        // remaining cells shift left and setColCaption renames the headings at the end. Raising 40
        // to 50 by 5 drops two, and the first column then reads 50.
        delColumn(colCount());
        aColLabel.erase(aColLabel.begin());
        for (Row& row : aGrid) {
          if (!row.empty()) row.erase(row.begin());
        }
      }
    } else if (b < a) {
      for (int k = 1; k <= n; ++k) {
        aColLabel.insert(aColLabel.begin(), colText(a - s * k));
        for (Row& row : aGrid) row.insert(row.begin(), Value(""));
        addGridColumn(colText(a - s * k), static_cast<int>(aColLabel.size()) - 1);
      }
    }
    firstCol();
    aRange.second.first = b;
  }
  // Upper column bound.
  {
    const double a = aRange.second.second;
    const double b = colRange.second;
    const int n = steps(a, b, s);
    if (b < a) {
      for (int k = 0; k < n && aColLabel.size() > 1; ++k) {
        delColumn(colCount());
        aColLabel.pop_back();
        for (Row& row : aGrid) {
          if (!row.empty()) row.pop_back();
        }
      }
    } else if (b > a) {
      for (int k = 1; k <= n; ++k) {
        aColLabel.push_back(colText(a + s * k));
        for (Row& row : aGrid) row.push_back(Value(""));
        addGridColumn(colText(a + s * k), static_cast<int>(aColLabel.size()) - 1);
      }
    }
    firstCol();
    aRange.second.second = b;
  }
  model_->reset();
  setColCaption();
  refreshAll();
  refreshAll();
}

XG_Grid& XG_Grid::setRowCaption(bool force) {
  const int f = nPointer - rowPos() + 1;
  if (nFirstRec != f || force) {
    nFirstRec = f;
    for (size_t i = 0; i < aRowCaption.size(); ++i) {
      const int r = nFirstRec + static_cast<int>(i);
      std::string text;
      if (r >= 1 && r <= static_cast<int>(aRowLabel.size())) {
        const Value& label = aRowLabel[r - 1];
        text = (label.isNumber() ? rowText(label.number()) : cellText(label)) + "   ";
      }
      aRowCaption[i]->setText(toQString(text));
    }
  }
  return *this;
}

XG_Grid& XG_Grid::setColCaption() {
  for (size_t i = 0; i < aColLabel.size(); ++i) {
    if (XbpMarkColumn* c = getColumn(static_cast<int>(i) + 1)) c->setHeading(aColLabel[i]);
  }
  model_->headerDataChanged(Qt::Horizontal, 0, std::max(0, colCount() - 1));
  return *this;
}

XG_Grid& XG_Grid::editField(CellPos pos) {
  if (!getColumn(pos.col)) return *this;
  const auto rect = cellRect(pos.row, pos.col);
  if (!lEnable) return *this;
  const int dataRow = nFirstRec + pos.row - 1;
  if (dataRow < 1 || dataRow > static_cast<int>(aData.size())) return *this;
  if (oSLE && oSLE->isCreated()) oSLE->destroy();
  auto* sle = new TechSLE(viewport(), rect.first, rect.second);
  sle->setBufferLength(6);
  sle->setRightAligned(true);
  sle->keyboardCallback = [this, pos](int key) { nextField(pos, key); };
  lEdit = true;
  nRow = dataRow;
  nCol = pos.col;
  // Leaving the editor saves too, but only while lEdit is set.
  sle->killInputFocusCallback = [this] {
    if (lEdit) saveField();
  };
  openEditor(sle);
  const Row& row = aData[nRow - 1];
  sle->setData(Value(nCol <= static_cast<int>(row.size()) ? cellText(row[nCol - 1]) : std::string()));
  sle->setFocus(Qt::OtherFocusReason);
  const int len = static_cast<int>(sle->EditBuffer().size());
  if (len > 0) sle->SetMarked(1, len + 1);
  return *this;
}

// Keys not handled here leave the editor open. The cursor is first put back on the edited cell, so
// the move starts there; Enter and Tab wrap from the last column to the next line, Shift+Tab from
// the first to the previous one.
void XG_Grid::nextField(CellPos, int key) {
  if (key == ui::kKeyEsc) {
    if (oSLE && oSLE->isCreated()) oSLE->destroy();
    lEdit = false;
    return;
  }
  if (key != ui::kKeyEnter && key != ui::kKeyTab && key != ui::kKeyShiftTab && key != ui::kKeyUp &&
      key != ui::kKeyDown)
    return;
  saveField();
  setCursor(nRow, nCol);
  if (key == ui::kKeyEnter || key == ui::kKeyTab) {
    if (colPos() >= colCount()) {
      down();
      firstCol();
    } else {
      right();
    }
  } else if (key == ui::kKeyShiftTab) {
    if (colPos() <= 1) {
      up();
      lastCol();
    } else {
      left();
    }
  } else if (key == ui::kKeyDown) {
    down();
  } else {
    up();
  }
  refreshAll();
  editField({rowPos(), colPos()});
}

// Writes to nRow and nCol, not to the cursor, which may have moved by then. The cell is stored as
// text with two decimals, so 12.5 becomes "12.50", and a row that is too short is widened first.
bool XG_Grid::saveField() {
  if (!oSLE) return true;
  const std::string x = oSLE->EditBuffer();
  if (nRow >= 1 && nRow <= static_cast<int>(aData.size()) && nCol >= 1) {
    Row& row = aData[nRow - 1];
    if (static_cast<int>(row.size()) < nCol) row.resize(nCol, Value(""));
    row[nCol - 1] = platform::allTrim(platform::numberToText(platform::leadingNumber(x), 5, 2));
  }
  if (oSLE->isCreated()) oSLE->destroy();
  setFocus(Qt::OtherFocusReason);
  lEdit = false;
  refreshAll();
  refreshAll();
  return true;
}

}  // namespace orv::ui::browse
