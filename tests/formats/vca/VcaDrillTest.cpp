// Drill lines of a VCA record: written by side, read with holes given from
// the box or the shape edge converted on the record's traced shape.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "VcaTestRecord.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaFunctions.h"
#include "platform/FileValues.h"
#include "platform/ReadRefusal.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/DrillLines.h"
#include "shape/tracer/VQ_TracerConvert.h"

using namespace orv;
using namespace orv::formats::vca;
using shape::geometry::DrillHole;
using shape::geometry::DrillList;
using shape::geometry::makeHole;

namespace {

// A 50 x 30 mm rectangle about the centre, 720 points from 0 degrees.
std::vector<double> rectangle() {
  std::vector<double> radii;
  for (int i = 0; i < 720; ++i) {
    const double a = i * 0.5 * std::numbers::pi / 180.0;
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    radii.push_back(std::min(c > 1e-12 ? 25.0 / c : 1e9, s > 1e-12 ? 15.0 / s : 1e9));
  }
  return radii;
}

// The VCA tag reader the drill reader looks the thickness labels up with.
class VcaDrill : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerVcaFunctions(platform::functions()); }
};

}  // namespace

TEST_F(VcaDrill, LinesOfTheAskedSidesOnly) {
  const DrillList right = {makeHole(21.5, 4, 21.5, 4, 2.2, 0, 0)};
  DrillHole slot = makeHole(-20, 3, -17, 3, 1.8, 1.5, 0);
  slot.hasAngles = true;
  slot.angleMode = "A";
  slot.angleV = 12.5;
  const DrillList left = {slot};
  const std::string r = "DRILLE=R;C;21.50;4.00;2.20;;;;1;F;;\r\n";
  const std::string l = "DRILLE=L;C;-20.00;3.00;1.80;-17.00;3.00;1.50;1;A;0.00;12.50\r\n";
  const struct {
    const char* side;
    const char* label;
    std::string expected;
  } cases[] = {
      {"B", "DRILLE", r + l},
      {"B", "", r + l},
      {"R", "DRILLE", r},
      {"L", "DRILLE", l},
      {"B", "DRILL",
       "DRILL=R;21.50;4.00;2.20;;;;F;;\r\nDRILL=L;-20.00;3.00;1.80;-17.00;3.00;1.50;A;;12.50\r\n"},
      {"B", "DRILLX", ""},
  };
  for (const auto& c : cases) {
    auto h = VCA_Header::create(c.side);
    EXPECT_EQ(h->GenerateVCADrill(c.label, right, left), c.expected) << c.side << c.label;
  }
  EXPECT_EQ(VCA_Header::create()->GenerateVCADrill("DRILLE", {}, {}), "");

  // Wider than the field: written in full with two decimals.
  DrillHole wide = makeHole(123456.789, -12345.5, 123456.789, -12345.5, 2, 0, 0);
  wide.hasAngles = true;
  wide.angleMode = "A";
  wide.angleL = -1234.5;
  EXPECT_EQ(VCA_Header::create("R")->GenerateVCADrill("DRILLE", {wide}, {}),
            "DRILLE=R;C;123456.79;-12345.50;2.00;;;;1;A;-1234.50;0.00\r\n");
}

