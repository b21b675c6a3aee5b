#pragma once
// A side of an order under automatic control: a plain order side that writes
// its automatic component entries straight into order_component through the
// controlling order's component writer.
#include <memory>
#include <string>

#include "order/Order_Side.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Value.h"

namespace orv::production {

class Order_Control_Header;

class Order_Control_Side : public order::Order_Side {
  ORV_OBJECT(Order_Control_Side)
 public:
  Order_Control_Side() = default;
  explicit Order_Control_Side(const std::shared_ptr<Order_Control_Header>& owner) { init(owner); }

  void init(const std::shared_ptr<Order_Control_Header>& owner);
  Order_Control_Side& clear(const std::string& side);

  // The entry {code, type, extended code} of slot pos (1 to 20) as a new
  // row, or over the stored row of that slot; the row's other columns
  // (prices) are not written. False when refused or without a writer.
  bool insertComponent(int pos, const platform::Value& comp);
  bool updateComponent(int pos, const platform::Value& comp);

  std::shared_ptr<Order_Control_Header> controlOrder() const { return oControlOrder.lock(); }

  std::weak_ptr<Order_Control_Header> oControlOrder;  // the order owns the side
};

}  // namespace orv::production
