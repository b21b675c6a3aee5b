/*
 * Reshapes a crib or contour and returns its radii as text, an empty text meaning failure.
 * degradedCrib flattens the bottom; unroundCrib pulls in points whose edge is too thin, smooths
 * the outline and clamps it. Both work on local shapes and overwrite the caller's only at the end.
 * The registered functions convert runtime values to shapes and back, and supply the two callbacks
 * through which unroundCrib measures thickness and reports changed points.
 */
#include "shape/geometry/CribText.h"

#include <algorithm>
#include <cmath>

#include "platform/Number.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/geometry/Cribs.h"
#include "shape/geometry/ShapeInterpolation.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/ShapeOperations.h"

namespace orv::shape::geometry {

namespace {

// Shared by both sides of the thickness callback: the LTHICK wrapper returns it on failure, and
// unroundCrib gives up on it or anything lower.
constexpr double kThicknessFailed = -1000.0;
constexpr int kCribPoints = 360;

bool resampled(const PolarShape& in, long long wanted, PolarShape& out) {
  return !in.empty() && Interpolation(static_cast<long long>(in.size()), wanted, in, out, "C") == kResampled;
}

// Writes the point's radius into the caller's contour point of equal angle.
void passOn(platform::Array& contour, const PolarPoint& p) {
  for (platform::Value& v : contour) {
    if (!v.isArray() || v.array()->size() < 2) continue;
    platform::Array& point = *v.array();
    // Angles are compared as they stand, so 360 does not match 0. The first match takes the radius
    // and ends the search; malformed points are passed over.
    if (point[0].isNumber() && std::abs(point[0].number() - p.angle) < 1e-9) {
      point[1] = platform::Value(p.radius);
      return;
    }
  }
}

}  // namespace

std::string cribRadiusText(const PolarShape& shape) {
  std::string out;
  out.reserve(shape.size() * 4);
  for (const PolarPoint& p : shape) {
    // Clamping follows rounding, because rounding can add a digit: 99.996 becomes 10000 and is
    // then held at 9999.
    const double hundredths = std::clamp(platform::roundHalfAway(p.radius * 100.0, 0), 0.0, 9999.0);
    out += platform::numberToTextZero(hundredths, 4);
  }
  return out;
}

std::string degradedCrib(PolarShape& contour, double maxCut, const PolarShape& inner, double diameter) {
  if (contour.empty()) return {};
  const double depth = std::abs(boxOf(contour).ymin);
  double kept = inner.empty() ? 0.0 : std::abs(boxOf(inner).ymin);
  if (diameter > 0.0) kept = std::max(kept, diameter / 2.0);
  // With a depth of 20 and 15 to keep, 4 may go: a maxCut of 6 is held to 4 and the line lies at
  // -16. When the depth is already less than kept + 1 the cut turns negative, the line falls below
  // the contour and nothing is flattened.
  const double cut = std::min(depth - (kept + 1.0), maxCut);
  const double line = -(depth - cut);
  PolarShape flat;
  flat.reserve(contour.size());
  for (const PolarPoint& p : contour) {
    CartesianPoint c = toCartesian(p);
    // Lifting a point at constant x changes its polar angle, so the steps are no longer equal
    // until the resampling below.
    if (c.y < line) c.y = line;
    flat.push_back(toPolar(c));
  }
  PolarShape out;
  if (!resampled(flat, static_cast<long long>(contour.size()), out)) return {};
  contour = out;
  return cribRadiusText(out);
}

std::string unroundCrib(PolarShape& crib, const PolarShape& frameIn, const UnroundCribLimits& limits,
                        const EdgeThickness& thickness, const PointSettled& settled) {
  PolarShape shape, frame;
  // Equal point counts let shape[i] and frame[i] be compared by index in all that follows.
  if (!resampled(crib, kCribPoints, shape) || !resampled(frameIn, kCribPoints, frame)) return {};
  const double minHalf = limits.minDiameter / 2.0;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    PolarPoint p = shape[i];
    double t = thickness(p);
    if (t <= kThicknessFailed) return {};
    if (t >= limits.minEdge) continue;
    for (int step = 0; step < 200; ++step) {
      p.radius -= 0.1;
      // A step that reaches a limit is taken back, even if the edge is still too thin. With a
      // frame radius of 26 and a margin of 1.2, a point at 27.25 would go to 27.15, below 27.2,
      // and so stays at 27.25.
      if (p.radius <= frame[i].radius + limits.margin || p.radius <= minHalf) {
        p.radius += 0.1;
        break;
      }
      t = thickness(p);
      if (t <= kThicknessFailed) return {};
      if (t >= limits.minEdge) break;
    }
    // Reported before the next point is measured: the registered caller writes it into the contour
    // that later LTHICK calls receive.
    settled(p);
    shape[i] = p;
  }

