#include "data/sql/SqlDialect.h"

#include <array>
#include <utility>

#include "data/ValueConvert.h"
#include "data/sql/SqlBound.h"
#include "data/sql/SqlCodePage.h"
#include "platform/Date.h"
#include "platform/Pub.h"

namespace orv::data {
namespace {

constexpr size_t kServers = 5;  // the kinds of SqlServer, Other last

template <typename T>
using PerServer = std::array<T, kServers>;

size_t at(SqlServer s) { return static_cast<size_t>(s); }

constexpr std::array<std::string_view, kServers - 1> kNames = {"MSSQL", "MYSQL", "ORA", "ACCESS"};

SqlServerType serverOf(const ServerType& st) { return st ? *st : SqlServerType(pub().cPubServerType); }

std::string sub(std::string_view s, size_t pos, size_t len) {
  if (pos >= s.size()) return {};
  return std::string(s.substr(pos, len));
}

// ---- Quoting of names.
struct NameQuote {
  std::string_view open, close;
  bool upperOnRequest;
};
constexpr PerServer<NameQuote> kNameQuotes = {{
    {"[", "]", false},   // MSSQL
    {"`", "`", false},   // MYSQL
    {"\"", "\"", true},  // ORA
    {"", "", false},     // ACCESS
    {"", "", false},     // other
}};
// Field lists of ESCAPEFIELDLIST_SQL are quoted name by name.
constexpr PerServer<bool> kQuotesFieldLists = {true, true, true, false, false};

// ---- Literals.
enum class DateLiteral { Digits, ToDate, DisplayInValues };
struct LiteralForm {
  DateLiteral date;
  bool blankTextAsSpace;
  bool bindsLongTexts;  // texts of 4000 characters or more are never literals
};
constexpr PerServer<LiteralForm> kLiterals = {{
    {DateLiteral::Digits, false, false},           // MSSQL
    {DateLiteral::Digits, false, false},           // MYSQL
    {DateLiteral::ToDate, true, true},             // ORA
    {DateLiteral::DisplayInValues, false, false},  // ACCESS
    {DateLiteral::Digits, false, false},           // other
}};

// Driver names, searched in this order; the MariaDB driver speaks MySQL's dialect.
struct DriverName {
  std::string_view part;
  SqlServer server;
};
constexpr std::array<DriverName, 6> kDrivers = {{{"SQL SERVER", SqlServer::Mssql},
                                                 {"SQL NATIVE", SqlServer::Mssql},
                                                 {"MYSQL", SqlServer::Mysql},
                                                 {"ORACLE", SqlServer::Ora},
                                                 {"ACCESS", SqlServer::Access},
                                                 {"MARIADB", SqlServer::Mysql}}};

// ---- Row limits.
enum class RowLimit { Top, Limit, RowNum };
constexpr PerServer<RowLimit> kRowLimits = {RowLimit::Top, RowLimit::Limit, RowLimit::RowNum, RowLimit::Top,
                                            RowLimit::Top};

// ---- Date conversion and text functions.
enum class DateFromText { Convert112, ToDate, Dashed, None };
struct DateForm {
  DateFromText fromText;
  std::string_view currentDate;
  bool partsByToChar;  // DAY(e) or to_number(to_char(e, 'DD'))
  bool knowsDates;     // DTOCSQL answers
};
constexpr PerServer<DateForm> kDates = {{
    {DateFromText::Convert112, "getdate()", false, true},  // MSSQL
    {DateFromText::Dashed, "curdate()", false, true},      // MYSQL
    {DateFromText::ToDate, "current_date", true, true},    // ORA
    {DateFromText::Dashed, "curdate()", false, true},      // ACCESS
    {DateFromText::None, "", false, false},                // other
}};

struct TextForm {
  std::string_view trimOpen, trimClose;  // both empty: no trim function
  std::string_view substr;
  bool concatWithPlus;
  bool castClob;
  bool emptyAsBlank;  // EMPTYC
  // A long-text column compared with one bound value: text before and after the column.
  std::string_view longEqualsOpen, longEqualsClose;
};
constexpr PerServer<TextForm> kTexts = {{
    {"ltrim(rtrim(", "))", "SUBSTRING(", true, false, false, "CAST(", " AS varchar(max)) = ?"},  // MSSQL
    {"trim(", ")", "SUBSTRING(", false, false, false, "", " = ?"},                               // MYSQL
    {"trim(", ")", "SUBSTR(", false, true, true, "DBMS_LOB.COMPARE(", ", to_clob(?)) = 0"},      // ORA
    {"trim(", ")", "SUBSTRING(", false, false, false, "", " = ?"},                               // ACCESS
    {"", "", "SUBSTRING(", false, false, false, "", " = ?"},                                     // other
}};

// ---- Duplicate-key codes.
constexpr PerServer<std::array<long, 2>> kDuplicateKeys = {{
    {2627, 2601},    // MSSQL
    {1062, 1062},    // MYSQL
    {1, 1},          // ORA
    {63931, 63931},  // ACCESS
    {0, 0},          // other: none (0 is no code)
}};

constexpr PerServer<long> kDeadlockUndos = {{
    1205,  // MSSQL: the chosen victim's transaction is rolled back
    1213,  // MYSQL: InnoDB rolls back the victim's transaction
    0,     // ORA: ORA-00060 undoes the statement alone
    0,     // ACCESS
    0,     // other
}};

// A lock wait that ran out: the statement alone is undone.
constexpr PerServer<long> kLockWaitsOver = {{
    1222,  // MSSQL: lock request time out period exceeded
    1205,  // MYSQL: lock wait timeout exceeded (a table's or a row's)
    0,     // ORA
    0,     // ACCESS
    0,     // other
}};

constexpr PerServer<SavepointForm> kSavepoints = {{
    {"SAVE TRANSACTION ", "ROLLBACK TRANSACTION "},  // MSSQL
    {"SAVEPOINT ", "ROLLBACK TO SAVEPOINT "},        // MYSQL
    {"SAVEPOINT ", "ROLLBACK TO SAVEPOINT "},        // ORA
    {"", ""},                                        // ACCESS
    {"SAVEPOINT ", "ROLLBACK TO SAVEPOINT "},        // other: as the standard writes them
}};

// A new order's number search also sees the rows other saves hold
// uncommitted, so a workstation that hangs inside its save keeps no other
// from drawing past its number.
constexpr PerServer<std::string_view> kReadInFlight = {
    "",                                                          // MSSQL
    "SET SESSION TRANSACTION ISOLATION LEVEL READ UNCOMMITTED",  // MYSQL: kept by the session
    "",                                                          // ORA
    "",                                                          // ACCESS
    "",                                                          // other
};

constexpr PerServer<std::string_view> kReadCommitted = {
    "",                                                // MSSQL: its default level
    "SET TRANSACTION ISOLATION LEVEL READ COMMITTED",  // MYSQL: the next transaction only
    "",                                                // ORA: its default level
    "",                                                // ACCESS
    "",                                                // other
};

// How each server keeps the rows a select read locked to the transaction's
// end: a hint after the table name and a tail after the condition. Access
// has no row locks: there the transaction alone has to do.
struct RowLockForm {
  std::string_view tableHint;
  std::string_view tail;
};
constexpr PerServer<RowLockForm> kRowLocks = {{
    {" WITH (UPDLOCK, ROWLOCK)", ""},  // MSSQL
    {"", " FOR UPDATE"},               // MYSQL
    {"", " FOR UPDATE"},               // ORA
    {"", ""},                          // ACCESS
    {"", " FOR UPDATE"},               // other
}};

// ---- Catalogue statements: text, a value, text, a value, text.
enum class Arg { None, Database, DatabaseUpper, Table, TableUpper, TableLower };
struct CatalogueQuery {
  std::string_view head;
  Arg first;
  std::string_view middle;
  Arg second;
  std::string_view tail;
};

constexpr PerServer<CatalogueQuery> kColumnQueries = {{
    {"SELECT column_name, data_type, character_maximum_length, numeric_precision, numeric_scale, "
     "is_nullable FROM information_schema.columns WHERE table_catalog = ",
     Arg::Database, " AND table_name = ", Arg::Table, " ORDER BY ordinal_position"},
    {"Select column_name, data_type, character_maximum_length, numeric_precision, numeric_scale,  "
     "is_nullable from columns where table_schema = ",
     Arg::Database, " and table_name = ", Arg::Table, " order by ordinal_position"},
    {"SELECT column_name, data_type, \r\n case \r\n   when data_type='CHAR' then char_length \r\n"
     "   when data_type='VARCHAR2' then char_length \r\n   when data_type='NUMBER' then data_precision \r\n"
     "   else data_length \r\n end as data_length, \r\n data_precision, data_scale, nullable \r\n"
     "FROM all_tab_columns \r\nWHERE owner = ",
     Arg::DatabaseUpper, " and table_name = ", Arg::TableUpper, " \r\nORDER BY column_id"},
    // system_column holds the names in lower case.
    {"Select column_name, data_type, character_maximum_lenght, numeric_precision, numeric_scale, "
     "key_position, prikey  from system_column where table_name = ",
     Arg::TableLower, "", Arg::None, " order by 6"},
    {"", Arg::None, "", Arg::None, ""},
}};

constexpr PerServer<CatalogueQuery> kKeyQueries = {{
    // Found by its constraint type: SQL Server names a key PK_..., never PRIMARY.
    {"SELECT kcu.column_name FROM information_schema.table_constraints tc "
     "JOIN information_schema.key_column_usage kcu ON kcu.constraint_catalog = tc.constraint_catalog "
     "AND kcu.constraint_schema = tc.constraint_schema AND kcu.constraint_name = tc.constraint_name "
     "AND kcu.table_schema = tc.table_schema AND kcu.table_name = tc.table_name "
     "WHERE tc.constraint_type = 'PRIMARY KEY' AND kcu.table_catalog = ",
     Arg::Database, " AND kcu.table_name = ", Arg::Table, " ORDER BY kcu.ordinal_position"},
    // MySQL always names the primary key PRIMARY.
    {"Select column_name from key_column_usage where constraint_name = 'PRIMARY' and table_schema = ",
     Arg::Database, " and table_name = ", Arg::Table, " order by ordinal_position"},
    {"SELECT cols.column_name FROM all_constraints cons, all_cons_columns cols \r\n"
     "WHERE cons.constraint_type = 'P' and cols.table_name=",
     Arg::TableUpper, " and cons.owner=", Arg::DatabaseUpper,
     " AND cons.constraint_name = cols.constraint_name AND cons.owner = cols.owner \r\n"
     "ORDER BY cols.table_name, cols.position "},
    {"", Arg::None, "", Arg::None, ""},  // ACCESS: the key flag comes with the columns
    {"", Arg::None, "", Arg::None, ""},
}};

// MSSQL names the database in the FROM clause, quoted as an identifier,
// before the head of its query.
constexpr PerServer<bool> kTableListFromDatabase = {true, false, false, false, false};
constexpr PerServer<CatalogueQuery> kTableListQueries = {{
    {".INFORMATION_SCHEMA.tables WHERE UPPER(table_catalog)=", Arg::DatabaseUpper, " ORDER BY table_name",
     Arg::None, ""},
    {"SELECT table_name FROM INFORMATION_SCHEMA.tables WHERE UPPER(table_schema)=", Arg::DatabaseUpper,
     " ORDER BY table_name", Arg::None, ""},
    {"SELECT table_name FROM ALL_ALL_TABLES WHERE UPPER(owner)=", Arg::DatabaseUpper, " ORDER BY table_name",
     Arg::None, ""},
    {"SELECT table_name FROM INFORMATION_SCHEMA.tables WHERE UPPER(table_schema)=", Arg::DatabaseUpper,
     " ORDER BY table_name", Arg::None, ""},
    {"SELECT table_name FROM INFORMATION_SCHEMA.tables WHERE UPPER(table_schema)=", Arg::DatabaseUpper,
     " ORDER BY table_name", Arg::None, ""},
}};

// Session locks by name: MYSQL's GET_LOCK; the other servers are taken
// without one (their callers must stand a second workstation doing the same).
constexpr PerServer<NamedLockForm> kNamedLocks = {{
    {"", ""},
    {"SELECT GET_LOCK(?, ?)", "SELECT RELEASE_LOCK(?)"},
    {"", ""},
    {"", ""},
    {"", ""},
}};

constexpr PerServer<std::string_view> kServerDateTime = {
    "select convert(char, CURRENT_TIMESTAMP,112), convert(char, CURRENT_TIMESTAMP,114)",
    "select DATE(now()), TIME(now())",
    "SELECT to_char(current_date, 'YYYYMMDD'), to_char(current_date, 'HH24:MI:SS')",
    "select DATE(now()), TIME(now())",
    "select DATE(now()), TIME(now())",
};

constexpr PerServer<CatalogueForm> kCatalogueForms = {{
    {true, false, false, true},    // MSSQL
    {true, false, true, false},    // MYSQL
    {true, false, false, true},    // ORA
    {false, true, false, false},   // ACCESS
    {false, false, false, false},  // other
}};

// ---- Connection and statement forms.
using Discovery = ServerForms::Discovery;
const PerServer<ServerForms> kForms = {{
    {"", true, true, "DATETIME", false, "", false, false, Discovery::SystemTableWhenAsked},  // MSSQL
    // MySQL-family sessions read backslashes literally, so that a quoted text
    // with doubled quotes cannot be broken out of by a backslash; and refuse a
    // value a column cannot hold, which a server without strict mode cuts
    // without a word; and store an empty text as empty, not as NULL
    // (MariaDB's EMPTY_STRING_IS_NULL), as every reader takes it.
    {"", false, false, "", false,
     "SET SESSION sql_mode = TRIM(BOTH ',' FROM CONCAT(REPLACE(CONCAT(',', @@SESSION.sql_mode, ','), "
     "',EMPTY_STRING_IS_NULL,', ','), 'NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES'))",
     true, true, Discovery::SystemTableWhenAsked},                                    // MYSQL
    {" FROM dual", false, false, "DATE", true, "", false, false, Discovery::Always},  // ORA
    {"", false, false, "", true, "", false, false, Discovery::SystemTableWhenAsked},  // ACCESS
    {"", false, false, "", true, "", false, false, Discovery::Odbc},                  // other
}};

// ---- Paging.
struct Paging {
  PageForm rowNumber, sort;
  std::string_view naviType;
};
constexpr PerServer<Paging> kPaging = {{
    {PageForm::RowNumber, PageForm::TopTwice, "ROWNUMBER"},  // MSSQL
    {PageForm::Limit, PageForm::Limit, "SORT"},              // MYSQL
    {PageForm::RowNum, PageForm::RowNum, "ROWNUMBER"},       // ORA
    {PageForm::WholeResult, PageForm::WholeResult, "SORT"},  // ACCESS
    {PageForm::WholeResult, PageForm::WholeResult, "SORT"},  // other
}};

RecordValue argValue(Arg a, const std::string& table, const std::string& db) {
  switch (a) {
    case Arg::Database:
      return RecordValue(db);
    case Arg::DatabaseUpper:
      return RecordValue(upper(db));
    case Arg::Table:
      return RecordValue(table);
    case Arg::TableUpper:
      return RecordValue(upper(table));
    case Arg::TableLower:
      return RecordValue(lower(table));
    case Arg::None:
      break;
  }
  return {};
}

SqlBound catalogueStatement(const CatalogueQuery& q, const std::string& table, const std::string& db) {
  SqlBound b;
  if (q.head.empty()) return b;
  b.sql(q.head);
  if (q.first != Arg::None) b.value(argValue(q.first, table, db));
  b.sql(q.middle);
  if (q.second != Arg::None) b.value(argValue(q.second, table, db));
  return b.sql(q.tail);
}

std::string datePart(std::string_view fn, std::string_view e, std::string_view oraFmt, const ServerType& st) {
  if (kDates[at(serverOf(st).kind())].partsByToChar)
    return "to_number(to_char(" + std::string(e) + ", '" + std::string(oraFmt) + "'))";
  return std::string(fn) + "(" + std::string(e) + ")";
}

}  // namespace

SqlServerType::SqlServerType(SqlServer kind) : kind_(kind) {
  if (kind != SqlServer::Other) name_ = kNames[at(kind)];
}

SqlServerType::SqlServerType(std::string_view name) : name_(name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) kind_ = static_cast<SqlServer>(i);
}

