#pragma once
// What the routing functions share: the log they report to, the query that
// counts a target's jobs of one day, and the small text rules of the rules.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/RecordValue.h"
#include "platform/Date.h"

namespace orv::data {
class SQL_Select;
}

namespace orv::order::routing {

// Receives outcome lines at level 3 and detail lines at level 5.
class RoutingLog {
 public:
  virtual ~RoutingLog() = default;
  virtual void Log(const std::string& text, int level) = 0;
};

// Runs one select with its bound values and gives its rows; no row when the
// statement fails. An empty function stands for "no statement object".
using RoutingQuery = std::function<data::RecordRows(const std::string& statement,
                                                    const std::vector<data::RecordValue>& params)>;

// The query through a statement object the caller keeps alive.
RoutingQuery queryThrough(data::SQL_Select& select);

// Orders entered on the date whose production goes to the target. The
// target is a settings value: it is bound, never spliced into the text.
struct CountStatement {
  std::string text;
  std::vector<data::RecordValue> params;
};
CountStatement targetDayCountStatement(platform::Date date, const std::string& target);

// The count of the first row, or nothing when the answer has no row.
std::optional<double> countTargetDay(const RoutingQuery& query, platform::Date date,
                                     const std::string& target);

// "MON" ... "SUN"; empty for the empty date.
std::string weekdayName(platform::Date date);
bool isWeekdayName(std::string_view text);

// Exact text equality with one of the entries.
bool inList(const std::vector<std::string>& list, std::string_view value);

// A number as decimal text without padding ("1", "-2.5").
std::string decimalText(double value);

}  // namespace orv::order::routing
