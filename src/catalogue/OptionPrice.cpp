#include "catalogue/OptionPrice.h"

#include <array>

#include "catalogue/CatalogueRows.h"
#include "catalogue/CatalogueSql.h"
#include "catalogue/LensPrice.h"
#include "catalogue/LensProductEdition.h"
#include "catalogue/ProductCodes.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::catalogue {

using data::RecordRow;
using data::RecordValue;
using platform::Array;
using platform::Value;

namespace {

// One character each, blanks trimmed: a blank DBF field and an empty SQL
// cell are the same "no condition". Views of the row's own texts.
struct Conditions {
  std::string_view group, kind, mineral, plastic, polycarb;
};

bool fits(const Conditions& c, const std::string& material, bool singleVision, bool spherical) {
  if ((c.group == "1" && !singleVision) || (c.group == "2" && singleVision)) return false;
  if ((c.kind == "1" && spherical) || (c.kind == "2" && !spherical)) return false;
  const std::string_view* allowed = material == "1"   ? &c.mineral
                                    : material == "2" ? &c.plastic
                                    : material == "3" ? &c.polycarb
                                                      : nullptr;
  return !allowed || *allowed == "1";
}

// How many conditions narrow the row: a lens group, a sphere/cylinder kind,
// a material left out.
int narrowing(const Conditions& c) {
  const auto set = [](std::string_view v) { return v == "1" || v == "2"; };
  return set(c.group) + set(c.kind) + !(c.mineral == "1" && c.plastic == "1" && c.polycarb == "1");
}

// The conditions in key order, one character each (blank for none).
struct ConditionKey {
  char c[5];
  std::string_view text() const { return {c, sizeof c}; }
};
ConditionKey keyOf(const Conditions& c) {
  ConditionKey key{};
  std::size_t k = 0;
  for (std::string_view v : {c.kind, c.group, c.mineral, c.plastic, c.polycarb})
    key.c[k++] = v.empty() ? ' ' : v.front();
  return key;
}

// The row of one lens code that prices the lens, -1 when none fits; each
// row's conditions (conditionsOf(i)) read as the walk comes to it. Where
// several fit, the narrowest wins (a row written for multifocal lenses
// before the general one), then the lower in key order: neither store keeps
// the file's order (the SQL key is the conditions), so the choice must not
// depend on it.
template <class ConditionsOf>
long chooseOptionRow(std::size_t count, const ConditionsOf& conditionsOf, const std::string& material,
                     bool singleVision, bool spherical) {
  long best = -1;
  int bestNarrowing = 0;
  ConditionKey bestKey{};
  for (std::size_t i = 0; i < count; ++i) {
    const Conditions c = conditionsOf(i);
    if (!fits(c, material, singleVision, spherical)) continue;
    const int n = narrowing(c);
    const ConditionKey key = keyOf(c);
    if (best >= 0 && (n < bestNarrowing || (n == bestNarrowing && key.text() >= bestKey.text()))) continue;
    best = static_cast<long>(i);
    bestNarrowing = n;
    bestKey = key;
  }
  return best;
}

// Both stores try the lens's own rows, then those for every lens.
std::vector<std::string> lensKeys(const std::string& lens) {
  return {platform::padR(lens, 6), std::string(6, ' ')};
}

Array zeroRow() { return Array(6, Value(0.0)); }

bool missingPrice(bool* priceMissing) {
  if (priceMissing) *priceMissing = true;
  return false;
}

// The frame price of an info memo: its INFO entry is a list of its own.
double framePrice(const std::string& info, bool replacement) {
  const config::Memofield outer(info);
  const config::Memofield inner(outer.getString("INFO"), ";", "#");
  return platform::leadingNumber(inner.getString(replacement ? "REPLACEPRICE" : "PRICE"));
}

// The edition JQX describes its frames itself; the description is kept when
// that function is not there.
std::string editionFrameText(const std::string& supplier, const std::string& frame,
                             const std::string& reference, bool replacement) {
  const config::Settings ini = config::lensSettings();
  if (!ini || !describesFramesByFunction(config::edition(ini))) return reference;
  const platform::EvalResult r = platform::functions().call(
      "JQX_GETFRAMEDESCR",
      {Value(supplier), Value(frame), Value(reference), Value(), Value(), Value(replacement)});
  return r.ok() && r.value.isText() ? r.value.text() : reference;
}

bool frameResult(const std::string& supplier, const std::string& frame, const std::string& reference,
                 const std::string& info, bool replacement, std::string& description, Array& prices) {
  description = editionFrameText(supplier, frame, reference, replacement);
  prices[0] = Value(framePrice(info, replacement));
  return true;
}

}  // namespace

