/*
 * Builds, sends and reads the statements of one table, guided by its column list and primary key.
 * The constructor fills aStruc and aPrimKey from what the connection remembers or from the
 * server's catalogue, and later work leans on them: column order gives the select list and the
 * meaning of a fetched row's positions, and key values are matched to key columns by position.
 * Statements grow as SqlBound objects, which yield the text to send, the values to bind and a
 * literal text for logs. Writes pass the refusal checks, then runChange and sendBound. boundWhere
 * leaves its condition in xWhere, which the change log reads afterwards.
 */
#include "data/sql/SQL_Update.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "data/sql/SQL_Connection.h"
#include "data/sql/SqlCodePage.h"
#include "data/sql/SqlDialect.h"
#include "data/sql/SqlLogFile.h"
#include "data/sql/SqlSettings.h"
#include "platform/MessageSink.h"
#include "platform/NoCase.h"
#include "platform/RuntimeLog.h"

namespace orv::data {
namespace {

const std::string kNl(kCrLf);
// Separates names from values in the key and the content of a log entry. getLogKey cuts the last
// one off by its length, and exportRecord replaces it inside text values.
const std::string kTab = "#TAB#";

// rfind from position 0 can match only at the very start, so a long text is not searched through.
bool startsWithAny(const std::string& s, std::initializer_list<const char*> list) {
  for (const char* p : list)
    if (s.rfind(p, 0) == 0) return true;
  return false;
}

// Anything that is not text, NULL included, gives an empty string, so catalogue code can trim and
// compare without testing the kind first.
std::string textOf(const RecordValue& v) { return v.isText() ? v.text() : std::string(); }

// yyyy-mm-dd... text of a date column as the date it names.
RecordValue dateFromText(const RecordValue& v) {
  if (!v.isText()) return v;
  const std::string& s = v.text();
  // substr throws when it starts beyond the end, so a short text gives empty parts instead.
  // "2024-03-15 10:00" gives "2024", "03" and "15", joined to "20240315".
  auto part = [&](size_t pos, size_t len) { return pos < s.size() ? s.substr(pos, len) : std::string(); };
  return RecordValue(RecordDate::fromDigits(part(0, 4) + part(5, 2) + part(8, 2)));
}

// The form of a key value inside a log key. getLogInfo finds entries by equality, so writing and
// looking up must both go through here. Trailing blanks are cut so that a padded value read from
// the table and a plain one given by a caller make the same key.
std::string keyValueText(const RecordValue& v) {
  if (v.isNumber()) return numberPlain(v.number());
  if (v.isDate()) return v.date().blank() ? std::string() : v.date().digits();
  if (v.isNil()) return {};
  if (v.isLogical()) return valueText(v);
  return rtrim(v.text());
}

// The number as the running-number column holds it: right-aligned in width.
std::string paddedNumber(std::int64_t n, int width) {
  std::string s = std::to_string(n);
  // Equal width makes the order of texts agree with the order of numbers: at width 6, 42 becomes
  // four blanks and "42", which sorts before three blanks and "100". A number longer than the
  // width is left whole.
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

// A running number as read: text of digits (blanks around) or a number;
// NULL, empty and blank count as 0. Whole 64-bit arithmetic, no rounding.
std::int64_t wholeNumber(const RecordValue& v) {
  if (v.isNumber()) return static_cast<std::int64_t>(std::trunc(v.number()));
  if (!v.isText()) return 0;
  std::string t = trim(v.text());
  if (t.empty()) return 0;
  // strtoll stops at the first character that is no digit and stays at the 64-bit limit when the
  // digits exceed it.
  return static_cast<std::int64_t>(std::strtoll(t.c_str(), nullptr, 10));
}

}  // namespace

// Rounds a number to the scale of a DECIMAL or NUMERIC column before it is bound. Other column
// types, an unknown scale or one outside 0 to 15 return the value unchanged. keptAsSent compares
// the result with the original to learn whether the column would lose digits.
RecordValue keptNumber(const SqlColumn& column, const RecordValue& v) {
  if (!v.isNumber() || !column.decimals.isNumber()) return v;
  const std::string type = upper(column.type);
  if (type.rfind("DECIMAL", 0) != 0 && type.rfind("NUMERIC", 0) != 0) return v;
  const int scale = static_cast<int>(column.decimals.number());
  if (scale < 0 || scale > 15) return v;
  // The shortest digits that give the number back, rounded half away from
  // zero at the scale, as the server rounds a decimal.
  char digits[64];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v.number(), std::chars_format::fixed);
  // Fixed notation of a very large number, such as 1e70, does not fit into 64 characters; such a
  // value goes on unchanged.
  if (ec != std::errc()) return v;
  std::string text(digits, end);
  const auto point = text.find('.');
  if (point == std::string::npos || text.size() - point - 1 <= static_cast<std::size_t>(scale)) return v;
  // The decision is made on the digits, not on the double: 1.005 at scale 2 has '5' as its first
  // dropped digit, so "1.00" is raised to 1.01. The double nearest 1.005 lies slightly below it,
  // and rounding that directly would give 1.00.
  const bool up = text[point + 1 + static_cast<std::size_t>(scale)] >= '5';
  text.resize(point + 1 + static_cast<std::size_t>(scale));
  double kept = std::strtod(text.c_str(), nullptr);
  // The sign comes from the original value, because a cut text such as "-0.0" no longer compares
  // below zero: -0.05 at scale 1 must become -0.1.
  if (up) kept += (v.number() < 0 ? -1 : 1) * std::pow(10.0, -scale);
  // Back through the digits, so that 1.3 is the double nearest 1.3.
  char again[64];
  std::snprintf(again, sizeof again, "%.*f", scale, kept);
  return RecordValue(std::strtod(again, nullptr));
}

SQL_Update::SQL_Update(std::string table, std::shared_ptr<SQL_Connection> conn, double log, bool logTable,
                       std::string section)
    : SqlStatementBase(true), cTable(std::move(table)), cSection(std::move(section)) {
  setUp(std::move(conn), log, cSection);
  lLogTable = logTable;
  nLogCount = 0;
  cUser = sqlSettings().userName();
  // cTableS is the form used in the statements; cTable stays unquoted for catalogue lookups,
  // record type names, messages and log entries.
  cTableS = serverForms(cServerType).quotesTableNames ? QUOTENAME_SQL(cTable, cServerType, false) : cTable;

  const bool systemTable = sqlSettings().getString(cSection, "INFO") == "SYSTEMTABLE";
  // Found over this link before: the catalogue is asked once per table.
  const std::string known = cSection + (systemTable ? "\nSYSTEMTABLE\n" : "\n\n") + cTable;
  if (oConnection && oConnection->isconnected()) {
    // A remembered structure spares the catalogue queries. Its key joins section, way of reading
    // and table name, so a structure read from the system tables is not handed out where the ODBC
    // one is wanted.
    if (std::optional<SqlTableStructure> structure = oConnection->knownTables.find(known)) {
      aStruc = std::move(structure->columns);
      aPrimKey = std::move(structure->keys);
      return;
    }
  }
  // The server's form decides who is asked. The first kind reads its own system tables, the second
  // does so only when INFO is SYSTEMTABLE and otherwise asks the ODBC driver. The third knows only
  // the driver: with SYSTEMTABLE set nothing is read, aStruc stays empty, and selects and inserts
  // are refused.
  switch (serverForms(cServerType).discovery) {
    case ServerForms::Discovery::Always:
      discover(cServerType);
      break;
    case ServerForms::Discovery::SystemTableWhenAsked:
      if (systemTable)
        discover(cServerType);
      else
        getTableInfo_Odbc();
      break;
    case ServerForms::Discovery::Odbc:
      if (!systemTable) getTableInfo_Odbc();
      break;
  }
  // A table not found (yet) is asked for again.
  if (!aStruc.empty() && oConnection && oConnection->isconnected())
    oConnection->knownTables.keep(known, {aStruc, aPrimKey});
}

// ------------------------------------------------------------- discovery

SqlBound SQL_Update::catalogueColumns(const SqlServerType& variant, const std::string& database) const {
  return catalogueColumnsStatement(variant, cTable, database);
}

SqlBound SQL_Update::catalogueKeys(const SqlServerType& variant, const std::string& database) const {
  return catalogueKeysStatement(variant, cTable, database);
}

// Runs one catalogue query and appends its rows to those already in the list. A result of -2 means
// the query failed; a traced query may then reconnect and run once more. False is returned when
// the last try still gave -2.
bool SQL_Update::runCatalogue(std::shared_ptr<SQL_Connection> conn, const SqlBound& stmt, const char* caption,
                              bool debug, std::vector<RecordRow>& rows) {
  // Only for the log; the server gets the text with markers and the values bound separately.
  std::string literal = stmt.literal(cServerType);
  auto successLine = [&](long r, SqlCursor& c) {
    logLine(caption,
            std::to_string(r) + " " + valueText(RecordValue(c.eof())) + " " + std::to_string(c.recCount()));
  };
  auto run = [&](std::unique_ptr<SqlCursor>& c) {
    c = std::make_unique<SqlCursor>(conn, stmt.text());
    c->onError = [this](const std::string& text) { cErrorText = text; };
    long r = c->execute(sqlParams(stmt.boundParams(cServerType)));
    if (debug && nLog > 6) {
      successLine(r, *c);
      logLine("  stmt ", literal);
    }
    return r;
  };
  std::unique_ptr<SqlCursor> c;
  long r = run(c);
  if (debug && r == -2 && mayReopen(conn.get(), c->lost())) {
    // The old cursor is given up before its connection is reopened beneath it; run then makes a
    // new one for the second try.
    c.reset();
    if (nLog > 2) logLine("  Reconnect and Recall Statement! ");
    conn->reconnect();
    r = run(c);
    successLine(r, *c);
  }
  while (!c->eof()) {
    // The row is logged before takeRow hands it over, because the cursor need not hold it
    // afterwards.
    if (debug && nLog > 6) logLine("  stru ", dumpRow(c->row()));
    rows.push_back(c->takeRow());
    c->skip(1);
  }
  return r != -2;
}

namespace {
// Turns one catalogue row into a column. Positions are name, type, length, other size, decimals
// and nullable; in the system column layout position 5 is not read, so nullable stays unset there.
// Missing positions count as NULL, and a row without a name is dropped.
void addColumn(std::vector<SqlColumn>& out, const RecordRow& row, bool access) {
  auto at = [&](size_t i) { return i < row.size() ? row[i] : RecordValue(); };
  SqlColumn c;
  c.name = trim(textOf(at(0)));
  c.type = trim(textOf(at(1)));
  // Under the name DECIMAL the column falls under keptNumber, which rounds its values to the
  // column's decimals.
  if (access && upper(c.type) == "DOUBLE") c.type = "DECIMAL";
  RecordValue len = at(2);
  // A text column reports its length, a number often NULL or 0 there: length 40 is kept as the
  // size, while length 0 with 11 in the next position gives size 11. textWidth later uses this
  // size as the limit of a text.
  c.size = (len.isNil() || (len.isNumber() && len.number() == 0)) ? at(3) : len;
  c.decimals = at(4);
  if (!access) c.nullable = at(5);
  if (!c.name.empty()) out.push_back(std::move(c));
}
}  // namespace

// Reads columns and key from the system tables. Both lists are emptied first, so a failed read
// leaves no older structure behind. True means that a connection stood and the queries were sent;
// a table that was not found shows as an empty aStruc.
bool SQL_Update::discover(const SqlServerType& variant) {
  aStruc.clear();
  aPrimKey.clear();
  const CatalogueForm& form = catalogueForm(variant);
  const bool access = form.systemColumnLayout;
  const bool debug = form.traced;
  std::string db = form.byDatabase ? sqlSettings().getString(cSection, "DATABASE") : std::string();
  std::shared_ptr<SQL_Connection> conn = oConnection;
  if (form.ownConnection) {
    // The catalogue database over a connection of its own, with this object's
    // section and without publishing its server type.
    conn = std::make_shared<SQL_Connection>(cSection, "", "information_schema", false, 0, false);
    if (!conn->connect()) {
      nError = -10;
      nLang = 0;
      cError = "No connection to information_schema";
      logLine("  ", cError);
      platform::showMessage(cError);
      return false;
    }
  }
  std::vector<RecordRow> rows;
  runCatalogue(conn, catalogueColumns(variant, db), "  stru-success ", debug, rows);
  for (const RecordRow& r : rows) {
    addColumn(aStruc, r, access);
    // This layout marks key columns in the column row itself, with "1" at position 6, so the key
    // follows column order and no second query is needed.
    if (access && r.size() > 6 && trim(textOf(r[6])) == "1") aPrimKey.push_back(trim(textOf(r[0])));
  }
  if (!access) {
    // runCatalogue appends, so without this the column rows would be taken for key columns.
    rows.clear();
    runCatalogue(conn, catalogueKeys(variant, db), "  key-success ", debug, rows);
    for (const RecordRow& r : rows)
      if (!r.empty() && !trim(textOf(r[0])).empty()) aPrimKey.push_back(trim(textOf(r[0])));
  }
  // Only a connection opened here is closed; the shared one stays open for its other users.
  if (conn != oConnection) conn->destroy();
  return true;
}

bool SQL_Update::getTableInfo_ORA() { return discover(SqlServer::Ora); }
bool SQL_Update::getTableInfo_MSSQL() { return discover(SqlServer::Mssql); }
bool SQL_Update::getTableInfo_ACCESS() { return discover(SqlServer::Access); }
bool SQL_Update::getTableInfo_MYSQL() { return discover(SqlServer::Mysql); }

// Reads the structure through the driver's catalogue functions. The key query asks for the table
// by its stored spelling, which only the column query can tell, so the columns must be read first.
bool SQL_Update::getTableInfo_Odbc() {
  aStruc.clear();
  aPrimKey.clear();
  // The key catalogue of some drivers (MariaDB's) matches the table name with
  // its case; the column catalogue does not, and reports the name as stored.
  std::string stored = cTable;
  std::vector<std::pair<double, std::string>> keySeq;
  auto read = [&](bool keys) {
    SqlCursor c(oConnection, "");
    const std::string& name = keys ? stored : cTable;
    long r = keys ? c.executePrimaryKeys(name) : c.executeColumns(name);
    if (r == -2 && mayReopen(oConnection.get(), c.lost())) {
      // The program-wide connection opens on its first use.
      oConnection->reconnect();
      r = keys ? c.executePrimaryKeys(name) : c.executeColumns(name);
    }
    while (!c.eof()) {
      const RecordRow& row = c.row();
      // Positions count from 0 and follow the ODBC catalogue results: the table name is at 2 and
      // the column name at 3 in both, the key's sequence number at 4, and type, size, decimals and
      // nullable at 5, 6, 8 and 17.
      auto at = [&](size_t i) { return i < row.size() ? row[i] : RecordValue(); };
      // Only the table of this name: a driver may read the name as a pattern.
      if (const std::string listed = trim(textOf(at(2)));
          !listed.empty() && !platform::equalsNoCase(listed, cTable)) {
        c.skip(1);
        continue;
      }
      if (keys) {
        keySeq.emplace_back(at(4).isNumber() ? at(4).number() : leadingNumber(textOf(at(4))),
                            trim(textOf(at(3))));
      } else {
        // Taken from the first accepted row; while no row tells otherwise, the name as given by
        // the caller is used.
        if (aStruc.empty() && !trim(textOf(at(2))).empty()) stored = trim(textOf(at(2)));
        SqlColumn col;
        col.name = trim(textOf(at(3)));
        col.type = trim(textOf(at(5)));
        col.size = at(6);
        col.decimals = at(8);
        col.nullable = at(17);
        aStruc.push_back(std::move(col));
      }
      c.skip(1);
    }
  };
  read(false);
  read(true);
  // Drivers may list key columns in another order than their sequence numbers. The stable sort
  // keeps the listed order where two numbers are equal.
  std::stable_sort(keySeq.begin(), keySeq.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [seq, name] : keySeq) aPrimKey.push_back(std::move(name));
  if (serverForms(cServerType).keyOrderFromServerCatalogue && aPrimKey.size() > 1) {
    // MariaDB's driver numbers the key columns in table order, not key
    // order; key values are matched by position, so the server's own
    // catalogue gives the order.
    SqlBound b(
        "Select column_name from information_schema.key_column_usage where constraint_name = 'PRIMARY' "
        "and table_schema = DATABASE() and table_name = ");
    b.value(stored).sql(" order by ordinal_position");
    std::vector<RecordRow> rows;
    runCatalogue(oConnection, b, "  key-success ", false, rows);
    std::vector<std::string> ordered;
    for (const RecordRow& r : rows)
      if (!r.empty()) ordered.push_back(trim(textOf(r[0])));
    // Replaced only when both lists have the same length, so a query that failed or found nothing
    // leaves the driver's list in place. With the driver's A, B and the server's B, A, key values
    // 1, 2 then mean B = 1 and A = 2.
    if (ordered.size() == aPrimKey.size()) aPrimKey = std::move(ordered);
  }
  return true;
}

// ---------------------------------------------------------------- records

RecordPtr SQL_Update::Record() {
  if (cName.empty() || !oRecClass) {
    cName = "RECSQL" + cTable + "Record";
    // Types are found by name, so objects for the same table share one record type instead of each
    // making its own.
    oRecClass = recordtypes::find(cName);
    if (!oRecClass) {
      // A table not found (yet) must not fix a type without members for the
      // rest of the run: such a record is handed out but its type not kept.
      if (aStruc.empty())
        return std::make_shared<RecordObject>(
            std::make_shared<RecordType>(cName, std::vector<std::string>{}));
      std::vector<std::string> names;
      names.reserve(aStruc.size());
      for (const SqlColumn& c : aStruc) names.push_back(c.name);
      oRecClass = recordtypes::make(cName, names);
    }
  }
  return std::make_shared<RecordObject>(oRecClass);
}

// The greatest length of a text in this column, or nothing when the column is unknown, has no
// positive size or is no character type. Searching for CHAR inside the type also accepts names
// such as NVARCHAR.
std::optional<std::size_t> SQL_Update::textWidth(std::string_view column) const {
  for (const SqlColumn& c : aStruc) {
    if (!platform::equalsNoCase(c.name, column)) continue;
    const std::string type = upper(c.type);
    if (type.find("CHAR") == std::string::npos || !c.size.isNumber() || c.size.number() <= 0)
      return std::nullopt;
    return static_cast<std::size_t>(c.size.number());
  }
  return std::nullopt;
}

// Cuts a text to its column before it is stored and notes each cut in the runtime log, with what
// naming the source. Length is counted in bytes of the string: 35 bytes for a column of 30 keep
// the first 30.
std::string SQL_Update::fittedText(std::string_view column, std::string text, std::string_view what) const {
  const std::optional<std::size_t> width = textWidth(column);
  if (!width || text.size() <= *width) return text;
  platform::runtimeLog(std::string(what) + ": " + std::to_string(text.size()) + " characters cut to the " +
                       std::to_string(*width) + " of " + cTable + "." + std::string(column));
  text.resize(*width);
  return text;
}

std::string SQL_Update::colName(const std::string& name, bool condition) const {
  return QUOTENAME_SQL(name, cServerType, condition);
}

// The names stand in the order of aStruc, because the fetch methods match the values of a row to
// columns by position. An empty structure gives an empty list, which selectProblem catches before
// anything is sent.
std::string SQL_Update::createFieldList() const {
  std::string list;
  for (size_t i = 0; i < aStruc.size(); ++i) list += (i ? "," : "") + aStruc[i].name;
  return ESCAPEFIELDLIST_SQL(list, cServerType);
}

// Names and markers grow side by side, so that both halves hold the same columns in the same
// order. Unset values and blank dates or times are left out, and the server fills in its defaults:
// with ID 7, NAME "Ann" and a blank BIRTH, only ID and NAME appear. A null record yields no
// values, which insert refuses.
SqlBound SQL_Update::boundInsert(const RecordPtr& rec) {
  SqlBound cols("INSERT INTO " + cTableS + " ( ");
  SqlBound vals(" VALUES ( ");
  int count = 0;
  for (const SqlColumn& col : aStruc) {
    if (!rec) break;
    // Read in place: most of a hundred columns are unset or bound as they are.
    const RecordValue& got = rec->get(col.name);
    if (got.isNil()) continue;
    const bool isTime = iequals(col.type, "TIME");
    if (got.blank() && (got.isDate() || isTime)) continue;
    if (count > 0) {
      cols.sql(", ");
      vals.sql(", ");
    }
    ++count;
    cols.sql(colName(col.name, false));
    if (isTime && got.isText()) {
      // got refers into the record, so the change is made on a copy and then put back. "10.30.00"
      // is sent as "10:30:00", and the log entry written from the record shows the same text.
      RecordValue v = got;
      replaceAll(v.textRef(), ".", ":");
      rec->set(col.name, v);
      vals.value(std::move(v), LiteralPlace::Values, col.name);
    } else {
      vals.value(keptNumber(col, got), LiteralPlace::Values, col.name);
    }
  }
  cols.sql(" )");
  vals.sql(" )");
  return cols.append(vals);
}

std::string SQL_Update::createInsert(const RecordPtr& rec, std::vector<std::string>& aParams) {
  return boundInsert(rec).literal(cServerType, lClobAsParam, &aParams);
}

// Builds the SET part. Without lNull unset columns are left out and keep their stored values; with
// it they are emptied. When no column qualifies the text ends after SET, which update recognises
// by its length.
SqlBound SQL_Update::boundUpdate(const RecordPtr& rec, bool lNull) {
  SqlBound b("UPDATE " + cTableS + " SET ");
  if (!rec) return b;
  int count = 0;
  for (const SqlColumn& col : aStruc) {
    RecordValue v = rec->get(col.name);
    std::string type = upper(col.type);
    bool isTime = type == "TIME";
    if (v.isNil() && !lNull) continue;
    // A blank time counts as unset. With lNull the record is changed too, and the NULL branch
    // below then chooses the value to write.
    if (isTime && !v.isNil() && trim(valueText(v)).empty()) {
      if (!lNull) continue;
      rec->set(col.name, RecordValue());
      v = RecordValue();
    }
    std::string name = colName(col.name, false);
    // Put together apart from the statement, so that a column skipped halfway leaves neither a
    // comma nor half an assignment behind.
    SqlBound a;
    if (v.isNil()) {
      // A column that takes NULL gets it. Otherwise the first three letters of the type choose: 0
      // for the number types listed, no assignment for dates and times, and for other types an
      // empty text, or one blank where the server needs it. A nullable that is not known as text
      // counts as not taking NULL.
      std::string nullable = trim(textOf(col.nullable));
      std::string first3 = type.substr(0, 3);
      if (nullable == "YES" || nullable == "Y")
        a.sql(name + " = NULL");
      else if (startsWithAny(first3, {"INT", "DEC", "DOU", "FLO", "NUM"}))
        a.sql(name + " = 0");
      else if (startsWithAny(first3, {"DAT", "TIM"}))
        continue;
      else
        a.sql(name + (blankTextAsSpace(cServerType) ? " = ' '" : " = ''"));
    } else if (v.isNumber()) {
      a.sql(name + " = ").value(keptNumber(col, v), LiteralPlace::Values, col.name);
    } else if (v.isDate()) {
      // A blank date leaves the stored date as it is, even when lNull is set.
      if (v.date().blank()) continue;
      a.sql(name + " = ").value(v, LiteralPlace::Values, col.name);
    } else {
      if (isTime && v.isText()) {
        replaceAll(v.textRef(), ".", ":");
        rec->set(col.name, v);
      }
      a.sql(name + " = ").value(v, LiteralPlace::Values, col.name);
    }
    if (count > 0) b.sql(", ");
    b.append(a);
    ++count;
  }
  return b;
}

std::string SQL_Update::createUpdate(const RecordPtr& rec, bool lNull, std::vector<std::string>& aParams) {
  return boundUpdate(rec, lNull).literal(cServerType, lClobAsParam, &aParams);
}

void SQL_Update::conditionValue(SqlBound& b, const std::string& name, const RecordValue& v) const {
  // In SQL a comparison with NULL is not true for any row, so "= NULL" would select nothing; IS
  // NULL is needed.
  if (v.isNil()) {
    b.sql(colName(name, true) + " IS NULL");
    return;
  }
  b.sql(colName(name, true) + " = ");
  // A blank date compares as eight blanks.
  if (v.isDate() && v.date().blank())
    b.value(RecordValue(std::string(8, ' ')), LiteralPlace::Condition, name);
  else
    b.value(v, LiteralPlace::Condition, name);
}

// Turns a condition into its WHERE part; the kind None adds nothing. Column names go along with
// the values of pairs and keys, so that keptByHeldColumns can find the column each value is
// compared with.
SqlBound SQL_Update::boundWhere(const SqlWhere& w) {
  // Kept for the change log: writeLog takes the entry's key from it, and getLogInfo falls back on
  // it when called without a condition. Reads replace it as well as writes.
  xWhere = w;
  SqlBound b;
  switch (w.kind()) {
    case SqlWhere::Kind::None:
      break;
    case SqlWhere::Kind::Text:
      b.sql(" WHERE ").append(SqlBound(w.text(), w.keyValues()));
      break;
    case SqlWhere::Kind::Pairs: {
      b.sql(" WHERE ");
      bool first = true;
      for (const auto& [name, v] : w.pairList()) {
        if (!first) b.sql(" AND ");
        first = false;
        conditionValue(b, name, v);
      }
      break;
    }
    case SqlWhere::Kind::Keys: {
      // Bad key lists (see whereProblem) are never sent; the text shows them.
      b.sql(" WHERE ");
      // Values are matched to key columns from the front, and fewer values than columns are
      // allowed. For a key of CLIENT and ORDERNO, the values 1 and 42 name one order, while 1
      // alone selects all orders of client 1.
      size_t n = std::min(w.keyValues().size(), aPrimKey.size());
      for (size_t i = 0; i < n; ++i) {
        if (i) b.sql(" AND ");
        conditionValue(b, aPrimKey[i], w.keyValues()[i]);
      }
      break;
    }
  }
  return b;
}

std::string SQL_Update::createWhere(const SqlWhere& w) { return boundWhere(w).literal(cServerType); }

// Returns the reason why a condition must not be sent, or an empty text. The kind None raises no
// objection: such a statement concerns the whole table.
std::string SQL_Update::whereProblem(const SqlWhere& w) const {
  // A key list that cannot be matched to key columns would lose terms and
  // widen the selection (a delete of more rows than meant).
  if (w.kind() == SqlWhere::Kind::Keys) {
    if (aPrimKey.empty()) return "Table " + cTable + " has no primary key";
    if (w.keyValues().empty()) return "No key values given for table " + cTable;
    if (w.keyValues().size() > aPrimKey.size()) return "More key values than key columns for table " + cTable;
  }
  // Without pairs the statement would end after WHERE.
  if (w.kind() == SqlWhere::Kind::Pairs && w.pairList().empty())
    return "No column values given for table " + cTable;
  return {};
}

// Reports a statement that is not sent through the same error fields as a failed one, and sets the
// changed rows to -1. It returns false so that callers can pass the result straight on.
bool SQL_Update::refuse(const std::string& why) {
  changedRows_ = -1;
  nError = kNotBuilt;
  nLang = 0;
  cError = why;
  cErrorText = why;
  logLine("  ERROR " + std::to_string(kNotBuilt) + " ", why);
  return false;
}

// ----------------------------------------------------------------- writing

SqlStatementBase::Sent SQL_Update::sendBound(const SqlBound& stmt, std::string_view caption,
                                             std::string_view kind, bool lRetry, bool cached, long maxRows,
                                             bool notesAnswered) {
  // A limit of 0 means no limit. Otherwise the limit is written into the text in the server's own
  // way, so a cached statement belongs to one text together with its limit.
  const std::string sql = maxRows != 0 ? CREATEMAXSELECT(stmt.text(), maxRows, cServerType) : stmt.text();
  std::vector<RecordValue> params = sqlParams(stmt.boundParams(cServerType));
  return send(
      caption, kind, ShownText([&] { return shownStatement(stmt, maxRows); }), lRetry,
      [&] { return cached ? makeCachedCursor(sql) : makeCursor(sql); },
      [&](SqlCursor& c) {
        c.notesAnswered = notesAnswered;
        // The raw result is kept because runChange needs the number of rows, while send reports
        // success or failure.
        return lastResult_ = c.execute(params);
      });
}

namespace {

bool isOneOf(const std::string& type, std::initializer_list<const char*> kinds) {
  return std::any_of(kinds.begin(), kinds.end(), [&](const char* k) { return type == k; });
}

// Whether the column keeps the value as sent: stored (a text no longer than
// a text column, a number within a decimal's scale, a whole one in an
// integer column, a date in a date column) or compared (of the column's own
// kind, so the server converts nothing).
bool keptAsSent(const SqlColumn& held, const RecordValue& v, bool stored) {
  if (v.isNil()) return true;
  const std::string type = lower(held.type);
  const bool text = isOneOf(type, {"char", "varchar", "tinytext", "text", "mediumtext", "longtext"});
  const bool whole = isOneOf(type, {"tinyint", "smallint", "mediumint", "int", "bigint"});
  const bool decimal = isOneOf(type, {"decimal", "numeric"});
  const bool date = isOneOf(type, {"date", "datetime", "timestamp"});
  // For a comparison only the kind matters: a text compared with an int column is turned down,
  // because the server would have to convert one side.
  if (!stored) return v.isText() ? text : v.isNumber() ? whole || decimal : v.isDate() && date;
  if (v.isText())
    return text && held.size.isNumber() && static_cast<double>(v.text().size()) <= held.size.number();
  if (v.isDate()) return date;
  if (!v.isNumber() || !std::isfinite(v.number())) return false;
  // Below this bound a double still holds each whole number exactly, as it does up to 2^53, so the
  // value bound is the value meant.
  if (whole) return v.number() == std::trunc(v.number()) && std::fabs(v.number()) < 1e15;
  if (!decimal) return false;
  // The value passes only when rounding to the column's scale changes nothing: at scale 2, 12.5
  // passes and 12.345 does not.
  const RecordValue kept = keptNumber({held.name, "DECIMAL", held.size, held.decimals, held.nullable}, v);
  return held.decimals.isNumber() && kept.isNumber() && kept.number() == v.number();
}

}  // namespace

// Tells whether the columns held for this transaction show that each value of the statement is
// stored or compared as sent; the answer reaches the cursor as notesAnswered. False is the
// cautious answer, given for another server, outside a transaction, after a failure in it, or when
// a value cannot be matched to a column.
bool SQL_Update::keptByHeldColumns(const SqlBound& stmt) {
  if (!oConnection || cServerType != SqlServer::Mysql || !oConnection->inTransaction() ||
      oConnection->transactionFailed())
    return false;
  // Answered without a look: by the save's own, or by the values alone (as
  // they are bound on this server).
  const std::vector<RecordValue>& params = stmt.params();
  if (oConnection->answeredByLook(cTable) || notesCannotChange(*oConnection, stmt.text(), params))
    return false;
  std::shared_ptr<const std::vector<SqlColumn>> held = oConnection->heldColumns(cTable);
  // No look is made for the first write into a table; a later write makes it, and the columns are
  // then kept on the connection for the writes that follow.
  if (!held && oConnection->firstWriteInto(cTable)) return false;
  if (!held) {
    // A name that is no plain word is named in no look.
    if (cTable.empty() || !std::all_of(cTable.begin(), cTable.end(),
                                       [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
      return false;
    // Reading the table too, the look takes it for the transaction: its
    // columns stay as read until the transaction ends.
    const std::string sql =
        "SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_SCALE, IS_NULLABLE FROM "
        "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND NOT EXISTS "
        "(SELECT 1 FROM `" +
        cTable + "` WHERE 1 = 0)";
    SqlCursor c(oConnection, sql, false, keptStatement(*oConnection, sql));
    if (c.execute({RecordValue(cTable)}) != 1) return false;
    std::vector<SqlColumn> columns;
    for (; !c.eof(); c.skip(1)) {
      const RecordRow& r = c.row();
      if (r.size() < 5 || !r[0].isText()) continue;
      columns.push_back({trim(r[0].text()), trim(textOf(r[1])), r[2], r[3], r[4]});
    }
    if (columns.empty()) return false;
    // This takes its copy before the next statement moves the columns into the connection.
    held = std::make_shared<const std::vector<SqlColumn>>(columns);
    oConnection->keepHeldColumns(cTable, std::move(columns));
  }
  // The values come in the order of the columns: each is looked for from
  // the one after the last found.
  std::size_t next = 0;
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::string& column = i < stmt.columns().size() ? stmt.columns()[i] : std::string();
    // A value without a column name, as from a condition given as free text, cannot be judged.
    if (column.empty()) return false;
    const SqlColumn* found = nullptr;
    for (std::size_t k = 0; k < held->size() && !found; ++k) {
      // With columns ID, NAME and PRICE and values for ID, PRICE and again ID: ID is found at 0,
      // the search goes on at 1 and finds PRICE at 2, then wraps round to 0 for the ID of the
      // condition.
      const SqlColumn& c = (*held)[(next + k) % held->size()];
      if (platform::equalsNoCase(c.name, column)) {
        found = &c;
        next = (next + k + 1) % held->size();
      }
    }
    if (!found || !keptAsSent(*found, params[i], stmt.places()[i] != LiteralPlace::Condition)) return false;
  }
  return true;
}

bool SQL_Update::runChange(const SqlBound& stmt, const char* caption, const char* kind, bool lRetry,
                           bool notesAnswered) {
  const bool ok = sendBound(stmt, caption, kind, lRetry, true, 0, notesAnswered).ok;
  // -1 says that the number of changed rows is unknown; 0 is a real answer, a change that matched
  // no row.
  changedRows_ = ok && lastResult_ >= 0 ? lastResult_ : -1;
  return ok;
}

// Returns the first member that carries a value but has no column in the table, or an empty text.
// The position is compared first, and the whole column list is searched only when it does not
// match.
std::string SQL_Update::unheldColumn(const RecordPtr& rec) const {
  if (!rec) return {};
  const std::vector<std::string>& members = rec->type().members();
  for (std::size_t i = 0; i < members.size(); ++i) {
    const RecordValue& v = rec->values()[i];
    // Unset values and blank dates are passed over, because leaving them out of the statement
    // loses nothing.
    if (v.isNil() || (v.isDate() && v.blank())) continue;
    // Records are made from the columns, in their order.
    if (i < aStruc.size() && platform::equalsNoCase(aStruc[i].name, members[i])) continue;
    const bool held = std::any_of(aStruc.begin(), aStruc.end(), [&](const SqlColumn& c) {
      return platform::equalsNoCase(c.name, members[i]);
    });
    if (!held) return members[i];
  }
  return {};
}

bool SQL_Update::refuseUnheld(const RecordPtr& rec) {
  const std::string column = unheldColumn(rec);
  if (column.empty()) return false;
  // Told as the server tells a column it does not have.
  refuse("Unknown column '" + column + "' in table `" + cTable + "`");
  // Must follow refuse, which puts kNotBuilt here. 1054 is MySQL's number for an unknown column.
  nError = 1054;
  return true;
}

// Checks the table and the record before anything is sent, then sends, then logs. The log entry is
// written only after the insert succeeded, and its key comes from the record because an insert has
// no condition.
bool SQL_Update::insert(const RecordPtr& rec, bool lRetry) {
  nError = 0;
  cError.clear();
  nLang = 0;
  if (aStruc.empty()) return refuse("Table " + cTable + " not found or without columns");
  // A value the table has no column for would be left out of the row.
  if (refuseUnheld(rec)) return false;
  SqlBound b = boundInsert(rec);
  // A record with nothing set would insert a row of defaults on some servers.
  if (b.params().empty()) return refuse("No column to insert into " + cTable);
  bool ok = runChange(b, "Insert", "INSERT", lRetry, keptByHeldColumns(b));
  if (!ok) return false;
  if (lLogTable) writeLog(rec, "IN", b.literal(cServerType, lClobAsParam));
  return true;
}

bool SQL_Update::update(const RecordPtr& rec, const SqlWhere& w, const std::string& cSetText, bool lNull,
                        bool lRetry) {
  return update(rec, w, SqlBound(cSetText), lNull, lRetry);
}

bool SQL_Update::update(const RecordPtr& rec, const SqlWhere& w, const SqlBound& setText, bool lNull,
                        bool lRetry) {
  SqlBound b = boundUpdate(rec, lNull);
  // boundUpdate adds to its opening text only when it writes an assignment, so a longer text means
  // there is at least one.
  bool assigned = b.text().size() > ("UPDATE " + cTableS + " SET ").size();
  if (!setText.empty()) {
    // ", " only between assignments: a record with nothing to write adds none.
    if (assigned) b.sql(", ");
    b.append(setText);
    assigned = true;
  }
  // The condition is added before the checks, which does no harm as nothing has been sent yet;
  // building it also stores the condition the log entry needs.
  b.append(boundWhere(w));
  if (refuseUnheld(rec)) return false;
  if (!assigned) return refuse("Nothing to update in " + cTable);
  if (std::string why = whereProblem(w); !why.empty()) return refuse(why);
  // Extra set text may let the server calculate, as in STOCK = STOCK - 1, so the held columns
  // cannot answer for it and are not asked.
  bool ok = runChange(b, "Update", "UPDATE", lRetry, setText.empty() && keptByHeldColumns(b));
  if (!ok) return false;
  if (lLogTable) writeLog(rec, "UP", b.literal(cServerType, lClobAsParam));
  return true;
}

bool SQL_Update::Delete(const SqlWhere& w, bool lRetry) {
  SqlBound b("DELETE FROM " + cTableS);
  b.append(boundWhere(w));
  if (std::string why = whereProblem(w); !why.empty()) return refuse(why);
  bool ok = runChange(b, "Delete", "DELETE", lRetry, keptByHeldColumns(b));
  if (!ok) return false;
  // Without a record the entry's content is the statement itself, while its key still comes from
  // the condition.
  if (lLogTable) writeLog(nullptr, "DE", b.literal(cServerType));
  return true;
}

// ----------------------------------------------------------------- reading

SqlBound SQL_Update::boundSelect(const SqlWhere& w) {
  SqlBound b("SELECT " + createFieldList() + " FROM " + cTableS);
  return b.append(boundWhere(w));
}

std::string SQL_Update::selectProblem(const SqlWhere& w) const {
  if (aStruc.empty()) return "Table " + cTable + " not found or without columns";
  return whereProblem(w);
}

// Decides once per result how each position is read, instead of comparing type names for every
// row. The date test comes first. skipBinary leaves columns with BINARY in their type as they were
// read.
std::vector<SQL_Update::ColumnRead> SQL_Update::columnReads(bool skipBinary) const {
  std::vector<ColumnRead> out;
  out.reserve(aStruc.size());
  for (const SqlColumn& c : aStruc) {
    std::string type = upper(c.type);
    if (std::string_view dates = serverForms(cServerType).dateColumnAsText; !dates.empty() && type == dates)
      out.push_back(ColumnRead::Date);
    else if (skipBinary && type.find("BINARY") != std::string::npos)
      out.push_back(ColumnRead::Raw);
    else
      out.push_back(ColumnRead::Text);
  }
  return out;
}

void SQL_Update::convertRow(RecordRow& row, const std::vector<ColumnRead>& reads, bool dates) {
  for (size_t i = 0; i < row.size() && i < reads.size(); ++i) {
    switch (reads[i]) {
      case ColumnRead::Date:
        // When dates are not wanted the text stays exactly as the server gave it; it is not passed
        // to convertText either.
        if (dates) row[i] = dateFromText(row[i]);
        break;
      case ColumnRead::Text:
        convertText(row[i]);
        break;
      case ColumnRead::Raw:
        break;
    }
  }
}

// Reads one row into a new record. A null pointer stands for a refusal, a failure and no row found
// alike; nError tells them apart.
RecordPtr SQL_Update::fetchRecord(const SqlWhere& w, bool lRetry) {
  SqlBound b = boundSelect(w);
  if (std::string why = selectProblem(w); !why.empty()) {
    refuse(why);
    return nullptr;
  }
  Sent sent = sendBound(b, "FetchRecord", "FETCH", lRetry, true);
  if (!sent.ok) return nullptr;
  RecordRow row = sent.cursor->takeRow();
  // Frees the cursor before the values are converted; the row has already been taken out of it.
  sent.cursor.reset();
  convertRow(row, columnReads(false), true);
  RecordPtr rec = Record();
  for (size_t i = 0; i < aStruc.size() && i < row.size(); ++i) rec->set(aStruc[i].name, std::move(row[i]));
  if (nLog > 2) appendSqlLog(cLogFile, sqlStamp() + "  " + kNl + dumpRecord(*rec) + kNl);
  return rec;
}

// Three outcomes are kept apart: no list at all for a refusal or failure, an empty list when no
// row matches, and otherwise one record for each row.
std::optional<std::vector<RecordPtr>> SQL_Update::fetchRecords(const SqlWhere& w) {
  SqlBound b = boundSelect(w);
  if (std::string why = selectProblem(w); !why.empty()) {
    refuse(why);
    return std::nullopt;
  }
  Sent sent = sendBound(b, "FetchRecords", "FETCH", false, true);
  // A handle whose read failed (a table changed under it) may not answer
  // when sent again: the next read prepares its own.
  const auto failed = [&] {
    sent.cursor.reset();
    forgetCached(b.text());
    return std::nullopt;
  };
  if (!sent.ok) {
    // -1 stands for no row found, which is an answer and no failure, so the prepared statement is
    // kept.
    if (nError == -1) return std::optional<std::vector<RecordPtr>>(std::in_place);
    return failed();
  }
  const ShownText literal([&] { return shownStatement(b, 0); });
  const std::vector<ColumnRead> reads = columnReads(false);
  std::vector<RecordPtr> out;
  for (; !sent.cursor->eof(); sent.cursor->skip(1)) {
    RecordRow row = sent.cursor->takeRow();
    convertRow(row, reads, true);
    RecordPtr rec = Record();
    for (size_t i = 0; i < aStruc.size() && i < row.size(); ++i) rec->set(aStruc[i].name, std::move(row[i]));
    out.push_back(std::move(rec));
  }
  // The loop also ends when reading breaks off in the middle. Without this test a part of the rows
  // would pass for the whole result.
  if (readFailed(literal, *sent.cursor)) return failed();
  return out;
}

// Like fetchRecords, but with plain rows in column order, an optional limit and binary columns
// left as read. An empty result can mean a refusal, a failure or no rows, so callers must look at
// nError.
RecordRows SQL_Update::fetchArray(const SqlWhere& w, long nMaxRows, bool lConvDates, bool lRetry) {
  SqlBound b = boundSelect(w);
  if (std::string why = selectProblem(w); !why.empty()) {
    refuse(why);
    return {};
  }
  nMaxRows = static_cast<long>(std::trunc(static_cast<double>(nMaxRows)));
  Sent sent = sendBound(b, "FetchArray", "FETCH", lRetry, true, nMaxRows);
  if (!sent.ok) return {};
  std::unique_ptr<SqlCursor>& cursor = sent.cursor;
  const ShownText literal([&] { return shownStatement(b, nMaxRows); });

  const std::vector<ColumnRead> reads = columnReads(true);
  RecordRows rows;
  long n = 0;
  while (!cursor->eof()) {
    // The loop keeps to the limit itself as well, whatever the limit written into the statement
    // achieves.
    if (nMaxRows != 0 && n >= nMaxRows) break;
    ++n;
    RecordRow row = cursor->takeRow();
    convertRow(row, reads, lConvDates);
    rows.push_back(std::move(row));
    cursor->skip(1);
  }
  if (readFailed(literal, *cursor)) return {};
  cursor.reset();
  if (rows.empty()) {
    nError = -1;
    nLang = 0;
    cError = "No record found";
    if (nLog > 2) logLine("  No record found");
    return {};
  }
  if (nLog > 2) {
    std::string s = sqlStamp() + "  Records found: " + std::to_string(rows.size()) + kNl;
    std::vector<std::string> columns;
    for (const SqlColumn& c : aStruc) columns.push_back(c.name);
    // A negative nMaxRec is raised to 0 first, since it could not be converted to an unsigned
    // count. The column names go along so that maskedRows can tell the columns apart.
    s += dumpRows(maskedRows(rows, columns), static_cast<size_t>(std::max(0.0, nMaxRec)));
    appendSqlLog(cLogFile, s + kNl);
  }
  return rows;
}

bool SQL_Update::checkExistence(const SqlWhere& w, bool lRetry) {
  SqlBound b = boundSelect(w);
  if (std::string why = selectProblem(w); !why.empty()) return refuse(why);
  // send reports success for a read only when a row is there, so the row itself need not be looked
  // at.
  if (!sendBound(b, "checkExistence", "FETCH", lRetry, true).ok) return false;
  if (nLog > 2) logLine("  Record found");
  return true;
}

// ------------------------------------------------------ export and import

std::string SQL_Update::exportRecord(const RecordPtr& rec, const std::string& cSep) const {
  // An empty separator could not be told from the values.
  const std::string sep = cSep.empty() ? std::string("~") : cSep;
  // Table name first, then name and value in turn: with "~", table T holding ID 7 and NAME "Ann"
  // gives "T~ID~7~NAME~Ann". A blank date gives an empty value, an unset one the word NULL.
  std::string out = cTable + sep;
  for (const SqlColumn& col : aStruc) {
    out += col.name + sep;
    RecordValue v = rec ? rec->get(col.name) : RecordValue();
    if (v.isNil()) {
      out += "NULL";
    } else if (v.isNumber()) {
      out += numberText(v.number());
    } else if (v.isDate()) {
      if (!v.date().blank()) out += v.date().digits();
    } else if (v.isLogical()) {
      out += valueText(v);
    } else {
      std::string t = v.text();
      replaceAll(t, "\r\n", "0x130x10");
      // A separator inside a value would shift the names and values after it, so it is written as
      // a mark of its own.
      replaceAll(t, sep, "*SEP*");
      out += t;
    }
    out += sep;
  }
  // Each value is followed by a separator, so one is left over at the end. The text begins with
  // the table name and a separator, so there is enough to cut even without columns.
  out.resize(out.size() - sep.size());
  return out;
}

bool SQL_Update::importRecord(const std::string&) { return false; }

// ------------------------------------------------------------ next number

SqlBound SQL_Update::boundNextNumber(const std::string& col, int width, std::int64_t low, std::int64_t high,
                                     const std::string& cond, bool archive) const {
  return boundNextNumber(col, width, low, high, SqlBound(cond), archive);
}

SqlBound SQL_Update::boundNextNumber(const std::string& col, int width, std::int64_t low, std::int64_t high,
                                     const SqlBound& cond, bool archive) const {
  // Used once for each table read, so in the archive form the bounds and the extra condition are
  // bound twice. The bounds are padded like the stored numbers: with width 6, 1000 and 2000 each
  // get two leading blanks, otherwise the text comparison would go wrong.
  auto range = [&](SqlBound& b) {
    b.sql(col + " > ")
        .value(paddedNumber(low, width))
        .sql(" and " + col + " < ")
        .value(paddedNumber(high, width));
    if (!cond.empty()) b.sql(" and ").append(cond);
  };
  SqlBound b;
  if (!archive) {
    b.sql("SELECT MAX(" + col + ") FROM " + cTableS + " where ");
    range(b);
    return b;
  }
  // The higher of the two maxima counts, so a number that exists only in the archive is not given
  // out again. A table without matching rows yields NULL, which the outer MAX ignores.
  b.sql("SELECT MAX(" + col + ") FROM (SELECT MAX(" + col + ") AS " + col + " FROM " + cTableS + " where ");
  range(b);
  b.sql(" UNION ALL SELECT MAX(" + col + ") AS " + col + " FROM archive_" + cTable + " where ");
  range(b);
  b.sql(" ) a");
  return b;
}

std::int64_t SQL_Update::getNextNumber(const std::string& col, int width, std::int64_t low, std::int64_t high,
                                       const std::string& cond, bool lRetry, bool archive) {
  return getNextNumber(col, width, low, high, SqlBound(cond), lRetry, archive);
}

std::int64_t SQL_Update::getNextNumber(const std::string& col, int width, std::int64_t low, std::int64_t high,
                                       const SqlBound& cond, bool lRetry, bool archive) {
  // 20 characters hold any 64-bit number, the minus sign included.
  if (width <= 0) width = 20;
  // The answer for a range without numbers, and also when the statement does not succeed: low 0
  // gives 1, low 1000 gives 1001.
  const std::int64_t first = std::max<std::int64_t>(1, low + 1);
  SqlBound b = boundNextNumber(col, width, low, high, cond, archive);
  Sent sent = sendBound(b, "getNextNumber", "FETCH", lRetry, false);
  if (!sent.ok) return first;
  std::unique_ptr<SqlCursor>& cursor = sent.cursor;
  std::int64_t number = first;
  if (!cursor->eof() && !cursor->row().empty()) {
    // MAX over no rows is one row with NULL, which counts as 0 and gives 1; for low 1000 the next
    // test raises that to 1001. A highest number of 1042 gives 1043.
    number = wholeNumber(cursor->row()[0]) + 1;
    // The range is open at both ends: the lower bound itself is never handed out.
    if (number <= low) number = low + 1;
  }
  if (nLog > 2) logLine("  Next number: ", std::to_string(number));
  return number;
}

// ------------------------------------------------------- row change log

std::string SQL_Update::getLogKey(const RecordPtr& rec, const std::string& action,
                                  const SqlWhere* where) const {
  std::string key;
  // An insert takes the key from the record, other actions from the condition. A key of CLIENT 1
  // and ORDERNO 42 becomes "CLIENT#TAB#1#TAB#ORDERNO#TAB#42". Conditions that are not key lists
  // give an empty key, and writeLog then stores the statement as content.
  if (action == "IN" && rec) {
    for (const std::string& k : aPrimKey) key += k + kTab + keyValueText(rec->get(k)) + kTab;
  } else {
    const SqlWhere& w = where ? *where : xWhere;
    if (w.kind() == SqlWhere::Kind::Keys) {
      size_t n = std::min(w.keyValues().size(), aPrimKey.size());
      for (size_t i = 0; i < n; ++i) key += aPrimKey[i] + kTab + keyValueText(w.keyValues()[i]) + kTab;
    }
  }
  if (key.size() >= kTab.size()) key.resize(key.size() - kTab.size());
  return key;
}

std::string SQL_Update::writeLog(const RecordPtr& rec, const std::string& action, const std::string& stmt) {
  std::string key = getLogKey(rec, action, &xWhere);
  std::string content = (key.empty() || !rec) ? stmt : exportRecord(rec, kTab);
  // Counts the entries written by this object, starting at 1.
  ++nLogCount;
  SqlNow now = sqlNow();
  // No column names are given, so the values must follow the log table's own column order.
  // getLogInfo reads date, time, user and action back from positions 1, 2, 3 and 5.
  SqlBound b("INSERT INTO system_table_log VALUES (");
  b.value(cTable).sql(", ").value(now.date).sql(", ").value(now.time()).sql(", ").value(cUser).sql(", ");
  b.value(static_cast<double>(nLogCount)).sql(", ").value(action).sql(", ").value(1).sql(", ");
  b.value(key).sql(", ").value(content).sql(")");
  // The entry belongs to the change's transaction; its own outcome is not examined.
  SqlCursor c(oConnection, b.text());
  c.execute(sqlParams(b.boundParams(cServerType)));
  return content;
}

SQL_Update& SQL_Update::getLogInfo(const RecordPtr& rec, const SqlWhere* where) {
  // Any action other than "IN" takes the key from the condition, so the record is not used here.
  // Without a condition the last one built by this object serves.
  std::string key = getLogKey(rec, "GET", where);
  // Emptied before the query, so that a row without log entries does not show the details of an
  // earlier call.
  cLastUser.clear();
  cLastTime.clear();
  cLastAction.clear();
  cLastInfo.clear();
  dLastDate = {};
  SqlBound b("SELECT * FROM system_table_log WHERE tablename = ");
  // Newest entry first, because only the first row is read.
  b.value(cTable).sql(" AND uniquekey = ").value(key).sql(" ORDER BY upddate DESC, updtime DESC");
  SqlCursor c(oConnection, b.text());
  c.execute(sqlParams(b.boundParams(cServerType)));
  // Position 5 is the last one read below, so a row needs at least six values.
  if (c.eof() || c.row().size() < 6) return *this;
  RecordRow row = c.recordGet();
  for (RecordValue& v : row) convertText(v);
  cLastUser = textOf(row[3]);
  dLastDate = row[1].isDate() ? row[1].date() : dateFromText(row[1]).date();
  cLastTime = row[2].isText() ? row[2].text() : valueText(row[2]);
  cLastAction = textOf(row[5]);
  // The first five characters of the time leave the seconds out: "14:05:33" is shown as "14:05".
  cLastInfo = trim(cLastUser) + kNl + programDateText(dLastDate) + "  " + cLastTime.substr(0, 5);
  return *this;
}

}  // namespace orv::data
