// Box and drill-hole shapes generated into a VCA record and read back.
#include <gtest/gtest.h>

#include <cmath>

#include "formats/exchange/ZeqShapes.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/geometry/GeometryFunctions.h"
#include "shape/geometry/PolarShape.h"
#include "shape/records/Form_Header.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "util/SettingsFixture.h"

namespace orv::shape::records {
namespace {

using formats::vca::VCA_Header;
using platform::Value;

// Drives the generator by its registered name and reads the results from the record's sides and
// its tracer conversion.
class ShapeDataTest : public orv::test::SettingsFixture {
 protected:
  // Runs before each test, as every test gets a new fixture object, so the registrations are
  // repeated on the registry that generate() calls.
  ShapeDataTest() {
    geometry::registerShapeGeometryFunctions(platform::functions());
    registerShapeRecordFunctions(platform::functions());
    formats::exchange::registerZeqShapeFunctions(platform::functions());
    platform::registerClass<VCA_Header>();
    platform::registerClass<formats::vca::VCA_Side>();
  }
  // Sets a side's label by name and as text, so numbers are passed the way "50.00" is written.
  static void label(const std::shared_ptr<VCA_Header>& h, bool right, const char* name, const char* value) {
    platform::setMember(platform::getMember(Value(h), right ? "oSideR" : "oSideL").value, name, Value(value));
  }
  static std::string label(const std::shared_ptr<VCA_Header>& h, bool right, const char* name) {
    return platform::getMember(platform::getMember(Value(h), right ? "oSideR" : "oSideL").value, name)
        .value.text();
  }
  // Returns the generator's result code: 0 when it went through, a negative number when the record
  // was refused. A failed call is reported apart from that.
  static double generate(const std::shared_ptr<VCA_Header>& h, const char* mode = "BOX",
                         const char* kind = "") {
    const platform::EvalResult r =
        platform::functions().call("GENERATESHAPEDATA", {Value(h), Value(mode), Value(kind), Value()});
    EXPECT_TRUE(r.ok()) << r.error;
    return r.value.number();
  }
  // An absent conversion or an unusable array gives an empty shape, so a test fails on its size
  // check instead of following a null pointer.
  static geometry::PolarShape rightShape(const std::shared_ptr<VCA_Header>& h) {
    if (!h->oTracerConvert || !h->oTracerConvert->aTrcR) return {};
    return geometry::shapeFrom(Value(h->oTracerConvert->aTrcR)).value_or(geometry::PolarShape{});
  }
};

TEST_F(ShapeDataTest, BoxShapesCutToTheLimitingDiameter) {
  struct Case {
    const char* hbox;
    const char* vbox;
    const char* fed;
    double largest;  // radius
    double at90;
  };
  // The half-diagonal of 90 by 60 is about 54.1, so the corners are cut to radius 40, or to 35
  // with an FED of 70. At 90 degrees the radius 30 is below both limits and stays.
  const Case cases[] = {
      {"50.00", "40.00", "", std::hypot(25, 20), 20},  // the corner lies between two points
      {"90.00", "60.00", "", 40, 30},
      {"90.00", "60.00", "70", 35, 30},
  };
  for (const Case& c : cases) {
    auto h = VCA_Header::create("R");
    label(h, true, "HBOX", c.hbox);
    label(h, true, "VBOX", c.vbox);
    label(h, true, "FED", c.fed);
    EXPECT_EQ(generate(h), 0) << c.hbox;
    EXPECT_TRUE(h->lForm) << c.hbox;
    const geometry::PolarShape shape = rightShape(h);
    ASSERT_EQ(shape.size(), 360u) << c.hbox;
    double largest = 0;
    for (const geometry::PolarPoint& p : shape) largest = std::max(largest, p.radius);
    // The corner of 50 by 40 lies at about 38.7 degrees with radius 32.02. The nearest whole
    // degree, 39, reaches only about 31.78, which the tolerance of 0.3 allows for.
    EXPECT_NEAR(largest, c.largest, 0.3) << c.hbox;
    EXPECT_NEAR(shape[90].radius, c.at90, 0.02) << c.hbox;
  }
}

TEST_F(ShapeDataTest, RefusedRecords) {
  struct Case {
    const char* hbox;
    const char* vbox;
    bool hasShape;
    double result;
  };
  // The left side has no box in these records, yet -3 and -2 are expected: an unacceptable right
  // box and an existing shape are both reported ahead of the left side's -1.
  const Case cases[] = {
      {"10", "40", false, -3}, {"50", "100", false, -3}, {"50", "", false, -1},
      {"", "40", false, -1},   {"50", "40", true, -2},
  };
  for (const Case& c : cases) {
    auto h = VCA_Header::create("B");
    h->lForm = c.hasShape;
    label(h, true, "HBOX", c.hbox);
    label(h, true, "VBOX", c.vbox);
    EXPECT_EQ(generate(h), c.result) << c.hbox << "/" << c.vbox;
    // A refusal leaves the flag as it was, whether set or not.
    EXPECT_EQ(h->lForm, c.hasShape);
  }
  auto both = VCA_Header::create("B");
  label(both, true, "HBOX", "50");
  label(both, true, "VBOX", "40");
  EXPECT_EQ(generate(both), -1);  // the left side has no box
  EXPECT_FALSE(both->lForm);
  // An unknown mode returns 0 as well, so 0 alone does not mean that a shape was made; the flag
  // tells.
  EXPECT_EQ(generate(both, "OTHER"), 0);
  EXPECT_FALSE(both->lForm);
}

TEST_F(ShapeDataTest, DrillHolePatterns) {
  auto h = VCA_Header::create("R");
  label(h, true, "CRIB", "60");
  label(h, true, "DIA", "75");
  label(h, true, "IPD", "32");
  label(h, true, "SEGHT", "20");
  // Box, bevel and holes are derived from the labels set above. The labels are written back with
  // two decimals, so "32" returns as "32.00".
  EXPECT_EQ(generate(h, "DRH", "NYL"), 0);
  EXPECT_TRUE(h->lForm);
  EXPECT_EQ(label(h, true, "HBOX"), "56.00");
  EXPECT_EQ(label(h, true, "VBOX"), "40.00");
  EXPECT_EQ(label(h, true, "BEVP"), "7");
  EXPECT_EQ(label(h, true, "IPD"), "32.00");
  ASSERT_TRUE(h->oSideR->aDrillHole && h->oSideR->aDrillHole->size() == 4u);
  const geometry::PolarShape shape = rightShape(h);
  ASSERT_EQ(shape.size(), 360u);
  EXPECT_NEAR(shape[0].radius, 28, 0.02);  // within the limiting diameter 58
  EXPECT_NEAR(shape[90].radius, 20, 0.02);

  // A side without a diameter is skipped.
  auto left = VCA_Header::create("B");
  // Only the left side gets a diameter, and the right side's HBOX must stay empty although the
  // record has both sides.
  label(left, false, "DIA", "70");
  EXPECT_EQ(generate(left, "DRH", "GLS"), 0);
  EXPECT_EQ(label(left, false, "HBOX"), "62.00");
  EXPECT_EQ(label(left, false, "VBOX"), "6.00");
  EXPECT_EQ(label(left, true, "HBOX"), "");
  ASSERT_TRUE(left->oSideL->aDrillHole && left->oSideL->aDrillHole->size() == 1u);
  // The hole sits at half the box, 62 / 2 = 31 and 6 / 2 = 3.
  const platform::Array& hole = *(*left->oSideL->aDrillHole)[0].array();
  EXPECT_NEAR(hole[0].number(), 31, 1e-9);
  EXPECT_NEAR(hole[1].number(), 3, 1e-9);
}

}  // namespace
}  // namespace orv::shape::records
