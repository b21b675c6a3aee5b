#pragma once
// The thickness of one lens along a closed contour (shape, crib or circle):
// the thinnest and thickest point, the side points of the shape, every shape
// point's thickness and the thickness-weighted centre of the shape.
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

// The thinnest thickness (99 for an empty contour) or a failure code of the thickness at a point.
double EVAL_EDGETHK(const platform::Value& calcIni, std::string_view mode, const platform::Value& vca,
                    std::string_view side, const platform::Array& contour, const platform::Value& backSurf,
                    const platform::Value& frontTab, const platform::Value& log);

void registerEdgeThicknessFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
