#include "platform/RuntimeThread.h"

#include <chrono>

namespace orv::platform {

RuntimeThread::~RuntimeThread() {
  // The owner stops the thread first; a thread still running here would
  // run on a destroyed object.
  if (thread_.joinable()) {
    if (thread_.get_id() == std::this_thread::get_id())
      thread_.detach();
    else
      thread_.join();
  }
}

void RuntimeThread::joinEnded() {
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool RuntimeThread::start() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (running_.load()) return false;
  joinEnded();
  running_ = true;
  thread_ = std::thread([this] { run(); });
  return true;
}

void RuntimeThread::run() {
  try {
    atStart();
    execute();
  } catch (const Quit&) {
  } catch (...) {
    // An error inside a hook ends the run like quit; atEnd still tidies up.
  }
  try {
    atEnd();
  } catch (...) {
  }
  std::lock_guard<std::mutex> lock(mutex_);
  running_ = false;
  ended_.notify_all();
}

void RuntimeThread::quit() { throw Quit{}; }

bool RuntimeThread::synchronize(int hundredths) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id()) return false;
  auto ended = [this] { return !running_.load(); };
  if (hundredths <= 0)
    ended_.wait(lock, ended);
  else if (!ended_.wait_for(lock, std::chrono::milliseconds(hundredths * 10), ended))
    return false;
  joinEnded();
  return true;
}

bool Signal::wait(int hundredths) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (hundredths > 0)
    cv_.wait_for(lock, std::chrono::milliseconds(hundredths * 10), [this] { return pending_; });
  const bool was = pending_;
  pending_ = false;
  return was;
}

void Signal::signal() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = true;
  }
  cv_.notify_all();
}

}  // namespace orv::platform
