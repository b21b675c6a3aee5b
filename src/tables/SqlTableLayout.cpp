#include "tables/SqlTableLayout.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Update.h"
#include "data/sql/SqlCursor.h"
#include "platform/NoCase.h"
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
  return {Kind::Other};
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

// The order tables whose engine takes nothing back.
std::vector<SqlLayoutProblem> engineProblems(const std::shared_ptr<data::SQL_Connection>& conn) {
  std::vector<SqlLayoutProblem> out;
  if (conn->cServerType.kind() != data::SqlServer::Mysql) return out;
  std::string names;
  for (std::size_t i = 0; i < kSavedTogether; ++i)
    names += std::string(i ? ", '" : "'") + kTables[i].data() + "'";
  data::SqlCursor c(conn,
                    "SELECT t.TABLE_NAME, t.ENGINE FROM information_schema.TABLES t LEFT JOIN "
                    "information_schema.ENGINES e ON e.ENGINE = t.ENGINE WHERE t.TABLE_SCHEMA = DATABASE() "
                    "AND t.TABLE_TYPE = 'BASE TABLE' AND LOWER(t.TABLE_NAME) IN (" +
                        names + ") AND COALESCE(e.TRANSACTIONS, 'NO') <> 'YES'");
  if (c.execute() != 1) return out;
  for (; !c.eof(); c.skip(1)) {
    const data::RecordRow& row = c.row();
    if (row.size() < 2 || !row[0].isText()) continue;
    SqlLayoutProblem p;
    p.kind = SqlLayoutProblem::Kind::NoTransactions;
    p.table = platform::lower(platform::allTrim(row[0].text()));
    p.held = row[1].isText() ? platform::allTrim(row[1].text()) : std::string();
    p.wanted = "InnoDB";
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace

std::vector<SqlLayoutProblem> sqlLayoutProblems(const std::shared_ptr<data::SQL_Connection>& conn) {
  std::vector<SqlLayoutProblem> out;
  if (!conn || (!conn->isconnected() && !conn->connect())) return out;
  const TableList schema = schemaTables();
  for (const std::string_view name : kTables) {
    const auto entry = std::find_if(schema.begin(), schema.end(),
                                    [&](const TableEntry& t) { return platform::lower(t.name) == name; });
    if (entry == schema.end()) continue;
    const data::SQL_Update table(std::string(name), conn);
    if (table.aStruc.empty()) continue;
    for (const FieldList& column : entry->columns) {
      const std::string& wantedName = field(column, 2);
      const auto held = std::find_if(table.aStruc.begin(), table.aStruc.end(), [&](const data::SqlColumn& c) {
        return platform::equalsNoCase(platform::allTrim(c.name), wantedName);
      });
      SqlLayoutProblem p{
          SqlLayoutProblem::Kind::Missing, std::string(name), wantedName, {}, field(column, 7)};
      if (held == table.aStruc.end()) {
        out.push_back(std::move(p));
        continue;
      }
      // A decimal's size is its precision, a text's its length.
      const std::string& size = field(column, 4).empty() ? field(column, 5) : field(column, 4);
      const Form wanted = formOf(field(column, 3), static_cast<int>(data::leadingNumber(size)),
                                 static_cast<int>(data::leadingNumber(field(column, 6))));
      if (keeps(wanted, formOf(held->type, numberOf(held->size), numberOf(held->decimals)))) continue;
      p.kind = SqlLayoutProblem::Kind::Column;
      p.held = typeText(*held);
      out.push_back(std::move(p));
    }
  }
  for (SqlLayoutProblem& p : engineProblems(conn)) out.push_back(std::move(p));
  return out;
}

}  // namespace orv::tables
