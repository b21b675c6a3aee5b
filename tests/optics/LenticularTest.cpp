/*
 * Checks the back edge thickness of a lenticular carrier, the contour text marking where that
 * carrier is thicker than the lens, and the distance by which a shape lies outside such a contour.
 * Expected values come from sphere geometry worked out here independently of the tested code. The
 * contour is a run of four-digit fields in hundredths of a millimetre, which one test feeds back
 * through the tracer converter and another builds by hand for the distance. Computing a contour
 * also writes the edge thickness label into the job, so the cases that read that label start from
 * a fresh job.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "optics/Labels.h"
#include "optics/Lenticular.h"
#include "optics/TestLens.h"
#include "optics/Thickness.h"
#include "platform/Number.h"
#include "platform/runtime/Object.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::optics {
namespace {

using platform::Array;
using test::point;
using test::Value;

// Needs rho <= r; beyond the sphere the root gives NaN.
double sag(double r, double rho) { return r - std::sqrt(r * r - rho * rho); }

std::string label(const Value& job, const char* name) {
  const Value v = platform::getMember(sideRecord(job, "R"), name).value;
  return v.isText() ? v.text() : "NIL";
}

// A front sphere of 2.1 mm sag at 25 mm, so the carrier thickness there reads as 4.0 - 2.1 + its own sag.
const test::Labels kFrontAt25{{"VQ_SURFACE1", "SP"}, {"VQ_FRNT", "149.8595238095238"},
                              {"VQ_SURFACE2", "TO"}, {"BACK", "-5"},
                              {"LIND", "1.5"},       {"CTHICK", "2"},
                              {"BCTHK", "4.0"}};

test::Labels with(test::Labels labels, const char* name, const char* value) {
  // Appends without replacing, so a name already present occurs twice. The cases that override
  // BCTHK or VQ_BACK count on the later entry taking effect, and the longer list marks them as
  // changed.
  labels.emplace_back(name, Value(value));
  return labels;
}

TEST(Lenticular, BackEdgeThickness) {
  struct Case {
    const char* what;
    test::Labels labels;
    bool write;
    double expected;
    const char* written;
  };
  // The front radius follows from its sag as (25² + 2.1²) / (2 * 2.1) = 149.8595 mm. The carrier
  // adds 60 - 54.544 = 5.456 mm, giving 7.356, which the label holds as "7.36".
  const double carrier = 4.0 - 2.1 + (60 - std::sqrt(3600.0 - 625.0));
  const Case cases[] = {
      {"carrier of 60 mm", with(kFrontAt25, "VQ_BACK", "-60"), true, carrier, "7.36"},
      {"not written when asked not to", with(kFrontAt25, "VQ_BACK", "-60"), false, carrier, "NIL"},
      {"point beyond the carrier sphere", with(kFrontAt25, "VQ_BACK", "-20"), true, -1012.0, "NIL"},
      {"no carrier radius", kFrontAt25, true, -1011.0, "NIL"},
      {"no lens surfaces: the thickness's own code", {{"VQ_BACK", "-60"}}, true, -1020.0, "NIL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value job = test::jobWith(c.labels);
    EXPECT_NEAR(CALCULATEBETHK(Value(), "R", {0.0, 25.0}, job, Value(), Value(), c.write), c.expected, 1e-9);
    // A failed calculation must leave the label unset, just as a call with writing turned off
    // does.
    EXPECT_EQ(label(job, "VQ_BETHK"), c.written);
  }
}

// Front 100 mm, back 50 mm (10 D at 1.5), carrier 80 mm and 2 mm thicker at
// the centre: the carrier is thicker inside the radius where the two
// thicknesses meet, 2 + sag(80) = sag(50).
constexpr double kCarrierShift = 2.0;
const test::Labels kLenticular{{"VQ_SURFACE1", "SP"}, {"VQ_FRNT", "100"}, {"VQ_SURFACE2", "TO"},
                               {"BACK", "-10"},       {"LIND", "1.5"},    {"CTHICK", "2"},
                               {"BCTHK", "4"},        {"VQ_BACK", "-80"}};

double boundary() {
  // Bisection needs a sign change between its ends: the difference is +2 at the centre and about
  // -21 at 49 mm. The upper end stays below 50 because the back sphere ends there. The front sag
  // is common to both thicknesses and drops out.
  double lo = 0, hi = 49;
  for (int i = 0; i < 100; ++i) {
    const double mid = (lo + hi) / 2;
    (kCarrierShift + sag(80, mid) - sag(50, mid) > 0 ? lo : hi) = mid;
  }
  return lo;
}

// The field a shape point of radius R gives: the first R - k (k = 0, 1, ...) inside the boundary.
std::string fieldFor(double radius) {
  // Whole millimetres are taken off until the radius is inside: 30.37 takes nine steps to 21.37
  // and gives "2137". Below 1 mm the search ends with no field. Zero padding keeps the width at
  // four, so 5.5 would be "0550".
  double r = radius;
  while (r >= 1 && r >= boundary()) r -= 1;
  return r >= 1 ? platform::numberToTextZero(platform::roundHalfAway(r * 100, 0), 4) : "";
}

Value shapeOf(const std::vector<double>& radii) {
  Array a;
  for (std::size_t i = 0; i < radii.size(); ++i) a.push_back(point(360.0 * i / radii.size(), radii[i]));
  return Value::newArray(a);
}

TEST(Lenticular, ContourWhereTheCarrierTurnsThicker) {
  // The cases sit close to this limit, 21.9 just inside and 22.2 (from 23.2) just outside, so a
  // shifted boundary should be reported before they are.
  ASSERT_NEAR(boundary(), 21.92, 0.01);
  struct Case {
    const char* what;
    test::Labels labels;
    std::vector<double> radii;
    std::string expected;
  };
  const Case cases[] = {
      {"shape outside the boundary", kLenticular, {30.37, 24.37, 23.2}, "213721372120"},
      {"shape inside the boundary", kLenticular, {10, 21.9}, "10002190"},
      {"radius below 1 mm gives nothing", kLenticular, {0.5, 10}, "1000"},
      {"carrier nowhere thicker", with(kLenticular, "BCTHK", "1"), {30, 20, 5.5}, ""},
      {"a failing point empties the text", with(kLenticular, "VQ_BACK", "-20"), {10, 30}, ""},
      {"no shape", kLenticular, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value job = test::jobWith(c.labels);
    EXPECT_EQ(GETLENTICONTOUR(job, "R", shapeOf(c.radii), Value(), Value(), Value()), c.expected);
    // boundary() describes the unmodified labels, so the rule is applied to those cases alone; an
    // added label makes the list longer and skips it.
    if (c.labels.size() == kLenticular.size()) {
      std::string byRule;
      for (double r : c.radii) byRule += fieldFor(r);
      EXPECT_EQ(byRule, c.expected);
    }
  }
  // The back edge thickness is left as at the last radius tried.
  const Value job = test::jobWith(kLenticular);
  GETLENTICONTOUR(job, "R", shapeOf({30.37}), Value(), Value(), Value());
  Array sags;
  LTHICK(Value(), "", "R", {0.0, 21.37}, job, Value(), sags, Value());
  // At 21.37 mm this is 4 - 2.310 + 2.907, about 4.60, and not the value for the starting radius
  // of 30.37.
  EXPECT_EQ(label(job, "VQ_BETHK"), labelText(4 - sags[0].number() + sag(80, 21.37), 8, 2));
}

TEST(Lenticular, RadiiBeyondTheFieldAreClipped) {
  const Value job = test::jobWith({{"VQ_SURFACE1", "SP"},
                                   {"VQ_FRNT", "1000"},
                                   {"VQ_SURFACE2", "TO"},
                                   {"BACK", "-0.5"},
                                   {"LIND", "1.5"},
                                   {"CTHICK", "2"},
                                   {"BCTHK", "7"},
                                   {"VQ_BACK", "-2000"}});
  // Both radii are still inside this lens's boundary, so no millimetres come off. 120.5 would need
  // the five digits 12050 and is held at 9999, while 99.994 reaches 9999 by plain rounding.
  EXPECT_EQ(GETLENTICONTOUR(job, "R", shapeOf({120.5, 99.994}), Value(), Value(), Value()), "99999999");
}

// The contour text is a tableau shape of one radius per degree.
TEST(Lenticular, ContourReadsBackAsTableauShape) {
  std::vector<double> radii;
  // Radii from 21 to 29 mm fall on both sides of the boundary, so some fields keep the radius and
  // others are stepped inwards.
  for (int i = 0; i < 360; ++i) radii.push_back(25 + 4 * std::cos(2 * i * std::numbers::pi / 180));
  const std::string text =
      GETLENTICONTOUR(test::jobWith(kLenticular), "R", shapeOf(radii), Value(), Value(), Value());
  // A point without a field adds no characters and would shift the later ones to wrong angles, so
  // the full length is checked before reading back.
  ASSERT_EQ(text.size(), 360u * 4);
  shape::tracer::VQ_TracerConvert converter;
  ASSERT_TRUE(converter.SetTracerString(Value(text), "TBL360", "R"));
  ASSERT_EQ(converter.aTrcR->size(), 360u);
  for (int i = 0; i < 360; ++i) {
    const Array& p = *(*converter.aTrcR)[i].array();
    EXPECT_NEAR(p[0].number(), i, 1e-9);
    EXPECT_EQ(platform::numberToTextZero(platform::roundHalfAway(p[1].number() * 100, 0), 4),
              fieldFor(radii[i]))
        << i;
  }
}

TEST(Lenticular, DistanceOfTheShapeOutsideTheContour) {
  std::string ring20;
  for (int i = 0; i < 360; ++i) ring20 += "2000";
  std::vector<double> radii(72, 25.0);
  radii[10] = radii[30] = 27.5;  // at 50 and 150 degrees
  struct Case {
    const char* what;
    std::string data;
    std::vector<double> radii;
    // Angle in degrees, then the largest shape radius minus contour radius. 27.5 - 20 gives 7.5 at
    // 50 degrees. The result starts from {0, -99}: 0.5 - 99.99 = -99.49 does not exceed that, so
    // it looks the same as having no usable data.
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"farthest point, the earlier of a tie", ring20, radii, {50, 7.5}},
      {"contour outside the shape", ring20, std::vector<double>(72, 18.0), {0, -2}},
      {"no difference above -99 mm",
       std::string(1440 / 4, '9') + std::string(1080, '9'),
       std::vector<double>(72, 0.5),
       {0, -99}},
      {"data the converter rejects", "123", radii, {0, -99}},
      {"no data", "", radii, {0, -99}},
      {"no shape", ring20, {}, {0, -99}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> got = GETLENTIDIST(c.data, shapeOf(c.radii));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0], c.expected[0], 1e-9);
    EXPECT_NEAR(got[1], c.expected[1], 1e-9);
  }
}

}  // namespace
}  // namespace orv::optics
