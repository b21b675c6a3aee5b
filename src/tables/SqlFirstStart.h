#pragma once
// The SQL database of a new installation: the tables of the program's own
// control file that the database lacks, and the status definitions every
// installation starts with. Each step leaves what is there alone, so a second
// start, or a second workstation starting at the same time, changes nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/sql/SqlNamedLock.h"
#include "tables/TableControlFile.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::tables {

// The tables of the connection's database, lower case; nullopt when the
// server's catalogue could not be read.
std::optional<std::vector<std::string>> sqlTableNames(const std::shared_ptr<data::SQL_Connection>& conn);

struct SqlTablesMade {
  bool listed = false;              // the catalogue could be read
  std::vector<std::string> made;    // now there, missing before
  std::vector<std::string> failed;  // still missing after the run
};

// Creates the tables of the embedded "TabCreate.dat" the database lacks,
// in the dialect of key DRIVER of section SQL (the protocol goes to
// "TabCreate.prot" of the import folder). A table another workstation made
// in the meantime counts as there.
SqlTablesMade createMissingSqlTables(const std::shared_ptr<data::SQL_Connection>& conn,
                                     const StatusFn& status = {});

// A column added to an order table that holds rows, which have no value in it.
struct SqlColumnAdded {
  std::string table;
  std::string column;
  long rows = 0;
};

// Adds to each table of the embedded "TabCreate.dat" that the database has
// the columns it lacks (a database an older program made), nullable as the
// file makes them; to an order table holding orders only the columns a later
// layout added (toStored: those, with the rows). The columns added
// ("table.column"), or nullopt when the catalogue could not be read or a
// column could not be added (logged).
std::optional<std::vector<std::string>> addMissingSqlColumns(
    const std::shared_ptr<data::SQL_Connection>& conn, std::vector<SqlColumnAdded>* toStored = nullptr);

// A status definition of table system_status.
struct StatusDefinition {
  std::string type;      // "ST"
  std::string status;    // the code as stored with an order
  std::string textCode;  // the language text number that names it
  std::string bookTo;    // "O": the order status table
};

// The order states of the order list, each with the text the list shows.
const std::vector<StatusDefinition>& defaultStatusDefinitions();

// Adds each default definition that system_status lacks; the rows a shop
// changed or added stay. The number added, or nullopt when the table could
// not be read or written.
std::optional<int> fillStatusDefinitions(const std::shared_ptr<data::SQL_Connection>& conn);

// A session lock by name while the set-up runs, so that two workstations
// starting together do it one after the other. held() is false when the
// server has no such lock or it was not had within the wait.
class SqlSetupLock {
 public:
  SqlSetupLock(std::shared_ptr<data::SQL_Connection> conn, int waitSeconds);
  bool held() const { return lock_.held(); }
  bool supported() const { return lock_.supported(); }

 private:
  data::SqlNamedLock lock_;
};

}  // namespace orv::tables
