/*
 * Works out the depth of a front or back surface at one polar point by choosing a formula or a
 * table by the kind of surface. frontSag and backSag do the choosing for surfaces that were read
 * beforehand; SAG_1 and SAG_2 are the entries by name, which first build such a surface from
 * arguments and labels. The helpers return a sag or a failure code through the same double, so a
 * code must be tested for before any scaling or adding.
 */
#include "optics/SurfaceSag.h"

#include <cmath>

#include "optics/AsphericSag.h"
#include "optics/Labels.h"
#include "optics/Primitives.h"
#include "optics/ProgressiveSag.h"
#include "optics/TwoZoneSag.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"

namespace orv::optics {

namespace {

// All codes lie below -1000, so one comparison finds a failure, and the value tells which step
// gave up.
constexpr double kNoPoint = -1010.0;
constexpr double kNoRadius = -1011.0;
constexpr double kOutsideSphere = -1012.0;
constexpr double kBadCurves = -1020.0;
constexpr double kOutsideCross = -1021.0;
constexpr double kOutsideBase = -1022.0;
constexpr double kExactFailed = -1094.0;

// A result that is not a number (overflowing labels, an infinite point)
// becomes the failure code of its branch.
double finiteOr(double v, double code) { return std::isfinite(v) ? v : code; }

// r - sqrt(r^2 - rho^2), or the failure code when rho lies beyond the sphere.
double sphereSag(double r, double rho) {
  // For radius 100 and rho 60 the root is 80 and the sag 20. The negated test also sends a NaN to
  // the failure code.
  const double under = r * r - rho * rho;
  if (!(under >= 0)) return kOutsideSphere;
  return finiteOr(r - std::sqrt(under), kOutsideSphere);
}

double pointAngle(const platform::Array& p) { return p.empty() ? 0.0 : p[0].number(); }
// A missing distance counts as 0, the centre of the lens.
double pointDistance(const platform::Array& p) { return p.size() < 2 ? 0.0 : p[1].number(); }

platform::Array polarPoint(double angle, double distance) { return {angle, distance}; }

// Turns the point into the axes of the torus, shortens the base radius by the drop along the cross
// curve, then takes the base circle's depth at p.y. With rb 100, rc 50 and p = (30, 0), rPrime is
// 50 + 40 = 90 and the sag 10. At the centre rPrime equals rb and the sag is 0.
double toricFront(const FrontSurface& f, double angle, double rho) {
  const double b = f.baseCurve;
  const double c = f.crossCurve;
  if (b == 0 || c == 0) return kBadCurves;
  const double rb = std::fabs(TRANSFORMVALUE(b, f.index, "D2M"));
  const double rc = std::fabs(TRANSFORMVALUE(c, f.index, "D2M"));
  const Cartesian p = polarToCartesian(f.axis - angle, rho);
  const double underCross = rc * rc - p.x * p.x;
  if (!(underCross >= 0)) return kOutsideCross;
  const double rPrime = (rb - rc) + std::sqrt(underCross);
  const double underBase = rPrime * rPrime - p.y * p.y;
  if (!(underBase >= 0)) return kOutsideBase;
  double sag = rb - std::sqrt(underBase);
  // The radii above are absolute values, so the direction has to be put back here.
  if (b < 0 && c < 0) sag = -sag;
  return finiteOr(sag, kOutsideBase);
}

double spheroToricBack(const BackSurface& s, double angle, double rho) {
  const double b = s.baseCurve;
  const double c = s.crossCurve;
  if (b == 0 || c == 0) return kBadCurves;
  // Leaves three sign pairs, which are the ones the choice of sag below tells apart.
  if (b <= 0 && c > 0) return kBadCurves;
  double rb = std::fabs(TRANSFORMVALUE(b, s.index, "D2M"));
  double rc = std::fabs(TRANSFORMVALUE(c, s.index, "D2M"));
  const Cartesian p = polarToCartesian(s.axis - angle, rho);
  // Must be decided before the next line replaces rc, because the comparison needs the original
  // cross radius. On the carrier both radii become equal, which makes the surface a sphere there.
  const bool carrier = rho > rc && s.carrier;
  if (carrier) rb = rc = s.carrierRadius;
  const double underCross = rc * rc - p.x * p.x;
  if (!(underCross >= 0)) return kOutsideCross;
  // d1 and d2 are the drops along the cross and base curves, both zero or negative for positive
  // radii; the curve signs then decide how each one counts. With rb 100, rc 50 and p = (30, 0), d1
  // is -10 and d2 is 0: the sag is 10 for two negative curves and -10 for two positive ones.
  const double d1 = -rc + std::sqrt(underCross);
  const double rPrime = rb + d1;
  const double underBase = rPrime * rPrime - p.y * p.y;
  if (!(underBase >= 0)) return kOutsideBase;
  const double d2 = -rPrime + std::sqrt(underBase);
  double sag;
  if (b <= 0 && c <= 0)
    sag = -d1 - d2;
  else if (b > 0 && c <= 0)
    sag = -d1 + d2;
  else
    sag = d1 + d2;
  if (carrier) sag += s.carrierShift;
  return finiteOr(sag, kOutsideBase);
}

// The outside object answers for a free-form back; without one, or with an
// answer that is not a number, the surface is one this calculation cannot handle.
double freeFormBack(double angle, double rho, const platform::Value& backSurf) {
  if (!backSurf.isObject()) return kBadCurves;
  // The object is asked in Cartesian coordinates, passed as one array of x and y.
  const Cartesian p = polarToCartesian(angle, rho);
  const platform::EvalResult got =
      platform::callMethod(backSurf, "Sag_2", {platform::Value::newArray({p.x, p.y})});
  if (!got.ok() || !got.value.isNumber()) return kBadCurves;
  return finiteOr(got.value.number(), kBadCurves);
}

const platform::Value& orNil(const platform::Value* v) {
  // Static, so the reference returned for a null pointer stays valid after the call.
  static const platform::Value kNil;
  return v ? *v : kNil;
}

// The labels come with the surface read once; the table's grid is kept by
// the table, so a loop over many points reads neither again.
double tableProgressive(const FrontSurface& f, double angle, double rho, const SagContext& ctx) {
  ProgressiveLens lens;
  lens.refSag = f.refSag;
  // Without a sag table neither the settings nor the front table are consulted, and an empty grid
  // is passed.
  if (!lens.refSag) return progressiveSag(ProgressiveGrid(), lens, angle, rho);
  lens.frontRadius = f.labelRadius;
  lens.radialExtension =
      ctx.radialExtension ? *ctx.radialExtension : radialExtensionSetting(orNil(ctx.calcIni));
  lens.side = ctx.side;
  lens.dg = f.dg;
  // gridOf may return a reference to this object, so it has to live until progressiveSag is done.
  ProgressiveGrid scratch;
  return progressiveSag(gridOf(orNil(ctx.frontTab), scratch), lens, angle, rho);
}

}  // namespace

double frontSag(const FrontSurface& f, double angle, double rho, const SagContext& ctx) {
  // Stands before the choice of kind, so even a toric front, whose formula does not use the
  // radius, needs one that is finite and not 0.
  if (f.radius == 0 || !std::isfinite(f.radius)) return kNoRadius;
  switch (f.kind) {
    case FrontKind::Sphere:
      return sphereSag(f.radius, rho);
    case FrontKind::Concave: {
      const double under = f.radius * f.radius - rho * rho;
      if (!(under >= 0)) return kOutsideSphere;
      // Meant for a negative radius: -100 at rho 60 gives -100 + 80 = -20, and 0 at the centre.
      return finiteOr(f.radius + std::sqrt(under), kOutsideSphere);
    }
    case FrontKind::Asphere: {
      if (f.approx) {
        double s = sphereSag(f.radius, rho);
        // Scales only a real sag and leaves failure codes as they are. A sag of 20 with percent 10
        // becomes 18 for a positive sphere and 22 otherwise.
        if (s >= 0) s *= f.sphere > 0 ? 1 - f.percent / 100 : 1 + f.percent / 100;
        return s;
      }
      double s = GETASPHSAG(orNil(ctx.calcIni), polarPoint(angle, rho), orNil(ctx.job), ctx.side,
                            orNil(ctx.frontTab));
      // When the table gives no sag, a flattened sphere stands in, but only if a percentage is
      // set; with 0 the failure code goes back to the caller.
      if (s < -1000.0 && f.percent != 0) {
        s = sphereSag(f.radius, rho);
        if (s >= 0) s *= 1 - f.percent / 100;
      }
      return s;
    }
    case FrontKind::Progressive:
      if (f.approx) return GETAPPROXPROGSAG(polarPoint(angle, rho), orNil(ctx.job), ctx.side, f.percent);
      return tableProgressive(f, angle, rho, ctx);
    case FrontKind::Exact: {
      // The two-zone sag's -1.0 (no front radius) would pass every failure
      // test and thicken the lens; here it is a failure of its own block.
      const double s = GETEXECSAG(polarPoint(angle, rho), orNil(ctx.job), ctx.side);
      return s == -1.0 ? kExactFailed : s;
    }
    case FrontKind::Toric:
      return toricFront(f, angle, rho);
    case FrontKind::None:
      break;
  }
  return kBadCurves;
}

double backSag(const BackSurface& b, double angle, double rho, const platform::Value& backSurf) {
  switch (b.kind) {
    case BackKind::SpheroToric:
      return spheroToricBack(b, angle, rho);
    case BackKind::FreeForm:
      return freeFormBack(angle, rho, backSurf);
    case BackKind::Spherical:
      // The sign of the curve is dropped, so -6 and 6 give the same sag.
      return sphereSag(TRANSFORMVALUE(std::fabs(b.backCurve), b.index, "D2M"), rho);
    case BackKind::None:
      break;
  }
  return kBadCurves;
}

double SAG_1(const platform::Value& calcIni, std::string_view kind, std::string_view variant,
             const platform::Array& point, double radius, double percent, const platform::Value& job,
             const platform::Value& frontTab, std::string_view side, double axis) {
  const platform::Value record = sideRecord(job, side);
  // Labels are read first and the arguments then overwrite kind, approx, radius, percent and axis;
  // what remains, such as the curves of a toric front, is as readFrontLabels left it.
  FrontSurface f = readFrontLabels(record);
  if (point.empty()) return kNoPoint;
  f.kind = frontKindOf(kind);
  f.approx = variant == "APPROX";
  f.radius = radius;
  f.percent = percent;
  f.axis = axis;
  const SagContext ctx{&calcIni, &job, &frontTab, side};
  return frontSag(f, pointAngle(point), pointDistance(point), ctx);
}

double SAG_2(std::string_view kind, const platform::Value& /*variant*/, const platform::Array& point,
             double index, double baseCurve, double crossCurve, double axis, const platform::Value& backSurf,
             const platform::Value& side) {
  BackSurface b;
  b.kind = backKindOf(kind);
  b.index = index;
  b.baseCurve = baseCurve;
  b.crossCurve = crossCurve;
  b.axis = axis;
  readBackLabels(side, b);
  // An empty point is evaluated as the centre here, whereas SAG_1 answers it with kNoPoint.
  return backSag(b, pointAngle(point), pointDistance(point), backSurf);
}

void registerSurfaceSagFunctions(platform::FunctionRegistry& r) {
  // Names pair with the C++ parameters by position, so cSurface fills kind and nApprox fills
  // percent; reordering one list means reordering the other.
  r.bind("SAG_1", &SAG_1,
         {"oCalcIni",
          {"cSurface", ""},
          {"cVariant", ""},
          "aPoint",
          "nRadius",
          {"nApprox", 0.0},
          "oVCA",
          "oFrontTab",
          "cSide",
          "nAxis"});
  r.bind(
      "SAG_2", &SAG_2,
      {{"cSurface", ""}, "cVariant", "aPoint", "nIndex", "nBase", "nCross", "nAxis", "oBackSurf", "oSide"});
}

}  // namespace orv::optics
