#pragma once
// Working-day and date functions that need no calendar object; reached by
// name from settings expressions and the report runner.
#include <string>
#include <string_view>

#include "platform/Date.h"
#include "platform/runtime/Value.h"
#include "production/calendar/Holidays.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::production::calendar {

// The date nDays working days from start (below 0: backwards; 0: onto the
// next working day). A non-working start moves to a working day first. A
// fractional count is cut toward zero, so every count ends. The empty date
// when the calendar's range runs out.
platform::Date nextWorkDay(platform::Date start, double nDays, const Holidays& holidays);
platform::Date NEXTWORKDAY(platform::Date start, double nDays, const platform::Array& aCalHolidays);

// Shifts date and time of day (hh:mm:ss) together by a number of minutes.
void GETTIMESHIFT(platform::Date& date, std::string& time, double minutes);

// Working time between two points: "H" hours, "D" days of 24 hours (both
// rounded), anything else minutes. Start and end day count whatever they are.
double calcTimeDiff(std::string_view unit, const Holidays& holidays, platform::Date startDate,
                    std::string_view startTime, platform::Date endDate, std::string_view endTime);
double CALCTIMEDIFF(const std::string& unit, const platform::Array& aCalHolidays, platform::Date startDate,
                    const std::string& startTime, platform::Date endDate, const std::string& endTime);

// A relative-date token of a report setting as a yyyymmdd text, relative to
// today: "FDOM"/"LDOM" the first/last day of this month, "FDOM-1D"/"LDOM-1D"
// those of yesterday's month, "TDY..." today minus the number from the fifth
// character on. Anything else (lower case, trailing blanks, a date text)
// comes back unchanged.
std::string GENERATEDATE(std::string_view token);

// Checks a typed date (day.month[.year], "/" as well) and rewrites it as
// dd.mm.yyyy. A year of one, three or more than four digits is refused.
bool CHECKDATE(std::string& dateText, bool pastAllowed);

// Minutes after midnight of a time text from characters 1-2 and 4-5.
int minutesOfTime(std::string_view time);

void registerDateFunctions(platform::FunctionRegistry& r);

}  // namespace orv::production::calendar
