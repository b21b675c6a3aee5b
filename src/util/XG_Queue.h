#pragma once
// A queue of values shared by threads; each value keeps the identifier of the
// thread that put it, so a consumer takes the value at a position or the
// oldest value of one thread.
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Value.h"

namespace orv::util {

class XG_Queue : public platform::Object {
  ORV_OBJECT(XG_Queue)

 public:
  XG_Queue() { init(); }

  XG_Queue& init();
  // Without a thread identifier the calling thread's.
  XG_Queue& put(platform::Value value, std::optional<double> threadId = std::nullopt);
  // Mode "T" (exactly): the oldest entry of *threadId; anything else: the entry
  // at position (1 the oldest). The taken entry's thread goes to *threadId.
  // NIL when nothing was taken.
  platform::Value get(double position = 1, double* threadId = nullptr, std::string_view mode = "P");

  double nLen() const;

  // The platform's numeric identifier of the calling thread.
  static double currentThreadId();

 protected:
  platform::Array aQueue;
  std::vector<double> aThreadID;
  double nLen_ = 0;

 private:
  mutable std::mutex mutex_;
};

}  // namespace orv::util
