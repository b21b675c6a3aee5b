#pragma once
// The naming and calendar rules of the log files, apart from any file access,
// so that every mode and every period boundary can be checked on its own.
#include <chrono>
#include <string>
#include <string_view>

namespace orv::config {

// yyyymmdd and hhmmss as file names and the archive keys write them.
std::string logDateText(std::chrono::year_month_day date);
std::string logTimeText(std::chrono::seconds sinceMidnight);
// A yyyymmdd text back to a date; not ok() when it is no such date.
std::chrono::year_month_day logDateFromText(std::string_view yyyymmdd);

// The dated file name: path, date, "_" time when the mode holds "TIME",
// "_" name when there is one, "_" number (or "_" thread with "UNIQUE"), ".log".
std::string datedLogFileName(std::string_view path, std::string_view logFile, std::string_view mode,
                             int logNumb, unsigned long threadId, std::chrono::year_month_day date,
                             std::chrono::seconds timeOfDay);

// ISO 8601 calendar week and the year that week belongs to.
struct IsoWeek {
  int year;
  unsigned week;
  bool operator==(const IsoWeek&) const = default;
};
IsoWeek isoWeekOf(std::chrono::year_month_day date);

// True when a log started on start has to move to a new file on today.
// "DAILY" compares the day, "WEEKLY" the ISO week with its year, every other
// mode the month with its year (so week 5 of one year is not week 5 of the next).
bool logPeriodChanged(std::string_view mode, std::chrono::year_month_day start,
                      std::chrono::year_month_day today);

// The days a log file is kept before archiving: the smaller of 2 and the
// setting, never below 0 (a negative setting would pack logs still in use).
int logKeepDays(std::string_view keepSetting);

// True when a file last written on lastWrite is due for archiving on today.
bool logFileDue(std::chrono::year_month_day lastWrite, int keepDays, std::chrono::year_month_day today);

// The archive a log file goes to: the first 6 characters of its name + ".zip".
std::string logArchiveName(std::string_view fileName);

}  // namespace orv::config
