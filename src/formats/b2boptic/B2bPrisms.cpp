#include "formats/b2boptic/B2bPrisms.h"

#include <cmath>

#include "optics/Primitives.h"
#include "platform/Number.h"
#include "shape/geometry/ShapeOperations.h"

namespace orv::formats::b2boptic {
using platform::leadingNumber;

namespace {

// The sum of both prisms as power and base in degrees.
void sumOf(const PrismPair& p, double& power, double& base) {
  optics::CALCCOMBPRISM(p.nPrism1, leadingNumber(p.cBase1), p.nPrism2, leadingNumber(p.cBase2), &power,
                        &base);
}

// Rounded through the number text the receivers see, so a part that prints
// as 0.00 counts as none.
double twoDecimals(double v) { return leadingNumber(platform::numberToText(v, 10, 2)); }

}  // namespace

PrismPair combinedPrism(PrismPair p) {
  if (!(p.nPrism1 > 0 && p.nPrism2 > 0)) return p;
  double power = 0, base = 0;
  sumOf(p, power, base);
  p.nPrism1 = power;
  p.cBase1 = platform::numberToTextZero(base, 3);
  p.nPrism2 = 0;
  p.cBase2.clear();
  return p;
}

PrismPair splitPrism(PrismPair p) {
  double power = p.nPrism1, base = leadingNumber(p.cBase1);
  if (p.nPrism1 > 0 && p.nPrism2 > 0) sumOf(p, power, base);
  double x = 0, y = 0;
  shape::geometry::TRANSFORMCOORDINATES(x, y, power, base, "P2K");
  x = twoDecimals(x);
  y = twoDecimals(y);
  if (x == 0 && y == 0) return p;
  if (x != 0) {
    p.nPrism1 = std::fabs(x);
    p.cBase1 = x >= 0 ? "000" : "180";
    p.nPrism2 = y != 0 ? std::fabs(y) : 0;
    p.cBase2 = y == 0 ? "" : y > 0 ? "090" : "270";
  } else {
    p.nPrism1 = std::fabs(y);
    p.cBase1 = y > 0 ? "090" : "270";
    p.nPrism2 = 0;
    p.cBase2.clear();
  }
  return p;
}

}  // namespace orv::formats::b2boptic
