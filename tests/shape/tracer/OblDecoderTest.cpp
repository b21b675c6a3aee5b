// OBL records generated from their layout: the contour read back, the
// Nidek record the decoder re-types them to, and the records it refuses.
#include "TracerRecords.h"
#include "TracerTestSupport.h"
#include "config/CipherKey.h"

namespace orv::shape::tracer::test {
namespace {

// Being 28 mm at 0 degrees and 22 mm at 180, the egg tells a side from its mirrored one; its box
// width is 50 mm.
double egg(double angle) { return 25.0 + 3.0 * std::cos(rad(angle)); }

// The length of a regular n-gon about a circle of radius r.
double polygon(int n, double r) { return 2 * n * r * std::sin(std::numbers::pi / n); }

// EXPECT and not ASSERT, because ASSERT can only be used in functions that return nothing; after a
// failure the bytes are whatever hexToBytes left.
std::string bytesOf(const platform::Value& hex) {
  std::string b;
  EXPECT_TRUE(config::hexToBytes(hex.text(), b));
  return b;
}

class OblDecoder : public TracerTest {
 protected:
  bool load(const OblLayout& l) { return t.SetTracerString(hexOf(oblBytes(l)), "OBL"); }
  VQ_TracerConvert t;
};

TEST_F(OblDecoder, ContourComesBackAndTheRecordBecomesANidekRecord) {
  const OblLayout l{.kind = 0x46,
                    .tilt = 15,
                    .curve = 48,
                    .centreDistance = 6850,
                    .radii = radiiAt(egg, 1000),
                    .circumferenceR = 0x3A98,
                    .circumferenceL = 15123};
  ASSERT_TRUE(load(l));
  EXPECT_EQ(t.nValues, 1000);
  EXPECT_EQ(t.getFrameTyp(), "F");
  const geometry::PolarShape right = shapeOf(t.aTrcR), left = shapeOf(t.aTrcL);
  ASSERT_EQ(right.size(), 1000u);
  ASSERT_EQ(left.size(), 1000u);
  // The first radius is absolute and the others are sums of steps, so comparing each point also
  // shows that no error builds up along the contour.
  for (size_t k = 0; k < 1000; ++k) {
    EXPECT_NEAR(right[k].angle, 0.36 * k, 1e-9) << k;
    EXPECT_NEAR(right[k].radius, l.radii[k] / 100.0, 1e-9) << k;
  }
  EXPECT_EQ(left[500].angle, 180.0);
  // The left side is the mirrored right one: its point at 180 degrees is the right side's at 0,
  // where the egg has 28 mm.
  EXPECT_EQ(left[500].radius, 28.0);
  EXPECT_NEAR(dataPair(t, 0).first, 28.0 + 22.0, 1e-9);
  EXPECT_EQ(dataPair(t, 0).first, dataPair(t, 0).second);
  EXPECT_EQ(dataPair(t, 2), (std::pair{150.0, 151.23}));
  // The record does hold tilt, curve and centre distance, but the decoder leaves these pairs at 0.
  // They live on only in the re-typed record.
  for (size_t i = 3; i < 6; ++i) EXPECT_EQ(dataPair(t, i), (std::pair{0.0, 0.0})) << i;

  // The Nidek record, byte by byte from the OBL record.
  EXPECT_EQ(t.GetTracerTyp(), "NDKNAT");
  // Drops the two bytes of the length prefix, which the Nidek record does not have, so that obl[0]
  // is the kind.
  const std::string obl = oblBytes(l).substr(2), nidek = bytesOf(t.GetTracerString());
  ASSERT_EQ(t.GetTracerString().text().size(), 2140u);
  // Single bytes are copied, two-byte values change from low byte first to high byte first, and
  // the 999 steps move over as they are. With the five zeros the circumferences land on bytes 1012
  // to 1015, where the Nidek decoder looks for them. The empty string in front makes each plus
  // append; without it the first characters would be added as numbers.
  std::string want = std::string() + obl[0] + '\x01' + obl[1] + obl[2] + obl[4] + obl[3] + obl[6] + obl[5] +
                     obl.substr(7, 999) + std::string(5, '\0') + "\x3A\x98" + "\x3B\x13";
  // Fills up with zeros to the record's 1070 bytes, which are the 2140 hex digits checked above.
  want.resize(1070, '\0');
  EXPECT_EQ(hexOf(nidek), hexOf(want));
  EXPECT_EQ(t2aLog(), "");
}

TEST_F(OblDecoder, NidekDecoderReadsTheSameShapeFromTheRetypedRecord) {
  for (const uint8_t kind : {uint8_t{0x46}, uint8_t{0x50}}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(load({.kind = kind,
                      .tilt = 15,
                      .curve = 48,
                      .centreDistance = 6850,
                      .radii = radiiAt(egg, 1000),
                      .circumferenceR = 16000,
                      .circumferenceL = 16000}));
    EXPECT_EQ(t.getFrameTyp(), kind == 0x46 ? "F" : "P");
    const geometry::PolarShape right = shapeOf(t.aTrcR), left = shapeOf(t.aTrcL);
    const auto width = dataPair(t, 0), circumference = dataPair(t, 2);
    VQ_TracerConvert again;
    // Feeds the converter's own string and type into a fresh one. The shapes must then be exactly
    // equal, not just close, since both decoders work from the same whole hundredths.
    ASSERT_TRUE(again.SetTracerString(t.GetTracerString(), t.GetTracerTyp()));
    EXPECT_EQ(shapeOf(again.aTrcR), right);
    EXPECT_EQ(shapeOf(again.aTrcL), left);
    EXPECT_EQ(again.getFrameTyp(), t.getFrameTyp());
    EXPECT_EQ(dataPair(again, 0), width);
    EXPECT_EQ(dataPair(again, 2), circumference);
    // Values the OBL decoder leaves at 0 and the Nidek decoder reads.
    EXPECT_NEAR(dataPair(again, 3).first, 68.5 - width.first, 1e-9);
    EXPECT_EQ(dataPair(again, 4).first, 4.8);
    EXPECT_EQ(dataPair(again, 5).first, 1.5);
  }
}

TEST_F(OblDecoder, CircumferencesOutsideTheirRangeComeFromTheContour) {
  const double computed = polygon(1000, 25.0);  // 157.0791...: 15708 in the record, not 15707
  struct Case {
    const char* name;
    OblLayout layout;
    double circumference;
    unsigned written;
    const char* line;
  };
  // Both limits belong to the range: 8000 and 25000 are kept, one hundredth beyond them the value
  // is computed. The written field must hold the value in use, not the one refused, or the Nidek
  // decoder would later read a different circumference.
  const Case cases[] = {
      {"79.99 mm", {.circumferenceR = 7999}, computed, 15708, nullptr},
      {"80.00 mm", {.circumferenceR = 8000}, 80.0, 8000, nullptr},
      {"250.00 mm", {.circumferenceR = 25000}, 250.0, 25000, nullptr},
      {"250.01 mm", {.circumferenceR = 25001}, computed, 15708, nullptr},
      {"none", {.circumferenceR = 0}, computed, 15708, nullptr},
  };
  std::string log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(c.layout));
    EXPECT_NEAR(dataPair(t, 2).first, c.circumference, 1e-9);
    const std::string nidek = bytesOf(t.GetTracerString());
    // High byte first: 15708 is 0x3D5C, or 256 * 61 + 92. The cast is needed where char is signed:
    // the low byte of 25000 is 0xA8, which would otherwise count as -88 instead of 168.
    EXPECT_EQ(256u * static_cast<uint8_t>(nidek[1012]) + static_cast<uint8_t>(nidek[1013]), c.written);
    if (c.line) log += t2aLine(c.line);
    EXPECT_EQ(t2aLog(), log);
  }
  // A contour of radii no frame has (too long for the Nidek field, too) is
  // refused, not clipped.
  EXPECT_FALSE(load({.radii = constantRadii(0xFFFF), .circumferenceR = 0}));
  EXPECT_EQ(t2aLog(),
            log + t2aLine(": OBL: ERROR: No frame shape (right side, radius 655.35 mm at 0.00 degrees)"));
}

