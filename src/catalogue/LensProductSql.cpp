// The readers of the SQL catalogue families (zu6_, sales_ and calculation
// tables). They are not part of this build yet: each answers that the lens
// was not found, so read_Product leaves the object as it was.
#include "catalogue/LensProduct.h"
#include "platform/RuntimeLog.h"

namespace orv::catalogue {

namespace {
bool notBuilt(const char* reader) {
  platform::runtimeLog(std::string("LensProduct: ") + reader + " is not available");
  return false;
}
}  // namespace

bool LensProduct::read_SQL_ZU6_Product(const std::string&, const std::string&, const std::string&,
                                       const std::string&, bool, const std::string&) {
  return notBuilt("read_SQL_ZU6_Product");
}

bool LensProduct::read_SQL_Sales_Product(const std::string&, const std::string&, const std::string&,
                                         const std::string&, bool, const std::string&) {
  return notBuilt("read_SQL_Sales_Product");
}

bool LensProduct::read_SQL_Calc_Product(const std::string&, const std::string&, const std::string&,
                                        const std::string&) {
  return notBuilt("read_SQL_Calc_Product");
}

}  // namespace orv::catalogue
