/*
 * Asks for the password of a settings section and answers whether access is granted. CHECKPASSWORD
 * builds the dialog, sets the section and calls create, which picks one of two modes from the flag
 * PASSWORDENTRY: enter a new password, or check the stored one. It then wires the two bar buttons
 * and runs a modal loop. OK runs checkPassWord, which works on the user settings and lets the
 * window close only on success. The section must be set before create, and the bar must exist
 * before its buttons are looked up.
 */
#include "ui/dialogs/PassWordDlg.h"

#include <QApplication>
#include <QPointer>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionBinder.h"
#include "platform/runtime/FunctionRegistry.h"
#include "ui/Colors.h"
#include "ui/Events.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalLoop.h"
#include "ui/Resources.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "util/PasswordHash.h"

namespace orv::ui {
namespace {

// The error-text form of a text with the field name "password" and no side.
std::string passwordErrorText(long number) {
  return pub().oLang ? pub().oLang->getErrorText(number, "", langText(7073)) : langText(number);
}

bool blank(const std::string& s) { return platform::allTrim(s).empty(); }

XG_DesignButton* barButton(int n) {
  return publicControl<XG_DesignButton>(VQ_Controlbar::buttonName("PASSWORD", n));
}

}  // namespace

PassWordDlg::PassWordDlg(QWidget* owner, ui::Pos pos, ui::Size size) : _PassWordDlg(owner, pos, size) {
  PassWord->unReadable(true);
  PassWord2->unReadable(true);
}

PassWordDlg& PassWordDlg::create() {
  setBackground(oWin, shellColor("COLOR", "BACKGROUND"));
  const Size area = drawingArea(oWin);
  oControl = new VQ_Controlbar(oWin, {area.w - 100 + 1, -1}, {100, area.h + 2}, "PASSWORD");
  // A missing flag counts as false, so a section that was never set up starts in the mode for a
  // new password.
  lNew = !config::userSettings().logical(cIniSection, "PASSWORDENTRY", false);
  // Enter in the last field clicks OK, as a posted click on the bar button.
  auto clickOk = [](int key) {
    if (key != kKeyEnter) return;
    if (XG_DesignButton* ok = barButton(1)) post(ok, ev::LeftClick, QPoint(1, 1));
  };
  if (lNew) {
    PassWord2->Keyboard = clickOk;
    XG_DesignSLE::chain({PassWord, PassWord2});
  } else {
    PassWord->Keyboard = clickOk;
    PassWord2->hide();
    PassWord2->disable();
    cBestaetigung->hide();
  }
  Message->setFont(fontFromCompoundName("9.Arial Fett"));
  setCaption(Message, passwordErrorText(8025) + " (6-10 " + langText(10220) + "):");
  return *this;
}

// The result is false in every case, so checkPassWord can end a failed test with one return.
bool PassWordDlg::refuse(const std::string& message, XG_DesignSLE* focus) {
  VQ_MSGBOX(message);
  focus->setFocus();
  return false;
}

bool PassWordDlg::matchesStored(const std::string& typed) {
  config::TIniFile* ini = pub().oUserIni.get();
  if (!ini) return false;
  const std::string stored = ini->GetString(cIniSection, "PASSWORD");
  // A stored hash is decided here alone; the comparison with an enciphered value below is reached
  // only by other formats.
  if (util::isPasswordHash(stored)) return util::verifyPassword(typed, stored);
  // An older enciphered value: compared once more, then kept as a hash.
  if (!util::equalsConstantTime(typed, ini->GetString(cIniSection, "PASSWORD", "", true))) return false;
  if (!stored.empty()) {
    const std::string hash = util::hashPassword(typed);
    // If hashing yields nothing, the old value stays and the check still succeeds.
    if (!hash.empty()) ini->SetString(cIniSection, "PASSWORD", hash);
  }
  return true;
}

// The tests run from the entry itself to the stored value, and the first failure puts the focus on
// the field to correct. With the check box on, the tests of length and repetition are skipped, but
// a password that exists must still be typed correctly before the query can be switched off.
bool PassWordDlg::checkPassWord() {
  const std::string typed = PassWord->getData();
  const std::string again = PassWord2->getData();
  const bool off = chbOff->getData();
  if (!off && blank(typed)) return refuse(passwordErrorText(8044), PassWord);
  if (!off && typed.size() < 6) return refuse(langText(10216), PassWord);
  if (lNew && !off && blank(again)) return refuse(passwordErrorText(8044), PassWord2);
  if (lNew && !off && typed != again) return refuse(langText(10214), PassWord2);
  if (!lNew && !matchesStored(typed)) return refuse(langText(8070), PassWord);
  config::TIniFile* ini = pub().oUserIni.get();
  if (!ini) return false;
  if (off) {
    if (VQ_CONFIRMBOX(nullptr, langText(10215) + "?", langText(7073), kMbYesNo, kMbIconExclamation, 0) ==
        kIdYes) {
      ini->SetString(cIniSection, "PASSWORDCHECK", "NO", true);
      return true;
    }
    // After a No the box is cleared, so the next OK runs the normal checks again.
    chbOff->setData(false);
    return false;
  }
  if (lNew) {
    // Hashing comes before both writes: an empty hash leaves PASSWORDENTRY unset, and the section
    // stays in the mode for a new password.
    const std::string hash = util::hashPassword(typed);
    if (hash.empty()) return false;
    ini->SetString(cIniSection, "PASSWORD", hash);
    ini->setLogical(cIniSection, "PASSWORDENTRY", true);
  }
  return true;
}

bool CHECKPASSWORD(const std::string& section) {
  bool granted = false;
  const Size desktop = desktopSize();
  const Size size{550, 280};
  QPointer<QWidget> hadFocus = QApplication::focusWidget();
  auto* dlg = new PassWordDlg(mainWindow(), {(desktop.w - size.w) / 2, (desktop.h - size.h) / 2}, size);
  QPointer<PassWordDlg> alive(dlg);
  setCaption(dlg, langText(7073));
  dlg->cIniSection = section;
  dlg->setWindowIcon(icon(kIconProgram));
  dlg->create();
  setModal(dlg, true);
  if (XG_DesignButton* ok = barButton(1))
    ok->setCodeBlock([dlg, &granted] {
      if (dlg->checkPassWord()) {
        granted = true;
        post(dlg, ev::Close);
      }
    });
  if (XG_DesignButton* cancel = barButton(2)) cancel->setCodeBlock([dlg] { post(dlg, ev::Close); });
  onClose(dlg, [] {});  // the loop below ends on the close; the dialog goes after it
  dlg->show();
  dlg->PassWord->setFocus();
  runModalLoop(dlg);
  // The dialog may already have been destroyed when the loop ends, so it is touched only while the
  // guarded pointer still holds it.
  if (alive) {
    setModal(dlg, false);
    dlg->hide();
    dlg->deleteLater();
  }
  if (hadFocus) hadFocus->setFocus();
  return granted;
}

void registerPassWordFunctions(platform::FunctionRegistry& r) {
  r.bind("CHECKPASSWORD", &CHECKPASSWORD, {"cSection"});
}

}  // namespace orv::ui
