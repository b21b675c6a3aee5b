#include "catalogue/OptionPrice.h"

#include "catalogue/CatalogueRows.h"
#include "catalogue/CatalogueSql.h"
#include "catalogue/LensPrice.h"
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

struct Conditions {
  std::string group, kind, mineral, plastic, polycarb;
};

bool fits(const Conditions& c, const std::string& material, bool singleVision, bool spherical) {
  if ((c.group == "1" && !singleVision) || (c.group == "2" && singleVision)) return false;
  if ((c.kind == "1" && spherical) || (c.kind == "2" && !spherical)) return false;
  const std::string* allowed = material == "1"   ? &c.mineral
                               : material == "2" ? &c.plastic
                               : material == "3" ? &c.polycarb
                                                 : nullptr;
  return !allowed || *allowed == "1";
}

// Both stores try the lens's own rows, then those for every lens.
std::vector<std::string> lensKeys(const std::string& lens) {
  return {platform::padR(lens, 6), std::string(6, ' ')};
}

bool isColourCode(const std::string& code) { return platform::trimRight(code).size() <= 3; }

Array zeroRow() { return Array(6, Value(0.0)); }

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
  if (!ini || ini.text("CONFIGURATION", "TYPE") != "JQX") return reference;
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
                            const std::string& material, bool singleVision, bool spherical, Array& prices) {
  prices = zeroRow();
  std::string option = platform::padR(code, 6);
  if (isColourCode(code)) {
    const CatalogueRows colour("COLOR", supplier + platform::padR(code, 3));
    if (!colour.empty()) option = colour.text(0, "OPTCODE");
  }
  for (const std::string& lensKey : lensKeys(lens)) {
    const CatalogueRows rows("OPTPRICE", supplier + option + lensKey);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Conditions c{rows.text(i, "LGROUP"), rows.text(i, "SPHTOR"), rows.text(i, "MINERAL"),
                         rows.text(i, "PLASTIC"), rows.text(i, "POLYCARB")};
      if (!fits(c, material, singleVision, spherical)) continue;
      prices = priceRow("OPTPRICE", rows, i);
      return true;
    }
  }
  return false;
}

bool GETOPTIONPRICE_SQL(const std::string& supplier, const std::string& code, const std::string& lens,
                        const std::string& material, bool singleVision, bool spherical, double& price,
                        std::shared_ptr<data::SQL_Connection> connection) {
  price = 0;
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
                      "WHERE suppcode = ? AND OPTCODE = ? AND LENSCODE = ? ORDER BY SPHTOR, LGROUP, MINERAL, "
                      "PLASTIC, POLYCARB",
                      {supplier, option, lensKey});
    for (const RecordRow& r : rows) {
      const Conditions c{cellText(r, 0), cellText(r, 1), cellText(r, 2), cellText(r, 3), cellText(r, 4)};
      if (!fits(c, material, singleVision, spherical)) continue;
      price = cellNumber(r, 5) / 100;
      return true;
    }
  }
  return false;
}

bool GETFRAMEPRICE_DBF_ZU6(const std::string& supplier, const std::string& frame, std::string& description,
                           std::string& second, Array& prices, bool replacement) {
  prices = zeroRow();
  description.clear();
  second.clear();
  const CatalogueRows rows("PRODFRAME", supplier + frame);
  if (rows.empty()) return false;
  return frameResult(supplier, frame, rows.text(0, "FREFERENCE"), rows.text(0, "INFO"), replacement,
                     description, prices);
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
