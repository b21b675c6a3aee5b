#include "optics/HighPrism.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "optics/Labels.h"
#include "optics/LensProbe.h"
#include "optics/Primitives.h"
#include "optics/Settings.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::optics {

namespace {

using platform::Value;

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

// a / b, or 0 where the divisor vanishes or the quotient is not finite: the
// functions answer 0 where they have no power to report.
double quotient(double a, double b) {
  if (std::fabs(b) < 1e-12) return 0;
  const double q = a / b;
  return std::isfinite(q) ? q : 0.0;
}

double square(double x) { return x * x; }

// Light refracted by a front surface of power f1 (dioptres), reduced to the
// back vertex across the thickness t (m) of index n.
double vergenceAtBack(double f1, double n, double t) { return quotient(n * f1, n - t * f1); }

}  // namespace

double prismDeviation(double prism) { return std::atan(prism / 100.0); }

double prismIncidence(double delta, double index) {
  const double den = index - std::cos(delta);
  if (den == 0) return std::sin(delta) == 0 ? 0.0 : std::copysign(kPi / 2, std::sin(delta));
  return std::atan(std::sin(delta) / den);
}

double HIGHPRISMD2PRV(double f1, double f2, double a1, double a2, std::string_view mode) {
  if (f1 == f2) return f1;
  const double fmax = f1 > f2 ? f1 : f2;
  const double df = -std::fabs(f1 - f2);
  const double theta = std::fabs(a1 - a2);
  if (mode == "TAN") return fmax + df * square(std::sin(theta));
  if (mode == "SAG") return fmax + df * square(std::cos(theta));
  return 0;
}

double HIGHPRISMCYLAX(double f1, double f2, double a1, double a2) {
  double a = f1 >= f2 ? a1 : a2;
  if (a >= kPi) a -= kPi;
  return a;
}

double HIGHPRISMBACK(double t, double n, double f1, double fv) {
  // Where the front power carried to the back vertex is infinite the back
  // radius tends to 0; an index of 0 has no thickness term at all.
  if (n == 0) return 0;
  const double den = 1.0 - (t / n) * f1;
  if (std::fabs(den) < 1e-9) return 0;
  const double f2 = fv - f1 / den;
  if (f2 == 0) return kFlatRadius;
  return (1.0 - n) / f2;
}

double HIGHPRISMBACKVERTEXPOWER(double r1, double n, double t, double alpha, double delta, double f2,
                                std::string_view mode) {
  // The front radius as a power, so that a flat front (radius 0, as
  // TRANSFORMVALUE writes it) and an index of 1 give no vergence.
  const double l = vergenceAtBack(quotient(n - 1.0, r1), n, t);
  // K = (cos(alpha + delta) - n cos(alpha)) / r2 with r2 = (1 - n) / f2; a flat back has none.
  const double k = quotient((std::cos(alpha + delta) - n * std::cos(alpha)) * f2, 1.0 - n);
  if (mode == "TAN") return quotient(l * square(std::cos(alpha)) + k, square(std::cos(alpha + delta)));
  if (mode == "SAG") return l + k;
  return 0;
}

double HIGHPRISMSCHIEF(double s1, double c1, double a1, double s2, double c2, double a2, double& s, double& c,
                       double& a) {
  // Adding the two power matrices: relative to the first axis the second
  // cylinder turns by twice the angle between them.
  const double theta = a1 - a2;
  const double x = c1 + c2 * std::cos(2 * theta);
  const double y = c2 * std::sin(2 * theta);
  const double r = x * x + y * y;
  if (!std::isfinite(r) || !std::isfinite(s1 + s2)) return kNoCombination;
  const double cyl = -std::sqrt(r);
  // The axis of the minus cylinder, in its quadrant (the principal value of
  // the tangent alone turns it by 90 degrees when x > 0, as for plus cylinders).
  double axis = r == 0 ? a1 : a1 - std::atan2(y, x) / 2 + kPi / 2;
  axis = std::fmod(axis, kPi);
  if (axis < 0) axis += kPi;
  c = cyl;
  s = (c1 + c2 - cyl) / 2 + s1 + s2;
  a = axis / kDeg;
  return 0;
}

