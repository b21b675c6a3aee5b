#include "data/sql/SqlLogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "data/ValueConvert.h"
#include "data/sql/SqlConnectString.h"
#include "data/sql/SqlDialect.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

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
  std::string host = platform::hostPath(programPath).string();
  // O_APPEND keeps each line whole when several threads write one file.
  int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w <= 0) break;
    p += w;
    left -= static_cast<size_t>(w);
  }
  ::close(fd);
}

}  // namespace orv::data
