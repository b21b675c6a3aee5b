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

double twoDigits(std::string_view diameter) { return platform::leadingNumber(diameter.substr(0, 2)); }

std::string ownPriceKey(bool lens, const CatalogueRows& rows, std::size_t row) {
  auto field = [&](const char* name) { return rows.text(row, name); };
  if (lens)
    return lensOwnPriceKey(field("LENSCODE"), field("DIAM"), field("PGSPH"), field("PGTOR"),
                           ownPricesPerDiameter());
  return optionOwnPriceKey({field("OPTCODE"), field("LENSCODE"), field("SPHTOR"), field("LGROUP"),
                            field("MINERAL"), field("PLASTIC"), field("POLYCARB"), field("TRIVEX")});
}

struct LensPriceChoice {
  long row = -1;
  bool substituted = false, baseGroup = false;
};

// The DBF walk, shared by both stores so they choose one row: the range of
// the wanted diameter (else the next larger), its exact price diameter
// (else all with its first two digits), the first row covering sphere and
// cylinder, else the first covering the caller's base cylinder group. The
// rows are read as the walk comes to them, in the DBF index order: Ranges
// and Prices give size() and diameter(i) (four characters), Prices also
// sphereGroup(i) and cylinderGroup(i).
template <class Ranges, class Prices>
LensPriceChoice chooseLensPrice(const Ranges& ranges, const Prices& rows, const std::string& diameter,
                                double sphere, double cylinder, const Array& cylinderGroups) {
  LensPriceChoice choice;
  // The delivery range: the wanted diameter, else the next larger one.
  std::string rangeDiameter;
  for (std::size_t i = 0; i < ranges.size(); ++i)
    if (ranges.diameter(i).starts_with(diameter)) {
      rangeDiameter = ranges.diameter(i).substr(0, 4);
      break;
    }
  if (rangeDiameter.empty()) {
    choice.substituted = true;
    const double wanted = twoDigits(diameter);
    for (std::size_t i = 0; i < ranges.size(); ++i)
      if (twoDigits(ranges.diameter(i)) >= wanted) {
        rangeDiameter = ranges.diameter(i).substr(0, 4);
        break;
      }
    if (rangeDiameter.empty()) return choice;
  }

  // The exact diameter when the lens has prices for it, else every price
  // diameter with the same first two digits.
  bool exact = false;
  for (std::size_t i = 0; i < rows.size() && !exact; ++i) exact = rows.diameter(i) == rangeDiameter;
  const std::string_view prefix =
      exact ? std::string_view(rangeDiameter) : std::string_view(rangeDiameter).substr(0, 2);
  auto inScope = [&](std::size_t i) {
    const std::string_view d = rows.diameter(i);
    return exact ? d == prefix : d.substr(0, 2) == prefix;
  };
  const double size = std::fabs(sphere);
  auto firstCovering = [&](double cyl) -> long {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (inScope(i) && size <= rows.sphereGroup(i) && cyl <= rows.cylinderGroup(i))
        return static_cast<long>(i);
    return -1;
  };

  choice.row = firstCovering(cylinder);
  if (choice.row < 0 && !cylinderGroups.empty()) {
    const double baseGroup = cylinderGroups.front().number();
    if (exact && baseGroup == 0) return choice;
    choice.row = firstCovering(baseGroup);
    choice.baseGroup = choice.row >= 0;
  }
  return choice;
}

// The catalogue table's rows as the walk reads them, fields by position.
struct DbfDiameters {
  const CatalogueRows& rows;
  std::size_t diam = rows.column("DIAM");
  std::size_t size() const { return rows.size(); }
  std::string_view diameter(std::size_t i) const { return rows.text(i, diam); }
};
struct DbfPrices : DbfDiameters {
  std::size_t sph = rows.column("PGSPH"), tor = rows.column("PGTOR");
  double sphereGroup(std::size_t i) const { return platform::leadingNumber(rows.text(i, sph)); }
  double cylinderGroup(std::size_t i) const { return platform::leadingNumber(rows.text(i, tor)); }
};

// The zu6_ rows: the diameter in column 0, padded as the DBF field holds it.
struct SqlDiameters {
  const data::RecordRows& rows;
  std::vector<std::string> padded = [this] {
    std::vector<std::string> out;
    for (const data::RecordRow& r : rows) out.push_back(platform::padR(cellText(r, 0), 4));
    return out;
  }();
  std::size_t size() const { return rows.size(); }
  std::string_view diameter(std::size_t i) const { return padded[i]; }
};
struct SqlPrices : SqlDiameters {
  double sphereGroup(std::size_t i) const { return cellNumber(rows[i], 1); }
  double cylinderGroup(std::size_t i) const { return cellNumber(rows[i], 2); }
};

