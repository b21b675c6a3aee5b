#pragma once
// Layout of the password dialog: headline, password and confirmation
// fields with their labels, and the check box that switches the query off.
// Controls only.
#include <QLabel>

#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/dialogs/VQ_DesignDlg.h"

namespace orv::ui {

class _PassWordDlg : public VQ_DesignDlg {
 public:
  _PassWordDlg(QWidget* owner, ui::Pos pos, ui::Size size) : VQ_DesignDlg(owner, pos, size) {
    setObjectName("PassWordDlg");
    setFont(fontFromCompoundName("8.Arial"));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    Message = make<QLabel>(oWin, "Message", {36, 152}, {316, 24});
    setCaption(Message, "Bitte Passwort eingeben (6-10 Stellen):");
    Message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    chbOff = new XG_DesignCheckBox(oWin, {232, 44}, {24, 24});
    chbOff->setObjectName("chbOff");
    chbOff->tabstop();
    cPasswort = make<QLabel>(oWin, "cPasswort", {28, 116}, {196, 24});
    setCaption(cPasswort, langText(7073));
    cPasswort->setAlignment(right);
    cBestaetigung = make<QLabel>(oWin, "cBestaetigung", {28, 88}, {196, 24});
    setCaption(cBestaetigung, langText(10217));
    cBestaetigung->setAlignment(right);
    cPasswortEingabe = make<QLabel>(oWin, "cPasswortEingabe", {24, 44}, {200, 24});
    setCaption(cPasswortEingabe, langText(10219));
    cPasswortEingabe->setAlignment(right);
    PassWord = new XG_DesignSLE(oWin, {232, 116}, {120, 24});
    PassWord->setObjectName("PassWord");
    PassWord->bufferLength(10);
    PassWord2 = new XG_DesignSLE(oWin, {232, 88}, {120, 24});
    PassWord2->setObjectName("PassWord2");
    PassWord2->bufferLength(10);
  }

 public:
  QLabel* Message = nullptr;
  XG_DesignCheckBox* chbOff = nullptr;
  QLabel* cPasswort = nullptr;
  QLabel* cBestaetigung = nullptr;
  QLabel* cPasswortEingabe = nullptr;
  XG_DesignSLE* PassWord = nullptr;
  XG_DesignSLE* PassWord2 = nullptr;
};

}  // namespace orv::ui
