#include "platform/HeldWait.h"

#include <memory>
#include <mutex>
#include <utility>

namespace orv::platform {
namespace {

std::mutex& hookMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<const HeldWaitHook>& hook() {
  static std::shared_ptr<const HeldWaitHook> h;
  return h;
}

}  // namespace

void installHeldWaitHook(HeldWaitHook h) {
  std::lock_guard lock(hookMutex());
  hook() = h ? std::make_shared<const HeldWaitHook>(std::move(h)) : nullptr;
}

void reportHeldWait(const HeldWait& wait) {
  std::shared_ptr<const HeldWaitHook> h;
  {
    std::lock_guard lock(hookMutex());
    h = hook();
  }
  if (h) (*h)(wait);
}

}  // namespace orv::platform
