/*
 * Checks calendar dates, their text forms, time-of-day texts and the replaceable clock. Many dates
 * are compared through their eight-character dtos text, in which the empty date is eight blanks.
 * The date format and the clock are shared by the whole process, so a test that changes them must
 * put them back: the format by a second setDateFormat, the clock by the end of a ScopedClock's
 * scope.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Date.h"

using namespace orv::platform;
using namespace std::chrono_literals;

TEST(Date, CalendarFacts) {
  struct Case {
    const char* dtos;
    int dow;  // 1 Sunday ... 7 Saturday
    int isoWeek;
  };
  const Case cases[] = {
      {"19700101", 5, 1},                       // Thursday
      {"20000229", 3, 9},                       // leap day of a century leap year
      {"20210103", 1, 53},                      // Sunday still in week 53 of 2020
      {"20210104", 2, 1},  {"20241230", 2, 1},  // Monday already in week 1 of 2025
      {"20201231", 5, 53}, {"20190101", 3, 1}, {"20181231", 2, 1}, {"16000301", 4, 9},  // before the epoch
  };
  for (const Case& c : cases) {
    Date d = Date::fromDtos(c.dtos);
    ASSERT_TRUE(d.valid()) << c.dtos;
    EXPECT_EQ(d.dtos(), c.dtos);
    EXPECT_EQ(d.dow(), c.dow) << c.dtos;
    EXPECT_EQ(d.isoWeek(), c.isoWeek) << c.dtos;
  }
}

TEST(Date, ImpossibleTextsGiveTheEmptyDate) {
  for (const char* t :
       {"", "        ", "2024", "20230229", "20241301", "20240100", "2024-01-", "abcdefgh", "00001231"}) {
    Date d = Date::fromDtos(t);
    EXPECT_TRUE(d.empty()) << '"' << t << '"';
    EXPECT_EQ(d.dtos(), "        ");
  }
  // The leading eight characters are the date; a time behind it is ignored.
  EXPECT_EQ(Date::fromDtos("20240305143000").dtos(), "20240305");
}

TEST(Date, ArithmeticAndOrder) {
  Date d = Date::fromYmd(2024, 2, 28);
  EXPECT_EQ((d + 1).dtos(), "20240229");
  EXPECT_EQ((d + 2).dtos(), "20240301");
  // 28 February is day 59 of the year (31 + 28), so going back 59 days lands on the last day of
  // the year before.
  EXPECT_EQ((d - 59).dtos(), "20231231");
  EXPECT_EQ(Date::fromYmd(2025, 1, 1) - Date::fromYmd(2024, 1, 1), 366);
  Date empty;
  EXPECT_TRUE((empty + 5).empty());
  // A difference of 0 therefore does not prove that two dates are equal; one of them may be empty.
  EXPECT_EQ(d - empty, 0);
  EXPECT_LT(empty, Date::fromYmd(1, 1, 1));
  EXPECT_LT(d, d + 1);
  EXPECT_EQ(empty, Date());
}

TEST(Date, ProgramDateFormat) {
  struct Case {
    const char* format;
    Date date;
    const char* text;
  };
  const Case cases[] = {
      {"dd.mm.yyyy", Date::fromYmd(2024, 3, 5), "05.03.2024"},
      {"DD.MM.YYYY", Date::fromYmd(2024, 3, 5), "05.03.2024"},
      {"mm/dd/yy", Date::fromYmd(1999, 12, 31), "12/31/99"},
      {"yyyy-mm-dd", Date::fromYmd(2024, 3, 5), "2024-03-05"},
      {"yyyymmdd", Date::fromYmd(2024, 3, 5), "20240305"},
      {"dd.mm.yyyy", Date(), "  .  .    "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dateToText(c.date, c.format), c.text) << c.format;
    // The round trip holds for the empty date too: its blanks between the separators read back as
    // empty.
    EXPECT_EQ(textToDate(c.text, c.format), c.date) << c.format;
  }
  // Readers are lenient about the separators, strict about the calendar.
  EXPECT_EQ(textToDate("5.3.2024", "dd.mm.yyyy"), Date::fromYmd(2024, 3, 5));
  // A two-digit year is read into the 1900s here: 24 becomes 1924, not 2024.
  EXPECT_EQ(textToDate("05-03-24", "dd.mm.yy"), Date::fromYmd(1924, 3, 5));
  EXPECT_TRUE(textToDate("31.02.2024", "dd.mm.yyyy").empty());
  EXPECT_TRUE(textToDate("05.03", "dd.mm.yyyy").empty());
  // Without separators the digits are taken by position, so seven of them are no date.
  EXPECT_TRUE(textToDate("2024030", "yyyymmdd").empty());

  EXPECT_EQ(dateFormat(), "dd.mm.yyyy");
  setDateFormat("yyyy/mm/dd");
  EXPECT_EQ(dateToText(Date::fromYmd(2024, 3, 5)), "2024/03/05");
  EXPECT_EQ(textToDate("2024/03/05"), Date::fromYmd(2024, 3, 5));
  setDateFormat("dd.mm.yyyy");
  EXPECT_EQ(shortDateText(Date::fromYmd(2024, 3, 5)), "05.03.2024");
}

TEST(Date, TimeOfDayTexts) {
  EXPECT_EQ(timeStamp(14 * 3600 + 5 * 60 + 9), "140509");
  EXPECT_EQ(timeText(0), "00:00:00");
  EXPECT_EQ(timeText(86399), "23:59:59");
  // 14 * 3600 + 5 * 60 + 9 = 50709 seconds since midnight.
  EXPECT_EQ(parseTimeOfDay("14:05:09"), 50709);
  EXPECT_EQ(parseTimeOfDay("140509"), 50709);
  EXPECT_EQ(parseTimeOfDay("14:05"), 50700);
  // Failure is -1 because 0 is a valid time, midnight. Four digits without a colon are refused
  // although "14:05" is accepted.
  for (const char* bad : {"", "24:00:00", "12:60", "1405", "ab:cd:ef", "14:05:9"})
    EXPECT_EQ(parseTimeOfDay(bad), -1) << bad;
}

TEST(Clock, NowComesFromTheInstalledClock) {
  {
    ScopedClock scope(Date::fromYmd(2024, 3, 5), 23, 59, 58);
    EXPECT_EQ(todayDtos(), "20240305");
    EXPECT_EQ(currentTimeText(), "23:59:58");
    EXPECT_EQ(currentTimeStamp(), "235958");
    // 23:59:58 plus 2.5 seconds is half a second into the next day: the date moves on, the text
    // drops the fraction and secondsSinceMidnight keeps it.
    scope.testClock()->advance(2500ms);
    EXPECT_EQ(today(), Date::fromYmd(2024, 3, 6));
    EXPECT_EQ(currentTimeText(), "00:00:00");
    EXPECT_DOUBLE_EQ(secondsSinceMidnight(), 0.5);
    {
      ScopedClock inner(std::make_shared<TestClock>(Date::fromYmd(1999, 12, 31), 12, 0));
      EXPECT_EQ(todayDtos(), "19991231");
    }
    // The end of the inner scope brings back the outer test clock with its advanced time, not the
    // system clock.
    EXPECT_EQ(todayDtos(), "20240306");
  }
  // Back on the system clock.
  auto system = toLocalTime(std::chrono::system_clock::now()).date;
  // Midnight may pass between the two readings, so one day of difference is allowed.
  EXPECT_LE(std::abs(today() - system), 1);
}
