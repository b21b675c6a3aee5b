#pragma once
// The export of a saved order to the exchange file of the order interface
// (export mode of the interface "TARVENO"): FRAL or EDIFACT ORDERS.
#include <memory>

#include "platform/runtime/Value.h"

namespace orv::order {
class Order_Header;
}
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::formats::exchange {

// The partner code of the interchange header when section INTERFACE of
// "INTERFACE.INI" names none (key PARTNERCODE).
inline constexpr const char* kDefaultPartnerCode = "ORVES";

// Writes the order (or, with an order number, its stored copy) to
// EXPORTPATH + EXPORTFILE of the interface that key ORDERING of section
// INTERFACE names. False when the service "EXPORT" is held elsewhere, no
// interface is named, the numbered order is not stored, or the file was
// not written; each with a message.
bool EXPORTORDER(bool useOrdering, const platform::Value& orderNumber,
                 const std::shared_ptr<order::Order_Header>& order);

void registerOrderExportFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::formats::exchange
