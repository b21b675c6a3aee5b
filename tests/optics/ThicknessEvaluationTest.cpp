// The thickness list and its check on lenses whose thickness is known in
// closed form: a 100 mm front sphere on a spherical back, so that the edge
// at radius r is CTHICK - sag(100, r) + sag(back, r) and every expected
// violation is a matter of geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "config/IniObject.h"
#include "config/TIniFile.h"
#include "optics/EdgeThickness.h"
#include "optics/Labels.h"
#include "optics/OpticsFunctions.h"
#include "optics/TestLens.h"
#include "optics/TestTables.h"
#include "optics/Thickness.h"
#include "optics/ThicknessEvaluation.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/TempDir.h"

namespace orv::optics {
namespace {

using test::sphereSag;
using test::Value;

// Settings go in through oCalcIni and the master fields, and the error code for a side comes back
// in nErrorR or nErrorL.
class Test_Calc : public platform::Object {
  ORV_OBJECT(Test_Calc)
 public:
  Value oCalcIni, oMinThkList;
  std::string cLDSSection{"LDS"}, cETMaster, cETMasterCTO, cXCalc;
  double nErrorR = 0, nErrorL = 0;
};

class Test_Log : public platform::Object {
  ORV_OBJECT(Test_Log)
 public:
  std::vector<std::pair<std::string, int>> lines;
  Value write(platform::CallArgs& a) {
    lines.emplace_back(a[0].text(), static_cast<int>(a[1].number()));
    return {};
  }
};

class Test_EvalOrderSide : public platform::Object {
  ORV_OBJECT(Test_EvalOrderSide)
 public:
  double nMinCtr = 0, nMinEdg = 0;
  std::string cDrill;
};

class Test_EvalOrder : public platform::Object {
  ORV_OBJECT(Test_EvalOrder)
 public:
  Value oSideR, oSideL;
  bool lForm = false;
};

const platform::ClassInfo& Test_Calc::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_Calc>("Test_Calc")
                                              .member("oCalcIni", &Test_Calc::oCalcIni)
                                              .member("oMinThkList", &Test_Calc::oMinThkList)
                                              .member("cLDSSection", &Test_Calc::cLDSSection)
                                              .member("cETMaster", &Test_Calc::cETMaster)
                                              .member("cETMasterCTO", &Test_Calc::cETMasterCTO)
                                              .member("cXCalc", &Test_Calc::cXCalc)
                                              .member("nErrorR", &Test_Calc::nErrorR)
                                              .member("nErrorL", &Test_Calc::nErrorL)
                                              .build();
  return info;
}
const platform::ClassInfo& Test_Log::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<Test_Log>("Test_Log").method("write", &Test_Log::write).build();
  return info;
}
const platform::ClassInfo& Test_EvalOrderSide::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_EvalOrderSide>("Test_EvalOrderSide")
                                              .member("nMinCtr", &Test_EvalOrderSide::nMinCtr)
                                              .member("nMinEdg", &Test_EvalOrderSide::nMinEdg)
                                              .member("cDrill", &Test_EvalOrderSide::cDrill)
                                              .build();
  return info;
}
const platform::ClassInfo& Test_EvalOrder::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_EvalOrder>("Test_EvalOrder")
                                              .member("oSideR", &Test_EvalOrder::oSideR)
                                              .member("oSideL", &Test_EvalOrder::oSideL)
                                              .member("lForm", &Test_EvalOrder::lForm)
                                              .build();
  return info;
}

// Radius in mm from index and power: 1000 * (1.5 - 1) / 3 = 166.667. With it a centre of 2.5 gives
// an edge of 2.5 - 4.606 + 2.722 = 0.616 at radius 30 and 1.210 at radius 25, the figures the
// cases below build on.
constexpr double kBackRadius = 1000 * 0.5 / 3;  // BACK -3 at index 1.5
// Edge thickness of the lens at radius r for centre thickness ct.
double edgeAt(double ct, double r) { return ct - sphereSag(100, r) + sphereSag(kBackRadius, r); }

