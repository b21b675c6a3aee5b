/*
 * Decides who prints an order sheet and runs the print through an outside library where one is
 * used. PRINTORDER first asks printOrderByLibrary, which needs a configured layout and an
 * installed library and passes on little more than the order number. If it has no answer, one of
 * the two sheet functions of the program prints instead, chosen by edition. Both library paths
 * check the exports first, then create a handle, print with it and delete it.
 */
#include "print/PrintOrder.h"

#include <optional>

#include "config/Edition.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "platform/Clock.h"
#include "platform/OutsideLibrary.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "print/PrintOrderZox.h"
#include "print/SheetEdition.h"
#include "print/SheetParts.h"
#include "print/sheets/PrintOrderVqr.h"

namespace orv::print {
namespace {

using platform::Value;

constexpr const char* kSales = "SALDRUNE.DLL";
constexpr const char* kPrint = "QUINTARO.DLL";

// The library file is there (loadable or not): the same loader the wrappers use.
bool installed(const char* library) {
  return platform::libraryLoader().open(library).status() != platform::LibraryStatus::NotInstalled;
}

// Every export the path calls, so a library lacking one is refused before
// anything was created in it.
bool usable(const char* library, std::initializer_list<std::string_view> exports) {
  const platform::OutsideLibrary lib = platform::libraryLoader().open(library);
  if (!lib.ready()) {
    platform::runtimeLog("PRINTORDER: " + lib.error());
    return false;
  }
  if (const std::string missing = lib.firstMissing(exports); !missing.empty()) {
    platform::runtimeLog("PRINTORDER: " + std::string(library) + " has no function " + missing);
    return false;
  }
  return true;
}

void trace(const std::string& line) {
  platform::writePlainFile(kSalesTraceFile, line + "\r\n", platform::Into::End);
}

// Errors are logged here and not passed on; callers see only the number. They check it for the
// create calls, where it is the handle.
double call(const char* function, std::initializer_list<Value> args) {
  const platform::EvalResult r = platform::functions().call(function, args);
  if (!r.ok()) platform::runtimeLog(std::string("PRINTORDER: ") + function + ": " + r.error);
  return r.value.number();
}

// For type "C" the order may be a list, and its first entry supplies the number. Without a text in
// cOrdNumb the result is empty.
std::string orderNumber(const Value& order, const std::string& type) {
  Value o = order;
  if (type == "C" && order.isArray() && order.array() && !order.array()->empty()) o = order.array()->at(0);
  const platform::EvalResult n = platform::getMember(o, "cOrdNumb");
  return platform::allTrim(n.value.isText() ? n.value.text() : std::string());
}

std::string userSettingsFile() { return pub().oUserIni ? pub().oUserIni->Filename : std::string(); }

// The handle ties the calls together: the order is loaded into it before printing, and it is
// deleted last. True means that the handle was created and the calls were made; their own results
// are not evaluated.
bool salesPath(const std::string& number, const std::string& layout) {
  if (!usable(kSales, {"createSalesUserS", "loadSalesS", "runPrintingS", "deleteSalesS"})) return false;
  const bool logTime = config::lensSettings().logical("SALES", "LOGTIME", false);
  if (logTime) trace(platform::currentTimeText() + " Start PrintOrder in PrintFunc ");
  double handle =
      call("CREATESALESUSERS", {Value("NO"), Value(userSettingsFile()), Value(logTime ? "YES" : "NO")});
  // This trace line is written even when LOGTIME is off.
  if (handle == 0) {
    trace("ordersheet DLL create error " + platform::currentTimeText());
    // Nothing was created: no sheet can come of further calls.
    return false;
  }
  call("LOADSALESS", {Value(handle), Value(number), Value("PRINT"), Value("ORDS")});
  if (logTime) trace("ordersheet af loadSales " + platform::currentTimeText());
  call("RUNPRINTINGS", {Value(handle), Value("ORDER"), Value("PNT"), Value(layout)});
  call("DELETESALESS", {Value(handle)});
  handle = 0;
  if (logTime) trace("ordersheet af delete DLL " + platform::currentTimeText());
  return true;
}

// Unlike the sales path there is no separate load step: the order number goes along with the print
// call.
bool printPath(const std::string& number, const std::string& layout) {
  if (!usable(kPrint, {"createPrintUser", "runPrinting", "deletePrint"})) return false;
  const double handle = call("CREATEPRINTUSER", {Value("PRINT"), Value(userSettingsFile())});
  if (handle == 0) {
    platform::runtimeLog("PRINTORDER: the print library created no print user; order " + number +
                         " not printed");
    return false;
  }
  call("RUNPRINTING", {Value(handle), Value(number), Value("ORDER"), Value("PNT"), Value(layout)});
  call("DELETEPRINT", {Value(handle)});
  return true;
}

}  // namespace

// Three outcomes: true or false when a library was chosen, no value when the program has to print
// the sheet itself.
std::optional<bool> printOrderByLibrary(const Value& order, const std::string& type) {
  const std::string layout = config::lensSettings().text("ORDERSHEET", "LAYOUT");
  if (layout.empty()) return std::nullopt;
  // The sales library goes first. Being installed is enough to be chosen: if its path fails, false
  // is the final answer and the print library is not tried.
  if (installed(kSales)) return salesPath(orderNumber(order, type), layout);
  if (installed(kPrint)) return printPath(orderNumber(order, type), layout);
  return std::nullopt;
}

bool PRINTORDER(const Value& order, const std::string& type, const Value& products, Value& printObject,
                bool newJob, bool endJob, const Value& results, const Value& thickness, const Value& markers,
                const Value& comparisonTexts, const std::shared_ptr<data::SQL_Connection>& connection,
                const std::string& printerSection) {
  // A false from the library ends the call too, with no local sheet in its place. On this route
  // printObject stays untouched, and newJob and endJob have no effect.
  if (std::optional<bool> printed = printOrderByLibrary(order, type)) return *printed;
  if (sheet::printsLocalSheet(config::edition()))
    return PrintOrder_ZOX(order, type, products, printObject, newJob, endJob, results, thickness, markers,
                          comparisonTexts, connection, printerSection);
  return PrintOrder_VQR(order, type, products, printObject, newJob, endJob, results, thickness, markers,
                        comparisonTexts, connection, printerSection);
}

void registerPrintOrderFunctions(platform::FunctionRegistry& r) {
  // The print job spans calls: the page object goes back to the caller.
  r.add("PRINTORDER", [](platform::CallArgs& args) { return sheet::callSheet(args, PRINTORDER); });
}

}  // namespace orv::print
