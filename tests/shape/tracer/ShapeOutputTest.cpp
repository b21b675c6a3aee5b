// The output forms of a loaded shape: resampling against closed forms,
// difference coding, the Nidek record written and read back in both
// framings, tableau and FRAL texts, values that do not fit their fields,
// and the side correction.
#include "TracerRecords.h"
#include "TracerTestSupport.h"
#include "config/CipherKey.h"

namespace orv::shape::tracer::test {
namespace {

using platform::Array;
using platform::Value;

class ShapeOutput : public TracerTest {
 protected:
  // An ellipse, 25 by 18 mm half-axes, of 3600 points on the right side.
  static VQ_TracerConvert ellipse() {
    VQ_TracerConvert t;
    EXPECT_TRUE(t.SetTracerString(ellipseArray(3600, 25, 18), "ARRNAT", "R"));
    return t;
  }
};

TEST_F(ShapeOutput, ResampledShapesFollowTheClosedForm) {
  VQ_TracerConvert t = ellipse();
  Array right, left;
  const Array values = t.Convert("ARR", "0", 360, right, left);
  ASSERT_EQ(values.size(), 6u);
  EXPECT_NEAR(values[0].array()->at(0).number(), 50.0, 1e-6);
  ASSERT_EQ(right.size(), 360u);
  ASSERT_EQ(left.size(), 360u);
  const geometry::PolarShape r = shapeOf(right), l = shapeOf(left);
  for (int i = 0; i < 360; ++i) {
    EXPECT_DOUBLE_EQ(r[i].angle, i);
    EXPECT_NEAR(r[i].radius, ellipseRadius(25, 18, i), 2e-4);
    EXPECT_NEAR(l[i].radius, ellipseRadius(25, 18, i), 2e-4);  // the mirror of a symmetric shape
  }

  Array xy, xyLeft;
  ASSERT_EQ(t.Convert("ARRXY", "0", 72, xy, xyLeft).size(), 6u);
  ASSERT_EQ(xy.size(), 72u);
  for (int i = 0; i < 72; ++i) {
    const double a = i * 5.0, radius = ellipseRadius(25, 18, a);
    EXPECT_NEAR(xy[i].array()->at(0).number(), radius * std::cos(rad(a)), 2e-4);
    EXPECT_NEAR(xy[i].array()->at(1).number(), radius * std::sin(rad(a)), 2e-4);
  }
}

// Point 1 absolute, then two-decimal differences whose sums from any point
// to the last give the true change within 0.01.
void expectDifferenceCoded(const std::vector<double>& plain, const std::vector<double>& coded) {
  ASSERT_EQ(plain.size(), coded.size());
  EXPECT_DOUBLE_EQ(coded[0], plain[0]);
  double tail = 0;
  for (size_t i = coded.size() - 1; i >= 1; --i) {
    EXPECT_NEAR(coded[i] * 100, std::round(coded[i] * 100), 1e-6) << i;
    tail += coded[i];
    EXPECT_NEAR(tail, plain.back() - plain[i - 1], 0.01 + 1e-9) << i;
  }
}

TEST_F(ShapeOutput, DifferenceCodingCarriesItsResidue) {
  VQ_TracerConvert t = ellipse();
  Array plain, plainL, coded, codedL;
  t.Convert("ARR", "0", 1000, plain, plainL);
  t.Convert("ARR", "1", 1000, coded, codedL);
  auto column = [](const Array& a, size_t c) {
    std::vector<double> v;
    for (const Value& p : a) v.push_back(p.array()->at(c).number());
    return v;
  };
  expectDifferenceCoded(column(plain, 1), column(coded, 1));
  expectDifferenceCoded(column(plainL, 1), column(codedL, 1));
  EXPECT_EQ(column(coded, 0), column(plain, 0));  // angles unchanged

  t.Convert("ARRXY", "0", 360, plain, plainL);
  t.Convert("ARRXY", "1", 360, coded, codedL);
  for (size_t c : {0, 1}) {
    expectDifferenceCoded(column(plain, c), column(coded, c));
    expectDifferenceCoded(column(plainL, c), column(codedL, c));
  }
}

TEST_F(ShapeOutput, OtherFormatsAndFailuresLeaveEmptyOutputs) {
  VQ_TracerConvert t = ellipse();
  Array right{Value(1)}, left{Value(2)};
  const Array* const sameRight = &right;
  EXPECT_TRUE(t.Convert("ARRNAT", "0", 12, right, left).empty());
  EXPECT_EQ(right.size(), 12u);
  EXPECT_TRUE(t.Convert("XYZ", "0", 12, right, left).empty());
  EXPECT_TRUE(right.empty() && left.empty());
  EXPECT_EQ(&right, sameRight);

  // A left side of another point count cannot be resampled with nValues.
  ASSERT_TRUE(t.SetTracerString(tableauText(constantRadii(2500, 8)), "TBLNAT", "R"));
  EXPECT_TRUE(t.Convert("ARR", "0", 36, right, left).empty());
  EXPECT_TRUE(right.empty() && left.empty());
  EXPECT_EQ(t2aLog(), t2aLine(": ERROR: Interpolation L failed (-1)"));
  EXPECT_EQ(t.Convert("TBL", "", 0, right, left).at(0).text(), "");
}

TEST_F(ShapeOutput, NidekRecordReadsBackInBothFramings) {
  for (const char* mode : {"RS2", "LAN"}) {
    SCOPED_TRACE(mode);
    VQ_TracerConvert t = ellipse();
    Array none, noneL, expected, expectedL;
    const Array record = t.Convert("NDK", mode, 0, none, noneL);
    ASSERT_EQ(record.size(), 1u);
    ASSERT_EQ(record[0].text().size(), 1070u);
    EXPECT_TRUE(none.empty());
    t.Convert("ARR", "0", 1000, expected, expectedL);

    VQ_TracerConvert back;
    ASSERT_TRUE(back.SetTracerString(config::bytesToHex(record[0].text()), ""));
    EXPECT_EQ(back.GetTracerTyp(), mode == std::string("LAN") ? "NDKLAN" : "NDKNAT");
    const geometry::PolarShape r = shapeOf(back.aTrcR), want = shapeOf(expected);
    ASSERT_EQ(r.size(), 1000u);
    for (size_t i = 0; i < r.size(); ++i) {
      EXPECT_NEAR(r[i].angle, want[i].angle, 1e-9);
      // Each step carries the rounding of those after it (0.01) and the
      // first step the rest of the whole contour (another 0.01).
      EXPECT_NEAR(r[i].radius, want[i].radius, 0.02 + 1e-9) << i;
    }
    EXPECT_NEAR(dataPair(back, 0).first, 50.0, 0.04);
    EXPECT_NEAR(dataPair(back, 1).second, 36.0, 0.04);
    EXPECT_EQ(back.getFrameTyp(), "F");
    EXPECT_EQ(t2aLog(), "");
  }
}

TEST_F(ShapeOutput, NidekHeaderFieldsSurviveARewrite) {
  const NidekLayout layout{.kind = 0x46,
                           .tilt = 12,
                           .curve = 50,
                           .centreDistance = 6800,
                           .circumferenceR = 15000,
                           .circumferenceL = 15100};
  VQ_TracerConvert first;
  ASSERT_TRUE(first.SetTracerString(nidekHex(layout), "NDKNAT"));
  for (const char* mode : {"RS2", "LAN"}) {
    SCOPED_TRACE(mode);
    Array r, l;
    VQ_TracerConvert again;
    ASSERT_TRUE(again.SetTracerString(config::bytesToHex(first.Convert("NDK", mode, 0, r, l)[0].text()), ""));
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_NEAR(dataPair(again, i).first, dataPair(first, i).first, 1e-6) << i;
      EXPECT_NEAR(dataPair(again, i).second, dataPair(first, i).second, 1e-6) << i;
    }
  }
  EXPECT_NEAR(dataPair(first, 3).first, 18.0, 1e-6);

