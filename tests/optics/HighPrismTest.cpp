// The high-prism functions against textbook optics: the thick-lens back
// vertex power and its inversion, obliquely crossed cylinders as the sum of
// their power matrices, Snell's law at the back surface and Coddington's
// oblique powers reducing to the paraxial ones at normal incidence, and the
// inspection prism close to Prentice's rule for small prisms.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "config/IniObject.h"
#include "config/TIniFile.h"
#include "optics/HighPrism.h"
#include "optics/Labels.h"
#include "optics/OpticsFunctions.h"
#include "optics/TestLens.h"
#include "platform/Number.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "support/CallByName.h"
#include "support/TempDir.h"

namespace orv::optics {
namespace {

using orv::test::byRef;
using orv::test::shown;
using test::Value;
using Values = std::vector<Value>;

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

// The front power f1 carried across t (m) of index n to the back vertex.
double atBackVertex(double f1, double t, double n) { return f1 / (1 - (t / n) * f1); }

struct Matrix {
  double xx = 0, xy = 0, yy = 0;
};
// Dioptric power matrix of sphere s, cylinder c at axis a (degrees).
Matrix powerMatrix(double s, double c, double aDeg) {
  const double sn = std::sin(aDeg * kDeg), cs = std::cos(aDeg * kDeg);
  return {s + c * sn * sn, -c * sn * cs, s + c * cs * cs};
}

std::string fixed4(const Value& v) { return platform::fixedText(v.number(), 4); }

TEST(HighPrismByName, EveryFunctionWithItsSpecialResults) {
  platform::FunctionRegistry registry;
  registerOpticsFunctions(registry);
  const Value nil;
  const auto result4 = [](const Value& r, const Values&) { return fixed4(r); };
  const auto outs = [](std::size_t first, std::size_t last) {
    return [first, last](const Value& r, const Values& a) {
      std::string s = fixed4(r);
      for (std::size_t i = first; i <= last; ++i) s += " " + fixed4(a[i]);
      return s;
    };
  };
  const Value job = test::jobWith({{"LIND", "1.5"}});
  orv::test::runNamedCalls(
      registry, {
                    {"HIGHPRISMD2PRV", {-5, -5, 0.3, 1.2, "TAN"}, "-5"},
                    {"HIGHPRISMD2PRV", {-4, -6, 0.3, 0.3, "TAN"}, "-4"},
                    {"HIGHPRISMD2PRV", {-4, -6, 0.3, 0.3, "SAG"}, "-6"},
                    {"HIGHPRISMD2PRV", {-4, -6, 0.3, 0.3 + kPi / 2, "TAN"}, "-6.0000", result4},
                    {"HIGHPRISMD2PRV", {-4, -6, 0.3, 0.3 + kPi / 2, "SAG"}, "-4.0000", result4},
                    {"HIGHPRISMD2PRV", {-4, -6, 0.3, 0.3}, "0"},  // no mode
                    {"HIGHPRISMCYLAX", {2, 1, 3.5, 0.5}, platform::fixedText(3.5 - kPi, 4), result4},
                    {"HIGHPRISMCYLAX", {1, 1, 0.25, 0.5}, "0.25"},
                    {"HIGHPRISMBACK",
                     {0.002, 1.5, 6, -2},
                     "0.0621242",
                     [](const Value& r, const Values&) { return platform::fixedText(r.number(), 7); }},
                    {"HIGHPRISMBACK", {0.002, 1.5, 0, 0}, "999999999"},
                    // The front focuses at the back vertex: the radius tends to 0, never infinity.
                    {"HIGHPRISMBACK", {0.25, 1.5, 6, -2}, "0"},
                    {"HIGHPRISMBACK", {0.002, 0, 6, -2}, "0"},
                    {"HIGHPRISMBACKVERTEXPOWER", {0.08, 1.5, 0.002, 0.1, 0.1, -8}, "0"},
                    {"HIGHPRISMBACKVERTEXPOWER", {0.08, 1.5, 0.002, 0.1, 0.1, -8, "OTHER"}, "0"},
                    {"HIGHPRISMSCHIEF",
                     {1, -2, 0.5, 0.5, 0, 0, byRef(nil), byRef(nil), byRef(nil)},
                     "0.0000 1.5000 -2.0000 28.6479",
                     outs(6, 8)},
                    {"HIGHPRISMGAUSSBACK", {0.1, 0.1, 1.5, 0, byRef(nil)}, "0.0000 -0.3000", outs(4, 4)},
                    {"HIGHPRISMINSPRVM",
                     {0, 0.1, 1.5, 0.002, byRef(nil), byRef(nil)},
                     "0.0000 0.0000 0.0000",
                     outs(4, 5)},
                    // Beyond the critical angle no ray leaves the lens.
                    {"HIGHPRISMINSPRVM", {0.9, 0.1, 1.5, 0.002, byRef(nil), byRef(nil)}, "-1199"},
                    {"HIGHPRISMINSTHK", {kPi / 2, 0.001, 0.002}, "-1199"},
                    {"HIGHPRISMINSTHK", {0, 0.1, 0.002}, "0.002"},
                    {"HIGHPRISMINSVALUES", {job, "R", nil}, ".T."},
                    {"HIGHPRISMASTI", {nil, job, "R", nil}, ".T."},
                });
}

TEST(HighPrismBack, InvertsTheThickLensBackVertexPower) {
  struct Row {
    double t, n, f1, fv;
  };
  const Row rows[] = {{0.002, 1.5, 6, -2}, {0.004, 1.6, 8, 3}, {0.0015, 1.74, 2, -10}, {0.008, 1.5, 12, 6}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fv);
    const double radius = HIGHPRISMBACK(r.t, r.n, r.f1, r.fv);
    const double back = (1 - r.n) / radius;  // the back surface's power from its radius
    EXPECT_NEAR(atBackVertex(r.f1, r.t, r.n) + back, r.fv, 1e-9);
  }
}

TEST(HighPrismBackVertexPower, CoddingtonAtTheBackSurface) {
  const double n = 1.5, t = 0.002, f1 = 6, f2 = -8;
  const double r1 = (n - 1) / f1;
  // At normal incidence both fans give the paraxial back vertex power.
  for (const char* mode : {"TAN", "SAG"})
    EXPECT_NEAR(HIGHPRISMBACKVERTEXPOWER(r1, n, t, 0, 0, f2, mode), atBackVertex(f1, t, n) + f2, 1e-9)
        << mode;
  // The incidence of a prism lens obeys Snell's law at the back surface.
  for (const double prism : {1.0, 10.0, 40.0}) {
    const double delta = prismDeviation(prism), alpha = prismIncidence(delta, n);
    EXPECT_NEAR(n * std::sin(alpha), std::sin(alpha + delta), 1e-12) << prism;
  }
  // Parallel light (a flat front) on the back surface: the sagittal power is
  // the oblique power (n' cos i' - n cos i) / r, the tangential one that over cos^2 i'.
  const double delta = prismDeviation(20), alpha = prismIncidence(delta, n);
  const double r2 = (1 - n) / f2;
  const double oblique = (std::cos(alpha + delta) - n * std::cos(alpha)) / r2;
  EXPECT_NEAR(HIGHPRISMBACKVERTEXPOWER(0, n, t, alpha, delta, f2, "SAG"), oblique, 1e-9);
  EXPECT_NEAR(HIGHPRISMBACKVERTEXPOWER(0, n, t, alpha, delta, f2, "TAN"),
              oblique / std::pow(std::cos(alpha + delta), 2), 1e-9);
  // A flat back has no power in either fan.
  EXPECT_NEAR(HIGHPRISMBACKVERTEXPOWER(r1, n, t, alpha, delta, 0, "SAG"), atBackVertex(f1, t, n), 1e-9);
}

TEST(HighPrismSchief, CrossedCylindersAddAsPowerMatrices) {
  struct Row {
    const char* what;
    double s1, c1, a1, s2, c2, a2;  // axes in degrees
  };
  const Row rows[] = {
      {"two minus cylinders, oblique", -1, -1, 0, 0.5, -1, 30},
      {"the stronger second cylinder nearly across the first", 0, -1, 0, 0, -3, 80},
      {"across each other", 0, -1, 0, 0, -3, 90},
      {"plus cylinders", 2, 1.5, 20, -1, 0.75, 140},
      {"one plus, one minus", 0, 2, 170, 0, -0.5, 10},
      {"a single plus cylinder", 1, 2, 45, 0.5, 0, 0},
      {"equal and opposite cylinders cancel", 1, -1, 60, 0, 1, 60},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    double s = 0, c = 0, a = 0;
    ASSERT_EQ(HIGHPRISMSCHIEF(r.s1, r.c1, r.a1 * kDeg, r.s2, r.c2, r.a2 * kDeg, s, c, a), 0);
    const Matrix m1 = powerMatrix(r.s1, r.c1, r.a1), m2 = powerMatrix(r.s2, r.c2, r.a2);
    const Matrix sum = powerMatrix(s, c, a);
    EXPECT_NEAR(sum.xx, m1.xx + m2.xx, 1e-9);
    EXPECT_NEAR(sum.xy, m1.xy + m2.xy, 1e-9);
    EXPECT_NEAR(sum.yy, m1.yy + m2.yy, 1e-9);
    EXPECT_LE(c, 0);  // minus-cylinder form
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 180);
  }
  double s = 7, c = 8, a = 9;
  EXPECT_EQ(HIGHPRISMSCHIEF(NAN, -1, 0, 0, -1, 0, s, c, a), -1400);
  EXPECT_EQ(s + c + a, 24) << "the outputs are left as they were";
}

