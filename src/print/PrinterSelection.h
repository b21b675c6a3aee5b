#pragma once
// The printer of an order's print job, chosen by rules over the order, its
// production record and its customer. A printer INI file ("PRINTER.INI", or
// one of a customer, customer sub-group, customer group or branch) holds one
// section per printer; the section is the order's own print location, the
// explicit printer where the edition takes one, or a priority letter and the printer id
// of the first rule that holds (S07, E02 ...). A section may name a group of
// sections that take turns.
//
// Nothing in the program calls these directly: they are reached by name
// ("SelectPrinter", "VQ_checkPrintConditions", "VQ_SETPRINTPOS"). The order,
// its sides and records are read by member name only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::config {
class TIniFile;
}
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::print {

// Appended to in the working folder when PRINTERLOG of CONFIGURATION is "YES".
inline constexpr const char* kPrinterLogFile = "Printer.log";

// The rule list used when the printer INI file has no PRINTERID.
const std::vector<std::string>& builtInPrinterRules();

// The printer id of the first rule list entry whose conditions all hold for
// one order side, "01" when none does. printerIni (may be null) gives the
// RULE_ sections of code 16; errors is a list of error records ({number,
// ...}), productCodes the side's product code records ({kind, , , , code}),
// each may be NIL.
std::string VQ_checkPrintConditions(const config::TIniFile* printerIni, const std::vector<std::string>& rules,
                                    const platform::Value& order, const platform::Value& orderSide,
                                    const platform::Value& productionSide, std::string_view category,
                                    bool recalc, const platform::Value& errors = {},
                                    const platform::Value& productCodes = {});

struct PrinterChoice {
  std::string device;  // empty when none is configured anywhere
  double scale = 0;
  double borderLeft = 0;
  double borderTop = 0;
  std::string section;  // empty when the order's own print location gave the printer

  // {device, scale, left border, top border, section}
  platform::Array toArray() const;
};

// category: the production order category, derived when empty (except where
// the edition keeps it as given). productCodes: an object whose oSideR and oSideL carry
// aProdCodes, the product code records of that side; may be NIL.
PrinterChoice SelectPrinter(const platform::Value& order, const platform::Value& production,
                            bool recalc = false, std::string_view category = {},
                            const platform::Value& customer = {}, const platform::Value& errors = {},
                            const platform::Value& productCodes = {});

// {position[1], reference[2] - position[2]}: a vertical position measured
// from the top of the reference height turned into one from its bottom (or
// back). Missing or non-numeric elements count as 0.
platform::Array VQ_SETPRINTPOS(const platform::Array& position, const platform::Array& reference);

void registerPrinterSelectionFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::print
