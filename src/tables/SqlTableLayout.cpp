#include "tables/SqlTableLayout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "config/LanguageText.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlConnectString.h"
#include "data/sql/SqlCursor.h"
#include "platform/NoCase.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "tables/TableControlFile.h"
#include "tables/TableSchema.h"

namespace orv::tables {

namespace {

// The tables an order is kept in (live, archived, being imported), where a
// failed write must leave nothing; then the customer table.
constexpr std::array<std::string_view, 21> kTables = {"order_header",
                                                      "order_lensproperties",
                                                      "order_component",
                                                      "order_shape",
                                                      "order_individual",
                                                      "order_import",
                                                      "order_status",
                                                      "archive_order_header",
                                                      "archive_order_lensproperties",
                                                      "archive_order_component",
                                                      "archive_order_shape",
                                                      "archive_order_individual",
                                                      "archive_order_import",
                                                      "archive_order_status",
                                                      "temp_order_header",
                                                      "temp_order_lensproperties",
                                                      "temp_order_component",
                                                      "temp_order_shape",
                                                      "temp_order_individual",
                                                      "temp_order_import",
                                                      "sales_customer"};
constexpr std::size_t kSavedTogether = kTables.size() - 1;

// The tables whose unique key holds more columns than the program finds rows by.
std::mutex widerMutex;
std::set<std::string>& widerKeys() {
  static std::set<std::string> tables;
  return tables;
}

enum class Kind { Text, Decimal, Whole, Date, Other };

struct Form {
  Kind kind = Kind::Other;
  int size = -1;  // characters, or all digits; -1 without a limit that matters
  int scale = 0;  // digits after the point
};

// Digits each whole-number type keeps in full.
constexpr std::array<std::pair<std::string_view, int>, 6> kWhole = {
    {{"TINYINT", 2}, {"SMALLINT", 4}, {"MEDIUMINT", 6}, {"INT", 9}, {"INTEGER", 9}, {"BIGINT", 18}}};
// The type names of the servers the program runs on (MySQL, MSSQL, Oracle, Access).
constexpr std::array<std::string_view, 9> kLongText = {"TEXT",  "TINYTEXT", "MEDIUMTEXT", "LONGTEXT", "CLOB",
                                                       "NCLOB", "NTEXT",    "MEMO",       "LONGCHAR"};
constexpr std::array<std::string_view, 7> kShortText = {"CHAR",     "VARCHAR",   "NCHAR",    "NVARCHAR",
                                                        "VARCHAR2", "NVARCHAR2", "CHARACTER"};
constexpr std::array<std::string_view, 5> kDay = {"DATE", "DATETIME", "DATETIME2", "SMALLDATETIME",
                                                  "TIMESTAMP"};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view type) {
  return std::find(names.begin(), names.end(), type) != names.end();
}

// A type by its first word ("int unsigned", "decimal(5,1)"), with its size and scale.
Form formOf(std::string type, int size, int scale) {
  type = platform::upper(platform::allTrim(type));
  type = type.substr(0, std::min(type.find('('), type.find(' ')));
  if (among(kShortText, type)) return {Kind::Text, size, 0};
  // A text type's size is its limit in bytes; TINYTEXT's 255 matters.
  if (among(kLongText, type)) return {Kind::Text, size > 0 && size < 65535 ? size : -1, 0};
  if (among(kDay, type)) return {Kind::Date};
  for (const auto& [name, digits] : kWhole)
    if (type == name) return {Kind::Whole, digits, 0};
  if (type == "DECIMAL" || type == "NUMERIC" || type == "NUMBER" || type == "DEC")
    return {Kind::Decimal, size, scale};
  // A double keeps fifteen digits, more than any column of the program.
  if (type == "DOUBLE" || type == "FLOAT8") return {Kind::Decimal, 15, -1};
  // Any other kind (a float among them) with the digits it names.
  return {Kind::Other, size, scale};
}

int numberOf(const data::RecordValue& v) { return v.isNumber() ? static_cast<int>(v.number()) : -1; }

// Whether a column of form held keeps every value of a column of form wanted.
bool keeps(const Form& wanted, const Form& held) {
  const auto wideEnough = [&] { return held.size < 0 || (wanted.size >= 0 && held.size >= wanted.size); };
  switch (wanted.kind) {
    case Kind::Text:
      return held.kind == Kind::Text && wideEnough();
    case Kind::Date:
      return held.kind == Kind::Date;
    case Kind::Whole:
      return (held.kind == Kind::Whole && wideEnough()) ||
             (held.kind == Kind::Decimal && (held.scale < 0 || held.size - held.scale >= wanted.size));
    case Kind::Decimal:
      if (held.kind == Kind::Whole) return wanted.scale == 0 && held.size >= wanted.size;
      if (held.kind != Kind::Decimal) return false;
      if (held.scale < 0) return true;
      return held.scale >= wanted.scale && held.size - held.scale >= wanted.size - wanted.scale;
    case Kind::Other:
      return true;
  }
  return false;
}

// The column's type as the database names it: "decimal(5,1)", "varchar(3)", "int".
std::string typeText(const data::SqlColumn& c) {
  std::string type = platform::lower(platform::allTrim(c.type));
  const Form f = formOf(type, numberOf(c.size), numberOf(c.decimals));
  if (type.find('(') != std::string::npos) return type;
  if (f.kind == Kind::Decimal && f.scale >= 0 && f.size > 0)
    return type + "(" + std::to_string(f.size) + "," + std::to_string(f.scale) + ")";
  if (f.kind == Kind::Text && f.size > 0 && among(kShortText, platform::upper(type)))
    return type + "(" + std::to_string(f.size) + ")";
  return type;
}

const TableEntry* entryOf(const TableList& schema, std::string_view name) {
  const auto entry = std::find_if(schema.begin(), schema.end(),
                                  [&](const TableEntry& t) { return platform::lower(t.name) == name; });
  return entry == schema.end() ? nullptr : &*entry;
}

// The form the control file gives a column: a decimal's size is its
// precision, a text's its length.
Form wantedForm(const FieldList& column) {
  const std::string& size = field(column, 4).empty() ? field(column, 5) : field(column, 4);
  return formOf(field(column, 3), static_cast<int>(data::leadingNumber(size)),
                static_cast<int>(data::leadingNumber(field(column, 6))));
}

std::string quotedList(std::size_t count) {
  std::string names;
  for (std::size_t i = 0; i < count; ++i) names += std::string(i ? ", '" : "'") + kTables[i].data() + "'";
  return names;
}

// ---- Servers without the MySQL catalogue: each table's columns by the driver.

std::vector<SqlLayoutProblem> columnProblemsByTable(const std::shared_ptr<data::SQL_Connection>& conn,
                                                    const TableList& schema) {
  std::vector<SqlLayoutProblem> out;
  for (const std::string_view name : kTables) {
    const TableEntry* entry = entryOf(schema, name);
    if (!entry) continue;
    const data::SQL_Update table(std::string(name), conn);
    if (table.aStruc.empty()) continue;
    for (const FieldList& column : entry->columns) {
      const std::string& wantedName = field(column, 2);
      const auto held = std::find_if(table.aStruc.begin(), table.aStruc.end(), [&](const data::SqlColumn& c) {
        return platform::equalsNoCase(platform::allTrim(c.name), wantedName);
      });
      SqlLayoutProblem p{
          SqlLayoutProblem::Kind::Missing, std::string(name), wantedName, {}, field(column, 7), {}, 0};
      if (held == table.aStruc.end()) {
        out.push_back(std::move(p));
        continue;
      }
      if (keeps(wantedForm(column), formOf(held->type, numberOf(held->size), numberOf(held->decimals))))
        continue;
      p.kind = SqlLayoutProblem::Kind::Column;
      p.held = typeText(*held);
      out.push_back(std::move(p));
    }
  }
  return out;
}

// ---- MySQL family: every table, column and key in two questions.

struct HeldColumn {
  std::string name;
  std::string dataType;    // "decimal"
  std::string columnType;  // "decimal(6,2) unsigned"
  std::string collation;   // empty for a column without one
  std::string extra;       // "auto_increment", "VIRTUAL GENERATED" ...
  int length = -1, precision = -1, scale = -1;
  bool nullable = true;
  bool hasDefault = false;

