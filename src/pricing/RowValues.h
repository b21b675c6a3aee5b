#pragma once
// Columns of a fetched row by position (from 1), as the price-record
// readers take them: text, number or date; NULL and a missing column as nothing.
#include <string>

#include "data/RecordValue.h"
#include "data/ValueConvert.h"
#include "platform/Date.h"

namespace orv::pricing::rowvalues {

using data::RecordRow;
using data::RecordValue;

// Column n (from 1) of a row: text, number or date; NULL and a missing
// column as nothing.
inline const RecordValue& col(const RecordRow& r, std::size_t n) {
  static const RecordValue none;
  return n >= 1 && n <= r.size() ? r[n - 1] : none;
}
inline std::string text(const RecordRow& r, std::size_t n) {
  const RecordValue& v = col(r, n);
  if (v.isText()) return v.text();
  if (v.isNumber()) return data::numberPlain(v.number());
  return {};
}
inline double number(const RecordRow& r, std::size_t n) {
  const RecordValue& v = col(r, n);
  return v.isNumber() ? v.number() : data::leadingNumber(v.text());
}
inline platform::Date date(const RecordRow& r, std::size_t n) {
  const RecordValue& v = col(r, n);
  if (v.isDate()) return data::toDate(v.date());
  // A server that returns dates as text: "yyyy-mm-dd".
  const std::string t = v.text();
  if (t.size() >= 10 && t[4] == '-' && t[7] == '-')
    return platform::Date::fromDtos(t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2));
  return {};
}

}  // namespace orv::pricing::rowvalues
