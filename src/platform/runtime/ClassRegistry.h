#pragma once
// Classes found by name (without regard to case): create an object of a class
// named in a setting, copy the members of one object into another (OCLONE).
//
// Registration is explicit: each area's register function calls
// registerClass<T>() for the classes it offers by name. (A static registrar
// object in a static library is dropped by the linker when nothing else of its
// object file is used, so it would silently not register.)
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::platform {

class ClassRegistry {
 public:
  // Keeps a reference: info must live as long as the program (the class's
  // staticClassInfo() does). A class registered again replaces the earlier one.
  void add(const ClassInfo& info);
  const ClassInfo* find(std::string_view name) const;
  // Forgets a class made at run time (before its table goes away).
  void remove(std::string_view name);
  std::vector<const ClassInfo*> all() const;

  // A new object of the named class by its constructor without arguments;
  // null when the class is unknown or cannot be made so.
  ObjectPtr create(std::string_view name) const;

  // Sets every member of to that from also has (by name, in the order of to's
  // table) to from's value: a shallow copy, arrays and objects stay shared.
  // Read-only members are left alone. False, with the text in error, when a
  // value does not fit (to keeps what was copied before).
  static bool copyMembers(const Object& from, Object& to, std::string* error = nullptr);

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, const ClassInfo*, NoCaseHash, NoCaseEqual> classes_;
};

// The program's class registry.
ClassRegistry& classes();

template <class T>
void registerClass() {
  classes().add(T::staticClassInfo());
}

}  // namespace orv::platform
