/*
 * Lays out and draws a table of cells on a presentation space: upright, upside down or as a
 * quarter turn. init copies the caller's cells and settings, indexes the {kind, target, keyword,
 * value} entries and works out one parameter vector per row and per column. create then walks the
 * cells row by row, merges a vector for a filled cell and passes it to drawCell, which draws the
 * fill, the picture or text, and last the edges. Positions in these vectors count from 1. aLine
 * carries from cell to cell which edges are drawn, so the order of the walk matters.
 */
#include "print/XG_Table.h"

#include <algorithm>
#include <cmath>

#include "config/SplitText.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "print/GetFont.h"
#include "ui/PrintBitmap.h"
#include "util/ValueDump.h"

namespace orv::print {
namespace {

using platform::Array;
using platform::CallArgs;
using platform::Value;
using ui::PagePoint;

constexpr std::string_view kTableDefaultFont = "8.Arial";
constexpr double kDefaultHeight = 15;
constexpr double kDefaultWidth = 50;

void logTable(const std::string& what) { platform::runtimeLog("XG_Table: " + what); }

// A value as the log shows it.
std::string shown(const Value& v) { return platform::allTrim(util::dumpText(v)); }

// Rebuilds arrays at every depth, so that later changes to the caller's nested arrays don't reach
// the table. An array must not contain itself, or the recursion would not end.
Value deepCopy(const Value& v) {
  if (!v.isArray()) return v;
  Array copy;
  copy.reserve(v.array()->size());
  for (const Value& e : *v.array()) copy.push_back(deepCopy(e));
  return Value::newArray(std::move(copy));
}

// Reads a position that counts from 1. Position 0 or one past the end gives a shared NIL, so
// callers need no length check of their own.
const Value& at(const Array& vector, size_t pos) {
  static const Value nil;
  return pos >= 1 && pos <= vector.size() ? vector[pos - 1] : nil;
}

// Only a logical true counts: NIL, a number or a text reads as false.
bool flag(const Array& vector, size_t pos) {
  const Value& v = at(vector, pos);
  return v.isLogical() && v.logical();
}

// NaN and infinity give the fallback just as a value that is no number does, so sums of heights
// and widths stay finite.
double number(const Array& vector, size_t pos, double fallback = 0) {
  const Value& v = at(vector, pos);
  return v.isNumber() && std::isfinite(v.number()) ? v.number() : fallback;
}

// Codes match by their leading letters; an empty value matches nothing.
bool beginsWith(const Value& v, std::string_view code) {
  // With the code "M", both "M" and "MIDDLE" match, while "m" does not.
  return v.isText() && !v.text().empty() && v.text().compare(0, code.size(), code) == 0;
}

// A value that is no text counts as blank, NIL included. Among texts, the empty one and those made
// of spaces alone are blank; a tab is not.
bool isBlank(const Value& v) { return !v.isText() || v.text().find_first_not_of(' ') == std::string::npos; }

// A whole number that names a row or column; false for anything else.
bool wholeNumber(const Value& v, int& out) {
  if (!v.isNumber() || !std::isfinite(v.number()) || v.number() != std::trunc(v.number())) return false;
  // Keeps the cast below within the range of int, as converting a double outside it is undefined.
  // 2.0 passes as 2; 2.5 was already turned down above.
  if (std::abs(v.number()) > 1e9) return false;
  out = static_cast<int>(v.number());
  return true;
}

Value pair(double a, double b) { return Value::newArray({Value(a), Value(b)}); }

// t must already be owned by a shared_ptr, because shared_from_this hands out a further owner of
// the same object.
Value self(XG_Table& t) { return Value(std::static_pointer_cast<platform::Object>(t.shared_from_this())); }

// Quarter comes from create's turn90 argument and wins over the rotation; Upside is nRotate equal
// to 180; any other rotation is laid out as None.
enum class Turn { None, Upside, Quarter };

}  // namespace

// The order is binding: a keyword's index plus 1 is its position in the parameter vectors and must
// agree with the tabpar constants. HEIGHT, for instance, has index 2 and so sets position 3. LINER
// to LINET must stay neighbours, since initPar fills them in one loop.
const std::array<std::string_view, tabpar::kCount>& tableKeywords() {
  static const std::array<std::string_view, tabpar::kCount> keys = {
      "FONT",  "COLOR", "HEIGHT", "WIDTH", "LINE",  "ALIGNV", "ALIGNH", "TB", "LINER", "LINEB",
      "LINEL", "LINET", "CROWS",  "CCOLS", "CCOLO", "PT",     "RPAR",   "SF", "FCOLOR"};
  return keys;
}

// ---- By name ----------------------------------------------------------------

const platform::ClassInfo& XG_Table::staticClassInfo() {
  using M = std::function<Value(XG_Table&, CallArgs&)>;
  static const platform::ClassInfo info =
      platform::ClassBuilder<XG_Table>("XG_Table")
          .member("aPar", &XG_Table::aPar)
          .member("aLine", &XG_Table::aLine)
          .member("aCellPos", &XG_Table::aCellPos)
          .member("aCellSize", &XG_Table::aCellSize)
          .method("init", M([](XG_Table& t, CallArgs& a) {
                    t.init(a[0], a[1], a[2], a[3]);
                    return self(t);
                  }))
          .method("create", M([](XG_Table& t, CallArgs& a) {
                    // An object of another class gives a null pointer in the cast, so it ends in
                    // the same EvalError as an argument that is no object.
                    auto ps = a[0].isObject()
                                  ? std::dynamic_pointer_cast<ui::PresentationSpace>(a[0].object())
                                  : nullptr;
                    if (!ps) throw platform::EvalError("XG_Table:create needs a presentation space");
                    return Value(t.create(*ps, a[1], a[2].isLogical() && a[2].logical()));
                  }))
          .method("sizeTab", M([](XG_Table& t, CallArgs&) { return t.sizeTab(); }))
          .build();
  return info;
}

// ---- Construction -----------------------------------------------------------

XG_Table& XG_Table::init(const Value& parSt, const Value& cells, const Value& par, const Value& rotate) {
  aParSt = parSt.isArray() ? *deepCopy(parSt).array() : Array{};
  nRotate = rotate.isNumber() ? rotate.number() : 0;

  // Rows shorter than the first are filled with NIL; a row that is no array
  // holds no cells.
  aCell.clear();
  nRGes = 0;
  nCGes = 0;
  if (cells.isArray() && !cells.array()->empty()) {
    const Array& rows = *cells.array();
    const Value& first = rows.front();
    nCGes = first.isArray() ? static_cast<int>(first.array()->size()) : 0;
    nRGes = static_cast<int>(rows.size());
    bool ragged = false;
    aCell.reserve(rows.size());
    for (const Value& row : rows) {
      // The first row sets the width of the table: shorter rows end in NIL cells, and cells beyond
      // that width are dropped.
      std::vector<Value> line(static_cast<size_t>(nCGes));
      const size_t given = row.isArray() ? row.array()->size() : 0;
      if (given < line.size()) ragged = true;
      for (size_t c = 0; c < line.size() && c < given; ++c) line[c] = deepCopy((*row.array())[c]);
      aCell.push_back(std::move(line));
    }
    if (ragged) logTable("rows shorter than the first: the missing cells stay empty");
  }
  // Without columns the rows are dropped too, so the size becomes {0, 0} and create returns early.
  // NIL cells are accepted without a log line.
  if (nCGes == 0) {
    if (!cells.isNil()) logTable("no cells: nothing to print");
    nRGes = 0;
    aCell.clear();
  }

  // An absent entry list counts as empty; the caller's order decides
  // between entries of one kind.
  aPar = std::make_shared<Array>(par.isArray() ? *deepCopy(par).array() : Array{});
  // Sorts by the kind alone. It has to be stable because setPar applies the entries in this order
  // and the last one wins: of two HEIGHT entries for row 1, first 20 and then 30, the row gets 30.
  std::stable_sort(aPar->begin(), aPar->end(), [](const Value& a, const Value& b) {
    const Value& ka = a.isArray() && !a.array()->empty() ? a.array()->front() : Value();
    const Value& kb = b.isArray() && !b.array()->empty() ? b.array()->front() : Value();
    return (ka.isText() ? ka.text() : std::string()) < (kb.isText() ? kb.text() : std::string());
  });
  // The index holds positions in aPar, so it can be built only after the sort. Reordering or
  // shortening aPar later would make setPar read the wrong entries. initPar has to come before the
  // row and column vectors below, which start as copies of aParSt.
  indexEntries();
  initPar();

  // Row 1 and column 1 stand for the edges above and left of the table.
  aLine = std::make_shared<Array>();
  // The matrix has one row and one column more than the table: cell r/c owns the entry at {r + 1,
  // c + 1}. The entries of real cells stay NIL until drawEdges fills them.
  for (int r = 0; r <= nRGes; ++r) {
    Array row(static_cast<size_t>(nCGes + 1));
    for (int c = 0; c <= nCGes; ++c)
      if (r == 0 || c == 0) row[static_cast<size_t>(c)] = Value::newArray({Value(false), Value(false)});
    aLine->push_back(Value::newArray(std::move(row)));
  }

  aRPar.assign(static_cast<size_t>(nRGes), {});
  for (int r = 1; r <= nRGes; ++r) {
    Array vector = aParSt;
    setPar('R', r, 0, vector);
    // h refers into the vector, so the bad value is logged before the default overwrites it.
    const Value& h = vector[tabpar::kHeight - 1];
    if (!h.isNumber() || !std::isfinite(h.number()) || h.number() <= 0) {
      logTable("row " + std::to_string(r) + ": height " + shown(h) + " is no height, " +
               std::to_string(static_cast<int>(kDefaultHeight)) + " is used");
      vector[tabpar::kHeight - 1] = Value(kDefaultHeight);
    }
    aRPar[static_cast<size_t>(r - 1)] = std::move(vector);
  }
  aCPar.assign(static_cast<size_t>(nCGes), {});
  // The layout takes the width and the RPAR flag from these column vectors. Other column settings
  // reach a cell when cellVector applies the column's entries again.
  for (int c = 1; c <= nCGes; ++c) {
    Array vector = aParSt;
    setPar('C', c, 0, vector);
    const Value& w = vector[tabpar::kWidth - 1];
    if (!w.isNumber() || !std::isfinite(w.number()) || w.number() <= 0) {
      logTable("column " + std::to_string(c) + ": width " + shown(w) + " is no width, " +
               std::to_string(static_cast<int>(kDefaultWidth)) + " is used");
      vector[tabpar::kWidth - 1] = Value(kDefaultWidth);
    }
    aCPar[static_cast<size_t>(c - 1)] = std::move(vector);
  }
  // The size is fixed here, from heights and widths already checked; create needs it to place a
  // table turned by 180.
  const Value size = sizeTab();
  aSize = {(*size.array())[0].number(), (*size.array())[1].number()};
  aCellPos = std::make_shared<Array>();
  aCellSize = std::make_shared<Array>();
  return *this;
}

// Brings aParSt to its full length, so that setPar and the readers can index any position
// directly. NIL or absent values among the first eight get the defaults.
void XG_Table::initPar() {
  static const Value defaults[8] = {Value(kTableDefaultFont),
                                    Value(1),
                                    Value(kDefaultHeight),
                                    Value(kDefaultWidth),
                                    Value(true),
                                    Value("M"),
                                    Value("M"),
                                    Value("T")};
  // Positions 9 to 19 are set here whatever the caller put there.
  Array vector(tabpar::kCount);
  for (size_t i = 0; i < 8; ++i)
    vector[i] = i < aParSt.size() && !aParSt[i].isNil() ? aParSt[i] : defaults[i];
  // The four edge flags are copied from LINE at this point, and drawEdges looks at the edge flags,
  // not at LINE.
  for (size_t i = tabpar::kLineR; i <= tabpar::kLineT; ++i) vector[i - 1] = vector[tabpar::kLine - 1];
  vector[tabpar::kCRows - 1] = Value(1);
  vector[tabpar::kCCols - 1] = Value(1);
  // CCOLO and SF both at 0 mean that drawCell leaves the cell unfilled; a number other than 0 in
  // either one turns the fill on.
  vector[tabpar::kCColo - 1] = Value(0);
  vector[tabpar::kPT - 1] = Value(0);
  vector[tabpar::kRPar - 1] = Value(false);
  vector[tabpar::kSF - 1] = Value(0);
  vector[tabpar::kFColor - 1] = Value(1);
  aParSt = std::move(vector);
}

// Sorts the usable entries into groups by row, column and cell, so that setPar finds them without
// searching the whole list. An entry that is turned down is logged and joins no group, so it has
// no effect.
void XG_Table::indexEntries() {
  rowEntries_.clear();
  colEntries_.clear();
  cellEntries_.clear();
  // 0 stands for no known keyword. Entries left at 0 must not enter a group, because setPar
  // subtracts 1 from this number to get its index.
  keyPos_.assign(aPar->size(), 0);
  const auto& keys = tableKeywords();
  for (size_t i = 0; i < aPar->size(); ++i) {
    const Value& entry = (*aPar)[i];
    const Array* e = entry.isArray() ? entry.array().get() : nullptr;
    // setPar reads the fourth element unchecked and relies on this test. Elements after the fourth
    // are ignored.
    if (!e || e->size() < 4) {
      logTable("entry " + shown(entry) + " is no {kind, target, keyword, value}");
      continue;
    }
    // Whole keywords only, as written in capitals.
    const Value& key = (*e)[2];
    if (key.isText()) {
      const auto found = std::find(keys.begin(), keys.end(), key.text());
      if (found != keys.end()) keyPos_[i] = static_cast<size_t>(found - keys.begin()) + 1;
    }
    if (keyPos_[i] == 0) {
      logTable("entry " + shown(entry) + ": unknown keyword, no effect");
      continue;
    }
    const Value& kind = (*e)[0];
    const Value& target = (*e)[1];
    int row = 0;
    int col = 0;
    const std::string k = kind.isText() ? kind.text() : std::string();
    // For kind C, row holds the column number. A target outside the table, such as row 99 of 10,
    // is stored without a log line but is not looked up by the layout.
    if ((k == "R" || k == "C") && wholeNumber(target, row)) {
      (k == "R" ? rowEntries_ : colEntries_)[row].push_back(i);
    } else if (k == "P" && target.isArray() && target.array()->size() >= 2 &&
               wholeNumber((*target.array())[0], row) && wholeNumber((*target.array())[1], col)) {
      cellEntries_[{row, col}].push_back(i);
    } else if (k != "R" && k != "C" && k != "P") {
      logTable("entry " + shown(entry) + ": unknown kind, no effect");
    } else {
      logTable("entry " + shown(entry) + ": the target is no row, column or {row, column}, no effect");
    }
  }
}

// Overwrites the positions in vector that the matching entries name and leaves the rest as they
// are. For kind 'C' the column number goes in the row argument and col is ignored. vector must
// have its full length, as the keyword positions are not checked against it.
Array& XG_Table::setPar(char kind, int row, int col, Array& vector) const {
  const std::vector<size_t>* selected = nullptr;
  if (kind == 'R') {
    const auto it = rowEntries_.find(row);
    if (it != rowEntries_.end()) selected = &it->second;
  } else if (kind == 'C') {
    const auto it = colEntries_.find(row);
    if (it != colEntries_.end()) selected = &it->second;
  } else {
    const auto it = cellEntries_.find({row, col});
    if (it != cellEntries_.end()) selected = &it->second;
  }
  if (!selected) return vector;
  for (const size_t i : *selected) vector[keyPos_[i] - 1] = (*(*aPar)[i].array())[3];
  return vector;
}

// Gives {width, height} of the table as it reads upright, whatever the rotation. For a quarter
// turn the two change places on the page.
Value XG_Table::sizeTab() const {
  double width = 0;
  double height = 0;
  for (const Array& r : aRPar) height += number(r, tabpar::kHeight);
  for (const Array& c : aCPar) width += number(c, tabpar::kWidth);
  return pair(width, height);
}

// Rows count from 1; 0 or a row past the end makes at() throw std::out_of_range.
double XG_Table::rowHeight(int row) const {
  return number(aRPar.at(static_cast<size_t>(row - 1)), tabpar::kHeight);
}
double XG_Table::columnWidth(int col) const {
  return number(aCPar.at(static_cast<size_t>(col - 1)), tabpar::kWidth);
}

// Later layers win: the row's vector, then the column's entries, then the cell's own. With COLOR 3
// for row 2 and COLOR 5 for column 1, cell 2/1 gets 5. If row 2 has RPAR true and column 1 does
// not, the column's entries are skipped and the cell gets 3; if both have it, the column wins
// again.
Array XG_Table::cellVector(int row, int col) const {
  const Array& rowPar = aRPar.at(static_cast<size_t>(row - 1));
  const Array& colPar = aCPar.at(static_cast<size_t>(col - 1));
  Array vector = rowPar;
  if (!(flag(rowPar, tabpar::kRPar) && !flag(colPar, tabpar::kRPar))) setPar('C', col, 0, vector);
  setPar('P', row, col, vector);
  return vector;
}

// ---- Layout -----------------------------------------------------------------

int XG_Table::create(ui::PresentationSpace& ps, const Value& pos, bool turn90) {
  // Replaced before the test for an empty table, so positions of an earlier drawing don't linger.
  // Someone who still holds the old arrays keeps them unchanged.
  aCellPos = std::make_shared<Array>();
  aCellSize = std::make_shared<Array>();
  if (nRGes == 0 || nCGes == 0) {
    logTable("a table without cells is not drawn");
    return 0;
  }
  configuredFont_.clear();
  loggedBlankFont_ = false;

  const Value& fontName = aParSt[tabpar::kFont - 1];
  std::string cFont = fontName.isText() ? fontName.text() : std::string();
  if (isBlank(fontName)) {
    logTable("table font " + shown(fontName) + " is no font name, " + std::string(kTableDefaultFont) +
             " is used");
    cFont = std::string(kTableDefaultFont);
  }
  std::shared_ptr<ui::PrintFont> font =
      pub().nPubCodePage > 0 ? GETFONT(cFont) : ui::PrintFont::fromCompoundName(cFont);
  // Records which name the table font object carries now; setFontOf compares against it.
  configuredFont_ = cFont;
  ps.setFont(font);

  aPos = {0, 0};
  if (!pos.isNil()) {
    const Array* p = pos.isArray() ? pos.array().get() : nullptr;
    if (p && p->size() >= 2 && (*p)[0].isNumber() && (*p)[1].isNumber())
      aPos = {(*p)[0].number(), (*p)[1].number()};
    else
      logTable("position " + shown(pos) + " is no {x, y}, {0, 0} is used");
  }
  const int segment = ps.openSegment();
  // aPos is the table's upper left corner; upside down, the walk starts at the lower right one
  // instead. With position {100, 500} and size {200, 60} it starts at {300, 440}, rows climb and
  // columns run to the left, so the table covers the same rectangle.
  if (nRotate == 180) aPos = {aPos.x + aSize.x, aPos.y - aSize.y};
  PagePoint p = aPos;

  const auto H = [this](int r) { return number(aRPar[static_cast<size_t>(r - 1)], tabpar::kHeight); };
  const auto W = [this](int c) { return number(aCPar[static_cast<size_t>(c - 1)], tabpar::kWidth); };
  const bool upside = nRotate == 180;

  for (int r = 1; r <= nRGes; ++r) {
    // p moves over the row before its cells are drawn, so it lies on their base line. Upright from
    // y 500 with a height of 15, row 1 has its base at 485 and reaches up to 500.
    if (turn90)
      p.x += H(r);
    else if (upside)
      p.y += H(r);
    else
      p.y -= H(r);
    Array posRow(static_cast<size_t>(nCGes));
    Array sizeRow(static_cast<size_t>(nCGes));
    for (int c = 1; c <= nCGes; ++c) {
      posRow[static_cast<size_t>(c - 1)] = pair(0, 0);
      sizeRow[static_cast<size_t>(c - 1)] = pair(0, 0);
      Value& value = aCell[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)];
      // A NIL cell gets no fill, text or edges and keeps {0, 0} as position and size. An empty
      // text is not NIL, so its cell is drawn with its edges.
      if (!value.isNil()) {
        const Array cellPar = cellVector(r, c);
        Cell cell;
        cell.row = r;
        cell.col = c;
        const Value& rowsValue = cellPar[tabpar::kCRows - 1];
        const Value& colsValue = cellPar[tabpar::kCCols - 1];
        // The value is limited before the cast, so a huge span can't overflow int. Fractions are
        // cut: 2.7 spans 2 and 0.5 spans 0.
        const auto spanOf = [&](const Value& v) {
          if (!v.isNumber() || !std::isfinite(v.number())) {
            logTable("cell " + std::to_string(r) + "/" + std::to_string(c) + ": span " + shown(v) +
                     " is no number, 1 is used");
            return 1;
          }
          // Whole counts; 0 or less covers nothing.
          return static_cast<int>(std::clamp(v.number(), -1.0, 1e6));
        };
        cell.rowSpan = spanOf(rowsValue);
        cell.colSpan = spanOf(colsValue);
        double alongRows = 0;
        double alongCols = 0;
        // Adds up the rows and columns that the span really covers; a span past the last row or
        // column ends at the table's edge.
        for (int i = 1; i <= cell.rowSpan && r + i - 1 <= nRGes; ++i) alongRows += H(r + i - 1);
        for (int j = 1; j <= cell.colSpan && c + j - 1 <= nCGes; ++j) alongCols += W(c + j - 1);
        cell.extent = turn90 ? PagePoint{alongRows, alongCols} : PagePoint{alongCols, alongRows};
        // Covered cells become NIL, so the walk passes over them when it gets there. The cell
        // itself is left out because value still refers to it. The clearing stays in aCell after
        // this call.
        for (int i = 1; i <= cell.rowSpan && r + i - 1 <= nRGes; ++i)
          for (int j = 1; j <= cell.colSpan && c + j - 1 <= nCGes; ++j)
            if (i > 1 || j > 1)
              aCell[static_cast<size_t>(r + i - 2)][static_cast<size_t>(c + j - 2)] = Value();
        // p belongs to the first row of the span, while the origin must lie on the base line of
        // its last. Upright, with rows of 15 and 20, the extent is 35 and the origin moves down by
        // 20. Without a span nothing shifts.
        const double h = H(r);
        cell.origin = p;
        if (turn90)
          cell.origin.x += cell.extent.x - h;
        else if (upside)
          cell.origin.y += cell.extent.y - h;
        else
          cell.origin.y += h - cell.extent.y;
        posRow[static_cast<size_t>(c - 1)] = pair(cell.origin.x, cell.origin.y);
        sizeRow[static_cast<size_t>(c - 1)] = pair(cell.extent.x, cell.extent.y);
        drawCell(ps, font, cellPar, cell, value, turn90, cFont);
      }
      // The step along the row is taken for empty and covered cells too, so later columns keep
      // their places.
      if (turn90)
        p.y += W(c);
      else if (upside)
        p.x -= W(c);
      else
        p.x += W(c);
    }
    aCellPos->push_back(Value::newArray(std::move(posRow)));
    aCellSize->push_back(Value::newArray(std::move(sizeRow)));
    if (turn90)
      p.y = aPos.y;
    else
      p.x = aPos.x;
  }
  ps.closeSegment();
  return segment;
}