double HIGHPRISMGAUSSBACK(double r2, double r1, double n, double d, double* s) {
  // Vergence after the back surface for light entering through it; a flat
  // back (radius 0) or an index of 1 leaves the light parallel.
  const double back = quotient(n - 1.0, -r2);
  double atFront = 0;
  if (back == 0) {
    *s = kFlatRadius;
  } else {
    *s = n / back - d;
    atFront = quotient(n, *s);
  }
  return atFront + quotient(n - 1.0, r1);
}

double HIGHPRISMINSPRVM(double alpha, double r2, double n, double t, double* beta, double* epsilon) {
  const double x = std::fabs(r2) * std::cos(alpha);
  const double y = std::fabs(r2) * std::sin(alpha);
  const double den = x + t;
  const double b = den == 0 ? (y == 0 ? 0.0 : std::copysign(kPi / 2, y)) : std::atan(y / den);
  *beta = b;
  const double sine = n * std::sin(b);
  // Beyond the critical angle no ray leaves the lens to be read.
  if (!(std::fabs(sine) <= 1.0)) {
    *epsilon = 0;
    return kRayMissed;
  }
  *epsilon = std::asin(sine) - b;
  return 100.0 * std::tan(*epsilon);
}

double HIGHPRISMINSTHK(double beta, double r2, double t) {
  const double h = t * std::sin(beta);
  const double radicand = r2 * r2 - h * h;
  if (radicand < 0) return kRayMissed;
  const double sag = std::fabs(r2) - std::sqrt(radicand);
  return t * std::cos(beta) - sag;
}

bool HIGHPRISMINSVALUES(const Value& job, std::string_view side, const Value& log) {
  const Value s = sideRecord(job, side);
  const double pa = labelNumber(s, "PRVA") * kDeg;
  const double gb = labelNumber(s, "GBASE");
  const double gc = labelNumber(s, "GCROS");
  const double n = labelNumber(s, "LIND");
  const double t = labelNumber(s, "CTHICK") / 1000;
  const double r1 = labelNumber(s, "VQ_FRNT") / 1000;
  const Label insAx = readLabel(s, "INSAX");
  const double ai = insAx.empty ? pa : insAx.number * kDeg;
  double ai90 = (ai / kDeg + 90) * kDeg;
  if (ai90 > kPi) ai90 -= kPi;
  const double delta = prismDeviation(labelNumber(s, "PRVM"));
  const double alpha = prismIncidence(delta, n);

  const double ft = HIGHPRISMD2PRV(gb, gc, pa, ai, "TAN");
  const double fs = HIGHPRISMD2PRV(gb, gc, pa, ai, "SAG");
  const double rt = std::fabs(TRANSFORMVALUE(ft, n, "D2M") / 1000);
  const double rs = std::fabs(TRANSFORMVALUE(fs, n, "D2M") / 1000);
  double beta = 0, epsilon = 0;
  const double prism = HIGHPRISMINSPRVM(alpha, rt, n, t, &beta, &epsilon);
  const double d = HIGHPRISMINSTHK(beta, rt, t);
  if (isFailure(prism) || isFailure(d)) {
    // Values of a ray that does not pass would be stored as if measured.
    writeCalcLog(log, job, side,
                 "HIGHPRV: ERROR " + labelText(isFailure(prism) ? prism : d, 10, 0) +
                     ": the inspection ray does not pass the lens",
                 1);
    return true;
  }
  setLabel(s, "INSPRPRVM", Value(labelText(prism, 10, 2)));

  double st = 0, ss = 0;
  const double gt = HIGHPRISMGAUSSBACK(rt, r1, n, d, &st);
  const double gs = HIGHPRISMGAUSSBACK(rs, r1, n, d, &ss);
  const double k = quotient(std::cos(beta + epsilon) - n * std::cos(beta), -r1);
  const double ot = quotient(quotient(n, st) * square(std::cos(beta)) + k, square(std::cos(beta + epsilon)));
  const double os = quotient(n, ss) + k;
  const double dt = ot - gt, ds = os - gs;
  const double sd = std::max(dt, ds);
  const double cd = -std::fabs(dt - ds);
  const double ad = HIGHPRISMCYLAX(dt, ds, pa, pa + kPi / 2);

  // Paraxial back vertex powers of the two back meridians.
  const double front = vergenceAtBack(quotient(n - 1.0, std::fabs(r1)), n, t);
  const double vb = front + gb, vc = front + gc;
  double sph = 0, cyl = 0, axis = 0;
  if (gb == gc) {
    sph = sd + vb;
    cyl = cd;
    axis = ad / kDeg;
  } else {
    const double am = HIGHPRISMCYLAX(vb, vc, ai, ai90);
    HIGHPRISMSCHIEF(std::max(vb, vc), -std::fabs(vb - vc), am, sd, cd, ad, sph, cyl, axis);
  }
  setLabel(s, "INSSPH", Value(labelText(sph, 9, 2)));
  setLabel(s, "INSCYL", Value(labelText(cyl, 9, 2)));
  setLabel(s, "INSAX", Value(labelText(axis, 9, 2)));
  const auto text = [&s](const char* name) { return platform::allTrim(readLabel(s, name).text); };
  writeCalcLog(log, job, side,
               "HIGHPRV: INSSPH: " + text("INSSPH") + " | INSCYL: " + text("INSCYL") +
                   " | INSAX: " + text("INSAX") + " | INSPRPRVM: " + text("INSPRPRVM"),
               4);
  return true;
}

