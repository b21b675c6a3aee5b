// Catalogue values of an imported side, and the price components that follow
// the components when a side's component list is rebuilt.
#include <algorithm>
#include <vector>

#include "catalogue/ProductInfo.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "production/order/OrderDataHelpers.h"
#include "production/order/OrderEditionRules.h"

namespace orv::production {

using order::Order_Side;
using platform::Array;
using platform::Value;

namespace {

std::string text(const Value& v) { return v.isText() ? v.text() : std::string(); }

// Element i (0-based) of a component entry, as text.
std::string element(const Value& entry, std::size_t i) {
  if (!entry.isArray() || entry.array()->size() <= i) return {};
  return text((*entry.array())[i]);
}

Value blankPriceComp() { return Value::newArray({Value(""), Value(0), Value(0), Value(0), Value(0)}); }

void setIfGiven(std::string& field, const Array& info, std::size_t i) {
  if (info.size() > i && !info[i].isEmpty()) field = text(info[i]);
}

}  // namespace

Order_Side& addProductInfo(Order_Side& side, const std::string& edition, std::string* error) {
  if (!side.aCode) return side;
  auto order = side.order();
  const std::string supplier = order ? order->cSupplier : std::string();
  auto connection = order ? order->oConnection : nullptr;
  Array& codes = *side.aCode;
  const bool tintsKeepType = keepsEntryTypeOfTints(config::Edition({}, edition, {}));
  // What an index hid is not what the catalogue lacks: no value is taken from it.
  std::string cut;
  const auto cutShort = [&] {
    if (cut.empty()) return false;
    if (order) order->cError = cut;
    if (error) *error = cut;
    return true;
  };
  for (std::size_t n = 0; n < codes.size(); ++n) {
    Value& entry = codes[n];
    if (entry.isEmpty() || !entry.isArray()) continue;
    Array info;
    if (n == 0) {
      catalogue::GETPRODUCTINFO(supplier, element(entry, 0), "L", info, connection, &cut);
      if (cutShort()) return side;
      setIfGiven(side.cMat_Ext, info, 0);
      setIfGiven(side.cGroup_Ext, info, 1);
      setIfGiven(side.cStock, info, 3);
      setIfGiven(side.cMaterial, info, 4);
      setIfGiven(side.cLGroup, info, 5);
      continue;
    }
    catalogue::GETPRODUCTINFO(supplier, element(entry, 0), "O", info, connection, &cut);
    if (cutShort()) return side;
    const std::string type = info.size() > 2 ? text(info[2]) : std::string();
    // "??" is the catalogue's word for an option of no known kind: the
    // entry's own type says more.
    if (platform::leadingNumber(element(entry, 1)) >= 20 || type.empty() || type == "??") continue;
    if (tintsKeepType && platform::equalsExact(type, "02")) continue;
    Array& e = *entry.array();
    if (e.size() < 2) e.resize(2);
    e[1] = Value(type);
  }
  return side;
}

Order_Side& mergePriceComp(Order_Side& side, const Array& oldCode, const Array& oldPriceComp) {
  const std::size_t slots =
      std::max<std::size_t>(Order_Side::kSlots, side.aCode ? side.aCode->size() : std::size_t{0});
  auto merged = std::make_shared<Array>();
  for (std::size_t i = 0; i < slots; ++i) merged->push_back(blankPriceComp());

  // Old entries that can give components: a component and a price entry of its own.
  std::vector<std::size_t> givers;
  for (std::size_t i = 0; i < oldCode.size() && i < oldPriceComp.size(); ++i)
    if (!oldCode[i].isEmpty() && oldCode[i].isArray() && oldPriceComp[i].isArray()) givers.push_back(i);
  std::vector<bool> used(oldCode.size(), false), filled(slots, false);

  auto give = [&](std::size_t from, std::size_t to) {
    const Array& source = *oldPriceComp[from].array();
    Array& target = *(*merged)[to].array();
    for (std::size_t k = 0; k < target.size() && k < source.size(); ++k) target[k] = source[k];
    used[from] = filled[to] = true;
  };
  // Two components of one type (two coatings) each keep their own price:
  // the code decides first, the type alone only for what is left.
  for (const bool byCode : {true, false}) {
    if (!side.aCode) break;
    for (std::size_t j = 0; j < side.aCode->size() && j < slots; ++j) {
      const Value& current = (*side.aCode)[j];
      if (filled[j] || current.isEmpty() || !current.isArray()) continue;
      for (std::size_t i : givers) {
        if (used[i] || element(oldCode[i], 1) != element(current, 1)) continue;
        if (byCode && platform::allTrim(element(oldCode[i], 0)) != platform::allTrim(element(current, 0)))
          continue;
        give(i, j);
        break;
      }
    }
  }
  side.aPriceComp = merged;
  return side;
}

}  // namespace orv::production
