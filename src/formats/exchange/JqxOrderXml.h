#pragma once
// One side of a JQX order manager's order (".jxo", JexaOrder XML): codes,
// refraction, diameters, centration and individual values.
#include <string>

#include "platform/runtime/Value.h"

namespace orv::order {
class Order_Header;
class Order_Side;
}  // namespace orv::order
namespace orv::platform {
class FunctionRegistry;
}
namespace orv::shape::records {
class FrameCls;
}

namespace orv::formats::exchange {

// An option code as a component entry, or a base curve (103 ... 108);
// count is the number of filled code entries, advanced for each one added.
void CHECKOPTION(order::Order_Side& side, const std::string& code, int& count);

// Reads one side from the file's "lens", "refraction", "frame", "tracer" and
// "individual" elements (each may be missing: nullptr); element names are
// matched exactly, as the XML reader does. Always true.
bool JQX_GETORDERXMLSIDE(order::Order_Header& order, order::Order_Side& side, const platform::Value* lens,
                         const platform::Value* refraction, const platform::Value* frame,
                         const platform::Value* tracer, const platform::Value* individual);

// Clears the order and fills it from the file folder + name. False, with a
// line in the program's log, when the file cannot be read or is no
// well-formed XML (DOCTYPEs refused, size capped); the order is then empty.
// Also false when its frame's look-up could not finish: error (when given)
// then says why in the user's words, and the order is no order to store.
bool JQX_GETORDERXML(const std::string& folder, const std::string& name, order::Order_Header& order,
                     std::string* error = nullptr);

// A complete-spectacles frame by code and extension from the DBF catalogue;
// false when an index could not be read to its end (frame.cError says so).
bool JQX_GETFRAMEJXO(order::Order_Header& order, shape::records::FrameCls& frame, const std::string& code,
                     const std::string& extension);

void registerJqxOrderXmlFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::formats::exchange
