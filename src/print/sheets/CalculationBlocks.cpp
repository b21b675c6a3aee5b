/*
 * Builds three kinds of table for a printed sheet: drill-hole thicknesses, lens results, and PD
 * with height. The code calculates none of these values; it picks cells out of the lists and order
 * members in SheetValues, formats the numbers and puts them in text rows beside a list of format
 * entries. The thickness list is shared: resultBlock prints its rows 1 to 4 and drillRows its rows
 * from 5 on, and both use the same column for a given lens and side. List and table positions
 * count from 1, the row vectors from 0, so indexes shift by one between them. Checks on
 * v.installed decide which parts are filled.
 */
#include "platform/Text.h"
#include "print/MemberByName.h"
#include "print/SheetEdition.h"
#include "print/SheetParts.h"
#include "print/sheets/SheetBlocks.h"

namespace orv::print {

using platform::Array;
using platform::Value;
using sheet::element;
using sheet::text;

namespace {

// Thickness-list cell (row, column), 1-based; NIL when there is none.
Value thicknessAt(const Value& list, size_t row, size_t col) { return element(element(list, row), col); }

// Puts two holes on a printed row: number, ordered and compared thickness in cells 0 to 2, the
// next hole in cells 3 to 5. A side with an empty drill-hole list gives no rows at all. With holes
// but fewer than five thickness rows, the two heading rows still come out.
Array drillRows(const Value& formSide, const Value& thickness, size_t ordered, size_t compared) {
  std::vector<Array> rows;
  if (sheet::isEmptyList(memberByName(formSide, "aDrillhole"))) return {};
  rows.push_back({text(7182), text(100), "", text(7182), text(100), ""});
  rows.push_back({"", text(7118), text(7119), "", text(7118), text(7119)});
  const size_t count = thickness.isArray() && thickness.array() ? thickness.array()->size() : 0;
  for (size_t r = 5; r <= count; ++r) {
    const Value value = thicknessAt(thickness, r, ordered);
    // The first NIL in the ordered column ends the holes; later list rows are not looked at.
    if (value.isNil()) break;
    const size_t k = r - 4;
    // An odd k opens a row and an even k completes it: list row 5 is k = 1 at cell 0, row 6 is k =
    // 2 at cell 3 of the same row, row 7 is k = 3 on a new row. With an odd number of holes the
    // last right half stays blank. The reference to the row is taken after push_back, which may
    // move the rows.
    if (k % 2 == 1) rows.push_back(Array(6, Value("")));
    Array& row = rows.back();
    const size_t c = k % 2 == 1 ? 0 : 3;
    row[c] = std::to_string(k);
    row[c + 1] = sheet::trimmed(value.isNumber() ? value.number() : 0, 5, 1);
    // A compared thickness of zero leaves its cell blank, while an ordered zero is printed.
    const Value cmp = thicknessAt(thickness, r, compared);
    if (cmp.isNumber() && cmp.number() != 0) row[c + 2] = sheet::trimmed(cmp.number(), 5, 1);
  }
  Array out;
  for (Array& r : rows) out.push_back(Value::newArray(std::move(r)));
  return out;
}

}  // namespace

// Both tables get their defaults and formats even when drill holes are not printed; then just
// their rows are empty.
void drillHoleBlock(const SheetValues& v, SheetTable& right, SheetTable& left) {
  const Value form = memberByName(v.order, "oForm");
  const Value defaults = sheet::defaults("10.Arial", 50, 160, "L", "M");
  // Cell entries apply after the row and column entries, so headings can differ from their column:
  // column 2 is right-aligned, but cells (1, 2) and (2, 2) are centred. Each half is 75 + 160 +
  // 160 units wide, which makes the table 790 units, or 79 mm.
  const Value entries =
      sheet::arr({sheet::entry("R", 1, "FONT", "8.Arial"), sheet::entry("R", 2, "FONT", "8.Arial"),
                  sheet::entry("C", 1, "FONT", "8.Arial"), sheet::entry("C", 4, "FONT", "8.Arial"),
                  sheet::entry("C", 1, "WIDTH", 75.0),     sheet::entry("C", 4, "WIDTH", 75.0),
                  sheet::cellEntry(1, 2, "CCOLS", 2.0),    sheet::cellEntry(1, 5, "CCOLS", 2.0),
                  sheet::entry("C", 1, "ALIGNV", "M"),     sheet::entry("C", 2, "ALIGNV", "R"),
                  sheet::entry("C", 3, "ALIGNV", "R"),     sheet::entry("C", 4, "ALIGNV", "M"),
                  sheet::entry("C", 5, "ALIGNV", "R"),     sheet::entry("C", 6, "ALIGNV", "R"),
                  sheet::cellEntry(1, 2, "ALIGNV", "M"),   sheet::cellEntry(1, 5, "ALIGNV", "M"),
                  sheet::cellEntry(2, 2, "ALIGNV", "M"),   sheet::cellEntry(2, 3, "ALIGNV", "M"),
                  sheet::cellEntry(2, 5, "ALIGNV", "M"),   sheet::cellEntry(2, 6, "ALIGNV", "M"),
                  sheet::entry("C", 1, "LINER", true),     sheet::entry("C", 2, "LINER", true),
                  sheet::entry("C", 3, "LINER", true),     sheet::entry("C", 4, "LINER", true),
                  sheet::entry("C", 5, "LINER", true),     sheet::entry("R", 2, "LINEB", true),
                  sheet::cellEntry(1, 1, "LINER", false),  sheet::cellEntry(1, 4, "LINER", false),
                  sheet::cellEntry(1, 5, "LINER", false),  sheet::cellEntry(2, 2, "LINER", false),
                  sheet::cellEntry(2, 5, "LINER", false)});
  for (SheetTable* t : {&right, &left}) {
    t->defaults = defaults;
    t->formats = entries;
  }
  const bool holes = sheet::calculationPrintsDrillHoles(v.installed);
  // Thickness columns 1 and 2 hold the ordered lens, right and left; columns 3 and 4 hold the
  // compared lens in the same order.
  right.rows = Value::newArray(holes ? drillRows(memberByName(form, "oSideR"), v.thickness, 1, 3) : Array{});
  left.rows = Value::newArray(holes ? drillRows(memberByName(form, "oSideL"), v.thickness, 2, 4) : Array{});
}

// Fills a fixed grid of seven rows and eleven columns: two heading rows, the right side ordered
// and compared, a spacer, then the left side ordered and compared. The grid keeps its size when
// values are missing, because the format entries address rows and columns by number.
SheetTable resultBlock(const SheetValues& v) {
  std::vector<Array> rows(7, Array(11, Value("")));
  rows[0][2] = text(84);
  rows[0][3] = text(102);
  rows[0][9] = text(6);
  rows[0][10] = text(7181);
  const long second[] = {105, 104, 106, 7123, 7124, 7115, 7109};
  for (size_t i = 0; i < 7; ++i) rows[1][2 + i] = text(second[i]);
  rows[2][0] = rows[3][0] = text(7004);
  rows[5][0] = rows[6][0] = text(7005);
  rows[2][1] = rows[5][1] = text(7118);
  rows[3][1] = rows[6][1] = text(7119);
  if (!sheet::isEmptyList(v.results)) {
    const bool thickness = sheet::calculationPrintsThickness(v.installed);
    const auto fill = [&](Array& row, size_t lens, size_t side) {
      const Value results = element(v.results, lens);
      // Takes the printed column, counted from 1, and leaves the cell blank when the value is not
      // a number.
      const auto put = [&](size_t col, const Value& value, int w, int d) {
        if (value.isNumber()) row[col - 1] = sheet::width(value.number(), w, d);
      };
      const auto result = [&](size_t n) { return element(element(results, n), side); };
      // Lens 1 uses thickness columns 1 and 2, lens 2 columns 3 and 4: side 1 of lens 2 gives 1 +
      // 2 * 1 = 3. The four thicknesses then go to printed columns 4 to 7.
      const size_t column = side + 2 * (lens - 1);
      put(3, result(6), 4, 1);
      if (thickness)
        for (size_t r = 1; r <= 4; ++r) put(3 + r, thicknessAt(v.thickness, r, column), 4, 1);
      put(8, result(9), 4, 1);
      put(9, result(7), 4, 1);
      put(10, result(4), 5, 2);
      if (thickness) put(11, result(11), 5, 1);
    };
    fill(rows[2], 1, 1);
    fill(rows[5], 1, 2);
    // The compared rows keep their labels but stay without numbers when there is no comparison.
    if (!sheet::isEmptyList(v.comparison)) {
      fill(rows[3], 2, 1);
      fill(rows[6], 2, 2);
    }
  }
  SheetTable t;
  t.defaults = sheet::defaults("10.Arial", 50, 160, "L", "M");
  // Row 5 is the spacer, 10 units high instead of 50, and its bottom line separates the sides; the
  // table is 6 * 50 + 10 = 310 units high. CROWS stretches a side's label over its two rows, and
  // CCOLS at (1, 4) spans columns 4 to 9.
  t.formats = sheet::arr({sheet::entry("R", 1, "FONT", "8.Arial"), sheet::entry("R", 2, "FONT", "8.Arial"),
                          sheet::entry("C", 1, "FONT", "8.Arial"), sheet::entry("C", 2, "FONT", "8.Arial"),
                          sheet::entry("R", 5, "HEIGHT", 10.0),    sheet::entry("C", 1, "WIDTH", 60.0),
                          sheet::entry("C", 2, "WIDTH", 200.0),    sheet::entry("C", 3, "WIDTH", 200.0),
                          sheet::entry("C", 10, "WIDTH", 200.0),   sheet::cellEntry(3, 1, "CROWS", 2.0),
                          sheet::cellEntry(6, 1, "CROWS", 2.0),    sheet::cellEntry(1, 4, "CCOLS", 6.0),
                          sheet::entry("C", 3, "ALIGNV", "M"),     sheet::entry("C", 10, "ALIGNV", "M"),
                          sheet::entry("C", 11, "ALIGNV", "M"),    sheet::cellEntry(3, 1, "ALIGNV", "M"),
                          sheet::cellEntry(6, 1, "ALIGNV", "M"),   sheet::cellEntry(1, 4, "ALIGNV", "M"),
                          sheet::entry("C", 2, "LINER", true),     sheet::entry("C", 3, "LINER", true),
                          sheet::entry("C", 10, "LINEL", true),    sheet::entry("C", 10, "LINER", true),
                          sheet::entry("R", 2, "LINEB", true),     sheet::entry("R", 5, "LINEB", true),
                          sheet::cellEntry(1, 2, "LINER", false),  sheet::cellEntry(1, 3, "LINER", false),
                          sheet::cellEntry(1, 10, "LINEL", false), sheet::cellEntry(1, 10, "LINER", false)});
  t.rows = sheet::rowsOf(std::move(rows));
  return t;
}

SheetTable pdHeightBlock(const SheetValues& v) {
  SheetTable t;
  if (!sheet::printsPdHeightTable(v.installed)) return t;
  std::vector<Array> rows = {{"", text(27), text(20)}};
  for (bool right : {true, false}) {
    const Value side = memberByName(v.order, right ? "oSideR" : "oSideL");
    Array row = {text(right ? 7004 : 7005), "", ""};
    // A side that is not ordered keeps its label with blank cells, so the table has three rows
    // either way. A zero PD or height is left blank too.
    if (memberFlag(side, "lOrder")) {
      if (const double pd = memberNumber(side, "nPD"); pd != 0) row[1] = sheet::trimmed(pd, 4, 1);
      if (const double dh = memberNumber(side, "nDH"); dh != 0) row[2] = sheet::trimmed(dh, 4, 1);
    }
    rows.push_back(std::move(row));
  }
  t.defaults = sheet::defaults("12.Arial Fett", 50, 150, "R", "M");
  t.formats = sheet::arr({sheet::entry("R", 1, "FONT", "10.Arial Fett"),
                          sheet::entry("C", 1, "FONT", "10.Arial Fett"), sheet::entry("C", 1, "WIDTH", 60.0),
                          sheet::entry("C", 1, "LINER", true), sheet::entry("R", 1, "LINEB", true)});
  t.rows = sheet::rowsOf(std::move(rows));
  return t;
}

}  // namespace orv::print
