#pragma once
// The OBL tracer record ("OBL"): a two-byte length, then one traced contour
// as a first radius and 999 signed steps, with the circumferences. The left
// side is the mirror image of the contour. The decoder re-types the record
// to the equivalent serial Nidek record ("NDKNAT"), which is what gets
// stored. Layout: docs/formats/tracer-records.md.
#include <optional>
#include <string_view>

#include "shape/tracer/DecodedShape.h"

namespace orv::shape::tracer {

constexpr size_t kOblRecordSize = 1010;  // bytes after the length, up to the left circumference

// The shape of a record given as hexadecimal text, with the Nidek record
// and its type code as the new tracer string and type. nullopt (and one
// "T2A.log" line) for text that is not hexadecimal, or a record shorter
// than kOblRecordSize bytes, also where the length announces more bytes
// than follow.
// Refused the same way: a contour whose radii are no frame's (frameRadii).
std::optional<DecodedShape> decodeObl(std::string_view hex);
// Whether the decoder takes the record (hexadecimal text) and reads a frame
// from it; writes no "T2A.log" line. Format detection asks it, so a record of
// another family that happens to begin like an OBL record is not taken.
bool readsAsOblFrame(std::string_view hex);

}  // namespace orv::shape::tracer