TEST_F(OblDecoder, StepsAndTheLengthPrefix) {
  std::vector<int> radii = constantRadii(2500);
  const int steps[] = {1, 127, -128, -1};
  // Builds each radius on the one before: 2501, 2628, 2500, 2499. The largest and smallest step a
  // signed byte holds are both among them, and point 5 returns to 2500 with a step of 1.
  for (size_t k = 1; k <= 4; ++k) radii[k] = radii[k - 1] + steps[k - 1];
  ASSERT_TRUE(load({.radii = radii}));
  const geometry::PolarShape right = shapeOf(t.aTrcR);
  // The prefix is 0x03F2 = 1010, low byte first, and does not count itself: 7 bytes up to the
  // first radius, 999 steps and 4 bytes of circumferences.
  EXPECT_EQ(oblBytes({.radii = radii}).substr(0, 2), "\xF2\x03");
  for (size_t k = 0; k <= 4; ++k) EXPECT_NEAR(right[k].radius, radii[k] / 100.0, 1e-9) << k;
  EXPECT_NEAR(right[4].radius, 25.0 + 0.01 + 1.27 - 1.28 - 0.01, 1e-9);
  // The first radius 0x09C4 stands high byte first in the Nidek record.
  EXPECT_EQ(bytesOf(t.GetTracerString()).substr(6, 2), "\x09\xC4");

  // Bytes after the announced length are not part of the record.
  ASSERT_TRUE(t.SetTracerString(hexOf(oblBytes({.radii = radii})) + "FFFFFFFF", "OBL"));
  EXPECT_EQ(shapeOf(t.aTrcR), right);
  EXPECT_EQ(t.GetTracerString().text().size(), 2140u);
}

