/*
 * Builds synthetic tracer records for the tests, as raw bytes or as text, from layout structs or
 * plain lists of radii. The radius helpers sample a shape function at the angles and in the units
 * of a format, and the record builders place those numbers in the layout. Most binary builders go
 * through put, and through contour where a side is stored as a first value and steps; hexOf then
 * gives the hexadecimal form. Several builders fill a full-sized buffer first and cut it to the
 * requested length last, so that truncated records can be made without special cases. No state is
 * kept between calls.
 */
#include "shape/tracer/TracerRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

namespace orv::shape::tracer::test {

namespace {

// Positions count from 1. The value is taken apart from its low byte up, and lowFirst decides
// where each byte lands: 2537 (0x09E9) at position 7 gives E9 09 with it and 09 E9 without. Bytes
// beyond the end are dropped, so a short buffer never grows.
void put(std::string& b, size_t pos, unsigned value, size_t width, bool lowFirst) {
  for (size_t i = 0; i < width; ++i) {
    const size_t at = pos - 1 + (lowFirst ? i : width - 1 - i);
    if (at < b.size()) b[at] = static_cast<char>(value & 0xFF);
    value >>= 8;
  }
}

// The first radius takes two bytes and each later one a single byte with the change from its
// predecessor, so n radii fill n + 1 bytes. A change of -3 is stored as FD; one outside -128 to
// 127 cannot be told from another. An empty list throws at radii.at(0).
void contour(std::string& b, size_t firstRadius, const std::vector<int>& radii, bool lowFirst) {
  put(b, firstRadius, static_cast<unsigned>(radii.at(0)), 2, lowFirst);
  for (size_t k = 2; k <= radii.size(); ++k)
    put(b, firstRadius + k, static_cast<unsigned>((radii[k - 1] - radii[k - 2]) & 0xFF), 1, false);
}

}  // namespace

std::vector<int> nidekRadii(double (*radiusAt)(double)) {
  std::vector<int> r;
  for (int k = 0; k < 1000; ++k) r.push_back(static_cast<int>(std::lround(radiusAt(k * 0.36) * 100)));
  return r;
}

std::vector<int> constantRadii(int hundredths, int count) { return std::vector<int>(count, hundredths); }

std::string nidekBytes(const NidekLayout& l) {
  size_t length = l.length;
  // The left contour starts at position 1071, right behind the 1070 bytes of a one-sided network
  // record; its 1000 radii end at 2071, within the 2072.
  if (length == 0) length = !l.network ? 1152 : (l.left || l.extended) ? 2072 : 1070;
  std::string b(length, '\0');
  const bool low = l.network;
  put(b, 1, l.kind, 1, false);
  put(b, 2, 0x01, 1, false);
  put(b, 3, l.tilt, 1, false);
  put(b, 4, l.curve, 1, false);
  put(b, 5, l.centreDistance, 2, low);
  contour(b, 7, l.right, low);
  put(b, 1013, l.circumferenceR, 2, low);
  put(b, 1015, l.circumferenceL, 2, low);
  if (l.network) {
    put(b, 1021, l.networkCentre, 2, true);
    put(b, 1029, l.networkDbl, 2, true);
    if (l.left) contour(b, 1071, *l.left, true);
    // Written after the left contour, whose first bytes it replaces. Without the size check,
    // replace could lengthen a record that was asked to be shorter.
    if (l.extended && b.size() >= 1078) b.replace(1070, 8, "EXTENDED");
  }
  return b;
}

std::string hexOf(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string h;
  // The bytes must be unsigned here: a negative char would index in front of kDigits.
  for (unsigned char c : bytes) {
    h += kDigits[c >> 4];
    h += kDigits[c & 15];
  }
  return h;
}

std::string nidekHex(const NidekLayout& layout) { return hexOf(nidekBytes(layout)); }

std::string fralText(const std::vector<int>& tenths) {
  std::string t;
  char buf[16];
  for (int r : tenths) {
    std::snprintf(buf, sizeof buf, "%03d,", r);
    t += buf;
  }
  return t;
}

// Each radius takes four digits, so 128 radii give 512 characters and 360 give 1440. The head is
// written only with a dbl and adds 12.
std::string tableauText(const std::vector<int>& hundredths, std::optional<int> dbl) {
  std::string t;
  char buf[16];
  if (dbl) {
    std::snprintf(buf, sizeof buf, "TBLHEAD %04d", *dbl);
    t += buf;
  }
  for (int r : hundredths) {
    std::snprintf(buf, sizeof buf, "%04d", r);
    t += buf;
  }
  return t;
}

// Sampling starts at 270 degrees and wraps: point 32 is at 270 + 90 = 360, which becomes 0.
std::vector<double> wecoRadii(double (*radiusAt)(double)) {
  std::vector<double> r;
  for (int k = 0; k < 128; ++k) r.push_back(radiusAt(std::fmod(270.0 + k * 2.8125, 360.0)));
  return r;
}

std::string wecoBytes(const WecoLayout& l) {
  std::string b(std::max<size_t>(l.length, 925), ' ');
  char buf[16];
  auto text = [&](size_t pos, const char* t) { b.replace(pos - 1, std::char_traits<char>::length(t), t); };
  std::snprintf(buf, sizeof buf, "%03d", l.dblTenths);
  text(130, buf);
  for (const auto& [start, block] : {std::pair{size_t{158}, &l.first}, std::pair{size_t{537}, &l.second}}) {
    b[start - 1] = block->status;
    std::vector<long> units;
    // The scale runs backwards: 25 mm gives 2048 (800 in hexadecimal), 50 mm gives 0. A radius of
    // 0 would need a fourth digit.
    for (double r : block->radii) units.push_back(std::lround(4096 - r * 4096 / 50));
    std::snprintf(buf, sizeof buf, "%03lX", units.empty() ? 0L : units[0]);
    text(start + 1, buf);
    for (size_t k = 1; k <= 128; ++k) {
      // Step k is the change from point k to point k + 1 (the last is unused).
      const long step = k < units.size() ? units[k] - units[k - 1] : 0;
      std::snprintf(buf, sizeof buf, "%02lX", static_cast<unsigned long>(step & 0xFF));
      // A line is 64 characters of steps and two blanks, so step 33 goes to start + 72.
      const size_t line = (k - 1) / 32, inLine = (k - 1) % 32;
      text(start + 6 + line * 66 + 2 * inLine, buf);
    }
    std::snprintf(buf, sizeof buf, "%04d", block->circumferenceTenths);
    text(start + 341, buf);
    std::snprintf(buf, sizeof buf, "%04d", block->widthTenths);
    text(start + 351, buf);
    std::snprintf(buf, sizeof buf, "%04d", block->heightTenths);
    text(start + 361, buf);
  }
  b.resize(l.length);
  return b;
}

// The last of the 801 points, at 360 degrees, repeats the first and closes the contour. shiftX
// moves the shape off the origin.
std::vector<QamPoint> qamPoints(double (*radiusAt)(double), double shiftX) {
  std::vector<QamPoint> p;
  for (int k = 0; k < 801; ++k) {
    const double a = k * 360.0 / 800, r = radiusAt(a);
    p.push_back({static_cast<int>(std::lround((r * std::cos(a * M_PI / 180) + shiftX) * 100)),
                 static_cast<int>(std::lround(r * std::sin(a * M_PI / 180) * 100))});
  }
  return p;
}

// All x values come first, then all y values, each column as a two-byte start and 800 steps. At
// least 801 points are required, as the index is not checked.
std::string qamBlock(const std::vector<QamPoint>& points) {
  std::string b(1604, '\0');
  for (int column = 0; column < 2; ++column) {
    auto v = [&](size_t i) { return column == 0 ? points[i].x : points[i].y; };
    const size_t at = column * 802;
    put(b, at + 1, static_cast<unsigned>(v(0)) & 0xFFFF, 2, true);
    for (size_t i = 1; i < 801; ++i)
      put(b, at + 2 + i, static_cast<unsigned>(v(i) - v(i - 1)) & 0xFF, 1, false);
  }
  return b;
}

// Offsets count from 0 here. Both blocks must be 1604 bytes long, or replace changes the record's
// length.
std::string qamFixed(const std::string& dblText, const std::string& right, const std::string& left) {
  std::string b(4627, '0');
  b.replace(281, dblText.size(), dblText);
  b.replace(433, 1604, right);
  b.replace(2239, 1604, left);
  return b;
}

std::vector<int> radiiAt(double (*radiusAt)(double), int count, double first, double scale) {
  std::vector<int> r;
  for (int k = 0; k < count; ++k)
    r.push_back(static_cast<int>(std::lround(radiusAt(first + k * 360.0 / count) * scale)));
  return r;
}

std::string xiqBytes(const XiqLayout& l) {
  // 3556 is where the left side's curve field ends: 2048 + 1506 + 2.
  std::string b(std::max<size_t>(l.length, 3556), '\0');
  b[530] = l.dblFlag;
  // Offsets from 0: the right side at 533, the left at 2048.
  for (const auto& [at, radii, half, curve] :
       {std::tuple{533, &l.right, l.halfR, l.curveR}, std::tuple{2048, &l.left, l.halfL, l.curveL}}) {
    contour(b, at + 1, *radii, true);
    put(b, at + 1504, half, 2, true);
    put(b, at + 1507, curve, 2, true);
  }
  b.resize(l.length);
  return b;
}

std::string takuboText(const std::vector<int>& radii, size_t length) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Digits are reversed, not bytes: 2500 (9C4) becomes "4C90", and a step of -3 (FD) becomes "DF".
  auto lowFirst = [](unsigned v, int digits) {
    std::string t;
    for (int i = 0; i < digits; ++i, v >>= 4) t += kDigits[v & 15];
    return t;
  };
  std::string block = lowFirst(static_cast<unsigned>(radii.at(0)), 4);
  for (size_t i = 1; i < radii.size(); ++i) block += lowFirst((radii[i] - radii[i - 1]) & 0xFF, 2);
  std::string t = "TKB00000000\r\n" + block + ";" + block;
  t.resize(std::max(length, t.size()), '0');
  t.resize(length);
  return t;
}

