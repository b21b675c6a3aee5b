/*
 * Brings the SQL database up to what the program expects when it starts: missing tables, missing
 * columns and missing status rows are added, and what is already there is not overwritten. Each
 * step first asks the server what exists and acts only on the difference, so a repeated run finds
 * nothing to do. The tables have to be made first, because the column step passes over a table
 * that does not exist and the status step needs system_status. An empty optional means that the
 * server could not be asked or a change failed, while an empty list or 0 means nothing was
 * missing. SqlSetupLock gives the caller a named lock to hold around these steps.
 */
#include "tables/SqlFirstStart.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "data/sql/Odbc.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlCursor.h"
#include "data/sql/SqlSettings.h"
#include "platform/RuntimeLog.h"
#include "tables/SqlTableCreation.h"
#include "tables/SqlTableLayout.h"
#include "tables/TableSchema.h"

namespace orv::tables {
using data::RecordPtr;
using data::SQL_Connection;
using data::SQL_Update;
using data::SqlWhere;

namespace {

// Processes exclude each other only while they use the same name; after a change here, older
// programs would no longer wait for newer ones.
constexpr const char* kLockName = "orvessa.setup";

// The name goes into the statement unquoted, so pass only table names from the program's own
// schema. A count that cannot be read also gives 0.
long storedRows(const std::shared_ptr<SQL_Connection>& conn, const std::string& table) {
  data::SqlCursor c(conn, "SELECT COUNT(*) FROM " + table);
  if (c.execute() != 1 || c.eof() || c.row().empty() || !c.row()[0].isNumber()) return 0;
  return static_cast<long>(c.row()[0].number());
}

}  // namespace

// Connects first when the session is not open. Names come back trimmed and in lower case, so
// callers must lower their own names before comparing.
std::optional<std::vector<std::string>> sqlTableNames(const std::shared_ptr<SQL_Connection>& conn) {
  if (!conn || (!conn->isconnected() && !conn->connect())) return std::nullopt;
  // Only the session's own database: other databases of the server may
  // hold tables of the same names.
  const std::string database = conn->CurrentDatabase();
  data::odbc::Statement st(*conn);
  // In the ODBC table catalogue, column 0 is the database and column 2 the table name, hence at
  // least three columns.
  if (!st.tables(database) || st.columnCount() < 3) return std::nullopt;
  std::vector<std::string> names;
  std::vector<data::RecordValue> row;
  for (;;) {
    const auto fetched = st.fetchRow(row);
    if (fetched == data::odbc::Statement::Fetch::End) break;
    // A list broken off halfway is worthless: tables not yet fetched would look missing and be
    // created again.
    if (fetched == data::odbc::Statement::Fetch::Error) return std::nullopt;
    if (row.size() < 3 || !row[2].isText()) continue;
    // A driver that ignores the catalogue is held to it here.
    if (!database.empty() && row[0].isText() &&
        data::lower(data::trim(row[0].text())) != data::lower(database))
      continue;
    names.push_back(data::lower(data::trim(row[2].text())));
  }
  return names;
}

// When listed stays false the server gave no table list and nothing was tried. Otherwise made and
// failed together name each table that was missing.
SqlTablesMade createMissingSqlTables(const std::shared_ptr<SQL_Connection>& conn, const StatusFn& status) {
  SqlTablesMade result;
  const auto before = sqlTableNames(conn);
  if (!before) return result;
  result.listed = true;
  const std::set<std::string> there(before->begin(), before->end());
  TableList missing;
  for (TableEntry& entry : schemaTables())
    if (!there.count(data::lower(entry.name))) missing.push_back(std::move(entry));
  if (missing.empty()) return result;

  CREATETABLES(missing, status, "SQL", conn);
  // Success is judged by listing the tables again, not by what CREATETABLES reports. With a and b
  // missing and only a listed afterwards, a is made and b failed. If the second listing fails, the
  // old one stands in and all of them count as failed.
  const auto after = sqlTableNames(conn);
  const std::set<std::string> now = after ? std::set<std::string>(after->begin(), after->end()) : there;
  for (const TableEntry& entry : missing) {
    const std::string name = data::lower(entry.name);
    (now.count(name) ? result.made : result.failed).push_back(name);
  }
  return result;
}

// Returns the columns added, or nothing when a statement failed, even if others went through; the
// next call finds those in the catalogue and tries only the rest. toStored is written only when
// statements ran and none failed.
std::optional<std::vector<std::string>> addMissingSqlColumns(const std::shared_ptr<SQL_Connection>& conn,
                                                             std::vector<SqlColumnAdded>* toStored) {
  if (!conn || (!conn->isconnected() && !conn->connect())) return std::nullopt;
  const std::string database = data::lower(conn->CurrentDatabase());
  // Every column of the database in one catalogue call, by table.
  std::map<std::string, std::vector<std::string>> columns;
  {
    data::odbc::Statement st(*conn);
    if (!st.columnsMatching("%") || st.columnCount() < 4) return std::nullopt;
    std::vector<data::RecordValue> row;
    for (;;) {
      const auto fetched = st.fetchRow(row);
      if (fetched == data::odbc::Statement::Fetch::End) break;
      if (fetched == data::odbc::Statement::Fetch::Error) return std::nullopt;
      if (row.size() < 4 || !row[2].isText() || !row[3].isText()) continue;
      if (!database.empty() && row[0].isText() && data::lower(data::trim(row[0].text())) != database)
        continue;
      // Only the table name is lowered, as it is the key for the lookup below; the column name
      // keeps its case.
      columns[data::lower(data::trim(row[2].text()))].push_back(data::trim(row[3].text()));
    }
  }
  const std::string type = ddlServerType(data::sqlSettings().getString("SQL", "DRIVER"));
  std::vector<DdlStatement> statements;
  std::vector<std::string> added;
  std::vector<SqlColumnAdded> told;
  // The entry is a copy because its column list may be cut down below.
  for (TableEntry entry : schemaTables()) {
    const std::string table = data::lower(entry.name);
    const auto it = columns.find(table);
    if (it == columns.end()) continue;  // no such table: it is made, not changed
    // Asked before the rows are counted, so that COUNT(*) runs only on tables that lack something.
    if (columnStatements(entry, it->second, type).empty()) continue;
    // Where orders are stored, only a column they never had is added; one
    // every release made is missing by another hand, which the layout check
    // names instead of an empty column in its place.
    const long rows = orderTableSavedTogether(table) ? storedRows(conn, table) : 0;
    if (rows > 0)
      std::erase_if(entry.columns,
                    [&](const FieldList& c) { return !addedByLaterLayout(table, field(c, 2)); });
    // Built again, since the column list may have shrunk since the check above; it can now yield
    // nothing.
    for (DdlStatement& d : columnStatements(entry, it->second, type)) {
      if (d.protocol) {
        // The name is cut out of the status text, so columnStatements must keep the prefix "Add
        // column: ". The second cut drops the table name and one separator: for a table name of
        // five letters it starts at position 6. Both must happen before d is moved away.
        added.push_back(d.status.substr(std::string_view("Add column: ").size()));
        if (rows > 0) told.push_back({table, added.back().substr(table.size() + 1), rows});
      }
      statements.push_back(std::move(d));
    }
  }
  if (statements.empty()) return added;
  const CreateResult run = runStatements(statements, conn);
  for (const std::string& failed : run.failed) platform::runtimeLog("SQL start: column not added: " + failed);
  if (!run.failed.empty()) return std::nullopt;
  if (toStored) *toStored = std::move(told);
  return added;
}

// Type and Status together identify a row; the text code does not, as 7023 appears twice. Keep
// both in upper case, because the stored values are raised to upper case before the comparison and
// a lower-case entry would always seem missing.
const std::vector<StatusDefinition>& defaultStatusDefinitions() {
  static const std::vector<StatusDefinition> kRows = {
      {"ST", "REQU", "7024", "O"}, {"ST", "PREP", "7033", "O"}, {"ST", "CHCK", "7023", "O"},
      {"ST", "ORDR", "7023", "O"}, {"ST", "ORDM", "7047", "O"}, {"ST", "DELV", "7025", "O"},
      {"ST", "IMPT", "7046", "O"}, {"ST", "ERR", "7045", "O"},  {"ST", "ARCH", "10142", "O"},
  };
  return kRows;
}

// Returns how many rows were added, 0 when all were there. Rows inserted before a failure stay,
// and the next call adds the remainder.
std::optional<int> fillStatusDefinitions(const std::shared_ptr<SQL_Connection>& conn) {
  // The rows there in one question; the table is opened for writing only
  // when one is missing.
  std::set<std::pair<std::string, std::string>> there;
  {
    data::SqlCursor c(conn, "SELECT Type, Status FROM system_status");
    if (c.execute() != 1) return std::nullopt;
    for (; !c.eof(); c.skip(1))
      if (c.row().size() >= 2 && c.row()[0].isText() && c.row()[1].isText())
        there.emplace(data::upper(data::trim(c.row()[0].text())), data::upper(data::trim(c.row()[1].text())));
  }
  const auto missing = [&](const StatusDefinition& d) { return !there.count({d.type, d.status}); };
  const std::vector<StatusDefinition>& defaults = defaultStatusDefinitions();
  if (std::none_of(defaults.begin(), defaults.end(), missing)) return 0;
  SQL_Update table("system_status", conn);
  // No columns means the table could not be opened for writing.
  if (table.aStruc.empty()) return std::nullopt;
  int added = 0;
  for (const StatusDefinition& d : defaults) {
    const SqlWhere key = SqlWhere::pairs({{"Type", d.type}, {"Status", d.status}});
    // Asked again right before the insert, because the row may have arrived since the first query.
    // An existing row keeps its own TextCode and BookTo.
    if (!missing(d) || table.checkExistence(key)) continue;
    RecordPtr row = table.Record();
    row->set("Type", d.type);
    row->set("Status", d.status);
    row->set("TextCode", d.textCode);
    row->set("BookTo", d.bookTo);
    if (table.insert(row)) {
      ++added;
    } else if (!table.checkExistence(key)) {
      // Unless another workstation wrote the same row just now.
      return std::nullopt;
    }
  }
  return added;
}

// The lock belongs to the member lock_, so the object must stay alive until the last setup step is
// done.
SqlSetupLock::SqlSetupLock(std::shared_ptr<SQL_Connection> conn, int waitSeconds)
    : lock_(std::move(conn), kLockName, waitSeconds) {}

}  // namespace orv::tables