TEST_F(OblDecoder, RecordsItCannotReadAreRefusedAndKeepTheirString) {
  struct Case {
    const char* name;
    std::string hex;
    const char* line;
  };
  // The record needs 1010 bytes, and both the announced length and the bytes present must reach
  // that. With 1020 bytes present but 1000 announced, only the announced ones count, hence "1000
  // of 1000" in the message.
  const Case cases[] = {
      {"one byte short", hexOf(oblBytes({.length = 1009})),
       ": OBL: ERROR: Tracer record too short (1009 of 1009 bytes)"},
      {"announces more than follow", hexOf(oblBytes({.announced = 1100})),
       ": OBL: ERROR: Tracer record too short (1010 of 1100 bytes)"},
      {"announces too little", hexOf(oblBytes({.length = 1020, .announced = 1000})),
       ": OBL: ERROR: Tracer record too short (1000 of 1000 bytes)"},
      {"length only", "F203", ": OBL: ERROR: Tracer record too short (0 of 1010 bytes)"},
      {"no length", "46", ": OBL: ERROR: Tracer record too short (no length)"},
      {"not hexadecimal", "F203" + std::string(2020, 'x'), ": OBL: ERROR: Invalid tracer data!"},
      {"length not hexadecimal", "F2G3" + hexOf(oblBytes({})).substr(4),
       ": OBL: ERROR: Invalid tracer data!"},
  };
  ASSERT_TRUE(t.SetTracerString(nidekHex({}), "NDKNAT"));
  const geometry::PolarShape before = shapeOf(t.aTrcR);
  std::string log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(t.SetTracerString(c.hex, "OBL"));
    // String and type are already those of the refused record, while contour and nValues are still
    // those of the Nidek record before it. After a refusal the two do not belong together, so a
    // caller has to heed the return value.
    EXPECT_EQ(t.GetTracerTyp(), "OBL");
    EXPECT_EQ(t.GetTracerString().text(), c.hex);
    EXPECT_EQ(shapeOf(t.aTrcR), before);
    EXPECT_EQ(t.nValues, 1000);
    log += t2aLine(c.line);
    EXPECT_EQ(t2aLog(), log);
  }
}

}  // namespace
}  // namespace orv::shape::tracer::test