std::string CTODSQL(std::string_view d, const ServerType& st) {
  switch (kDates[at(serverOf(st).kind())].fromText) {
    case DateFromText::Convert112:
      return "convert(datetime, '" + std::string(d) + "', 112)";
    case DateFromText::ToDate:
      return "to_date('" + std::string(d) + "', 'YYYYMMDD')";
    case DateFromText::Dashed:
      return "'" + sub(d, 0, 4) + "-" + sub(d, 4, 2) + "-" + sub(d, 6, 2) + "'";
    case DateFromText::None:
      break;
  }
  return {};
}

std::string CONCAT_SQL(const std::vector<std::string>& parts, const ServerType& st) {
  std::string out;
  if (kTexts[at(serverOf(st).kind())].concatWithPlus) {
    for (const auto& p : parts) out += p + "+";
    if (!out.empty()) out.pop_back();
    return out;
  }
  out = "CONCAT(";
  for (const auto& p : parts) out += p + ",";
  out.pop_back();  // the last "," or, without parts, the "("
  return out + ")";
}

std::string GETDAYFROMDATE_SQL(std::string_view e, const ServerType& st) {
  return datePart("DAY", e, "DD", st);
}
std::string GETMONTHFROMDATE_SQL(std::string_view e, const ServerType& st) {
  return datePart("MONTH", e, "MM", st);
}
std::string GETYEARFROMDATE_SQL(std::string_view e, const ServerType& st) {
  return datePart("YEAR", e, "YYYY", st);
}

