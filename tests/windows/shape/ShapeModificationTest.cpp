// The shape modification window's arithmetic without its widgets: size
// entries, halves, rotation, reset and store on generated shapes at 720
// points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "formats/vca/VcaFunctions.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/DrillCoordinates.h"
#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/Shapes.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "windows/shape/ShapeModification.h"

namespace orv::windows::shape {
namespace {

namespace geo = orv::shape::geometry;
using platform::Array;
using platform::Value;

// A 50 x 30 rectangle about the origin.
geo::PolarShape rectangle() {
  return geo::test::normalForm(720, [](double t) {
    const double c = std::fabs(std::cos(geo::test::rad(t))), s = std::fabs(std::sin(geo::test::rad(t)));
    return std::min(c > 1e-12 ? 25 / c : 1e9, s > 1e-12 ? 15 / s : 1e9);
  });
}

Value hole(double x, double y) {
  return Value::newArray({Value(x), Value(y), Value(x + 1), Value(y), Value(1.0), Value(0.0), Value(2.0)});
}
double at(const Array& holes, size_t i, size_t field) { return (*holes[i].array())[field - 1].number(); }

ShapeModState rect(int nRound = 2, Array right = {}, Array left = {}) {
  return startShapeMod(rectangle(), right, left, 50, 30, nRound);
}

double radiusAt(const geo::PolarShape& s, double angle) {
  for (const geo::PolarPoint& p : s)
    if (std::fabs(p.angle - angle) < 1e-9) return p.radius;
  return -1;
}

TEST(ShapeModification, OpensOnTheBox) {
  const ShapeModState s = rect();
  const std::array<std::string, 6> shown{"50.00", "30.00", "25.00", "25.00", "15.00", "15.00"};
  EXPECT_EQ(s.fields, shown);
  EXPECT_EQ(s.aVal, (std::array<double, 6>{50, 30, 25, 25, 15, 15}));
  // Three decimals do not fit five characters: the text is widened, never asterisks.
  EXPECT_EQ(rect(3).fields[0], "50.000");
  EXPECT_EQ(sizeText(7.5, 3), "7.500");
}

TEST(ShapeModification, RotationMovesAnglesByTheStep) {
  const geo::PolarShape base = rectangle();
  struct Case {
    const char* direction;
    double step, from, to;
  };
  const Case cases[] = {{"CW", 10, 5, 355}, {"ACW", 5, 358, 3}, {"CW", 1, 0, 359}, {"ACW", 10, 90, 100}};
  for (const Case& c : cases) {
    ShapeModState s = rect();
    rotateShape(s, c.direction, c.step);
    EXPECT_NEAR(radiusAt(s.aScaleTrc, c.to), radiusAt(base, c.from), 1e-9) << c.direction << c.step;
    EXPECT_EQ(s.aScaleTrc.size(), 720u);
  }
  // A quarter turn swaps width and height in the fields and in aVal.
  ShapeModState s = rect();
  for (int i = 0; i < 9; ++i) rotateShape(s, "CW", 10);
  EXPECT_EQ(s.fields[0], "30.00");
  EXPECT_EQ(s.fields[1], "50.00");
  EXPECT_NEAR(s.aVal[2], 15, 1e-9);
}

TEST(ShapeModification, WholeSizeSplitsIntoRoundedHalves) {
  ShapeModState s = rect(1);
  s.fields[0] = "50,5";
  ASSERT_TRUE(scaleShape(s, 0));
  EXPECT_EQ(s.fields[2], " 25.3");  // 25.25 rounded half away
  EXPECT_EQ(s.fields[3], " 25.3");
  EXPECT_EQ(s.fields[0], " 50.6");  // twice the rounded half, not the entry
  EXPECT_NEAR(geo::boxOf(s.aScaleTrc).width(), 50.5, 0.01);
  EXPECT_NEAR(s.aVal[0], 50.6, 1e-9);
  EXPECT_FALSE(s.disableX);
}

TEST(ShapeModification, UnequalHalfDisablesTheWhole) {
  ShapeModState s = rect();
  s.fields[2] = "26";
  ASSERT_TRUE(scaleShape(s, 2));
  EXPECT_TRUE(s.disableX);
  EXPECT_FALSE(s.disableY);
  EXPECT_EQ(s.fields[0], "51.00");
  const geo::Boxing box = geo::boxOf(s.aScaleTrc);
  EXPECT_NEAR(box.xmax, 26, 0.01);
  EXPECT_NEAR(box.xmin, -25, 0.01);
  // The whole width as it stood before the step.
  EXPECT_NEAR(s.aVal[0], 50, 1e-9);
  EXPECT_NEAR(s.aVal[2], 26, 1e-9);
  // Equal again: the whole stays disabled.
  s.fields[2] = "25";
  ASSERT_TRUE(scaleShape(s, 2));
  EXPECT_TRUE(s.disableX);
}

TEST(ShapeModification, RadiusCappedAt40) {
  ShapeModState s = rect();
  s.fields[0] = "80";
  ASSERT_TRUE(scaleShape(s, 0));
  double largest = 0;
  for (const geo::PolarPoint& p : s.aScaleTrc) largest = std::max(largest, p.radius);
  EXPECT_NEAR(largest, 40, 1e-9);
}

TEST(ShapeModification, RefusedEntriesKeepShapeAndTakeTheLastValue) {
  struct Case {
    int field;
    const char* text;
  };
  const Case cases[] = {{0, "abc"}, {0, ""},  {0, "0"},  {0, "-3"}, {0, "81"},
                        {2, "41"},  {4, "0"}, {5, "1x"}, {1, " "}};
  for (const Case& c : cases) {
    ShapeModState s = rect();
    s.aVal[c.field] = 12.5;  // as "+" left it
    s.fields[c.field] = c.text;
    EXPECT_FALSE(scaleShape(s, c.field)) << c.text;
    EXPECT_EQ(s.fields[c.field], "12.50") << c.text;
    EXPECT_EQ(s.aScaleTrc, s.aTrcR) << c.text;
  }
}

TEST(ShapeModification, PlusAndMinusStepTheLastValue) {
  ShapeModState s = rect();
  for (int i = 0; i < 3; ++i) stepSize(s, 2, 43);
  EXPECT_NEAR(s.aVal[2], 26.5, 1e-9);
  EXPECT_EQ(s.fields[2], "26.50");
  stepSize(s, 2, 45);
  EXPECT_EQ(s.fields[2], "26.00");
  stepSize(s, 2, 65);
  EXPECT_EQ(s.fields[2], "26.00");
  EXPECT_EQ(s.aScaleTrc, s.aTrcR);  // keys do not scale
}

TEST(ShapeModification, HolesMoveWithTheHalfAndResetRestores) {
  ShapeModState s = rect(2, {hole(20, 0)});
  s.fields[2] = "28";
  ASSERT_TRUE(scaleShape(s, 2));
  EXPECT_NEAR(at(s.aDrillholeR, 0, 1), 23, 1e-6);
  EXPECT_NEAR(at(s.aDrillholeR, 0, 3), 24, 1e-6);
  s.fields[1] = "40";
  ASSERT_TRUE(scaleShape(s, 1));
  EXPECT_EQ(at(s.aDrillholeR, 0, 2), 0);  // heights stay

  const std::array<double, 6> steps = s.aVal;
  resetShape(s);
  EXPECT_EQ(s.aScaleTrc, s.aTrcR);
  EXPECT_NEAR(at(s.aDrillholeR, 0, 1), 20, 1e-9);
  EXPECT_EQ(s.fields[2], "25.00");
  EXPECT_EQ(s.aVal, steps);
  EXPECT_EQ(s.aDrhOrgR[0].array()->size(), 7u);  // the originals are never tagged
}

// The stored record read back: its box and the type.
struct ReadBack {
  double width, height;
};
// The store writes its record through the VCA record class, by name.
struct VcaClasses : ::testing::Environment {
  void SetUp() override { formats::vca::registerVcaFunctions(platform::functions()); }
};
const auto* const kVca = ::testing::AddGlobalTestEnvironment(new VcaClasses);

ReadBack readBack(const StoredShape& stored) {
  orv::shape::tracer::VQ_TracerConvert c;
  EXPECT_TRUE(c.SetTracerString(Value(stored.tracerHex), stored.tracerType));
  Array r, l;
  c.Convert("ARR", "0", 720, r, l);
  const auto box = geo::boxOf(geo::shapeFrom(Value::newArray(r)).value_or(geo::PolarShape()));
  return {box.width(), box.height()};
}

TEST(ShapeModification, StoreTypesAndHoles) {
  struct Case {
    const char* type;
    const char* stored;
  };
  for (const Case& c : {Case{"TBLVCA", "TBLVCA"}, Case{"NDKLAN", "MODVCA"}, Case{"", "MODVCA"}}) {
    ShapeModState s = rect();
    s.fields[0] = "52";
    ASSERT_TRUE(scaleShape(s, 0));
    const auto stored = storeShape(s, c.type);
    ASSERT_TRUE(stored) << c.type;
    EXPECT_EQ(stored->tracerType, c.stored);
    const ReadBack back = readBack(*stored);
    EXPECT_NEAR(back.width, 52, 0.05);
    EXPECT_NEAR(back.height, 30, 0.05);
  }

  // Right holes: the left become their mirror image.
  ShapeModState both = rect(2, {hole(20, 0)}, {hole(-5, 5), hole(-6, 6)});
  const auto mirrored = storeShape(both, "");
  ASSERT_TRUE(mirrored);
  ASSERT_EQ(mirrored->holesL.size(), 1u);
  EXPECT_NEAR(at(mirrored->holesL, 0, 1), -20, 1e-6);
  EXPECT_NEAR(at(mirrored->holesL, 0, 3), -21, 1e-6);

  // Holes only on the left are kept and follow the mirrored edge.
  ShapeModState leftOnly = rect(2, {}, {hole(-20, 0)});
  leftOnly.fields[2] = "28";  // the right half widens; mirrored, the left's
  ASSERT_TRUE(scaleShape(leftOnly, 2));
  const auto kept = storeShape(leftOnly, "");
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->holesR.empty());
  ASSERT_EQ(kept->holesL.size(), 1u);
  // Centred, the box runs -26.5 to 26.5: the hole keeps 5 mm from the edge.
  EXPECT_NEAR(at(kept->holesL, 0, 1), -21.5, 1e-3);
}

TEST(ShapeModification, CentringMovesHolesWithTheShape) {
  ShapeModState s = rect(2, {hole(20, 10)});
  s.fields[4] = "17";  // the top half grows by 2: the centre rises by 1
  ASSERT_TRUE(scaleShape(s, 4));
  const auto stored = storeShape(s, "");
  ASSERT_TRUE(stored);
  EXPECT_NEAR(at(stored->holesR, 0, 2), 9, 0.01);
  EXPECT_NEAR(at(stored->holesR, 0, 4), 9, 0.01);
  EXPECT_NEAR(at(stored->holesR, 0, 1), 20, 1e-3);
}

}  // namespace
}  // namespace orv::windows::shape
