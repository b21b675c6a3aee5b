#pragma once
// Holes of a drill line given from the box centre ("C"), the shape's box
// edge ("B") or the shape's edge ("E"), with "N" (nasal) or "T" (temporal),
// turned into coordinates from the centre of the side's traced shape.
#include <string_view>
#include <vector>

#include "shape/geometry/DrillHoles.h"
#include "shape/geometry/PolarShape.h"

namespace orv::shape::geometry {

// One side's traced shape as points counter-clockwise from 0 degrees, its
// horizontal box size, and its box centre in the shape's own frame.
struct DrillReferenceSide {
  std::vector<CartesianPoint> points;
  double boxWidth = 0.0;
  CartesianPoint boxCentre{0.0, 0.0};
};

struct DrillReferenceShapes {
  DrillReferenceSide right, left;
};

// From polar shapes (as a converter resamples them).
DrillReferenceShapes drillReferenceShapes(const PolarShape& right, const PolarShape& left);

// Converts a hole as read from a line of `side` ("R", "B" count as right)
// with `reference` ("C", "BN", "BT", "EN", "ET") into the frame of the
// side's shape (its own centre, as the drill-hole array keeps holes). Every
// one of these references gives y from the box centre; "C" gives x from the
// box centre too. Another reference, and an edge reference whose letter or
// side chooses no half of the shape, keep the coordinates as read: nothing
// carries over from an earlier line.
void convertDrillReference(DrillHole& hole, std::string_view side, std::string_view reference,
                           const DrillReferenceShapes& shapes);

}  // namespace orv::shape::geometry
