#pragma once
// CREATE TABLE and index statements from the table list of a control file,
// in the dialect of the server type, and their run against a database.
#include <memory>
#include <string>
#include <vector>

#include "data/sql/SqlBound.h"
#include "tables/TableControlFile.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::tables {

// One statement of a creation run.
struct DdlStatement {
  data::SqlBound stmt;    // the text as sent, values of the column catalogue bound
  std::string status;     // progress text shown before it is sent ("" for none)
  bool protocol = false;  // listed in "TabCreate.prot"
};

// The server type of a connection section's driver as the creation run
// tells it: "MSSQL", "ACCESS", "ORA", or "MYSQL" for every other driver.
std::string ddlServerType(std::string_view driver);

// Column type of a column line for the server type: the type mapped from the
// type name on MSSQL, ACCESS and ORA (so one control file serves them all),
// the native field on MYSQL.
std::string columnType(const FieldList& column, const std::string& serverType);

// Every statement of a creation run, in sending order. A table whose type,
// length or default text cannot be written safely into a statement gets no
// statement at all; its reason is added to refused.
std::vector<DdlStatement> tableStatements(const TableList& aTables, const std::string& serverType,
                                          std::vector<std::string>* refused = nullptr);

// The ALTER TABLE statements that add the entry's columns its table lacks
// (present: the table's columns, any letter case), in the entry's order; on
// Access also their rows of the column catalogue. A column whose type cannot
// be written safely is left out.
std::vector<DdlStatement> columnStatements(const TableEntry& entry, const std::vector<std::string>& present,
                                           const std::string& serverType);

struct CreateResult {
  int sent = 0;
  std::vector<std::string> failed;  // statement text and the server's answer
  std::vector<std::string> refused;
  bool ok() const { return failed.empty() && refused.empty(); }
};

// Sends the statements in order on the connection (default the program's
// connection), each after its progress text; a failing statement does not
// stop the run. With a protocol file every statement marked for it is
// appended there as sent.
CreateResult runStatements(const std::vector<DdlStatement>& statements,
                           std::shared_ptr<data::SQL_Connection> oConnection, const StatusFn& status = {},
                           const std::string& protocolFile = "");

// Sends the statements of the table list on the connection (default the
// program's connection) and writes "TabCreate.prot" into the import folder
// (key IMPORT of section PATH). The server type comes from key DRIVER of the
// connection section. A failing statement does not stop the run.
CreateResult CREATETABLES(const TableList& aTables, const StatusFn& status = {},
                          const std::string& cSection = "SQL",
                          std::shared_ptr<data::SQL_Connection> oConnection = nullptr);

// Unpacks the archive into the import folder, reads "TabCreate.dat" from it,
// creates the tables and moves the control file into the monthly archive.
// False when the archive or the control file is missing.
bool CREATESQLTABLES(const std::string& cArchive, const StatusFn& status = {},
                     std::shared_ptr<data::SQL_Connection> oConnection = nullptr);

}  // namespace orv::tables
