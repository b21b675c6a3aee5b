/*
 * Edits the servers of each online service, the login and protocol, and the keys of the SQL
 * connection. The constructor picks services and protocol by edition, and create fills the lists
 * and loads the stored values. Only one service is on view at a time: nService names it and the
 * four fields show its entry of aServer, which runs parallel to aService. saveService must carry
 * the fields back into aServer before another service is shown or a save reads the lists. Files
 * are written only in writeFields.
 */
#include "windows/settings/ConfigServer.h"

#include <cstdio>

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/WriteBack.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "tables/DbfRegistry.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "windows/settings/SettingsEditions.h"

namespace orv::windows::settings {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The services each edition offers, with the captions these installations know.
Entries services(std::initializer_list<const char*> codes) {
  static const Entries captions = {
      {"PROGRAMUPDATE", "Programmupdate"},  {"PRICELISTUPDATE", "Preislistenupdate"},
      {"PRICEDESIGN", "Preislistenlayout"}, {"FRAMEUPDATE", "Fassungen"},
      {"CALCULATION", "Berechnungsdienst"}, {"ORDER", "Auftragsdienst"},
      {"STATUSLIST", "Statusabfrage"},      {"INFO", "Updateinformation"}};
  Entries out;
  // The result follows the order of codes, not that of captions, and a code without a caption is
  // left out without notice.
  for (const char* code : codes)
    for (const auto& entry : captions)
      if (entry.first == code) out.push_back(entry);
  return out;
}

std::string section(const std::string& code) { return "COMM " + code; }

// Counts from 1: 1 gives SERVER01 and 12 gives SERVER12. The buffer has room even for the 20
// digits of the largest 64-bit size_t.
std::string serverKey(size_t n) {
  char key[32];
  std::snprintf(key, sizeof key, "SERVER%02zu", n);
  return key;
}

// Must find the key names that serverKey makes, since writeFields rewrites the keys by position
// and removes the surplus by the count returned here.
std::vector<std::string> storedServers(const config::TIniFile& ini, const std::string& code) {
  return ini.getComponents(section(code), "SERVER", 2, 1, 99, true);
}

// The keys of the connection section SQL of MEROVANT.INI the page edits;
// USER and PASS are stored enciphered, as the connection reads them.
struct SqlKey {
  const char* key;
  bool enciphered;
  ui::XG_DesignSLE* _ConfigServer::*field;
};
// One row serves both directions: LoadConfiguration and writeFields loop over the table and reach
// the field through the member pointer, so a new key needs only its row and its field.
constexpr SqlKey kSqlKeys[] = {
    {"SERVER", false, &_ConfigServer::OSQLSERVER},     {"PORT", false, &_ConfigServer::OSQLPORT},
    {"DATABASE", false, &_ConfigServer::OSQLDATABASE}, {"DRIVER", false, &_ConfigServer::OSQLDRIVER},
    {"USER", true, &_ConfigServer::OSQLUSER},          {"PASS", true, &_ConfigServer::OSQLPASS},
};

std::string storedSqlValue(const SqlKey& k) {
  return config::lensSettings().text(
      "SQL", k.key, "", k.enciphered ? config::Read::Deciphered | config::Read::Trim : config::Read::Trim);
}

}  // namespace

ConfigServer::ConfigServer(QWidget* parent, ui::Pos pos, ui::Size size)
    : _ConfigServer(parent, pos, size), oCommIni(std::make_shared<config::TIniFile>("COMMUNICATION.INI")) {
  // Qt sends activated for the user's choices, even when the same entry is picked again;
  // saveService returns early in that case.
  QObject::connect(OSERVICE, QOverload<int>::of(&QComboBox::activated), this, [this](int) { saveService(); });
  OPASSWORD->unReadable(true);
  OSQLPASS->unReadable(true);
  const config::Settings lens = config::lensSettings();
  if (serverByFtp(config::edition(lens))) {
    aProtocol = {{"FTP", "FTP"}};
    aService = services({"PROGRAMUPDATE", "PRICELISTUPDATE", "INFO"});
  } else {
    aProtocol = {{"SOAP", "SOAP"}};
    if (serverWithoutFrameUpdate(config::edition(lens)))
      aService = services(
          {"PROGRAMUPDATE", "PRICELISTUPDATE", "PRICEDESIGN", "CALCULATION", "ORDER", "STATUSLIST", "INFO"});
    else if (tables::tableFileExists("PRODFRAME"))
      aService = services({"PROGRAMUPDATE", "PRICELISTUPDATE", "PRICEDESIGN", "FRAMEUPDATE", "CALCULATION",
                           "ORDER", "STATUSLIST", "INFO"});
    else
      aService = services({"PROGRAMUPDATE", "PRICELISTUPDATE", "CALCULATION", "ORDER", "STATUSLIST", "INFO"});
  }
  aServer.assign(aService.size(), {});
}

ConfigServer::~ConfigServer() = default;

ConfigServer& ConfigServer::create() {
  _ConfigServer::create();
  for (QLabel* title : {CSERVER, CSQL})
    title->setFont(pub().nPubCodePage > 0 ? ui::pubFont(ui::PubFont::Arial9FettKurs)
                                          : ui::fontFromCompoundName("9.Arial Fett Kursiv"));
  PBALL->setCodeBlock([this] { fillServices(); });
  ui::onHelpRequest(LACTIV, [this] { setActive(); });
  for (const auto& [code, caption] : aProtocol) OPROTOCOL->addItem(caption);
  OPROTOCOL->setData(1);
  for (const auto& [code, caption] : aService) OSERVICE->addItem(caption);
  OSERVICE->setData(1);
  LoadConfiguration();
  nService = 1;
  // These two come after loading: PasswordEndis goes by the protocol chosen there, and setService
  // shows the server lists just filled.
  PasswordEndis();
  setService();
  return *this;
}

