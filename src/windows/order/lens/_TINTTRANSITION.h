#pragma once
// Layout of the tint transition window: the ratio list with its label and
// the window's heading. Controls only; TintTransition gives them their
// behaviour.
#include <QLabel>

#include "ui/Geometry.h"
#include "ui/LayoutTable.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/dialogs/VQ_DesignDlg.h"

namespace orv::windows::order {

class _TINTTRANSITION : public ui::VQ_DesignDlg {
  Q_OBJECT
 public:
  explicit _TINTTRANSITION(QWidget* owner = nullptr, ui::Pos pos = {600, 500}, ui::Size size = {355, 193},
                           bool visible = false);
  _TINTTRANSITION& create();
  static void INITCLASS() {}

  static ui::LayoutTable controlTable();

  ui::XG_DesignComboBox* CBTINTTRANSPOS = nullptr;
  QLabel* CTINTTRANSPOS = nullptr;
  QLabel* CTINTTRANSITION = nullptr;

 protected:
  ui::BuiltLayout layout_;

 private:
  bool visible_;
};

}  // namespace orv::windows::order
