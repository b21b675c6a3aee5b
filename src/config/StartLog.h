#pragma once
// "START.LOG" in the working directory: "yyyymmdd hh:mm:ss" from the
// program's clock, the text as given (its own leading blank), CR LF. The one
// writer of the file for start-up steps and windows alike.
#include <string_view>

namespace orv::config {

// Writes the line when pub().lPubStartLog is set; replace starts a new file.
// A file that cannot be written costs one runtime log line, nothing else.
void startLog(std::string_view text, bool replace = false);
// Writes the line whatever the flag says (the caller has decided).
void writeStartLogLine(std::string_view text, bool replace = false);

}  // namespace orv::config
