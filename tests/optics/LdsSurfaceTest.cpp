// The lens-design step against the thick-lens relation Fv = F1 / (1 - (t / n) F1) + F2
// solved for the back curve, and above the prism threshold against
// Coddington's tangential and sagittal powers at the obliquely met back
// surface; per-side error codes, one failing lens beside a calculated one.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "config/IniObject.h"
#include "config/TIniFile.h"
#include "optics/HighPrism.h"
#include "optics/Labels.h"
#include "optics/LdsSurface.h"
#include "optics/OpticsFunctions.h"
#include "optics/TestLens.h"
#include "platform/Number.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "support/CallByName.h"
#include "support/TempDir.h"

namespace orv::optics {
namespace {

using test::Labels;
using test::Value;

constexpr double kDeg = std::numbers::pi / 180.0;

// Side record with the labels that these tests set or compare. Each starts as nil, so a label the
// calculation leaves alone can be told from one it writes as zero: label() gives NIL for the first
// and a text such as 0.00 for the second.
class Test_LdsSide : public platform::Object {
  ORV_OBJECT(Test_LdsSide)
 public:
  Value FRNT, MINCTR, LIND, SPH, CYL, AX, ADD, BACK, VQ_SURFACE1, PRVM, PRVA, INSSPH, INSCYL, INSAX, INSADD,
      VQ_GBASEX, VQ_GCROSX, CTHICK, INSPRPRVM, INSPRPRVA, VQ_OPRVM, VQ_OPRVA, VQ_GPRVM, VQ_GPRVA;
};
// A label is reached by its registered name, not through the C++ field, so a new one has to be
// declared above and added here as well. The function-local static builds the table on the first
// call, and later calls return the same object.
const platform::ClassInfo& Test_LdsSide::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_LdsSide>("Test_LdsSide")
                                              .member("FRNT", &Test_LdsSide::FRNT)
                                              .member("MINCTR", &Test_LdsSide::MINCTR)
                                              .member("LIND", &Test_LdsSide::LIND)
                                              .member("SPH", &Test_LdsSide::SPH)
                                              .member("CYL", &Test_LdsSide::CYL)
                                              .member("AX", &Test_LdsSide::AX)
                                              .member("ADD", &Test_LdsSide::ADD)
                                              .member("BACK", &Test_LdsSide::BACK)
                                              .member("VQ_SURFACE1", &Test_LdsSide::VQ_SURFACE1)
                                              .member("PRVM", &Test_LdsSide::PRVM)
                                              .member("PRVA", &Test_LdsSide::PRVA)
                                              .member("INSSPH", &Test_LdsSide::INSSPH)
                                              .member("INSCYL", &Test_LdsSide::INSCYL)
                                              .member("INSAX", &Test_LdsSide::INSAX)
                                              .member("INSADD", &Test_LdsSide::INSADD)
                                              .member("VQ_GBASEX", &Test_LdsSide::VQ_GBASEX)
                                              .member("VQ_GCROSX", &Test_LdsSide::VQ_GCROSX)
                                              .member("CTHICK", &Test_LdsSide::CTHICK)
                                              .member("INSPRPRVM", &Test_LdsSide::INSPRPRVM)
                                              .member("INSPRPRVA", &Test_LdsSide::INSPRPRVA)
                                              .member("VQ_OPRVM", &Test_LdsSide::VQ_OPRVM)
                                              .member("VQ_OPRVA", &Test_LdsSide::VQ_OPRVA)
                                              .member("VQ_GPRVM", &Test_LdsSide::VQ_GPRVM)
                                              .member("VQ_GPRVA", &Test_LdsSide::VQ_GPRVA)
                                              .build();
  return info;
}

// Job record with one side record each behind oSideR and oSideL. cSide names the lenses to
// calculate, R, L or B for both, and JOB is the number that heads the log lines.
class Test_LdsJob : public platform::Object {
  ORV_OBJECT(Test_LdsJob)
 public:
  Value JOB{"4711"}, cSide{"B"}, oSideR, oSideL, REM;
};
const platform::ClassInfo& Test_LdsJob::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_LdsJob>("Test_LdsJob")
                                              .member("JOB", &Test_LdsJob::JOB)
                                              .member("cSide", &Test_LdsJob::cSide)
                                              .member("oSideR", &Test_LdsJob::oSideR)
                                              .member("oSideL", &Test_LdsJob::oSideL)
                                              .member("REM", &Test_LdsJob::REM)
                                              .build();
  return info;
}

