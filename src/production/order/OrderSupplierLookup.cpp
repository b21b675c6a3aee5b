// The supplier of an order imported while the program works on DBF tables:
// the first configured supplier whose lens type table holds the lens code.
#include <string>
#include <vector>

#include "catalogue/ProductTexts.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "production/order/OrderDataHelpers.h"

namespace orv::production {

using order::Order_Header;
using order::Order_Side;

namespace {

bool dbfDataAccess() {
  return config::storageFor(config::StoragePurpose::Catalogue) == config::StorageMode::Dbf;
}

std::string lensCode(const Order_Side* side) {
  if (!side || !side->aCode || side->aCode->empty() || !(*side->aCode)[0].isArray()) return {};
  const platform::Array& lens = *(*side->aCode)[0].array();
  return !lens.empty() && lens[0].isText() ? lens[0].text() : std::string();
}

}  // namespace

bool getSupplier(Order_Header& order, const std::vector<std::string>& suppliers, std::string* error) {
  if (error) error->clear();
  if (!dbfDataAccess()) return true;
  const Order_Side* side = order.oSideR && order.oSideR->lOrder ? order.oSideR.get() : order.oSideL.get();
  const std::string lens = lensCode(side);
  // A side without a lens code has no supplier to find.
  if (platform::isEmptyText(lens)) return true;
  for (const std::string& supplier : suppliers) {
    const std::string code = platform::padR(supplier, 3);
    bool singleVision = false, found = false;
    std::string material, why;
    catalogue::GETPRODTEXT_DBF_ZU6(code, platform::padR(lens, 6), "L", singleVision, material, found, &why);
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
