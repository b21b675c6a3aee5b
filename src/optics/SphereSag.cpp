/*
 * Computes spherical sag and radius as inverses of each other, and magnification and centre
 * thickness likewise, all as stateless functions bound by name for the runtime. Zero divisors are
 * caught before the division, and finiteOrZero catches what still overflows or becomes NaN.
 */
#include "optics/SphereSag.h"

#include <cmath>

#include "platform/runtime/FunctionRegistry.h"

namespace orv::optics {

namespace {
// The magnification functions define no error value; 0 ("no magnification",
// "no thickness") is what the sag functions beside them give for a bad input.
double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }
}  // namespace

double GETRADFROMSAG(double sag, double h) {
  if (sag == 0 || h == 0) return 0;
  // Sag 2 at distance 20 gives (4 + 400) / 4 = 101; GETSAGFROMRAD(101, 20) leads back to 101 - 99
  // = 2.
  return finiteOrZero((sag * sag + h * h) / (2 * sag));
}

double GETSAGFROMRAD(double radius, double h) {
  if (radius == 0 || h == 0) return 0;
  const double under = radius * radius - h * h;
  // Written as a negation so that a NaN fails the test too.
  if (!(under >= 0)) return 0;
  return finiteOrZero(radius - std::sqrt(under));
}

double CALCMAG(double power, double distance, double frontPower, double index, double thickness) {
  if (index == 0) return 0;
  const double powerDen = 1 - (distance / 1000) * power;
  const double shapeDen = 1 - ((thickness / 1000) / index) * frontPower;
  if (powerDen == 0 || shapeDen == 0) return 0;
  return finiteOrZero((1 / powerDen * (1 / shapeDen) - 1) * 100);
}

double CALCMAGTHK(double power, double distance, double frontPower, double index, double magnification) {
  if (frontPower == 0) return 0;
  // Solves CALCMAG for its shape factor. With power 5, distance 12, front power 8 and index 1.6,
  // thickness 4 magnifies by about 8.55 percent, and that percentage gives 4 again here.
  const double shape = (magnification / 100 + 1) * (1 - (distance / 1000) * power);
  if (shape == 0) return 0;
  return finiteOrZero((index / frontPower) * (1 - 1 / shape) * 1000);
}

void registerSphereSagFunctions(platform::FunctionRegistry& r) {
  r.bind("GETRADFROMSAG", &GETRADFROMSAG, {"nSag", "nDist"});
  r.bind("GETSAGFROMRAD", &GETSAGFROMRAD, {"nRad", "nDist"});
  r.bind("CALCMAG", &CALCMAG, {"nPower", "nDist", "nFront", "nIndex", "nThick"});
  r.bind("CALCMAGTHK", &CALCMAGTHK, {"nPower", "nDist", "nFront", "nIndex", "nMag"});
}

}  // namespace orv::optics
