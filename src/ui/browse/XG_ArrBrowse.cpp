/*
 * Shows an array of rows in a table view and lets the user move through it, mark rows and edit
 * single cells. BrowseModel reads aData live, and a change of the current cell runs through
 * currentChanged into nPointer, the current row on which the column blocks, marking and editing
 * rely. Mouse events become named events for checkMark, which keeps the marked row numbers in
 * aMark. A chosen cell opens a TechSLE through editField; its keys go to nextField, its loss of
 * focus to saveField, which writes into aData. Rows, columns and visible lines count from one here
 * and from zero in Qt.
 */
#include "ui/browse/XG_ArrBrowse.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Date.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/runtime/ProgramVariables.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/Resources.h"
#include "ui/Text.h"
#include "ui/browse/MarkThread.h"
#include "ui/browse/TechSLE.h"

namespace orv::ui::browse {

using platform::Value;

std::string cellText(const Value& value) {
  if (value.isText()) return value.text();
  if (value.isNumber()) return platform::numberToText(value.number());
  if (value.isDate()) return platform::dateToText(value.date());
  if (value.isLogical()) return value.logical() ? "T" : "F";
  return {};
}

namespace {

constexpr int kRowHeight = 20;

bool hasMark(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

bool isZero(const Value& v) { return v.isNumber() && v.number() == 0; }

// The number of a typed text with commas read as points.
double converted(const std::string& text) {
  return platform::leadingNumber(platform::strTran(text, ",", "."));
}

int wholeOf(const Value& v, int fallback = 0) {
  if (!v.isNumber()) return fallback;
  return static_cast<int>(platform::toWholeNumber(v.number(), -1000, 1000).value_or(fallback));
}

// Tells a text column from a number column: nil, zero or a blank text as the format means text.
// editField and saveField both ask here, so that a value is compared in the same form in which it
// was shown.
bool emptyFormat(const Value& v) {
  return v.isNil() || isZero(v) || (v.isText() && platform::allTrim(v.text()).empty());
}

}  // namespace

// ---------------------------------------------------------------- model

int BrowseModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(browse_->aData.size());
}

int BrowseModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(browse_->aColumn.size());
}

QVariant BrowseModel::data(const QModelIndex& index, int role) const {
  const int r = index.row();
  const int c = index.column();
  if (r < 0 || c < 0 || r >= static_cast<int>(browse_->aData.size()) ||
      c >= static_cast<int>(browse_->aColumn.size()))
    return {};
  const XbpMarkColumn& column = *browse_->aColumn[c];
  const Row& row = browse_->aData[r];
  const int element = column.dataIndex;
  static const Value kNone;
  // dataIndex counts from one. A row shorter than the column's element yields the static nil
  // value, which shows as an empty cell.
  const Value& cell = (element >= 1 && element <= static_cast<int>(row.size())) ? row[element - 1] : kNone;
  switch (role) {
    case Qt::DisplayRole:
      if (recordTouches) touched.push_back(r + 1);
      if (column.type == 2) return {};
      // Blanks that pad a value to its field width would only push it out of
      // the cell; the column's alignment places it.
      return toQString(cellText(cell)).trimmed();
    case Qt::DecorationRole:
      if (column.type == 2 && cell.isNumber()) return bitmap(static_cast<int>(cell.number()));
      return {};
    case Qt::TextAlignmentRole: {
      const int a = column.alignment();
      const Qt::Alignment h = a == 5 ? Qt::AlignHCenter : a == 6 ? Qt::AlignRight : Qt::AlignLeft;
      return static_cast<int>(h | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
      const bool back = role == Qt::BackgroundRole;
      const int line = r + 1 - browse_->firstVisibleRow() + 1;
      if (const auto color = column.cellColor(line)) {
        const auto& n = back ? color->bg : color->fg;
        if (n) return toQColor(*n);
      }
      if (column.colorBlock) {
        const Value pair = column.colorBlock(cell);
        if (pair.isArray() && pair.array()->size() >= 2) {
          // The block's pair holds the foreground first and the background second.
          const Value& n = (*pair.array())[back ? 1 : 0];
          if (n.isNumber()) return toQColor(static_cast<long>(n.number()));
        }
      }
      const auto n = back ? column.dataBg() : column.dataFg();
      if (n) return toQColor(*n);
      return {};
    }
    default:
      return {};
  }
}

QVariant BrowseModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(browse_->aColumn.size()))
    return {};
  const XbpMarkColumn& column = *browse_->aColumn[section];
  if (role == Qt::DisplayRole) return toQString(column.heading());
  if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
  return {};
}

void BrowseModel::reset() {
  beginResetModel();
  endResetModel();
}

void BrowseModel::refreshRows(int first, int last) {
  if (rowCount() == 0 || columnCount() == 0) return;
  // Both ends are limited to existing rows, so a line below the last row refreshes the last row
  // instead of building an invalid index.
  first = std::clamp(first, 1, rowCount());
  last = std::clamp(last, 1, rowCount());
  emit dataChanged(index(first - 1, 0), index(last - 1, columnCount() - 1));
}

// ---------------------------------------------------------------- browse