// Calculation object that carries data both ways: nErrorR and nErrorL go in with the codes a lens
// already has and hold the resulting codes after the call.
class Test_LdsCalc : public platform::Object {
  ORV_OBJECT(Test_LdsCalc)
 public:
  Value oCalcIni;
  // The compensation is a percentage of the difference between the two curves: with 10 on the
  // right, curves of -7.0484 and -8.0484, which lie 1.00 D apart, become -7.0484 and -8.1484.
  double nErrorR = 0, nErrorL = 0, nGCrosXCompR = 0, nGCrosXCompL = 0;
};
const platform::ClassInfo& Test_LdsCalc::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_LdsCalc>("Test_LdsCalc")
                                              .member("oCalcIni", &Test_LdsCalc::oCalcIni)
                                              .member("nErrorR", &Test_LdsCalc::nErrorR)
                                              .member("nErrorL", &Test_LdsCalc::nErrorL)
                                              .member("nGCrosXCompR", &Test_LdsCalc::nGCrosXCompR)
                                              .member("nGCrosXCompL", &Test_LdsCalc::nGCrosXCompL)
                                              .build();
  return info;
}

// A calculation object with the settings only.
class Test_BareCalc : public platform::Object {
  ORV_OBJECT(Test_BareCalc)
 public:
  Value oCalcIni;
};
const platform::ClassInfo& Test_BareCalc::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_BareCalc>("Test_BareCalc")
                                              .member("oCalcIni", &Test_BareCalc::oCalcIni)
                                              .build();
  return info;
}

// Labels are set in list order, so a name given twice ends with its later value. A label that
// cannot be set is reported by name, and the test carries on.
Value sideWith(const Labels& labels) {
  Value side(std::make_shared<Test_LdsSide>());
  for (const auto& [name, value] : labels) EXPECT_TRUE(platform::setMember(side, name, value).ok()) << name;
  return side;
}

// Both side records exist whatever the sides text says, and an empty list gives a record whose
// labels are all nil. A test can therefore look at the lens that the job leaves out and expect NIL
// there.
Value jobWith(const char* sides, const Labels& right, const Labels& left) {
  auto job = std::make_shared<Test_LdsJob>();
  job->cSide = Value(sides);
  job->oSideR = sideWith(right);
  job->oSideL = sideWith(left);
  return Value(job);
}

Value sideOf(const Value& job, const char* s) {
  return platform::getMember(job, "oSide" + std::string(s)).value;
}

// "NIL" for a label without a value.
std::string label(const Value& job, const char* side, const char* name) {
  // A value that is neither text nor nil comes back as a question mark, so a label stored as a
  // bare number fails the comparison even when the number is right.
  const Value v = platform::getMember(sideOf(job, side), name).value;
  return v.isText() ? v.text() : v.isNil() ? "NIL" : "?";
}

// Empty text means a calculation without settings and gives nil. Otherwise the file is written
// into dir but opened by its bare name, so the caller must already have made dir the working
// directory.
Value iniFrom(const orv::test::TempDir& dir, const std::string& text) {
  if (text.empty()) return {};
  dir.write("MARDUVIN.INI", text);
  return config::iniValue(std::make_shared<config::TIniFile>("MARDUVIN.INI"));
}

// FRNT 6, 2 mm, index 1.5: the front carried to the back vertex gives 6.048387 D.
const Labels kLens{{"FRNT", "6.00"}, {"MINCTR", "2.0"}, {"LIND", "1.5"}, {"ADD", "2.00"}};
// The additions come after the standard labels and so can replace them: the front-toric row passes
// FRNT 0, which sideWith() sets after the 6.00. The list is taken by value so that its entries can
// be moved out.
Labels lensWith(Labels more) {
  Labels out = kLens;
  for (auto& l : more) out.push_back(std::move(l));
  return out;
}

