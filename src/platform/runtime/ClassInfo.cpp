#include "platform/runtime/ClassInfo.h"

#include <mutex>
#include <stdexcept>

namespace orv::platform {

const MemberInfo* ClassInfo::findMember(std::string_view name) const {
  auto it = memberIndex_.find(name);
  return it == memberIndex_.end() ? nullptr : &members_[it->second];
}

namespace {
std::mutex& extensionMutex() {
  static std::mutex m;
  return m;
}
}  // namespace

const MethodInfo* ClassInfo::findMethod(std::string_view name) const {
  auto it = methodIndex_.find(name);
  if (it != methodIndex_.end()) return &methods_[it->second];
  std::lock_guard lock(extensionMutex());
  for (const ClassInfo* c = this; c; c = c->parent_) {
    auto e = c->extensions_.find(std::string(name));
    if (e != c->extensions_.end()) return e->second.get();
  }
  return nullptr;
}

bool ClassInfo::extend(MethodInfo m) const {
  if (m.name.empty() || !m.call || findMethod(m.name)) return false;
  std::lock_guard lock(extensionMutex());
  std::string key = m.name;
  return extensions_.emplace(std::move(key), std::make_shared<const MethodInfo>(std::move(m))).second;
}

Value ClassInfo::getMember(const Object& o, std::string_view name) const {
  const MemberInfo* m = findMember(name);
  if (!m) throw EvalError("class " + name_ + " has no member " + std::string(name));
  return m->get(o);
}

void ClassInfo::setMember(Object& o, std::string_view name, const Value& v) const {
  const MemberInfo* m = findMember(name);
  if (!m) throw EvalError("class " + name_ + " has no member " + std::string(name));
  if (!m->set) throw EvalError("member " + name_ + ":" + m->name + " is read-only");
  m->set(o, v);
}

Value ClassInfo::callMethod(Object& o, std::string_view name, CallArgs& args) const {
  const MethodInfo* m = findMethod(name);
  if (!m) throw EvalError("class " + name_ + " has no method " + std::string(name));
  args.setParameters(&m->params);
  return m->call(o, args);
}

bool ClassInfo::isKindOf(const ClassInfo& cls) const noexcept {
  for (const ClassInfo* c = this; c; c = c->parent_)
    if (c == &cls) return true;
  return false;
}

ClassInfoBuilder::ClassInfoBuilder(std::string name) { info_.name_ = std::move(name); }

void ClassInfoBuilder::inherit(const ClassInfo& parent) {
  info_.parent_ = &parent;
  for (const MemberInfo& m : parent.members_) addMember(m);
  for (const MethodInfo& m : parent.methods_) addMethod(m);
}

void ClassInfoBuilder::addMember(MemberInfo m) {
  // A member declared again (by a derived class) replaces the earlier one in place.
  auto it = info_.memberIndex_.find(m.name);
  if (it != info_.memberIndex_.end()) {
    info_.members_[it->second] = std::move(m);
    return;
  }
  info_.memberIndex_.emplace(m.name, info_.members_.size());
  info_.members_.push_back(std::move(m));
}

void ClassInfoBuilder::addAlias(std::string name, std::string_view existing) {
  auto it = info_.memberIndex_.find(existing);
  if (it == info_.memberIndex_.end()) throw std::logic_error("alias " + name + " of unknown member");
  info_.memberIndex_.insert_or_assign(std::move(name), it->second);
}

void ClassInfoBuilder::addMethod(MethodInfo m) {
  auto it = info_.methodIndex_.find(m.name);
  if (it != info_.methodIndex_.end()) {
    info_.methods_[it->second] = std::move(m);
    return;
  }
  info_.methodIndex_.emplace(m.name, info_.methods_.size());
  info_.methods_.push_back(std::move(m));
}

void throwMemberTypeError(std::string_view cls, std::string_view member, const char* expected,
                          const Value& got) {
  throw EvalError(std::string(cls) + ":" + std::string(member) + " takes a " + expected +
                  ", not a value of type " + got.typeLetter());
}

}  // namespace orv::platform
