#pragma once
// The program's own table control file, built into the program: every SQL
// table the system uses, by family (system_, order_, archive_, temp_ ...).
#include <memory>
#include <string>
#include <string_view>

#include "tables/SqlTableCreation.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::tables {

// The bytes of "TabCreate.dat" as they stand in the sources.
std::string_view embeddedTabCreate();

// The table list of the embedded control file.
TableList schemaTables();

// Creates every table of the embedded control file on the connection, in
// the dialect of its server type; no protocol file is written.
CreateResult createSchema(std::shared_ptr<data::SQL_Connection> oConnection, const StatusFn& status = {});

}  // namespace orv::tables
