// Thickness at drill holes, along the prism base, at the segment, at the
// upper nasal point and at the reference points, on lenses whose thickness
// is known in closed form (see EdgeThicknessTest for the same lenses).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "config/IniObject.h"
#include "config/TIniFile.h"
#include "optics/Labels.h"
#include "optics/PointThickness.h"
#include "optics/TestLens.h"
#include "optics/TestTables.h"
#include "platform/runtime/Object.h"
#include "shape/geometry/DrillHoleText.h"
#include "support/TempDir.h"

namespace orv::optics {
namespace {

using test::Labels;
using test::sphereSag;
using test::Value;

constexpr double kDeg = std::numbers::pi / 180.0;

// The tested function gets the order as a Value and cannot know these local classes, so it reaches
// their members through the text names registered in staticClassInfo. Changing a registered name
// breaks that lookup although everything still compiles.
class Test_FormSide : public platform::Object {
  ORV_OBJECT(Test_FormSide)
 public:
  Value aDrillhole;
};
// Joins the two sources of holes: the records under oFormSide, and the text in cDrill, which
// counts only when there are no records.
class Test_DrillOrderSide : public platform::Object {
  ORV_OBJECT(Test_DrillOrderSide)
 public:
  Value oFormSide;
  std::string cDrill;
};
class Test_DrillOrder : public platform::Object {
  ORV_OBJECT(Test_DrillOrder)
 public:
  Value oSideR, oSideL;
};
// Stands for the list that can override the minimum thickness at drill holes. MINTHK_DRH returns
// drh and any other key returns empty text; an empty drh leaves the decision to the INI setting or
// the default.
class Test_MinThkList : public platform::Object {
  ORV_OBJECT(Test_MinThkList)
 public:
  std::string drh;
  Value getString(platform::CallArgs& a) { return Value(a[0].text() == "MINTHK_DRH" ? drh : std::string()); }
};

const platform::ClassInfo& Test_FormSide::staticClassInfo() {
  // The function-local static is built on the first call and then kept, so the returned reference
  // stays valid for every later lookup.
  static const platform::ClassInfo info = platform::ClassBuilder<Test_FormSide>("Test_FormSide")
                                              .member("aDrillhole", &Test_FormSide::aDrillhole)
                                              .build();
  return info;
}
const platform::ClassInfo& Test_DrillOrderSide::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_DrillOrderSide>("Test_DrillOrderSide")
                                              .member("oFormSide", &Test_DrillOrderSide::oFormSide)
                                              .member("cDrill", &Test_DrillOrderSide::cDrill)
                                              .build();
  return info;
}
const platform::ClassInfo& Test_DrillOrder::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_DrillOrder>("Test_DrillOrder")
                                              .member("oSideR", &Test_DrillOrder::oSideR)
                                              .member("oSideL", &Test_DrillOrder::oSideL)
                                              .build();
  return info;
}
const platform::ClassInfo& Test_MinThkList::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Test_MinThkList>("Test_MinThkList")
                                              .method("getString", &Test_MinThkList::getString)
                                              .build();
  return info;
}

// Plus lens: front 100 mm, back 166.7 mm, 2 mm at the centre.
const Labels kPlus{{"VQ_SURFACE1", "SP"}, {"VQ_FRNT", "100"}, {"VQ_SURFACE2", "TO"},
                   {"BACK", "-3"},        {"LIND", "1.5"},    {"CTHICK", "2"}};
// Centre thickness minus front sag plus back sag. The front curves more strongly, so the lens
// thins outwards: at 20 mm it is 2 - 2.02 + 1.20 = 1.18. That is why the farther of two holes is
// the thinner one.
double plusAt(double r) { return 2 - sphereSag(100, r) + sphereSag(500.0 / 3, r); }

