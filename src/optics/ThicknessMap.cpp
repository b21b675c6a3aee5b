/*
 * Looks up front and back height at one polar point of a lens map and returns the thickness
 * between them. mapThickness shifts the point by the offset, finds the surrounding nodes through
 * Lookup and lets the interpolation helpers blend them. GETC3DTHK is the same lookup for callers
 * by name, for a map already in millimetres.
 */
#include "optics/ThicknessMap.h"

#include <cmath>
#include <optional>

#include "optics/LensProbe.h"
#include "optics/Primitives.h"
#include "platform/runtime/FunctionRegistry.h"
#include "util/Interpolation.h"

namespace orv::optics {

namespace {

using util::InterpolationPoint;

// A point moved onto the centre by an offset lands a rounding residue away
// from it (a decentration taken to polar and back); that is the centre.
constexpr double kAtCentre = 1e-9;

// Borrows the map by reference, so it must not outlive the call that built it.
struct Lookup {
  const platform::Array& map;
  double centreBack;  // centre thickness in map units

  // The node (key angle, diameter) carrying `angle` as its first coordinate,
  // so that the seam sector weighs towards 360 rather than back to 0.
  std::optional<InterpolationPoint> node(double keyAngle, double diameter, double angle) const {
    // The centre needs no stored node: at d = 3 the lower ring is diameter 0, and this supplies
    // front 0 and back equal to the centre thickness.
    if (diameter == 0) return InterpolationPoint{angle, 0, 0, centreBack};
    for (const platform::Value& e : map) {
      if (!e.isArray() || e.array()->size() < 4) continue;
      // Exact comparison works because the keys asked for are whole multiples of 10 and 5, which a
      // double holds without error.
      if (elementNumber(e, 0) == keyAngle && elementNumber(e, 1) == diameter)
        return InterpolationPoint{angle, diameter, elementNumber(e, 2), elementNumber(e, 3)};
    }
    return std::nullopt;
  }
};

}  // namespace

double mapThickness(const platform::Array& map, double angle, double radius, double centreThickness,
                    double offsetX, double offsetY, double unitsPerMm, MapPoint& got) {
  got = {angle, 2 * radius, 0, 0};
  // Written as a negated test so that a NaN unit is refused along with zero and negatives, before
  // it can divide the heights.
  if (!std::isfinite(angle) || !std::isfinite(radius) || !(unitsPerMm > 0)) {
    got = {0, 0, 0, 0};
    return 0;
  }
  if (offsetX != 0 || offsetY != 0) {
    const Cartesian c = polarToCartesian(angle, radius);
    double r = 0, a = 0;
    cartesianToPolar(c.x - offsetX, c.y - offsetY, r, a);
    got = {a, 2 * r, 0, 0};
  }
  if (got[1] < kAtCentre) got[1] = 0;
  const double phi = got[0], d = got[1];
  InterpolationPoint t{phi, d, 0, 0};
  if (d == 0) {
    got[0] = 0;
    t[3] = centreThickness * unitsPerMm;
  } else {
    const Lookup lookup{map, centreThickness * unitsPerMm};
    const bool onAngle = std::fmod(phi, 10.0) == 0, onDia = std::fmod(d, 5.0) == 0;
    const double lowDia = std::trunc(d / 5) * 5, highDia = lowDia + 5;
    double lowVoz = std::trunc(phi / 10) * 10;
    if (lowVoz >= 360) lowVoz -= 360;
    // At phi = 357 the sector runs from 350 to upper = 360. Its far node is stored under angle 0,
    // so highVoz is the search key and upper the coordinate to interpolate with.
    const double upper = lowVoz + 10, highVoz = upper >= 360 ? upper - 360 : upper;
    bool found = true;
    if (onAngle && onDia) {
      const auto p = lookup.node(phi, d, phi);
      found = p.has_value();
      if (found) t = {phi, d, (*p)[2], (*p)[3]};
    } else if (onAngle) {
      const auto a = lookup.node(phi, lowDia, phi), b = lookup.node(phi, highDia, phi);
      found = a && b;
      if (found) util::VQ_2POINTINTERPOLATION("P", *a, *b, t);
    } else if (onDia) {
      const auto a = lookup.node(lowVoz, d, lowVoz), b = lookup.node(highVoz, d, upper);
      found = a && b;
      if (found) util::VQ_2POINTINTERPOLATION("P", *a, *b, t);
    } else {
      // At phi = 14 and d = 62 the four nodes are angles 10 and 20 at diameters 60 and 65.
      const auto p1 = lookup.node(highVoz, lowDia, upper), p2 = lookup.node(highVoz, highDia, upper);
      const auto p3 = lookup.node(lowVoz, lowDia, lowVoz), p4 = lookup.node(lowVoz, highDia, lowVoz);
      found = p1 && p2 && p3 && p4;
      if (found) util::VQ_4POINTINTERPOLATION("P", *p1, *p2, *p3, *p4, t);
    }
    if (!found) return 0;
  }
  got[1] /= 2;
  got[2] = t[2] / unitsPerMm;
  got[3] = t[3] / unitsPerMm;
  // A back height of 0 means no surface there, so the result is 0 rather than the negated front
  // height.
  return got[3] != 0 ? got[3] - got[2] : 0;
}

double GETC3DTHK(const platform::Array& map, const platform::Array& position, double centreThickness,
                 const platform::Value& offset, platform::Array& thk) {
  const platform::Value pos = platform::Value::newArray(position);
  double offX = 0, offY = 0;
  if (offset.isArray()) offX = elementNumber(offset, 0), offY = elementNumber(offset, 1);
  MapPoint got;
  const double t =
      mapThickness(map, elementNumber(pos, 0), elementNumber(pos, 1), centreThickness, offX, offY, 1.0, got);
  thk.resize(4);
  for (std::size_t i = 0; i < 4; ++i) thk[i] = got[i];
  return t;
}

void registerThicknessMapFunctions(platform::FunctionRegistry& r) {
  r.bind("GETC3DTHK", &GETC3DTHK, {"aMap", "aPoint", "nCenterThk", "aOffset", "aThk"});
}

}  // namespace orv::optics
