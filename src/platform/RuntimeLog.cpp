#include "platform/RuntimeLog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace orv::platform {

namespace {
std::mutex gMutex;
RuntimeLogHook gHook;
}  // namespace

RuntimeLogHook setRuntimeLogHook(RuntimeLogHook hook) {
  std::lock_guard lock(gMutex);
  std::swap(gHook, hook);
  return hook;
}

void runtimeLog(std::string_view line) {
  RuntimeLogHook hook;
  {
    std::lock_guard lock(gMutex);
    hook = gHook;
  }
  if (hook) {
    hook(line);
  } else {
    std::string text(line);
    std::fprintf(stderr, "runtime: %s\n", text.c_str());
  }
}

}  // namespace orv::platform
