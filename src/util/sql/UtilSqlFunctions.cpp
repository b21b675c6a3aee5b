/*
 * Gathers the registration of the SQL utilities in one call, which passes the same registry to
 * each group in turn. A new group becomes callable by name only once its register function is
 * added to this list.
 */
#include "util/sql/UtilSqlFunctions.h"

#include "util/sql/CsvExport.h"
#include "util/sql/CustomerImport.h"
#include "util/sql/FrameSuppliers.h"
#include "util/sql/ItemLists.h"
#include "util/sql/KeepAlive.h"
#include "util/sql/OrderNumber.h"
#include "util/sql/ReportExport.h"
#include "util/sql/StatusCalendar.h"
#include "util/sql/UniqueKey.h"

namespace orv {

void registerUtilSqlFunctions(platform::FunctionRegistry& r) {
  registerOrderNumberFunctions(r);
  registerUniqueKeyFunctions(r);
  registerItemListFunctions(r);
  registerStatusCalendarFunctions(r);
  registerCustomerImportFunctions(r);
  registerFrameSupplierFunctions(r);
  registerCsvExportFunctions(r);
  registerReportExportFunctions(r);
  registerKeepAliveFunctions(r);
}

}  // namespace orv
