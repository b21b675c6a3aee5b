// Prisms against textbook optics: Prentice's rule as the lens's dioptric
// power matrix times the decentration, slab-off as the difference of the
// vertical prism at two decentred points, prisms summed as vectors, and the
// generated wedge from exact refraction at a wedge with one face square to
// the ray (n sin G = sin(G + deviation)).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "config/IniObject.h"
#include "config/TIniFile.h"
#include "optics/Labels.h"
#include "optics/Prisms.h"
#include "optics/TestLens.h"
#include "optics/TestTables.h"
#include "platform/runtime/Object.h"
#include "support/TempDir.h"

namespace orv::optics {
namespace {

using test::Labels;
using test::Value;

// Multiply by this to pass degrees to the trigonometric functions, and divide by it to turn their
// results back into degrees, as wedgeAngle does.
constexpr double kDeg = std::numbers::pi / 180.0;

// Holds a decentration in millimetres or a prism in prism dioptres, so the unit depends on where a
// value came from: prentice takes the first and returns the second.
struct Vec {
  double x = 0, y = 0;
};

// The power matrix of sphere s, cylinder c at axis a (either cylinder form)
// applied to a decentration d in mm: the prism vector in prism dioptres.
Vec prentice(double s, double c, double a, Vec d) {
  const double sn = std::sin(a * kDeg), cs = std::cos(a * kDeg);
  // At axis 0 the matrix is diagonal with fxx = s and fyy = s + c, so an offset along the axis
  // meets the sphere alone: sphere 3, cylinder 2, shifted 4 mm sideways gives 12 / 10 = 1.2.
  // Writing the lens as s + c, -c at a + 90 yields the same three entries, which is why either
  // form may be passed.
  const double fxx = s + c * sn * sn, fxy = -c * sn * cs, fyy = s + c * cs * cs;
  // Prentice's rule takes centimetres, hence the division by 10: 2 dioptres at 5 mm give 1 prism
  // dioptre.
  return {(fxx * d.x + fxy * d.y) / 10, (fxy * d.x + fyy * d.y) / 10};
}

// Nil and values that are not text come back as "NIL" and "?", so a comparison shows whether a
// label was left unset, and a result stored as a number instead of text does not pass for the
// right one.
std::string label(const Value& record, const char* name) {
  const Value v = platform::getMember(record, name).value;
  return v.isText() ? v.text() : v.isNil() ? "NIL" : "?";
}
Value side(const Value& job, const char* s) {
  return platform::getMember(job, "oSide" + std::string(s)).value;
}

// Calculation object handed to TOTALPRISM. It carries the settings, a log and one compensating
// prism per side, and a test fills in just the members it needs.
class Test_PrismCalc : public platform::Object {
  ORV_OBJECT(Test_PrismCalc)
 public:
  Value oCalcIni, oLog;
  // Magnitude and base angle in degrees for the right and the left lens. A magnitude of 0 adds
  // nothing to the total, so a side left alone does not disturb a row.
  double nPrvMCompR = 0, nPrvACompR = 0, nPrvMCompL = 0, nPrvACompL = 0;
};
const platform::ClassInfo& Test_PrismCalc::staticClassInfo() {
  // Built once, on the first call. The quoted names are what a lookup by name finds, so a renamed
  // member needs its string kept as the calculation expects it.
  static const platform::ClassInfo info = platform::ClassBuilder<Test_PrismCalc>("Test_PrismCalc")
                                              .member("oCalcIni", &Test_PrismCalc::oCalcIni)
                                              .member("oLog", &Test_PrismCalc::oLog)
                                              .member("nPrvMCompR", &Test_PrismCalc::nPrvMCompR)
                                              .member("nPrvACompR", &Test_PrismCalc::nPrvACompR)
                                              .member("nPrvMCompL", &Test_PrismCalc::nPrvMCompL)
                                              .member("nPrvACompL", &Test_PrismCalc::nPrvACompL)
                                              .build();
  return info;
}

// Both sides of the job get the same labels, so a difference between "R" and "L" can come from the
// side argument alone. The expected vector comes from prentice and not from typed numbers.
TEST(DecentrationPrism, PrenticeOnEachMeridianAndObliquely) {
  struct Row {
    const char* what;
    const char* side;
    double sph, cyl, ax, in, up;
    // Two rows need more room because their names describe an input that is nudged before the
    // calculation. Turning a cylinder of 1 by a tenth of a degree over 4 mm already moves the
    // horizontal part by about 0.0007, far more than 1e-9.
    double tolerance = 1e-9;
  };
  const Row rows[] = {
      {"plus sphere, base out for the right lens", "R", 2, 0, 0, 5, 0},
      {"minus sphere, oblique", "R", -4, 0, 0, 3, -2},
      {"minus sphere, left lens mirrors the horizontal offset", "L", -4, 0, 0, 3, -2},
      {"minus cylinder form, oblique axis and offset", "R", 1, -2, 30, 4, 3},
      {"plus cylinder form, left lens", "L", -2, 1.5, 120, -2, 5},
      {"along the cylinder axis only the sphere counts", "R", 3, 2, 0, 4, 0},
      {"across the axis: shifted a tenth of a degree, still finite", "R", 2, 1, 0, 0, 4, 0.01},
      {"no sphere: 0.0001 stands in", "R", 0, 2, 0, 3, 3, 0.001},
  };
  orv::test::TempDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Powers and offsets go in as label text with two decimals and the axis as whole degrees, so a
    // new row must use values that survive this rounding, or prentice would be fed different
    // numbers from the job.
    const Value job = test::jobWith({{"SPH", labelText(r.sph, 8, 2)},
                                     {"CYL", labelText(r.cyl, 8, 2)},
                                     {"AX", labelText(r.ax, 3, 0)},
                                     {"SBOCIN", labelText(r.in, 8, 2)},
                                     {"SBOCUP", labelText(r.up, 8, 2)}},
                                    {{"SPH", labelText(r.sph, 8, 2)},
                                     {"CYL", labelText(r.cyl, 8, 2)},
                                     {"AX", labelText(r.ax, 3, 0)},
                                     {"SBOCIN", labelText(r.in, 8, 2)},
                                     {"SBOCUP", labelText(r.up, 8, 2)}});
    const std::vector<double> p = DECENTPRISM(job, r.side, test::fileLog(dir.path()));
    // "In" points the opposite way on the left lens, so the horizontal offset changes sign there
    // and the vertical one does not.
    const Vec want = prentice(r.sph, r.cyl, r.ax, {std::string(r.side) == "L" ? -r.in : r.in, r.up});
    // The checks below index p, so a wrong size has to end the test here instead of being merely
    // recorded.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_NEAR(p[2], want.x, r.tolerance);
    EXPECT_NEAR(p[3], want.y, r.tolerance);
    // A left lens may return its prism as a negative magnitude, for example -1 at base 0, so the
    // length of the vector is compared without the sign.
    EXPECT_NEAR(std::fabs(p[0]), std::hypot(want.x, want.y), r.tolerance);
    // The labels hold the returned numbers rounded to two decimals and to whole degrees. They are
    // compared with the function's own result, as the lines above have already checked that result
    // against the rule.
    EXPECT_EQ(label(side(job, r.side), "RPRVM"), labelTextInFull(p[0], 6, 2));
    EXPECT_EQ(label(side(job, r.side), "RPRVA"), labelTextInFull(p[1], 3, 0));
  }
}

TEST(DecentrationPrism, LabelsChoicesAndLog) {
  struct Row {
    const char* what;
    const char* side;
    Labels labels;
    const char* rprvm;
    const char* rprva;
    // In order: signed magnitude, base in degrees, horizontal part, vertical part.
    std::vector<double> result;
  };
  // The horizontal offset label decides whether there is a decentration: SBOCUP without SBOCIN
  // gives nothing, while SBOCIN "0" with SBOCUP "5" is calculated. The DG row is (1 - 2) * 5 / 10
  // = -0.5. In the row with base -90 the returned angle is -89.9, and rounding to whole degrees
  // happens in the label. The last row gives -20 * 60 / 10 = -120, whose text "-120.00" is a
  // character wider than the field of 6.
  const Row rows[] = {
      {"plus 2 decentred 5 mm in", "R", {{"SPH", "2"}, {"SBOCIN", "5"}}, "1.00", "0", {1, 0, 1, 0}},
      {"the left lens: the same vector as a negative prism",
       "L",
       {{"SPH", "2"}, {"SBOCIN", "5"}},
       "-1.00",
       "0",
       {-1, 0, -1, 0}},
      {"a vertical offset alone is no decentration",
       "R",
       {{"SPH", "2"}, {"SBOCUP", "3"}},
       "0.0",
       "0",
       {0, 0, 0, 0}},
      {"the alternative powers replace the prescription",
       "R",
       {{"SPH", "8"}, {"VQ_SSPH", "2"}, {"SBOCIN", "5"}},
       "1.00",
       "0",
       {1, 0, 1, 0}},
      {"a DG front takes the addition off the sphere",
       "R",
       {{"SPH", "1"}, {"ADD", "2.00"}, {"VQ_SURFACE1", "DG"}, {"SBOCIN", "5"}},
       "-0.50",
       "0",
       {-0.5, 0, -0.5, 0}},
      {"a base below 0 is kept as the rule gives it",
       "R",
       {{"SPH", "-1"}, {"SBOCIN", "0"}, {"SBOCUP", "5"}},
       "0.50",
       "-90",
       {0.5, -89.9, 0.5 * std::cos(-89.9 * kDeg), 0.5 * std::sin(-89.9 * kDeg)}},
      {"too wide for its field: written in full",
       "L",
       {{"SPH", "20"}, {"SBOCIN", "60"}},
       "-120.00",
       "0",
       {-120, 0, -120, 0}},
  };
  orv::test::TempDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Value job = test::jobWith(r.labels, r.labels);
    const std::vector<double> p = DECENTPRISM(job, r.side, test::fileLog(dir.path()));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(p[i], r.result[i], 1e-9) << i;
    EXPECT_EQ(label(side(job, r.side), "RPRVM"), r.rprvm);
    EXPECT_EQ(label(side(job, r.side), "RPRVA"), r.rprva);
  }
  // A folder of its own keeps the lines written by the rows above out of the log compared below.
  orv::test::TempDir logDir;
  const Value log = test::fileLog(logDir.path(), 4);
  DECENTPRISM(test::jobWith({{"SPH", "2"}, {"SBOCIN", "5"}}), "R", log);
  // Comparing the whole list pins the wording, the number and the order of the lines. The numbers
  // can be followed through: an offset of 5.00/0.00 has length 5 at angle 0, and with sphere 2
  // that gives 2 * 5 / 10 = 1.00.
  EXPECT_EQ(test::logLines(log),
            (std::vector<std::string>{
                "4711: R - RPRVM: Dec: 5.00/0.00", "4711: R - RPRVM: Sph: 2.00 Cyl: 0.00 Axe: 0",
                "4711: R - RPRVM: Mag: 5.00 Ang: 0", "4711: R - RPRVM: Epsilon: 0.0000 Delta: 0.0000",
                "4711: R - RPRVM: Result: 1.00/0"}));
}

