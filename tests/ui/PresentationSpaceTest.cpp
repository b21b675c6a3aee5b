/*
 * Checks the drawing state of a page (attributes for text, lines and areas, colour, direction and
 * font) and the record of drawing calls. Each test builds its own test::RecordingSpace, which
 * lists the calls made on it as text. The attribute setters and setFont change the state and hand
 * back what was set before, so the tests read the state either from a setter's result or from
 * getters such as direction() and currentFont().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/CallByName.h"
#include "ui/Colors.h"
#include "ui/PresentationSpace.h"
#include "uisupport/RecordingSpace.h"

namespace orv::ui {
namespace {

using platform::Value;

// Wraps the attributes in a Value so that a whole set, NIL entries included, compares as one
// string.
std::string shownArray(const AttrArray& a) { return test::shown(Value::newArray(a)); }

TEST(PresentationSpace, AttributeSetsKeepWhatIsNotGivenAndReturnThePrevious) {
  test::RecordingSpace ps;
  using Setter = AttrArray (PresentationSpace::*)(const AttrArray&);
  struct Case {
    const char* kind;
    Setter set;
    AttrArray first;
    std::string defaults;
    AttrArray second;  // NIL, the wrong kind and a short array keep the first's values
    std::string afterFirst;
    std::string afterSecond;
  };
  // In the string case "red" is no number and {"x", 1} no pair of numbers, so 2 and {-100, 0} stay
  // while the 5 is taken. The second area set has one element: the colour becomes 0 and the
  // pattern 10 stays.
  const Case cases[] = {
      {"string",
       &PresentationSpace::setStringAttrs,
       {2, Value(), Value(), Value(), Value(), Value::newArray({-100, 0})},
       "{-1,0,0,0,NIL,{1,0},{0,1},0,24,NIL,NIL,NIL}",
       {"red", 5, Value(), Value(), Value(), Value::newArray({"x", 1})},
       "{2,0,0,0,NIL,{-100,0},{0,1},0,24,NIL,NIL,NIL}",
       "{2,5,0,0,NIL,{-100,0},{0,1},0,24,NIL,NIL,NIL}"},
      {"line",
       &PresentationSpace::setLineAttrs,
       {Value(), Value(), 20, linetype::Dot},
       "{-1,0,1,0,0}",
       {Value(), Value(), Value::newArray({1, 2}), Value()},
       "{-1,0,20,1,0}",
       "{-1,0,20,1,0}"},
      {"area",
       &PresentationSpace::setAreaAttrs,
       {rgbColor(230, 230, 230), Value(), Value(), Value(), fillpattern::Horizontal},
       "{-1,0,0,0,0}",
       {clr::Background},
       "{" + std::to_string(rgbColor(230, 230, 230)) + ",0,0,0,10}",
       "{0,0,0,0,10}"},
  };
  // Each call returns the state that the call before it left. The last one passes an empty array,
  // which changes nothing and serves only to read the state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(shownArray((ps.*c.set)(c.first)), c.defaults);
    EXPECT_EQ(shownArray((ps.*c.set)(c.second)), c.afterFirst);
    EXPECT_EQ(shownArray((ps.*c.set)({})), c.afterSecond);
  }
  // The empty calls left the values in place, so the getters still see the direction of the first
  // string set, 180 degrees for {-100, 0}, and the line width 20.
  EXPECT_EQ(ps.direction(), (PagePoint{-100, 0}));
  EXPECT_DOUBLE_EQ(ps.directionDegrees(), 180);
  EXPECT_EQ(ps.lineWidth(), 20);
  EXPECT_EQ(ps.areaPattern(), fillpattern::Horizontal);
}

TEST(PresentationSpace, AnArrayGivenIsCopiedNotShared) {
  test::RecordingSpace ps;
  Value direction = Value::newArray({0, 1});
  ps.setStringAttrs({Value(), Value(), Value(), Value(), Value(), direction});
  (*direction.array())[0] = 5;
  EXPECT_EQ(ps.direction(), (PagePoint{0, 1}));
}

TEST(PresentationSpace, ColorSetsTextLineAndArea) {
  test::RecordingSpace ps;
  ps.setColor(clr::Red);
  EXPECT_EQ(ps.stringColor(), clr::Red);
  EXPECT_EQ(ps.lineColor(), clr::Red);
  EXPECT_EQ(ps.areaColor(), clr::Red);
}

TEST(PresentationSpace, TextBoxTurnsWithTheDirection) {
  test::RecordingSpace ps;
  // Height 50, of which 10 lies below the base line, and 10 for each character: "abcd" gives a box
  // 40 long that runs from y -10 to 40.
  ps.setFont(PrintFont::fromAttributes("Arial", 50, 10, false, false, 0));
  struct Case {
    double dx, dy;
    std::string box;
  };
  // A quarter turn maps (x, y) to (-y, x), so corner {0, 40} becomes {-40, 0} and {40, -10}
  // becomes {10, 40}. The length of the direction does not count: {-100, 0} turns the box by 180
  // degrees without stretching it.
  const Case cases[] = {
      {1, 0, "{0, 40} {0, -10} {40, 40} {40, -10}"},
      {-100, 0, "{0, -40} {0, 10} {-40, -40} {-40, 10}"},
      // A quarter turn: the length along y from corner 1 to 4, the height along x.
      {0, 1, "{-40, 0} {10, 0} {-40, 40} {10, 40}"},
      {0, 0, "{0, 40} {0, -10} {40, 40} {40, -10}"},  // no direction: unturned
  };
  for (const Case& c : cases) {
    ps.setStringAttrs({Value(), Value(), Value(), Value(), Value(), Value::newArray({c.dx, c.dy})});
    const auto box = ps.textBox("abcd");
    std::string shown;
    for (const PagePoint& p : box) {
      if (!shown.empty()) shown += " ";
      // Rounded, so -0 and 1e-15 read as 0.
      shown += test::shownPoint({std::round(p.x * 1e6) / 1e6 + 0.0, std::round(p.y * 1e6) / 1e6 + 0.0});
    }
    EXPECT_EQ(shown, c.box) << c.dx << "," << c.dy;
  }
}

TEST(PresentationSpace, FontIsKeptAsSetAndThePreviousComesBack) {
  test::RecordingSpace ps;
  // With no font set the space already answers with a default, yet the first setFont below returns
  // null, because the default does not count as a previous font.
  EXPECT_EQ(ps.currentFont().height, PrintFont::fromCompoundName("8.Arial")->height);
  auto big = PrintFont::fromCompoundName("16.Arial Fett");
  EXPECT_EQ(ps.setFont(big), nullptr);
  big->height = 1;  // changed by name after it was set
  // The space holds its own copy, so the 1 written through big does not reach it.
  EXPECT_NEAR(ps.currentFont().height, 16 * kUnitsPerPoint, 1e-9);
  EXPECT_TRUE(ps.currentFont().bold);
  const auto previous = ps.setFont(nullptr);
  ASSERT_TRUE(previous);
  EXPECT_TRUE(previous->bold);
}

TEST(PresentationSpace, SegmentsAreIdsAndTheCallsAreRecordedInOrder) {
  test::RecordingSpace ps;
  const int a = ps.openSegment();
  ps.line({0, 0}, {10, 0});
  ps.closeSegment();
  const int b = ps.openSegment();
  ps.box({0, 0}, {10, 5}, kOutlineFill);
  ps.stringAt({1.5, 2}, "x");
  ps.closeSegment();
  EXPECT_NE(a, b);
  EXPECT_TRUE(ps.destroySegment(a));
  EXPECT_FALSE(ps.destroySegment(a));
  EXPECT_FALSE(ps.destroySegment(999));
  EXPECT_TRUE(ps.hasSegment(b));
  // A destroy call is recorded even when it returns false, so the second try on 1 and the unknown
  // 999 are listed too. The 3 after the box is kOutlineFill.
  const std::vector<std::string> expected = {
      "openSegment 1",        "line {0, 0} {10, 0}",   "closeSegment", "openSegment 2",
      "box {0, 0} {10, 5} 3", "string {1.5, 2} \"x\"", "closeSegment", "destroySegment 1",
      "destroySegment 1",     "destroySegment 999"};
  EXPECT_EQ(ps.calls(), expected);
}

}  // namespace
}  // namespace orv::ui
