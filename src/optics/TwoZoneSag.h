#pragma once
// Two-zone front sag: the front sphere, and in a lower sector bounded by the
// segment line a near-zone sphere of the front power plus the addition.
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

// -1.0 for a missing front radius (kept for callers by name), -1094.0 when
// the surface cannot be formed at the point.
double GETEXECSAG(const platform::Array& point, const platform::Value& job, std::string_view side);

void registerTwoZoneSagFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
