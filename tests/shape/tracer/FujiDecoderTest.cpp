// Fuji records generated from their layout, decoded back, and the records
// the decoder refuses.
#include "TracerRecords.h"
#include "TracerTestSupport.h"
#include "shape/tracer/FujiRecord.h"

namespace orv::shape::tracer::test {
namespace {

// The radius is 28 mm at 0 degrees and 22 mm at 180, so the egg differs from its mirror image:
// mirroring gives egg(180 - a) = 25 - 3 cos a. A side that was not mirrored, or mirrored twice,
// would miss by up to 6 mm.
double egg(double angle) { return 25.0 + 3.0 * std::cos(rad(angle)); }
double oval(double angle) { return ellipseRadius(26.0, 18.0, angle); }

// The length of a closed polar contour, from a fine polygon.
double contourLength(double (*radiusAt)(double)) {
  // Sums 100000 chords between neighbouring points; the last one ends at 360 degrees, where the
  // radius equals that at 0, so the contour is closed.
  double length = 0;
  for (int i = 0; i < 100000; ++i) {
    const double a = 360.0 * i / 100000, b = 360.0 * (i + 1) / 100000;
    length += std::hypot(radiusAt(b) * std::cos(rad(b)) - radiusAt(a) * std::cos(rad(a)),
                         radiusAt(b) * std::sin(rad(b)) - radiusAt(a) * std::sin(rad(a)));
  }
  return length;
}

// 4800 radii in micrometres, radius i at 90 + 0.075 (i - 1) degrees.
std::vector<int> block(double (*radiusAt)(double)) { return radiiAt(radiusAt, 4800, 90.0, 1000.0); }

class FujiDecoder : public TracerTest {
 protected:
  // The result is the decoder's verdict. Loading again into the same t must replace what the
  // previous record left, which the tests with several cases rely on.
  bool load(const FujiLayout& l) { return t.SetTracerString(hexOf(fujiBytes(l)), "FJINAT"); }
  VQ_TracerConvert t;
};

// Both blocks carry the same egg, yet the left side is expected mirrored. With different blocks a
// swap of the sides would show; here it is the orientation that is told apart.
TEST_F(FujiDecoder, BothSidesComeBackSortedWithTheTrailersValues) {
  ASSERT_TRUE(
      load({.right = block(egg), .left = block(egg), .centreDistance = 7350, .curveR = 412, .curveL = 398}));
  EXPECT_EQ(t.nValues, 4800);
  const geometry::PolarShape right = shapeOf(t.aTrcR), left = shapeOf(t.aTrcL);
  ASSERT_EQ(right.size(), 4800u);
  ASSERT_EQ(left.size(), 4800u);
  for (size_t k = 0; k < 4800; ++k) {
    SCOPED_TRACE(k);
    // Strictly greater, so two points at the same angle fail as well as points out of order.
    if (k > 0) {
      EXPECT_GT(right[k].angle, right[k - 1].angle);
      EXPECT_GT(left[k].angle, left[k - 1].angle);
    }
    // Micrometres: within half a micrometre of the traced egg; the left
    // side is its mirror image.
    EXPECT_NEAR(right[k].radius, egg(right[k].angle), 0.0005 + 1e-9);
    EXPECT_NEAR(left[k].radius, egg(180.0 - left[k].angle), 0.0005 + 1e-9);
  }
  // The running sum: point 3602 comes first, just below 0.075; point 3601,
  // just below 360, last.
  EXPECT_LT(right.front().angle, 0.075);
  // On paper point 3601 stands at 90 + 0.075 * 3600 = 360 degrees. Rounding in the running sum
  // leaves it a hair below, so it stays at the end. Computing each angle by multiplication could
  // turn it into 0 and shift the whole order by one.
  EXPECT_GT(right.front().angle, 0.0749);
  EXPECT_LT(right.back().angle, 360.0);
  EXPECT_GT(right.back().angle, 359.9999);
  // The first of a pair is the right side, the second the left. The box width of the egg is its
  // radius at 0 plus that at 180 degrees.
  EXPECT_NEAR(dataPair(t, 0).first, 28.0 + 22.0, 0.001);
  EXPECT_EQ(dataPair(t, 0).first, dataPair(t, 0).second);
  // Radii in micrometres make the polygon zigzag a little longer.
  EXPECT_NEAR(dataPair(t, 2).first, contourLength(egg), 0.02);
  // The centre distance 7350 is 73.50 mm; less the box width of about 50 mm this leaves a DBL of
  // about 23.5 mm.
  EXPECT_NEAR(dataPair(t, 3).first, 73.5 - dataPair(t, 0).first, 1e-9);
  EXPECT_EQ(dataPair(t, 4), (std::pair{4.12, 3.98}));
  EXPECT_EQ(dataPair(t, 5), (std::pair{0.0, 0.0}));
  EXPECT_EQ(t2aLog(), "");
}

TEST_F(FujiDecoder, EdgesOfTheLayout) {
  // Radii stand low byte first: 0x6110 is 24848 micrometres, or 24.848 mm. Read the other way
  // round, 0x1061 would give 4.193 mm.
  std::vector<int> tenSixtyOne(4800, 0x6110);  // bytes 10 and 61
  struct Case {
    const char* name;
    FujiLayout layout;
    double radius;  // of the right side's first point
    double dbl, curve;
  };
  // The centre distance 0x1B58 is 7000, or 70.00 mm; less the width 2 * 26 mm it gives the DBL 18.
  // The curve 500 is 5.00. A kind other than 5 makes the decoder pass over both values although
  // the record holds them.
  const Case cases[] = {
      {"bytes 10 61", {.right = tenSixtyOne}, 24.848, 0, 0},
      {"trailer of kind 5",
       {.right = block([](double) { return 26.0; }), .centreDistance = 0x1B58, .curveR = 500},
       26.0,
       18.0,
       5.0},
      {"kind other than 5",
       {.kind = '4', .right = block([](double) { return 26.0; }), .centreDistance = 0x1B58, .curveR = 500},
       26.0,
       0,
       0},
      // No centre distance is no DBL, not a negative one.
      {"kind 5 without centre distance",
       {.right = block([](double) { return 26.0; }), .curveR = 500},
       26.0,
       0,
       5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One converter takes the cases in turn, so the zeros expected for the third case also show
    // that the 18 and 5 of the second are gone.
    ASSERT_TRUE(load(c.layout));
    EXPECT_NEAR(shapeOf(t.aTrcR).front().radius, c.radius, 1e-9);
    EXPECT_NEAR(dataPair(t, 3).first, c.dbl, 1e-9);
    EXPECT_EQ(dataPair(t, 4).first, c.curve);
    EXPECT_EQ(dataPair(t, 5), (std::pair{0.0, 0.0}));
  }
}

TEST_F(FujiDecoder, OneTracedSideGivesBoth) {
  // Whichever block is filled, the other stays at the layout's default, and the decoder has to
  // fill that side from the traced one.
  for (const bool rightTraced : {true, false}) {
    SCOPED_TRACE(rightTraced);
    FujiLayout l;
    (rightTraced ? l.right : l.left) = block(oval);
    ASSERT_TRUE(load(l));
    const geometry::PolarShape right = shapeOf(t.aTrcR), left = shapeOf(t.aTrcL);
    ASSERT_EQ(right.size(), 4800u);
    ASSERT_EQ(left.size(), 4800u);
    // The left side is mirrored either way; the right keeps the traced orientation.
    for (size_t k = 0; k < 4800; k += 37) {
      EXPECT_NEAR(right[k].radius, oval(right[k].angle), 0.0005 + 1e-9) << k;
      EXPECT_NEAR(left[k].radius, oval(180.0 - left[k].angle), 0.0005 + 1e-9) << k;
    }
    // The oval is symmetric about both axes, so width and height agree between the sides, and the
    // width is 2 * 26 = 52 mm.
    EXPECT_NEAR(dataPair(t, 0).first, dataPair(t, 0).second, 1e-9);
    EXPECT_NEAR(dataPair(t, 1).first, dataPair(t, 1).second, 1e-9);
    EXPECT_NEAR(dataPair(t, 0).first, 52.0, 0.001);
  }
}

TEST_F(FujiDecoder, ShortRecordsAreReadAsFarAsTheyGo) {
  // The kind takes 1 byte and each block 4800 * 2 = 9600, so the left block begins at byte 9601
  // and the trailer at 19201.
  const std::string full = fujiBytes({.right = block(egg), .left = block(egg), .centreDistance = 7350});
  struct Case {
    const char* name;
    size_t length;
    size_t pointsR, pointsL;
  };
  // A left block that is there in part is kept as it is: 1000 bytes are 500 points. If it is
  // missing altogether, the left side is mirrored from the right and gets the right side's count,
  // as with the 1001 points of the last case.
  const Case cases[] = {
      {"trailer missing", 19201, 4800, 4800},
      {"left block cut", 9601 + 1000, 4800, 500},
      {"left block missing", 9601, 4800, 4800},
      {"right block cut in a radius", 1 + 2001, 1001, 1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(t.SetTracerString(hexOf(full.substr(0, c.length)), "FJINAT"));
    EXPECT_EQ(t.aTrcR->size(), c.pointsR);
    EXPECT_EQ(t.aTrcL->size(), c.pointsL);
    EXPECT_EQ(t.nValues, static_cast<int>(c.pointsR));
    // The full record has a centre distance, but each of these cuts ends before the trailer, so no
    // DBL may come out.
    EXPECT_EQ(dataPair(t, 3), (std::pair{0.0, 0.0}));
  }
  // The odd last byte is a radius of its low byte alone.
  const geometry::PolarShape cut = fujiShape(std::string_view(full).substr(1, 2001));
  EXPECT_EQ(cut.size(), 1001u);
  // Byte 0 is the kind, so the 1000 whole radii take bytes 1 to 2000 and byte 2001 is the one left
  // over.
  EXPECT_EQ(cut.back().radius, static_cast<uint8_t>(full[2001]) / 1000.0);
}

TEST_F(FujiDecoder, RecordsWithoutContourAreRefused) {
  struct Case {
    const char* name;
    std::string hex;
    const char* line;
  };
  const Case cases[] = {
      {"both blocks zero", hexOf(fujiBytes({.centreDistance = 7000})),
       ": FJI: ERROR: No contour in the tracer record"},
      {"kind only", "35", ": FJI: ERROR: No contour in the tracer record"},
      {"not hexadecimal", std::string(38528, 'x'), ": FJI: ERROR: Invalid tracer data!"},
  };
  // A good record goes first, so that the refusals have a shape of 1000 points they could damage.
  ASSERT_TRUE(t.SetTracerString(nidekHex({}), "NDKNAT"));
  const geometry::PolarShape before = shapeOf(t.aTrcR);
  std::string log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(t.SetTracerString(c.hex, "FJINAT"));
    EXPECT_EQ(t.nValues, 1000);
    EXPECT_EQ(shapeOf(t.aTrcR), before);
    // The contour and nValues outlive a refusal, but the six pairs of shape values do not: they
    // read 0 afterwards.
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(dataPair(t, i), (std::pair{0.0, 0.0})) << i;
    // The log grows across the cases, so the expected text is collected too; an extra or missing
    // line in one case fails there.
    log += t2aLine(c.line);
    EXPECT_EQ(t2aLog(), log);
  }
}

}  // namespace
}  // namespace orv::shape::tracer::test
