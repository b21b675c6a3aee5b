// Cribs written as radius texts: the flat cut of a degraded crib and the
// unround crib that shrinks until the edge (a fake LTHICK of known slope)
// is thick enough.
#include <gtest/gtest.h>

#include <cmath>

#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/geometry/CribText.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/geometry/Shapes.h"

namespace orv::shape::geometry {
namespace {

using namespace orv::shape::geometry::test;
using platform::Value;

// Each point takes four characters, so point 270 starts at 1080. substr throws if the text is too
// short, hence the length assertions ahead of it.
std::string field(const std::string& text, std::size_t point) { return text.substr(point * 4, 4); }

TEST(CribRadiusText, FourDigitHundredths) {
  // Hundredths are rounded: 25.004 gives 2500 and 0.005 gives 0001. From 100.0 upwards the field
  // stays at 9999, and a negative radius gives 0000.
  const PolarShape shape{{0, 9.5},   {1, 25.4},  {2, 25.004}, {3, 0.005},
                         {4, 99.99}, {5, 100.0}, {6, 250.3},  {7, -2}};
  // Too wide for the field is clipped to it, never widened.
  EXPECT_EQ(cribRadiusText(shape), "09502540250000019999999999990000");
  EXPECT_EQ(cribRadiusText({}), "");
}

TEST(DegradedCrib, CutsTheBottomFlat) {
  struct Case {
    const char* what;
    PolarShape inner;
    double diameter;
    double bottom;  // radius at 270 degrees afterwards
  };
  // The crib has radius 30 and may lose 5, so the flat lies at 25 unless something needs more
  // room. The inner contour asks for its depth plus 1 (27 gives 28), the diameter for its half
  // plus 1 (57 gives 29.5), and the larger wins. The last row would need 30.5 but stays at 30,
  // uncut.
  const Case cases[] = {
      {"largest cut", {}, 0, 25},
      {"inner contour 27 deep", ellipse(72, 20, 27), 0, 28},
      {"half the diameter deeper", ellipse(72, 20, 27), 57, 29.5},
      {"inner contour near the bottom", circle(72, 29.5), 0, 30},
  };
  for (const Case& c : cases) {
    PolarShape contour = circle(360, 30);
    const std::string text = degradedCrib(contour, 5, c.inner, c.diameter);
    ASSERT_EQ(text.size(), 1440u) << c.what;
    ASSERT_EQ(contour.size(), 360u) << c.what;
    EXPECT_NEAR(contour[270].radius, c.bottom, 1e-6) << c.what;
    EXPECT_NEAR(boxOf(contour).ymin, -c.bottom, 0.005) << c.what;  // resampled between points
    // The top must keep its radius, since the cut is at the bottom.
    EXPECT_NEAR(contour[90].radius, 30, 1e-6) << c.what;
    EXPECT_EQ(field(text, 270), cribRadiusText({{0, c.bottom}})) << c.what;
  }
  PolarShape empty;
  EXPECT_EQ(degradedCrib(empty, 5, {}, 0), "");
}

// Edge thickness falls by 0.1 mm per mm of radius: 3.5 mm at radius 25.
void registerFakeThickness(bool fails = false) {
  // Registering again replaces the earlier LTHICK, which lets one test switch between failing and
  // working. The fourth argument is a point of angle and radius; a failure is reported as a
  // negative number.
  registerCribTextFunctions(platform::functions());
  platform::registerClass<formats::vca::VCA_Header>();
  platform::registerClass<formats::vca::VCA_Side>();
  platform::functions().add("LTHICK", [fails](platform::CallArgs& a) {
    if (fails) return Value(-1030.0);
    const Value& point = a[3];
    return Value(6.0 - 0.1 * (*point.array())[1].number());
  });
}

Value recordWithCrib(const char* crib) {
  const Value vca(formats::vca::VCA_Header::create());
  const platform::EvalResult side = platform::getMember(vca, "oSideR");
  // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
  EXPECT_TRUE(side.ok()) << side.error;
  EXPECT_TRUE(platform::setMember(side.value, "CRIB", Value(crib)).ok());
  return vca;
}

TEST(UnroundCrib, ShrinksUntilTheEdgeIsThickEnough) {
  registerFakeThickness();
  struct Case {
    const char* what;
    const char* crib;
    double frameRadius;
    double low, high;  // every final radius
  };
  // All rows start at radius 30, where the edge is 3.0 and 3.5 is wanted. The first shrinks to
  // about 25; the second stops at frame 26 plus margin 1.2, though the edge is just 3.28 there;
  // the third goes straight to half of 48.
  const Case cases[] = {
      {"edge reached", "70", 20, 24.85, 25.1},                    // smoothed at its box size
      {"frame plus margin first", "70", 26, 27.2 - 1e-9, 27.35},  // within one step
      {"no crib diameter: the minimum", "", 20, 24 - 1e-9, 24 + 1e-9},
  };
  for (const Case& c : cases) {
    platform::ArgList args;
    Value crib = shapeValue(circle(72, 30));
    // Two points with an impossible radius of 99, so the check on the second one below shows that
    // it was overwritten in place.
    Value contour = Value::newArray({Value::newArray({0.0, 99.0}), Value::newArray({1.0, 99.0})});
    args.add(Value()).add(recordWithCrib(c.crib)).add("R").add(48.0).add(1.2);
    // The crib goes in by reference: the call replaces it with the 360-point result that is read
    // back afterwards.
    args.add(shapeValue(circle(72, c.frameRadius))).add(Value()).add(contour).ref(crib).add(Value()).add(3.5);
    const platform::EvalResult r = platform::functions().call("GenerateUnroundCrib", args);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.value.text().size(), 1440u) << c.what;
    const PolarShape result = shapeFrom(crib).value_or(PolarShape{});
    ASSERT_EQ(result.size(), 360u) << c.what;
    for (const PolarPoint& p : result) {
      EXPECT_GE(p.radius, c.low) << c.what << " at " << p.angle;
      EXPECT_LE(p.radius, c.high) << c.what << " at " << p.angle;
    }
    EXPECT_NEAR((*(*contour.array())[1].array())[1].number(), result[1].radius, 1e-12) << c.what;
    EXPECT_EQ(field(r.value.text(), 0), cribRadiusText({result[0]})) << c.what;
  }
}

TEST(UnroundCrib, FailuresGiveTheEmptyText) {
  const auto run = [] {
    platform::ArgList args;
    args.add(Value()).add(recordWithCrib("70")).add("L").add(48.0).add(1.2);
    args.add(shapeValue(circle(72, 20)))
        .add(Value())
        .add(Value())
        .add(shapeValue(circle(72, 30)))
        .add(1.0)
        .add(3.5);
    const platform::EvalResult r = platform::functions().call("GenerateUnroundCrib", args);
    // The prefix keeps a call that failed outright apart from one that returned the empty text.
    return r.ok() ? r.value.text() : "error: " + r.error;
  };
  registerFakeThickness(true);
  EXPECT_EQ(run(), "");
  platform::functions().add("LTHICK", [](platform::CallArgs&) { return Value("no number"); });
  EXPECT_EQ(run(), "");
  // The same arguments give a full text once the thickness works, so the two empty results above
  // come from LTHICK and not from the call.
  registerFakeThickness();
  EXPECT_EQ(run().size(), 1440u);

  UnroundCribLimits limits;
  PolarShape empty;
  // Reports an ample thickness, so the empty text can only come from the empty contour.
  const auto never = [](const PolarPoint&) { return 10.0; };
  EXPECT_EQ(unroundCrib(empty, circle(72, 20), limits, never, [](const PolarPoint&) {}), "");
}

}  // namespace
}  // namespace orv::shape::geometry
