#pragma once
// The price information window: the sales prices of an order as a price
// record holds them (each side's priced lines with list price, discount and
// net price, the side sums, the total with its currency) and the record's
// customer, delivery and invoice addresses. It only displays.
#include <memory>

#include "windows/prices/_PRICEINFO.h"

namespace orv::order {
class Order_Header;
}
namespace orv::pricing {
class Price_Header;
}
namespace orv::ui {
class VQ_Controlbar;
}

namespace orv::windows::prices {

class PriceInfo : public _PRICEINFO {
  Q_OBJECT
 public:
  explicit PriceInfo(QWidget* owner = nullptr, ui::Pos pos = kDefaultPos, ui::Size size = kDefaultSize,
                     bool visible = false);
  // oOrder and oPrice are set before: fills the window and adds the bar "PRICEINFO".
  PriceInfo& create();

  std::shared_ptr<::orv::order::Order_Header> oOrder;
  std::shared_ptr<pricing::Price_Header> oPrice;
  ui::VQ_Controlbar* oControl = nullptr;
};

// Shows the window modally at (100, 40) in the size given until its first
// button (oB_PriceInfo01), the frame's close or a posted close ends it; the
// focus goes back where it was.
void SHOWPRICEINFO(const std::shared_ptr<::orv::order::Order_Header>& order,
                   const std::shared_ptr<pricing::Price_Header>& price, QWidget* owner, ui::Size size);

}  // namespace orv::windows::prices