XG_ArrBrowse::XG_ArrBrowse(QWidget* parent, QWidget* /*owner*/, Pos pos, Size size, const PresList& /*pres*/,
                           bool visible)
    : QTableView(parent) {
  // The overload with an error code does not throw; a check that fails counts as a missing file.
  std::error_code ec;
  platform::programVariables().set("lPubDocu", std::filesystem::exists(platform::hostPath("DOCU.YES"), ec));
  setObjectName("XG_ArrBrowse");
  model_ = new BrowseModel(this);
  setModel(model_);
  place(this, pos, size);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The mark columns paint the cursor and the marks themselves.
  setSelectionMode(QAbstractItemView::NoSelection);
  setWordWrap(false);
  setup();
  setVisible(visible);
}

XG_ArrBrowse::~XG_ArrBrowse() {
  // A running scroll timer must not outlive its browse.
  if (oScroll) {
    oScroll->terminate();
    oScroll.reset();
  }
  if (upOutInstalled_) qApp->removeEventFilter(this);
  for (auto& c : aColumn) c->destroy();
}

XG_ArrBrowse& XG_ArrBrowse::setup() {
  cursorMode = 3;
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const config::Settings shell = config::shellSettings();
  const bool sizable = shell.logical("BROWSER", "SIZECOL", false);
  horizontalHeader()->setSectionResizeMode(sizable ? QHeaderView::Interactive : QHeaderView::Fixed);
  return *this;
}

XG_ArrBrowse& XG_ArrBrowse::create() {
  // Whatever aData held is replaced by a single row of blanks, as wide as the columns known now.
  // So the columns belong before this call and the real rows after it.
  aData = Rows{Row(aColumn.size(), Value(" "))};
  model_->reset();
  lEmpty = true;
  // Settled once: lEditField, nEditCol, aEditCol and nDisableColor must be set before create,
  // since the callbacks chosen here are not chosen again when those change.
  const bool editable = nEditCol.value_or(0) != 0 || !aEditCol.empty();
  if (lEditField) {
    if (editable) {
      itemSelected = [this](CellPos pos) {
        aRowCol = pos;
        editField(pos);
      };
      stableBlock = [this] {
        nFirstRec = nPointer - rowPos() + 1;
        if (nDisableColor) refreshColors();
      };
    }
  } else if (nDisableColor) {
    stableBlock = [this] { refreshColors(); };
  }
  return *this;
}

void XG_ArrBrowse::checkup(QWidget* /*window*/, bool set) {
  // A release of the left button over any other control of the program
  // ends a marking drag: one filter on the application stands for the
  // callbacks the runtime puts on every control.
  if (set && !upOutInstalled_) {
    qApp->installEventFilter(this);
    upOutInstalled_ = true;
  } else if (!set && upOutInstalled_) {
    qApp->removeEventFilter(this);
    upOutInstalled_ = false;
  }
}

bool XG_ArrBrowse::eventFilter(QObject* watched, QEvent* event) {
  if (upOutInstalled_ && event->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (m->button() == Qt::LeftButton && w && w->isWidgetType() && !w->isWindow()) {
      bool skip = false;
      // Walks from the control under the mouse up to its window. A release over this browse's data
      // area is left to mouseReleaseEvent, and one inside another browse is not counted for this
      // one.
      for (QWidget* p = w; p; p = p->parentWidget()) {
        if (p == this) {
          // Over this browse only its headings count.
          skip = !horizontalHeader()->isAncestorOf(w) && w != horizontalHeader();
          break;
        }
        if (dynamic_cast<XG_ArrBrowse*>(p)) {
          skip = true;
          break;
        }
      }
      if (!skip && lDown) checkMark("UPOUT", std::nullopt);
    }
  }
  return QTableView::eventFilter(watched, event);
}

void XG_ArrBrowse::enable() {
  lEnable = true;
  setEnabled(true);
  if (nEnableColor) {
    for (int c = 1; c <= colCount(); ++c) {
      for (int line = 1; line <= rowCount(); ++line) {
        // While the browse is enabled, a column that is itself switched off keeps the disabled
        // colour, or 0 when there is none.
        getColumn(c)->setCellColor(line, 1,
                                   getColumn(c)->lEnable ? *nEnableColor : nDisableColor.value_or(0));
      }
    }
  }
  if (lHilite) refreshAll();
}

void XG_ArrBrowse::disable() {
  lEnable = false;
  setEnabled(false);
  if (nDisableColor) {
    for (int c = 1; c <= colCount(); ++c) {
      for (int line = 1; line <= rowCount(); ++line) getColumn(c)->setCellColor(line, 1, *nDisableColor);
    }
    if (lHilite) refreshAll();
  }
}

void XG_ArrBrowse::refreshColors() {
  if (lEnable || !nDisableColor) return;
  // The colours stick to lines, so they are laid on again after a move or a scroll. disable may
  // call refreshAll, which ends in stable; the inStable_ flag keeps that from going round in
  // circles.
  disable();
}

