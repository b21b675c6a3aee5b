// The drawing object against the recording presentation space: its scale
// and centre rules, the slot registry, and the grid, contours and drill holes
// as exact calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "support/CallByName.h"
#include "support/TempDir.h"
#include "ui/Colors.h"
#include "ui/drawing/DrawingFixture.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/RecordingSpace.h"

namespace orv::ui::drawing {
namespace {

using platform::Value;

// Builds a polar contour in the nested form SetShape takes: an array of {angle in degrees, radius}
// arrays, with no check on the numbers, so a test can also pass in a broken point.
Value contour(std::initializer_list<std::pair<double, double>> points) {
  platform::Array a;
  for (const auto& [angle, radius] : points) a.push_back(Value::newArray({angle, radius}));
  return Value::newArray(std::move(a));
}

Value circleContour(double radius, int points = 36) { return fixture::circleShape(radius, points); }

using fixture::matching;
using GraphicOnRecording = fixture::RecordingPicture;

TEST_F(GraphicOnRecording, CreateDerivesScaleCentresAndCorner) {
  // Before create() the scale already has its default, but both centre members are empty. That is
  // why a drawing call has to check for the centres and not just for a usable nConv.
  Graphic fresh;
  EXPECT_DOUBLE_EQ(fresh.nConv, 3.75);
  EXPECT_FALSE(fresh.aCenter);
  EXPECT_FALSE(fresh.aCenterB);
  EXPECT_FALSE(fresh.CheckShape());

  // The wanted scales all fit one rule: the width of one side divided by 80, times nScale. Two
  // sides of 600 give 300 / 80 = 3.75; one side of 400 at half scale gives 400 / 80 * 0.5 = 2.5.
  // The side centres lie a quarter of the width either side of the centre, and the corner lies
  // half the size below and left of it.
  struct Case {
    const char* name;
    PagePoint size;
    std::string side;
    double scale;
    // Left empty, create() takes the middle of the area; when set, create() keeps it and the
    // corner follows, as in 100 - 300 / 2 = -50 for the preset case.
    std::optional<PagePoint> centre;
    double conv;
    PagePoint wantCentre, right, left, corner;
  };
  const Case cases[] = {
      {"two sides", {600, 300}, "B", 1, {}, 3.75, {300, 150}, {150, 150}, {450, 150}, {0, 0}},
      {"half scale", {400, 300}, "R", 0.5, {}, 2.5, {200, 150}, {100, 150}, {300, 150}, {0, 0}},
      {"preset centre",
       {300, 300},
       "R",
       1,
       PagePoint{150, 100},
       3.75,
       {150, 100},
       {75, 100},
       {225, 100},
       {0, -50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Graphic o;
    o.aSize = c.size;
    o.cSide = c.side;
    o.nScale = c.scale;
    o.aCenter = c.centre;
    o.create();
    EXPECT_DOUBLE_EQ(o.nConv, c.conv);
    EXPECT_EQ(*o.aCenter, c.wantCentre);
    // Index 0 is the right side, which is drawn on the left half of the picture; index 1 is the
    // left side. Swapping them would mirror a two-side picture.
    EXPECT_EQ((*o.aCenterB)[0], c.right);
    EXPECT_EQ((*o.aCenterB)[1], c.left);
    EXPECT_EQ(*o.aLBCorner, c.corner);
  }
}

TEST_F(GraphicOnRecording, ShapesAreCopiedPerSideAndTwoSidesMoveApartByTheDistance) {
  make("R", {600, 300});
  g.cSide = "B";
  g.create();
  Value pair = Value::newArray({circleContour(20), circleContour(21)});
  g.SetShape(pair, "B", 60);
  // The distance is in mm and is shared out evenly around the common centre: 60 / 2 * 3.75 =
  // 112.5, so the centres go to 300 - 112.5 and 300 + 112.5. Only x moves.
  EXPECT_DOUBLE_EQ((*g.aCenterB)[0].x, 187.5);
  EXPECT_DOUBLE_EQ((*g.aCenterB)[1].x, 412.5);
  EXPECT_DOUBLE_EQ((*g.aCenterB)[0].y, 150);
  EXPECT_TRUE(g.CheckShape());
  // The caller's array stays its own.
  Value& radius = (*(*(*pair.array())[0].array())[0].array())[1];
  // Changes the first point's radius through the caller's own array; the contour stored in the
  // object must still hold 20.
  radius = Value(99.0);
  EXPECT_DOUBLE_EQ(g.aTrcR[0].radius, 20);
  // The loop below passes the same pair again, so the radius has to be put back or the later check
  // for 20 on the right side would fail.
  radius = Value(20.0);

  // A distance of zero or less leaves the centres where the last positive one put them; it does
  // not move them back to the quarter points.
  for (double distance : {0.0, -10.0}) {
    g.SetShape(pair, "B", distance);
    EXPECT_DOUBLE_EQ((*g.aCenterB)[0].x, 187.5) << distance;
  }
  // Setting a single side also switches cSide to that side, while the contour of the other side
  // stays stored.
  g.SetShape(circleContour(5), "L");
  EXPECT_EQ(g.cSide, "L");
  EXPECT_DOUBLE_EQ(g.aTrcR[0].radius, 20);
  EXPECT_DOUBLE_EQ(g.aTrcL[0].radius, 5);

  // The crib of one side does not make a two-side check true.
  g.cSide = "B";
  // Had SetCrib switched cSide to "L", the check would pass with the left crib alone. It stays
  // "B", so both cribs are required.
  g.SetCrib(circleContour(25), "L");
  EXPECT_FALSE(g.CheckCrib());
  g.SetCrib(circleContour(25), "R");
  EXPECT_TRUE(g.CheckCrib());

  // A contour with a point that is no pair of numbers is no contour.
  g.SetShape(contour({{0, std::numeric_limits<double>::quiet_NaN()}}), "R");
  EXPECT_TRUE(g.aTrcR.empty());
  EXPECT_FALSE(g.CheckShape());
}

TEST_F(GraphicOnRecording, CentresComeAsCopiesAndAsAPairOnlyForTwoSides) {
  make("B", {600, 300});
  EXPECT_EQ(test::shown(g.GetCenter()), "{{150,150},{450,150}}");
  EXPECT_EQ(test::shown(g.GetCenter("L")), "{450,150}");
  // A side name that is not known gets the common centre. The same happens below for "L" once the
  // picture has one side only.
  EXPECT_EQ(test::shown(g.GetCenter("X")), "{300,150}");
  g.cSide = "R";
  EXPECT_EQ(test::shown(g.GetCenter("L")), "{300,150}");
  // centreOf returns a single point, so "B" is answered with the common centre and not with a
  // pair.
  EXPECT_EQ(g.centreOf("B"), (PagePoint{300, 150}));
}

TEST_F(GraphicOnRecording, GridLinesClipAndReplaceTheirSegment) {
  make();
  const int first = g.DrawCoorSys();
  // Id 0 means that nothing was drawn. Stopping here keeps the iterator arithmetic below from
  // running past the end of an empty record.
  ASSERT_GT(first, 0);
  const std::vector<std::string> head(calls().begin(), calls().begin() + 9);
  EXPECT_EQ(head,
            (std::vector<std::string>{"openSegment " + std::to_string(first), "beginPath", "moveTo {0, 0}",
                                      "lineTo {300, 0}", "lineTo {300, 300}", "lineTo {0, 300}",
                                      "endPath close", "clipPath", "lineAttrs {NIL,NIL,1,NIL,NIL}"}));
  // The brace in the search text keeps the lineAttrs calls out of the count.
  const std::vector<std::string> lines = matching(calls(), "line {");
  // 40 steps with one line on each side of both axes, and then the two axes themselves: 162 lines.
  // The axes come last, so they lie on top of the grid.
  EXPECT_EQ(lines.size(), 40u * 4 + 2);
  // The 40-mm lines fall on the edges of a one-side area.
  for (const char* edge : {"line {300, 0} {300, 300}", "line {0, 0} {0, 300}", "line {0, 300} {300, 300}"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), edge), lines.end()) << edge;
  EXPECT_EQ(lines[lines.size() - 2], "line {0, 150} {300, 150}");
  EXPECT_EQ(lines.back(), "line {150, 0} {150, 300}");
  // The clip and the line attributes are undone before the segment closes, so the next figure does
  // not inherit them.
  const std::vector<std::string> tail(calls().end() - 6, calls().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"line {150, 0} {150, 300}", "lineAttrs {NIL,NIL,1,NIL,NIL}",
                                            "clipOff", "lineAttrs {-1,0,1,0,0}", "color 1", "closeSegment"}));

