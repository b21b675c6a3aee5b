#pragma once
// Lens prices from the ZU6 catalogue in the DBF tables, and the user's own
// prices that replace the second catalogue price.
#include <memory>
#include <string>

#include "catalogue/CatalogueRows.h"
#include "platform/runtime/Value.h"

namespace orv::data {
class SQL_Connection;
}
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::catalogue {

// The stored own price deciphered: DECRYPTVALUEPRICE (catalogue/OwnPrice.h).
std::string DECRYPTPRICE(const std::string& stored);

// Six prices of a price row (hundredths / 100), value 2 replaced by the
// user's own price when own prices are on and one is stored for the row.
// alias "LENSPRICE" or "OPTPRICE" (any case) names the own-price key.
platform::Array priceRow(const std::string& alias, const CatalogueRows& rows, std::size_t row);

// A stored first price that is given: a blank one is no price (the row
// prices nothing), "0000000" a price of 0.00.
bool hasPrice(const std::string& stored);

// True when a price row covers the lens: sphere and cylinder within its
// price groups. diameter: two digits, optionally two more. cylinderGroups:
// element 1 the base cylinder group (none: no second pass). The row that
// covers the lens with a blank price gives no price: false, and priceMissing
// (when given) true.
bool GETLENSPRICE_DBF_ZU6(const std::string& supplier, const std::string& lens, const std::string& diameter,
                          double sphere, double cylinder, double addition, bool& diameterSubstituted,
                          const platform::Array& cylinderGroups, bool& baseGroupUsed, platform::Array& prices,
                          platform::Array& balance, bool* priceMissing = nullptr);

// The same question of the zu6_ tables, first price only, answered by the
// same walk over rows read in the DBF index order. connection: null for the
// program's.
bool GETLENSPRICE_SQL(const std::string& supplier, const std::string& lens, const std::string& diameter,
                      double sphere, double cylinder, const platform::Array& cylinderGroups, double& price,
                      std::shared_ptr<data::SQL_Connection> connection = nullptr,
                      bool* priceMissing = nullptr);

// The three cylinder group limits of the zu6_head rows, as the DBF head gives
// them to the order pricing (0 where none is defined, 99 for one given as 0).
platform::Array cylinderGroupsSql(const std::string& supplier,
                                  const std::shared_ptr<data::SQL_Connection>& connection = nullptr);

void registerLensPriceFunctions(platform::FunctionRegistry& r);

}  // namespace orv::catalogue
