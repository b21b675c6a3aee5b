#include "app/startup/SqlStart.h"

#include "catalogue/zu6/Zu6Sample.h"
#include "config/LanguageText.h"
#include "config/StorageMode.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SqlConnectString.h"
#include "data/sql/SqlSettings.h"
#include "platform/RuntimeLog.h"
#include "tables/SqlFirstStart.h"

namespace orv::app {
using data::SQL_Connection;

namespace {

// Long enough for another workstation's first start with the sample.
constexpr int kSetupWaitSeconds = 300;

void log(const std::string& line) { platform::runtimeLog("SQL start: " + line); }

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Which keys a failure points to, from the driver's state and the server's code.
std::string keysToCheck(const data::odbc::Diag& d, const std::string& section) {
  data::SqlSettings& ini = data::sqlSettings();
  if (!ini.getString(section, "CONNECT").empty()) return "CONNECT";
  // The driver manager's own states, and unixODBC's driver library it cannot load.
  if (d.sqlState.rfind("IM", 0) == 0 || d.message.find("Can't open lib") != std::string::npos)
    return ini.getString(section, "DSN").empty() ? "DRIVER" : "DSN";
  switch (d.nativeCode) {
    case 1044:
    case 1045:
      return "USER, PASS";
    case 1049:
      return "DATABASE";
    case 2002:
    case 2003:
    case 2005:
      return "SERVER, PORT";
    default:
      break;
  }
  return "SERVER, PORT, DATABASE, USER, PASS";
}

// The connection failure's texts of the language table.
constexpr long kNotReached = 19110, kCheckKeys = 19111, kOpenServerPage = 19112;
// The table layout's texts.
constexpr long kTableUnusable = 98671, kEngineChanged = 99009, kColumnAdded = 99010;

}  // namespace

SqlConnectFailure connectFailure(const SQL_Connection& conn) {
  const data::odbc::Diag d = conn.connectDiag();
  SqlConnectFailure f;
  f.reason = data::maskSecrets(d.message.empty() ? conn.ErrorMessage() : d.message);
  if (f.reason.empty()) f.reason = "no answer from the driver";
  f.keys = keysToCheck(d, conn.cSection);
  f.section = conn.cSection;
  return f;
}

std::string connectionProblem(const SqlConnectFailure& failure) {
  return config::text(kNotReached) + ":\r\n" + failure.reason + "\r\n\r\n" +
         config::text(kCheckKeys, {failure.keys, failure.section}) + ".\r\n\r\n" +
         config::text(kOpenServerPage);
}

std::string layoutRefusal(const std::vector<tables::SqlLayoutProblem>& problems) {
  std::string out;
  for (const tables::SqlLayoutProblem& p : problems)
    out += (out.empty() ? "" : "\r\n\r\n") +
           config::text(kTableUnusable, {p.table, tables::sqlLayoutProblemWords(p)});
  return out;
}

std::string startChanges(const SqlStartResult& r) {
  std::string out;
  const auto add = [&out](const std::string& line) { out += (out.empty() ? "" : "\r\n\r\n") + line; };
  for (const tables::SqlEngineChange& c : r.enginesChanged)
    add(config::text(kEngineChanged, {c.table, c.engine, std::to_string(c.rows)}));
  for (const tables::SqlColumnAdded& c : r.columnsAddedToStored)
    add(config::text(kColumnAdded, {c.column, c.table, std::to_string(c.rows)}));
  return out;
}

bool sqlStorageChosen() {
  return config::storageFor(config::StoragePurpose::Orders) == config::StorageMode::Sql;
}

SqlStartResult prepareSqlStorage(const std::shared_ptr<SQL_Connection>& conn) {
  SqlStartResult r;
  if (!conn || !conn->connect()) {
    r.failure = conn ? connectFailure(*conn) : SqlConnectFailure{"no SQL connection object", "", "SQL"};
    log("no connection: " + r.failure.reason + " (keys " + r.failure.keys + " of [" + r.failure.section +
        "])");
    return r;
  }
  r.connected = true;
  // Two workstations on an empty database set it up one after the other;
  // the second finds everything there.
  const tables::SqlSetupLock lock(conn, kSetupWaitSeconds);
  if (lock.supported() && !lock.held()) log("the set-up lock was not had; the set-up runs without it");

  const tables::SqlTablesMade tablesMade = tables::createMissingSqlTables(conn);
  if (!tablesMade.listed) log("the database's tables could not be listed; no table was made");
  r.madeTables = tablesMade.made;
  r.failedTables = tablesMade.failed;
  if (!r.madeTables.empty())
    log(std::to_string(r.madeTables.size()) + " tables made from TabCreate.dat: " + joined(r.madeTables));
  if (!r.failedTables.empty())
    log(std::to_string(r.failedTables.size()) +
        " tables not made (TabCreate.prot and the SQL log say why): " + joined(r.failedTables));

  // A database an older program made gets the columns its tables lack.
  if (const auto columns = tables::addMissingSqlColumns(conn, &r.columnsAddedToStored)) {
    if (!columns->empty())
      log(std::to_string(columns->size()) + " columns added from TabCreate.dat: " + joined(*columns));
  } else {
    log("the columns of the database's tables could not be listed or completed (the SQL log says why)");
  }

  // A table that would change what is stored stops the start, told once the language is there.
  r.layoutProblems = tables::sqlLayoutProblems(conn);
  // The program's own order tables of a server whose default engine keeps
  // no transactions (or an older release's) are brought to one that does.
  r.enginesChanged = tables::makeTransactional(conn, r.layoutProblems);
  for (const tables::SqlEngineChange& c : r.enginesChanged)
    log("the table " + c.table + " was changed from the engine " + c.engine + " to InnoDB, its " +
        std::to_string(c.rows) + " rows kept");
  for (const tables::SqlColumnAdded& c : r.columnsAddedToStored)
    log("the column " + c.table + "." + c.column + " was added; the " + std::to_string(c.rows) +
        " rows the table holds have no value in it");
  // Saves look again at what this check saw: a table another hand changes
  // while the program runs is told before an order is written into it.
  if (r.layoutProblems.empty()) tables::noteSqlLayoutChecked(conn);
  for (const tables::SqlLayoutProblem& p : r.layoutProblems)
    log("the table " + p.table + (p.column.empty() ? "" : " column " + p.column) + " is " +
        (p.held.empty() ? "missing" : p.held) + " where the program keeps " + p.wanted +
        (p.other.empty() ? "" : " (" + p.other + ")"));

  if (const auto added = tables::fillStatusDefinitions(conn)) {
    r.statusDefinitions = *added;
    if (*added > 0) log(std::to_string(*added) + " status definitions added to system_status");
  } else {
    log("the status definitions of system_status could not be read or written");
  }

  if (!catalogue::zu6::sample::sqlCatalogueHasLensTypes(conn)) {
    r.sampleImported = catalogue::zu6::sample::importSampleCatalogueSql(conn);
    log(r.sampleImported ? std::string("the sample catalogue of ") + catalogue::zu6::sample::kSupplier +
                               " imported into the zu6_ tables"
                         : std::string("the sample catalogue could not be imported"));
    r.catalogueEmpty = !catalogue::zu6::sample::sqlCatalogueHasLensTypes(conn);
  }
  return r;
}

}  // namespace orv::app