// Plano-parallel 2 mm with a wedge of 1 degree, base `base`.
Labels wedge(const char* base, Labels extra = {}) {
  // -5 at index 1.5 is a back radius of 100 mm, equal to the front. The two sags cancel at every
  // radius, which leaves the wedge as the only change in thickness.
  Labels l{{"VQ_SURFACE1", "SP"}, {"VQ_FRNT", "100"}, {"VQ_SURFACE2", "TO"}, {"BACK", "-5"},
           {"LIND", "1.5"},       {"CTHICK", "2"},    {"VQ_GPRVM", "1"},     {"VQ_GPRVA", base}};
  for (const auto& e : extra) l.push_back(e);
  return l;
}
// Thickest towards the base and thinnest opposite it. With base 270, the point at 90 degrees and
// 30 mm gives 2 - 30 * tan(1 degree) = 1.4763.
double wedgeAt(double base, double angle, double r) {
  return 2.0 + r * std::cos((angle - base) * kDeg) * std::tan(kDeg);
}
// With the base at 0 the thickness changes along x only, so y adds nothing; it is accepted so that
// calls can name a full position.
double wedgeXY(double x, double y) { return 2.0 + x * std::tan(kDeg) + 0 * y; }  // base 0

// Points are evenly spaced by rising angle, every 10 degrees by default, and the first is not
// repeated at 360.
platform::Array circle(double r, int n = 36) {
  platform::Array points;
  for (int i = 0; i < n; ++i) points.push_back(test::point(i * 360.0 / n, r));
  return points;
}

// Keeps a missing label ("NIL") apart from one that holds something other than text ("?"), so a
// number stored in place of text fails the comparison.
std::string label(const Value& record, const char* name) {
  const Value v = platform::getMember(record, name).value;
  return v.isText() ? v.text() : v.isNil() ? "NIL" : "?";
}
Value side(const Value& job, const char* s) {
  return platform::getMember(job, "oSide" + std::string(s)).value;
}

// Start, end, two fixed values and the hole's own required thickness, where 0 means that it has
// none. An end of 0/0 marks a hole without an end: hole(20, 0, 0, 0, ...) is measured at 20 mm and
// not at the centre.
Value hole(double sx, double sy, double ex, double ey, double thickness) {
  return Value::newArray({sx, sy, ex, ey, 1.6, 0.0, thickness});
}

