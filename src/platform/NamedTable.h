#pragma once
// Functions looked up by name (a file format, a layout) that a test may
// replace: one lock, an empty function when the name has none.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace orv::platform {

template <typename Function>
class NamedTable {
 public:
  NamedTable() = default;
  NamedTable(std::initializer_list<std::pair<const std::string, Function>> entries) : entries_(entries) {}

  Function find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(name);
    return it == entries_.end() ? Function() : it->second;
  }

  // Puts the function in under the name and gives back the one it replaced.
  Function replace(std::string_view name, Function function) {
    std::lock_guard lock(mutex_);
    Function& slot = entries_[std::string(name)];
    std::swap(slot, function);
    return function;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Function, std::less<>> entries_;
};

}  // namespace orv::platform
