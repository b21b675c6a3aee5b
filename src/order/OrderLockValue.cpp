#include "order/OrderLockValue.h"

namespace orv::order {

const platform::ClassInfo& OrderLockValue::staticClassInfo() {
  // Nothing of it is reached by name: it only passes through the call.
  static const platform::ClassInfo info = platform::ClassBuilder<OrderLockValue>("OrderLockValue").build();
  return info;
}

OrderLock takeLock(const platform::Value& value) {
  if (!value.isObject()) return {};
  const auto held = std::dynamic_pointer_cast<OrderLockValue>(value.object());
  return held ? held->take() : OrderLock();
}

}  // namespace orv::order
