#pragma once
// The customer page of the settings window: the identity of the customer
// who runs the installation, kept in section CUSTOMER of "USER.INI"
// through oUserIni (the password enciphered). Which fields it offers
// follows keys CUSTOMER, CUSTGROUP, PASSWORD and SPECIALINI of section
// CONFIGURATION.
#include <utility>
#include <vector>

#include "windows/settings/ConfigPage.h"
#include "windows/settings/_CONFIGCUSTOMER.h"

namespace orv::windows::settings {

class ConfigCustomer : public _CONFIGCUSTOMER, public ConfigPage {
 public:
  ConfigCustomer(QWidget* parent, ui::Pos pos, ui::Size size);

  // Builds the controls, hides and moves them for the installation, chains
  // the offered fields and loads them.
  ConfigCustomer& create() override;
  QWidget* pageWidget() override { return this; }
  void LoadConfiguration();
  // Checks number, name and (where passwords are on) password: on a refusal a
  // message, the focus on the field and false, with nothing written.
  // Control characters count as a refusal too (they would break the
  // settings line). Otherwise the nine keys are written and true; a write
  // the file refuses ends the save with the message and false.
  bool SaveConfiguration() override;
  bool writeFields() override;

  // The fields offered, in the order the focus moves through them.
  std::vector<ui::XG_DesignSLE*> aEntry;
  // The customer number field, which the settings window focuses.
  ui::XG_DesignSLE* oCustNo = nullptr;

 private:
  // The keys and the fields they come from.
  std::vector<std::pair<const char*, ui::XG_DesignSLE*>> keys() const;
  ui::XG_DesignSLE* unwritten_ = nullptr;  // the field whose key the file refused
};

}  // namespace orv::windows::settings
