#pragma once
// User and computer name from the system, and the window functions over the
// program's own top-level windows (platform/TopWindows.h).
#include <string>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv {

std::string GETUSERNAME();      // the login name of the process's user
std::string GETCOMPUTERNAME();  // the host name, up to its first "."

void SETFOREGROUNDWINDOW(long handle);
long GETFOREGROUNDWINDOW();
void OPENICON(long handle);
bool ISICONIC(long handle);
// The title, cut to 127 characters as the system buffer did.
std::string GETWINDOWTEXT(long handle);
// Relation 2 (next) and 3 (previous) in Z order, 0 (first) and 1 (last);
// 0 when there is no such window.
long GETWINDOW(long handle, int relation);
long GETTOPWINDOW(long parent);
long GETDESKTOPWINDOW();

// Registers the functions above by name.
void registerWindowsCallFunctions(platform::FunctionRegistry& registry);

}  // namespace orv