std::string DTOCSQL(const RecordValue& v, const ServerType& st) {
  if (!kDates[at(serverOf(st).kind())].knowsDates) return {};
  // The ODBC layer gives DATE columns as dates and date-time columns as text
  // on every server, so both kinds are taken whatever the server type.
  if (v.isDate()) return v.date().blank() ? std::string() : v.date().digits();
  const std::string& s = v.text();
  return sub(s, 0, 4) + sub(s, 5, 2) + sub(s, 8, 2);
}

RecordDate DTODSQL(const RecordValue& v, const ServerType& st) {
  if (v.isDate()) return v.date();
  return RecordDate::fromDigits(DTOCSQL(v, st));
}

std::string ISODTOCSQL(std::string_view d, std::string_view) {
  return sub(d, 6, 2) + "." + sub(d, 4, 2) + "." + sub(d, 0, 4);
}

std::string GETCURRDATE_SQL(const ServerType& st) {
  return std::string(kDates[at(serverOf(st).kind())].currentDate);
}

std::string TRIM_SQL(std::string_view e, const ServerType& st) {
  const TextForm& f = kTexts[at(serverOf(st).kind())];
  if (f.trimOpen.empty()) return {};
  return std::string(f.trimOpen) + std::string(e) + std::string(f.trimClose);
}

