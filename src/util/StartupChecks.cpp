#include "util/StartupChecks.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "config/TIniFile.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "util/SingleInstance.h"
#include "util/UtilLog.h"
#include "util/WindowsCalls.h"
#include "util/ZipArchive.h"

namespace fs = std::filesystem;

namespace orv::util {
using config::TIniFile;

namespace {

constexpr std::string_view kOutdatedControlBar[] = {"185;227;255", "49;104;125"};
constexpr std::pair<const char*, const char*> kCurrentColours[] = {{"CONTROLBAR", "139;176;218"},
                                                                   {"BUTTONTEXT", "0;0;0"},
                                                                   {"RADIOBOXTEXT", "0;0;0"},
                                                                   {"BROWSER_HILITE", "4;165;161"}};

// Error logs that the runtime, the SQL layer and the internet access leave in
// the working folder, and the base name of their archived copies.
struct ErrorLog {
  const char* pattern;
  const char* base;
};
constexpr ErrorLog kErrorLogs[] = {{"ORVERROR.LOG", "ORVERROR"},
                                   {"ORVFATAL.LOG", "ORVFATAL"},
                                   {"SQLERROR*.LOG", "SQLERROR"},
                                   {"CURLERROR.LOG", "CURLERROR"}};

std::mutex claimMutex;
std::unique_ptr<SingleInstance>& claimed() {
  static std::unique_ptr<SingleInstance> c;
  return c;
}

bool outdated(const std::string& colour) {
  for (std::string_view o : kOutdatedControlBar)
    if (colour == o) return true;
  return false;
}

void writeCurrentColours(TIniFile& shell) {
  for (const auto& [key, value] : kCurrentColours) shell.SetString("COLOR", key, value);
}

// "*" matches any run of characters; letters without regard to case.
bool wildcardMatch(std::string_view pattern, std::string_view name) {
  std::string p = platform::upper(pattern), n = platform::upper(name);
  size_t star = p.find('*');
  if (star == std::string::npos) return p == n;
  std::string head = p.substr(0, star), tail = p.substr(star + 1);
  return n.size() >= head.size() + tail.size() && n.compare(0, head.size(), head) == 0 &&
         n.compare(n.size() - tail.size(), tail.size(), tail) == 0;
}

std::string newLogName(const ErrorLog& log, const std::string& file) {
  platform::LocalTime now = platform::localNow();
  std::string stamp = platform::timeStamp(now.secondsOfDay());
  if (std::string_view(log.pattern).find('*') == std::string_view::npos)
    return std::string(log.base) + "_" + now.date.dtos() + "_" + stamp + ".log";
  std::string name = platform::upper(file);
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".LOG") == 0) name.resize(name.size() - 4);
  return name + "_" + (file.find('_') == std::string::npos ? now.date.dtos() + "_" : std::string()) + stamp +
         ".log";
}

void archiveErrorLogs() {
  std::string archive = "ERROR_" + platform::todayDtos().substr(0, 6) + ".ZIP";
  for (const ErrorLog& log : kErrorLogs) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && wildcardMatch(log.pattern, it->path().filename().string()))
        files.push_back(it->path().filename().string());
    for (const std::string& file : files) {
      std::string copy = newLogName(log, file);
      const bool copied = platform::copyToPlainFile(file, copy).error == 0;
      bool packed = copied && ZIPFILE(std::vector<std::string>{copy}, archive);
      platform::removeName(copy);
      // The log goes only once its copy is in the archive.
      if (packed)
        platform::removeName(file);
      else
        utilLog("start-up: error log " + file + " kept, it could not be archived into " + archive);
    }
  }
}

}  // namespace

bool windowTitleMatches(std::string_view text, int n, std::string_view title) {
  if (title.empty() || n <= 0) return false;
  auto len = static_cast<size_t>(n);
  std::string t = text.size() < len ? std::string(len - text.size(), ' ') + std::string(text)
                                    : std::string(text.substr(0, len));
  return t == title;
}

bool CHECKWINDOW(std::string_view text, int n, std::string_view title, long handle) {
  if (!windowTitleMatches(text, n, title)) return false;
  if (ISICONIC(handle)) OPENICON(handle);
  SETFOREGROUNDWINDOW(handle);
  return true;
}

bool CHECKAPPLICATION(std::optional<std::string> title, bool timeCheck) {
  const PubValues& p = pub();
  platform::LocalTime now = platform::localNow();
  std::string stamp = (now.date.dtos() + platform::timeText(now.secondsOfDay())).substr(0, 15);
  if (p.oUserIni) {
    if (timeCheck && p.oUserIni->GetString("USER", "TIMECHECK") == stamp) {
      platform::showMessage("The application is already started.");
      return true;
    }
    if (timeCheck) p.oUserIni->SetString("USER", "TIMECHECK", stamp);
  }

  TIniFile system("..\\SYSTEM\\System.ini");
  if (outdated(system.GetString("COLOR", "CONTROLBAR"))) {
    system.SetString("COLOR", "CONTROLBAR", "");
    if (p.oShellIni) writeCurrentColours(*p.oShellIni);
  }
  if (p.oShellIni && outdated(p.oShellIni->GetString("COLOR", "CONTROLBAR")))
    writeCurrentColours(*p.oShellIni);

  if (p.oLensIni && !p.oLensIni->getLogical("CONFIGURATION", "CHECKAPPLICATION", true)) return false;
  if (!title) title = p.oShellIni ? p.oShellIni->GetString("MEROVANT", "TITLE") : std::string();

  archiveErrorLogs();

  if (title->empty()) return false;
  std::lock_guard lock(claimMutex);
  if (claimed()) return false;  // this copy is the running one already
  auto instance = std::make_unique<SingleInstance>(*title, fs::current_path());
  if (instance->claim()) {
    claimed() = std::move(instance);
    return false;
  }
  instance->askRunningCopyToRaise();
  return true;
}

void releaseRunningCopyClaim() {
  std::lock_guard lock(claimMutex);
  claimed().reset();
}

void registerStartupCheckFunctions(platform::FunctionRegistry& r) {
  // Any value but .F. keeps the time check.
  r.bind("CHECKAPPLICATION",
         [](std::optional<std::string> title, std::optional<bool> timeCheck) {
           return CHECKAPPLICATION(std::move(title), timeCheck.value_or(true));
         },
         {"cTitle", {"lTimeCheck", true}});
  r.bind("CHECKWINDOW", &CHECKWINDOW, {"cText", "nLen", "cTitle", "nHandle"});
}

}  // namespace orv::util
