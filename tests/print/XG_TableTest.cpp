// The printed table on a recording presentation space: parameters from table
// to row, column and cell, spans, the three layouts, text placement, fills,
// pictures, fonts and the edges shared between cells. Whole pages through
// the PDF printer are in XG_TablePdfTest.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/ClassRegistry.h"
#include "print/XG_Print.h"
#include "print/XG_Table.h"
#include "support/CallByName.h"
#include "support/TempDir.h"
#include "uisupport/RecordingSpace.h"

namespace orv::print {
namespace {

using platform::Value;
using ui::PagePoint;

// Wraps a literal list in a runtime array value; nesting the calls builds the array-of-arrays
// shapes that the table takes for its cells, parameters and positions.
Value arr(std::initializer_list<Value> v) { return Value::newArray(v); }
Value pt(double x, double y) { return arr({x, y}); }
// The kind decides the shape of the target: "R" and "C" take one number, a row or a column, while
// "P" takes a {row, column} pair from pt. The malformed entries further down swap these shapes on
// purpose.
Value entry(const char* kind, Value target, const char* key, Value value) {
  return arr({kind, std::move(target), key, std::move(value)});
}
// Takes a vector rather than an initializer list, so that the lists held in test-case structs can
// be passed too. An empty vector gives an empty array, which is a different input from NIL.
Value entries(std::vector<Value> list) { return Value::newArray(std::move(list)); }

// Cells named by place: "c11", "c12" ...
Value grid(int rows, int cols) {
  // Rows and columns count from 1 in the names but from 0 in the arrays, so "c32" sits at [2][1].
  // The names stay unique only up to nine rows and columns: with more, (1, 11) and (11, 1) would
  // both be "c111".
  platform::Array out;
  for (int r = 1; r <= rows; ++r) {
    platform::Array row;
    for (int c = 1; c <= cols; ++c) row.push_back("c" + std::to_string(r) + std::to_string(c));
    out.push_back(Value::newArray(std::move(row)));
  }
  return Value::newArray(std::move(out));
}

// Every text as wide and high as the cell-drawing examples measure it.
class FixedBoxSpace : public test::RecordingSpace {
 public:
  // The base method is still called for its side effects and its own measurement is dropped. Every
  // text then gets the same box whatever its length, so expected positions follow from cell size
  // and alignment alone.
  std::array<PagePoint, 4> textBox(std::string_view text) override {
    RecordingSpace::textBox(text);
    // The height is split four to one: 40 goes in as 32 and 8.
    return turnedBox(width, height * 0.8, height * 0.2);
  }
  // Chosen against the 500 × 150 test cell: 200 stay free beside a text, so centring moves it by
  // 100, and 110 stay free above and below one line, 55 on either side.
  double width = 300;
  double height = 40;
};

// Keeps the recorded order, which several tests compare. The prefix has to start the call, and its
// trailing space matters: "string " leaves out the "stringAttrs" calls, while plain "string" takes
// both.
std::vector<std::string> matching(const std::vector<std::string>& calls, std::string_view prefix) {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

// Row and column count from 1. The positions and sizes are filled by create, so call this after
// it. A cell that was not drawn, being NIL or covered by a span, reads "{0,0} {0,0}".
std::string cellAt(const XG_Table& t, int r, int c) {
  return test::shown((*(*t.aCellPos)[r - 1].array())[c - 1]) + " " +
         test::shown((*(*t.aCellSize)[r - 1].array())[c - 1]);
}

// Gives each test its own recording space and log, and sets the process-wide log hook and code
// page to known values for the length of the test.
class XG_TableTest : public testing::Test {
 protected:
  void SetUp() override {
    // The hook captures this fixture, so it must not outlive it; the hook it replaces is kept for
    // TearDown to put back.
    previousLog = platform::setRuntimeLogHook([this](std::string_view l) { log.emplace_back(l); });
    savedCodePage = pub().nPubCodePage;
    // Zero selects fonts by name and point size. With a code page set, the font calls would carry
    // other sizes, as the test of cell fonts shows.
    pub().nPubCodePage = 0;
  }
  void TearDown() override {
    platform::setRuntimeLogHook(previousLog);
    pub().nPubCodePage = savedCodePage;
  }
  // Searches everything logged since the test began or since the last log.clear(). A test that
  // checks several inputs in turn clears first, or a line from an earlier input could satisfy the
  // check.
  bool logged(std::string_view part) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  }
  // One cell of 500 × 150 whose origin corner lies at {100, 500} in every layout.
  std::vector<std::string> oneCell(Value text, Value par, double rotate = 0, bool turn90 = false,
                                   Value parSt = {}) {
    // Positions 3 and 4 of the table list are the row height and the column width. A test that
    // passes its own list has to repeat 150 and 500 there, or the placement check below fails.
    if (parSt.isNil()) parSt = arr({Value(), Value(), 150.0, 500.0});
    XG_Table table(parSt, arr({arr({std::move(text)})}), std::move(par), rotate);
    space.clear();
    if (turn90) {
      ui::AttrArray up(ui::attr::kStringCount);
      // The attribute constants count from 1, the array from 0. The angle {0, 1} is set here
      // because the table sets none for a quarter turn: it relies on the space being turned
      // already.
      up[ui::attr::kAsAngle - 1] = pt(0, 1);
      space.setStringAttrs(up);
      // Drops the setup call just recorded. Otherwise the quarter-turned cases would show a
      // stringAttrs call that the table did not make.
      space.clear();
    }
    // The upside-down shift moves the table by its size first.
    const Value pos = turn90          ? (rotate == 180 ? pt(-550, 650) : pt(-50, 500))
                      : rotate == 180 ? pt(-400, 500)
                                      : pt(100, 650);
    // Traced for the height of 150 and width of 500: unrotated, y 650 - 150 = 500. Upside down the
    // table moves by {500, -150}, so {-400, 500} becomes {100, 350} and the top-right corner is
    // {100, 500}. Quarter-turned, x -50 + 150 = 100. With both, {-550, 650} first becomes {-50,
    // 500} and then turns as before.
    table.create(space, pos, turn90);
    // Checked on every use, so the literal coordinates in the tests can count on this origin. The
    // quarter turn swaps the extents. A NIL text would fail here, since such a cell gets no
    // position.
    EXPECT_EQ(cellAt(table, 1, 1), turn90 ? "{100,500} {150,500}" : "{100,500} {500,150}");
    return space.calls();
  }

  std::vector<std::string> log;
  platform::RuntimeLogHook previousLog;
  int savedCodePage = 0;
  FixedBoxSpace space;
};

// Runs one cell through the alignments in each layout. For "M" with two lines, the block of 80
// leaves 35 below it in the height of 150. The last line then starts at 500 + 35 + 3 = 538 and the
// first one line height above, at 578. Upside down the same distances count down from 500, giving
// 462 and 422.
TEST_F(XG_TableTest, TextPlacementInTheThreeLayouts) {
  struct Case {
    double rotate;
    bool turn90;
    // Despite the letter V this one moves the text along its reading direction, with "L", "M" and
    // "R"; alignH moves it across the lines, with "T", "M" and "B". The first letter is enough, so
    // "MIDDLE" acts as "M", and a letter outside the set leaves the text at the origin corner.
    const char* alignV;
    const char* alignH;
    const char* text;
    std::vector<std::string> strings;
  };
  const Case cases[] = {
      // Unrotated: cell x 100 … 600, y 500 … 650.
      {0, false, "M", "M", "A", {"string {200, 558} \"A\""}},
      {0, false, "L", "T", "A", {"string {115, 613} \"A\""}},
      {0, false, "R", "B", "A", {"string {285, 508} \"A\""}},
      {0, false, "X", "X", "A", {"string {100, 500} \"A\""}},
      {0, false, "", "", "A", {"string {100, 500} \"A\""}},
      {0, false, "MIDDLE", "BOTTOM", "A", {"string {200, 508} \"A\""}},
      {0, false, "M", "M", "A;B", {"string {200, 578} \"A\"", "string {200, 538} \"B\""}},
      {0,
       false,
       "L",
       "T",
       "A;;B",
       {"string {115, 613} \"A\"", "string {115, 573} \"\"", "string {115, 533} \"B\""}},
      // nRotate 90 is laid out as 0.
      {90, false, "L", "T", "A", {"string {115, 613} \"A\""}},
      // Upside down: origin is the top-right corner, cell x -400 … 100, y 350 … 500.
      {180, false, "M", "M", "A", {"string {0, 442} \"A\""}},
      {180, false, "L", "T", "A", {"string {85, 387} \"A\""}},
      {180, false, "R", "B", "A", {"string {-85, 492} \"A\""}},
      {180, false, "M", "M", "A;B", {"string {0, 422} \"A\"", "string {0, 462} \"B\""}},
      // Quarter turn: origin is the bottom-right corner, cell x -50 … 100, y 500 … 1000.
      {0, true, "M", "M", "A", {"string {42, 600} \"A\""}},
      {0, true, "L", "B", "A", {"string {92, 515} \"A\""}},
      {0, true, "R", "T", "A", {"string {-13, 685} \"A\""}},
      {0, true, "X", "X", "A", {"string {100, 503} \"A\""}},
      {0, true, "M", "M", "A;B", {"string {22, 600} \"A\"", "string {60, 600} \"B\""}},
      {180, true, "M", "M", "A", {"string {42, 600} \"A\""}},
  };
  for (const Case& c : cases) {
    // The two alignments are positions 6 and 7 of the table list; the NIL at position 5 leaves the
    // line switch at its default.
    const Value parSt = arr({Value(), Value(), 150.0, 500.0, Value(), c.alignV, c.alignH});
    const auto calls = oneCell(c.text, {}, c.rotate, c.turn90, parSt);
    EXPECT_EQ(matching(calls, "string "), c.strings)
        << c.rotate << (c.turn90 ? " turned" : "") << " " << c.alignV << "/" << c.alignH << " " << c.text;
    // Only the upside-down table turns its strings, and turns them back.
    const auto angles = matching(calls, "stringAttrs");
    // A table that is both upside down and quarter-turned belongs to the other branch: it is
    // expected to place its text like the plain quarter turn and to set no angle.
    if (c.rotate == 180 && !c.turn90) {
      // Two calls for each line of text, one before and one after it, so "A;B" makes four. The
      // count is asserted before the first two are read by index.
      ASSERT_EQ(angles.size(), 2 * c.strings.size());
      EXPECT_EQ(angles[0], "stringAttrs {NIL,NIL,NIL,NIL,NIL,{-1,0},NIL,NIL,NIL,NIL,NIL,NIL}");
      EXPECT_EQ(angles[1], "stringAttrs {NIL,NIL,NIL,NIL,NIL,{1,0},NIL,NIL,NIL,NIL,NIL,NIL}");
    } else {
      EXPECT_TRUE(angles.empty()) << c.rotate;
    }
  }
}

TEST_F(XG_TableTest, EmptyAndNonTextValuesPrintTheirTextForm) {
  const struct {
    Value value;
    std::string printed;
  } cases[] = {
      {Value(""), " "},          {Value("   "), " "},  {Value("ab  "), "ab"},
      {Value(12), "        12"}, {Value(true), ".T."}, {Value("A;"), "A"},
  };
  // The quotes are part of the search, so padding and trimming are checked exactly: 12 comes out
  // right-aligned in ten characters, and "ab  " loses its trailing blanks. A text with nothing but
  // blanks still prints one blank.
  for (const auto& c : cases) {
    const auto strings = matching(oneCell(c.value, {}), "string ");
    ASSERT_FALSE(strings.empty());
    EXPECT_NE(strings[0].find("\"" + c.printed + "\""), std::string::npos) << strings[0];
    // Background and edges are drawn for every non-NIL value.
  }
  // A separator at the end opens one more line, so "A;" makes two string calls, the second for an
  // empty line.
  EXPECT_EQ(matching(oneCell("A;", {}), "string ").size(), 2u);
}

// With a bottom line, the unrotated cell of x 100 to 600 and y 500 to 650 is filled 2 units inside
// all four edges. Without it the fill spans the full height and keeps 1 unit off the sides, x 101
// to 599. The quarter turn keeps 1 unit off on every side, or fills the full height of the row, x
// -50 to 100, when the bottom line is off.
TEST_F(XG_TableTest, FillInsetsByLayoutAndBottomLine) {
  struct Case {
    double rotate;
    bool turn90;
    bool lineB;
    const char* box;
  };
  const Case cases[] = {
      {0, false, true, "box {102, 502} {598, 648} 1"},   {0, false, false, "box {101, 500} {599, 650} 1"},
      {180, false, true, "box {98, 352} {-398, 498} 1"}, {180, false, false, "box {99, 350} {-399, 500} 1"},
      {0, true, true, "box {-49, 501} {99, 999} 1"},     {0, true, false, "box {-50, 501} {100, 999} 1"},
  };
  for (const Case& c : cases) {
    const Value par = entries({entry("P", pt(1, 1), "CCOLO", 3.0), entry("P", pt(1, 1), "LINEB", c.lineB)});
    const auto calls = oneCell("A", par, c.rotate, c.turn90);
    // The colour is the first attribute and the pattern the last. Whichever of the two is not
    // given goes out as 0, not as NIL.
    EXPECT_EQ(matching(calls, "areaAttrs"), std::vector<std::string>{"areaAttrs {3,NIL,NIL,NIL,0}"});
    EXPECT_EQ(matching(calls, "box"), std::vector<std::string>{c.box}) << c.rotate << c.turn90 << c.lineB;
  }
  // A pattern alone fills too; neither colour nor pattern fills nothing.
  const auto patterned = oneCell("A", entries({entry("R", 1.0, "SF", 5.0)}));
  EXPECT_EQ(matching(patterned, "areaAttrs"), std::vector<std::string>{"areaAttrs {0,NIL,NIL,NIL,5}"});
  EXPECT_TRUE(matching(oneCell("A", {}), "box").empty());
}

// Default cells are 50 × 15. Four cells have 16 edges, four of them shared, so 12 lines are
// expected. A cell leaves out its top or left edge when the neighbour there has drawn it already.
TEST_F(XG_TableTest, SharedEdgesAreDrawnOnce) {
  XG_Table table({}, grid(2, 2));
  table.create(space, pt(0, 30));
  const std::vector<std::string> expected = {
      // (1, 1): bottom, right, top, left
      "line {0, 15} {50, 15}",
      "line {50, 15} {50, 30}",
      "line {0, 30} {50, 30}",
      "line {0, 15} {0, 30}",
      // (1, 2): no left
      "line {50, 15} {100, 15}",
      "line {100, 15} {100, 30}",
      "line {50, 30} {100, 30}",
      // (2, 1): no top
      "line {0, 0} {50, 0}",
      "line {50, 0} {50, 15}",
      "line {0, 0} {0, 15}",
      // (2, 2): no top, no left
      "line {50, 0} {100, 0}",
      "line {100, 0} {100, 15}",
  };
  // Compares the whole sequence, so the order is fixed as well: row by row, and within a cell
  // bottom, right, top, left.
  EXPECT_EQ(matching(space.calls(), "line "), expected);

  // Next to a cell without value, top and left edges are drawn.
  Value cells = grid(2, 2);
  (*(*cells.array())[0].array())[0] = Value();
  XG_Table holed({}, cells);
  space.clear();
  holed.create(space, pt(0, 30));
  const auto lines = matching(space.calls(), "line ");
  // Three cells have 12 edges and share two of them. The hole at (1, 1) draws nothing itself, so
  // its neighbours draw the edges towards it.
  EXPECT_EQ(lines.size(), 10u);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "line {50, 15} {50, 30}"), lines.end());  // left of (1, 2)
  EXPECT_NE(std::find(lines.begin(), lines.end(), "line {0, 15} {50, 15}"), lines.end());   // top of (2, 1)
  EXPECT_EQ(cellAt(holed, 1, 1), "{0,0} {0,0}");
  // Edges take COLOR, the text FCOLOR.
  XG_Table coloured({}, grid(1, 1), entries({entry("C", 1.0, "COLOR", 4.0), entry("C", 1.0, "FCOLOR", 2.0)}));
  space.clear();
  coloured.create(space);
  // The order shows that the text is drawn before the edges, with its own colour set first.
  EXPECT_EQ(matching(space.calls(), "color"), (std::vector<std::string>{"color 2", "color 4"}));
}

