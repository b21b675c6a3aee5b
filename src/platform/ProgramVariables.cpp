#include "platform/ProgramVariables.h"

namespace orv::platform {

namespace {
ProgramVariables gDefault;
ProgramVariables* gCurrent = &gDefault;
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

void ProgramVariables::set(std::string_view name, Value v) {
  std::lock_guard lock(mutex_);
  auto it = vars_.find(name);
  if (it != vars_.end())
    *it->second = std::move(v);
  else
    vars_.emplace(std::string(name), std::make_shared<Value>(std::move(v)));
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
  std::lock_guard lock(mutex_);
  auto it = vars_.find(name);
  if (it != vars_.end()) vars_.erase(it);
}

void ProgramVariables::clear() {
  std::lock_guard lock(mutex_);
  vars_.clear();
}

ProgramVariables& programVariables() { return *gCurrent; }

ScopedProgramVariables::ScopedProgramVariables()
    : mine_(std::make_unique<ProgramVariables>()), saved_(gCurrent) {
  gCurrent = mine_.get();
}

ScopedProgramVariables::~ScopedProgramVariables() { gCurrent = saved_; }

}  // namespace orv::platform
