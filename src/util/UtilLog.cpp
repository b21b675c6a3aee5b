#include "util/UtilLog.h"

#include <cstdio>
#include <mutex>

namespace orv {
namespace {
std::mutex sinkMutex;
UtilLogSink& sink() {
  static UtilLogSink s = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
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

}  // namespace orv
