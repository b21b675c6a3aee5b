// Nidek binary fields and drill records, drill-hole round trips through every
// text form, and the edge cases of the decoders.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "formats/vca/VcaFunctions.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/NidekDrill.h"

using namespace orv;
using namespace orv::shape::geometry;

namespace {

// Built byte by byte because a string literal converted to std::string would end at the first 0,
// and these fields are full of zeros.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

DrillHole hole(double sx, double sy, double ex, double ey, double dia, double depth, double thk = 2.0) {
  return makeHole(sx, sy, ex, ey, dia, depth, thk);
}

std::string section(const std::string& records) {
  // The length counts the two bytes 2 and 0 after it as well as the records, low byte first: two
  // records of 32 bytes give 66, 0.
  const size_t length = records.size() + 2;
  return "EXTENDED" + bytes({static_cast<int>(length & 0xFF), static_cast<int>(length >> 8), 2, 0}) + records;
}

void expectSamePlaces(const DrillList& actual, const DrillList& expected, double tolerance) {
  // A size mismatch ends only this helper, not the calling test. Thickness and angles are not
  // compared, so tests check those separately where they matter.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].startX, expected[i].startX, tolerance) << i;
    EXPECT_NEAR(actual[i].startY, expected[i].startY, tolerance) << i;
    EXPECT_NEAR(actual[i].endX, expected[i].endX, tolerance) << i;
    EXPECT_NEAR(actual[i].endY, expected[i].endY, tolerance) << i;
    EXPECT_NEAR(actual[i].diameter, expected[i].diameter, tolerance) << i;
    EXPECT_NEAR(actual[i].depth, expected[i].depth, tolerance) << i;
  }
}

// Holes on the hundredth grid within every form's fields.
DrillList randomHoles(std::mt19937& rng, int n) {
  // Coordinates run from -30.00 to 30.00 and diameters from 0.01 to 2.50. About a third of the
  // holes are slots 2.5 long, and about half have depth 0. The draws inside the call below have no
  // fixed order, so one seed may give other holes with another compiler; tests must not rely on
  // particular values.
  std::uniform_int_distribution<int> coord(-3000, 3000), size(1, 250), slot(0, 2);
  DrillList out;
  for (int i = 0; i < n; ++i) {
    const double x = coord(rng) / 100.0, y = coord(rng) / 100.0;
    const bool isSlot = slot(rng) == 0;
    out.push_back(
        hole(x, y, isSlot ? x + 2.5 : x, y, size(rng) / 100.0, size(rng) % 2 ? size(rng) / 100.0 : 0));
  }
  return out;
}

class DrillHoles : public ::testing::Test {
 protected:
  // The VCA decoder finds its thickness lookup by name in the registry, so tests that read VCA
  // text need this fixture.
  static void SetUpTestSuite() { formats::vca::registerVcaFunctions(platform::functions()); }
};

}  // namespace

