#include "order/OrderStorage.h"
config::StorageMode mode() const override { return config::StorageMode::Sql; }
bool same(const OrderStorage& other) { return other.mode() == mode(); }
