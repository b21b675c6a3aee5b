#pragma once
// Layout of the price information window: a heading, the list of the
// priced lines of both sides with their sums, and the addresses of the
// price record. Controls only; PriceInfo fills them.
#include <QLabel>

#include "ui/Geometry.h"
#include "ui/LayoutTable.h"
#include "ui/controls/XG_DesignListBox.h"
#include "ui/dialogs/VQ_DesignDlg.h"

namespace orv::windows::prices {

class _PRICEINFO : public ui::VQ_DesignDlg {
  Q_OBJECT
 public:
  static constexpr ui::Pos kDefaultPos{100, 40};
  static constexpr ui::Size kDefaultSize{980, 760};

  explicit _PRICEINFO(QWidget* owner = nullptr, ui::Pos pos = kDefaultPos, ui::Size size = kDefaultSize,
                      bool visible = false);
  _PRICEINFO& create();

  static ui::LayoutTable controlTable();

  QLabel* CPRICEINFO = nullptr;
  ui::XG_DesignListBox* LBPRICELINES = nullptr;
  QLabel* CCUSTADRESS = nullptr;
  QLabel* CDELVADRESS = nullptr;
  QLabel* CINVADRESS = nullptr;

 protected:
  ui::BuiltLayout layout_;

 private:
  bool visible_;
};

}  // namespace orv::windows::prices