TEST_F(XG_TableTest, SpansCoverTheirCellsAndAreCutAtTheEdge) {
  // Rows 10, 20, 30, 40 high; columns 100, 200, 300, 400 wide.
  const Value sizes = entries({entry("R", 1.0, "HEIGHT", 10.0), entry("R", 2.0, "HEIGHT", 20.0),
                               entry("R", 3.0, "HEIGHT", 30.0), entry("R", 4.0, "HEIGHT", 40.0),
                               entry("C", 1.0, "WIDTH", 100.0), entry("C", 2.0, "WIDTH", 200.0),
                               entry("C", 3.0, "WIDTH", 300.0), entry("C", 4.0, "WIDTH", 400.0)});
  // Copies the size entries before adding to them, so the spans of one call do not leak into the
  // next. The counts include the cell itself: 2 and 3 from (2, 2) cover rows 2 to 3 and columns 2
  // to 4.
  const auto withSpan = [&](Value target, double rows, double cols) {
    platform::Array list = *sizes.array();
    list.push_back(entry("P", target, "CROWS", rows));
    list.push_back(entry("P", target, "CCOLS", cols));
    return Value::newArray(std::move(list));
  };
  XG_Table inside({}, grid(4, 4), withSpan(pt(2, 2), 2, 3));
  inside.create(space, pt(0, 100));
  // x starts after the first column at 100, and the width is 200 + 300 + 400 = 900. Rows 2 and 3
  // are 20 + 30 = 50 high, and below the first row they reach from y 90 down to 40.
  EXPECT_EQ(cellAt(inside, 2, 2), "{100,40} {900,50}");
  for (const auto& [r, c] : std::vector<std::pair<int, int>>{{2, 3}, {2, 4}, {3, 2}, {3, 3}, {3, 4}})
    EXPECT_EQ(cellAt(inside, r, c), "{0,0} {0,0}") << r << "/" << c;
  EXPECT_EQ(cellAt(inside, 3, 1), "{0,40} {100,30}");
  const auto strings = matching(space.calls(), "string ");
  // Sixteen cells less the five covered by the span; a covered cell keeps its value but prints no
  // text.
  EXPECT_EQ(strings.size(), 11u);

  // At the last row, and past the last column: cut at the table edge, the
  // edge flags set at the last row and column that exist.
  for (const auto& [target, rows, cols, expected] :
       std::vector<std::tuple<Value, double, double, std::string>>{{pt(4, 2), 2, 3, "{100,0} {900,40}"},
                                                                   {pt(3, 3), 5, 9, "{300,0} {700,70}"},
                                                                   {pt(4, 4), 9, 9, "{600,0} {400,40}"}}) {
    XG_Table edge({}, grid(4, 4), withSpan(target, rows, cols));
    space.clear();
    edge.create(space, pt(0, 100));
    const int r = static_cast<int>((*target.array())[0].number());
    const int c = static_cast<int>((*target.array())[1].number());
    EXPECT_EQ(cellAt(edge, r, c), expected);
    // The flags have one extra row and column in front, so index [r][c] counted from 0 belongs to
    // cell (r, c) counted from 1. The two size checks below make sure that a span running past the
    // table, such as 9 × 9 from (4, 4), does not enlarge the array.
    const Value& last = (*(*edge.aLine)[4].array())[4];
    EXPECT_EQ(test::shown(last), "{.T.,.T.}") << r << "/" << c;
    EXPECT_EQ(edge.aLine->size(), 5u);
    EXPECT_EQ((*edge.aLine)[4].array()->size(), 5u);
  }
  // A span of 0 covers nothing and has no extent.
  XG_Table zero({}, grid(2, 2), entries({entry("P", pt(1, 1), "CCOLS", 0.0)}));
  space.clear();
  zero.create(space, pt(0, 30));
  // Only the width collapses, because the row count keeps its default of 1. The neighbour still
  // starts at x 50, since a span does not change the column widths.
  EXPECT_EQ(cellAt(zero, 1, 1), "{0,15} {0,15}");
  EXPECT_EQ(cellAt(zero, 1, 2), "{50,15} {50,15}");
}

