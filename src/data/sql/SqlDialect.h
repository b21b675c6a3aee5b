#pragma once
// SQL text that differs by server type ("MSSQL", "MYSQL", "ORA", "ACCESS";
// any other value, "UNKNOWN" included, takes the last branch of each
// function). Without a server type the functions use cPubServerType.
//
// The server type is parsed once into SqlServer; every decision that depends
// on it is one lookup in one table of SqlDialect.cpp.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "data/RecordValue.h"

namespace orv::data {

class SqlBound;

enum class SqlServer : std::uint8_t { Mssql, Mysql, Ora, Access, Other };

// A server type as the settings and the program-wide values name it: parsed
// once from its name (exact, upper case), keeping the name it was given.
class SqlServerType {
 public:
  SqlServerType() = default;
  SqlServerType(SqlServer kind);  // NOLINT: a kind is a server type
  SqlServerType(std::string_view name);
  SqlServerType(const char* name) : SqlServerType(std::string_view(name)) {}
  SqlServerType(const std::string& name) : SqlServerType(std::string_view(name)) {}

  SqlServer kind() const { return kind_; }
  const std::string& name() const { return name_; }
  operator const std::string&() const { return name_; }

  bool operator==(SqlServer k) const { return kind_ == k; }
  friend bool operator==(const SqlServerType& a, std::string_view b) { return a.name_ == b; }
  friend std::ostream& operator<<(std::ostream& os, const SqlServerType& t) { return os << t.name_; }

