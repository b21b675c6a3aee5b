#pragma once
// Edging shapes with drill holes for jobs of the ZEQ edition that ask for
// an edging kind ("GLS", "NYL") in the VCA label VQ_OPTION instead of sending
// a traced shape. The VCA record is reached through its members by name.
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::exchange {

// The holes {x, y} of an edging kind for a lens of the given diameter, x
// negated for the right side; empty for a diameter of 0 or less or another
// kind.
platform::Array ZEQ_GENERATEDRILLHOLE(double diameter, std::string_view kind, std::string_view side);

// Generates the shape of a record without one (through GENERATESHAPEDATA in
// drill-hole mode) and sets the hole-area thickness; false when the
// installation, the kind or the record does not ask for it.
bool ZEQ_ADDSHAPEGLSNYL(const platform::Value& vca, const platform::Value& connection);

// Takes the generated shape labels out of the record again.
bool ZEQ_REMOVESHAPEGLSNYL(const platform::Value& vca, bool remove);

void registerZeqShapeFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::formats::exchange
