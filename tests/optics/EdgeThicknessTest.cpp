// Thickness along contours and at chosen points, on lenses whose thickness
// is known everywhere: a plano-parallel lens (two 100 mm spheres), the same
// with a wedge (thicker towards the base by r cos(angle - base) tan G), and
// lenses of two spheres, where the edge at radius r is the centre thickness
// less the front sag plus the back sag.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "optics/EdgeThickness.h"
#include "optics/Labels.h"
#include "optics/OpticsFunctions.h"
#include "optics/TestLens.h"
#include "optics/TestTables.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "support/TempDir.h"

namespace orv::optics {
namespace {

using test::Labels;
using test::sphereSag;
using test::Value;

constexpr double kDeg = std::numbers::pi / 180.0;

// Front 100 mm sphere; the back sphere from BACK at index 1.5.
Labels twoSpheres(double back, double ct = 2.0) {
  return {{"VQ_SURFACE1", "SP"},           {"VQ_FRNT", "100"}, {"VQ_SURFACE2", "TO"},
          {"BACK", labelText(back, 8, 4)}, {"LIND", "1.5"},    {"CTHICK", labelText(ct, 8, 4)}};
}
double edgeOf(double back, double ct, double r) { return ct - sphereSag(100, r) + sphereSag(500 / -back, r); }

// Plano-parallel, 2 mm, with a wedge of 1 degree at base `base`.
Labels wedge(double base) {
  Labels l = twoSpheres(-5);
  l.push_back({"VQ_GPRVM", "1"});
  l.push_back({"VQ_GPRVA", labelText(base, 3, 0)});
  return l;
}
double wedgeAt(double base, double angle, double r) {
  return 2.0 + r * std::cos((angle - base) * kDeg) * std::tan(kDeg);
}

// An ellipse of half-axes a (along 0 degrees) and b, a point every 10 degrees.
platform::Array ellipse(double a, double b) {
  platform::Array points;
  for (int i = 0; i < 36; ++i) {
    const double t = i * 10 * kDeg;
    points.push_back(test::point(i * 10.0, a * b / std::hypot(b * std::cos(t), a * std::sin(t))));
  }
  return points;
}

std::string label(const Value& record, const char* name) {
  const Value v = platform::getMember(record, name).value;
  return v.isText() ? v.text() : v.isNil() ? "NIL" : "?";
}

Value side(const Value& job, const char* s = "R") {
  return platform::getMember(job, "oSide" + std::string(s)).value;
}

TEST(EdgeThickness, ThinnestAndThickestWhereTheGeometryPutsThem) {
  struct Row {
    const char* what;
    double back;
    const char* thinA;
    double thinR;
    const char* thickA;
    double thickR;
  };
  const Row rows[] = {
      {"minus lens: thickest at the ends of the long axis, the first of the two", -8, "90", 15, "0", 25},
      {"plus lens: thinnest at the ends of the long axis, thickest nearest the centre", -3, "0", 25, "90",
       15},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Value job = test::jobWith(twoSpheres(r.back));
    const double thin = edgeOf(r.back, 2, r.thinR);
    EXPECT_NEAR(EVAL_EDGETHK({}, "S", job, "R", ellipse(25, 15), {}, {}, {}), thin, 1e-9);
    const Value s = side(job);
    EXPECT_EQ(label(s, "VQ_THNA"), r.thinA);
    EXPECT_EQ(label(s, "VQ_THNR"), labelText(r.thinR, 5, 2));
    EXPECT_EQ(label(s, "VQ_THNP"), labelText(thin, 6, 2));
    EXPECT_EQ(label(s, "VQ_THKA"), r.thickA);
    EXPECT_EQ(label(s, "VQ_THKR"), labelText(r.thickR, 5, 2));
    EXPECT_EQ(label(s, "VQ_THKP"), labelText(edgeOf(r.back, 2, r.thickR), 6, 2));
    EXPECT_EQ(label(s, "VQ_STHKI"), labelText(edgeOf(r.back, 2, 25), 10, 2));
    EXPECT_EQ(label(s, "VQ_STHKT"), labelText(edgeOf(r.back, 2, 15), 10, 2));
    // A shape symmetric about the centre weighs to the centre.
    EXPECT_EQ(label(s, "FCCGIN"), "0.00");
    EXPECT_EQ(label(s, "FCCGUP"), "0.00");
    const Value each = platform::getMember(s, "aSThk").value;
    ASSERT_EQ(each.array()->size(), 36u);
    EXPECT_NEAR((*each.array())[9].number(), edgeOf(r.back, 2, 15), 1e-9);  // the point at 90 degrees
  }
}

TEST(EdgeThickness, WedgeWeighsTheCentreTowardsTheBaseAndTheLeftLensSwapsItsSidePoints) {
  for (const char* s : {"R", "L"}) {
    SCOPED_TRACE(s);
    const Value job = test::jobWith(wedge(0), wedge(0));
    EVAL_EDGETHK({}, "S", job, s, ellipse(20, 20), {}, {}, {});
    const Value rec = side(job, s);
    const std::string at0 = labelText(wedgeAt(0, 0, 20), 10, 2),
                      at180 = labelText(wedgeAt(0, 180, 20), 10, 2);
    EXPECT_EQ(label(rec, "VQ_STHKI"), std::string(s) == "R" ? at0 : at180);
    EXPECT_EQ(label(rec, "VQ_STHKO"), std::string(s) == "R" ? at180 : at0);
    EXPECT_EQ(label(rec, "VQ_STHKB"), labelText(2.0, 10, 2));
    // On a circle of radius R the weighted centre lies at R^2 tan G / (2 t0).
    EXPECT_EQ(label(rec, "FCCGIN"), labelText(400 * std::tan(kDeg) / 4, 10, 2));
    EXPECT_EQ(label(rec, "VQ_THKA"), "0");
    EXPECT_EQ(label(rec, "VQ_THNA"), "180");
  }
}

TEST(EdgeThickness, ModesDiameterLimitAndFailures) {
  const double plus30 = edgeOf(-3, 2, 30), plus25 = edgeOf(-3, 2, 25);
  struct Row {
    const char* what;
    Labels extra;
    const char* mode;
    platform::Array contour;
    double result;
    const char* thnp;  // THNP for mode C, VQ_THNP for mode S
    const char* thnr;
    const char* thka;
    bool perPoint = false;
  };
  const std::string p30 = labelText(plus30, 6, 2), p25 = labelText(plus25, 6, 2);
  const Row rows[] = {
      {"empty diameter is no limit (it measured every point at the centre)",
       {},
       "C",
       ellipse(30, 30),
       plus30,
       p30.c_str(),
       "30.00",
       "0"},
      {"diameter 50 limits the radius, the label keeps the point's own",
       {{"DIA", "50"}},
       "C",
       ellipse(30, 30),
       plus25,
       p25.c_str(),
       "30.00",
       "0"},
      {"free-radius calculation ignores the diameter",
       {{"DIA", "50"}, {"VQ_XCALC", "KIW"}},
       "C",
       ellipse(30, 30),
       plus30,
       p30.c_str(),
       "30.00",
       "0"},
      {"crib within 0.1 mm: angle 0 and the first point's radius",
       {},
       "C",
       ellipse(30, 29.9),
       plus30,
       p30.c_str(),
       "30.00",
       "0"},
      {"empty crib", {}, "C", {}, 99, "99.00", "0.00", "0"},
      {"empty shape", {}, "S", {}, 99, "99.00", "0.00", "0", true},
      {"restricted calculation: no per-point thickness",
       {{"VQ_XCALC", "KIQ"}},
       "S",
       ellipse(30, 30),
       plus30,
       p30.c_str(),
       "30.00",
       "0"},
      {"shape point as a bare number is the centre", {}, "S", {Value(5.0)}, 2, "2.00", "0.00", "0", true},
      {"a circle of the check writes nothing", {}, "R", ellipse(30, 30), plus30, "NIL", "NIL", "NIL"},
      {"no front surface", {{"VQ_SURFACE1", "XX"}}, "S", ellipse(30, 30), -1020, "NIL", "NIL", "NIL", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Labels labels = twoSpheres(-3);
    for (const auto& l : r.extra) labels.push_back(l);
    const Value job = test::jobWith(labels);
    EXPECT_NEAR(EVAL_EDGETHK({}, r.mode, job, "R", r.contour, {}, {}, {}), r.result, 1e-9);
    const Value s = side(job);
    const std::string pre = std::string(r.mode) == "S" ? "VQ_" : "";
    EXPECT_EQ(label(s, (pre + "THNP").c_str()), r.thnp);
    EXPECT_EQ(label(s, (pre + "THNR").c_str()), r.thnr);
    EXPECT_EQ(label(s, (pre + "THKA").c_str()), r.thka);
    const Value each = platform::getMember(s, "aSThk").value;
    EXPECT_EQ(each.isArray(), r.perPoint);
    if (each.isArray()) {
      EXPECT_EQ(each.array()->size(), r.contour.size());
    }
    EXPECT_EQ(label(s, "FCCGIN"), r.perPoint && r.result > 0 && !r.contour.empty() ? "0.00" : "NIL");
  }
}

TEST(EdgeThickness, EveryPointInTheLogAtItsLevel) {
  orv::test::TempDir dir;
  const Value log = test::fileLog(dir.path(), 4);
  const Value job = test::jobWith(twoSpheres(-5));
  const platform::Array contour{test::point(0, 30), test::point(45, 30), test::point(450, 30)};
  EVAL_EDGETHK({}, "S", job, "R", contour, {}, {}, log);
  // Level 5 (the 45 degree point) stays out of a level-4 log; 450 counts as a side angle for the log only.
  EXPECT_EQ(test::logLines(log),
            (std::vector<std::string>{
                "4711: R - POS: 30.0/  0 | T1:   4.61 | T2:   4.61 | PT:  0.00 -> ET: 2.00",
                "4711: R - POS: 30.0/450 | T1:   4.61 | T2:   4.61 | PT:  0.00 -> ET: 2.00"}));
  EXPECT_EQ(label(side(job), "VQ_STHKT"), "NIL");
}

}  // namespace
}  // namespace orv::optics
