#pragma once
// The multi-user page of the settings window: the workstation's user name
// and its part in a shared installation (keys NAME, MULTIUSER, MULTITYPE
// and SERVERPATH of section USER of "USER.INI"; STATION of MONITOR with SQL
// data). Local mode needs a server folder holding the order table.
#include "windows/settings/ConfigPage.h"
#include "windows/settings/_ConfigMultiUser.h"

namespace orv::windows::settings {

class ConfigMultiUser : public _ConfigMultiUser, public ConfigPage {
 public:
  ConfigMultiUser(QWidget* parent, ui::Pos pos, ui::Size size);

  QWidget* pageWidget() override { return this; }
  ConfigMultiUser& create() override;
  // The enabling after a click on either box.
  void setMultiLocal();
  void LoadConfiguration();
  // False, with a message and the focus on the folder, when local mode has
  // no folder or the folder holds no "ORDER\ORDER_HEADER.DBF".
  bool SaveConfiguration() override;
  bool writeFields() override;
  // Opens the multi-user manual of the language (or a fallback) through
  // the launcher's document opener.
  bool ShowManual();
  // The folder of a file the user picks becomes the server folder.
  bool getDirectory();
};

}  // namespace orv::windows::settings
