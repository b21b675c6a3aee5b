#include "windows/order/OrderSettings.h"

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "order/StorageMode.h"
#include "platform/Pub.h"
#include "ui/Controls.h"
#include "ui/controls/XG_DesignButton.h"

namespace orv::windows::order {

std::string lensSetting(std::string_view section, std::string_view key, std::string_view fallback) {
  const auto& ini = pub().oLensIni;
  return ini ? ini->GetString(section, key, fallback) : std::string(fallback);
}

bool lensLogical(std::string_view section, std::string_view key, bool fallback) {
  const auto& ini = pub().oLensIni;
  return ini ? ini->getLogical(section, key, fallback) : fallback;
}

bool sqlStorage() { return orv::order::isSqlStorage("MEROVANT"); }

std::string editionCode() { return lensSetting("CONFIGURATION", "TYPE", lensSetting("MEROVANT", "TYPE")); }

std::string interfaceSetting(std::string_view section, std::string_view key) {
  const auto& ini = pub().oInterfaceIni;
  return ini ? ini->GetString(section, key) : std::string();
}

std::string text(long number) { return pub().oLang ? pub().oLang->getText(number) : std::string(); }

ui::XG_DesignButton* pageButton(std::string_view name) {
  return ui::publicControl<ui::XG_DesignButton>(name);
}

void enableButton(std::string_view name, bool on) {
  if (ui::XG_DesignButton* b = pageButton(name)) on ? b->enable() : b->disable();
}

void hideButton(std::string_view name) {
  if (ui::XG_DesignButton* b = pageButton(name)) b->hide();
}

}  // namespace orv::windows::order
