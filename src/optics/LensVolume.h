#pragma once
// The volume of one lens in cubic centimetres: a quick estimate from caps
// and a cylinder, and meshed over the real shape from the thickness
// calculation or from a thickness map.
#include <array>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

// The estimate is reported as this share of the computed volume; callers by
// name take the figure as it has always been given.
constexpr double kVolumeEstimateShare = 0.5;
// A shape that cannot be meshed, a centre thickness or map point missing.
constexpr double kNoVolume = -1300.0;

using SpacePoint = std::array<double, 3>;

class LensProbe;

// Equal sectors from 0 degrees, one edge radius each, cut into rings from
// the centre out to the edge; the last ring starts at lastRing at most.
struct VolumeMesh {
  std::vector<double> edges;
  double ring = 2.5;  // mm
  double lastRing = 40.0;
};
// The meshed volume in cm³, or a failure code of the thickness.
double meshedLensVolume(const VolumeMesh& mesh, const LensProbe& probe, const platform::Value& log);

double LENSVOLUME(const platform::Value& calcIni, const platform::Value& vca, std::string_view side,
                  const platform::Value& shape, const platform::Array& edges, const platform::Value& backSurf,
                  const platform::Value& frontTab);
double LENSVOLUME_B(const platform::Value& calcIni, const platform::Value& vca, std::string_view side,
                    const platform::Value& shape, const platform::Value& backSurf,
                    const platform::Value& frontTab, const platform::Value& log);
double LENSVOLUME_C(const platform::Value& vca, std::string_view side, const platform::Value& shape,
                    const platform::Array& map, const platform::Value& log);
double LENSVOLUME_TETRAEDER(const SpacePoint& a, const SpacePoint& b, const SpacePoint& c,
                            const SpacePoint& d, const platform::Value& log);

void registerLensVolumeFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