// The table is 150 × 30. Upside down it moves to {1150, 1970}: columns then run to the left and
// rows upwards, which puts the top-right corner of (1, 1) at {1150, 1985}. Quarter-turned, rows
// advance in x and columns in y, so (2, 3) lies at x 1000 + 2 · 15 and y 2000 + 2 · 50.
TEST_F(XG_TableTest, RotatedLayoutsPlaceTheCells) {
  // 3 columns of 50, 2 rows of 15 at {1000, 2000}.
  struct Case {
    double rotate;
    bool turn90;
    std::string c11, c23;
  };
  const Case cases[] = {
      {0, false, "{1000,1985} {50,15}", "{1100,1970} {50,15}"},
      {270, false, "{1000,1985} {50,15}", "{1100,1970} {50,15}"},
      {180, false, "{1150,1985} {50,15}", "{1050,2000} {50,15}"},
      {0, true, "{1015,2000} {15,50}", "{1030,2100} {15,50}"},
      // Upside down and quarter-turned: shifted as upside down, then turned.
      {180, true, "{1165,1970} {15,50}", "{1180,2070} {15,50}"},
  };
  for (const Case& c : cases) {
    XG_Table table({}, grid(2, 3), {}, c.rotate);
    table.create(space, pt(1000, 2000), c.turn90);
    EXPECT_EQ(cellAt(table, 1, 1), c.c11) << c.rotate << c.turn90;
    EXPECT_EQ(cellAt(table, 2, 3), c.c23) << c.rotate << c.turn90;
    // The size is that of the unrotated table, width before height, in every layout.
    EXPECT_EQ(test::shown(table.sizeTab()), "{150,30}");
  }
  // Edges of an upside-down and a quarter-turned cell.
  const auto upside = matching(oneCell("A", {}, 180), "line ");
  // The order is still bottom, right, top, left as the text reads, so upside down the bottom edge
  // is the one at y 500. In the quarter turn below it is the one at x 100.
  EXPECT_EQ(upside, (std::vector<std::string>{"line {-400, 500} {100, 500}", "line {-400, 500} {-400, 350}",
                                              "line {-400, 350} {100, 350}", "line {100, 500} {100, 350}"}));
  const auto turned = matching(oneCell("A", {}, 0, true), "line ");
  EXPECT_EQ(turned, (std::vector<std::string>{"line {100, 500} {100, 1000}", "line {100, 1000} {-50, 1000}",
                                              "line {-50, 500} {-50, 1000}", "line {100, 500} {-50, 500}"}));
}

