/*
 * Builds and runs the count of a target's orders for one date, and holds the weekday, list and
 * number helpers of the rules. The count goes through a query function, so countTargetDay needs no
 * statement object of its own.
 */
#include "order/routing/RoutingSupport.h"

#include <algorithm>
#include <array>

#include "data/sql/SQL_Select.h"
#include "data/sql/SqlDialect.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::order::routing {

RoutingQuery queryThrough(data::SQL_Select& select) {
  return [&select](const std::string& statement, const std::vector<data::RecordValue>& params) {
    return select.fetchArray(statement, 0, false, false, params);
  };
}

CountStatement targetDayCountStatement(platform::Date date, const std::string& target) {
  CountStatement s;
  s.text = "SELECT COUNT(OrdNumb) FROM order_header WHERE EntryDate = " + data::CTODSQL(date.dtos()) +
           " AND OrdNumb IN(SELECT OrdNumb FROM production_data WHERE ExtInterface=?)";
  s.params.emplace_back(target);
  return s;
}

std::optional<double> countTargetDay(const RoutingQuery& query, platform::Date date,
                                     const std::string& target) {
  const CountStatement s = targetDayCountStatement(date, target);
  const data::RecordRows rows = query(s.text, s.params);
  // No row gives no count, which a caller can tell from a count of 0; a row without columns counts
  // as 0.
  if (rows.empty()) return std::nullopt;
  if (rows.front().empty()) return 0.0;
  const data::RecordValue& v = rows.front().front();
  // A count delivered as text is read by its leading number.
  return v.isNumber() ? v.number() : platform::leadingNumber(v.text());
}

namespace {
// Sunday comes first because weekdayName turns day 1 into index 0.
constexpr std::array<std::string_view, 7> kDays = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
}

std::string weekdayName(platform::Date date) {
  const int d = date.dow();
  // Day 2 reads kDays[1], "MON"; a day outside 1 to 7 gives an empty text instead of reading past
  // the array.
  return d >= 1 && d <= 7 ? std::string(kDays[d - 1]) : std::string();
}

bool isWeekdayName(std::string_view text) {
  return std::find(kDays.begin(), kDays.end(), text) != kDays.end();
}

bool inList(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::string decimalText(double value) { return platform::allTrim(platform::numberToText(value)); }

}  // namespace orv::order::routing
