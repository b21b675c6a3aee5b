#include "config/VQ_Log.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

#include "config/LogArchive.h"
#include "config/LogNaming.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "platform/Clock.h"
#include "platform/FileLock.h"
#include "platform/NoCase.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace orv::config {
using data::SQL_Connection;

const std::string_view VQ_Log::kRule =
    "* ===========================================================================";
const std::string_view VQ_Log::kArchiveLockName = "LOGARCHIVE.LCK";

namespace {

std::mutex gFactoryMutex;
SQLInfoLogFactory gFactory;
std::mutex gVersionMutex;
std::string gVersionText;

unsigned long threadNumber() { return static_cast<unsigned long>(::syscall(SYS_gettid)); }

std::chrono::year_month_day ymd(platform::Date d) {
  return std::chrono::year{d.year()} / std::chrono::month{static_cast<unsigned>(d.month())} /
         std::chrono::day{static_cast<unsigned>(d.day())};
}

std::string userName() {
  if (const passwd* pw = ::getpwuid(::geteuid())) return pw->pw_name;
  const char* u = std::getenv("USER");
  return u ? u : "";
}

std::string computerName() {
  char buf[256] = {};
  if (::gethostname(buf, sizeof buf - 1) != 0) return "";
  return buf;
}

std::string systemText() {
  utsname u{};
  if (::uname(&u) != 0) return "";
  return std::string(u.sysname) + " " + u.release;
}

std::string versionText() {
  std::lock_guard lock(gVersionMutex);
  return gVersionText;
}

// The stamp of a block line: short date, " - ", hh:mm:ss.
std::string blockStamp() {
  const platform::LocalTime now = platform::localNow();
  return platform::shortDateText(now.date) + " - " + platform::timeText(now.secondsOfDay());
}

std::string readLens(std::string_view section, std::string_view key, std::string_view dflt = "") {
  return lensSettings().text(section, key, dflt);
}

bool endsWithNoCase(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && platform::equalsNoCase(s.substr(s.size() - tail.size()), tail);
}

}  // namespace

void setSQLInfoLogFactory(SQLInfoLogFactory factory) {
  std::lock_guard lock(gFactoryMutex);
  gFactory = std::move(factory);
}

SQLInfoLogFactory sqlInfoLogFactory() {
  std::lock_guard lock(gFactoryMutex);
  return gFactory;
}

void setLogVersionText(std::string text) {
  std::lock_guard lock(gVersionMutex);
  gVersionText = std::move(text);
}

VQ_Log::VQ_Log(std::string_view path, std::string_view logFile, std::string_view logMode, bool archive,
               int logNumb) {
  init(path, logFile, logMode, archive, logNumb);
}

VQ_Log& VQ_Log::init(std::string_view path, std::string_view logFile, std::string_view logMode, bool archive,
                     int logNumb) {
  cPath = path;
  cLogFile = logFile;
  cLogMode = logMode;
  lArchive = archive;
  nLogNumb = logNumb;
  lAutoSQL = false;
  if (!cLogFile.empty()) {
    cFile = cPath + cLogFile;
  } else {
    // A name that no file has yet: today's date, "_" and a free number.
    const std::string prefix = cPath + platform::todayDtos() + "_";
    for (unsigned n = static_cast<unsigned>(threadNumber() % 100000);; ++n) {
      cFile = prefix + std::to_string(n) + ".log";
      if (!platform::fileExists(cFile)) break;
    }
  }
  if (!cLogMode.empty()) createFileName();
  checkArchiveLogFiles();
  nStartDate = platform::today();
  lNewLine = true;
  nLevel = 0;
  nState = 1;
  return *this;
}

void VQ_Log::createFileName() {
  const platform::LocalTime now = platform::localNow();
  cFile = datedLogFileName(cPath, cLogFile, cLogMode, nLogNumb, threadNumber(), ymd(now.date),
                           std::chrono::seconds{now.secondsOfDay()});
}

