/*
 * Fetches a database's table list with a statement built for the connection's server type, then
 * narrows it by a group worked out from each table's name alone. The registered function runs the
 * same query and turns its rows into nested script arrays. Nothing is cached, so each call queries
 * the server again.
 */
#include "data/sql/SqlTableList.h"

#include <array>

#include "data/RecordObject.h"
#include "data/ValueConvert.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SqlDialect.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::data {
namespace {

// Matched whole and in lower case, so an entry with capitals would never match. A table whose
// prefix already decides its group needs no entry.
constexpr std::array<const char*, 21> kMasterTables = {
    "disposition_stock",     "inspection_calibration", "inspection_tolerance",
    "production_blockpiece", "production_device",      "production_option",
    "system_calendar",       "system_counter",         "system_department",
    "system_employee",       "system_error",           "system_item",
    "system_language",       "system_monitor",         "system_printer",
    "system_status",         "system_translation",     "system_user",
    "system_user_control",   "system_user_main",       "system_user_privileges"};

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

}  // namespace

// Prefixes are tested before the fixed list and the rest falls to "ACT": "Sales_Order" gives
// "MAS", "system_foo" gives "ACT".
std::string tableGroup(const std::string& name) {
  std::string n = lower(name);
  if (startsWith(n, "archive_")) return "ARC";
  if (startsWith(n, "calculation_") || startsWith(n, "sales_") || startsWith(n, "inventory_")) return "MAS";
  for (const char* m : kMasterTables)
    if (n == m) return "MAS";
  return "ACT";
}

RecordRows getTableList(const std::string& cDatabase, std::shared_ptr<SQL_Connection> conn,
                        const std::string& cGroup) {
  SQL_Select sel(std::move(conn));
  SqlBound stmt = tableListStatement(sel.cServerType, cDatabase);
  RecordRows rows = sel.fetchArray(stmt.text(), 0, false, false, stmt.params());
  // A failed query and a database without tables look the same to the caller: no rows.
  if (sel.nError != 0 || rows.empty()) return {};
  // Leaves before the filter, so log and temp_ tables appear here but not under "ALL".
  if (cGroup.empty()) return rows;
  RecordRows out;
  for (RecordRow& row : rows) {
    std::string name = row.empty() ? std::string() : row[0].text();
    if (name == "system_log" || name == "system_table_log" || startsWith(lower(name), "temp_")) continue;
    if (cGroup == "ALL" || tableGroup(name) == cGroup) out.push_back(std::move(row));
  }
  return out;
}

void registerTableListFunctions(platform::FunctionRegistry& r) {
  r.bind("getTableList",
         [](const std::string& database, const platform::Value&, const std::string& group) {
           platform::Array out;
           for (const RecordRow& row : getTableList(database, nullptr, group)) {
             platform::Array values;
             for (const RecordValue& v : row) values.push_back(toValue(v));
             out.push_back(platform::Value::newArray(std::move(values)));
           }
           return out;
         },
         {{"cDatabase", ""}, "oConnection", {"cGroup", ""}});
}

}  // namespace orv::data
