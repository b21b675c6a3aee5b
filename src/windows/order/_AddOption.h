#pragma once
// Layout of the add-on option picker: the title line, the selected list on
// the left, the available list on the right and the two move buttons
// between them, made from one control table. Controls only; AddOption
// gives them their behaviour.
#include <QLabel>

#include "ui/Geometry.h"
#include "ui/LayoutTable.h"
#include "ui/controls/XG_DesignListBox.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "ui/dialogs/VQ_DesignDlg.h"

namespace orv::windows::order {

class _AddOption : public ui::VQ_DesignDlg {
  Q_OBJECT
 public:
  explicit _AddOption(QWidget* owner, ui::Pos pos = {387, 257}, ui::Size size = {809, 429},
                      bool visible = false);
  _AddOption& create();

  static ui::LayoutTable controlTable();

  QLabel* ADDOPTIONS = nullptr;
  ui::XG_DesignListBox* LBSELOPT = nullptr;
  ui::XG_DesignListBox* LBPRODOPT = nullptr;
  ui::XG_DesignTextButton* PBDEL = nullptr;
  ui::XG_DesignTextButton* PBADD = nullptr;

 protected:
  ui::BuiltLayout layout_;

 private:
  bool visible_;
};

}  // namespace orv::windows::order