TEST(HighPrismGaussBack, FrontVertexPowerOfAThickLens) {
  // Light entering through the back: the back surface of radius r2 acts with
  // (n - 1) / -r2, carried across d to the front, plus the front's (n - 1) / r1.
  struct Row {
    double r2, r1, n, d;
  };
  const Row rows[] = {{0.0625, 0.0833, 1.5, 0.002}, {0.2, 0.1, 1.6, 0.004}, {-0.5, 0.12, 1.74, 0.003}};
  for (const Row& r : rows) {
    double s = 0;
    const double back = (r.n - 1) / -r.r2;
    const double expected = back / (1 - (r.d / r.n) * back) + (r.n - 1) / r.r1;
    EXPECT_NEAR(HIGHPRISMGAUSSBACK(r.r2, r.r1, r.n, r.d, &s), expected, 1e-9) << r.r2;
    EXPECT_NEAR(s, r.n / back - r.d, 1e-12);
  }
  double s = 0;
  // A flat back (radius 0, as TRANSFORMVALUE gives it) leaves the light parallel.
  EXPECT_NEAR(HIGHPRISMGAUSSBACK(0, 0.1, 1.5, 0.002, &s), 5, 1e-12);
  EXPECT_EQ(s, kFlatRadius);
}

TEST(HighPrismInspectionPrism, SnellAtAThinWedgeAndPrenticeForSmallPrisms) {
  const double n = 1.5, r2 = 0.0625;
  // Without thickness the ray leaves square to the front: refraction at the
  // back face tilted by alpha.
  for (const double alpha : {0.05, 0.2, 0.4}) {
    double beta = 0, eps = 0;
    const double p = HIGHPRISMINSPRVM(alpha, r2, n, 0, &beta, &eps);
    EXPECT_NEAR(beta, alpha, 1e-12);
    EXPECT_NEAR(std::sin(eps + beta), n * std::sin(beta), 1e-12);
    EXPECT_NEAR(p, 100 * std::tan(eps), 1e-9);
  }
  // Prentice: a ray at height h (cm) through a surface of power (n - 1) / r2
  // is deviated by h times that power; the lens's thickness shortens the
  // height by r2 / (r2 + t) to first order.
  double beta = 0, eps = 0;
  const double alpha = 0.01, t = 0.002;
  const double prentice = 100 * r2 * std::sin(alpha) * (n - 1) / r2;
  EXPECT_NEAR(HIGHPRISMINSPRVM(alpha, r2, n, t, &beta, &eps), prentice * r2 / (r2 + t), 2e-3 * prentice);
}

