#pragma once
// Hole positions in other reference systems than the shape centre, and the
// horizontal distance of a point from the shape contour.
//
// A reference code has two characters: the first for x ("B" inward from the
// nearer vertical box edge, "H" inward from the contour at the hole's
// height, anything else the centre), the second for y ("B" above the box
// bottom, anything else the centre). After a conversion the marker says on
// which half the hole lies: "N" nasal, "T" temporal.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"
#include "shape/geometry/PolarShape.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::shape::geometry {

struct HolePosition {
  double startX = 0.0;
  double startY = 0.0;
  double endX = 0.0;
  double endY = 0.0;
  std::string marker;  // "", "N" or "T"
  bool operator==(const HolePosition&) const = default;
};

// The contour halves, each from the top of the shape to its bottom: the
// x >= 0 half and the x < 0 half, split by index of a shape in normal form.
struct ContourHalves {
  std::vector<CartesianPoint> positive;
  std::vector<CartesianPoint> negative;
};
ContourHalves contourHalves(const PolarShape& shape);

// Converts a position from system `from` to system `to` for side "R" or "L".
// Codes shorter than two characters or equal leave it as it is; so does an
// empty shape with a "B" or "H" code (there is no box or contour to measure).
HolePosition DRH_TransformCoordinates(const PolarShape& shape, HolePosition hole, std::string_view side,
                                      std::string_view from, std::string_view to);

// The x of the contour half at the point's height minus the point's x; 0
// when the half has no point at or below that height, or only its first.
double DRH_CalcEdgeDist(CartesianPoint point, const std::vector<CartesianPoint>& half);

// A copy of a stored hole in the working form: an empty marker appended to
// seven fields or inserted at field 8 before the angle data of ten; other
// lengths as they are, a non-array as an empty array.
platform::Value workingHole(const platform::Value& hole);

// The other sense: the point's x minus the x of the half at its height. A
// point above the half's first point has no higher point to interpolate
// with and takes the distance to that first point; below the half: 0.
double holeEdgeDistance(CartesianPoint point, const std::vector<CartesianPoint>& half);

// Holes that keep their horizontal distance from the edge of a working
// shape (720 points in normal form; the left side measures against its
// mirror image). A hole is an array {start x, start y, end x, end y, ...}:
// the first measurement appends the side tag ("N"/"T" by the sign of the
// start x) as element 8 and the reference distance as element 9. hole 0
// measures every hole, n only the n-th; records shorter than 7 are skipped.
void Drh_EdgeDist(const PolarShape& shape, platform::Array& holes, std::string_view side = "R",
                  size_t hole = 0);
// Moves every hole sideways by its reference distance minus its distance on
// the shape now; the reference stays.
void Drh_Move(const PolarShape& shape, platform::Array& holes, std::string_view side = "R");

void registerDrillCoordinateFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::shape::geometry
