#include "data/ValueConvert.h"

#include "platform/Date.h"

namespace orv {

platform::Value toValue(const SqlValue& v) {
  if (v.isText()) return platform::Value(v.text());
  if (v.isNumber()) return platform::Value(v.number());
  if (v.isLogical()) return platform::Value(v.logical());
  if (v.isDate()) {
    SqlDate d = v.date();
    return platform::Value(d.blank() ? platform::Date() : platform::Date::fromYmd(d.year, d.month, d.day));
  }
  return {};
}

SqlValue toSqlValue(const platform::Value& v) {
  if (v.isText()) return SqlValue(v.text());
  if (v.isNumber()) return SqlValue(v.number());
  if (v.isLogical()) return SqlValue(v.logical());
  if (v.isDate()) {
    platform::Date d = v.date();
    return d.empty() ? SqlValue(SqlDate{}) : SqlValue(SqlDate::make(d.year(), d.month(), d.day()));
  }
  return {};
}

}  // namespace orv
