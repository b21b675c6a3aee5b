#pragma once
// The runtime's log lines while it lives, and the hook before it put back
// when it ends: also when a failed assertion leaves the test early, so no
// later test writes into a vector that is gone.
#include <string>
#include <string_view>
#include <vector>

#include "platform/RuntimeLog.h"

namespace orv::test {

class RuntimeLogLines {
 public:
  RuntimeLogLines()
      : saved_(platform::setRuntimeLogHook([this](std::string_view line) { lines.emplace_back(line); })) {}
  ~RuntimeLogLines() { platform::setRuntimeLogHook(std::move(saved_)); }
  RuntimeLogLines(const RuntimeLogLines&) = delete;
  RuntimeLogLines& operator=(const RuntimeLogLines&) = delete;

  std::vector<std::string> lines;

 private:
  platform::RuntimeLogHook saved_;
};

}  // namespace orv::test
