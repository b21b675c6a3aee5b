// QAM records of the fixed and the block layout, generated from their
// layouts, and the records the decoder refuses.
#include <algorithm>

#include "TracerRecords.h"
#include "TracerTestSupport.h"
#include "shape/geometry/ShapeOperations.h"

namespace orv::shape::tracer::test {
namespace {

using geometry::PolarShape;

double egg(double angle) { return 25.0 + 3.0 * std::cos(rad(angle)); }
double oval(double angle) { return ellipseRadius(24.0, 16.0, angle); }
double round20(double) { return 20.0; }

const std::vector<QamPoint> kEgg = qamPoints(egg, 0.5), kOval = qamPoints(oval), kRound = qamPoints(round20);

// A side as the decoder should give it: points 1 to 800, turned about the
// vertical axis when `turned`, sorted by angle.
PolarShape sideOf(const std::vector<QamPoint>& points, bool turned) {
  PolarShape s;
  for (size_t k = 0; k < 800; ++k)
    s.push_back(geometry::toPolar({(turned ? -points[k].x : points[k].x) / 100.0, points[k].y / 100.0}));
  std::stable_sort(s.begin(), s.end(), [](const auto& a, const auto& b) { return a.angle < b.angle; });
  return s;
}

void expectSide(const platform::ArrayPtr& got, const PolarShape& want) {
  const PolarShape s = shapeOf(got);
  ASSERT_EQ(s.size(), want.size());
  for (size_t k = 0; k < s.size(); ++k) {
    EXPECT_NEAR(s[k].angle, want[k].angle, 1e-9) << k;
    EXPECT_NEAR(s[k].radius, want[k].radius, 1e-9) << k;
  }
}

std::string withFirstWord(std::string block, unsigned word) {
  block[0] = static_cast<char>(word & 0xFF);
  block[1] = static_cast<char>(word >> 8);
  return block;
}

class QamDecoder : public TracerTest {
 protected:
  bool load(const std::string& bytes, const char* type = "QAMKAP") {
    return t.SetTracerString(hexOf(bytes), type);
  }
  VQ_TracerConvert t;
};

TEST_F(QamDecoder, FixedLayoutTakesTheRightBlockWhereTheLeftIsMissing) {
  struct Case {
    const char* name;
    std::string left;
    std::optional<std::vector<QamPoint>> leftPoints;  // nullopt: the mirror image of the right
  };
  std::vector<QamPoint> far = kOval;
  // A first word of 32768 still counts as a block: the whole side moves,
  // and a side that far out is no frame's.
  for (auto& p : far) p.x += -32768 - kOval[0].x;
  EXPECT_FALSE(load(qamFixed("185", qamBlock(kEgg), qamBlock(far))));
  EXPECT_NE(t2aLog().find(": QAM: ERROR: No frame shape (left side"), std::string::npos);
  for (const Case& c :
       {Case{"own block", qamBlock(kOval), kOval}, Case{"word 0", withFirstWord(qamBlock(kOval), 0), {}},
        Case{"word above 32768", withFirstWord(qamBlock(kOval), 32769), {}}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(qamFixed("185", qamBlock(kEgg), c.left)));
    EXPECT_EQ(t.nValues, 800);
    expectSide(t.aTrcR, sideOf(kEgg, true));
    expectSide(t.aTrcL, c.leftPoints ? sideOf(*c.leftPoints, true) : sideOf(kEgg, false));
    EXPECT_EQ(dataPair(t, 3), (std::pair{18.5, 18.5}));
    EXPECT_EQ(dataPair(t, 4), (std::pair{0.0, 0.0}));
    if (!c.leftPoints) {
      EXPECT_EQ(dataPair(t, 0).first, dataPair(t, 0).second);
    }
  }
  // The box width of a 48 mm oval read back.
  ASSERT_TRUE(load(qamFixed("180", qamBlock(kOval), qamBlock(kOval)), "QAMVOZ"));
  EXPECT_NEAR(dataPair(t, 0).first, 48.0, 0.01);
  EXPECT_NEAR(dataPair(t, 1).first, 32.0, 0.01);
  EXPECT_NEAR(dataPair(t, 2).first, 2 * std::numbers::pi * 20, 20);
}

struct Marked {
  const char* marker;
  const std::vector<QamPoint>* points;
};

std::string blockRecord(std::initializer_list<Marked> blocks, const std::string& head = "QAM|JOB=12\r\n") {
  std::string r = head +
                  "\x0A\x0D"
                  "02|FR|12"
                  "18.5|X\r\n";
  for (const Marked& m : blocks)
    r += std::string(m.marker) + "|01BINAIRE" + "|03" + qamBlock(*m.points) + "\r\n";
  return r + "FIN";
}

TEST_F(QamDecoder, BlockLayoutChoosesItsSidesByTheMarkers) {
  struct Case {
    const char* name;
    std::string record;
    const char* frame;
    double dbl;
    const std::vector<QamPoint>*right, *left;
    bool rightTurned, leftTurned;
  };
  const Case cases[] = {
      {"right only", blockRecord({{"90", &kEgg}}), "F", 0, &kEgg, &kEgg, true, false},
      // The egg is no mirror image of itself: a lone left block is the left
      // eye's shape, read as beside a right block, the right side its mirror.
      {"left only", blockRecord({{"91", &kEgg}}), "F", 0, &kEgg, &kEgg, false, true},
      {"both sides", blockRecord({{"92", &kRound}}), "P", 0, &kRound, &kRound, true, false},
      {"right and left", blockRecord({{"90", &kEgg}, {"91", &kOval}}), "F", 18.5, &kEgg, &kOval, true, true},
      {"right and an egg left", blockRecord({{"90", &kOval}, {"91", &kEgg}}), "F", 18.5, &kOval, &kEgg, true,
       true},
      {"pattern marker last", blockRecord({{"90", &kEgg}, {"91", &kOval}, {"92", &kRound}}), "P", 18.5, &kEgg,
       &kOval, true, true},
      {"QAM3D head", "QAM3D" + blockRecord({{"90", &kEgg}}), "F", 0, &kEgg, &kEgg, true, false},
      // A marker made of the hex digits of neighbouring bytes is no marker.
      {"marker across bytes",
       blockRecord({{"91", &kOval}}, "\x03\x93\x07\xC3\x03\x14\x24\x94\xE4\x14\x95\x24\x50\r\n"), "F", 0,
       &kOval, &kOval, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VQ_TracerConvert fresh;
    t = fresh;
    ASSERT_TRUE(load(c.record));
    EXPECT_EQ(t.getFrameTyp(), c.frame);
    EXPECT_EQ(dataPair(t, 3), (std::pair{c.dbl, c.dbl}));
    expectSide(t.aTrcR, sideOf(*c.right, c.rightTurned));
    expectSide(t.aTrcL, sideOf(*c.left, c.leftTurned));
  }
}

TEST_F(QamDecoder, RecordsItCannotReadAreRefused) {
  std::string cut = blockRecord({{"90", &kEgg}});
  cut.resize(cut.find("|03") + 3 + 1000);
  struct Case {
    const char* name;
    std::string hex;
    const char* line;
  };
  const Case cases[] = {
      {"fixed layout one byte short", hexOf(qamFixed("185", qamBlock(kEgg), qamBlock(kEgg)).substr(0, 3842)),
       ": QAM: ERROR: Tracer record too short (3842 bytes)"},
      {"QAM3D head without marker", hexOf("QAM3D|JOB\r\nFIN"),
       ": QAM: ERROR: No shape block in the tracer record"},
      {"BINAIRE without marker", hexOf("JOB|BINAIRE\r\nFIN"),
       ": QAM: ERROR: No shape block in the tracer record"},
      {"marker without |03", hexOf("90|01BINAIRE|04" + qamBlock(kEgg)),
       ": QAM: ERROR: Incomplete shape block in the tracer record"},
      {"block cut short", hexOf(cut), ": QAM: ERROR: Incomplete shape block in the tracer record"},
      {"not hexadecimal", "51414D3G", ": QAM: ERROR: Invalid tracer data!"},
  };
  ASSERT_TRUE(t.SetTracerString(nidekHex({}), "NDKNAT"));
  const PolarShape before = shapeOf(t.aTrcR);
  std::string log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(t.SetTracerString(c.hex, "QAMNAT"));
    EXPECT_EQ(t.nValues, 1000);
    EXPECT_EQ(shapeOf(t.aTrcR), before);
    log += t2aLine(c.line);
    EXPECT_EQ(t2aLog(), log);
  }
}

}  // namespace
}  // namespace orv::shape::tracer::test
