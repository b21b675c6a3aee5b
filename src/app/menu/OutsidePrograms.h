#pragma once
// Outside programs and documents from menu entries and buttons: remote
// support, the user manual, the 3D lens viewer and the wholesale program.
// Programs start with an argument list through the launcher, documents and
// addresses through the desktop's handler; no command shell is involved.
#include <string>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::app {

// The installation's own remote-support program and the download page, as
// settings of MEROVANT.INI (section SUPPORT) with these defaults.
inline constexpr const char* kSupportProgramDefault = "SUPPORTQS.EXE";
inline constexpr const char* kSupportDownloadDefault = "https://www.teamviewer.com/download/";

void CALLTEAMVIEWER();
void CALLDESKSHARE();
void SHOWMANUAL();
void SHOW3D();
void STARTWHOLESALE();

void registerOutsidePrograms(platform::FunctionRegistry& r);

}  // namespace orv::app
