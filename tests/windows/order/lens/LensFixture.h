#pragma once
// The lens page on a working folder for every lens page test: the settings
// files of one edition, the least order window as its host, the language
// table, captured runtime log lines, and stand-in selection panels with the
// members the page addresses. The page and its order window record the
// page's calls in the page's aCalls (LensRecorders.h).
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "LensRecorders.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/CodePage.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "windows/order/Order.h"
#include "windows/order/lens/Lens.h"

namespace orv::windows::order::test {

// MEROVANT.INI of the editions the tests use; each a complete file.
inline std::string editionIni(const std::string& edition, const std::string& extra = "") {
  std::string ini = "[MEROVANT]\r\nDATAACCESS=DBASE\r\n";
  if (!edition.empty()) ini += "TYPE=" + edition + "\r\n";
  ini += "[PRODUCT]\r\n";
  if (!edition.empty()) ini += "CHECK=" + edition + "\r\n";
  return ini + extra;
}

struct LensEnv {
  explicit LensEnv(const std::string& lensIni = editionIni(""), const std::string& userIni = "",
                   const std::string& shellIni = "[COLOR]\r\nBACKGROUND=220;220;220\r\n")
      : fixture(shellIni) {
    config::writeDefaultSettings(fixture.dir.path());
    fixture.writeShell(shellIni);
    fixture.dir.write("MEROVANT.INI", lensIni);
    fixture.dir.write("USER.INI", userIni);
    fixture.dir.write("SALES.INI", "");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oSalesIni = std::make_shared<config::TIniFile>("SALES.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    previousHook = platform::setRuntimeLogHook([this](std::string_view line) { log.emplace_back(line); });
  }
  ~LensEnv() {
    platform::setRuntimeLogHook(previousHook);
    platform::setActiveCodePages(850, 1252);
  }

  // The page as the order window makes it: constructed, linked, created.
  RecordingLens& page() {
    if (!lens) {
      order = std::make_unique<RecordingOrder>(nullptr, nullptr, ui::Pos{0, 0}, ui::Size{919, 719});
      // The order kinds the window offers, as its create reads them.
      order->lSpectacle = pub().oLensIni->getLogical("CONFIGURATION", "SPECTACLE", false);
      order->lGlazing = pub().oLensIni->getLogical("CONFIGURATION", "GLAZING", false);
      lens = std::make_unique<RecordingLens>(nullptr, nullptr, ui::Pos{0, 0}, ui::Size{919, 719}, false);
      lens->oOrderDlg = order.get();
      order->log = &lens->aCalls;
      lens->nBGCol = 0;
      lens->create();
    }
    return *lens;
  }

  int logged(const std::string& part) const {
    int n = 0;
    for (const std::string& l : log) n += l.find(part) != std::string::npos;
    return n;
  }

  ::orv::test::UiFixture fixture;
  std::vector<std::string> log;
  platform::RuntimeLogHook previousHook;
  std::unique_ptr<RecordingOrder> order;
  std::unique_ptr<RecordingLens> lens;
};

// A stand-in selection panel: a widget with designed radio boxes and combo
// boxes under the given member names (frames as plain widgets).
inline QWidget* standInPanel(QWidget* parent, const std::vector<std::string>& boxes,
                             const std::vector<std::string>& combos = {}) {
  auto* panel = new QWidget(parent);
  panel->setObjectName("oSelection");
  for (const std::string& name : boxes) {
    auto* box = new ui::XG_DesignRadioBox(panel, {4, 4}, {100, 20});
    box->setObjectName(QString::fromStdString(name));
  }
  for (const std::string& name : combos) {
    auto* box = new ui::XG_DesignComboBox(panel, {4, 4}, {100, 120});
    box->setObjectName(QString::fromStdString(name));
  }
  return panel;
}

}  // namespace orv::windows::order::test
