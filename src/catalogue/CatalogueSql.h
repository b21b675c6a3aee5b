#pragma once
// Reads of the SQL catalogue tables for the lookups: every code goes in as a
// bound value, and a lookup without any connection reads nothing.
#include <memory>
#include <string>
#include <vector>

#include "data/RecordValue.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::catalogue {

// The given connection, else the program's; null when there is neither.
std::shared_ptr<data::SQL_Connection> catalogueConnection(const std::shared_ptr<data::SQL_Connection>& given);

// The rows of a select with its "?" markers bound to values; no rows
// without a connection or when the statement fails (the layer logs it).
data::RecordRows catalogueRows(const std::shared_ptr<data::SQL_Connection>& connection,
                               const std::string& stmt, const std::vector<data::RecordValue>& values);

// A cell as text: numbers in their plain form, a missing cell empty.
std::string cellText(const data::RecordRow& row, std::size_t column);
double cellNumber(const data::RecordRow& row, std::size_t column);

// Which catalogue store the installation reads: the DBF tables when the
// catalogue is kept in DBF (config::storageFor, Catalogue), else TABLE of
// PRODUCT "SALES" the sales tables, anything else the zu6_ tables.
enum class CatalogueStore { Dbf, Sales, Zu6Sql };
CatalogueStore catalogueStore();

}  // namespace orv::catalogue