  ps->clear();
  const int second = g.DrawCoorSys("S1");
  // The grid has one slot: a redraw destroys the old segment before it opens the new one, so
  // repaint() never replays two grids.
  EXPECT_EQ(calls()[0], "destroySegment " + std::to_string(first));
  // Mode "S1" draws 4 of the 40 steps, hence 4 * 4 + 2 = 18 lines, and none of them in colour 15.
  EXPECT_EQ(matching(calls(), "line {").size(), 4u * 4 + 2);
  EXPECT_EQ(matching(calls(), "color 15").size(), 0u);
  EXPECT_EQ(test::shown(g.GetSegment()), "{" + std::to_string(second) + "}");

  ps->clear();
  g.DrawCoorSys("P");
  EXPECT_TRUE(matching(calls(), "clip").empty());
  // 36 is the 40 steps less the 4 that "S1" keeps: mode "P" draws the steps in between as well,
  // and without a clip path.
  EXPECT_EQ(matching(calls(), "color 15").size(), 36u);
}

TEST_F(GraphicOnRecording, ContoursAreClosedPathsAroundTheirCentres) {
  make("B", {600, 300});
  // Angles run counter-clockwise with y upwards. On the right side radius 10 at 0 degrees gives
  // 150 + 10 * 3.75 = 187.5 in x; on the left side radius 4 at 270 degrees gives 150 - 4 * 3.75 =
  // 135 in y.
  g.SetShape(Value::newArray({contour({{0, 10}, {90, 10}, {180, 10}}), contour({{0, 4}, {270, 4}})}), "B");
  const int id = g.DrawShape();
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "openSegment " + std::to_string(id), "color 9", "beginPath", "moveTo {187.5, 150}",
                         "lineTo {150, 187.5}", "lineTo {112.5, 150}", "endPath close", "paintPath 2",
                         "color 9", "beginPath", "moveTo {465, 150}", "lineTo {450, 135}", "endPath close",
                         "paintPath 2", "color 1", "closeSegment"}));

  // Filled, overlaid, in a colour of the caller's: the second call replaces the first.
  ps->clear();
  g.lFill = true;
  g.lOverlay = true;
  const int second = g.DrawShape(rgbColor(10, 20, 30));
  EXPECT_EQ(calls()[0], "destroySegment " + std::to_string(id));
  EXPECT_EQ(calls()[2], "color " + std::to_string(rgbColor(10, 20, 30)));
  const std::vector<std::string> areas = matching(calls(), "areaAttrs");
  // Each side sets the area attributes before its fill and puts them back after it, so two sides
  // make four calls.
  ASSERT_EQ(areas.size(), 4u);
  EXPECT_EQ(areas[0], "areaAttrs {NIL,NIL,14,NIL,0}");
  EXPECT_EQ(areas[1], "areaAttrs {" + std::to_string(rgbColor(10, 20, 30)) + ",0,0,0,0}");
  EXPECT_EQ(matching(calls(), "paintPath"), (std::vector<std::string>{"paintPath 1", "paintPath 1"}));
  EXPECT_EQ(g.aSegment.at(SegmentSlots::kShape), second);

  // Crib and lenticular contour: their fixed colours, always outlined, their own slots.
  g.SetCrib(Value::newArray({circleContour(30, 4), circleContour(30, 4)}), "B");
  g.SetLentiContour(Value::newArray({circleContour(15, 4), circleContour(15, 4)}), "B");
  ps->clear();
  const int crib = g.DrawCrib(5);
  // The search text also finds two-digit colours, so the first hit is the contour's own colour and
  // not the closing reset to colour 1.
  EXPECT_EQ(matching(calls(), "color 1")[0], "color 12");
  // lFill and lOverlay are still set from the step above, so paintPath 2 here shows that the crib
  // pays no heed to them.
  EXPECT_EQ(matching(calls(), "paintPath"), (std::vector<std::string>{"paintPath 2", "paintPath 2"}));
  ps->clear();
  const int lenti = g.DrawLentiContour();
  EXPECT_EQ(matching(calls(), "color 1")[0], "color 11");
  EXPECT_EQ(matching(calls(), "paintPath"), (std::vector<std::string>{"paintPath 2", "paintPath 2"}));
  EXPECT_EQ(test::shown(g.GetSegment()),
            "{" + std::to_string(second) + "," + std::to_string(crib) + "," + std::to_string(lenti) + "}");

  // A missing left contour: nothing drawn, the shape segment stays.
  g.SetShape(Value::newArray({circleContour(20), Value::newArray({})}), "B");
  ps->clear();
  EXPECT_EQ(g.DrawShape(), 0);
  EXPECT_TRUE(calls().empty());
  // The check of the contours comes before the old segment is destroyed; the other way round, a
  // failed redraw would lose the picture that is still valid.
  EXPECT_EQ(g.aSegment.at(SegmentSlots::kShape), second);
}

