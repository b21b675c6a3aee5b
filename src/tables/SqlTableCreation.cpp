/*
 * Turns the table list of a control file into the statements that create its tables, then sends
 * them one by one. The server type picks a small set of dialect rules, and every text builder
 * below reads those rules, so column lines, key lines and catalogue rows agree on names and types.
 * Statements are first collected in a vector whose order matters: on Access the column catalogue
 * comes before the rows put into it, and a table comes before its indexes. Sending is a separate
 * step that records failures and goes on. The top-level entry unpacks an archive, feeds its
 * control file through these steps and then files it away.
 */
#include "tables/SqlTableCreation.h"

#include <algorithm>
#include <cctype>

#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SqlDialect.h"
#include "data/sql/SqlSettings.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "tables/ImportFolder.h"
#include "tables/SqlTableLayout.h"
#include "util/ZipArchive.h"

namespace orv::tables {
using data::leadingNumber;
using data::lower;
using data::numberPlain;
using data::replaceAll;
using data::upper;

using data::LiteralPlace;
using data::QUOTENAME_SQL;
using data::RecordValue;
using data::SQL_Connection;
using data::SQL_Select;
using data::SqlBound;
using data::sqlSettings;
using data::SQLSTRING_SQL;

using util::UNZIPFILE;

namespace {

// Made on Access only, where it records the columns of the created tables. The spelling "lenght"
// is part of the column name: the INSERT in catalogueRow uses the same one, so both must change
// together or every row fails.
constexpr const char* kCatalogueTable =
    "CREATE TABLE system_column (table_name char(30), column_name char(30), data_Type char(20), "
    "character_maximum_lenght integer, numeric_precision integer, numeric_scale integer, key_position "
    "integer, prikey char(1))";
constexpr const char* kCatalogueIndex =
    "CREATE UNIQUE INDEX Prikey ON system_column ( table_name, column_name) WITH PRIMARY";

// What differs between the server types in a creation run, decided once.
struct DdlRules {
  bool mapTypes;         // types from the three-letter code, "Single" renamed
  bool columnCatalogue;  // system_column rows, no null or default clauses, key as unique index
  bool defaultFirst;     // "default x NOT NULL": Oracle wants the default before the constraint
  bool alterTableIndex;  // "ALTER TABLE t ADD INDEX i" instead of "CREATE INDEX i ON t"
};

// The braces fill DdlRules by position, so a new or moved member there means changing all four
// lines. The last line serves MYSQL and any other text.
DdlRules rulesOf(const std::string& t) {
  if (t == "MSSQL") return {true, false, false, false};
  if (t == "ACCESS") return {true, true, false, false};
  if (t == "ORA") return {false, false, true, false};
  return {false, false, false, true};
}

// Access names stand in square brackets, and a closing bracket inside the name is doubled so that
// it does not end the name early: "a]b" becomes "[a]]b]".
std::string quoted(const std::string& name, const std::string& t) {
  if (t == "ACCESS") {
    std::string n = name;
    replaceAll(n, "]", "]]");
    return "[" + n + "]";
  }
  return QUOTENAME_SQL(name, t, true);
}

// A type text written as it stands: a name with an optional list of sizes,
// nothing that could end the statement or open a literal or comment. ("?"
// stands in the type of an unknown code, which the server refuses.)
bool plainTypeText(const std::string& s) {
  // "decimal(5,1)" passes, while "enum('a','b')" fails at its first quote. The cast is needed
  // because isalnum is undefined for a negative char, which a letter outside ASCII can be.
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ' ' || c == '(' || c == ')' ||
          c == ',' || c == '?'))
      return false;
  return true;
}

// A column as created: "Single" is renamed where it is a reserved word, in
// the column lines and in the key lines alike (an index over the old name
// would name a column the table lacks).
std::string createdName(const std::string& name, const DdlRules& rules) {
  return rules.mapTypes && upper(name) == "SINGLE" ? std::string("Single1") : name;
}

// Why the column cannot be written into a statement ("" when it can).
std::string unsafeColumn(const FieldList& column, const std::string& t) {
  // Tests the type after mapping, the very text columnText will write, so a native type with
  // quotes in field 7 matters on MYSQL but not where a known code replaces it.
  const std::string type = columnType(column, t);
  return plainTypeText(type) ? std::string() : "type '" + type + "' is not a plain type";
}

// An empty field stays an empty value instead of turning into 0, so the catalogue tells "no size
// given" from a size of 0.
RecordValue catalogueNumber(const std::string& text) {
  return text.empty() ? RecordValue() : RecordValue(leadingNumber(text));
}