// Each row checks which hole EVAL_DRILLTHK picks as the thinnest, which thickness it requires
// there, and the position it writes into the VQ_DRILL1 labels. The result pair holds the required
// thickness first and the measured one second.
TEST(DrillHoleThickness, ThinnestHoleRequiredThicknessAndOffset) {
  struct Row {
    const char* what;
    platform::Array holes;
    const char* drillText = "";
    const char* side = "R";
    Labels extra{};
    const char* jobThickness = "";
    bool shaped = false, cto = false;
    const char* ini = "";
    const char* listValue = "";
    // Expected.
    double required;
    // 99 when there was no hole to measure.
    double found;
    // Position labels are expected in lens coordinates before any offset: a hole at 22 measured at
    // 20 still shows 22.00. "NIL" means that the label was not written.
    const char* x = "NIL";
    const char* y = "NIL";
  };
  // Must outlive the rows, because one of them keeps only the pointer from c_str().
  const std::string h0 = shape::geometry::encodeH0Drill({shape::geometry::makeHole(20, 0, 0, 0, 1.6, 0, 0)});
  // In the shaped rows the hole moves by FCOCIN - SBOCIN = 2, so 22 becomes 20 on the right and,
  // mirrored, 24 on the left. With segment labels present these are used instead: 22 - (-3) = 25
  // across and 4 in height, so the distance is hypot(25, 4). For the slot with equal ends both
  // distances are 12, so only the labels show that the start was taken.
  const Row rows[] = {
      {.what = "the farther hole is the thinner on a plus lens; its own thickness is required",
       .holes = {hole(20, 0, 0, 0, 1.8), hole(25, 5, 25, 5, 2.5)},
       .required = 1.8,
       .found = plusAt(std::hypot(25, 5)),
       .x = "25.00",
       .y = "5.00"},
      {.what = "the job's thickness wins",
       .holes = {hole(20, 0, 0, 0, 1.8)},
       .jobThickness = "2.2",
       .required = 2.2,
       .found = plusAt(20),
       .x = "20.00",
       .y = "0.00"},
      {.what = "a slot counts at its end nearer the centre",
       .holes = {hole(25, 0, 10, 0, 1.8)},
       .required = 1.8,
       .found = plusAt(10),
       .x = "10.00",
       .y = "0.00"},
      {.what = "a slot of equal ends counts at its start",
       .holes = {hole(0, 12, 12, 0, 1.8)},
       .required = 1.8,
       .found = plusAt(12),
       .x = "0.00",
       .y = "12.00"},
      {.what = "holes without a thickness take the setting",
       .holes = {hole(20, 0, 0, 0, 0)},
       .ini = "[CALCULATION]\r\nMINDRHTHK=1.4\r\n",
       .required = 1.4,
       .found = plusAt(20),
       .x = "20.00",
       .y = "0.00"},
      {.what = "the list's value replaces the setting",
       .holes = {hole(20, 0, 0, 0, 0)},
       .listValue = "2.0",
       .required = 2.0,
       .found = plusAt(20),
       .x = "20.00",
       .y = "0.00"},
      {.what = "no hole record: the default, nothing found", .holes = {}, .required = 1.6, .found = 99},
      {.what = "a hole without coordinates is at the centre",
       .holes = {Value::newArray()},
       .required = 1.6,
       .found = 2,
       .x = "0.00",
       .y = "0.00"},
      {.what = "the drill text when the shape has no records",
       .holes = {},
       .drillText = h0.c_str(),
       .required = 2.0,  // the thickness the text form gives its holes
       .found = plusAt(20)},
      {.what = "optical-centre offset of a shaped job",
       .holes = {hole(22, 0, 0, 0, 1.8)},
       .extra = {{"FCOCIN", "2"}, {"SBOCIN", "0"}},
       .shaped = true,
       .required = 1.8,
       .found = plusAt(20),
       .x = "22.00",
       .y = "0.00"},
      {.what = "segment offset first",
       .holes = {hole(22, 0, 0, 0, 1.8)},
       .extra = {{"FCOCIN", "2"},
                 {"SBOCIN", "0"},
                 {"FCSGIN", "-3"},
                 {"SBSGIN", "0"},
                 {"FCSGUP", "4"},
                 {"SBSGUP", "0"}},
       .shaped = true,
       .required = 1.8,
       .found = plusAt(std::hypot(25, 4)),
       .x = "22.00",
       .y = "0.00"},
      {.what = "left lens: the offset and the label's x mirrored",
       .holes = {hole(22, 0, 0, 0, 1.8)},
       .side = "L",
       .extra = {{"FCOCIN", "2"}, {"SBOCIN", "0"}},
       .shaped = true,
       .required = 1.8,
       .found = plusAt(24),
       .x = "-22.00",
       .y = "0.00"},
      {.what = "the CTO pass measures without offset",
       .holes = {hole(22, 0, 0, 0, 1.8)},
       .extra = {{"FCOCIN", "2"}, {"SBOCIN", "0"}},
       .shaped = true,
       .cto = true,
       .required = 1.8,
       .found = plusAt(22),
       .x = "22.00",
       .y = "0.00"},
  };
  orv::test::TempDir dir;
  // Lets the bare INI name below resolve inside the temporary directory. Being declared after
  // `dir`, it is destroyed before it.
  orv::test::ScopedCwd cwd(dir.path());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Written for every row, even when empty, so that MINDRHTHK from one row cannot carry over
    // into the next.
    dir.write("MARDUVIN.INI", r.ini);
    const Value calcIni = config::iniValue(std::make_shared<config::TIniFile>("MARDUVIN.INI"));
    Labels labels = kPlus;
    for (const auto& e : r.extra) labels.push_back(e);
    // Both sides get the same labels so that a row can choose either one. The job is new for each
    // row because the call writes its result labels into it.
    const Value job = test::jobWith(labels, labels);
    // The cast is unchecked and relies on jobWith creating a Test_Job; the two fields are set
    // directly because they belong to the job and not to a side's labels.
    auto& j = static_cast<test::Test_Job&>(*job.object());
    j.lForm = r.shaped;
    j.VQ_DRHTHK = Value(r.jobThickness);
    auto form = std::make_shared<Test_FormSide>();
    form->aDrillhole = Value::newArray(r.holes);
    auto orderSide = std::make_shared<Test_DrillOrderSide>();
    orderSide->oFormSide = Value(form);
    orderSide->cDrill = r.drillText;
    auto order = std::make_shared<Test_DrillOrder>();
    order->oSideR = order->oSideL = Value(orderSide);
    auto list = std::make_shared<Test_MinThkList>();
    list->drh = r.listValue;
    platform::Array pair;
    // The return value is only a status: 0 also when there was no hole, in which case the pair
    // tells the story.
    EXPECT_EQ(EVAL_DRILLTHK(calcIni, job, r.side, Value(order), {}, {}, Value(list), {}, pair, r.cto), 0);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_NEAR(pair[0].number(), r.required, 1e-12);
    EXPECT_NEAR(pair[1].number(), r.found, 0.01);
    // The row with drill text checks the pair only, not the labels.
    if (r.drillText[0] == 0) {
      EXPECT_EQ(label(side(job, r.side), "VQ_DRILL1_X"), r.x);
      EXPECT_EQ(label(side(job, r.side), "VQ_DRILL1_Y"), r.y);
      // The label holds the required thickness, not the measured one, and is missing exactly when
      // the position is.
      EXPECT_EQ(label(side(job, r.side), "VQ_DRILL1_THICK"),
                std::string(r.x) == "NIL" ? "NIL" : labelText(r.required, 10, 2));
    }
  }
}

