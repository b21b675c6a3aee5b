#pragma once
// Fitting a lens's crib to the crib sizes the coating settings allow: the
// crib found is written into the side record and the lens contour reshaped to
// it; "CHECKTHK" first checks that the coated crib's edge stays thick enough,
// "INFO" only reports the size it would use.
#include <functional>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

// The thinnest edge along a contour (recording the thinnest and thickest
// points in THNP ... as the crib edge evaluation does), or a failure code.
using CribEdge = std::function<double(const platform::Array& contour)>;

// 0 when done or nothing to do, the size in "INFO", or -1300, -1301, -1305
// to -1308. Crib lists are ordered by number (oval pairs by diameter, then
// height), and any mode other than "LIST" reads the "STD" rows.
double adjustCribToCoating(const platform::Value& calcIni, const platform::Value& vca, std::string_view side,
                           platform::Array& shape, std::string_view coatType, const CribEdge& edge);

double ADJUSTCRIB2COAT(const platform::Value& calcIni, const platform::Value& vca, std::string_view side,
                       platform::Array& shape, std::string_view coatType, const platform::Value& backSurf,
                       const platform::Value& frontTab, const platform::Value& log);

void registerCribCoatingFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