// Looks at one cell, (3, 2), and tells from the x of its text which of the competing entries won.
TEST_F(XG_TableTest, ParametersInheritFromTableToRowColumnAndCell) {
  // Alignment shows in the x of a cell's text: column 2 of 500 from x 500,
  // text 300 wide: "L" 515, "M" 600, "R" 685.
  struct Case {
    const char* what;
    std::vector<Value> par;
    double x;
  };
  const Case cases[] = {
      {"table default", {}, 600},
      {"row entry", {entry("R", 3.0, "ALIGNV", "L")}, 515},
      {"column entry over the row", {entry("R", 3.0, "ALIGNV", "L"), entry("C", 2.0, "ALIGNV", "R")}, 685},
      {"row wins with RPAR",
       {entry("R", 3.0, "ALIGNV", "L"), entry("R", 3.0, "RPAR", true), entry("C", 2.0, "ALIGNV", "R")},
       515},
      {"column with RPAR too",
       {entry("R", 3.0, "ALIGNV", "L"), entry("R", 3.0, "RPAR", true), entry("C", 2.0, "ALIGNV", "R"),
        entry("C", 2.0, "RPAR", true)},
       685},
      // A column entry goes onto the row's vector: its own table value
      // comes not back.
      {"row value kept by another column's entry",
       {entry("R", 3.0, "ALIGNV", "L"), entry("C", 2.0, "FONT", "8.Arial")},
       515},
      {"cell over all", {entry("P", pt(3, 2), "ALIGNV", "R"), entry("R", 3.0, "ALIGNV", "L")}, 685},
      {"later entry of one kind wins", {entry("C", 2.0, "ALIGNV", "L"), entry("C", 2.0, "ALIGNV", "R")}, 685},
      {"column over the row whatever their order",
       {entry("R", 3.0, "ALIGNV", "R"), entry("C", 2.0, "ALIGNV", "L")},
       515},
      {"other targets", {entry("C", 1.0, "ALIGNV", "L"), entry("P", pt(2, 2), "ALIGNV", "L")}, 600},
      {"unknown keyword", {entry("C", 2.0, "ALIGNX", "L")}, 600},
      {"keyword only begun", {entry("C", 2.0, "ALIGN", "L")}, 600},
      {"keyword in small letters", {entry("C", 2.0, "alignv", "L")}, 600},
      {"empty keyword", {entry("C", 2.0, "", "L")}, 600},
      {"unknown kind", {entry("X", 2.0, "ALIGNV", "L")}, 600},
  };
  for (const Case& c : cases) {
    log.clear();
    // Rows of 150 and columns of 500, matching the x values given above for column 2.
    XG_Table table(arr({Value(), Value(), 150.0, 500.0}), grid(3, 3), entries(c.par));
    space.clear();
    table.create(space, pt(0, 1000));
    const auto strings = matching(space.calls(), "string ");
    const auto found = std::find_if(strings.begin(), strings.end(),
                                    [](const std::string& s) { return s.find("\"c32\"") != s.npos; });
    ASSERT_NE(found, strings.end()) << c.what;
    // Compares only the start of the call up to the x value; the y is left open.
    EXPECT_EQ(found->rfind("string {" + test::shown(Value(c.x)) + ", ", 0), 0u) << c.what << ": " << *found;
    // Whether a log line is expected is read from the description. A new case that has "keyword"
    // in its name and expects 600 must log "no effect", and every other case except the unknown
    // kind must not, so choose the wording of a new case with care.
    const bool bad = (std::string(c.what).find("keyword") != std::string::npos && c.x == 600) ||
                     std::string(c.what) == "unknown kind";
    EXPECT_EQ(logged("no effect"), bad) << c.what;
  }
}

