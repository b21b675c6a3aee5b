#pragma once
// The widths the order tables give the texts of the order window: the DBF
// header's fields as the program makes the table, the SQL header's columns
// as the program's table control file makes them.
#include <gtest/gtest.h>

#include <string>

#include "tables/DbfFirstStart.h"
#include "tables/TableControlFile.h"
#include "tables/TableSchema.h"

namespace orv::windows::order::test {

// A field of ORDHEAD; 0 when there is none.
inline int dbfHeaderWidth(const std::string& field) {
  const auto fields = tables::ownTableFields("ORDHEAD");
  if (fields)
    for (const auto& f : *fields)
      if (f.name == field) return f.length;
  ADD_FAILURE() << "ORDHEAD has no field " << field;
  return 0;
}

// A column of order_header; 0 when there is none.
inline int sqlHeaderWidth(const std::string& column) {
  for (const tables::TableEntry& t : tables::schemaTables()) {
    if (t.name != "order_header") continue;
    for (const tables::FieldList& c : t.columns)
      if (tables::field(c, 2) == column) return std::stoi(tables::field(c, 4));
  }
  ADD_FAILURE() << "order_header has no column " << column;
  return 0;
}

// Where the window's field goes: the DBF field and the SQL column, and the
// characters of them that other values take before it (a packed field).
struct StoredAs {
  const char* dbf;
  const char* sql;
  int before = 0;
};

inline int storeWidth(const StoredAs& s, bool sql) {
  return (sql ? sqlHeaderWidth(s.sql) : dbfHeaderWidth(s.dbf)) - s.before;
}

}  // namespace orv::windows::order::test