// One catalogue row for a column, its values bound and not written into the text. The prikey mark
// starts as "0"; primaryKeyMark raises it later for the key columns.
DdlStatement catalogueRow(const std::string& table, const std::string& column, const std::string& type,
                          const FieldList& fields, int position) {
  SqlBound b(
      "INSERT INTO system_column (table_name, column_name, data_Type, character_maximum_lenght, "
      "numeric_precision, numeric_scale, key_position, prikey) VALUES (");
  b.value(table, LiteralPlace::Values).sql(", ").value(column, LiteralPlace::Values).sql(", ");
  b.value(type, LiteralPlace::Values)
      .sql(", ")
      .value(catalogueNumber(field(fields, 4)), LiteralPlace::Values);
  b.sql(", ").value(catalogueNumber(field(fields, 5)), LiteralPlace::Values).sql(", ");
  b.value(catalogueNumber(field(fields, 6)), LiteralPlace::Values).sql(", ");
  b.value(position, LiteralPlace::Values).sql(", ").value("0", LiteralPlace::Values).sql(")");
  return {std::move(b), "", false};
}

// An UPDATE, so it has an effect only once the column's catalogueRow was sent. It must get the
// table and column names exactly as that row has them, the table in lower case and the column
// after createdName.
DdlStatement primaryKeyMark(const std::string& table, const std::string& column) {
  SqlBound b("UPDATE system_column SET prikey = '1' WHERE table_name = ");
  b.value(table).sql(" AND column_name = ").value(column);
  return {std::move(b), "", false};
}

// A column as the CREATE TABLE and ALTER TABLE statements name it: name,
// type, null rule and default.
std::string columnText(const FieldList& column, const std::string& t, const DdlRules& rules) {
  std::string s = quoted(createdName(field(column, 2), rules), t) + " " + columnType(column, t) + " ";
  // Field 9 decides the null rule: only the exact text "YES" makes the column nullable, and its
  // default in field 8 is then not used.
  if (field(column, 9) == "YES") {
    if (!rules.columnCatalogue) s += "default NULL ";
  } else {
    std::string def;
    const std::string& value = field(column, 8);
    if (!value.empty() && !rules.columnCatalogue) {
      // A column without a character length in field 4 counts as a number and gets its default
      // unquoted; one with a length gets a string literal. With the default 5 and no length,
      // Oracle reads "default 5 NOT NULL" and MSSQL and MySQL "NOT NULL default 5".
      const bool numeric = leadingNumber(field(column, 4)) == 0;
      def = "default " + (numeric ? numberPlain(leadingNumber(value)) : SQLSTRING_SQL(value, t));
    }
    // The value runs straight into the ", " that ends the column.
    s += rules.defaultFirst ? (def.empty() ? def : def + " ") + "NOT NULL " : "NOT NULL " + def;
  }
  return s;
}

// Appends everything for one table in sending order: on Access the catalogue rows, then the CREATE
// TABLE, then the indexes, each needing the table to be there.
void addTable(const TableEntry& entry, const std::string& t, const DdlRules& rules,
              std::vector<DdlStatement>& out) {
  const std::string table = lower(entry.name);
  std::string s = "CREATE TABLE " + quoted(table, t) + " ( ";
  int position = 0;
  for (const FieldList& column : entry.columns) {
    // Each column ends in ", ", the last one too. A PRIMARY KEY clause can therefore follow
    // directly; without one the two characters are cut off again below.
    s += columnText(column, t, rules) + ", ";
    if (rules.columnCatalogue)
      out.push_back(catalogueRow(table, createdName(field(column, 2), rules), columnType(column, t), column,
                                 ++position));
  }
  bool keyClause = false;
  if (!rules.columnCatalogue) {
    for (const auto& index : entry.indexes) {
      // The lines of one index form a group whose first line carries the name in field 1. A group
      // without lines is passed over, since front() on it would be undefined.
      if (index.empty() || field(index.front(), 1) != "PRIMARY") continue;
      s += "PRIMARY KEY  (";
      for (const FieldList& key : index) s += quoted(createdName(field(key, 3), rules), t) + ",";
      s.pop_back();
      s += ") ";
      keyClause = true;
    }
  }
  if (!keyClause && s.size() >= 2) s.resize(s.size() - 2);
  s += ")";
  // An order is saved into these tables at once or not at all, whatever
  // engine the server gives a table by default.
  if (t == "MYSQL" && orderTableSavedTogether(table)) s += " ENGINE=InnoDB";
  out.push_back({SqlBound(s), "Create table: " + table, true});

  for (const auto& index : entry.indexes) {
    if (index.empty()) continue;
    const std::string name = field(index.front(), 1);
    const bool primary = name == "PRIMARY";
    // Here the key already stands inside the CREATE TABLE; a second one would be refused by the
    // server. Past this line a primary key occurs on Access only.
    if (primary && !rules.columnCatalogue) continue;
    std::string x;
    if (primary)
      x = "CREATE UNIQUE INDEX Prikey ON " + quoted(table, t) + " ( ";
    else if (rules.alterTableIndex)
      x = "ALTER TABLE " + quoted(table, t) + " ADD INDEX " + quoted(name, t) + " ( ";
    else
      x = "CREATE INDEX " + quoted(name, t) + " ON " + quoted(table, t) + " ( ";
    for (const FieldList& key : index) {
      x += quoted(createdName(field(key, 3), rules), t) + ",";
      // The marks go out before the index statement itself, which is still being built, but after
      // the catalogue rows they update.
      if (primary) out.push_back(primaryKeyMark(table, createdName(field(key, 3), rules)));
    }
    // Takes off the comma after the last key column.
    x.pop_back();
    x += ") ";
    if (primary) x += "WITH PRIMARY";
    out.push_back({SqlBound(x), "Create table: " + name + " for table " + table, true});
  }
}

}  // namespace

