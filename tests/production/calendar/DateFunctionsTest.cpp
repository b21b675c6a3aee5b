#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/runtime/FunctionRegistry.h"
#include "production/calendar/CalendarFunctions.h"
#include "production/calendar/DateFunctions.h"
#include "support/CallByName.h"

namespace cal = orv::production::calendar;
using orv::platform::Array;
using orv::platform::Date;
using orv::platform::ScopedClock;
using orv::platform::Value;

namespace {

Date ymd(int y, int m, int d) { return Date::fromYmd(y, m, d); }

// Rows of one yyyymmdd text each, as the calendar builds them.
Array listOf(std::initializer_list<const char*> dates) {
  Array rows;
  for (const char* d : dates) rows.push_back(Value::newArray({Value(d)}));
  return rows;
}

}  // namespace

// 2024-03-08 is a Friday; 2024-03-11 the Monday after.
TEST(NextWorkDay, WeekendsAndListedDates) {
  const Array none;
  const Array emptyFirstRow = [] {
    Array a{Value::newArray()};
    a.push_back(Value::newArray({Value("20240311")}));
    return a;
  }();
  const Array onlyMonday = listOf({"20240311"});
  struct Case {
    const char* what;
    const Array& list;
    Date start;
    double days;
    Date expected;
  };
  const Case cases[] = {
      {"Fri +1", none, ymd(2024, 3, 8), 1, ymd(2024, 3, 11)},
      {"Wed 0", none, ymd(2024, 3, 6), 0, ymd(2024, 3, 6)},
      {"Sat 0", none, ymd(2024, 3, 9), 0, ymd(2024, 3, 11)},
      {"Sat +1", none, ymd(2024, 3, 9), 1, ymd(2024, 3, 12)},
      {"Mon -1", none, ymd(2024, 3, 11), -1, ymd(2024, 3, 8)},
      {"Sun -1", none, ymd(2024, 3, 10), -1, ymd(2024, 3, 7)},
      {"Fri +6 over a weekend", none, ymd(2024, 3, 8), 6, ymd(2024, 3, 18)},
      {"list: Fri +1 lands on Sat", onlyMonday, ymd(2024, 3, 8), 1, ymd(2024, 3, 9)},
      {"list: Sun +1 skips the Mon", onlyMonday, ymd(2024, 3, 10), 1, ymd(2024, 3, 12)},
      {"empty first row: weekends", emptyFirstRow, ymd(2024, 3, 8), 1, ymd(2024, 3, 11)},
      // Fractional counts come from settings text: cut toward zero, never hang.
      {"Fri +1.5", none, ymd(2024, 3, 8), 1.5, ymd(2024, 3, 11)},
      {"Wed -0.5", none, ymd(2024, 3, 6), -0.5, ymd(2024, 3, 6)},
      {"Mon -1.9", none, ymd(2024, 3, 11), -1.9, ymd(2024, 3, 8)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cal::NEXTWORKDAY(c.start, c.days, c.list).dtos(), c.expected.dtos()) << c.what;
}

TEST(NextWorkDay, MalformedListEntriesNameNoDate) {
  Array list = listOf({"2024031", " 20240311", "20240311x"});
  list.push_back(Value::newArray({Value(20240311)}));  // a number, not a text
  list.push_back(Value("20240311"));                   // not a row
  // A non-empty list without a usable date: every day works, Saturday too.
  EXPECT_EQ(cal::NEXTWORKDAY(ymd(2024, 3, 8), 1, list).dtos(), "20240309");
  EXPECT_TRUE(cal::NEXTWORKDAY(Date(), 3, {}).empty());
}

TEST(GetTimeShift, CrossesMidnightBothWays) {
  struct Case {
    const char* time;
    double minutes;
    const char* expectedTime;
    int expectedDays;
  };
  const Case cases[] = {
      {"23:30:00", 45, "00:15:00", 1},   {"00:10:00", -20, "23:50:00", -1}, {"18:00:00", 360, "00:00:00", 1},
      {"18:00:00", 2880, "18:00:00", 2}, {"12:34:56", 0, "12:34:56", 0},    {"", 30, "00:30:00", 0},
      {"xx", -1, "23:59:00", -1},        {"24:00:00", 0, "00:00:00", 1},    {"24:00", -30, "23:30:00", 0},
      {"24:00:00", 30, "00:30:00", 1},
  };
  for (const Case& c : cases) {
    Date d = ymd(2024, 3, 8);
    std::string t = c.time;
    cal::GETTIMESHIFT(d, t, c.minutes);
    EXPECT_EQ(t, c.expectedTime) << c.time << " " << c.minutes;
    EXPECT_EQ(d - ymd(2024, 3, 8), c.expectedDays) << c.time << " " << c.minutes;
  }
}

TEST(CalcTimeDiff, UnitsWeekendsAndLists) {
  const Array none;
  const Array noWeekend = listOf({"20240101"});
  struct Case {
    const char* unit;
    const Array& list;
    Date start;
    const char* startTime;
    Date end;
    const char* endTime;
    double expected;
  };
  const Date fri = ymd(2024, 3, 8), sat = fri + 1, sun = fri + 2, mon = fri + 3;
  const Case cases[] = {
      {"", none, fri, "08:00", fri, "17:30", 570},
      {"H", none, fri, "08:00", fri, "17:30", 10},  // 9.5 rounds away from zero
      {"D", none, fri, "08:00", fri, "17:30", 0},
      {"h", none, fri, "08:00", fri, "17:30", 570},  // exact unit only
      {"", none, fri, "16:00", mon, "08:00", 960},
      {"H", none, fri, "16:00", mon, "08:00", 16},
      {"", noWeekend, fri, "16:00", mon, "08:00", 3840},
      {"", none, sat, "10:00", sun, "12:00", 1560},
      {"", none, fri, "17:00", fri, "08:00", -540},
      {"", none, sat, "10:00", fri, "12:00", 0},
      {"", none, fri, "", fri, "ab:cd", 0},  // no numbers: midnight both
  };
  for (const Case& c : cases)
    EXPECT_EQ(cal::CALCTIMEDIFF(c.unit, c.list, c.start, c.startTime, c.end, c.endTime), c.expected)
        << c.unit << " " << c.start.dtos() << " " << c.startTime << " " << c.end.dtos() << " " << c.endTime;
}

TEST(GenerateDate, TokensRelativeToToday) {
  struct Case {
    Date today;
    const char* token;
    const char* expected;
  };
  const Date mid = ymd(2026, 3, 15), first = ymd(2024, 3, 1), newYear = ymd(2026, 1, 1);
  const Case cases[] = {
      {mid, "FDOM", "20260301"},
      {mid, "LDOM", "20260331"},
      {mid, "FDOM-1D", "20260301"},
      {mid, "TDY-7", "20260308"},
      {mid, "TDY+7", "20260308"},  // the sign is skipped: always back
      {mid, "TDY-1D", "20260314"},
      {mid, "TDY", "20260315"},
      {mid, "TDYX", "20260315"},
      {mid, "TDY-", "20260315"},
      {mid, "TDY--2", "20260317"},  // a minus after the skipped character turns the step
      {first, "FDOM-1D", "20240201"},
      {first, "LDOM-1D", "20240229"},
      {first, "LDOM", "20240331"},
      {newYear, "FDOM-1D", "20251201"},
      {newYear, "LDOM-1D", "20251231"},
      {ymd(2026, 12, 10), "LDOM", "20261231"},
      // Not a token: back unchanged.
      {mid, "fdom", "fdom"},
      {mid, "FDOM ", "FDOM "},
      {mid, "20240101", "20240101"},
      {mid, "", ""},
      {mid, "tdy-1", "tdy-1"},
      {mid, "TDY-99999999999", "TDY-99999999999"},  // no such date
  };
  for (const Case& c : cases) {
    ScopedClock clock(c.today, 10, 0, 0);
    EXPECT_EQ(cal::GENERATEDATE(c.token), c.expected) << c.token << " on " << c.today.dtos();
  }
}

TEST(CheckDate, NormalFormAndRefusals) {
  ScopedClock clock(ymd(2026, 3, 15), 10, 0, 0);
  struct Case {
    const char* input;
    bool past;
    bool expected;
    const char* after;
  };
  const Case cases[] = {
      {"1/2/24", true, true, "01.02.2024"},
      {"31.02.2024", true, false, "31.02.2024"},
      {".5.2024", true, false, ".5.2024"},  // day missing: only "/" rewritten
      {"5//2024", true, false, "5..2024"},
      {"5.6.", true, true, "05.06.2026"},
      {"5.6", true, true, "05.06.2026"},
      {"1.2.2024.9", true, true, "01.02.2024"},
      {"14.03.2026", false, false, "14.03.2026"},
      {"15.03.2026", false, true, "15.03.2026"},
      {"29.2.2024", true, true, "29.02.2024"},
      {"100.1.2024", true, false, "100.01.2024"},
      {"x.1.2024", true, false, "00.01.2024"},
      {"1.13.2024", true, false, "01.13.2024"},
      // Years of one, three or more than four digits are refused.
      {"1.2.4", true, false, "01.02.4"},
      {"1.2.024", true, false, "01.02.024"},
      {"1.2.20245", true, false, "01.02.20245"},
      {"1.2.2O24", true, false, "01.02.2O24"},
  };
  for (const Case& c : cases) {
    std::string text = c.input;
    EXPECT_EQ(cal::CHECKDATE(text, c.past), c.expected) << c.input;
    EXPECT_EQ(text, c.after) << c.input;
  }
}

TEST(CalendarFunctions, EachReachedByNameWithItsArguments) {
  orv::platform::FunctionRegistry registry;
  cal::registerCalendarFunctions(registry);
  ScopedClock clock(ymd(2026, 3, 15), 10, 0, 0);
  using orv::test::byRef;
  using orv::test::shown;
  using Values = std::vector<Value>;
  const Value holidays = Value::newArray({Value::newArray({Value("20240311")})});
  orv::test::runNamedCalls(
      registry,
      {
          {"NEXTWORKDAY", {ymd(2024, 3, 8), 1, holidays}, "20240309"},
          {"GETTIMESHIFT",
           {byRef(Value(ymd(2024, 3, 8))), byRef(Value("23:30:00")), 45},
           "NIL 20240309 00:15:00",
           [](const Value& r, const Values& a) { return shown(r) + " " + shown(a[0]) + " " + shown(a[1]); }},
          {"CALCTIMEDIFF",
           {"H", Value::newArray(), ymd(2024, 3, 8), "16:00", ymd(2024, 3, 11), "08:00"},
           "16"},
          {"GENERATEDATE", {"TDY-7"}, "20260308"},
          {"CHECKDATE",
           {byRef(Value("1/2/24")), true},
           ".T. 01.02.2024",
           [](const Value& r, const Values& a) { return shown(r) + " " + shown(a[0]); }},
      });
}