// ---- One cell ---------------------------------------------------------------

void XG_Table::drawCell(ui::PresentationSpace& ps, const std::shared_ptr<ui::PrintFont>& font,
                        const Array& cellPar, const Cell& cell, const Value& value, bool turn90,
                        const std::string& tableFont) {
  const Turn turn = turn90 ? Turn::Quarter : nRotate == 180 ? Turn::Upside : Turn::None;
  const double x = cell.origin.x;
  const double y = cell.origin.y;
  const double w = cell.extent.x;
  const double h = cell.extent.y;
  std::string text = value.isText() ? value.text() : util::dumpText(value);

  const Value& fill = cellPar[tabpar::kCColo - 1];
  const Value& pattern = cellPar[tabpar::kSF - 1];
  // The fill comes before text and edges, so that they lie on top of it.
  const bool filled =
      (fill.isNumber() && fill.number() != 0) || (pattern.isNumber() && pattern.number() != 0);
  if (filled) {
    ps.setAreaAttrs({fill, Value(), Value(), Value(), pattern});
    const bool lineB = flag(cellPar, tabpar::kLineB);
    switch (turn) {
      // With a bottom line the fill keeps 2 units off all sides; without one it takes the full
      // height, so fills of stacked cells meet. A cell at {100, 200} of 50 by 15 is filled from
      // {102, 202} to {148, 213}, or from {101, 200} to {149, 215}.
      case Turn::None:
        if (lineB)
          ps.box({x + 2, y + 2}, {x + w - 2, y + h - 2}, ui::kFill);
        else
          ps.box({x + 1, y}, {x + w - 1, y + h}, ui::kFill);
        break;
      case Turn::Upside:
        if (lineB)
          ps.box({x - 2, y - h + 2}, {x - w + 2, y - 2}, ui::kFill);
        else
          ps.box({x - 1, y - h}, {x - w + 1, y}, ui::kFill);
        break;
      case Turn::Quarter:
        if (lineB)
          ps.box({x - w + 1, y + 1}, {x - 1, y + h - 1}, ui::kFill);
        else
          ps.box({x - w, y + 1}, {x, y + h - 1}, ui::kFill);
        break;
    }
  }

  if (beginsWith(cellPar[tabpar::kTB - 1], "B")) {
    // Upside-down tables show no pictures; a quarter turn is laid out as
    // such whatever the rotation.
    if (turn != Turn::Upside) {
      // For a picture cell the text is the file name.
      const std::string file = platform::allTrim(text);
      ui::PrintBitmap bitmap;
      if (bitmap.loadFile(file)) {
        // The picture keeps its own size and is centred: 41 wide in a cell of 100, it starts 29
        // from the left. A larger one gets a negative offset and sticks out on both sides.
        const double pw = bitmap.xSize();
        const double ph = bitmap.ySize();
        const double left = (turn == Turn::Quarter ? x - w : x) + std::trunc((w - pw) / 2);
        const double bottom = y + std::trunc((h - ph) / 2);
        bitmap.draw(ps, {left, bottom}, {left + pw, bottom + ph});
      } else {
        logTable("cell " + std::to_string(cell.row) + "/" + std::to_string(cell.col) + ": picture \"" + file +
                 "\" not loaded");
      }
    }
  } else {
    // A cell font of its own lives only for this cell.
    setFontOf(ps, font, cellPar[tabpar::kFont - 1], tableFont);
    // FCOLOR colours the text; drawEdges sets COLOR afterwards for the lines.
    ps.setColor(static_cast<long>(number(cellPar, tabpar::kFColor, 1)));
    drawText(ps, cellPar, cell, text, turn90);
  }
  drawEdges(ps, cellPar, cell, turn90);
}