XG_ArrBrowse& XG_ArrBrowse::setColumn(const std::vector<ColumnDescr>& descr,
                                      const std::function<Value(const Value&)>& colorBlock,
                                      const std::optional<PresList>& presArg, bool /*unused*/, bool heading,
                                      int offset) {
  PresList p = presArg.value_or(PresList{{pp::HeadCaption, ""}, {pp::ColWidth, 0}, {pp::CellAlign, 4}});
  bool five = false;
  // The first description decides for the whole set: if it carries a footing, the caller's
  // presentation list is replaced by the five-part default. Otherwise the caller's first three
  // entries must be heading, width and alignment in this order, because the loop overwrites them
  // by position.
  if (!descr.empty() && !descr.front().more.empty()) {
    p = {{pp::HeadCaption, ""},
         {pp::ColWidth, 0},
         {pp::CellAlign, 4},
         {pp::FootCaption, ""},
         {pp::FootAlign, 4}};
    five = true;
  }
  while (p.size() < 3) p.push_back({0, Value()});
  const std::string style = config::shellSettings().text("BROWSER", "STYLE");
  for (size_t i = 0; i < descr.size(); ++i) {
    const ColumnDescr& d = descr[i];
    p[0].second = platform::allTrim(d.heading);
    p[1].second = d.width;
    int align = 4;
    if (d.align == "C" || d.align == "BC") align = 5;
    if (d.align == "R") align = 6;
    p[2].second = align;
    if (five && !d.more.empty()) {
      p[3].second = platform::allTrim(d.more.front());
      p[4].second = p[2].second;
    }
    // An aField entry that starts with 0 switches its column off, but only when nDisableColor is
    // set as well. Both must therefore be filled before setColumn.
    const bool disabledColumn = i < aField.size() && !aField[i].empty() && isZero(aField[i][0]);
    if (!aField.empty() && nDisableColor) {
      p.push_back({pp::DataFg, 1});
      p.push_back({pp::DataBg, disabledColumn ? Value(*nDisableColor) : Value(0)});
    }
    auto column = std::make_unique<XbpMarkColumn>(this, p);
    // The element of the row this column shows; with an offset of 2 the first column reads element
    // 3. dataLink reads it from the current row, while dataIndex lets the model read it from any
    // row.
    const int element = static_cast<int>(i) + 1 + offset;
    column->dataLink = ColBlock(element);
    column->dataIndex = element;
    column->lEnable = !(!aField.empty() && disabledColumn && nDisableColor);
    if (colorBlock) column->colorBlock = colorBlock;
    // An alignment starting with "B" makes a picture column: the cell's number goes to bitmap and
    // no text is drawn. "BC" centres it as well.
    if (!d.align.empty() && d.align[0] == 'B') column->type = 2;
    if (style == "BLOCK") {
      PresList h = column->pres;
      h.insert(h.end(), {{105, 2}, {106, 2}, {107, 0}, {109, 2}});
      if (heading) h.push_back({104, 5});
      column->headingPres = h;
      column->footingPres = h;
    } else if (style == "VQR") {
      PresList h = column->pres;
      h.insert(h.end(), {{107, 1}, {109, 2}});
      column->headingPres = h;
      column->footingPres = h;
    }
    addColumn(std::move(column));
  }
  // lMulti may have been set before the columns came; setMulti is what installs the mark hook and
  // the application filter.
  if (lMulti) setMulti(true);
  return *this;
}

void XG_ArrBrowse::setMulti(bool on) {
  lMulti = on;
  if (on) {
    markHook = [this](const std::string& event, QPoint pos) { checkMark(event, pos); };
  } else {
    markHook = nullptr;
  }
  checkup(window(), on);
}

// Limits a wanted move to the rows there are and returns the move really made. From row 8 of 10 a
// wish for 5 gives 2, and from row 3 a wish for -5 gives -2. Only nPointer moves; the view's
// current cell stays until setCursor is called.
int XG_ArrBrowse::Skip(int wanted, int current, const Rows& rows) {
  const int count = static_cast<int>(rows.size());
  int move = wanted;
  if (current + wanted < 1) {
    move = 1 - current;
  } else if (current + wanted > count) {
    move = count - current;
  }
  nPointer += move;
  return move;
}

XG_ArrBrowse& XG_ArrBrowse::goTop() {
  setCursor(1, colPos());
  refreshAll();
  return *this;
}

XG_ArrBrowse& XG_ArrBrowse::goBottom() {
  setCursor(static_cast<int>(aData.size()), colPos());
  refreshAll();
  return *this;
}

XG_ArrBrowse& XG_ArrBrowse::goNext() {
  setCursor(std::min(static_cast<int>(aData.size()), nPointer + 1), colPos());
  refreshAll();
  return *this;
}

XG_ArrBrowse& XG_ArrBrowse::goPrevious() {
  setCursor(std::max(1, nPointer - 1), colPos());
  refreshAll();
  return *this;
}

std::function<Value()> XG_ArrBrowse::ColBlock(int column) {
  // The row is looked up when the block is called, not when it is made, so its result follows
  // nPointer. The block holds this browse and must not outlive it. A row or element out of range
  // yields nil.
  return [this, column]() -> Value {
    if (nPointer < 1 || nPointer > static_cast<int>(aData.size())) return Value();
    const Row& row = aData[nPointer - 1];
    return column >= 1 && column <= static_cast<int>(row.size()) ? row[column - 1] : Value();
  };
}

