/*
 * Thins a shape to one point for each run of 100, the one with the largest radius, after mirroring
 * it unless the side is "R".
 */
#include "shape/geometry/VarnoltShape.h"

#include "shape/geometry/ShapeOperations.h"

namespace orv::shape::geometry {

VarnoltShape varnoltShape(PolarShape resampled, std::string_view side) {
  constexpr std::size_t kSectorPoints = 100;
  VarnoltShape out{};
  if (side != "R") MirrorShape(resampled, "Y");
  std::optional<PolarPoint> kept;
  double largest = 0.0;
  for (std::size_t i = 0; i < resampled.size() && i < out.size() * kSectorPoints; ++i) {
    if (resampled[i].radius > largest) {
      kept = resampled[i];
      largest = resampled[i].radius;
    }
    if ((i + 1) % kSectorPoints == 0) {
      // Index 99 closes sector 0, index 199 sector 1.
      out[i / kSectorPoints] = kept;
      largest = 0.0;
    }
  }
  return out;
}

}  // namespace orv::shape::geometry
