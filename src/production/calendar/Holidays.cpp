/*
 * Turns a holiday list into sorted date serials once, at construction, so that isWorkday can
 * answer by binary search; without a filled first row it tests for the weekend instead.
 */
#include "production/calendar/Holidays.h"

#include <algorithm>

namespace orv::production::calendar {

using platform::Date;

namespace {

void addIfDate(std::vector<std::int32_t>& closed, const std::string& text) {
  const Date d = Date::fromDtos(text);
  // Only the exact text matches a date: "2024011" or " 20240101" name none.
  if (!d.empty() && d.dtos() == text) closed.push_back(d.serial());
}

}  // namespace

Holidays::Holidays(const platform::Array& rows) {
  if (rows.empty() || rows.front().isEmpty()) return;
  // From here on weekends are ordinary working days unless listed, even when no row yields a date.
  weekendOnly_ = false;
  for (const platform::Value& row : rows) {
    if (!row.isArray() || row.array()->empty()) continue;
    const platform::Value& first = row.array()->front();
    if (first.isText()) addIfDate(closed_, first.text());
  }
  // binary_search in isWorkday needs this order; duplicates do no harm.
  std::sort(closed_.begin(), closed_.end());
}

Holidays Holidays::fromTexts(const std::vector<std::string>& yyyymmdd) {
  Holidays h;
  if (yyyymmdd.empty() || yyyymmdd.front().empty()) return h;
  h.weekendOnly_ = false;
  for (const std::string& t : yyyymmdd) addIfDate(h.closed_, t);
  std::sort(h.closed_.begin(), h.closed_.end());
  return h;
}

bool Holidays::isWorkday(Date d) const {
  if (weekendOnly_) {
    // dow counts from 1 for Sunday to 7 for Saturday.
    const int dow = d.dow();
    return dow != 1 && dow != 7;
  }
  return !std::binary_search(closed_.begin(), closed_.end(), d.serial());
}

}  // namespace orv::production::calendar
