#pragma once
// Recognises a tracer string's family from its markers and length and
// brings it to the hexadecimal text of its record (raw bytes are hex-coded,
// hex text that was hex-coded twice is decoded once).
#include <optional>
#include <string>
#include <string_view>

namespace orv::shape::tracer {

struct AnalysedTracer {
  std::string type;                         // empty when nothing matched
  std::optional<std::string> tracerString;  // the string to keep instead
};

AnalysedTracer analyseTracer(std::string_view input);

}  // namespace orv::shape::tracer
