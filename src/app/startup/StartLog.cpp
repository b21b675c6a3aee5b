#include "app/startup/StartLog.h"

#include "config/StartLog.h"
#include "platform/Paths.h"

namespace orv::app {

void startLog(std::string_view text, bool replace) { config::startLog(text, replace); }

void startLogIfPresent(std::string_view text) {
  if (platform::fileExists("START.LOG")) config::writeStartLogLine(text, false);
}

}  // namespace orv::app
