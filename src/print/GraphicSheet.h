#pragma once
// The order sheets' shape drawing over the program's drawing object.
#include "print/SheetGraphic.h"

namespace orv::print {

// Installs the factory that gives the sheets a drawing object; the program
// does this at start.
void installGraphicSheets();

}  // namespace orv::print