std::string SUBSTR_SQL(std::string_view a, const ServerType& st) {
  return std::string(kTexts[at(serverOf(st).kind())].substr) + std::string(a) + ")";
}

std::string longTextEquals(std::string_view column, const SqlServerType& t) {
  const TextForm& f = kTexts[at(t.kind())];
  return std::string(f.longEqualsOpen) + std::string(column) + std::string(f.longEqualsClose);
}

namespace {

std::string likeEscaped(std::string_view text, SqlServer kind) {
  std::string out;
  for (char c : text) {
    if (kind == SqlServer::Access) {
      if (c == '%' || c == '_' || c == '[')
        out += std::string("[") + c + "]";
      else
        out += c;
      continue;
    }
    // Oracle refuses an escape before any other character, so "[" only where it is special.
    if (c == '%' || c == '_' || c == '!' || (c == '[' && kind == SqlServer::Mssql)) out += '!';
    out += c;
  }
  return out;
}

SqlBound likeCondition(std::string_view column, std::string pattern, const SqlServerType& type) {
  SqlBound b(std::string(column) + " LIKE ");
  b.value(RecordValue(std::move(pattern)));
  if (type.kind() != SqlServer::Access) b.sql(" ESCAPE '!'");
  return b;
}

}  // namespace

std::string likePrefixPattern(std::string_view text, const ServerType& st) {
  return likeEscaped(text, serverOf(st).kind()) + "%";
}

