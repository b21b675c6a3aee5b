#pragma once
// What the calculation window reads: the order it calculates and the texts
// of the error numbers a calculation answers with.
#include <string>

#include "order/OrderStorage.h"

namespace orv::order {
class Order_Header;
}

namespace orv::order::stored {

// The stored order into an order the caller cleared: by its number, or
// with key.searchCode "H" by its host number. SQL refuses an order under a
// lock and, as the key asks, one shipped, cancelled or stopped; 0 when read.
int readCalculationOrder(const OrderStorage& storage, Order_Header& order, const OrderKey& key);

// The text of an error number in the server's error table; empty when
// there is none.
std::string systemErrorText(double number);

}  // namespace orv::order::stored
