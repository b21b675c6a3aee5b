#include "shape/tracer/FujiRecord.h"

#include "shape/geometry/ShapeOperations.h"
#include "shape/tracer/T2ALog.h"
#include "shape/tracer/TracerRecord.h"

namespace orv::shape::tracer {

namespace {

constexpr size_t kRightBlock = 2;  // positions from 1
constexpr size_t kLeftBlock = kRightBlock + kFujiBlockSize;
constexpr size_t kCentreDistance = 19206;
constexpr size_t kCurveR = 19259, kCurveL = 19261;
constexpr uint8_t kWithTrailer = '5';

bool traced(std::string_view block) {
  return block.size() != kFujiBlockSize || block.find_first_not_of('\0') != std::string_view::npos;
}

}  // namespace

geometry::PolarShape fujiShape(std::string_view block) {
  geometry::PolarShape s;
  s.reserve((block.size() + 1) / 2);
  // A running sum, as the tracer counts: after 3600 steps it stands just
  // below 360 and is taken back one point later.
  double angle = 90.0;
  for (size_t i = 0; i < block.size(); i += 2) {
    const unsigned low = static_cast<unsigned char>(block[i]);
    const unsigned high = i + 1 < block.size() ? static_cast<unsigned char>(block[i + 1]) : 0;
    s.push_back({angle, (low + 256 * high) / 1000.0});
    angle += 0.075;
    if (angle >= 360.0) angle -= 360.0;
  }
  geometry::sortByAngle(s);
  return s;
}

std::optional<DecodedShape> decodeFuji(std::string_view hex) {
  const std::optional<TracerRecord> r = TracerRecord::fromHex(hex);
  if (!r) {
    writeT2ALog(": FJI: ERROR: Invalid tracer data!");
    return std::nullopt;
  }
  const std::string_view blockR = r->text(kRightBlock, kFujiBlockSize);
  const std::string_view blockL = r->text(kLeftBlock, kFujiBlockSize);
  geometry::PolarShape right, left;
  if (traced(blockR)) right = fujiShape(blockR);
  if (traced(blockL)) {
    left = fujiShape(blockL);
    geometry::MirrorShape(left, "Y");
  }
  if (right.empty() && left.empty()) {
    writeT2ALog(": FJI: ERROR: No contour in the tracer record");
    return std::nullopt;
  }
  // One side traced: the other is its mirror image.
  if (right.empty()) {
    right = left;
    geometry::MirrorShape(right, "Y");
  } else if (left.empty()) {
    left = right;
    geometry::MirrorShape(left, "Y");
  }

  DecodedShape d;
  d.data = measuredData(right, left);
  if (r->byte(1) == kWithTrailer) {
    // No centre distance (also a trailer cut off) is no DBL, not a negative one.
    if (const unsigned centre = r->word(kCentreDistance, true); centre > 0) {
      const double dbl = centre / 100.0 - d.data[kBoxWidth][0] / 2 - d.data[kBoxWidth][1] / 2;
      d.data[kDbl] = {dbl, dbl};
    }
    d.data[kFrameCurve] = {r->word(kCurveR, true) / 100.0, r->word(kCurveL, true) / 100.0};
  }
  // The count of the right side, as everything that resamples the shape
  // relies on; a full record gives 4800.
  d.nValues = static_cast<int>(right.size());
  d.right = std::move(right);
  d.left = std::move(left);
  if (!frameRadii(d, "FJI")) return std::nullopt;
  return d;
}

}  // namespace orv::shape::tracer
