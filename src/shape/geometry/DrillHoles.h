#pragma once
// The drill-hole array: per lens side a list of holes (or slots), each
// {start x, start y, end x, end y, diameter, depth, hole thickness} in mm,
// optionally followed by {angle mode, angle L, angle V}. Coordinates are
// relative to the centre of the side's polar shape, each side in its own
// frame: mirroring a hole to the other side negates its x values.
//
// Holes read from Nidek drill records carry a second thickness (element 11,
// the default 2.0) beside element 7 (1.8); both are kept as they come, and
// consumers read element 7.
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::shape::geometry {

struct DrillHole {
  double startX = 0.0;
  double startY = 0.0;
  double endX = 0.0;
  double endY = 0.0;
  double diameter = 0.0;
  double depth = 0.0;
  double thickness = 0.0;
  // Elements 8 to 10; a hole without them has 7 elements.
  bool hasAngles = false;
  std::string angleMode = "F";
  double angleL = 0.0;
  double angleV = 0.0;
  // Element 11 of a hole read from a Nidek drill record.
  std::optional<double> nidekThickness;

  bool operator==(const DrillHole&) const = default;
};

using DrillList = std::vector<DrillHole>;

struct DrillPair {
  DrillList right;
  DrillList left;
  bool operator==(const DrillPair&) const = default;
};

// A hole of 7 elements.
DrillHole makeHole(double startX, double startY, double endX, double endY, double diameter, double depth,
                   double thickness);

// Both x values negated: the same hole seen in the other side's frame.
DrillHole mirrored(DrillHole hole);
DrillList mirrored(DrillList holes);

// By-name form: a hole is an array of 7, 10 or 11 elements. Reading
// accepts a hole of at least two numbers (end defaults to start, the rest
// to 0); nullopt when a number element holds another type, or the value is
// not an array of arrays. Empty holes are skipped.
std::optional<DrillList> drillListFrom(const platform::Value& value);
platform::Value drillValue(const DrillHole& hole);
platform::Value drillListValue(const DrillList& holes);
platform::Value drillPairValue(const DrillPair& pair);

}  // namespace orv::shape::geometry
