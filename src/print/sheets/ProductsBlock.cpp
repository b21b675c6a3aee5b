/*
 * Builds the product table of the sheet and, for every kind but "C", the remark line that goes
 * with it. productsBlock makes one Products helper per call, and both layouts fetch codes and
 * texts through it, so the first failed catalogue look-up stays in the helper until the table is
 * finished and is then handed out. Kind "C" sets the ordered lens beside the comparison lens for
 * each side; the other kinds list one product per row, right beside left. With stored texts no
 * description is looked up in the catalogue.
 */
#include <optional>

#include "catalogue/ProductCodes.h"
#include "catalogue/ProductTexts.h"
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
using sheet::element;
using sheet::text;

namespace {

// Anything but a text gives "", because the elements read here may be missing or of another type.
std::string asText(const Value& v) { return v.isText() ? v.text() : std::string(); }
bool blank(const std::string& s) { return platform::allTrim(s).empty(); }

// Holds the sheet values by reference, so it must not outlive them; productsBlock keeps it on its
// stack for one call. Side index 0 is right and 1 is left, while element() counts from 1, hence
// the s + 1 in comparison().
struct Products {
  const SheetValues& v;
  std::string supplier;
  Value sides[2];
  bool hideCto;
  // The words of the first description its catalogue's index could not give.
  mutable std::string error;

  explicit Products(const SheetValues& values)
      : v(values),
        supplier(memberText(values.order, "cSupplier")),
        sides{memberByName(values.order, "oSideR"), memberByName(values.order, "oSideL")},
        hideCto(config::lensSettings().logical("PRODUCT", "HIDECTO", false)) {}

