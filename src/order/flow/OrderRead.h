#pragma once
// Reading stored orders on the order's road: the order window's load and the
// send run's orders, over the storage the road chose.
#include <memory>
#include <string>

namespace orv::order {
class Order_Header;
class OrderStorage;
}  // namespace orv::order

namespace orv::order::flow {

struct WindowLoad {
  bool found = false;
  long record = 0;  // DBF, for update: the header record the window keeps locked
};

// Clears the order and reads the stored one into it. A copy (not for
// update) of an SQL order starts without host number and job tray.
WindowLoad loadForWindow(const OrderStorage& storage, Order_Header& order, const std::string& number,
                         bool archive, bool forUpdate);

// One order of the send run, by its number and header record; null, with a
// log line, when it cannot be read.
std::shared_ptr<Order_Header> readSendOrder(const OrderStorage& storage, const std::string& number,
                                            long record);

}  // namespace orv::order::flow
