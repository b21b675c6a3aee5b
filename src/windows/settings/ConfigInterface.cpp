/*
 * Lets the user choose the import status, an ordering interface and two consulting interfaces, and
 * saves the choice with the data the first consulting interface needs. create() reads the lists,
 * falls back or hides rows where they are empty, and then loads the stored values. The key of the
 * first consulting box steers the rest: setConsult() shows the rows belonging to it, and
 * writeFields() writes the extra data of that interface alone. Most values go to the user's own
 * settings, the account to oCommIni, which create() must have opened before loading or saving.
 * Saving also updates two buttons outside the page.
 */
#include "windows/settings/ConfigInterface.h"

#include <regex>

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/StatusSetting.h"
#include "config/TIniFile.h"
#include "config/UserTarget.h"
#include "config/VQ_Language.h"
#include "config/WriteBack.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/Value.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignButton.h"
#include "windows/settings/SettingsEditions.h"

namespace orv::windows::settings {
namespace {

using platform::Value;
using Entries = ConfigInterface::Entries;

// Reads the values of one key of section INTERFACE as pairs of key and text. Without a settings
// file the result is empty, which create() treats like a list with no entries.
Entries entries(const char* keyName) {
  Entries out;
  const config::TIniFile* ini = config::interfaceSettings().file();
  if (!ini) return out;
  for (const std::string& value : ini->getComponents("INTERFACE", keyName)) {
    // "FRAL;Order by FRAL" gives the key "FRAL" and the text "Order by FRAL"; parts after the
    // second are ignored. A value without a separator serves as both key and text.
    const std::vector<std::string> parts = config::SPLITTEXT(value, ";", true);
    if (parts.size() > 1)
      out.emplace_back(parts[0], parts[1]);
    else
      out.emplace_back(value, value);
  }
  return out;
}

// Hands the box rows of key and text, so the code can work with the stored key while the user sees
// the text.
void fill(ui::XG_DesignComboBox* box, const Entries& list) {
  std::vector<Value> rows;
  for (const auto& [key, text] : list) rows.push_back(Value::newArray({Value(key), Value(text)}));
  box->FillArray(Value::newArray(std::move(rows)));
}

std::string key(const ui::XG_DesignComboBox* box) {
  const Value k = box->getKey();
  // A key that is not text counts as "", the same as the empty row.
  return k.isText() ? k.text() : std::string();
}

config::Edition edition() { return config::edition(); }

// The lens page's consulting button, where an order window has made it.
void consultingButton(const char* name, bool hidden, const std::string& caption) {
  // The result is null as long as no such button exists; there is nothing to update then.
  auto* button = ui::publicControl<ui::XG_DesignButton>(name);
  if (!button) return;
  if (hidden) {
    button->hide();
    return;
  }
  button->show();
  // The text is kept in the button and also set on its label, if it has one.
  button->cText = caption;
  if (button->oText) ui::setCaption(button->oText, caption);
}

}  // namespace

ConfigInterface::ConfigInterface(QWidget* parent, ui::Pos pos, ui::Size size)
    : _ConfigInterface(parent, pos, size) {
  OPASSWORD->unReadable(true);
}

ConfigInterface::~ConfigInterface() = default;

std::string ConfigInterface::aberluxAddress(const std::string& serial) {
  // The serial becomes part of a host name: a plain label only, so that a
  // typed "x@evil.example/" cannot change the host.
  static const std::regex label("[A-Za-z0-9-]{1,63}");
  // regex_match() tests the whole text: "AB-12" passes, while "AB.12", an empty serial or one of
  // 64 characters gives an empty address. writeFields() takes that as a sign not to write
  // SERVER01.
  if (!std::regex_match(serial, label)) return {};
  const std::string prefix =
      config::lensSettings().text("ABERLUX", "HOSTPREFIX", "aberlux", config::Read::Trim);
  return "https://" + prefix + serial + ":8036/Aberlux/httpep";
}

ConfigInterface& ConfigInterface::create() {
  // LoadConfiguration() at the end of create() reads the account through this object, and
  // writeFields() writes through it.
  oCommIni = std::make_shared<config::TIniFile>("COMMUNICATION.INI");
  _ConfigInterface::create();
  CSCHNITTSTELLEN->setFont(pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial9FettKurs)
                                                  : ui::fontFromCompoundName("9.Arial Fett Kursiv"));
  aOrder = entries("INTERFACE");
  aConsult1 = entries("INTERFACECONS");
  aConsult2 = entries("INTERFACECONS2");
  // An empty list is replaced by three fixed interfaces. In both cases an empty row comes first,
  // so that the user can choose none.
  if (aOrder.empty()) {
    fill(CBORDERING, {{"", ""}, {"FRAL", "FRAL"}, {"EDIFACT", "EDIFACT"}, {"GARVOLT", "GARVOLT"}});
  } else {
    aOrder.insert(aOrder.begin(), {"", ""});
    fill(CBORDERING, aOrder);
  }
  // The second consulting interface depends on the first: without entries for the first, both are
  // hidden, even if aConsult2 has some. The hidden boxes still get an empty row, as loading and
  // saving go on using them.
  if (aConsult1.empty()) {
    for (QWidget* c : std::initializer_list<QWidget*>{CBERATUNGSSCHNITTSTELLE, CBERATUNGSSCHNITTSTELLE2,
                                                      CBCONSULTING, CBCONSULTING2, CHBEXPORT, CEXPORT})
      c->hide();
    fill(CBCONSULTING, {{"", ""}});
    fill(CBCONSULTING2, {{"", ""}});
  } else {
    aConsult1.insert(aConsult1.begin(), {"", ""});
    fill(CBCONSULTING, aConsult1);
    if (aConsult2.empty()) {
      CBERATUNGSSCHNITTSTELLE2->hide();
      CBCONSULTING2->hide();
      fill(CBCONSULTING2, {{"", ""}});
    } else {
      aConsult2.insert(aConsult2.begin(), {"", ""});
      fill(CBCONSULTING2, aConsult2);
    }
  }
  QObject::connect(CBCONSULTING, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    // setConsult() may move the focus to a field of the new interface; the next line brings it
    // back to the list.
    setConsult();
    CBCONSULTING->setFocus(Qt::OtherFocusReason);
  });
  hideControls({CSERIENNUMMER, SERIALNUMBER, CHEIGHT1, CHEIGHT2, LSTRAIGHTAHEAD, ACCOUNTGRP});
  LoadConfiguration();
  return *this;
}