std::string oblBytes(const OblLayout& l) {
  std::string b(std::max<size_t>(l.length, 1010) + 2, '\0');
  // The length leaves out its own two bytes, and announced can make it differ from the real one.
  // put still counts from the start of the string, so body byte n is at position n + 2.
  put(b, 1, l.announced.value_or(static_cast<unsigned>(l.length)), 2, true);
  // Positions from here on count from the first byte after the length.
  put(b, 3, l.kind, 1, false);
  put(b, 4, l.tilt, 1, false);
  put(b, 5, l.curve, 1, false);
  put(b, 6, l.centreDistance, 2, true);
  contour(b, 8, l.radii, true);
  put(b, 1009, l.circumferenceR, 2, true);
  put(b, 1011, l.circumferenceL, 2, true);
  b.resize(l.length + 2);
  return b;
}

std::string fujiBytes(const FujiLayout& l) {
  std::string b(19264, '\0');
  b[0] = l.kind;
  // Radii are stored whole, two bytes each, not as steps: 4800 of them fill positions 2 to 9601,
  // just up to the left side. An empty list leaves zeros.
  for (const auto& [first, radii] : {std::pair{2, &l.right}, std::pair{9602, &l.left}})
    for (size_t i = 0; i < radii->size(); ++i)
      put(b, first + 2 * i, static_cast<unsigned>((*radii)[i]), 2, true);
  put(b, 19206, l.centreDistance, 2, true);
  put(b, 19259, l.curveR, 2, true);
  put(b, 19261, l.curveL, 2, true);
  b.resize(l.length);
  return b;
}

}  // namespace orv::shape::tracer::test
