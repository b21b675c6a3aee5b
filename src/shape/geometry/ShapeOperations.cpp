/*
 * Converts points between polar and cartesian form and mirrors, moves, scales and rotates polar
 * shapes in place. Moving and scaling take points through cartesian coordinates and back, then
 * resample to the old point count. Centring is a move by the boxing centre, and a half scaling
 * that keeps its centre also ends in a move. Mirroring and rotating change just the angles, so the
 * radii stay exact. The registration at the end wraps these functions for the runtime: it reads
 * the caller's array into a shape, runs the operation and writes the result back.
 */
#include "shape/geometry/ShapeOperations.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/ShapeInterpolation.h"
#include "shape/geometry/ShapeMeasures.h"

namespace orv::shape::geometry {

using platform::equalsExact;
using platform::Value;

namespace {

// Angles are held in degrees while the standard trigonometric functions take radians, so this
// factor is needed in both directions.
constexpr double kDegree = std::numbers::pi / 180.0;
// A scaled point never lies farther out than a frame's (mm).
constexpr double kMaxScaledRadius = kMaxFrameRadius;

// Resamples the work array into the caller's shape, keeping the count.
void resampleInto(const PolarShape& work, PolarShape& shape) {
  // The count is read from the work array before the target is overwritten. Both callers pass a
  // work array separate from the target.
  const auto n = static_cast<long long>(work.size());
  Interpolation(n, n, work, shape, "C");
}

}  // namespace

CartesianPoint toCartesian(PolarPoint p) {
  return {p.radius * std::cos(p.angle * kDegree), p.radius * std::sin(p.angle * kDegree)};
}

// Below kAxisTolerance a coordinate only decides the angle; the radius still includes it. The
// point (0, 0) gets angle 0.
PolarPoint toPolar(CartesianPoint c) {
  const double radius = std::sqrt(c.x * c.x + c.y * c.y);
  // The axis cases are settled first, so the division by c.x below never meets an x near zero.
  const bool onY = std::fabs(c.x) < kAxisTolerance, onX = std::fabs(c.y) < kAxisTolerance;
  double angle;
  if (onX && onY)
    angle = 0.0;
  else if (onX)
    angle = c.x >= 0 ? 0.0 : 180.0;
  else if (onY)
    angle = c.y >= 0 ? 90.0 : 270.0;
  else {
    const double a = std::atan(c.y / c.x) / kDegree;
    // The arc tangent lies between -90 and 90, so the signs pick the quadrant. (3, -4) gives
    // -53.13 and becomes 306.87; (-3, -4) gives 53.13 and becomes 233.13.
    angle = c.x > 0 ? (c.y > 0 ? a : a + 360.0) : a + 180.0;
    // A tiny negative arc tangent plus 360 can round up to 360 itself.
    if (angle >= 360.0) angle -= 360.0;
  }
  return {angle, radius};
}

void TRANSFORMCOORDINATES(double& x, double& y, double& radius, double& angle, std::string_view mode) {
  if (equalsExact(mode, "P2K")) {
    const CartesianPoint c = toCartesian({angle, radius});
    x = c.x;
    y = c.y;
  } else if (equalsExact(mode, "K2P")) {
    const PolarPoint p = toPolar({x, y});
    radius = p.radius;
    angle = p.angle;
  }
}

// About x, 30 degrees becomes 330. About y, 30 becomes 150 and 200 becomes 340; angles above 180
// are taken from 540 because 180 minus them would be negative.
void MirrorShape(PolarShape& shape, std::string_view axis) {
  if (shape.empty() || axis.empty()) return;
  const bool aboutX = equalsExact(axis, "X"), aboutY = equalsExact(axis, "Y");
  for (PolarPoint& p : shape) {
    if (aboutX)
      p.angle = 360.0 - p.angle;
    else if (aboutY)
      p.angle = p.angle <= 180.0 ? 180.0 - p.angle : 540.0 - p.angle;
  }
  // Mirroring reverses the running order of the angles, so the points have to be sorted again.
  sortByAngle(shape);
}

void DecenterShape(PolarShape& shape, double dx, double dy) {
  // A zero move returns before the resampling and so leaves the points exactly as they were. A
  // non-finite offset would spread to the whole shape.
  if (shape.empty() || (dx == 0.0 && dy == 0.0) || !std::isfinite(dx) || !std::isfinite(dy)) return;
  PolarShape moved;
  moved.reserve(shape.size());
  for (const PolarPoint& p : shape) {
    const CartesianPoint c = toCartesian(p);
    // The offset is subtracted because (dx, dy) becomes the new origin: with dx = 5 the point (20,
    // 0) ends at (15, 0).
    moved.push_back(toPolar({c.x - dx, c.y - dy}));
  }
  // Seen from the new origin the angles are unevenly spaced and may have changed order, so sorting
  // comes before resampling.
  sortByAngle(moved);
  resampleInto(moved, shape);
}

CartesianPoint CENTERSHAPE(PolarShape& shape) {
  if (shape.empty()) return {};
  const CartesianPoint centre = boxOf(shape).centre();
  DecenterShape(shape, centre.x, centre.y);
  return centre;
}

// The half modes pick points by index, not by angle, so they rely on a shape sorted and evenly
// spaced from angle 0.
void SCALESHAPE(PolarShape& shape, std::string_view mode, double newSize, bool keepCentre) {
  if (shape.empty() || !std::isfinite(newSize)) return;
  const Boxing box = boxOf(shape);
  const size_t n = shape.size();
  // With 360 points, at(0.25) + 1 is 91, the point at 90 degrees, and at(0.75) + 1 is 271, the
  // point at 270 degrees.
  const auto at = [n](double share) {
    return static_cast<size_t>(std::floor(static_cast<double>(n) * share));
  };

  // Index ranges are 1-based and inclusive, as the half modes define them.
  struct Range {
    size_t from, to;
  };
  std::vector<Range> ranges;
  double divisor = 0.0;
  bool scalesX = true;
  CartesianPoint shift;
  if (equalsExact(mode, "X0")) {
    ranges = {{1, n}};
    divisor = box.width();
  } else if (equalsExact(mode, "Y0")) {
    ranges = {{1, n}};
    divisor = box.height();
    scalesX = false;
  } else if (equalsExact(mode, "X1")) {
    ranges = {{at(0.75) + 1, n}, {1, at(0.25) + 1}};
    divisor = std::fabs(box.xmax);
    // Half the growth is where the box's midpoint goes. A half width of 25 set to 30 turns -25..25
    // into -25..30, whose centre is 2.5; moving there gives -27.5..27.5.
    shift.x = (newSize - divisor) / 2;
  } else if (equalsExact(mode, "X2")) {
    ranges = {{at(0.25) + 1, at(0.75) + 1}};
    divisor = std::fabs(box.xmin);
    shift.x = -(newSize - divisor) / 2;
  } else if (equalsExact(mode, "Y1")) {
    ranges = {{1, at(0.5) + 1}};
    divisor = std::fabs(box.ymax);
    shift.y = (newSize - divisor) / 2;
    scalesX = false;
  } else if (equalsExact(mode, "Y2")) {
    ranges = {{at(0.5) + 1, n}};
    divisor = std::fabs(box.ymin);
    shift.y = -(newSize - divisor) / 2;
    scalesX = false;
  } else {
    return;
  }
  // A shape wholly left of the y axis reads xmax as 0, so "X1" stops here instead of dividing by
  // zero.
  if (divisor == 0.0) return;
  const double factor = newSize / divisor;

  // A point in two ranges (only in a one-point shape) is scaled once.
  std::vector<bool> selected(n, false);
  for (const Range& r : ranges)
    for (size_t i = r.from; i <= std::min(r.to, n); ++i) selected[i - 1] = true;

  PolarShape work = shape;
  for (size_t i = 0; i < n; ++i) {
    if (!selected[i]) continue;
    CartesianPoint c = toCartesian(work[i]);
    (scalesX ? c.x : c.y) *= factor;
    PolarPoint p = toPolar(c);
    // The cap shortens the radius along the point's own ray, so a point stretched to 45 mm comes
    // back at 40 with its angle kept.
    p.radius = std::min(p.radius, kMaxScaledRadius);
    work[i] = p;
  }
  if (keepCentre && (shift.x != 0.0 || shift.y != 0.0)) DecenterShape(work, shift.x, shift.y);
  resampleInto(work, shape);
}

void RotateShape(PolarShape& shape, std::string_view direction, double degrees) {
  if (!std::isfinite(degrees)) return;
  // Angles grow anticlockwise, so a clockwise turn is negative: 10 degrees turned by 30 "CW" gives
  // -20, corrected to 340.
  const double turn = equalsExact(direction, "CW") ? -degrees : degrees;
  for (PolarPoint& p : shape) {
    // One correction only: a turn by more than a full circle stays outside.
    p.angle += turn;
    if (p.angle >= 360.0)
      p.angle -= 360.0;
    else if (p.angle < 0.0)
      p.angle += 360.0;
  }
  sortByAngle(shape);
}

void registerShapeOperationFunctions(platform::FunctionRegistry& r) {
  r.bind("TRANSFORMCOORDINATES",
         [](Value& x, Value& y, Value& radius, Value& angle, const Value& mode) {
           double cx = x.number(), cy = y.number(), cr = radius.number(), ca = angle.number();
           const std::string_view m = mode.isNil() ? std::string_view("K2P") : std::string_view(mode.text());
           TRANSFORMCOORDINATES(cx, cy, cr, ca, m);
           // The two values that served as input are not assigned, so the caller's own values stay
           // as passed.
           if (equalsExact(m, "P2K")) {
             x = cx;
             y = cy;
           } else if (equalsExact(m, "K2P")) {
             radius = cr;
             angle = ca;
           }
         },
         {"nX", "nY", "nRadius", "nAngle", {"cMode", "K2P"}});

  // The shape functions below change the caller's array object; a shape of
  // the wrong element types is left as it is.
  r.bind("MirrorShape",
         [](const Value& shape, std::string_view axis) {
           std::optional<PolarShape> s = shapeFrom(shape);
           if (!s || s->empty() || axis.empty()) return;
           MirrorShape(*s, axis);
           writeShape(*shape.array(), *s);
         },
         {"aShape", {"cAxis", "Y"}});
  r.bind("DecenterShape",
         [](Value& shape, const Value& offset) {
           std::optional<PolarShape> s = shapeFrom(shape);
           // The offset must be an array of exactly two numbers; anything else leaves the shape
           // alone.
           if (!s || s->empty() || !offset.isArray() || offset.array()->size() != 2) return;
           const Value& dx = (*offset.array())[0];
           const Value& dy = (*offset.array())[1];
           if (!dx.isNumber() || !dy.isNumber()) return;
           DecenterShape(*s, dx.number(), dy.number());
           writeShape(shape, *s);
         },
         {"aShape", "aOffset"});
  r.bind("CENTERSHAPE",
         [](Value& shape) -> std::pair<double, double> {
           std::optional<PolarShape> s = shapeFrom(shape);
           if (!s || s->empty()) return {0.0, 0.0};
           const CartesianPoint c = CENTERSHAPE(*s);
           writeShape(shape, *s);
           return {c.x, c.y};
         },
         {"aShape"});
  r.bind("SCALESHAPE",
         [](Value& shape, std::string_view mode, double newSize, bool keepCentre) {
           std::optional<PolarShape> s = shapeFrom(shape);
           if (!s || s->empty()) return;
           // SCALESHAPE does not report whether it did anything, so a comparison with this copy
           // decides if the caller's array is written at all.
           const PolarShape before = *s;
           SCALESHAPE(*s, mode, newSize, keepCentre);
           if (*s != before) writeShape(shape, *s);
         },
         {"aShape", "cMode", "nSize", {"lKeepCentre", true}});
  r.bind("RotateShape",
         [](const Value& shape, std::string_view direction, double degrees) {
           std::optional<PolarShape> s = shapeFrom(shape);
           if (!s || s->empty()) return;
           RotateShape(*s, direction, degrees);
           writeShape(*shape.array(), *s);
         },
         {"aShape", "cDirection", "nDegrees"});
}

}  // namespace orv::shape::geometry