SqlBound likeBeginsWith(std::string_view column, std::string_view text, const ServerType& st) {
  const SqlServerType type = serverOf(st);
  return likeCondition(column, likePrefixPattern(text, type), type);
}

std::string likeContainsPattern(std::string_view text, const ServerType& st) {
  return "%" + likeEscaped(text, serverOf(st).kind()) + "%";
}

SqlBound likeContains(std::string_view column, std::string_view text, const ServerType& st) {
  const SqlServerType type = serverOf(st);
  return likeCondition(column, likeContainsPattern(text, type), type);
}

std::string CASTCLOB_SQL(std::string_view e, const ServerType& st) {
  if (kTexts[at(serverOf(st).kind())].castClob) return "to_clob(" + std::string(e) + ")";
  return std::string(e);
}

std::string EMPTYC(std::string_view text, const ServerType& st) {
  if (text.empty() && kTexts[at(serverOf(st).kind())].emptyAsBlank) return " ";
  return std::string(text);
}

std::string QUOTENAME_SQL(std::string_view name, const SqlServerType& t, bool upperOra) {
  const NameQuote& q = kNameQuotes[at(t.kind())];
  std::string n(name);
  if (q.open.empty()) return n;
  if (upperOra && q.upperOnRequest) n = upper(n);
  replaceAll(n, q.close, std::string(q.close) + std::string(q.close));
  return std::string(q.open) + n + std::string(q.close);
}