  // The network framing swaps exactly the four two-byte fields.
  Array r, l;
  const std::string serial = first.Convert("NDK", "RS2", 0, r, l)[0].text();
  const std::string network = first.Convert("NDK", "LAN", 0, r, l)[0].text();
  std::string swapped = serial;
  for (size_t at : {4, 6, 1012, 1014}) std::swap(swapped[at], swapped[at + 1]);
  EXPECT_EQ(network, swapped);

  // A pattern has no frame centre distance, whatever its DBL.
  VQ_TracerConvert pattern;
  ASSERT_TRUE(pattern.SetTracerString(nidekHex({.kind = 0x50, .centreDistance = 6800}), "NDKNAT"));
  EXPECT_NEAR(dataPair(pattern, 3).first, 18.0, 1e-6);
  const std::string p = pattern.Convert("NDK", "", 0, r, l)[0].text();
  EXPECT_EQ(p[0], '\x50');
  EXPECT_EQ(p.substr(4, 2), std::string(2, '\0'));
}

TEST_F(ShapeOutput, ValuesBeyondTheirFieldsAreClippedNotWrapped) {
  // 20 mm on one half, 30 mm on the other: a 10 mm jump between two points.
  geometry::PolarShape steep;
  for (int i = 0; i < 3600; ++i) steep.push_back({i / 10.0, i < 1800 ? 20.0 : 30.0});
  VQ_TracerConvert t;
  ASSERT_TRUE(t.SetTracerString(geometry::shapeValue(steep), "ARRNAT"));
  (*(*t.aTrcData)[5].array())[0] = Value(-1.5);  // a negative tilt
  Array r, l;
  const std::string record = t.Convert("NDK", "RS2", 0, r, l)[0].text();
  EXPECT_EQ(record.size(), 1070u);
  EXPECT_EQ(record[2], '\0');
  EXPECT_EQ(t2aLog(), t2aLine(": NDK: ERROR: Values beyond their fields clipped"));

  VQ_TracerConvert back;
  ASSERT_TRUE(back.SetTracerString(config::bytesToHex(record), "NDKNAT"));
  const geometry::PolarShape s = shapeOf(back.aTrcR);
  // The steps rise by 1.27 mm at most and carry the rest: the contour
  // reaches 30 mm a few points later and stays there.
  EXPECT_NEAR(s[500].radius, 20.0 + 1.27, 1e-9);
  for (size_t i = 510; i < 1000; ++i) ASSERT_NEAR(s[i].radius, 30.0, 1e-9) << i;

  VQ_TracerConvert wide;
  ASSERT_TRUE(wide.SetTracerString("{{0,120},{90,18},{180,120},{270,18}}", "ARRNAT"));
  const std::string fral = wide.CreateFral({});
  EXPECT_EQ(fral.substr(32, 4), "180,");  // 90 degrees
  EXPECT_EQ(fral.substr(140), "999,");    // 0 degrees, written last
  EXPECT_EQ(wide.Convert("TBL", "", 4, r, l)[0].text(), "9999180099991800");
  EXPECT_EQ(t2aLog(), t2aLine(": NDK: ERROR: Values beyond their fields clipped") +
                          t2aLine(": FRAL: ERROR: Radii beyond their fields clipped") +
                          t2aLine(": TBL: ERROR: Radii beyond their fields clipped"));
}

TEST_F(ShapeOutput, FralAndTableauTexts) {
  VQ_TracerConvert circle;
  ASSERT_TRUE(circle.SetTracerString(tableauText(constantRadii(2537, 128)), "TBLNAT"));
  Array r, l;
  std::string tbl;
  for (int i = 0; i < 128; ++i) tbl += "2537";
  EXPECT_EQ(circle.Convert("TBL", "", 0, r, l).at(0).text(), tbl);
  std::string fral;
  for (int i = 0; i < 36; ++i) fral += "254,";
  EXPECT_EQ(circle.Convert("FRAL", "", 0, r, l, {Value("L")}).at(0).text(), fral);

  // Written and read back within the text's resolution, on either side.
  VQ_TracerConvert t = ellipse();
  Array want, wantL;
  t.Convert("ARR", "0", 36, want, wantL);
  for (const char* side : {"R", "L"}) {
    SCOPED_TRACE(side);
    const std::string text = t.CreateFral({Value(side)});
    ASSERT_EQ(text.size(), 144u);
    VQ_TracerConvert back;
    ASSERT_TRUE(back.SetTracerString(text, "FRAL", side));
    const geometry::PolarShape got = shapeOf(side == std::string("R") ? back.aTrcR : back.aTrcL);
    const geometry::PolarShape expected = shapeOf(side == std::string("R") ? want : wantL);
    ASSERT_EQ(got.size(), 36u);
    for (size_t i = 0; i < 36; ++i) {
      EXPECT_NEAR(got[i].angle, i * 10.0, 1e-9);
      EXPECT_NEAR(got[i].radius, expected[i].radius, 0.05 + 1e-9) << i;
    }
  }
}

TEST_F(ShapeOutput, CorrectionOfOneSide) {
  const struct {
    const char* side;
    double amount;
    const char* mode;
    bool result;
    double right, left;
  } rows[] = {
      {"R", 1, "C", true, 20 + 1 / (2 * std::numbers::pi), 20},
      {"L", 0.5, "D", true, 20, 20.25},
      {"R", -0.5, "R", true, 19.5, 20},
      {"X", 1, "R", true, 20, 21},  // any other side is the left
      {"R", 0, "R", false, 20, 20},
      {"", 1, "R", false, 20, 20},
      {"R", 1, "Q", false, 20, 20},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.side) + row.mode);
    VQ_TracerConvert t;
    ASSERT_TRUE(t.SetTracerString(tableauText(constantRadii(2000, 4)), "TBLNAT"));
    const double widthBefore = dataPair(t, 0).first;
    EXPECT_EQ(t.AddCorrection(row.side, row.amount, row.mode), row.result);
    for (const auto& p : shapeOf(t.aTrcR)) EXPECT_NEAR(p.radius, row.right, 1e-12);
    for (const auto& p : shapeOf(t.aTrcL)) EXPECT_NEAR(p.radius, row.left, 1e-12);
    EXPECT_EQ(dataPair(t, 0).first, widthBefore);
  }
}

TEST_F(ShapeOutput, MO1RecordWithoutATracerStringHoldsNoValue) {
  VQ_TracerConvert t;
  Array r, l;
  const Array result = t.Convert("KIW", "MO1", 0, r, l);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_TRUE(result[0].isNil());
}

}  // namespace
}  // namespace orv::shape::tracer::test