std::string ddlServerType(std::string_view driver) {
  // The rest of this code compares with these four texts only, so every other server type is
  // folded into "MYSQL" here.
  const std::string t = SQL_Connection::serverTypeOf(driver);
  return t == "MSSQL" || t == "ACCESS" || t == "ORA" ? t : std::string("MYSQL");
}

std::string columnType(const FieldList& column, const std::string& t) {
  // Types by the code of field 3: L stands for field 4, P and S for fields 5
  // and 6; "A" on Access: char(L) below a length of 100, else text.
  struct TypeRow {
    const char* code;
    const char* mssql;
    const char* access;
    const char* ora;
  };
  static const TypeRow kTypes[] = {
      {"CHA", "char(L)", "char(L)", "char(L)"},
      {"VAR", "varchar(L)", "A", "varchar2(L)"},
      {"DEC", "decimal(P,S)", "double", "number(P,S)"},
      {"NUM", "number(P,S)", "number(P,S)", "number(P,S)"},
      {"FLO", "decimal(P,S)", "decimal(P,S)", "number(P,S)"},
      {"INT", "int", "integer", "number(10)"},
      {"DAT", "datetime", "datetime", "date"},
      {"TIM", "char(8)", "char(8)", "char(8)"},
      {"TEX", "text", "text", "clob"},
  };
  // MySQL takes the native type of field 7 unchanged; the table above is for the other three.
  if (t != "MSSQL" && t != "ACCESS" && t != "ORA") return field(column, 7);
  // Only the first three letters count, in any case: "Decimal" and "DEC" both find the row "DEC".
  const std::string code = upper(field(column, 3).substr(0, 3));
  for (const TypeRow& row : kTypes) {
    if (code != row.code) continue;
    std::string form = t == "MSSQL" ? row.mssql : t == "ACCESS" ? row.access : row.ora;
    // A variable text of length 30 becomes "char(30)" on Access, one of length 100 already "text".
    if (form == "A") form = leadingNumber(field(column, 4)) < 100 ? "char(L)" : "text";
    std::string out;
    // Capital L, P and S are the placeholders, so the fixed part of a form in the table must stay
    // in lower case. With 5 and 1 in fields 5 and 6, "decimal(P,S)" gives "decimal(5,1)".
    for (char c : form) {
      if (c == 'L')
        out += field(column, 4);
      else if (c == 'P')
        out += field(column, 5);
      else if (c == 'S')
        out += field(column, 6);
      else
        out += c;
    }
    return out;
  }
  return "?\?\?\?\?\?(" + field(column, 7) + ")";
}

std::vector<DdlStatement> tableStatements(const TableList& aTables, const std::string& t,
                                          std::vector<std::string>* refused) {
  const DdlRules rules = rulesOf(t);
  std::vector<DdlStatement> out;
  // The catalogue table and its index come first, because the rows of every table that follows are
  // inserted into it.
  if (rules.columnCatalogue) {
    out.push_back({SqlBound(kCatalogueTable), "", false});
    out.push_back({SqlBound(kCatalogueIndex), "", false});
  }
  for (const TableEntry& entry : aTables) {
    std::string why;
    // All columns are tested before addTable writes anything, so a refused table leaves no
    // catalogue rows or indexes behind in the list. The first bad column gives the reason.
    for (const FieldList& column : entry.columns) {
      why = unsafeColumn(column, t);
      if (!why.empty()) {
        why = "table " + lower(entry.name) + ", column " + field(column, 2) + ": " + why;
        break;
      }
    }
    if (!why.empty()) {
      if (refused) refused->push_back(why);
      continue;
    }
    addTable(entry, t, rules, out);
  }
  return out;
}

