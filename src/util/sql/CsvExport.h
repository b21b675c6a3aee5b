#pragma once
// Lens rows of the calculation catalogue as ";"-separated text.
#include <string>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv {

// Columns from FIELDnnn = expression;title of the section (default REPORT) of
// MEROVANT.INI. Kind "LENSBLANK" joins lens, material and base powers with
// the supplier and lens-code LIKE patterns (bound); "LENSLIST" without the
// patterns. A header line of the titles, then one line per row of at least two
// values; every value followed by ";", lines by CR LF. Another kind gives the
// header alone.
std::string CSVEXPORT(const std::string& kind, const std::string& section = "REPORT", bool distinct = true,
                      const std::string& supplierPattern = "", const std::string& lensPattern = "");

// Registers the functions above by name.
void registerCsvExportFunctions(platform::FunctionRegistry& registry);

}  // namespace orv