TEST_F(XG_TableTest, GeometryComesOnlyFromRowHeightsAndColumnWidths) {
  const struct {
    const char* what;
    Value parSt;
    std::vector<Value> par;
    const char* size;
  } cases[] = {
      {"defaults", {}, {}, "{100,30}"},
      {"table values", arr({Value(), Value(), 20.0, 70.0}), {}, "{140,40}"},
      {"row height and column width",
       {},
       {entry("R", 2.0, "HEIGHT", 40.0), entry("C", 1.0, "WIDTH", 80.0)},
       "{130,55}"},
      {"widths of rows and cells, heights of columns and cells",
       {},
       {entry("R", 1.0, "WIDTH", 90.0), entry("P", pt(1, 1), "WIDTH", 90.0), entry("C", 1.0, "HEIGHT", 90.0),
        entry("P", pt(1, 1), "HEIGHT", 90.0)},
       "{100,30}"},
  };
  for (const auto& c : cases) {
    XG_Table table(c.parSt, grid(2, 2), entries(c.par));
    // The size is known from construction on; no create is needed. With a height of 40 for row 2
    // and a width of 80 for column 1, the defaults fill the rest: 80 + 50 = 130 and 15 + 40 = 55.
    EXPECT_EQ(test::shown(table.sizeTab()), c.size) << c.what;
  }
}

