// The design details drawn over a shape: exact calls on the recording space
// for the crosses, points, dimensions, axis and the lens-kind marks, and
// golden pictures of a progressive and a flat-top bifocal lens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/TIniFile.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/CallByName.h"
#include "support/GoldenImage.h"
#include "support/TempDir.h"
#include "ui/Colors.h"
#include "ui/ScreenSpace.h"
#include "ui/drawing/DesignDetail.h"
#include "ui/drawing/DrawingFixture.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/RecordingSpace.h"

namespace orv::ui::drawing {
namespace {

using platform::Value;

using fixture::circleShape;
using fixture::has;

// A detail array with the given elements, the rest unset.
Value detailOf(const std::map<int, Value>& elements) {
  platform::Array a(kDetailSize);
  for (const auto& [n, v] : elements) a[static_cast<size_t>(n - 1)] = v;
  return Value::newArray(std::move(a));
}

std::vector<std::string> between(const std::vector<std::string>& calls, const std::string& first,
                                 size_t count) {
  auto it = std::find(calls.begin(), calls.end(), first);
  if (it == calls.end()) return {};
  return std::vector<std::string>(it, it + static_cast<long>(std::min<size_t>(count, calls.end() - it)));
}

class DetailDrawing : public fixture::RecordingPicture {
 protected:
  // The object of that side with a circle of 25 mm on each side it shows.
  void make(const std::string& side = "R", PagePoint size = {300, 300}) {
    RecordingPicture::make(side, size);
    if (side == "B")
      g.SetShape(Value::newArray({circleShape(25), circleShape(25)}), "B");
    else
      g.SetShape(circleShape(25), side);
  }
};

TEST_F(DetailDrawing, FlatTopSegmentIsAnArcClosedByItsChordAndImpossibleOnesAreLeftOut) {
  make();
  const int id = g.DrawDetail(detailOf({{3, "1"}, {13, 14.0}, {16, 5.0}, {17, "1"}}));
  ASSERT_GT(id, 0);
  // C at the centre; the arc's circle 9 mm above it, from 220 degrees over 100.
  const std::vector<std::string> outline = between(calls(), "moveTo {110, 150}", 4);
  EXPECT_EQ(outline, (std::vector<std::string>{"moveTo {110, 150}", "arc {150, 184} 52.5 220 100",
                                               "endPath close", "paintPath 2"}));
  EXPECT_EQ(std::count(calls().begin(), calls().end(), "beginPath"), 2);
  // The top mark: across, then down to C.
  EXPECT_TRUE(has(calls(), "line {144.375, 150} {155.625, 150}"));
  EXPECT_TRUE(has(calls(), "line {150, 144.375} {150, 150}"));

  struct Bad {
    const char* name;
    std::map<int, Value> d;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Bad& b :
       {Bad{"flat top deeper than its circle", {{3, "1"}, {13, 5.0}, {16, 12.0}, {17, "1"}}},
        Bad{"curved top without a triangle", {{3, "1"}, {14, 2.0}, {13, 3.0}, {16, 40.0}, {17, "0"}}},
        Bad{"intermediate line outside", {{3, "2"}, {13, 5.0}, {16, 12.0}, {23, 1.0}, {17, "9"}}},
        Bad{"NaN radius", {{3, "1"}, {13, nan}, {16, 5.0}, {17, "3"}}}}) {
    SCOPED_TRACE(b.name);
    ps->clear();
    ASSERT_GT(g.DrawDetail(detailOf(b.d)), 0);
    for (const std::string& c : calls()) {
      EXPECT_EQ(c.find("nan"), std::string::npos) << c;
      EXPECT_EQ(c.find("inf"), std::string::npos) << c;
      EXPECT_NE(c.rfind("arc", 0), 0u) << c;
    }
    // The clip's path only: no outline path was begun.
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "beginPath"), 1);
    EXPECT_EQ(std::count_if(calls().begin(), calls().end(),
                            [](const std::string& c) { return c.rfind("line {", 0) == 0; }),
              4);  // the centre cross and the segment top mark
  }

  // Kind 2: the intermediate chord, sqrt(147) mm each side, 7 mm below C.
  ps->clear();
  g.DrawDetail(detailOf({{3, "2"}, {13, 14.0}, {16, 14.0}, {17, "1"}, {23, 7.0}}));
  EXPECT_TRUE(has(calls(), "arc {150, 150} 52.5 180 180"));
  const double h = std::sqrt(147.0) * 3.75;
  EXPECT_TRUE(has(calls(),
                  "line " + test::shownPoint({150 + h, 123.75}) + " " + test::shownPoint({150 - h, 123.75})));
}

