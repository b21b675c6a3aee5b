/*
 * Fits a crib around a frame shape by measuring, generating and correcting. The box of the shape
 * gives a first size, the crib generated from it is compared with the shape radius by radius, and
 * the size grows where the shape sticks out. A second comparison catches what that growth left
 * over. Only the index links a shape point to a crib point, so both outlines need the same angles
 * in the same order. The reference point calculation is independent of this and keeps no state.
 */
#include "shape/geometry/ShapeAdaptation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/Cribs.h"
#include "shape/geometry/ShapeMeasures.h"

namespace orv::shape::geometry {

using platform::equalsExact;
using platform::Value;

namespace {

// The largest amount by which the shape sticks out of the crib, and the
// first index where it does; {0, 0} when it sticks out nowhere.
std::pair<double, size_t> largestExcess(const PolarShape& shape, const PolarShape& crib) {
  double best = 0.0;
  size_t at = 0;
  const size_t n = std::min(shape.size(), crib.size());
  for (size_t i = 0; i < n; ++i) {
    const double excess = shape[i].radius - crib[i].radius;
    if (excess > best) {
      best = excess;
      at = i;
    }
  }
  return {best, at};
}

}  // namespace

std::pair<double, double> ADAPTSHAPE(std::string_view kind, const PolarShape& shape, double minSize,
                                     double largestDifference, PolarShape& crib, double cornerRadius,
                                     double leastExcess) {
  if (shape.empty()) return {0.0, 0.0};
  const Boxing box = boxOf(shape);
  // The size is symmetric about the origin, not the tight box: extremes of 25.3 and -24 give 2 *
  // 26 = 52.
  double w = 2 * std::ceil(std::max(std::fabs(box.xmax), std::fabs(box.xmin)));
  double h = 2 * std::ceil(std::max(std::fabs(box.ymax), std::fabs(box.ymin)));
  const bool oval = equalsExact(kind, "O") || equalsExact(kind, "F");
  const auto keepProportions = [&] {
    if (w - h > largestDifference) h = w - largestDifference;
    if (oval && w - h < leastExcess) w = h + leastExcess;
  };
  if (w < h) w = h;
  // A shape that is too flat gains height and keeps its width: 60 by 40 with a largest difference
  // of 10 becomes 60 by 50.
  if (w - h > largestDifference) h = w - largestDifference;
  if (h < minSize) h = minSize;
  if (w < minSize) w = minSize;
  if (oval && w - h < leastExcess) w = h + leastExcess;
  if (!oval && !equalsExact(kind, "R")) return {0.0, 0.0};
  // With the default excess of 1, an oval of 52 by 52 has just become 53 by 52 and leaves here as
  // 55 by 52.
  if (oval && w - h < 2.0) w += 2.0;

  const auto count = static_cast<long long>(shape.size());
  if (!GENERATECRIBSHAPE(kind, w / 2, h / 2, cornerRadius, count, crib)) return {0.0, 0.0};
  const auto [d, k] = largestExcess(shape, crib);
  if (d <= 0.0) return {w, h};

  // Grow towards the worst point, then once more by whatever still sticks out.
  const double theta = static_cast<double>(k) * 360.0 / static_cast<double>(count) * std::numbers::pi / 180.0;
  // The excess is split by direction and doubled because a full size covers both sides: 1.2 at 45
  // degrees adds ceil(1.70) = 2 to width and height alike.
  w += std::ceil(2 * d * std::fabs(std::cos(theta)));
  h += std::ceil(2 * d * std::fabs(std::sin(theta)));
  keepProportions();
  if (!GENERATECRIBSHAPE(kind, w / 2, h / 2, cornerRadius, count, crib)) return {0.0, 0.0};
  const double rest = largestExcess(shape, crib).first;
  if (rest > 0.0) {
    // The remainder goes onto every radius without generating the crib again. Only the returned
    // size is rounded up: a rest of 0.3 adds 0.3 to the radii but 1 to each dimension.
    for (PolarPoint& p : crib) p.radius += rest;
    w += std::ceil(2 * rest);
    h += std::ceil(2 * rest);
  }
  return {w, h};
}

CartesianPoint GETSBREFERENCE(std::string_view referenceKind, std::string_view lensType, CartesianPoint p,
                              CartesianPoint q, CartesianPoint s) {
  // With p (1, 2), q (3, 4) and s (10, 20) this gives (8, 18); further down "FC" gives (10, 16)
  // and other kinds (7, 16). An empty lens type counts as not found.
  if (platform::containsText("BI/TR", lensType, platform::EmptyNeedle::NotContained))
    return {s.x - q.x + p.x, s.y - q.y + p.y};
  const bool fromFrameCentre = referenceKind.substr(0, 2) == "FC";
  return {fromFrameCentre ? s.x : s.x - q.x, s.y - q.y};
}

namespace {

CartesianPoint pointFrom(const Value& v) {
  if (!v.isArray() || v.array()->size() < 2) return {};
  return {(*v.array())[0].number(), (*v.array())[1].number()};
}

}  // namespace

void registerShapeAdaptationFunctions(platform::FunctionRegistry& r) {
  r.bind("ADAPTSHAPE",
         [](std::string_view kind, const Value& shape, double minSize, double largestDifference, Value& crib,
            double cornerRadius, double leastExcess) -> std::pair<double, double> {
           const std::optional<PolarShape> s = shapeFrom(shape);
           if (!s || s->empty()) return {0.0, 0.0};
           PolarShape outline;
           const std::pair<double, double> size =
               ADAPTSHAPE(kind, *s, minSize, largestDifference, outline, cornerRadius, leastExcess);
           // The caller's crib is written only when a size came back, so a failed attempt does not
           // overwrite it.
           if (size.first != 0.0 || size.second != 0.0) writeShape(crib, outline);
           return size;
         },
         {"cKind",
          "aShape",
          {"nMinSize", 48.0},
          {"nMaxDiff", 10.0},
          "aCrib",
          {"nCorner", 25.0},
          {"nLeastExcess", 1.0}});
  r.bind("GETSBREFERENCE",
         [](std::string_view referenceKind, std::string_view lensType, const Value& p, const Value& q,
            const Value& s) -> std::pair<double, double> {
           const CartesianPoint c =
               GETSBREFERENCE(referenceKind, lensType, pointFrom(p), pointFrom(q), pointFrom(s));
           return {c.x, c.y};
         },
         {"cReference", "cLensType", "aP", "aQ", "aS"});
}

}  // namespace orv::shape::geometry