void ConfigInterface::LoadConfiguration() {
  const config::Settings lens = config::lensSettings();
  // One button is set from the code: REQU, IMPT, a state of the shop's own, or else PREP, which
  // also covers a missing value.
  const std::string status = config::statusSetting(config::kImportStatus).code;
  // A state of the shop's own is shown and kept as it is until another is chosen.
  ownStatus = showOwnState(status, {"PREP", "REQU", "IMPT"}, RBOWN, COWN);
  (status == "REQU"     ? RBREQU
   : status == "IMPT"   ? RBIMPT
   : !ownStatus.empty() ? RBOWN
                        : RBPREP)
      ->setData(true);
  CBORDERING->setKey(Value(lens.text("INTERFACE", "ORDERING")));
  CBCONSULTING->setKey(Value(lens.text("INTERFACE", "CONSULTING")));
  CBCONSULTING2->setKey(Value(lens.text("INTERFACE", "CONSULTING2")));
  CHBEXPORT->setData(lens.logical("INTERFACE", "CONSULTEXP", false));
  SERIALNUMBER->setData(lens.text("ABERLUX", "SERIALNUMBER"));
  LSTRAIGHTAHEAD->setData(lens.text("TESSMIRA", "HEIGHT") == "STRAIGHTAHEAD");
  OUSER->setData(oCommIni->GetString("FEROLANE", "USERNAME", "", true));
  OPASSWORD->setData(oCommIni->GetString("FEROLANE", "PASSWORD", "", true));
  // Comes after setKey(), because it reads the chosen key from the box. False keeps the focus
  // where it is while the page loads.
  setConsult(false);
}