Value XG_ArrBrowse::getRecNo() const {
  // aRecNo runs parallel to aData by row number; a row without an entry there has no record number
  // and gives nil.
  if (nPointer < 1 || nPointer > static_cast<int>(aRecNo.size())) return Value();
  return aRecNo[nPointer - 1];
}

// ---------------------------------------------------------------- runtime browse facilities

int XG_ArrBrowse::rowCount() const { return std::max(1, viewport()->height() / kRowHeight); }

int XG_ArrBrowse::firstVisibleRow() const {
  const int r = rowAt(0);
  return r < 0 ? 1 : r + 1;
}

// The result is a line of the window only while the current row is in view: with row 11 at the top
// and nPointer 5 it is -5. Callers that use it as a line have to allow for that.
int XG_ArrBrowse::rowPos() const { return nPointer - firstVisibleRow() + 1; }

int XG_ArrBrowse::colPos() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.column() + 1 : 1;
}

XbpMarkColumn* XG_ArrBrowse::getColumn(int n) const {
  return n >= 1 && n <= colCount() ? aColumn[n - 1].get() : nullptr;
}

void XG_ArrBrowse::addColumn(std::unique_ptr<XbpMarkColumn> column) {
  column->Create();
  aColumn.push_back(std::move(column));
  // The reset drops the view's current index, so the cursor is put back on the same row in column
  // 1, after the given widths have been applied to the columns again.
  model_->reset();
  for (int n = 1; n <= colCount(); ++n) applyColumn(n);
  setCursor(nPointer, 1);
}

void XG_ArrBrowse::delColumn(int n) {
  if (n < 1 || n > colCount()) return;
  aColumn[n - 1]->destroy();
  // Later columns move one place to the left but keep their dataIndex, so a column's place and its
  // element in the row can differ from here on.
  aColumn.erase(aColumn.begin() + (n - 1));
  model_->reset();
  for (int c = 1; c <= colCount(); ++c) applyColumn(c);
  setCursor(nPointer, 1);
}

void XG_ArrBrowse::applyColumn(int n) {
  // A width of nought closes the column (a page may open it again by its
  // width); without a width the view keeps its own.
  if (const std::optional<int> w = getColumn(n)->givenWidth()) setColumnWidth(n - 1, std::max(0, *w));
}

// The movement methods pass through here and rely on its limits: down on the last row and left in
// the first column simply stay. Without rows or columns there is no cell to make current, so only
// nPointer is settled.
void XG_ArrBrowse::setCursor(int row, int column) {
  if (aData.empty() || aColumn.empty()) {
    nPointer = std::clamp(row, 1, std::max(1, static_cast<int>(aData.size())));
    return;
  }
  row = std::clamp(row, 1, static_cast<int>(aData.size()));
  column = std::clamp(column, 1, colCount());
  setCurrentIndex(model_->index(row - 1, column - 1));
  // Needed although currentChanged sets it too: Qt sends no change when the cell is already
  // current, and Skip may have moved nPointer away in the meantime.
  nPointer = row;
}

void XG_ArrBrowse::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!current.isValid()) return;
  // Read after the base call, which may scroll the new cell into view; lines worked out from an
  // earlier top row would be wrong.
  const int first = firstVisibleRow();
  const bool sameRow = previous.isValid() && previous.row() == current.row();
  // In cursor mode 3 the whole row is highlighted, so a move within the row leaves the old
  // highlight standing. In other modes just the cell's own column changes.
  if (previous.isValid() && !(cursorMode == 3 && sameRow)) {
    // nPointer stands on the old row while that row loses its highlight, so anything read through
    // ColBlock or getRecNo meanwhile belongs to the old row. It moves on to the new row further
    // down.
    nPointer = previous.row() + 1;
    const int line = previous.row() + 1 - first + 1;
    // A row that has been scrolled out of view has no line to clear.
    if (line >= 1 && line <= rowCount()) {
      for (int c = 1; c <= colCount(); ++c) {
        if (cursorMode == 3 || c == previous.column() + 1) getColumn(c)->HiliteRow(line, false);
      }
    }
  }
  nPointer = current.row() + 1;
  const int line = nPointer - first + 1;
  if (!previous.isValid() && (lEnable || !nDisableColor)) {
    // After the rows were read anew no line is known to hold the old cursor:
    // every other line shows its own row's look again.
    for (int l = 1; l <= rowCount(); ++l)
      if (l != line)
        for (int c = 1; c <= colCount(); ++c) getColumn(c)->paintRecord(l, first + l - 1);
  }
  for (int c = 1; c <= colCount(); ++c) {
    if (cursorMode == 3 || c == current.column() + 1) getColumn(c)->HiliteRow(line, true);
  }
  viewport()->update();
  stable();
}

void XG_ArrBrowse::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  // The highlight belongs to a line, and after a vertical scroll the current row sits on another
  // one.
  if (dy != 0 && !aColumn.empty()) refreshCurrent();
  stable();
}

