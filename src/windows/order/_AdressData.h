#pragma once
// Layout of the customer and delivery address window: two headings and ten
// rows of label and entry field per address, made from one control table.
// Controls only; AdressData fills and runs it.
#include <QLabel>
#include <array>
#include <string_view>

#include "ui/Geometry.h"
#include "ui/LayoutTable.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/dialogs/VQ_DesignDlg.h"

namespace orv::windows::order {

class _AdressData : public ui::VQ_DesignDlg {
  Q_OBJECT
 public:
  // The address tags of the rows in order; the delivery field of a row is
  // named "DELV" + tag, the labels "c" + field name.
  static constexpr std::array<std::string_view, 10> kTags = {
      "COMPANY", "NAME", "FIRSTNAME", "STREET", "ZIPCODE", "CITY", "COUNTRY", "EMAIL", "PHONE", "FAX"};

  _AdressData(QWidget* owner, ui::Pos pos, ui::Size size, bool visible = false);
  _AdressData& create();

  static ui::LayoutTable controlTable();

  QLabel* cKundendaten = nullptr;
  QLabel* cLieferadresse = nullptr;
  // The entry fields of the rows, customer and delivery.
  std::array<ui::XG_DesignSLE*, 10> aCustomer{};
  std::array<ui::XG_DesignSLE*, 10> aDelivery{};

 protected:
  ui::BuiltLayout layout_;

 private:
  bool visible_;
};

}  // namespace orv::windows::order