  bool generated() const {
    const std::string e = platform::upper(extra);
    return e.find("GENERATED") != std::string::npos || e.find("VIRTUAL") != std::string::npos ||
           e.find("PERSISTENT") != std::string::npos;
  }
  bool counted() const { return platform::upper(extra).find("AUTO_INCREMENT") != std::string::npos; }
  bool isUnsigned() const { return platform::lower(columnType).find("unsigned") != std::string::npos; }
  Form form() const {
    const Form f = formOf(dataType, 0, 0);
    return formOf(dataType, f.kind == Kind::Text ? length : precision, scale);
  }
  // As the database names it, without the display width of a whole number.
  std::string typeText() const {
    if (form().kind == Kind::Whole) return platform::lower(dataType) + (isUnsigned() ? " unsigned" : "");
    return platform::lower(columnType);
  }
};

struct HeldKey {
  bool unique = false;
  std::vector<std::string>
      columns;  // lower case; a column indexed by a prefix only with its length: "ordnumb(8)"
};

struct HeldTable {
  bool base = true;
  std::string engine;
  bool transactional = true;
  std::vector<HeldColumn> columns;
  std::map<std::string, HeldKey> keys;  // by the key's name as the database has it

  const HeldColumn* column(std::string_view name) const {
    for (const HeldColumn& c : columns)
      if (platform::equalsNoCase(c.name, name)) return &c;
    return nullptr;
  }
};

std::string textOf(const data::RecordValue& v) { return v.isText() ? platform::allTrim(v.text()) : ""; }

// The tables by lower-case name; nullopt when the catalogue did not answer.
std::optional<std::map<std::string, HeldTable>> heldTables(
    const std::shared_ptr<data::SQL_Connection>& conn) {
  const std::string names = quotedList(kTables.size());
  data::SqlCursor c(
      conn,
      "SELECT LOWER(c.TABLE_NAME), c.COLUMN_NAME, c.DATA_TYPE, c.COLUMN_TYPE, "
      "c.CHARACTER_MAXIMUM_LENGTH, c.NUMERIC_PRECISION, c.NUMERIC_SCALE, c.IS_NULLABLE, "
      "CASE WHEN c.COLUMN_DEFAULT IS NULL THEN 'N' ELSE 'Y' END, c.EXTRA, c.COLLATION_NAME, "
      "t.TABLE_TYPE, t.ENGINE, COALESCE(e.TRANSACTIONS, 'NO') FROM information_schema.COLUMNS c "
      "JOIN information_schema.TABLES t ON t.TABLE_SCHEMA = c.TABLE_SCHEMA AND t.TABLE_NAME = "
      "c.TABLE_NAME LEFT JOIN information_schema.ENGINES e ON e.ENGINE = t.ENGINE WHERE "
      "c.TABLE_SCHEMA = DATABASE() AND LOWER(c.TABLE_NAME) IN (" +
          names + ") ORDER BY c.TABLE_NAME, c.ORDINAL_POSITION");
  if (c.execute() != 1) return std::nullopt;
  std::map<std::string, HeldTable> tables;
  for (; !c.eof(); c.skip(1)) {
    const data::RecordRow& row = c.row();
    if (row.size() < 14 || !row[0].isText()) continue;
    HeldTable& t = tables[textOf(row[0])];
    t.base = platform::upper(textOf(row[11])) == "BASE TABLE";
    t.engine = textOf(row[12]);
    t.transactional = !t.base || platform::upper(textOf(row[13])) == "YES";
    HeldColumn h;
    h.name = textOf(row[1]);
    h.dataType = textOf(row[2]);
    h.columnType = textOf(row[3]);
    h.length = numberOf(row[4]);
    h.precision = numberOf(row[5]);
    h.scale = numberOf(row[6]);
    h.nullable = platform::upper(textOf(row[7])) != "NO";
    h.hasDefault = textOf(row[8]) == "Y";
    h.extra = textOf(row[9]);
    h.collation = textOf(row[10]);
    t.columns.push_back(std::move(h));
  }
  data::SqlCursor k(
      conn,
      "SELECT LOWER(TABLE_NAME), INDEX_NAME, NON_UNIQUE, LOWER(COLUMN_NAME), SUB_PART FROM "
      "information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND LOWER(TABLE_NAME) IN (" +
          names + ") ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX");
  if (k.execute() != 1) return std::nullopt;
  for (; !k.eof(); k.skip(1)) {
    const data::RecordRow& row = k.row();
    if (row.size() < 5 || !row[0].isText()) continue;
    const auto t = tables.find(textOf(row[0]));
    if (t == tables.end()) continue;
    HeldKey& key = t->second.keys[textOf(row[1])];
    key.unique = numberOf(row[2]) == 0 || textOf(row[2]) == "0";
    key.columns.push_back(textOf(row[3]) +
                          (row[4].isNil() ? "" : "(" + std::to_string(numberOf(row[4])) + ")"));
  }
  return tables;
}

std::vector<std::string> primaryKey(const TableEntry& entry) {
  std::vector<std::string> out;
  for (const auto& index : entry.indexes)
    if (!index.empty() && field(index.front(), 1) == "PRIMARY")
      for (const FieldList& key : index) out.push_back(field(key, 3));
  return out;
}

std::string joinedNames(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

bool holds(const HeldKey& key, const std::string& column) {
  return std::find(key.columns.begin(), key.columns.end(), platform::lower(column)) != key.columns.end();
}

// The save finds a row by the table's key, and takes a taken key for a
// taken order number: a unique key over exactly those columns must be there,
// and no unique key may refuse two rows that differ in them.
void keyProblems(const std::string& name, const TableEntry& entry, const HeldTable& held,
                 std::vector<SqlLayoutProblem>& out) {
  const std::vector<std::string> wanted = primaryKey(entry);
  const std::string wantedText = joinedNames(wanted);
  bool found = wanted.empty(), wider = false;
  const bool components = name.size() >= 15 && name.compare(name.size() - 15, 15, "order_component") == 0;
  for (const auto& heldKey : held.keys) {
    const std::string& keyName = heldKey.first;
    const HeldKey& key = heldKey.second;
    if (!key.unique) continue;
    const bool covers =
        std::all_of(wanted.begin(), wanted.end(), [&](const std::string& w) { return holds(key, w); });
    if (covers && key.columns.size() == wanted.size()) found = true;
    // A key over more columns than the program's finds each row as well:
    // the program writes one row per key of its own.
    if (covers && key.columns.size() > wanted.size()) wider = true;
    // A key over a counted column never meets a row the program writes.
    const bool counted = std::any_of(key.columns.begin(), key.columns.end(), [&](const std::string& c) {
      const HeldColumn* h = held.column(c);
      return h && h->counted();
    });
    // One side of an order carries each component code once.
    const bool perCode = components && holds(key, "OrdNumb") && holds(key, "Side") && holds(key, "CompCode");
    if ((covers && !wanted.empty()) || counted || perCode) continue;
    out.push_back(
        {SqlLayoutProblem::Kind::KeyRefuses, name, {}, joinedNames(key.columns), wantedText, keyName, 0});
  }
  if (!found && wider) {
    // A header whose key does not refuse a taken order number alone: the
    // save looks for the number itself.
    const std::lock_guard lock(widerMutex);
    widerKeys().insert(name);
    return;
  }
  if (!found) out.push_back({SqlLayoutProblem::Kind::KeyMissing, name, {}, {}, wantedText, {}, 0});
}

// The columns the program joins on, each with the table it is joined to
// and that table's column.
struct Join {
  std::string_view table, column, partner;
};
std::vector<Join> joins() {
  std::vector<Join> out;
  for (std::size_t i = 0; i < kSavedTogether; ++i) {
    const std::string_view t = kTables[i];
    const std::string_view family = t.rfind("archive_", 0) == 0 ? "archive_order_header"
                                    : t.rfind("temp_", 0) == 0  ? "temp_order_header"
                                                                : "order_header";
    if (t != family) out.push_back({t, "OrdNumb", family});
  }
  out.push_back({"sales_customer", "CustNumb", "order_header"});
  return out;
}

// Whether the server compares the two columns of a join at all: order
// numbers are digits and blanks, which every collation of a character set
// the server converts between compares alike, so only a join the server
// refuses (an illegal mix) changes the answer.
bool serverJoins(const std::shared_ptr<data::SQL_Connection>& conn, const Join& j) {
  data::SqlCursor c(conn, "SELECT 1 FROM " + std::string(j.table) + " a JOIN " + std::string(j.partner) +
                              " b ON a." + std::string(j.column) + " = b." + std::string(j.column) +
                              " LIMIT 0");
  return c.execute() >= 0;
}

void collationProblems(const std::shared_ptr<data::SQL_Connection>& conn,
                       const std::map<std::string, HeldTable>& tables, std::vector<SqlLayoutProblem>& out) {
  for (const Join& j : joins()) {
    const auto t = tables.find(std::string(j.table)), p = tables.find(std::string(j.partner));
    if (t == tables.end() || p == tables.end()) continue;
    const HeldColumn* a = t->second.column(j.column);
    const HeldColumn* b = p->second.column(j.column);
    if (!a || !b || a->collation.empty() || b->collation.empty()) continue;
    if (platform::equalsNoCase(a->collation, b->collation)) continue;
    // A customer number may hold letters, which another collation compares otherwise.
    if (j.column == "OrdNumb" && serverJoins(conn, j)) continue;
    out.push_back({SqlLayoutProblem::Kind::Collation, std::string(j.table), std::string(j.column),
                   a->collation, b->collation, std::string(j.partner), 0});
  }
}

void columnProblems(const std::string& name, const TableEntry& entry, const HeldTable& held,
                    std::vector<SqlLayoutProblem>& out) {
  using P = SqlLayoutProblem::Kind;
  for (const FieldList& column : entry.columns) {
    const std::string& wantedName = field(column, 2);
    const HeldColumn* h = held.column(wantedName);
    if (!h) {
      out.push_back({P::Missing, name, wantedName, {}, field(column, 7), {}, 0});
      continue;
    }
    const Form wanted = wantedForm(column);
    P kind = P::Column;
    if (!keeps(wanted, h->form()))
      kind = P::Column;
    else if (h->isUnsigned() && (wanted.kind == Kind::Decimal || wanted.kind == Kind::Whole))
      kind = P::Unsigned;
    else if (h->generated())
      kind = P::Generated;
    else
      continue;
    out.push_back({kind, name, wantedName, h->typeText(), field(column, 7), {}, 0});
  }
  // A shop's own column: the program writes no value there.
  for (const HeldColumn& h : held.columns) {
    const bool known = std::any_of(entry.columns.begin(), entry.columns.end(), [&](const FieldList& c) {
      return platform::equalsNoCase(field(c, 2), h.name);
    });
    if (known) continue;
    if (h.generated())
      out.push_back({P::Generated, name, h.name, h.typeText(), {}, {}, 0});
    else if (!h.nullable && !h.hasDefault && !h.counted())
      out.push_back({P::NoValue, name, h.name, h.typeText(), {}, {}, 0});
  }
}

// How many rows the table holds; 0 when it cannot be told.
long rowCount(const std::shared_ptr<data::SQL_Connection>& conn, const std::string& table) {
  data::SqlCursor c(conn, "SELECT COUNT(*) FROM " + table);
  if (c.execute() != 1 || c.eof() || c.row().empty()) return 0;
  return std::max(0, numberOf(c.row()[0]));
}

std::optional<std::vector<SqlLayoutProblem>> catalogueProblems(
    const std::shared_ptr<data::SQL_Connection>& conn, const TableList& schema) {
  const auto tables = heldTables(conn);
  if (!tables) return std::nullopt;
  {
    const std::lock_guard lock(widerMutex);
    widerKeys().clear();
  }
  std::vector<SqlLayoutProblem> out;
  for (std::size_t i = 0; i < kTables.size(); ++i) {
    const std::string name(kTables[i]);
    const TableEntry* entry = entryOf(schema, name);
    const auto held = tables->find(name);
    if (!entry || held == tables->end()) continue;
    columnProblems(name, *entry, held->second, out);
    keyProblems(name, *entry, held->second, out);
    if (i < kSavedTogether && !held->second.transactional)
      out.push_back({SqlLayoutProblem::Kind::NoTransactions, name, {}, held->second.engine, "InnoDB", {}, 0});
  }
  collationProblems(conn, *tables, out);
  // A column missing where orders are stored: how many would have no value.
  std::map<std::string, long> rows;
  for (SqlLayoutProblem& p : out) {
    if (p.kind != SqlLayoutProblem::Kind::Missing || !orderTableSavedTogether(p.table)) continue;
    const auto counted = rows.find(p.table);
    p.rows = counted != rows.end() ? counted->second : (rows[p.table] = rowCount(conn, p.table));
  }
  return out;
}

}  // namespace

bool sqlKeyWiderThanNumber(std::string_view table) {
  const std::lock_guard lock(widerMutex);
  return widerKeys().count(platform::lower(std::string(table))) > 0;
}

bool orderTableSavedTogether(std::string_view table) {
  const std::string name = platform::lower(std::string(table));
  return std::find(kTables.begin(), kTables.begin() + kSavedTogether, name) !=
         kTables.begin() + kSavedTogether;
}

std::vector<std::string> orderTablesSavedTogether() {
  return {kTables.begin(), kTables.begin() + kSavedTogether};
}

bool addedByLaterLayout(std::string_view table, std::string_view column) {
  // The lens values and the item links of a component, added after the
  // first layout; the other order columns every release made.
  static constexpr std::array<std::string_view, 6> kComponent = {"Sphere",    "Cylinder",   "Addition",
                                                                 "GivenLens", "ItemPartOf", "Special"};
  const std::string name = platform::lower(std::string(table));
  if (!orderTableSavedTogether(name)) return true;
  if (name.size() < 15 || name.compare(name.size() - 15, 15, "order_component") != 0) return false;
  return std::any_of(kComponent.begin(), kComponent.end(), [&](std::string_view c) {
    return platform::equalsNoCase(std::string(c), std::string(column));
  });
}

std::vector<SqlLayoutProblem> sqlLayoutProblems(const std::shared_ptr<data::SQL_Connection>& conn) {
  if (!conn || (!conn->isconnected() && !conn->connect())) return {};
  const TableList schema = schemaTables();
  if (conn->cServerType.kind() == data::SqlServer::Mysql) {
    if (auto problems = catalogueProblems(conn, schema)) return std::move(*problems);
    platform::runtimeLog(
        "SQL start: the server's catalogue did not answer; the columns are read table by table");
  }
  return columnProblemsByTable(conn, schema);
}

std::string sqlLayoutProblemWords(const SqlLayoutProblem& p) {
  // The table layout's texts.
  constexpr long kColumnMissing = 98672, kColumnChanges = 98673, kNoTransactions = 98674,
                 kNotConverted = 99000, kKeyMissing = 99001, kKeyRefuses = 99002, kKeyRefusesAny = 99003,
                 kNoValue = 99004, kGenerated = 99005, kCollation = 99006, kMissingStored = 99007,
                 kUnsigned = 99008;
  using Kind = SqlLayoutProblem::Kind;
  switch (p.kind) {
    case Kind::Missing:
      return p.rows > 0 ? config::text(kMissingStored, {p.column, std::to_string(p.rows), p.wanted})
                        : config::text(kColumnMissing, {p.column, p.wanted});
    case Kind::Column:
      return config::text(kColumnChanges, {p.column, p.held, p.wanted});
    case Kind::Unsigned:
      return config::text(kUnsigned, {p.column, p.held, p.wanted});
    case Kind::NoTransactions:
      return p.other.empty() ? config::text(kNoTransactions, {p.held, p.wanted, p.table})
                             : config::text(kNotConverted, {p.held, p.wanted, p.table, p.other});
    case Kind::KeyMissing:
      return config::text(kKeyMissing, {p.wanted, p.table});
    case Kind::KeyRefuses:
      return p.wanted.empty() ? config::text(kKeyRefusesAny, {p.other, p.held, p.table})
                              : config::text(kKeyRefuses, {p.other, p.held, p.wanted, p.table});
    case Kind::NoValue:
      return config::text(kNoValue, {p.column, p.held});
    case Kind::Generated:
      return config::text(kGenerated, {p.column, p.held});
    case Kind::Collation:
      return config::text(kCollation, {p.column, p.held, p.other, p.wanted, p.table});
  }
  return {};
}

namespace {

// What a table's definition is at a moment: its kind, engine and the time
// the server last wrote it (every change of a column, key, collation or
// engine, and a table put in its place, writes it anew). Settled once that
// time is a second past, so that a change later in the same second, which
// keeps the time, cannot pass for none.
struct TableMark {
  std::string kind, engine;
  double written = -1;
  bool settled = false;
  bool operator==(const TableMark& o) const {
    return kind == o.kind && engine == o.engine && written == o.written;
  }
};
using Marks = std::map<std::string, TableMark>;  // by lower-case name

// The marks as the start's check left them, for the database it checked.
std::mutex markMutex;
std::optional<std::pair<std::string, Marks>>& keptMarks() {
  static std::optional<std::pair<std::string, Marks>> marks;
  return marks;
}

std::string databaseOf(const data::SQL_Connection& conn) { return conn.cSection + "\n" + conn.cDatabase; }

// The tables' marks, each asked by its exact name, so the server looks at
// those tables alone, and whole whatever the server limits a joined text to.
// hold: the statement reads the tables too, so an open transaction holds
// them (the server's metadata lock): their layout stays as seen until the
// transaction ends. settled: whether each mark is a second old, asked only
// where the marks are kept (a save's look compares with kept ones alone).
// nullopt when the server did not answer (a table gone).
std::optional<Marks> tableMarks(const std::shared_ptr<data::SQL_Connection>& conn,
                                const std::vector<std::string>& tables, bool hold, bool settled) {
  if (!conn || conn->cServerType.kind() != data::SqlServer::Mysql || tables.empty()) return std::nullopt;
  std::string sql, held;
  std::vector<data::RecordValue> names;
  for (const std::string& table : tables) {
    // A name that is no plain word is named in no statement of the program's.
    if (table.empty() ||
        !std::all_of(table.begin(), table.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
      return std::nullopt;
    sql += sql.empty() ? "" : " UNION ALL ";
    sql += "SELECT TABLE_NAME, TABLE_TYPE, ENGINE, UNIX_TIMESTAMP(CREATE_TIME)";
    sql += settled ? ", CREATE_TIME < NOW() - INTERVAL 1 SECOND" : "";
    sql += " FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?";
    held += std::string(held.empty() ? "" : ", ") + "`" + table + "`";
    names.emplace_back(table);
  }
  // One read of every table takes them all as the statement opens.
  if (hold) sql += " AND NOT EXISTS (SELECT 1 FROM " + held + " WHERE 1 = 0)";
  data::SqlCursor c(conn, sql, false, data::keptStatement(*conn, sql));
  if (c.execute(names) != 1) return std::nullopt;
  Marks marks;
  const std::size_t columns = settled ? 5 : 4;
  for (; !c.eof(); c.skip(1)) {
    const data::RecordRow& row = c.row();
    if (row.size() < columns || !row[0].isText()) continue;
    TableMark& m = marks[platform::lower(textOf(row[0]))];
    m.kind = textOf(row[1]);
    m.engine = textOf(row[2]);
    m.written = row[3].isNumber() ? row[3].number() : -1;
    if (settled)
      m.settled = row[4].isNumber() ? row[4].number() != 0 : row[4].isLogical() && row[4].logical();
  }
  return marks;
}

std::vector<std::string> allTables() { return {kTables.begin(), kTables.end()}; }

// The tables as the start's marks have them, settled.
bool asMarked(const data::SQL_Connection& conn, const std::vector<std::string>& tables, const Marks& now) {
  const std::lock_guard lock(markMutex);
  if (!keptMarks() || keptMarks()->first != databaseOf(conn)) return false;
  return std::all_of(tables.begin(), tables.end(), [&](const std::string& t) {
    const std::string name = platform::lower(t);
    const auto kept = keptMarks()->second.find(name);
    const auto seen = now.find(name);
    return kept != keptMarks()->second.end() && seen != now.end() && kept->second.settled &&
           kept->second == seen->second;
  });
}

bool watched(const data::SQL_Connection& conn) {
  const std::lock_guard lock(markMutex);
  return keptMarks() && keptMarks()->first == databaseOf(conn);
}

// Where a mark differs: every problem, asked whole; none found, the tables
// as they are now are the marks (read before the check, so a change after
// it differs again).
std::vector<SqlLayoutProblem> askedWhole(const std::shared_ptr<data::SQL_Connection>& conn) {
  const std::optional<Marks> before = tableMarks(conn, allTables(), false, true);
  std::vector<SqlLayoutProblem> problems = sqlLayoutProblems(conn);
  if (problems.empty() && before) {
    const std::lock_guard lock(markMutex);
    keptMarks() = std::pair{databaseOf(*conn), *before};
  }
  return problems;
}

std::vector<SqlLayoutProblem> changedSinceStart(const std::shared_ptr<data::SQL_Connection>& conn,
                                                const std::vector<std::string>& tables, bool hold) {
  if (!conn || !watched(*conn)) return {};
  const std::optional<Marks> now = tableMarks(conn, tables, hold, false);
  if (now && asMarked(*conn, tables, *now)) return {};
  return askedWhole(conn);
}

std::string inWords(const std::vector<SqlLayoutProblem>& problems, long text) {
  std::string words;
  for (const SqlLayoutProblem& p : problems)
    words += (words.empty() ? "" : "\r\n") + config::text(text, {p.table, sqlLayoutProblemWords(p)});
  return words;
}

}  // namespace

void noteSqlLayoutChecked(const std::shared_ptr<data::SQL_Connection>& conn) {
  const std::optional<Marks> marks = conn ? tableMarks(conn, allTables(), false, true) : std::nullopt;
  const std::lock_guard lock(markMutex);
  if (marks)
    keptMarks() = std::pair{databaseOf(*conn), *marks};
  else
    keptMarks().reset();
}

bool sqlLayoutWatched(const std::shared_ptr<data::SQL_Connection>& conn) { return conn && watched(*conn); }

std::vector<SqlLayoutProblem> sqlLayoutChangedSinceStart(const std::shared_ptr<data::SQL_Connection>& conn) {
  return changedSinceStart(conn, allTables(), false);
}

std::string sqlLayoutChangedWords(const std::shared_ptr<data::SQL_Connection>& conn, long text) {
  return inWords(sqlLayoutChangedSinceStart(conn), text);
}

std::string sqlLayoutChangedWords(const std::shared_ptr<data::SQL_Connection>& conn, long text,
                                  const std::vector<std::string>& tables, bool hold) {
  return inWords(changedSinceStart(conn, tables, hold), text);
}

std::vector<SqlEngineChange> makeTransactional(const std::shared_ptr<data::SQL_Connection>& conn,
                                               std::vector<SqlLayoutProblem>& problems) {
  std::vector<SqlEngineChange> changed;
  if (!conn) return changed;
  for (auto p = problems.begin(); p != problems.end();) {
    if (p->kind != SqlLayoutProblem::Kind::NoTransactions || !orderTableSavedTogether(p->table)) {
      ++p;
      continue;
    }
    // The server copies every row into the new table, or changes nothing.
    data::SQL_Select alter(conn);
    const long rc = alter.executeStmt("ALTER TABLE " + p->table + " ENGINE=InnoDB", false);
    data::SqlCursor engine(conn,
                           "SELECT COALESCE(e.TRANSACTIONS, 'NO') FROM information_schema.TABLES t LEFT JOIN "
                           "information_schema.ENGINES e ON e.ENGINE = t.ENGINE WHERE t.TABLE_SCHEMA = "
                           "DATABASE() AND LOWER(t.TABLE_NAME) = '" +
                               p->table + "'");
    const bool now = engine.execute() == 1 && !engine.eof() && !engine.row().empty() &&
                     platform::upper(textOf(engine.row()[0])) == "YES";
    if ((rc == 0 || rc == -1) && now) {
      changed.push_back({p->table, p->held, rowCount(conn, p->table)});
      p = problems.erase(p);
      continue;
    }
    // The server's own words, after the driver's marks ("... [driver][server]").
    std::string why = alter.cErrorText;
    if (const auto mark = why.rfind(']'); mark != std::string::npos) why = why.substr(mark + 1);
    why = platform::allTrim(why);
    p->other = !why.empty() ? data::maskSecrets(why) : std::string("the server kept the engine ") + p->held;
    ++p;
  }
  return changed;
}

}  // namespace orv::tables