bool VQ_Log::appendToFile(std::string_view bytes) {
  const fs::path host = platform::hostPath(cFile);
  const int fd = platform::openWalkedFd(host, O_WRONLY | O_CREAT | O_APPEND, 0666);
  bool ok = fd >= 0;
  int err = ok ? 0 : errno;
  if (ok) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
      const ssize_t n = ::write(fd, p, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        err = errno;
        ok = false;
        break;
      }
      p += n;
      left -= static_cast<size_t>(n);
    }
    ::close(fd);
  }
  if (ok) return true;
  nError = err;
  cError = "Cannot write log " + cFile + ": " + std::strerror(err);
  return false;
}

void VQ_Log::writeBlock(std::string_view title, int level) {
  std::string block(kRule);
  block += "\r\n*    ";
  block += title;
  block += blockStamp() + "  |  Level " + std::to_string(level) + "\r\n";
  block += kRule;
  block += "\r\n";
  appendToFile(block);
}

VQ_Log& VQ_Log::create(int level) {
  nLevel = level;
  if (level > 0) {
    std::string block(kRule);
    block += "\r\n*    Log start " + blockStamp() + "  |  Level " + std::to_string(level) + "\r\n";
    block +=
        "* User: " + userName() + " | Computer: " + computerName() + " | System: " + systemText() + "\r\n";
    block += "* " + versionText() + "\r\n";
    block += kRule;
    block += "\r\n";
    appendToFile(block);
  }
  nState = 2;
  return *this;
}