TEST_F(XG_TableTest, TableLineSwitchesAllEdgesAndIgnoresLaterPositions) {
  // Positions 9 to 19 of the table list are set by the table itself.
  platform::Array parSt(19);
  // Position 5 is the line switch for the whole table. It is still read from the list, unlike the
  // later positions set next.
  parSt[4] = Value(false);
  parSt[12] = Value(3);    // CROWS
  parSt[14] = Value(5);    // CCOLO
  parSt[8] = Value(true);  // LINER
  XG_Table off(Value::newArray(parSt), grid(2, 2));
  off.create(space, pt(0, 30));
  EXPECT_TRUE(matching(space.calls(), "line ").empty());
  EXPECT_TRUE(matching(space.calls(), "box ").empty());
  // A row span of 3 taken from the list would have covered the second row. That (2, 2) has its
  // normal place shows the value was ignored, just as the missing box shows it for the fill
  // colour.
  EXPECT_EQ(cellAt(off, 2, 2), "{50,0} {50,15}");
  // A LINE entry turns no edge off; the single edges do.
  XG_Table entriesOnly({}, grid(1, 1),
                       entries({entry("R", 1.0, "LINE", false), entry("C", 1.0, "LINEB", false),
                                entry("P", pt(1, 1), "LINEL", false)}));
  space.clear();
  entriesOnly.create(space, pt(0, 15));
  // The bottom and left edges are gone through their own switches, and the right and top edges
  // remain although the row says LINE is off.
  EXPECT_EQ(matching(space.calls(), "line "),
            (std::vector<std::string>{"line {50, 0} {50, 15}", "line {0, 15} {50, 15}"}));
}

// A picture of 100 × 40 in the cell of 500 × 150 leaves 200 at each side and 55 above and below,
// hence {300, 555} to {400, 595}. The picture file lives in the temporary directory, which has to
// last until the final draw.
TEST_F(XG_TableTest, PictureCellsAreCentredAtTheirPixelSize) {
  test::TempDir dir;
  QImage picture(100, 40, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const std::string file = (dir / "logo.png").string();
  ASSERT_TRUE(picture.save(QString::fromStdString(file)));
  const Value picturePar = entries({entry("P", pt(1, 1), "TB", "BMP")});

  // The blanks around the file name are trimmed before loading.
  EXPECT_EQ(matching(oneCell(" " + file + " ", picturePar), "image"),
            std::vector<std::string>{"image 100x40 {300, 555} {400, 595}"});
  const auto calls = oneCell(file, picturePar);
  // Without the trailing space the prefix also covers stringAttrs, so neither text nor text angles
  // may be set.
  EXPECT_TRUE(matching(calls, "string").empty());
  // The table font only, and the edge colour.
  EXPECT_EQ(matching(calls, "font").size(), 1u);
  EXPECT_EQ(matching(calls, "color"), std::vector<std::string>{"color 1"});
  EXPECT_EQ(matching(calls, "line ").size(), 4u);
  // Quarter turn: the cell is x -50 … 100, y 500 … 1000.
  EXPECT_EQ(matching(oneCell(file, picturePar, 0, true), "image"),
            std::vector<std::string>{"image 100x40 {-25, 730} {75, 770}"});
  // Upside down: only the background and the edges.
  const auto upside =
      oneCell(file, entries({entry("P", pt(1, 1), "TB", "B"), entry("P", pt(1, 1), "CCOLO", 2.0)}), 180);
  EXPECT_TRUE(matching(upside, "image").empty());
  EXPECT_EQ(matching(upside, "box").size(), 1u);
  EXPECT_EQ(matching(upside, "line ").size(), 4u);
  // A picture that does not load draws nothing and logs one line.
  log.clear();
  const auto missing = oneCell((dir / "none.png").string(), picturePar);
  EXPECT_TRUE(matching(missing, "image").empty());
  // The failed picture costs the cell its content, not its frame.
  EXPECT_EQ(matching(missing, "line ").size(), 4u);
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.find("not loaded") != l.npos; }),
            1);
}

// Five font calls are expected in each run: the table font, then one for each of the four cells
// even when the name stays the same. Sizes without a code page are the points times 254/72, so 10
// gives 35.28 and 12 gives 42.33.
TEST_F(XG_TableTest, CellFontsFollowTheCodePage) {
  const Value cells = arr({arr({"a", "b", "c", "d"})});
  const Value par = entries({entry("C", 2.0, "FONT", "12.Arial Fett"), entry("C", 3.0, "FONT", "10.Arial"),
                             entry("C", 4.0, "FONT", "  ")});
  // Without a code page the table font takes each cell's name.
  {
    XG_Table table(arr({"10.Arial"}), cells, par);
    test::RecordingSpace plain;
    table.create(plain);
    EXPECT_EQ(matching(plain.calls(), "font"),
              (std::vector<std::string>{"font Arial 35.277777778/0", "font Arial 35.277777778/0",
                                        "font Arial 42.333333333/0 bold", "font Arial 35.277777778/0",
                                        "font Arial 35.277777778/0"}));
    // The blank font of the fourth cell falls back to the table font, which is the last call in
    // the list, and is logged.
    EXPECT_TRUE(logged("blank cell font"));
  }
  // With one, the table font comes from the font table; a cell font of its
  // own too, for that cell only.
  pub().nPubCodePage = 850;
  {
    XG_Table table(arr({"10.Arial"}), cells, par);
    test::RecordingSpace coded;
    table.create(coded);
    EXPECT_EQ(matching(coded.calls(), "font"),
              (std::vector<std::string>{"font Arial 40/14 cp850", "font Arial 40/14 cp850",
                                        "font Arial 52/20 bold cp850", "font Arial 40/14 cp850",
                                        "font Arial 40/14 cp850"}));
  }
  // A blank table font is the default font.
  pub().nPubCodePage = 0;
  log.clear();
  XG_Table blank(arr({" "}), grid(1, 1));
  test::RecordingSpace plain;
  blank.create(plain);
  // The default has the same size as "8.Arial" gives elsewhere: 8 · 254/72 = 28.22.
  EXPECT_EQ(matching(plain.calls(), "font").front(), "font Arial 28.222222222/0");
  EXPECT_TRUE(logged("table font"));
}