TEST(SlabOffPrism, VerticalDifferenceBetweenTwoDecentredPoints) {
  struct Row {
    const char* what;
    const char* side;
    Labels labels;
    // Owns its text because some rows take it from between, which returns a temporary string; a
    // plain pointer would dangle once the table is built.
    std::string slab;
    const char* base = "90";
  };
  // The vertical prism at the box centre with the optical centre at a, less that with it at b.
  const auto between = [](const char* side, double s, double c, double a, Vec oc, Vec seg) {
    const double m = std::string(side) == "L" ? -1 : 1;
    // Subtracting the vertical parts cancels whatever the two points share. For the oblique lens
    // below on the right side this is -1.10 - 1.97 = -3.07. The sign is dropped in the next line,
    // since the rows expect a positive amount at base 90.
    const double v = prentice(s, c, a, {m * oc.x, oc.y}).y - prentice(s, c, a, {m * seg.x, seg.y}).y;
    return labelText(std::fabs(v), 6, 2);
  };
  // The horizontal offsets are not 0 and the cylinder is oblique, so the mirroring of the left
  // lens shows in the vertical result: about 3.07 on the right and 3.14 on the left. With a plain
  // sphere both sides would agree and a missing mirror would go unnoticed.
  const Labels oblique{{"SPH", "-3"},   {"CYL", "-1"},   {"AX", "20"},    {"SBOCIN", "2"},
                       {"SBOCUP", "3"}, {"SBSGIN", "1"}, {"SBSGUP", "-5"}};
  // A segment height of 10 counts as 5 mm, so sphere 2 gives 1.00. In the row with both kinds of
  // offset, SBOCIN and SBSGIN alone would give 0.00, so 0.80 shows that SGOCIN and SGOCUP were
  // used. A calculated zero reads "0.00" with base 90, while a lens without segment offsets gets
  // "0.0" with base 0.
  const Row rows[] = {
      {"a plus sphere 4 mm below: 0.8 base turned up",
       "R",
       {{"SPH", "2"}, {"AX", "45"}, {"SGOCIN", "0"}, {"SGOCUP", "-4"}},
       "0.80"},
      {"centre and segment from the box centre, oblique cylinder", "R", oblique,
       between("R", -3, -1, 20, {2, 3}, {1, -5})},
      {"the same on the left lens", "L", oblique, between("L", -3, -1, 20, {2, 3}, {1, -5})},
      {"half the height comes off", "R", {{"SPH", "2"}, {"VQ_SHEIGHT", "10"}}, "1.00"},
      {"segment offsets first",
       "R",
       {{"SPH", "2"}, {"SGOCIN", "0"}, {"SGOCUP", "-4"}, {"SBOCIN", "9"}, {"SBSGIN", "0"}},
       "0.80"},
      {"a horizontal offset has no vertical part", "R", {{"SPH", "2"}, {"SGOCIN", "5"}}, "0.00"},
      {"no segment offset: none", "R", {{"SPH", "2"}, {"SBOCIN", "5"}}, "0.0", "0"},
  };
  orv::test::TempDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Value job = test::jobWith(r.labels, r.labels);
    EXPECT_TRUE(SLABOFFPRISM(job, r.side, test::fileLog(dir.path())));
    EXPECT_EQ(label(side(job, r.side), "VQ_SLABPRVM"), r.slab);
    EXPECT_EQ(label(side(job, r.side), "VQ_SLABPRVA"), r.base);
  }
}