void VQ_Log::write(std::string_view text, int level, bool endLine) {
  std::lock_guard guard(mutex_);
  if (!cLogMode.empty()) checkDate();
  std::string_view sqlText = text;
  if (nState == 2 && level <= nLevel) {
    if (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") text.remove_suffix(2);
    sqlText = text;
    std::string line;
    if (lNewLine) {
      const platform::LocalTime now = platform::localNow();
      line = platform::shortDateText(now.date) + " " + platform::timeText(now.secondsOfDay()) + ": " +
             platform::trimRight(text);
    } else {
      line = " " + platform::trimRight(text);
    }
    if (endLine) line += "\r\n";
    appendToFile(line);
    lNewLine = endLine;
  }
  if (oSQLLog) oSQLLog->write(sqlText, level);
}

void VQ_Log::append(std::string_view sourceFile) {
  std::lock_guard guard(mutex_);
  const fs::path source = platform::hostPath(sourceFile);
  const platform::PlainRead all = platform::readPlainFile(source);
  if (!all.bytes) return;
  std::string kept;
  for (const std::string& piece : SPLITTEXT(*all.bytes, "\r\n"))
    if (piece.front() != '*') kept += piece + "\r\n";
  // The source goes only once its lines are safely here.
  if (kept.empty() || appendToFile(kept)) {
    platform::removeName(source);
  }
}

VQ_Log* VQ_Log::setLogLevel(int level) {
  if (level == nLevel) return nullptr;
  nLevel = level;
  if (level > 0) writeBlock("New Level ", level);
  return this;
}

void VQ_Log::setSQLLog(std::shared_ptr<SQLInfoLogSink> sqlLog, std::string_view logType,
                       std::string_view recType, std::string_view recKey, bool autoCreate,
                       std::shared_ptr<SQL_Connection> connection, int infoLevel) {
  if (sqlLog) {
    oSQLLog = std::move(sqlLog);
    if (!logType.empty()) oSQLLog->cLogType = logType;
    if (!recType.empty()) oSQLLog->cRecType = recType;
    if (!recKey.empty()) oSQLLog->cRecKey = recKey;
  }
  if (autoCreate) {
    const SQLInfoLogFactory factory = sqlInfoLogFactory();
    std::shared_ptr<SQLInfoLogSink> made =
        factory ? factory(std::move(connection), infoLevel, std::string(logType), std::string(recType),
                          std::string(recKey))
                : nullptr;
    if (!made) {
      // Without an SQL layer the log goes on with its file alone.
      nError = -1;
      cError = "No SQL information log available";
      return;
    }
    oSQLLog = std::move(made);
    oSQLLog->startInfoLog();
    lAutoSQL = true;
  }
}

void VQ_Log::destroy(bool keepSQL) {
  if (nLevel > 0 && nState == 2 && platform::fileExists(cFile)) writeBlock("Log end   ", nLevel);
  nState = 1;
  if (lArchive) checkArchiveLogFiles();
  if (!keepSQL && lAutoSQL && oSQLLog) {
    oSQLLog->storeInfoLog();
    oSQLLog->destroy();
  }
}

void VQ_Log::checkDate() {
  std::lock_guard guard(mutex_);
  const platform::Date today = platform::today();
  if (!logPeriodChanged(cLogMode, ymd(nStartDate), ymd(today))) return;
  destroy(true);
  createFileName();
  nStartDate = today;
  create(nLevel);
}

bool VQ_Log::checkArchiveLogFiles() {
  std::lock_guard guard(mutex_);
  const std::string today = platform::todayDtos();
  if (readLens("ARCHIVE", "LOGFILES") == today) return false;
  auto user = pub().oUserIni;
  if (!user) return false;

  // Programs that share the log folder exclude each other here; the token
  // in the user settings then limits the run to one a day and workstation.
  const std::string dir = readLens("PATH", "LOG", "LOG\\");
  platform::FileLock held = platform::FileLock::tryLockOwn(platform::hostPath(dir) / kArchiveLockName,
                                                           platform::LockMode::Exclusive);
  if (!held) return false;
  if (readLens("ARCHIVE", "LOGFILES") == today) return false;

  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", platform::secondsSinceMidnight());
  const std::string token = today + seconds + std::to_string(threadNumber());
  const std::string lock = user->GetString("ARCHIVE", "LOCKARCHIVE");
  if (lock.empty() || lock == "***") {
    user->SetString("ARCHIVE", "LOCKARCHIVE", token);
  } else if (lock.substr(0, 8) == today) {
    return false;
  } else {
    user->SetString("ARCHIVE", "LOCKARCHIVE", token);
  }
  if (user->GetString("ARCHIVE", "LOCKARCHIVE") != token) return false;
  archiveLogFiles();
  return true;
}

bool VQ_Log::archiveLogFiles() {
  std::lock_guard guard(mutex_);
  const std::string dir = readLens("PATH", "LOG", "LOG\\");
  const int keep = logKeepDays(readLens("ARCHIVE", "KEEPLOGFILES", "3"));
  const platform::Date today = platform::today();
  auto stamp = [&] {
    if (auto user = pub().oUserIni) {
      user->SetString("ARCHIVE", "LOGFILES", today.dtos());
      user->SetString("ARCHIVE", "LOCKARCHIVE", "***");
    }
  };

  const fs::path hostDir = platform::hostPath(dir);
  std::vector<fs::path> logs;
  std::error_code ec;
  for (fs::directory_iterator it(hostDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && endsWithNoCase(it->path().filename().string(), ".log"))
      logs.push_back(it->path());
  if (logs.empty()) {
    stamp();
    return false;
  }

  // Groups in the order they first appear.
  std::vector<std::pair<std::string, std::vector<fs::path>>> groups;
  for (const fs::path& file : logs) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) continue;
    const platform::Date date =
        platform::toLocalTime(std::chrono::system_clock::from_time_t(st.st_mtime)).date;
    if (!logFileDue(ymd(date), keep, ymd(today))) continue;
    const std::string group = logArchiveName(file.filename().string());
    auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& x) { return x.first == group; });
    if (g == groups.end()) g = groups.insert(groups.end(), {group, {}});
    g->second.push_back(file);
  }

  for (const auto& [group, files] : groups) {
    std::string error;
    for (const fs::path& packed : config::packLogFiles(hostDir / group, files, error))
      platform::removeName(packed);
    if (!error.empty()) {
      nError = -2;
      cError = error;
    }
  }
  stamp();
  return true;
}

}  // namespace orv::config