// Side and job records with the labels of the inspection values.
class Test_HpSide : public platform::Object {
  ORV_OBJECT(Test_HpSide)
 public:
  Value LIND, SPH, PRVM, PRVA, GBASE, GCROS, CTHICK, VQ_FRNT, INSAX, INSSPH, INSCYL, INSPRPRVM, VQ_GBASEX,
      VQ_GCROSX;
};
const platform::ClassInfo& Test_HpSide::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_HpSide>("Test_HpSide")
                                              .member("LIND", &Test_HpSide::LIND)
                                              .member("SPH", &Test_HpSide::SPH)
                                              .member("PRVM", &Test_HpSide::PRVM)
                                              .member("PRVA", &Test_HpSide::PRVA)
                                              .member("GBASE", &Test_HpSide::GBASE)
                                              .member("GCROS", &Test_HpSide::GCROS)
                                              .member("CTHICK", &Test_HpSide::CTHICK)
                                              .member("VQ_FRNT", &Test_HpSide::VQ_FRNT)
                                              .member("INSAX", &Test_HpSide::INSAX)
                                              .member("INSSPH", &Test_HpSide::INSSPH)
                                              .member("INSCYL", &Test_HpSide::INSCYL)
                                              .member("INSPRPRVM", &Test_HpSide::INSPRPRVM)
                                              .member("VQ_GBASEX", &Test_HpSide::VQ_GBASEX)
                                              .member("VQ_GCROSX", &Test_HpSide::VQ_GCROSX)
                                              .build();
  return info;
}

