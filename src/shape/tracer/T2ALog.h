#pragma once
// The conversion error log "T2A.log" in the working folder: one line per
// error, "<date> <hh:mm:ss>: <message>" and CR LF. Lines are appended under a
// lock on the file, so two writers never interleave within a line.
#include <string_view>

namespace orv::shape::tracer {

// message begins with ": " ("": TBL: ERROR: Invalid tracer data!").
void writeT2ALog(std::string_view message);

}  // namespace orv::shape::tracer
