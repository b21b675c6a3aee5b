#include "print/PrintFunctions.h"

#include "print/GetFont.h"

namespace orv::print {

void registerPrintFunctions(platform::FunctionRegistry& registry) { registerFontFunctions(registry); }

}  // namespace orv::print
