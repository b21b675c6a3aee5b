/*
 * Decides whether a target may take one more order on a date's weekday, from the LIMITPERWEEKDAY
 * lists that name the target. Orders already entered are counted only when the limit found is
 * above 0.
 */
#include "order/routing/RoutingDayLimit.h"

#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Pub.h"

namespace orv::order::routing {

bool checkRoutingEntryDayLimit(const RoutingQuery& query, const std::string& target, platform::Date date) {
  const auto& ini = pub().oLensIni;
  if (!ini) return true;
  const std::vector<std::vector<std::string>> lists =
      ini->getComponentArray("ROUTING", "LIMITPERWEEKDAY", ";", 2);
  if (lists.empty()) return true;

  std::string day = weekdayName(date);
  // -1 means that no list names the target. A named target starts at 0 instead, so it is refused
  // on a day its list leaves out.
  double limit = -1;
  for (const std::vector<std::string>& list : lists) {
    if (list.empty() || list[0] != target) continue;
    limit = 0;
    // Entries are read by position: day name, one separating character,
    // then a limit or the name of the day whose limit applies.
    for (size_t i = 1; i < list.size(); ++i) {
      const std::string& e = list[i];
      if (e.size() >= 7 && e.compare(0, 3, day) == 0 && isWeekdayName(std::string_view(e).substr(4, 3)))
        day = e.substr(4, 3);
    }
    // A second pass, because the day referred to may stand before the reference: with day Sat,
    // "Fri=20;Sat=Fri" first turns day into Fri, then finds 20.
    for (size_t i = 1; i < list.size(); ++i) {
      const std::string& e = list[i];
      if (e.size() >= 3 && e.compare(0, 3, day) == 0)
        limit = e.size() > 4 ? platform::leadingNumber(std::string_view(e).substr(4)) : 0;
    }
  }
  if (limit == -1) return true;
  if (limit > 0 && query) {
    const std::optional<double> count = countTargetDay(query, date, target);
    // A limit of 20 passes with 19 counted and refuses with 20.
    if (count && limit > *count) return true;
  }
  return false;
}

}  // namespace orv::order::routing
