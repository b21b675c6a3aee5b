#pragma once
// One surface of a lens as a square grid of heights 1 mm apart, written as
// the VCA surface block ("SURFMT=1;" header and one "ZZ=" record per row).
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

// The largest grid whose point count fits the header's three digits.
constexpr int kMaxSurfaceGrid = 998;

// surface "F": front sags; anything else: back heights (front sag plus
// thickness). Failing or negative points are written as 0.
std::string GENERATESURFACE(const platform::Value& calcIni, const platform::Value& vca, std::string_view side,
                            std::string_view surface, double gridSize, const platform::Value& frontTab,
                            const platform::Value& backSurf);

void registerSurfaceGridFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
