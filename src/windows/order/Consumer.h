#pragma once
// The simple end-customer window of the consulting export: surname (also
// the order's reference), forename, street, ZIP code and city, written into
// the export's own order header. The surname is required.
#include <vector>

#include "ui/VQ_Controlbar.h"
#include "windows/order/_Consumer.h"

namespace orv::order {
class Order_Header;
}

namespace orv::windows::order {

class Consumer : public _Consumer {
  Q_OBJECT
 public:
  explicit Consumer(QWidget* owner, ui::Pos pos = {363, 311}, ui::Size size = {593, 189},
                    bool visible = false);
  // Creates the window, its bar "CONSUMER" and the entry-field chain.
  Consumer& create();

  // A surname of blanks only, or a text with a control character: the
  // message, the focus into the field, nothing written, false. Otherwise
  // the six fields are written, untrimmed, and true.
  bool saveData();

  ::orv::order::Order_Header* oOrder = nullptr;
  ui::VQ_Controlbar* oControl = nullptr;
  std::vector<ui::XG_DesignSLE*> aEntry;
};

// Runs the simple end-customer window on order, owned by owner (the lens
// page), focus in NAME: true only when button 01 wrote the fields; the
// window stays open while saveData refuses. Button 02 or the frame: false.
bool runConsumer(QWidget* owner, ::orv::order::Order_Header& order);

}  // namespace orv::windows::order