TEST_F(XG_TableTest, InputsOutsideTheGuaranteesDrawWhatTheyCan) {
  // An empty cell array gives no table and no segment.
  for (const Value& cells : {Value(), Value::newArray({}), arr({arr({})}), arr({Value("x")})}) {
    XG_Table table({}, cells);
    space.clear();
    // A return of 0 means that no segment was made. NIL, no rows, a first row without cells and a
    // first row that is no array all end here, before anything is drawn.
    EXPECT_EQ(table.create(space, pt(0, 100)), 0) << test::shown(cells);
    EXPECT_TRUE(space.calls().empty()) << test::shown(cells);
    EXPECT_TRUE(table.aCellPos->empty());
  }
  // Short rows: the missing cells are NIL, not drawn; rows that are no array hold none.
  log.clear();
  // The first row sets the number of columns, here three. The fourth value of the last row is
  // dropped, so 3 + 1 + 3 = 7 texts remain.
  XG_Table ragged({}, arr({arr({"a", "b", "c"}), arr({"d"}), Value("row"), arr({"e", "f", "g", "h"})}));
  space.clear();
  EXPECT_GT(ragged.create(space, pt(0, 100)), 0);
  EXPECT_EQ(matching(space.calls(), "string ").size(), 7u);
  EXPECT_EQ(cellAt(ragged, 2, 2), "{0,0} {0,0}");
  EXPECT_EQ(cellAt(ragged, 3, 1), "{0,0} {0,0}");
  // The row that is no array still takes its height: four rows of 15 below y 100 end at 40.
  EXPECT_EQ(cellAt(ragged, 4, 3), "{100,40} {50,15}");
  EXPECT_EQ(ragged.aCellPos->size(), 4u);
  EXPECT_EQ((*ragged.aCellPos)[3].array()->size(), 3u);
  EXPECT_TRUE(logged("shorter"));

  // A short table list is padded with defaults; an absent entry list is empty.
  XG_Table shortList(arr({"8.Arial", 2.0}), grid(1, 1), Value());
  EXPECT_EQ(test::shown(shortList.sizeTab()), "{50,15}");
  EXPECT_TRUE(shortList.aPar->empty());
  space.clear();
  shortList.create(space, pt(0, 15));
  EXPECT_EQ(matching(space.calls(), "line ").size(), 4u);

  // Heights and widths that are no positive numbers take the defaults.
  log.clear();
  XG_Table sizes({}, grid(2, 2),
                 entries({entry("R", 1.0, "HEIGHT", -5.0), entry("R", 2.0, "HEIGHT", 0.0),
                          entry("C", 1.0, "WIDTH", "wide"), entry("C", 2.0, "WIDTH", 30.0)}));
  // Column 1 falls back to 50 and column 2 keeps 30; both rows fall back to 15, since zero is
  // refused like a negative height.
  EXPECT_EQ(test::shown(sizes.sizeTab()), "{80,30}");
  EXPECT_TRUE(logged("row 1: height -5"));
  EXPECT_TRUE(logged("column 1: width wide"));

  // Malformed entries and positions: no effect, a log line, no failure.
  log.clear();
  XG_Table malformed({}, grid(1, 1),
                     entries({Value("x"), arr({"R"}), entry("P", 1.0, "ALIGNV", "L"),
                              entry("R", pt(1, 1), "ALIGNV", "L"), entry("P", pt(1, 1), "CROWS", "two")}));
  space.clear();
  malformed.create(space, Value("here"));
  // An unusable position counts as {0, 0}, so the single row hangs from y 0 down to -15. The span
  // "two" leaves the cell at its normal extent.
  EXPECT_EQ(cellAt(malformed, 1, 1), "{0,-15} {50,15}");
  EXPECT_TRUE(logged("is no {kind, target, keyword, value}"));
  EXPECT_TRUE(logged("the target is no row"));
  EXPECT_TRUE(logged("position here"));
  EXPECT_TRUE(logged("span"));
}

TEST_F(XG_TableTest, TheCallersArraysStayUnchanged) {
  Value cells = grid(2, 2);
  Value par = entries(
      {entry("R", 2.0, "ALIGNV", "L"), entry("C", 1.0, "ALIGNV", "R"), entry("P", pt(1, 1), "CCOLS", 2.0)});
  // Kept as text, because a copied value could share the array and would then change along with
  // it.
  const std::string cellsBefore = test::shown(cells);
  const std::string parBefore = test::shown(par);
  XG_Table table({}, cells, par);
  table.create(space);
  EXPECT_EQ(test::shown(cells), cellsBefore);
  EXPECT_EQ(test::shown(par), parBefore);
  // The object's own entries are sorted by kind.
  EXPECT_EQ(test::shown((*table.aPar)[0]), "{C,1,ALIGNV,R}");
  // Kinds end up in the order C, P, R. Sorting has to keep the given order within a kind, since
  // the later of two entries for the same column is expected to win.
  EXPECT_EQ(test::shown((*table.aPar)[2]), "{R,2,ALIGNV,L}");
}

