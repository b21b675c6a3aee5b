#pragma once
// The write of the order save road (order/flow) for the areas below it that
// store orders, such as the import: the flow's one is put in at start, so a
// new order is numbered and stored one way wherever it comes from.
#include <string>

namespace orv::order {

class Order_Header;
class OrderStorage;

class OrderSaveRoad {
 public:
  virtual ~OrderSaveRoad() = default;
  // A new order into the storage, numbered by the write (DBF under the
  // number lock, SQL inside the save's transaction): the storage's result.
  virtual int storeNew(Order_Header& order, const OrderStorage& storage) const = 0;
  // Why storeNew refused the order, in the user's language as the order
  // window says it (the field and its value where that is the cause); else
  // the storage's own words.
  virtual std::string refusedWhy(const Order_Header& order, const OrderStorage& storage) const = 0;
};

// The road put in at start; null before that.
const OrderSaveRoad* orderSaveRoad();
void setOrderSaveRoad(const OrderSaveRoad* road);

}  // namespace orv::order
