#pragma once
// One supplier's rows of a ZU6 catalogue file written into its SQL table,
// inside the caller's transaction. The table holds `suppcode` followed by the
// stored fields in the order of the field list.
#include <memory>
#include <string>
#include <vector>

#include "catalogue/Zu6Dictionary.h"
#include "platform/StatusWindow.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::catalogue::zu6 {

// One file's records as read: the field values in field-list order, text
// fields with their trailing blanks.
using Zu6Rows = std::vector<std::vector<std::string>>;

// Replaces the supplier's rows: deletes them, then inserts one row per record
// (the supplier code and every stored field). Values are bound; the SQL layer
// converts them to the server's code page. Without a connection the
// program's connection is used. False at the first statement that fails
// (logged by the SQL layer): the caller's transaction is then to be rolled
// back, since a half-written table is no catalogue.
bool FILLSQLFROMARRAY(const std::string& cTable, const Zu6Rows& aRows, const Zu6Fields& aFields,
                      const std::string& cSupplier,
                      std::shared_ptr<data::SQL_Connection> oConnection = nullptr);

// Merges the records by key (the supplier code, then the values at the
// 1-based key positions): stored rows are updated, others inserted, every
// record of the list. With lDelete the supplier's stored rows that no record
// matches (record values trimmed, stored values as they are) are deleted; an
// empty list deletes all of the supplier's rows either way. Every row writes
// a status line to oStatus when one is given. False as above.
bool FILLSQLINCREMENTAL(const std::string& cTable, const Zu6Rows& aRows, const Zu6Fields& aFields,
                        const std::string& cSupplier, const std::vector<int>& aKeys,
                        platform::StatusWindow* oStatus, bool lDelete = true,
                        std::shared_ptr<data::SQL_Connection> oConnection = nullptr);

}  // namespace orv::catalogue::zu6
