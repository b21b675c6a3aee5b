#pragma once
// The order page of the settings window: the status new orders get (key
// RECSTATUS of section ORDER: PREP, REQU, CONFIRM or a state of the shop's
// own, shown as written) and whether a delete asks first (DELETE: CONFIRM or
// DIRECT).
#include <string>

#include "windows/settings/ConfigPage.h"
#include "windows/settings/_ConfigOrder.h"

namespace orv::windows::settings {

class ConfigOrder : public _ConfigOrder, public ConfigPage {
 public:
  ConfigOrder(QWidget* parent, ui::Pos pos, ui::Size size);

  QWidget* pageWidget() override { return this; }
  ConfigOrder& create() override;
  void LoadConfiguration();
  // Writes both keys (to the user's own file in multi-user mode); never refuses.
  bool SaveConfiguration() override;
  bool writeFields() override;

 private:
  std::string ownStatus;  // RECSTATUS naming a state of the shop's own, else empty
};

}  // namespace orv::windows::settings
