#pragma once
// Holes of a drill line given from the shape's box edge ("B") or from the
// shape's edge ("E"), with "N" (nasal) or "T" (temporal), turned into
// coordinates from the box centre on the side's traced shape.
#include <string_view>
#include <vector>

#include "shape/geometry/DrillHoles.h"
#include "shape/geometry/PolarShape.h"

namespace orv::shape::geometry {

// One side's traced shape as points counter-clockwise from 0 degrees, and
// its horizontal box size.
struct DrillReferenceSide {
  std::vector<CartesianPoint> points;
  double boxWidth = 0.0;
};

struct DrillReferenceShapes {
  DrillReferenceSide right, left;
};

// From polar shapes (as a converter resamples them).
DrillReferenceShapes drillReferenceShapes(const PolarShape& right, const PolarShape& left);

// Converts a hole as read from a line of `side` ("R", "B" count as right)
// with `reference` ("C", "BN", "BT", "EN", "ET"). A reference other than
// box or edge, and an edge reference whose letter or side chooses no half
// of the shape, keep the coordinates as read: nothing carries over from an
// earlier line.
void convertDrillReference(DrillHole& hole, std::string_view side, std::string_view reference,
                           const DrillReferenceShapes& shapes);

}  // namespace orv::shape::geometry
