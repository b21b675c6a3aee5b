/*
 * Builds two tables of a heading and one row per side: refractionBlock for the prescription and
 * centration, lensValuesBlock for diameter, thicknesses and base curve. Both only read the sheet
 * values and do not depend on each other. A side not flagged lOrder keeps its row with just the
 * side's caption, so the row count is fixed. Zero mostly counts as not given and leaves the cell
 * blank. Settings and edition decide about captions, marks and the form of the diameter.
 */
#include "config/Edition.h"
#include "config/Settings.h"
#include "platform/Text.h"
#include "print/MemberByName.h"
#include "print/SheetEdition.h"
#include "print/SheetParts.h"
#include "print/sheets/SheetBlocks.h"

namespace orv::print {

using platform::Array;
using platform::Value;
using sheet::text;

namespace {

// Zero takes the plus sign too; a negative number brings its own sign, so 1.25 gives "+1.25" and
// -2 gives "-2.00".
std::string signed62(double v) { return (v >= 0 ? "+" : "") + sheet::trimmed(v, 6, 2); }

std::string centrationMark(const SheetValues& v, const Value& product) {
  if (!sheet::marksCentring(v.installed)) return "";
  // The conditional binds last: either test alone gives "N", and "F" needs both to fail.
  return memberText(product, "cCentering") == "q" || memberFlag(product, "lNear") ? "N" : "F";
}

// For editions with an optional CTO diameter "opt." replaces whatever diameters the side holds.
// Otherwise, with ELLIPTICDM on and a separator "x", the values 65, 70 and 5 give "65x70/5"; with
// it off they give "65/70" and the third is not printed.
std::string diameterText(const SheetValues& v, const Value& side) {
  if (sheet::optionalDiameterForCto(v.installed) && memberFlag(side, "lCTO")) return "opt.";
  const double dm1 = memberNumber(side, "nDM1"), dm2 = memberNumber(side, "nDM2");
  const double dm3 = memberNumber(side, "nDM3");
  std::string dm = sheet::width(dm1, 2, 0);
  if (config::lensSettings().logical("CONFIGURATION", "ELLIPTICDM", false)) {
    if (dm2 != 0) dm += v.separator + sheet::width(dm2, 2, 0);
    if (dm3 != 0) dm += "/" + sheet::width(dm3, 2, 0);
  } else if (dm2 != 0) {
    dm += "/" + sheet::width(dm2, 2, 0);
  }
  return dm;
}

// A caption on two lines, broken at its last blank, so a thickness column
// is no wider than its values' and the table leaves room beside it.
std::string twoLines(const std::string& caption) {
  // Trimmed first, or a trailing blank would be taken for the break. A caption of one word has no
  // blank left and stays on one line.
  std::string t = platform::allTrim(caption);
  if (const std::size_t blank = t.rfind(' '); blank != std::string::npos) t[blank] = ';';
  return t;
}

}  // namespace

// Rows have fifteen cells, indexed from 0, while the format entries count from 1: row[13] is
// column 14. Columns 6, 7, 12 and 13 are empty and serve as narrow gaps between the groups.
SheetTable refractionBlock(const SheetValues& v) {
  const Value productR = sheet::element(v.products, 1), productL = sheet::element(v.products, 2);
  // There is one caption for both sides, so one degressive product is enough to change it.
  long addition = memberFlag(productR, "lDegressiv") || memberFlag(productL, "lDegressiv") ? 139 : 3;
  // A listed type on either side brings caption 3 back, even beside a degressive product. An empty
  // cIndType must count as not contained, or a side without a type would reset the caption as
  // well.
  for (const Value& p : {productR, productL})
    if (platform::containsText("ZUWIND#ZUWINO#ZUWINR", memberText(p, "cIndType"),
                               platform::EmptyNeedle::NotContained))
      addition = 3;
  std::vector<Array> rows;
  rows.push_back({"", text(32), text(35), text(2), text(addition), "", "", text(29) + " 1", text(5) + " 1",
                  text(29) + " 2", text(5) + " 2", "", "", text(27), text(20)});
  for (bool right : {true, false}) {
    const Value side = memberByName(v.order, right ? "oSideR" : "oSideL");
    const Value& product = right ? productR : productL;
    Array row(15, Value(""));
    row[0] = text(right ? 7004 : 7005);
    if (memberFlag(side, "lOrder")) {
      const double cyl = memberNumber(side, "nCylinder"), add = memberNumber(side, "nAddition");
      const double p1 = memberNumber(side, "nPrism1"), p2 = memberNumber(side, "nPrism2");
      const double pd = memberNumber(side, "nPD"), dh = memberNumber(side, "nDH");
      // The sphere is the one value printed at zero as well, as a plano side still needs a figure.
      row[1] = signed62(memberNumber(side, "nSphere"));
      // The axis is printed only with a cylinder, as each base below is only with its prism, so no
      // direction stands without its amount.
      if (cyl != 0) {
        row[2] = signed62(cyl);
        row[3] = sheet::three(memberText(side, "cAxis"));
      }
      // The addition is left out for products of cType4 "R", even if the order holds one.
      if (add != 0 && memberText(product, "cType4") != "R") row[4] = sheet::trimmed(add, 6, 2);
      if (p1 != 0) {
        row[7] = sheet::trimmed(p1, 5, 2);
        row[8] = sheet::three(memberText(side, "cBase1"));
      }
      if (p2 != 0) {
        row[9] = sheet::trimmed(p2, 5, 2);
        row[10] = sheet::three(memberText(side, "cBase2"));
      }
      // The mark follows the figure after a blank: 31.5 with "N" prints as "31.5 N".
      if (pd != 0) row[13] = sheet::trimmed(pd, 4, 1) + " " + centrationMark(v, product);
      if (dh != 0) row[14] = sheet::trimmed(dh, 4, 1);
    }
    rows.push_back(std::move(row));
  }
  SheetTable t;
  t.defaults = sheet::defaults("10.Arial", 50, 150, "R", "M");
  t.formats = sheet::arr({sheet::entry("R", 1, "FONT", "8.Arial"), sheet::entry("C", 1, "FONT", "8.Arial"),
                          sheet::entry("C", 1, "WIDTH", 60.0), sheet::entry("C", 6, "WIDTH", 30.0),
                          sheet::entry("C", 7, "WIDTH", 30.0), sheet::entry("C", 12, "WIDTH", 30.0),
                          // The prism bases' headings ("Prismenbasis 1") are wider than their values:
                          // right-aligned in a narrower column they ran into the prism's heading.
                          sheet::entry("C", 9, "WIDTH", 220.0), sheet::entry("C", 11, "WIDTH", 220.0),
                          sheet::entry("C", 13, "WIDTH", 30.0), sheet::entry("C", 1, "LINER", true),
                          sheet::entry("C", 6, "LINER", true), sheet::entry("C", 12, "LINER", true),
                          sheet::entry("R", 1, "LINEB", true)});
  t.rows = sheet::rowsOf(std::move(rows));
  return t;
}

// Each of the three headings has seven cells, because the value rows and the format entries
// address columns by fixed number. A caption that is not wanted is blanked, not removed.
SheetTable lensValuesBlock(const SheetValues& v) {
  const config::Edition installed = config::edition();
  std::vector<Array> rows;
  const std::string centre = twoLines(text(84)), edge = twoLines(text(102));
  if (!installed.showsMinimumCentre())
    rows.push_back({"", text(14), text(9), "", "", edge, text(6)});
  else if (!installed.sheetShowsBaseCurve())
    rows.push_back({"", text(14), text(9), "", centre, edge, ""});
  else
    rows.push_back({"", text(14), text(9), "", centre, edge, text(6)});
  // Blanks the caption alone; whether base curve values are printed is decided for each side by
  // sheetShowsBaseCurve. It has to follow the choice of heading, since it overwrites a cell of
  // that row.
  if (sheet::hidesBaseCurveCaption(v.installed)) rows[0][6] = "";
  for (bool right : {true, false}) {
    const Value side = memberByName(v.order, right ? "oSideR" : "oSideL");
    Array row(7, Value(""));
    row[0] = text(right ? 7004 : 7005);
    if (memberFlag(side, "lOrder")) {
      // The caption beside the diameter depends on the third diameter: 114 when it is zero,
      // otherwise 11.
      row[1] = text(memberNumber(side, "nDM3") == 0 ? 114 : 11);
      row[2] = diameterText(v, side);
      if (const double n = memberNumber(side, "nMinCtr"); n != 0) row[4] = sheet::trimmed(n, 4, 1);
      if (const double n = memberNumber(side, "nMinEdg"); n != 0) row[5] = sheet::trimmed(n, 4, 1);
      // A hidden base curve column holds no value to run into its neighbour.
      if (const double n = memberNumber(side, "nBasCurv"); n != 0 && installed.sheetShowsBaseCurve())
        row[6] = sheet::trimmed(n, 5, 2);
    }
    rows.push_back(std::move(row));
  }
  SheetTable t;
  t.defaults = sheet::defaults("10.Arial", 50, 160, "R", "M");
  Array formats = {sheet::entry("R", 1, "FONT", "8.Arial"), sheet::entry("C", 1, "FONT", "8.Arial"),
                   sheet::entry("C", 1, "WIDTH", 60.0), sheet::entry("C", 2, "ALIGNV", "L"),
                   sheet::entry("C", 3, "ALIGNV", "L"), sheet::entry("C", 4, "WIDTH", 60.0),
                   // The captions take two lines.
                   sheet::entry("R", 1, "HEIGHT", 80.0), sheet::entry("C", 1, "LINER", true),
                   sheet::entry("R", 1, "LINEB", true)};
  // The unused last column shrinks to a sliver instead of going, which keeps the rows at seven
  // cells.
  if (!installed.sheetShowsBaseCurve()) formats.push_back(sheet::entry("C", 7, "WIDTH", 2.0));
  t.formats = Value::newArray(std::move(formats));
  t.rows = sheet::rowsOf(std::move(rows));
  return t;
}

}  // namespace orv::print
