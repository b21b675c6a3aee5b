#include "shape/tracer/T2ALog.h"

#include <chrono>
#include <string>

#include "platform/Clock.h"
#include "platform/Date.h"
#include "platform/FileLock.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"

namespace orv::shape::tracer {

void writeT2ALog(std::string_view message) {
  const std::filesystem::path file = platform::hostPath("T2A.log");
  std::string line = platform::dateToText(platform::today()) + " " + platform::currentTimeText();
  line += message;
  line += "\r\n";
  // A log that cannot be written must not stop the conversion it reports on.
  platform::FileLock lock =
      platform::FileLock::lock(file, platform::LockMode::Exclusive, std::chrono::seconds(5));
  if (lock.status() != platform::LockStatus::Locked) return;
  platform::writePlainFile(file, line, platform::Into::End);
}

}  // namespace orv::shape::tracer
