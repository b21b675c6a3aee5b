#pragma once
// The Takubo tracer record ("TKBNAT"): text of hexadecimal digits, every
// number least significant digit first; the first side block holds a first
// radius and 399 signed steps. Both sides come from that block: the left is
// the contour turned by 90 degrees, the right its mirror image. Layout:
// docs/formats/tracer-records.md.
#include <optional>
#include <string_view>

#include "shape/tracer/DecodedShape.h"

namespace orv::shape::tracer {

constexpr int kTakuboPoints = 400;
constexpr size_t kTakuboRecordSize = 815;  // characters up to the end of the first side block

// The shape of a record given as hexadecimal text (of the record's own
// text). nullopt (and one "T2A.log" line) for text that is not hexadecimal,
// a record shorter than kTakuboRecordSize characters or a first side block
// holding anything but hexadecimal digits.
std::optional<DecodedShape> decodeTakubo(std::string_view hex);

}  // namespace orv::shape::tracer
