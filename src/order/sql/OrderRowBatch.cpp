#include "order/sql/OrderRowBatch.h"

#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlBound.h"
#include "data/sql/SqlDialect.h"
#include "order/Order_Header.h"

namespace orv::order::ordersql {
using data::LiteralPlace;
using data::RecordPtr;
using data::RecordValue;
using data::SQL_Select;
using data::SQL_Update;
using data::SqlBound;

namespace {

// What the table object's single insert leaves out: no value, or a blank date.
bool unassigned(const RecordValue& v) { return v.isNil() || (v.isDate() && v.blank()); }

}  // namespace

void RowBatch::add(SQL_Update& table, RecordPtr row) {
  for (auto& [t, rows] : tables_)
    if (t == &table) {
      rows.push_back(std::move(row));
      return;
    }
  tables_.push_back({&table, {std::move(row)}});
}

int RowBatch::flush(Order_Header& order) {
  auto tables = std::move(tables_);
  tables_.clear();
  for (auto& [table, rows] : tables)
    if (int r = insertRows(order, *table, rows)) return r;
  return 0;
}

int insertRows(Order_Header& o, SQL_Update& table, const std::vector<RecordPtr>& rows) {
  if (rows.empty()) return 0;
  std::shared_ptr<SQL_Select> select = o.oSelect ? o.oSelect : std::make_shared<SQL_Select>(o.oConnection);
  const int r = insertRows(*select, table, rows);
  if (r != 0) o.cError = select->cError;
  return r;
}

int insertRows(SQL_Select& select, SQL_Update& table, const std::vector<RecordPtr>& rows) {
  if (rows.empty()) return 0;
  const std::vector<std::string>& members = rows.front()->type().members();
  std::vector<std::size_t> used;
  for (std::size_t c = 0; c < members.size(); ++c)
    for (const RecordPtr& r : rows)
      if (!unassigned(r->values()[c])) {
        used.push_back(c);
        break;
      }
  SqlBound stmt("INSERT INTO " + table.cTableS + " (");
  for (std::size_t k = 0; k < used.size(); ++k)
    stmt.sql((k ? ", " : "") + data::QUOTENAME_SQL(members[used[k]], table.cServerType, false));
  stmt.sql(") VALUES ");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    stmt.sql(i ? ", (" : "(");
    for (std::size_t k = 0; k < used.size(); ++k) {
      const RecordValue& v = rows[i]->values()[used[k]];
      stmt.sql(k ? ", " : "")
          .value(unassigned(v) ? RecordValue() : v, LiteralPlace::Values, members[used[k]]);
    }
    stmt.sql(")");
  }
  const long r = select.executeStmt(stmt.text(), false, stmt.params());
  if (r == 0) return 0;
  table.nError = r;
  table.cError = select.cError;
  return static_cast<int>(r);
}

}  // namespace orv::order::ordersql
