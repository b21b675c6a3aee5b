#include "platform/runtime/ClassRegistry.h"

#include <exception>

namespace orv::platform {

void ClassRegistry::add(const ClassInfo& info) {
  std::lock_guard lock(mutex_);
  classes_.insert_or_assign(info.name(), &info);
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
  std::lock_guard lock(mutex_);
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second;
}

void ClassRegistry::remove(std::string_view name) {
  std::lock_guard lock(mutex_);
  auto it = classes_.find(name);
  if (it != classes_.end()) classes_.erase(it);
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
  std::lock_guard lock(mutex_);
  std::vector<const ClassInfo*> out;
  for (const auto& [name, info] : classes_) out.push_back(info);
  return out;
}

ObjectPtr ClassRegistry::create(std::string_view name) const {
  const ClassInfo* info = find(name);
  return info ? info->create() : nullptr;
}

bool ClassRegistry::copyMembers(const Object& from, Object& to, std::string* error) {
  const ClassInfo& src = from.classInfo();
  for (const MemberInfo& m : to.classInfo().members()) {
    if (!m.set) continue;
    const MemberInfo* s = src.findMember(m.name);
    if (!s) continue;
    try {
      m.set(to, s->get(from));
    } catch (const std::exception& e) {
      if (error) *error = e.what();
      return false;
    }
  }
  return true;
}

ClassRegistry& classes() {
  static ClassRegistry registry;
  return registry;
}

}  // namespace orv::platform
