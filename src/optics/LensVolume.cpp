/*
 * Computes the volume of one lens by a quick formula or by meshing. The formula in LENSVOLUME runs
 * the thickness calculation twice with the side record's back curves temporarily replaced. The two
 * meshed routes turn the shape into a VolumeMesh and let meshedVolume add up tetrahedra cell by
 * cell; they differ in the Corner callback that supplies the front and back points, from a
 * LensProbe in LENSVOLUME_B and from a thickness map in LENSVOLUME_C. Sums run in mm³ and are
 * divided by 1000 on return, while failure codes, -1000 and below, are handed up undivided.
 */
#include "optics/LensVolume.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>

#include "optics/Labels.h"
#include "optics/LensProbe.h"
#include "optics/Primitives.h"
#include "optics/Thickness.h"
#include "optics/ThicknessMap.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/geometry/PolarShape.h"
#include "shape/geometry/ShapeInterpolation.h"
#include "shape/geometry/ShapeMeasures.h"

namespace orv::optics {

namespace {

using platform::Value;
using shape::geometry::PolarShape;

constexpr double kPi = std::numbers::pi;
// The meshing reads every second point of a shape with a point every 5 degrees.
constexpr std::size_t kMeshedPoints = 72;

// Volume of a spherical cap of height h cut from a sphere of radius r, pi/3 * h² * (3r - h). With
// h = 2 and r = 100 that is pi/3 * 4 * 298, about 1248 mm³.
double cap(double h, double r) { return kPi / 3 * h * h * (3 * r - h); }

std::string numberShown(double v) { return platform::allTrim(platform::numberToText(v)); }

std::string pointShown(const double* p, std::size_t n) {
  std::string s = "{";
  for (std::size_t i = 0; i < n; ++i) s += (i ? "," : "") + numberShown(p[i]);
  return s + "}";
}

// Without a log object this does nothing, so callers may pass an empty value.
void writeLog(const Value& log, const std::string& text) {
  if (log.isObject()) platform::callMethod(log, "write", {Value(text), Value(6)});
}

// Puts back the two back curves however the estimate leaves.
class CurveRestore {
 public:
  // The members are initialised in their declaration order, so side_ must stay declared first:
  // base_ and cross_ are read through it after the parameter has been moved away.
  explicit CurveRestore(Value side)
      : side_(std::move(side)), base_(memberOf(side_, "VQ_GBASEX")), cross_(memberOf(side_, "VQ_GCROSX")) {}
  // Runs on the early returns for a failed thickness too, so the record does not keep the
  // substituted curves.
  ~CurveRestore() {
    setLabel(side_, "VQ_GBASEX", base_);
    setLabel(side_, "VQ_GCROSX", cross_);
  }
  // A copy would write the saved curves back a second time, at a moment of its own.
  CurveRestore(const CurveRestore&) = delete;
  CurveRestore& operator=(const CurveRestore&) = delete;
  // Changes the record only; base() and cross() go on returning the values saved at construction.
  void setBoth(const Value& v) const {
    setLabel(side_, "VQ_GBASEX", v);
    setLabel(side_, "VQ_GCROSX", v);
  }
  const Value& base() const { return base_; }
  const Value& cross() const { return cross_; }

