#include "ui/browse/Edit_Grid.h"

#include "platform/Number.h"
#include "platform/Text.h"
#include "ui/Events.h"
#include "ui/browse/TechSLE.h"

namespace orv::ui::browse {

using platform::Value;

namespace {

int whole(const Value& v, int fallback = 0) {
  if (!v.isNumber()) return fallback;
  return static_cast<int>(platform::toWholeNumber(v.number(), 0, 1000).value_or(fallback));
}

std::string textOf(const Value& v) { return v.isText() ? v.text() : std::string(); }

}  // namespace

Edit_Grid::Edit_Grid(QWidget* parent, QWidget* owner, Pos pos, Size size, const PresList& pres, bool)
    : XG_ArrBrowse(parent, owner, pos, size, pres), oParent(parent) {
  setObjectName("Edit_Grid");
  aRowCol = CellPos{1, 1};
  aColLabel.assign(nMaxCol, std::string());
  nFirstRec = 1;
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  aField.clear();
  lEnable = true;
}

Edit_Grid& Edit_Grid::create() {
  cursorMode = 2;
  XG_ArrBrowse::create();
  itemSelected = [this](CellPos pos) {
    aRowCol = pos;
    editField(pos);
  };
  stableBlock = [this] { refreshColors(); };
  return *this;
}

bool Edit_Grid::editable(int column) const {
  if (aField.empty()) return true;
  if (column < 1 || column > static_cast<int>(aField.size()) || aField[column - 1].empty()) return true;
  return whole(aField[column - 1][0]) > 0;
}

Edit_Grid& Edit_Grid::setColumn(const std::vector<ColumnDescr>& descr,
                                const std::function<Value(const Value&)>& colorBlock,
                                const std::optional<PresList>& pres, bool unused, bool heading, int offset) {
  XG_ArrBrowse::setColumn(descr, colorBlock, pres, unused, heading, offset);
  if (lSingleClick) {
    leftClickHook = [this](QPoint, Qt::KeyboardModifiers) {
      aRowCol = CellPos{rowPos(), colPos()};
      editField(*aRowCol);
    };
  }
  for (int c = 1; c <= static_cast<int>(descr.size()); ++c) {
    if (!editable(c)) {
      if (XbpMarkColumn* col = getColumn(c)) col->lEnable = false;
    }
  }
  return *this;
}

Edit_Grid& Edit_Grid::setData(const Rows& rows) {
  lEmpty = false;
  nPointer = 1;
  aData = rows;
  if (rows.empty()) {
    aData.push_back(Row(colCount(), Value("")));
    lEmpty = true;
  }
  model_->reset();
  setCursor(1, 1);
  refreshAll();
  if (!lEnable) disable();
  return *this;
}

void Edit_Grid::enable() {
  lEnable = true;
  if (nEnableColor) {
    for (int c = 1; c <= colCount(); ++c) {
      if (!getColumn(c)->lEnable) continue;
      for (int line = 1; line <= rowCount(); ++line) getColumn(c)->setCellColor(line, 1, *nEnableColor);
    }
  }
  if (lHilite) refreshAll();
}

void Edit_Grid::disable() {
  lEnable = false;
  if (nDisableColor) {
    for (int c = 1; c <= colCount(); ++c) {
      for (int line = 1; line <= rowCount(); ++line) getColumn(c)->setCellColor(line, 1, *nDisableColor);
    }
    if (lHilite) refreshAll();
  }
}

Edit_Grid& Edit_Grid::setColCaption() {
  for (size_t i = 0; i < aColLabel.size(); ++i) {
    if (XbpMarkColumn* c = getColumn(static_cast<int>(i) + 1)) c->setHeading(aColLabel[i]);
  }
  model_->headerDataChanged(Qt::Horizontal, 0, std::max(0, colCount() - 1));
  return *this;
}

Edit_Grid& Edit_Grid::editField(CellPos pos) {
  if (!getColumn(pos.col)) return *this;
  const auto rect = cellRect(pos.row, pos.col);
  if (!editable(pos.col)) return *this;
  if (!lEnable || lEmpty) return *this;
  const int dataRow = nFirstRec + pos.row - 1;
  if (dataRow < 1 || dataRow > static_cast<int>(aData.size())) return *this;
  if (oSLE && oSLE->isCreated()) oSLE->destroy();
  auto* sle = new TechSLE(viewport(), rect.first, rect.second);
  const int length =
      aField.empty() || pos.col > static_cast<int>(aField.size()) ? 5 : whole(aField[pos.col - 1][0], 5);
  sle->setBufferLength(length);
  sle->setRightAligned(false);
  sle->keyboardCallback = [this, pos](int key) { nextField(pos, key); };
  lEdit = true;
  nRow = dataRow;
  nCol = pos.col;
  sle->killInputFocusCallback = [this] {
    if (lEdit) saveField();
  };
  openEditor(sle);
  const Row& row = aData[dataRow - 1];
  sle->setData(Value(pos.col <= static_cast<int>(row.size()) ? cellText(row[pos.col - 1]) : std::string()));
  sle->setFocus(Qt::OtherFocusReason);
  const int len = static_cast<int>(sle->EditBuffer().size());
  if (len > 0) sle->SetMarked(1, len + 1);
  return *this;
}

bool Edit_Grid::saveField() {
  if (!oSLE) return true;
  const std::string x = oSLE->EditBuffer();
  std::string stored;
  const std::vector<Value>* entry =
      (!aField.empty() && nCol >= 1 && nCol <= static_cast<int>(aField.size())) ? &aField[nCol - 1] : nullptr;
  if (platform::allTrim(x).empty()) {
    stored.clear();
  } else if (aField.empty()) {
    stored = platform::numberToText(platform::leadingNumber(x), 5, 2);
  } else if (entry && entry->size() > 1 && textOf((*entry)[1]) == "N") {
    const int width = entry->size() > 2 ? whole((*entry)[2], 10) : 10;
    const int decimals = entry->size() > 3 ? whole((*entry)[3]) : 0;
    stored = platform::numberToText(platform::leadingNumber(x), width, decimals);
  } else if (entry && entry->size() > 2 && textOf((*entry)[2]) == "U") {
    stored = platform::upper(platform::allTrim(x));
  } else {
    stored = platform::allTrim(x);
  }
  if (nRow >= 1 && nRow <= static_cast<int>(aData.size()) && nCol >= 1) {
    Row& row = aData[nRow - 1];
    if (static_cast<int>(row.size()) < nCol) row.resize(nCol, Value(""));
    row[nCol - 1] = stored;
  }
  if (oWin) oWin(nRow, nCol, stored);
  if (oSLE && oSLE->isCreated()) oSLE->destroy();
  setFocus(Qt::OtherFocusReason);
  lEdit = false;
  refreshAll();
  return true;
}

void Edit_Grid::nextField(CellPos pos, int key) {
  if (key == ui::kKeyEsc) {
    if (oSLE && oSLE->isCreated()) oSLE->destroy();
    lEdit = false;
    return;
  }
  if (key != ui::kKeyEnter && key != ui::kKeyTab && key != ui::kKeyShiftTab && key != ui::kKeyUp &&
      key != ui::kKeyDown)
    return;
  const int editedRow = pos.row;
  saveField();
  adjustPos(pos);
  const int last = aData.empty() ? 0 : static_cast<int>(aData.front().size());
  int counter = pos.col;
  // Enough steps to pass every cell once: a grid without editable cells ends the walk.
  const int guard = (last + 1) * (static_cast<int>(aData.size()) + 1) + 1;
  if (key == ui::kKeyEnter || key == ui::kKeyTab) {
    for (int n = 0; n < guard && last > 0; ++n) {
      if (counter >= last) {
        if (editedRow == static_cast<int>(aData.size()) && oNextField) {
          oNextField->setFocus(Qt::TabFocusReason);
          return;
        }
        down();
        firstCol();
        counter = 1;
      } else {
        right();
        ++counter;
      }
      if (aField.empty() || editable(counter)) break;
    }
  } else if (key == ui::kKeyShiftTab) {
    for (int n = 0; n < guard && last > 0; ++n) {
      if (counter <= 1) {
        up();
        lastCol();
        counter = last;
      } else {
        left();
        --counter;
      }
      if (aField.empty() || editable(counter)) break;
    }
  } else if (key == ui::kKeyDown) {
    down();
  } else {
    up();
  }
  refreshAll();
  editField({rowPos(), colPos()});
}

Edit_Grid& Edit_Grid::openField(CellPos pos) {
  aRowCol = pos;
  editField(pos);
  return *this;
}

void Edit_Grid::adjustPos(CellPos pos) {
  if (rowPos() == pos.row && colPos() == pos.col) return;
  setCursor(firstVisibleRow() + pos.row - 1, pos.col);
}

}  // namespace orv::ui::browse
