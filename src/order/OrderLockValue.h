#pragma once
// An order's lock handed on through a call by name (the order list opens
// the order window through "OrderEntry"): the callee takes the lock out of
// the value, and a lock no one took stays in it with the caller.
#include "order/OrderStorage.h"
#include "platform/runtime/ClassInfo.h"

namespace orv::order {

class OrderLockValue : public platform::Object {
  ORV_OBJECT(OrderLockValue)
 public:
  explicit OrderLockValue(OrderLock lock) : lock_(std::move(lock)) {}
  // The lock, which from now on is the taker's; empty when taken before.
  OrderLock take() { return std::move(lock_); }
  const OrderLock& current() const { return lock_; }
  // Gives back a lock still here.
  void release() { lock_.release(); }

 private:
  OrderLock lock_;
};

// The lock a call by name was handed; empty for anything else.
OrderLock takeLock(const platform::Value& value);

}  // namespace orv::order
