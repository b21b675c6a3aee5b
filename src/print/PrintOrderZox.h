#pragma once
// The local order sheet of edition YEC: one page per call, the calls of one
// print job sharing one page object. Order sheets ("O") carry the order's
// header, refraction, diameter, shape and frame tables; calculation sheets
// ("C") add the drill-hole thicknesses and the calculation results.
#include <memory>
#include <string>

#include "platform/runtime/Value.h"
#include "print/SheetParts.h"

namespace orv::data {
class SQL_Connection;
}
namespace orv::platform {
class CallArgs;
class FunctionRegistry;
}  // namespace orv::platform

namespace orv::print {

// order: the order, or with kind "C" an array whose first element is the
// order. products: {right, left} lens products, or NIL to read them here.
// printObject: the job's page object (XG_Print), made on newJob and handed
// back; cleared when the job ends, also when a call of a running job breaks
// off. results, thickness, markers: calculation sheets only. False when no
// printer is installed or there is no order (nothing printed then).
bool PrintOrder_ZOX(const platform::Value& order, const std::string& kind, const platform::Value& products,
                    platform::Value& printObject, bool newJob = true, bool endJob = true,
                    const platform::Value& results = {}, const platform::Value& thickness = {},
                    const platform::Value& markers = {}, const platform::Value& comparison = {},
                    const std::shared_ptr<data::SQL_Connection>& connection = nullptr,
                    const std::string& printerSection = "PRINTER");

struct ZoxTables {
  SheetTable header, refraction, diameter, shape, frame, drillRight, drillLeft, results;
};
// Builds the tables of a sheet (the order itself, not the array of "C").
ZoxTables buildZoxTables(const platform::Value& order, const std::string& kind,
                         const platform::Value& products, const platform::Value& results,
                         const platform::Value& thickness);

// The sheet's edition code: TYPE of MEROVANT, or of CONFIGURATION when the
// former key is missing.
std::string zoxEditionCode();

// PrintOrder_ZOX with the twelve arguments of a call by name (the fourth,
// the print job, by reference when the caller passed it so).
platform::Value printOrderZoxByName(platform::CallArgs& args);

// PrintOrder_ZOX and PRINTERROR by name.
void registerOrderSheetZoxFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::print
