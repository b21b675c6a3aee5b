#pragma once
// The checks of one lens of an order: products, refraction and delivery
// ranges, lens values, option combinations, shape values, diameters and the
// per-eye individual parameters. A failure leaves its code in the side's
// nError and its message in the owning check's cError (the shape values
// keep theirs in the side's own cError).
#include <memory>
#include <string>

#include "config/Edition.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::catalogue {
class LensProduct;
}
namespace orv::shape::records {
class Form_Side;
}
namespace orv::individual {
class Individual_Side;
}

namespace orv::order {

class Order_Check;
class Order_Side;

class Order_Check_Side : public platform::Object {
  ORV_OBJECT(Order_Check_Side)
 public:
  Order_Check_Side() = default;
  Order_Check_Side(const std::shared_ptr<Order_Check>& check, const std::string& side) { init(check, side); }

  Order_Check_Side& init(const std::shared_ptr<Order_Check>& check, const std::string& side);
  Order_Check_Side& setObject();

  bool checkProducts();
  bool checkRefraction();
  bool checkFormValues();
  bool checkLensValues();
  bool checkIndividual();
  bool checkCombination();
  bool checkDiameter(bool set = true);

  std::weak_ptr<Order_Check> oCheck;  // the owner
  std::string cRL;
  bool lCheck = true;
  std::shared_ptr<Order_Side> oOrderSide;
  std::shared_ptr<shape::records::Form_Side> oFormSide;
  std::shared_ptr<individual::Individual_Side> oIndSide;
  std::shared_ptr<catalogue::LensProduct> oProduct;
  double nError = 0;
  std::string cError;
  bool lWarning = false;
  std::string cCode;
  double nMaxPrism = 0;
  std::string cProgType;
  std::string cProdCheck;
  // The edition as these two codes name it, for the check's decisions
  // (order/check/CheckEditions.h).
  config::Edition edition() const { return config::Edition({}, cProgType, cProdCheck); }

  // Language text 7002 for the right side, 7003 otherwise.
  std::string sideText() const;

 private:
  Order_Check& check() const;
  // Sets the code and the owner's message; always false.
  bool fail(double code, std::string message);
};

}  // namespace orv::order