// The chosen row gives no price (its first price is blank; "0000000" is
// 0.00): no other row stands in for it.
bool noPrice(const std::string& firstPrice, bool* priceMissing) {
  const bool missing = !hasPrice(firstPrice);
  if (priceMissing) *priceMissing = missing;
  return missing;
}

}  // namespace

std::string DECRYPTPRICE(const std::string& stored) { return DECRYPTVALUEPRICE(stored); }

bool hasPrice(const std::string& stored) { return !platform::allTrim(stored).empty(); }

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
                          const Array& cylinderGroups, bool& baseGroupUsed, Array& prices, Array& balance,
                          bool* priceMissing) {
  prices = Array(6, Value(0.0));
  if (priceMissing) *priceMissing = false;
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

  const CatalogueRows ranges("LENSRANGE", product);
  const CatalogueRows priced("LENSPRICE", product);
  const LensPriceChoice choice =
      chooseLensPrice(DbfDiameters{ranges}, DbfPrices{{priced}}, diameter, sphere, cylinder, cylinderGroups);
  diameterSubstituted = choice.substituted;
  if (choice.row < 0 || noPrice(priced.text(static_cast<std::size_t>(choice.row), "PRICE1"), priceMissing))
    return false;
  baseGroupUsed = choice.baseGroup;
  prices = priceRow("LENSPRICE", priced, static_cast<std::size_t>(choice.row));
  return true;
}

}  // namespace orv::catalogue

namespace orv::catalogue {

bool GETLENSPRICE_SQL(const std::string& supplier, const std::string& lens, const std::string& diameter,
                      double sphere, double cylinder, const Array& cylinderGroups, double& price,
                      std::shared_ptr<data::SQL_Connection> connection, bool* priceMissing) {
  price = 0;
  if (priceMissing) *priceMissing = false;
  connection = catalogueConnection(connection);
  const std::vector<data::RecordValue> key{supplier, lens};
  // The DBF index orders: ranges by diameter, prices by diameter, elliptic
  // flag and the two groups (all as text).
  const data::RecordRows ranges = catalogueRows(
      connection, "SELECT DIAM FROM zu6_lensrange WHERE suppcode = ? AND LENSCODE = ? ORDER BY DIAM", key);
  const data::RecordRows priced = catalogueRows(
      connection,
      "SELECT DIAM, PGSPH, PGTOR, PRICE1 FROM zu6_lensprice WHERE suppcode = ? AND LENSCODE = ? "
      "ORDER BY DIAM, ELLIPTIC, PGSPH, PGTOR",
      key);
  const LensPriceChoice choice =
      chooseLensPrice(SqlDiameters{ranges}, SqlPrices{{priced}}, diameter, sphere, cylinder, cylinderGroups);
  if (choice.row < 0) return false;
  const data::RecordRow& row = priced[static_cast<std::size_t>(choice.row)];
  if (noPrice(cellText(row, 3), priceMissing)) return false;
  price = cellNumber(row, 3) / 100;
  return true;
}

Array cylinderGroupsSql(const std::string& supplier,
                        const std::shared_ptr<data::SQL_Connection>& connection) {
  Array groups(3, Value(0.0));
  const data::RecordRows rows = catalogueRows(
      catalogueConnection(connection), "SELECT INFOTYPE, DESCR FROM zu6_head WHERE suppcode = ?", {supplier});
  for (int i = 1; i <= 3; ++i)
    for (const data::RecordRow& r : rows)
      if (platform::allTrim(cellText(r, 0)) == std::to_string(20 + i)) {
        const double limit = platform::leadingNumber(platform::allTrim(cellText(r, 1)));
        groups[static_cast<std::size_t>(i - 1)] = Value(limit == 0 ? 99.0 : limit);
      }
  return groups;
}

void registerLensPriceFunctions(platform::FunctionRegistry& r) {
  // Positions 7, 9 and 11 mirror the DBF lookup and stay untouched;
  // oConnection is accepted, the lookup reads over oSQLConnection.
  r.bind("GETLENSPRICE_SQL",
         [](const std::string& supplier, const std::string& lens, const std::string& diameter, double sphere,
            double cylinder, const platform::Value&, const platform::Value&, const platform::Value& groups,
            const platform::Value&, double* price, const platform::Value&, const platform::Value&) {
           double p = 0;
           const Array cylinderGroups = groups.isArray() && groups.array() ? *groups.array() : Array();
           const bool found = GETLENSPRICE_SQL(supplier, lens, diameter, sphere, cylinder, cylinderGroups, p);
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
