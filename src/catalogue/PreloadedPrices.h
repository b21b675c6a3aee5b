#pragma once
// Lens and option prices from the price rows a sales lens product and an
// option product already hold (no table is read): the sales pricing's
// lookups, with the error code and text it stores when nothing fits.
#include <string>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::catalogue {

// product: a lens product with aRange (range diameters in element 1), aPrice
// (price groups: element 2 first diameter, 4 sphere group, 5 cylinder group,
// 6 price) and cLensCode. cylinderGroups: element 1 the base cylinder group;
// NIL or empty for none. A single price group of diameter 99 is a flat price
// that the side's price record (priceSide) notes. Errors -4008 (no range
// that large) and -4009 (no price group covers the lens).
bool GETLENSPRICE_ARRAY(const platform::Value& product, const std::string& diameter, double sphere,
                        double cylinder, const platform::Value& cylinderGroups, double& price,
                        const platform::Value& priceSide, long& errorCode, std::string& errorText,
                        const std::string& side);

// option: an option product with aPriceSpec (prices for the lens), aPrice
// and cCode; the lens's own price first. Error -4011 without any price.
bool GETOPTIONPRICE_ARRAY(const platform::Value& option, double& price, long& errorCode,
                          std::string& errorText, const std::string& component, const std::string& side,
                          const std::string& listNumb);

void registerPreloadedPriceFunctions(platform::FunctionRegistry& r);

}  // namespace orv::catalogue
