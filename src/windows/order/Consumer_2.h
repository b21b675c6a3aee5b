#pragma once
// The end-customer window: shows the end-customer fields of an order header
// and writes them back on confirmation. Title and language are keys of the
// lists of sections CONSUMER_TITLE and CONSUMER_LANGUAGE of "MEROVANT.INI",
// each list beginning with an empty entry; e-mail and advertising consent
// show only with key COMMERCIAL of section CONSUMER set.
#include <vector>

#include "ui/VQ_Controlbar.h"
#include "windows/order/_Consumer_2.h"

namespace orv::order {
class Order_Header;
}

namespace orv::windows::order {

class Consumer_2 : public _Consumer_2 {
  Q_OBJECT
 public:
  explicit Consumer_2(QWidget* owner, ui::Pos pos = {375, 199}, ui::Size size = {691, 350},
                      bool visible = false);
  // Creates the window, its bar and the entry-field chain and fills the lists.
  Consumer_2& create();

  // Fills the controls from oOrder; true.
  bool loadData();
  // Writes the controls into oOrder and returns true. A birthday that is no
  // date, or a text with a control character, gets its message and the
  // focus instead, and nothing is written (false). A birthday without digits
  // is the empty date.
  bool saveData();

  ::orv::order::Order_Header* oOrder = nullptr;
  ui::VQ_Controlbar* oControl = nullptr;
  std::vector<ui::XG_DesignSLE*> aEntry;
  bool lCommercial = false;
};

// Runs the end-customer window on order, owned by lensDlg: true when button
// 01 confirmed (and the fields were written), false otherwise.
bool EnterConsumer(QWidget* lensDlg, ::orv::order::Order_Header& order);

}  // namespace orv::windows::order
