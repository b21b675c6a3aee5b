/*
 * Shows two order settings, the status for new orders and the question before a delete, and writes
 * them back to the workstation's settings. ownStatus links loading and saving: a status outside
 * the three fixed ones is remembered there, so that saving the page does not replace it.
 */
#include "windows/settings/ConfigOrder.h"

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/StatusSetting.h"
#include "config/TIniFile.h"
#include "config/UserTarget.h"
#include "config/WriteBack.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "ui/Fonts.h"
#include "windows/settings/SettingsEditions.h"

namespace orv::windows::settings {

ConfigOrder::ConfigOrder(QWidget* parent, ui::Pos pos, ui::Size size) : _ConfigOrder(parent, pos, size) {}

ConfigOrder& ConfigOrder::create() {
  _ConfigOrder::create();
  cAuftragsverarbeitung->setFont(pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial9FettKurs)
                                                        : ui::fontFromCompoundName("9.Arial Fett Kursiv"));
  // The button is only hidden. If CONFIRM is stored, LoadConfiguration() still sets it, and
  // writeFields() writes it back.
  if (orderPageWithoutConfirmation(config::edition())) {
    RBConfirm->hide();
    cZentrale2->hide();
  }
  LoadConfiguration();
  return *this;
}

void ConfigOrder::LoadConfiguration() {
  const config::Settings user = config::userSettings();
  const std::string status = config::statusSetting(user, config::kNewOrderStatus).code;
  // A state of the shop's own is shown and kept as it is until another is chosen.
  ownStatus = showOwnState(status, {"PREP", "REQU", "CONFIRM"}, RBOwn, COwn);
  (status == "REQU"      ? RBRequ
   : status == "CONFIRM" ? RBConfirm
   : !ownStatus.empty()  ? RBOwn
                         : RBPrep)
      ->setData(true);
  // Only DIRECT turns the question off; a missing or unknown value leaves it on.
  CHBConfirmDel->setData(user.text("ORDER", "DELETE") != "DIRECT");
}

bool ConfigOrder::SaveConfiguration() {
  // The result is dropped, as writeFields() has already logged a failure.
  writeFields();
  return true;
}

bool ConfigOrder::writeFields() {
  const std::shared_ptr<config::TIniFile> target = config::workstationSettings();
  // No settings to write to is not a failure.
  if (!target) return true;
  const std::string status = RBRequ->getData()                        ? "REQU"
                             : RBConfirm->getData()                   ? "CONFIRM"
                             : RBOwn->getData() && !ownStatus.empty() ? ownStatus
                                                                      : "PREP";
  // If the status cannot be written, || ends the test and DELETE is not tried.
  if (!fields_.code(*target, "ORDER", "RECSTATUS", status) ||
      !fields_.code(*target, "ORDER", "DELETE", CHBConfirmDel->getData() ? "CONFIRM" : "DIRECT")) {
    platform::runtimeLog("Order settings: " + target->Filename + " could not be written");
    return false;
  }
  return true;
}

}  // namespace orv::windows::settings
