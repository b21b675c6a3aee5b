#pragma once
// The order the information window shows, read whole with its side prices.
#include <memory>
#include <string>

#include "order/OrderStorage.h"

namespace orv::order {
class Order_Header;
}

namespace orv::order::stored {

// The stored order from the live or the archive tables; null, with a line in
// the runtime log saying why, when it cannot be read.
std::shared_ptr<Order_Header> readViewedOrder(const OrderStorage& storage, const std::string& number,
                                              bool archive);

}  // namespace orv::order::stored
