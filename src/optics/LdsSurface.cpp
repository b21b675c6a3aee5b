/*
 * Works out the generator curves of each requested lens that has no earlier error and writes them
 * to its side record as VQ_GBASEX and VQ_GCROSX. LDS_QUORVANE reads the settings once and gives
 * each lens its own LensStep. There, run takes one of four routes: toric front, high prism without
 * cylinder, high prism with cylinder, or the ordinary thick-lens relation. A negative code from
 * run stops that lens but not the other one. After a success, finish has to follow to set the
 * centre thickness.
 */
#include "optics/LdsSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "optics/HighPrism.h"
#include "optics/Labels.h"
#include "optics/LensProbe.h"
#include "optics/Primitives.h"
#include "optics/Prisms.h"
#include "optics/Settings.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"

namespace orv::optics {

namespace {

using platform::Value;

constexpr double kDeg = std::numbers::pi / 180.0;

// Calculation types (or, without one, editions) whose back may be flat.
constexpr std::string_view kFlatBackAccepted[] = {"JYV"};

// Codes of the right lens; the left lens's are 5 lower.
constexpr double kNoIndexOrFront = -1040;
constexpr double kVanishingDenominator = -1041;
// The right lens uses -1040 to -1042 and the left -1045 to -1047; a further code has to stay above
// -1045 to keep the two ranges apart.
constexpr double kConvexBack = -1042;

// Below this a thick-lens denominator counts as 0: the lens focuses at a vertex.
constexpr double kTiny = 1e-9;

struct LdsSettings {
  double highPrism = 99.0;
  bool biconvex = false;
  bool relaxedBack = false;  // edition "JYV" accepts a flat back
};

double square(double x) { return x * x; }

void copyLabel(const Value& s, std::string_view to, std::string_view from) {
  setLabel(s, to, memberOf(s, from));
}

void copyInspectionValues(const Value& s) {
  copyLabel(s, "INSSPH", "SPH");
  copyLabel(s, "INSCYL", "CYL");
  copyLabel(s, "INSAX", "AX");
  copyLabel(s, "INSADD", "ADD");
}

struct Power {
  double s = 0, c = 0;
};

// Sphere and cylinder in plus-cylinder form; no cylinder when it is empty or 0.
Power plusPower(const Value& s, std::string_view sph, std::string_view cyl, std::string_view ax) {
  // SPH -1.00 with CYL -1.00 becomes -2.00 with +1.00, so s + c is the most positive meridian, and
  // the convexity test in ordinary relies on that.
  const Label c = readLabel(s, cyl);
  if (c.empty || c.number == 0) return {labelNumber(s, sph), 0};
  const std::vector<double> p = TRANSFORMCYLINDER(labelNumber(s, sph), c.number, labelNumber(s, ax), "P");
  return {p[0], p[1]};
}

// A convex back (for the thick-lens relation also a flat one) fails unless
// the settings allow a biconvex lens.
bool backFails(const LdsSettings& set, bool failsRelaxed, bool failsStrict) {
  if (set.biconvex) return false;
  return set.relaxedBack ? failsRelaxed : failsStrict;
}

// Handles one lens once. The calculation, job, log and settings are held by reference and must
// outlive the object; run fills the numeric fields that the route methods then read.
class LensStep {
 public:
  LensStep(const Value& calc, const Value& job, const std::string& side, const Value& log,
           const LdsSettings& set)
      : calc_(calc), job_(job), side_(side), log_(log), set_(set), s_(sideRecord(job, side)) {}