bool GETOPTIONPRICE_DBF_ZU6(const std::string& supplier, const std::string& code, const std::string& lens,
                            const std::string& material, bool singleVision, bool spherical, Array& prices,
                            bool* priceMissing) {
  prices = zeroRow();
  if (priceMissing) *priceMissing = false;
  std::string option = platform::padR(code, 6);
  if (isColourCode(code)) {
    const CatalogueRows colour("COLOR", supplier + platform::padR(code, 3));
    if (!colour.empty()) option = colour.text(0, "OPTCODE");
  }
  for (const std::string& lensKey : lensKeys(lens)) {
    const CatalogueRows rows("OPTPRICE", supplier + option + lensKey);
    const std::size_t group = rows.column("LGROUP"), kind = rows.column("SPHTOR"),
                      mineral = rows.column("MINERAL"), plastic = rows.column("PLASTIC"),
                      polycarb = rows.column("POLYCARB");
    const auto conditionsOf = [&](std::size_t i) {
      const auto field = [&](std::size_t column) { return platform::allTrimView(rows.text(i, column)); };
      return Conditions{field(group), field(kind), field(mineral), field(plastic), field(polycarb)};
    };
    const long row = chooseOptionRow(rows.size(), conditionsOf, material, singleVision, spherical);
    if (row < 0) continue;
    // The row that applies gives no price: the every-lens rows do not stand in.
    if (!hasPrice(rows.text(static_cast<std::size_t>(row), "PRICE1"))) return missingPrice(priceMissing);
    prices = priceRow("OPTPRICE", rows, static_cast<std::size_t>(row));
    return true;
  }
  return false;
}

bool GETOPTIONPRICE_SQL(const std::string& supplier, const std::string& code, const std::string& lens,
                        const std::string& material, bool singleVision, bool spherical, double& price,
                        std::shared_ptr<data::SQL_Connection> connection, bool* priceMissing) {
  price = 0;
  if (priceMissing) *priceMissing = false;
  connection = catalogueConnection(connection);
  std::string option = platform::padR(code, 6);
  if (isColourCode(code)) {
    const data::RecordRows colour =
        catalogueRows(connection, "SELECT OPTCODE FROM zu6_color WHERE suppcode = ? AND COLCODE = ?",
                      {supplier, platform::padR(code, 3)});
    if (!colour.empty()) option = platform::padR(cellText(colour[0], 0), 6);
  }
  for (const std::string& lensKey : lensKeys(lens)) {
    const data::RecordRows rows =
        catalogueRows(connection,
                      "SELECT LGROUP, SPHTOR, MINERAL, PLASTIC, POLYCARB, PRICE1 FROM zu6_optprice "
                      "WHERE suppcode = ? AND OPTCODE = ? AND LENSCODE = ?",
                      {supplier, option, lensKey});
    // The cells as text, so the conditions can view them.
    std::vector<std::array<std::string, 5>> texts;
    for (const RecordRow& r : rows)
      texts.push_back({cellText(r, 0), cellText(r, 1), cellText(r, 2), cellText(r, 3), cellText(r, 4)});
    const auto conditionsOf = [&](std::size_t i) {
      const std::array<std::string, 5>& t = texts[i];
      using platform::allTrimView;
      return Conditions{allTrimView(t[0]), allTrimView(t[1]), allTrimView(t[2]), allTrimView(t[3]),
                        allTrimView(t[4])};
    };
    const long row = chooseOptionRow(rows.size(), conditionsOf, material, singleVision, spherical);
    if (row < 0) continue;
    if (!hasPrice(cellText(rows[static_cast<std::size_t>(row)], 5))) return missingPrice(priceMissing);
    price = cellNumber(rows[static_cast<std::size_t>(row)], 5) / 100;
    return true;
  }
  return false;
}

