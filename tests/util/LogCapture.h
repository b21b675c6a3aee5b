#pragma once
#include <string>
#include <vector>

#include "util/UtilLog.h"

namespace orv::test {

// Collects the utilities' log lines for the life of the object.
class LogCapture {
 public:
  LogCapture() : old_(util::setUtilLogSink([this](const std::string& l) { lines.push_back(l); })) {}
  ~LogCapture() { util::setUtilLogSink(old_); }
  bool contains(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  util::UtilLogSink old_;
};

}  // namespace orv::test
