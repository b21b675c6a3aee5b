#pragma once
// The plausibility check of an order before it is saved, calculated or
// imported: a fixed sequence of checks of both lenses and of the whole
// order that stops at the first failure and leaves its code, message and
// side in nError, cError and cErrSide; warnings the user must confirm go
// to lWarning and cWarning. The order window reads these members by name.
#include <memory>
#include <string>

#include "config/Edition.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::shape::records {
class Form_Header;
}
namespace orv::individual {
class Individual_Header;
}

namespace orv::order {

class Order_Header;
class Order_Check_Side;

class Order_Check : public platform::Object {
  ORV_OBJECT(Order_Check)
 public:
  Order_Check() = default;
  // Made through create(): the side objects keep a link back to the check.
  static std::shared_ptr<Order_Check> create(const std::shared_ptr<Order_Header>& order = nullptr);

  Order_Check& init(const std::shared_ptr<Order_Header>& order = nullptr);
  // Only the first of the three that is given takes effect.
  Order_Check& setObject(const std::shared_ptr<Order_Header>& order,
                         std::shared_ptr<shape::records::Form_Header> form = nullptr,
                         std::shared_ptr<individual::Individual_Header> individual = nullptr);

  bool Check(const std::string& mode = "");
  bool CheckForm();
  bool CheckIndividual();
  bool CheckSpecial();
  bool CheckFormdata();
  bool CheckWarnings();

  std::shared_ptr<Order_Header> oOrder;
  std::shared_ptr<shape::records::Form_Header> oForm;
  std::shared_ptr<individual::Individual_Header> oIndividual;
  std::shared_ptr<Order_Check_Side> oCheckSideR;
  std::shared_ptr<Order_Check_Side> oCheckSideL;
  std::string cErrSide;
  double nError = 0;
  std::string cError;
  std::string cErrCode;
  bool lWarning = false;
  std::string cWarning;
  bool lCalc = false;
  bool lRefraction = true;
  bool lCheckDuplicate = false;
  platform::ArrayPtr aParameter;
  platform::ArrayPtr aParText;
  platform::ArrayPtr aCheck;
  std::string cProgType;
  std::string cProdCheck;
  // The edition as these two codes name it, for the check's decisions
  // (order/check/CheckEditions.h).
  config::Edition edition() const { return config::Edition({}, cProgType, cProdCheck); }

  // Sets the failure of a check of the whole order.
  bool fail(double code, std::string message, const std::string& side);

 private:
  void makeSides();
  // The duplicate search of the order's storage (SQL or DBF tables); error
  // says why when it could not finish.
  bool duplicateFound(std::string& error);
  // The configured parameter list of the configurable individual types.
  bool checkConfiguredParameters(bool colourScheme);
};

void registerOrderCheckClasses();

}  // namespace orv::order
