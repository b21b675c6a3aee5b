#pragma once
// The order sheet of one order. With a layout under LAYOUT of section
// ORDERSHEET of MEROVANT.INI and the sales library "SALDRUNE.DLL" (or else the
// print library "QUINTARO.DLL") installed, the library prints it through its
// wrappers, called by name; otherwise the built-in sheets would print it.
#include <optional>
#include <string>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::print {

// The trace of the sales library path, in the working folder.
inline constexpr const char* kSalesTraceFile = "sales-dll.log";

// order: an order object, or with type "C" an array whose first element is
// the order. True when a library printed the sheet.
bool PRINTORDER(const platform::Value& order, const std::string& type);

// The library paths alone: nullopt when neither library path applies.
std::optional<bool> printOrderByLibrary(const platform::Value& order, const std::string& type);

void registerPrintOrderFunctions(platform::FunctionRegistry& r);

}  // namespace orv::print
