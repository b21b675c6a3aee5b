#include "shape/tracer/XiqRecord.h"

#include "shape/tracer/T2ALog.h"
#include "shape/tracer/TracerRecord.h"

namespace orv::shape::tracer {

namespace {

// Offsets from 0, as the layout gives them; the reader counts from 1.
constexpr size_t kDblFlag = 530;
constexpr size_t kRightSide = 533;
constexpr size_t kLeftSide = 2048;
constexpr size_t kHalfDistance = 1503;  // from the side's first radius
constexpr size_t kCurve = 1506;

// Radii summed in whole hundredths, so 1499 steps add no rounding drift.
geometry::PolarShape contour(const TracerRecord& r, size_t side) {
  geometry::PolarShape s;
  s.reserve(kXiqPoints);
  long long hundredths = r.word(side + 1, true);
  s.push_back({0.0, hundredths / 100.0});
  for (int k = 2; k <= kXiqPoints; ++k) {
    hundredths += r.step(side + k + 1);
    s.push_back({(k - 1) * 360.0 / kXiqPoints, hundredths / 100.0});
  }
  return s;
}

}  // namespace

std::optional<DecodedShape> decodeXiq(std::string_view hex) {
  const std::optional<TracerRecord> r = TracerRecord::fromHex(hex);
  if (!r) {
    writeT2ALog(": XIQ: ERROR: Invalid tracer data!");
    return std::nullopt;
  }
  if (r->size() < kXiqRecordSize) {
    writeT2ALog(": XIQ: ERROR: Tracer record too short (" + std::to_string(r->size()) + " bytes)");
    return std::nullopt;
  }

  DecodedShape d;
  geometry::PolarShape right = contour(*r, kRightSide), left = contour(*r, kLeftSide);
  d.data = measuredData(right, left);
  double dbl = 0.0;
  const unsigned halves =
      r->word(kRightSide + kHalfDistance + 1, true) + r->word(kLeftSide + kHalfDistance + 1, true);
  // Without half distances there is no DBL, rather than a negative one.
  if (r->byte(kDblFlag + 1) == 'B' && halves > 0)
    dbl = halves / 100.0 - (d.data[kBoxWidth][0] / 2 + d.data[kBoxWidth][1] / 2);
  d.data[kDbl] = {dbl, dbl};
  d.data[kFrameCurve] = {r->word(kRightSide + kCurve + 1, true) / 100.0,
                         r->word(kLeftSide + kCurve + 1, true) / 100.0};
  d.nValues = kXiqPoints;
  d.right = std::move(right);
  d.left = std::move(left);
  if (!frameRadii(d, "XIQ")) return std::nullopt;
  return d;
}

}  // namespace orv::shape::tracer
