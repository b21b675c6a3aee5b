/*
 * Converts points between polar and cartesian form and builds prescription and prism arithmetic on
 * top. Nothing is kept between calls, and input the formulas can't use mostly yields 0 or passes
 * through unchanged. Prisms are combined by turning each into a vector, adding, and converting the
 * sum back. The upper-case functions are also bound by name in the registry.
 */
#include "optics/Primitives.h"

#include <cmath>
#include <numbers>

#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::optics {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
// Compared with the coordinates, not the angle, so a very short vector gets angle 0 but keeps its
// small distance.
constexpr double kOnAxis = 0.0001;
}  // namespace

Cartesian polarToCartesian(double angleDeg, double distance) {
  return {distance * std::cos(angleDeg * kDeg), distance * std::sin(angleDeg * kDeg)};
}

void cartesianToPolar(double x, double y, double& distance, double& angleDeg) {
  distance = std::sqrt(x * x + y * y);
  const bool onX = std::fabs(x) < kOnAxis;
  const bool onY = std::fabs(y) < kOnAxis;
  if (onX && onY)
    angleDeg = 0;
  else if (onY)
    angleDeg = x >= 0 ? 0 : 180;
  else if (onX)
    angleDeg = y >= 0 ? 90 : 270;
  else {
    // The arctangent only covers -90 to 90, so the quadrant is restored from the signs: (-1, -1)
    // gives 45 + 180 = 225 and (1, -1) gives -45 + 360 = 315.
    angleDeg = std::atan(y / x) / kDeg;
    if (x < 0)
      angleDeg += 180;
    else if (y < 0)
      angleDeg += 360;
  }
}

std::vector<double> TRANSFORMCYLINDER(double sphere, double cylinder, double axis, std::string_view form) {
  std::string_view f = form;
  if (platform::isEmptyText(f)) f = cylinder < 0 ? "P" : "M";
  std::vector<double> out{sphere, cylinder, axis};
  const bool toPlus = platform::equalsExact(f, "P") && cylinder < 0;
  const bool toMinus = platform::equalsExact(f, "M") && cylinder > 0;
  // +2.00 -1.00 x 30 in form "P" becomes +1.00 +1.00 x 120. A zero cylinder is never transposed.
  if (toPlus || toMinus) {
    out[0] = sphere + cylinder;
    out[1] = -cylinder;
    out[2] = axis < 90 ? axis + 90 : axis - 90;
  }
  if (out[2] > 180) out[2] -= 180;
  return out;
}

double TRANSFORMVALUE(double value, double index, std::string_view mode) {
  if (value == 0) return 0;
  if (!platform::equalsExact(mode, "M2D") && !mode.starts_with("D2M")) return 0;
  // The formula is its own inverse, so both modes share it: at index 1.5, 100 gives 5 and 5 gives
  // 100.
  const double r = 1000.0 * (index - 1.0) / value;
  return std::isfinite(r) ? r : 0;
}

double SWIVEL_AXE(double angle, std::string_view side, double swing, double range) {
  // Wraps once at most: for "R", angle 5, swing 10 and range 360 give 355.
  double x = platform::equalsExact(side, "R") ? angle - swing : angle + swing;
  if (x < 0)
    x += range;
  else if (x > range)
    x -= range;
  return x;
}

double MERIDIAN(double sphere, double cylinder, std::string_view mode, double lower, double upper) {
  const double larger = cylinder > 0 ? sphere + cylinder : sphere;
  const double smaller = cylinder > 0 ? sphere : sphere + cylinder;
  if (platform::equalsExact(mode, "SE")) {
    // At or past a bound the stronger meridian replaces the mean: with -3 to 3, sphere -4 and
    // cylinder +1 give -4, not -3.5.
    if (larger <= lower) return smaller;
    if (larger >= upper) return larger;
    return sphere + cylinder / 2;
  }
  return larger > 0 ? larger : smaller;
}

void CALCCOMBPRISM(double prism1, double base1, double prism2, double base2, double* prism, double* base) {
  const Cartesian a = polarToCartesian(base1, prism1);
  const Cartesian b = polarToCartesian(base2, prism2);
  *prism = 0;
  *base = 0;
  cartesianToPolar(a.x + b.x, a.y + b.y, *prism, *base);
}

void registerPrimitiveFunctions(platform::FunctionRegistry& r) {
  r.bind("TRANSFORMCYLINDER", &TRANSFORMCYLINDER, {"nSph", "nCyl", "nAx", {"cForm", ""}});
  r.bind("TRANSFORMVALUE", &TRANSFORMVALUE, {"nValue", "nIndex", {"cMode", ""}});
  r.bind("SWIVEL_AXE", &SWIVEL_AXE, {"nAngle", "cSide", "nSwing", "nRange"});
  r.bind("MERIDIAN", &MERIDIAN, {"nSph", "nCyl", {"cMode", ""}, {"nLower", -3.0}, {"nUpper", 3.0}});
  r.bind("CALCCOMBPRISM", &CALCCOMBPRISM, {"nPrism1", "nBase1", "nPrism2", "nBase2", "nPrism", "nBase"});
}

}  // namespace orv::optics
