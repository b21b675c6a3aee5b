/*
 * Works out lens thickness at a polar point from the sags of both surfaces and an optional wedge,
 * and registers the result as the callable function LTHICK. LTHICK reads the job's side record
 * into a lens description and hands it to lensThickness, which does the arithmetic. Results at or
 * below -1000 are failure codes rather than thicknesses, and they travel back through the same
 * return value.
 */
#include "optics/Thickness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "optics/Labels.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::optics {

namespace {
constexpr double kNoPoint = -1030.0;
constexpr double kDeg = std::numbers::pi / 180.0;
}  // namespace

double lensThickness(const LensDescription& lens, double angle, double distance, const SagContext& ctx,
                     const platform::Value& backSurf, Sags& sags) {
  const double front = frontSag(lens.front, angle, distance, ctx);
  const double back = backSag(lens.back, angle, distance, backSurf);
  // When both sags fail the lower code is returned: -1010 and -1020 give -1020.
  if (front <= -1000.0 || back <= -1000.0) return std::min(front, back);
  // Thicker towards the base: sin(phi - base + 270) is -cos(phi - base).
  const double prism =
      lens.wedge ? distance * std::sin((angle - lens.wedgeBase + 270.0) * kDeg) * lens.wedgeTangent : 0.0;
  // With a wedge tangent of 0.02 and a distance of 30, prism is -0.6 in the base direction, so
  // subtracting it adds 0.6 there.
  const double t = lens.centreThickness - front + back - prism;
  if (!std::isfinite(t)) return kNoPoint;
  sags = {front, back, prism};
  return t;
}

double LTHICK(const platform::Value& calcIni, std::string_view mode, std::string_view side,
              const platform::Array& point, const platform::Value& job, const platform::Value& backSurf,
              platform::Array& sags, const platform::Value& frontTab) {
  // Sized before any return, so a caller can index three sags even when the point is empty.
  sags.resize(3);
  if (point.empty()) return kNoPoint;
  const LensDescription lens = readLens(sideRecord(job, side));
  const SagContext ctx{&calcIni, &job, &frontTab, side};
  const double angle = point[0].number();
  const double distance = point.size() < 2 ? 0.0 : point[1].number();
  if (platform::equalsExact(mode, "T1")) {
    const double front = frontSag(lens.front, angle, distance, ctx);
    sags[0] = front;
    return front;
  }
  Sags s;
  const double t = lensThickness(lens, angle, distance, ctx, backSurf, s);
  if (t > -1000.0) {
    sags[0] = s.front;
    sags[1] = s.back;
    sags[2] = s.prism;
  }
  return t;
}

void registerThicknessFunctions(platform::FunctionRegistry& r) {
  r.bind("LTHICK", &LTHICK,
         {"oCalcIni", {"cMode", ""}, {"cSide", "R"}, "aPoint", "oVCA", "oBackSurf", "aSags", "oFrontTab"});
}

}  // namespace orv::optics
