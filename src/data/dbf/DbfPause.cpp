/*
 * Keeps one pause for the whole process; the mutex is released before the pause runs, so a waiting
 * thread blocks no other.
 */
#include "data/dbf/DbfPause.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

namespace orv::data {

namespace {
std::mutex gMutex;
DbfPauseFn& installed() {
  static DbfPauseFn fn;
  return fn;
}
}  // namespace

void dbfPause(int hundredths) {
  DbfPauseFn fn;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    fn = installed();
  }
  if (fn) {
    fn(hundredths);
  } else if (hundredths > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10L * hundredths));
  }
}

ScopedDbfPause::ScopedDbfPause(DbfPauseFn pause) {
  std::lock_guard<std::mutex> lock(gMutex);
  saved_ = std::exchange(installed(), std::move(pause));
}

ScopedDbfPause::~ScopedDbfPause() {
  std::lock_guard<std::mutex> lock(gMutex);
  // Nested objects must end in reverse order, or the pause of an ended one is put back.
  installed() = std::move(saved_);
}

}  // namespace orv::data