TEST_F(DetailDrawing, CrossesPointsDimensionsAndAxisSitAtExactPositions) {
  setLensIni("[SHAPE]\r\nBOXING=YES\r\nMINDM=YES\r\n");
  make();
  const int id = g.DrawDetail(detailOf({{3, "9"},
                                        {19, 60.0},
                                        {29, "O"},
                                        {21, Value::newArray({52.4, 38.2})},
                                        {34, 2.0},
                                        {35, -1.0},
                                        {38, 4.0},
                                        {39, 0.0},
                                        {57, "90"},
                                        {51, 10.0},
                                        {58, 62.0}}));
  ASSERT_GT(id, 0);
  const std::vector<std::string> want = {
      "openSegment " + std::to_string(id), "beginPath", "moveTo {0, 0}", "lineTo {300, 0}",
      "lineTo {300, 300}", "lineTo {0, 300}", "endPath close", "clipPath", "color 9",
      // the centre cross, its 2.5-mm ends rounded
      "line {141, 150} {159, 150}", "line {150, 141} {150, 159}",
      // origin, blank centre, minimum diameter as an oval 60 by 50 mm
      "color 2", "circle {150, 150} 1.875 3", "color 3", "circle {157.5, 146.25} 1.875 3",
      "circle {157.5, 146.25} 3.75 2 {30,0,0,25}",
      // boxing and its dimensions
      "color 1", "box {51.75, 78.375} {248.25, 221.625} 2",
      "stringAttrs {NIL,NIL,NIL,NIL,NIL,NIL,NIL,6,8,NIL,NIL,NIL}", "string {150, 224.625} \"52.40\"",
      "stringAttrs {NIL,NIL,NIL,NIL,NIL,NIL,NIL,2,-1,NIL,NIL,NIL}", "string {48.75, 150} \"38.20\"",
      "stringAttrs {1,0,0,0,NIL,{1,0},{0,1},0,24,NIL,NIL,NIL}", "color 7", "circle {165, 150} 1.875 3",
      // the axis at 90 degrees: dashes above and below B
      "line {165, 270} {165, 251.25}", "line {165, 30} {165, 48.75}"};
  EXPECT_EQ(std::vector<std::string>(calls().begin(), calls().begin() + static_cast<long>(want.size())),
            want);
  // The dashed circle around B: 60 arcs of 2 degrees, each from a point moved to.
  const auto arcs = std::count_if(calls().begin(), calls().end(), [](const std::string& c) {
    return c.rfind("arc {165, 150} 18.75 ", 0) == 0 && c.size() > 2 && c.substr(c.size() - 2) == " 2";
  });
  EXPECT_EQ(arcs, 60);
  EXPECT_TRUE(has(calls(), "moveTo {183.75, 150}"));
  // The ring in pale grey around O, then the kind's colour; clip off at the end.
  EXPECT_TRUE(has(calls(), "color 15"));
  EXPECT_TRUE(has(calls(), "circle {150, 150} 116.25 2"));
  const std::vector<std::string> tail(calls().end() - 4, calls().end());
  EXPECT_EQ(tail, (std::vector<std::string>{"color 7", "clipOff", "color 1", "closeSegment"}));
}

TEST_F(DetailDrawing, TwoLensesShareOneSegmentAndTheSecondCrossTakesTheColourLeftByTheFirst) {
  make("B", {600, 300});
  const Value right = detailOf({{3, "0"}, {34, 0.0}, {35, 0.0}});
  const Value left = detailOf({{3, "0"}});
  const int id = g.DrawDetail(Value::newArray({right, left}), "S");
  ASSERT_GT(id, 0);
  ASSERT_EQ(between(calls(), "line {141, 150} {159, 150}", 1).size(), 1u);
  // The second lens's cross follows the first lens's last colour, nColorDetail.
  const auto second = std::find(calls().begin(), calls().end(), "line {441, 150} {459, 150}");
  ASSERT_NE(second, calls().end());
  EXPECT_EQ(*(second - 1), "color 7");
  EXPECT_EQ(calls()[8], "color 9");
  EXPECT_EQ(g.aSegment.at(SegmentSlots::kDetail), id);

  // Without arguments the stored details again; after clear only the crosses.
  ps->clear();
  g.DrawDetail(Value());
  EXPECT_TRUE(has(calls(), "color 2"));
  g.clear("R");
  ps->clear();
  g.DrawDetail(Value());
  EXPECT_FALSE(has(calls(), "color 2"));
  EXPECT_EQ(std::count_if(calls().begin(), calls().end(),
                          [](const std::string& c) { return c.rfind("line {", 0) == 0; }),
            4);

  // No shape and no crib: nothing drawn, the detail not kept.
  g.SetShape(Value::newArray({Value::newArray({}), Value::newArray({})}), "B");
  ps->clear();
  EXPECT_EQ(g.DrawDetail(Value::newArray({right, left})), 0);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(test::shown(g.aShapeDetail), "{}");
}