TEST_F(VcaDrill, ReferencesFromBoxAndEdgeOnTheTracedShape) {
  const struct {
    const char* line;
    double rightX, leftX;  // start x read back on each side (NAN: no hole there)
  } cases[] = {
      {"DRILLE=R;C;3;0;1;;;;1;F;;", 3, NAN},
      {"DRILLE=R;BN;3;0;1;;;;1;F;;", 22, NAN},
      {"DRILLE=R;BT;3;0;1;;;;1;F;;", -22, NAN},
      {"DRILLE=L;BN;3;0;1;;;;1;F;;", NAN, -22},
      {"DRILLE=L;BT;3;0;1;;;;1;F;;", NAN, 22},
      {"DRILLE=R;EN;3;0;1;;;;1;F;;", 22, NAN},
      {"DRILLE=R;ET;3;0;1;;;;1;F;;", -22, NAN},
      {"DRILLE=L;EN;3;0;1;;;;1;F;;", NAN, -22},
      {"DRILLE=L;ET;3;0;1;;;;1;F;;", NAN, 22},
      // Side "B": converted as a right hole, mirrored to the left.
      {"DRILLE=B;EN;3;5;1;;;;1;F;;", 22, -22},
      // Above the shape's top: kept as read.
      {"DRILLE=R;EN;3;20;1;;;;1;F;;", 3, NAN},
      // No half for another letter or side: kept as read.
      {"DRILLE=R;EX;3;0;1;;;;1;F;;", 3, NAN},
      {"DRILLE=X;EN;3;0;1;;;;1;F;;", NAN, 3},
  };
  auto h = VCA_Header::create();
  test::vca::setTrace(*h, rectangle(), rectangle());
  auto plain = VCA_Header::create();
  for (const auto& c : cases) {
    const auto pair = h->AnalyseVCADrill(std::string(c.line) + "\r\n");
    ASSERT_EQ(pair.right.size(), std::isnan(c.rightX) ? 0u : 1u) << c.line;
    ASSERT_EQ(pair.left.size(), std::isnan(c.leftX) ? 0u : 1u) << c.line;
    if (!pair.right.empty()) {
      EXPECT_NEAR(pair.right[0].startX, c.rightX, 1e-6) << c.line;
    }
    if (!pair.left.empty()) {
      EXPECT_NEAR(pair.left[0].startX, c.leftX, 1e-6) << c.line;
    }
    // Without a trace every hole keeps its coordinates.
    const auto asRead = plain->AnalyseVCADrill(c.line);
    for (const auto* list : {&asRead.right, &asRead.left})
      for (const DrillHole& hole : *list) EXPECT_EQ(std::fabs(hole.startX), 3.0) << c.line;
  }
  // An unknown letter after an edge line does not take over its half.
  const auto two = h->AnalyseVCADrill("DRILLE=R;EN;3;0;1;;;;1;F;;#CRLF#DRILLE=R;EQ;3;0;1;;;;1;F;;");
  ASSERT_EQ(two.right.size(), 2u);
  EXPECT_NEAR(two.right[0].startX, 22, 1e-6);
  EXPECT_EQ(two.right[1].startX, 3);
}

// On a trace whose own centre is not its box centre (an ellipse of 50 x 40
// mm, its box centre 2 mm across and 1 mm up from the trace's centre on the
// right lens, mirrored on the left) one physical hole reads back at one
// place, in the trace's frame, whichever reference the line gives it from:
// the box centre, the nasal box edge, or the nasal shape edge at its height.
TEST_F(VcaDrill, OneHoleInEveryReferenceOnAnOffCentreTrace) {
  auto h = VCA_Header::create();
  test::vca::setTrace(*h, test::vca::ellipseRadii(720, 2, 1, 25, 20),
                      test::vca::ellipseRadii(720, -2, 1, 25, 20));
  // The hole 20 mm nasal and 2 mm up from the box centre: 5 mm from the box
  // edge, and 25 * sqrt(0.99) - 20 = 4.87 mm from the shape's edge.
  const struct {
    const char* line;
    double x, y;  // in the trace's frame
  } cases[] = {
      {"DRILLE=R;C;20.00;2.00;1.40;;;;1;F;;", 22, 3},  {"DRILLE=R;BN;5.00;2.00;1.40;;;;1;F;;", 22, 3},
      {"DRILLE=R;EN;4.87;2.00;1.40;;;;1;F;;", 22, 3},  {"DRILLE=L;C;-20.00;2.00;1.40;;;;1;F;;", -22, 3},
      {"DRILLE=L;BN;5.00;2.00;1.40;;;;1;F;;", -22, 3}, {"DRILLE=L;EN;4.87;2.00;1.40;;;;1;F;;", -22, 3},
  };
  for (const auto& c : cases) {
    const auto pair = h->AnalyseVCADrill(std::string(c.line) + "\r\n");
    const DrillList& holes = c.x > 0 ? pair.right : pair.left;
    ASSERT_EQ(holes.size(), 1u) << c.line;
    // The edge is measured on the resampled trace and the line has hundredths.
    EXPECT_NEAR(holes[0].startX, c.x, 0.01) << c.line;
    EXPECT_NEAR(holes[0].startY, c.y, 0.01) << c.line;
  }
}

