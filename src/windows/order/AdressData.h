#pragma once
// The customer and delivery address window of the OXU installation type: a
// view of the order's address memo, customer tags on the left, "DELV" tags
// on the right. Its fields are read-only (text can still be marked and
// copied); nothing is written back.
#include "ui/VQ_Controlbar.h"
#include "windows/order/_AdressData.h"

namespace orv::config {
class Memofield;
}

namespace orv::windows::order {

class AdressData : public _AdressData {
  Q_OBJECT
 public:
  AdressData(QWidget* owner, ui::Pos pos, ui::Size size, bool visible = false);
  // Creates the layout and the button bar "PRICEINFO" and fills the fields.
  AdressData& create(const config::Memofield* memo);

  ui::VQ_Controlbar* oControl = nullptr;
};

// Shows the address memo in the address window, owned by owner, until its
// first bar button or its frame closes it. An absent memo shows empty fields.
void OXU_showAdressData(const config::Memofield* memo, QWidget* owner);

}  // namespace orv::windows::order
