#include "app/startup/StartLog.h"

#include <fstream>
#include <mutex>
#include <string>

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"

namespace orv::app {

namespace {

std::mutex gMutex;

void writeLine(std::string_view text, bool replace) {
  const std::string line =
      platform::todayDtos() + " " + platform::currentTimeText() + std::string(text) + "\r\n";
  std::lock_guard lock(gMutex);
  std::ofstream out(platform::hostPath("START.LOG"),
                    std::ios::binary | (replace ? std::ios::trunc : std::ios::app));
  out << line;
  if (!out) platform::runtimeLog("START.LOG could not be written");
}

}  // namespace

void startLog(std::string_view text, bool replace) {
  if (pub().lPubStartLog) writeLine(text, replace);
}

void startLogIfPresent(std::string_view text) {
  if (platform::fileExists("START.LOG")) writeLine(text, false);
}

}  // namespace orv::app
