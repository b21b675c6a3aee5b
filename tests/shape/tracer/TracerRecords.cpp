#include "shape/tracer/TracerRecords.h"

#include <cmath>
#include <cstdio>

namespace orv::shape::tracer::test {

namespace {

void put(std::string& b, size_t pos, unsigned value, size_t width, bool lowFirst) {
  for (size_t i = 0; i < width; ++i) {
    const size_t at = pos - 1 + (lowFirst ? i : width - 1 - i);
    if (at < b.size()) b[at] = static_cast<char>(value & 0xFF);
    value >>= 8;
  }
}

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
    if (l.extended && b.size() >= 1078) b.replace(1070, 8, "EXTENDED");
  }
  return b;
}

std::string hexOf(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string h;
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

}  // namespace orv::shape::tracer::test
