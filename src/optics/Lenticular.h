#pragma once
// Lenticular lenses, whose back has an outer carrier zone of its own sphere
// and centre thickness: the carrier's thickness at a point, the contour
// where the carrier becomes thicker than the lens, and how far a given
// contour lies inside the shape.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

// Radii of 100 mm and more are clipped to the field, as the tableau text does.
constexpr int kContourField = 4;

double CALCULATEBETHK(const platform::Value& calcIni, std::string_view side, const platform::Array& point,
                      const platform::Value& vca, const platform::Value& backSurf,
                      const platform::Value& frontTab, bool write = true);
// One four-digit field (hundredths of a mm) per shape point whose boundary was found.
std::string GETLENTICONTOUR(const platform::Value& vca, std::string_view side, const platform::Value& shape,
                            const platform::Value& frontTab, const platform::Value& backSurf,
                            const platform::Value& calc);
// {angle, distance} of the shape point farthest outside the contour; {0, -99} without one.
std::vector<double> GETLENTIDIST(std::string_view lentiData, const platform::Value& shape);

void registerLenticularFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
