#pragma once
// Option and frame prices from the ZU6 catalogue, in the DBF tables and in
// the zu6_ SQL tables.
#include <memory>
#include <string>

#include "platform/runtime/Value.h"

namespace orv::data {
class SQL_Connection;
}
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::catalogue {

// code: an option code, or a colour code (3 characters or fewer) that
// stands for its option. The rows for the lens are tried first, then those
// for every lens (blank lens code); a row must fit the lens group, the
// sphere/cylinder kind and the material ("1" mineral, "2" plastic, "3"
// polycarbonate; other codes fit every row); of several the narrowest, then
// the lowest in key order. The row that applies with a blank price gives no
// price: false, and priceMissing (when given) true.
bool GETOPTIONPRICE_DBF_ZU6(const std::string& supplier, const std::string& code, const std::string& lens,
                            const std::string& material, bool singleVision, bool spherical,
                            platform::Array& prices, bool* priceMissing = nullptr);

// The same rules on the zu6_ tables, first price only, so the answer never
// depends on the server's row order. connection: null for the program's.
bool GETOPTIONPRICE_SQL(const std::string& supplier, const std::string& code, const std::string& lens,
                        const std::string& material, bool singleVision, bool spherical, double& price,
                        std::shared_ptr<data::SQL_Connection> connection = nullptr,
                        bool* priceMissing = nullptr);

// A frame's price from the INFO entry of its info memo (the replacement
// price for a replacement lens) as value 1 of a six-value row; description
// its reference text, or the edition's frame description. second is always
// emptied.
bool GETFRAMEPRICE_DBF_ZU6(const std::string& supplier, const std::string& frame, std::string& description,
                           std::string& second, platform::Array& prices, bool replacement);
bool GETFRAMEPRICE_SQL_ZU6(const std::string& supplier, const std::string& frame, std::string& description,
                           std::string& second, platform::Array& prices, bool replacement,
                           const std::shared_ptr<data::SQL_Connection>& connection = nullptr);

void registerOptionPriceFunctions(platform::FunctionRegistry& r);

}  // namespace orv::catalogue