TEST_F(XG_TableTest, ReachableByName) {
  // Registration must come first, as the class is then created by its name.
  platform::registerClass<XG_Table>();
  const platform::ObjectPtr o = platform::classes().create("XG_Table");
  ASSERT_NE(o, nullptr);
  const Value object(o);
  ASSERT_TRUE(platform::callMethod(object, "init", {Value(), grid(1, 2), Value(), Value()}).ok());
  EXPECT_EQ(test::shown(platform::callMethod(object, "sizeTab", {}).value), "{100,15}");
  auto ps = std::make_shared<test::RecordingSpace>();
  const auto made = platform::callMethod(object, "create", {Value(ps), pt(10, 100)});
  ASSERT_TRUE(made.ok());
  // The segment outlives create: the returned number belongs to the one who called, and the
  // page-layout object destroys it after use.
  EXPECT_TRUE(ps->hasSegment(static_cast<int>(made.value.number())));
  EXPECT_EQ(test::shown(platform::getMember(object, "aCellPos").value), "{{{10,85},{60,85}}}");
  EXPECT_EQ(test::shown(platform::getMember(object, "aCellSize").value), "{{{50,15},{50,15}}}");
  // A table of one row and two columns gives two rows of three flag pairs. The leading row and
  // column stay false, so the outermost cells find no drawn neighbour and draw their top and left
  // edges.
  EXPECT_EQ(test::shown(platform::getMember(object, "aLine").value),
            "{{{.F.,.F.},{.F.,.F.},{.F.,.F.}},{{.F.,.F.},{.T.,.T.},{.T.,.T.}}}");
}

// ---- Through the page-layout print object --------------------------------

class RecordingDevice : public PrintDevice {
 public:
  // The space has the size of the area between the margins reported below: 2050 - 50 = 2000 and
  // 2920 - 50 = 2870.
  RecordingDevice() : space(std::make_shared<test::RecordingSpace>(2000, 2870)) {}
  std::vector<double> paperSize() const override { return {2100, 2970, 50, 50, 2050, 2920}; }
  // The assignment is meant: it opens the document and returns true.
  bool startDoc(std::string_view) override { return open = true; }
  bool newPage() override { return open; }
  bool endDoc() override {
    open = false;
    return true;
  }
  bool isPrinting() const override { return open; }
  // Every request gets the same space, so recorded calls pile up over the pages until the test
  // clears them.
  std::shared_ptr<ui::PresentationSpace> openSpace() override { return space; }
  std::shared_ptr<test::RecordingSpace> space;
  bool open = false;
};

// Follows a table item through two pages: the drawing is new each time, the stored geometry is
// that of the first.
TEST_F(XG_TableTest, PrintPageDrawsTableItemsAndKeepsTheirFirstGeometry) {
  auto device = std::make_shared<RecordingDevice>();
  XG_Print job(device);
  // The number 2 picks the second element of the page data as the cells. It is not the item
  // number: getCellPos below asks for item 1, the first one added.
  job.addTable(2.0, pt(100, 2000), arr({"10.Arial", Value(), 20.0, 60.0}),
               entries({entry("P", pt(1, 1), "CCOLS", 2.0)}));
  job.addText("after", pt(100, 100), "FIX", "8.Arial");
  const Value page1 = arr({"unused", grid(2, 2)});
  job.printPage(page1);
  const auto calls = device->space->calls();
  const auto open = std::find(calls.begin(), calls.end(), "openSegment 1");
  const auto close = std::find(calls.begin(), calls.end(), "closeSegment");
  const auto destroyed = std::find(calls.begin(), calls.end(), "destroySegment 1");
  ASSERT_NE(open, calls.end());
  EXPECT_LT(open, close);
  EXPECT_LT(close, destroyed);
  // The text after the table sets its font again.
  ASSERT_LT(destroyed + 1, calls.end());
  EXPECT_EQ(*(destroyed + 1), "font Arial 28.222222222/0");
  // The span hides (1, 2), so three cells and the text item print.
  EXPECT_EQ(matching(calls, "string ").size(), 4u);
  EXPECT_EQ(test::shown(job.getCellPos(1, 1, 1)), "{100,1980}");
  EXPECT_EQ(test::shown(job.getCellSize(1, 1, 1)), "{120,20}");
  EXPECT_EQ(test::shown(job.getCellPos(1, 1, 2)), "{0,0}");
  EXPECT_EQ(test::shown(job.getCellPos(1, 2, 2)), "{160,1960}");

  // A later page with other cells draws them and keeps the first geometry.
  device->space->clear();
  job.printPage(arr({"unused", arr({arr({"x", "y"})})}));
  // The first printing extends the item from 7 to 9 elements; the second finds them and adds
  // nothing.
  EXPECT_EQ((*job.aItem)[0].array()->size(), 9u);
  EXPECT_EQ(test::shown(job.getCellPos(1, 2, 2)), "{160,1960}");
  // "y" lies under the two-column span, which leaves "x" and the text item.
  EXPECT_EQ(matching(device->space->calls(), "string ").size(), 2u);
  // Without its cells in the page data the table draws nothing.
  device->space->clear();
  XG_Print other(device);
  other.addTable(3.0, pt(100, 2000));
  // The page data has two elements and the table asks for the third, so the item is skipped and
  // stays at its 7 elements without geometry.
  other.printPage(page1);
  EXPECT_TRUE(matching(device->space->calls(), "openSegment").empty());
  EXPECT_EQ((*other.aItem)[0].array()->size(), 7u);
}

}  // namespace
}  // namespace orv::print
