#include "platform/StatusWindow.h"

#include <mutex>

#include "platform/runtime/Object.h"

namespace orv::platform {

namespace {

class SilentStatusWindow final : public StatusWindow {
 public:
  void setTitle(std::string_view) override {}
  void setStatus(std::string_view) override {}
  void close() override {}
};

class StatusObject final : public StatusWindow {
 public:
  explicit StatusObject(Value window) : window_(std::move(window)) {}
  void setTitle(std::string_view title) override { callMethod(window_, "setTitle", {Value(title)}); }
  void setStatus(std::string_view text) override { callMethod(window_, "setStatus", {Value(text)}); }
  void startLight(int lit) override { callMethod(window_, "ProgressLED", {Value(lit)}); }
  void setError(std::string_view text) override { callMethod(window_, "SetError", {Value(text)}); }
  void setMessage(std::string_view text) override { callMethod(window_, "SetMessage", {Value(text)}); }
  bool cancelled() const override { return getMember(window_, "lTerminated").value.logical(); }
  void close() override {}

 private:
  Value window_;
};

std::mutex& factoryMutex() {
  static std::mutex m;
  return m;
}

StatusWindowFactory& factory() {
  static StatusWindowFactory f;
  return f;
}

ResponsiveWait& responsiveWait() {
  static ResponsiveWait w;
  return w;
}

}  // namespace

bool waitResponsively(std::string_view title, const WaitTask& task) {
  ResponsiveWait w;
  {
    std::lock_guard lock(factoryMutex());
    w = responsiveWait();
  }
  if (w) return w(title, task);
  return task([] { return false; });
}

void installResponsiveWait(ResponsiveWait wait) {
  std::lock_guard lock(factoryMutex());
  responsiveWait() = std::move(wait);
}

std::unique_ptr<StatusWindow> openStatusWindow(const StatusWindowOptions& options) {
  StatusWindowFactory f;
  {
    std::lock_guard lock(factoryMutex());
    f = factory();
  }
  if (f)
    if (auto window = f(options)) return window;
  return std::make_unique<SilentStatusWindow>();
}

void installStatusWindowFactory(StatusWindowFactory f) {
  std::lock_guard lock(factoryMutex());
  factory() = std::move(f);
}

std::unique_ptr<StatusWindow> statusWindowOf(const Value& window) {
  if (!window.isObject()) return nullptr;
  return std::make_unique<StatusObject>(window);
}

}  // namespace orv::platform
