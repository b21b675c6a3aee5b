#include "data/sql/SqlLogFile.h"

#include <cstdio>

#include "data/ValueConvert.h"
#include "data/sql/SqlConnectString.h"
#include "data/sql/SqlDialect.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"

namespace orv::data {

std::string SqlNow::time() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour, minute, second);
  return buf;
}

double SqlNow::seconds() const { return hour * 3600.0 + minute * 60.0 + second + hundredths / 100.0; }

SqlNow sqlNow() {
  platform::LocalTime t = platform::localNow();
  SqlNow n;
  n.date = toRecordDate(t.date);
  n.hour = t.hour;
  n.minute = t.minute;
  n.second = t.second;
  n.hundredths = t.millisecond / 10;
  return n;
}

std::string sqlStamp() {
  SqlNow n = sqlNow();
  return programDateText(n.date) + " " + n.time();
}

void appendSqlLog(std::string_view programPath, std::string_view text) {
  if (programPath.empty() || text.empty()) return;
  // Passwords never reach a log, whatever line carries them.
  std::string masked = maskSecrets(text);
  text = masked;
  // Appended (each line whole when several threads write one file), never
  // through a link another user placed at the name.
  platform::writePlainFile(platform::hostPath(programPath), text, platform::Into::End);
}

}  // namespace orv::data
