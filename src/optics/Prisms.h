#pragma once
// The prisms of one lens: from the decentration of its optical centre, the
// slab-off at the segment, the thinning prism of a progressive lens, and
// their vector sum with the generated wedge that the thickness uses. Each
// returns {magnitude, base, horizontal, vertical} where it returns a prism.
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

struct PrismVector {
  double magnitude = 0, base = 0, x = 0, y = 0;
};

// Prentice's rule on a sphero-cylinder: the prism at the distance d (mm) in
// direction phi (degrees) from the optical centre of a lens of sphere fs,
// plus cylinder fc at axis a. The magnitude may come out negative with the
// base turned half a turn.
struct DecentrationRule {
  double epsilon = 0, delta = 0;  // radians
  double prism = 0, base = 0;
};
DecentrationRule decentrationRule(double d, double phi, double fs, double fc, double axis);

std::vector<double> DECENTPRISM(const platform::Value& job, std::string_view side,
                                const platform::Value& log);
bool SLABOFFPRISM(const platform::Value& job, std::string_view side, const platform::Value& log);
std::vector<double> THINNINGPRISM(const platform::Value& calcIni, std::string_view side,
                                  const platform::Value& job, const platform::Array& shape,
                                  const platform::Array& limits, const platform::Value& mode,
                                  const platform::Value& type, const platform::Value& log,
                                  const platform::Value& frontTab, const platform::Value& backSurf);
// log: an optional fourth argument (else the calculation object's oLog, when it has one).
std::vector<double> TOTALPRISM(std::string_view side, const platform::Value& job, const platform::Value& calc,
                               const platform::Value& log);

void registerPrismFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
