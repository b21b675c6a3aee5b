#pragma once
// Loading delivered data files into existing SQL tables: the list file
// "content.imp" names table and data file per line; each file goes to the
// server's bulk loader or is inserted row by row.
#include <memory>
#include <string>

#include "data/RecordValue.h"
#include "tables/TableControlFile.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::tables {

// The bulk statement for one data file on the server type: BULK INSERT on
// MSSQL, LOAD DATA INFILE on every other. Paths and the separator are string
// literals, the table a quoted name. The line end is written as a hex
// literal, since the MYSQL sessions read backslashes as plain characters.
std::string bulkStatement(const std::string& serverType, const std::string& table,
                          const std::string& dataPath, const std::string& separator,
                          const std::string& errorPath);

// The value the row mode stores for a field of a column of the type (the
// type name the server's catalogue gives).
data::RecordValue rowModeValue(const std::string& field, const std::string& columnType,
                               const std::string& serverType);

// Unpacks the archive into the import folder and loads every data file that
// "content.imp" lists, by key TYPE of section IMPORT ("FILE": the server's
// bulk loader; otherwise row by row), then moves the files into the monthly
// archive. False when the archive or "content.imp" is missing.
bool FILLSQLTABLES(const std::string& cArchive, const StatusFn& status = {},
                   const std::string& cSection = "SQL",
                   const std::shared_ptr<data::SQL_Connection>& oConnection = nullptr);

}  // namespace orv::tables