// A back curve is a principal power less the front power carried to the back vertex. In the first
// row that is 6 / (1 - 0.008) = 6.048387, so the powers -1 and -2 need curves of -7.0484 and
// -8.0484. The second row is the same lens in the other cylinder form and must give the same
// curves.
TEST(LdsSurface, BackCurvesSolveTheThickLensRelation) {
  struct Row {
    const char* what;
    Labels labels;
    double meridian1, meridian2;  // the prescription's two principal powers
  };
  const Row rows[] = {
      {"minus sphere, plus cylinder", lensWith({{"SPH", "-2.00"}, {"CYL", "+1.00"}, {"AX", "20"}}), -2, -1},
      {"the same in minus-cylinder form", lensWith({{"SPH", "-1.00"}, {"CYL", "-1.00"}, {"AX", "110"}}), -2,
       -1},
      {"sphere only", lensWith({{"SPH", "-4.25"}}), -4.25, -4.25},
      {"stronger front and index",
       {{"FRNT", "9"}, {"MINCTR", "3.5"}, {"LIND", "1.6"}, {"SPH", "3"}, {"CYL", "-0.5"}},
       3,
       2.5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Value job = jobWith("R", r.labels, {});
    // Runs with neither settings nor log. The result holds the right code and then the left one,
    // which stays 0 here because the job names only R.
    const std::vector<double> e = LDS_QUORVANE(Value(std::make_shared<Test_LdsCalc>()), job, "", {});
    EXPECT_EQ(e, (std::vector<double>{0, 0}));
    const Value s = sideOf(job, "R");
    const double f1 = labelNumber(s, "FRNT"), t = labelNumber(s, "MINCTR") / 1000, n = labelNumber(s, "LIND");
    // t is in metres and f1 in dioptres, so their product has no unit. Reading them back from the
    // record keeps the expectation in step with rows that replace the standard labels: the last
    // one gives 9 / (1 - 0.0196875) = 9.1807.
    const double q = f1 / (1 - (t / n) * f1);
    // Each generator curve with the front gives one principal power; the base is the flatter.
    const double base = labelNumber(s, "VQ_GBASEX"), cross = labelNumber(s, "VQ_GCROSX");
    // A row may name its two powers in either order, since the larger one goes with the base
    // curve. The curves are written with four decimals, hence a tolerance of half the last place.
    EXPECT_NEAR(q + base, std::max(r.meridian1, r.meridian2), 5e-5);
    EXPECT_NEAR(q + cross, std::min(r.meridian1, r.meridian2), 5e-5);
    // Compared as text, so a copy must keep the spelling, such as the plus sign of +1.00. A label
    // that the row leaves out, such as CYL of the sphere-only lens, must stay unset in its copy
    // too, where both read NIL.
    EXPECT_EQ(label(job, "R", "INSSPH"), label(job, "R", "SPH"));
    EXPECT_EQ(label(job, "R", "INSCYL"), label(job, "R", "CYL"));
    EXPECT_EQ(label(job, "R", "INSAX"), label(job, "R", "AX"));
    EXPECT_EQ(label(job, "R", "INSADD"), label(job, "R", "ADD"));
    // The centre thickness is taken over from MINCTR once a lens is finished. The table further
    // down relies on this: where a lens fails or is skipped, its rows expect CTHICK to be nil
    // still.
    EXPECT_EQ(label(job, "R", "CTHICK"), label(job, "R", "MINCTR"));
    EXPECT_EQ(label(job, "L", "CTHICK"), "NIL") << "the job has no left lens";
  }
}

// One row of the branch table. Rows are filled by position, so the field order matters; a row that
// ends after labels leaves the incoming codes and the compensation at 0.
struct Case {
  const char* what;
  std::string ini;
  // An empty text names no lens: nothing is calculated and both codes are 0.
  const char* sides;
  // ZOR_R makes the right lens from INSSPH, INSCYL and INSAX instead of the prescription: -2.00
  // with -1.00 there, over a SPH of 0, gives curves of -8.0484 and -9.0484. The left lens keeps to
  // its prescription, just as ZOR_L leaves the right lens to its own.
  const char* mode;
  Labels right, left;
  std::vector<double> expected;
  std::vector<std::pair<const char*, const char*>> labels;  // "R.VQ_GBASEX" and its text
  double errorR = 0, errorL = 0, compR = 0;
};

void runCases(const std::vector<Case>& cases) {
  // The order of these two matters: cwd is destroyed first, while the directory it points to still
  // exists. iniFrom() needs cwd for its relative file name.
  orv::test::TempDir dir;
  orv::test::ScopedCwd cwd(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a new object because the call writes its codes back into it. A negative code
    // left over from one row would make the next row skip that lens.
    auto calc = std::make_shared<Test_LdsCalc>();
    calc->oCalcIni = iniFrom(dir, c.ini);
    calc->nErrorR = c.errorR;
    calc->nErrorL = c.errorL;
    calc->nGCrosXCompR = c.compR;
    const Value job = jobWith(c.sides, c.right, c.left);
    const std::vector<double> e = LDS_QUORVANE(Value(calc), job, c.mode, test::fileLog(dir.path(), 4));
    EXPECT_EQ(e, c.expected);
    // The codes must agree in both places, the returned pair and the object's members. This holds
    // for a lens that is not calculated as well: an incoming 5 on the right is still 5 after a job
    // for the left lens only.
    EXPECT_EQ((std::vector<double>{calc->nErrorR, calc->nErrorL}), c.expected);
    for (const auto& [where, text] : c.labels) {
      // The side is the first character and the label's name starts after the dot, so L.CTHICK
      // splits into L and CTHICK. The side must therefore be a single letter.
      const std::string w = where;
      EXPECT_EQ(label(job, w.substr(0, 1).c_str(), w.substr(2).c_str()), text) << where;
    }
  }
}

// Failure codes come in pairs, the left one 5 below the right: -1040 and -1045 for a missing index
// or front power, -1041 and -1046 where a curve has no solution, -1042 and -1047 for a back that
// is flat or convex. A failure on one side does not stop the other lens.
TEST(LdsSurface, BranchesSettingsAndPerSideCodes) {
  // The table's reference lens. Its powers are -2 and -1, so with 6.048387 from the front its
  // curves are -8.0484 and -7.0484.
  const Labels ordinary = lensWith({{"SPH", "-2.00"}, {"CYL", "+1.00"}, {"AX", "20"}});
  // No thickness: the back curve is the sphere less the front, 0 for a 6 D sphere.
  const Labels flat{{"FRNT", "6"}, {"MINCTR", "0"}, {"LIND", "1.5"}, {"SPH", "6"}};
  // Without thickness the back curve is 8 - 6 = +2. The edition JYV accepts a curve of exactly 0
  // but not this one, which needs BICONVEX=YES.
  const Labels convex{{"FRNT", "6"}, {"MINCTR", "0"}, {"LIND", "1.5"}, {"SPH", "8"}};
  const Labels toric = lensWith({{"VQ_SURFACE1", "TO"}, {"BACK", "-6.00"}, {"SPH", "-2"}, {"CYL", "1"}});
  // A front-toric lens is solved the other way round: a power of -1 over a back of -6 leaves 5 D
  // at the back vertex, and 5 / (1 + (0.002 / 1.5) * 5) = 4.9669 is the base curve, with the cross
  // curve one cylinder lower at 3.9669. Its denominator vanishes for BACK 3, SPH -2 and 300 mm,
  // where 1 + 0.2 * (-5) = 0. The spherical high-prism row starts with INSSPH at -1 and expects
  // NIL, so the old value has to be cleared and not just left unwritten.
  runCases({
      {"ordinary lens, right only",
       "",
       "R",
       "",
       ordinary,
       ordinary,
       {0, 0},
       {{"R.VQ_GBASEX", "-7.0484"}, {"R.VQ_GCROSX", "-8.0484"}, {"R.CTHICK", "2.0"}, {"L.VQ_GBASEX", "NIL"}}},
      {"front toric: the front curves, no checks and no total prism",
       "",
       "R",
       "",
       lensWith({{"VQ_SURFACE1", "TO"}, {"BACK", "-6.00"}, {"SPH", "-2"}, {"CYL", "1"}, {"FRNT", "0"}}),
       {},
       {0, 0},
       {{"R.VQ_GBASEX", "4.9669"},
        {"R.VQ_GCROSX", "3.9669"},
        {"R.INSSPH", "-2"},
        {"R.INSCYL", "1"},
        {"R.CTHICK", "2.0"},
        {"R.VQ_OPRVM", "NIL"}}},
      {"flat back fails", "", "L", "", {}, flat, {0, -1047}, {{"L.CTHICK", "NIL"}, {"L.VQ_GBASEX", "NIL"}}},
      {"flat back accepted by the edition JYV",
       "[CALCULATION]\r\nTYPE=JYV\r\n",
       "L",
       "",
       {},
       flat,
       {0, 0},
       {{"L.VQ_GBASEX", "0.0000"}, {"L.CTHICK", "0"}}},
      {"the edition read from the configuration section",
       "[CONFIGURATION]\r\nTYPE=JYV\r\n",
       "L",
       "",
       {},
       flat,
       {0, 0},
       {}},
      {"convex back fails for JYV too", "[CALCULATION]\r\nTYPE=JYV\r\n", "L", "", {}, convex, {0, -1047}, {}},
      {"a biconvex lens allowed",
       "[CALCULATION]\r\nBICONVEX=YES\r\n",
       "L",
       "",
       {},
       convex,
       {0, 0},
       {{"L.VQ_GBASEX", "2.0000"}}},
      {"cross-curve compensation of 10 percent",
       "",
       "R",
       "",
       ordinary,
       {},
       {0, 0},
       {{"R.VQ_GBASEX", "-7.0484"}, {"R.VQ_GCROSX", "-8.1484"}},
       0,
       0,
       10},
      {"left only: the right keeps its incoming warning",
       "",
       "L",
       "",
       ordinary,
       ordinary,
       {5, 0},
       {{"R.VQ_GBASEX", "NIL"}, {"L.VQ_GBASEX", "-7.0484"}},
       5,
       0},
      {"an incoming right error skips the right lens",
       "",
       "B",
       "",
       ordinary,
       ordinary,
       {-3, 0},
       {{"R.CTHICK", "NIL"}, {"L.CTHICK", "2.0"}},
       -3,
       0},
      {"no index on the left: the right is still calculated",
       "",
       "B",
       "",
       ordinary,
       {{"FRNT", "6"}, {"MINCTR", "2"}, {"SPH", "-2"}},
       {0, -1045},
       {{"R.CTHICK", "2.0"}, {"L.INSSPH", "-2"}, {"L.VQ_OPRVM", "0.00"}, {"L.CTHICK", "NIL"}}},
      {"inspection values as the power to make",
       "",
       "B",
       "ZOR_R",
       {{"FRNT", "6.00"},
        {"MINCTR", "2.0"},
        {"LIND", "1.5"},
        {"SPH", "0"},
        {"AX", "0"},
        {"INSSPH", "-2.00"},
        {"INSCYL", "-1.00"},
        {"INSAX", "90"}},
       ordinary,
       {0, 0},
       {{"R.VQ_GBASEX", "-8.0484"},
        {"R.VQ_GCROSX", "-9.0484"},
        {"R.AX", "90"},
        {"R.INSSPH", "-2.00"},
        {"L.VQ_GBASEX", "-7.0484"}}},
      {"the right's inspection values are not the left's power",
       "",
       "R",
       "ZOR_L",
       lensWith({{"SPH", "-2.00"}, {"CYL", "+1.00"}, {"INSSPH", "-5"}}),
       {},
       {0, 0},
       {{"R.VQ_GBASEX", "-7.0484"}, {"R.INSSPH", "-2.00"}}},
      // The thick-lens denominator 1 - (t / n) F1 vanishes (t n F1 is 2.25, not 1).
      {"front focused at the back vertex, right",
       "",
       "B",
       "",
       {{"FRNT", "6"}, {"MINCTR", "250"}, {"LIND", "1.5"}, {"SPH", "-2"}},
       ordinary,
       {-1041, 0},
       {{"R.CTHICK", "NIL"}, {"L.CTHICK", "2.0"}}},
      {"front focused at the back vertex, left",
       "",
       "B",
       "",
       ordinary,
       {{"FRNT", "6"}, {"MINCTR", "250"}, {"LIND", "1.5"}, {"SPH", "-2"}},
       {0, -1046},
       {}},
      {"front toric without an index",
       "",
       "R",
       "",
       {{"VQ_SURFACE1", "TO"}, {"BACK", "-6"}, {"SPH", "-2"}},
       {},
       {-1040, 0},
       {{"R.VQ_GBASEX", "NIL"}}},
      {"front toric whose thick-lens denominator vanishes",
       "",
       "L",
       "",
       {},
       {{"VQ_SURFACE1", "TO"}, {"BACK", "3"}, {"SPH", "-2"}, {"MINCTR", "300"}, {"LIND", "1.5"}},
       {0, -1046},
       {{"L.VQ_GBASEX", "NIL"}}},
      {"no front power", "", "R", "", {{"MINCTR", "2"}, {"LIND", "1.5"}, {"SPH", "-2"}}, {}, {-1040, 0}, {}},
      {"no side named",
       "",
       "",
       "",
       ordinary,
       ordinary,
       {0, 0},
       {{"R.VQ_GBASEX", "NIL"}, {"L.VQ_GBASEX", "NIL"}}},
      {"below the prism threshold",
       "[CALCULATION]\r\nHIGHPRVM=8\r\n",
       "R",
       "",
       lensWith({{"SPH", "-2"}, {"PRVM", "7.99"}}),
       {},
       {0, 0},
       {{"R.VQ_GBASEX", "-8.0484"}, {"R.INSSPH", "-2"}}},
      {"high prism, spherical",
       "[CALCULATION]\r\nHIGHPRVM=8\r\n",
       "R",
       "",
       lensWith({{"SPH", "-2"}, {"CYL", "0"}, {"PRVM", "10"}, {"PRVA", "270"}, {"INSSPH", "-1"}}),
       {},
       {0, 0},
       {{"R.VQ_GBASEX", "-7.4359"},
        {"R.VQ_GCROSX", "-7.8189"},
        {"R.INSSPH", "NIL"},
        {"R.INSADD", "NIL"},
        {"R.CTHICK", "2.0"}}},
      {"high prism, convex back: curves written, no centre thickness",
       "[CALCULATION]\r\nHIGHPRVM=8\r\n",
       "R",
       "",
       lensWith({{"SPH", "10"}, {"PRVM", "10"}}),
       {},
       {-1042, 0},
       {{"R.VQ_GBASEX", "3.2416"}, {"R.CTHICK", "NIL"}}},
      // The sagittal denominator S (1 - (t / n) F1) - F1 vanishes: a 6 D sphere without thickness.
      {"high prism, vanishing sagittal denominator",
       "[CALCULATION]\r\nHIGHPRVM=8\r\n",
       "R",
       "",
       {{"FRNT", "6"}, {"MINCTR", "0"}, {"LIND", "1.5"}, {"SPH", "6"}, {"PRVM", "10"}},
       {},
       {-1041, 0},
       {}},
      // An index of 1 bends nothing: no back radius gives the meridians.
      {"high prism, toric, index 1",
       "[CALCULATION]\r\nHIGHPRVM=8\r\n",
       "L",
       "",
       {},
       {{"FRNT", "6"}, {"MINCTR", "2"}, {"LIND", "1"}, {"SPH", "-2"}, {"CYL", "-1"}, {"PRVM", "10"}},
       {0, -1046},
       {{"L.CTHICK", "NIL"}}},
  });
}

// Recomputes both back curves independently of the calculation, for prisms that all exceed the
// threshold of 8. A purely spherical prescription still needs two different curves here, because
// light that meets the back surface obliquely is focused differently in the two fans.
TEST(LdsSurface, HighPrismSphereFollowsCoddington) {
  orv::test::TempDir dir;
  orv::test::ScopedCwd cwd(dir.path());
  auto calc = std::make_shared<Test_LdsCalc>();
  calc->oCalcIni = iniFrom(dir, "[CALCULATION]\r\nHIGHPRVM=8\r\n");
  const Value log = test::fileLog(dir.path(), 4);
  struct Row {
    double sph, prism;
  };
  for (const Row r : {Row{-2, 10}, Row{-6, 15}, Row{1, 25}}) {
    SCOPED_TRACE(r.prism);
    const Value job = jobWith("R",
                              lensWith({{"SPH", Value(platform::fixedText(r.sph, 2))},
                                        {"PRVM", Value(platform::fixedText(r.prism, 2))}}),
                              {});
    // One calculation object serves all rows, so a code left by one would enter the next.
    // Requiring zeros here stops the test before that can happen.
    ASSERT_EQ(LDS_QUORVANE(Value(calc), job, "", log), (std::vector<double>{0, 0}));
    // Refraction leaving the back: n sin(alpha) = sin(alpha + delta).
    const double n = 1.5, delta = std::atan(r.prism / 100);
    // Expanding sin(alpha + delta) in Snell's law and dividing by cos(alpha) leaves tan(alpha) =
    // sin(delta) / (n - cos(delta)). For 10 prism dioptres this is 0.0995 / 0.5050, or 11.1474
    // degrees.
    const double alpha = std::atan(std::sin(delta) / (n - std::cos(delta)));
    // The 6 D, 2 mm and index 1.5 repeat the values of kLens, so a change there has to be made
    // here too.
    const double q = 6 / (1 - (0.002 / n) * 6);
    // Coddington at the back surface, glass to air, object vergence q:
    // tangential cos^2(i') T = q cos^2(i) + K and sagittal S = q + K with
    // K = (cos i' - n cos i) / r; a surface of power (n - 1) / r is made.
    const double out = std::cos(alpha + delta), in = std::cos(alpha);
    const double kT = r.sph * out * out - q * in * in, kS = r.sph - q;
    // For the first row in is 0.9811 and out 0.9570, so the divisor is 0.5147; kT of -7.6541 and
    // kS of -8.0484 then give -7.4359 and -7.8189. Without prism the divisor is n - 1, which
    // cancels the factor above it and leaves the ordinary sphere less q.
    const double base = (n - 1) * kT / (n * in - out), cross = (n - 1) * kS / (n * in - out);
    const Value s = sideOf(job, "R");
    EXPECT_NEAR(labelNumber(s, "VQ_GBASEX"), base, 5e-5);
    EXPECT_NEAR(labelNumber(s, "VQ_GCROSX"), cross, 5e-5);
  }
  const std::vector<std::string> lines = test::logLines(log);
  // The three calls share one log and each adds a single line. The radii in the first are in
  // millimetres and follow from its curves: 500 / -7.4359 = -67.2414 and 500 / -7.8189 = -63.9474.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "4711: R - HIGHPRV SPH: Delta:     5.7106 | Alpha:    11.1474 | R2T:   -67.2414 | R2S:   "
            "-63.9474");
}

