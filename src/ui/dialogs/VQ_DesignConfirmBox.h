#pragma once
// The message-box form: a designed dialog with an icon, the message text and
// three designed text buttons. VQ_MSGBOX and VQ_CONFIRMBOX (MessageBoxes.h)
// build, show and wait for it.
#include <string>

#include "ui/dialogs/VQ_DesignDlg.h"

class QLabel;

namespace orv::ui {

class XG_DesignTextButton;

class VQ_DesignConfirmBox : public VQ_DesignDlg {
  Q_OBJECT
 public:
  // System icons shown by oBitmap (nStyle).
  static constexpr int kIconInformation = 11;
  static constexpr int kIconQuestion = 12;
  static constexpr int kIconError = 13;
  static constexpr int kIconWarning = 14;

  VQ_DesignConfirmBox(QWidget* owner, ui::Pos pos, ui::Size size, bool visible = false);

  // Makes the children after nStyle, nButton, aTSize and cMessage are set.
  VQ_DesignConfirmBox& create();
  // Makes the box modeless and destroys it (later, when the event that asked
  // for it has been handled).
  void CloseForm();

  QLabel* oText = nullptr;
  XG_DesignTextButton* oButton1 = nullptr;
  XG_DesignTextButton* oButton2 = nullptr;
  XG_DesignTextButton* oButton3 = nullptr;
  QLabel* oBitmap = nullptr;
  int nStyle = 0;
  int nButton = 2;
  ui::Size aTSize{100, 24};
  std::string cMessage;
};

// The size of a message as the box's text static sizes itself to it: the
// longest line and all lines, in the box's font. Lines break at CR LF.
Size measureMessage(std::string_view oemMessage);

}  // namespace orv::ui
