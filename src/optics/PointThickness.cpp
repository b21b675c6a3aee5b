/*
 * Measures one lens at particular points and records the results. Each evaluation builds a
 * LensProbe for the side, converts its point to angle and radius where needed, and asks the probe
 * for the thickness there. A failure code from the probe ends the evaluation and is returned in
 * place of a thickness. Several methods also write labels into the side record, and these may
 * already be partly updated when a later point fails.
 */
#include "optics/PointThickness.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "optics/Labels.h"
#include "optics/LensProbe.h"
#include "optics/Primitives.h"
#include "optics/Settings.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/geometry/DrillHoleText.h"

namespace orv::optics {

namespace {

using platform::Value;

struct Hole {
  double startX = 0, startY = 0, endX = 0, endY = 0, thickness = 0;
  // A slot has an end that is set and differs from its start. An end of (0, 0) counts as not set,
  // so start (10, 2) with end (0, 0) is a round hole, as is one whose end equals its start.
  bool slot() const { return (endX != 0 || endY != 0) && (startX != endX || startY != endY); }
};

// The shape side's hole records as they are (a copy), else the order side's drill text decoded.
std::vector<Hole> holesOf(const Value& orderSide, std::string_view side) {
  std::vector<Hole> holes;
  const Value records = memberOf(memberOf(orderSide, "oFormSide"), "aDrillhole");
  if (records.isArray() && !records.array()->empty()) {
    // Elements 0 to 3 are the start and end coordinates and element 6 is the thickness.
    for (const Value& r : *records.array())
      holes.push_back({elementNumber(r, 0), elementNumber(r, 1), elementNumber(r, 2), elementNumber(r, 3),
                       elementNumber(r, 6)});
    return holes;
  }
  // Reached only when the record list is absent or empty; the two sources are never mixed.
  const std::string text = memberTextOf(orderSide, "cDrill");
  for (const shape::geometry::DrillHole& h : shape::geometry::DECODEDRILLHOLE(text, side, "AUTO").list)
    holes.push_back({h.startX, h.startY, h.endX, h.endY, h.thickness});
  return holes;
}

bool bothSet(const Value& side, std::string_view a, std::string_view b) {
  return !readLabel(side, a).empty && !readLabel(side, b).empty;
}

}  // namespace

// Settles the required hole thickness first, then probes each hole and keeps the thinnest. It does
// not compare the two; the caller gets both in pair.
double EVAL_DRILLTHK(const Value& calcIni, const Value& vca, std::string_view side, const Value& order,
                     const Value& backSurf, const Value& frontTab, const Value& minThkList, const Value& log,
                     platform::Array& pair, bool cto) {
  const Value record = sideRecord(vca, side);
  const Value orderSide = memberOf(order, "oSide" + std::string(side));
  // The setting is the last resort, with 1.6 when it is absent; a non-empty MINTHK_DRH text from
  // the list replaces it.
  double fallback = platform::leadingNumber(settingText(calcIni, "CALCULATION", "MINDRHTHK", "1.6"));
  if (minThkList.isObject()) {
    const platform::EvalResult got = platform::callMethod(minThkList, "getString", {Value("MINTHK_DRH")});
    if (got.ok() && got.value.isText() && !platform::isEmptyText(got.value.text()))
      fallback = platform::leadingNumber(got.value.text());
  }
  const std::vector<Hole> holes = holesOf(orderSide, side);
  pair.resize(2);
  const Label job = readLabel(vca, "VQ_DRHTHK");
  // The order of precedence is a positive job value, the first hole's thickness, then the
  // fallback. With no job value and a first hole of thickness 0, a fallback of 1.6 is what counts.
  double required = !job.empty && job.number > 0 ? job.number : 0.0;
  // Without a hole record there is no hole thickness to take: the default applies.
  if (required == 0 && !holes.empty()) required = holes.front().thickness;
  if (required == 0) required = fallback;
  // Set before any probing, so the required thickness is available even when a hole fails; pair[1]
  // is written only after all holes succeed.
  pair[0] = Value(required);

  double offX = 0, offY = 0;
  const Value form = memberOf(vca, "lForm");
  // The shift between the two reference points applies only outside cto and with lForm true. The
  // FCSG/SBSG labels are preferred, and FCOC/SBOC are used if either of the first pair's IN labels
  // is empty.
  if (!cto && form.isLogical() && form.logical()) {
    if (bothSet(record, "FCSGIN", "SBSGIN")) {
      offX = labelNumber(record, "FCSGIN") - labelNumber(record, "SBSGIN");
      offY = labelNumber(record, "FCSGUP") - labelNumber(record, "SBSGUP");
    } else if (bothSet(record, "FCOCIN", "SBOCIN")) {
      offX = labelNumber(record, "FCOCIN") - labelNumber(record, "SBOCIN");
      offY = labelNumber(record, "FCOCUP") - labelNumber(record, "SBOCUP");
    }
    // The horizontal offset is mirrored for the left lens before it is taken off the hole
    // position.
    if (platform::equalsExact(side, "L")) offX = -offX;
  }

  const LensProbe probe(calcIni, vca, side, backSurf, frontTab);
  // Stays at 99 when there are no holes, which tells the caller that nothing was measured.
  double thinnest = 99;
  for (const Hole& h : holes) {
    double refX = h.startX, refY = h.startY;
    // A slot is measured at whichever end lies nearer the origin of the hole coordinates, before
    // the offset is applied. A start at (20, 0) and an end at (15, 0) give (15, 0); at equal
    // distance the start is kept.
    if (h.slot()) {
      double startR = 0, endR = 0, a = 0;
      cartesianToPolar(h.startX, h.startY, startR, a);
      cartesianToPolar(h.endX, h.endY, endR, a);
      if (startR > endR) refX = h.endX, refY = h.endY;
    }
    double radius = 0, angle = 0;
    // Mind the order: cartesianToPolar fills the radius first, while the probe takes the angle
    // first.
    cartesianToPolar(refX - offX, refY - offY, radius, angle);
    Sags sags;
    const double t = probe.at(angle, radius, sags);
    // A failure code is logged in full: five places would show only asterisks.
    writeCalcLog(log, vca, side,
                 "DRHPOS: " + labelFixed(refX, 6, 2) + "/" + labelFixed(refY, 6, 2) +
                     " | POS: " + labelFixed(radius, 4, 1) + "/" + labelFixed(angle, 3, 0) +
                     " | T1: " + labelFixed(sags.front, 6, 2) + " | T2: " + labelFixed(sags.back, 6, 2) +
                     " | PT: " + labelFixed(sags.prism, 5, 2) + " -> THK: " + labelTextInFull(t, 5, 2),
                 h.slot() ? 5 : 4);
    // The return comes after the log entry, so the failing hole can be found in the log.
    if (isFailure(t)) return t;
    if (t < thinnest) {
      thinnest = t;
      // The labels follow the thinnest hole so far, the first one on a tie. They hold the hole
      // position without the offset, with x mirrored for any side but "R".
      setLabel(record, "VQ_DRILL1_X",
               Value(labelText(platform::equalsExact(side, "R") ? refX : -refX, 10, 2)));
      setLabel(record, "VQ_DRILL1_Y", Value(labelText(refY, 10, 2)));
      setLabel(record, "VQ_DRILL1_THICK", Value(labelText(required, 10, 2)));
    }
  }
  pair[1] = Value(thinnest);
  return 0;
}

// Searches outwards along the prism base and its opposite direction for the smallest thickness.
// The starting minimum can only be lowered, so an ordered MINCTR is returned unchanged when
// nothing thinner is found.
double EVAL_PRISMTHK(const Value& calcIni, const Value& vca, std::string_view side,
                     const platform::Array& contour, const Value& backSurf, const Value& frontTab) {
  const Value record = sideRecord(vca, side);
  // Without an ordered minimum the search starts high: starting at 0 would
  // report a false shortfall and raise the minimum for nothing.
  const Label minCtr = readLabel(record, "MINCTR");
  double minimum = minCtr.empty ? 99.0 : minCtr.number;
  if (contour.empty()) return minimum;
  const double n = static_cast<double>(contour.size());
  const double base = labelNumber(record, "VQ_GPRVA");
  const LensProbe probe(calcIni, vca, side, backSurf, frontTab);
  for (int i = 0; i < 2; ++i) {
    // Cuts to whole degrees within one turn: a base of 270.6 gives 270 and then, for the opposite
    // direction, 450.6 becomes 90. fmod keeps the sign, so -30 needs the correction below to
    // become 330.
    double angle = std::fmod(std::trunc(base + i * 180.0), 360.0);
    if (angle < 0) angle += 360.0;  // a base below 0 still names a contour point
    // Finds the contour point by index, which presumes equal spacing from 0 degrees: with 72
    // points, 270 / 5 = 54.
    const auto k = static_cast<std::size_t>(std::trunc(angle / (360.0 / n)));
    if (k >= contour.size()) continue;
    const double limit = elementNumber(contour[k], 1);
    // Probes every 2.5 mm from 2.5 to 40 and stays within the contour; a limit of 26 makes 25 the
    // last radius. The centre itself is not probed.
    for (int step = 1; step <= 16; ++step) {
      const double r = step * 2.5;
      if (r > limit) break;
      Sags sags;
      const double t = probe.at(angle, r, sags);
      if (isFailure(t)) return t;
      minimum = std::min(minimum, t);
    }
  }
  return minimum;
}

double EVAL_SEGTHK(const Value& calcIni, const Value& vca, std::string_view side, const Value& backSurf,
                   const Value& frontTab) {
  const LensProbe probe(calcIni, vca, side, backSurf, frontTab);
  Sags sags;
  // The two angles mirror each other about the vertical, 13 degrees either side of 270. The result
  // goes out unchecked, so the caller must test for a failure code.
  return probe.at(platform::equalsExact(side, "R") ? 283.0 : 257.0, 11.0, sags);
}

// Picks the contour point with the largest radius in one upper quadrant, 0 to 90 degrees for "R"
// and 90 to 180 otherwise, and measures there.
double EVAL_NTHK(const Value& calcIni, const Value& vca, std::string_view side,
                 const platform::Array& contour, const Value& backSurf, const Value& frontTab,
                 const Value& /*unused*/) {
  const bool right = platform::equalsExact(side, "R");
  const double low = right ? 0.0 : 90.0;
  const double high = right ? 90.0 : 180.0;
  // If no point falls in the quadrant these stay 0, and the thickness is taken at the centre.
  double chosenAngle = 0, chosenRadius = 0;
  for (const Value& p : contour) {
    const double angle = elementNumber(p, 0);
    const double radius = elementNumber(p, 1);
    if (angle < low) continue;
    // Stopping here relies on the contour being sorted by rising angle; an unsorted one would lose
    // later points in the quadrant.
    if (angle > high) break;
    if (radius > chosenRadius) chosenAngle = angle, chosenRadius = radius;
  }
  const LensProbe probe(calcIni, vca, side, backSurf, frontTab);
  Sags sags;
  const double t = probe.at(chosenAngle, chosenRadius, sags);
  if (isFailure(t)) return t;
  // Written only on success and rounded to two decimals; the return value keeps full precision.
  setLabel(sideRecord(vca, side), "VQ_NTHKP", Value(labelText(t, 6, 2)));
  return t;
}

// Fills the reference thickness labels of the record, copying CTHICK where the point needs no
// calculation and probing the others. It returns 0, or the first failure code, in which case the
// remaining labels are not filled.
double GETREFERENCETHICKNESS(const Value& calcIni, const Value& vca, std::string_view side,
                             const Value& backSurf, const Value& frontTab) {
  const Value record = sideRecord(vca, side);
  const Value cthick = memberOf(record, "CTHICK");
  const LensProbe probe(calcIni, vca, side, backSurf, frontTab);
  const double mirror = platform::equalsExact(side, "L") ? -1.0 : 1.0;
  const double ocX = labelNumber(record, "SBOCIN"), ocY = labelNumber(record, "SBOCUP");
  // The thickness at a cartesian point, written rounded into the label.
  const auto measure = [&](double x, double y, std::string_view label) {
    double radius = 0, angle = 0;
    cartesianToPolar(x, y, radius, angle);
    Sags sags;
    const double t = probe.at(angle, radius, sags);
    // On failure the label is left as it is, which is why each one is emptied before it is
    // measured.
    if (!isFailure(t)) setLabel(record, label, Value(labelText(t, 8, 4)));
    return t;
  };
  const Label ctoFlag = readLabel(record, "VQ_CTO");
  const Value form = memberOf(vca, "lForm");
  setLabel(record, "GTHK", cthick);
  // Emptied at the start, so a failure further down cannot leave an older thickness in place.
  setLabel(record, "OTHK", Value());
  // With VQ_CTO at 1, VQ_STHK takes the centre thickness and VQ_BTHK is measured at the distance
  // between the SBOC and BCOC points. Otherwise VQ_BTHK takes it, and VQ_STHK is measured from the
  // FCOC point only when lForm is true; without lForm it is not touched.
  if (!ctoFlag.empty && ctoFlag.number == 1) {
    setLabel(record, "VQ_STHK", cthick);
    setLabel(record, "VQ_BTHK", Value());
    const double t = measure(mirror * (ocX - labelNumber(record, "BCOCIN")),
                             ocY - labelNumber(record, "BCOCUP"), "VQ_BTHK");
    if (isFailure(t)) return t;
  } else {
    setLabel(record, "VQ_BTHK", cthick);
    if (form.isLogical() && form.logical()) {
      setLabel(record, "VQ_STHK", Value());
      const double t = measure(mirror * (ocX - labelNumber(record, "FCOCIN")),
                               ocY - labelNumber(record, "FCOCUP"), "VQ_STHK");
      if (isFailure(t)) return t;
    }
  }
  // With both offsets 0 the point is the centre, so CTHICK is copied instead of being calculated
  // again.
  if (ocX != 0 || ocY != 0) {
    const double t = measure(platform::equalsExact(side, "R") ? ocX : -ocX, ocY, "OTHK");
    if (isFailure(t)) return t;
  } else {
    setLabel(record, "OTHK", cthick);
  }
  // Must come last, as it copies the OTHK settled just above.
  setLabel(record, "INSCTHK", memberOf(record, "OTHK"));
  return 0;
}

// The names follow the C++ parameter order; aDrh is the array that EVAL_DRILLTHK fills as its
// pair.
void registerPointThicknessFunctions(platform::FunctionRegistry& r) {
  r.bind("EVAL_DRILLTHK", &EVAL_DRILLTHK,
         {"oCalcIni", "oVCA", "cSide", "oOrder", "oBackSurf", "oFrontTab", "oMinThkList", "oLog", "aDrh",
          "lCTO"});
  r.bind("EVAL_PRISMTHK", &EVAL_PRISMTHK,
         {"oCalcIni", "oVCA", "cSide", "aContour", "oBackSurf", "oFrontTab"});
  r.bind("EVAL_SEGTHK", &EVAL_SEGTHK, {"oCalcIni", "oVCA", "cSide", "oBackSurf", "oFrontTab"});
  r.bind("EVAL_NTHK", &EVAL_NTHK,
         {"oCalcIni", "oVCA", "cSide", "aContour", "oBackSurf", "oFrontTab", "xUnused"});
  r.bind("GETREFERENCETHICKNESS", &GETREFERENCETHICKNESS,
         {"oCalcIni", "oVCA", "cSide", "oBackSurf", "oFrontTab"});
}

}  // namespace orv::optics
