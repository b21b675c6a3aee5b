#pragma once
// Base of the classes whose members and methods are reached by name (from
// settings expressions, value dumps, OCLONE ...). A class opts in by deriving
// from Object and listing its members in a ClassInfo table (see ClassInfo.h);
// classes that are never reached by name stay plain C++ classes.
//
// Objects held in a Value are shared (std::shared_ptr), like arrays.
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/CallArgs.h"
#include "platform/runtime/EvalError.h"
#include "platform/runtime/Value.h"

namespace orv::platform {

class ClassInfo;

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  virtual const ClassInfo& classInfo() const = 0;
  const std::string& className() const;
};

// Access by name (without regard to case) to a Value holding an object. Errors
// (no such member or method, a value of the wrong type for a typed member, an
// error inside the method) come back in the result, never as an exception.
// On NIL (a missing object) each is a no-op that gives NIL and is reported
// through runtimeLog().
EvalResult getMember(const Value& object, std::string_view name);
EvalResult setMember(const Value& object, std::string_view name, Value value);
EvalResult callMethod(const Value& object, std::string_view name, ArgList& args);
EvalResult callMethod(const Value& object, std::string_view name, std::initializer_list<Value> args = {});

}  // namespace orv::platform
