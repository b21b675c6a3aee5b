#pragma once
// The system information and support window: the program, its version and
// the operating system. Its bar "SYSTEMINFO" holds the close button.
#include "ui/VQ_Controlbar.h"
#include "ui/dialogs/VQ_DesignDlg.h"

class QLabel;

namespace orv::windows::support {

class SystemInfo : public ui::VQ_DesignDlg {
 public:
  SystemInfo(QWidget* parent, QWidget* owner);

  // Builds the window and makes it application-modal.
  SystemInfo& create();
  void setModalState(bool modal);
  void destroy();

  ui::VQ_Controlbar* oBar = nullptr;
  QLabel* oInfo = nullptr;
};

}  // namespace orv::windows::support
