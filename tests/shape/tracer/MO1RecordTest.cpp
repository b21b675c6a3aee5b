// The MO1 shape record: written from a loaded shape with and without the
// header rows, read back by the QAM decoder, its side blocks and slots, and
// values that do not fit their fields.
#include "TracerRecords.h"
#include "TracerTestSupport.h"
#include "config/CipherKey.h"
#include "platform/Number.h"
#include "shape/tracer/MO1Record.h"

namespace orv::shape::tracer::test {
namespace {

using platform::Array;
using platform::Value;

double egg(double angle) { return 25.0 + 3.0 * std::cos(rad(angle)); }

Value text(const char* t) { return Value(t); }
// One header row: the right side's text first, then the left's.
Value row(const char* right, const char* left) { return Value::newArray({text(right), text(left)}); }

// The header rows an order with a grooved full-rim frame would give.
Array headerRows() {
  // The order of the rows is their meaning: CreateMO1 finds them by index, as the tests do when
  // they replace rows[0] or rows[12]. The last row holds the drill holes as x and y in
  // millimetres, two for the right side and none for the left.
  return {row("1850", "1850"),
          row("06", "06"),
          row("5", "5"),
          row("0", "0"),
          row("2", "3"),
          row("15", "40"),
          row("1", "1"),
          row("0", "1"),
          row("1", "1"),
          row("+000", "+000"),
          row("+000", "+000"),
          row("000", "000"),
          row("0313", "0320"),
          row("0220", "0225"),
          row("xx", "xx"),
          Value::newArray({Value::newArray({Value::newArray({Value(20.0), Value(0.0)}),
                                            Value::newArray({Value(0.0), Value(20.0)})}),
                           Value::newArray()})};
}

class MO1Record : public TracerTest {
 protected:
  // The left side is not given, so it is the mirrored right one. The centre distance of 72 mm less
  // the egg's width of 50 leaves a DBL of 22 mm. EXPECT is used because ASSERT returns from the
  // function, which GoogleTest does not support in a constructor.
  MO1Record() {
    NidekLayout l;
    l.right = nidekRadii(egg);
    l.centreDistance = 7200;
    EXPECT_TRUE(t.SetTracerString(nidekHex(l), "NDKNAT"));
  }
  // The record's bytes.
  std::string record(const Array& rows = {}) const {
    // CreateMO1 returns hex text. Decoding it here lets the tests give positions in bytes; where
    // the hex itself is cut, as in the read-back test, positions and lengths count double.
    std::string bytes;
    EXPECT_TRUE(config::hexToBytes(t.CreateMO1(rows), bytes));
    EXPECT_EQ(bytes.size(), kMO1RecordSize);
    return bytes;
  }
  VQ_TracerConvert t;
};

TEST_F(MO1Record, ReadsBackAsAQamFixedLayoutRecord) {
  Array rows = headerRows();
  const std::string hex = t.CreateMO1(rows);
  VQ_TracerConvert back;
  ASSERT_TRUE(back.SetTracerString(hex, ""));  // recognised by its "FIN"
  EXPECT_EQ(back.GetTracerTyp(), "QAMNAT");
  EXPECT_EQ(back.nValues, 800);
  Array r1, l1, r2, l2;
  // Both records are sampled at the same 36 angles, since 1000 points of the source and 800 of the
  // copy cannot be compared one by one. The tolerance of 0.03 mm leaves room for the coding in
  // hundredths and the resampling.
  t.Convert("ARR", "0", 36, r1, l1);
  back.Convert("ARR", "0", 36, r2, l2);
  for (const auto& [a, b] : {std::pair{&r1, &r2}, std::pair{&l1, &l2}}) {
    const auto s1 = shapeOf(*a), s2 = shapeOf(*b);
    ASSERT_EQ(s1.size(), s2.size());
    for (size_t k = 0; k < s1.size(); ++k) EXPECT_NEAR(s1[k].radius, s2[k].radius, 0.03) << k * 10;
  }
  // This is the header row's 1850, not the 22 mm of the loaded shape: a row that is given goes
  // before the computed value.
  EXPECT_EQ(dataPair(back, 3), (std::pair{18.5, 18.5}));
  // Written again from the record read back, the side blocks stay as they are.
  EXPECT_EQ(back.CreateMO1(rows).substr(2 * 433, 4 * 1806), hex.substr(2 * 433, 4 * 1806));
  EXPECT_EQ(t2aLog(), "");
}

TEST_F(MO1Record, ShapePointsAndDrillHolesAreAngleAndRadiusInTenths) {
  geometry::PolarShape s;
  // The radius 25.04 is 250.4 tenths and must come out as 250, the same as its neighbours.
  for (int k = 0; k < 36; ++k) s.push_back({k * 10.0, k == 1 ? 25.04 : 25.0});
  ASSERT_TRUE(t.SetTracerString(geometry::shapeValue(s), "ARRNAT"));
  const std::string r = record(headerRows());
  // Each point takes 7 digits, four for the angle and three for the radius: 10 degrees and 25.0 mm
  // give 0100 and 250. Point 35 therefore begins at 35 * 7 = 245 and the holes at 252.
  EXPECT_EQ(r.substr(0, 14),
            "0000250"
            "0100250");
  EXPECT_EQ(r.substr(245, 7), "3500250");
  // The holes are given as x and y but written as angle and radius: (20, 0) becomes 0 degrees and
  // 20.0 mm, (0, 20) becomes 90 degrees. There are four places, and the free ones are zeros.
  EXPECT_EQ(r.substr(252, 28),
            "0000200"
            "0900200"
            "0000000"
            "0000000");
  EXPECT_EQ(record().substr(252, 28), std::string(28, '0'));
}

TEST_F(MO1Record, FrameFlagFollowsTheFrameTypeCode) {
  struct Case {
    const char* code;
    const char* flag;
  };
  for (const Case& c : {Case{"06", "0"}, Case{"03", "0"}, Case{"00", "3"}, Case{"01", "3"}, Case{"02", "3"},
                        Case{"07", "3"}}) {
    Array rows = headerRows();
    rows[1] = row(c.code, c.code);
    const std::string r = record(rows);
    EXPECT_EQ(r.substr(308, 5), std::string("MD") + c.flag + c.code) << c.code;
  }
  // Without rows the code is 03 as well, but the flag is 3, while a row with 03 gives 0. The
  // default is thus not the same as passing its code in.
  EXPECT_EQ(record().substr(308, 5), "MD303");
}

TEST_F(MO1Record, DefaultsWithoutHeaderRows) {
  const std::string r = record();
  Array right, left;
  const Array data = t.Convert("ARR", "0", 36, right, left);
  const double dbl = dataPair(t, 3).first;
  // Guards the next comparison: with a DBL of 0 the field would be 0000 and prove little.
  ASSERT_GT(dbl, 0);
  // The DBL goes out in hundredths with four digits, so 22 mm is 2200, once for each side.
  EXPECT_EQ(r.substr(281, 4), platform::numberToTextZero(platform::roundHalfAway(dbl * 100, 0), 4));
  EXPECT_EQ(r.substr(281, 4), r.substr(346, 4));
  EXPECT_EQ(r.substr(310, 12),
            "3030"
            "00+00001");
  EXPECT_EQ(r.substr(350, 9), "1+000+000");
  EXPECT_EQ(r.substr(374, 23),
            "0000000"
            "0000000000000000");
  EXPECT_EQ(r.substr(403, 5),
            "1000"
            "0");
  // These 17 bytes end at 433, where the first side block begins; a field that changes its width
  // here would move the binary part.
  EXPECT_EQ(r.substr(416, 17),
            "10"
            "140326"
            "0926"
            "xxxx"
            "0");
  // Without a length, substr runs to the end, so FIN must be the last three bytes and the record
  // 4627 bytes long.
  EXPECT_EQ(r.substr(4624), "FIN");
}

TEST_F(MO1Record, TooWideValuesAreFittedToTheirFields) {
  // Fields are at fixed positions, so an overlong value must not push the next ones along. Numbers
  // stop at the largest the field holds (123 in two digits is 99, +12345 is +999), short ones are
  // filled with zeros, and +0005 loses only a zero. The text 12345 of rows[11] is cut to its first
  // three digits instead.
  Array rows = headerRows();
  rows[0] = row("10000", "10000");  // a bridge width of 100 mm
  rows[5] = row("5", "123");
  rows[9] = row("+0005", "+12345");
  rows[11] = row("12345", "1");
  rows[12] = row("10000", "313");
  const std::string r = record(rows);
  EXPECT_EQ(r.substr(281, 4), "9999");
  EXPECT_EQ(r.substr(346, 4), "9999");
  EXPECT_EQ(r.substr(322, 2), "05");
  EXPECT_EQ(r.substr(404, 2), "99");
  EXPECT_EQ(r.substr(351, 4), "+005");
  EXPECT_EQ(r.substr(359, 4), "+999");
  EXPECT_EQ(r.substr(374, 6),
            "123"
            "001");
  EXPECT_EQ(r.substr(381, 4), "9999");
  EXPECT_EQ(r.substr(389, 4), "0313");
  EXPECT_EQ(r.substr(4557, 4), "0103");
  // Several fields are clipped, but the record logs one line in all.
  EXPECT_EQ(t2aLog(), t2aLine(": MO1: ERROR: Values beyond their fields clipped"));

  // A radius of 100 mm or more.
  geometry::PolarShape big;
  for (int k = 0; k < 36; ++k) big.push_back({k * 10.0, 120.0});
  ASSERT_TRUE(t.SetTracerString(geometry::shapeValue(big), "ARRNAT"));
  // 120 mm are 1200 tenths, which three digits cannot hold, so the radius stops at 999.
  EXPECT_EQ(record().substr(0, 7), "0000999");
  EXPECT_EQ(t2aLog(), t2aLine(": MO1: ERROR: Values beyond their fields clipped") +
                          t2aLine(": MO1: ERROR: Values beyond their fields clipped"));
}

TEST(MO1SideBlock, CodesPointsAsWordAndByteSteps) {
  bool clipped = false;
  // The first entry is the starting point, the following ones are steps from it, in hundredths of
  // a millimetre. The x values fill the first 802 bytes, a word and 800 single bytes, and the y
  // values the next 802.
  const std::vector<geometry::CartesianPoint> points = {{-0.01, 1.0}, {-0.23, 0.23}, {0.23, -0.23}};
  const std::string b = mo1SideBlock(points, clipped);
  ASSERT_EQ(b.size(), kMO1SlotSize);
  // The start of -0.01 is the word -1, FFFF; the steps -0.23 and 0.23 are the signed bytes E9 and
  // 17. In the y half, 1.0 is 100, or 6400 with the low byte first.
  EXPECT_EQ(hexOf(b.substr(0, 4)), "FFFFE917");
  EXPECT_EQ(hexOf(b.substr(802, 4)), "640017E9");
  EXPECT_EQ(b.substr(1604), std::string(202, '\0'));
  EXPECT_FALSE(clipped);
  // A step beyond a byte is clipped and the rest carried on.
  const std::string c = mo1SideBlock({{0, 0}, {2.0, 0}, {0, 0}}, clipped);
  EXPECT_TRUE(clipped);
  // The step of 200 is cut to 127, 7F. The missing 73, 49 in hex, goes into the next step, which
  // was 0, so the contour gets back to its place one point later.
  EXPECT_EQ(hexOf(c.substr(2, 3)), "7F4900");
}

TEST(MO1QamSlots, CopiesTheMarkedBlocks) {
  const std::string a(1806, 'a'), b(1806, 'b'), zeros(1806, '\0');
  struct Case {
    const char* name;
    std::string record;
    std::string first, second;
  };
  // Marker 92 fills both slots, 90 the right and 91 the left, and the block counts only after
  // "|03". What is missing of the 1806 bytes is filled with zeros. A record without a marker but
  // long enough for the fixed layout is cut at 433 and at 433 + 1806 = 2239.
  const Case cases[] = {
      {"both-sides marker", "92|01BINAIRE|03" + a, a, a},
      {"right marker", "90|01BINAIRE|03" + a, a, zeros},
      {"left marker", "91|01BINAIRE|03" + b, zeros, b},
      {"right and left", "90|01BINAIRE|03" + a + "91|01BINAIRE|03" + b, a.substr(0, 1806), b},
      {"marker without |03", "90|01BINAIRE|04" + a, zeros, zeros},
      {"cut short", "92|01BINAIRE|03" + a.substr(0, 10), a.substr(0, 10) + std::string(1796, '\0'),
       a.substr(0, 10) + std::string(1796, '\0')},
      {"no BINAIRE", "QAM3D" + a, zeros, zeros},
      {"fixed layout", std::string(433, '0') + a + b.substr(0, 1604) + std::string(200, 'c'), a,
       b.substr(0, 1604) + std::string(200, 'c') + std::string(2, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto slots = mo1QamSlots(c.record);
    EXPECT_EQ(slots[0], c.first);
    EXPECT_EQ(slots[1], c.second);
  }
}

TEST_F(MO1Record, QamStringsGiveTheirOwnBlocks) {
  const std::string block = qamBlock(qamPoints(egg));
  const std::string raw = "JOB\r\n92|01BINAIRE|03" + block + "\r\nFIN";
  ASSERT_TRUE(t.SetTracerString(hexOf(raw), "QAMKAP"));
  const std::string r = record();
  // The block must come through byte for byte. Coding it anew from the decoded contour could
  // change single steps by rounding.
  EXPECT_EQ(r.substr(433, 1604), block);
  EXPECT_EQ(r.substr(2239, 1604), block);
}

TEST_F(MO1Record, NothingWithoutALoadedShape) {
  VQ_TracerConvert empty;
  EXPECT_EQ(empty.CreateMO1(), "");
  Array none1, none2;
  const Array result = empty.Convert("KIW", "MO1", 0, none1, none2);
  ASSERT_EQ(result.size(), 1u);
  // A failed conversion still returns an array of one element, nil, so callers must test the
  // element and not the size. An unknown format does the same even with a shape loaded.
  EXPECT_TRUE(result[0].isNil());
  const Array other = t.Convert("KIW", "XYZ", 0, none1, none2);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_TRUE(other[0].isNil());
  const Array mo1 = t.Convert("KIW", "MO1", 0, none1, none2, headerRows());
  ASSERT_EQ(mo1.size(), 1u);
  EXPECT_EQ(mo1[0].text().size(), 2 * kMO1RecordSize);
}

}  // namespace
}  // namespace orv::shape::tracer::test
