#include "platform/StatusWindow.h"

#include <mutex>

namespace orv::platform {

namespace {

class SilentStatusWindow final : public StatusWindow {
 public:
  void setTitle(std::string_view) override {}
  void setStatus(std::string_view) override {}
  void close() override {}
};

std::mutex& factoryMutex() {
  static std::mutex m;
  return m;
}

StatusWindowFactory& factory() {
  static StatusWindowFactory f;
  return f;
}

}  // namespace

std::unique_ptr<StatusWindow> openStatusWindow() {
  StatusWindowFactory f;
  {
    std::lock_guard lock(factoryMutex());
    f = factory();
  }
  if (f)
    if (auto window = f()) return window;
  return std::make_unique<SilentStatusWindow>();
}

void installStatusWindowFactory(StatusWindowFactory f) {
  std::lock_guard lock(factoryMutex());
  factory() = std::move(f);
}

}  // namespace orv::platform
