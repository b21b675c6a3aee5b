#pragma once
// The password dialog that guards a section of "USER.INI". While the
// section has no password it asks for a new one twice and stores it; then
// it asks for that password. A check box switches the query off for good.
// The password is kept as a salted hash (util/PasswordHash.h); an older
// enciphered value is still accepted and replaced by the hash on the first
// successful check. The typed password is never logged nor shown.
#include <string>

#include "ui/dialogs/_PassWordDlg.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::ui {

class VQ_Controlbar;

class PassWordDlg : public _PassWordDlg {
  Q_OBJECT
 public:
  PassWordDlg(QWidget* owner, ui::Pos pos, ui::Size size);

  PassWordDlg& create();
  // Validates the entries, stores what the mode asks for and answers
  // whether access is granted; a refusal is shown and leaves the dialog open.
  bool checkPassWord();

  VQ_Controlbar* oControl = nullptr;
  bool lNew = false;
  std::string cIniSection;

 private:
  bool refuse(const std::string& message, XG_DesignSLE* focus);
  bool matchesStored(const std::string& typed);
};

// Asks for the password of the section; true when access is granted, false
// after Cancel or a close of the window.
bool CHECKPASSWORD(const std::string& section);

void registerPassWordFunctions(platform::FunctionRegistry& r);

}  // namespace orv::ui
