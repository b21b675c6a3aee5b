#include "util/XG_Queue.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace orv::util {

using platform::CallArgs;
using platform::Value;

const platform::ClassInfo& XG_Queue::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<XG_Queue>("XG_Queue")
          // Protected in the class: readable by name (dumps), never assigned from outside.
          .property("aQueue",
                    [](const XG_Queue& q) {
                      std::lock_guard lock(q.mutex_);
                      return Value::newArray(q.aQueue);
                    })
          .property("aThreadID",
                    [](const XG_Queue& q) {
                      std::lock_guard lock(q.mutex_);
                      return Value::newArray(platform::Array(q.aThreadID.begin(), q.aThreadID.end()));
                    })
          .property("nLen", [](const XG_Queue& q) { return Value(q.nLen()); })
          .method("init", std::function<Value(XG_Queue&, CallArgs&)>([](XG_Queue& q, CallArgs&) {
                    q.init();
                    return Value(std::static_pointer_cast<platform::Object>(q.shared_from_this()));
                  }))
          .method("put", std::function<Value(XG_Queue&, CallArgs&)>([](XG_Queue& q, CallArgs& a) {
                    std::optional<double> id;
                    if (a[1].isNumber()) id = a[1].number();
                    q.put(a[0], id);
                    return Value(std::static_pointer_cast<platform::Object>(q.shared_from_this()));
                  }))
          .method("get", std::function<Value(XG_Queue&, CallArgs&)>([](XG_Queue& q, CallArgs& a) {
                    double id = a[1].number();
                    Value r = q.get(a[0].number(), &id, a[2].text());
                    if (!r.isNil()) a.assign(1, Value(id));
                    return r;
                  }),
                  {{"nPos", 1.0}, {"nThreadID", Value()}, {"cMode", "P"}})
          .build();
  return info;
}

double XG_Queue::currentThreadId() { return static_cast<double>(::syscall(SYS_gettid)); }

XG_Queue& XG_Queue::init() {
  aQueue.clear();
  aThreadID.clear();
  nLen_ = 0;
  return *this;
}

XG_Queue& XG_Queue::put(Value value, std::optional<double> threadId) {
  std::lock_guard lock(mutex_);
  aQueue.push_back(std::move(value));
  aThreadID.push_back(threadId ? *threadId : currentThreadId());
  nLen_ += 1;
  return *this;
}

Value XG_Queue::get(double position, double* threadId, std::string_view mode) {
  std::lock_guard lock(mutex_);
  if (mode == "T") {
    position = 0;
    for (size_t i = 0; threadId && i < aThreadID.size(); ++i)
      if (aThreadID[i] == *threadId) {
        position = static_cast<double>(i + 1);
        break;
      }
  }
  if (position < 1 || position > nLen_) return {};
  auto i = static_cast<size_t>(position) - 1;
  Value result = aQueue[i];
  if (threadId) *threadId = aThreadID[i];
  nLen_ -= 1;
  aQueue.erase(aQueue.begin() + static_cast<std::ptrdiff_t>(i));
  aThreadID.erase(aThreadID.begin() + static_cast<std::ptrdiff_t>(i));
  return result;
}

double XG_Queue::nLen() const {
  std::lock_guard lock(mutex_);
  return nLen_;
}

}  // namespace orv::util