std::string ESCAPEFIELDLIST_SQL(std::string_view list, const ServerType& st) {
  SqlServerType t = serverOf(st);
  if (!kQuotesFieldLists[at(t.kind())]) return std::string(list);
  std::string out, sep;
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    std::string_view piece =
        list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    start = comma == std::string_view::npos ? list.size() + 1 : comma + 1;
    if (piece.empty()) continue;
    std::string col = trim(piece);
    std::string alias;
    size_t as = col.find(" AS ");
    if (as != std::string::npos) {
      alias = col.substr(as);
      col = col.substr(0, as);
    }
    if (col.find('\'') == std::string::npos) col = QUOTENAME_SQL(col, t, true);
    out += sep + col + alias;
    sep = ",";
  }
  return out;
}

std::string CREATEMAXSELECT(std::string_view stmt, long n, const SqlServerType& t) {
  std::string num = std::to_string(n);
  switch (kRowLimits[at(t.kind())]) {
    case RowLimit::Limit:
      return std::string(stmt) + " LIMIT " + num;
    case RowLimit::RowNum:
      return "SELECT * FROM (" + std::string(stmt) + ") WHERE rownum <= " + num;
    case RowLimit::Top:
      break;
  }
  std::string up = upper(stmt);
  // DISTINCT TOP only where DISTINCT belongs to the leading SELECT; a DISTINCT
  // inside the select list (COUNT(DISTINCT x)) must not cut the statement.
  size_t lead = up.find_first_not_of(" \t\r\n");
  if (lead != std::string::npos && up.compare(lead, 6, "SELECT") == 0) {
    size_t d = up.find_first_not_of(" \t\r\n", lead + 6);
    if (d != std::string::npos && d > lead + 6 && up.compare(d, 8, "DISTINCT") == 0 &&
        (d + 8 == up.size() || up[d + 8] == ' ' || up[d + 8] == '\t' || up[d + 8] == '\r' ||
         up[d + 8] == '\n'))
      return "SELECT DISTINCT TOP " + num + " " + std::string(stmt.substr(d + 8));
  }
  size_t s = up.find("SELECT ");
  if (s != std::string::npos) return "SELECT TOP " + num + " " + std::string(stmt.substr(s + 7));
  return std::string(stmt);
}

