#include "catalogue/LensPrice.h"

#include <cmath>

#include "catalogue/CatalogueSql.h"
#include "catalogue/OwnPrice.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"

namespace orv::catalogue {
using config::TIniFile;

using platform::Array;
using platform::Value;

namespace {

double twoDigits(const std::string& diameter) { return platform::leadingNumber(diameter.substr(0, 2)); }

std::string ownPriceKey(bool lens, const CatalogueRows& rows, std::size_t row) {
  auto field = [&](const char* name) { return rows.text(row, name); };
  if (lens)
    return lensOwnPriceKey(field("LENSCODE"), field("DIAM"), field("PGSPH"), field("PGTOR"),
                           ownPricesPerDiameter());
  return optionOwnPriceKey({field("OPTCODE"), field("LENSCODE"), field("SPHTOR"), field("LGROUP"),
                            field("MINERAL"), field("PLASTIC"), field("POLYCARB"), field("TRIVEX")});
}

bool covers(const CatalogueRows& rows, std::size_t row, double sphere, double cylinder) {
  return std::fabs(sphere) <= rows.number(row, "PGSPH") && cylinder <= rows.number(row, "PGTOR");
}

}  // namespace

std::string DECRYPTPRICE(const std::string& stored) { return DECRYPTVALUEPRICE(stored); }

Array priceRow(const std::string& alias, const CatalogueRows& rows, std::size_t row) {
  Array prices;
  for (const char* name : {"PRICE1", "PRICE2", "PRICE3", "PRICE4", "PRICE5", "PRICE6"})
    prices.push_back(Value(rows.number(row, name) / 100));
  if (!config::priceSettings().logical("PRICING", "SINGLEPRICE", false)) return prices;
  const std::shared_ptr<TIniFile> ini = ownPriceStore();
  if (!ini) return prices;
  const bool lens = platform::upper(alias) == "LENSPRICE";
  if (const auto own = storedOwnPrice(*ini, ownPriceSection(rows.text(row, "SUPPCODE"), lens),
                                      ownPriceKey(lens, rows, row)))
    prices[1] = Value(*own);
  return prices;
}

bool GETLENSPRICE_DBF_ZU6(const std::string& supplier, const std::string& lens, const std::string& diameter,
                          double sphere, double cylinder, double /*addition*/, bool& diameterSubstituted,
                          const Array& cylinderGroups, bool& baseGroupUsed, Array& prices, Array& balance) {
  prices = Array(6, Value(0.0));
  diameterSubstituted = false;
  baseGroupUsed = false;
  // The catalogue's key widths: a code stored without its blanks (an SQL
  // column) must not reach a longer code that begins like it.
  const auto keyPart = [](const std::string& code, size_t width) {
    return code.size() < width ? code + std::string(width - code.size(), ' ') : code;
  };
  const std::string product = keyPart(supplier, 3) + keyPart(lens, 6);

  const CatalogueRows type("LENSTYPE", product);
  if (type.empty()) {
    balance = {Value(0.0), Value(0.0)};
    return false;
  }
  balance = {Value(type.number(0, "BALCONDL")), Value(type.number(0, "BALCONDC"))};

  // The delivery range: the wanted diameter, else the next larger one.
  const CatalogueRows ranges("LENSRANGE", product);
  std::string rangeDiameter;
  for (std::size_t i = 0; i < ranges.size() && rangeDiameter.empty(); ++i)
    if (ranges.text(i, "DIAM").starts_with(diameter)) rangeDiameter = ranges.text(i, "DIAM").substr(0, 4);
  if (rangeDiameter.empty()) {
    diameterSubstituted = true;
    for (std::size_t i = 0; i < ranges.size() && rangeDiameter.empty(); ++i)
      if (twoDigits(ranges.text(i, "DIAM")) >= twoDigits(diameter))
        rangeDiameter = ranges.text(i, "DIAM").substr(0, 4);
    if (rangeDiameter.empty()) return false;
  }

  const CatalogueRows priced("LENSPRICE", product);
  // The exact diameter when the lens has prices for it, else every price
  // diameter with the same first two digits.
  bool exact = false;
  for (std::size_t i = 0; i < priced.size() && !exact; ++i) exact = priced.text(i, "DIAM") == rangeDiameter;
  const std::string prefix = exact ? rangeDiameter : rangeDiameter.substr(0, 2);
  auto inScope = [&](std::size_t i) {
    const std::string& d = priced.text(i, "DIAM");
    return exact ? d == prefix : d.substr(0, 2) == prefix;
  };
  auto firstCovering = [&](double cyl) -> long {
    for (std::size_t i = 0; i < priced.size(); ++i)
      if (inScope(i) && covers(priced, i, sphere, cyl)) return static_cast<long>(i);
    return -1;
  };

  long hit = firstCovering(cylinder);
  if (hit < 0 && !cylinderGroups.empty()) {
    const double baseGroup = cylinderGroups.front().number();
    if (exact && baseGroup == 0) return false;
    hit = firstCovering(baseGroup);
    baseGroupUsed = hit >= 0;
  }
  if (hit < 0) return false;
  prices = priceRow("LENSPRICE", priced, static_cast<std::size_t>(hit));
  return true;
}

}  // namespace orv::catalogue

