#pragma once
// Menu and button entries that open a settings or tool window: the settings
// window on a page, the printer choice, the local shape library and the
// system information. Each modal window runs its own loop, which ends only
// on its own close (not on lPubExit).
#include <string>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::app {

// True when the settings were saved. With "CUSTOMER", a workstation whose
// settings lack the customer number while USER.INI itself has one takes the
// eight customer keys over as stored (true, no window).
bool CONFIGURATION(const std::string& page);
void PRINTERCONFIGURATION();
// shapePage: the shape page that asked; the library is in oFormManag while open.
bool FORMMANAGEMENT(const platform::Value& shapePage);
void SHOWSYSTEMINFO();

void registerSettingsEntries(platform::FunctionRegistry& r);

}  // namespace orv::app
