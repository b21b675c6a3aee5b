#pragma once
// Layout of the one-value input dialog: message line, entry field, OK and
// Cancel. Controls only.
#include <QLabel>

#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/controls/XG_DesignTextButton.h"
#include "ui/dialogs/VQ_DesignDlg.h"

namespace orv::ui {

class _DataDlg : public VQ_DesignDlg {
 public:
  _DataDlg(QWidget* owner, ui::Pos pos, ui::Size size) : VQ_DesignDlg(owner, pos, size) {
    setObjectName("DataDlg");
    setFont(fontFromCompoundName("8.Arial"));
    cMessage = make<QLabel>(oWin, "cMessage", {12, 74}, {300, 22});
    setCaption(cMessage, langText(10060));
    cMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    oBttnOk = new XG_DesignTextButton(oWin, {42, 12}, {100, 24});
    oBttnOk->setObjectName("oBttnOk");
    setCaption(oBttnOk, langText(6021));
    oBttnCancel = new XG_DesignTextButton(oWin, {182, 12}, {100, 24});
    oBttnCancel->setObjectName("oBttnCancel");
    setCaption(oBttnCancel, langText(7136));
    oMessage = new XG_DesignSLE(oWin, {12, 48}, {300, 22});
    oMessage->setObjectName("oMessage");
    oMessage->bufferLength(20);
  }

 public:
  QLabel* cMessage = nullptr;
  XG_DesignTextButton* oBttnOk = nullptr;
  XG_DesignTextButton* oBttnCancel = nullptr;
  XG_DesignSLE* oMessage = nullptr;
};

}  // namespace orv::ui
