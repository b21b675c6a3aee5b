#include "shape/tracer/OblRecord.h"

#include <algorithm>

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

// The record after its length, nullopt when the text is no hexadecimal text
// or the record is shorter than it announces or than the decoder reads. Where
// "why" is given it gets the reason.
std::optional<TracerRecord> oblRecord(std::string_view hex, std::string* why) {
  auto refuse = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (hex.size() < 4) return refuse("Tracer record too short (no length)");
  const std::optional<TracerRecord> prefix = TracerRecord::fromHex(hex.substr(0, 4));
  if (!prefix) return refuse("Invalid tracer data!");
  // The length comes first; whatever follows the record is not part of it.
  const size_t announced = prefix->word(1, true);
  std::optional<TracerRecord> r = TracerRecord::fromHex(hex.substr(4, 2 * announced));
  if (!r) return refuse("Invalid tracer data!");
  if (r->size() < kOblRecordSize || r->size() < announced)
    return refuse("Tracer record too short (" + std::to_string(r->size()) + " of " +
                  std::to_string(announced) + " bytes)");
  return r;
}

geometry::PolarShape contour(const TracerRecord& r, std::vector<double>* steps) {
  geometry::PolarShape right;
  right.reserve(kPoints);
  long long hundredths = r.word(6, true);
  right.push_back({0.0, hundredths / 100.0});
  for (int k = 2; k <= kPoints; ++k) {
    const int step = r.step(k + 6);
    hundredths += step;
    if (steps) steps->push_back(step / 100.0);
    right.push_back({(k - 1) * 360.0 / kPoints, hundredths / 100.0});
  }
  return right;
}

}  // namespace

bool readsAsOblFrame(std::string_view hex) {
  const std::optional<TracerRecord> r = oblRecord(hex, nullptr);
  if (!r) return false;
  const geometry::PolarShape c = contour(*r, nullptr);
  return std::all_of(c.begin(), c.end(), [](const geometry::PolarPoint& p) { return frameRadius(p.radius); });
}

std::optional<DecodedShape> decodeObl(std::string_view hex) {
  std::string why;
  const std::optional<TracerRecord> r = oblRecord(hex, &why);
  if (!r) {
    writeT2ALog(": OBL: ERROR: " + why);
    return std::nullopt;
  }

  NidekFields f;
  f.frame = r->byte(1) == kFrameMark;
  f.tilt = r->byte(2) / 10.0;
  f.curve = r->byte(3) / 10.0;
  f.centreDistance = r->word(4, true) / 100.0;
  f.firstRadius = r->word(6, true) / 100.0;

  DecodedShape d;
  d.right = contour(*r, &f.steps);
  d.left = *d.right;
  geometry::MirrorShape(*d.left, "Y");
  if (!frameRadii(d, "OBL")) return std::nullopt;
  const geometry::PolarShape &right = *d.right, &left = *d.left;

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

  d.data = measuredData(right, left);
  d.data[kCircumference] = {f.circumferenceR, f.circumferenceL};
  d.frameTyp = f.frame ? "F" : "P";
  d.nValues = kPoints;
  d.tracerString = config::bytesToHex(nidek.bytes);
  d.tracerTyp = "NDKNAT";
  return d;
}

}  // namespace orv::shape::tracer