RecordDate CONVERTDATE(std::string_view d) {
  if (d.size() < 10) return {};
  std::string digits =
      std::string(d.substr(0, 4)) + std::string(d.substr(5, 2)) + std::string(d.substr(8, 2));
  return RecordDate::fromDigits(digits);
}

std::string SQLSTRING_SQL(std::string_view text, const SqlServerType&) {
  std::string s(text);
  replaceAll(s, "'", "''");
  return "'" + s + "'";
}

bool blankTextAsSpace(const SqlServerType& t) { return kLiterals[at(t.kind())].blankTextAsSpace; }
bool longTextsBound(const SqlServerType& t) { return kLiterals[at(t.kind())].bindsLongTexts; }

SqlServerType serverTypeOfDriver(std::string_view driver) {
  std::string d = upper(driver);
  for (const DriverName& n : kDrivers)
    if (d.find(n.part) != std::string::npos) return n.server;
  return SqlServerType("UNKNOWN");
}

std::string SQLLITERAL_SQL(const RecordValue& v, const SqlServerType& t, LiteralPlace place) {
  if (v.isNil()) return "NULL";
  if (v.isLogical()) return v.logical() ? "1" : "0";
  if (v.isNumber()) return numberText(v.number());
  const LiteralForm& f = kLiterals[at(t.kind())];
  if (v.isDate()) {
    const RecordDate& d = v.date();
    if (f.date == DateLiteral::ToDate && !d.blank()) return "to_date('" + d.digits() + "', 'YYYYMMDD')";
    if (f.date == DateLiteral::DisplayInValues && place == LiteralPlace::Values && !d.blank()) {
      std::string s = programDateText(d);
      replaceAll(s, ".", "-");
      return "'" + s + "'";
    }
    return "'" + d.digits() + "'";
  }
  std::string s = oemToSql(v.text());
  if (f.blankTextAsSpace && s.find_first_not_of(' ') == std::string::npos) return "' '";
  return SQLSTRING_SQL(s, t);
}

std::string programDateText(const RecordDate& d) { return platform::dateToText(toDate(d)); }

bool isDuplicateKey(const SqlServerType& t, long native) {
  for (long code : kDuplicateKeys[at(t.kind())])
    if (code != 0 && code == native) return true;
  return false;
}

std::string duplicateKeyName(std::string_view words) {
  constexpr std::string_view kFor = "for key '";
  const auto at = words.find(kFor);
  if (at == std::string_view::npos) return {};
  const auto from = at + kFor.size();
  const auto end = words.find('\'', from);
  if (end == std::string_view::npos) return {};
  std::string key(words.substr(from, end - from));
  if (const auto dot = key.rfind('.'); dot != std::string::npos) key.erase(0, dot + 1);
  return key;
}

std::string_view warningsQuery(const SqlServerType& t) {
  return t == SqlServer::Mysql ? "SHOW WARNINGS" : "";
}

bool isHarmlessNote(const SqlServerType& t, long native) {
  // 1287 and 1681: a deprecated form; 1592: unsafe for statement-based logging.
  return t == SqlServer::Mysql && (native == 1287 || native == 1681 || native == 1592);
}

