#pragma once
// Layout of the comment window: the comment field, the heading above it and
// the button bar of section "EDITCOMMENT" at the right edge. Controls only.
#include <QLabel>

#include "platform/Pub.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignMLE.h"
#include "ui/dialogs/VQ_DesignDlg.h"

namespace orv::app {

class _EDITCOMMENT : public ui::VQ_DesignDlg {
 public:
  _EDITCOMMENT(QWidget* owner, ui::Pos pos, ui::Size size) : ui::VQ_DesignDlg(owner, pos, size) {
    setObjectName("EDITCOMMENT");
    const ui::Size area = ui::drawingArea(oWin);
    oBar = new ui::VQ_Controlbar(oWin, {area.w - 99, -1}, {100, area.h + 2}, "EDITCOMMENT");
    oBar->setObjectName("oBar");
    oComment = new ui::XG_DesignMLE(oWin, {10, 10}, {360, 200});
    oComment->setObjectName("oComment");
    oHeading = ui::make<QLabel>(oWin, "oHeading", {10, 220}, {360, 20});
    oHeading->setFont(pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial12Fett)
                                             : ui::fontFromCompoundName("12.Arial Fett"));
  }

 protected:
  ui::VQ_Controlbar* oBar = nullptr;
  ui::XG_DesignMLE* oComment = nullptr;
  QLabel* oHeading = nullptr;
};

}  // namespace orv::app
