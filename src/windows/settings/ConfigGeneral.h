#pragma once
// The general page of the settings window: the printer (DEVNAME, SCALEFORM
// of section PRINTER), the screen measurement (MEASUREMENT of MONITOR), the
// dial-up entry (section RAS) and the proxy (section PROXY); user names and
// passwords stored enciphered.
#include <string>
#include <vector>

#include "windows/settings/ConfigPage.h"
#include "windows/settings/_CONFIGGENERAL.h"

namespace orv::windows::settings {

class ConfigGeneral : public _CONFIGGENERAL, public ConfigPage {
 public:
  ConfigGeneral(QWidget* parent, ui::Pos pos, ui::Size size);

  QWidget* pageWidget() override { return this; }
  // Fills the printer and dial-up lists, fits the groups, loads and shows the page.
  ConfigGeneral& create() override;
  void HandlePrinter();
  void HandleProvider();
  void LoadConfiguration();
  // Never refuses.
  bool SaveConfiguration() override;
  bool writeFields() override;

  // The entries of the two lists; the first, empty, stands for none.
  std::vector<std::string> aPrinter;
  std::vector<std::string> aRasEntry;
  int nDefaultPrinter = 1;  // 1-based index in aPrinter

 private:
  bool rasListed_ = false;         // the dial-up list could be read
  bool rasStoredMissing_ = false;  // a stored entry is not in the list
  bool rasChosen_ = false;         // the user picked an entry
};

}  // namespace orv::windows::settings
