#include "config/LogNaming.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace orv::config {

using namespace std::chrono;

std::string logDateText(year_month_day date) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02u%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return buf;
}

std::string logTimeText(seconds sinceMidnight) {
  const long s = static_cast<long>(sinceMidnight.count()) % 86400;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02ld%02ld%02ld", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

year_month_day logDateFromText(std::string_view text) {
  if (text.size() < 8 ||
      !std::all_of(text.begin(), text.begin() + 8, [](char c) { return c >= '0' && c <= '9'; }))
    return year_month_day{year{0}, month{0}, day{0}};
  auto num = [&](size_t from, size_t len) {
    int v = 0;
    for (size_t i = from; i < from + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  return year{num(0, 4)} / month{static_cast<unsigned>(num(4, 2))} / day{static_cast<unsigned>(num(6, 2))};
}

std::string datedLogFileName(std::string_view path, std::string_view logFile, std::string_view mode,
                             int logNumb, unsigned long threadId, year_month_day date, seconds timeOfDay) {
  std::string name = logDateText(date);
  if (mode.find("TIME") != std::string_view::npos) name += "_" + logTimeText(timeOfDay);
  std::string out(path);
  out += name;
  if (!logFile.empty()) {
    out += '_';
    out += logFile;
  }
  if (logNumb > 0)
    out += "_" + std::to_string(logNumb);
  else if (mode.find("UNIQUE") != std::string_view::npos)
    out += "_" + std::to_string(threadId);
  out += ".log";
  return out;
}

IsoWeek isoWeekOf(year_month_day date) {
  // The week belongs to the year of its Thursday.
  const sys_days d{date};
  const weekday wd{d};
  const int isoDay = static_cast<int>(wd.iso_encoding());  // Monday 1 .. Sunday 7
  const sys_days thursday = d + days{4 - isoDay};
  const year_month_day t{thursday};
  const sys_days jan1{t.year() / January / 1};
  return {static_cast<int>(t.year()), static_cast<unsigned>((thursday - jan1).count() / 7 + 1)};
}

bool logPeriodChanged(std::string_view mode, year_month_day start, year_month_day today) {
  if (mode == "DAILY") return start != today;
  if (mode == "WEEKLY") return !(isoWeekOf(start) == isoWeekOf(today));
  return start.year() != today.year() || start.month() != today.month();
}

int logKeepDays(std::string_view keepSetting) {
  // The setting is read as a leading number; text without one counts as 0.
  size_t i = 0;
  while (i < keepSetting.size() && keepSetting[i] == ' ') ++i;
  bool negative = false;
  if (i < keepSetting.size() && (keepSetting[i] == '-' || keepSetting[i] == '+'))
    negative = keepSetting[i++] == '-';
  long v = 0;
  for (; i < keepSetting.size() && std::isdigit(static_cast<unsigned char>(keepSetting[i])) && v < 1000; ++i)
    v = v * 10 + (keepSetting[i] - '0');
  if (negative) v = -v;
  return static_cast<int>(std::clamp<long>(v, 0, 2));
}

bool logFileDue(year_month_day lastWrite, int keepDays, year_month_day today) {
  return sys_days{lastWrite} + days{keepDays} < sys_days{today};
}

std::string logArchiveName(std::string_view fileName) { return std::string(fileName.substr(0, 6)) + ".zip"; }

}  // namespace orv::config
