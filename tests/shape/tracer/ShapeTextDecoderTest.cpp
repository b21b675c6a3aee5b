// The decoders of shapes given as text or points: FRAL radii, point arrays
// and tableau radii.
#include "TracerRecords.h"
#include "TracerTestSupport.h"

namespace orv::shape::tracer::test {
namespace {

using platform::Value;

class ShapeTextDecoder : public TracerTest {};

bool sortedByAngle(const geometry::PolarShape& s) {
  return std::is_sorted(s.begin(), s.end(), [](auto& a, auto& b) { return a.angle < b.angle; });
}

TEST_F(ShapeTextDecoder, FralRadiiTurnSoTheLastIsAtZero) {
  const struct {
    const char* name;
    std::string text;
    const char* side;
    std::vector<geometry::PolarPoint> given;
  } rows[] = {
      {"right", fralText({100, 110, 120}), "R", {{0, 12.0}, {120, 10.0}, {240, 11.0}}},
      {"left", fralText({100, 110, 120}), "L", {{0, 12.0}, {120, 10.0}, {240, 11.0}}},
      {"empty fields skipped", ",100,,110,120", "R", {{0, 12.0}, {120, 10.0}, {240, 11.0}}},
      {"field not a number counts 0", "100,abc,120,", "R", {{0, 12.0}, {120, 10.0}, {240, 0.0}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    VQ_TracerConvert t;
    ASSERT_TRUE(t.SetTracerString(row.text, "FRAL", row.side));
    const geometry::PolarShape given = shapeOf(row.side == std::string("R") ? t.aTrcR : t.aTrcL);
    geometry::PolarShape other = shapeOf(row.side == std::string("R") ? t.aTrcL : t.aTrcR);
    ASSERT_EQ(given.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(given[i].angle, row.given[i].angle, 1e-9);
      EXPECT_NEAR(given[i].radius, row.given[i].radius, 1e-9);
    }
    // The other side is the mirror image: 120 degrees goes to 60.
    EXPECT_TRUE(sortedByAngle(other));
    EXPECT_NEAR(other[0].angle, 60.0, 1e-9);
    EXPECT_NEAR(other[0].radius, row.given[1].radius, 1e-9);
    EXPECT_EQ(t.getFrameTyp(), "P");
    EXPECT_EQ(t.nValues, 3);
  }
}

// Radii no frame has are refused as a text without a contour is; a radius
// of 0 (a point the tracer missed) is taken.
TEST_F(ShapeTextDecoder, FralWithoutAContourOrWithRadiiNoFrameHasIsRefused) {
  const struct {
    const char* text;
    const char* line;
  } rows[] = {
      {",,,", ": FRAL: ERROR: Invalid tracer data!"},
      {"abc", ": FRAL: ERROR: Invalid tracer data!"},
      {"100,110,", ": FRAL: ERROR: Invalid tracer data!"},
      {"100,410,120", ": FRAL: ERROR: No frame shape (right side, radius 41.00 mm at 240.00 degrees)"},
      {"100,-10,120", ": FRAL: ERROR: No frame shape (right side, radius -1.00 mm at 240.00 degrees)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    VQ_TracerConvert t;
    const size_t logged = t2aLog().size();
    EXPECT_FALSE(t.SetTracerString(row.text, "FRAL"));
    EXPECT_TRUE(t.aTrcR->empty());
    EXPECT_EQ(t.getFrameTyp(), "F");
    EXPECT_EQ(t2aLog().substr(logged), t2aLine(row.line));
  }
  VQ_TracerConvert t;
  EXPECT_TRUE(t.SetTracerString("100,0,400", "FRAL"));
}

TEST_F(ShapeTextDecoder, PointArraysKeepTheGivenOrderOnTheirSide) {
  const Value unsorted = Value::newArray({Value::newArray({90, 21}), Value::newArray({0, 20}),
                                          Value::newArray({270, 23}), Value::newArray({180, 22})});
  for (const Value& string : {unsorted, Value("{{90,21},{ 0 , 20 },{270,23.0},{180,+22}}")}) {
    for (const char* side : {"R", "L"}) {
      SCOPED_TRACE(side);
      VQ_TracerConvert t;
      ASSERT_TRUE(t.SetTracerString(string, "ARRNAT", side));
      const geometry::PolarShape given = shapeOf(side == std::string("R") ? t.aTrcR : t.aTrcL);
      const geometry::PolarShape other = shapeOf(side == std::string("R") ? t.aTrcL : t.aTrcR);
      ASSERT_EQ(given.size(), 4u);
      EXPECT_EQ(given[0], (geometry::PolarPoint{90, 21}));
      EXPECT_EQ(given[3], (geometry::PolarPoint{180, 22}));
      EXPECT_TRUE(sortedByAngle(other));
      EXPECT_EQ(other[0], (geometry::PolarPoint{0, 22}));
      EXPECT_EQ(t.nValues, 4);
      EXPECT_DOUBLE_EQ(dataPair(t, 0).first, 42.0);
      EXPECT_DOUBLE_EQ(dataPair(t, 1).second, 44.0);
      EXPECT_EQ(dataPair(t, 3), std::make_pair(0.0, 0.0));
    }
  }
}

TEST_F(ShapeTextDecoder, ArrayTextIsReadNeverEvaluated) {
  for (const char* text : {"{{0,20},{90,FILEDELETE(\"x\")}}", "{{0,20},{90}}", "{{0,20},{90,21}", "{0,20}",
                           "{}", "{{0,20}} junk", "{{1e400,20}}"}) {
    SCOPED_TRACE(text);
    VQ_TracerConvert t;
    const size_t logged = t2aLog().size();
    EXPECT_FALSE(t.SetTracerString(text, "ARRNAT"));
    EXPECT_TRUE(t.aTrcR->empty());
    EXPECT_EQ(t2aLog().substr(logged), t2aLine(": ARR: ERROR: Invalid tracer data!"));
  }
}

TEST_F(ShapeTextDecoder, TableauTextsOfEitherLength) {
  std::vector<int> radii;
  for (int i = 0; i < 360; ++i) radii.push_back(2500 + (i < 180 ? i : 360 - i));
  {
    VQ_TracerConvert t;
    ASSERT_TRUE(t.SetTracerString(tableauText(radii), "TBLNAT"));
    const geometry::PolarShape r = shapeOf(t.aTrcR), l = shapeOf(t.aTrcL);
    ASSERT_EQ(r.size(), 360u);
    EXPECT_EQ(r[1], (geometry::PolarPoint{1.0, 25.01}));
    EXPECT_EQ(l[0].radius, 26.8);  // mirrored: the right side's 180 degrees
    EXPECT_EQ(dataPair(t, 3), std::make_pair(0.0, 0.0));
    EXPECT_EQ(t.getFrameTyp(), "P");
  }
  {
    VQ_TracerConvert t;
    const std::string text = tableauText(constantRadii(2500, 128), 1850);
    ASSERT_EQ(text.size(), 524u);
    ASSERT_TRUE(t.SetTracerString(text, "TBLOLF"));
    EXPECT_EQ(t.nValues, 128);
    EXPECT_DOUBLE_EQ(shapeOf(t.aTrcR)[1].angle, 2.8125);
    EXPECT_EQ(dataPair(t, 3), std::make_pair(18.5, 18.5));
    EXPECT_EQ(t.GetTracerString().text(), text.substr(12));
  }
}

TEST_F(ShapeTextDecoder, TableauOneSideLeavesTheOther) {
  VQ_TracerConvert t;
  ASSERT_TRUE(t.SetTracerString(tableauText(constantRadii(3000, 4)), "TBLNAT", "B"));
  const platform::ArrayPtr left = t.aTrcL;
  ASSERT_TRUE(t.SetTracerString(tableauText(constantRadii(2000, 8)), "TBLNAT", "R"));
  EXPECT_EQ(t.aTrcL, left);
  EXPECT_EQ(t.nValues, 8);
  EXPECT_DOUBLE_EQ(dataPair(t, 0).first, 40.0);
  EXPECT_EQ(dataPair(t, 0).second, 0.0);
  EXPECT_EQ(dataPair(t, 2).second, 0.0);

  const platform::ArrayPtr right = t.aTrcR;
  ASSERT_TRUE(t.SetTracerString(tableauText(constantRadii(1000, 4)), "TBLNAT", "L"));
  EXPECT_EQ(t.aTrcR, right);
  EXPECT_EQ(t.nValues, 4);
  EXPECT_EQ(dataPair(t, 0).first, 0.0);
  EXPECT_DOUBLE_EQ(dataPair(t, 0).second, 20.0);

  // A length that is no multiple of four changes nothing.
  EXPECT_FALSE(t.SetTracerString(tableauText(constantRadii(1000, 4)) + "1", "TBLNAT"));
  EXPECT_EQ(t.aTrcR, right);
  EXPECT_EQ(t.nValues, 4);
  EXPECT_EQ(t2aLog(), t2aLine(": TBL: ERROR: Invalid tracer data!"));
}

}  // namespace
}  // namespace orv::shape::tracer::test
