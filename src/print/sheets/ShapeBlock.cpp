/*
 * Builds the two tables about the order's shape: shapeBlock sets box sizes, decentration, drill
 * hole data and corrections in a grid with right and left mirrored, and edgingBlock gives
 * material, bevel and polish in one row under a heading. Both prepare a single row of empty cells
 * first and return it when there is nothing to print, so the caller gets a table with rows either
 * way. The shape is read from the order by member name, and the one conversion needed works on a
 * record of its own.
 */
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "order/Customer.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "print/MemberByName.h"
#include "print/SheetEdition.h"
#include "print/SheetParts.h"
#include "print/sheets/SheetBlocks.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/records/FrameLists.h"

namespace orv::print {

using platform::Array;
using platform::Value;
using sheet::text;

namespace {

// The two box sizes with one decimal: 52 and 38.5 give "52.0 / 38.5".
std::string boxText(const Value& side) {
  const Value box = memberByName(side, "aBox");
  return sheet::width(sheet::numberAt(box, 1), 4, 1) + " / " + sheet::width(sheet::numberAt(box, 2), 4, 1);
}

bool hasHoles(const Value& side) { return !sheet::isEmptyList(memberByName(side, "aDrillhole")); }

// The customer's edge correction for a frame type and a material; a value
// the matrix lacks counts as 0.
double edgeCorrection(const SheetValues& v, const std::string& frameType, const std::string& material) {
  // Without a customer there is no matrix, and the side's own correction stands alone.
  if (!v.customer) return 0;
  // Pairs of frame type code and matrix row, counted from 1; the rows do not follow the codes.
  // Type "3" with material "2" is row 5, column 2, read as matrix[4][1]. An unlisted type takes
  // row 6.
  static const std::pair<const char*, size_t> kRows[] = {{"1", 2}, {"2", 1}, {"3", 5}, {"4", 4}, {"5", 3}};
  size_t row = 6;
  for (const auto& [code, index] : kRows)
    if (frameType == code) row = index;
  // Any other material, an empty one included, falls into column 4.
  const size_t column = material == "1" ? 1 : material == "2" ? 2 : material == "3" ? 3 : 4;
  const auto& matrix = v.customer->aEdgeMatrix;
  // The row must be known to exist before its length is asked, so the order of the two tests
  // matters. Rows may differ in length.
  if (matrix.size() < row || matrix[row - 1].size() < column) return 0;
  return matrix[row - 1][column - 1];
}

// The bevel of a side as seen from the back, converted on a copy: the
// caller's shape keeps its own values.
std::pair<std::string, double> backBevel(const Value& form, const Value& side) {
  // The conversion sees a fresh header with only the members set here. If it comes to depend on
  // another member of the shape, that one has to be copied as well. The copy's right side serves
  // as the work place for whichever side is passed in.
  auto copy = shape::records::Form_Header::create();
  copy->lForm = memberFlag(form, "lForm");
  copy->lFrontOnly = memberFlag(form, "lFrontOnly");
  shape::records::Form_Side& s = *copy->oSideR;
  s.cBevP = memberText(side, "cBevP");
  s.nBevM = memberNumber(side, "nBevM");
  s.lFront = memberFlag(side, "lFront");
  s.convBevFrontBack("D2B");
  return {s.cBevP, s.nBevM};
}

}  // namespace

// Right values stand in columns 1, 2 and 4, left values in 8, 10 and 11, and what both share in
// column 6. Indexes in rows count from 0, format entries from 1: the cell entry (3, 6) is
// rows[2][5].
SheetTable shapeBlock(const SheetValues& v) {
  const Value form = memberByName(v.order, "oForm");
  SheetTable t;
  // This plain table is the result when the order has no shape; defaults, formats and rows are all
  // replaced further down otherwise.
  t.defaults = sheet::defaults("10.Arial", 50, 160, "R", "M");
  t.formats = Value::newArray({});
  t.rows = sheet::rowsOf({Array(11, Value(""))});
  if (!memberFlag(form, "lForm")) return t;
  const Value right = memberByName(form, "oSideR"), left = memberByName(form, "oSideL");
  // The grid has seven rows whatever is filled in, so the row numbers in the formats hold without
  // drill holes or correction too.
  std::vector<Array> rows(7, Array(11, Value("")));
  rows[0][3] = rows[0][7] = "Box";
  rows[2][0] = rows[2][9] = text(40) + " X";
  rows[2][5] = text(39);
  rows[3][0] = rows[3][9] = text(40) + " Y";
  rows[1][3] = boxText(right);
  rows[1][7] = boxText(left);
  rows[3][5] = sheet::width(memberNumber(form, "nDbl"), 4, 1);
  rows[2][1] = sheet::width(memberNumber(right, "nDecX"), 5, 1);
  rows[3][1] = sheet::width(memberNumber(right, "nDecY"), 5, 1);
  rows[2][10] = sheet::width(memberNumber(left, "nDecX"), 5, 1);
  rows[3][10] = sheet::width(memberNumber(left, "nDecY"), 5, 1);
  // One side with holes is enough, because the minimum thickness belongs to the shape as a whole
  // and is printed once.
  if (hasHoles(right) || hasHoles(left)) {
    rows[5][5] = text(45);
    rows[6][5] = sheet::width(memberNumber(form, "nDrMinThk"), 4, 1);
  }
  // Needs both the sheet's correction setting and the customer flag; otherwise row 5 stays empty.
  if (v.correction && v.customerFlag) {
    double corrR = memberNumber(right, "nCorr"), corrL = memberNumber(left, "nCorr");
    // The customer's matrix value is added only when the order has no frame number, and only for a
    // side that is ordered. A side's own 0.10 and a matrix value of 0.05 print as 0.15; with a
    // frame number it remains 0.10.
    if (memberText(v.order, "cFrameNo").empty()) {
      const std::string frameType = memberText(form, "cFTyp");
      if (memberFlag(memberByName(v.order, "oSideR"), "lOrder"))
        corrR += edgeCorrection(v, frameType, memberText(sheet::element(v.ownProducts, 1), "cMaterial"));
      if (memberFlag(memberByName(v.order, "oSideL"), "lOrder"))
        corrL += edgeCorrection(v, frameType, memberText(sheet::element(v.ownProducts, 2), "cMaterial"));
    }
    rows[4][0] = rows[4][9] = text(69);
    rows[4][1] = sheet::width(corrR, 6, 2);
    rows[4][10] = sheet::width(corrL, 6, 2);
  }
  t.defaults = sheet::defaults("10.Arial", 50, 230, "L", "B");
  t.formats = sheet::arr({sheet::entry("C", 1, "FONT", "8.Arial"), sheet::entry("C", 10, "FONT", "8.Arial"),
                          sheet::entry("R", 1, "FONT", "8.Arial"), sheet::entry("R", 6, "FONT", "8.Arial"),
                          // The decentration captions take what the gaps beside them gave up, so
                          // "Dezentration X" no longer runs into its value and the rest stays in place.
                          sheet::cellEntry(3, 6, "FONT", "8.Arial"), sheet::entry("C", 1, "WIDTH", 200.0),
                          sheet::entry("C", 2, "WIDTH", 100.0), sheet::entry("C", 3, "WIDTH", 20.0),
                          sheet::entry("C", 9, "WIDTH", 100.0), sheet::entry("C", 10, "WIDTH", 200.0),
                          sheet::entry("C", 11, "WIDTH", 100.0), sheet::entry("R", 5, "HEIGHT", 250.0),
                          sheet::entry("C", 4, "ALIGNV", "M"), sheet::entry("C", 6, "ALIGNV", "M"),
                          sheet::entry("C", 8, "ALIGNV", "M")});
  t.rows = sheet::rowsOf(std::move(rows));
  return t;
}

// The table needs the FRAME setting, an order with a shape and an edition that prints it for this
// kind. If one is lacking, the row of six empty cells goes back. Shape values come from the right
// side alone and stand for the pair.
SheetTable edgingBlock(const SheetValues& v) {
  const Value form = memberByName(v.order, "oForm");
  SheetTable t;
  t.defaults = sheet::defaults("10.Arial", 50, 150, "L", "B");
  t.formats = Value::newArray({});
  t.rows = sheet::rowsOf({Array(6, Value(""))});
  if (!config::lensSettings().logical("CONFIGURATION", "FRAME", false) || !memberFlag(form, "lForm") ||
      !sheet::printsFrameTable(v.installed, v.kind))
    return t;
  const Value right = memberByName(form, "oSideR");
  Array heading = {text(136), text(36), text(209), text(210), text(44), text(46)};
  // The four middle headings are blanked but keep their cells, so polish remains column 6 in both
  // forms.
  if (sheet::edgingHeadsMaterialAndPolishOnly(v.installed)) heading = {text(136), "", "", "", "", text(46)};
  Array values(6, Value(""));
  // The key joins both trimmed codes as in the material list: "2" and "1" look for "2;1". If no
  // pair matches, the cell keeps the bare codes, "2 / 1".
  const std::string code =
      platform::allTrim(memberText(form, "cFTyp")) + ";" + platform::allTrim(memberText(form, "cETyp"));
  values[0] = memberText(form, "cFTyp") + " / " + memberText(form, "cETyp");
  // The first matching pair wins. One whose name is not a text blanks the cell instead of leaving
  // the codes.
  for (const Value& pair : shape::records::frameList("MATERIAL"))
    if (sheet::element(pair, 1).isText() && sheet::element(pair, 1).text() == code) {
      const Value name = sheet::element(pair, 2);
      values[0] = name.isText() ? name.text() : std::string();
      break;
    }
  if (sheet::edgingShowsBevel(v.installed)) {
    // Without a frame settings file the list stays empty and bevelText is called with no names.
    Array bevels;
    if (pub().oFrameIni)
      for (const std::string& c : pub().oFrameIni->getComponents("BEVEL", "CONTROL")) bevels.push_back(c);
    const auto [position, modifier] = backBevel(form, right);
    values[1] = shape::records::bevelText(position, modifier, bevels);
    // Width and depth are printed only above zero, so an unset groove leaves its cells blank.
    if (const double g = memberNumber(right, "nGWidth"); g > 0) values[2] = sheet::trimmed(g, 5, 1);
    if (const double g = memberNumber(right, "nGDepth"); g > 0) values[3] = sheet::trimmed(g, 5, 1);
    // Text 7054 stands for yes and 7055 for no, here as for polish below. Either of the two pin
    // values above zero counts as yes.
    values[4] = text(memberNumber(right, "nFPinB") > 0 || memberNumber(right, "nPinB") > 0 ? 7054 : 7055);
  }
  values[5] = text(memberFlag(form, "lPolish") ? 7054 : 7055);
  t.formats = sheet::arr({sheet::entry("R", 1, "FONT", "8.Arial"), sheet::entry("C", 1, "WIDTH", 600.0),
                          sheet::entry("C", 2, "WIDTH", 500.0), sheet::entry("C", 5, "WIDTH", 170.0),
                          sheet::entry("C", 3, "ALIGNV", "M"), sheet::entry("C", 4, "ALIGNV", "M"),
                          sheet::entry("C", 5, "ALIGNV", "M"), sheet::entry("C", 6, "ALIGNV", "M"),
                          sheet::entry("R", 1, "LINEB", true)});
  // The heading and the values have six cells each, matching the column numbers in the formats
  // above.
  t.rows = sheet::rowsOf({heading, values});
  return t;
}

}  // namespace orv::print
