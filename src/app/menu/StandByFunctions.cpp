/*
 * Fills a function registry from one fixed table: the registering loop walks the names and binds a
 * small lambda to each, so a name added to the table needs no further code.
 */
#include "app/menu/StandByFunctions.h"

#include "platform/runtime/FunctionRegistry.h"

namespace orv::app {

const std::vector<std::string_view>& standByFunctionNames() {
  static const std::vector<std::string_view> names = {
      "_SELECTIONVQR_SQL", "CALCPRODFORM",         "PRICEINFO",         "LOGISTIC",
      "GETRING",           "CANCELCONSUMPTION",    "KVB_PRICEEXCHANGE", "PRICE_COMPONENT",
      "CONVERTREFRACTION", "IMPORTBSTEMPLATE",     "XUH_GETPRODMODE",   "PRODUCTIONINIT",
      "CALCPRODINDIMEAS",  "_SELECTIONVQI_SQL",    "SMOOTHCOORD",       "CHECKPERMISSIONMV",
      "CREATECALCULATION", "RUNONLINECALCULATION", "GETVCALENGTH",      "GETVCASTRING",
      "DELETECALCULATION", "REPORTCLASS"};
  return names;
}

void registerStandByFunctions(platform::FunctionRegistry& r) {
  for (std::string_view name : standByFunctionNames()) {
    // Worked out once per name and captured by value, so the stored lambda does not depend on the
    // loop variable.
    const bool permission = name == "CHECKPERMISSIONMV";
    r.add(std::string(name), [permission](platform::CallArgs&) {
      return permission ? platform::Value(true) : platform::Value();
    });
  }
}

}  // namespace orv::app
