// Lens lists and ranges from the SQL ZU6 and SQL sales tables. Not built
// yet: an installation on SQL gets empty lists.
#include "catalogue/selection/Order_Info_Side.h"

namespace orv::catalogue::selection {

Order_Info_Side& Order_Info_Side::getLensMTB_SQL_Sales(std::optional<bool>) {
  aLensMTG.clear();
  return *this;
}

Order_Info_Side& Order_Info_Side::getLensRef_SQL_Sales(const std::string&, bool) {
  clearResults();
  return *this;
}

Order_Info_Side& Order_Info_Side::getLensMTB_SQL_ZU6(std::optional<bool>) {
  aLensMTG.clear();
  return *this;
}

Order_Info_Side& Order_Info_Side::getLensRef_SQL_ZU6(const std::string&, bool) {
  clearResults();
  return *this;
}

}  // namespace orv::catalogue::selection