// The left lens has an unknown front surface, so its first hole fails with -1020. The form has two
// holes, but the log shows a single line for the left side, which proves that the second was not
// tried.
TEST(DrillHoleThickness, EveryHoleLoggedAndAFailureEndsTheWalk) {
  orv::test::TempDir dir;
  const Value log = test::fileLog(dir.path(), 5);
  Labels broken = kPlus;
  // kPlus already contains VQ_SURFACE1, so this relies on the later entry for the same label
  // winning.
  broken.push_back({"VQ_SURFACE1", "XX"});
  const Value job = test::jobWith(kPlus, broken);
  auto form = std::make_shared<Test_FormSide>();
  form->aDrillhole = Value::newArray({hole(20, 0, 0, 0, 1.8), hole(0, 10, 0, 20, 1.8)});
  auto orderSide = std::make_shared<Test_DrillOrderSide>();
  orderSide->oFormSide = Value(form);
  auto order = std::make_shared<Test_DrillOrder>();
  order->oSideR = order->oSideL = Value(orderSide);
  platform::Array pair;
  EXPECT_EQ(EVAL_DRILLTHK({}, job, "R", Value(order), {}, {}, {}, log, pair, false), 0);
  // The 7s are markers: finding one unchanged shows that a failed call did not store its error
  // code as a thickness.
  platform::Array failedPair{Value(7.0), Value(7.0)};
  EXPECT_EQ(EVAL_DRILLTHK({}, job, "L", Value(order), {}, {}, {}, log, failedPair, false), -1020);
  EXPECT_EQ(failedPair[1].number(), 7.0);
  // Both calls share the log, so the lines follow call order. T1 and T2 are the front and back
  // sags, 2.02 and 1.20 at 20 mm. The slot from 0/10 to 0/20 is logged at 10 mm, its end nearer
  // the centre.
  EXPECT_EQ(
      test::logLines(log),
      (std::vector<std::string>{
          "4711: R - DRHPOS:  20.00/  0.00 | POS: 20.0/  0 | T1:   2.02 | T2:   1.20 | PT:  0.00 -> THK: " +
              labelText(plusAt(20), 5, 2),
          "4711: R - DRHPOS:   0.00/ 10.00 | POS: 10.0/ 90 | T1:   0.50 | T2:   0.30 | PT:  0.00 -> THK: " +
              labelText(plusAt(10), 5, 2),
          "4711: L - DRHPOS:  20.00/  0.00 | POS: 20.0/  0 | T1:   0.00 | T2:   0.00 | PT:  0.00 -> THK: "
          "-1020.00"}));
}

