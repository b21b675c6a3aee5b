// The Nidek decoder on generated records of both framings.
#include "TracerRecords.h"
#include "TracerTestSupport.h"

namespace orv::shape::tracer::test {
namespace {

class NidekDecoder : public TracerTest {};

// Radius 25.00 mm, then one step of the given byte, then flat.
std::vector<int> oneStep(int step) {
  std::vector<int> r = constantRadii(2500);
  for (size_t k = 1; k < r.size(); ++k) r[k] = 2500 + step;
  return r;
}

TEST_F(NidekDecoder, StepBytesAreSignedHundredths) {
  const struct {
    int step;  // as the generator writes it: 0x80 is -128
    double second;
  } rows[] = {{1, 25.01}, {127, 26.27}, {-128, 23.72}, {-1, 24.99}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.step);
    VQ_TracerConvert t;
    ASSERT_TRUE(t.SetTracerString(nidekHex({.right = oneStep(row.step)}), "NDKNAT"));
    const geometry::PolarShape r = shapeOf(t.aTrcR);
    ASSERT_EQ(r.size(), 1000u);
    EXPECT_NEAR(r[1].radius, row.second, 1e-9);
    // The last point has the same radius because the steps are summed and the other 998 are 0. Its
    // angle is 999 * 0.36 = 359.64 degrees, so the starting point is not repeated at 360.
    EXPECT_NEAR(r[999].radius, row.second, 1e-9);
    EXPECT_NEAR(r[999].angle, 359.64, 1e-9);
  }
}

TEST_F(NidekDecoder, ByteOrderOfTheFraming) {
  std::string serial = nidekHex({}), network = nidekHex({.network = true});
  // Hex digits 12 to 15 are bytes 6 and 7, the first radius, in both framings. 0x09C4 is 2500, or
  // 25.00 mm; the serial record has the high byte first, the network record the low one.
  serial.replace(12, 4, "09C4");
  network.replace(12, 4, "C409");
  VQ_TracerConvert t;
  ASSERT_TRUE(t.SetTracerString(serial, "NDKNAT"));
  EXPECT_DOUBLE_EQ(shapeOf(t.aTrcR)[0].radius, 25.00);
  ASSERT_TRUE(t.SetTracerString(network, "NDKLAN"));
  EXPECT_DOUBLE_EQ(shapeOf(t.aTrcR)[0].radius, 25.00);
  // Each in the other framing reads 501.85 mm: no frame's, refused with the reason.
  EXPECT_FALSE(t.SetTracerString(serial, "NDKLAN"));
  EXPECT_FALSE(t.SetTracerString(network, "NDKNAT"));
  EXPECT_EQ(t2aLog(),
            t2aLine(": NDK: ERROR: No frame shape (right side, radius 501.85 mm at 0.00 degrees)") +
                t2aLine(": NDK: ERROR: No frame shape (right side, radius 501.85 mm at 0.00 degrees)"));
}

TEST_F(NidekDecoder, LeftSideFromItsBlockOrMirrored) {
  // Right: 20 mm at 0 degrees rising by 0.01 per point; left: a circle of 30 mm.
  std::vector<int> right;
  // Climbs from 2000 to 2500 at point 500 and falls to 2001 at point 999, so each step is 1 or -1,
  // fits its byte and the contour closes without a jump. The radii at 0 and 180 degrees differ,
  // which makes a mirrored side visible.
  for (int k = 0; k < 1000; ++k) right.push_back(2000 + (k < 500 ? k : 1000 - k));
  const struct {
    const char* name;
    NidekLayout layout;
    const char* type;
    double leftAtZero;
  } rows[] = {
      {"network with left block",
       {.network = true, .right = right, .left = constantRadii(3000)},
       "NDKLAN",
       30.0},
      {"network EXTENDED", {.network = true, .right = right, .extended = true}, "NDKLAN", 25.0},
      {"network 2071 bytes",
       {.network = true, .right = right, .left = constantRadii(3000), .length = 2071},
       "NDKLAN",
       25.0},
      {"serial", {.right = right}, "NDKNAT", 25.0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    VQ_TracerConvert t;
    ASSERT_TRUE(t.SetTracerString(nidekHex(row.layout), row.type));
    const geometry::PolarShape r = shapeOf(t.aTrcR), l = shapeOf(t.aTrcL);
    ASSERT_EQ(l.size(), 1000u);
    EXPECT_DOUBLE_EQ(r[0].radius, 20.0);
    EXPECT_DOUBLE_EQ(r[500].radius, 25.0);  // at 180 degrees
    // A mirrored left side has the right side's 180-degree radius at 0.
    EXPECT_DOUBLE_EQ(l[0].radius, row.leftAtZero);
    // A left side of 25 mm at 0 degrees marks the mirrored rows; the circle of 30 mm has no such
    // point. Mirroring turns angle a into 180 - a, which reverses the order, so the points have to
    // be sorted again afterwards.
    if (row.leftAtZero == 25.0) {
      EXPECT_DOUBLE_EQ(l[500].radius, 20.0);
      EXPECT_TRUE(std::is_sorted(l.begin(), l.end(), [](auto& a, auto& b) { return a.angle < b.angle; }));
    }
  }
}

TEST_F(NidekDecoder, ShapeValuesOfTheHeaderFields) {
  const double width = 50.0;  // box width of a 25 mm circle, both sides
  const struct {
    const char* name;
    NidekLayout layout;
    const char* type;
    const char* frame;
    double dbl, circR, circL;
  } rows[] = {
      {"pattern takes the right circumference",
       {.kind = 0x50, .circumferenceR = 15000},
       "NDKNAT",
       "P",
       0,
       150,
       150},
      {"frame keeps both",
       {.kind = 0x46, .circumferenceR = 15000, .circumferenceL = 15100},
       "NDKNAT",
       "F",
       0,
       150,
       151},
      {"other kind is a pattern",
       {.kind = 0x41, .circumferenceR = 15000, .circumferenceL = 15100},
       "NDKNAT",
       "P",
       0,
       150,
       151},
      {"serial reads no network DBL", {.networkDbl = 1800}, "NDKNAT", "F", 0, 0, 0},
      {"serial centre distance", {.centreDistance = 6800}, "NDKNAT", "F", 68.0 - width, 0, 0},
      {"network DBL first",
       {.network = true, .centreDistance = 6800, .networkCentre = 7000, .networkDbl = 1800},
       "NDKLAN",
       "F",
       18.0,
       0,
       0},
      {"network centre distance",
       {.network = true, .centreDistance = 6800, .networkCentre = 7000},
       "NDKLAN",
       "F",
       70.0 - width,
       0,
       0},
      {"network falls back to the header",
       {.network = true, .centreDistance = 6800},
       "NDKLAN",
       "F",
       68.0 - width,
       0,
       0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NidekLayout layout = row.layout;
    // Set on each row, so tilt and curve are checked with both framings and all kinds: both are in
    // tenths, 12 giving 1.2 and 0x32 = 50 giving 5.0.
    layout.tilt = 12;
    layout.curve = 0x32;
    VQ_TracerConvert t;
    ASSERT_TRUE(t.SetTracerString(nidekHex(layout), row.type));
    EXPECT_EQ(t.getFrameTyp(), row.frame);
    EXPECT_NEAR(dataPair(t, 0).first, width, 1e-6);
    EXPECT_NEAR(dataPair(t, 1).second, width, 1e-6);
    EXPECT_NEAR(dataPair(t, 3).first, row.dbl, 1e-6);
    EXPECT_EQ(dataPair(t, 3).first, dataPair(t, 3).second);
    // A circumference of 0 is computed from the points.
    const double computed = 2 * 1000 * 25.0 * std::sin(rad(0.18));
    EXPECT_NEAR(dataPair(t, 2).first, row.circR ? row.circR : computed, 1e-6);
    EXPECT_NEAR(dataPair(t, 2).second, row.circL ? row.circL : computed, 1e-6);
    EXPECT_EQ(dataPair(t, 4), std::make_pair(5.0, 5.0));
    EXPECT_EQ(dataPair(t, 5), std::make_pair(1.2, 1.2));
    EXPECT_EQ(t.nValues, 1000);
  }
}

TEST_F(NidekDecoder, ShortOrBrokenRecordsAreRefusedAndChangeNothing) {
  const struct {
    const char* name;
    std::string hex;
    const char* type;
    const char* log;
  } rows[] = {
      {"serial 1015 bytes", nidekHex({.length = 1015}), "NDKNAT",
       ": NDK: ERROR: Tracer record too short (1015 bytes)"},
      {"network 1029 bytes", nidekHex({.network = true, .length = 1029}), "NDKLAN",
       ": NDK: ERROR: Tracer record too short (1029 bytes)"},
      {"odd length", nidekHex({}) + "0", "NDKNAT", ": NDK: ERROR: Invalid tracer data!"},
      {"not hexadecimal", "4G01" + nidekHex({}), "NDKNAT", ": NDK: ERROR: Invalid tracer data!"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    VQ_TracerConvert t;
    // Loads another format first, with 3 points and frame type P, so that anything a refused Nidek
    // record leaves behind would stand out against 1000 points and F.
    ASSERT_TRUE(t.SetTracerString(fralText({100, 110, 120}), "FRAL"));
    // The pointers themselves are compared later: a decoder that put in a new array before it
    // found the fault would fail even if the values were equal.
    const platform::ArrayPtr right = t.aTrcR, left = t.aTrcL;
    // Remembers where the log ends now, since the lines of the earlier rows are still in it; only
    // what follows belongs to this row.
    const size_t logged = t2aLog().size();
    // The first two records are one byte below the minimum of their framing. The other two are
    // long enough, so it is the odd digit and the letter G that get them refused.
    EXPECT_FALSE(t.SetTracerString(row.hex, row.type));
    EXPECT_EQ(t.aTrcR, right);
    EXPECT_EQ(t.aTrcL, left);
    EXPECT_EQ(t.nValues, 3);
    EXPECT_EQ(t.getFrameTyp(), "P");
    EXPECT_EQ(t2aLog().substr(logged), t2aLine(row.log));
  }
  // The shortest records that hold every position read.
  VQ_TracerConvert t;
  // 1016 bytes reach to the end of the left circumference in the serial record, at bytes 1014 and
  // 1015. Reading a further field in either framing means raising its minimum as well.
  EXPECT_TRUE(t.SetTracerString(nidekHex({.length = 1016}), "NDKNAT"));
  EXPECT_TRUE(t.SetTracerString(nidekHex({.network = true, .length = 1030}), "NDKLAN"));
}

}  // namespace
}  // namespace orv::shape::tracer::test
