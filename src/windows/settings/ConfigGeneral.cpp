/*
 * Fills one settings page from the settings files and writes it back on save. create() builds the
 * printer and dial-up lists, loads the stored values and shows the page; writeFields() later turns
 * the list positions back into names. Both lists exist twice, in a combo box and in a vector of
 * the same order, so an index into one fits the other. setData() on a box takes positions from 1,
 * while currentIndex() counts from 0. Three flags carry the state of the dial-up list from loading
 * to saving, so that stored data the list could not show are kept.
 */
#include "windows/settings/ConfigGeneral.h"

#include <initializer_list>

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/UserTarget.h"
#include "config/WriteBack.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "transfer/update/DialUp.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/PrinterList.h"
#include "ui/WindowTools.h"
#include "windows/settings/SettingsEditions.h"

namespace orv::windows::settings {
namespace {

// The first entry that begins with the stored name (the empty entry never does).
int findEntry(const std::vector<std::string>& entries, const std::string& stored) {
  // An empty name is a prefix of every text and would match the first real entry, so it is
  // answered with 0, not found.
  if (platform::allTrim(stored).empty()) return 0;
  // The result counts from 1, as setData() expects. With {"", "Laser A", "Laser B"} and the stored
  // name "Laser B", i is 2 and the result 3; the shorter "Laser" gives 2, the first match. Upper
  // and lower case differ.
  for (size_t i = 1; i < entries.size(); ++i)
    if (entries[i].compare(0, stored.size(), stored) == 0) return static_cast<int>(i) + 1;
  return 0;
}

void fill(ui::XG_DesignComboBox* box, const std::vector<std::string>& entries) {
  for (const std::string& e : entries) box->addItem(e);
  box->setData(1);
}

}  // namespace

ConfigGeneral::ConfigGeneral(QWidget* parent, ui::Pos pos, ui::Size size)
    : _CONFIGGENERAL(parent, pos, size) {
  OPROXYPASSWORD->unReadable(true);
  OPASSWORD->unReadable(true);
}

ConfigGeneral& ConfigGeneral::create() {
  _CONFIGGENERAL::create();
  ui::setBackground(SCALEBOX, ui::clr::Red);
  if (pub().nPubCodePage != 0)
    for (QLabel* heading : {CPRINTER, CINTERNET, CPROXY, CMESSUNG})
      heading->setFont(ui::pubFont(ui::PubFont::Arial9FettKurs));
  QObject::connect(OPRINTERDEV, QOverload<int>::of(&QComboBox::activated), this,
                   [this](int) { HandlePrinter(); });
  QObject::connect(OPROVIDER, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
    // Qt sends activated only for a choice by the user, even of the entry already shown. Filling
    // and loading the box therefore leave this flag false.
    rasChosen_ = true;
    HandleProvider();
  });
  const ui::PrinterList printers = ui::installedPrinters();
  aPrinter = {""};
  aPrinter.insert(aPrinter.end(), printers.names.begin(), printers.names.end());
  // findEntry() gives 0 for a default printer that is not listed; max() turns that into 1, the
  // empty entry.
  nDefaultPrinter = printers.names.empty() ? 1 : std::max(1, findEntry(aPrinter, printers.defaultName));
  fill(OPRINTERDEV, aPrinter);
  const config::Settings lens = config::lensSettings();
  if (!lens.logical("SHAPE", "SCALESHAPEONSCREEN", false)) {
    hideControls({CMESSUNG, MEASUREMENT, MEASURETEXT, CMM, SCALEBOX});
    shiftControls({OPROXYSERVER, OPROXYPORT, OPROXYUSER, OPROXYPASSWORD, CPROXY, CPROXYSERVER, CPROXYUSER,
                   CPROXYPASSWORD, CPROXYPORT},
                  80);
    shiftControls({OPROVIDER, OUSERNAME, OPASSWORD, CINTERNET, CPROVIDER, CUSERNAME, CPASSWORD}, 88);
  }
  // The fields only go out of view: LoadConfiguration() still fills them and writeFields() still
  // handles them.
  if (withoutInternetFields(config::edition(lens)))
    hideControls({CINTERNET, CPROVIDER, CUSERNAME, CPASSWORD, OPROVIDER, OUSERNAME, OPASSWORD, OPROXYSERVER,
                  OPROXYPORT, OPROXYUSER, OPROXYPASSWORD, CPROXY, CPROXYSERVER, CPROXYUSER, CPROXYPASSWORD,
                  CPROXYPORT});
  platform::Value entries = platform::Value::newArray();
  // When this is false, writeFields() leaves section RAS untouched, since the box then holds no
  // usable list.
  rasListed_ = transfer::update::RASENTRIES(entries);
  aRasEntry = {""};
  if (entries.isArray())
    for (const platform::Value& e : *entries.array())
      if (e.isText()) aRasEntry.push_back(e.text());
  fill(OPROVIDER, aRasEntry);
  // Must follow the filling of aPrinter and aRasEntry, in which the stored names are looked up.
  LoadConfiguration();
  QWidget::show();
  return *this;
}