TEST_F(GraphicOnRecording, PrintLineWidthWidensOnlyPrintedContours) {
  struct Case {
    const char* setting;
    const char* mode;
    bool widened;
  };
  // Widening needs mode "P" and a width other than 1. The leading number counts, so "2.5 mm" gives
  // 2.5, while "x2" and a missing entry leave the lines as they are.
  const Case cases[] = {{"3", "P", true}, {"3", "S", false},  {"1", "P", false},
                        {"", "P", false}, {"x2", "P", false}, {"2.5 mm", "P", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " " + c.mode);
    setLensIni(*c.setting ? std::string("[PRINTER]\r\nLINEWIDTH=") + c.setting + "\r\n" : "");
    make();
    g.SetShape(circleContour(20, 4));
    ASSERT_GT(g.DrawShape({}, c.mode), 0);
    const std::vector<std::string> widths = matching(calls(), "lineAttrs");
    if (c.widened) {
      // One call sets the width and the other puts it back to 1; when nothing is widened neither
      // call is made.
      ASSERT_EQ(widths.size(), 2u);
      EXPECT_EQ(widths[0],
                std::string("lineAttrs {NIL,NIL,") + (c.setting[0] == '3' ? "3" : "2.5") + ",NIL,NIL}");
      EXPECT_EQ(widths[1], "lineAttrs {NIL,NIL,1,NIL,NIL}");
    } else {
      EXPECT_TRUE(widths.empty());
    }
  }
}

