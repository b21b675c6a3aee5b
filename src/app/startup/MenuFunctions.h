#pragma once
// The program's own functions that start-up and quit call by name: the quit
// check, the import of an older program's data and the edition's product-data
// check (the settings window on a page is CONFIGURATION of app/menu). For now each does the least that
// keeps start-up and quit going; nothing is asked or changed.
#include <string>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::app {

// Whether the program may end: always true for now.
bool CHECKQUIT();
// The older program's orders: not imported (logged); the exclusive use taken
// for it is given back. False.
bool IMPORTDATEN();
// The edition's product-data check: nothing is checked.
void CHECKPRICELISTQOD();

void registerMenuFunctions(platform::FunctionRegistry& r);

}  // namespace orv::app
