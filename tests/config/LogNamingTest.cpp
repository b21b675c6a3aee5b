/*
 * Checks the date rules for log files: the name a mode gives, when a new period begins, when a
 * file falls due and which archive takes it. Dates, times and the thread number go in as plain
 * values, so no result depends on the clock or the disk.
 */
#include <gtest/gtest.h>

#include "config/LogNaming.h"

using namespace orv;
using namespace orv::config;
using namespace std::chrono;

namespace {
constexpr year_month_day d(int y, unsigned m, unsigned dd) { return year{y} / month{m} / day{dd}; }
}  // namespace

// The parts come in the order date, name, time, number, joined by "_", and an empty name leaves no
// gap. A number above zero is added even without UNIQUE, as MONTHLY with 3 shows; with 0, UNIQUE
// puts in the thread, here 77.
TEST(LogNaming, DatedNamesForEveryMode) {
  const auto day = d(2024, 1, 31);
  const seconds time = hours{14} + minutes{25} + seconds{30};
  struct Case {
    const char* path;
    const char* name;
    const char* mode;
    int numb;
    const char* out;
  };
  const Case cases[] = {
      {"LOG\\", "Price", "DAILY", 0, "LOG\\20240131_Price.log"},
      {"LOG\\", "", "DAILY#TIME", 0, "LOG\\20240131_142530.log"},
      {"LOG\\", "Price", "WEEKLY#UNIQUE", 0, "LOG\\20240131_Price_77.log"},
      {"LOG\\", "Price", "MONTHLY", 3, "LOG\\20240131_Price_3.log"},
      {"", "", "UNIQUE#TIME", 2, "20240131_142530_2.log"},  // a number wins over the thread
  };
  for (const Case& c : cases)
    EXPECT_EQ(datedLogFileName(c.path, c.name, c.mode, c.numb, 77, day, time), c.out) << c.mode;
}

// A mode that is not exactly DAILY or WEEKLY is compared by month, so DAILY#TIME sees no change
// from 1 to 31 January but one on 1 February.
TEST(LogNaming, PeriodsCompareTheYearToo) {
  struct Case {
    const char* mode;
    year_month_day start;
    year_month_day today;
    bool changed;
  };
  const Case cases[] = {
      {"DAILY", d(2023, 12, 31), d(2024, 1, 1), true},
      {"DAILY", d(2024, 3, 5), d(2024, 3, 5), false},
      {"WEEKLY", d(2024, 1, 29), d(2025, 1, 27), true},    // week 5 of two different years
      {"WEEKLY", d(2024, 12, 30), d(2025, 1, 2), false},   // one ISO week across New Year
      {"WEEKLY", d(2024, 12, 29), d(2024, 12, 30), true},  // Sunday to Monday
      {"MONTHLY", d(2023, 1, 15), d(2024, 1, 10), true},   // January of the next year
      {"MONTHLY", d(2024, 1, 1), d(2024, 1, 31), false},
      {"DAILY#TIME", d(2024, 1, 1), d(2024, 1, 31), false},  // only the exact words pick day or week
      {"DAILY#TIME", d(2024, 1, 31), d(2024, 2, 1), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(logPeriodChanged(c.mode, c.start, c.today), c.changed)
        << c.mode << " " << logDateText(c.start) << " -> " << logDateText(c.today);
}

// An ISO week belongs to the year of its Thursday: 3 January 2021 is the Sunday after Thursday 31
// December 2020, hence week 53 of 2020.
TEST(LogNaming, IsoWeeksAroundNewYear) {
  EXPECT_EQ(isoWeekOf(d(2021, 1, 3)), (IsoWeek{2020, 53}));
  EXPECT_EQ(isoWeekOf(d(2024, 12, 30)), (IsoWeek{2025, 1}));
  EXPECT_EQ(isoWeekOf(d(2024, 1, 29)), (IsoWeek{2024, 5}));
}

TEST(LogNaming, FilesFallDueAfterTheKeepDays) {
  const auto today = d(2024, 1, 31);
  struct Case {
    const char* keep;
    year_month_day written;
    bool due;
  };
  // The last row shows that whole dates are compared, not days of the month.
  const Case cases[] = {
      {"3", d(2024, 1, 28), true},   {"3", d(2024, 1, 29), false},  // 3 keeps only 2 days
      {"1", d(2024, 1, 29), true},   {"7", d(2024, 1, 29), false},  // 7 does not lengthen it
      {"-5", d(2024, 1, 31), false}, {"-5", d(2024, 1, 30), true},  // never today's files
      {"x", d(2024, 1, 30), true},   {"3", d(2023, 12, 30), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(logFileDue(c.written, logKeepDays(c.keep), today), c.due)
        << c.keep << " " << logDateText(c.written);
}

// The archive takes the first six characters of the file name, which is year and month for a dated
// log. "a.log" has only five, so its extension stays in: "a.log.zip".
TEST(LogNaming, ArchiveNamesAndDateTexts) {
  EXPECT_EQ(logArchiveName("20240131_Price.log"), "202401.zip");
  EXPECT_EQ(logArchiveName("Tracer.log"), "Tracer.zip");
  EXPECT_EQ(logArchiveName("a.log"), "a.log.zip");
  EXPECT_EQ(logDateFromText("20240229"), d(2024, 2, 29));
  EXPECT_FALSE(logDateFromText("2024022").ok());
  EXPECT_FALSE(logDateFromText("***").ok());
  EXPECT_EQ(logTimeText(seconds{3661}), "010101");
}