void XG_Table::setFontOf(ui::PresentationSpace& ps, const std::shared_ptr<ui::PrintFont>& font,
                         const Value& cellFont, const std::string& tableFont) {
  const bool blank = isBlank(cellFont);
  // A NIL font falls back to the table font silently; another blank value is logged once per
  // create call.
  if (blank && !cellFont.isNil() && !loggedBlankFont_) {
    logTable("a blank cell font: the table font " + tableFont + " is used");
    loggedBlankFont_ = true;
  }
  const std::string name = blank ? tableFont : cellFont.text();
  // With a code page, a differing cell font is a font object of its own, so the table font is not
  // changed.
  if (pub().nPubCodePage > 0) {
    if (blank || name == tableFont) {
      ps.setFont(font);
    } else {
      ps.setFont(GETFONT(name));
    }
    return;
  }
  // Without a code page the shared table font takes each cell's name.
  if (name != configuredFont_) {
    *font = *ui::PrintFont::fromCompoundName(name);
    // Without this record a cell could print in its neighbour's font. After a "10.Arial" cell in
    // an "8.Arial" table the shared object holds "10.Arial"; the next plain cell sees that the
    // names differ and changes it back.
    configuredFont_ = name;
  }
  ps.setFont(font);
}

void XG_Table::drawText(ui::PresentationSpace& ps, const Array& cellPar, const Cell& cell,
                        const std::string& textIn, bool turn90) const {
  const Turn turn = turn90 ? Turn::Quarter : nRotate == 180 ? Turn::Upside : Turn::None;
  const double x = cell.origin.x;
  const double y = cell.origin.y;
  const double w = cell.extent.x;
  const double h = cell.extent.y;
  std::string text = platform::trimRight(textIn);
  // Keeps one line to measure and print when the cell is empty.
  if (text.empty()) text = " ";
  const std::vector<std::string> lines = config::SPLITTEXT(text, ";", true);
  const double n = static_cast<double>(lines.size());
  const Value& alignV = cellPar[tabpar::kAlignV - 1];
  const Value& alignH = cellPar[tabpar::kAlignH - 1];
  PagePoint p = cell.origin;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Measured with the font now set on ps, so setFontOf has to run first. In a quarter turn the
    // text runs along y, so length and height come from the opposite corners 0 and 3 with the axes
    // swapped.
    const auto box = ps.textBox(lines[i]);
    const double t = turn == Turn::Quarter ? box[3].y - box[0].y : box[2].x - box[0].x;
    const double lineHeight = turn == Turn::Quarter ? box[3].x - box[0].x : box[0].y - box[1].y;

    const double along = turn == Turn::Quarter ? h : w;
    // ALIGNV sets the place along the line of text and ALIGNH the height in the cell. For a text
    // of 120 in a cell of 500, L gives 15, M 190 and R 365; another code starts at the cell's
    // edge. Each line is measured anew, so the lines of a cell are centred one by one.
    double d = 0;
    if (beginsWith(alignV, "L"))
      d = 15;
    else if (beginsWith(alignV, "M"))
      d = std::trunc((along - t) / 2);
    else if (beginsWith(alignV, "R"))
      d = (along - t) - 15;
    switch (turn) {
      case Turn::None:
        p.x = x + d;
        break;
      case Turn::Upside:
        p.x = x - d;
        break;
      case Turn::Quarter:
        p.y = y + d;
        // A text longer than the cell gets an offset below 0 under M; it then starts 3 units
        // inside the edge instead of before it.
        if (p.y <= y) p.y = y + 3;
        break;
    }

    // The first line fixes the height of the block, and the others follow from it. Under M, with
    // 100 across and two lines of 30, v is 3 + 100 - 30 - 20 = 53; upright, the second line then
    // lies at 23. T would give 73.
    if (i == 0) {
      const double across = turn == Turn::Quarter ? w : h;
      double v = 0;
      if (beginsWith(alignH, "M"))
        v = 3 + across - lineHeight - std::trunc((across - n * lineHeight) / 2);
      else if (beginsWith(alignH, "B"))
        v = 8;
      else if (beginsWith(alignH, "T"))
        v = across - lineHeight + 3;
      // Turned tables mirror the offset along the text's own "up".
      switch (turn) {
        case Turn::None:
          p.y = y + v;
          break;
        case Turn::Upside:
          p.y = y - v;
          break;
        case Turn::Quarter:
          p.x = x - v;
          break;
      }
    } else {
      switch (turn) {
        case Turn::None:
          p.y -= lineHeight;
          break;
        case Turn::Upside:
          p.y += lineHeight;
          break;
        case Turn::Quarter:
          p.x += lineHeight - 2;
          break;
      }
    }

    // The angle is turned for this one string and set back at once, so that later text on the page
    // does not come out upside down. For a quarter turn nothing is set here: the strings run as ps
    // is already set.
    if (turn == Turn::Upside) {
      ui::AttrArray angle(ui::attr::kStringCount);
      angle[ui::attr::kAsAngle - 1] = pair(-1, 0);
      ps.setStringAttrs(angle);
      ps.stringAt(p, lines[i]);
      angle[ui::attr::kAsAngle - 1] = pair(1, 0);
      ps.setStringAttrs(angle);
    } else {
      ps.stringAt(p, lines[i]);
    }
  }
}