  // 0, or the code of the right lens that failed.
  double run(std::string_view mode) {
    f1_ = labelNumber(s_, "FRNT");
    tm_ = labelNumber(s_, "MINCTR");
    t_ = tm_ / 1000;
    n_ = labelNumber(s_, "LIND");
    Power p = plusPower(s_, "SPH", "CYL", "AX");
    if (readLabel(s_, "VQ_SURFACE1").text == "TO") return frontToric(p);

    // ZOR_B applies to both lenses, ZOR_R and ZOR_L to one. The inspection values then replace the
    // prescription as the input; otherwise they are overwritten with a copy of the prescription.
    const bool zor =
        side_ == "R" ? (mode == "ZOR_B" || mode == "ZOR_R") : (mode == "ZOR_B" || mode == "ZOR_L");
    if (zor && !readLabel(s_, "INSSPH").empty) {
      p = plusPower(s_, "INSSPH", "INSCYL", "INSAX");
      copyLabel(s_, "AX", "INSAX");
    } else {
      copyInspectionValues(s_);
    }
    TOTALPRISM(side_, job_, calc_, log_);
    if (n_ == 0 || f1_ == 0) return kNoIndexOrFront;
    // The front power carried through the thickness: with f1 = 6, t = 0.002 m and n = 1.5, den_ is
    // 1 - 0.008 = 0.992 and q_ is 6.0484. Index and front are checked for 0 first because both
    // would break this step.
    den_ = 1.0 - (t_ / n_) * f1_;
    if (std::fabs(den_) < kTiny) return kVanishingDenominator;
    q_ = f1_ / den_;

    const Label prism = readLabel(s_, "PRVM");
    if (!prism.empty && prism.number >= set_.highPrism) {
      // Both angles must be set before either high-prism route runs, since the routes and logLine
      // read them from the fields.
      delta_ = prismDeviation(prism.number);
      alpha_ = prismIncidence(delta_, n_);
      return labelNumber(s_, "CYL") == 0 ? highPrismSphere() : highPrismToric();
    }
    return ordinary(p);
  }

  void finish() { copyLabel(s_, "CTHICK", "MINCTR"); }

 private:
  // Solves x = g / (1 - (t / n) g) for the front curve g, where x is the power the front must
  // supply beyond BACK. For s + c = 2 and BACK = -4, x is 6; with t = 0.002 and n = 1.5 the
  // denominator is 1.008 and g is 5.9524. FRNT is not needed on this route.
  double frontToric(const Power& p) {
    if (n_ == 0) return kNoIndexOrFront;
    const double x = p.s + p.c - labelNumber(s_, "BACK");
    const double den = 1.0 + (t_ / n_) * x;
    if (std::fabs(den) < kTiny) return kVanishingDenominator;
    const double g = x / den;
    setLabel(s_, "VQ_GBASEX", Value(labelText(g, 8, 4)));
    // The thin-lens cross curve, as the generator has always been given it.
    setLabel(s_, "VQ_GCROSX", Value(labelText(g - p.c, 8, 4)));
    copyInspectionValues(s_);
    return 0;
  }

  // Solves the back radius separately for the tangential and sagittal fans. With both angles 0 the
  // cosines are 1 and the two results agree at (n - 1) / (SPH - q_): for SPH = -2, n = 1.5 and q_
  // = 6.0484 that is -0.0621 m. A negative radius is concave here.
  double highPrismSphere() {
    const double sp = labelNumber(s_, "SPH");
    const double out = std::cos(delta_ + alpha_), in = std::cos(alpha_);
    const double oblique = out - n_ * in;
    const double tangential = sp * square(out) - square(in) / (1.0 / f1_ - t_ / n_);
    const double sagittal = sp * den_ - f1_;
    if (std::fabs(tangential) < kTiny || std::fabs(sagittal) < kTiny) return kVanishingDenominator;
    const double r2t = -oblique / tangential;
    const double r2s = -(den_ * oblique) / sagittal;
    setLabel(s_, "VQ_GBASEX", Value(labelText(TRANSFORMVALUE(r2t * 1000, n_, "M2D"), 8, 4)));
    setLabel(s_, "VQ_GCROSX", Value(labelText(TRANSFORMVALUE(r2s * 1000, n_, "M2D"), 8, 4)));
    // Empties the inspection labels, which run may already have filled from the prescription.
    for (const char* name : {"INSSPH", "INSCYL", "INSAX", "INSADD"}) setLabel(s_, name, Value());
    logLine("HIGHPRV SPH", r2t, r2s);
    if (backFails(set_, r2t > 0, r2t >= 0)) return kConvexBack;
    return 0;
  }

