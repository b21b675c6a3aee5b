/*
 * Builds, mirrors and converts drill holes between the DrillHole structure and the runtime's
 * nested arrays. Reading is lenient about absent elements but strict about wrong types, and one
 * bad hole refuses the whole list. Writing gives each hole 7, 10 or 11 elements, so that an
 * element keeps its index whichever optional ones are present.
 */
#include "shape/geometry/DrillHoles.h"

#include <cmath>

namespace orv::shape::geometry {

using platform::Value;

DrillHole makeHole(double startX, double startY, double endX, double endY, double diameter, double depth,
                   double thickness) {
  DrillHole h;
  h.startX = startX;
  h.startY = startY;
  h.endX = endX;
  h.endY = endY;
  h.diameter = diameter;
  h.depth = depth;
  h.thickness = thickness;
  return h;
}

DrillHole mirrored(DrillHole hole) {
  hole.startX = -hole.startX;
  hole.endX = -hole.endX;
  return hole;
}

DrillList mirrored(DrillList holes) {
  for (DrillHole& h : holes) h = mirrored(std::move(h));
  return holes;
}

namespace {

// Element i as a number: absent gives the fallback, another type nullopt.
std::optional<double> numberAt(const platform::Array& a, size_t i, double fallback) {
  if (i >= a.size() || a[i].isNil()) return fallback;
  // Infinities and NaN are refused like a wrong type, so they do not reach the geometry.
  if (!a[i].isNumber() || !std::isfinite(a[i].number())) return std::nullopt;
  return a[i].number();
}

}  // namespace

std::optional<DrillList> drillListFrom(const Value& value) {
  if (!value.isArray()) return std::nullopt;
  DrillList out;
  for (const Value& h : *value.array()) {
    if (!h.isArray()) return std::nullopt;
    const platform::Array& a = *h.array();
    if (a.empty()) continue;
    const auto x = numberAt(a, 0, 0.0), y = numberAt(a, 1, 0.0);
    // The size needs its own test, because numberAt would quietly give a missing y as 0.
    if (!x || !y || a.size() < 2) return std::nullopt;
    // The end falls back to the start just read, so {20, 3.5} becomes a round hole at 20, 3.5.
    const auto ex = numberAt(a, 2, *x), ey = numberAt(a, 3, *y), dia = numberAt(a, 4, 0.0),
               depth = numberAt(a, 5, 0.0), thk = numberAt(a, 6, 0.0);
    if (!ex || !ey || !dia || !depth || !thk) return std::nullopt;
    DrillHole hole = makeHole(*x, *y, *ex, *ey, *dia, *depth, *thk);
    // The three angle elements count together: with 8 or 9 elements they are ignored.
    if (a.size() >= 10) {
      const auto l = numberAt(a, 8, 0.0), v = numberAt(a, 9, 0.0);
      if (!l || !v || !(a[7].isText() || a[7].isNil())) return std::nullopt;
      hole.hasAngles = true;
      hole.angleMode = a[7].text();
      hole.angleL = *l;
      hole.angleV = *v;
    }
    if (a.size() >= 11) {
      const auto n = numberAt(a, 10, 0.0);
      if (!n) return std::nullopt;
      hole.nidekThickness = *n;
    }
    out.push_back(std::move(hole));
  }
  return out;
}

Value drillValue(const DrillHole& h) {
  platform::Array a{h.startX, h.startY, h.endX, h.endY, h.diameter, h.depth, h.thickness};
  // A hole with a second thickness writes the angle elements even if it has none; otherwise that
  // thickness would land at index 7 instead of 10.
  if (h.hasAngles || h.nidekThickness) {
    a.push_back(h.angleMode);
    a.push_back(h.angleL);
    a.push_back(h.angleV);
  }
  if (h.nidekThickness) a.push_back(*h.nidekThickness);
  return Value::newArray(std::move(a));
}

Value drillListValue(const DrillList& holes) {
  platform::Array a;
  for (const DrillHole& h : holes) a.push_back(drillValue(h));
  return Value::newArray(std::move(a));
}

Value drillPairValue(const DrillPair& pair) {
  return Value::newArray({drillListValue(pair.right), drillListValue(pair.left)});
}

}  // namespace orv::shape::geometry
