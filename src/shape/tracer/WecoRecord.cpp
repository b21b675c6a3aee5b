#include "shape/tracer/WecoRecord.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <numbers>
#include <vector>

#include "config/CipherKey.h"
#include "platform/Number.h"
#include "platform/OutsideLibrary.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/tracer/NidekRecord.h"
#include "shape/tracer/T2ALog.h"
#include "shape/tracer/TracerRecord.h"

namespace orv::shape::tracer {

using geometry::PolarShape;

namespace {

constexpr double kStepAngle = 360.0 / kWecoPoints;  // 2.8125
constexpr double kScale = 50.0 / 4096.0;            // mm per unit of start value and step
constexpr double kNudge = 0.0000001;

double deg(double radians) { return radians * 180.0 / std::numbers::pi; }
double rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

PolarShape ConvertWeco(const PolarShape& shape, double d) {
  const size_t n = shape.size();
  if (n < 3) return shape;
  // The work list: the input lengthened by d, closed by the last point in
  // front and the first behind.
  std::vector<geometry::CartesianPoint> e;
  e.reserve(n + 2);
  auto add = [&](const geometry::PolarPoint& p) {
    const double r = p.radius + d;
    e.push_back({r * std::cos(rad(p.angle)), r * std::sin(rad(p.angle))});
  };
  add(shape.back());
  for (const auto& p : shape) add(p);
  add(shape.front());

  PolarShape out;
  out.reserve(n);
  for (size_t i = 1; i <= n; ++i) {
    const auto [x0, y0] = e[i - 1];
    const auto [x1, y1] = e[i];
    double x2 = e[i + 1].x, y2 = e[i + 1].y;
    if (y2 == y0) y2 += kNudge;
    const double alpha = std::atan(std::abs(x2 - x0) / std::abs(y2 - y0));
    // P1 moves by d along the left normal of the chord P0 -> P2, inwards.
    const double dx = d * std::cos(alpha), dy = d * std::sin(alpha);
    double xn = y2 > y0 ? x1 - dx : x1 + dx;
    const double yn = x2 >= x0 ? y1 + dy : y1 - dy;
    if (xn == 0) xn += kNudge;
    // The quadrant is taken from the point's place in the list (1-based
    // index of the work list), as the tracer's own correction does.
    const size_t index = i + 1;
    const double t = deg(std::atan(yn / xn));
    double angle = t;
    if (index > 90)
      angle = xn < 0 ? 180 + t : 360 + t;
    else if (index > 30)
      angle = xn < 0 ? 180 + t : t;
    if (angle >= 360) angle -= 360;
    out.push_back({angle, std::hypot(xn, yn)});
  }
  for (auto& p : out) {
    if (p.angle < 0) p.angle += 360;
    if (p.angle >= 360) p.angle -= 360;
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.angle < b.angle; });
  return out;
}

namespace {

constexpr size_t kDblField = 130;
constexpr size_t kFirstBlock = 158;
constexpr size_t kBlockDistance = 379;

// A field of ASCII digits in base 10 or 16; empty or non-numeric reads 0.
long field(const TracerRecord& r, size_t pos, size_t count, int base) {
  const std::string_view t = r.text(pos, count);
  if (t.empty()) return 0;
  long v = 0;
  for (char c : t) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    if (digit < 0) return 0;
    v = v * base + digit;
  }
  return v;
}

struct Block {
  bool present = false;
  std::vector<double> radii;  // 128, rotated so that radius j lies at (j - 1) * 2.8125
  double width = 0, height = 0, circumference = 0;
  char status = ' ';
};

Block readBlock(const TracerRecord& r, size_t start) {
  Block b;
  b.status = static_cast<char>(r.byte(start));
  b.circumference = field(r, start + 341, 4, 10) / 10.0;
  b.width = field(r, start + 351, 4, 10) / 10.0;
  b.height = field(r, start + 361, 4, 10) / 10.0;
  const long v = field(r, start + 1, 3, 16);
  if (v == 0) return b;  // a first radius of 50 mm: no block
  // Four lines of 32 steps, two bytes apart.
  std::vector<int> steps;
  for (size_t line = 0; line < 4; ++line)
    for (size_t k = 0; k < 32; ++k) {
      const long s = field(r, start + 6 + line * 66 + 2 * k, 2, 16);
      steps.push_back(s > 127 ? static_cast<int>(s) - 256 : static_cast<int>(s));
    }
  std::vector<double> decoded{(4096 - v) * kScale};
  for (int k = 1; k < kWecoPoints; ++k) decoded.push_back(decoded.back() - steps[k - 1] * kScale);
  // Decoded point 1 lies at 270 degrees, point 33 at 0.
  for (int j = 1; j <= kWecoPoints; ++j) b.radii.push_back(decoded[j <= 96 ? j + 31 : j - 97]);
  b.present = true;
  return b;
}

PolarShape gridShape(const std::vector<double>& radii) {
  PolarShape s;
  for (size_t j = 0; j < radii.size(); ++j) s.push_back({j * kStepAngle, radii[j]});
  return s;
}

bool spreadsStatus(char c) { return c >= '4' && c <= '7'; }

}  // namespace