 private:
  Value side_, base_, cross_;
};

// A curve may be stored as text or as a number; text is read by its leading number.
double curveNumber(const Value& v) { return v.isText() ? platform::leadingNumber(v.text()) : v.number(); }

PolarShape shapeOrEmpty(const Value& v) { return shape::geometry::shapeFrom(v).value_or(PolarShape{}); }

// Front point F and back point K above a cell corner; a failure code or 0.
using Corner = std::function<double(double angle, double radius, SpacePoint& f, SpacePoint& k)>;

// Sectors of equal angle by rings, each cell filled with tetrahedra between
// its front and back faces; the sum in mm³ in `sum`, or a failure code.
double meshedVolume(const VolumeMesh& mesh, const Corner& corner, const Value& log, bool logRings,
                    double& sum) {
  sum = 0;
  const std::size_t sectors = mesh.edges.size();
  // The negated test also turns away a NaN ring width, which a plain `<= 0` would let through.
  if (sectors == 0 || !(mesh.ring > 0)) return kNoVolume;
  const double step = 360.0 / static_cast<double>(sectors);
  // The small addend keeps a quotient that falls just short of a whole number from losing a ring:
  // 0.3 / 0.1 gives 2.999... in doubles. With the defaults 40 / 2.5 = 16, so rings start at 0, 2.5
  // and so on up to 40.
  const int rings = static_cast<int>(std::floor(mesh.lastRing / mesh.ring + 1e-9));
  for (std::size_t sector = 0; sector < sectors; ++sector) {
    const double phi = static_cast<double>(sector) * step;
    const double edge = mesh.edges[sector];
    // The last sector closes on angle 0 rather than 360, so it shares its boundary points with the
    // first.
    const double phi2 = sector + 1 == sectors ? 0.0 : phi + step;
    for (int ring = 0; ring <= rings; ++ring) {
      const double r = ring * mesh.ring;
      // The ring that meets the edge is cut to it and ends the sector. With an edge of 26 the ring
      // from 25 runs to 26 instead of 27.5; with an edge of 25 the ring from 22.5 ends exactly
      // there, and no ring of zero width follows.
      const bool reached = r + mesh.ring >= edge;
      const double r2 = reached ? edge : r + mesh.ring;
      SpacePoint f1, k1, f2, k2, f3, k3;
      // Corner 1 is the inner point at phi, corner 2 the outer point at phi and corner 3 the outer
      // point at phi2. Both outer corners use this sector's edge radius, so the meshed outline
      // steps from sector to sector.
      for (auto [a, rr, f, k] :
           {std::tuple{phi, r, &f1, &k1}, std::tuple{phi, r2, &f2, &k2}, std::tuple{phi2, r2, &f3, &k3}}) {
        const double code = corner(a, rr, *f, *k);
        // The sum is only partial at this point, so callers must look at the code before using it.
        if (code != 0) return code;
      }
      // These three tetrahedra fill the wedge between the front triangle f1 f2 f3 and the back
      // triangle k1 k2 k3.
      sum += LENSVOLUME_TETRAEDER(f1, k1, k2, k3, log);
      sum += LENSVOLUME_TETRAEDER(f1, f2, k2, k3, log);
      sum += LENSVOLUME_TETRAEDER(f1, f2, f3, k3, log);
      // Away from the centre the cell has a fourth corner, and a second wedge over corners 1, 3
      // and 4 completes it. Both wedges split their common wall along f1-k3, so they meet without
      // gap or overlap. At r = 0 corners 1 and 4 coincide and the second wedge would have no
      // volume.
      if (r > 0) {
        SpacePoint f4, k4;
        const double code = corner(phi2, r, f4, k4);
        if (code != 0) return code;
        sum += LENSVOLUME_TETRAEDER(f1, k1, k3, k4, log);
        sum += LENSVOLUME_TETRAEDER(f1, f3, k3, f4, log);
        sum += LENSVOLUME_TETRAEDER(f1, k3, f4, k4, log);
      }
      // The figure logged is the running total over all cells so far, not the volume of this ring.
      if (logRings && log.isObject()) {
        const double at[2] = {phi, r};
        writeLog(log, pointShown(at, 2) + ": " + numberShown(sum));
      }
      if (reached) break;
    }
  }
  return 0;
}

// The edge radius of each 10-degree sector is the shape point at its lower
// angle, every second point of a shape with a point every 5 degrees.
// Whether point 2k of the shape lies at 10k degrees for every sector.
bool everyFiveDegrees(const PolarShape& shape) {
  // The highest index read is 70, so 71 points are enough.
  if (shape.size() < kMeshedPoints - 1) return false;
  for (std::size_t i = 0; i < kMeshedPoints - 1; i += 2)
    if (!(std::fabs(shape[i].angle - 5.0 * static_cast<double>(i)) < 1e-3)) return false;
  // Only the even points were compared, since meshOf takes no others; a NaN angle fails the
  // negated comparison and so forces resampling.
  return true;
}

// Yields 36 edge radii, one per 10 degrees, with the default ring sizes of VolumeMesh. No value
// means the shape could not be resampled, which the callers report as kNoVolume.
std::optional<VolumeMesh> meshOf(const Value& shapeValue) {
  PolarShape shape = shapeOrEmpty(shapeValue);
  // Any other spacing (too few points, a traced shape of 360) would take the
  // edge of the wrong angle or read past the end: spread it every 5 degrees.
  if (!everyFiveDegrees(shape)) {
    PolarShape resampled;
    const int status = shape::geometry::Interpolation(
        static_cast<long long>(shape.size()), static_cast<long long>(kMeshedPoints), shape, resampled);
    if (status != shape::geometry::kResampled || resampled.size() < kMeshedPoints - 1) return std::nullopt;
    shape = std::move(resampled);
  }
  VolumeMesh mesh;
  // Sector k takes point 2k: sector 1 takes point 2 at 10 degrees, sector 35 takes point 70 at 350
  // degrees.
  for (std::size_t i = 0; i < kMeshedPoints - 1; i += 2) mesh.edges.push_back(shape[i].radius);
  return mesh;
}

// The returned function refers to the probe without owning it, so the probe must outlive it.
Corner probeCorner(const LensProbe& probe) {
  return [&probe](double angle, double radius, SpacePoint& f, SpacePoint& k) {
    Sags sags;
    const double t = probe.at(angle, radius, sags);
    if (t <= -1000.0) return t;
    const Cartesian c = polarToCartesian(angle, radius);
    f = {c.x, c.y, sags.front};
    // Depth grows from front to back, so the back point lies the thickness t behind the front sag.
    k = {c.x, c.y, sags.front + t};
    return 0.0;
  };
}

}  // namespace

// Estimates the volume as front cap plus edge cylinder minus the mean of two back caps, one for
// each back curve. The edits to the record are undone when the function leaves.
double LENSVOLUME(const Value& calcIni, const Value& vca, std::string_view side, const Value& shapeValue,
                  const platform::Array& edges, const Value& backSurf, const Value& frontTab) {
  const Value record = sideRecord(vca, side);
  const PolarShape shape = shapeOrEmpty(shapeValue);
  double width = 0, height = 0;
  if (!shape.empty()) {
    const shape::geometry::Boxing box = shape::geometry::boxOf(shape);
    width = box.width();
    height = box.height();
  }
  // The mean of the half width and half height of the box serves as the radius of a round lens: 50
  // by 40 gives 90 / 4 = 22.5.
  const double r = (width + height) / 4;
  const Value edgePair = Value::newArray(edges);
  const double e = (elementNumber(edgePair, 0) + elementNumber(edgePair, 1)) / 2;
  const double frontRadius = labelNumber(record, "VQ_FRNT");
  const CurveRestore curves(record);
  const platform::Array position{platform::equalsExact(side, "L") ? 180.0 : 0.0, r, e};
  platform::Array sags;

  // LTHICK reads the curves through the record, so they must be replaced before the call. With
  // both set to the base curve, this pass gives the back height h1 for that curve alone.
  curves.setBoth(curves.base());
  double t = LTHICK(calcIni, "", side, position, vca, backSurf, sags, frontTab);
  if (t <= -1000.0) return t;
  // Taken now because the same array is handed to the second LTHICK call; the front height comes
  // from this first pass only.
  const double hFront = sags[0].number() + sags[2].number();
  const double h1 = sags[1].number();

  curves.setBoth(curves.cross());
  t = LTHICK(calcIni, "", side, position, vca, backSurf, sags, frontTab);
  if (t <= -1000.0) return t;
  const double h2 = sags[1].number();

  const double index = labelNumber(record, "LIND");
  // Uses the saved curves, as the record holds the cross curve twice by now. The sign is dropped
  // because cap needs a positive radius.
  const double r1 = std::fabs(TRANSFORMVALUE(curveNumber(curves.base()), index, "D2M"));
  const double r2 = std::fabs(TRANSFORMVALUE(curveNumber(curves.cross()), index, "D2M"));
  const double vFront = cap(hFront, frontRadius);
  const double vCylinder = r * r * kPi * e;
  const double vBack = (cap(h1, r1) + cap(h2, r2)) / 2;
  // Dividing by 1000 turns mm³ into cm³ before the share is applied: 12000 mm³ becomes 12 and is
  // returned as 6.
  return (vFront + vCylinder - vBack) / 1000 * kVolumeEstimateShare;
}

double meshedLensVolume(const VolumeMesh& mesh, const LensProbe& probe, const Value& log) {
  double sum = 0;
  const double code = meshedVolume(mesh, probeCorner(probe), log, true, sum);
  return code != 0 ? code : sum / 1000;
}

double LENSVOLUME_B(const Value& calcIni, const Value& vca, std::string_view side, const Value& shape,
                    const Value& backSurf, const Value& frontTab, const Value& log) {
  const std::optional<VolumeMesh> mesh = meshOf(shape);
  if (!mesh) return kNoVolume;
  // The temporary probe lives until this whole return expression is evaluated, which covers every
  // use by the corner function.
  return meshedLensVolume(*mesh, LensProbe(calcIni, vca, side, backSurf, frontTab), log);
}

double LENSVOLUME_C(const Value& vca, std::string_view side, const Value& shape, const platform::Array& map,
                    const Value& log) {
  // Any side other than exactly "R" is treated as left.
  const Value record = sideRecord(vca, platform::equalsExact(side, "R") ? "R" : "L");
  const Label gthk = readLabel(record, "GTHK"), cthick = readLabel(record, "CTHICK");
  // GTHK takes precedence and CTHICK is the fallback; with neither there is no centre thickness to
  // hand to the map lookup.
  if (gthk.empty && cthick.empty) return kNoVolume;
  const double centre = !gthk.empty ? gthk.number : cthick.number;
  double offX = 0, offY = 0;
  const Label in = readLabel(record, "SBBCIN"), up = readLabel(record, "SBBCUP");
  // The offsets count only as a pair: if one label is empty, both stay 0.
  if (!in.empty && !up.empty) offX = in.number, offY = up.number;
  const Corner corner = [&](double angle, double radius, SpacePoint& f, SpacePoint& k) {
    MapPoint got;
    mapThickness(map, angle, radius, centre, offX, offY, 1.0, got);
    // Zero in both depths marks a point the map could not supply, and a single such corner makes
    // the whole volume kNoVolume.
    if (got[2] == 0 && got[3] == 0) return kNoVolume;
    const Cartesian c = polarToCartesian(angle, radius);
    f = {c.x, c.y, got[2]};
    k = {c.x, c.y, got[3]};
    return 0.0;
  };
  const std::optional<VolumeMesh> mesh = meshOf(shape);
  if (!mesh) return kNoVolume;
  double sum = 0;
  // The ring totals are switched off here, but each tetrahedron is still logged when a log is
  // given.
  const double code = meshedVolume(*mesh, corner, log, false, sum);
  return code != 0 ? code : sum / 1000;
}

// A sixth of the absolute determinant of the three edge vectors meeting at d, so the order of the
// corners does not matter and flat tetrahedra give 0. With d at the origin and a, b, c at 3, 4 and
// 5 along the axes, the determinant is -60 and the volume 10.
double LENSVOLUME_TETRAEDER(const SpacePoint& a, const SpacePoint& b, const SpacePoint& c,
                            const SpacePoint& d, const Value& log) {
  SpacePoint p, q, s;
  for (int i = 0; i < 3; ++i) p[i] = d[i] - a[i], q[i] = d[i] - b[i], s[i] = d[i] - c[i];
  const double det = (p[0] * q[1] * s[2] + p[1] * q[2] * s[0] + p[2] * q[0] * s[1]) -
                     (s[0] * q[1] * p[2] + s[1] * q[2] * p[0] + s[2] * q[0] * p[1]);
  const double vol = std::fabs(0.16666666666666666 * det);
  // The text is built only when there is a log, since a mesh calls this up to six times per cell.
  if (log.isObject())
    writeLog(log, pointShown(a.data(), 3) + " | " + pointShown(b.data(), 3) + " | " +
                      pointShown(c.data(), 3) + " | " + pointShown(d.data(), 3) + " : " + numberShown(vol));
  return vol;
}

namespace {

SpacePoint spacePoint(const Value& v) {
  return {elementNumber(v, 0), elementNumber(v, 1), elementNumber(v, 2)};
}

}  // namespace

// The wrappers accept the full argument list of the named call and drop the places called xUnused;
// the tetrahedron wrapper also converts its four array values to points.
void registerLensVolumeFunctions(platform::FunctionRegistry& r) {
  r.bind("LENSVOLUME",
         [](const Value& calcIni, const Value& vca, std::string_view side, const Value& shape,
            const platform::Array& edges, const Value& backSurf, const Value& frontTab,
            const Value&) { return LENSVOLUME(calcIni, vca, side, shape, edges, backSurf, frontTab); },
         {"oCalcIni", "oVCA", "cSide", "aShape", "aEdgeThk", "oBackSurf", "oFrontTab", "xUnused"});
  r.bind("LENSVOLUME_B",
         [](const Value& calcIni, const Value& vca, std::string_view side, const Value& shape, const Value&,
            const Value& backSurf, const Value& frontTab,
            const Value& log) { return LENSVOLUME_B(calcIni, vca, side, shape, backSurf, frontTab, log); },
         {"oCalcIni", "oVCA", "cSide", "aShape", "xUnused", "oBackSurf", "oFrontTab", "oLog"});
  r.bind("LENSVOLUME_C", &LENSVOLUME_C, {"oVCA", "cSide", "aShape", "aMap", "oLog"});
  r.bind("LENSVOLUME_TETRAEDER",
         [](const Value& a, const Value& b, const Value& c, const Value& d, const Value& log) {
           return LENSVOLUME_TETRAEDER(spacePoint(a), spacePoint(b), spacePoint(c), spacePoint(d), log);
         },
         {"aA", "aB", "aC", "aD", "oLog"});
}

}  // namespace orv::optics
