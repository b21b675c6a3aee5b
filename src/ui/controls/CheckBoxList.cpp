/*
 * Shows aList as a two-column table, a tick bitmap and a text, inside a frame label that the
 * constructor builds. Clicks, Enter and cursor moves work through nBrIndex, the current row
 * counted from 1, while table rows count from 0. toggle flips the flag in aList first and showRow
 * then redraws the row from it, so aList stays the source for GetSelected. Fill aList before
 * create, which reads it.
 */
#include "ui/controls/CheckBoxList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "ui/Colors.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Text.h"

namespace orv::ui {

CheckBoxList::CheckBoxList(QWidget* parent, ui::Pos pos, ui::Size size)
    : QTableWidget(nullptr), oParent(parent) {
  oFrame = new QLabel(parent);
  ui::place(oFrame, pos, size);
  setBackground(oFrame, clr::Background);
  const int w = size.w, h = size.h;
  const Pos at[4] = {{0, 0}, {0, 0}, {w - 1, 0}, {0, h - 1}};
  const Size sz[4] = {{w, 1}, {1, h}, {1, h}, {w, 1}};
  for (int i = 0; i < 4; ++i) {
    aSide[i] = new QWidget(oFrame);
    ui::place(aSide[i], at[i], sz[i]);
    setBackground(aSide[i], clr::Blue);
  }
  // One pixel is left on each side for the frame: 200 x 100 gives a list of 198 x 98 placed at {1,
  // 1}.
  aSize = {w - 2, h - 2};
  setParent(oFrame);
  ui::place(this, {1, 1}, aSize);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setShowGrid(false);
  nColBG = shellColor("COLOR", "BACKGROUND");
  connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    nBrIndex = row + 1;
    toggle();
  });
  connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
    nBrIndex = row + 1;
    if (column == 0) toggle();
  });
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    // The row is -1 when the table loses its current cell; the last index is then kept.
    if (row >= 0) nBrIndex = row + 1;
  });
}

CheckBoxList& CheckBoxList::create() {
  if (!HelpText) HelpText = "Select 1 or more lines with the mouse or the Enter-Key, F1=Help";
  setColumnCount(2);
  setColumnWidth(0, 22);
  setColumnWidth(1, aSize.w - 22 - 17);
  setRowCount(static_cast<int>(aList.size()));
  QPalette p = palette();
  p.setColor(QPalette::Text, toQColor(clr::Blue));
  setPalette(p);
  for (int i = 0; i < static_cast<int>(aList.size()); ++i) showRow(i);
  // The inner max keeps the upper bound at 1 for an empty list, as std::clamp needs its bounds in
  // order; toggle then finds no such row and returns.
  nBrIndex = std::clamp(nBrIndex, 1, std::max(1, rowCount()));
  clearSelection();
  return *this;
}

void CheckBoxList::showRow(int i) {
  auto* box = new QTableWidgetItem();
  box->setIcon(QIcon(bitmap(aList[i].ticked ? nCheckTEn : nCheckFEn)));
  // setItem takes ownership and deletes the item it replaces, so a row can be redrawn without
  // freeing the old items.
  setItem(i, 0, box);
  setItem(i, 1, new QTableWidgetItem(toQString(aList[i].text)));
}

void CheckBoxList::toggle() {
  const int i = nBrIndex - 1;
  if (i < 0 || i >= static_cast<int>(aList.size())) return;
  aList[i].ticked = !aList[i].ticked;
  showRow(i);
}

void CheckBoxList::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    toggle();
    return;
  }
  QTableWidget::keyPressEvent(e);
}

CheckBoxList& CheckBoxList::Setable(bool enable) {
  setEnabled(enable);
  QPalette p = palette();
  p.setColor(QPalette::Base, toQColor(enable ? clr::Background : nColBG));
  setPalette(p);
  if (enable) clearSelection();
  return *this;
}

int CheckBoxList::SkipArray(int move) {
  const int n = static_cast<int>(aList.size());
  // Cuts the move off at the ends: from row 4 of 5, a move of 3 becomes 1 and a move of -6 becomes
  // -3.
  int moved = move;
  if (nBrIndex + move < 1)
    moved = 1 - nBrIndex;
  else if (nBrIndex + move > n)
    moved = n - nBrIndex;
  nBrIndex += moved;
  return moved;
}

std::vector<platform::Value> CheckBoxList::GetSelected() const {
  std::vector<platform::Value> out;
  for (const Row& r : aList)
    if (r.ticked) out.push_back(r.value);
  return out;
}

}  // namespace orv::ui
