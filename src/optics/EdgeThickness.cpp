/*
 * Walks a contour point by point, takes the lens thickness at each from one LensProbe and keeps
 * the thinnest and thickest. The mode decides what is recorded: "S" writes the shape labels and,
 * unless the calculation code forbids it, the thickness per point and the weighted centre; "C"
 * writes the crib labels; other modes only return the minimum. The first failing point ends the
 * walk with its code, before any extremes are written.
 */
#include "optics/EdgeThickness.h"

#include <cmath>
#include <string>

#include "optics/Labels.h"
#include "optics/LensProbe.h"
#include "optics/Primitives.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::optics {

namespace {

using platform::Value;

struct EdgePoint {
  double angle = 0, radius = 0, thickness = 0;
};

// The label's text is searched for inside the joined codes, so "KIZ" matches "KIQ#KIZ". An empty
// label matches nothing.
bool inCodes(const Label& code, std::string_view codes) {
  return !code.empty && platform::containsText(codes, code.text, platform::EmptyNeedle::NotContained);
}

// The prefix keeps the shape's extremes ("VQ_") apart from those of the crib (none), so evaluating
// one does not overwrite the other.
void writeExtremes(const Value& side, std::string_view prefix, const EdgePoint& thin,
                   const EdgePoint& thick) {
  const std::string p(prefix);
  setLabel(side, p + "THNA", Value(labelText(thin.angle, 3, 0)));
  setLabel(side, p + "THNR", Value(labelText(thin.radius, 5, 2)));
  setLabel(side, p + "THNP", Value(labelText(thin.thickness, 6, 2)));
  setLabel(side, p + "THKA", Value(labelText(thick.angle, 3, 0)));
  setLabel(side, p + "THKR", Value(labelText(thick.radius, 5, 2)));
  setLabel(side, p + "THKP", Value(labelText(thick.thickness, 6, 2)));
}

// The side-point label of a shape point at exactly 0, 90, 180 or 270 degrees.
const char* sidePointLabel(double angle, bool right) {
  if (angle == 0) return right ? "VQ_STHKI" : "VQ_STHKO";
  if (angle == 180) return right ? "VQ_STHKO" : "VQ_STHKI";
  if (angle == 90) return "VQ_STHKT";
  if (angle == 270) return "VQ_STHKB";
  return nullptr;
}

}  // namespace

double EVAL_EDGETHK(const Value& calcIni, std::string_view mode, const Value& vca, std::string_view side,
                    const platform::Array& contour, const Value& backSurf, const Value& frontTab,
                    const Value& log) {
  const Value record = sideRecord(vca, side);
  const Label xcalc = readLabel(record, "VQ_XCALC");
  const bool restricted = inCodes(xcalc, "KIQ#KIZ");
  const bool freeRadius = inCodes(xcalc, "KIW#KIW_CONSULT");
  const bool shapeMode = platform::equalsExact(mode, "S");
  const bool cribMode = platform::equalsExact(mode, "C");
  const bool perPoint = shapeMode && !restricted;
  const bool right = platform::equalsExact(side, "R");
  // An empty or zero diameter is no limit: limiting to 0 would measure every
  // point at the centre and let the minimum-edge checks pass falsely.
  const double dia = labelNumber(record, "DIA");
  const bool limited = !freeRadius && dia > 0;

  // The start values lie outside ordinary thicknesses, so the first point normally replaces both.
  EdgePoint thin{0, 0, 99}, thick{0, 0, -99.0};
  double sumXT = 0, sumYT = 0, sumT = 0;
  Value perPointThickness;
  if (perPoint) {
    perPointThickness = Value::newArray(platform::Array(contour.size()));
    setLabel(record, "aSThk", perPointThickness);
  }
  const LensProbe probe(calcIni, vca, side, backSurf, frontTab);
  for (std::size_t i = 0; i < contour.size(); ++i) {
    const double angle = elementNumber(contour[i], 0);
    const double radius = elementNumber(contour[i], 1);
    // With a DIA of 70 a point at radius 38 is measured at 35.
    const double evaluated = limited && radius > dia / 2 ? dia / 2 : radius;
    Sags sags;
    const double t = probe.at(angle, evaluated, sags);
    if (isFailure(t)) return t;
    if (perPoint) {
      (*perPointThickness.array())[i] = Value(t);
      // Each point counts by its thickness: x = 30 with thickness 2 and x = -30 with thickness 4
      // give (60 - 120) / 6 = -10.
      const Cartesian c = polarToCartesian(angle, evaluated);
      sumXT += c.x * t;
      sumYT += c.y * t;
      sumT += t;
    }
    int level = 5;
    // Points on the main axes are logged at level 4, the others at level 5.
    if (std::fmod(angle, 90.0) == 0) {
      level = 4;
      if (const char* label = shapeMode ? sidePointLabel(angle, right) : nullptr)
        setLabel(record, label, Value(labelText(t, 10, 2)));
    }
    if (log.isObject())
      writeCalcLog(log, vca, side,
                   "POS: " + labelFixed(evaluated, 4, 1) + "/" + labelFixed(angle, 3, 0) +
                       " | T1: " + labelFixed(sags.front, 6, 2) + " | T2: " + labelFixed(sags.back, 6, 2) +
                       " | PT: " + labelFixed(sags.prism, 5, 2) + " -> ET: " + labelText(t, 5, 2),
                   level);
    // The contour's own radius is recorded, not the limited one used for measuring. The strict
    // comparisons keep the first of several equal points.
    if (t < thin.thickness) thin = {angle, radius, t};
    if (t > thick.thickness) thick = {angle, radius, t};
  }
  if (shapeMode) {
    writeExtremes(record, "VQ_", thin, thick);
    // Guards the divisions below; an empty contour leaves the sum at 0 and writes no centre.
    if (perPoint && sumT > 0) {
      setLabel(record, "FCCGIN", Value(labelText(sumXT / sumT, 10, 2)));
      setLabel(record, "FCCGUP", Value(labelText(sumYT / sumT, 10, 2)));
    }
  } else if (cribMode) {
    // On a nearly even edge the position of the extremes means little, so both are placed at angle
    // 0 with the first point's radius. The two thicknesses stay as measured: 2.04 and 2.10 are
    // still written separately.
    if (std::fabs(thin.thickness - thick.thickness) < 0.1) {
      const double first = contour.empty() ? 0.0 : elementNumber(contour[0], 1);
      thin.angle = thick.angle = 0;
      thin.radius = thick.radius = first;
    }
    writeExtremes(record, "", thin, thick);
  }
  return thin.thickness;
}

void registerEdgeThicknessFunctions(platform::FunctionRegistry& r) {
  r.bind("EVAL_EDGETHK", &EVAL_EDGETHK,
         {"oCalcIni", "cMode", "oVCA", "cSide", "aContour", "oBackSurf", "oFrontTab", "oLog"});
}

}  // namespace orv::optics
