#include "order/OrderStorage.h"
void endOf(orv::order::OrderLock& held, std::weak_ptr<int> weak) {
  std::lock_guard<std::mutex> guard(mutex);
  std::shared_ptr<int> kept = weak.lock();
  held.release();
}