void XG_ArrBrowse::stable() {
  // A stable callback that repaints must not start itself again.
  if (!stableBlock || inStable_) return;
  inStable_ = true;
  stableBlock();
  inStable_ = false;
}

void XG_ArrBrowse::refreshAll() {
  // The model reads aData live; the view learns of a new row count only by a reset.
  if (verticalHeader()->count() != static_cast<int>(aData.size()))
    model_->reset();
  else
    model_->refreshRows(1, static_cast<int>(aData.size()));
  viewport()->update();
  stable();
}

void XG_ArrBrowse::refreshCurrent() {
  const int line = rowPos();
  for (int c = 1; c <= colCount(); ++c) {
    if (cursorMode == 3 || c == colPos()) getColumn(c)->HiliteRow(line, true);
  }
  viewport()->update();
}

void XG_ArrBrowse::refreshLine(int line) {
  const int row = firstVisibleRow() + line - 1;
  model_->refreshRows(row, row);
}

void XG_ArrBrowse::down() { setCursor(nPointer + 1, colPos()); }
void XG_ArrBrowse::up() { setCursor(nPointer - 1, colPos()); }
void XG_ArrBrowse::left() { setCursor(nPointer, colPos() - 1); }
void XG_ArrBrowse::right() { setCursor(nPointer, colPos() + 1); }
void XG_ArrBrowse::firstCol() { setCursor(nPointer, 1); }
void XG_ArrBrowse::lastCol() { setCursor(nPointer, colCount()); }

std::pair<Pos, Size> XG_ArrBrowse::cellRect(int line, int column) const {
  const int row = firstVisibleRow() + line - 1;
  const QRect r = visualRect(model_->index(row - 1, column - 1));
  // A cell without a rectangle, such as one on a line below the last row, is worked out from the
  // line number and the column's position.
  if (!r.isValid()) {
    const int x = columnViewportPosition(column - 1);
    const int top = (line - 1) * kRowHeight;
    return {Pos{std::max(0, x), viewport()->height() - top - kRowHeight},
            Size{columnWidth(column - 1), kRowHeight}};
  }
  return {Pos{r.left(), viewport()->height() - r.bottom() - 1}, Size{r.width(), r.height()}};
}

std::optional<int> XG_ArrBrowse::cellFromPos(QPoint pos) const {
  // Every line of the data area answers, also one below the last row.
  if (pos.y() < 0 || pos.y() >= viewport()->height() || pos.x() < 0 || pos.x() >= viewport()->width())
    return std::nullopt;
  const int line = pos.y() / kRowHeight + 1;
  if (line > rowCount()) return std::nullopt;
  return line;
}

// ---------------------------------------------------------------- mouse and keys

void XG_ArrBrowse::mousePressEvent(QMouseEvent* e) {
  pressed_ = true;
  pressPos_ = e->pos();
  // The base class goes first because it makes the pressed cell current; nPointer is then on the
  // clicked row when the marks are worked out.
  QTableView::mousePressEvent(e);
  if (e->button() == Qt::LeftButton && markHook) {
    const auto mods = e->modifiers();
    checkMark("DOWN", e->pos(), mods);
  }
}

void XG_ArrBrowse::mouseMoveEvent(QMouseEvent* e) {
  if ((e->buttons() & Qt::LeftButton) && markHook) {
    // Qt's own drag handling is left out while a button drag serves the marking.
    checkMark("MOTION", e->pos(), e->modifiers());
    return;
  }
  QTableView::mouseMoveEvent(e);
}

void XG_ArrBrowse::mouseReleaseEvent(QMouseEvent* e) {
  QTableView::mouseReleaseEvent(e);
  const bool click = pressed_ && viewport()->rect().contains(e->pos());
  pressed_ = false;
  if (e->button() == Qt::LeftButton) {
    // UP must come before LEFT: it ends the drag and stops the scrolling, and LEFT is then dropped
    // by checkMark if the mouse had marked by dragging.
    if (markHook) checkMark("UP", e->pos(), e->modifiers());
    if (click && markHook) checkMark("LEFT", e->pos(), e->modifiers());
    if (click && leftClickHook) leftClickHook(e->pos(), e->modifiers());
  } else if (e->button() == Qt::RightButton && click && markHook) {
    checkMark("RIGHT", e->pos(), e->modifiers());
  }
}

void XG_ArrBrowse::mouseDoubleClickEvent(QMouseEvent* e) {
  QTableView::mouseDoubleClickEvent(e);
  // A double click below the last row hits no cell and selects nothing.
  if (e->button() == Qt::LeftButton && itemSelected && indexAt(e->pos()).isValid())
    itemSelected({rowPos(), colPos()});
}

void XG_ArrBrowse::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && itemSelected) {
    itemSelected({rowPos(), colPos()});
    return;
  }
  QTableView::keyPressEvent(e);
}

// ---------------------------------------------------------------- marking

void XG_ArrBrowse::stopScroll() {
  // The object is kept after it is stopped; lScroll tells whether a scroll is running, and the
  // next one replaces the old object.
  if (oScroll) {
    oScroll->terminate();
    oScroll->oSignal.signal();
  }
  lScroll = false;
}

