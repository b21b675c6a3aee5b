#pragma once
// Rows of a new order gathered per table and sent as one multi-row INSERT
// each, so both sides of an order cost one statement per table.
#include <memory>
#include <utility>
#include <vector>

#include "data/RecordObject.h"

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
  // Inserts the gathered rows, table by table in the order first added: 0,
  // or the failing table object's nError (its cError and the order's cError
  // set). The batch is empty afterwards.
  int flush(Order_Header& order);

 private:
  std::vector<std::pair<data::SQL_Update*, std::vector<data::RecordPtr>>> tables_;
};

// The rows in one INSERT: the columns any row assigns, in the table's
// order, an unassigned one as NULL as a single insert leaves it. 0 or the
// statement's error (kept in the table object's nError and cError).
int insertRows(Order_Header& order, data::SQL_Update& table, const std::vector<data::RecordPtr>& rows);
// The same through a given statement object, for records other than orders.
int insertRows(data::SQL_Select& select, data::SQL_Update& table, const std::vector<data::RecordPtr>& rows);

}  // namespace ordersql
}  // namespace orv::order