std::vector<DdlStatement> columnStatements(const TableEntry& entry, const std::vector<std::string>& present,
                                           const std::string& t) {
  const DdlRules rules = rulesOf(t);
  const std::string table = lower(entry.name);
  std::vector<DdlStatement> out;
  int position = 0;
  for (const FieldList& column : entry.columns) {
    // Counted for columns already there too, so an added column gets the same key_position a full
    // creation run would give it: the fourth column of the entry is 4 even when it is the only one
    // missing.
    ++position;
    const std::string name = createdName(field(column, 2), rules);
    // Compares the name as created, so on MSSQL and Access a column "Single" is found under
    // "Single1" and not added again.
    const bool there = std::any_of(present.begin(), present.end(),
                                   [&](const std::string& p) { return lower(p) == lower(name); });
    if (there || !unsafeColumn(column, t).empty()) continue;
    const std::string add = t == "ACCESS" ? " ADD COLUMN " : " ADD ";
    std::string s = "ALTER TABLE " + quoted(table, t) + add;
    // Oracle takes the added column in parentheses.
    s += t == "ORA" ? "(" + columnText(column, t, rules) + ")" : columnText(column, t, rules);
    out.push_back({SqlBound(s), "Add column: " + table + "." + name, true});
    if (rules.columnCatalogue)
      out.push_back(catalogueRow(table, name, columnType(column, t), column, position));
  }
  return out;
}

CreateResult runStatements(const std::vector<DdlStatement>& statements,
                           std::shared_ptr<SQL_Connection> oConnection, const StatusFn& status,
                           const std::string& protocolFile) {
  // Without a connection of the caller's the program's own is used. That one may be null as well;
  // each statement is then listed as failed instead of being sent.
  auto conn = oConnection ? std::move(oConnection) : pub().oSQLConnection;
  CreateResult result;
  for (const DdlStatement& d : statements) {
    if (!d.status.empty() && status) status(d.status);
    ++result.sent;
    if (!conn) {
      result.failed.push_back(d.stmt.text() + ": no SQL connection");
    } else {
      SQL_Select select(conn);
      const long rc = select.executeStmt(d.stmt.text(), false, d.stmt.params());
      // -1 only says that no row changed, which is all a DDL statement does.
      if (rc != 0 && rc != -1) result.failed.push_back(d.stmt.text() + ": " + select.cErrorText);
    }
    // Written whether the statement succeeded or not, so the protocol shows what was attempted;
    // the failures are in the result.
    if (d.protocol && !protocolFile.empty()) appendLine(protocolFile, d.stmt.text());
  }
  return result;
}

CreateResult CREATETABLES(const TableList& aTables, const StatusFn& status, const std::string& cSection,
                          std::shared_ptr<SQL_Connection> oConnection) {
  const std::string folder = importFolder();
  const std::string t = ddlServerType(sqlSettings().getString(cSection.empty() ? "SQL" : cSection, "DRIVER"));
  const std::string protocol = folder + "TabCreate.prot";
  // runStatements only appends, so the protocol of the previous run has to go first.
  removeFile(protocol);
  if (status) status("Creating tables");

  std::vector<std::string> refused;
  const std::vector<DdlStatement> statements = tableStatements(aTables, t, &refused);
  CreateResult result = runStatements(statements, std::move(oConnection), status, protocol);
  result.refused = std::move(refused);
  // Refused tables are reported after the run; they were never among the statements sent and so do
  // not appear in the protocol.
  for (const std::string& why : result.refused) {
    if (status) status("Table not created: " + why);
    platform::runtimeLog("TabCreate: table not created: " + why);
  }
  return result;
}

bool CREATESQLTABLES(const std::string& cArchive, const StatusFn& status,
                     std::shared_ptr<SQL_Connection> oConnection) {
  auto show = [&](const std::string& text) {
    if (status) status(text);
  };
  const std::string folder = importFolder();
  if (!platform::fileExists(cArchive)) return false;
  show("Unzip file: " + cArchive);
  UNZIPFILE(cArchive, folder);
  const std::string control = folder + "TabCreate.dat";
  if (!platform::fileExists(control)) {
    platform::showMessage("Control file TabCreate.dat is missing");
    return false;
  }
  show("Split file TabCreate.dat");
  const std::vector<std::string> lines = fileLines(readWholeFile(control).value_or(""));
  // Problems in the control file are shown and logged, but do not stop the run.
  for (const std::string& problem : controlFileProblems(lines)) {
    show("TabCreate.dat " + problem);
    platform::runtimeLog("TabCreate.dat " + problem);
  }
  // Failed statements do not change the return value; they stay in the CreateResult, which is not
  // passed on.
  CREATETABLES(ANALYZETABLEFILE(lines, status), status, "SQL", std::move(oConnection));

  show("Archive files");
  // The archive goes only after the run. Calling again without a new one ends at the first file
  // check with false.
  removeFile(cArchive);
  archiveByMonth(folder, control, "TabCreate.sav");
  return true;
}

}  // namespace orv::tables