  double highPrismToric() {
    // In minus-cylinder form the sphere meridian (along the axis) is the
    // stronger back power, from which the angle to the prism base is taken.
    const std::vector<double> rx =
        TRANSFORMCYLINDER(labelNumber(s_, "SPH"), labelNumber(s_, "CYL"), labelNumber(s_, "AX"), "M");
    const double sp = rx[0], cp = rx[1], ap = rx[2];
    const double pa = labelNumber(s_, "PRVA");
    // Back radii of the two principal meridians, from the sphere and from sphere plus cylinder. A
    // zero radius has to be rejected before the divisions below.
    const double ra = HIGHPRISMBACK(t_, n_, f1_, sp);
    const double rb = HIGHPRISMBACK(t_, n_, f1_, sp + cp);
    if (ra == 0 || rb == 0) return kVanishingDenominator;
    const double fa = (1.0 - n_) / ra, fb = (1.0 - n_) / rb;
    // The difference needs no folding into 0 to 90 degrees, because only squared sines and cosines
    // use it: axis 10 and base 170 give 160, which acts like 20.
    const double theta = std::fabs(ap - pa) * kDeg;
    const double fmax = std::max(fa, fb), df = -std::fabs(fa - fb);
    // Splits the back power between the prism direction and the direction across it. With fa = -4,
    // fb = -6 and theta = 30 degrees, ft is -4.5 and fs is -5.5; their sum stays fa + fb.
    const double ft = fmax + df * square(std::sin(theta));
    const double fs = fmax + df * square(std::cos(theta));
    const double r1 = TRANSFORMVALUE(f1_, n_, "D2M") / 1000;
    const double ot = HIGHPRISMBACKVERTEXPOWER(r1, n_, t_, alpha_, delta_, ft, "TAN");
    const double os = HIGHPRISMBACKVERTEXPOWER(r1, n_, t_, alpha_, delta_, fs, "SAG");
    // What the oblique path changes in each fan: the paraxial back vertex power less the oblique
    // one.
    const double dt = q_ + ft - ot, ds = q_ + fs - os;
    const double ad = HIGHPRISMCYLAX(dt, ds, pa * kDeg, (pa + 90) * kDeg);
    double sx = 0, cx = 0, ax = 0;
    HIGHPRISMSCHIEF(std::max(dt, ds), cp, ap * kDeg, sp, -std::fabs(dt - ds), ad, sx, cx, ax);
    setLabel(s_, "INSSPH", Value(labelText(sx, 8, 2)));
    setLabel(s_, "INSCYL", Value(labelText(cx, 8, 2)));
    setLabel(s_, "INSAX", Value(labelText(ax, 8, 2)));
    copyLabel(s_, "INSADD", "ADD");
    // The curves are computed from the corrected power in sx and cx, not from the ordered one. A
    // positive radius is concave here, opposite to highPrismSphere, so the sign is turned before
    // conversion to dioptres and the convexity test looks for negative values.
    const double rBase = HIGHPRISMBACK(t_, n_, f1_, sx);
    const double rCross = HIGHPRISMBACK(t_, n_, f1_, sx + cx);
    setLabel(s_, "VQ_GBASEX", Value(labelText(TRANSFORMVALUE(-rBase * 1000, n_, "M2D"), 8, 4)));
    setLabel(s_, "VQ_GCROSX", Value(labelText(TRANSFORMVALUE(-rCross * 1000, n_, "M2D"), 8, 4)));
    logLine("HIGHPRV TOR", rBase, rCross);
    if (backFails(set_, rBase < 0, rBase <= 0)) return kConvexBack;
    return 0;
  }