namespace orv::catalogue {

bool GETLENSPRICE_SQL(const std::string& supplier, const std::string& lens, const std::string& diameter,
                      double sphere, double cylinder, double& price,
                      std::shared_ptr<data::SQL_Connection> connection) {
  price = 0;
  connection = catalogueConnection(connection);
  const std::vector<data::RecordValue> key{supplier, lens};
  const data::RecordRows ranges = catalogueRows(
      connection, "SELECT DIAM FROM zu6_lensrange WHERE suppcode = ? AND LENSCODE = ? ORDER BY DIAM", key);
  std::string rangeDiameter;
  for (const data::RecordRow& r : ranges)
    if (twoDigits(cellText(r, 0)) >= twoDigits(diameter)) {
      rangeDiameter = platform::allTrim(cellText(r, 0));
      break;
    }
  if (rangeDiameter.empty()) return false;

  // The diameters that share the range's first two digits, filtered here so
  // the statement needs no text functions of one dialect.
  const std::string prefix = rangeDiameter.substr(0, 2);
  std::vector<data::RecordRow> rows;
  for (data::RecordRow& r : catalogueRows(
           connection,
           "SELECT DIAM, PGSPH, PGTOR, PRICE1 FROM zu6_lensprice WHERE suppcode = ? AND LENSCODE = ? "
           "ORDER BY DIAM, PGSPH, PGTOR",
           key))
    if (cellText(r, 0).starts_with(prefix)) rows.push_back(std::move(r));

  constexpr double kBaseGroup = 10;
  auto sphereIn = [&](const data::RecordRow& r) { return std::fabs(sphere) <= cellNumber(r, 1); };
  auto coversCylinder = [&](const data::RecordRow& r) { return sphereIn(r) && cylinder <= cellNumber(r, 2); };
  auto coversBase = [&](const data::RecordRow& r) { return sphereIn(r) && kBaseGroup <= cellNumber(r, 2); };
  auto take = [&](const data::RecordRow& r) {
    price = cellNumber(r, 3) / 100;
    return true;
  };
  for (const data::RecordRow& r : rows)
    if (platform::allTrim(cellText(r, 0)) == rangeDiameter && (coversCylinder(r) || coversBase(r)))
      return take(r);
  for (const data::RecordRow& r : rows)
    if (coversCylinder(r)) return take(r);
  for (const data::RecordRow& r : rows)
    if (coversBase(r)) return take(r);
  return false;
}

void registerLensPriceFunctions(platform::FunctionRegistry& r) {
  // Positions 7 to 9 and 11 mirror the DBF lookup and stay untouched;
  // oConnection is accepted, the lookup reads over oSQLConnection.
  r.bind("GETLENSPRICE_SQL",
         [](const std::string& supplier, const std::string& lens, const std::string& diameter, double sphere,
            double cylinder, const platform::Value&, const platform::Value&, const platform::Value&,
            const platform::Value&, double* price, const platform::Value&, const platform::Value&) {
           double p = 0;
           const bool found = GETLENSPRICE_SQL(supplier, lens, diameter, sphere, cylinder, p);
           *price = p;
           return found;
         },
         {"cSupplier",
          "cLens",
          "cDiameter",
          "nSphere",
          "nCylinder",
          {"nAddition", 0},
          "lDiamSubst",
          "aCylGroups",
          "lBaseGroup",
          "nPrice",
          "aBalance",
          "oConnection"});
}

}  // namespace orv::catalogue
