// Takubo records generated from their layout, decoded back, and the
// records the decoder refuses.
#include "TracerRecords.h"
#include "TracerTestSupport.h"

namespace orv::shape::tracer::test {
namespace {

double oval(double angle) { return ellipseRadius(24.0, 16.0, angle); }
double egg(double angle) { return 22.0 + 2.5 * std::cos(rad(angle)); }

class TakuboDecoder : public TracerTest {
 protected:
  bool load(const std::string& text) { return t.SetTracerString(hexOf(text), "TKBNAT"); }
  VQ_TracerConvert t;
};

TEST_F(TakuboDecoder, LeftSideIsTheContourTurnedAndTheRightItsMirrorImage) {
  const std::vector<int> radii = radiiAt(egg, 400);
  ASSERT_TRUE(load(takuboText(radii)));
  EXPECT_EQ(t.nValues, 400);
  const geometry::PolarShape left = shapeOf(t.aTrcL), right = shapeOf(t.aTrcR);
  ASSERT_EQ(left.size(), 400u);
  ASSERT_EQ(right.size(), 400u);
  for (size_t j = 0; j < 400; ++j) {
    SCOPED_TRACE(j);
    // Left point j lies at 0.9 j degrees and was traced 90 degrees earlier;
    // right point j mirrors the left point at 180 - 0.9 j.
    EXPECT_NEAR(left[j].angle, 0.9 * j, 1e-9);
    EXPECT_NEAR(left[j].radius, radii[(j + 300) % 400] / 100.0, 1e-9);
    EXPECT_NEAR(right[j].angle, 0.9 * j, 1e-9);
    EXPECT_NEAR(right[j].radius, radii[((600 - j) % 400 + 300) % 400] / 100.0, 1e-9);
  }
  // The egg points along x as traced, along y once turned.
  EXPECT_NEAR(dataPair(t, 1).second, 24.5 + 19.5, 0.01);
  for (size_t i = 2; i < 6; ++i) EXPECT_EQ(dataPair(t, i), (std::pair{0.0, 0.0})) << i;
  EXPECT_EQ(t2aLog(), "");
}

TEST_F(TakuboDecoder, BothSidesOfAnOvalHaveOneBox) {
  ASSERT_TRUE(load(takuboText(radiiAt(oval, 400))));
  const auto [widthR, widthL] = dataPair(t, 0);
  const auto [heightR, heightL] = dataPair(t, 1);
  EXPECT_NEAR(widthL, 32.0, 0.01);
  EXPECT_NEAR(heightL, 48.0, 0.01);
  EXPECT_NEAR(widthR, widthL, 1e-9);
  EXPECT_NEAR(heightR, heightL, 1e-9);
}

TEST_F(TakuboDecoder, DigitsComeLeastSignificantFirst) {
  // Written into the text as digits, not through the generator.
  auto with = [](size_t at, const char* digits) {
    std::string text = takuboText(constantRadii(2000, 400));
    text.replace(at, std::string_view(digits).size(), digits);
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    size_t traced;  // the point as built, before turning
    double radius;
  };
  const Case cases[] = {
      {"first radius 0C80", with(13, "0C80"), 0, 22.40},
      {"step 08 lowers", with(17, "08"), 1, 20.0 - 1.28},
      {"step F7 raises", with(17, "F7"), 1, 20.0 + 1.27},
      {"last step", with(13 + 800, "F7"), 399, 21.27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(c.text));
    const geometry::PolarShape left = shapeOf(t.aTrcL);
    ASSERT_EQ(left.size(), 400u);
    // Built at 270 degrees: the first point of the left side; at 269.1: its last.
    EXPECT_NEAR(left[(c.traced + 100) % 400].radius, c.radius, 1e-9);
  }
}

TEST_F(TakuboDecoder, RecordsItCannotReadAreRefused) {
  const std::string text = takuboText(radiiAt(oval, 400));
  std::string badDigit = text, badOutside = text;
  badDigit[13 + 501] = 'G';
  badOutside[900] = 'G';  // in the second block, which is not read
  struct Case {
    const char* name;
    std::string hex;
    bool result;
    const char* line;
  };
  const Case cases[] = {
      {"one character short", hexOf(text.substr(0, 814)), false,
       ": TKB: ERROR: Tracer record too short (814 characters)"},
      {"no digit in the block", hexOf(badDigit), false, ": TKB: ERROR: Invalid tracer data!"},
      {"the record as it came, not its hex", text.substr(0, 1703), false,
       ": TKB: ERROR: Invalid tracer data!"},
      {"a radius no frame has", hexOf(takuboText(constantRadii(4500, 400))), false,
       ": TKB: ERROR: No frame shape (right side, radius 45.00 mm at 0.00 degrees)"},
      {"first block only", hexOf(text.substr(0, 815)), true, nullptr},
      {"padded", hexOf(text + std::string(300, ' ')), true, nullptr},
      {"foreign bytes after the first block", hexOf(badOutside), true, nullptr},
  };
  std::string log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(t.SetTracerString(nidekHex({}), "NDKNAT"));
    const geometry::PolarShape before = shapeOf(t.aTrcR);
    EXPECT_EQ(t.SetTracerString(c.hex, "TKBNAT"), c.result);
    EXPECT_EQ(t.nValues, c.result ? 400 : 1000);
    if (!c.result) {
      EXPECT_EQ(shapeOf(t.aTrcR), before);
      log += t2aLine(c.line);
    }
    EXPECT_EQ(t2aLog(), log);
  }
}

}  // namespace
}  // namespace orv::shape::tracer::test