void ConfigServer::PasswordEndis() {
  const int i = OPROTOCOL->currentIndex();
  if (i >= 0 && aProtocol[i].first == "FTP") {
    OUSERNAME->enable();
    OPASSWORD->enable();
  } else {
    OUSERNAME->setData("");
    OPASSWORD->setData("");
    OUSERNAME->disable();
    OPASSWORD->disable();
  }
}

void ConfigServer::setService() {
  nService = OSERVICE->currentIndex() + 1;
  ui::XG_DesignSLE* const fields[] = {SERVER1, SERVER2, SERVER3, SERVER4};
  const std::vector<std::string>& servers = aServer[nService - 1];
  LACTIV->setData(!servers.empty());
  for (size_t i = 0; i < 4; ++i) {
    fields[i]->setData(i < servers.size() ? servers[i] : "");
    if (servers.empty())
      fields[i]->disable();
    else
      fields[i]->enable();
  }
}

void ConfigServer::saveService(bool force) {
  if (OSERVICE->currentIndex() + 1 == nService && !force) return;
  // The combo box already points to the new service while nService still names the one whose
  // fields are on view, so the fields go to the service they belong to.
  std::vector<std::string>& servers = aServer[nService - 1];
  servers.clear();
  // Blank fields are dropped and the rest move up: a, blank, b, blank is kept as a, b, and
  // setService then shows them in the first two fields. If all are blank, the service becomes
  // inactive.
  for (const ui::XG_DesignSLE* field : {SERVER1, SERVER2, SERVER3, SERVER4})
    if (std::string s = platform::allTrim(field->getData()); !s.empty()) servers.push_back(std::move(s));
  setService();
}

void ConfigServer::setActive() {
  ui::XG_DesignSLE* const fields[] = {SERVER1, SERVER2, SERVER3, SERVER4};
  // Ticking only opens the fields. The service counts as active once a server is kept for it, so
  // saveService with all fields blank takes the tick away again.
  if (LACTIV->getData()) {
    for (ui::XG_DesignSLE* f : fields) f->enable();
    return;
  }
  for (ui::XG_DesignSLE* f : fields) {
    f->setData("");
    f->disable();
  }
  aServer[nService - 1].clear();
}

void ConfigServer::fillServices() {
  // Forced because the chosen service has not changed; otherwise text just typed would not reach
  // the list that is copied to the others.
  saveService(true);
  const std::vector<std::string> shown = aServer[nService - 1];
  for (std::vector<std::string>& servers : aServer) servers = shown;
}

void ConfigServer::LoadConfiguration() {
  for (const SqlKey& k : kSqlKeys) (this->*k.field)->setData(storedSqlValue(k));
  for (size_t i = 0; i < aService.size(); ++i) aServer[i] = storedServers(*oCommIni, aService[i].first);
  // The first service speaks for all of them. A MODE that is not in aProtocol is ignored, and the
  // list then keeps the entry that create selected.
  const std::string mode = oCommIni->GetString(section(aService.front().first), "MODE");
  for (size_t i = 0; i < aProtocol.size(); ++i) {
    if (aProtocol[i].first != mode) continue;
    OPROTOCOL->setData(static_cast<int>(i) + 1);
    if (mode == "FTP") {
      OUSERNAME->setData(oCommIni->GetString("COMMUNICATION", "USERNAME", "", true));
      OPASSWORD->setData(oCommIni->GetString("COMMUNICATION", "PASSWORD", "", true));
    }
    return;
  }
}

bool ConfigServer::SaveConfiguration() {
  writeFields();
  return true;
}

bool ConfigServer::writeFields() {
  const int p = std::max(0, OPROTOCOL->currentIndex());
  // The fields of the service on view, as the list of servers holds them.
  saveService(true);
  config::TIniFile& ini = *oCommIni;
  bool written =
      fields_.text(ini, "COMMUNICATION", "USERNAME", platform::allTrim(OUSERNAME->getData()), true) &&
      fields_.text(ini, "COMMUNICATION", "PASSWORD", platform::allTrim(OPASSWORD->getData()), true);
  for (size_t i = 0; i < aService.size(); ++i) {
    const std::string name = section(aService[i].first);
    // Read before the writes below, so its size tells how many servers the file had. With two left
    // of three, SERVER01 and SERVER02 are written and SERVER03 is removed.
    const std::vector<std::string> old = storedServers(ini, aService[i].first);
    const std::vector<std::string>& servers = aServer[i];
    for (size_t j = 0; j < servers.size(); ++j)
      written = fields_.text(ini, name, serverKey(j + 1), servers[j], true) && written;
    // Keys a service no longer has go through the INI engine, only in its own section.
    for (size_t j = servers.size(); j < old.size(); ++j) fields_.remove(ini, name, serverKey(j + 1));
    // The online functions take the transport from each service's own
    // section: one the file holds gets the protocol where it lacks it.
    if (!ini.ReadSection(name).empty())
      written = config::writeBackCode(ini, name, "MODE", aProtocol[p].first) && written;
  }
  if (!written) platform::runtimeLog("Server settings: " + ini.Filename + " could not be written");
  // An installation on DBF gets no connection section it never asked for.
  if (pub().oLensIni)
    for (const SqlKey& k : kSqlKeys)
      if (!fields_.text(*pub().oLensIni, "SQL", k.key, platform::allTrim((this->*k.field)->getData()),
                        k.enciphered)) {
        // The log names the key but not its value, and the loop goes on with the remaining keys.
        platform::runtimeLog("Server settings: key " + std::string(k.key) +
                             " of section SQL could not be written");
        written = false;
      }
  return written;
}

}  // namespace orv::windows::settings
