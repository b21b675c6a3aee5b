/*
 * Makes chosen tables of the program's schema on a test database: the entries are picked by name,
 * turned into MySQL statements and run on the given connection, with the outcome returned as a
 * gtest result.
 */
#pragma once
// Tables of the program's own control file, made on a test database.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "tables/SqlTableCreation.h"
#include "tables/TableSchema.h"

namespace orv::test {

inline ::testing::AssertionResult createSchemaTables(std::shared_ptr<data::SQL_Connection> connection,
                                                     const std::vector<std::string>& names) {
  tables::TableList wanted;
  for (const tables::TableEntry& t : tables::schemaTables())
    for (const std::string& n : names)
      if (platform::lower(t.name) == n) wanted.push_back(t);
  // Names must be given in small letters, since only the schema's side is lowered; one without a
  // match leaves the counts unequal.
  if (wanted.size() != names.size()) return ::testing::AssertionFailure() << "not in the schema";
  const tables::CreateResult made =
      tables::runStatements(tables::tableStatements(wanted, "MYSQL"), connection);
  if (!made.ok())
    return ::testing::AssertionFailure() << (made.failed.empty() ? "refused" : made.failed.front());
  return ::testing::AssertionSuccess();
}

}  // namespace orv::test
