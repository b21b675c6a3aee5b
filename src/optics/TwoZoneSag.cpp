#include "optics/TwoZoneSag.h"

#include <cmath>
#include <numbers>

#include "optics/Labels.h"
#include "optics/Primitives.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::optics {

namespace {

constexpr double kNoFrontRadius = -1.0;
constexpr double kFailed = -1094.0;
constexpr double kDeg = 180.0 / std::numbers::pi;
// The near zone of an off-centre material is centred this far beside the lens centre.
constexpr double kNearShift = 0.4;

// Half the crib's vertical size: the oval's height or the flat crib's B
// dimension where the order has one, the round crib's diameter otherwise.
double cribHalfSize(const platform::Value& record) {
  double size = labelNumber(record, "CRIB");
  const Label ellh = readLabel(record, "ELLH");
  const Label flatb = readLabel(record, "FLATB");
  if (!ellh.empty && ellh.number > 0)
    size = ellh.number;
  else if (!flatb.empty && flatb.number > 0)
    size = flatb.number;
  return size / 2;
}

}  // namespace

double GETEXECSAG(const platform::Array& point, const platform::Value& job, std::string_view side) {
  const platform::Value record = sideRecord(job, side);
  const Label front = readLabel(record, "VQ_FRNT");
  if (front.empty || front.number == 0) return kNoFrontRadius;
  const double r = point.size() < 2 ? 0.0 : point[1].number();
  if (r == 0) return 0;

  const Label approx = readLabel(record, "VQ_APPROX");
  const double p = approx.empty ? 0.0 : approx.number / 100;
  const double radius = front.number;
  const double n = labelNumber(record, "LIND");
  const double df = (n - 1.0) * 1000 / radius;
  const double dn = df + labelNumber(record, "ADD");
  if (dn == 0) return kFailed;
  const double rn = (n - 1.0) * 1000 / dn;
  if (!(radius * radius - r * r >= 0) || !(rn * rn - r * r >= 0)) return kFailed;
  const double sF = radius - std::sqrt(radius * radius - r * r);
  double sN = rn - std::sqrt(rn * rn - r * r);

  double u = -labelNumber(record, "BCSGUP");
  if (u < 0) u = 0;
  const bool offCentre = readLabel(record, "VQ_MATTYPE").text.starts_with("O");
  double phi = point.empty() ? 0.0 : point[0].number();
  if (offCentre) {
    Cartesian c = polarToCartesian(phi, r);
    c.x += platform::equalsExact(side, "R") ? -kNearShift : kNearShift;
    c.y += u;
    double shifted = 0, ignored = 0;
    cartesianToPolar(c.x, c.y, shifted, ignored);
    if (!(rn * rn - shifted * shifted >= 0)) return kFailed;
    sN = rn - std::sqrt(rn * rn - shifted * shifted);
  }

  // Without a crib the sector has no size, and a segment line below the
  // crib has no arcsine: neither is a surface to measure.
  const double h = cribHalfSize(record);
  if (!(h > 0)) return kFailed;
  double theta;
  if (offCentre) {
    if (u > h) return kFailed;
    theta = std::asin(u / h) * kDeg;
  } else {
    theta = std::atan(u / h) * kDeg;
  }
  if (!(sF > 0) || !(sN > 0)) return kFailed;

  if (phi < 0 || phi > 360) {
    phi = std::fmod(phi, 360.0);
    if (phi < 0) phi += 360;
  }
  const double s = (180 + theta <= phi && phi <= 360 - theta) ? sN : sF;
  const double result = s * (1 - p);
  return std::isfinite(result) ? result : kFailed;
}

void registerTwoZoneSagFunctions(platform::FunctionRegistry& r) {
  r.bind("GETEXECSAG", &GETEXECSAG, {"aPoint", "oVCA", "cSide"});
}

}  // namespace orv::optics
