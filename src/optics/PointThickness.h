#pragma once
// The thickness of one lens at chosen points: the drill holes, along the
// prism base, at the segment, at the upper nasal contour point, and the
// reference thicknesses of the side record.
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

// pair receives {required hole thickness, thinnest found (99 without a hole)}; 0 or a failure code.
double EVAL_DRILLTHK(const platform::Value& calcIni, const platform::Value& vca, std::string_view side,
                     const platform::Value& order, const platform::Value& backSurf,
                     const platform::Value& frontTab, const platform::Value& minThkList,
                     const platform::Value& log, platform::Array& pair, bool cto);

double EVAL_PRISMTHK(const platform::Value& calcIni, const platform::Value& vca, std::string_view side,
                     const platform::Array& contour, const platform::Value& backSurf,
                     const platform::Value& frontTab);
double EVAL_SEGTHK(const platform::Value& calcIni, const platform::Value& vca, std::string_view side,
                   const platform::Value& backSurf, const platform::Value& frontTab);
double EVAL_NTHK(const platform::Value& calcIni, const platform::Value& vca, std::string_view side,
                 const platform::Array& contour, const platform::Value& backSurf,
                 const platform::Value& frontTab, const platform::Value& unused);

double GETREFERENCETHICKNESS(const platform::Value& calcIni, const platform::Value& vca,
                             std::string_view side, const platform::Value& backSurf,
                             const platform::Value& frontTab);

void registerPointThicknessFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
