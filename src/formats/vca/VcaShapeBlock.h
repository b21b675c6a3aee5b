#pragma once
// The shape block of a VCA record: per side a format line and its radii in
// trace format 1 (ASCII), 2 (binary), 3 (binary differential) or 6
// (format 2 enciphered); any other format is the format line alone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"
#include "shape/geometry/PolarShape.h"

namespace orv::formats::vca {

// The shape parameters with their defaults: format 1, 360 radii, the
// record's sides, frame type "F", equal spacing "E".
struct ShapeParams {
  int format = 1;
  long long radii = 360;
  std::string side;
  std::string type = "F";
  std::string spacing = "E";
};

// Reads a parameter list; missing elements (or a NIL or empty list) take
// the defaults, with recordSide as the side.
ShapeParams shapeParamsFrom(const platform::Value& params, std::string_view recordSide);

// Bytes that never stand alone in binary trace data: each is written as ESC
// and the byte plus 128.
bool isReservedByte(unsigned char byte);

// The block of both selected sides, right first, lines ended by lineEnd.
// A radius that does not fit the format's field (four digits in format 1,
// 16 bits in the binary ones) writes that side's format line alone and logs
// side and value: a receiver rejects such a block instead of reading wrapped
// radii.
std::string generateVcaShape(const shape::geometry::PolarShape& right,
                             const shape::geometry::PolarShape& left, const ShapeParams& params,
                             std::string_view label = "TRCFMT", std::string_view lineEnd = "\r\n");

// Values of four digits with leading zeros, ten a line under `prefix`
// ("R=", "T="), ";" between values, ended by lineEnd. False (and nothing
// written) when a value is below 0 or above 9999.
bool appendFourDigitLines(std::string& out, std::string_view prefix, const std::vector<long long>& values,
                          std::string_view lineEnd);

// A value rounded half away from zero; hundredths of a value so rounded.
long long wholeNumber(double value);
long long hundredths(double value);
// Hundredths of a value when they lie within [0, max], or nothing (also for a
// value too large for a whole number, which is checked before it is cast).
std::optional<long long> hundredthsWithin(double value, long long max);

}  // namespace orv::formats::vca
