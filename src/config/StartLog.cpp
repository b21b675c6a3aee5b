#include "config/StartLog.h"

#include <mutex>
#include <string>

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"

namespace orv::config {

namespace {
std::mutex gMutex;
}  // namespace

void writeStartLogLine(std::string_view text, bool replace) {
  const std::string line =
      platform::todayDtos() + " " + platform::currentTimeText() + std::string(text) + "\r\n";
  std::lock_guard lock(gMutex);
  const platform::NameLook written = platform::writePlainFile(
      platform::hostPath("START.LOG"), line, replace ? platform::Into::Whole : platform::Into::End);
  if (written.error != 0) platform::runtimeLog("START.LOG could not be written");
}

void startLog(std::string_view text, bool replace) {
  if (pub().lPubStartLog) writeStartLogLine(text, replace);
}

}  // namespace orv::config
