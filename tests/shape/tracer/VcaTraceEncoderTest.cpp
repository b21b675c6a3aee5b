// Shape records made by an encoder of the trace formats 1 to 4 of the VCA
// data-communication standard, written here from the standard's account of
// them and not from our decoder:
//   ASCII: radii in hundredths of a millimetre, ";" between them, at most
//      ten to an "R=" record, further records continue the list;
//   2  binary: two bytes per value, low byte first;
//   3  binary differences: the first value as in 2, then each difference as
//      one signed byte; a byte 80 hex announces an absolute value as in 2;
//   4  packed: a nibble stream with word (absolute), byte (difference) and
//      nibble (change of the difference) tokens and escapes between them.
// Binary data never carries a byte the line protocol reserves: such a byte
// is sent as ESC and the byte plus 128.
#include <cmath>
#include <numbers>

#include "TracerRecords.h"
#include "TracerTestSupport.h"

namespace orv::shape::tracer::test {
namespace {

// ACK, LF, CR, DC1, DC3, NAK, SUB, ESC, FS, GS, RS.
bool reserved(unsigned char b) {
  for (unsigned char r : {6, 10, 13, 17, 19, 21, 26, 27, 28, 29, 30})
    if (b == r) return true;
  return false;
}

std::string escaped(const std::vector<unsigned char>& raw) {
  std::string out;
  for (unsigned char b : raw) {
    if (reserved(b)) {
      out += '\x1b';
      out += static_cast<char>(b + 128);
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

void word(std::vector<unsigned char>& out, long v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// The packed stream: tokens of 4, 2 or 1 nibbles, high nibble of a byte
// first; words low byte first. Mode changes: word 8000 hex to bytes, byte 80
// to nibbles, nibble 8 back to bytes, byte 81 back to words.
std::vector<unsigned char> packed(const std::vector<long>& v) {
  std::vector<int> nibbles;
  auto byteToken = [&](int b) {
    nibbles.push_back((b >> 4) & 15);
    nibbles.push_back(b & 15);
  };
  enum { Word, Byte, Nibble } mode = Word;
  long difference = 0;  // the receiver's running difference
  for (size_t i = 0; i < v.size(); ++i) {
    const long step = i == 0 ? v[0] : v[i] - v[i - 1];
    const long change = step - difference;
    if (i > 0 && mode != Word && change >= -7 && change <= 7) {
      if (mode == Byte) byteToken(0x80);
      mode = Nibble;
      nibbles.push_back(static_cast<int>(change & 15));
      difference = step;
    } else if (i > 0 && step >= -126 && step <= 127) {
      if (mode == Nibble) nibbles.push_back(8);
      if (mode == Word) {
        byteToken(0x00);
        byteToken(0x80);
      }
      mode = Byte;
      byteToken(static_cast<int>(step & 0xFF));
      difference = step;
    } else {
      if (mode == Nibble) nibbles.push_back(8);
      if (mode != Word) byteToken(0x81);
      mode = Word;
      byteToken(static_cast<int>(v[i] & 0xFF));
      byteToken(static_cast<int>((v[i] >> 8) & 0xFF));
    }
  }
  if (nibbles.size() % 2) nibbles.push_back(0);
  std::vector<unsigned char> out;
  for (size_t i = 0; i < nibbles.size(); i += 2)
    out.push_back(static_cast<unsigned char>(nibbles[i] * 16 + nibbles[i + 1]));
  return out;
}

// The data lines of values under prefix ("R=", "A=") in format.
std::string dataLines(const std::string& prefix, const std::vector<long>& v, int format) {
  std::vector<unsigned char> raw;
  switch (format) {
    case 1: {
      std::string out;
      for (size_t i = 0; i < v.size(); i += 10) {
        out += prefix;
        for (size_t k = i; k < std::min(v.size(), i + 10); ++k)
          out += (k > i ? ";" : "") + std::to_string(v[k]);
        out += "\r\n";
      }
      return out;
    }
    case 2:
      for (long x : v) word(raw, x);
      break;
    case 3:
      for (size_t i = 0; i < v.size(); ++i) {
        const long d = i ? v[i] - v[i - 1] : 0;
        if (i > 0 && d >= -127 && d <= 127) {
          raw.push_back(static_cast<unsigned char>(d & 0xFF));
        } else {
          if (i > 0) raw.push_back(0x80);
          word(raw, v[i]);
        }
      }
      break;
    case 4:
      raw = packed(v);
      break;
  }
  return prefix + escaped(raw) + "\r\n";
}

std::vector<long> hundredths(const std::vector<double>& values) {
  std::vector<long> out;
  for (double x : values) out.push_back(std::lround(x * 100.0));
  return out;
}

std::string shapeRecord(int format, const std::vector<double>& radii, const std::string& side,
                        const std::vector<double>& angles = {}) {
  std::string out = "TRCFMT=" + std::to_string(format) + ";" + std::to_string(radii.size()) + ";" +
                    (angles.empty() ? "E" : "U") + ";" + side + ";F\r\n" +
                    dataLines("R=", hundredths(radii), format);
  if (!angles.empty()) out += dataLines("A=", hundredths(angles), format);
  return out;
}

// Shapes that drive every token of the formats: long flat sides and corners
// (steps beyond a byte), a circle (nibble runs), radii whose bytes are
// reserved, and a slow spiral (steps of a byte, changes of a nibble).
std::vector<double> rectangle(int n) {
  std::vector<double> r;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n, c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    r.push_back(std::min(c > 1e-9 ? 24.0 / c : 99.0, s > 1e-9 ? 14.0 / s : 99.0));
  }
  return r;
}
std::vector<double> ellipse(int n) {
  std::vector<double> r;
  for (int i = 0; i < n; ++i) r.push_back(ellipseRadius(26, 19, 360.0 * i / n));
  return r;
}
std::vector<double> reservedBytes() {
  // 0A0D, 1B1C, 061E and 1D13 hex, then steps of 13, 27 and -230.
  return {25.73, 69.40, 15.66, 74.43, 74.56, 74.83, 72.53};
}
std::vector<double> spiral(int n) {
  std::vector<double> r;
  for (int i = 0; i < n; ++i) r.push_back(20.0 + 0.0004 * i * i);
  return r;
}

class VcaEncoded : public TracerTest {
 protected:
  bool load(const std::string& record) { return t.SetTracerString(hexOf(record), "TRCVCA"); }
  std::vector<long> radii(const platform::ArrayPtr& side) const {
    std::vector<long> r;
    for (const auto& p : shapeOf(side)) r.push_back(std::lround(p.radius * 100.0));
    return r;
  }
  VQ_TracerConvert t;
};

}  // namespace

TEST_F(VcaEncoded, EveryStandardFormatGivesTheEncodedRadii) {
  const std::pair<const char*, std::vector<double>> shapes[] = {
      {"rectangle", rectangle(400)}, {"ellipse", ellipse(360)}, {"reserved bytes", reservedBytes()},
      {"spiral", spiral(200)},       {"one point", {25.0}},
  };
  for (int format = 1; format <= 4; ++format) {
    for (const auto& [name, shape] : shapes) {
      SCOPED_TRACE("format " + std::to_string(format) + ", " + name);
      ASSERT_TRUE(load(shapeRecord(format, shape, "R"))) << t2aLog();
      EXPECT_EQ(t.nValues, static_cast<int>(shape.size()));
      EXPECT_EQ(radii(t.aTrcR), hundredths(shape));
    }
  }
  EXPECT_EQ(t2aLog(), "");
}

// Full-size records of both sides: 400 and 360 points end with 400 each,
// with equal steps and with angle lists (then through 1000 points).
TEST_F(VcaEncoded, TwoSidesOfDifferentCountsAtFullSize) {
  std::vector<double> angles400, angles360;
  for (int i = 0; i < 400; ++i) angles400.push_back(i * 0.9);
  for (int i = 0; i < 360; ++i) angles360.push_back(i * 1.0);
  for (int format = 1; format <= 4; ++format) {
    for (const bool lists : {false, true}) {
      SCOPED_TRACE("format " + std::to_string(format) + (lists ? ", angle lists" : ""));
      const std::string record =
          "DBL=18\r\n" + shapeRecord(format, ellipse(400), "R", lists ? angles400 : std::vector<double>{}) +
          shapeRecord(format == 4 ? 3 : format + 1, rectangle(360), "L",
                      lists ? angles360 : std::vector<double>{});
      ASSERT_TRUE(load(record)) << t2aLog();
      EXPECT_EQ(t.nValues, 400);
      const geometry::PolarShape r = shapeOf(t.aTrcR), l = shapeOf(t.aTrcL);
      ASSERT_EQ(r.size(), 400u);
      ASSERT_EQ(l.size(), 400u);
      EXPECT_NEAR(r[100].angle, 90.0, 1e-9);
      // 90 degrees: the ellipse's short half-axis, the rectangle's half height.
      EXPECT_NEAR(r[100].radius, 19.0, 0.01);
      EXPECT_NEAR(l[100].radius, 14.0, 0.01);
      if (!lists) {
        EXPECT_EQ(radii(t.aTrcR), hundredths(ellipse(400)));
      }
    }
  }
  EXPECT_EQ(t2aLog(), "");
}

// One value short of a full-size record is refused with the counts named.
TEST_F(VcaEncoded, OneRadiusShortOfFullSizeIsRefused) {
  std::vector<double> shape = ellipse(400);
  shape.pop_back();
  std::string record = shapeRecord(1, shape, "R");
  record.replace(record.find(";399;"), 5, ";400;");
  EXPECT_FALSE(load(record));
  EXPECT_EQ(t2aLog(), t2aLine(": Radii corrupt: No of points: 399 | No of points specified: 400"));

  // Binary differences that end after 200 of 400 points.
  shape.resize(200);
  record = shapeRecord(3, shape, "R");
  record.replace(record.find(";200;"), 5, ";400;");
  const size_t logged = t2aLog().size();
  EXPECT_FALSE(load(record));
  EXPECT_EQ(t2aLog().substr(logged), t2aLine(": Radii corrupt: Too many ESC chars"));
}

}  // namespace orv::shape::tracer::test
