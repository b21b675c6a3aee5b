#pragma once
// An order under automatic control: a plain order whose sides are
// Order_Control_Side objects, with the table writers of the action queue
// (system_action) and of component rows (order_component), the product and
// price objects of the control, the error log and the other options of the
// sales catalogue that automatic components read.
#include <memory>
#include <optional>
#include <string>

#include "order/Order_Header.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Value.h"

namespace orv::data {
class SQL_Connection;
class SQL_Update;
}  // namespace orv::data
namespace orv::catalogue {
class LensProduct;
}
namespace orv::pricing {
class Price_Header;
}

namespace orv::production {

class ErrorClass;

class Order_Control_Header : public order::Order_Header {
  ORV_OBJECT(Order_Control_Header)
 public:
  // Made through create(): the sides keep a weak link back to the order.
  Order_Control_Header() = default;
  // Mode: "ACT" makes the action writer, "ADD" the component writer; none
  // given is "ACT;ADD". No connection: the program-wide one.
  static std::shared_ptr<Order_Control_Header> create(
      std::shared_ptr<data::SQL_Connection> connection = nullptr,
      const std::optional<std::string>& mode = std::nullopt);

  Order_Control_Header& init(std::shared_ptr<data::SQL_Connection> connection = nullptr,
                             const std::optional<std::string>& mode = std::nullopt);
  // Empties the order and the customer groups; the new sides are control sides.
  void clear() override;

  // Queues the order in system_action. 0, or the error number of a
  // statement that failed (kNotBuilt without an action writer).
  long write2Action(const std::string& action, const std::string& actionType,
                    const std::string& interface = {}, const std::string& lockFlag = "2",
                    const std::string& control = {});

  std::shared_ptr<data::SQL_Update> oAction;     // null unless the mode holds "ACT"
  std::shared_ptr<data::SQL_Update> oComponent;  // null unless the mode holds "ADD"
  std::shared_ptr<catalogue::LensProduct> oProduct;
  std::shared_ptr<pricing::Price_Header> oPrice;
  platform::Value oCustomer;
  std::shared_ptr<ErrorClass> oError;
  std::string cCustGroup;
  std::string cSubGroup;
  // {suppcode, optcode, oType, oTypeVal, oTypeVal2} of the other options.
  platform::ArrayPtr aOptOther = std::make_shared<platform::Array>();
};

}  // namespace orv::production