void ConfigInterface::setConsult(bool focus) {
  // Hiding everything first means a change from one interface to another leaves no row of the old
  // one behind. An empty or other key shows none.
  hideControls(
      {SERIALNUMBER, CHBEXPORT, CEXPORT, CSERIENNUMMER, LSTRAIGHTAHEAD, CHEIGHT1, CHEIGHT2, ACCOUNTGRP});
  const std::string consulting = key(CBCONSULTING);
  if (consulting == "TESSMIRA") {
    if (tessmiraHeight(edition())) {
      LSTRAIGHTAHEAD->setVisible(true);
      CHEIGHT1->show();
      // The second height label appears for languages other than German, and also when no language
      // object is there.
      if (!pub().oLang || pub().oLang->cLang != "de") CHEIGHT2->show();
    }
  } else if (consulting == "ABERLUX") {
    SERIALNUMBER->show();
    CSERIENNUMMER->show();
    if (focus) SERIALNUMBER->setFocus(Qt::OtherFocusReason);
  } else if (consulting == "FEROLANE") {
    ui::setPos(ACCOUNTGRP, {10, 100});
    ACCOUNTGRP->show();
    if (focus) OUSER->setFocus(Qt::OtherFocusReason);
  }
}

bool ConfigInterface::SaveConfiguration() {
  // Without settings of the user's own nothing is written, and the two buttons stay as they are.
  if (!config::ownUserSettings()) return true;
  // A failure is only logged; the buttons below still follow the choice on the page.
  if (!writeFields()) platform::runtimeLog("Interface settings: a settings file could not be written");
  const std::string consulting = key(CBCONSULTING), consulting2 = key(CBCONSULTING2);
  consultingButton("oB_Lens07", consulting.empty(), ui::fromQString(CBCONSULTING->currentText()));
  // The second button is hidden only if no interface is chosen and secondConsultingButton() holds
  // for the edition. In other editions it is shown even with an empty choice.
  consultingButton("oB_Lens08", consulting2.empty() && secondConsultingButton(edition()),
                   ui::fromQString(CBCONSULTING2->currentText()));
  return true;
}

bool ConfigInterface::writeFields() {
  const std::shared_ptr<config::TIniFile> target = config::ownUserSettings();
  // Having nowhere to write is not reported as a failure.
  if (!target) return true;
  // Shown through MEROVANT.INI: a value left as shown stays where it comes from.
  const config::Settings lens = config::lensSettings();
  const std::string consulting = key(CBCONSULTING);
  const std::string serial = platform::allTrim(SERIALNUMBER->getData());
  const std::string user = platform::allTrim(OUSER->getData());
  // Unlike the user name, the password is not trimmed, so blanks at its ends count.
  const std::string password = OPASSWORD->getData();
  // The shop's own state is written back as it was loaded. If no button applies, the status is
  // PREP.
  const std::string status = RBREQU->getData()                        ? "REQU"
                             : RBIMPT->getData()                      ? "IMPT"
                             : RBOWN->getData() && !ownStatus.empty() ? ownStatus
                                                                      : "PREP";
  bool written = fields_.code(*target, "INTERFACE", "IMPORTSTATUS", status) &&
                 fields_.text(*target, "INTERFACE", "ORDERING", key(CBORDERING), false, &lens) &&
                 fields_.text(*target, "INTERFACE", "CONSULTING", consulting, false, &lens) &&
                 fields_.text(*target, "INTERFACE", "CONSULTING2", key(CBCONSULTING2), false, &lens) &&
                 fields_.code(*target, "INTERFACE", "CONSULTEXP", CHBEXPORT->getData() ? "YES" : "NO", &lens);
  // This block and the two below write only what belongs to the chosen interface, so the stored
  // data of the others survive a change. Each tries its first write even if the general keys
  // failed, and "&& written" keeps that failure in the result.
  if (consulting == "ABERLUX") {
    written = fields_.text(*target, "ABERLUX", "SERIALNUMBER", serial, false, &lens) && written;
    if (const std::string address = aberluxAddress(serial); !address.empty())
      written = fields_.text(*target, "ABERLUX", "SERVER01", address, true) && written;
  }
  // The same test as in setConsult(): the height is written only where its box could be shown.
  if (consulting == "TESSMIRA" && tessmiraHeight(edition()))
    written = fields_.code(*target, "TESSMIRA", "HEIGHT", LSTRAIGHTAHEAD->getData() ? "STRAIGHTAHEAD" : "",
                           &lens) &&
              written;
  if (consulting == "FEROLANE")
    written = fields_.text(*oCommIni, "FEROLANE", "USERNAME", user, true) &&
              fields_.text(*oCommIni, "FEROLANE", "PASSWORD", password, true) && written;
  return written;
}

}  // namespace orv::windows::settings