Value hpJob(const test::Labels& labels) {
  auto side = std::make_shared<Test_HpSide>();
  const Value s(side);
  for (const auto& [name, value] : labels) EXPECT_TRUE(platform::setMember(s, name, value).ok()) << name;
  auto job = std::make_shared<test::Test_Job>();
  job->oSideL = s;
  return Value(job);
}
Value leftSide(const Value& job) { return platform::getMember(job, "oSideL").value; }
double number(const Value& side, const char* name) { return labelNumber(side, name); }

TEST(HighPrismInspectionValues, ASmallPrismReadsTheParaxialLens) {
  orv::test::TempDir dir;
  const Value log = test::fileLog(dir.path(), 4);
  // Front 6 D (radius 83.33 mm), back -8 D, 2 mm of index 1.5, 1 prism dioptre.
  const test::Labels lens{{"LIND", "1.5"}, {"CTHICK", "2"},    {"VQ_FRNT", "83.3333"}, {"PRVM", "1"},
                          {"PRVA", "270"}, {"GBASE", "-8.00"}, {"GCROS", "-8.00"}};
  const Value job = hpJob(lens);
  EXPECT_TRUE(HIGHPRISMINSVALUES(job, "L", log));
  const Value s = leftSide(job);
  const double fv = atBackVertex(0.5 / 0.0833333, 0.002, 1.5) - 8;
  EXPECT_NEAR(number(s, "INSSPH"), fv, 0.011);
  EXPECT_NEAR(number(s, "INSCYL"), 0, 0.011);
  EXPECT_NEAR(number(s, "INSPRPRVM"), 1, 0.05);
  // Without an inspection axis the base direction takes its place.
  EXPECT_NEAR(number(s, "INSAX"), 90, 1e-9);
  ASSERT_EQ(test::logLines(log).size(), 1u);
  EXPECT_EQ(test::logLines(log)[0], "4711: L - HIGHPRV: INSSPH: " + readLabel(s, "INSSPH").text +
                                        " | INSCYL: " + readLabel(s, "INSCYL").text +
                                        " | INSAX: 90.00 | INSPRPRVM: " + readLabel(s, "INSPRPRVM").text);

  // A toric back through the crossed-cylinder sum; every label a number.
  test::Labels toric = lens;
  toric.push_back({"GCROS", "-9.00"});
  toric.push_back({"PRVM", "20"});
  toric.push_back({"INSAX", "30"});
  const Value tj = hpJob(toric);
  EXPECT_TRUE(HIGHPRISMINSVALUES(tj, "L", {}));
  for (const char* name : {"INSSPH", "INSCYL", "INSAX", "INSPRPRVM"}) {
    const std::string text = readLabel(leftSide(tj), name).text;
    EXPECT_EQ(text.find_first_of("nN*"), std::string::npos) << name << " " << text;
  }
  EXPECT_LT(number(leftSide(tj), "INSCYL"), 0);
}