  // A blank code gives a blank text without a look-up, so a side lacking a component needs no test
  // by the caller. singleVision and material only receive results that are not used here.
  std::string productText(const std::string& code, const char* kind) const {
    if (blank(code)) return "";
    bool singleVision = false;
    std::string material, why;
    std::string text =
        catalogue::GETPRODTEXT_ZU6(supplier, code, kind, singleVision, material, v.connection, &why);
    // The first reason is kept: later failures do not overwrite it. The member is mutable because
    // the look-ups are const.
    if (error.empty()) error = why;
    return text;
  }
  // A side without a code list gives "", which productText then turns into a blank text.
  std::string component(int s, const std::string& type) const {
    const Value codes = memberByName(sides[s], "aCode");
    if (!codes.isArray() || !codes.array()) return "";
    return asText(catalogue::GETPRODUCTCODE(type, *codes.array(), std::nullopt));
  }
  // The lens code is the first element of the first entry in the side's code list.
  std::string lensCode(int s) const {
    return asText(element(element(memberByName(sides[s], "aCode"), 1), 1));
  }
  std::string storedText(int s) const { return asText(element(memberByName(sides[s], "aProdText"), 1)); }
  bool fictive(int s) const {
    const Value individual = memberByName(v.order, "oIndividual");
    return memberText(memberByName(individual, s == 0 ? "oSideR" : "oSideL"), "cFictiv") == "1";
  }
  // Per side {lens code, CTO code} of the comparison lens.
  std::string comparison(int s, size_t i) const { return asText(element(element(v.comparison, s + 1), i)); }
};

// Exactly 25 characters, then without its blanks.
std::string cut(const std::string& s) { return platform::allTrim(platform::padR(s, 25).substr(0, 25)); }

// Columns 1 and 2 are the right side's ordered and comparison lens, columns 3 and 4 the left
// side's. Without a comparison columns 2 and 4 stay empty but keep their place.
SheetTable calculationLayout(const Products& p) {
  const SheetValues& v = p.v;
  const bool stored = v.storedTexts;
  const bool compared = !sheet::isEmptyList(v.comparison);
  std::vector<Array> rows = {{text(7002), "", text(7003), ""},
                             {text(7118), text(7119), text(7118), text(7119)}};
  // The cells start as empty texts, not NIL, since the test for the CTO row calls text() on all
  // four, also on those no branch filled.
  Array lens(4, Value("")), cto(4, Value(""));
  for (int s = 0; s < 2; ++s) {
    // The ordered lens goes to index 0 or 2 and its comparison one further: for the left side, s =
    // 1, that is 2 and 3.
    const std::size_t at = 2 * static_cast<std::size_t>(s);
    if (stored) {
      lens[at] = p.storedText(s);
      cto[at] = memberFlag(p.sides[s], "lCTO") ? "CTO" : "";
      if (compared) {
        // The same lens on both halves reuses the order's stored text; otherwise the text comes
        // from the second element of the side's comparison texts. Both codes are trimmed so that
        // padding does not make them differ.
        if (platform::allTrim(p.comparison(s, 1)) == platform::allTrim(p.lensCode(s)))
          lens[at + 1] = p.storedText(s);
        else
          lens[at + 1] = asText(element(element(v.comparisonTexts, s + 1), 2));
        cto[at + 1] = p.comparison(s, 2);
      }
    } else {
      lens[at] = cut(p.productText(p.lensCode(s), "L"));
      if (!p.hideCto) cto[at] = cut(p.productText(p.component(s, "CTO"), "O"));
      if (compared) {
        lens[at + 1] = cut(p.productText(p.comparison(s, 1), "L"));
        cto[at + 1] = cut(p.productText(p.comparison(s, 2), "O"));
      }
    }
  }
  rows.push_back(lens);
  // With stored texts the CTO row is kept even when blank; with catalogue texts it appears only if
  // one of the four cells has something to print.
  if (stored || !blank(cto[0].text() + cto[2].text()) || !blank(cto[1].text()) || !blank(cto[3].text()))
    rows.push_back(cto);
  if (!sheet::isEmptyList(v.results) && v.resultValues) {
    Array row(4, Value(""));
    // lensNo 1 is the ordered lens and 2 the comparison. Elements 28 to 30 of a result each hold
    // one entry per side, joined into one cell: "A", 65 and 70 give "A 65/70", and a third value
    // of 0 leaves "A 65".
    const auto value = [&](size_t lensNo, size_t side) {
      const Value r = element(v.results, lensNo);
      const auto at = [&](size_t e) { return element(element(r, e), side); };
      std::string s = asText(at(28)) + " " + sheet::width(sheet::numberAt(element(r, 29), side), 2, 0);
      if (const double e30 = sheet::numberAt(element(r, 30), side); e30 > 0)
        s += "/" + sheet::width(e30, 2, 0);
      return s;
    };
    row[0] = value(1, 1);
    row[2] = value(1, 2);
    if (compared) {
      row[1] = value(2, 1);
      row[3] = value(2, 2);
    }
    rows.push_back(row);
  }
  // The two side captions each span two columns. Column 3 has a line at its right, which is
  // switched off in row 1 because the left caption runs across it.
  Array formats = {sheet::entry("R", 1, "FONT", "10.Arial Fett"),
                   sheet::entry("R", 2, "FONT", "8.Arial"),
                   sheet::cellEntry(1, 1, "CCOLS", 2.0),
                   sheet::cellEntry(1, 3, "CCOLS", 2.0),
                   sheet::cellEntry(1, 3, "LINER", false),
                   sheet::entry("R", 2, "LINEB", true),
                   sheet::entry("C", 1, "LINER", true),
                   sheet::entry("C", 2, "LINER", true),
                   sheet::entry("C", 3, "LINER", true)};
  if (const std::string remark = memberText(v.order, "cRemark"); !remark.empty()) {
    rows.push_back({"", "", "", ""});
    rows.push_back({remark, "", "", ""});
    // Taken after both rows were added, so n is the remark's row and n - 1 the empty row above it.
    // With two heading rows, a lens row and a CTO row these are 6 and 5.
    const double n = static_cast<double>(rows.size());
    formats.push_back(sheet::cellEntry(n - 1, 1, "CCOLS", 4.0));
    formats.push_back(sheet::cellEntry(n, 1, "CCOLS", 4.0));
    formats.push_back(sheet::cellEntry(n - 1, 1, "LINER", false));
    formats.push_back(sheet::cellEntry(n, 1, "LINER", false));
  }
  SheetTable t;
  t.defaults = sheet::defaults("10.Arial", 50, 450, "L", "M");
  t.formats = Value::newArray(std::move(formats));
  t.rows = sheet::rowsOf(std::move(rows));
  return t;
}

// One table row before it is laid out, index 0 right and 1 left. Only the texts decide whether it
// is empty: a code without a text on either side does not keep the line.
struct Line {
  std::string code[2], text[2];
  bool empty() const { return blank(text[0] + text[1]); }
};

// Collects the lines first and lays them out afterwards, so the choice between three and five
// columns does not touch the choice of products. The remark is no row here but leaves through
// remarkLine.
SheetTable orderLayout(const Products& p, std::string& remarkLine) {
  const SheetValues& v = p.v;
  const bool stored = v.storedTexts;
  std::vector<Line> lines;
  const auto add = [&](const Line& l, bool always) {
    if (always || !l.empty()) lines.push_back(l);
  };
  const auto option = [&](const std::string& type, const char* kind) {
    Line l;
    for (int s = 0; s < 2; ++s) {
      l.code[s] = p.component(s, type);
      l.text[s] = p.productText(l.code[s], kind);
    }
    return l;
  };
  // Both lines are added unconditionally, so the CTO row is there even if neither side has the
  // flag.
  if (stored) {
    Line lens, cto;
    for (int s = 0; s < 2; ++s) {
      lens.code[s] = p.lensCode(s);
      lens.text[s] = p.storedText(s);
      if (memberFlag(p.sides[s], "lCTO")) cto.code[s] = cto.text[s] = "CTO";
    }
    add(lens, true);
    add(cto, true);
  } else {
    Line lens;
    for (int s = 0; s < 2; ++s) {
      lens.code[s] = p.lensCode(s);
      lens.text[s] = p.productText(lens.code[s], "L");
      if (p.fictive(s)) lens.text[s] += " (" + text(10252) + ")";
    }
    add(lens, true);
    add(option("TINT", "C"), false);
    add(option("COAT", "O"), false);
    // Hard coating and UV share one line. Texts "Hard" and "UV" give "Hard / UV" under the hard
    // coating's code; the UV code is shown only when the hard coating has no text.
    Line hardUv;
    for (int s = 0; s < 2; ++s) {
      const std::string hard = p.component(s, "HARD"), uv = p.component(s, "UV");
      const std::string hardText = platform::allTrim(p.productText(hard, "O"));
      const std::string uvText = platform::allTrim(p.productText(uv, "O"));
      if (hardText.empty() && uvText.empty()) continue;
      if (hardText.empty()) {
        hardUv.text[s] = uvText;
        hardUv.code[s] = uv;
      } else {
        hardUv.text[s] = uvText.empty() ? hardText : hardText + " / " + uvText;
        hardUv.code[s] = hard;
      }
    }
    add(hardUv, false);
    if (!p.hideCto) add(option("CTO", "O"), false);
    if (memberText(v.order, "cRecType") == "E" && sheet::listsAtelier(v.installed)) {
      Line atelier;
      atelier.text[0] = atelier.text[1] = "Atelier";
      add(atelier, true);
    }
    // The add-on type is the list's second element: a shorter list has none.
    if (v.addOns.size() >= 2) add(option(v.addOns[1], "O"), false);
  }
  // One marked side is enough for the line; the other side's cell then stays blank.
  Line control;
  bool marked = false;
  for (int s = 0; s < 2; ++s) {
    const std::string c = memberText(p.sides[s], "cControl");
    if (!c.empty() && c[0] == '1') {
      control.text[s] = text(4);
      marked = true;
    }
  }
  if (marked) add(control, true);
  lines.emplace_back();  // the closing line

  std::vector<Array> rows;
  Array formats;
  if (v.codeColumns) {
    rows.push_back({text(7002), "", "", text(7003), ""});
    for (const Line& l : lines) rows.push_back({l.code[0], l.text[0], "", l.code[1], l.text[1]});
    formats = {sheet::entry("R", 1, "FONT", "10.Arial Fett"), sheet::entry("C", 1, "WIDTH", 180.0),
               sheet::entry("C", 3, "WIDTH", 50.0),           sheet::entry("C", 4, "WIDTH", 180.0),
               sheet::cellEntry(1, 1, "LINEB", true),         sheet::cellEntry(1, 2, "LINEB", true),
               sheet::cellEntry(1, 4, "LINEB", true),         sheet::cellEntry(1, 5, "LINEB", true)};
  } else {
    rows.push_back({text(7002), "", text(7003)});
    for (const Line& l : lines) rows.push_back({l.text[0], "", l.text[1]});
    formats = {sheet::entry("R", 1, "FONT", "10.Arial Fett"), sheet::entry("C", 2, "WIDTH", 50.0),
               sheet::cellEntry(1, 1, "LINEB", true), sheet::cellEntry(1, 3, "LINEB", true)};
  }
  // rows.size() is the number of the closing line, the last row, so this must follow the row loop.
  // With three product lines it is row 5: heading, three lines, closing line.
  formats.push_back(sheet::cellEntry(static_cast<double>(rows.size()), 1, "CCOLS", 3.0));
  const std::string remark = memberText(v.order, "cRemark");
  // With the caption the line is not empty even when the order has no remark, so emptiness does
  // not tell whether there is one.
  remarkLine =
      sheet::captionsRemark(config::edition()) ? text(7001) + ": " + remark : platform::allTrim(remark);
  SheetTable t;
  // A side is 850 wide in both forms: as one column, or as 180 for the code and 670 for the text.
  t.defaults = sheet::defaults("10.Arial", 50, v.codeColumns ? 670 : 850, "L", "M");
  t.formats = Value::newArray(std::move(formats));
  t.rows = sheet::rowsOf(std::move(rows));
  return t;
}

}  // namespace

// remarkLine is cleared first because the calculation layout puts the remark into its table and
// would leave an older text standing. The error is copied only after the layout has run, as the
// look-ups happen there; "" means none failed.
SheetTable productsBlock(const SheetValues& v, std::string& remarkLine, std::string* error) {
  const Products p(v);
  remarkLine.clear();
  SheetTable t = v.kind == "C" ? calculationLayout(p) : orderLayout(p, remarkLine);
  if (error) *error = p.error;
  return t;
}

}  // namespace orv::print