 private:
  SqlServer kind_ = SqlServer::Other;
  std::string name_;
};

using ServerType = std::optional<SqlServerType>;

std::string CTODSQL(std::string_view cDate, const ServerType& cServerType = std::nullopt);
std::string CONCAT_SQL(const std::vector<std::string>& aParts, const ServerType& cServerType = std::nullopt);
std::string GETDAYFROMDATE_SQL(std::string_view cExpr, const ServerType& cServerType = std::nullopt);
std::string GETMONTHFROMDATE_SQL(std::string_view cExpr, const ServerType& cServerType = std::nullopt);
std::string GETYEARFROMDATE_SQL(std::string_view cExpr, const ServerType& cServerType = std::nullopt);
std::string DTOCSQL(const RecordValue& xValue, const ServerType& cServerType = std::nullopt);
RecordDate DTODSQL(const RecordValue& xValue, const ServerType& cServerType = std::nullopt);
std::string ISODTOCSQL(std::string_view cDate, std::string_view cFormat = "ISO");
std::string GETCURRDATE_SQL(const ServerType& cServerType = std::nullopt);
std::string TRIM_SQL(std::string_view cExpr, const ServerType& cServerType = std::nullopt);
std::string SUBSTR_SQL(std::string_view cArgs, const ServerType& cServerType = std::nullopt);
std::string CASTCLOB_SQL(std::string_view cExpr, const ServerType& cServerType = std::nullopt);
std::string ESCAPEFIELDLIST_SQL(std::string_view cFieldList, const ServerType& cServerType = std::nullopt);
std::string EMPTYC(std::string_view cText, const ServerType& cServerType = std::nullopt);
// No default here: an absent server type counts as "any other".
std::string CREATEMAXSELECT(std::string_view cStmt, long nMaxRows, const SqlServerType& cServerType = {});
// yyyy-mm-dd... text to a date; anything that is no real day gives the blank date.
RecordDate CONVERTDATE(std::string_view cDate);

// ---- Literals of values written into statement text (logs, generated text).

// Where a literal stands: the VALUES and SET lists convert text to the ANSI
// code page and write ACCESS dates in display form; conditions do not.
enum class LiteralPlace { Values, Condition };

// A text between single quotes that the server reads back unchanged: single
// quotes doubled. On MYSQL the connection runs with NO_BACKSLASH_ESCAPES,
// so a backslash is an ordinary character there too.
std::string SQLSTRING_SQL(std::string_view cText, const SqlServerType& cServerType);
// The literal of a value by its kind: number text, date literal, quoted text
// ("' '" for an empty text on ORA), NULL for an unset value, 1/0 for a logical.
// Text is converted from OEM to ANSI.
std::string SQLLITERAL_SQL(const RecordValue& xValue, const SqlServerType& cServerType,
                           LiteralPlace place = LiteralPlace::Values);
// A column name quoted for the server ([x], "X" / "x", `x`); names are
// quoted as identifiers, the closing quote character doubled.
std::string QUOTENAME_SQL(std::string_view cName, const SqlServerType& cServerType, bool upperOra);
// Whether a bound text that is empty or blank is sent as one blank (ORA
// stores the empty text as NULL).
bool blankTextAsSpace(const SqlServerType& cServerType);
// The condition that a long-text column (text, clob) equals one bound value
// ("?"): a plain "=" is refused for such columns by MSSQL and ORA.
std::string longTextEquals(std::string_view cColumn, const SqlServerType& cServerType);
// The condition that a column begins with a text, the pattern bound ("?"):
// "%" and "_" of the text (MSSQL also "[") and the escape character itself are
// escaped, so they match only themselves. ACCESS has no ESCAPE clause and
// takes them between brackets.
SqlBound likeBeginsWith(std::string_view cColumn, std::string_view cText,
                        const ServerType& cServerType = std::nullopt);
// The pattern alone: the text escaped as above, "%" appended.
std::string likePrefixPattern(std::string_view cText, const ServerType& cServerType = std::nullopt);
// The condition that a column contains a text anywhere, escaped the same way.
SqlBound likeContains(std::string_view cColumn, std::string_view cText,
                      const ServerType& cServerType = std::nullopt);
// Its pattern: "%", the escaped text, "%".
std::string likeContainsPattern(std::string_view cText, const ServerType& cServerType = std::nullopt);
// Whether long texts (4000 characters or more) of the VALUES and SET lists
// are always bound, never written as literals.
bool longTextsBound(const SqlServerType& cServerType);
// The server type of a driver name; "UNKNOWN" when none matches.
SqlServerType serverTypeOfDriver(std::string_view driver);

// The date in the program's date format (ACCESS dates, the stamps of the logs).
std::string programDateText(const RecordDate& d);

// ---- Duplicate keys.

// Whether the server's native error code is its duplicate-key error (MSSQL
// 2627 and 2601, MYSQL 1062, ORA 1, ACCESS 63931): exact codes, not a search
// in the message text.
bool isDuplicateKey(const SqlServerType& serverType, long native);
// The key a duplicate-key refusal names ("... for key 'name'", or
// 'table.name' as MySQL 8 writes it): the name alone, "" when none is named.
std::string duplicateKeyName(std::string_view serverWords);

// ---- What the server changed without refusing.

// The statement that lists the notes and warnings of the session's last
// statement ("" where the server keeps none to ask for): the driver answers
// a write the server rounded, cut or converted as a plain success, and a
// rollback that could not take back a table without transactions as well.
std::string_view warningsQuery(const SqlServerType& serverType);
// Whether a note of the server's warnings says nothing about the values
// written (a deprecated form, a statement unsafe for the binary log).
bool isHarmlessNote(const SqlServerType& serverType, long native);
// The code of the warning that a rollback left changes in tables without
// transactions (MYSQL 1196); 0 where the server has none.
long rollbackLeftChangesCode(const SqlServerType& serverType);

// ---- Deadlocks and savepoints.

// Whether the native error code says that the server undid the whole open
// transaction to end a deadlock (MSSQL 1205, MYSQL 1213); ORA undoes only
// the statement, so there it is no such code.
bool isDeadlockUndo(const SqlServerType& serverType, long native);
// Whether the server asks for the transaction to be done again: a deadlock,
// a lock wait that ran out, or a table whose definition changed under the
// transaction's reads (MYSQL 1213, 1205, 1412; MSSQL 1205, 1222).
bool asksForRetry(const SqlServerType& serverType, long native);
// The statement that bounds how long the session's statements wait for a
// lock another client holds ("" where the server has none); and whether a
// native error is that wait running out.
std::string lockWaitStatement(const SqlServerType& serverType, int seconds);
bool isLockWaitOver(const SqlServerType& serverType, long native);

// The statements that set a savepoint in the open transaction and undo its
// work back to one, each with the savepoint's name appended; both "" where
// the server has none (ACCESS).
struct SavepointForm {
  std::string_view set;
  std::string_view rollbackTo;
};
const SavepointForm& savepointForm(const SqlServerType& serverType);
// Whether the server undoes a statement it refuses (a duplicate key) alone,
// the transaction going on as before it (MYSQL), so that going back to a
// savepoint set just before that statement undoes nothing more.
bool refusedStatementUndoneAlone(const SqlServerType& serverType);
// A SELECT whose rows stay locked until the transaction ends, read as last
// committed, in the form of the server type.
std::string lockingSelect(const std::string& columns, const std::string& table, const std::string& where,
                          const SqlServerType& serverType);

// The statement that has the next transaction read what other transactions
// committed before each of its reads (READ COMMITTED), sent before its
// first statement: MYSQL's own level is REPEATABLE READ, whose reads keep
// the state of the first; "" where that is the server's level already
// (MSSQL, ORA) or it has none to choose.
std::string_view readCommittedForm(const SqlServerType& serverType);
// The same, reading also what other transactions hold uncommitted (empty:
// the server's own level stands).
std::string_view readInFlightForm(const SqlServerType& serverType);
// Where that form sets the session's level, which the server keeps for the
// next transactions (MYSQL): the statements that set it back, the first one
// the server takes; empty where it holds for the next transaction only.
const std::vector<std::string>& readInFlightUndo(const SqlServerType& serverType);

// ---- Catalogue statements.

// The columns and the primary key of a table in the server's own catalogue
// (empty where the server has none).
SqlBound catalogueColumnsStatement(const SqlServerType& serverType, const std::string& table,
                                   const std::string& database);
SqlBound catalogueKeysStatement(const SqlServerType& serverType, const std::string& table,
                                const std::string& database);
// The tables of a database (Oracle: of an owner).
SqlBound tableListStatement(const SqlServerType& serverType, const std::string& cDatabase);
// The server's date (yyyymmdd text or a date) and time.
std::string serverDateTimeStatement(const SqlServerType& serverType);

// How the table object reads the server's own catalogue.
struct CatalogueForm {
  // The catalogue is asked by database (owner) name.
  bool byDatabase;
  // Access's system_column: the key flag comes with the columns, DOUBLE
  // stands for DECIMAL, nullability is not given.
  bool systemColumnLayout;
  // The catalogue database is reached over a connection of its own.
  bool ownConnection;
  // Catalogue rows are traced in the log at level 7 and a lost connection
  // is opened again once.
  bool traced;
};
const CatalogueForm& catalogueForm(const SqlServerType& serverType);

// ---- Connection and statement forms.

struct ServerForms {
  // Appended to a select without FROM (ORA reads constants from dual).
  std::string_view selectWithoutFrom;
  // Stored procedures: "EXEC p a, b" (true) or "CALL p(a, b)"; the call
  // succeeds on result -1 with EXEC and on 0 with CALL.
  bool callByExec;
  // Table names written as quoted identifiers in the statements of the table object.
  bool quotesTableNames;
  // The type name of date columns that the driver gives as text.
  std::string_view dateColumnAsText;
  // The driver's pool and dead-connection attributes are shown in the log.
  bool logsPoolAttributes;
  // Statement sent once after every connect ("" none).
  std::string_view sessionSetup;
  // Connect-string keys added when the settings give none (CHARSET is the
  // active ANSI page).
  bool addsCharsetAndOption;
  // The key columns from the driver's catalogue come in table order, so the
  // server's own catalogue gives their order.
  bool keyOrderFromServerCatalogue;
  // Where the table object finds its columns: always in the server's own
  // catalogue (ORA), there when INFO=SYSTEMTABLE and else through ODBC, or
  // only through ODBC (nothing when INFO=SYSTEMTABLE).
  enum class Discovery { Odbc, SystemTableWhenAsked, Always } discovery;
};
const ServerForms& serverForms(const SqlServerType& serverType);

// ---- Named locks.

// A lock by name that the server holds for the session and frees when the
// session ends. take binds the name and a wait in seconds and answers 1 when
// the lock is held; give binds the name. Both "" where the server has none.
struct NamedLockForm {
  std::string_view take;
  std::string_view give;
};
const NamedLockForm& namedLockForm(const SqlServerType& serverType);

// ---- Paging.

enum class PageForm { RowNumber, TopTwice, RowNum, Limit, WholeResult };
// How a page is cut on the server for the paging type ("ROWNUMBER", "SORT").
PageForm pageForm(const SqlServerType& serverType, std::string_view naviType);
// The paging type a new statement object starts with.
std::string defaultNaviType(const SqlServerType& serverType);

}  // namespace orv::data