TEST_F(DetailDrawing, ProgressiveMarksEyeAndNearZoneCorners) {
  setLensIni("[PRINTER]\r\nLINEWIDTH=3\r\n");
  make();
  const int id = g.DrawDetail(
      detailOf(
          {{3, "3"}, {24, "HBR"}, {47, 20.0}, {48, -10.0}, {49, -20.0}, {50, -18.0}, {26, 0.0}, {27, 8.0}}),
      "P");
  ASSERT_GT(id, 0);
  // Mode "P": no clip, width 3 and back to 1, colour 1 throughout.
  EXPECT_FALSE(has(calls(), "clipPath"));
  EXPECT_EQ(calls()[1], "lineAttrs {NIL,NIL,3,NIL,NIL}");
  EXPECT_EQ(*(calls().end() - 3), "lineAttrs {NIL,NIL,1,NIL,NIL}");
  for (const std::string& c : calls())
    if (c.rfind("color ", 0) == 0) {
      EXPECT_TRUE(c == "color 1" || c == "color 15") << c;
    }
  // The eye 16 mm right of C and 2 up, its "0" 7 mm right.
  EXPECT_TRUE(has(calls(), "circle {210, 157.5} 3.75 2 {2.5,0,0,1}"));
  EXPECT_TRUE(has(calls(), "marker {210, 157.5}"));
  EXPECT_TRUE(has(calls(), "string {176.25, 157.5} \"0\""));
  EXPECT_TRUE(has(calls(), "markerAttrs {NIL,NIL,NIL,NIL,9}"));
  // The far arc around the distance reference point 8 mm up, the gap below.
  EXPECT_TRUE(has(calls(), "arc {150, 180} 22.5 300 300"));
  // Near zone: the upper right quarter around C + (20, -10) mm, from 0.
  EXPECT_TRUE(has(calls(), "arc {225, 112.5} 11.25 0 90"));
  EXPECT_TRUE(has(calls(), "arc {75, 82.5} 11.25 180 90"));

  // On the left lens the eye is mirrored.
  make("L");
  g.DrawDetail(detailOf({{3, "3"}, {24, "HBR"}}));
  EXPECT_TRUE(has(calls(), "circle {90, 157.5} 3.75 2 {2.5,0,0,1}"));
  EXPECT_TRUE(has(calls(), "arc {150, 172.5} 22.5 300 300"));
  EXPECT_TRUE(has(calls(), "circle {150, 150} 11.25 2"));  // the near circle, radius 3 mm
}

// Pictures of the details over a shape, as the shape page shows them.
TEST_F(DetailDrawing, GoldenPictures) {
  auto order = std::make_shared<order::Order_Header>();
  order->oSideR = std::make_shared<order::Order_Side>();
  order->oSideL = std::make_shared<order::Order_Side>();
  order->oForm = std::make_shared<shape::records::Form_Header>();
  order->oForm->oSideR = std::make_shared<shape::records::Form_Side>();
  order->oForm->oSideL = std::make_shared<shape::records::Form_Side>();
  const auto pair = [](double x, double y) { return Value::newArray({x, y}).array(); };
  struct Case {
    const char* name;
    std::function<void(catalogue::LensProduct&)> product;
  };
  const Case cases[] = {
      {"progressive-details",
       [&](catalogue::LensProduct& p) {
         p.cGroup = "3";
         p.aBCOC = pair(0, 0);
         p.aBCSG = pair(0, 4);
         p.aBCNRP = pair(2.5, -14);
         p.aBCDRP = pair(0, 8);
         p.aBCNRPMin = pair(-2, -12);
         p.aBCNRPMax = pair(7, -17);
         p.nDiaNRP = 6;
         p.nDiaFRP = 12;
       }},
      {"bifocal-details",
       [&](catalogue::LensProduct& p) {
         p.cGroup = "1";
         p.cCentering = "qh";
         p.aBCOC = pair(0, 0);
         p.aBCSG = pair(0, -5);
         p.aSegRad = pair(0, 14);
         p.aSegBox = pair(28, 14);
         p.cSegType = "1";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    catalogue::LensProduct p("R");
    c.product(p);
    Graphic pic;
    auto space = std::make_shared<ScreenSpace>(QSize(300, 300), 96);
    pic.oPS = space;
    pic.nColorBG = rgbColor(255, 255, 255);
    pic.nColorDetail = rgbColor(200, 0, 0);
    pic.create();
    pic.SetShape(circleShape(27, 360));
    pic.clear("B");
    pic.DrawCoorSys();
    pic.DrawShape();
    ASSERT_GT(pic.DrawDetail(prepareDetail(*order, nullptr, nullptr, nullptr, p, "R")), 0);
    EXPECT_TRUE(test::matchesGoldenImage(space->backing(), "ui/drawing", c.name));
  }
}

}  // namespace
}  // namespace orv::ui::drawing
