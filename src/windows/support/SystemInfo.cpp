#include "windows/support/SystemInfo.h"

#include <QLabel>
#include <optional>

#include "platform/VersionResource.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/SystemInfo.h"
#include "ui/Text.h"
#include "ui/WindowTools.h"
#include "ui/controls/XG_DesignButton.h"

namespace orv::windows::support {

SystemInfo::SystemInfo(QWidget* /*parent: the desktop*/, QWidget* owner)
    : ui::VQ_DesignDlg(owner, ui::VQ_CENTERWINDOW({600, 400}), ui::Size{600, 400}) {
  setObjectName("SystemInfo");
}

SystemInfo& SystemInfo::create() {
  const ui::Size area = ui::drawingArea(oWin);
  oBar = new ui::VQ_Controlbar(oWin, {area.w - 99, -1}, {100, area.h + 2}, "SYSTEMINFO");
  oBar->setObjectName("oBar");
  oBar->createButtons();
  if (auto* close =
          ui::findControl<ui::XG_DesignButton>(oBar, ui::VQ_Controlbar::buttonName("SYSTEMINFO", 1)))
    close->setCodeBlock([this] { ui::post(this, ui::ev::Close); });
  oInfo = ui::make<QLabel>(oWin, "oInfo", {10, 10}, {area.w - 120, area.h - 20});
  oInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const std::optional<platform::VersionPairs> pairs = platform::versionResource();
  const ui::VersionResource resource =
      pairs ? ui::VersionResource(pairs->begin(), pairs->end()) : ui::VersionResource();
  ui::setCaption(oInfo, ui::systemInfoText(pairs ? &resource : nullptr, ui::operatingSystemName()));
  setModalState(true);
  return *this;
}

void SystemInfo::setModalState(bool modal) { ui::setModal(this, modal); }

void SystemInfo::destroy() {
  hide();
  deleteLater();
}

}  // namespace orv::windows::support