bool GETFRAMEPRICE_DBF_ZU6(const std::string& supplier, const std::string& frame, std::string& description,
                           std::string& second, Array& prices, bool replacement) {
  prices = zeroRow();
  description.clear();
  second.clear();
  // The seek finds any frame number that begins with the one asked for;
  // only the whole number is that frame (the SQL store compares it whole).
  const CatalogueRows rows("PRODFRAME", supplier + frame);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (platform::trimRight(rows.text(i, "FRAMENO")) == platform::trimRight(frame))
      return frameResult(supplier, frame, rows.text(i, "FREFERENCE"), rows.text(i, "INFO"), replacement,
                         description, prices);
  return false;
}

bool GETFRAMEPRICE_SQL_ZU6(const std::string& supplier, const std::string& frame, std::string& description,
                           std::string& second, Array& prices, bool replacement,
                           const std::shared_ptr<data::SQL_Connection>& connection) {
  prices = zeroRow();
  description.clear();
  second.clear();
  const data::RecordRows rows = catalogueRows(catalogueConnection(connection),
                                              "SELECT FREFERENCE, INFO FROM zu6_frame WHERE suppcode = ? AND "
                                              "FRAMENO = ? ORDER BY FRAMENOX, ITEMNO, RECTYPE",
                                              {supplier, frame});
  if (rows.empty()) return false;
  return frameResult(supplier, frame, cellText(rows[0], 0), cellText(rows[0], 1), replacement, description,
                     prices);
}

void registerOptionPriceFunctions(platform::FunctionRegistry& r) {
  // oConnection is accepted; the SQL lookups read over oSQLConnection.
  r.bind("GETOPTIONPRICE_SQL",
         [](const std::string& supplier, const std::string& code, const std::string& lens,
            const std::string& material, bool singleVision, bool spherical, double* price, const Value&) {
           double p = 0;
           const bool found = GETOPTIONPRICE_SQL(supplier, code, lens, material, singleVision, spherical, p);
           *price = p;
           return found;
         },
         {"cSupplier",
          "cCode",
          "cLens",
          {"cMaterial", ""},
          {"lSingleVision", false},
          {"lSpherical", false},
          "nPrice",
          "oConnection"});
  // An empty replacement flag counts as false.
  r.bind("GETFRAMEPRICE_DBF_ZU6",
         [](const std::string& supplier, const std::string& frame, std::string* description,
            std::string* second, Array* prices, const Value& replacement) {
           return GETFRAMEPRICE_DBF_ZU6(supplier, frame, *description, *second, *prices,
                                        replacement.isLogical() && replacement.logical());
         },
         {"cSupplier", "cFrame", "cDescr", "cText", "aPrices", {"lReplace", false}});
  r.bind("GETFRAMEPRICE_SQL_ZU6",
         [](const std::string& supplier, const std::string& frame, std::string* description,
            std::string* second, Array* prices, const Value& replacement, const Value&) {
           return GETFRAMEPRICE_SQL_ZU6(supplier, frame, *description, *second, *prices,
                                        replacement.isLogical() && replacement.logical());
         },
         {"cSupplier", "cFrame", "cDescr", "cText", "aPrices", {"lReplace", false}, "oConnection"});
}

}  // namespace orv::catalogue