TEST(LdsSurface, HighPrismToricReducesToTheThickLensAndIgnoresTheCylinderForm) {
  orv::test::TempDir dir;
  orv::test::ScopedCwd cwd(dir.path());
  // Runs one prescription on the right side and joins the two curves and three inspection values
  // into one text, so that whole results can be compared at once. The threshold has to lie below
  // the row's prism, otherwise the ordinary branch would be tested: 0.005 goes with a prism of
  // 0.01, and 8 with 12.
  const auto run = [&](const char* threshold, Labels rx) {
    auto calc = std::make_shared<Test_LdsCalc>();
    calc->oCalcIni = iniFrom(dir, std::string("[CALCULATION]\r\nHIGHPRVM=") + threshold + "\r\n");
    rx.push_back({"PRVA", "0"});
    const Value job = jobWith("R", lensWith(std::move(rx)), {});
    EXPECT_EQ(LDS_QUORVANE(Value(calc), job, "", test::fileLog(dir.path(), 4)), (std::vector<double>{0, 0}));
    // The inspection labels belong to the comparison because a toric lens gets them written in
    // this branch, unlike the spherical high-prism lens in the table above, whose INSSPH ends as
    // nil.
    std::string out;
    for (const char* name : {"VQ_GBASEX", "VQ_GCROSX", "INSSPH", "INSCYL", "INSAX"})
      out += label(job, "R", name) + " ";
    return out;
  };
  // Both lists describe one lens: -3.00 with +1.00 at 120 turns into a sphere of -3 + 1 = -2, a
  // cylinder of -1 and an axis of 120 - 90 = 30. The inspection values are expected in this
  // minus-cylinder form whichever way the prescription was written.
  const Labels minus{{"SPH", "-2.00"}, {"CYL", "-1.00"}, {"AX", "30"}, {"PRVM", "0.01"}};
  const Labels plus{{"SPH", "-3.00"}, {"CYL", "+1.00"}, {"AX", "120"}, {"PRVM", "0.01"}};
  // A hundredth of a prism dioptre: the oblique terms vanish and the back
  // curves are those of the thick-lens relation, -2 and -3 less 6.048387.
  EXPECT_EQ(run("0.005", minus), "-8.0484 -9.0484 -2.00 -1.00 30.00 ");
  EXPECT_EQ(run("0.005", plus), "-8.0484 -9.0484 -2.00 -1.00 30.00 ");
  // At 12 prism dioptres the two forms of one prescription still agree.
  Labels minus12 = minus, plus12 = plus;
  // This replaces the prism only as long as PRVM is the last entry of both lists. run() adds PRVA
  // to its own copy, so the lists here are not disturbed.
  minus12.back().second = Value("12");
  plus12.back().second = Value("12");
  const std::string strong = run("8", minus12);
  EXPECT_EQ(run("8", plus12), strong);
  // Shows that the prism really takes effect at this strength; agreement between the two forms
  // alone would also hold if the oblique terms were dropped.
  EXPECT_NE(strong, "-8.0484 -9.0484 -2.00 -1.00 30.00 ") << strong;
  // An n or N would come from a value that is not a number, or from the NIL that label() gives for
  // a label never written.
  EXPECT_EQ(strong.find_first_of("nN*"), std::string::npos) << strong;
}

// Calls through the registry with two arguments, leaving out the mode and the log, and with an
// object that has no members for codes or compensation. The codes can then reach the caller only
// through the returned pair. The left lens lacks its index and fails with -1045, while the right
// one must still get its curve.
TEST(LdsSurface, ByNameWithoutErrorMembersOrSettings) {
  platform::FunctionRegistry registry;
  registerOpticsFunctions(registry);
  const Labels lens = lensWith({{"SPH", "-2.00"}, {"CYL", "+1.00"}});
  const Value job = jobWith("B", lens, {{"FRNT", "6"}, {"MINCTR", "2"}});
  const platform::EvalResult got =
      registry.call("LDS_QUORVANE", {Value(std::make_shared<Test_BareCalc>()), job});
  ASSERT_TRUE(got.ok()) << got.error;
  EXPECT_EQ(orv::test::shown(got.value), "{0,-1045}");
  EXPECT_EQ(label(job, "R", "VQ_GBASEX"), "-7.0484");
}

}  // namespace
}  // namespace orv::optics