TEST(Nidek, NumberFields) {
  struct Case {
    double value;
    long long bytes;
    const char* mode;
    std::string expected;
  };
  // LAN puts the low byte first, RS2 the high byte: 258 = 1 * 256 + 2 becomes 2, 1 or 1, 2. Two
  // bytes accept -32768 to 65535, so -40000 is clipped to 0x8000 and 70000 to 0xFFFF. A width of 0
  // or 9 gives an empty text.
  const Case cases[] = {
      {1, 2, "RS2", bytes({0, 1})},
      {1, 2, "LAN", bytes({1, 0})},
      {1, 2, "rs2", bytes({1, 0})},  // modes are exact: anything else is the network order
      {-1, 2, "LAN", bytes({255, 255})},
      {-100, 2, "LAN", bytes({156, 255})},
      {258, 4, "LAN", bytes({2, 1, 0, 0})},
      {258, 4, "RS2", bytes({0, 0, 1, 2})},
      // Values that do not fit are clipped, never wrapped or widened.
      {70000, 2, "LAN", bytes({255, 255})},
      {-40000, 2, "RS2", bytes({0x80, 0})},
      {256, 1, "LAN", bytes({255})},
      // Fractions round half away from zero.
      {2.5, 1, "LAN", bytes({3})},
      {-2.5, 1, "LAN", bytes({253})},
      {1, 0, "LAN", ""},
      {1, 9, "LAN", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ENCODENDK(c.value, c.bytes, c.mode), c.expected) << c.value << " " << c.mode;

  // Reading is unsigned, so an encoded -1 comes back as 65535. Only the first two bytes count: 1 +
  // 2 * 256 = 513, and the 99 is ignored.
  EXPECT_EQ(decodeNdkNumber(bytes({255, 255})), 65535);
  EXPECT_EQ(decodeNdkNumber(bytes({1, 2, 99})), 513);
  EXPECT_EQ(decodeNdkNumber(bytes({7})), 7);
  // Nine characters are dropped in front and three at the end, so a text of exactly twelve leaves
  // nothing.
  EXPECT_EQ(decodeNdkText("123456789PAYLOADxyz"), "PAYLOAD");
  EXPECT_EQ(decodeNdkText("123456789xyz"), "");

  // Both byte orders and signed values come back.
  for (double v : {0.0, 1.0, 255.0, 256.0, 32767.0, 65535.0}) {
    const std::string lan = ENCODENDK(v, 2, "LAN"), rs2 = ENCODENDK(v, 2, "RS2");
    EXPECT_EQ(decodeNdkNumber(lan), v);
    // The reader takes the low byte first, so an RS2 field has to be reversed before it is read.
    EXPECT_EQ(decodeNdkNumber(std::string(rs2.rbegin(), rs2.rend())), v);
  }
}

TEST(Nidek, DrillRecordsBothSides) {
  const DrillList holes{hole(-12.5, 3.2, -12.5, 3.2, 1.4, 0), hole(10, -0.01, 13.25, -0.01, 1.8, 1.5)};
  for (const char* side : {"R", "L"}) {
    const std::string records = GENERATENDKDRILL(holes, side);
    ASSERT_EQ(records.size(), 64u) << side;
    for (size_t i = 0; i < holes.size(); ++i) {
      DrillHole read;
      EXPECT_EQ(ANALYSENDKDRILL(records.substr(i * 32, 32), read), side);
      expectSamePlaces({read}, {holes[i]}, 1e-9);
      // The holes were built with thickness 2.0 and no angles; the 1.8 and the F come from the
      // record, not from the input.
      EXPECT_EQ(read.thickness, 1.8);
      EXPECT_EQ(read.angleMode, "F");
      EXPECT_TRUE(read.hasAngles);
    }
    // Read from a section: the holes of exactly that side, element 11 = 2.0.
    const DrillList fromSection = readNidekDrillSection("\x02" + section(records) + "\x03", side);
    expectSamePlaces(fromSection, holes, 1e-9);
    EXPECT_EQ(fromSection[0].nidekThickness, 2.0);
    // The section holds records of one side, and asking for the other finds none.
    EXPECT_TRUE(readNidekDrillSection(section(records), std::string(side) == "R" ? "L" : "R").empty());
  }
  // -0.01 mm is 65535 in its field.
  EXPECT_EQ(GENERATENDKDRILL(holes, "R").substr(32 + 2, 2), bytes({255, 255}));
  // A length past the field's range is clipped, not wrapped into a sign change.
  DrillHole far;
  // 400 mm is 40000 hundredths; coordinates stop at 32767 either way, so they read back as 327.67
  // and -327.67.
  ANALYSENDKDRILL(GENERATENDKDRILL({hole(400, -400, 400, -400, 1, 0)}, "R"), far);
  EXPECT_EQ(far.startX, 327.67);
  EXPECT_EQ(far.startY, -327.67);
}

TEST(Nidek, SectionsThatEndEarly) {
  const std::string one = GENERATENDKDRILL({hole(1, 2, 1, 2, 1, 0)}, "R");
  struct Case {
    const char* what;
    std::string text;
    size_t holes;
  };
  // One record needs length 34, its 32 bytes plus 2. Reading stops at the end of the text or of
  // the length, whichever comes first, and an incomplete record is dropped: 31 spare bytes in one
  // row, 70 - 2 * 32 = 6 in the other.
  const Case cases[] = {
      {"no marker", one, 0},
      {"marker at the very end", "abcEXTENDED", 0},
      {"header cut short", "EXTENDED" + bytes({40, 0, 2}), 0},
      {"length 0", "EXTENDED" + bytes({0, 0, 2, 0}) + one, 0},
      {"other section type", "EXTENDED" + bytes({34, 0, 3, 0}) + one, 0},
      {"length past the end", "EXTENDED" + bytes({0xFF, 0xFF, 2, 0}) + one + one.substr(0, 31), 1},
      {"70 data bytes", "EXTENDED" + bytes({72, 0, 2, 0}) + one + one + "123456", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(readNidekDrillSection(c.text, "R").size(), c.holes) << c.what;
}

TEST_F(DrillHoles, RoundTripsThroughEveryForm) {
  std::mt19937 rng(99);
  const DrillList right = randomHoles(rng, 5), left = randomHoles(rng, 4);

  const DecodedDrill vca = DECODEDRILLHOLE(encodeVcaDrill(&right, &left, 1.65), "B", "VCA");
  ASSERT_TRUE(vca.pair);
  expectSamePlaces(vca.pair->right, right, 1e-9);
  expectSamePlaces(vca.pair->left, left, 1e-9);
  // The 1.65 passed to the encoder replaces the 2.0 that the holes were built with.
  EXPECT_EQ(vca.pair->left[0].thickness, 1.65);

  // The order column keeps the same text with "#CRLF#" for each line end.
  const std::string column = platform::strTran(encodeVcaDrill(&right, nullptr, 0), "\r\n", "#CRLF#");
  const DecodedDrill stored = DECODEDRILLHOLE(column, "R", "VCA");
  expectSamePlaces(stored.list, right, 1e-9);
  EXPECT_EQ(stored.list[0].thickness, 2.0);

  const DecodedDrill kw = DECODEDRILLHOLE(encodeKwDrill(&right, &left), "B", "K+W");
  ASSERT_TRUE(kw.pair);
  expectSamePlaces(kw.pair->right, right, 1e-9);
  expectSamePlaces(kw.pair->left, left, 1e-9);

  for (const char* side : {"R", "L"}) {
    const std::string text = section(GENERATENDKDRILL(left, side));
    expectSamePlaces(DECODEDRILLHOLE(text, side, "NDK").list, left, 1e-9);
    // The reader matches the side exactly, so B selects no record, unlike VCA and K+W, where it
    // returns a pair.
    EXPECT_TRUE(DECODEDRILLHOLE(text, "B", "NDK").list.empty());
  }

  // H0 holds polar hundredths of a mm and tenths of a degree.
  DrillList six(right.begin(), right.end());
  // The x signs are dropped before encoding, so this round trip covers only holes with x at or
  // above 0.
  for (DrillHole& h : six) {
    h.startX = std::fabs(h.startX), h.endX = std::fabs(h.endX);
  }
  const std::string h0 = encodeH0Drill(six);
  // Always 100 characters: H0, six places of 16, and two for the thickness. The five holes leave
  // one place blank.
  ASSERT_EQ(h0.size(), 100u);
  // Half a tenth of a degree at the largest radius, 40.95 mm, moves a point by about 0.036 mm;
  // with 0.005 from the rounded radius that stays under 0.06.
  expectSamePlaces(DECODEDRILLHOLE(h0, "R", "AUTO").list, six, 0.06);
}

TEST_F(DrillHoles, EmptyTextsAndUnknownCodes) {
  for (const char* form : {"VCA", "NDK", "K+W", "WYK", "AUTO", "XYZ"}) {
    for (const char* text : {"", "    "}) {
      const DecodedDrill d = DECODEDRILLHOLE(text, "B", form);
      EXPECT_TRUE(d.list.empty() && !d.pair) << form;
    }
  }
  // The form name is case-sensitive: a valid drill line read as vca gives nothing.
  EXPECT_TRUE(DECODEDRILLHOLE("DRILLE=R;C;1;1;1;;;;1;F;;", "R", "vca").list.empty());
  // A text of no drill lines at all.
  const DecodedDrill none = DECODEDRILLHOLE("JOB=1\r\nHBOX=50\r\n", "B", "VCA");
  // Unlike a blank text, one without drill lines still yields a pair for B, with both lists empty.
  ASSERT_TRUE(none.pair);
  EXPECT_TRUE(none.pair->right.empty() && none.pair->left.empty());
}

TEST(DrillHoleText, H0FieldsClipInsteadOfWrapping) {
  // Radius 50 mm and diameter 30 mm do not fit: the largest values the fields
  // hold; a negative depth is 0. 359.965° rounds to 3600 tenths, which fits.
  const std::string text = encodeH0Drill({hole(50, 0, 40.955, -0.0249, 30, -1, 99)});
  // 50 mm is 5000 hundredths, above the 4095 of FFF. The end point's angle of 3600 tenths is E10,
  // and the last 00 is the negative depth.
  EXPECT_EQ(text.substr(0, 18), "H0FFF000FFFE10FF00");
  EXPECT_EQ(text.substr(98), "FF");
  // An empty list keeps the full length: six blank places and thickness 00.
  EXPECT_EQ(encodeH0Drill({}), "H0" + std::string(96, ' ') + "00");
}
