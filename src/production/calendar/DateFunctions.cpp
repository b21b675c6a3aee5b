/*
 * Computes working-day, time-of-day and date-text results from the arguments, and from today's
 * date where a token or a check needs it. nextWorkDay and calcTimeDiff ask a Holidays object which
 * days count; NEXTWORKDAY and CALCTIMEDIFF build that object from a runtime array and pass on.
 * GETTIMESHIFT and CHECKDATE hand results back through reference parameters. No state is kept
 * between calls.
 */
#include "production/calendar/DateFunctions.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/Clock.h"
#include "platform/Number.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::production::calendar {
namespace {

using platform::Date;

Date firstOfMonth(Date d) { return Date::fromYmd(d.year(), d.month(), 1); }

// Steps back one day from the first of the following month, so month lengths and leap years need
// no table.
Date lastOfMonth(Date d) {
  const bool december = d.month() == 12;
  return Date::fromYmd(december ? d.year() + 1 : d.year(), december ? 1 : d.month() + 1, 1) - 1;
}

int numberIn(std::string_view text, std::size_t pos, std::size_t len) {
  // substr throws when the position lies beyond the end, so a text without that part counts as 0
  // here.
  if (pos >= text.size()) return 0;
  return static_cast<int>(platform::leadingNumber(text.substr(pos, len)));
}

std::string twoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

// Reads fixed positions, so the hour needs two characters: "07:30" gives 7 * 60 + 30 = 450.
int minutesOfTime(std::string_view time) { return numberIn(time, 0, 2) * 60 + numberIn(time, 3, 2); }

// Non-working days are stepped over without using up the count. With closed weekends, Friday plus
// 1 spends the day on Friday and slides over Saturday and Sunday to Monday; Saturday plus 1 first
// reaches Monday and ends on Tuesday.
Date nextWorkDay(Date start, double nDays, const Holidays& holidays) {
  if (start.empty() || std::isnan(nDays)) return start;
  // The sign is taken before the fraction is cut: -0.5 counts no days but still moves a
  // non-working start backwards.
  const int step = nDays < 0 ? -1 : 1;
  // Counts come from settings text; a fraction would never reach zero.
  double left = std::fabs(std::trunc(nDays));
  Date d = start;
  for (;;) {
    if (d.empty()) return d;
    if (!holidays.isWorkday(d)) {
      d += step;
    } else if (left > 0) {
      left -= 1;
      d += step;
    } else {
      return d;
    }
  }
}

Date NEXTWORKDAY(Date start, double nDays, const platform::Array& aCalHolidays) {
  return nextWorkDay(start, nDays, Holidays(aCalHolidays));
}

void GETTIMESHIFT(Date& date, std::string& time, double minutes) {
  // "24:00:00", which the time texts of a minute count give for 1440, is
  // the end of the day: midnight of the next.
  int seconds = time == "24:00:00" || time == "24:00" ? 86400 : platform::parseTimeOfDay(time);
  if (seconds < 0) seconds = 0;
  const double total = seconds + std::trunc(minutes * 60);
  // floor instead of truncation keeps the remainder within 0 to 86399 for backward shifts:
  // 00:10:00 minus 20 minutes is -600 seconds, so days is -1 and the time 23:50:00.
  const double days = std::floor(total / 86400);
  time = platform::timeText(static_cast<int>(total - days * 86400));
  // Beyond the calendar's years there is no date to give.
  if (std::fabs(days) < 3'700'000) date = date + static_cast<int>(days);
}

double calcTimeDiff(std::string_view unit, const Holidays& holidays, Date startDate,
                    std::string_view startTime, Date endDate, std::string_view endTime) {
  const int startMin = minutesOfTime(startTime), endMin = minutesOfTime(endTime);
  double minutes = 0;
  // On one day an end before the start gives a negative result; across days, reversed dates give
  // 0.
  if (startDate == endDate) {
    minutes = endMin - startMin;
  } else if (!startDate.empty() && !endDate.empty() && startDate < endDate) {
    // Friday 16:00 to Monday 09:00 over a closed weekend is 480 + 540 = 1020 minutes, which comes
    // out as 17 for "H" and 1 for "D".
    minutes = (1440 - startMin) + endMin;
    for (Date d = startDate + 1; d < endDate; d += 1)
      if (holidays.isWorkday(d)) minutes += 1440;
  }
  if (unit == "H") return platform::roundHalfAway(minutes / 60, 0);
  if (unit == "D") return platform::roundHalfAway(minutes / 60 / 24, 0);
  return minutes;
}

double CALCTIMEDIFF(const std::string& unit, const platform::Array& aCalHolidays, Date startDate,
                    const std::string& startTime, Date endDate, const std::string& endTime) {
  return calcTimeDiff(unit, Holidays(aCalHolidays), startDate, startTime, endDate, endTime);
}

std::string GENERATEDATE(std::string_view token) {
  const Date today = platform::today();
  if (token == "FDOM") return firstOfMonth(today).dtos();
  if (token == "LDOM") return lastOfMonth(today).dtos();
  // Differs from FDOM only on the first of a month: on 1 March it gives 1 February.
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

bool CHECKDATE(std::string& dateText, bool pastAllowed) {
  for (char& c : dateText)
    if (c == '/') c = '.';
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (;;) {
    const std::size_t dot = dateText.find('.', from);
    pieces.push_back(dateText.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
    if (dot == std::string::npos) break;
    from = dot + 1;
  }
  pieces.resize(std::max<std::size_t>(pieces.size(), 3));
  if (blank(pieces[0]) || blank(pieces[1])) return false;

  const Date today = platform::today();
  std::string year = pieces[2];
  if (blank(year))
    year = std::to_string(today.year());
  else if (year.size() == 2)
    year = std::to_string(today.year()).substr(0, 2) + year;
  const double day = platform::leadingNumber(pieces[0]), month = platform::leadingNumber(pieces[1]);
  auto shown = [](double n) {
    return n >= 0 && n < 100 ? twoDigits(static_cast<int>(n)) : std::to_string(static_cast<long long>(n));
  };
  dateText = shown(day) + "." + shown(month) + "." + year;

  // These bounds keep the casts to int small; a day the month does not have shows up as an empty
  // date below.
  if (day < 1 || day > 99 || month < 1 || month > 99) return false;
  // Only four digits make a year here; "24" was widened above.
  if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string::npos) return false;
  const Date d = Date::fromYmd(std::stoi(year), static_cast<int>(month), static_cast<int>(day));
  if (d.empty()) return false;
  if (!pastAllowed && d < today) return false;
  return true;
}

void registerDateFunctions(platform::FunctionRegistry& r) {
  r.bind("NEXTWORKDAY", &NEXTWORKDAY, {"dDate", {"nDays", 0}, "aCalHolidays"});
  r.bind("GETTIMESHIFT", &GETTIMESHIFT, {"dDate", "cTime", {"nMinutes", 0}});
  r.bind("CALCTIMEDIFF", &CALCTIMEDIFF,
         {{"cUnit", ""}, "aCalHolidays", "dStartDate", {"cStartTime", ""}, "dEndDate", {"cEndTime", ""}});
  r.bind("GENERATEDATE", &GENERATEDATE, {{"cToken", ""}});
  r.bind("CHECKDATE", &CHECKDATE, {{"cDate", ""}, {"lPast", false}});
}

}  // namespace orv::production::calendar
