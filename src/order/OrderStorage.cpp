#include "order/OrderStorage.h"

#include "order/Order_Header.h"

namespace orv::order {

int OrderStorage::sidePrices(Order_Header& order) const { return order.getPrice_ZU6_DBF(); }

const OrderStorage& orderStorage(config::StorageMode mode) {
  return mode == config::StorageMode::Sql ? sqlOrderStorage() : dbfOrderStorage();
}

const OrderStorage& orderStorage() {
  return orderStorage(config::storageFor(config::StoragePurpose::Orders));
}

}  // namespace orv::order
