#pragma once
// The archive page of the settings window: keys MONTH, CYCLE, START, AUTO
// and AUTODELETE of section ARCHIVE, written to "USER.INI" (START and AUTO
// read through MEROVANT.INI, so a value of USER.INI wins).
#include "windows/settings/ConfigPage.h"
#include "windows/settings/_CONFIGARCHIVE.h"

namespace orv::windows::settings {

class ConfigArchive : public _CONFIGARCHIVE, public ConfigPage {
 public:
  ConfigArchive(QWidget* parent, ui::Pos pos, ui::Size size);

  QWidget* pageWidget() override { return this; }
  // Builds the controls, gives the free-value choices their enabling and
  // loads the settings.
  ConfigArchive& create() override;
  void LoadConfiguration();
  // Writes the five keys, normalised; never refuses.
  bool SaveConfiguration() override;
  bool writeFields() override;
};

}  // namespace orv::windows::settings
