/*
 * Fills a browse with plain columns and marks rows by click. Once setColumn has hooked the click,
 * checkMark works on three shared members: the cursor row nPointer, the anchor nRec and the list
 * aMark. Cursor movement and data access come from the base class.
 */
#include "ui/browse/XG_DBFBrowse.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <algorithm>

#include "platform/Text.h"

namespace orv::ui::browse {

XG_DBFBrowse::XG_DBFBrowse(QWidget* parent, QWidget* owner, Pos pos, Size size, const PresList& pres,
                           bool visible)
    : XG_ArrBrowse(parent, owner, pos, size, pres, visible) {
  setObjectName("XG_DBFBrowse");
  setup();
}

XG_DBFBrowse& XG_DBFBrowse::setup() {
  cursorMode = 3;
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  return *this;
}

XG_DBFBrowse& XG_DBFBrowse::create() {
  aData = Rows{Row{}};
  model_->reset();
  lEmpty = true;
  return *this;
}

// One property list is reused for the columns and its entries are overwritten by position, so
// their order in p must stay as it is. Set lMulti before this call, because the click hook is
// installed only here.
XG_DBFBrowse& XG_DBFBrowse::setColumn(const std::vector<ColumnDescr>& descr) {
  PresList p{{pp::HeadCaption, ""}, {116, 0}, {pp::CellAlign, 4}};
  for (size_t i = 0; i < descr.size(); ++i) {
    const ColumnDescr& d = descr[i];
    p[0].second = platform::allTrim(d.heading);
    p[1].second = d.width;
    int align = 4;
    if (!d.align.empty() && d.align[0] == 'M') align = 5;
    if (!d.align.empty() && d.align[0] == 'R') align = 6;
    p[2].second = align;
    auto column = std::make_unique<XbpMarkColumn>(this, p);
    const int element = static_cast<int>(i) + 1;
    column->dataLink = ColBlock(element);
    column->dataIndex = element;
    addColumn(std::move(column));
  }
  if (lMulti) leftClickHook = [this](QPoint, Qt::KeyboardModifiers mods) { checkMark(mods); };
  return *this;
}

// Shift adds the rows from the cursor back to the anchor, both included, to the marks already
// held: cursor 6 and anchor 3 add 6, 5, 4, 3. A plain click empties the list.
XG_DBFBrowse& XG_DBFBrowse::checkMark(std::optional<Qt::KeyboardModifiers> modifiers) {
  const Qt::KeyboardModifiers mods = modifiers.value_or(QGuiApplication::queryKeyboardModifiers());
  auto add = [this](int row) {
    if (std::find(aMark.begin(), aMark.end(), row) == aMark.end()) aMark.push_back(row);
  };
  if (mods & Qt::ShiftModifier) {
    const int step = nRec > nPointer ? 1 : -1;
    for (int i = nPointer;; i += step) {
      add(i);
      if (i == nRec) break;
    }
    lMark = true;
  } else if (mods & Qt::ControlModifier) {
    add(nPointer);
    lMark = true;
  } else {
    aMark.clear();
  }
  // The anchor moves after the range is built; moved earlier, a Shift click would mark one row
  // only.
  nRec = nPointer;
  refreshCurrent();
  lMark = !aMark.empty();
  return *this;
}

}  // namespace orv::ui::browse