// which is 1 for a cell's bottom edge and 2 for its right edge. A NIL entry or a place outside the
// matrix counts as not drawn, so in doubt the edge is drawn.
bool XG_Table::lineDone(int matrixRow, int matrixCol, size_t which) const {
  if (!aLine || matrixRow < 1 || static_cast<size_t>(matrixRow) > aLine->size()) return false;
  const Value& row = (*aLine)[static_cast<size_t>(matrixRow - 1)];
  if (!row.isArray() || matrixCol < 1 || static_cast<size_t>(matrixCol) > row.array()->size()) return false;
  const Value& entry = (*row.array())[static_cast<size_t>(matrixCol - 1)];
  return entry.isArray() && flag(*entry.array(), which);
}

void XG_Table::setLineDone(int matrixRow, int matrixCol, size_t which) {
  if (!aLine || matrixRow < 1 || static_cast<size_t>(matrixRow) > aLine->size()) return;
  const Value& row = (*aLine)[static_cast<size_t>(matrixRow - 1)];
  if (!row.isArray() || matrixCol < 1 || static_cast<size_t>(matrixCol) > row.array()->size()) return;
  Value& entry = (*row.array())[static_cast<size_t>(matrixCol - 1)];
  // An entry that is still NIL or too short is replaced first, so the write below has an element
  // to go to.
  if (!entry.isArray() || entry.array()->size() < 2) entry = Value::newArray({Value(false), Value(false)});
  (*entry.array())[which - 1] = Value(true);
}

