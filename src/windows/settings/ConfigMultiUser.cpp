/*
 * Loads, checks and saves the user name of a workstation and how it shares an installation. Where
 * the values come from depends on the storage mode and the customer mode: a local "USER.INI" or
 * the program's shared user settings. Two boxes decide the rest: multi-user work, and within it
 * local mode, which needs a server folder. setMultiLocal() keeps the folder controls in step with
 * the boxes, and SaveConfiguration() checks the folder before writeFields() stores a value.
 */
#include "windows/settings/ConfigMultiUser.h"

#include <memory>

#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "config/WriteBack.h"
#include "platform/Manuals.h"
#include "platform/Paths.h"
#include "platform/ProgramLauncher.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/MessageBoxes.h"
#include "ui/Settings.h"
#include "ui/WindowTools.h"

namespace orv::windows::settings {
namespace {

config::StorageMode dataAccess() { return config::storageFor(config::StoragePurpose::Installation); }
bool sqlData() { return dataAccess() == config::StorageMode::Sql; }
bool customerMode() { return config::lensSettings().text("MEROVANT", "MODE") == "CUSTOMER"; }
std::string language() { return pub().oLang ? pub().oLang->cLang : std::string(); }

// The settings object the page reads or writes: "USER.INI" of the working
// folder, the program's oUserIni with SQL data.
std::shared_ptr<config::TIniFile> userFile() {
  // If SQL data are in use but the shared settings are not there, the local file is used after
  // all.
  if (sqlData())
    if (auto user = config::sharedSettings(&PubValues::oUserIni)) return user;
  return std::make_shared<config::TIniFile>("USER.INI");
}

// The folder typed, with its closing "\".
std::string typedFolder(const std::string& typed) {
  std::string path = platform::allTrim(typed);
  // An empty text stays empty and does not become "\", since SaveConfiguration() recognises a
  // missing folder by it. "n:\orv" becomes "n:\orv\", and "n:\orv\" stays as it is.
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

}  // namespace

ConfigMultiUser::ConfigMultiUser(QWidget* parent, ui::Pos pos, ui::Size size)
    : _ConfigMultiUser(parent, pos, size) {}

ConfigMultiUser& ConfigMultiUser::create() {
  _ConfigMultiUser::create();
  CMEHRPLATZ->setFont(pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial9FettKurs)
                                             : ui::fontFromCompoundName("9.Arial Fett Kursiv"));
  // In customer mode or with SQL data only the name is left to edit, and the sharing controls
  // disappear. Otherwise it is the other way round: the name is shown but locked.
  if (customerMode() || sqlData()) {
    for (QWidget* c :
         std::initializer_list<QWidget*>{CHBMULTIUSER, CHBMULTLOCAL, CMEHRPLATZ1, CMEHRPLATZLOKAL, CPFAD})
      c->hide();
    PATH->hide();
    PBDIR->hide();
  } else {
    USER->disable();
  }
  // findManual() gives an empty path if there is no manual, and the button would then lead
  // nowhere.
  if (platform::findManual("MultiUser", language()).empty()) {
    BTMANUAL->disable();
    BTMANUAL->hide();
  }
  // Both boxes share one handler, because it works out the state of the controls from the two
  // boxes together.
  ui::onHelpRequest(CHBMULTIUSER, [this] { setMultiLocal(); });
  ui::onHelpRequest(CHBMULTLOCAL, [this] { setMultiLocal(); });
  BTMANUAL->setCodeBlock([this] { ShowManual(); });
  PBDIR->setCodeBlock([this] { getDirectory(); });
  LoadConfiguration();
  return *this;
}

// The folder can be edited only with both boxes set. Clearing the first also clears the second and
// the folder, so no leftover of local mode remains on the page to be saved.
void ConfigMultiUser::setMultiLocal() {
  if (CHBMULTIUSER->getData()) {
    CHBMULTLOCAL->enable();
    if (CHBMULTLOCAL->getData()) {
      PATH->enable();
      PBDIR->enable();
    } else {
      PATH->disable();
      PBDIR->disable();
    }
  } else {
    CHBMULTLOCAL->setData(false);
    CHBMULTLOCAL->disable();
    PATH->setData("");
    PATH->disable();
    PBDIR->disable();
  }
}

void ConfigMultiUser::LoadConfiguration() {
  const config::TIniFile own("USER.INI");
  std::string name = config::stationName(config::Settings(&own));
  std::shared_ptr<config::TIniFile> ini = std::make_shared<config::TIniFile>("USER.INI");
  const std::shared_ptr<config::TIniFile> user = config::sharedSettings(&PubValues::oUserIni);
  // In customer mode with DBF data the sharing keys are read from the file behind the shared
  // settings, while the name still comes from the local "USER.INI".
  if (customerMode() && dataAccess() == config::StorageMode::Dbf && user) {
    ini = std::make_shared<config::TIniFile>(user->Filename);
  } else if (sqlData() && user) {
    ini = user;
    name = config::stationName(config::Settings(ini.get()));
    // With SQL data a filled STATION takes precedence over the station name. It is converted from
    // the code page of the file, the reverse of what writeFields() does.
    if (const std::string station = ini->GetString("MONITOR", "STATION"); !station.empty())
      name = config::textFromSettingsFile(station);
  }
  USER->setData(platform::allTrim(name));
  CHBMULTIUSER->setData(ini->getLogical("USER", "MULTIUSER", false));
  CHBMULTLOCAL->setData(ini->GetString("USER", "MULTITYPE") == "LOCAL");
  if (CHBMULTIUSER->getData())
    CHBMULTLOCAL->enable();
  else
    CHBMULTLOCAL->disable();
  if (CHBMULTIUSER->getData()) {
    PATH->enable();
    PBDIR->enable();
  } else {
    PATH->disable();
    PBDIR->disable();
  }
  // The folder is shown in lower case and written in upper case: "N:\ORV\" appears as "n:\orv\"
  // and goes back as "N:\ORV\". Outside local mode the stored folder is not shown.
  if (CHBMULTLOCAL->getData()) PATH->setData(platform::lower(ini->GetString("USER", "SERVERPATH")));
}

bool ConfigMultiUser::SaveConfiguration() {
  const std::string path = typedFolder(PATH->getData());
  // The check comes before the first write, so a refusal leaves the stored settings unchanged. For
  // "n:\orv" it looks for "n:\orv\ORDER\ORDER_HEADER.DBF". Without local mode the folder is not
  // checked.
  if (CHBMULTIUSER->getData() && CHBMULTLOCAL->getData()) {
    std::string refusal;
    if (path.empty())
      refusal = pub().oLang ? pub().oLang->getErrorText(8044, "", ui::langText(7225)) : ui::langText(8044);
    else if (!platform::fileExists(path + "ORDER\\ORDER_HEADER.DBF"))
      refusal = ui::langText(10162) + ".\r\n" + ui::langText(10163) + ".";
    if (!refusal.empty()) {
      ui::VQ_MSGBOX(refusal, {}, window());
      PATH->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  // The result is not needed here: writeFields() logs a failure itself, and the window may go on.
  writeFields();
  return true;
}

bool ConfigMultiUser::writeFields() {
  const std::string path = typedFolder(PATH->getData());
  const std::shared_ptr<config::TIniFile> ini = userFile();
  // Written in the file's code page, as every reader takes it back.
  const std::string name = config::textForSettingsFile(platform::allTrim(USER->getData()));
  const bool multi = CHBMULTIUSER->getData();
  // With multi-user work off, the keys become NO, SERVER and an empty folder, whatever the other
  // controls hold. The chain stops at the first key that cannot be written.
  bool written =
      fields_.text(*ini, "USER", "NAME", name) &&
      fields_.code(*ini, "USER", "MULTIUSER", multi ? "YES" : "NO") &&
      fields_.code(*ini, "USER", "MULTITYPE", multi && CHBMULTLOCAL->getData() ? "LOCAL" : "SERVER") &&
      fields_.text(*ini, "USER", "SERVERPATH", multi ? platform::upper(path) : "");
  // LoadConfiguration() prefers STATION with SQL data, so it must get the same name as NAME, or
  // the old one would show again.
  if (sqlData()) written = fields_.text(*ini, "MONITOR", "STATION", name) && written;
  if (!written) platform::runtimeLog("Multi-user settings: " + ini->Filename + " could not be written");
  return written;
}

bool ConfigMultiUser::ShowManual() {
  // Looked up again at the click, as the file may have gone since create() ran.
  const std::string manual = platform::findManual("MultiUser", language());
  if (manual.empty()) {
    ui::VQ_MSGBOX("Can't find MultiUser.PDF", {}, window());
    return true;
  }
  const platform::LaunchResult r = platform::currentLauncher()->openDocument(manual);
  if (!r.ok()) platform::runtimeLog("Multi-user manual: " + r.error);
  return true;
}

bool ConfigMultiUser::getDirectory() {
  ui::FileDialogRequest request;
  request.title = ui::langText(7162);
  const std::vector<std::string> chosen = ui::VQ_GETFILE(request);
  // A cancelled dialog leaves the folder as it was.
  if (chosen.empty()) return true;
  const std::string& file = chosen.front();
  const size_t cut = file.rfind('\\');
  // The dialog picks a file, and only its folder is kept, with the closing "\": "N:\ORV\USER.INI"
  // gives "N:\ORV\". A name without "\" changes nothing.
  if (cut != std::string::npos) PATH->setData(file.substr(0, cut + 1));
  return true;
}

}  // namespace orv::windows::settings
