#pragma once
// Price helpers of the order sides: the prism and cylinder surcharge groups
// of a supplier's ZU6 header, and the seam through which the SQL pricing of
// the sides reaches the SQL catalogue's lens and option lookups.
#include <functional>
#include <string>

#include "platform/runtime/Value.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::order {

// Five prism and three cylinder group limits (dioptres; 0 where the
// catalogue defines no group, 99 for a cylinder group given as 0) from the
// HEAD table's info types " 21 " to " 28 ".
void GETPRISMCYLGROUP(const std::string& supplier, platform::Array& prismLimits,
                      platform::Array& cylinderLimits);

class Order_Header;

// The order's catalogue frame (cFrameNo of cSupplier, at the replacement
// price for cReplace "RE"): its text and six prices, as GETFRAMEPRICE_DBF_ZU6
// gives them. False, with error in the user's words naming the frame and
// the table, when the frame table could not be read whole: then no text
// and no price.
bool catalogueFramePrice(const Order_Header& order, std::string& text, platform::Array& prices,
                         std::string& error);

// The SQL catalogue's lookups: true when a price row was found; price in
// currency units. By default the catalogue's own; setting both unset
// restores them.
struct SqlPriceLookups {
  std::function<bool(const std::string& supplier, const std::string& lens, const std::string& diameter,
                     double sphere, double cylinder, double addition, double& price,
                     data::SQL_Connection& connection)>
      lens;
  std::function<bool(const std::string& supplier, const std::string& code, const std::string& lens,
                     bool singleVision, bool spherical, double& price, data::SQL_Connection& connection)>
      option;
};
void setSqlPriceLookups(SqlPriceLookups lookups);

}  // namespace orv::order
