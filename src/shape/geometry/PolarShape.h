#pragma once
// The polar shape: the form in which the program holds one side of a frame
// shape. Points {angle, radius}, the angle in degrees anticlockwise from the
// positive x axis, the radius in mm from the shape's centre point, in
// ascending order of angle. In the normal form n points lie at the angles
// (i - 1) * 360 / n.
//
// By-name callers hold a shape as an array of two-element arrays; shapeFrom
// reads one and refuses anything else (a point of another type, a missing
// radius, NaN), so a wrapper can give its neutral result instead of working
// on half a shape.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::shape::geometry {

struct PolarPoint {
  double angle = 0.0;
  double radius = 0.0;
  bool operator==(const PolarPoint&) const = default;
};

struct CartesianPoint {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const CartesianPoint&) const = default;
};

using PolarShape = std::vector<PolarPoint>;

// More points than any tracer delivers (4800) by far; a wanted count above
// it is a mistake that would otherwise allocate without bound.
constexpr int kMaxShapePoints = 100000;

// The shape held by an array of {angle, radius} pairs; nullopt when the value
// is not an array or any point is not two finite numbers (extra elements of a
// point are ignored).
std::optional<PolarShape> shapeFrom(const platform::Value& value);
// A list of finite numbers (a radius sequence), or nullopt.
std::optional<std::vector<double>> numbersFrom(const platform::Value& value);

// The shape as a new array of {angle, radius} pairs.
platform::Value shapeValue(const PolarShape& shape);
// Replaces the contents of the caller's array with the shape's points, so
// every holder of that array sees them.
void writeShape(platform::Array& target, const PolarShape& shape);
// Writes into the array the variable holds, or gives the variable a new array
// when it holds none.
void writeShape(platform::Value& target, const PolarShape& shape);

// Sort by ascending angle; points of equal angle keep their order.
void sortByAngle(PolarShape& shape);

}  // namespace orv::shape::geometry
