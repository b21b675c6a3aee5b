#include "shape/tracer/OblRecord.h"

#include "config/CipherKey.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/tracer/NidekRecord.h"
#include "shape/tracer/T2ALog.h"
#include "shape/tracer/TracerRecord.h"

namespace orv::shape::tracer {

namespace {

constexpr uint8_t kFrameMark = 0x46;
constexpr int kPoints = 1000;
// Circumferences outside 80 ... 250 mm (in hundredths) are taken from the contour.
constexpr unsigned kLowestCircumference = 8000, kHighestCircumference = 25000;

}  // namespace

std::optional<DecodedShape> decodeObl(std::string_view hex) {
  if (hex.size() < 4) {
    writeT2ALog(": OBL: ERROR: Tracer record too short (no length)");
    return std::nullopt;
  }
  const std::optional<TracerRecord> prefix = TracerRecord::fromHex(hex.substr(0, 4));
  if (!prefix) {
    writeT2ALog(": OBL: ERROR: Invalid tracer data!");
    return std::nullopt;
  }
  // The length comes first; whatever follows the record is not part of it.
  const size_t announced = prefix->word(1, true);
  const std::optional<TracerRecord> r = TracerRecord::fromHex(hex.substr(4, 2 * announced));
  if (!r) {
    writeT2ALog(": OBL: ERROR: Invalid tracer data!");
    return std::nullopt;
  }
  if (r->size() < kOblRecordSize || r->size() < announced) {
    writeT2ALog(": OBL: ERROR: Tracer record too short (" + std::to_string(r->size()) + " of " +
                std::to_string(announced) + " bytes)");
    return std::nullopt;
  }

  NidekFields f;
  f.frame = r->byte(1) == kFrameMark;
  f.tilt = r->byte(2) / 10.0;
  f.curve = r->byte(3) / 10.0;
  f.centreDistance = r->word(4, true) / 100.0;
  f.firstRadius = r->word(6, true) / 100.0;

  geometry::PolarShape right;
  right.reserve(kPoints);
  long long hundredths = r->word(6, true);
  right.push_back({0.0, hundredths / 100.0});
  for (int k = 2; k <= kPoints; ++k) {
    const int step = r->step(k + 6);
    hundredths += step;
    f.steps.push_back(step / 100.0);
    right.push_back({(k - 1) * 360.0 / kPoints, hundredths / 100.0});
  }
  geometry::PolarShape left = right;
  geometry::MirrorShape(left, "Y");

  auto circumferenceOf = [&](size_t pos, const geometry::PolarShape& side) {
    const unsigned w = r->word(pos, true);
    return w < kLowestCircumference || w > kHighestCircumference ? circumference(side) : w / 100.0;
  };
  f.circumferenceR = circumferenceOf(1007, right);
  f.circumferenceL = circumferenceOf(1009, left);

  NidekBytes nidek = writeNidek(f, false);
  // The tracing kind goes on as the record gave it.
  nidek.bytes[0] = static_cast<char>(r->byte(1));
  if (nidek.clipped) writeT2ALog(": OBL: ERROR: Values beyond their fields clipped");

  DecodedShape d;
  d.data = measuredData(right, left);
  d.data[kCircumference] = {f.circumferenceR, f.circumferenceL};
  d.frameTyp = f.frame ? "F" : "P";
  d.nValues = kPoints;
  d.tracerString = config::bytesToHex(nidek.bytes);
  d.tracerTyp = "NDKNAT";
  d.right = std::move(right);
  d.left = std::move(left);
  return d;
}

}  // namespace orv::shape::tracer