void XG_Table::drawEdges(ui::PresentationSpace& ps, const Array& cellPar, const Cell& cell, bool turn90) {
  const Turn turn = turn90 ? Turn::Quarter : nRotate == 180 ? Turn::Upside : Turn::None;
  const double x = cell.origin.x;
  const double y = cell.origin.y;
  const double w = cell.extent.x;
  const double h = cell.extent.y;
  const int r = cell.row;
  const int c = cell.col;
  ps.setColor(static_cast<long>(number(cellPar, tabpar::kColor, 1)));

  // The span's flags stay inside the table: a span past the last row or
  // column ends its bookkeeping there, as its extent does.
  const int rs = std::clamp(cell.rowSpan, 1, nRGes - r + 1);
  const int cs = std::clamp(cell.colSpan, 1, nCGes - c + 1);
  if (aLine)
    for (int i = 1; i <= rs && static_cast<size_t>(r) + static_cast<size_t>(i) <= aLine->size(); ++i) {
      // Resets the marks of the cells under the span, since an earlier create call may have left
      // theirs and a neighbour would then skip an edge.
      const Value& row = (*aLine)[static_cast<size_t>(r + i - 1)];
      if (!row.isArray()) continue;
      for (int j = 1; j <= cs; ++j)
        if (static_cast<size_t>(c) + static_cast<size_t>(j) <= row.array()->size())
          (*row.array())[static_cast<size_t>(c + j - 1)] = Value::newArray({Value(false), Value(false)});
    }

  struct Edge {
    PagePoint from, to;
  };
  // The sides are named as the reader of the turned text sees them. Upside down, bottom is
  // therefore the upper edge on the page; in a quarter turn it is the right one.
  Edge bottom, right, top, left;
  switch (turn) {
    case Turn::None:
      bottom = {{x, y}, {x + w, y}};
      right = {{x + w, y}, {x + w, y + h}};
      top = {{x, y + h}, {x + w, y + h}};
      left = {{x, y}, {x, y + h}};
      break;
    case Turn::Upside:
      bottom = {{x - w, y}, {x, y}};
      right = {{x - w, y}, {x - w, y - h}};
      top = {{x - w, y - h}, {x, y - h}};
      left = {{x, y}, {x, y - h}};
      break;
    case Turn::Quarter:
      bottom = {{x, y}, {x, y + h}};
      right = {{x, y + h}, {x - w, y + h}};
      top = {{x - w, y}, {x - w, y + h}};
      left = {{x, y}, {x - w, y}};
      break;
  }
  if (flag(cellPar, tabpar::kLineB)) {
    ps.line(bottom.from, bottom.to);
    // The mark goes to the last cell of the span. Without a span, cell 1/3 marks {2, 4}.
    setLineDone(r + rs, c + cs, 1);
  }
  if (flag(cellPar, tabpar::kLineR)) {
    ps.line(right.from, right.to);
    setLineDone(r + rs, c + cs, 2);
  }
  // The cell above and the cell to the left have had their turn already, so an edge they drew is
  // not drawn twice. Cell 2/3 asks {2, 4}, the bottom of cell 1/3, and {3, 3}, the right edge of
  // cell 2/2. In row 1 and column 1 the marks are false, so the outer edges are drawn if their
  // flags are set.
  if (flag(cellPar, tabpar::kLineT) && !lineDone(r, c + 1, 1)) ps.line(top.from, top.to);
  if (flag(cellPar, tabpar::kLineL) && !lineDone(r + 1, c, 2)) ps.line(left.from, left.to);
}

}  // namespace orv::print
