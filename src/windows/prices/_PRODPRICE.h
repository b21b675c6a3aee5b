#pragma once
// Layout of the price window: 85 statics (twelve rows of six fields, the
// headings, the frame line and the sums) and the price-level switch, made
// from one control table (ProdPriceTable.cpp). No behaviour: ProdPrice fills
// the fields, hides and moves them and sizes the window.
#include <QLabel>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/Geometry.h"
#include "ui/LayoutTable.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/dialogs/VQ_DesignDlg.h"

namespace orv::windows::prices {

// One entry of a window's presentation list. Font entries hold a compound
// font name; other attributes are kept as given.
struct PresParam {
  enum Attribute { Font, Other };
  Attribute attribute = Font;
  std::string value;
  bool operator==(const PresParam&) const = default;
};
using PresParams = std::vector<PresParam>;

class _PRODPRICE : public ui::VQ_DesignDlg {
  Q_OBJECT
 public:
  static constexpr ui::Pos kDefaultPos{415, 222};
  static constexpr ui::Size kDefaultSize{765, 430};
  static constexpr int kRows = 12;

  // init: a hidden window on the desktop, listed in the task bar, with
  // "8.Arial" appended to the caller's presentation list; every control in
  // the content area with the page background as its disabled background.
  explicit _PRODPRICE(QWidget* owner = nullptr, ui::Pos pos = kDefaultPos, ui::Size size = kDefaultSize,
                      PresParams pres = {}, bool visible = false);

  // The runtime's create: the program-wide 8-point font on the content area
  // when an interface code page is set, then the controls in creation order.
  _PRODPRICE& create();

  // The control table in creation order.
  static ui::LayoutTable controlTable();
  // A control by member name, any letter case ("Price12L2"); null if none.
  QLabel* field(std::string_view name) const;
  // A row field: prefix "Prod" or "Price", row 1 to 12, suffix R, L, R1, R2,
  // L1 or L2.
  QLabel* rowField(std::string_view prefix, int row, std::string_view suffix) const;
  // The members in declaration (= creation) order.
  const std::vector<std::pair<std::string_view, QWidget*>>& members() const { return members_; }
  const PresParams& presParams() const { return pres_; }

  QLabel* CPREIS = nullptr;
  QLabel* PRODUKTRECHTS = nullptr;
  QLabel* LEVEL11 = nullptr;
  QLabel* LEVEL21 = nullptr;
  QLabel* PRODUKTLINKS = nullptr;
  QLabel* LEVEL12 = nullptr;
  QLabel* LEVEL22 = nullptr;
  QLabel* PRODFRAME = nullptr;
  QLabel* PRICEFRAME = nullptr;
  QLabel* SUMME = nullptr;
  QLabel* SUM1 = nullptr;
  QLabel* SUM2 = nullptr;
  ui::XG_DesignComboBox* CBPRICESWITCH = nullptr;

 private:
  ui::BuiltLayout layout_;
  std::vector<std::pair<std::string_view, QWidget*>> members_;
  PresParams pres_;
  bool visible_ = false;
};

}  // namespace orv::windows::prices
