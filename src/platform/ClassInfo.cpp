/*
 * Finds the members and methods of a class by name and reads, writes or calls them through the
 * functions stored in their entries. The builder fills the lists and the two indexes, which map a
 * name to a position in its list. Inheriting copies the parent's entries in, so a lookup needs no
 * walk up the parents; only isKindOf follows that chain.
 */
#include "platform/ClassInfo.h"

namespace orv::platform {

const MemberInfo* ClassInfo::findMember(std::string_view name) const {
  auto it = memberIndex_.find(name);
  return it == memberIndex_.end() ? nullptr : &members_[it->second];
}

const MethodInfo* ClassInfo::findMethod(std::string_view name) const {
  auto it = methodIndex_.find(name);
  return it == methodIndex_.end() ? nullptr : &methods_[it->second];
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
  // The arguments get the address of this method's parameter list before the call, so that the
  // called function finds it set.
  args.setParameters(&m->params);
  return m->call(o, args);
}

bool ClassInfo::isKindOf(const ClassInfo& cls) const noexcept {
  // Starts at this class, so a class is a kind of itself. Classes are compared by address, not by
  // name.
  for (const ClassInfo* c = this; c; c = c->parent_)
    if (c == &cls) return true;
  return false;
}

ClassInfoBuilder::ClassInfoBuilder(std::string name) { info_.name_ = std::move(name); }

void ClassInfoBuilder::inherit(const ClassInfo& parent) {
  // Only the address is kept, so the parent must outlive this class. The entries below are copies
  // as of now, and they replace entries of the same name: inherit comes before the class's own
  // declarations.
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
  // The index entry comes first: it needs the size before the push and the name before m is moved
  // from.
  info_.memberIndex_.emplace(m.name, info_.members_.size());
  info_.members_.push_back(std::move(m));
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