long rollbackLeftChangesCode(const SqlServerType& t) { return t == SqlServer::Mysql ? 1196 : 0; }

bool isDeadlockUndo(const SqlServerType& t, long native) {
  const long code = kDeadlockUndos[at(t.kind())];
  return code != 0 && code == native;
}

bool asksForRetry(const SqlServerType& t, long native) {
  return isDeadlockUndo(t, native) || isLockWaitOver(t, native) || (t == SqlServer::Mysql && native == 1412);
}

std::string lockWaitStatement(const SqlServerType& t, int seconds) {
  const std::string n = std::to_string(seconds);
  if (t == SqlServer::Mysql)
    return "SET SESSION lock_wait_timeout = " + n + ", SESSION innodb_lock_wait_timeout = " + n;
  if (t == SqlServer::Mssql) return "SET LOCK_TIMEOUT " + n + "000";
  return {};
}

bool isLockWaitOver(const SqlServerType& t, long native) {
  const long code = kLockWaitsOver[at(t.kind())];
  return code != 0 && code == native;
}

const SavepointForm& savepointForm(const SqlServerType& t) { return kSavepoints[at(t.kind())]; }

bool refusedStatementUndoneAlone(const SqlServerType& t) { return t == SqlServer::Mysql; }

std::string lockingSelect(const std::string& columns, const std::string& table, const std::string& where,
                          const SqlServerType& t) {
  const RowLockForm& f = kRowLocks[at(t.kind())];
  return "SELECT " + columns + " FROM " + table + std::string(f.tableHint) + " WHERE " + where +
         std::string(f.tail);
}

std::string_view readCommittedForm(const SqlServerType& t) { return kReadCommitted[at(t.kind())]; }
std::string_view readInFlightForm(const SqlServerType& t) { return kReadInFlight[at(t.kind())]; }
const std::vector<std::string>& readInFlightUndo(const SqlServerType& t) {
  // MariaDB and MySQL 5 name the level tx_isolation, MySQL 8 only
  // transaction_isolation; DEFAULT is the server's own.
  static const std::vector<std::string> kMysql = {"SET SESSION tx_isolation = DEFAULT",
                                                  "SET SESSION transaction_isolation = DEFAULT"};
  static const std::vector<std::string> kNone;
  return readInFlightForm(t).starts_with("SET SESSION") ? kMysql : kNone;
}

SqlBound catalogueColumnsStatement(const SqlServerType& t, const std::string& table, const std::string& db) {
  return catalogueStatement(kColumnQueries[at(t.kind())], table, db);
}

SqlBound catalogueKeysStatement(const SqlServerType& t, const std::string& table, const std::string& db) {
  return catalogueStatement(kKeyQueries[at(t.kind())], table, db);
}

SqlBound tableListStatement(const SqlServerType& t, const std::string& db) {
  SqlBound b;
  if (kTableListFromDatabase[at(t.kind())]) b.sql("SELECT table_name FROM " + QUOTENAME_SQL(db, t, false));
  return b.append(catalogueStatement(kTableListQueries[at(t.kind())], std::string(), db));
}

std::string serverDateTimeStatement(const SqlServerType& t) {
  return std::string(kServerDateTime[at(t.kind())]);
}

const ServerForms& serverForms(const SqlServerType& t) { return kForms[at(t.kind())]; }
const NamedLockForm& namedLockForm(const SqlServerType& t) { return kNamedLocks[at(t.kind())]; }
const CatalogueForm& catalogueForm(const SqlServerType& t) { return kCatalogueForms[at(t.kind())]; }

PageForm pageForm(const SqlServerType& t, std::string_view naviType) {
  const Paging& p = kPaging[at(t.kind())];
  return naviType == "SORT" ? p.sort : p.rowNumber;
}

std::string defaultNaviType(const SqlServerType& t) { return std::string(kPaging[at(t.kind())].naviType); }

}  // namespace orv::data
