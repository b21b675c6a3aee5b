#include "order/ListDiameters.h"

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/Edition.h"
#include "config/EditionTable.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"

namespace orv::order {

namespace {
constexpr std::string_view kStoresListDiameters[] = {"WUB"};
}  // namespace

std::array<double, 2> listDiameters(const Order_Side& side, const Order_Header& order) {
  if (!config::editionIn(kStoresListDiameters, config::edition().configuration()))
    return {side.nDM1, side.nDM2};
  const platform::Value lens =
      side.aCode && !side.aCode->empty() && (*side.aCode)[0].isArray() && !(*side.aCode)[0].array()->empty()
          ? (*(*side.aCode)[0].array())[0]
          : platform::Value();
  catalogue::LensProduct product(side.cRL, order.oConnection);
  const std::vector<double> list = product.get_ListDiameter(order.cSupplier, lens.isText() ? lens.text() : "",
                                                            side.nDM1, side.nDM2, order.oConnection);
  return {list[0], list[1]};
}

}  // namespace orv::order
