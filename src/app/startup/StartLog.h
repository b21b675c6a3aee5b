#pragma once
// "START.LOG" in the working directory: one line per start-up step while the
// program was started with "LOG", "yyyymmdd hh:mm:ss" and the step text,
// CR LF. The first line of a run replaces the file.
#include <string_view>

namespace orv::app {

// Writes the line when pub().lPubStartLog is set; replace starts a new file.
void startLog(std::string_view text, bool replace = false);
// Appends the line only when "START.LOG" already exists (the session
// thread's own lines).
void startLogIfPresent(std::string_view text);

}  // namespace orv::app
