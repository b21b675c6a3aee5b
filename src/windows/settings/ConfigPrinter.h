#pragma once
// The sales printer page of the settings window: printer (DEVNAME) and top
// and left margin (BORDERTOP, BORDERLEFT, whole tenths of a millimetre) of
// the delivery note, envelope, label and invoice; in the card editions the
// fourth row is the spectacle pass (OXU, KWE) or the warranty card (UWA,
// QAY). Read through MEROVANT.INI, written to "USER.INI".
#include <string>
#include <vector>

#include "windows/settings/ConfigPage.h"
#include "windows/settings/_ConfigPrinter.h"

namespace orv::windows::settings {

class ConfigPrinter : public _ConfigPrinter, public ConfigPage {
 public:
  ConfigPrinter(QWidget* parent, ui::Pos pos, ui::Size size);

  QWidget* pageWidget() override { return this; }
  ConfigPrinter& create() override;
  void LoadConfiguration();
  // Never refuses.
  bool SaveConfiguration() override;
  bool writeFields() override;

  // The entries of every list; the first, empty, stands for none.
  std::vector<std::string> aPrinter;
  int nDefaultPrinter = 1;  // 1-based position in aPrinter
};

}  // namespace orv::windows::settings
