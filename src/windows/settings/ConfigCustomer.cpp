/*
 * Decides at build time which customer fields are offered, then loads, checks and stores them.
 * create() reads the CONFIGURATION switches, lays out the controls, collects the offered fields in
 * aEntry, chains them and ends with LoadConfiguration(). SaveConfiguration() runs its checks
 * before writeFields() stores anything, and both walk the table from keys(). Hidden fields take
 * part in loading and writing too, so their stored values survive a save.
 */
#include "windows/settings/ConfigCustomer.h"

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/WriteBack.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/WindowTools.h"
#include "windows/settings/CustomerSettings.h"
#include "windows/settings/SettingsEditions.h"

namespace orv::windows::settings {
namespace {

// The byte is taken as unsigned so that accented letters pass: 0xE4 is 228 here, while as a signed
// char it would be -28 and fall below 0x20.
bool hasControlCharacter(const std::string& s) {
  for (const unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

}  // namespace

ConfigCustomer::ConfigCustomer(QWidget* parent, ui::Pos pos, ui::Size size)
    : _CONFIGCUSTOMER(parent, pos, size) {
  if (longCustomerPasswords(config::edition())) OPASSWORD->bufferLength(10);
  OPASSWORD->unReadable(true);
  OCUSTCHAIN->bufferLength(10);
  oCustNo = OCUSTNO;
}

ConfigCustomer& ConfigCustomer::create() {
  _CONFIGCUSTOMER::create();
  CCUSTOMER->setFont(ui::fontFromCompoundName("9.Arial Fett Kursiv"));
  if (pub().nPubCodePage > 0) CCUSTOMER->setFont(ui::pubFont(ui::PubFont::Arial9FettKurs));
  const bool minimal = config::lensSettings().text("CONFIGURATION", "CUSTOMER") == "MIN";
  const bool groups = config::lensSettings().logical("CONFIGURATION", "CUSTGROUP", true);
  // The minimal layout is tested first, so CUSTGROUP has no effect once CUSTOMER is "MIN".
  if (minimal) {
    aEntry = {OCUSTNO, OCUSTNAME};
    shiftControls({OCUSTNAME, CCUSTNAME}, 80);
    hideControls({CCUSTGROUP, CCUSTCHAIN, OCUSTGROUP, OCUSTCHAIN, OCUSTSTREET, OCUSTCITY, OCUSTZIP,
                  CCUSTSTREET, CCUSTCITY, CCUSTZIP});
  } else if (groups) {
    aEntry = {OCUSTNO, OCUSTGROUP, OCUSTCHAIN, OCUSTNAME, OCUSTSTREET, OCUSTCITY, OCUSTZIP};
  } else {
    aEntry = {OCUSTNO, OCUSTNAME, OCUSTSTREET, OCUSTCITY, OCUSTZIP};
    shiftControls({OCUSTNAME, OCUSTSTREET, OCUSTCITY, OCUSTZIP, CCUSTNAME, CCUSTSTREET, CCUSTCITY, CCUSTZIP},
                  60);
    hideControls({CCUSTGROUP, CCUSTCHAIN, OCUSTGROUP, OCUSTCHAIN});
  }
  if (config::lensSettings().logical("CONFIGURATION", "PASSWORD", true)) {
    aEntry.push_back(OPASSWORD);
    // The password row follows the layout chosen above: 180 for the minimal one, 0 with the group
    // fields and 60 without them, the same 60 by which the address fields were moved.
    const int dy = minimal ? 180 : groups ? 0 : 60;
    if (dy) {
      shiftControls({CPASSWORT, OPASSWORD}, dy);
    }
  } else {
    hideControls({CPASSWORT, OPASSWORD});
  }
  if (config::lensSettings().logical("CONFIGURATION", "SPECIALINI", false))
    aEntry.push_back(OSPECIAL);
  else
    hideControls({CSPEZIAL, OSPECIAL});
  // The chain is made after the last push_back, since a field added later would be missing from
  // the focus order.
  ui::XG_DesignSLE::chain(aEntry);
  LoadConfiguration();
  return *this;
}

void ConfigCustomer::LoadConfiguration() {
  const config::TIniFile* user = pub().oUserIni.get();
  if (!user) return;
  // The password is kept as typed: the cipher and the server take its bytes.
  const auto load = [user](ui::XG_DesignSLE* field, const char* key, bool enciphered = false) {
    // Plain values pass through textFromSettingsFile, the counterpart of textForSettingsFile in
    // writeFields(); change the two together.
    const std::string written = user->GetString("CUSTOMER", key, "", enciphered);
    field->setData(platform::allTrim(enciphered ? written : config::textFromSettingsFile(written)));
  };
  load(OCUSTNO, "NUMBER");
  load(OCUSTGROUP, "GROUP");
  load(OCUSTCHAIN, "CHAIN");
  load(OCUSTNAME, "NAME");
  load(OCUSTSTREET, "STREET");
  load(OCUSTCITY, "CITY");
  load(OCUSTZIP, "ZIP");
  load(OPASSWORD, "PASSWORD", true);
  load(OSPECIAL, "SPECIAL");
}

std::vector<std::pair<const char*, ui::XG_DesignSLE*>> ConfigCustomer::keys() const {
  return {{"NUMBER", OCUSTNO}, {"GROUP", OCUSTGROUP},   {"CHAIN", OCUSTCHAIN},
          {"NAME", OCUSTNAME}, {"STREET", OCUSTSTREET}, {"CITY", OCUSTCITY},
          {"ZIP", OCUSTZIP},   {"PASSWORD", OPASSWORD}, {"SPECIAL", OSPECIAL}};
}

bool ConfigCustomer::SaveConfiguration() {
  const auto refuse = [this](ui::XG_DesignSLE* field) {
    ui::VQ_MSGBOX(ui::langText(10023), ui::langText(7062), window());
    field->setFocus(Qt::OtherFocusReason);
    return false;
  };
  // Blanks at the ends are dropped before the tests, as in writeFields(): " 1234567 " counts seven
  // characters, while "123 4567" counts eight.
  const std::string number = platform::allTrim(OCUSTNO->getData());
  if (number.empty()) return refuse(OCUSTNO);
  // The length is that of the number stored, without blanks around it.
  if (sevenCharacterCustomerNumbers(config::edition()) && number.size() != 7) return refuse(OCUSTNO);
  if (platform::allTrim(OCUSTNAME->getData()).empty()) return refuse(OCUSTNAME);
  // Same key and default as in create(), so a password is demanded where its field is offered.
  const bool passwords = config::lensSettings().logical("CONFIGURATION", "PASSWORD", true);
  const std::string password = platform::allTrim(OPASSWORD->getData());
  if (passwords && password.empty()) return refuse(OPASSWORD);
  for (const auto& [key, field] : keys())
    if (hasControlCharacter(field->getData())) return refuse(field);
  // Tested before writeFields(), which also returns false without a file but then sets no
  // unwritten_ for refuse() to focus.
  if (!config::sharedSettings(&PubValues::oUserIni)) return false;
  if (!writeFields()) return refuse(unwritten_);
  // Runs after writeFields() has succeeded, so SPECIAL is already written by then.
  if (!platform::allTrim(OSPECIAL->getData()).empty()) SETSPECIALINI();
  return true;
}

bool ConfigCustomer::writeFields() {
  const std::shared_ptr<config::TIniFile> user = config::sharedSettings(&PubValues::oUserIni);
  if (!user) return false;
  // The loop stops at the first refused key, and the keys before it have already been handed over:
  // if ZIP fails, NUMBER to CITY are done while PASSWORD and SPECIAL are not tried.
  for (const auto& [key, field] : keys()) {
    const std::string typed = platform::allTrim(field->getData());
    if (!fields_.text(*user, "CUSTOMER", key, field == OPASSWORD ? typed : config::textForSettingsFile(typed),
                      field == OPASSWORD)) {
      platform::runtimeLog("Customer settings: " + user->Filename + " could not be written");
      unwritten_ = field;
      return false;
    }
  }
  return true;
}

}  // namespace orv::windows::settings
