// Lens sections, edge-thickness curves and markers, and the boxing drawing:
// exact calls on the recording space, golden pictures, and the markers in
// mode "P" on the PDF printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "print/PdfReadBack.h"
#include "print/Printer.h"
#include "support/GoldenImage.h"
#include "support/TempDir.h"
#include "ui/Colors.h"
#include "ui/ScreenSpace.h"
#include "ui/drawing/DrawingFixture.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/RecordingSpace.h"

namespace orv::ui::drawing {
namespace {

using platform::Value;

using fixture::circleShape;
using fixture::has;
using fixture::rows;

// A rectangle of width x height mm as a polar shape.
Value rectangleShape(double width, double height, int points = 360) {
  // For each angle the radius is the nearer of the two walls the ray meets: half the width over
  // |cos|, or half the height over |sin|. For 50 x 30 mm, angle 0 gives 25, angle 90 gives 15, and
  // 31 degrees gives min(29.17, 29.12) = 29.12, just past the corner.
  platform::Array a;
  for (int i = 0; i < points; ++i) {
    const double angle = i * 360.0 / points, rad = angle * M_PI / 180;
    const double c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
    // Near 0, 90, 180 and 270 degrees one divisor is zero or a rounding remainder. The 1e9 stands
    // in for a wall the ray never meets, so the other wall wins the min.
    const double r = std::min(c > 1e-12 ? width / 2 / c : 1e9, s > 1e-12 ? height / 2 / s : 1e9);
    a.push_back(Value::newArray({angle, r}));
  }
  return Value::newArray(std::move(a));
}

// Matches by prefix, so the caller must end the prefix tightly: "line {" keeps "lineTo" out, and
// the blank after a radius of 10 keeps 100 out.
size_t count(const std::vector<std::string>& calls, const std::string& prefix) {
  return static_cast<size_t>(std::count_if(calls.begin(), calls.end(),
                                           [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

using EdgeDrawing = fixture::RecordingPicture;

// The scale is 300 pixels for 80 mm, that is 3.75 pixels per mm, with the centre at {150, 150}.
// The ordered lens stands on the base line at 225 for "HORI" (75 for the other directions) and the
// comparison lens on the opposite one.
TEST_F(EdgeDrawing, SectionsRiseFromTheirBaseLinesAtTheShapesScale) {
  make();
  // A row is angle, distance from the centre, the two surface heights of the ordered lens, then
  // the two of the comparison lens. The distance is always positive; the angle tells the side. Row
  // 4 at 181 degrees lands at 150 - 10 * 3.75 = 112.5 exactly, so the angle picks a side and does
  // not shorten the distance by its cosine.
  const Value cut = rows({{0.0, 10.0, 1.0, 3.0, 0.5, 2.0},
                          {0.0, 5.0, 1.5, 3.5, 0.5, 2.0},
                          {180.0, 5.0, 1.5, 3.5, 0.5, 2.0},
                          {181.0, 10.0, 1.0, 3.0, 0.5, 2.0},
                          {270.0, 12.0, 1.0, 3.0, 0.5, 2.0},
                          {90.0, 12.0, 1.0, 3.0, 0.5, 2.0}});
  struct Case {
    const char* direction;
    // Row 1 under "HORI": x = 150 + 10 * 3.75 = 187.5. The way out uses height 1, y = 225 + 3.75 =
    // 228.75, and the way back ends on height 3, y = 225 + 11.25 = 236.25. The comparison lens
    // starts at 75 + 0.5 * 3.75 = 76.875.
    std::string firstForward, lastBackward, thirdForward, fourthForward, compareFirst;
  };
  const Case cases[] = {
      {"HORI", "moveTo {187.5, 228.75}", "lineTo {187.5, 236.25}", "lineTo {131.25, 230.625}",
       "lineTo {112.5, 228.75}", "moveTo {187.5, 76.875}"},
      {"VERT", "moveTo {78.75, 187.5}", "lineTo {86.25, 187.5}", "lineTo {80.625, 168.75}",
       "lineTo {78.75, 112.5}", "moveTo {226.875, 187.5}"},
      {"ANY", "moveTo {78.75, 187.5}", "lineTo {86.25, 187.5}", "lineTo {80.625, 168.75}",
       "lineTo {78.75, 112.5}", "moveTo {226.875, 187.5}"},
  };
  int previous = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    ps->clear();
    const int id = g.DrawSection(c.direction, cut);
    ASSERT_GT(id, 0);
    // From the second direction on, the segment of the section before must be destroyed first. The
    // first pass has none to destroy.
    if (previous) {
      EXPECT_EQ(calls()[0], "destroySegment " + std::to_string(previous));
    }
    previous = id;
    const auto first = std::find(calls().begin(), calls().end(), "color 12");
    ASSERT_NE(first, calls().end());
    // Offsets from the colour call: the six points out stand at +2 to +7 and the six points back
    // at +8 to +13, so +13 is row 1 again on its second surface. Adding a row to the cut moves the
    // offsets from +8 on.
    EXPECT_EQ(*(first + 2), c.firstForward);
    EXPECT_EQ(*(first + 4), c.thirdForward);
    EXPECT_EQ(*(first + 5), c.fourthForward);
    EXPECT_EQ(*(first + 13), c.lastBackward);
    EXPECT_EQ(*(first + 14), "endPath close");
    EXPECT_EQ(*(first + 15), "paintPath 2");
    const auto second = std::find(calls().begin(), calls().end(), "color 2");
    ASSERT_NE(second, calls().end());
    EXPECT_EQ(*(second + 2), c.compareFirst);
    EXPECT_EQ(calls().back(), "closeSegment");
    EXPECT_EQ(g.aSegment.at(SegmentSlots::kSection), id);
  }

  // Comparison heights of 0, or fewer than six points: the ordered lens only.
  ps->clear();
  g.DrawSection("HORI", rows({{0.0, 10.0, 1.0, 3.0, 0.0, 0.0},
                              {0.0, 5.0, 1.0, 3.0, 0.0, 0.0},
                              {180.0, 5.0, 1.0, 3.0, 0.0, 0.0},
                              {180.0, 10.0, 1.0, 3.0, 0.0, 0.0}}));
  EXPECT_EQ(count(calls(), "color 12"), 1u);
  EXPECT_EQ(count(calls(), "color 2"), 0u);

  // Nothing sound to draw: 0, and the section drawn before stays.
  const int kept = g.aSegment.at(SegmentSlots::kSection);
  // The bad inputs are an empty array, an unset value, a NaN distance, a row of three elements and
  // a text in place of a height. Each must be refused before the first call, otherwise the old
  // section would be destroyed with nothing to replace it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Value& bad : {Value::newArray({}), Value(), rows({{0.0, nan, 1.0, 3.0, 0.0, 0.0}}),
                           rows({{0.0, 10.0, 1.0}}), rows({{0.0, 10.0, "x", 3.0}})}) {
    ps->clear();
    EXPECT_EQ(g.DrawSection("HORI", bad), 0);
    EXPECT_TRUE(calls().empty());
  }
  // An empty direction is refused even though the rows are sound.
  EXPECT_EQ(g.DrawSection("", cut), 0);
  EXPECT_EQ(g.aSegment.at(SegmentSlots::kSection), kept);
}

TEST_F(EdgeDrawing, EdgeCurvesAreClosedWithTicksOnEveryTenthRowAndAddUp) {
  make();
  EXPECT_EQ(g.DrawEdge("R", rows({{0.0, 20.0, 2.0}}), 12), 0);  // no shape yet
  g.SetShape(circleShape(20));
  platform::Array a;
  // The 25 rows run from 0 to 360 degrees, so the last one meets the first. They give one moveTo
  // and 24 lineTo.
  for (int i = 0; i < 25; ++i) a.push_back(Value::newArray({i * 15.0, 20.0, 2.0}));
  const int first = g.DrawEdge("R", Value::newArray(a), rgbColor(0, 128, 0));
  ASSERT_GT(first, 0);
  EXPECT_EQ(calls()[1], "color " + std::to_string(rgbColor(0, 128, 0)));
  // The curve lies outside the shape by the thickness: (20 + 2) * 3.75 = 82.5, so the first point
  // is at 150 + 82.5 = 232.5.
  EXPECT_EQ(calls()[3], "moveTo {232.5, 150}");
  EXPECT_EQ(count(calls(), "moveTo"), 1u);
  EXPECT_EQ(count(calls(), "lineTo"), 24u);
  EXPECT_TRUE(has(calls(), "endPath close"));
  // Ticks at rows 1, 11 and 21: 0, 150 and 300 degrees, from 20 to 22 mm.
  EXPECT_EQ(count(calls(), "line {"), 3u);
  EXPECT_EQ(*std::find_if(calls().begin(), calls().end(),
                          [](const std::string& c) { return c.rfind("line {", 0) == 0; }),
            "line {225, 150} {232.5, 150}");

  // Short rows are left out, ticks counted by the row's place in the array.
  ps->clear();
  // The first row has no thickness and is dropped, so the path starts with the second one at 90
  // degrees: 150 + 21 * 3.75 = 228.75 upwards. Row 1 was also the one due for a tick, and its
  // place is not passed on to the next row, hence no ticks.
  const int second = g.DrawEdge("L", rows({{0.0, 20.0}, {90.0, 20.0, 1.0}, {180.0, 20.0, 1.0}}), 2);
  ASSERT_GT(second, 0);
  EXPECT_EQ(calls()[3], "moveTo {150, 228.75}");
  EXPECT_EQ(count(calls(), "line {"), 0u);
  // Unlike the section and the markers, a new edge curve does not replace the last one; both ids
  // stay in the list, in drawing order.
  EXPECT_EQ(g.aSegment.list(SegmentSlots::kEdges), (std::vector<int>{first, second}));

  // Nothing sound: 0, the list as it was.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Value& bad :
       {Value::newArray({}), rows({{0.0, 20.0}}), rows({{0.0, 20.0, -1.0}}), rows({{0.0, 20.0, nan}})}) {
    ps->clear();
    EXPECT_EQ(g.DrawEdge("R", bad, 2), 0);
    EXPECT_TRUE(calls().empty());
  }
  // A scale of zero is refused too, with the same rows that were drawn above.
  g.nConv = 0;
  EXPECT_EQ(g.DrawEdge("R", Value::newArray(a), 2), 0);
  EXPECT_EQ(g.aSegment.list(SegmentSlots::kEdges).size(), 2u);

  // The dashed circle: 60 dashes of 2 degrees every 6, the first from 0.
  ps->clear();
  // The second argument is a diameter in pixels: 20 gives arcs of radius 10, although nConv is
  // still 0 here. The circle opens no segment and sets no colour, so the caller has to do both.
  EXPECT_TRUE(g.DrawDashedCircle({100, 100}, 20));
  EXPECT_EQ(count(calls(), "arc {100, 100} 10 "), 60u);
  EXPECT_EQ(calls()[0], "moveTo {110, 100}");
  EXPECT_EQ(calls()[1], "arc {100, 100} 10 0 2");
  EXPECT_EQ(calls()[3], "arc {100, 100} 10 6 2");
  EXPECT_EQ(count(calls(), "openSegment"), 0u);
  EXPECT_EQ(count(calls(), "color"), 0u);
}

// "MIN" gives a small disc and "MAX" one of twice the radius: 3 and 6 in mode "S", 6 and 12 in
// mode "P". "ORG" and "CMP" choose between the two colours set here.
TEST_F(EdgeDrawing, MarkersAreDiscsByModeSplitWhereBothLensesMeetAndReplaceTheirSegment) {
  make();
  g.nColorOriginal = 12;
  g.nColorCompare = 2;
  struct Case {
    const char* name;
    Value markers;
    std::string mode;
    std::vector<std::string> want;  // the calls after openSegment, before "color 1"
  };
  // Where both lenses have their marker on one spot, a full disc would hide the other, so each
  // gets half. The comparison lens has the right half, from 270 degrees over 180, and the ordered
  // lens the left, from 90. Each moveTo goes to the start of its arc, for example {225, 150 - 3}.
  // A third marker there is left without a partner and is drawn whole on top.
  const Case cases[] = {
      {"two at different angles, screen",
       rows({{"MIN", "ORG", 0.0, 20.0, 1.5}, {"MAX", "CMP", 90.0, 20.0, 4.0}}),
       "S",
       {"color 12", "circle {225, 150} 3 3", "color 2", "circle {150, 225} 6 3"}},
      {"paper radii",
       rows({{"MIN", "ORG", 0.0, 20.0, 1.5}, {"MAX", "ORG", 180.0, 20.0, 4.0}}),
       "P",
       {"color 12", "circle {225, 150} 6 3", "color 12", "circle {75, 150} 12 3"}},
      {"split disc",
       rows({{"MIN", "ORG", 0.0, 20.0, 1.5}, {"MIN", "CMP", 0.0, 20.0, 1.2}}),
       "S",
       {"color 2", "moveTo {225, 147}", "beginPath", "arc {225, 150} 3 270 180", "endPath close",
        "paintPath 1", "color 12", "moveTo {225, 153}", "beginPath", "arc {225, 150} 3 90 180",
        "endPath close", "paintPath 1"}},
      {"three at one angle",
       rows({{"MIN", "ORG", 0.0, 20.0}, {"MIN", "CMP", 0.0, 20.0}, {"MIN", "ORG", 0.0, 20.0}}),
       "S",
       {"color 2", "moveTo {225, 147}", "beginPath", "arc {225, 150} 3 270 180", "endPath close",
        "paintPath 1", "color 12", "moveTo {225, 153}", "beginPath", "arc {225, 150} 3 90 180",
        "endPath close", "paintPath 1", "color 12", "circle {225, 150} 3 3"}},
      {"no radius, short rows and other rows",
       rows({{"MIN", "ORG", 0.0, 0.0, 1.0}, {"MAX", "ORG", 0.0}, {"AXIS", "IN", 0.0, 20.0, 1.0}, {"MIN"}}),
       "S",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ps->clear();
    const int id = g.DrawEdgeMarker("R", c.markers, c.mode);
    // Rows that are all skipped still give an id above 0 and an empty segment, as the last case
    // shows.
    ASSERT_GT(id, 0);
    // The opening call is searched for, since the destruction of the previous case's segment may
    // come before it. The -2 below cuts off the closing "color 1" and "closeSegment".
    auto open = std::find(calls().begin(), calls().end(), "openSegment " + std::to_string(id));
    ASSERT_NE(open, calls().end());
    EXPECT_EQ(std::vector<std::string>(open + 1, calls().end() - 2), c.want);
    EXPECT_EQ(g.aSegment.at(SegmentSlots::kEdgeMarkers), id);
  }
  // Another style fills the halves of a pair too, and a single disc without its outline.
  ps->clear();
  g.DrawEdgeMarker("R",
                   rows({{"MIN", "ORG", 0.0, 20.0}, {"MIN", "CMP", 0.0, 20.0}, {"MAX", "ORG", 90.0, 20.0}}),
                   "S", "LINE");
  EXPECT_EQ(count(calls(), "paintPath 1"), 2u);
  EXPECT_TRUE(has(calls(), "circle {150, 225} 6 1"));

  // An empty array keeps the markers drawn before.
  const int kept = g.aSegment.at(SegmentSlots::kEdgeMarkers);
  ps->clear();
  EXPECT_EQ(g.DrawEdgeMarker("R", Value::newArray({})), 0);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(g.aSegment.at(SegmentSlots::kEdgeMarkers), kept);
}

TEST_F(EdgeDrawing, MarkerValuesAndAxisMeasures) {
  make();
  // At 4 pixels per mm the text of a disc starts 5 pixels right of its rim: 150 + 100 + 6 + 5 =
  // 261 for the "MAX" marker and 150 + 3 + 5 = 158 for the "MIN" one. A marker without a value
  // shows "0.0", and 1.25 is shown as "1.3".
  g.nConv = 4;
  g.DrawEdgeMarker("R",
                   rows({{"MAX", "ORG", 0.0, 25.0},
                         {"MIN", "CMP", 90.0, 10.0, 1.25},
                         {"AXIS", "IN", 0.0, 25.0, 3.4},
                         {"AXIS", "OUT", 180.0, 25.0, 3.0},
                         {"AXIS", "TOP", 90.0, 20.0, 2.0},
                         {"AXIS", "BTM", 270.0, 20.0, 2.5},
                         {"AXIS", "IN", 0.0, 25.0}}),
                   "S", "FILL", true);
  // An axis line runs 5 pixels past the edge: 25 mm to the right end at 150 + 100 + 5 = 255, and
  // 20 mm upwards at 150 + 80 + 5 = 235.
  for (const char* want :
       {"string {158, 190} \"1.3\"", "string {261, 150} \"0.0\"", "line {150, 150} {255, 150}",
        "string {260, 145} \"3.4\"", "line {150, 150} {45, 150}", "string {25, 145} \"3.0\"",
        "line {150, 150} {150, 235}", "string {155, 235} \"2.0\"", "line {150, 150} {150, 65}",
        "string {155, 55} \"2.5\""})
    EXPECT_TRUE(has(calls(), want)) << want;
  EXPECT_EQ(count(calls(), "line {"), 4u);  // the four-element axis row draws nothing

  // On a two-side view the side chooses the centre; "IN" of the left lens stands left.
  g = Graphic();
  // The view is two halves of 300 pixels, so the left lens is centred at 450: its disc is at 450 +
  // 40 = 490 and the text of its axis at 450 - 125 = 325.
  make("B", {600, 300});
  g.nConv = 4;
  g.DrawEdgeMarker("L", rows({{"AXIS", "IN", 180.0, 25.0, 3.0}, {"MIN", "ORG", 0.0, 10.0}}), "S", "FILL",
                   true);
  EXPECT_TRUE(has(calls(), "circle {490, 150} 3 3"));
  EXPECT_TRUE(has(calls(), "string {325, 145} \"3.0\""));
}

TEST_F(EdgeDrawing, BoxingMeasuresTheShapeOfItsSide) {
  // The modification window's scale: a control of 302 pixels, 2 less, 80 mm.
  make();
  g.nConv = (302.0 - 2) / 80;
  EXPECT_EQ(g.DrawBoxing(), 0);  // no shape
  g.SetShape(rectangleShape(50, 30));
  const int id = g.DrawBoxing();
  ASSERT_GT(id, 0);
  // Turns millimetres from the centre, y upwards, into the text the recording space logs for a
  // point.
  const auto shown = [](double x, double y) { return test::shownPoint({150 + x * 3.75, 150 + y * 3.75}); };
  const auto line = [&](double x1, double y1, double x2, double y2) {
    return "line " + shown(x1, y1) + " " + shown(x2, y2);
  };
  // The box of 50 x 30 mm has its sides at 25 and 15 mm, and each line runs 5 mm past the corner.
  // The Y measure stands 3 mm outside the box; its shaft stops at 13.5 so that the arrowhead, 1.5
  // mm long and 2 mm wide, ends exactly at 15.
  const std::vector<std::string> want = {
      "clipPath", "color 1", "lineAttrs {NIL,NIL,NIL,2,NIL}", line(25, 20, 25, -20), line(-25, 20, -25, -20),
      line(30, 15, -30, 15), line(30, -15, -30, -15), "lineAttrs {NIL,NIL,NIL,0,NIL}",
      // Y: shaft, the arrowhead at the top, the one at the bottom, the letter
      line(-28, 13.5, -28, -13.5), line(-29, 13.5, -28, 15), line(-28, 15, -27, 13.5),
      line(-27, 13.5, -29, 13.5), line(-29, -13.5, -28, -15), line(-28, -15, -27, -13.5),
      line(-27, -13.5, -29, -13.5), "stringAttrs {NIL,NIL,NIL,NIL,NIL,NIL,NIL,2,24,NIL,NIL,NIL}",
      "string " + shown(-29, 0) + " \"Y\""};
  auto from = std::find(calls().begin(), calls().end(), "clipPath");
  ASSERT_NE(from, calls().end());
  // One call more than expected is copied, because the font call at index 2 is checked by its
  // parts and then taken out before the comparison.
  std::vector<std::string> got(from, from + static_cast<long>(want.size()) + 1);
  // The letters' font, 10 points bold, between colour and line type.
  EXPECT_EQ(got[2].rfind("font Arial ", 0), 0u) << got[2];
  EXPECT_NE(got[2].find(" bold"), std::string::npos) << got[2];
  got.erase(got.begin() + 2);
  EXPECT_EQ(got, want);
  for (const std::string& letter :
       {"string " + shown(29, 7.5) + " \"Y1\"", "string " + shown(29, -7.5) + " \"Y2\"",
        "string " + shown(0, 19) + " \"X\"", "string " + shown(12.5, -19) + " \"X1\"",
        "string " + shown(-12.5, -19) + " \"X2\""})
    EXPECT_TRUE(has(calls(), letter)) << letter;
  // X: a horizontal shaft, the first base corner the upper one.
  EXPECT_TRUE(has(calls(), line(23.5, 18, -23.5, 18)));
  EXPECT_TRUE(has(calls(), line(23.5, 19, 25, 18)));
  EXPECT_TRUE(has(calls(), "stringAttrs {NIL,NIL,NIL,NIL,NIL,NIL,NIL,NIL,0,NIL,NIL,NIL}"));
  // The clip and the font stay set; one boxing segment.
  EXPECT_EQ(count(calls(), "clipOff"), 0u);
  EXPECT_EQ(calls().back(), "closeSegment");
  ps->clear();
  // Mode "P" sets no clip, and the boxing drawn before is destroyed first.
  const int again = g.DrawBoxing("P");
  EXPECT_EQ(calls()[0], "destroySegment " + std::to_string(id));
  EXPECT_EQ(count(calls(), "clipPath"), 0u);
  EXPECT_EQ(g.aSegment.at(SegmentSlots::kBoxing), again);

  // A left-side picture boxes the left shape; without it nothing; two sides never.
  Graphic left;
  // Neither side, size nor scale is set, so the expected line also checks the defaults: centre
  // {150, 150} and 3.75 pixels per mm.
  left.oPS = ps;
  left.create();
  left.SetShape(rectangleShape(40, 20), "L");
  EXPECT_TRUE(left.aTrcR.empty());
  ps->clear();
  ASSERT_GT(left.DrawBoxing(), 0);
  EXPECT_TRUE(has(calls(), "line " + shown(20, 15) + " " + shown(20, -15)));
  left.SetShape(Value::newArray({}), "L");
  EXPECT_EQ(left.DrawBoxing(), 0);
  left.SetShape(Value::newArray({rectangleShape(40, 20), rectangleShape(40, 20)}), "B");
  EXPECT_EQ(left.DrawBoxing(), 0);
}

// Pictures of the calculation window's views and the shape modification window.
TEST_F(EdgeDrawing, GoldenPictures) {
  struct Case {
    const char* name;
    std::function<void(Graphic&)> draw;
  };
  const Case cases[] = {
      {"edge-thickness",
       [](Graphic& g) {
         g.SetShape(rectangleShape(50, 30));
         g.DrawShape();
         platform::Array org, cmp;
         for (int i = 0; i < 360; i += 5) {
           // The shape has one point per degree, so index i is the angle, and the curve starts
           // right on the outline.
           const double r = (*(*rectangleShape(50, 30).array())[static_cast<size_t>(i)].array())[1].number();
           org.push_back(Value::newArray({double(i), r, 2 + 1.5 * std::cos(i * M_PI / 180)}));
           cmp.push_back(Value::newArray({double(i), r, 3 + 2.5 * std::cos(i * M_PI / 180)}));
         }
         g.DrawEdge("R", Value::newArray(cmp), g.nColorCompare);
         g.DrawEdge("R", Value::newArray(org), g.nColorOriginal);
         // The values fit the curves: 2 + 1.5 * cos gives 0.5 at 180 degrees and 3.5 at 0. The two
         // "MIN" rows share a spot and show the split disc; the last row sits at 5 degrees, so the
         // two large discs stay separate and overlap.
         g.DrawEdgeMarker("R", rows({{"MIN", "ORG", 180.0, 25.0, 0.5},
                                     {"MIN", "CMP", 180.0, 25.0, 0.5},
                                     {"MAX", "ORG", 0.0, 25.0, 3.5},
                                     {"MAX", "CMP", 5.0, 25.1, 5.5}}));
       }},
      {"section-horizontal",
       [](Graphic& g) {
         platform::Array cut;
         for (int i = -25; i <= 25; ++i) {
           // Negative positions become a positive distance at 180 degrees. At i = -10 the sag is
           // 0.5, so the row is 180, 10, 0.5, 2.2, 0.6, 3.1.
           const double d = std::abs(i), a = i >= 0 ? 0 : 180, sag = d * d / 200.0;
           cut.push_back(Value::newArray({a, d, sag, 2 + sag * 0.4, sag * 1.2, 3 + sag * 0.2}));
         }
         g.DrawCoorSys();
         g.DrawSection("HORI", Value::newArray(cut));
       }},
      {"boxing",
       [](Graphic& g) {
         g.nConv = 3;
         g.SetShape(rectangleShape(50, 30));
         g.DrawCoorSys("S1");
         g.DrawShape();
         g.DrawBoxing();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Graphic pic;
    auto space = std::make_shared<ScreenSpace>(QSize(300, 300), 96);
    pic.oPS = space;
    pic.nColorBG = rgbColor(255, 255, 255);
    pic.create();
    pic.clear("B");
    c.draw(pic);
    EXPECT_TRUE(test::matchesGoldenImage(space->backing(), "ui/drawing", c.name));
  }
}

// The markers as the order sheets print them: both sides, mode "P", colour 1.
TEST_F(EdgeDrawing, PrintedMarkersOnPaper) {
  const std::filesystem::path file = dir.path() / "markers.pdf";
  std::unique_ptr<print::Printer> printer = print::Printer::pdfFile(file.string());
  ASSERT_TRUE(printer->startDoc("Markers"));
  Graphic pic;
  pic.oPS = std::shared_ptr<PresentationSpace>(printer->presentationSpace());
  pic.nColorOriginal = pic.nColorCompare = 1;
  pic.cSide = "B";
  // Each side gets 800 units for 80 mm, that is 10 units per mm.
  pic.aSize = {1600, 800};
  pic.aCenter = PagePoint{1000, 1400};
  pic.create();
  pic.SetShape(Value::newArray({rectangleShape(50, 30), rectangleShape(50, 30)}), "B", 66);
  ASSERT_GT(pic.DrawShape({}, "P"), 0);
  ASSERT_GT(pic.DrawEdgeMarker("R", rows({{"MIN", "ORG", 180.0, 25.0}, {"MAX", "ORG", 0.0, 25.0}}), "P"), 0);
  ASSERT_GT(pic.DrawEdgeMarker("L", rows({{"MIN", "ORG", 0.0, 25.0}, {"MAX", "CMP", 0.0, 25.0}}), "P"), 0);
  // The picture lets go of the printer's space before the document is ended, and the file can be
  // read back only after that.
  pic.oPS.reset();
  ASSERT_TRUE(printer->endDoc());
  const test::PdfRaster page(file);
  // The area is 1600 x 800 around {1000, 1400}, so its left edge is at 200 and its top at 1800.
  // The page counts y from below and the image from above, hence the height minus 1800; the 50 is
  // the page's offset on both axes.
  const QImage area = page.image().copy(QRect(50 + 200, page.image().height() - 50 - 1800, 1600, 800));
  EXPECT_TRUE(test::matchesGoldenImage(area, "ui/drawing", "print-edge-markers"));
  // The right lens's large disc (12 units) 25 mm right of its centre, the small one (6) left.
  const PagePoint r = pic.centreOf("R");
  // The probes lie outside the outline at 250 units, where just the disc can leave colour: 10 is
  // inside the radius of 12, 4 inside the radius of 6, and 9 beyond it. The last probe would fail
  // if the small disc were printed at the large size.
  EXPECT_FALSE(page.isWhite(int(50 + r.x + 250 + 10), int(50 + r.y)));
  EXPECT_FALSE(page.isWhite(int(50 + r.x - 250 - 4), int(50 + r.y)));
  EXPECT_TRUE(page.isWhite(int(50 + r.x - 250 - 9), int(50 + r.y)));
}

}  // namespace
}  // namespace orv::ui::drawing
