// XIQ records generated from their layout, decoded back, and the records
// the decoder refuses.
#include "TracerRecords.h"
#include "TracerTestSupport.h"

namespace orv::shape::tracer::test {
namespace {

double oval(double angle) { return ellipseRadius(24.0, 16.0, angle); }
// 24.5 at 0 degrees and 19.5 at 180, which makes the width 44 and the two sides different.
double egg(double angle) { return 22.0 + 2.5 * std::cos(rad(angle)); }

// The perimeter of an ellipse (Ramanujan's second form).
double ellipsePerimeter(double a, double b) {
  // h is 0 for a circle, leaving 2 * pi * a. For 24 x 16 it is 64 / 1600 = 0.04, and the perimeter
  // comes to about 126.92.
  const double h = (a - b) * (a - b) / ((a + b) * (a + b));
  return std::numbers::pi * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
}

// Compares with the integers the record was built from, so no rounding is allowed for. The angle
// step is 360 / 1500 = 0.24 degrees.
void expectSide(const platform::ArrayPtr& got, const std::vector<int>& hundredths) {
  const geometry::PolarShape s = shapeOf(got);
  ASSERT_EQ(s.size(), hundredths.size());
  for (size_t k = 0; k < s.size(); ++k) {
    EXPECT_NEAR(s[k].angle, 0.24 * k, 1e-9) << k;
    EXPECT_NEAR(s[k].radius, hundredths[k] / 100.0, 1e-9) << k;
  }
}

class XiqDecoder : public TracerTest {
 protected:
  bool load(const XiqLayout& l, const char* type = "XIQNAT") {
    return t.SetTracerString(hexOf(xiqBytes(l)), type);
  }
  VQ_TracerConvert t;
};

TEST_F(XiqDecoder, BothSidesComeBackWithTheirValues) {
  // The length is 12 bytes above the 3556 a record needs at least, so bytes after the data must
  // not disturb the reading.
  const XiqLayout l{.right = radiiAt(oval, 1500),
                    .left = radiiAt(egg, 1500),
                    .halfR = 3412,
                    .halfL = 3288,
                    .curveR = 425,
                    .curveL = 410,
                    .length = 3568};
  ASSERT_TRUE(load(l));
  EXPECT_EQ(t.nValues, 1500);
  expectSide(t.aTrcR, l.right);
  expectSide(t.aTrcL, l.left);
  // Compared exactly: the angle has to come from a multiplication, as adding 0.24 over and over
  // would gather rounding errors.
  EXPECT_EQ(shapeOf(t.aTrcR).back().angle, 0.24 * 1499);
  const auto [widthR, widthL] = dataPair(t, 0);
  EXPECT_NEAR(widthR, 48.0, 0.01);
  EXPECT_NEAR(widthL, 24.5 + 19.5, 0.01);
  EXPECT_NEAR(dataPair(t, 1).first, 32.0, 0.01);
  // Radii in hundredths make the polygon zigzag a little: about 0.15 mm longer.
  EXPECT_NEAR(dataPair(t, 2).first, ellipsePerimeter(24.0, 16.0), 0.25);
  const auto [dbl, dblL] = dataPair(t, 3);
  // The two half distances less half of each width: 34.12 + 32.88 - 24 - 22 = 21, the same for
  // both sides.
  EXPECT_NEAR(dbl, 34.12 + 32.88 - widthR / 2 - widthL / 2, 1e-9);
  EXPECT_EQ(dbl, dblL);
  EXPECT_EQ(dataPair(t, 4), (std::pair{4.25, 4.10}));
  EXPECT_EQ(dataPair(t, 5), (std::pair{0.0, 0.0}));
  EXPECT_EQ(t.getFrameTyp(), "F");
  EXPECT_EQ(t2aLog(), "");
}

TEST_F(XiqDecoder, EdgesOfTheLayout) {
  // After the first radius a record holds signed one-byte steps in hundredths, so -128 and 127 are
  // the extremes. From 20.00 the radius drops to 18.72 and then rises to 19.99; a byte read as
  // unsigned would fail the first of these.
  std::vector<int> steps = constantRadii(2000, 1500);
  steps[1] = 2000 - 128;                                        // step byte 0x80
  for (size_t k = 2; k < 1500; ++k) steps[k] = steps[1] + 127;  // 0x7F
  struct Case {
    const char* name;
    XiqLayout layout;
    size_t point;
    double radius, dbl;
  };
  // The default circles have radius 25, so half distances of 30 each leave 30 + 30 - 25 - 25 = 10.
  const Case cases[] = {
      {"circles with the DBL flag", {.halfR = 3000, .halfL = 3000}, 0, 25.0, 10.0},
      {"no DBL flag", {.dblFlag = 'A', .halfR = 3000, .halfL = 3000}, 0, 25.0, 0.0},
      // No half distances is no DBL, not a negative one.
      {"DBL flag without half distances", {}, 0, 25.0, 0.0},
      {"step 0x80", {.right = steps}, 1, 18.72, 0.0},
      {"step 0x7F", {.right = steps}, 2, 19.99, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(c.layout));
    EXPECT_NEAR(shapeOf(t.aTrcR)[c.point].radius, c.radius, 1e-9);
    EXPECT_NEAR(dataPair(t, 3).first, c.dbl, 1e-9);
    EXPECT_GT(dataPair(t, 0).first, 0.0);
    EXPECT_GT(dataPair(t, 2).second, 0.0);
  }
}

TEST_F(XiqDecoder, RecordsItCannotReadAreRefused) {
  // The cases damage this valid record in one place each: 2 * 3555 digits drop its last byte, one
  // more digit leaves half a byte, and ZZ replaces the first byte.
  const std::string full = hexOf(xiqBytes({}));
  struct Case {
    const char* name;
    std::string hex;
    const char* line;
  };
  const Case cases[] = {
      {"one byte short", full.substr(0, 2 * 3555), ": XIQ: ERROR: Tracer record too short (3555 bytes)"},
      {"only the zeros in front", std::string(1024, '0'),
       ": XIQ: ERROR: Tracer record too short (512 bytes)"},
      {"odd count of digits", full + "0", ": XIQ: ERROR: Invalid tracer data!"},
      {"not hexadecimal", "ZZ" + full.substr(2), ": XIQ: ERROR: Invalid tracer data!"},
      // The first word is unsigned: 655.35 mm, not -0.01.
      {"a radius no frame has", hexOf(xiqBytes({.right = constantRadii(0xFFFF, 1500)})),
       ": XIQ: ERROR: No frame shape (right side, radius 655.35 mm at 0.00 degrees)"},
  };
  // Gives the refused loads something to spoil: points, shape and widths must stay as this record
  // left them.
  ASSERT_TRUE(t.SetTracerString(nidekHex({}), "NDKNAT"));
  const geometry::PolarShape before = shapeOf(t.aTrcR);
  std::string log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(t.SetTracerString(c.hex, "XU3NAT"));
    EXPECT_EQ(t.nValues, 1000);
    EXPECT_EQ(shapeOf(t.aTrcR), before);
    EXPECT_EQ(dataPair(t, 0), (std::pair{0.0, 0.0}));
    // The log is never emptied between cases, so comparing the whole of it proves that each
    // refusal adds exactly one line.
    log += t2aLine(c.line);
    EXPECT_EQ(t2aLog(), log);
  }
}

}  // namespace
}  // namespace orv::shape::tracer::test
