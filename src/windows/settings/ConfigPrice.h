#pragma once
// The price page of the settings window: the price level shown (key COLUMN
// of section PRICE) and the price switch (SWITCH); for the editions JQX and
// WAQ also the price display itself (PRICE of section CONFIGURATION). The
// levels offered and their captions follow the edition.
#include <array>

#include "windows/settings/ConfigPage.h"
#include "windows/settings/_CONFIGPRICE.h"

namespace orv::windows::settings {

class ConfigPrice : public _CONFIGPRICE, public ConfigPage {
 public:
  ConfigPrice(QWidget* parent, ui::Pos pos, ui::Size size);

  QWidget* pageWidget() override { return this; }
  ConfigPrice& create() override;
  void LoadConfiguration();
  // Writes to the user's own file for a local multi-user user; never refuses.
  bool SaveConfiguration() override;
  bool writeFields() override;

  // The price column of each button; 0 for a button the edition hides.
  std::array<int, 4> aPrice{};
  bool lColumnOffered = false;  // the stored column is one of aPrice
  bool lColumnChosen = false;   // the user picked a level
};

}  // namespace orv::windows::settings