  // The box is taken before smoothing, as the size to scale back to. The filter alone would turn a
  // constant radius of 30 into 30.9.
  const Boxing box = boxOf(shape);
  const double width = box.width(), height = box.height();
  // The kernel reaches 20 points to each side, so the zeros beyond the sequence touch only the
  // first and last 20 of the 1080 values, not the middle copy.
  std::vector<double> in, out(std::size_t{3} * kCribPoints, 0.0);
  for (int copy = 0; copy < 3; ++copy)
    for (const PolarPoint& p : shape) in.push_back(p.radius);
  if (CONVOLUTION(1.0, 0.015, in, out, 20, 3LL * kCribPoints, 0, false)) {
    for (std::size_t i = 0; i < shape.size(); ++i) shape[i].radius = out[kCribPoints + i];
  }
  // The filter's gain does not matter: the crib goes back to its own box.
  SCALESHAPE(shape, "X0", width);
  SCALESHAPE(shape, "Y0", height);

  for (std::size_t i = 0; i < shape.size(); ++i) {
    // The later limit wins where they conflict: half the crib diameter overrides the frame margin,
    // and half the minimum diameter overrides both.
    double r = std::max(shape[i].radius, frame[i].radius + limits.margin);
    r = std::min(r, limits.cribDiameter / 2.0);
    shape[i].radius = std::max(r, minHalf);
    settled(shape[i]);
  }
  crib = shape;
  return cribRadiusText(shape);
}

void registerCribTextFunctions(platform::FunctionRegistry& r) {
  r.bind("GENERATEDEGRADEDCRIB",
         [](std::string_view, double maxCut, platform::Value& contour, const platform::Value& inner,
            double diameter) {
           std::optional<PolarShape> shape = shapeFrom(contour);
           if (!shape) return std::string();
           // An inner contour that cannot be read counts as empty, which leaves half the diameter
           // as the part to keep.
           std::string text = degradedCrib(*shape, maxCut, shapeFrom(inner).value_or(PolarShape{}), diameter);
           if (!text.empty()) writeShape(contour, *shape);
           return text;
         },
         {{"cSide", "R"}, "nMaxCut", "aContour", "aInner", {"nDiameter", 0.0}});
  r.bind("GenerateUnroundCrib",
         [](const platform::Value& calc, const platform::Value& vca, std::string_view side,
            double minDiameter, double margin, const platform::Value& frame, const platform::Value& last,
            const platform::Value& contour, platform::Value& start, const platform::Value&, double minEdge) {
           // Anything other than "L" is treated as the right side.
           const std::string letter = side == "L" ? "L" : "R";
           UnroundCribLimits limits;
           limits.minDiameter = minDiameter;
           limits.margin = margin;
           limits.minEdge = minEdge;
           const platform::EvalResult vcaSide = platform::getMember(vca, letter == "L" ? "oSideL" : "oSideR");
           if (vcaSide.ok()) {
             const platform::EvalResult crib = platform::getMember(vcaSide.value, "CRIB");
             if (crib.ok() && crib.value.isText())
               limits.cribDiameter = platform::leadingNumber(crib.value.text());
           }
           const EdgeThickness thickness = [&](const PolarPoint& p) {
             // LTHICK takes this array by reference; a fresh one per call keeps one point's values
             // out of the next.
             platform::Value work = platform::Value::newArray({});
             platform::ArgList args;
             args.add(calc).add("").add(letter).add(platform::Value::newArray({p.angle, p.radius}));
             args.add(vca).add(contour).ref(work).add(last);
             const platform::EvalResult t = platform::functions().call("LTHICK", args);
             return t.ok() && t.value.isNumber() ? t.value.number() : kThicknessFailed;
           };
           std::optional<PolarShape> crib = shapeFrom(start);
           const std::optional<PolarShape> frameShape = shapeFrom(frame);
           if (!crib || !frameShape) return std::string();
           std::string text = unroundCrib(*crib, *frameShape, limits, thickness, [&](const PolarPoint& p) {
             // The contour arrives as a const value, yet its array is changed in place, so the
             // caller sees the new radii.
             if (contour.isArray()) passOn(*contour.array(), p);
           });
           if (!text.empty()) writeShape(start, *crib);
           return text;
         },
         {"oCalcIni",
          "oVCA",
          {"cSide", "R"},
          {"nMinDiameter", 48.0},
          {"nMargin", 1.2},
          "aFrame",
          "oLast",
          "aContour",
          "aCrib",
          {"nUnused", 1.0},
          "nMinEdge"});
}

}  // namespace orv::shape::geometry
