#include "shape/tracer/TakuboRecord.h"

#include "shape/geometry/ShapeOperations.h"
#include "shape/tracer/T2ALog.h"
#include "shape/tracer/TracerRecord.h"

namespace orv::shape::tracer {

namespace {

constexpr size_t kBlock = 13;  // offset from 0 of the first side block

int digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The number of `count` digits from offset `at`, least significant first;
// nullopt when one of them is no hexadecimal digit.
std::optional<int> number(std::string_view text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = count; i-- > 0;) {
    const int d = digit(text[at + i]);
    if (d < 0) return std::nullopt;
    value = value * 16 + d;
  }
  return value;
}

}  // namespace

std::optional<DecodedShape> decodeTakubo(std::string_view hex) {
  const std::optional<TracerRecord> r = TracerRecord::fromHex(hex);
  if (!r) {
    writeT2ALog(": TKB: ERROR: Invalid tracer data!");
    return std::nullopt;
  }
  if (r->size() < kTakuboRecordSize) {
    writeT2ALog(": TKB: ERROR: Tracer record too short (" + std::to_string(r->size()) + " characters)");
    return std::nullopt;
  }

  const std::string_view text = r->bytes();
  std::optional<int> first = number(text, kBlock, 4);
  if (!first) {
    writeT2ALog(": TKB: ERROR: Invalid tracer data!");
    return std::nullopt;
  }
  geometry::PolarShape left;
  left.reserve(kTakuboPoints);
  long long hundredths = *first;
  for (int i = 1; i <= kTakuboPoints; ++i) {
    if (i > 1) {
      const std::optional<int> step = number(text, kBlock + 4 + 2 * static_cast<size_t>(i - 2), 2);
      if (!step) {
        writeT2ALog(": TKB: ERROR: Invalid tracer data!");
        return std::nullopt;
      }
      hundredths += *step > 127 ? *step - 256 : *step;
    }
    // Turned by 90 degrees: the point traced at 270 comes first.
    const double angle = (i - 1) * 360.0 / kTakuboPoints;
    left.push_back({angle >= 270.0 ? angle - 270.0 : angle + 90.0, hundredths / 100.0});
  }
  geometry::sortByAngle(left);
  geometry::PolarShape right = left;
  geometry::MirrorShape(right, "Y");

  DecodedShape d;
  measureSide(right, d.data, 0);
  measureSide(left, d.data, 1);
  // The record carries no circumference.
  d.data[kCircumference] = {0.0, 0.0};
  d.nValues = kTakuboPoints;
  d.right = std::move(right);
  d.left = std::move(left);
  if (!frameRadii(d, "TKB")) return std::nullopt;
  return d;
}

}  // namespace orv::shape::tracer
