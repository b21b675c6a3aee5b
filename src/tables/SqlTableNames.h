#pragma once
// The aliases of the DBF table registry, in its order, with the sales table
// that stands for each in SQL.
#include <string>
#include <vector>

namespace orv::tables {

struct SqlTableName {
  std::string alias;
  std::string sqlTable;  // empty: no SQL table
};

// A fresh list on every call: callers may change it.
std::vector<SqlTableName> SET_SQL_TABLE();

}  // namespace orv::tables
