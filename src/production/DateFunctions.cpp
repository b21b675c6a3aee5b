#include "production/DateFunctions.h"

#include <cmath>

#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/Number.h"

namespace orv::production {
namespace {

using platform::Date;

Date firstOfMonth(Date d) { return Date::fromYmd(d.year(), d.month(), 1); }

Date lastOfMonth(Date d) {
  const bool december = d.month() == 12;
  return Date::fromYmd(december ? d.year() + 1 : d.year(), december ? 1 : d.month() + 1, 1) - 1;
}

}  // namespace

std::string GENERATEDATE(std::string_view token) {
  const Date today = platform::today();
  if (token == "FDOM") return firstOfMonth(today).dtos();
  if (token == "LDOM") return lastOfMonth(today).dtos();
  if (token == "FDOM-1D") return firstOfMonth(today - 1).dtos();
  if (token == "LDOM-1D") return lastOfMonth(today - 1).dtos();
  if (token.substr(0, 3) == "TDY") {
    // The fourth character is skipped whatever it is: TDY-7 and TDY+7 both go back.
    const double n = std::trunc(platform::leadingNumber(token.size() > 4 ? token.substr(4) : ""));
    // Beyond the calendar's years there is no date to give.
    if (std::fabs(n) > 3'700'000) return std::string(token);
    const Date d = today - static_cast<int>(n);
    return d.empty() ? std::string(token) : d.dtos();
  }
  return std::string(token);
}

}  // namespace orv::production
