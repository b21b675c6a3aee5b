#pragma once
// The minimum centre and edge thicknesses a lens must keep and the coating
// edge limit (MINCTR, MINEDG, MINTHKCD): gathered from the calculation
// settings, the customer's thickness rows, tags of the order, the frame and
// edge type, and the minimums entered on the order side.
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::optics {

// 0, 1208 when an entered minimum was raised, -1007 / -1008 when an entered
// centre / edge minimum below the settled one is refused (aMinThk then stays
// as it was). oSpecial is the order's tagged memo: its text, or an object
// answering getString(tag). The customer's template file is taken only by a
// plain file name inside the template folder.
double CHECKTHICKNESSCONSTRAINTS(const platform::Value& calcIni, const platform::Value& orderSide,
                                 const platform::Value& vcaSide, const platform::Value& vca,
                                 const platform::Value& customer, const platform::Value& special,
                                 bool keepOrder, std::string_view freeForm, platform::Array& minThk);

void registerThicknessConstraintFunctions(platform::FunctionRegistry& r);

}  // namespace orv::optics