std::optional<DecodedShape> decodeWeco(std::string_view hex) {
  const std::optional<TracerRecord> rec = TracerRecord::fromHex(hex.substr(0, hex.size() & ~size_t{1}));
  if (!rec) {
    writeT2ALog(": WCO: ERROR: Invalid tracer data!");
    return std::nullopt;
  }
  // Only the record's own 925 bytes are read.
  const TracerRecord r(rec->bytes().substr(0, kWecoRecordSize));
  const Block first = readBlock(r, kFirstBlock), second = readBlock(r, kFirstBlock + kBlockDistance);
  if (!first.present && !second.present) {
    writeT2ALog(": WCO: ERROR: No contour in the tracer record");
    return std::nullopt;
  }

  DecodedShape d;
  PolarShape right, left;
  std::array<double, 2> width{}, height{};
  if (first.present) {
    right = ConvertWeco(gridShape(first.radii), kWecoOffset);
    width[0] = first.width;
    height[0] = first.height;
  }
  if (second.present) {
    PolarShape side = gridShape(second.radii);
    geometry::MirrorShape(side, "Y");
    left = ConvertWeco(side, kWecoOffset);
    width[1] = second.width;
    height[1] = second.height;
    if (!first.present) {
      right = ConvertWeco(gridShape(second.radii), kWecoOffset);
      width[0] = width[1];
      height[0] = height[1];
    }
  } else {
    PolarShape side = gridShape(first.radii);
    geometry::MirrorShape(side, "Y");
    left = ConvertWeco(side, kWecoOffset);
    width[1] = width[0];
    height[1] = height[0];
  }

  double c1 = first.circumference, c2 = second.circumference;
  if (spreadsStatus(first.status)) c1 = c2;
  if (spreadsStatus(second.status)) c2 = c1;
  const double dbl = field(r, kDblField, 3, 10) / 10.0;

  d.data[kBoxWidth] = {width[0], width[1]};
  d.data[kBoxHeight] = {height[0], height[1]};
  d.data[kCircumference] = {c1, c2};
  d.data[kDbl] = {dbl, dbl};
  d.nValues = kWecoPoints;
  d.right = std::move(right);
  d.left = std::move(left);
  if (!frameRadii(d, "WCO")) return std::nullopt;
  return d;
}

namespace {

using ConverterExport = std::int32_t(std::int32_t, std::int32_t, char*, char*);

// Loaded once and kept for the run (per folder and file, so a changed
// program folder or mapping loads what it now names); a failed load is not
// kept, so a converter installed later is found.
platform::OutsideLibrary converterLibrary() {
  static std::mutex mutex;
  static std::map<std::string, platform::OutsideLibrary> loaded;
  const platform::LibraryLoader& loader = platform::libraryLoader();
  const std::string where = (loader.folder() / loader.platformFileName(kWecoConverterLibrary)).string();
  const std::lock_guard<std::mutex> lock(mutex);
  const auto found = loaded.find(where);
  if (found != loaded.end()) return found->second;
  platform::OutsideLibrary lib = loader.open(kWecoConverterLibrary);
  if (lib.ready()) loaded.emplace(where, lib);
  return lib;
}

// A record the converter wrote: its length and a Nidek record's first bytes.
bool isConvertedRecord(const std::string& bytes) {
  if (bytes.size() != kWecoConvertedSize) return false;
  const auto kind = static_cast<unsigned char>(bytes[0]), second = static_cast<unsigned char>(bytes[1]);
  return (kind == 0x46 || kind == 0x50) && second <= 0x03;
}

// The converter's Nidek record, or nullopt when the converter is not
// installed or wrote nothing.
std::optional<std::string> convertByLibrary(const std::string& record) {
  const platform::OutsideLibrary lib = converterLibrary();
  const auto convert = lib.function<ConverterExport>("ConvertTracerData");
  if (!convert) {
    if (convert.status() != platform::LibraryStatus::NotInstalled)
      writeT2ALog(": WCO: VQWCOCNV: ERROR: " + convert.error());
    return std::nullopt;
  }
  // The converter is not told the record's length: it gets at least a whole
  // record, and one spare byte behind the 1152 it writes.
  std::vector<char> in(std::max(record.size(), kWecoRecordSize), '\0');
  std::copy(record.begin(), record.end(), in.begin());
  std::vector<char> out(kWecoConvertedSize + 1, ' ');
  const std::int32_t result = convert(8, 7, in.data(), out.data());
  if (result != 0) writeT2ALog(": WCO: VQWCOCNV: ERROR: " + platform::numberToText(result, 10));
  std::string nidek(out.data(), kWecoConvertedSize);
  if (nidek.find_first_not_of(' ') == std::string::npos) return std::nullopt;

  // A side the tracer marks as taken from the other side gets the other
  // side's circumference.
  const char st1 = record.size() >= kFirstBlock ? record[kFirstBlock - 1] : ' ';
  const char st2 =
      record.size() >= kFirstBlock + kBlockDistance ? record[kFirstBlock + kBlockDistance - 1] : ' ';
  auto copyCircumference = [&](size_t from, size_t to) { nidek.replace(to, 2, nidek, from, 2); };
  constexpr size_t right = 1012, left = 1014;  // offsets of W(1013) and W(1015)
  if (spreadsStatus(st2)) {
    if (st1 == '0')
      copyCircumference(right, left);
    else if (st1 == '1')
      copyCircumference(left, right);
  }
  if (spreadsStatus(st1)) {
    if (st2 == '1')
      copyCircumference(left, right);
    else if (st2 == '0')
      copyCircumference(right, left);
  }
  return nidek;
}

}  // namespace

std::optional<DecodedShape> decodeWecoRecord(std::string_view hex) {
  std::string bytes;
  const bool isHex = config::hexToBytes(hex, bytes);
  // A record the converter turned into a Nidek record once is stored as
  // such under the Weco code; it is read as what it is now, on any station.
  if (isHex && isConvertedRecord(bytes)) return decodeNidek(hex, false);
  if (isHex) {
    if (std::optional<std::string> nidek = convertByLibrary(bytes)) {
      std::string converted = config::bytesToHex(*nidek);
      std::optional<DecodedShape> d = decodeNidek(converted, false);
      if (d) d->tracerString = std::move(converted);
      return d;
    }
  }
  return decodeWeco(hex);
}

}  // namespace orv::shape::tracer