void ConfigGeneral::LoadConfiguration() {
  const config::Settings lens = config::lensSettings();
  const config::Settings user = config::userSettings();
  const std::string printer = lens.text("PRINTER", "DEVNAME");
  const std::string provider = user.text("RAS", "PROVIDER");
  OSCALEFORM->setData(lens.text("PRINTER", "SCALEFORM"));
  MEASUREMENT->setData(lens.text("MONITOR", "MEASUREMENT"));
  const int chosen = findEntry(aPrinter, printer);
  // A stored printer that is missing or not listed gives 0, and the default printer is shown in
  // its place.
  OPRINTERDEV->setData(chosen ? chosen : nDefaultPrinter);
  if (const int entry = findEntry(aRasEntry, provider)) {
    OPROVIDER->setData(entry);
    OUSERNAME->setData(user.text("RAS", "USERNAME", "", config::Read::Deciphered));
    OPASSWORD->setData(user.text("RAS", "PASSWORD", "", config::Read::Deciphered));
  } else {
    // The box stays on the empty entry here, which looks the same as no stored entry. The flag
    // keeps the two apart for writeFields().
    rasStoredMissing_ = !platform::allTrim(provider).empty();
  }
  OPROXYSERVER->setData(user.text("PROXY", "IP"));
  OPROXYPORT->setData(user.text("PROXY", "PORT"));
  OPROXYUSER->setData(user.text("PROXY", "USERNAME", "", config::Read::Deciphered));
  OPROXYPASSWORD->setData(user.text("PROXY", "PASSWORD", "", config::Read::Deciphered));
  // The two handlers run by hand because setting a box from code does not count as a user's
  // choice. They come last, since they clear and disable fields according to the entries just set.
  HandlePrinter();
  HandleProvider();
}

void ConfigGeneral::HandlePrinter() {
  const int index = OPRINTERDEV->currentIndex();
  // An index of -1 (nothing selected), one past the vector, or the empty entry all count as no
  // printer. The form is then cleared as well, so no form is saved without its printer.
  if (index < 0 || static_cast<size_t>(index) >= aPrinter.size() || aPrinter[index].empty()) {
    OSCALEFORM->setData("");
    OSCALEFORM->disable();
  } else {
    OSCALEFORM->enable();
  }
}

void ConfigGeneral::HandleProvider() {
  // Index 0 is the empty entry and -1 no selection; both drop the name and password shown.
  if (OPROVIDER->currentIndex() <= 0) {
    OUSERNAME->setData("");
    OPASSWORD->setData("");
    OUSERNAME->disable();
    OPASSWORD->disable();
  } else {
    OUSERNAME->enable();
    OPASSWORD->enable();
  }
}

bool ConfigGeneral::SaveConfiguration() {
  // A failed write is only logged; the window is told true all the same.
  if (!writeFields()) platform::runtimeLog("General settings: the settings file could not be written");
  return true;
}

// Within a group, && stops at the first failed write. The later groups end in "&& written", so
// they are still tried after an earlier failure, and that failure stays in the result.
bool ConfigGeneral::writeFields() {
  const int printerIndex = OPRINTERDEV->currentIndex();
  const std::string printer =
      printerIndex >= 0 && static_cast<size_t>(printerIndex) < aPrinter.size() ? aPrinter[printerIndex] : "";
  const int rasIndex = OPROVIDER->currentIndex();
  const std::string provider =
      rasIndex > 0 && static_cast<size_t>(rasIndex) < aRasEntry.size() ? aRasEntry[rasIndex] : "";
  bool written = true;
  // Shown through MEROVANT.INI: a value left as shown stays where it comes from.
  const config::Settings lens = config::lensSettings();
  // Without a workstation file the printer and measurement are skipped, which does not count as a
  // failure.
  if (const std::shared_ptr<config::TIniFile> target = config::workstationSettings()) {
    written = fields_.text(*target, "PRINTER", "DEVNAME", printer, false, &lens) &&
              fields_.text(*target, "PRINTER", "SCALEFORM", OSCALEFORM->getData(), false, &lens) &&
              fields_.text(*target, "MONITOR", "MEASUREMENT", MEASUREMENT->getData(), false, &lens);
  }
  const std::shared_ptr<config::TIniFile> user = config::sharedSettings(&PubValues::oUserIni);
  if (!user) return written;
  // Without a dial-up list, or with a stored entry this machine does not
  // list and no new choice, the stored dial-up data stay as they are.
  if (rasListed_ && !(rasStoredMissing_ && !rasChosen_)) {
    written = fields_.text(*user, "RAS", "PROVIDER", provider) &&
              fields_.text(*user, "RAS", "USERNAME", OUSERNAME->getData(), true) &&
              fields_.text(*user, "RAS", "PASSWORD", OPASSWORD->getData(), true) && written;
  }
  // A stored address opens the way too, so emptying the field overwrites the old value. With
  // neither a typed nor a stored address, the port, name and password are not written.
  if (!OPROXYSERVER->getData().empty() || !user->GetString("PROXY", "IP").empty()) {
    const auto trimmed = [](const ui::XG_DesignSLE* f) { return platform::allTrim(f->getData()); };
    written = fields_.text(*user, "PROXY", "IP", trimmed(OPROXYSERVER)) &&
              fields_.code(*user, "PROXY", "PORT", trimmed(OPROXYPORT)) &&
              fields_.text(*user, "PROXY", "USERNAME", trimmed(OPROXYUSER), true) &&
              fields_.text(*user, "PROXY", "PASSWORD", trimmed(OPROXYPASSWORD), true) && written;
  }
  return written;
}

}  // namespace orv::windows::settings
