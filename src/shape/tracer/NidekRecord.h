#pragma once
// The Nidek tracer record: its decoder (serial framing, high byte first, and
// network framing, low byte first, with an optional left-side block or the
// "EXTENDED" marker) and its writer. Layout: docs/formats/tracer-records.md.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shape/tracer/DecodedShape.h"

namespace orv::shape::tracer {

// Points of a Nidek contour, and the record length the writer makes.
constexpr int kNidekPoints = 1000;
constexpr size_t kNidekRecordSize = 1070;

// The shape of a record given as hexadecimal text. nullopt (and one
// "T2A.log" line) for text that is not hexadecimal or a record shorter than
// the highest position read (1016 bytes serial, 1030 network).
// A contour whose radii are no frame's (frameRadii) is refused the same way.
std::optional<DecodedShape> decodeNidek(std::string_view hex, bool network);
// Whether the record, read in that framing, gives sides that are a frame's:
// what detection tells the framing by where the radius field alone is not
// enough. Writes no log line.
bool readsAsNidekFrame(std::string_view hex, bool network);

// The values the writer puts into a record; lengths and radii in mm.
struct NidekFields {
  bool frame = true;  // "F": a traced frame; else a pattern
  double tilt = 0, curve = 0;
  double centreDistance = 0;  // 0 when there is none to write
  double firstRadius = 0;
  std::vector<double> steps;  // radius differences of points 2, 3 ...
  double circumferenceR = 0, circumferenceL = 0;
};

struct NidekBytes {
  std::string bytes;  // kNidekRecordSize bytes
  bool clipped = false;
};

// A value that does not fit its field is clipped to the field's range; a
// clipped step carries what it could not take into the following steps, so
// the contour drifts no further than one step's range.
NidekBytes writeNidek(const NidekFields& fields, bool network);

}  // namespace orv::shape::tracer
