#pragma once
// The interface page of the settings window: the import status (key
// IMPORTSTATUS), the ordering interface (ORDERING) and the two consulting
// interfaces (CONSULTING, CONSULTING2) of section INTERFACE, and what the
// first consulting interface needs: the Aberlux serial number with the
// address of its web service, the Tessmira height (edition KWE) and the
// Ferolane account in "COMMUNICATION.INI". The lists come from
// "INTERFACE.INI".
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "windows/settings/ConfigPage.h"
#include "windows/settings/_ConfigInterface.h"

namespace orv::config {
class TIniFile;
}

namespace orv::windows::settings {

class ConfigInterface : public _ConfigInterface, public ConfigPage {
 public:
  ConfigInterface(QWidget* parent, ui::Pos pos, ui::Size size);
  ~ConfigInterface() override;

  QWidget* pageWidget() override { return this; }
  ConfigInterface& create() override;
  // Shows the rows the chosen first consulting interface needs.
  void setConsult(bool focus = true);
  void LoadConfiguration();
  // Never refuses; also sets the lens page's consulting buttons.
  bool SaveConfiguration() override;
  bool writeFields() override;

  // The address of the Aberlux web service for a serial number; empty for
  // a serial that is no plain host-name label.
  static std::string aberluxAddress(const std::string& serial);

  using Entries = std::vector<std::pair<std::string, std::string>>;  // key, text
  Entries aOrder, aConsult1, aConsult2;
  std::shared_ptr<config::TIniFile> oCommIni;

 private:
  std::string ownStatus;  // IMPORTSTATUS naming a state of the shop's own, else empty
};

}  // namespace orv::windows::settings