// The search walks outwards on the side opposite the base and keeps the smallest thickness,
// starting from MINCTR. The answer can therefore never exceed that minimum, even if no point was
// measured.
TEST(PrismBaseThickness, ThinnestAlongTheBaseLineCappedByTheMinimum) {
  struct Row {
    const char* what;
    const char* base;
    const char* minCtr;
    platform::Array contour;
    double expected;
  };
  const double thinAt30 = wedgeAt(270, 90, 30);
  // A minimum of 3 gives way to the measured 1.4763, while a minimum of 1 is already lower and
  // stays. On the 50 mm contour the walk ends at 40 mm with 2 - 40 * tan(1 degree) = 1.3018. An
  // empty minimum starts at 99, which is also what an empty contour returns.
  const Row rows[] = {
      {"the thin side, opposite the base, up to the contour", "270", "3", circle(30), thinAt30},
      {"empty minimum starts high (it showed 0 and raised the minimum)", "270", "", circle(30), thinAt30},
      {"the minimum caps the search", "270", "1", circle(30), 1},
      {"contour beyond 40 mm: 40 mm is the last step", "0", "3", circle(50), wedgeAt(0, 180, 40)},
      {"contour inside the first step: nothing measured", "270", "3", circle(2), 3},
      {"empty contour: the start value, nothing divided", "270", "", {}, 99},
      {"a base below 0 still finds its contour point", "-90", "3", circle(30), thinAt30},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Value job = test::jobWith(wedge(r.base, {{"MINCTR", r.minCtr}}));
    EXPECT_NEAR(EVAL_PRISMTHK({}, job, "R", r.contour, {}, {}), r.expected, 1e-9);
  }
  // A surface failure is returned as its code and is not replaced by the minimum of 3.
  const Value broken = test::jobWith({{"VQ_SURFACE1", "XX"}, {"MINCTR", "3"}});
  EXPECT_EQ(EVAL_PRISMTHK({}, broken, "R", circle(30), {}, {}), -1020);
}