TEST_F(GraphicOnRecording, HolesAreFilledCirclesAndSlotsAreWideLinesLabelledAtTheirRightEnd) {
  make();
  g.SetShape(circleContour(25));
  // DrawAllDrillHoles takes mm from the centre: 150 + 3 * 3.75 = 161.25 and 150 + 4 * 3.75 = 165.
  // The radius is rounded, 2.2 * 3.75 / 2 = 4.125 to 4, and the label stands 3 units right of the
  // hole's centre.
  const std::vector<int> ids = g.DrawAllDrillHoles({{3, 4, 3, 4, 2.2}}, true);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(calls(),
            (std::vector<std::string>{
                "openSegment " + std::to_string(ids[0]), "color 3", "circle {161.25, 165} 4 3", "color 1",
                "stringAttrs {NIL,NIL,NIL,NIL,NIL,NIL,NIL,0,24,NIL,NIL,NIL}", "string {164.25, 165} \"1\"",
                "stringAttrs {1,0,0,0,NIL,{1,0},{0,1},0,24,NIL,NIL,NIL}", "color 1", "closeSegment"}));

  // A slot from right to left is turned round in the record, labelled at its right end.
  struct Case {
    const char* name;
    std::vector<double> hole;
    std::vector<double> after;
    std::string drawn, width, label;
  };
  // DrawDrillHole takes page units for the positions but mm for the diameter: 2 * 3.75 = 7.5 is
  // drawn 8 wide. A missing or zero diameter counts as 1 mm, so 3.75 becomes 4. Ends with equal x
  // are not swapped.
  const Case cases[] = {
      {"leftwards slot",
       {200, 160, 180, 150, 2},
       {180, 150, 200, 160, 2},
       "line {180, 150} {200, 160}",
       "8",
       "string {203, 160} \"2\""},
      {"vertical slot",
       {150, 140, 150, 170, 2},
       {150, 140, 150, 170, 2},
       "line {150, 140} {150, 170}",
       "8",
       "string {153, 170} \"2\""},
      {"no diameter",
       {100, 100, 110, 100},
       {100, 100, 110, 100},
       "line {100, 100} {110, 100}",
       "4",
       "string {113, 100} \"2\""},
      {"diameter 0",
       {100, 100, 110, 100, 0},
       {100, 100, 110, 100, 0},
       "line {100, 100} {110, 100}",
       "4",
       "string {113, 100} \"2\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ps->clear();
    // The call may swap the two ends inside the vector it is given, so it works on a copy and the
    // case table stays unchanged.
    std::vector<double> hole = c.hole;
    ASSERT_GT(g.DrawDrillHole(hole, 2, "P", 7), 0);
    EXPECT_EQ(hole, c.after);
    EXPECT_EQ(calls()[1], "color 7");
    EXPECT_EQ(calls()[2], "lineAttrs {NIL,NIL," + c.width + ",NIL,NIL}");
    EXPECT_EQ(calls()[3], c.drawn);
    EXPECT_EQ(matching(calls(), "string ")[0], c.label);
  }

  // Through the array: the caller's records stay as they were, numbers only when asked.
  const std::vector<std::vector<double>> holes = {{2, 0, -2, 0, 1}, {1, 1, 1, 1}};
  ps->clear();
  g.DrawAllDrillHoles(holes);
  EXPECT_EQ(holes[0][0], 2);
  EXPECT_TRUE(matching(calls(), "string").empty());
  EXPECT_EQ(matching(calls(), "line ")[0], "line {142.5, 150} {157.5, 150}");
  EXPECT_EQ(matching(calls(), "circle ")[0], "circle {153.75, 153.75} 2 3");
  // Holes add to their list and do not replace each other: one from the first call, four from the
  // cases and two from the last call.
  EXPECT_EQ(g.aSegment.list(SegmentSlots::kHoles).size(), 1u + 4 + 2);
}

TEST_F(GraphicOnRecording, HolesOfATwoSidePictureArePlacedAroundItsOneCentre) {
  make("B", {600, 300});
  g.SetShape(Value::newArray({circleContour(20), circleContour(20)}), "B");
  g.DrawAllDrillHoles({{0, 0, 0, 0, 2}});
  // The centre used is {300, 150}, the common one, and not that of the right or left side.
  EXPECT_EQ(matching(calls(), "circle ")[0], "circle {300, 150} 4 3");
}

TEST_F(GraphicOnRecording, ClearDeleteAndRepaintKeepTheRegistryTrue) {
  make();
  g.SetShape(circleContour(25));
  const int grid = g.DrawCoorSys();
  const int shape = g.DrawShape();
  const std::vector<int> holes = g.DrawAllDrillHoles({{1, 1, 1, 1, 1}, {2, 2, 2, 2, 1}, {3, 3, 3, 3, 1}});
  const auto n = [](int i) { return std::to_string(i); };
  EXPECT_EQ(test::shown(g.GetSegment()), "{" + n(grid) + "," + n(shape) + ",{" + n(holes[0]) + "," +
                                             n(holes[1]) + "," + n(holes[2]) + "}}");

  EXPECT_TRUE(g.DeleteSegment(holes[1]));
  // A deleted id is no longer in the registry, so a second delete reports false. So does 0, the
  // value a failed draw returns.
  EXPECT_FALSE(g.DeleteSegment(holes[1]));
  EXPECT_FALSE(g.DeleteSegment(0));
  EXPECT_EQ(g.aSegment.list(SegmentSlots::kHoles), (std::vector<int>{holes[0], holes[2]}));

  ps->clear();
  g.repaint();
  // Replay follows the order of the slots, grid first and holes last, so the holes stay on top of
  // the shape.
  EXPECT_EQ(calls(), (std::vector<std::string>{"drawSegment " + n(grid), "drawSegment " + n(shape),
                                               "drawSegment " + n(holes[0]), "drawSegment " + n(holes[2])}));

  ps->clear();
  g.clear("DRH");
  EXPECT_EQ(calls(),
            (std::vector<std::string>{"destroySegment " + n(holes[0]), "destroySegment " + n(holes[2])}));
  EXPECT_EQ(test::shown(g.GetSegment()), "{" + n(grid) + "," + n(shape) + "}");

  ps->clear();
  g.clear("R");
  // Clearing with "R" empties the slots that are left but paints no background, unlike the plain
  // clear() below.
  EXPECT_EQ(calls(), (std::vector<std::string>{"destroySegment " + n(grid), "destroySegment " + n(shape)}));
  ps->clear();
  g.repaint();
  EXPECT_TRUE(calls().empty());

  g.DrawShape();
  ps->clear();
  g.aCenter = PagePoint{100, 150};
  // Moving the centre takes effect on the corner only through create(): 100 - 300 / 2 = -50 is
  // where the background box then starts.
  g.create();
  g.clear();
  // The shape's id was followed by three holes, so the redrawn shape has the fourth id after it.
  EXPECT_EQ(calls(), (std::vector<std::string>{"destroySegment " + n(shape + 4), "color 0",
                                               "box {-50, 0} {300, 300} 3", "color 1"}));
  EXPECT_EQ(test::shown(g.GetSegment()), "{}");
}

TEST_F(GraphicOnRecording, NothingIsDrawnWithoutSpaceCreateScaleOrSoundFigures) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  {
    Graphic none;  // no presentation space
    none.create();
    none.SetShape(circleContour(20));
    EXPECT_EQ(none.DrawShape(), 0);
    EXPECT_EQ(none.DrawCoorSys(), 0);
    std::vector<double> hole{1, 1, 1, 1};
    EXPECT_EQ(none.DrawDrillHole(hole), 0);
    none.clear();
    none.repaint();
  }
  {
    Graphic early;  // no create
    early.oPS = ps;
    early.SetShape(circleContour(20));
    EXPECT_EQ(early.DrawShape(), 0);
    EXPECT_EQ(early.DrawCoorSys(), 0);
    EXPECT_TRUE(calls().empty());
  }
  make();
  g.SetShape(circleContour(20));
  const int shape = g.DrawShape();
  // NaN needs its own case, since it compares false with everything and would slip through a plain
  // test for zero or less.
  for (double conv : {0.0, -1.0, nan}) {
    g.nConv = conv;
    EXPECT_EQ(g.DrawShape(), 0) << conv;
    EXPECT_EQ(g.DrawCoorSys(), 0) << conv;
  }
  g.nConv = 3.75;
  ps->clear();
  struct Bad {
    const char* name;
    std::vector<double> hole;
  };
  for (const Bad& b : {Bad{"three numbers", {1, 2, 3}}, Bad{"empty", {}}, Bad{"NaN start", {nan, 1, 1, 1, 2}},
                       Bad{"NaN diameter", {1, 1, 1, 1, nan}}, Bad{"NaN end", {1, 1, 2, nan, 2}}}) {
    std::vector<double> hole = b.hole;
    EXPECT_EQ(g.DrawDrillHole(hole), 0) << b.name;
  }
  // One id comes back for each record, with 0 for a record that could not be drawn, so the result
  // still lines up with the input.
  EXPECT_EQ(g.DrawAllDrillHoles({{1, 2}, {nan, 0, 0, 0}}), (std::vector<int>{0, 0}));
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(g.aSegment.at(SegmentSlots::kShape), shape);

  // Without the shape it belongs to no hole is drawn.
  g.SetShape(Value::newArray({}));
  // These figures are sound, so the empty shape alone is what makes the call return 0.
  std::vector<double> hole{150, 150, 150, 150, 2};
  EXPECT_EQ(g.DrawDrillHole(hole), 0);
}

}  // namespace
}  // namespace orv::ui::drawing
