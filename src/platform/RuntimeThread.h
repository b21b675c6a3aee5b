#pragma once
// The runtime's thread class and signal object.
//
// A RuntimeThread runs its hooks atStart, execute and atEnd one after the
// other in a thread of its own. quit() called from inside the thread ends
// execute at once; atEnd still runs. An ended object can be started again.
// A Signal wakes the threads waiting on it; a signal given while nobody
// waits stays pending and is seen by the next wait.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace orv::platform {

class RuntimeThread {
 public:
  RuntimeThread() = default;
  virtual ~RuntimeThread();
  RuntimeThread(const RuntimeThread&) = delete;
  RuntimeThread& operator=(const RuntimeThread&) = delete;

  // False while the object still runs (a second start is refused).
  bool start();
  bool active() const { return running_.load(); }
  // Waits until the thread has ended; hundredths of a second, 0 = no limit.
  // True when it has ended.
  bool synchronize(int hundredths = 0);

 protected:
  virtual void atStart() {}
  virtual void execute() {}
  virtual void atEnd() {}
  // Ends execute from inside the thread (only there).
  [[noreturn]] void quit();

 private:
  struct Quit {};
  void run();
  void joinEnded();

  std::thread thread_;
  std::atomic<bool> running_{false};
  std::mutex mutex_;
  std::condition_variable ended_;
};

class Signal {
 public:
  // Waits at most hundredths of a second (0: no wait, just the pending
  // signal); true when signalled. The signal is consumed.
  bool wait(int hundredths);
  void signal();

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool pending_ = false;
};

}  // namespace orv::platform
