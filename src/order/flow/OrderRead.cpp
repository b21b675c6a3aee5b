#include "order/flow/OrderRead.h"

#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"

namespace orv::order::flow {

WindowLoad loadForWindow(const OrderStorage& storage, Order_Header& order, const std::string& number,
                         bool archive, bool forUpdate) {
  WindowLoad loaded;
  order.clear();
  loaded.found =
      storage.load(order, OrderKey::of(number, archive), forUpdate ? &loaded.record : nullptr) == 0;
  if (loaded.found && !forUpdate && storage.mode() == config::StorageMode::Sql) {
    order.cOrdNumbH.clear();
    order.cJobtray.clear();
  }
  return loaded;
}

std::shared_ptr<Order_Header> readSendOrder(const OrderStorage& storage, const std::string& number,
                                            long record) {
  auto o = Order_Header::create();
  o->clear();
  OrderKey key = record > 0 ? OrderKey::atRecord(record, number) : OrderKey::of(number);
  key.held = true;  // the send run holds the lock of every order it reads
  if (storage.load(*o, key) != 0) {
    platform::runtimeLog("Order transmission: order " + platform::allTrim(number) + " could not be read");
    return nullptr;
  }
  return o;
}

}  // namespace orv::order::flow
