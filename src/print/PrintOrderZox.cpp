/*
 * Prints one page of an order sheet or, with kind "C", of a calculation sheet. The order, its
 * form, the two lens products and the edition are gathered into one Sheet, and a builder per table
 * turns that into a SheetTable of defaults, formats and rows. PrintOrder_ZOX first declares the
 * tables on the page object by slot number, then hands over all rows at once in slot order, and
 * draws logo and lens shapes last. The builders touch no page object, so buildZoxTables works
 * without a print job. Calls of one job share only the page object in printObject.
 */
#include "print/PrintOrderZox.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/FunctionRegistry.h"
#include "print/MemberByName.h"
#include "print/PrintError.h"
#include "print/SheetEdition.h"
#include "print/XG_Print.h"
#include "shape/records/FrameLists.h"

namespace orv::print {
namespace {

using platform::Array;
using platform::Value;

constexpr const char* kWho = "PrintOrder_ZOX";

using sheet::arr;
using sheet::defaults;
using sheet::element;
using sheet::isEmptyList;
using sheet::plain;
using sheet::pt;
using sheet::rowsOf;
using sheet::signedValue;
using sheet::three;
using sheet::width;

// Short forms of the by-name readers. Members are given as text, so a misspelt name is not noticed
// at compile time.
Value member(const Value& o, std::string_view name) { return memberByName(o, name); }
double num(const Value& o, std::string_view name) { return memberNumber(o, name); }
std::string str(const Value& o, std::string_view name) { return memberText(o, name); }
bool flag(const Value& o, std::string_view name) { return memberFlag(o, name); }

// Cells start as empty texts, not NIL; a builder fills only those that have a value.
Array blanks(size_t n) { return Array(n, Value("")); }
// What the table builders share, filled once by sheetOf and only read afterwards. sideR and sideL
// are the sides of the order, formR and formL the sides of its form; both pairs use the same
// member names, so they are easy to mix up.
struct Sheet {
  Value order, sideR, sideL, form, formR, formL;
  Value productR, productL;
  std::string kind;
  config::Edition installed;
  // The lForm flag of the form, not whether a form object is present.
  bool hasForm = false;
};

std::string sideText(bool right) { return config::text(right ? 7004 : 7005); }

// Two rows of four cells, each a label, a value, a label and a value.
SheetTable headerTable(const Sheet& s) {
  std::string cust = platform::allTrim(str(s.order, "cCustNumb"));
  // These editions rebuild the number from its leading digits at width 7, so 1234 becomes 0001234
  // and whatever follows the digits is dropped.
  if (s.installed.sevenDigitCustomerNumbers())
    cust = platform::numberToTextZero(platform::leadingNumber(str(s.order, "cCustNumb")), 7);
  // The name comes from the user settings, not from the order as the number does.
  const std::string name = config::textFromSettingsFile(config::userSettings().text("CUSTOMER", "NAME"));
  SheetTable t;
  t.defaults = defaults("10.Arial Fett", 50, 500, "L", "M");
  // Format entries count columns ("C") and rows ("R") from 1, while the builders index their row
  // arrays from 0: column 1 here is cell 0 of a row.
  t.formats = arr({sheet::entry("C", 1, "FONT", "10.Arial"), sheet::entry("C", 1, "WIDTH", 300.0),
                   sheet::entry("C", 3, "FONT", "10.Arial"), sheet::entry("C", 3, "WIDTH", 300.0)});
  t.rows =
      rowsOf({{config::text(7064), cust, config::text(7016), str(s.order, "cReference")},
              {config::text(7007), name, config::text(7140), platform::allTrim(str(s.order, "cOrdNumb"))}});
  return t;
}

// A heading row and one row for each side, 15 cells each. Columns 6, 7, 12 and 13 stay empty and
// narrow and part the groups: refraction, prisms, centring.
SheetTable refractionTable(const Sheet& s) {
  const std::string indR = str(s.productR, "cIndType"), indL = str(s.productL, "cIndType");
  // The type is searched for in the joined list. The test for an empty text has to come first,
  // because find reports an empty text at position 0 and a product without a type would count as
  // individual.
  const auto individual = [](const std::string& ind) {
    return !platform::isEmptyText(ind) && std::string("ZUWIND#ZUWINO#ZUWINR").find(ind) != std::string::npos;
  };
  // One heading serves both sides. Text 139 needs a degressive product on either side and no
  // individual one on either: a degressive right lens beside a left one of type ZUWIND gives text
  // 3.
  long addHead = flag(s.productR, "lDegressiv") || flag(s.productL, "lDegressiv") ? 139 : 3;
  if (individual(indR) || individual(indL)) addHead = 3;
  std::vector<Array> rows;
  rows.push_back({"", config::text(32), config::text(35), config::text(2), config::text(addHead), "", "",
                  config::text(29) + " 1", config::text(5) + " 1", config::text(29) + " 2",
                  config::text(5) + " 2", "", "", config::text(27), config::text(20)});
  for (bool right : {true, false}) {
    const Value& side = right ? s.sideR : s.sideL;
    const Value& product = right ? s.productR : s.productL;
    Array row = blanks(15);
    row[0] = sideText(right);
    // A side that is not ordered keeps its label and blank cells, so the table has three rows in
    // each case.
    if (flag(side, "lOrder")) {
      const double cyl = num(side, "nCylinder"), add = num(side, "nAddition");
      const double p1 = num(side, "nPrism1"), p2 = num(side, "nPrism2");
      const double pd = num(side, "nPD"), dh = num(side, "nDH");
      row[1] = signedValue(num(side, "nSphere"));
      // Zero means not given: the cell stays blank, and the axis, which has no meaning without a
      // cylinder, is left out with it. The prisms and their bases below follow the same rule.
      if (cyl != 0) {
        row[2] = signedValue(cyl);
        row[3] = three(str(side, "cAxis"));
      }
      // A product with "R" in cType4 shows no addition, even when the order carries one.
      if (add != 0 && str(product, "cType4") != "R") row[4] = plain(add, 2);
      if (p1 != 0) {
        row[7] = plain(p1, 2);
        row[8] = three(str(side, "cBase1"));
      }
      if (p2 != 0) {
        row[9] = plain(p2, 2);
        row[10] = three(str(side, "cBase2"));
      }
      // Editions that mark the centring add "N" for a product centred with a lower-case "q" or
      // flagged near, and "F" for the others. Elsewhere the letter is empty and the number is
      // followed by just a blank.
      if (pd != 0) {
        std::string letter;
        if (sheet::marksCentring(s.installed))
          letter = str(product, "cCentering") == "q" || flag(product, "lNear") ? "N" : "F";
        row[13] = plain(pd, 1) + " " + letter;
      }
      if (dh != 0) row[14] = plain(dh, 1);
    }
    rows.push_back(std::move(row));
  }
  SheetTable t;
  t.defaults = defaults("10.Arial", 50, 150, "R", "M");
  t.formats = arr({sheet::entry("R", 1, "FONT", "8.Arial"), sheet::entry("C", 1, "FONT", "8.Arial"),
                   sheet::entry("C", 1, "WIDTH", 60.0), sheet::entry("C", 6, "WIDTH", 30.0),
                   sheet::entry("C", 7, "WIDTH", 30.0), sheet::entry("C", 12, "WIDTH", 30.0),
                   sheet::entry("C", 13, "WIDTH", 30.0), sheet::entry("C", 1, "LINER", true),
                   sheet::entry("C", 6, "LINER", true), sheet::entry("C", 12, "LINER", true),
                   sheet::entry("R", 1, "LINEB", true)});
  t.rows = rowsOf(std::move(rows));
  return t;
}

// A heading row and one row of seven cells for each side. The edition chooses the headings; the
// number of cells stays the same, so the format entries fit each variant.
SheetTable diameterTable(const Sheet& s) {
  std::vector<Array> rows;
  if (!s.installed.showsMinimumCentre())
    rows.push_back({"", config::text(14), config::text(9), "", "", config::text(102), config::text(6)});
  else if (!s.installed.sheetShowsBaseCurve())
    rows.push_back({"", config::text(14), config::text(9), "", config::text(84), config::text(102), ""});
  else
    rows.push_back(
        {"", config::text(14), config::text(9), "", config::text(84), config::text(102), config::text(6)});
  // With ELLIPTICDM set, the configured separator stands between the first two diameters, and a
  // third diameter is shown as well.
  const bool elliptic = config::lensSettings().logical("CONFIGURATION", "ELLIPTICDM", false);
  const std::string separator = config::lensSettings().text("PRODUCT", "SEPARATORDM");
  for (bool right : {true, false}) {
    const Value& side = right ? s.sideR : s.sideL;
    Array row = blanks(7);
    row[0] = sideText(right);
    if (flag(side, "lOrder")) {
      const double dm1 = num(side, "nDM1"), dm2 = num(side, "nDM2"), dm3 = num(side, "nDM3");
      // A third diameter alone decides the label, whatever ELLIPTICDM says.
      row[1] = config::text(dm3 == 0 ? 114 : 11);
      // Diameters 70, 75 and 65 give "70/75" when ELLIPTICDM is off. When it is on and the
      // separator is "x", they give "70x75/65"; without the second diameter that would be "70/65".
      std::string dm = width(dm1, 2, 0);
      if (dm2 != 0) dm += (elliptic ? separator : std::string("/")) + width(dm2, 2, 0);
      if (elliptic && dm3 != 0) dm += "/" + width(dm3, 2, 0);
      row[2] = dm;
      if (const double v = num(side, "nMinCtr"); v != 0) row[4] = plain(v, 1);
      if (const double v = num(side, "nMinEdg"); v != 0) row[5] = plain(v, 1);
      if (const double v = num(side, "nBasCurv"); v != 0) row[6] = plain(v, 2);
    }
    rows.push_back(std::move(row));
  }
  SheetTable t;
  t.defaults = defaults("10.Arial", 50, 160, "R", "M");
  Array formats = {sheet::entry("R", 1, "FONT", "8.Arial"), sheet::entry("C", 1, "FONT", "8.Arial"),
                   sheet::entry("C", 1, "WIDTH", 60.0),     sheet::entry("C", 2, "ALIGNV", "L"),
                   sheet::entry("C", 3, "ALIGNV", "L"),     sheet::entry("C", 4, "WIDTH", 60.0),
                   sheet::entry("C", 1, "LINER", true),     sheet::entry("R", 1, "LINEB", true)};
  // The seventh column is squeezed to a width of 2 instead of being removed, because the rows have
  // seven cells in each edition.
  if (!s.installed.sheetShowsBaseCurve()) formats.push_back(sheet::entry("C", 7, "WIDTH", 2.0));
  t.formats = Value::newArray(std::move(formats));
  t.rows = rowsOf(std::move(rows));
  return t;
}

// A missing list, one that is not an array and an empty one all count as no holes.
bool hasHoles(const Value& formSide) {
  const Value holes = member(formSide, "aDrillhole");
  return holes.isArray() && holes.array() && !holes.array()->empty();
}

// The first two box elements with one decimal. An element that is missing or not a number is
// printed as zero, not left blank.
std::string boxText(const Value& formSide) {
  const Value box = member(formSide, "aBox");
  const auto n = [&](size_t i) { return element(box, i).isNumber() ? element(box, i).number() : 0.0; };
  return width(n(1), 4, 1) + " / " + width(n(2), 4, 1);
}

// Seven rows of eleven cells: the right side's values in the left columns, the left side's in the
// right ones, and what belongs to both in column 6.
SheetTable shapeTable(const Sheet& s) {
  SheetTable t;
  // One blank row is enough here: PrintOrder_ZOX does not declare this table without a form, but
  // it still passes the rows at the table's place in the data.
  if (!s.hasForm) {
    t.defaults = defaults("10.Arial", 50, 160, "R", "M");
    t.formats = Value::newArray({});
    t.rows = rowsOf({blanks(11)});
    return t;
  }
  // Row 5 is not filled; its height of 250 keeps the drill rows 6 and 7 apart from the box and
  // decentration values above.
  std::vector<Array> rows(7, blanks(11));
  rows[0][3] = "Box";
  rows[0][7] = "Box";
  rows[1][3] = boxText(s.formR);
  rows[1][7] = boxText(s.formL);
  rows[2][0] = config::text(40) + " X";
  rows[2][1] = width(num(s.formR, "nDecX"), 5, 1);
  rows[2][5] = config::text(39);
  rows[2][9] = config::text(40) + " X";
  rows[2][10] = width(num(s.formL, "nDecX"), 5, 1);
  rows[3][0] = config::text(40) + " Y";
  rows[3][1] = width(num(s.formR, "nDecY"), 5, 1);
  rows[3][5] = width(num(s.form, "nDbl"), 4, 1);
  rows[3][9] = config::text(40) + " Y";
  rows[3][10] = width(num(s.formL, "nDecY"), 5, 1);
  // The minimum drill thickness belongs to the whole form, so holes on one side are enough to show
  // it.
  if (hasHoles(s.formR) || hasHoles(s.formL)) {
    rows[5][5] = config::text(45);
    rows[6][5] = width(num(s.form, "nDrMinThk"), 4, 1);
  }
  t.defaults = defaults("10.Arial", 50, 230, "L", "B");
  t.formats = arr({sheet::entry("C", 1, "FONT", "8.Arial"), sheet::entry("C", 10, "FONT", "8.Arial"),
                   sheet::entry("R", 1, "FONT", "8.Arial"), sheet::entry("R", 6, "FONT", "8.Arial"),
                   sheet::cellEntry(3, 6, "FONT", "8.Arial"), sheet::entry("C", 1, "WIDTH", 120.0),
                   sheet::entry("C", 2, "WIDTH", 100.0), sheet::entry("C", 3, "WIDTH", 100.0),
                   sheet::entry("C", 9, "WIDTH", 180.0), sheet::entry("C", 10, "WIDTH", 120.0),
                   sheet::entry("C", 11, "WIDTH", 100.0), sheet::entry("R", 5, "HEIGHT", 250.0),
                   sheet::entry("C", 4, "ALIGNV", "M"), sheet::entry("C", 6, "ALIGNV", "M"),
                   sheet::entry("C", 8, "ALIGNV", "M")});
  t.rows = rowsOf(std::move(rows));
  return t;
}

// Looks up the pair of codes, each trimmed and joined by a semicolon, in the MATERIAL list; codes
// "A" and "B" search for "A;B". The first match wins, and one without a text as its second element
// gives an empty result. Only when nothing matches are the codes themselves shown, untrimmed, as
// "A / B".
std::string materialText(const Value& form) {
  const std::string code =
      platform::allTrim(str(form, "cFTyp")) + ";" + platform::allTrim(str(form, "cETyp"));
  for (const Value& pair : shape::records::frameList("MATERIAL")) {
    if (element(pair, 1).isText() && element(pair, 1).text() == code)
      return element(pair, 2).isText() ? element(pair, 2).text() : std::string();
  }
  return str(form, "cFTyp") + " / " + str(form, "cETyp");
}

SheetTable frameTable(const Sheet& s) {
  SheetTable t;
  t.defaults = defaults("10.Arial", 50, 150, "L", "B");
  // PrintOrder_ZOX places this table by the form flag and FRAME alone. An edition or kind that
  // printsFrameTable excludes therefore still gets the table, holding the one blank row below.
  const bool filled = config::lensSettings().logical("CONFIGURATION", "FRAME", false) && s.hasForm &&
                      sheet::printsFrameTable(s.installed, s.kind);
  if (!filled) {
    t.formats = Value::newArray({});
    t.rows = rowsOf({blanks(6)});
    return t;
  }
  Array bevels;
  // The bevel names are optional: without a frame INI the list stays empty and bevelText is called
  // with no names.
  if (pub().oFrameIni)
    for (const std::string& c : pub().oFrameIni->getComponents("BEVEL", "CONTROL")) bevels.push_back(c);
  // The frame data is printed once for both sides, and bevel, groove and pins are all read from
  // the right side of the form.
  const double groove = num(s.formR, "nGWidth"), depth = num(s.formR, "nGDepth");
  const bool pins = num(s.formR, "nFPinB") > 0 || num(s.formR, "nPinB") > 0;
  t.formats = arr({sheet::entry("R", 1, "FONT", "8.Arial"), sheet::entry("C", 1, "WIDTH", 600.0),
                   sheet::entry("C", 2, "WIDTH", 500.0), sheet::entry("C", 5, "WIDTH", 170.0),
                   sheet::entry("C", 3, "ALIGNV", "M"), sheet::entry("C", 4, "ALIGNV", "M"),
                   sheet::entry("C", 5, "ALIGNV", "M"), sheet::entry("C", 6, "ALIGNV", "M"),
                   sheet::entry("R", 1, "LINEB", true)});
  t.rows = rowsOf(
      {{config::text(136), config::text(36), config::text(209), config::text(210), config::text(44),
        config::text(46)},
       {materialText(s.form), shape::records::bevelText(str(s.formR, "cBevP"), num(s.formR, "nBevM"), bevels),
        groove > 0 ? plain(groove, 1) : std::string(), depth > 0 ? plain(depth, 1) : "",
        config::text(pins ? 7054 : 7055), config::text(flag(s.form, "lPolish") ? 7054 : 7055)}});
  return t;
}

// Thickness-table cell (row, column), 1-based; NIL when there is none.
Value thicknessAt(const Value& table, size_t row, size_t col) { return element(element(table, row), col); }

// Hole thicknesses of one side, two holes to a row, each with its number, its thickness and a
// compared thickness. ordered and compared are column numbers of the thickness table, counted from
// 1.
SheetTable drillTable(const Value& formSide, const Value& thickness, size_t ordered, size_t compared) {
  SheetTable t;
  t.defaults = defaults("10.Arial", 50, 160, "L", "M");
  t.formats = arr({sheet::entry("R", 1, "FONT", "8.Arial"), sheet::entry("C", 1, "FONT", "8.Arial"),
                   sheet::entry("C", 4, "FONT", "8.Arial"), sheet::entry("C", 1, "WIDTH", 75.0),
                   sheet::entry("C", 4, "WIDTH", 75.0),     sheet::cellEntry(1, 2, "CCOLS", 2.0),
                   sheet::cellEntry(1, 5, "CCOLS", 2.0),    sheet::entry("C", 1, "ALIGNV", "M"),
                   sheet::entry("C", 2, "ALIGNV", "R"),     sheet::entry("C", 3, "ALIGNV", "R"),
                   sheet::entry("C", 4, "ALIGNV", "M"),     sheet::entry("C", 5, "ALIGNV", "R"),
                   sheet::entry("C", 6, "ALIGNV", "R"),     sheet::cellEntry(1, 2, "ALIGNV", "M"),
                   sheet::cellEntry(1, 5, "ALIGNV", "M"),   sheet::entry("C", 1, "LINEL", false),
                   sheet::entry("C", 6, "LINER", false),    sheet::entry("R", 1, "LINEB", true),
                   sheet::entry("C", 1, "LINER", true),     sheet::entry("C", 3, "LINER", true),
                   sheet::entry("C", 4, "LINER", true),     sheet::cellEntry(1, 2, "LINER", true)});
  std::vector<Array> rows;
  // Without holes the table has no rows at all, which is how PrintOrder_ZOX decides to leave it
  // out. With holes the heading is there even if no thickness follows.
  if (hasHoles(formSide)) {
    rows.push_back({config::text(7182), config::text(100), "", config::text(7182), config::text(100), ""});
    const size_t count = thickness.isArray() && thickness.array() ? thickness.array()->size() : 0;
    // Rows 1 to 4 of the thickness table belong to resultsTable; holes start at row 5 and end at
    // the first cell that is not a number. Row 5 is hole 1 and opens a new line at cell 0, row 6
    // is hole 2 and goes into cell 3 of the same line, row 7 opens the next line.
    for (size_t i = 5; i <= count; ++i) {
      const Value value = thicknessAt(thickness, i, ordered);
      if (!value.isNumber()) break;
      const size_t n = i - 4;
      if (n % 2 == 1) rows.push_back(blanks(6));
      const size_t c = n % 2 == 1 ? 0 : 3;
      Array& row = rows.back();
      row[c] = width(static_cast<double>(n), 1, 0);
      row[c + 1] = plain(value.number(), 1);
      const Value cmp = thicknessAt(thickness, i, compared);
      // A compared thickness of zero counts as none and leaves the cell blank.
      if (cmp.isNumber() && cmp.number() != 0) row[c + 2] = plain(cmp.number(), 1);
    }
  }
  t.rows = rowsOf(std::move(rows));
  return t;
}

// Five rows of eleven cells: two heading rows, the right side, a spacer only 10 high, and the left
// side. In the first row the heading in column 4 spans six columns, over the single headings of
// the second.
SheetTable resultsTable(const Value& results, const Value& thickness) {
  std::vector<Array> rows(5, blanks(11));
  rows[0][2] = config::text(84);
  rows[0][3] = config::text(102);
  rows[0][9] = config::text(6);
  rows[0][10] = config::text(7181);
  const long second[] = {105, 104, 106, 7123, 7124, 7115, 7109};
  for (size_t i = 0; i < 7; ++i) rows[1][2 + i] = config::text(second[i]);
  rows[2][0] = config::text(7004);
  rows[4][0] = config::text(7005);
  // Without results the table shows headings and side labels only; thicknesses are not entered
  // then either, even when they were passed.
  if (!isEmptyList(results)) {
    const Value ordered = element(results, 1);
    for (size_t side = 1; side <= 2; ++side) {
      Array& row = rows[side == 1 ? 2 : 4];
      // Takes the column counted from 1, as the format entries do. A value that is not a number
      // leaves the cell blank, but a zero is printed, unlike in the refraction table.
      const auto put = [&](size_t col, const Value& v, int w, int d) {
        if (v.isNumber()) row[col - 1] = width(v.number(), w, d);
      };
      // Only the first result set is shown; in it each entry holds the right value first and the
      // left one second.
      const auto result = [&](size_t e) { return element(element(ordered, e), side); };
      put(3, result(6), 4, 1);
      // Thickness rows 1 to 4 go to columns 4 to 7: for the left side, row 1 column 2 of the
      // thickness table lands in column 4.
      for (size_t r = 1; r <= 4; ++r) put(3 + r, thicknessAt(thickness, r, side), 4, 1);
      put(8, result(9), 4, 1);
      put(9, result(7), 4, 1);
      put(10, result(4), 5, 2);
      put(11, result(11), 5, 1);
    }
  }
  SheetTable t;
  t.defaults = defaults("10.Arial", 50, 188, "L", "M");
  t.formats = arr({sheet::entry("R", 1, "FONT", "8.Arial"), sheet::entry("R", 2, "FONT", "8.Arial"),
                   sheet::entry("R", 4, "HEIGHT", 10.0),    sheet::entry("C", 1, "FONT", "8.Arial"),
                   sheet::entry("C", 2, "FONT", "8.Arial"), sheet::entry("C", 1, "WIDTH", 60.0),
                   sheet::entry("C", 2, "WIDTH", 1.0),      sheet::entry("C", 3, "WIDTH", 202.0),
                   sheet::entry("C", 10, "WIDTH", 201.0),   sheet::cellEntry(1, 4, "CCOLS", 6.0),
                   sheet::entry("C", 3, "ALIGNV", "M"),     sheet::entry("C", 10, "ALIGNV", "M"),
                   sheet::entry("C", 11, "ALIGNV", "M"),    sheet::cellEntry(3, 1, "ALIGNV", "M"),
                   sheet::cellEntry(5, 1, "ALIGNV", "M"),   sheet::cellEntry(1, 4, "ALIGNV", "M"),
                   sheet::entry("C", 2, "LINER", true),     sheet::entry("C", 3, "LINER", true),
                   sheet::entry("C", 10, "LINEL", true),    sheet::entry("C", 10, "LINER", true),
                   sheet::entry("R", 2, "LINEB", true),     sheet::cellEntry(1, 2, "LINER", false),
                   sheet::cellEntry(1, 3, "LINER", false),  sheet::cellEntry(1, 10, "LINEL", false),
                   sheet::cellEntry(1, 10, "LINER", false)});
  t.rows = rowsOf(std::move(rows));
  return t;
}

// Takes the order itself, not the array of kind "C", and products as a list of right and left. The
// edition is read once here, so one sheet does not change its rules halfway through.
Sheet sheetOf(const Value& order, const std::string& kind, const Value& products) {
  Sheet s;
  s.order = order;
  s.kind = kind;
  s.sideR = member(order, "oSideR");
  s.sideL = member(order, "oSideL");
  s.form = member(order, "oForm");
  s.formR = member(s.form, "oSideR");
  s.formL = member(s.form, "oSideL");
  s.hasForm = flag(s.form, "lForm");
  s.productR = element(products, 1);
  s.productL = element(products, 2);
  s.installed = config::edition();
  return s;
}

// The position is measured from the right and upper page edges: on a page of 2100 by 2970 it is
// 1710, 2720, or 1710, 2620 where the logo is lowered.
void drawLogo(XG_Print& job, const Sheet& s, double pageWidth, double pageHeight) {
  const std::string user = platform::allTrim(str(s.order, "cUser"));
  const bool low = sheet::lowersLogoForDeskUsers(s.installed) && (user == "VELMO" || user == "VCA");
  sheet::drawLogo(job, {pageWidth - 390, pageHeight - (low ? 350 : 250)}, kWho);
}

// The lower left corner stays at x0 + 80, yS - 750 for both sizes and only the centre moves: x0 +
// 880, yS - 350 for 1600 by 800, and x0 + 980, yS - 300 for 1800 by 900.
void drawShape(XG_Print& job, const Sheet& s, double scale, double x0, double yS, const Value& markers) {
  sheet::ShapeDrawing how;
  how.scale = scale;
  how.size = sheet::drawsLargeShapes(s.installed) ? ui::PagePoint{1800, 900} : ui::PagePoint{1600, 800};
  how.center = ui::PagePoint{x0 + 80 + how.size.x / 2, yS - 750 + how.size.y / 2};
  sheet::drawShapes(job, s.order, arr({s.productR, s.productL}), s.kind, markers, s.installed, how, kWho);
}

}  // namespace

std::string zoxEditionCode() { return sheet::editionCode(); }

ZoxTables buildZoxTables(const Value& order, const std::string& kind, const Value& products,
                         const Value& results, const Value& thickness) {
  const Sheet s = sheetOf(order, kind, products);
  ZoxTables t;
  t.header = headerTable(s);
  t.refraction = refractionTable(s);
  t.diameter = diameterTable(s);
  t.shape = shapeTable(s);
  t.frame = frameTable(s);
  // For other kinds these three tables stay as constructed, with NIL rows, which PrintOrder_ZOX
  // turns into empty lists.
  if (kind == "C") {
    t.drillRight = drillTable(s.formR, thickness, 1, 3);
    t.drillLeft = drillTable(s.formL, thickness, 2, 4);
    t.results = resultsTable(results, thickness);
  }
  return t;
}

bool PrintOrder_ZOX(const Value& orderArg, const std::string& kindArg, const Value& productsArg,
                    Value& printObject, bool newJob, bool endJobFlag, const Value& results,
                    const Value& thickness, const Value& markers, const Value& /*comparison*/,
                    const std::shared_ptr<data::SQL_Connection>& connection, const std::string& sectionArg) {
  // An empty kind or section is treated like an argument left out.
  const std::string kind = kindArg.empty() ? "O" : kindArg;
  const std::string section = sectionArg.empty() ? "PRINTER" : sectionArg;
  double scale = config::lensSettings().number(section, "SCALEFORM", 0);
  const std::string device = config::lensSettings().text(section, "DEVNAME");
  const double left = config::lensSettings().number(section, "BORDERLEFT", 0);
  const double top = config::lensSettings().number(section, "BORDERTOP", 0);

  // The calculation window may pass comparison data without an order: no
  // table can be built, so nothing is printed and a running job is ended.
  const Value order = kind == "C" ? element(orderArg, 1) : orderArg;
  if (!order.isObject()) {
    platform::runtimeLog(std::string(kWho) + ": no order given; no sheet printed");
    // Only a running job is ended here; with newJob this call has not opened one yet.
    if (!newJob) sheet::endJob(printObject);
    return false;
  }

  std::shared_ptr<XG_Print> job = sheet::sheetJob(printObject, newJob, device, kWho);
  if (!job) return false;
  // A call that breaks off ends the job: the document is complete and the
  // page object and its printer are released.
  ScopedPrintJob guard(job);
  // A missing, zero or negative SCALEFORM means no scaling.
  if (scale <= 0) scale = 1.0;

  // Products passed by the caller win; only an empty list makes this call read them through the
  // connection.
  const Value products = isEmptyList(productsArg) ? sheet::readProducts(order, connection) : productsArg;
  const Sheet s = sheetOf(order, kind, products);
  const ZoxTables t = buildZoxTables(order, kind, products, results, thickness);

  // From here on the local width hides the formatting function of the same name. Heights count
  // upwards from the bottom edge, so subtracting moves down the page.
  const double width = sheet::pageSize(*job, 1), height = sheet::pageSize(*job, 2);
  double x0 = 100, y0 = height - 150;
  // One border that is set replaces both defaults: with BORDERLEFT 50 and no BORDERTOP, x0 is 50
  // and y0 the full page height, no longer 150 below it.
  if (left != 0 || top != 0) {
    x0 = left;
    y0 = height - top;
  }
  // On a page 2970 high without borders y0 is now 2740, which puts the header table at 2690, the
  // refraction at 2490, the diameters at 2260 and the shapes at 2090.
  y0 -= 80;
  job->addText(kind == "C" ? config::text(137) : platform::allTrim(config::text(7145)), pt(x0 + 66, y0),
               "FIX", "12.Arial Fett");
  // Declares only place, defaults and formats. The rows follow in printPage, matched by the slot
  // number.
  const auto table = [&](int slot, Value pos, const SheetTable& st) {
    job->addTable(Value(slot), std::move(pos), st.defaults, st.formats);
  };
  table(1, pt(x0 + 60, y0 - 50), t.header);
  table(2, pt(x0, y0 - 250), t.refraction);
  table(4, pt(x0, y0 - 480), t.diameter);
  // yS is fixed before the frame table lowers y0 by 125, so that step shifts the calculation
  // tables but neither the shape table nor the drawing.
  const double h = 650, yS = y0 - h;
  const bool frameShown = s.hasForm && config::lensSettings().logical("CONFIGURATION", "FRAME", false);
  if (s.hasForm) {
    table(6, pt(x0 - 20, yS), t.shape);
    if (frameShown) {
      table(10, pt(x0 + 60, yS - 650), t.frame);
      y0 -= 125;
    }
  }
  if (kind == "C") {
    const bool right = !isEmptyList(t.drillRight.rows), leftRows = !isEmptyList(t.drillLeft.rows);
    // Without drill tables the results move up by 250 into their place. The left drill table keeps
    // its column even when the right one is missing.
    if (right || leftRows) {
      job->addText(config::text(108), pt(x0 + 60, y0 - h - 700), "FIX", "8.Arial Fett");
      if (right) table(7, pt(x0 + 60, y0 - h - 725), t.drillRight);
      if (leftRows) table(8, pt(x0 + 980, y0 - h - 725), t.drillLeft);
      table(9, pt(x0, y0 - h - 975), t.results);
    } else {
      table(9, pt(x0, y0 - h - 725), t.results);
    }
  }
  job->addText(sheet::footerLine(), pt(x0 + 60, 100), "FIX", "7.Arial");

  const auto rowsOrEmpty = [](const Value& rows) { return rows.isNil() ? Value::newArray({}) : rows; };
  // The position in this list is the slot number given to table above. Slots 3 and 5 are not used
  // but need their empty lists, or the diameters and all later tables would get the wrong rows.
  const Value data = arr({t.header.rows, t.refraction.rows, Value::newArray({}), t.diameter.rows,
                          Value::newArray({}), t.shape.rows, rowsOrEmpty(t.drillRight.rows),
                          rowsOrEmpty(t.drillLeft.rows), rowsOrEmpty(t.results.rows), t.frame.rows});
  // Passes cOrdNumbH, whereas the header table shows cOrdNumb.
  job->printPage(data, false, platform::allTrim(str(order, "cOrdNumbH")));
  drawLogo(*job, s, width, height);
  drawShape(*job, s, scale, x0, yS, markers);

  // The guard is handed over too, because it would otherwise end the job on return even when
  // endJobFlag leaves it open for further calls.
  sheet::finishSheet(job, printObject, endJobFlag, guard);
  return true;
}

Value printOrderZoxByName(platform::CallArgs& args) { return sheet::callSheet(args, PrintOrder_ZOX); }

void registerOrderSheetZoxFunctions(platform::FunctionRegistry& registry) {
  registry.add("PrintOrder_ZOX", printOrderZoxByName);
  registry.add("PRINTERROR", [](platform::CallArgs& args) { return Value(PRINTERROR(args[0])); });
}

}  // namespace orv::print
