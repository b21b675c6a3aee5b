#pragma once
// The server page of the settings window (expert mode): for each online
// service of the edition its servers (SERVERnn of section "COMM <service>",
// enciphered) and the protocol (MODE), and the FTP user name and password
// of section COMMUNICATION, all in "COMMUNICATION.INI"; and the SQL
// database the program connects to (section SQL of "MEROVANT.INI", user and
// password enciphered). Edits are kept in memory until the window saves.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "windows/settings/ConfigPage.h"
#include "windows/settings/_ConfigServer.h"

namespace orv::config {
class TIniFile;
}

namespace orv::windows::settings {

class ConfigServer : public _ConfigServer, public ConfigPage {
 public:
  ConfigServer(QWidget* parent, ui::Pos pos, ui::Size size);
  ~ConfigServer() override;

  QWidget* pageWidget() override { return this; }
  ConfigServer& create() override;
  void PasswordEndis();
  void setActive();
  void setService();
  // Keeps the shown fields as the shown service's servers and shows the
  // chosen service; without force nothing happens while the choice stands.
  void saveService(bool force = false);
  // Gives every service the shown servers.
  void fillServices();
  void LoadConfiguration();
  // Never refuses. Emptied server keys are removed from the sections written.
  bool SaveConfiguration() override;
  bool writeFields() override;

  std::shared_ptr<config::TIniFile> oCommIni;
  std::vector<std::pair<std::string, std::string>> aProtocol;  // code, caption
  std::vector<std::pair<std::string, std::string>> aService;   // code, caption
  std::vector<std::vector<std::string>> aServer;               // per service; empty: inactive
  int nService = 1;                                            // 1-based
};

}  // namespace orv::windows::settings
