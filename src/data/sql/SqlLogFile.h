#pragma once
// Clock and file appends of the SQL logs. "Now" is the program's clock.
#include <string>
#include <string_view>

#include "data/RecordValue.h"

namespace orv::data {

struct SqlNow {
  RecordDate date;
  int hour = 0, minute = 0, second = 0, hundredths = 0;

  std::string time() const;  // hh:mm:ss
  double seconds() const;    // since midnight, with hundredths
};

SqlNow sqlNow();

// Date in the program's format, a blank, hh:mm:ss.
std::string sqlStamp();

// Appends text to the file (a program path), created when missing. A failed
// append is lost without notice.
void appendSqlLog(std::string_view programPath, std::string_view text);

inline constexpr std::string_view kCrLf = "\r\n";

}  // namespace orv::data
