#pragma once
// The standard order sheet: one page per call, the calls of one print job
// sharing one page object. The set-up reads settings, products and the
// customer into sheet values; blocks turn them into eleven numbered tables;
// the composition places the tables, prints the page and draws logo, shapes
// and barcode onto it. The caller's order is only read.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "config/Edition.h"
#include "platform/runtime/Value.h"
#include "print/SheetParts.h"

namespace orv::data {
class SQL_Connection;
}
namespace orv::order {
class Customer;
}
namespace orv::platform {
class CallArgs;
class FunctionRegistry;
}  // namespace orv::platform

namespace orv::print {

// What the set-up leaves for the blocks and the composition.
struct SheetValues {
  platform::Value order;       // the order itself, also on a calculation sheet
  platform::Value comparison;  // "C": per side {lens code, CTO code} of the comparison lens
  platform::Value products;    // {right, left} lens products
  // The set-up's own two products: read when none were handed in, else cleared.
  platform::Value ownProducts;
  std::string kind = "O";
  // The edition's decisions ask installed; edition (the sheet's code) and
  // configType (CONFIGURATION TYPE) are its codes as read.
  config::Edition installed;
  std::string customerName, backend, dataAccess, edition, configType, separator;
  bool codeColumns = false, correction = false, resultValues = false, frameFlag = false;
  bool customerFlag = false;
  // No catalogue installed: the products are the texts stored with the order.
  bool storedTexts = false;
  std::vector<std::string> addOns;
  std::shared_ptr<order::Customer> customer;
  // Printed in place of the order's own members, which stay as handed in.
  std::string customerNumber, reference;
  double scale = 1, left = 0, top = 0;
  std::string device;
  bool tallIndividual = false;
  platform::Value results, thickness, markers, comparisonTexts;
  std::shared_ptr<data::SQL_Connection> connection;
  // Why the sheet's tables are not the order's (a catalogue look-up another
  // program's index rebuild cut short), in the user's words; set by
  // buildSheetTables, empty when they are.
  std::string cError;
};

// Slot n (1 to 11) is tables[n - 1]; a slot no block filled has NIL rows.
using SheetTables = std::array<SheetTable, 11>;

// The set-up without the printer: settings, products (read when products is
// NIL), the customer and the route overrides.
SheetValues sheetValues(const platform::Value& order, const std::string& kind,
                        const platform::Value& products, const platform::Value& results = {},
                        const platform::Value& thickness = {}, const platform::Value& markers = {},
                        const platform::Value& comparisonTexts = {},
                        std::shared_ptr<data::SQL_Connection> connection = nullptr,
                        const std::string& printerSection = "PRINTER");

// The blocks, in their order; they may set values.tallIndividual.
SheetTables buildSheetTables(SheetValues& values);

// order: the order, or with kind "C" an array {order, comparison codes}.
// printObject: the job's page object, made on newJob and handed back,
// cleared when the job ends (also when a call of a running job breaks
// off). False only when no printer is installed or there is no order.
bool PrintOrder_VQR(const platform::Value& order, const std::string& kind, const platform::Value& products,
                    platform::Value& printObject, bool newJob = true, bool endJob = true,
                    const platform::Value& results = {}, const platform::Value& thickness = {},
                    const platform::Value& markers = {}, const platform::Value& comparisonTexts = {},
                    std::shared_ptr<data::SQL_Connection> connection = nullptr,
                    const std::string& printerSection = "PRINTER");

// The same with the twelve arguments of a call by name (the fourth by
// reference when the caller passed it so).
platform::Value printOrderVqrByName(platform::CallArgs& args);

// PrintOrder_VQR and PRINTBARCODE by name.
void registerOrderSheetFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::print
