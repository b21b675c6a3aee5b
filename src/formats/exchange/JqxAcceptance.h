#pragma once
// The acceptance check of a received VCA answer of the JQX edition.
#include "platform/runtime/Value.h"

namespace orv::order {
class Order_Header;
}
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::exchange {

// False, with status "NACC" written through the status event object (a
// Status_Single) and error number -5001 on the order's SQL header, when
// either side of the answer (a VCA_Header) reports exception statuses. The
// VCA and status objects are reached by name: their areas are no lower than
// this one.
bool JQX_CHECKACCEPTED(const platform::Value& answer, order::Order_Header& order,
                       const platform::Value& status);

void registerJqxAcceptanceFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::formats::exchange
