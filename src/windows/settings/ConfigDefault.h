#pragma once
// The order defaults page of the settings window: keys DEFAULTTYPE,
// DEFAULTGROUP, IMPORTDEFAULT and EDGEPINBEVEL of section ORDER and SETSTOCK
// of section PRODUCT. The order-type rows follow key TYPE of section ORDER,
// the product group is the configurable selection list of "SHELL.INI" where
// the installation has one.
#include <string>

#include "windows/settings/ConfigPage.h"
#include "windows/settings/_CONFIGDEFAULT.h"

namespace orv::windows::settings {

class ConfigDefault : public _CONFIGDEFAULT, public ConfigPage {
 public:
  ConfigDefault(QWidget* parent, ui::Pos pos, ui::Size size);

  QWidget* pageWidget() override { return this; }
  ConfigDefault& create() override;
  void LoadConfiguration();
  // Writes the five keys (to the user's own file in multi-user mode); never refuses.
  bool SaveConfiguration() override;
  bool writeFields() override;

  // The product group comes from the configurable selection list.
  bool lVarSel = false;

 private:
  void fitOrderTypes(const std::string& types);
};

}  // namespace orv::windows::settings
