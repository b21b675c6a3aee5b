#pragma once
// The local shape library, the logic over its layout _FORMMANAGER. oOrderDlg
// is the shape page that opened it and receives a chosen shape. Its bar
// "FORMMANAGER" holds the load and the close button; both close the window,
// whose close action is CloseForm.
#include "platform/runtime/Value.h"
#include "ui/VQ_Controlbar.h"
#include "windows/shape/_FORMMANAGER.h"

namespace orv::windows::shape {

class FormManager : public _FORMMANAGER {
 public:
  FormManager(QWidget* parent, QWidget* owner, ui::Pos pos, ui::Size size, bool visible = false);

  // Builds the bar, makes the window application-modal and shows it.
  FormManager& create();
  // Resets the filter, makes the window modeless, gives the focus back and
  // destroys it.
  void CloseForm();

  platform::Value oOrderDlg;
  std::string cFilter;
  ui::VQ_Controlbar* oBar = nullptr;

 private:
  QWidget* hadFocus_ = nullptr;
};

}  // namespace orv::windows::shape
