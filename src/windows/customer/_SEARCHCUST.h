#pragma once
// Layout of the customer search window: the browse frame, the name and the
// number search fields with their labels and the heading. No behaviour:
// SearchCust fills and evaluates them.
#include <QLabel>

#include "ui/Geometry.h"
#include "ui/LayoutTable.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/dialogs/VQ_DesignDlg.h"

namespace orv::windows::customer {

class _SEARCHCUST : public ui::VQ_DesignDlg {
  Q_OBJECT
 public:
  static constexpr ui::Pos kDefaultPos{345, 103};
  static constexpr ui::Size kDefaultSize{673, 538};

  // init: a hidden window listed in the task bar, font "8.Arial", every
  // control with the page background.
  explicit _SEARCHCUST(QWidget* owner = nullptr, ui::Pos pos = kDefaultPos, ui::Size size = kDefaultSize,
                       bool visible = false);
  // The program-wide 8-point font when an interface code page is set, then the controls in table order.
  _SEARCHCUST& create();
  static ui::LayoutTable controlTable();

  QLabel* CustBrow = nullptr;
  ui::XG_DesignSLE* CustName = nullptr;
  QLabel* cSucheKunde = nullptr;
  QLabel* Static1 = nullptr;
  ui::XG_DesignSLE* CustNo = nullptr;
  QLabel* cSucheNummer = nullptr;

 private:
  ui::BuiltLayout layout_;
  bool visible_ = false;
};

}  // namespace orv::windows::customer
