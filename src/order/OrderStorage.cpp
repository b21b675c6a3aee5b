#include "order/OrderStorage.h"

namespace orv::order {

const OrderStorage& orderStorage(config::StorageMode mode) {
  return mode == config::StorageMode::Sql ? sqlOrderStorage() : dbfOrderStorage();
}

const OrderStorage& orderStorage(std::string_view section) {
  return orderStorage(config::storageMode(section));
}

}  // namespace orv::order
