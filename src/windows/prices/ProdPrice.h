#pragma once
// The price window: the priced product lines of both sides of an order at
// one or two price levels, the sum of each side, the frame line and the
// totals; a switch changes the level of the first price column while the
// window is open. It only displays: the order is read, nothing is written.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "windows/prices/_PRODPRICE.h"

namespace orv::order {
class Order_Header;
}
namespace orv::ui {
class VQ_Controlbar;
}

namespace orv::windows::prices {

// What the window reads of the page that opened it: whether the right and
// the left lens are ticked (the lens page's lRight and lLeft).
class PriceOpener {
 public:
  virtual ~PriceOpener() = default;
  virtual bool rightTicked() const = 0;
  virtual bool leftTicked() const = 0;
};

class ProdPrice : public _PRODPRICE {
  Q_OBJECT
 public:
  // The highest price level of a line's price row.
  static constexpr int kLevels = 6;
  // Product rows the window can show: twelve rows less the empty row and
  // the sum row.
  static constexpr int kShownRows = 10;
  // Lines of a side in the working table.
  static constexpr int kTableRows = 15;

  // init: the layout, the title (text 7088), the program icon and, in code
  // mode, left-aligned first price columns.
  explicit ProdPrice(QWidget* owner = nullptr, ui::Pos pos = kDefaultPos, ui::Size size = kDefaultSize,
                     PresParams pres = {}, bool visible = false);

  // Realises the window, settles levels, headings and switch from the
  // settings, fills it once and adds the bar "PRICE". oOrder and oLensDlg
  // must be set before.
  ProdPrice& create();
  // Fills rows, sums and totals for nPrice and nPrice2 and lays the window
  // out again.
  ProdPrice& showPrice();

  int nPriceRow = 0;
  int nPrice = 1;
  int nPrice2 = 1;
  bool lPrice2 = false;
  std::vector<std::string> aPriceHead;
  std::vector<std::pair<std::string, std::string>> aSwitch;
  ui::VQ_Controlbar* oControl = nullptr;
  std::shared_ptr<::orv::order::Order_Header> oOrder;
  const PriceOpener* oLensDlg = nullptr;
  // Why showPrice could not show the prices whole (the frame's table could
  // not be read): the totals are left empty; empty when it could.
  std::string cError;

 private:
  int validLevel(int level) const;
};

// Shows the price window for a priced order modally and returns when it is
// closed (button oB_Price01, the window's close, or a close posted to it);
// the window is gone then. owner: the window that opened it. An order its
// pricing could not price (priceError()), or whose frame price could not be
// read, opens no window: a box says why.
void SHOWPRODPRICE(const std::shared_ptr<::orv::order::Order_Header>& order, const PriceOpener& opener,
                   QWidget* owner = nullptr);

}  // namespace orv::windows::prices