// Plus lens: front 100 mm, back 166.7 mm, 2 mm at the centre.
const Labels kPlusLens{{"VQ_SURFACE1", "SP"}, {"VQ_FRNT", "100"}, {"VQ_SURFACE2", "TO"}, {"BACK", "-3"},
                       {"LIND", "1.5"},       {"CTHICK", "2"},    {"VQ_LENSGROUP", "PR"}};
// Centre thickness less the front sag plus the back sag, at r mm from the centre: about 1.54 at 15
// mm and 1.18 at 20 mm. The back radius follows from BACK and LIND in kPlusLens: 1000 * (1.5 - 1)
// / 3 = 166.7 mm.
double plusAt(double r) { return 2 - test::sphereSag(100, r) + test::sphereSag(500.0 / 3, r); }

TEST(ThinningPrism, GivenFromThicknessFromSagsOrFromTheAddition) {
  // Points are angle and radius. The expected prisms below use the radii at 90 and 270, 15 and 20
  // mm, which differ so that there is something to thin; their sum of 35 is the height of the
  // shape.
  const platform::Array shape{test::point(0, 25), test::point(90, 15), test::point(180, 25),
                              test::point(270, 20)};
  // The thickness difference over the height is the angle of a wedge, and 100 * (n - 1) turns it
  // into prism dioptres: 0.361 / 35 * 50 is about 0.52. The next line does the same with the front
  // sags alone and reaches about 1.27, so the two methods cannot be mistaken for each other.
  const double byThickness = 100 * 0.5 * std::atan(std::fabs(plusAt(20) - plusAt(15)) / 35);
  const double bySags = 100 * 0.5 * std::atan((test::sphereSag(100, 20) - test::sphereSag(100, 15)) / 35);
  struct Row {
    const char* what;
    Labels extra;
    const char* mode;
    const char* type;
    platform::Array shape;
    double limit;
    // Expected.
    double prism, base;
    const char* ptprvm;
    const char* ptprva;
    // Empty means that PTOK holds no text after the call; the row below the power limit expects
    // "0".
    const char* ptok = "";
  };
  // These strings must outlive rows, which keeps pointers into them.
  const std::string thk = labelText(byThickness, 6, 2), t1 = labelText(bySags, 6, 2);
  // Two kinds of "no prism" are told apart: labels "0.00" and "270" mean that a prism was worked
  // out as zero, while NIL means that no thinning applies or that the measurement failed. A
  // percentage is taken from the addition, so mode 50 gives 1 and code 60 gives 1.2 for ADD 2. In
  // the limit row 4 exceeds the sphere 1 and also 1 + 2.
  const Row rows[] = {
      {"not progressive",
       {{"VQ_LENSGROUP", "SV"}, {"PTPRVM", "1"}},
       "0",
       "THK",
       shape,
       0,
       0,
       0,
       "NIL",
       "NIL"},
      {"thickness method", {{"ADD", "2"}}, "0", "THK", shape, 0, byThickness, 270, thk.c_str(), "270"},
      {"front-sag method", {{"ADD", "2"}}, "0", "T1", shape, 0, bySags, 270, t1.c_str(), "270"},
      {"property code TH overrides the caller",
       {{"ADD", "2"}, {"VQ_PROPERTY1", "XXTH"}},
       "50",
       "ADD",
       shape,
       0,
       byThickness,
       270,
       thk.c_str(),
       "270"},
      {"property code 60: 60 % of the addition",
       {{"ADD", "2"}, {"VQ_PROPERTY1", "XX60"}},
       "0",
       "THK",
       shape,
       0,
       1.2,
       270,
       "1.20",
       "270"},
      {"property code 00: none",
       {{"ADD", "2"}, {"VQ_PROPERTY1", "XX00"}},
       "0",
       "THK",
       shape,
       0,
       0,
       0,
       "NIL",
       "NIL"},
      {"given prism is kept",
       {{"PTPRVM", "1.50"}, {"PTPRVA", "270"}},
       "0",
       "THK",
       shape,
       0,
       1.5,
       270,
       "1.50",
       "270"},
      {"given base with a computed prism",
       {{"PTPRVM", ""}, {"ADD", "2"}},
       "50",
       "ADD",
       shape,
       0,
       1,
       270,
       "1.00",
       "270"},
      {"below the power limit: no thinning from now on",
       {{"SPH", "1"}, {"ADD", "2"}},
       "0",
       "THK",
       shape,
       4,
       0,
       270,
       "0.00",
       "270",
       "0"},
      {"a shape without height gives no prism (it divided by 0)",
       {{"ADD", "2"}},
       "0",
       "THK",
       {test::point(0, 0), test::point(90, 0), test::point(180, 0), test::point(270, 0)},
       0,
       0,
       270,
       "0.00",
       "270"},
      {"a shape too short for its points fails", {{"ADD", "2"}}, "0", "THK", {}, 0, 0, 0, "NIL", "NIL"},
      {"a lens that cannot be measured fails",
       {{"ADD", "2"}, {"VQ_SURFACE1", "XX"}},
       "0",
       "THK",
       shape,
       0,
       0,
       0,
       "NIL",
       "NIL"},
  };
  orv::test::TempDir dir;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Labels labels = kPlusLens;
    // Appended after the basic lens, so a label named twice takes the later value; the rows that
    // change VQ_LENSGROUP or VQ_SURFACE1 depend on that.
    for (const auto& e : r.extra) labels.push_back(e);
    const Value job = test::jobWith(labels);
    const std::vector<double> p = THINNINGPRISM({}, "R", job, r.shape, {Value(r.limit)}, Value(r.mode),
                                                Value(r.type), test::fileLog(dir.path()), {}, {});
    EXPECT_NEAR(p[0], r.prism, 1e-9);
    EXPECT_NEAR(p[1], r.base, 1e-9);
    // Base 270 points straight down, so the whole prism appears as a negative vertical part.
    EXPECT_NEAR(p[3], r.base == 270 ? -r.prism : 0, 1e-9);
    EXPECT_EQ(label(side(job, "R"), "PTPRVM"), r.ptprvm);
    EXPECT_EQ(label(side(job, "R"), "PTPRVA"), r.ptprva);
    EXPECT_EQ(static_cast<test::Test_Job&>(*job.object()).PTOK.isText()
                  ? static_cast<test::Test_Job&>(*job.object()).PTOK.text()
                  : "",
              r.ptok);
  }
  Labels off = kPlusLens;
  off.push_back({"PTPRVM", "1"});
  const Value job = test::jobWith(off);
  // With PTOK already "0" the lens gets no thinning even though PTPRVM is given: the result is
  // four zeros, and the stored prism is cleared instead of being left for a later sum.
  static_cast<test::Test_Job&>(*job.object()).PTOK = Value("0");
  EXPECT_EQ(THINNINGPRISM({}, "R", job, shape, {}, Value("0"), Value("THK"), {}, {}, {}),
            (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(label(side(job, "R"), "PTPRVM"), "NIL");
}

TEST(ThinningPrism, TraceAndFailureLines) {
  orv::test::TempDir dir;
  const Value log = test::fileLog(dir.path(), 4);
  Labels broken = kPlusLens;
  // Replaces the "SP" of kPlusLens, so the thickness cannot be evaluated and the call ends in the
  // failure line.
  broken.push_back({"VQ_SURFACE1", "XX"});
  broken.push_back({"ADD", "2"});
  THINNINGPRISM({}, "R", test::jobWith(broken), {test::point(0, 20), test::point(90, 20)},
                platform::Array{Value(0.5), Value(1.0)}, Value("0"), Value("THK"), log, {}, {});
  // Without prism labels the trace shows -1.00/-1. The list ends with the failure at 270, so a
  // second error line for the point at 90 would fail the comparison.
  EXPECT_EQ(
      test::logLines(log),
      (std::vector<std::string>{"4711: R - PTPRVM: Sph: 0.00 | Cyl: 0.00 | Add: 2.00",
                                "4711: R - PTPRVM: PTPrvM: -1.00/-1 | Type: THK | Mode: 0 | Limit: {0.5,1}",
                                "4711: R - PTPRVM: ERROR -1020: Thickness 270 evaluation failed"}));
}

// The wedge angle G that deviates a ray by delta: n sin G = sin(G + delta), by bisection.
double wedgeAngle(double n, double delta) {
  // Bisection needs a change of sign in the bracket. At 0 the expression is -sin(delta), below
  // zero, and at 45 degrees with n = 1.5 and a small delta it is above zero. An index close to 1
  // or a large delta could break this.
  double lo = 0, hi = std::numbers::pi / 4;
  for (int i = 0; i < 100; ++i) {
    // A negative value means the wedge is still too weak, so the lower bound moves up; otherwise
    // the upper bound moves down. A hundred halvings go past the precision of a double.
    const double g = (lo + hi) / 2;
    (n * std::sin(g) - std::sin(g + delta) < 0 ? lo : hi) = g;
  }
  return lo / kDeg;
}

TEST(TotalPrism, VectorSumsWedgeAndSwing) {
  struct Row {
    const char* what;
    const char* side;
    Labels labels;
    double compM = 0, compA = 0;
    const char* remark = "";
    const char* ini = "";
    // Expected.
    const char* ins;  // "magnitude base"
    const char* total;
    // A null pointer skips the check of the wedge in rows that are about something else.
    const char* generated;
  };
  // 2 prism dioptres shift a ray by 2 cm per metre, so the deviation is atan(0.02). At index 1.5
  // that takes a wedge of about 2.29 degrees.
  const std::string g2 = labelText(wedgeAngle(1.5, std::atan(0.02)), 6, 2) + " 0";
  // A left compensation is mirrored as 180 - base and brought into the full circle: 30 becomes
  // 150, and 200 becomes -20, hence 340. A plus swing is subtracted on the right, 5 - 10 giving
  // 355, and added on the left, 5 + 10 giving 15. The decentration of -1 at 0 counts as 1 at 180;
  // had the -3 been counted as well, the total would be 4.
  const Row rows[] = {
      {"nothing", "R", {{"LIND", "1.5"}}, 0, 0, "", "", "0.00 0", "0.00 0", "0.00 0"},
      {"opposite prisms leave the difference",
       "R",
       {{"LIND", "1.5"}, {"PRVM", "2"}, {"PRVA", "90"}, {"PTPRVM", "1.5"}, {"PTPRVA", "270"}},
       0,
       0,
       "",
       "",
       "0.50 90",
       "0.50 90",
       nullptr},
      {"equal and opposite cancel",
       "R",
       {{"LIND", "1.5"}, {"PRVM", "2"}, {"PTPRVM", "2"}, {"PTPRVA", "180"}},
       0,
       0,
       "",
       "",
       "0.00 0",
       "0.00 0",
       "0.00 0"},
      {"perpendicular prisms by Pythagoras",
       "R",
       {{"LIND", "1.5"}, {"PRVM", "3"}, {"VQ_SPRVM", "4"}, {"VQ_SPRVA", "90"}},
       0,
       0,
       "",
       "",
       "5.00 53",
       "5.00 53",
       nullptr},
      {"a negative decentration counts turned, a negative prescription not",
       "R",
       {{"LIND", "1.5"}, {"PRVM", "-3"}, {"RPRVM", "-1.00"}, {"RPRVA", "0"}},
       0,
       0,
       "",
       "",
       "0.00 0",
       "1.00 180",
       nullptr},
      {"the generated wedge from exact refraction",
       "R",
       {{"LIND", "1.5"}, {"RPRVM", "2"}},
       0,
       0,
       "",
       "",
       "0.00 0",
       "2.00 0",
       g2.c_str()},
      {"an index of 1 or less gives no wedge (it turned the wedge over)",
       "R",
       {{"RPRVM", "2"}},
       0,
       0,
       "",
       "",
       "0.00 0",
       "2.00 0",
       "0.00 0"},
      {"right compensation as given", "R", {{"LIND", "1.5"}}, 1, 30, "", "", "0.00 0", "1.00 30", nullptr},
      {"left compensation mirrored", "L", {{"LIND", "1.5"}}, 1, 30, "", "", "0.00 0", "1.00 150", nullptr},
      {"left compensation past 180 mirrored",
       "L",
       {{"LIND", "1.5"}},
       1,
       200,
       "",
       "",
       "0.00 0",
       "1.00 340",
       nullptr},
      {"the side's swing turns the stored bases",
       "R",
       {{"LIND", "1.5"}, {"PRVM", "1"}, {"PRVA", "5"}, {"VQ_SWING", "10"}},
       0,
       0,
       "",
       "",
       "1.00 5",
       "1.00 355",
       nullptr},
      {"a remark's plus swing, any case, 10 without a setting",
       "R",
       {{"LIND", "1.5"}, {"PRVM", "1"}, {"PRVA", "5"}},
       0,
       0,
       "bitte +Swing",
       "",
       "1.00 5",
       "1.00 355",
       nullptr},
      {"a minus swing from the setting",
       "R",
       {{"LIND", "1.5"}, {"PRVM", "1"}, {"PRVA", "5"}},
       0,
       0,
       "-GESCHWENKT",
       "[CALCULATION]\r\nSWING=20\r\n",
       "1.00 5",
       "1.00 25",
       nullptr},
      {"both marks: plus wins; the left lens turns the other way",
       "L",
       {{"LIND", "1.5"}, {"PRVM", "1"}, {"PRVA", "5"}},
       0,
       0,
       "-swing +swing",
       "",
       "1.00 5",
       "1.00 15",
       nullptr},
  };
  orv::test::TempDir dir;
  // Declared after dir, so it is destroyed first and the working folder is left before the
  // directory goes away.
  orv::test::ScopedCwd cwd(dir.path());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Rewritten for each row so that a swing setting does not carry over: the last row expects the
    // default of 10 although the row before it set 20.
    dir.write("MARDUVIN.INI", r.ini);
    const Value job = test::jobWith(r.labels, r.labels);
    static_cast<test::Test_Job&>(*job.object()).REM = Value(r.remark);
    auto calc = std::make_shared<Test_PrismCalc>();
    calc->oCalcIni = config::iniValue(std::make_shared<config::TIniFile>("MARDUVIN.INI"));
    (std::string(r.side) == "R" ? calc->nPrvMCompR : calc->nPrvMCompL) = r.compM;
    (std::string(r.side) == "R" ? calc->nPrvACompR : calc->nPrvACompL) = r.compA;
    TOTALPRISM(r.side, job, Value(calc), {});
    const Value s = side(job, r.side);
    EXPECT_EQ(label(s, "INSPRPRVM") + " " + label(s, "INSPRPRVA"), r.ins);
    EXPECT_EQ(label(s, "VQ_OPRVM") + " " + label(s, "VQ_OPRVA"), r.total);
    // The total is stored under two pairs of labels, and both must agree.
    EXPECT_EQ(label(s, "CPRVM") + " " + label(s, "CPRVA"), r.total);
    if (r.generated) {
      EXPECT_EQ(label(s, "VQ_GPRVM") + " " + label(s, "VQ_GPRVA"), r.generated);
    }
  }
}

