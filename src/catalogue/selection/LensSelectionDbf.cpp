// Lens list and ranges from the DBF catalogue. Not built yet: an
// installation on dBase tables gets empty lists.
#include "catalogue/selection/Order_Info_Side.h"

namespace orv::catalogue::selection {

Order_Info_Side& Order_Info_Side::getLensMTB_DBF(std::optional<bool>) {
  aLensMTG.clear();
  return *this;
}

Order_Info_Side& Order_Info_Side::getLensRef_DBF(const std::string&, bool) {
  clearResults();
  return *this;
}

}  // namespace orv::catalogue::selection
