/*
 * Describes the session table's columns and translates values between the program and the column
 * types a table may use. heldBySql and heldByDbf reduce a real column to a form and a width, keeps
 * judges these against what the program needs, and written and read convert the values on their
 * way in and out. A form newly accepted in keeps must also be handled in written and read.
 */
#include "app/startup/SessionColumns.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/Text.h"

namespace orv::app::session {

using data::RecordDate;
using data::RecordValue;

// Built once at first use and not changed afterwards, so the pointers column() hands out stay
// valid. Names must be in lower case here, because column() lowers only the name it is asked for.
// Dates have width 0, as keeps() looks at their form alone.
const std::vector<Column>& columns() {
  static const std::vector<Column> kColumns = {
      {"program", Use::Text, 20},    {"user", Use::Text, 20},       {"online", Use::Code, 1},
      {"exclusiv", Use::Code, 1},    {"logindate", Use::Date, 0},   {"logintime", Use::Clock, 8},
      {"checkdate", Use::Date, 0},   {"checktime", Use::Clock, 8},  {"checksec", Use::Seconds, 5},
      {"compname", Use::Text, 40},   {"logoffdate", Use::Date, 0},  {"logofftime", Use::Clock, 8},
      {"canceldate", Use::Date, 0},  {"canceltime", Use::Clock, 8}, {"canceltype", Use::Code, 10},
      {"canceluser", Use::Text, 20}, {"service", Use::Code, 20},    {"updatesec", Use::Seconds, 5},
  };
  return kColumns;
}

const Column* column(std::string_view name) {
  const std::string lower = platform::lower(name);
  for (const Column& c : columns())
    if (c.name == lower) return &c;
  return nullptr;
}

std::optional<Held> heldBySql(const data::SqlColumn& c) {
  // The type's own name: "int unsigned", "varchar(20)" and "timestamp(6)" go by their first word.
  std::string type = platform::upper(platform::allTrim(c.type));
  // A mark that is not found gives npos, so the smaller position wins and a plain name stays
  // whole: "DOUBLE PRECISION" becomes "DOUBLE", "DATE" stays "DATE".
  type = type.substr(0, std::min(type.find('('), type.find(' ')));
  // -1 stands for a size the database does not tell; keeps() takes a negative width as no limit.
  const int size = c.size.isNumber() ? static_cast<int>(c.size.number()) : -1;
  const int decimals = c.decimals.isNumber() ? static_cast<int>(c.decimals.number()) : 0;
  const auto among = [&](std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), type) != names.end();
  };
  if (among({"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "VARCHAR2", "NVARCHAR2", "CHARACTER"}))
    return Held{Form::Text, size};
  if (among({"TEXT", "TINYTEXT", "MEDIUMTEXT", "LONGTEXT", "NTEXT", "CLOB", "NCLOB", "MEMO", "LONGCHAR"}))
    return Held{Form::Text, size > 0 ? size : -1};
  if (among({"DATE", "DATETIME", "DATETIME2", "SMALLDATETIME", "TIMESTAMP"})) return Held{Form::Date};
  if (type == "TIME") return Held{Form::Time};
  // Digits each whole-number type holds in full.
  static constexpr std::array<std::pair<std::string_view, int>, 6> kWhole = {
      {{"TINYINT", 2}, {"SMALLINT", 4}, {"MEDIUMINT", 6}, {"INT", 9}, {"INTEGER", 9}, {"BIGINT", 18}}};
  // SMALLINT counts as 4 digits because it ends at 32767, so it is refused for seconds, which
  // reach 86399 and need 5. MEDIUMINT with 6 is accepted.
  for (const auto& [name, digits] : kWhole)
    if (type == name) return Held{Form::Number, digits};
  // Only the digits before the point count: DECIMAL(8,2) leaves 6, enough for seconds, while
  // DECIMAL(6,2) leaves 4 and is too narrow.
  if (among({"DECIMAL", "DEC", "NUMERIC", "NUMBER"}))
    return Held{Form::Number, size < 0 ? -1 : size - decimals};
  if (among({"FLOAT", "REAL", "BINARY_FLOAT"})) return Held{Form::Number, 6};
  if (among({"DOUBLE", "BINARY_DOUBLE"})) return Held{Form::Number, 15};
  return std::nullopt;
}

std::optional<Held> heldByDbf(const platform::dbf::FieldInfo& f) {
  switch (f.type) {
    case 'C':
      return Held{Form::Text, f.length};
    case 'N':
    case 'F':
      // The decimal point takes a place of its own: length 8 with 2 decimals leaves 8 - 3 = 5
      // digits, just enough for seconds.
      return Held{Form::Number, f.length - (f.decimals > 0 ? f.decimals + 1 : 0)};
    case 'D':
      return Held{Form::Date};
    default:
      return std::nullopt;
  }
}

bool keeps(const Column& c, const Held& held) {
  const bool wide = held.width < 0 || held.width >= c.width;
  switch (c.use) {
    case Use::Text:
    case Use::Code:
      return held.form == Form::Text && wide;
    case Use::Date:
      return held.form == Form::Date;
    case Use::Clock:
      return held.form == Form::Time || (held.form == Form::Text && wide);
    case Use::Seconds:
      return (held.form == Form::Number || held.form == Form::Text) && wide;
  }
  return false;
}

RecordValue written(const Column& c, Form form, const RecordValue& value) {
  // Seconds in a text column are its digits, as read() takes them back.
  if (c.use == Use::Seconds && form == Form::Text && value.isNumber())
    return RecordValue(data::numberPlain(value.number()));
  return value;
}

RecordValue read(const Column& c, const RecordValue& stored) {
  switch (c.use) {
    case Use::Text:
      return RecordValue(stored.isText() ? platform::trimRight(stored.text()) : std::string());
    case Use::Code:
      return RecordValue(stored.isText() ? platform::allTrim(stored.text()) : std::string());
    case Use::Clock:
      // A time column may come with fractions of a second.
      return RecordValue(stored.isText() ? platform::allTrim(stored.text()).substr(0, 8) : std::string());
    case Use::Seconds:
      if (stored.isNumber()) return stored;
      // The text " 300 " reads as 300; a value that is neither number nor text reads as 0.
      return RecordValue(stored.isText() ? data::leadingNumber(platform::allTrim(stored.text())) : 0.0);
    case Use::Date:
      if (stored.isDate()) return stored;
      if (stored.isText()) {
        // "yyyy-mm-dd", with a time of day after it where the column is a timestamp.
        const std::string& s = stored.text();
        // Only the length and the two dashes are checked: "2031-04-09 08:00:00" passes "20310409"
        // on. Text of another shape ends as the empty date below.
        if (s.size() >= 10 && s[4] == '-' && s[7] == '-')
          return RecordValue(RecordDate::fromDigits(s.substr(0, 4) + s.substr(5, 2) + s.substr(8, 2)));
      }
      return RecordValue(RecordDate{});
  }
  return stored;
}

}  // namespace orv::app::session
