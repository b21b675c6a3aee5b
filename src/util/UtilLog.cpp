#include "util/UtilLog.h"

#include <mutex>

#include "platform/RuntimeLog.h"

namespace orv::util {
namespace {
std::mutex sinkMutex;
UtilLogSink& sink() {
  // By default the lines go where the runtime reports what it let pass (the
  // log layer installs that hook at start-up).
  static UtilLogSink s = [](const std::string& line) { platform::runtimeLog(line); };
  return s;
}
}  // namespace

void utilLog(const std::string& line) {
  std::lock_guard lock(sinkMutex);
  if (sink()) sink()(line);
}

UtilLogSink setUtilLogSink(UtilLogSink s) {
  std::lock_guard lock(sinkMutex);
  UtilLogSink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

}  // namespace orv::util
