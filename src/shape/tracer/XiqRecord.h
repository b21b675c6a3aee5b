#pragma once
// The XIQ tracer record (types "XIQNAT", "XIQDFT", "XU3NAT"): 512 bytes the
// reception puts in front, then per side a first radius and 1499 signed
// steps, a half distance and a frame curve. Layout:
// docs/formats/tracer-records.md.
#include <optional>
#include <string_view>

#include "shape/tracer/DecodedShape.h"

namespace orv::shape::tracer {

constexpr int kXiqPoints = 1500;
constexpr size_t kXiqRecordSize = 3556;  // up to the left frame curve

// The shape of a record given as hexadecimal text. nullopt (and one
// "T2A.log" line) for text that is not hexadecimal or a record shorter than
// kXiqRecordSize bytes.
std::optional<DecodedShape> decodeXiq(std::string_view hex);

}  // namespace orv::shape::tracer
