#pragma once
// Where the workstation user's own settings go. A local user of a multi-user
// installation (the session's lMulti with cType "LOCAL") keeps them in its
// own file oUserAdd; everyone else in oUserIni.
#include <memory>

namespace orv::config {

class TIniFile;

bool localMultiUser();
// oUserAdd for a local multi-user user while that file is open, else oUserIni.
std::shared_ptr<TIniFile> ownUserSettings();
// oUserAdd when key MULTIUSER of section USER says multi-user mode (and the
// file is open), else oUserIni: where the workstation's defaults, printer
// and screen settings go.
std::shared_ptr<TIniFile> workstationSettings();

}  // namespace orv::config
