/*
 * Finds the sag of a progressive front surface at a polar point, either from a table of sampled
 * depths or by an approximation from radius, addition and index. Table rows are sorted into one
 * list of rings for every 5 degrees. A lookup moves the point into the table's frame, gets a sag
 * on the point's circle at one or two grid angles, and joins the two. Failures come back through
 * the same return value as codes of -1000 and below, so a result must be tested before it is used
 * as a length.
 */
#include "optics/ProgressiveSag.h"

#include <cmath>
#include <limits>

#include "optics/Labels.h"
#include "optics/Primitives.h"
#include "optics/Settings.h"
#include "optics/SurfaceTable.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/CodeBlock.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "util/Interpolation.h"

namespace orv::optics {

namespace {

// Inside codes mean no usable sag within the sampled rings, Outside codes none beyond them. Lower
// and Upper tell which neighbouring grid angle failed when the point lies between two.
constexpr double kNoTable = -1050.0;
constexpr double kGridInside = -1051.0;
constexpr double kGridOutside = -1052.0;
constexpr double kLowerOutside = -1053.0;
// A depth without a logarithm, or a point that is not a number.
constexpr double kBadData = -1054.0;
constexpr double kUpperOutside = -1057.0;
constexpr double kLowerInside = -1058.0;
constexpr double kUpperInside = -1059.0;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kRingStep = 5.0;
constexpr double kDgOffset = 2.5;

// Blank text becomes NaN rather than 0, so an empty field can't pass for angle 0 or the centre.
double numberOf(const platform::Value& v) {
  if (v.isNumber()) return v.number();
  if (v.isText() && !platform::isEmptyText(v.text())) return platform::leadingNumber(v.text());
  return kNaN;
}

double numberOf(const data::RecordValue& v) {
  if (v.isNumber()) return v.number();
  if (v.isText() && !platform::isEmptyText(v.text())) return platform::leadingNumber(v.text());
  return kNaN;
}

// NaN compares false here and would pass as a sag, so the lookup turns NaN samples into kBadData
// first.
bool isFailure(double v) { return v <= -1000.0; }

// The sphere through the vertex and the sample q, its radius blended from
// the front radius at the centre to the sample's at its circle.
double sphericalExtension(const ProgressiveRing& q, double frontRadius, double r, double code) {
  const double half = q.dia / 2;
  if (!(half > 0) || q.sag == 0) return code;
  // Sagitta formula: a sag of 2 at diameter 40 gives (4 + 400) / 4 = 101. With a front radius of
  // 100 the blended radius at r 10 is 100.5 and the sag about 0.499.
  const double rq = (q.sag * q.sag + half * half) / (2 * q.sag);
  const double radius = frontRadius + (r / half) * (rq - frontRadius);
  // Written as a negation so that a NaN radius is refused along with a circle wider than the
  // sphere.
  if (!(radius >= r)) return code;
  const double s = radius - std::sqrt(radius * radius - r * r);
  return std::isfinite(s) ? s : code;
}

double along(const ProgressiveRing& a, const ProgressiveRing& b, double dia) {
  // The angle slot is 0 in all three points, so only the diameter varies; the sag travels in the
  // third slot.
  util::InterpolationPoint target{0, dia, 0, 0};
  util::VQ_2POINTINTERPOLATION("P", {0, a.dia, a.sag, 0}, {0, b.dia, b.sag, 0}, target);
  return target[2];
}

// Returns the first match in stored order, and rings are stored in row order, so the table must
// list the diameters of an angle in ascending order.
const ProgressiveRing* firstAtLeast(const std::vector<ProgressiveRing>& rings, double dia) {
  for (const ProgressiveRing& q : rings)
    if (q.dia >= dia) return &q;
  return nullptr;
}

// The inner neighbour of a sample; a centre sample counts as missing, so
// that the sphere, not a line to the vertex, continues the table inwards.
const ProgressiveRing* innerNeighbour(const std::vector<ProgressiveRing>& rings, double dia) {
  const double want = dia - kRingStep;
  if (!(want > 0)) return nullptr;
  // Looks for the ring exactly 5 further in: 40 needs 35. If the table skips that ring the sphere
  // is used instead of a line across the wider gap.
  for (const ProgressiveRing& q : rings)
    if (q.dia == want) return &q;
  return nullptr;
}

const ProgressiveRing* outermost(const std::vector<ProgressiveRing>& rings) {
  const ProgressiveRing* best = nullptr;
  for (const ProgressiveRing& q : rings)
    if (!best || q.dia > best->dia) best = &q;
  return best;
}

// Sag on the circle of diameter D at one grid angle. Beyond the last ring
// the line through the two outer rings is used only where the settings ask
// for it (onGrid); between grid angles the sphere continues every angle.
double sagOnCircle(const std::vector<ProgressiveRing>& rings, const ProgressiveLens& lens, double dia,
                   bool onGrid, double insideCode, double outsideCode) {
  const double r = dia / 2;
  if (const ProgressiveRing* p2 = firstAtLeast(rings, dia)) {
    if (std::isnan(p2->sag)) return kBadData;
    if (p2->dia == dia) return p2->sag;
    if (const ProgressiveRing* p1 = innerNeighbour(rings, p2->dia)) {
      if (std::isnan(p1->sag)) return kBadData;
      return along(*p1, *p2, dia);
    }
    // A zero sag is answered here because sphericalExtension would report it as a failure.
    if (p2->sag == 0) return 0;
    return sphericalExtension(*p2, lens.frontRadius, r, insideCode);
  }
  const ProgressiveRing* q = outermost(rings);
  if (!q) return outsideCode;
  if (std::isnan(q->sag)) return kBadData;
  if (q->sag == 0) return 0;
  if (onGrid && !lens.radialExtension) {
    if (const ProgressiveRing* p1 = innerNeighbour(rings, q->dia)) {
      if (std::isnan(p1->sag)) return kBadData;
      return along(*p1, *q, dia);
    }
  }
  return sphericalExtension(*q, lens.frontRadius, r, outsideCode);
}

}  // namespace

ProgressiveGrid ProgressiveGrid::fromTable(const SurfaceTable& table) {
  ProgressiveGrid grid;
  const int dia = table.fieldIndex("Dia");
  const int angle = table.fieldIndex("Angle");
  const int depth = table.fieldIndex("Depth");
  // Without all three columns the grid stays empty, and lookups then end in an outside code.
  if (dia < 0 || angle < 0 || depth < 0) return grid;
  for (const data::RecordRow& row : table.rows()) {
    // A short row reads as NaN: without an angle or diameter the row is dropped, without a depth
    // it stays as a ring marked bad.
    const auto at = [&row](int i) { return static_cast<size_t>(i) < row.size() ? numberOf(row[i]) : kNaN; };
    grid.add(at(angle), at(dia), at(depth));
  }
  return grid;
}

ProgressiveGrid ProgressiveGrid::fromObject(const platform::Value& table) {
  ProgressiveGrid grid;
  if (!table.isObject()) return grid;
  // A condition that is true for every record makes LOCATE stop at the first one, or report that
  // there is none.
  const platform::Value any(
      platform::CodeBlock::native([](platform::CallArgs&) { return platform::Value(true); }));
  const platform::EvalResult found = platform::callMethod(table, "LOCATE", {any});
  if (!found.ok() || !found.value.logical()) return grid;
  // A cursor that never reaches its end must not hang the calculation.
  for (int guard = 0; guard < 100000; ++guard) {
    const platform::EvalResult eof = platform::callMethod(table, "Eof");
    if (!eof.ok() || eof.value.logical()) break;
    const auto field = [&table](const char* name) {
      const platform::EvalResult v = platform::callMethod(table, "FIELDGET", {platform::Value(name)});
      return v.ok() ? numberOf(v.value) : kNaN;
    };
    grid.add(field("Angle"), field("Dia"), field("Depth"));
    if (!platform::callMethod(table, "SKIP", {platform::Value(1)}).ok()) break;
  }
  return grid;
}

// Stores the sag as 10 * ln(depth), so a depth of 1 is sag 0 and 1.2 is about 1.82. A depth of
// zero or less is kept as NaN, so that a lookup using that ring reports bad data instead of
// quietly bridging it. Rows off the 5 degree grid, and rows at 360, are dropped.
void ProgressiveGrid::add(double angle, double dia, double depth) {
  if (!std::isfinite(angle) || !std::isfinite(dia)) return;
  if (angle < 0 || angle > 355 || std::fmod(angle, kRingStep) != 0) return;
  const double sag = depth > 0 && std::isfinite(depth) ? 10.0 * std::log(depth) : kNaN;
  angles_[static_cast<size_t>(angle / kRingStep)].push_back({dia, sag});
}

const std::vector<ProgressiveRing>& ProgressiveGrid::at(int gridAngle) const {
  static const std::vector<ProgressiveRing> kNone;
  // The upper neighbour of an angle above 355 is 360, which is the list for 0.
  if (gridAngle == 360) gridAngle = 0;
  if (gridAngle < 0 || gridAngle > 355 || gridAngle % 5 != 0) return kNone;
  return angles_[static_cast<size_t>(gridAngle / 5)];
}

// The order of the steps matters: negative distance, "DG" offset, mirroring of the left side, then
// reduction to one turn. The table is addressed in right-side angles.
double progressiveSag(const ProgressiveGrid& grid, const ProgressiveLens& lens, double angle,
                      double distance) {
  if (!lens.refSag) return kNoTable;
  if (!std::isfinite(angle) || !std::isfinite(distance)) return kBadData;
  double r = distance;
  double phi = angle;
  if (r < 0) {
    r = -r;
    phi += 180;
  }
  if (lens.dg) {
    Cartesian p = polarToCartesian(phi, r);
    // The offset is applied before the mirroring, so the left side takes the opposite sign and
    // both sides end up shifted the same way in the table's frame.
    p.x += platform::equalsExact(lens.side, "R") ? kDgOffset : -kDgOffset;
    cartesianToPolar(p.x, p.y, r, phi);
  }
  // Mirrors about the vertical: 30 becomes 150 and 200 becomes 340.
  if (platform::equalsExact(lens.side, "L")) phi = phi <= 180 ? 180 - phi : 540 - phi;
  phi = std::fmod(phi, 360.0);
  if (phi < 0) phi += 360;
  if (phi == 0 && r == 0) return 0;

  const double dia = 2 * r;
  if (std::fmod(phi, kRingStep) == 0)
    return sagOnCircle(grid.at(static_cast<int>(phi)), lens, dia, true, kGridInside, kGridOutside);

  // Between grid angles each neighbour is reduced to its sag on the circle,
  // then the two are joined along the angle: the same as the bilinear cell
  // where both angles hold the same rings, and sound where they differ.
  const double lower = kRingStep * std::floor(phi / kRingStep);
  // For 357 this is 360, not 0: the grid folds it back to the first list, while the interpolation
  // below still sees a span of 5 degrees.
  const double upper = lower + kRingStep;
  const double s1 =
      sagOnCircle(grid.at(static_cast<int>(lower)), lens, dia, false, kLowerInside, kLowerOutside);
  // A code must leave at once; blended with a good sag it could end up above -1000 and look like a
  // real value.
  if (isFailure(s1)) return s1;
  const double s2 =
      sagOnCircle(grid.at(static_cast<int>(upper)), lens, dia, false, kUpperInside, kUpperOutside);
  if (isFailure(s2)) return s2;
  util::InterpolationPoint target{phi, 0, 0, 0};
  util::VQ_2POINTINTERPOLATION("P", {lower, dia, s1, 0}, {upper, dia, s2, 0}, target);
  return target[2];
}

// The result refers either to the table's own grid or to scratch, so both must outlive its use. A
// native table avoids the row-by-row copy, and a value that is no object gives an empty grid.
const ProgressiveGrid& gridOf(const platform::Value& table, ProgressiveGrid& scratch) {
  if (table.isObject())
    if (const auto* own = dynamic_cast<const SurfaceTable*>(table.object().get()))
      return own->progressiveGrid();
  scratch = ProgressiveGrid::fromObject(table);
  return scratch;
}

bool radialExtensionSetting(const platform::Value& calcIni) {
  return settingText(calcIni, "CALCULATION", "PROG_INTPOL", "RAD") == "RAD";
}

double GETPROGSAG(const platform::Value& calcIni, const platform::Array& point, const platform::Value& job,
                  std::string_view side, const platform::Value& frontTab, bool /*cto*/, bool dg) {
  const platform::Value record = sideRecord(job, side);
  ProgressiveLens lens;
  // Only the presence of the label counts here, not its value. Without it the function returns
  // before the table is touched.
  lens.refSag = !readLabel(record, "VQ_REFSAG").empty;
  if (!lens.refSag) return kNoTable;
  lens.frontRadius = labelNumber(record, "VQ_FRNT");
  lens.radialExtension = radialExtensionSetting(calcIni);
  lens.side = side;
  lens.dg = dg;
  // Absent coordinates count as 0; those present are read as numbers without a check.
  const double angle = point.empty() ? 0.0 : point[0].number();
  const double distance = point.size() < 2 ? 0.0 : point[1].number();
  ProgressiveGrid scratch;
  return progressiveSag(gridOf(frontTab, scratch), lens, angle, distance);
}

// ---- Approximation without a table ----------------------------------------

namespace {
constexpr double kApproxNoRadius = -1095.0;
constexpr double kApproxOutside = -1097.0;
constexpr double kApproxNegative = -1098.0;
constexpr double kApproxNoSector = -1099.0;
}  // namespace

// Splits the turn into a far sector with the plain sphere sag, a near sector with a deeper one,
// and two linear ramps between them.
double GETAPPROXPROGSAG(const platform::Array& point, const platform::Value& job, std::string_view side,
                        double percent) {
  const platform::Value record = sideRecord(job, side);
  const bool right = platform::equalsExact(side, "R");
  // The far sector runs from a1 to a2 and the near one from a3 to a4. The left limits are the
  // right ones mirrored: 10 to 180 becomes 0 to 170, and 270 to 290 becomes 250 to 270.
  const double a1 = right ? 10.0 : 0.0;
  const double a2 = right ? 180.0 : 170.0;
  const double a3 = right ? 270.0 : 250.0;
  const double a4 = right ? 290.0 : 270.0;

  const Label front = readLabel(record, "VQ_FRNT");
  if (front.empty || front.number == 0) return kApproxNoRadius;
  const double p = percent / 100;
  const Label madd = readLabel(record, "MADD");
  // A filled MADD replaces ADD even when its value is 0.
  const double add = madd.empty ? labelNumber(record, "ADD") : madd.number;
  const double n = labelNumber(record, "LIND");
  const double radius = front.number;
  const double rho = point.size() < 2 ? 0.0 : point[1].number();
  double phi = point.empty() ? 0.0 : point[0].number();
  // Angles beyond a turn name the same direction; the sectors are laid out on 0 to 360.
  if (phi < 0 || phi > 360) {
    phi = std::fmod(phi, 360.0);
    if (phi < 0) phi += 360;
  }

  const double under = radius * radius - rho * rho;
  // Beyond the radius the sphere has no point; the negated test refuses NaN too.
  if (!(under >= 0)) return kApproxOutside;
  const double sF = radius - std::sqrt(under);
  // An index of 1 bends no light: no near zone can be formed.
  if (n == 1) return kApproxNegative;
  // With rho 20, an addition of 2 and index 1.5 the near sag is 40 * tan(0.0264), about 1.06
  // deeper than the far one.
  const double sN = sF + 2 * rho * std::tan(0.66 * add / (100 * (n - 1)));
  const double d = sN - sF;
  if (!(sF >= 0) || !(sN >= 0) || !(d >= 0) || !std::isfinite(sN)) return kApproxNegative;

  double s;
  // The second ramp crosses 0 and is split over two branches that agree there: on the right, 0
  // gives sF + d * 10 / 80 and 360 gives sN - d * 70 / 80, both sF + d / 8.
  if (a1 <= phi && phi <= a2)
    s = sF;
  else if (a3 <= phi && phi <= a4)
    s = sN;
  else if (a2 <= phi && phi <= a3)
    s = sF + d * (phi - a2) / (a3 - a2);
  else if (phi <= a1)
    s = sF + d * (a1 - phi) / ((360 - a4) + a1);
  else if (phi >= a4)
    s = sN - d * (phi - a4) / ((360 - a4) + a1);
  else
    return kApproxNoSector;
  // The percentage reduces the sag: 10 leaves nine tenths of it.
  const double result = s * (1 - p);
  return std::isfinite(result) ? result : kApproxNegative;
}

void registerProgressiveSagFunctions(platform::FunctionRegistry& r) {
  // Called by name without its last argument, the function applies the "DG" offset, since lDG
  // defaults to true.
  r.bind("GETPROGSAG", &GETPROGSAG,
         {"oCalcIni", "aPoint", "oVCA", "cSide", "oFrontTab", {"lCTO", false}, {"lDG", true}});
  r.bind("GETAPPROXPROGSAG", &GETAPPROXPROGSAG, {"aPoint", "oVCA", "cSide", "nApprox"});
}

}  // namespace orv::optics
