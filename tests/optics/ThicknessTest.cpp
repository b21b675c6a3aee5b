/*
 * Runs LTHICK on jobs built from labels and compares the result with centre thickness minus front
 * sag plus back sag minus the wedge term, the three parts it leaves in the sags array. The basic
 * lens, shell, has equal radii in front and back, so the sags cancel and a test that changes a few
 * labels through with sees just their effect. Failures come back as negative codes in place of a
 * thickness. The last test takes the same lens through readLens and lensThickness and expects the
 * same numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "optics/LensDescription.h"
#include "optics/TestLens.h"
#include "optics/Thickness.h"

namespace orv::optics {
namespace {

using test::Labels;
using test::point;
using test::Value;

// Sag of a sphere at distance 30: r - sqrt(r² - 30²). For r = 100 that is 100 - 95.394.
constexpr double kSag100At30 = 4.606079858305435;
// The same for r = 500 / 7, about 71.43 mm, the radius of a -7 D surface at index 1.5.
constexpr double kSag71At30 = 6.605421116923267;

// Centre thickness 2, spherical front of radius 100, back of -5 D on both meridians at n 1.5 (radius 100).
Labels shell() {
  return {{"CTHICK", "2.0"},   {"VQ_FRNT", "100"},  {"VQ_SURFACE1", "SP"}, {"VQ_SURFACE2", "SP"},
          {"VQ_GBASEX", "-5"}, {"VQ_GCROSX", "-5"}, {"LIND", "1.5"}};
}

// Replaces a label in place if base has it and appends it otherwise, so an old value never stays
// beside the new one. An empty text is still a label, which the failure cases use to blank a
// value.
Labels with(Labels base, const Labels& more) {
  for (const auto& [name, value] : more) {
    bool replaced = false;
    for (auto& [n, v] : base)
      if (std::string(n) == name) v = value, replaced = true;
    if (!replaced) base.emplace_back(name, value);
  }
  return base;
}

// LTHICK needs an array to write the sags to, so a local one stands in when the caller does not
// ask for them.
double thickness(const Value& job, double angle, double distance, const char* side = "R",
                 const char* mode = "", platform::Array* sags = nullptr) {
  platform::Array local;
  const Value none;
  return LTHICK(none, mode, side, *point(angle, distance).array(), job, none, sags ? *sags : local, none);
}

TEST(LensThickness, EqualCurvesGiveTheSameThicknessEverywhere) {
  // Front and back of equal radius: an afocal shell, its axial thickness constant.
  const Value job = test::jobWith(shell());
  for (double angle : {0.0, 45.0, 200.0})
    for (double distance : {0.0, 12.0, 30.0}) EXPECT_NEAR(thickness(job, angle, distance), 2.0, 1e-12);
  // Starts with four entries to show that the call leaves exactly three: front sag, back sag and
  // wedge.
  platform::Array sags{Value(9), Value(9), Value(9), Value(9)};
  thickness(job, 17, 30, "R", "", &sags);
  ASSERT_EQ(sags.size(), 3u);
  EXPECT_NEAR(sags[0].number(), kSag100At30, 1e-9);
  EXPECT_NEAR(sags[1].number(), kSag100At30, 1e-9);
  EXPECT_EQ(sags[2].number(), 0);
}

TEST(LensThickness, SphericalMinusLensIsEqualOnACircleAndCentreThicknessAtTheCentre) {
  const Value job = test::jobWith(with(shell(), {{"VQ_GBASEX", "-7"}, {"VQ_GCROSX", "-7"}}));
  EXPECT_NEAR(thickness(job, 0, 0), 2.0, 1e-12);
  // The steeper back adds more than the front takes away: 2 - 4.606 + 6.605 is about 4.0 mm at the
  // edge.
  for (double angle : {0.0, 90.0, 200.0, 359.0})
    EXPECT_NEAR(thickness(job, angle, 30), 2.0 - kSag100At30 + kSag71At30, 1e-9) << angle;
}

TEST(LensThickness, WedgeAddsDistanceAlongTheBaseTimesItsTangent) {
  const Value job = test::jobWith(with(shell(), {{"VQ_GPRVM", "1"}, {"VQ_GPRVA", "0"}}));
  // A VQ_GPRVM of 1 tilts by one degree, which is about 0.349 mm at distance 20. Away from the
  // base direction it shrinks with the cosine of the angle between them, so 60 degrees gives half
  // and 90 nothing.
  const double wedge = 20 * std::tan(std::numbers::pi / 180);
  struct Case {
    double angle, expected;
  };
  for (const Case c :
       {Case{0, 2 + wedge}, Case{180, 2 - wedge}, Case{90, 2}, Case{270, 2}, Case{60, 2 + wedge * 0.5}})
    EXPECT_NEAR(thickness(job, c.angle, 20), c.expected, 1e-9) << c.angle;
  platform::Array sags;
  thickness(job, 0, 20, "R", "", &sags);
  // The wedge is stored with the sign of a sag to be subtracted, so thickness gained shows as a
  // negative number.
  EXPECT_NEAR(sags[2].number(), -wedge, 1e-9);
}

TEST(LensThickness, ToricBackFollowsThePlusCylinderAxis) {
  const Labels toric = with(shell(), {{"VQ_GCROSX", "-7"}, {"SPH", "-2.00"}, {"AX", "30"}});
  const double onCross = 2.0 - kSag100At30 + kSag71At30;
  struct Case {
    const char* cyl;  // nullptr: no CYL label
    double crossAngle;
  };
  // Minus cylinder at 30 is plus cylinder at 120; a written zero cylinder keeps 30; no cylinder gives 0.
  for (const Case c : {Case{"-1.00", 120}, Case{"0.00", 30}, Case{nullptr, 0}}) {
    const Value job = test::jobWith(c.cyl ? with(toric, {{"CYL", c.cyl}}) : toric);
    EXPECT_NEAR(thickness(job, c.crossAngle, 30), onCross, 1e-9) << (c.cyl ? c.cyl : "none");
    // Across the axis the back keeps its -5 D curve, whose radius equals that of the front, so the
    // centre thickness returns.
    EXPECT_NEAR(thickness(job, c.crossAngle + 90, 30), 2.0, 1e-9) << (c.cyl ? c.cyl : "none");
  }
}

TEST(LensThickness, LeftLensIsTheMirrorOfTheRight) {
  const Labels right = with(shell(), {{"VQ_GCROSX", "-7"},
                                      {"SPH", "-2"},
                                      {"CYL", "-1"},
                                      {"AX", "30"},
                                      {"VQ_GPRVM", "0.5"},
                                      {"VQ_GPRVA", "20"}});
  // Mirroring turns an angle a into 180 - a: axis 30 becomes 150 and base 20 becomes 160. The
  // points are mirrored likewise, which also passes negative angles such as -20 for 200.
  const Labels left = with(right, {{"AX", "150"}, {"VQ_GPRVA", "160"}});
  const Value job = test::jobWith(right, left);
  for (double angle : {0.0, 30.0, 75.0, 200.0, 300.0})
    EXPECT_NEAR(thickness(job, 180 - angle, 25, "L"), thickness(job, angle, 25, "R"), 1e-9) << angle;
}

TEST(LensThickness, ApproximatedAsphereAndExactSurfaceFromTheLabels) {
  const Value approx =
      test::jobWith(with(shell(), {{"VQ_SURFACE1", "AS"}, {"VQ_APPROX", "10"}, {"SPH", "2"}}));
  // VQ_APPROX 10 takes ten percent off the front sag, so the lens gains 0.46 mm at distance 30.
  EXPECT_NEAR(thickness(approx, 0, 30), 2.0 - 0.9 * kSag100At30 + kSag100At30, 1e-9);
  // "E" makes any front the two-zone surface, whose calculation is not there yet.
  const Value exact = test::jobWith(with(shell(), {{"VQ_STYPE", "E"}}));
  EXPECT_EQ(thickness(exact, 0, 30), -1094);
}

TEST(LensThickness, FailureCodes) {
  struct Case {
    const char* what;
    Labels labels;
    Value point;
    const char* mode;
    double expected;
  };
  // When both surfaces fail the lower code wins. A cross curve of -20 D has radius 25, too small
  // for distance 30, so its -1021 beats the -1011 of the missing front radius. The 400 nines
  // exceed the range of a double and count as no usable radius. In mode "T1" the front sag itself
  // is the result and the back is not judged.
  const Case cases[] = {
      {"empty point", shell(), Value::newArray(), "", -1030},
      {"no front radius", with(shell(), {{"VQ_FRNT", ""}}), point(0, 30), "", -1011},
      {"text as front radius", with(shell(), {{"VQ_FRNT", "abc"}}), point(0, 30), "", -1011},
      {"beyond both surfaces", shell(), point(0, 150), "", -1021},
      {"beyond the front sphere", with(shell(), {{"VQ_FRNT", "40"}}), point(0, 50), "", -1012},
      {"the smaller of two failures", with(shell(), {{"VQ_FRNT", ""}, {"VQ_GCROSX", "-20"}}), point(0, 30),
       "", -1021},
      {"unknown back kind", with(shell(), {{"VQ_SURFACE2", "ZZ"}}), point(0, 30), "", -1020},
      {"no front kind", with(shell(), {{"VQ_SURFACE1", ""}}), point(0, 30), "", -1020},
      {"front only", shell(), point(0, 30), "T1", kSag100At30},
      {"front only, failing", with(shell(), {{"VQ_FRNT", ""}}), point(0, 30), "T1", -1011},
      {"front only ignores the back", with(shell(), {{"VQ_SURFACE2", "ZZ"}}), point(0, 30), "T1",
       kSag100At30},
      {"huge radius label", with(shell(), {{"VQ_FRNT", std::string(400, '9')}}), point(0, 30), "", -1011},
  };
  for (const Case& c : cases) {
    platform::Array sags;
    const Value none;
    const double got = LTHICK(none, c.mode, "R", *c.point.array(), test::jobWith(c.labels), none, sags, none);
    EXPECT_NEAR(got, c.expected, 1e-9) << c.what;
    EXPECT_EQ(sags.size(), 3u) << c.what;
    if (std::string(c.mode) == "T1") {
      EXPECT_NEAR(sags[0].number(), c.expected, 1e-9) << c.what;
    }
    // Values from -1000 down are codes, not lengths. After such a failure of the whole lens the
    // first sag is nil, so it cannot be mistaken for a flat front.
    if (c.expected <= -1000 && std::string(c.mode).empty()) {
      EXPECT_TRUE(sags[0].isNil()) << c.what;
    }
  }
}

TEST(LensThickness, DescriptionReadOnceGivesTheSameAsTheCall) {
  const Labels labels = with(shell(), {{"VQ_GCROSX", "-7"}, {"CYL", "-1"}, {"AX", "30"}, {"VQ_GPRVM", "1"}});
  const Value job = test::jobWith(labels);
  const LensDescription lens = readLens(test::sideWith(labels));
  const Value none;
  // The context holds pointers, so none and job must outlive the calls made with it.
  const SagContext ctx{&none, &job, &none, "R"};
  for (double angle : {0.0, 95.0, 250.0}) {
    Sags s;
    EXPECT_DOUBLE_EQ(lensThickness(lens, angle, 28, ctx, none, s), thickness(job, angle, 28)) << angle;
  }
}

}  // namespace
}  // namespace orv::optics