TEST(HighPrismEntryPoints, DegenerateLabelsStillWriteNumbers) {
  const test::Labels cases[] = {
      {},
      {{"LIND", "1"}, {"PRVM", "10"}, {"GBASE", "-8"}, {"GCROS", "-9"}, {"CTHICK", "2"}},
      {{"LIND", "1.5"}, {"PRVM", "10"}, {"GBASE", "0"}, {"GCROS", "0"}, {"CTHICK", "2"}, {"VQ_FRNT", "0"}},
      {{"LIND", "1.5"}, {"PRVM", "abc"}, {"SPH", "-2"}, {"VQ_GBASEX", "0"}, {"VQ_GCROSX", "0"}},
  };
  for (const test::Labels& labels : cases) {
    const Value job = hpJob(labels);
    EXPECT_TRUE(HIGHPRISMINSVALUES(job, "L", {}));
    EXPECT_TRUE(HIGHPRISMASTI({}, job, "L", {}));
    for (const char* name : {"INSSPH", "INSCYL", "INSAX", "INSPRPRVM", "VQ_GCROSX"}) {
      const std::string text = readLabel(leftSide(job), name).text;
      EXPECT_EQ(text.find_first_of("nN*"), std::string::npos) << name << " " << text;
    }
  }
}

TEST(HighPrismAstigmatism, CrossCurveDroppedBelowTheLimit) {
  // The cross curve of a 10 prism dioptre lens with a -2 D sphere.
  const double n = 1.5, sph = -2;
  const double delta = prismDeviation(10), alpha = prismIncidence(delta, n);
  const double r2 = 0.5 / 7.8189;
  const double oblique = (std::cos(delta + alpha) - n * std::cos(alpha)) / r2;
  // The object inside the lens for which the sagittal fan gives the sphere, seen in the tangential fan.
  const double asti =
      ((sph - oblique) * std::pow(std::cos(alpha), 2) + oblique) / std::pow(std::cos(delta + alpha), 2) - sph;
  struct Row {
    const char* what;
    const char* ini;
    const char* cross;
  };
  const std::string above =
      "[HIGH PRISM]\r\nASTILIMIT=" + platform::fixedText(std::fabs(asti) + 0.01, 4) + "\r\n";
  const std::string below =
      "[HIGH PRISM]\r\nASTILIMIT=" + platform::fixedText(std::fabs(asti) - 0.01, 4) + "\r\n";
  const Row rows[] = {
      {"limit above the astigmatism: spherical back", above.c_str(), "-7.4359"},
      {"limit below it: the toric back stays", below.c_str(), "-7.8189"},
      {"default limit 0.0625", "", asti < 0.0625 && asti > -0.0625 ? "-7.4359" : "-7.8189"},
  };
  orv::test::TempDir dir;
  orv::test::ScopedCwd cwd(dir.path());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    dir.write("MARDUVIN.INI", r.ini);
    const Value ini = config::iniValue(std::make_shared<config::TIniFile>("MARDUVIN.INI"));
    const Value log = test::fileLog(dir.path(), 4);
    const Value job = hpJob(
        {{"LIND", "1.5"}, {"SPH", "-2"}, {"PRVM", "10"}, {"VQ_GBASEX", "-7.4359"}, {"VQ_GCROSX", "-7.8189"}});
    EXPECT_TRUE(HIGHPRISMASTI(ini, job, "L", log));
    EXPECT_EQ(readLabel(leftSide(job), "VQ_GCROSX").text, r.cross);
    const std::vector<std::string> lines = test::logLines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "4711: L - HIGHPRV: Delta: " + labelFixed(delta / kDeg, 10, 4) +
                  " | Alpha: " + labelFixed(alpha / kDeg, 10, 4) + " | R2S: " + labelFixed(r2 * 1000, 10, 4) +
                  " | DAst: " + labelFixed(oblique, 10, 4) +
                  " | s2s: " + labelFixed(n / (sph - oblique) * 1000, 10, 4) +
                  " | SS2T: " + labelFixed(asti + sph, 10, 4) + " | Asti: " + labelFixed(asti, 10, 4));
  }
}

}  // namespace
}  // namespace orv::optics
