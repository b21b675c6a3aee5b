/*
 * Converts Nidek records in both directions. The contour function turns a first radius and 999
 * steps into 1000 points; readsAsNidekFrame uses it to test a framing, decodeNidek to build the
 * whole shape with its measures. writeNidek goes the other way through RecordWriter, which
 * collects the bytes and one clipping flag until take hands them over. Reader positions count from
 * 1 and writer offsets from 0, so the same field differs by one between the two. The length has to
 * be checked against highestRead before a contour is read.
 */
#include "shape/tracer/NidekRecord.h"

#include <algorithm>
#include <cmath>

#include "shape/geometry/ShapeMeasures.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/tracer/T2ALog.h"
#include "shape/tracer/TracerRecord.h"

namespace orv::shape::tracer {

namespace {

constexpr size_t kSerialHighest = 1016;   // right and left circumference
constexpr size_t kNetworkHighest = 1030;  // distance between lenses
constexpr size_t kLeftBlock = 1071;       // first byte of the network left side
// The left contour occupies positions 1071 to 2071, a word and 999 steps.
constexpr size_t kWithLeftBlock = 2072;

constexpr uint8_t kFrameMark = 0x46;
constexpr uint8_t kPatternMark = 0x50;

// Radii of one side in hundredths, summed as whole numbers so that 999 steps
// add no rounding drift.
geometry::PolarShape contour(const TracerRecord& r, size_t firstRadius, bool network) {
  // Step k is the byte at firstRadius + k, so k = 2 is the first one behind the two-byte radius. A
  // word of 3000 and a step of -5 put the second point at 0.36 degrees with radius 29.95.
  geometry::PolarShape s;
  s.reserve(kNidekPoints);
  long long hundredths = r.word(firstRadius, network);
  s.push_back({0.0, hundredths / 100.0});
  for (int k = 2; k <= kNidekPoints; ++k) {
    hundredths += r.step(firstRadius + k);
    s.push_back({(k - 1) * 360.0 / kNidekPoints, hundredths / 100.0});
  }
  return s;
}

bool hasLeftBlock(const TracerRecord& r, bool network) {
  return network && r.size() >= kWithLeftBlock && r.text(kLeftBlock, 8) != "EXTENDED";
}

size_t highestRead(bool network) { return network ? kNetworkHighest : kSerialHighest; }

}  // namespace

bool readsAsNidekFrame(std::string_view hex, bool network) {
  const std::optional<TracerRecord> r = TracerRecord::fromHex(hex);
  if (!r || r->size() < highestRead(network)) return false;
  const auto frame = [](const geometry::PolarShape& s) {
    return std::all_of(s.begin(), s.end(),
                       [](const geometry::PolarPoint& p) { return frameRadius(p.radius); });
  };
  // The left side is tested only where the record has one; a mirrored side would repeat the right
  // side's radii.
  return frame(contour(*r, 7, network)) &&
         (!hasLeftBlock(*r, network) || frame(contour(*r, kLeftBlock, network)));
}

std::optional<DecodedShape> decodeNidek(std::string_view hex, bool network) {
  const std::optional<TracerRecord> r = TracerRecord::fromHex(hex);
  if (!r) {
    writeT2ALog(": NDK: ERROR: Invalid tracer data!");
    return std::nullopt;
  }
  if (r->size() < highestRead(network)) {
    writeT2ALog(": NDK: ERROR: Tracer record too short (" + std::to_string(r->size()) + " bytes)");
    return std::nullopt;
  }

  DecodedShape d;
  geometry::PolarShape right = contour(*r, 7, network);
  geometry::PolarShape left;
  if (hasLeftBlock(*r, network)) {
    left = contour(*r, kLeftBlock, network);
  } else {
    left = right;
    geometry::MirrorShape(left, "Y");
  }

  const geometry::Boxing boxR = geometry::boxOf(right), boxL = geometry::boxOf(left);
  const double widthR = boxR.width(), widthL = boxL.width();
  double dbl = 0.0;
  // The first entry above 0 wins. Position 1029 holds the distance itself; 1021 and 5 hold a
  // centre distance, from which half of each box width is taken: 68.00 with two widths of 50 gives
  // 18. The network test comes first because 1021 and 1029 lie beyond the length checked for
  // serial records.
  if (network && r->word(1029, true) > 0) {
    dbl = r->word(1029, true) / 100.0;
  } else if (network && r->word(1021, true) > 0) {
    dbl = r->word(1021, true) / 100.0 - widthR / 2 - widthL / 2;
  } else if (r->word(5, network) > 0) {
    dbl = r->word(5, network) / 100.0 - widthR / 2 - widthL / 2;
  }

  double circR = r->word(1013, network) / 100.0, circL = r->word(1015, network) / 100.0;
  if (circR == 0) circR = circumference(right);
  if (circL == 0) circL = circumference(left);
  // Comes after the fallbacks, so that a pattern's left side also takes a circumference calculated
  // for the right.
  if (r->byte(1) == kPatternMark) circL = circR;

  const double curve = r->byte(4) / 10.0, tilt = r->byte(3) / 10.0;
  d.data[kBoxWidth] = {widthR, widthL};
  d.data[kBoxHeight] = {boxR.height(), boxL.height()};
  d.data[kCircumference] = {circR, circL};
  d.data[kDbl] = {dbl, dbl};
  d.data[kFrameCurve] = {curve, curve};
  d.data[kFrameTilt] = {tilt, tilt};
  // Any mark other than 0x46 counts as a pattern here.
  d.frameTyp = r->byte(1) == kFrameMark ? "F" : "P";
  d.nValues = kNidekPoints;
  d.right = std::move(right);
  d.left = std::move(left);
  if (!frameRadii(d, "NDK")) return std::nullopt;
  return d;
}

namespace {

class RecordWriter {
 public:
  explicit RecordWriter(bool network) : network_(network), bytes_(kNidekRecordSize, '\0') {}

