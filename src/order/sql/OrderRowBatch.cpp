/*
 * Gathers rows and delete conditions per table object and sends them as few statements, with rows
 * already stored looked up in a single read per table. A caller asks storedRow for existing rows,
 * hands over new ones with add and conditions with drop, and ends with flush, which inserts before
 * it deletes. The inserts go through insertRows, which picks the columns, binds the values and
 * takes the statement text from a small per-thread store.
 */
#include "order/sql/OrderRowBatch.h"

#include <algorithm>
#include <optional>

#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlDialect.h"
#include "data/sql/SqlWhere.h"
#include "order/Order_Header.h"
#include "platform/NoCase.h"

namespace orv::order::ordersql {
using data::RecordPtr;
using data::RecordValue;
using data::SQL_Select;
using data::SQL_Update;

namespace {

// What the table object's single insert leaves out: no value, or a blank date.
bool unassigned(const RecordValue& v) { return v.isNil() || (v.isDate() && v.blank()); }

}  // namespace

// Tables are told apart by the address of their object, which must therefore live until the flush.
void RowBatch::add(SQL_Update& table, RecordPtr row) {
  for (auto& [t, rows] : tables_)
    if (t == &table) {
      rows.push_back(std::move(row));
      return;
    }
  tables_.push_back({&table, {std::move(row)}});
}

std::optional<RecordPtr> RowBatch::storedRow(SQL_Update& table, const std::vector<RecordValue>& key) {
  // A table without such a key is refused by the row's own read.
  if (key.empty() || table.aPrimKey.size() < key.size()) return nullptr;
  auto read = std::find_if(stored_.begin(), stored_.end(), [&](const auto& t) { return t.first == &table; });
  if (read == stored_.end()) {
    // Only the first key column goes into the read, so one read fetches the order's rows for every
    // later key. A failed read is not kept, and the next call tries again.
    auto rows = table.fetchRecords(data::SqlWhere::keys({key.front()}));
    if (!rows) return std::nullopt;
    stored_.push_back({&table, std::move(*rows)});
    // Adding the entry may move the vector's storage, so the iterator is taken anew.
    read = std::prev(stored_.end());
  }
  // Compared as the texts they are: a key the server would match otherwise
  // (another case, a number) is left to the row's own read.
  const auto same = [&](const RecordPtr& row) {
    for (std::size_t i = 0; i < key.size(); ++i) {
      if (!key[i].isText()) return false;
      const RecordValue& v = row->get(table.aPrimKey[i]);
      if (!v.isText() || v.text() != key[i].text()) return false;
    }
    return true;
  };
  std::vector<RecordPtr>& rows = read->second;
  const auto hit = std::find_if(rows.begin(), rows.end(), same);
  // This is a filled optional holding a null pointer, not the nullopt of a failed read.
  if (hit == rows.end()) return RecordPtr();
  // The row leaves the store with this call, so a second request for the same key gets null.
  RecordPtr row = std::move(*hit);
  rows.erase(hit);
  return row;
}

void RowBatch::drop(SQL_Update& table, const std::string& condition, std::vector<RecordValue> values) {
  for (Drop& d : drops_)
    if (d.table == &table) {
      // Each condition keeps its own parentheses, so an AND inside it is not mixed with the OR.
      // Values are appended in the same order as the conditions, which keeps each one at its "?"
      // marker.
      d.condition += " OR (" + condition + ")";
      d.values.insert(d.values.end(), values.begin(), values.end());
      return;
    }
  drops_.push_back({&table, "(" + condition + ")", std::move(values)});
}

int RowBatch::flush(Order_Header& order) {
  // The lists are moved out first, so the batch no longer holds them even when a statement fails
  // and the later ones are not sent.
  auto tables = std::move(tables_);
  tables_.clear();
  auto drops = std::move(drops_);
  drops_.clear();
  for (auto& [table, rows] : tables)
    if (int r = insertRows(order, *table, rows)) return r;
  for (Drop& d : drops)
    if (!d.table->Delete(data::SqlWhere(std::move(d.condition), std::move(d.values)))) {
      order.cError = d.table->cError;
      // A failed delete without an error number gives -1, since 0 would read as success.
      return static_cast<int>(d.table->nError ? d.table->nError : -1);
    }
  return 0;
}

// Uses the order's own statement object, or a temporary one on its connection, and copies the
// error text to the order.
int insertRows(Order_Header& o, SQL_Update& table, const std::vector<RecordPtr>& rows) {
  if (rows.empty()) return 0;
  std::shared_ptr<SQL_Select> select = o.oSelect ? o.oSelect : std::make_shared<SQL_Select>(o.oConnection);
  const int r = insertRows(*select, table, rows);
  if (r != 0) o.cError = select->cError;
  return r;
}

namespace {

// The INSERT texts of the last few row shapes: each save sends the same few
// and their text need not be built again.
struct KeptInsert {
  std::string table;
  std::string serverType;
  std::size_t rows = 0;
  std::vector<std::string> columns;
  std::string text;
};

// The text depends on the table, the server's way of quoting, the number of rows and the columns,
// so all four must match. The reference points into the kept list and holds only until a later
// call on the same thread changes it.
const std::string& insertText(const SQL_Update& table, const std::vector<std::string>& members,
                              const std::vector<std::size_t>& used, std::size_t rows) {
  constexpr std::size_t kKept = 8;
  thread_local std::vector<KeptInsert> kept;
  const std::string& serverType = table.cServerType.name();
  for (const KeptInsert& k : kept) {
    if (k.rows != rows || k.columns.size() != used.size() || k.table != table.cTableS ||
        k.serverType != serverType)
      continue;
    std::size_t c = 0;
    while (c < used.size() && k.columns[c] == members[used[c]]) ++c;
    if (c == used.size()) return k.text;
  }
  KeptInsert k{table.cTableS, serverType, rows, {}, "INSERT INTO " + table.cTableS + " ("};
  k.columns.reserve(used.size());
  for (std::size_t c = 0; c < used.size(); ++c) {
    k.columns.push_back(members[used[c]]);
    k.text += (c ? ", " : "") + data::QUOTENAME_SQL(members[used[c]], table.cServerType, false);
  }
  k.text += ") VALUES ";
  // Two rows of two columns give "(?, ?), (?, ?)".
  for (std::size_t i = 0; i < rows; ++i) {
    k.text += i ? ", (" : "(";
    for (std::size_t c = 0; c < used.size(); ++c) k.text += c ? ", ?" : "?";
    k.text += ")";
  }
  // The entry added first goes, however recently it was used.
  if (kept.size() >= kKept) kept.erase(kept.begin());
  kept.push_back(std::move(k));
  return kept.back().text;
}

}  // namespace

int insertRows(SQL_Select& select, SQL_Update& table, const std::vector<RecordPtr>& rows) {
  if (rows.empty()) return 0;
  // The first row's type gives the members for all rows, so the rows must share one type.
  const std::vector<std::string>& members = rows.front()->type().members();
  // A column no row assigns stays out of the statement; one that some row assigns is sent as NULL
  // for the others.
  std::vector<std::size_t> used;
  used.reserve(members.size());
  for (std::size_t c = 0; c < members.size(); ++c)
    for (const RecordPtr& r : rows)
      if (!unassigned(r->values()[c])) {
        used.push_back(c);
        break;
      }
  // Each used member's column, for the form a number is kept in.
  std::vector<const data::SqlColumn*> columns;
  columns.reserve(used.size());
  for (std::size_t c : used) {
    const auto at = std::find_if(table.aStruc.begin(), table.aStruc.end(), [&](const data::SqlColumn& col) {
      return platform::equalsNoCase(col.name, members[c]);
    });
    // A member without a column in the table's structure gets a null pointer, and its value is
    // sent unchanged.
    columns.push_back(at == table.aStruc.end() ? nullptr : &*at);
  }
  std::vector<RecordValue> params;
  params.reserve(used.size() * rows.size());
  // Values go row by row in the order of used, the order in which insertText writes its markers.
  for (const RecordPtr& row : rows)
    for (std::size_t k = 0; k < used.size(); ++k) {
      const RecordValue& v = row->values()[used[k]];
      params.push_back(unassigned(v) ? RecordValue() : columns[k] ? data::keptNumber(*columns[k], v) : v);
    }
  const long r = select.executeStmt(insertText(table, members, used, rows.size()), false, params);
  if (r == 0) return 0;
  // The error arises in the statement object and is copied to the table, where callers look for
  // it.
  table.nError = r;
  table.cError = select.cError;
  return static_cast<int>(r);
}

}  // namespace orv::order::ordersql
