#include "windows/settings/ConfigCustomer.h"

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/WindowTools.h"
#include "windows/settings/CustomerSettings.h"

namespace orv::windows::settings {
namespace {

void shift(QWidget* control, int dy) {
  if (auto* field = qobject_cast<ui::XG_DesignSLE*>(control)) {
    const ui::Pos p = field->currentPos();
    field->setPos({p.x, p.y + dy});
  } else {
    ui::SHIFTFIELD(control, {0, dy});
  }
}

void hideAll(std::initializer_list<QWidget*> controls) {
  for (QWidget* c : controls) {
    if (auto* field = qobject_cast<ui::XG_DesignSLE*>(c))
      field->hide();
    else if (c)
      c->hide();
  }
}

}  // namespace

ConfigCustomer::ConfigCustomer(QWidget* parent, ui::Pos pos, ui::Size size)
    : _CONFIGCUSTOMER(parent, pos, size) {
  const std::string edition = config::lensSettings().text("CONFIGURATION", "TYPE");
  if (edition == "UWA" || edition == "QAY") OPASSWORD->bufferLength(10);
  OPASSWORD->unReadable(true);
  OCUSTCHAIN->bufferLength(10);
}

ConfigCustomer& ConfigCustomer::create() {
  _CONFIGCUSTOMER::create();
  CCUSTOMER->setFont(ui::fontFromCompoundName("9.Arial Fett Kursiv"));
  if (pub().nPubCodePage > 0) CCUSTOMER->setFont(ui::pubFont(ui::PubFont::Arial9FettKurs));
  const bool minimal = config::lensSettings().text("CONFIGURATION", "CUSTOMER") == "MIN";
  const bool groups = config::lensSettings().logical("CONFIGURATION", "CUSTGROUP", true);
  if (minimal) {
    aEntry = {OCUSTNO, OCUSTNAME};
    shift(OCUSTNAME, 80);
    shift(CCUSTNAME, 80);
    hideAll({CCUSTGROUP, CCUSTCHAIN, OCUSTGROUP, OCUSTCHAIN, OCUSTSTREET, OCUSTCITY, OCUSTZIP, CCUSTSTREET,
             CCUSTCITY, CCUSTZIP});
  } else if (groups) {
    aEntry = {OCUSTNO, OCUSTGROUP, OCUSTCHAIN, OCUSTNAME, OCUSTSTREET, OCUSTCITY, OCUSTZIP};
  } else {
    aEntry = {OCUSTNO, OCUSTNAME, OCUSTSTREET, OCUSTCITY, OCUSTZIP};
    for (QWidget* c : std::initializer_list<QWidget*>{OCUSTNAME, OCUSTSTREET, OCUSTCITY, OCUSTZIP, CCUSTNAME,
                                                      CCUSTSTREET, CCUSTCITY, CCUSTZIP})
      shift(c, 60);
    hideAll({CCUSTGROUP, CCUSTCHAIN, OCUSTGROUP, OCUSTCHAIN});
  }
  if (config::lensSettings().logical("CONFIGURATION", "PASSWORD", true)) {
    aEntry.push_back(OPASSWORD);
    const int dy = minimal ? 180 : groups ? 0 : 60;
    if (dy) {
      shift(CPASSWORT, dy);
      shift(OPASSWORD, dy);
    }
  } else {
    hideAll({CPASSWORT, OPASSWORD});
  }
  if (config::lensSettings().logical("CONFIGURATION", "SPECIALINI", false))
    aEntry.push_back(OSPECIAL);
  else
    hideAll({CSPEZIAL, OSPECIAL});
  ui::XG_DesignSLE::chain(aEntry);
  LoadConfiguration();
  return *this;
}

void ConfigCustomer::LoadConfiguration() {
  const config::TIniFile* user = pub().oUserIni.get();
  if (!user) return;
  const auto load = [user](ui::XG_DesignSLE* field, const char* key, bool enciphered = false) {
    field->setData(platform::allTrim(user->GetString("CUSTOMER", key, "", enciphered)));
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

bool ConfigCustomer::SaveConfiguration() {
  const auto refuse = [this](ui::XG_DesignSLE* field) {
    ui::VQ_MSGBOX(ui::langText(10023), ui::langText(7062), window());
    field->setFocus(Qt::OtherFocusReason);
    return false;
  };
  const std::string number = platform::allTrim(OCUSTNO->getData());
  if (number.empty()) return refuse(OCUSTNO);
  if (config::lensSettings().text("MEROVANT", "TYPE") == "KIWCH" && OCUSTNO->getData().size() != 7)
    return refuse(OCUSTNO);
  if (platform::allTrim(OCUSTNAME->getData()).empty()) return refuse(OCUSTNAME);
  if (config::lensSettings().logical("CONFIGURATION", "PASSWORD", true) &&
      platform::allTrim(OPASSWORD->getData()).empty())
    return refuse(OPASSWORD);
  config::TIniFile* user = pub().oUserIni.get();
  if (!user) return false;
  const auto save = [user](const char* key, const ui::XG_DesignSLE* field, bool enciphered = false) {
    user->SetString("CUSTOMER", key, platform::allTrim(field->getData()), enciphered);
  };
  save("NUMBER", OCUSTNO);
  save("GROUP", OCUSTGROUP);
  save("CHAIN", OCUSTCHAIN);
  save("NAME", OCUSTNAME);
  save("STREET", OCUSTSTREET);
  save("CITY", OCUSTCITY);
  save("ZIP", OCUSTZIP);
  save("PASSWORD", OPASSWORD, true);
  save("SPECIAL", OSPECIAL);
  if (!platform::allTrim(OSPECIAL->getData()).empty()) SETSPECIALINI();
  return true;
}

}  // namespace orv::windows::settings
