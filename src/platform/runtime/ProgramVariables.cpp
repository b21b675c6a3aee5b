#include "platform/runtime/ProgramVariables.h"

#include <utility>
#include <vector>

#include "platform/runtime/ValueRelease.h"

namespace orv::platform {

namespace {
// Never destroyed: releasing values at exit would need the per-thread state
// of ValueRelease, which is gone by then.
ProgramVariables* const gDefault = new ProgramVariables;
ProgramVariables* gCurrent = gDefault;
}  // namespace

bool ProgramVariables::exists(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return vars_.find(name) != vars_.end();
}

Value ProgramVariables::get(std::string_view name) const {
  std::lock_guard lock(mutex_);
  auto it = vars_.find(name);
  return it == vars_.end() ? Value() : *it->second;
}

ProgramVariables::~ProgramVariables() { clear(); }

namespace {

// The value of a slot that no one else holds any more (a slot passed by
// reference may still be in use).
void takeValue(std::shared_ptr<Value>& slot, std::vector<Value>& out) {
  if (slot.use_count() == 1) out.push_back(std::move(*slot));
}

}  // namespace

void ProgramVariables::set(std::string_view name, Value v) {
  Value old;
  {
    std::lock_guard lock(mutex_);
    auto it = vars_.find(name);
    if (it != vars_.end())
      old = std::exchange(*it->second, std::move(v));
    else
      vars_.emplace(std::string(name), std::make_shared<Value>(std::move(v)));
  }
  // Outside the lock: dropping the value may run destructors that read variables.
  if (old.isArray()) {
    std::vector<Value> released;  // not a braced list: that would keep a copy alive
    released.push_back(std::move(old));
    releaseValues(std::move(released));
  }
}

std::shared_ptr<Value> ProgramVariables::slot(std::string_view name, bool create) {
  std::lock_guard lock(mutex_);
  auto it = vars_.find(name);
  if (it != vars_.end()) return it->second;
  if (!create) return nullptr;
  auto s = std::make_shared<Value>();
  vars_.emplace(std::string(name), s);
  return s;
}

void ProgramVariables::remove(std::string_view name) {
  std::shared_ptr<Value> slot;
  {
    std::lock_guard lock(mutex_);
    auto it = vars_.find(name);
    if (it == vars_.end()) return;
    slot = std::move(it->second);
    vars_.erase(it);
  }
  std::vector<Value> old;
  takeValue(slot, old);
  releaseValues(std::move(old));
}

void ProgramVariables::clear() {
  decltype(vars_) gone;
  {
    std::lock_guard lock(mutex_);
    gone.swap(vars_);
  }
  std::vector<Value> old;
  for (auto& [name, slot] : gone) takeValue(slot, old);
  releaseValues(std::move(old));
}

ProgramVariables& programVariables() { return *gCurrent; }

ScopedProgramVariables::ScopedProgramVariables()
    : mine_(std::make_unique<ProgramVariables>()), saved_(gCurrent) {
  gCurrent = mine_.get();
}

ScopedProgramVariables::~ScopedProgramVariables() { gCurrent = saved_; }

}  // namespace orv::platform
