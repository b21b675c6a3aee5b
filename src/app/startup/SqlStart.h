#pragma once
// The SQL storage at start (DATAACCESS SQL): the connection is opened at
// once, so a shop learns why it fails before anything else runs; a database
// that lacks them gets the program's tables, the status definitions and the
// sample catalogue, one workstation at a time.
#include <memory>
#include <string>
#include <vector>

#include "tables/SqlFirstStart.h"
#include "tables/SqlTableLayout.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::app {

// Why the connection failed, in the server's words, and what to look at.
struct SqlConnectFailure {
  std::string reason;   // the driver's message, secrets masked
  std::string keys;     // the keys of the section to check ("USER, PASS")
  std::string section;  // the connection's section of MEROVANT.INI
};

struct SqlStartResult {
  bool connected = false;
  SqlConnectFailure failure;  // when not connected
  std::vector<std::string> madeTables;
  std::vector<std::string> failedTables;
  int statusDefinitions = 0;  // rows added to system_status
  bool sampleImported = false;
  bool catalogueEmpty = false;  // zu6_lenstype holds no row after the start
  // What the order and customer tables would not keep; the start stops on any.
  std::vector<tables::SqlLayoutProblem> layoutProblems;
  // What the start changed in the order tables, told once the language is there.
  std::vector<tables::SqlEngineChange> enginesChanged;
  std::vector<tables::SqlColumnAdded> columnsAddedToStored;
};

// Why the connection failed: the server's reason and the keys of its
// section of MEROVANT.INI that the failure points to.
SqlConnectFailure connectFailure(const data::SQL_Connection& conn);
// The user's message for it, in the texts of the language table (so only
// once the table is loaded): the reason, the keys, and the question whether
// to open the settings window's server page.
std::string connectionProblem(const SqlConnectFailure& failure);

// The user's message for the tables the start found unusable: each table,
// the column, what it is and what the program writes, and what to do; in
// the texts of the language table.
std::string layoutRefusal(const std::vector<tables::SqlLayoutProblem>& problems);

// What the start changed in the order tables (an engine, a column added
// where orders are stored), in the texts of the language table; empty when
// nothing.
std::string startChanges(const SqlStartResult& r);

// Whether the orders are kept in SQL (config::storageFor, Orders).
bool sqlStorageChosen();

// Connects and sets the database up; every step is logged.
SqlStartResult prepareSqlStorage(const std::shared_ptr<data::SQL_Connection>& conn);

}  // namespace orv::app
