#pragma once
// The pause after a failed attempt on a table another workstation holds (a
// sharing, append or record-lock conflict), in hundredths of a second. It is
// replaceable so tests count the attempts instead of waiting for them.
#include <functional>

namespace orv::data {

using DbfPauseFn = std::function<void(int hundredths)>;

// Blocks the calling thread for the given time (or calls the installed pause).
void dbfPause(int hundredths);

// Installs a pause for the life of the object, then restores the previous one.
class ScopedDbfPause {
 public:
  explicit ScopedDbfPause(DbfPauseFn pause);
  ~ScopedDbfPause();
  ScopedDbfPause(const ScopedDbfPause&) = delete;
  ScopedDbfPause& operator=(const ScopedDbfPause&) = delete;

 private:
  DbfPauseFn saved_;
};

}  // namespace orv::data
