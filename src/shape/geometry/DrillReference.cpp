/*
 * Turns drill-hole coordinates given from the box or the shape's edge into coordinates in the
 * shape's own frame. drillReferenceShapes comes first and prepares both sides: it converts the
 * polar points to x and y and takes box width and centre from them. convertDrillReference then
 * changes one hole in place, using the side chosen by the line. For edge references it cuts the
 * outline into an inner or outer half and looks up the edge's x at the height of the hole.
 */
#include "shape/geometry/DrillReference.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace orv::shape::geometry {

namespace {

using Half = std::vector<CartesianPoint>;

// Both halves run from the top of the shape to its bottom: the inner one on
// the side of negative x, the outer one on the side of positive x.
Half innerHalf(const std::vector<CartesianPoint>& p) {
  // With 36 points the 1-based positions 9 to 27 are taken. The outer half of the same shape holds
  // 9 down to 1, then 36 down to 27, so the halves share both end points.
  const std::size_t n = p.size();
  Half out;
  const std::size_t from = (n + 3) / 4, to = 3 * n / 4;  // 1-based positions
  for (std::size_t i = std::max<std::size_t>(from, 1); i <= to && i <= n; ++i) out.push_back(p[i - 1]);
  return out;
}

Half outerHalf(const std::vector<CartesianPoint>& p) {
  const std::size_t n = p.size();
  Half out;
  // The index is unsigned, so both loops must stop at 1; going on below 0 would wrap to a huge
  // position. The first loop runs back to the start of the list, the second goes on from its end.
  for (std::size_t i = n / 4; i >= 1; --i) out.push_back(p[i - 1]);
  const std::size_t last = (3 * n + 3) / 4;
  for (std::size_t i = n; i >= std::max<std::size_t>(last, 1) && i >= 1; --i) out.push_back(p[i - 1]);
  return out;
}

// The edge's x at height y, or nothing when y lies above the half's first
// point or below its last.
std::optional<double> edgeX(const Half& half, double y) {
  // Finds the first point at or below y. At index 0 no point lies above y, so there is no pair to
  // interpolate. Otherwise q is above y and p is not, so p.y - q.y can't be zero. Between q (20,
  // 10) and p (22, 6), y = 9 gives 20 + 2 * -1 / -4 = 20.5.
  for (std::size_t i = 0; i < half.size(); ++i) {
    if (half[i].y > y) continue;
    if (i == 0) return std::nullopt;
    const CartesianPoint& p = half[i];
    const CartesianPoint& q = half[i - 1];
    if (p.y == y) return p.x;
    return q.x + (p.x - q.x) * (y - q.y) / (p.y - q.y);
  }
  return std::nullopt;
}

}  // namespace

DrillReferenceShapes drillReferenceShapes(const PolarShape& right, const PolarShape& left) {
  auto side = [](const PolarShape& shape) {
    DrillReferenceSide s;
    double lo = 0.0, hi = 0.0, bottom = 0.0, top = 0.0;
    for (const PolarPoint& p : shape) {
      const double a = p.angle * std::numbers::pi / 180.0;
      const CartesianPoint c{p.radius * std::cos(a), p.radius * std::sin(a)};
      // The first point sets all four limits; starting from the zeros would pull the origin into a
      // box that does not contain it.
      if (s.points.empty() || c.x < lo) lo = c.x;
      if (s.points.empty() || c.x > hi) hi = c.x;
      if (s.points.empty() || c.y < bottom) bottom = c.y;
      if (s.points.empty() || c.y > top) top = c.y;
      s.points.push_back(c);
    }
    s.boxWidth = hi - lo;
    s.boxCentre = {(hi + lo) / 2, (top + bottom) / 2};
    return s;
  };
  return {side(right), side(left)};
}

void convertDrillReference(DrillHole& hole, std::string_view side, std::string_view reference,
                           const DrillReferenceShapes& shapes) {
  if (reference.empty()) return;
  const bool right = side == "R" || side == "B";
  const char kind = reference[0];
  const char where = reference.size() > 1 ? reference[1] : '\0';
  if (kind != 'C' && kind != 'B' && kind != 'E') return;
  const DrillReferenceSide& own = right ? shapes.right : shapes.left;
  const CartesianPoint centre = own.boxCentre;
  const auto intoShapeFrame = [&hole](double dx, double dy) {
    hole.startX += dx;
    hole.endX += dx;
    hole.startY += dy;
    hole.endY += dy;
  };
  if (kind == 'C') {
    intoShapeFrame(centre.x, centre.y);
    return;
  }
  if (kind == 'B') {
    const double w = own.boxWidth;
    // The distance read counts inwards from the box edge. With a width of 50, a value of 5 gives
    // 20, and -20 on the side of negative x, before the centre is added.
    hole.startX = w / 2 - hole.startX;
    hole.endX = w / 2 - hole.endX;
    if ((right && where == 'T') || (!right && where == 'N')) {
      hole.startX = -hole.startX;
      hole.endX = -hole.endX;
    }
    intoShapeFrame(centre.x, centre.y);
    return;
  }
  Half half;
  double sign = 0.0;
  if (right && where == 'N') {
    half = outerHalf(shapes.right.points), sign = 1.0;
  } else if (right && where == 'T') {
    half = innerHalf(shapes.right.points), sign = -1.0;
  } else if (side == "L" && where == 'N') {
    half = innerHalf(shapes.left.points), sign = -1.0;
  } else if (side == "L" && where == 'T') {
    half = outerHalf(shapes.left.points), sign = 1.0;
  } else {
    return;
  }
  // The edge lies in the shape's frame: the height is taken there first.
  intoShapeFrame(0, centre.y);
  // Start and end look up the edge separately, since a slanted hole has two heights. The sign
  // makes a positive distance point inwards: 5 from an outer edge at 24 gives 19, from an inner
  // edge at -26 gives -21. An end whose height finds no edge keeps its x.
  for (auto [x, y] : {std::pair{&hole.startX, hole.startY}, std::pair{&hole.endX, hole.endY}})
    if (const std::optional<double> edge = edgeX(half, y)) *x = *edge - *x * sign;
}

}  // namespace orv::shape::geometry