// CTHICK and MINCTR start equal, so the centre meets its own minimum. VQ_FRNT, BACK and LIND have
// to agree with edgeAt(), which has the two radii built in.
const test::Labels kPlusLens{{"VQ_SURFACE1", "SP"}, {"VQ_FRNT", "100"}, {"VQ_SURFACE2", "TO"}, {"BACK", "-3"},
                             {"LIND", "1.5"},       {"CTHICK", "2.5"},  {"MINCTR", "2.5"}};

// Gives 36 points of {angle, radius}. On a rotationally symmetric lens they share one edge
// thickness, so it doesn't matter which of them is found as the thinnest.
platform::Array circleOf(double radius) {
  platform::Array points;
  for (int a = 0; a < 360; a += 10) points.push_back(Value::newArray({static_cast<double>(a), radius}));
  return points;
}

// The defaults describe a lens whose crib edge, 0.616, is 0.384 short of minET 1.0, with no shape,
// no ordered minimums and correction allowed. Designated initializers need the fields in this
// order. The const char* fields are plain pointers, so the strings behind them have to outlive the
// case.
struct Case {
  const char* what;
  std::string ini{};
  test::Labels extra{};
  const char* side = "R";
  double shapeRadius = 0;  // 0: no shape
  double minCT = 2.5, minET = 1.0, minETShape = 1.0;
  double orderMinCtr = 0, orderMinEdg = 0;
  const char* xcalc = "";
  bool jobShape = false;
  double pass = 1;
  bool adjust = true, firstStage = false;
  bool edgeFails = false;
  bool cto = false;
  const char* ctoMaster = "";
  Value rings{};
  // Expected.
  double result = 0;
  double error = 0;
  const char* types = "CT ET";
  const char* minCtr = "2.5";
  // The text tells more than the number: 2.50 instead of 2.5 shows that the evaluation has written
  // the centre again.
  const char* cthick = "2.5";
};

class ThicknessEvaluationTest : public ::testing::Test {
 protected:
  struct Run {
    double result;
    std::vector<ThicknessEntry> list;
    std::shared_ptr<Test_Calc> calc;
    std::shared_ptr<Test_Log> log;
    Value vcaSide;
  };

  // Runs evaluateThickness() once for a case and hands back its result with the objects it wrote
  // to. Edges go through the real EVAL_EDGETHK, while holes, prism and segment are answered by
  // stubs, so the list depends on geometry and settings the case controls.
  Run run(const Case& c) {
    dir_.write("MARDUVIN.INI", c.ini);
    dir_.write("LDS.INI", "[LDS]\r\nPRVMODE=SURFACE\r\n");
    test::Labels labels = kPlusLens;
    for (const auto& l : c.extra) labels.push_back(l);
    const Value job = test::jobWith(labels, labels);
    static_cast<test::Test_Job&>(*job.object()).lForm = c.jobShape;
    auto calc = std::make_shared<Test_Calc>();
    calc->oCalcIni = config::iniValue(std::make_shared<config::TIniFile>("MARDUVIN.INI"));
    calc->cXCalc = c.xcalc;
    calc->cETMasterCTO = c.ctoMaster;
    auto log = std::make_shared<Test_Log>();
    auto orderSide = std::make_shared<Test_EvalOrderSide>();
    orderSide->nMinCtr = c.orderMinCtr;
    orderSide->nMinEdg = c.orderMinEdg;
    auto order = std::make_shared<Test_EvalOrder>();
    // Both sides share one object, so an ordered minimum counts for whichever side the case
    // evaluates.
    order->oSideR = order->oSideL = Value(orderSide);

    ThicknessEvaluation e;
    e.vca = job;
    e.order = Value(order);
    e.side = c.side;
    e.crib = circleOf(30);
    // A radius of 0 leaves e.shape empty, which stands for a job without a shape and yields no EDG
    // entry.
    if (c.shapeRadius > 0) e.shape = circleOf(c.shapeRadius);
    e.minCT = c.minCT;
    e.minET = c.minET;
    e.minETShape = c.minETShape;
    e.tolerance = 0.01;
    e.log = Value(log);
    e.calc = Value(calc);
    e.pass = c.pass;
    e.adjust = c.adjust;
    e.firstStage = c.firstStage;
    e.cto = c.cto;

    const Value side = sideRecord(job, c.side);
    // The lambdas refer to c and job by reference; that holds because the probes don't outlive
    // this function.
    ThicknessProbes p;
    p.edge = [&](std::string_view mode, const platform::Array& contour) {
      // Fails the crib contour only; mode C is the one whose result becomes the ET entry.
      if (c.edgeFails && mode == "C") return -1021.0;
      return EVAL_EDGETHK({}, mode, job, c.side, contour, {}, {}, {});
    };
    // In these tests -1000 from a probe means that there is nothing to measure, and no entry joins
    // the list.
    p.drill = [](platform::Array&) { return -1000.0; };
    p.prism = [] { return -1000.0; };
    p.segment = [] { return -1000.0; };
    p.rings = [&c] { return c.rings; };
    std::string master;
    Run r{0, {}, calc, log, side};
    r.result = evaluateThickness(e, p, master, &r.list);
    return r;
  }

