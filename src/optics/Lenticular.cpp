/*
 * Works out where the carrier zone of a lenticular lens takes over from the lens itself.
 * CALCULATEBETHK gives the carrier thickness at one point, and GETLENTICONTOUR compares it with
 * the LTHICK thickness while walking inwards from each shape point. GETLENTIDIST goes the other
 * way, decoding an existing contour text and measuring it against the shape.
 */
#include "optics/Lenticular.h"

#include <cmath>

#include "optics/Labels.h"
#include "optics/LensProbe.h"
#include "optics/SurfaceSag.h"
#include "optics/Thickness.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/tracer/ShapeText.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::optics {

namespace {

using platform::Value;

// No shape radius comes near this; beyond it the walk inwards would not end in time.
constexpr double kLongestRadius = 1000.0;

}  // namespace

double CALCULATEBETHK(const Value& calcIni, std::string_view side, const platform::Array& point,
                      const Value& vca, const Value& backSurf, const Value& frontTab, bool write) {
  const Value record = sideRecord(vca, side);
  platform::Array sags;
  const double t = LTHICK(calcIni, "", side, point, vca, backSurf, sags, frontTab);
  // Values of -1000 and below are failure codes and are returned before any sag is used.
  if (t <= -1000.0) return t;
  const double front = sags[0].number();
  const double carrier =
      SAG_1(calcIni, "SP", "", point, std::fabs(labelNumber(record, "VQ_BACK")), 0, vca, Value(), "R", 0);
  if (carrier <= -1000.0) return carrier;
  // The carrier's centre thickness, less the front sag, plus the sag of the carrier sphere at the
  // point: 5 - 2 + 3.5 = 6.5.
  const double b = labelNumber(record, "BCTHK") - front + carrier;
  // The label gets two decimals, while the caller gets the unrounded value.
  if (write) setLabel(record, "VQ_BETHK", Value(labelText(b, 8, 2)));
  return b;
}

std::string GETLENTICONTOUR(const Value& vca, std::string_view side, const Value& shape,
                            const Value& frontTab, const Value& backSurf, const Value& calc) {
  const Value calcIni = memberOf(calc, "oCalcIni");
  std::string out;
  if (!shape.isArray()) return out;
  for (const Value& p : *shape.array()) {
    const double angle = elementNumber(p, 0), radius = elementNumber(p, 1);
    // The negated comparison skips a NaN radius as well as one that is too long; a skipped point
    // adds no field.
    if (!std::isfinite(angle) || !(radius < kLongestRadius)) continue;
    // Tries the edge radius first and then goes inwards in 1 mm steps, so the outermost radius
    // with a thicker carrier wins. A radius of 25.4 is tried at 25.4, 24.4 and so on down to 1.4.
    for (double r = radius; r >= 1; r -= 1) {
      const platform::Array at{angle, r};
      platform::Array sags;
      const double t = LTHICK(calcIni, "", side, at, vca, backSurf, sags, frontTab);
      // The write argument is left at its default, so VQ_BETHK is overwritten at each radius
      // tried.
      const double b = CALCULATEBETHK(calcIni, side, at, vca, backSurf, frontTab);
      // One failed calculation discards the fields already collected and yields an empty text.
      if (t <= -1000.0 || b <= -1000.0) return {};
      if (b > t) {
        bool clipped = false;
        out += shape::tracer::fixedDigits(r, 100.0, kContourField, clipped);
        break;
      }
    }
  }
  return out;
}

std::vector<double> GETLENTIDIST(std::string_view lentiData, const Value& shape) {
  // Starting at -99 lets a negative distance win too, when the contour lies outside the shape
  // everywhere.
  std::vector<double> result{0, -99.0};
  shape::tracer::VQ_TracerConvert converter;
  if (!converter.SetTracerString(Value(std::string(lentiData)), "TBLNAT")) return result;
  if (!shape.isArray() || shape.array()->empty()) return result;
  const platform::Array& points = *shape.array();
  platform::Array right, left;
  // Asks for as many contour points as the shape has, because the loop pairs the two by index.
  converter.Convert("ARR", "0", static_cast<int>(points.size()), right, left);
  // The right contour stands for both sides.
  for (std::size_t i = 0; i < points.size() && i < right.size(); ++i) {
    // Positive where the shape reaches beyond the contour: 30 - 27.5 = 2.5, whereas a contour
    // radius of 32 gives -2. Of equal distances the first is kept.
    const double d = elementNumber(points[i], 1) - elementNumber(right[i], 1);
    if (d > result[1]) result = {elementNumber(points[i], 0), d};
  }
  return result;
}

// lWrite may be left out in a call by name and is then true, matching the C++ default.
void registerLenticularFunctions(platform::FunctionRegistry& r) {
  r.bind("CALCULATEBETHK", &CALCULATEBETHK,
         {"oCalcIni", "cSide", "aPoint", "oVCA", "oBackSurf", "oFrontTab", {"lWrite", true}});
  r.bind("GETLENTICONTOUR",
         [](const Value& vca, const Value&, const Value&, std::string_view side, const Value& shape,
            const Value& frontTab, const Value& backSurf, const Value&,
            const Value& calc) { return GETLENTICONTOUR(vca, side, shape, frontTab, backSurf, calc); },
         {"oVCA", "xUnused2", "xUnused3", "cSide", "aShape", "oFrontTab", "oBackSurf", "xUnused8", "oCalc"});
  r.bind("GETLENTIDIST", &GETLENTIDIST, {"cLentiData", "aShape"});
}

}  // namespace orv::optics
