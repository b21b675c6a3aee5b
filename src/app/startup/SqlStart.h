#pragma once
// The SQL storage at start (DATAACCESS SQL): the connection is opened at
// once, so a shop learns why it fails before anything else runs; a database
// that lacks them gets the program's tables, the status definitions and the
// sample catalogue, one workstation at a time.
#include <memory>
#include <string>
#include <vector>

namespace orv::data {
class SQL_Connection;
}

namespace orv::app {

struct SqlStartResult {
  bool connected = false;
  std::string problem;  // the message when not connected
  std::vector<std::string> madeTables;
  std::vector<std::string> failedTables;
  int statusDefinitions = 0;  // rows added to system_status
  bool sampleImported = false;
  bool catalogueEmpty = false;  // zu6_lenstype holds no row after the start
};

// The message for a connection that failed: the server's reason and the
// keys of section SQL of MEROVANT.INI to look at.
std::string connectionProblem(const data::SQL_Connection& conn);

// Whether the orders are kept in SQL (config::storageFor, Orders).
bool sqlStorageChosen();

// Connects and sets the database up; every step is logged.
SqlStartResult prepareSqlStorage(const std::shared_ptr<data::SQL_Connection>& conn);

}  // namespace orv::app
