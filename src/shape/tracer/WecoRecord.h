#pragma once
// The Weco tracer record: the contour correction, the program's own reading
// of its two 128-point blocks, and the way through the maker's converter
// library, which turns the record into a Nidek record in serial framing.
// Layout: docs/formats/tracer-records.md.
#include <optional>
#include <string>
#include <string_view>

#include "shape/geometry/PolarShape.h"
#include "shape/tracer/DecodedShape.h"

namespace orv::shape::tracer {

// Bytes of a full Weco record, and of the Nidek record the converter writes.
constexpr size_t kWecoRecordSize = 925;
constexpr size_t kWecoConvertedSize = 1152;
// How far the tracer's contour runs outside the frame (mm).
constexpr double kWecoOffset = 55.0;
constexpr int kWecoPoints = 128;

// The inner parallel curve at distance dist of the curve whose radii are
// those of shape lengthened by dist; shape is the 128-point grid at
// (k - 1) * 2.8125 degrees. A circle about the origin comes back unchanged.
geometry::PolarShape ConvertWeco(const geometry::PolarShape& shape, double dist);

// The record read by the program itself (hex text): 128 points per side,
// corrected. nullopt (and a "T2A.log" line) for text that is not
// hexadecimal or a record with neither block; fields beyond the end of a
// short record read as 0.
std::optional<DecodedShape> decodeWeco(std::string_view hex);

// The whole decoder: a record the converter already turned into a Nidek
// record is read as that; else the converter library when it is installed,
// and the program's own reading when it is not or delivers nothing. A
// converted record comes back in tracerString.
std::optional<DecodedShape> decodeWecoRecord(std::string_view hex);

// The name the program calls the converter library by.
constexpr std::string_view kWecoConverterLibrary = "VQWCOCNV.DLL";

}  // namespace orv::shape::tracer
