#pragma once
// What a decoder hands back to the conversion object. A decoder works on its
// own copy and the object takes the result only when the decoder accepted
// the record, so a refused record leaves every member as it was.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "shape/geometry/PolarShape.h"

namespace orv::shape::tracer {

// The six shape values {right, left}: box width, box height, circumference,
// distance between lenses, frame curve, frame tilt.
using ShapeData = std::array<std::array<double, 2>, 6>;

enum ShapeValue : size_t { kBoxWidth = 0, kBoxHeight, kCircumference, kDbl, kFrameCurve, kFrameTilt };

struct DecodedShape {
  std::optional<geometry::PolarShape> right;  // nullopt: the side keeps its points
  std::optional<geometry::PolarShape> left;
  int nValues = 0;
  ShapeData data{};
  std::optional<std::string> frameTyp;      // set where the record tells it
  std::optional<std::string> tracerString;  // the loaded text, where the decoder rewrites it
  std::optional<std::string> tracerTyp;     // the type code, where the decoder re-types the record
};

// CALCCIRCUMFERENCE of one side; 0 for an empty side.
double circumference(const geometry::PolarShape& shape);

// Box width, height and circumference of one side (0 right, 1 left) into d.
void measureSide(const geometry::PolarShape& shape, ShapeData& d, size_t side);
// Box width, height and circumference of both sides into data, the rest 0.
ShapeData measuredData(const geometry::PolarShape& right, const geometry::PolarShape& left);

// Whether a radius (mm) is one a frame has: above 0 and at most
// geometry::kMaxFrameRadius.
bool frameRadius(double radius);
// Whether every radius of the decoded sides is a frame's (frameRadius). A record of another kind read by the
// wrong decoder gives radii no frame has; such a shape is refused with a line to "T2A.log" under the family's
// name ("NDK") naming the first such radius. With zeroAllowed a radius of 0 (a field a text
// left empty) passes, one beyond the frame limit does not.
bool frameRadii(const DecodedShape& d, std::string_view family, bool zeroAllowed = false);

}  // namespace orv::shape::tracer