TEST_F(VcaDrill, ThicknessLabelsInOrderOfPrecedence) {
  auto h = VCA_Header::create();
  const struct {
    const char* labels;
    double thickness;
  } cases[] = {
      {"", 0},
      {"_MINDRL=0.8\r\n", 0.8},
      {"_HOLETHK=1.20\r\n_MINDRL=0.8\r\n", 1.2},
      {"_MINDRL=0.8\r\n_DRHTHK=2.5\r\n_HOLETHK=1.20\r\n", 2.5},
  };
  for (const auto& c : cases) {
    const auto pair = h->AnalyseVCADrill(std::string(c.labels) + "DRILL=L;1;2;1;0;5;;F;;\r\n");
    ASSERT_EQ(pair.left.size(), 1u);
    EXPECT_DOUBLE_EQ(pair.left[0].thickness, c.thickness) << c.labels;
    // An end x of 0 takes the start x.
    EXPECT_EQ(pair.left[0].endX, 1);
    EXPECT_EQ(pair.left[0].endY, 5);
  }
}

// A number field that holds no decimal number, or one of more whole digits
// than any file value may have, refuses the record's drill lines: no hole
// at all is taken from them, and the reason names the line. Nothing of the
// kind is written back either.
TEST_F(VcaDrill, NumbersNoDrillLineCanHoldAreRefused) {
  const char* good = "DRILLE=R;C;21.50;4.00;2.20;;;;1;F;;\r\n";
  const struct {
    const char* what;
    std::string line;
    const char* reason;
  } cases[] = {
      {"an exponent", "DRILLE=R;C;1e300;nan;1.5;;;;1;F;;", "\"1e300\" is no number"},
      {"not a number", "DRILLE=R;C;3;nan;1.5;;;;1;F;;", "\"nan\" is no number"},
      {"a negative exponent", "DRILLE=L;C;-1e308;2;1.5;;;;1;F;;", "\"-1e308\" is no number"},
      {"twenty digits", "DRILLE=R;C;12345678901234567890;2;1.5;;;;1;F;;",
       "\"12345678901234567890\" is out of range"},
      {"an infinite angle", "DRILLE=R;C;3;2;1.5;;;;1;A;inf;", "\"inf\" is no number"},
      {"the older line", "DRILL=B;3;2;1.5;;;;F;;1e3", "\"1e3\" is no number"},
  };
  std::vector<std::string> logged;
  const platform::RuntimeLogHook previous =
      platform::setRuntimeLogHook([&](std::string_view line) { logged.emplace_back(line); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    logged.clear();
    std::string refusal;
    shape::geometry::DrillPair pair;
    {
      const platform::ReadRefusal gather(refusal);
      pair = VCA_Header::create()->AnalyseVCADrill(std::string(good) + c.line + "\r\n");
    }
    EXPECT_TRUE(pair.right.empty());
    EXPECT_TRUE(pair.left.empty());
    EXPECT_NE(refusal.find("drill line \"" + c.line + "\""), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], refusal);
    // The record read around them keeps no hole and writes no line.
    auto record = VCA_Header::create();
    record->AnalyseVCA("DO=B\r\n" + std::string(good) + c.line + "\r\n");
    EXPECT_TRUE(record->oSideR->aDrillHole->empty());
    EXPECT_EQ(record->oSideR->labels["DRILLE"].value_or(""), "");
  }
  platform::setRuntimeLogHook(previous);

  // Fifteen whole digits are still a number; more, and what is not finite,
  // go as asterisks, never in full or clipped into the field.
  const double huge = 1e300, nan = std::nan("");
  const struct {
    double x;
    const char* written;
  } writes[] = {{123456789012345.0, "123456789012345.00"},
                {1e15, "********"},
                {huge, "********"},
                {-huge * huge, "********"},
                {nan, "********"}};
  for (const auto& w : writes) {
    const DrillHole hole = makeHole(w.x, 4, w.x, 4, 2, 0, 0);
    const std::string line = VCA_Header::create("R")->GenerateVCADrill("DRILLE", {hole}, {});
    EXPECT_TRUE(line.starts_with("DRILLE=R;C;" + std::string(w.written) + ";4.00;2.00;")) << line;
    EXPECT_EQ(shape::geometry::drillLines("DRILLE", {hole}, {}, "R").substr(0, 19),
              std::string("DRILLE=R;C;") + (platform::isFileNumber(w.x) ? "99999.99" : "********"))
        << w.x;
  }
}
