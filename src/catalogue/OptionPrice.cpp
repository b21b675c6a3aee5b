#include "catalogue/OptionPrice.h"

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
// cell are the same "no condition".
struct Conditions {
  std::string group, kind, mineral, plastic, polycarb;
};

std::string trimmed(const std::string& v) { return platform::allTrim(v); }

bool fits(const Conditions& c, const std::string& material, bool singleVision, bool spherical) {
  if ((c.group == "1" && !singleVision) || (c.group == "2" && singleVision)) return false;
  if ((c.kind == "1" && spherical) || (c.kind == "2" && !spherical)) return false;
  const std::string* allowed = material == "1"   ? &c.mineral
                               : material == "2" ? &c.plastic
                               : material == "3" ? &c.polycarb
                                                 : nullptr;
  return !allowed || *allowed == "1";
}

// How many conditions narrow the row: a lens group, a sphere/cylinder kind,
// a material left out.
int narrowing(const Conditions& c) {
  const auto set = [](const std::string& v) { return v == "1" || v == "2"; };
  return set(c.group) + set(c.kind) + !(c.mineral == "1" && c.plastic == "1" && c.polycarb == "1");
}

// The row of one lens code that prices the lens, -1 when none fits. Where
// several fit, the narrowest wins (a row written for multifocal lenses
// before the general one), then the lower in key order: neither store keeps
// the file's order (the SQL key is the conditions), so the choice must not
// depend on it.
long chooseOptionRow(const std::vector<Conditions>& rows, const std::string& material, bool singleVision,
                     bool spherical) {
  long best = -1;
  const auto keyOf = [](const Conditions& c) {
    std::string key;
    for (const std::string* v : {&c.kind, &c.group, &c.mineral, &c.plastic, &c.polycarb})
      key += platform::padR(*v, 1);
    return key;
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!fits(rows[i], material, singleVision, spherical)) continue;
    if (best >= 0) {
      const Conditions& b = rows[static_cast<std::size_t>(best)];
      const int n = narrowing(rows[i]), m = narrowing(b);
      if (n < m || (n == m && keyOf(rows[i]) >= keyOf(b))) continue;
    }
    best = static_cast<long>(i);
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
    std::vector<Conditions> conditions;
    for (std::size_t i = 0; i < rows.size(); ++i)
      conditions.push_back({trimmed(rows.text(i, "LGROUP")), trimmed(rows.text(i, "SPHTOR")),
                            trimmed(rows.text(i, "MINERAL")), trimmed(rows.text(i, "PLASTIC")),
                            trimmed(rows.text(i, "POLYCARB"))});
    const long row = chooseOptionRow(conditions, material, singleVision, spherical);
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
    std::vector<Conditions> conditions;
    for (const RecordRow& r : rows)
      conditions.push_back({trimmed(cellText(r, 0)), trimmed(cellText(r, 1)), trimmed(cellText(r, 2)),
                            trimmed(cellText(r, 3)), trimmed(cellText(r, 4))});
    const long row = chooseOptionRow(conditions, material, singleVision, spherical);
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
