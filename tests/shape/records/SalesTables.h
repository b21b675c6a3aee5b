/*
 * Creates chosen schema tables on the connection held in pub() and inserts rows into them, in that
 * order. Both helpers report through fatal assertions, which leave only the helper itself, so a
 * caller that has to stop must ask HasFatalFailure.
 */
#pragma once
// The frame catalogue's sales tables on the test database: made from the
// program's own schema, rows put in with bound values.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "tables/SqlTableCreation.h"
#include "tables/TableSchema.h"

namespace orv::test {

using SalesFields = std::vector<std::pair<const char*, data::RecordValue>>;

// Names must be given in lower case. An unknown or capitalised name matches no schema entry,
// leaves the list too short and fails the size check before any statement runs.
inline void makeSalesTables(const std::set<std::string>& names) {
  tables::TableList wanted;
  for (const tables::TableEntry& t : tables::schemaTables())
    if (names.count(platform::lower(t.name))) wanted.push_back(t);
  ASSERT_EQ(wanted.size(), names.size());
  const tables::CreateResult made =
      tables::runStatements(tables::tableStatements(wanted, "MYSQL"), pub().oSQLConnection);
  ASSERT_TRUE(made.ok()) << (made.failed.empty() ? "" : made.failed.front());
}

inline void insertSalesRow(const char* table, const SalesFields& fields) {
  std::string columns, markers;
  std::vector<data::RecordValue> values;
  // Fields a and b give "a, b" and "?, ?", with the values in the same order. Names become part of
  // the statement text; only values are bound.
  for (const auto& [name, value] : fields) {
    columns += (columns.empty() ? "" : ", ") + std::string(name);
    markers += markers.empty() ? "?" : ", ?";
    values.push_back(value);
  }
  data::SQL_Select s(pub().oSQLConnection);
  ASSERT_EQ(s.executeStmt(std::string("INSERT INTO ") + table + " (" + columns + ") VALUES (" + markers + ")",
                          false, values),
            0)
      << s.cErrorText;
}

}  // namespace orv::test