// Keeps the state of marking across the mouse events. DOWN stores the start row, MOTION marks from
// there to the row under the mouse, and UP or UPOUT ends the drag. LEFT and RIGHT come after the
// release and work on single rows or, with Shift, on a stretch. aMark holds row numbers of aData,
// not lines, so the marks survive scrolling.
XG_ArrBrowse* XG_ArrBrowse::checkMark(const std::string& event, std::optional<QPoint> aPos,
                                      std::optional<Qt::KeyboardModifiers> modifiers) {
  const Qt::KeyboardModifiers mods = modifiers.value_or(QGuiApplication::queryKeyboardModifiers());
  if (event == "LEFT" || event == "RIGHT") {
    // Posted ahead of the early returns, so the owner hears of a click even when it changes no
    // mark.
    post(this, ev::ItemMarked, QVariantList{rowPos(), colPos()});
  }
  if (event == "UPOUT") {
    lDown = false;
    if (lScroll) stopScroll();
    return this;
  }
  if (event == "MOTION" && !lDown) return this;
  // The click that ends a drag must not count: without a modifier it would fall to the last branch
  // and clear the rows just marked.
  if (event == "LEFT" && lMotion) return this;

  const int nFirst = nPointer - rowPos() + 1;
  std::optional<int> line;
  std::optional<int> pointerRow;
  if (aPos) {
    line = cellFromPos(*aPos);
    if (line) pointerRow = nFirst + *line - 1;
  }

  if ((mods & Qt::ShiftModifier) && event == "LEFT") {
    // Marks from the cursor back to the row of the last click, both included: a click on 7 after
    // one on 4 adds 7, 6, 5 and 4. Earlier marks stay, and a row already marked is not entered
    // twice.
    const int step = nMarkRec > nPointer ? 1 : -1;
    for (int i = nPointer;; i += step) {
      if (!hasMark(aMark, i)) aMark.push_back(i);
      if (i == nMarkRec) break;
    }
    lMark = true;
    lDown = false;
  } else if (event == "LEFT" && (mods & Qt::ControlModifier)) {
    // Control only adds a row; taking a single mark away again is done with the right button.
    if (!hasMark(aMark, nPointer)) aMark.push_back(nPointer);
    lMark = true;
    lDown = false;
  } else if (event == "RIGHT") {
    // The right button works on the row under the mouse, not on the cursor's row, and an empty
    // line below the data changes nothing.
    if (pointerRow && *pointerRow <= static_cast<int>(aData.size())) {
      const auto it = std::find(aMark.begin(), aMark.end(), *pointerRow);
      if (it == aMark.end()) {
        aMark.push_back(*pointerRow);
      } else {
        aMark.erase(it);
      }
    }
    lMark = !aMark.empty();
    lDown = false;
  } else if (event == "DOWN") {
    lDown = true;
    nStart = pointerRow;
    lMotion = false;
  } else if (event == "MOTION" && pointerRow) {
    if (!nStart) return this;  // the press was on no row: nothing to mark
    if (*pointerRow == *nStart) {
      if (lMark) refreshCurrent();
    } else {
      const std::string dir = *pointerRow > *nStart ? "DOWN" : "UP";
      if (!markRows(dir, *line, nFirst, *pointerRow)) return this;
      // On the first or last line the browse has to scroll to mark further. One scroll at a time
      // is started, and it is given the start row so that the marking can go on from there.
      if ((*line == 1 || *line == rowCount()) && !lScroll) {
        oScroll =
            std::make_unique<MarkThread>(this, *line == 1 ? "UP" : "DOWN", *pointerRow, nFirst, *nStart);
        oScroll->start();
        lScroll = true;
      }
    }
    lMotion = true;
  } else if (event == "UP") {
    lDown = false;
    if (lScroll) stopScroll();
  } else {
    // A left click without Shift or Control ends up here and clears the marks.
    aMark.clear();
    lDown = false;
  }
  if (event == "LEFT" || event == "RIGHT") {
    // The starting point for the next Shift click.
    nMarkRec = nPointer;
    refreshCurrent();
  }
  lMark = !aMark.empty();
  viewport()->update();
  return this;
}

