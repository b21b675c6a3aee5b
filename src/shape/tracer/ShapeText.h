#pragma once
// Shapes that come as text rather than a device record: the point array
// ("ARRNAT"), the FRAL radii text and the tableau radii text. The side
// argument is "R", "L" or, for the tableau, "B" for both.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"
#include "shape/tracer/DecodedShape.h"

namespace orv::shape::tracer {

// The points of an array literal {{angle, radius}, ...}: numbers, braces,
// commas and blanks only, never an expression. nullopt for anything else.
std::optional<geometry::PolarShape> parseArrayLiteral(std::string_view text);
// The literal that parseArrayLiteral reads back.
std::string arrayLiteral(const geometry::PolarShape& shape);

// Points given for one side; the other side is their mirror image.
// nullopt (with its log line) for a value that is not an array of points.
std::optional<DecodedShape> decodeArray(const platform::Value& points, std::string_view side);

// Comma-separated radii in tenths of a mm, the last one at 0 degrees. Fewer
// than three radii make no contour: nullopt with its log line.
std::optional<DecodedShape> decodeFral(std::string_view text, std::string_view side);

// Four-digit radius fields in hundredths; a 524-character text has a 12-
// character head with the distance between lenses. A length that is not a
// multiple of four: nullopt with its log line.
std::optional<DecodedShape> decodeTableau(std::string_view text, std::string_view side);

// A text of fixed-width decimal fields, value * scale rounded; a value outside
// 0 ... 10^digits - 1 is clipped and reported in clipped.
std::string fixedDigits(double value, double scale, int digits, bool& clipped);

}  // namespace orv::shape::tracer
