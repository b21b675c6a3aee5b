#include "order/OrderStorage.h"

namespace orv::order {

const OrderStorage& orderStorage(config::StorageMode mode) {
  return mode == config::StorageMode::Sql ? sqlOrderStorage() : dbfOrderStorage();
}

const OrderStorage& orderStorage() {
  return orderStorage(config::storageFor(config::StoragePurpose::Orders));
}

}  // namespace orv::order
