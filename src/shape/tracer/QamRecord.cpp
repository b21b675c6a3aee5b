/*
 * Decodes a QAM record into two polar contours sorted by angle, with their measures. decodeQam
 * first settles the layout: a fixed record has its blocks at set offsets, a block record is
 * searched for text markers by findQamBlocks. Either way it arrives at two block offsets, equal
 * when one block serves both sides, and that equality decides the mirroring. blockShape does not
 * test the record's length, so decodeQam does so before calling it. Offsets count from 0, the
 * positions given to TracerRecord from 1.
 */
#include "shape/tracer/QamRecord.h"

#include <algorithm>

#include "shape/geometry/ShapeOperations.h"
#include "shape/tracer/T2ALog.h"
#include "shape/tracer/TracerRecord.h"

namespace orv::shape::tracer {

using geometry::PolarShape;

namespace {

constexpr std::string_view kBinaire = "BINAIRE";
constexpr std::string_view kBlockStart = "|03";
// Split so that the hex escape ends at 0D; in a single literal it would take in the digits 02 as
// well.
constexpr std::string_view kDblLine =
    "\x0A\x0D"
    "02|";
constexpr std::string_view kDblLabel = "|12";
constexpr size_t kDblField = 281;

constexpr size_t npos = std::string_view::npos;

// The first byte after "|03" at or behind from, or npos.
size_t blockAfter(std::string_view bytes, size_t from) {
  const size_t at = bytes.find(kBlockStart, from);
  // npos is passed on as it is, since adding 3 would wrap it round to 2.
  return at == npos ? npos : at + kBlockStart.size();
}

int signedWord(unsigned w) { return w > 32767 ? static_cast<int>(w) - 65536 : static_cast<int>(w); }

// Points 1 to 800 of the block at offset `at` as polar points, unsorted.
PolarShape blockShape(const TracerRecord& r, size_t at) {
  const size_t pos = at + 1;  // the reader counts from 1
  // x takes a word and 800 steps, 802 bytes in all, and y follows in the same form. Both are
  // summed as whole hundredths, so no rounding adds up along the contour.
  long x = signedWord(r.word(pos, true)), y = signedWord(r.word(pos + 802, true));
  PolarShape s;
  s.reserve(kQamPoints);
  for (int k = 0; k < kQamPoints; ++k) {
    if (k > 0) {
      x += r.step(pos + 1 + k);
      y += r.step(pos + 803 + k);
    }
    s.push_back(geometry::toPolar({x / 100.0, y / 100.0}));
  }
  return s;
}

// Mirrors left to right: 30 becomes 150, 200 becomes 340. This reverses the order of the angles,
// so the sort has to come afterwards.
void mirrorAngles(PolarShape& s) {
  for (auto& p : s) p.angle = p.angle <= 180 ? 180 - p.angle : 540 - p.angle;
}

int digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

double blockLayoutDbl(std::string_view bytes) {
  const size_t line = bytes.find(kDblLine);
  if (line == npos) return 0;
  const size_t label = bytes.find(kDblLabel, line + kDblLine.size());
  if (label == npos) return 0;
  const std::string_view v = bytes.substr(label + kDblLabel.size(), 4);
  if (v.size() < 4) return 0;
  // The third character is skipped as the decimal separator: "18.5" gives 185 / 10. A character
  // that is no digit counts as 0.
  return (digit(v[0]) * 100 + digit(v[1]) * 10 + digit(v[3])) / 10.0;
}

}  // namespace

bool isQamBlockLayout(std::string_view bytes) {
  return bytes.substr(0, 5) == "QAM3D" || bytes.find(kBinaire) != npos;
}

QamBlocks findQamBlocks(std::string_view bytes) {
  QamBlocks b;
  // Gives nullopt without the marker, npos for a marker with no "|03" behind it, else the block's
  // offset, so a caller has to test for both. Of repeated markers the first or the last counts,
  // depending on the flag.
  auto marker = [&](std::string_view text, bool last) -> std::optional<size_t> {
    const size_t at = last ? bytes.rfind(text) : bytes.find(text);
    if (at == npos) return std::nullopt;
    return blockAfter(bytes, at);
  };
  b.right = marker("90|01BINAIRE", false);
  b.left = marker("91|01BINAIRE", true);
  b.both = marker("92|01BINAIRE", true);
  return b;
}

std::optional<DecodedShape> decodeQam(std::string_view hex) {
  const std::optional<TracerRecord> rec = TracerRecord::fromHex(hex);
  if (!rec) {
    writeT2ALog(": QAM: ERROR: Invalid tracer data!");
    return std::nullopt;
  }
  const TracerRecord& r = *rec;
  const std::string_view bytes = r.bytes();
  DecodedShape d;
  size_t rightAt = 0, leftAt = 0;
  bool loneLeft = false;
  double dbl = 0;
  if (!isQamBlockLayout(bytes)) {
    if (!r.reaches(1, kQamFixedSize)) {
      writeT2ALog(": QAM: ERROR: Tracer record too short (" + std::to_string(r.size()) + " bytes)");
      return std::nullopt;
    }
    rightAt = kQamFirstBlock;
    // A first word of 0, or one above 32768 (negative as a signed word), means that the second
    // block is not filled; the first then serves both sides.
    const unsigned first = r.word(kQamSecondBlock + 1, true);
    leftAt = first == 0 || first > 32768 ? rightAt : kQamSecondBlock;
    const std::string_view f = r.text(kDblField + 1, 3);
    dbl = digit(f[0]) * 10 + digit(f[1]) + digit(f[2]) / 10.0;
  } else {
    const QamBlocks b = findQamBlocks(bytes);
    if (b.right || b.left) d.frameTyp = "F";
    // A marker for both sides makes it a pattern even beside single-side markers, though its block
    // is used only when those are absent.
    if (b.both) d.frameTyp = "P";
    loneLeft = b.left && !b.right;
    std::optional<size_t> ra = b.right, la = b.left;
    if (!ra && !la) ra = la = b.both;
    if (!ra) ra = la;
    if (!la) la = ra;
    if (!ra) {
      writeT2ALog(": QAM: ERROR: No shape block in the tracer record");
      return std::nullopt;
    }
    // npos is tested first, as at + 1 would wrap it to 0.
    for (size_t at : {*ra, *la})
      if (at == npos || !r.reaches(at + 1, kQamBlockSize)) {
        writeT2ALog(": QAM: ERROR: Incomplete shape block in the tracer record");
        return std::nullopt;
      }
    rightAt = *ra;
    leftAt = *la;
    // With one block for both sides dbl stays 0.
    if (rightAt != leftAt) dbl = blockLayoutDbl(bytes);
  }

  PolarShape right = blockShape(r, rightAt), left = blockShape(r, leftAt);
  // A side read from a block of its own has the block's angles mirrored. One
  // block for both sides: the other side keeps its angles and so becomes the
  // mirror image; a lone left block is the left eye's, as beside a right one.
  if (rightAt != leftAt || !loneLeft) mirrorAngles(right);
  if (rightAt != leftAt || loneLeft) mirrorAngles(left);
  auto byAngle = [](const auto& a, const auto& b) { return a.angle < b.angle; };
  std::stable_sort(right.begin(), right.end(), byAngle);
  std::stable_sort(left.begin(), left.end(), byAngle);

  d.data = measuredData(right, left);
  // Set after measuredData, whose result replaces the whole of d.data.
  d.data[kDbl] = {dbl, dbl};
  d.nValues = kQamPoints;
  d.right = std::move(right);
  d.left = std::move(left);
  if (!frameRadii(d, "QAM")) return std::nullopt;
  return d;
}

}  // namespace orv::shape::tracer
