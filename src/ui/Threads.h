#pragma once
// Threads around the GUI. Widgets live on the GUI thread only. A long task
// runs on a worker thread while the GUI keeps handling its events; the task
// talks back only through post()/queue() (Events.h) and learns of a cancel
// through an atomic flag. The runtime's interval threads become timers on the
// GUI thread.
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <thread>
#include <type_traits>

namespace orv::ui {

// Set by the GUI (a cancel button), read by the worker.
class CancelFlag {
 public:
  void cancel() { flag_.store(true, std::memory_order_relaxed); }
  bool cancelled() const { return flag_.load(std::memory_order_relaxed); }
  void reset() { flag_.store(false, std::memory_order_relaxed); }

 private:
  std::atomic<bool> flag_{false};
};

// Runs task on a worker thread and keeps the GUI responsive until it ends;
// returns the task's result (an exception of the task is thrown here). The
// task must not touch widgets.
template <class F>
auto runInWorker(F&& task) -> std::invoke_result_t<F> {
  using R = std::invoke_result_t<F>;
  QEventLoop loop;
  std::exception_ptr error;
  std::atomic<bool> done{false};
  std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> result{};
  std::thread worker([&] {
    try {
      if constexpr (std::is_void_v<R>) {
        task();
      } else {
        result.emplace(task());
      }
    } catch (...) {
      error = std::current_exception();
    }
    done = true;
    QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
  });
  if (!done) loop.exec(QEventLoop::AllEvents);
  worker.join();
  if (error) std::rethrow_exception(error);
  if constexpr (!std::is_void_v<R>) return std::move(*result);
}

// An interval thread of the runtime: runs action on the GUI thread every
// interval (in hundredths of a second, as the runtime counts) until stopped or
// destroyed.
class IntervalTimer : public QObject {
 public:
  IntervalTimer(int hundredths, std::function<void()> action, QObject* parent = nullptr)
      : QObject(parent), action_(std::move(action)) {
    timer_.setParent(this);  // a child, so an event filter can tell whose timer fires
    timer_.setInterval(hundredths * 10);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      if (action_) action_();
    });
  }
  void start() { timer_.start(); }
  void stop() { timer_.stop(); }
  // A new interval; a running timer starts its period again.
  void setInterval(int hundredths) { timer_.setInterval(hundredths * 10); }
  int interval() const { return timer_.interval() / 10; }
  bool isActive() const { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> action_;
};

}  // namespace orv::ui
