#pragma once
// The program's own functions that start-up and quit call by name: the quit
// check, the settings window on a page, the import of an older program's data
// and the edition's product-data check. For now each does the least that
// keeps start-up and quit going; nothing is asked or changed.
#include <string>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::app {

// Whether the program may end: always true for now.
bool CHECKQUIT();
// The settings window on a page ("CUSTOMER", "ARCHIVE"); no window exists
// yet, so nothing is shown and start-up goes on (true).
bool CONFIGURATION(const std::string& page);
// The older program's orders: not imported (logged); the exclusive use taken
// for it is given back. False.
bool IMPORTDATEN();
// The edition's product-data check: nothing is checked.
void CHECKPRICELISTQOD();

void registerMenuFunctions(platform::FunctionRegistry& r);

}  // namespace orv::app
