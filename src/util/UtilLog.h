#pragma once
// Problems the utilities meet (a refused zip entry, a file that could not be
// archived) go to one replaceable line sink; by default the runtime's log hook.
#include <functional>
#include <string>

namespace orv::util {

using UtilLogSink = std::function<void(const std::string&)>;

void utilLog(const std::string& line);
// Replaces the sink and returns the previous one (tests collect lines this way).
UtilLogSink setUtilLogSink(UtilLogSink sink);

}  // namespace orv::util