// Makes the marks in view match the stretch from nStart to the row under the mouse and colours
// their lines. False means that a scroll is running and the mouse is still on an edge line, so the
// caller leaves everything to it. Once the mouse leaves the edge, the scroll is stopped.
bool XG_ArrBrowse::markRows(const std::string& direction, int line, int first, int pointerRow) {
  if (lScroll && (line == 1 || line == rowCount())) return false;
  if (lScroll) stopScroll();
  if (!nStart) return true;
  const int step = direction == "DOWN" ? 1 : -1;
  const int lines = rowCount();
  auto visibleLine = [&](int row) -> std::optional<int> {
    const int l = row - first + 1;
    if (l >= 1 && l <= lines) return l;
    return std::nullopt;
  };
  std::vector<int> range;
  // The direction must point from nStart towards pointerRow, since the loop ends only on meeting
  // that row: from 5 to 8 with "DOWN" it takes 5, 6, 7 and 8. Numbers outside aData are stepped
  // over without a mark.
  for (int i = *nStart;; i += step) {
    if (i <= static_cast<int>(aData.size()) && i >= 1) {
      range.push_back(i);
      if (!hasMark(aMark, i)) {
        aMark.push_back(i);
        if (const auto l = visibleLine(i)) {
          for (auto& c : aColumn) c->setCellColor(*l, 0, 10);
        }
      }
    }
    if (i == pointerRow) break;
  }
  // Drawing the drag back takes marks away again: after 5 to 8, a return to 6 frees 7 and 8. Rows
  // out of view keep their mark. The loop runs from the end because erase shifts the entries
  // behind it.
  for (int k = static_cast<int>(aMark.size()) - 1; k >= 0; --k) {
    const int row = aMark[k];
    if (hasMark(range, row)) continue;
    const auto l = visibleLine(row);
    if (!l) continue;
    for (auto& c : aColumn) {
      // The line gets its row's own colours back when there are some; otherwise the cell colour is
      // lifted and the column's colours show again.
      if (lColor && static_cast<int>(aColor.size()) >= row && aColor[row - 1].size() >= 2) {
        c->setCellColor(*l, aColor[row - 1][0], aColor[row - 1][1]);
      } else {
        c->setCellColor(*l, std::nullopt, std::nullopt);
      }
    }
    aMark.erase(aMark.begin() + k);
  }
  viewport()->update();
  return true;
}

// ---------------------------------------------------------------- editing

void XG_ArrBrowse::openEditor(TechSLE* sle) {
  oSLE = sle;
  sle->show();
}

// Lays an entry field over a cell and fills it. With nEditCol set, that one column is edited as a
// number, whichever cell was chosen; otherwise the column needs an entry in aEditCol. The row, the
// column and the entry's number are left in nRow, nCol and nPos for saveField, so the value goes
// to the right cell even after the cursor has moved.
XG_ArrBrowse& XG_ArrBrowse::editField(CellPos pos) {
  if (!getColumn(pos.col)) return *this;
  auto rect = cellRect(pos.row, pos.col);
  if (!isEnabled()) return *this;
  int length = 0;
  bool right = false;
  const bool numberMode = nEditCol.value_or(0) != 0;
  const std::vector<Value>* entry = nullptr;
  if (numberMode) {
    pos.col = *nEditCol;
    if (!getColumn(pos.col)) return *this;
    rect = cellRect(pos.row, pos.col);
    length = 8;
    right = true;
  } else {
    nPos = 0;
    // nPos counts from one, and 0 means that the column has no entry and cannot be edited.
    for (size_t i = 0; i < aEditCol.size(); ++i) {
      if (!aEditCol[i].empty() && wholeOf(aEditCol[i][0]) == pos.col) {
        nPos = static_cast<int>(i) + 1;
        break;
      }
    }
    if (nPos == 0) return *this;
    // An entry is read by position: column, buffer length (10 if missing), "R" for right
    // alignment, number width, decimals. Further back, the eighth element tells whether zero is
    // shown as empty, and the ninth is a number that is stored as empty. Shorter entries are
    // allowed, hence the size checks.
    entry = &aEditCol[nPos - 1];
    length = entry->size() > 1 ? wholeOf((*entry)[1], 10) : 10;
    right = entry->size() > 2 && (*entry)[2].isText() && (*entry)[2].text() == "R";
  }
  const int dataRow = nFirstRec + pos.row - 1;
  if (dataRow > static_cast<int>(aData.size()) || dataRow < 1) return *this;
  // destroy drops the callbacks, so an editor still open is closed here without saving its text.
  if (oSLE && oSLE->isCreated()) oSLE->destroy();

  auto* sle = new TechSLE(viewport(), rect.first, rect.second);
  sle->setBufferLength(length);
  sle->setRightAligned(right);
  sle->keyboardCallback = [this, pos](int key) { nextField(pos, key); };
  lEdit = true;
  nRow = dataRow;
  nCol = pos.col;
  // A click elsewhere saves through this callback while lEdit is set. Escape takes another way: it
  // destroys the field first, which drops the callback, so nothing is saved.
  sle->killInputFocusCallback = [this] {
    if (lEdit) saveField();
  };
  openEditor(sle);

  const Row& row = aData[std::clamp(nPointer, 1, static_cast<int>(aData.size())) - 1];
  const std::string cell =
      pos.col <= static_cast<int>(row.size()) ? cellText(row[pos.col - 1]) : std::string();
  std::string shown;
  if (numberMode) {
    const double v = platform::leadingNumber(cell);
    // Without lSetZero a value of zero or less is shown as an empty field. The width of 8 matches
    // the buffer length set above.
    shown = (lSetZero || v > 0) ? platform::numberToText(v, 8, 2) : std::string();
  } else if (entry->size() < 4 || emptyFormat((*entry)[3])) {
    cOldVal = platform::allTrim(cell);
    shown = cOldVal;
  } else {
    const double v = platform::leadingNumber(cell);
    // The old value is kept in the width and decimals of the column, because saveField formats the
    // typed text the same way before it compares the two.
    cOldVal = platform::numberToText(v, wholeOf((*entry)[3]), entry->size() > 4 ? wholeOf((*entry)[4]) : 0);
    if (entry->size() > 7 && (*entry)[7].logical() && v == 0) cOldVal.clear();
    shown = cOldVal;
  }
  sle->setData(Value(shown));
  sle->setFocus(Qt::OtherFocusReason);
  const int len = static_cast<int>(sle->EditBuffer().size());
  // The whole text is selected, so typing can replace it. The end mark lies one behind the last
  // character: 1 and 6 for five characters.
  if (len > 0) sle->SetMarked(1, len + 1);
  return *this;
}