  // The integer part of value, clipped to 0 ... 256^width - 1.
  void field(size_t offset, size_t width, double value, bool lowFirst) {
    const double top = width == 1 ? 255.0 : 65535.0;
    double v = std::trunc(value);
    // Negated so that NaN, which fails every ordered comparison, also becomes 0; casting it to
    // unsigned would be undefined.
    if (!(v >= 0)) {
      v = 0;
      clipped_ = true;
    } else if (v > top) {
      v = top;
      clipped_ = true;
    }
    auto n = static_cast<unsigned>(v);
    for (size_t i = 0; i < width; ++i) {
      // n yields its low byte first, so high byte first fills the field from its end: 3000 is 0B
      // B8 in serial and B8 0B in network framing.
      const size_t at = lowFirst ? offset + i : offset + width - 1 - i;
      bytes_[at] = static_cast<char>(n & 0xFF);
      n >>= 8;
    }
  }
  void byte(size_t offset, double value) { field(offset, 1, value, false); }
  void word(size_t offset, double value) { field(offset, 2, value, network_); }

  void steps(size_t offset, const std::vector<double>& mm) {
    double carry = 0.0;
    for (int k = 0; k < kNidekPoints - 1; ++k) {
      // Steps missing from mm still take up the carry: a single 2.00 mm goes out as 127 and then
      // 73.
      const double wanted = (k < static_cast<int>(mm.size()) ? std::round(mm[k] * 100.0) : 0.0) + carry;
      const double step = std::clamp(wanted, -128.0, 127.0);
      if (step != wanted) clipped_ = true;
      carry = wanted - step;
      const int s = static_cast<int>(step);
      bytes_[offset + k] = static_cast<char>(s < 0 ? s + 256 : s);
    }
  }

  // Moves the bytes out, so the writer is used up after this call.
  NidekBytes take() { return {std::move(bytes_), clipped_}; }

 private:
  bool network_;
  std::string bytes_;
  bool clipped_ = false;
};

}  // namespace

// Bytes not written stay 0 and the record ends before a left block. Read back, its left side is
// therefore the mirrored right one, and the centre distance comes from position 5.
NidekBytes writeNidek(const NidekFields& f, bool network) {
  RecordWriter w(network);
  w.byte(0, f.frame ? kFrameMark : kPatternMark);
  w.byte(1, 0x01);
  // Rounding comes before field cuts the fraction: 0.29 * 100 is held just below 29 and would go
  // out as 28.
  w.byte(2, std::round(f.tilt * 10.0));
  w.byte(3, std::round(f.curve * 10.0));
  w.word(4, std::round(f.centreDistance * 100.0));
  w.word(6, std::round(f.firstRadius * 100.0));
  w.steps(8, f.steps);
  w.word(1012, std::round(f.circumferenceR * 100.0));
  w.word(1014, std::round(f.circumferenceL * 100.0));
  return w.take();
}

}  // namespace orv::shape::tracer