// The segment point lies 11 mm from the centre at 283 degrees on the right and at its mirror
// image, 540 - 283 = 257, on the left. With base 0 the sides differ, 2.0432 against 1.9568, so a
// missing mirror would show.
TEST(SegmentAndNasalThickness, FixedPointAndFarthestUpperNasalPoint) {
  const Value job = test::jobWith(wedge("0"), wedge("0"));
  EXPECT_NEAR(EVAL_SEGTHK({}, job, "R", {}, {}), wedgeAt(0, 283, 11), 1e-12);
  EXPECT_NEAR(EVAL_SEGTHK({}, job, "L", {}, {}), wedgeAt(0, 257, 11), 1e-12);

  struct Row {
    const char* what;
    const char* side;
    platform::Array contour;
    double expected;
  };
  // In the first row 45 and 90 degrees are equally far out and the earlier point wins: 2.32 there
  // against 2.00 at 90. The walk stops at the first point past the quadrant, so the contour has to
  // be sorted by angle; in the third row the point at 45 comes after 100 and is not seen. Points
  // before the quadrant are merely skipped, as the left row shows with its point at 0.
  const Row rows[] = {
      {"right: the farthest point from 0 to 90",
       "R",
       {test::point(0, 20), test::point(45, 26), test::point(90, 26), test::point(135, 40)},
       wedgeAt(0, 45, 26)},
      {"left: from 90 to 180, 90 included",
       "L",
       {test::point(0, 40), test::point(90, 30), test::point(180, 25)},
       wedgeAt(0, 90, 30)},
      {"points past the first beyond the quadrant are not looked at",
       "R",
       {test::point(10, 20), test::point(100, 20), test::point(45, 35)},
       wedgeAt(0, 10, 20)},
      {"no point in the quadrant: the centre", "R", {test::point(200, 30)}, 2.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A new job for each row, so the VQ_NTHKP label checked below can only come from this call.
    const Value j = test::jobWith(wedge("0"), wedge("0"));
    EXPECT_NEAR(EVAL_NTHK({}, j, r.side, r.contour, {}, {}, {}), r.expected, 1e-12);
    EXPECT_EQ(label(side(j, r.side), "VQ_NTHKP"), labelText(r.expected, 6, 2));
  }
  // The preset "old" shows that a failure leaves the label as it was, neither cleared nor set to
  // the code.
  const Value broken = test::jobWith({{"VQ_SURFACE1", "XX"}, {"VQ_NTHKP", "old"}});
  EXPECT_EQ(EVAL_NTHK({}, broken, "R", circle(30), {}, {}, {}), -1020);
  EXPECT_EQ(label(side(broken, "R"), "VQ_NTHKP"), "old");
}

// GETREFERENCETHICKNESS returns only a status and writes its thicknesses as labels. An undisplaced
// point gets a copy of the CTHICK text, a displaced one a computed value with four decimals, so
// "2" in a row means copied and not calculated.
TEST(ReferenceThickness, CentreCopiesAndPointsAtTheDecentredCentres) {
  struct Row {
    const char* what;
    const char* side;
    Labels extra;
    bool shaped;
    // Expected labels; "CT" is the copy of CTHICK.
    std::string gthk, bthk, sthk, othk;
  };
  // Only x is needed because the wedge has its base at 0: x = 3 gives 2 + 3 * tan(1 degree) =
  // 2.0524.
  const auto t = [](double x) { return labelText(wedgeXY(x, 0), 8, 4); };
  // The inward values give three different positions, so a mix-up shows: the optical centre at 3,
  // the frame centre at 3 - (-1) = 4 and the block centre at 3 - 1 = 2. The left side uses the
  // same distances with a negative x.
  const Labels oc{{"SBOCIN", "3"}, {"SBOCUP", "1"},  {"BCOCIN", "1"},
                  {"BCOCUP", "1"}, {"FCOCIN", "-1"}, {"FCOCUP", "0"}};
  // VQ_CTO "01" counts as set and "2" does not, so neither the exact text nor merely being filled
  // decides. For a CTO lens the centre copy moves to VQ_STHK and VQ_BTHK becomes the computed one.
  const Row rows[] = {
      {"plain lens, decentred", "R", oc, false, "2", "2", "NIL", t(3)},
      {"left lens mirrors the optical centre", "L", oc, false, "2", "2", "NIL", t(-3)},
      {"shaped job: the frame centre", "R", oc, true, "2", "2", t(4), t(3)},
      {"shaped job, left", "L", oc, true, "2", "2", t(-4), t(-3)},
      {"CTO lens: the block centre, the frame centre as the centre", "R",
       [&] {
         Labels l = oc;
         l.push_back({"VQ_CTO", "01"});
         return l;
       }(),
       true, "2", t(2), "2", t(3)},
      {"CTO flag 2 is no CTO lens", "R",
       [&] {
         Labels l = oc;
         l.push_back({"VQ_CTO", "2"});
         return l;
       }(),
       false, "2", "2", "NIL", t(3)},
      {"centred: copies without a computation", "R", {}, false, "2", "2", "NIL", "2"},
      {"only horizontal: on the axis", "R", {{"SBOCIN", "3"}}, false, "2", "2", "NIL", t(3)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Value job = test::jobWith(wedge("0", r.extra), wedge("0", r.extra));
    static_cast<test::Test_Job&>(*job.object()).lForm = r.shaped;
    EXPECT_EQ(GETREFERENCETHICKNESS({}, job, r.side, {}, {}), 0);
    const Value s = side(job, r.side);
    EXPECT_EQ(label(s, "GTHK"), r.gthk);
    EXPECT_EQ(label(s, "VQ_BTHK"), r.bthk);
    EXPECT_EQ(label(s, "VQ_STHK"), r.sthk);
    EXPECT_EQ(label(s, "OTHK"), r.othk);
    // After a successful call the inspection thickness equals OTHK, whether that was copied or
    // computed.
    EXPECT_EQ(label(s, "INSCTHK"), r.othk);
  }
  // A failing point leaves what was cleared before it, and no inspection thickness.
  const Value broken =
      test::jobWith({{"VQ_SURFACE1", "XX"}, {"CTHICK", "2"}, {"SBOCIN", "3"}, {"VQ_CTO", "1"}});
  // The CTO flag makes the block centre a computed point, and this is the one that fails. VQ_BTHK
  // is left empty, while the copy in VQ_STHK has already been written.
  EXPECT_EQ(GETREFERENCETHICKNESS({}, broken, "R", {}, {}), -1020);
  EXPECT_EQ(label(side(broken, "R"), "VQ_BTHK"), "NIL");
  EXPECT_EQ(label(side(broken, "R"), "VQ_STHK"), "2");
  EXPECT_EQ(label(side(broken, "R"), "INSCTHK"), "NIL");
}

}  // namespace
}  // namespace orv::optics
