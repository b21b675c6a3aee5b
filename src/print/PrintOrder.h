#pragma once
// The order sheet of one order. With a layout under LAYOUT of section
// ORDERSHEET of MEROVANT.INI and the sales library "SALDRUNE.DLL" (or else the
// print library "QUINTARO.DLL") installed, the library prints it through its
// wrappers, called by name; otherwise an edition of sheet::printsLocalSheet
// prints the local sheet and every other edition the standard sheet.
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Value.h"

namespace orv::data {
class SQL_Connection;
}
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::print {

// The trace of the sales library path, in the working folder.
inline constexpr const char* kSalesTraceFile = "sales-dll.log";

// order: an order object, or with type "C" an array whose first element is
// the order. The other arguments go to the built-in sheet unchanged;
// printObject carries the page object of a job over several calls. False
// when nothing was printed.
bool PRINTORDER(const platform::Value& order, const std::string& type, const platform::Value& products,
                platform::Value& printObject, bool newJob = true, bool endJob = true,
                const platform::Value& results = {}, const platform::Value& thickness = {},
                const platform::Value& markers = {}, const platform::Value& comparisonTexts = {},
                const std::shared_ptr<data::SQL_Connection>& connection = nullptr,
                const std::string& printerSection = "PRINTER");

// The library paths alone: nullopt when neither library path applies.
std::optional<bool> printOrderByLibrary(const platform::Value& order, const std::string& type);

void registerPrintOrderFunctions(platform::FunctionRegistry& r);

}  // namespace orv::print