// Asks the owner, writes the typed value into aData and closes the editor. False means refused,
// but the two modes differ: in number mode the field stays open and lEdit stays set, whereas a
// refused record closes the field, shows the message and leaves the cell unchanged. Without an
// owner window the value is taken unasked.
bool XG_ArrBrowse::saveField() {
  if (!oSLE) return true;
  const std::string x = oSLE->EditBuffer();
  const bool numberMode = nEditCol.value_or(0) != 0;
  const std::vector<Value>* entry =
      (!numberMode && nPos >= 1 && nPos <= static_cast<int>(aEditCol.size())) ? &aEditCol[nPos - 1] : nullptr;
  const bool numberColumn = entry && entry->size() >= 4 && !emptyFormat((*entry)[3]);
  const int width = numberColumn ? wholeOf((*entry)[3]) : 0;
  const int decimals = numberColumn && entry->size() > 4 ? wholeOf((*entry)[4]) : 0;
  bool refused = false;
  std::string cMsg;
  if (oWindow) {
    if (numberMode) {
      if (oWindow->saveNumber && !oWindow->saveNumber(converted(x))) return false;
    } else if (entry) {
      // A number is compared in its formatted form, so typing "2,5" over 2.5 is no change and the
      // owner is not asked.
      const bool differs = numberColumn ? cOldVal != platform::numberToText(converted(x), width, decimals)
                                        : cOldVal != platform::allTrim(x);
      if (differs && oWindow->saveRecord && !oWindow->saveRecord(x, nPos, nRow, cMsg)) refused = true;
    }
  }
  if (!refused && nRow >= 1 && nRow <= static_cast<int>(aData.size()) && nCol >= 1) {
    Row& row = aData[nRow - 1];
    // A row shorter than the edited column is filled up with empty texts first.
    if (static_cast<int>(row.size()) < nCol) row.resize(nCol, Value(""));
    Value& cell = row[nCol - 1];
    // What is stored is text, also for numbers: after an edit the cell holds the formatted figure
    // and no longer a numeric value.
    if (numberMode) {
      const double v = converted(x);
      cell = (lSetZero || v > 0) ? platform::trimLeft(platform::numberToText(v, 8, 2)) : std::string();
    } else if (lClear) {
      cell = std::string();
    } else if (!numberColumn) {
      cell = platform::allTrim(x);
    } else {
      // An unchanged figure leaves the cell alone, including its type.
      if (cOldVal != platform::allTrim(platform::strTran(x, ",", ".")))
        cell = platform::trimLeft(platform::numberToText(converted(x), width, decimals));
      if (entry->size() > 8 && (*entry)[8].isNumber() && converted(x) == (*entry)[8].number())
        cell = std::string();
    }
  }
  // Closed before the focus moves: lEdit is still set, and a live field would call saveField a
  // second time on losing the focus.
  if (oSLE && oSLE->isCreated()) oSLE->destroy();
  setFocus(Qt::OtherFocusReason);
  // Shown once the field is closed, so that the box cannot take the focus from an open editor and
  // start another save.
  if (refused) VQ_MSGBOX(cMsg);
  lEdit = false;
  refreshAll();
  return !refused;
}

// Receives the keys the entry field passes on; those not named here do nothing more. It runs
// inside the old field's own callback, which works because destroy leaves the deletion to Qt for
// later.
void XG_ArrBrowse::nextField(CellPos pos, int key) {
  (void)pos;
  if (key == ui::kKeyEsc) {
    if (oSLE && oSLE->isCreated()) oSLE->destroy();
    lEdit = false;
    return;
  }
  if (key != ui::kKeyEnter && key != ui::kKeyTab && key != ui::kKeyShiftTab && key != ui::kKeyUp &&
      key != ui::kKeyDown)
    return;
  // After a refusal the cursor does not move.
  if (!saveField()) return;
  if (key == ui::kKeyTab) {
    // Tab in the last column goes on in the first column of the next row. On the last row down has
    // no effect, so the cursor returns to the start of the same row.
    if (nCol >= colCount()) {
      down();
      firstCol();
    } else {
      setCursor(nPointer, nCol + 1);
    }
  } else if (key == ui::kKeyShiftTab) {
    if (nCol <= 1) {
      up();
      lastCol();
    } else {
      setCursor(nPointer, nCol - 1);
    }
  } else if (key == ui::kKeyDown || key == ui::kKeyEnter) {
    down();
  } else {
    up();
  }
  // Refreshing runs the stable block, so nFirstRec fits the lines again before editField counts
  // from it. If the new cell cannot be edited, editField returns and the cursor just stays there.
  refreshAll();
  editField({rowPos(), colPos()});
}

}  // namespace orv::ui::browse
