#include "windows/order/OrderSettings.h"

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/VQ_Language.h"
#include "ui/Controls.h"
#include "ui/controls/XG_DesignButton.h"

namespace orv::windows::order {

bool sqlStorage() { return config::storageFor(config::StoragePurpose::Orders) == config::StorageMode::Sql; }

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
