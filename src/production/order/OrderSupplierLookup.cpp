// The supplier of an imported order: the first configured supplier whose
// catalogue (DBF or SQL) holds the lens code.
#include <string>
#include <vector>

#include "catalogue/ProductTexts.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "production/order/OrderDataHelpers.h"

namespace orv::production {

using order::Order_Header;
using order::Order_Side;

namespace {

std::string lensCode(const Order_Side* side) {
  if (!side || !side->aCode || side->aCode->empty() || !(*side->aCode)[0].isArray()) return {};
  const platform::Array& lens = *(*side->aCode)[0].array();
  return !lens.empty() && lens[0].isText() ? lens[0].text() : std::string();
}

}  // namespace

bool getSupplier(Order_Header& order, const std::vector<std::string>& suppliers, std::string* error) {
  if (error) error->clear();
  const Order_Side* side = order.oSideR && order.oSideR->lOrder ? order.oSideR.get() : order.oSideL.get();
  const std::string lens = lensCode(side);
  // A side without a lens code has no supplier to find.
  if (platform::isEmptyText(lens)) return true;
  for (const std::string& supplier : suppliers) {
    const std::string code = platform::padR(supplier, 3);
    std::string why;
    const bool found = catalogue::catalogueHoldsLens(code, platform::padR(lens, 6), &why);
    // Not knowing whether this supplier holds the lens, a later one is no answer.
    if (!why.empty()) {
      if (error) *error = why;
      return false;
    }
    if (found) {
      order.cSupplier = code;
      break;
    }
  }
  return true;
}

}  // namespace orv::production