TEST(TotalPrism, ResultBeforeTheSwingThinWedgeAndMissingMembers) {
  const Value job = test::jobWith({{"LIND", "1.5"}, {"PRVM", "1"}, {"PRVA", "5"}, {"VQ_SWING", "10"}});
  // The returned vector is the sum before the swing, base 5, whereas the stored total for the same
  // labels is turned to 355. Code that uses the return value must not expect the swing in it.
  const std::vector<double> p = TOTALPRISM("R", job, Value(std::make_shared<Test_PrismCalc>()), {});
  EXPECT_NEAR(p[0], 1, 1e-12);
  EXPECT_NEAR(p[1], 5, 1e-9);
  EXPECT_NEAR(p[2], std::cos(5 * kDeg), 1e-12);
  // A thin wedge deviates by about (n - 1) G.
  const double g = std::stod(label(side(job, "R"), "VQ_GPRVM"));
  // atan(0.01) is 0.573 degrees, and divided by 0.5 that is 1.146. The tolerance covers the
  // label's two decimals as well as the small error of the approximation.
  EXPECT_NEAR(g, std::atan(0.01) / kDeg / 0.5, 0.01);

  // A calculation object without the compensation members adds none; the
  // index failure goes to the calculation object's log.
  orv::test::TempDir dir;
  auto calc = std::make_shared<Test_PrismCalc>();
  calc->oLog = test::fileLog(dir.path(), 1);
  const Value bare = test::jobWith({{"PRVM", "2"}});
  // The job itself is passed as the calculation object because it lacks the compensation members.
  // The prescribed 2 must come through unchanged.
  EXPECT_EQ(TOTALPRISM("R", bare, Value(bare), {})[0], 2);
  TOTALPRISM("R", bare, Value(calc), {});
  // Without LIND the index is 0, so the wedge is refused and a single line goes to the log that
  // the calculation object carries, as no log was passed to the call.
  EXPECT_EQ(test::logLines(calc->oLog),
            (std::vector<std::string>{"4711: R - GPRVM: refractive index 0 gives no generated prism"}));
}

}  // namespace
}  // namespace orv::optics