  // Back curve as the wanted power less the front power carried through the lens. For s = -2, c =
  // 1 and a carried power of 6.0484, bk is -7.0484 and the cross curve -8.0484.
  double ordinary(Power p) {
    const double bk = (p.s + p.c) - f1_ / (1.0 - (tm_ / (1000 * n_)) * f1_);
    // Tested on the most positive meridian and before the compensation, so a passing value below 0
    // means the other meridian is concave too.
    if (backFails(set_, bk > 0, bk >= 0)) return kConvexBack;
    const double k = memberNumber(calc_, side_ == "R" ? "nGCrosXCompR" : "nGCrosXCompL");
    // A percentage on the cylinder alone: k = 2 turns 1.00 into 1.02. A value of 0 changes
    // nothing.
    if (k != 0 && std::isfinite(k)) p.c *= 1 + k / 100;
    // When both meridians are convex the labels swap, so that the base is the flatter curve: bk =
    // 1 and c = 0.5 give base 0.5 and cross 1.
    const bool convex = bk >= 0 && bk - p.c > 0;
    setLabel(s_, "VQ_GBASEX", Value(labelText(convex ? bk - p.c : bk, 8, 4)));
    setLabel(s_, "VQ_GCROSX", Value(labelText(convex ? bk : bk - p.c, 8, 4)));
    return 0;
  }

  // Takes radii in metres and writes millimetres; the angles go from radians to degrees.
  void logLine(std::string_view tag, double r2t, double r2s) {
    const auto f = [](double x) { return labelFixed(x, 10, 4); };
    writeCalcLog(log_, job_, side_,
                 std::string(tag) + ": Delta: " + f(delta_ / kDeg) + " | Alpha: " + f(alpha_ / kDeg) +
                     " | R2T: " + f(r2t * 1000) + " | R2S: " + f(r2s * 1000),
                 4);
  }

  const Value& calc_;
  const Value& job_;
  std::string side_;
  const Value& log_;
  const LdsSettings& set_;
  Value s_;
  double f1_ = 0, tm_ = 0, t_ = 0, n_ = 0, den_ = 1, q_ = 0, delta_ = 0, alpha_ = 0;
};

}  // namespace

std::vector<double> LDS_QUORVANE(const Value& calc, const Value& job, std::string_view mode,
                                 const Value& log) {
  const Value ini = memberOf(calc, "oCalcIni");
  LdsSettings set;
  set.highPrism = platform::leadingNumber(settingText(ini, "CALCULATION", "HIGHPRVM", "99.0"));
  set.biconvex = settingLogical(ini, "CALCULATION", "BICONVEX", false);
  const std::string calcType =
      settingText(ini, "CALCULATION", "TYPE", config::edition(settingsFile(ini)).configuration());
  set.relaxedBack = config::editionIn(kFlatBackAccepted, calcType);
  const std::string sides = memberTextOf(job, "cSide");
  // Errors from earlier steps are the starting values. A negative or NaN entry skips its lens and
  // is passed on unchanged.
  std::vector<double> errors{memberNumber(calc, "nErrorR"), memberNumber(calc, "nErrorL")};
  const char* const letters[] = {"R", "L"};
  const char* const lists[] = {"B#R", "B#L"};
  for (std::size_t i = 0; i < 2; ++i) {
    // The side text is looked up in the list, so "B" selects both lenses, "R" or "L" one, and an
    // empty text none.
    if (!platform::containsText(lists[i], sides, platform::EmptyNeedle::NotContained) || !(errors[i] >= 0))
      continue;
    LensStep lens(calc, job, letters[i], log, set);
    const double code = lens.run(mode);
    if (code < 0) {
      // A convex back gives -1042 for the right lens and -1047 for the left. Skipping finish
      // leaves CTHICK as it was.
      errors[i] = code - 5.0 * static_cast<double>(i);
      continue;
    }
    lens.finish();
  }
  if (calc.isObject()) {
    platform::setMember(calc, "nErrorR", Value(errors[0]));
    platform::setMember(calc, "nErrorL", Value(errors[1]));
  }
  return errors;
}

void registerLdsFunctions(platform::FunctionRegistry& r) {
  // Without cMode the mode is empty, which matches no ZOR mode, so the prescription is used.
  r.bind("LDS_QUORVANE", &LDS_QUORVANE, {"oCalc", "oVCA", {"cMode", ""}, "oLog"});
}

}  // namespace orv::optics