bool HIGHPRISMASTI(const Value& ini, const Value& job, std::string_view side, const Value& log) {
  const double limit = platform::leadingNumber(settingText(ini, "HIGH PRISM", "ASTILIMIT", "0.0625"));
  const Value s = sideRecord(job, side);
  const double n = labelNumber(s, "LIND");
  const double sph = labelNumber(s, "SPH");
  const double r2 = std::fabs(TRANSFORMVALUE(labelNumber(s, "VQ_GCROSX"), n, "D2M") / 1000);
  const double delta = prismDeviation(labelNumber(s, "PRVM"));
  const double alpha = prismIncidence(delta, n);
  const double dAst = quotient(std::cos(delta + alpha) - n * std::cos(alpha), r2);
  // n / s2s is the vergence S - DAst itself; an object at infinity has none.
  const double vergence = sph - dAst;
  const double s2s = quotient(n, vergence);
  const double ss2t = quotient(vergence * square(std::cos(alpha)) + dAst, square(std::cos(delta + alpha)));
  const double asti = ss2t - sph;
  const auto f = [](double x) { return labelFixed(x, 10, 4); };
  writeCalcLog(log, job, side,
               "HIGHPRV: Delta: " + f(delta / kDeg) + " | Alpha: " + f(alpha / kDeg) +
                   " | R2S: " + f(r2 * 1000) + " | DAst: " + f(dAst) + " | s2s: " + f(s2s * 1000) +
                   " | SS2T: " + f(ss2t) + " | Asti: " + f(asti),
               4);
  if (std::fabs(asti) < limit) setLabel(s, "VQ_GCROSX", Value(readLabel(s, "VQ_GBASEX").text));
  return true;
}

void registerHighPrismFunctions(platform::FunctionRegistry& r) {
  r.bind("HIGHPRISMD2PRV", &HIGHPRISMD2PRV, {"nF1", "nF2", "nA1", "nA2", {"cMode", ""}});
  r.bind("HIGHPRISMCYLAX", &HIGHPRISMCYLAX, {"nF1", "nF2", "nA1", "nA2"});
  r.bind("HIGHPRISMBACK", &HIGHPRISMBACK, {"nT", "nIndex", "nF1", "nFv"});
  r.bind("HIGHPRISMBACKVERTEXPOWER", &HIGHPRISMBACKVERTEXPOWER,
         {"nR1", "nIndex", "nT", "nAlpha", "nDelta", "nF2", {"cMode", ""}});
  r.bind("HIGHPRISMSCHIEF", &HIGHPRISMSCHIEF, {"nS1", "nC1", "nA1", "nS2", "nC2", "nA2", "nS", "nC", "nA"});
  r.bind("HIGHPRISMGAUSSBACK", &HIGHPRISMGAUSSBACK, {"nR2", "nR1", "nIndex", "nD", "nS"});
  r.bind("HIGHPRISMINSPRVM", &HIGHPRISMINSPRVM, {"nAlpha", "nR2", "nIndex", "nT", "nBeta", "nEpsilon"});
  r.bind("HIGHPRISMINSTHK", &HIGHPRISMINSTHK, {"nBeta", "nR2", "nT"});
  r.bind("HIGHPRISMINSVALUES", &HIGHPRISMINSVALUES, {"oVCA", "cSide", "oLog"});
  r.bind("HIGHPRISMASTI", &HIGHPRISMASTI, {"oIni", "oVCA", "cSide", "oLog"});
}

}  // namespace orv::optics
