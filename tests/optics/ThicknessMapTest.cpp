/*
 * Looks up lens thickness in a table of nodes {angle, diameter, front height, back height} and
 * compares it with values worked out from two linear formulas. GETC3DTHK takes the point as an
 * array and fills an array, mapThickness takes plain numbers and fills a MapPoint, and both return
 * back height minus front height. Points are given by radius but nodes by diameter, so
 * expectations double the radius. The centre has no node; its thickness is passed in as kCentre.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "optics/Primitives.h"
#include "optics/ThicknessMap.h"
#include "platform/runtime/Value.h"

namespace orv::optics {
namespace {

using platform::Array;
using platform::Value;

// Heights linear in angle and diameter, so an interpolated point is known
// without repeating the interpolation; the back never reaches 0.
double frontAt(double angle, double dia) { return angle / 100 + dia / 10; }
double backAt(double angle, double dia) { return 5 + angle / 50 + dia / 5; }

// Nodes lie at 0 to 350 degrees in steps of 10 and at diameters from 5 up to maxDia. There is none
// at 360 degrees or diameter 0, so the seam and the centre depend on the lookup itself. unitsPerMm
// scales the two heights, not the position.
Array fullMap(double unitsPerMm = 1, double maxDia = 40) {
  Array map;
  for (int a = 0; a < 360; a += 10)
    for (int d = 5; d <= maxDia; d += 5)
      map.push_back(Value::newArray({a, d, frontAt(a, d) * unitsPerMm, backAt(a, d) * unitsPerMm}));
  return map;
}

// Erases from its own copy of the list. The exact comparison of doubles works because node angles
// and diameters are whole numbers. Entries must be arrays of at least two elements, as they are
// read unchecked.
Array without(Array map, double angle, double dia) {
  std::erase_if(map, [&](const Value& e) {
    return (*e.array())[0].number() == angle && (*e.array())[1].number() == dia;
  });
  return map;
}

// Differs from backAt(0, 0), which is 5, so a lookup that extended the formula to the centre would
// not match.
constexpr double kCentre = 3.0;

struct MapCase {
  const char* what;
  double angle, radius;
  Array offset;
  MapPoint expected;  // {angle, radius, front, back} after the lookup
};

TEST(ThicknessMap, NodesInterpolationSeamAndOffset) {
  const Array map = fullMap();
  // Radius 1 is diameter 2, two fifths of the way to the first ring at 5, hence the factor 0.4:
  // the back goes from 3 towards 6.6 and gives 4.44. Across the seam the formulas jump from 350 to
  // 0, so those rows weight the two neighbouring nodes by hand. The offset is subtracted from the
  // point: x 10 less 2 leaves radius 8.
  const MapCase cases[] = {
      {"centre", 0, 0, {}, {0, 0, 0, kCentre}},
      {"centre at any angle reads angle 0", 120, 0, {}, {0, 0, 0, kCentre}},
      {"node taken unchanged", 30, 10, {}, {30, 10, frontAt(30, 20), backAt(30, 20)}},
      {"between the centre and the first ring",
       30,
       1,
       {},
       {30, 1, frontAt(30, 5) * 0.4, kCentre + (backAt(30, 5) - kCentre) * 0.4}},
      {"along the diameter", 40, 8.5, {}, {40, 8.5, frontAt(40, 17), backAt(40, 17)}},
      {"along the angle", 33, 10, {}, {33, 10, frontAt(33, 20), backAt(33, 20)}},
      {"across the seam, halfway",
       355,
       10,
       {},
       {355, 10, (frontAt(350, 20) + frontAt(0, 20)) / 2, (backAt(350, 20) + backAt(0, 20)) / 2}},
      {"across the seam, near 360",
       359,
       10,
       {},
       {359, 10, frontAt(350, 20) * 0.1 + frontAt(0, 20) * 0.9, backAt(350, 20) * 0.1 + backAt(0, 20) * 0.9}},
      {"bilinear", 35, 11, {}, {35, 11, frontAt(35, 22), backAt(35, 22)}},
      {"zero offset", 35, 11, {0.0, 0.0}, {35, 11, frontAt(35, 22), backAt(35, 22)}},
      {"offset centre", 0, 10, {2.0, 0.0}, {0, 8, frontAt(0, 16), backAt(0, 16)}},
      {"offset upwards moves the point down", 90, 10, {0.0, 4.0}, {90, 6, frontAt(90, 12), backAt(90, 12)}},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.what);
    Array thk;
    // An empty offset goes in as a nil value, which keeps it apart from the row that passes {0,
    // 0}.
    const Value offset = c.offset.empty() ? Value() : Value::newArray(c.offset);
    const double t = GETC3DTHK(map, {c.angle, c.radius}, kCentre, offset, thk);
    ASSERT_EQ(thk.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(thk[i].number(), c.expected[i], 1e-9) << "element " << i;
    EXPECT_NEAR(t, c.expected[3] - c.expected[2], 1e-9);
  }
}

// A point at the offset itself, taken to polar as a decentration is, is the
// centre even where the way back misses it by a rounding residue.
TEST(ThicknessMap, APointAtTheOffsetIsTheCentre) {
  for (const auto& [x, y] : {std::pair{-2.0, 0.5}, {2.0, 0.5}, {-1.3, -0.7}, {0.1, 3.3}}) {
    SCOPED_TRACE(std::to_string(x) + " " + std::to_string(y));
    double radius = 0, angle = 0;
    // The radius comes out first here, while mapThickness takes the angle first.
    cartesianToPolar(x, y, radius, angle);
    // With the empty map a residue of rounding taken for a real distance would find no nodes and
    // give 0 instead of kCentre.
    for (const Array& map : {fullMap(), Array()}) {
      MapPoint got;
      EXPECT_EQ(mapThickness(map, angle, radius, kCentre, x, y, 1, got), kCentre);
      EXPECT_EQ(got, (MapPoint{0, 0, 0, kCentre}));
    }
  }
}

TEST(ThicknessMap, EveryNodeIsExactAndTableOrderDoesNotMatter) {
  Array map = fullMap();
  std::reverse(map.begin(), map.end());
  for (const Value& e : map) {
    const Array& node = *e.array();
    MapPoint got;
    const double t = mapThickness(map, node[0].number(), node[1].number() / 2, kCentre, 0, 0, 1, got);
    // Compared without tolerance: at a node the stored heights must come out bit for bit.
    EXPECT_EQ(got[2], node[2].number());
    EXPECT_EQ(got[3], node[3].number());
    EXPECT_DOUBLE_EQ(t, node[3].number() - node[2].number());
  }
}

// The calculation window keeps its map in hundredths of a millimetre.
TEST(ThicknessMap, HundredthsGiveTheSameMillimetres) {
  const Array mm = fullMap(1), hundredths = fullMap(100);
  // With the offset (1, -1) even the point {0, 0} lies off the centre, at diameter 2.83. There
  // kCentre, in millimetres, is mixed with node heights in hundredths, so the scaling has to come
  // before the interpolation.
  for (const auto& [angle, radius] : {std::pair{35.0, 11.0}, {0.0, 0.0}, {30.0, 1.0}, {355.0, 10.0}}) {
    MapPoint a, b;
    const double ta = mapThickness(mm, angle, radius, kCentre, 1, -1, 1, a);
    const double tb = mapThickness(hundredths, angle, radius, kCentre, 1, -1, 100, b);
    EXPECT_NEAR(ta, tb, 1e-9);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-9);
  }
}

TEST(ThicknessMap, MissingDataGivesZeroHeightsAndNoNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Bad {
    const char* what;
    Array map;
    double angle, radius;
  };
  // The point 35, 11 is diameter 22 and needs the nodes at 30 and 40 degrees on the rings 20 and
  // 25, so one gap is enough to fail. Radius 20.5 is diameter 41, just past the last ring at 40.
  const Bad cases[] = {
      {"a needed node missing", without(fullMap(), 30, 25), 35, 11},
      {"empty map", {}, 35, 11},
      {"beyond the outermost ring", fullMap(), 10, 20.5},
      {"a node that is no array", {Value("30;20;1;2")}, 30, 10},
      {"not a position", fullMap(), nan, 10},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.what);
    // Five old entries show that the output is replaced, neither appended to nor left at its
    // former length.
    Array thk{Value("old"), Value("old"), Value("old"), Value("old"), Value("old")};
    EXPECT_EQ(GETC3DTHK(c.map, {c.angle, c.radius}, kCentre, Value(), thk), 0.0);
    ASSERT_EQ(thk.size(), 4u);
    EXPECT_EQ(thk[2].number(), 0.0);
    EXPECT_EQ(thk[3].number(), 0.0);
    for (const Value& v : thk) EXPECT_FALSE(std::isnan(v.number()));
  }
  // The centre needs no map at all.
  Array thk;
  EXPECT_EQ(GETC3DTHK({}, {0, 0}, kCentre, Value(), thk), kCentre);
}

// A back height of 0 makes the thickness 0, not 0 - 1.5, while the front height is still handed
// out. One node is enough because the point lies exactly on it.
TEST(ThicknessMap, BackHeightZeroGivesNoThickness) {
  const Array map{Value::newArray({30, 20, 1.5, 0})};
  Array thk;
  EXPECT_EQ(GETC3DTHK(map, {30, 10}, kCentre, Value(), thk), 0.0);
  EXPECT_EQ(thk[2].number(), 1.5);
}

}  // namespace
}  // namespace orv::optics
