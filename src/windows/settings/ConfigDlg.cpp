#include "windows/settings/ConfigDlg.h"

#include "platform/Text.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"

namespace orv::windows::settings {

ConfigDlg::ConfigDlg(QWidget* /*parent: the desktop*/, QWidget* owner)
    : ui::VQ_DesignDlg(owner, ui::VQ_CENTERWINDOW({800, 600}), ui::Size{800, 600}) {
  setObjectName("ConfigDlg");
}

ConfigDlg& ConfigDlg::create() {
  const ui::Size area = ui::drawingArea(oWin);
  oBar = new ui::VQ_Controlbar(oWin, {area.w - 99, -1}, {100, area.h + 2}, "CONFIG");
  oBar->setObjectName("oBar");
  oBar->createButtons();
  const std::string type = platform::upper(platform::allTrim(cType));
  cOpenPage = type == "CUSTOMER" || type == "ARCHIVE" ? type : "GENERAL";
  setModalState(true);
  return *this;
}

void ConfigDlg::SaveConfiguration() {
  // The pages come with their own windows; each saves itself here.
  lRet = true;
  ui::post(this, ui::ev::Close);
}

void ConfigDlg::setModalState(bool modal) { ui::setModal(this, modal); }

void ConfigDlg::destroy() {
  hide();
  deleteLater();
}

}  // namespace orv::windows::settings
