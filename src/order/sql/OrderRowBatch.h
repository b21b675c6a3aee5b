#pragma once
// Rows of a new order gathered per table and sent as one multi-row INSERT
// each, and a re-save's stored rows read and the rows it takes away deleted
// in one statement each, so both sides of an order cost one statement per
// table.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/RecordObject.h"
#include "data/RecordValue.h"

namespace orv::data {
class SQL_Select;
class SQL_Update;
}  // namespace orv::data

namespace orv::order {

class Order_Header;

namespace ordersql {

class RowBatch {
 public:
  void add(data::SQL_Update& table, data::RecordPtr row);
  // The stored row of the key (the table's key columns in order, the order
  // number first), out of the order's rows of the table read at the first
  // call; null where none of them has the key exactly, so the caller reads
  // it on its own; nullopt where that read failed (the table object tells why).
  std::optional<data::RecordPtr> storedRow(data::SQL_Update& table,
                                           const std::vector<data::RecordValue>& key);
  // The rows of the condition (its "?" markers bound to values) are deleted
  // at the flush, with those of the table's other conditions.
  void drop(data::SQL_Update& table, const std::string& condition, std::vector<data::RecordValue> values);
  // Inserts the gathered rows, then deletes the dropped ones, table by table
  // in the order first added: 0, or the failing table object's nError (its
  // cError and the order's cError set). The batch is empty afterwards.
  int flush(Order_Header& order);

 private:
  struct Drop {
    data::SQL_Update* table;
    std::string condition;
    std::vector<data::RecordValue> values;
  };
  std::vector<std::pair<data::SQL_Update*, std::vector<data::RecordPtr>>> tables_;
  std::vector<Drop> drops_;
  std::vector<std::pair<data::SQL_Update*, std::vector<data::RecordPtr>>> stored_;
};

// The rows in one INSERT: the columns any row assigns, in the table's
// order, an unassigned one as NULL as a single insert leaves it. 0 or the
// statement's error (kept in the table object's nError and cError).
int insertRows(Order_Header& order, data::SQL_Update& table, const std::vector<data::RecordPtr>& rows);
// The same through a given statement object, for records other than orders.
int insertRows(data::SQL_Select& select, data::SQL_Update& table, const std::vector<data::RecordPtr>& rows);

}  // namespace ordersql
}  // namespace orv::order