  static std::string types(const std::vector<ThicknessEntry>& list) {
    std::string s;
    for (const ThicknessEntry& t : list) s += (s.empty() ? "" : " ") + t.type;
    return s;
  }

  orv::test::TempDir dir_;
  orv::test::ScopedCwd cwd_{dir_.path()};
};

TEST_F(ThicknessEvaluationTest, ListCodesAndCorrectedMinimum) {
  const double et = edgeAt(2.5, 30);  // about 0.616 at the crib
  const double edg = edgeAt(2.5, 25);
  // Thickness added at the centre is added at the edge too, so the minimum moves by the whole
  // shortfall: 2.5 + (1.0 - 0.616) = 2.884. The sum of both grows twice as fast, so half is
  // enough: 0.62 + 2.5 = 3.12 is 0.48 below 3.6, and the minimum becomes 2.74.
  const std::string correction = labelText(2.5 + (1.0 - et), 8, 4);
  // The sum takes the edge as recorded in THNP, with two decimals.
  const std::string sumCorrection = labelText(2.5 + (3.6 - (std::round(et * 100) / 100 + 2.5)) / 2, 8, 4);
  // With an ordered centre the minimum isn't moved; a code is reported instead, positive for a
  // warning and negative for an error. The largest shortfall decides: in the error case the crib
  // lacks 0.3 and the shape 0.5, so -1203 is about the shape edge. In the first too-thick case
  // centre and edge both have 0.5 to spare, and the minimum drops from 2.5 to 2.0. The two
  // correction strings are named locals because the cases point into them.
  const Case cases[] = {
      {.what = "crib edge too thin: the minimum moves by the shortfall",
       .result = 1,
       .minCtr = correction.c_str()},
      {.what = "no correction when not allowed", .adjust = false},
      {.what = "first stage: nothing is checked", .firstStage = true},
      {.what = "ordered centre, centre met, crib edge short: a warning",
       .minET = et + 0.3,
       .orderMinCtr = 2.5,
       .error = 1202},
      {.what = "ordered centre as error, shape edge shortest: the error ends the evaluation",
       .ini = "[CALCULATION]\r\nCT_VIOLATION=ERROR\r\n",
       .shapeRadius = 25,
       .minET = et + 0.3,
       .minETShape = edg + 0.5,
       .orderMinCtr = 2.5,
       .error = -1203,
       .types = "CT ET EDG"},
      {.what = "too thick: the minimum drops",
       .minCT = 2.0,
       .minET = et - 0.5,
       .result = 1,
       .minCtr = "2.0000"},
      {.what = "too thick in a late pass of an outside calculation: no more passes",
       .minCT = 2.0,
       .minET = et - 0.5,
       .xcalc = "XAJ",
       .pass = 3},
      {.what = "outside calculation at its limit: the centre patched, a pass for a shaped job",
       .minET = et,
       .xcalc = "XAJ",
       .jobShape = true,
       .result = 1,
       .cthick = "2.50"},
      {.what = "centre plus edge: half the shortfall",
       .extra = {{"VQ_MINSUM", "3.6"}},
       .minET = 0.5,
       .result = 1,
       .types = "CT ET SUM",
       .minCtr = sumCorrection.c_str()},
      {.what = "sum range with one number keeps the default upper bound",
       .ini = "[THICKNESS]\r\nMINSUM=-5\r\n",
       .extra = {{"VQ_MINSUM", "3.6"}},
       .minET = 0.5,
       .result = 1,
       .types = "CT ET SUM",
       .minCtr = sumCorrection.c_str()},
      {.what = "sum outside the range",
       .ini = "[THICKNESS]\r\nMINSUM=1;5\r\n",
       .extra = {{"VQ_MINSUM", "3.6"}},
       .minET = 0.5},
      {.what = "ring check without a ring list", .ini = "[RING]\r\nCHECKTHICKNESS=YES\r\n", .minET = 0.5},
      {.what = "ring check on the last ring",
       .ini = "[RING]\r\nCHECKTHICKNESS=YES\r\n",
       .minET = 0.5,
       .rings = Value::newArray({Value::newArray({"40"}), Value::newArray({"50"})}),
       .types = "CT ET RNG"},
      {.what = "optical zone inside the crib",
       .extra = {{"VQ_DIA2", "40"}, {"DIA", "70"}, {"CRIB", "60"}},
       .minET = 0.5,
       .types = "CT ET OPT"},
      {.what = "no front surface on the left lens",
       .extra = {{"VQ_SURFACE1", "XX"}},
       .side = "L",
       .result = -1020,
       .error = -1020,
       .types = "",
       .minCtr = "2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Run r = run(c);
    EXPECT_NEAR(r.result, c.result, 1e-12);
    EXPECT_EQ(std::string(c.side) == "L" ? r.calc->nErrorL : r.calc->nErrorR, c.error);
    // After the failure -1020 the list is expected to be empty, so even the centre entry must be
    // missing.
    EXPECT_EQ(types(r.list), c.types);
    EXPECT_EQ(platform::getMember(r.vcaSide, "MINCTR").value.text(), c.minCtr);
    EXPECT_EQ(platform::getMember(r.vcaSide, "CTHICK").value.text(), c.cthick);
  }
}

TEST_F(ThicknessEvaluationTest, SkipRulesLeaveEdgeEntriesOutOfTheLargestShortfall) {
  // The entries the check counts are the ones it logs.
  const auto counted = [this](const Case& c) {
    std::string out;
    const Run r = run(c);
    // A line such as "4711: R - aThk[2]:  ET: S: ..." is cut to the three characters after "]: ",
    // which gives " ET" and, trimmed, ET; EDG fills all three places. Lines without aThk[, such as
    // the one naming the masters, are passed over.
    for (const auto& [text, level] : r.log->lines)
      if (const size_t at = text.find("]: "); text.find("aThk[") != std::string::npos)
        out += (out.empty() ? "" : " ") + platform::allTrim(text.substr(at + 3, 3));
    return out;
  };
  struct Row {
    Case c;
    const char* counted;
  };
  // With a shape and crib master both edges count. Shape master drops ET, unless
  // ET_VIOLATION=AUTOINCREASE brings it back. An ordered centre drops both edges, unless
  // CT_VIOLATION=AUTOINCREASE is set. For a CTO lens the CTO master decides: left empty it acts as
  // SHAPE, so ET drops out although the general master is CRIB.
  const Row rows[] = {
      {{.what = "no shape, nothing ordered"}, "CT ET"},
      {{.what = "shape, crib master", .shapeRadius = 25}, "CT ET EDG"},
      {{.what = "shape, shape master", .ini = "[CALCULATION]\r\nET_MASTER=SHAPE\r\n", .shapeRadius = 25},
       "CT EDG"},
      {{.what = "edge mode that raises the centre",
        .ini = "[CALCULATION]\r\nET_MASTER=SHAPE\r\nET_VIOLATION=AUTOINCREASE\r\n",
        .shapeRadius = 25},
       "CT ET EDG"},
      {{.what = "ordered centre", .shapeRadius = 25, .orderMinCtr = 2.5}, "CT"},
      {{.what = "ordered centre raised automatically",
        .ini = "[CALCULATION]\r\nCT_VIOLATION=AUTOINCREASE\r\n",
        .shapeRadius = 25,
        .orderMinCtr = 2.5},
       "CT ET EDG"},
      {{.what = "edition YAX leaves the shape edge out",
        .ini = "[MARDUVIN]\r\nTYPE=YAX\r\n",
        .shapeRadius = 25},
       "CT ET"},
      {{.what = "ordered edge, crib master", .shapeRadius = 25, .orderMinEdg = 1.0}, "CT ET EDG"},
      {{.what = "ordered edge, shape master",
        .ini = "[CALCULATION]\r\nET_MASTER=SHAPE\r\n",
        .shapeRadius = 25,
        .orderMinEdg = 1.0},
       "CT EDG"},
      {{.what = "CTO lens, CTO master shape", .shapeRadius = 25, .cto = true}, "CT EDG"},
      {{.what = "CTO lens, CTO master crib from the calculation",
        .shapeRadius = 25,
        .cto = true,
        .ctoMaster = "CRIB"},
       "CT ET EDG"},
  };
  for (const Row& r : rows) EXPECT_EQ(counted(r.c), r.counted) << r.c.what;
}

TEST_F(ThicknessEvaluationTest, SecondPassAfterTheCorrectionMeetsTheMinimum) {
  Case c{.what = "first pass"};
  Run first = run(c);
  // Without a correction MINCTR would still hold 2.5, and the second run would only repeat the
  // first.
  ASSERT_EQ(first.result, 1);
  // The next calculation pass makes the lens as thick as the corrected minimum.
  const std::string corrected = platform::getMember(first.vcaSide, "MINCTR").value.text();
  // These repeat labels of kPlusLens and count on the later entry winning. CTHICK and MINCTR move
  // together, so the centre again meets its minimum exactly.
  c.extra = {{"CTHICK", corrected}, {"MINCTR", corrected}};
  const Run second = run(c);
  EXPECT_EQ(second.result, 0);
  // The minimum 2.883848 is stored as 2.8838, so the edge comes to 0.99995 rather than 1.0; the
  // tolerance of 0.01 takes up that rounding.
  EXPECT_GE(second.list[1].actual, 1.0 - 0.01);
}

TEST_F(ThicknessEvaluationTest, LogLinesAndAFailedEdgeThatPassesWithItsFallback) {
  const Run r = run({.what = "log"});
  ASSERT_GE(r.log->lines.size(), 3u);
  EXPECT_EQ(r.log->lines[0].first, "4711: R - ET_MASTER: CRIB | ET_MASTER CTO: SHAPE");
  // DIFF is required minus actual, so a shortage shows as a positive number, here 1.000 - 0.616 =
  // 0.384.
  EXPECT_EQ(r.log->lines[2].first,
            "4711: R - aThk[2]:  ET: S: 1.000 | A: " + labelText(edgeAt(2.5, 30), 6, 3) +
                " | DIFF: " + labelText(1.0 - edgeAt(2.5, 30), 6, 3));

  // A failing crib probe doesn't end the evaluation: the entry gets 99, far above minET 1.0, and
  // so counts as met. The cause, -1021, has to appear in the log at level 1, and THNR still gets
  // the crib radius.
  const Run failed = run({.what = "failed crib edge", .edgeFails = true});
  EXPECT_EQ(failed.list[1].actual, 99);
  EXPECT_EQ(platform::getMember(failed.vcaSide, "THNP").value.text(), "99");
  EXPECT_EQ(platform::getMember(failed.vcaSide, "THNR").value.text(), "30.00");
  bool logged = false;
  for (const auto& [text, level] : failed.log->lines)
    logged |= level == 1 && text.find("-1021") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace orv::optics

namespace orv::optics {
namespace {

class Test_EvalFormSide : public platform::Object {
  ORV_OBJECT(Test_EvalFormSide)
 public:
  Value aDrillhole;
};
const platform::ClassInfo& Test_EvalFormSide::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_EvalFormSide>("Test_EvalFormSide")
                                              .member("aDrillhole", &Test_EvalFormSide::aDrillhole)
                                              .build();
  return info;
}
// Differs from Test_EvalOrderSide by the oFormSide link, through which the holes are reached; the
// test below runs the registered hole evaluation instead of a stub.
class Test_HoleOrderSide : public platform::Object {
  ORV_OBJECT(Test_HoleOrderSide)
 public:
  Value oFormSide;
  double nMinCtr = 0, nMinEdg = 0;
};
const platform::ClassInfo& Test_HoleOrderSide::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_HoleOrderSide>("Test_HoleOrderSide")
                                              .member("oFormSide", &Test_HoleOrderSide::oFormSide)
                                              .member("nMinCtr", &Test_HoleOrderSide::nMinCtr)
                                              .member("nMinEdg", &Test_HoleOrderSide::nMinEdg)
                                              .build();
  return info;
}

// The list through the evaluations registered by name, as the program runs it.
TEST_F(ThicknessEvaluationTest, ListFromTheEvaluationsByName) {
  // probesByName() depends on the evaluations being registered, so this has to come before the
  // evaluation.
  registerOpticsFunctions(platform::functions());
  dir_.write("MARDUVIN.INI", "");
  test::Labels labels = kPlusLens;
  labels.push_back({"VQ_LENSGROUP", "BI"});
  labels.push_back({"SDEPTH", "5"});
  const Value job = test::jobWith(labels, labels);
  auto form = std::make_shared<Test_EvalFormSide>();
  // The hole sits at x 20, y 0, so its edge is the one at radius 20, about 1.684. The last number,
  // 1.8, is the thickness it asks for and comes back as required in the DRH entry.
  form->aDrillhole = Value::newArray({Value::newArray({20.0, 0.0, 0.0, 0.0, 1.6, 0.0, 1.8})});
  auto orderSide = std::make_shared<Test_HoleOrderSide>();
  orderSide->oFormSide = Value(form);
  auto order = std::make_shared<Test_EvalOrder>();
  order->oSideR = order->oSideL = Value(orderSide);
  auto calc = std::make_shared<Test_Calc>();
  calc->oCalcIni = config::iniValue(std::make_shared<config::TIniFile>("MARDUVIN.INI"));
  ThicknessEvaluation e;
  e.vca = job;
  e.order = Value(order);
  e.crib = circleOf(30);
  e.shape = circleOf(25);
  e.minCT = 2.5;
  e.minET = e.minETShape = 0.5;
  e.tolerance = 0.01;
  e.calc = Value(calc);
  std::string master;
  std::vector<ThicknessEntry> list;
  evaluateThickness(e, probesByName(e), master, &list);
  // Stops here on a wrong list, since the fixed positions below would otherwise read another entry
  // or run past the end.
  ASSERT_EQ(types(list), "CT ET EDG DRH SEG");
  EXPECT_NEAR(list[1].actual, edgeAt(2.5, 30), 1e-9);
  EXPECT_NEAR(list[2].actual, edgeAt(2.5, 25), 1e-9);
  EXPECT_NEAR(list[3].required, 1.8, 1e-12);
  EXPECT_NEAR(list[3].actual, edgeAt(2.5, 20), 1e-9);
  EXPECT_NEAR(list[4].actual, edgeAt(2.5, 11), 1e-9);
  const Value side = sideRecord(job, "R");
  // THNP takes the crib edge and VQ_THNP the shape edge, each with two decimals: 0.62 and 1.21.
  EXPECT_EQ(platform::getMember(side, "THNP").value.text(), labelText(edgeAt(2.5, 30), 6, 2));
  EXPECT_EQ(platform::getMember(side, "VQ_THNP").value.text(), labelText(edgeAt(2.5, 25), 6, 2));
}

}  // namespace
}  // namespace orv::optics
