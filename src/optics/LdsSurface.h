#pragma once
// The lens-design step of one job: from the prescription, the front power,
// the index and the minimum centre thickness of each lens, the generator
// curves of the surface to be made, the inspection values and the centre
// thickness; exact oblique refraction above the configured prism.
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

// {error of the right lens, error of the left lens}, also left in the
// calculation object's nErrorR and nErrorL.
std::vector<double> LDS_QUORVANE(const platform::Value& calc, const platform::Value& job,
                                 std::string_view mode, const platform::Value& log);

void registerLdsFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
