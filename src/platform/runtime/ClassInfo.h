#pragma once
// The table of one class: its name, its members (in declaration order, each
// with a getter, a setter and the secret flag) and its methods, all found by
// name without regard to case.
//
// A class opts in like this:
//
//   // Lens_Data.h
//   class Lens_Data : public orv::platform::Object {
//     ORV_OBJECT(Lens_Data)
//    public:
//     std::string cName;
//     double nSphere = 0;
//     std::string cPassword;
//     Value describe(CallArgs& args);
//   };
//
//   // Lens_Data.cpp
//   const ClassInfo& Lens_Data::staticClassInfo() {
//     static const ClassInfo info = ClassBuilder<Lens_Data>("Lens_Data")
//         .member("cName", &Lens_Data::cName)
//         .member("nSphere", &Lens_Data::nSphere)
//         .member("cPassword", &Lens_Data::cPassword, kSecret)
//         .method("describe", &Lens_Data::describe)
//         .build();
//     return info;
//   }
//
// A derived class names its base's table with inherits(Base::staticClassInfo());
// its members then follow the base's members. Typed members keep their C++
// type: member() accepts bool, arithmetic types, std::string, Date, Value,
// ArrayPtr and std::shared_ptr to an Object class; assigning a value of
// another type is an error. property() takes a getter and a setter for
// anything else (a computed value, a read-only member).
//
// To be found by class name (ClassRegistry::create), a class is also
// registered: registerClass<Lens_Data>() in its area's register function.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/NoCase.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/EvalError.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

// In the class body: declares the class's table and hooks it to Object.
#define ORV_OBJECT(Class)                                                                    \
 public:                                                                                     \
  static const ::orv::platform::ClassInfo& staticClassInfo();                                \
  const ::orv::platform::ClassInfo& classInfo() const override { return staticClassInfo(); } \
                                                                                             \
 private:

namespace orv::platform {

enum MemberFlags : unsigned {
  kNoFlags = 0,
  kSecret = 1,  // value dumps mask it (passwords, keys)
};

// A typed member seen in place, for walks that read every member of many
// objects and need none of them copied (the import's check of an order's
// texts). A property has no view: its value comes from its getter.
struct MemberView {
  enum Kind : unsigned char {
    Property,  // no view: call get
    Plain,     // a logical, number or date: no text in it
    Text,      // at: the std::string
    List,      // at: the Array, null for none
    Part,      // at: the Object, null for none
    Any,       // at: the Value
  };
  Kind kind = Property;
  const void* at = nullptr;
};

struct MemberInfo {
  std::string name;  // as declared
  std::function<Value(const Object&)> get;
  // Empty for a property.
  std::function<MemberView(const Object&)> view;
  // Throws EvalError on a value of the wrong type; empty for a read-only member.
  std::function<void(Object&, const Value&)> set;
  bool secret = false;
};

struct MethodInfo {
  std::string name;
  std::function<Value(Object&, CallArgs&)> call;  // may throw EvalError
  std::vector<Parameter> params;
};

class ClassInfo {
 public:
  const std::string& name() const noexcept { return name_; }
  const ClassInfo* parent() const noexcept { return parent_; }

  // Every member, the base's first, in declaration order.
  const std::vector<MemberInfo>& members() const noexcept { return members_; }
  const std::vector<MethodInfo>& methods() const noexcept { return methods_; }

  const MemberInfo* findMember(std::string_view name) const;
  // The class's own methods first, then those bound later by extend() to it
  // or to a base class.
  const MethodInfo* findMethod(std::string_view name) const;

  // Binds a method whose code lives in an area built on top of this class's
  // area (an order format on the order), so the class's library links none
  // of them. Called from that area's registration; false when the class or
  // an earlier extension already has a method of that name.
  bool extend(MethodInfo m) const;

  // Access to a member or method of o (an object of this class) by name.
  // Throw EvalError for an unknown name, a read-only member, a value of the
  // wrong type; the non-throwing forms are in Object.h.
  Value getMember(const Object& o, std::string_view name) const;
  void setMember(Object& o, std::string_view name, const Value& v) const;
  Value callMethod(Object& o, std::string_view name, CallArgs& args) const;

  // True when this class is cls or derives from it.
  bool isKindOf(const ClassInfo& cls) const noexcept;

  bool canCreate() const noexcept { return static_cast<bool>(factory_); }
  // A new object made by the class's constructor without arguments; null when
  // the class cannot be made so.
  ObjectPtr create() const { return factory_ ? factory_() : nullptr; }

 private:
  template <class T>
  friend class ClassBuilder;
  friend class ClassInfoBuilder;

  std::string name_;
  const ClassInfo* parent_ = nullptr;
  std::function<ObjectPtr()> factory_;
  std::vector<MemberInfo> members_;
  std::vector<MethodInfo> methods_;
  std::unordered_map<std::string, std::size_t, NoCaseHash, NoCaseEqual> memberIndex_;
  std::unordered_map<std::string, std::size_t, NoCaseHash, NoCaseEqual> methodIndex_;
  // Bound after the table was built; shared so the table stays copyable and
  // a found method keeps its address.
  mutable std::unordered_map<std::string, std::shared_ptr<const MethodInfo>, NoCaseHash, NoCaseEqual>
      extensions_;
};

// The untyped part of ClassBuilder.
class ClassInfoBuilder {
 public:
  explicit ClassInfoBuilder(std::string name);
  void inherit(const ClassInfo& parent);
  void addMember(MemberInfo m);
  void addMethod(MethodInfo m);
  // A second name for a member already added: found by either name, listed once.
  void addAlias(std::string name, std::string_view existing);
  void setFactory(std::function<ObjectPtr()> f) { info_.factory_ = std::move(f); }
  ClassInfo take() { return std::move(info_); }

 private:
  ClassInfo info_;
};

// How a typed member turns into a Value and back.
template <class M, class = void>
struct MemberTraits;

template <>
struct MemberTraits<bool> {
  static Value get(bool v) { return Value(v); }
  static bool accepts(const Value& v) { return v.isLogical(); }
  static void set(bool& m, const Value& v) { m = v.logical(); }
  static MemberView view(const bool&) { return {MemberView::Plain, nullptr}; }
  static constexpr const char* kExpected = "logical";
};

template <class M>
struct MemberTraits<M, std::enable_if_t<std::is_arithmetic_v<M> && !std::is_same_v<M, bool>>> {
  static Value get(M v) { return Value(static_cast<double>(v)); }
  static bool accepts(const Value& v) { return v.isNumber(); }
  static void set(M& m, const Value& v);
  static MemberView view(const M&) { return {MemberView::Plain, nullptr}; }
  static constexpr const char* kExpected = "number";
};

template <>
struct MemberTraits<std::string> {
  static Value get(const std::string& v) { return Value(v); }
  static bool accepts(const Value& v) { return v.isText(); }
  static void set(std::string& m, const Value& v) { m = v.text(); }
  static MemberView view(const std::string& m) { return {MemberView::Text, &m}; }
  static constexpr const char* kExpected = "text";
};

template <>
struct MemberTraits<Date> {
  static Value get(Date v) { return Value(v); }
  static bool accepts(const Value& v) { return v.isDate(); }
  static void set(Date& m, const Value& v) { m = v.date(); }
  static MemberView view(const Date&) { return {MemberView::Plain, nullptr}; }
  static constexpr const char* kExpected = "date";
};

template <>
struct MemberTraits<Value> {
  static Value get(const Value& v) { return v; }
  static bool accepts(const Value&) { return true; }
  static void set(Value& m, const Value& v) { m = v; }
  static MemberView view(const Value& m) { return {MemberView::Any, &m}; }
  static constexpr const char* kExpected = "value";
};

template <>
struct MemberTraits<ArrayPtr> {
  static Value get(const ArrayPtr& v) { return Value(v); }
  static bool accepts(const Value& v) { return v.isArray() || v.isNil(); }
  static void set(ArrayPtr& m, const Value& v) { m = v.array(); }
  static MemberView view(const ArrayPtr& m) { return {MemberView::List, m.get()}; }
  static constexpr const char* kExpected = "array";
};

template <class U>
struct MemberTraits<std::shared_ptr<U>, std::enable_if_t<std::is_base_of_v<Object, U>>> {
  static Value get(const std::shared_ptr<U>& v) { return Value(std::static_pointer_cast<Object>(v)); }
  static bool accepts(const Value& v) {
    return v.isNil() || (v.isObject() && std::dynamic_pointer_cast<U>(v.object()) != nullptr);
  }
  static void set(std::shared_ptr<U>& m, const Value& v) { m = std::dynamic_pointer_cast<U>(v.object()); }
  static MemberView view(const std::shared_ptr<U>& m) {
    return {MemberView::Part, static_cast<const Object*>(m.get())};
  }
  static constexpr const char* kExpected = "object";
};

template <class M>
void MemberTraits<M, std::enable_if_t<std::is_arithmetic_v<M> && !std::is_same_v<M, bool>>>::set(
    M& m, const Value& v) {
  if constexpr (std::is_floating_point_v<M>) {
    m = static_cast<M>(v.number());
  } else {
    // Whole-number members round half away from zero, as the runtime rounds.
    const double n = v.number();
    m = static_cast<M>(std::llround(n));
  }
}

[[noreturn]] void throwMemberTypeError(std::string_view cls, std::string_view member, const char* expected,
                                       const Value& got);

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(std::string name) : name_(name), b_(std::move(name)) {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      b_.setFactory([] { return std::static_pointer_cast<Object>(std::make_shared<T>()); });
  }

  // Objects made by name come from f: for a class whose objects need their
  // shared owner to be complete (parts that link back to them).
  ClassBuilder& factory(std::function<ObjectPtr()> f) {
    b_.setFactory(std::move(f));
    return *this;
  }

  ClassBuilder& inherits(const ClassInfo& parent) {
    b_.inherit(parent);
    return *this;
  }

  template <class M>
  ClassBuilder& member(std::string name, M T::*field, unsigned flags = kNoFlags) {
    using Traits = MemberTraits<std::remove_cv_t<M>>;
    MemberInfo m;
    m.get = [field](const Object& o) { return Traits::get(static_cast<const T&>(o).*field); };
    m.view = [field](const Object& o) { return Traits::view(static_cast<const T&>(o).*field); };
    m.set = [field, cls = name_, nm = name](Object& o, const Value& v) {
      if (!Traits::accepts(v)) throwMemberTypeError(cls, nm, Traits::kExpected, v);
      Traits::set(static_cast<T&>(o).*field, v);
    };
    m.name = std::move(name);
    m.secret = (flags & kSecret) != 0;
    b_.addMember(std::move(m));
    return *this;
  }

  // A second name under which an earlier member is found; the member is
  // listed (dumps, copies) only under its own name.
  ClassBuilder& alias(std::string name, std::string_view existing) {
    b_.addAlias(std::move(name), existing);
    return *this;
  }

  // A member with its own getter and setter (no setter: read-only). The
  // setter may throw EvalError for a value it does not take.
  ClassBuilder& property(std::string name, std::function<Value(const T&)> get,
                         std::function<void(T&, const Value&)> set = {}, unsigned flags = kNoFlags) {
    MemberInfo m;
    m.name = std::move(name);
    m.get = [get = std::move(get)](const Object& o) { return get(static_cast<const T&>(o)); };
    if (set) m.set = [set = std::move(set)](Object& o, const Value& v) { set(static_cast<T&>(o), v); };
    m.secret = (flags & kSecret) != 0;
    b_.addMember(std::move(m));
    return *this;
  }

  ClassBuilder& method(std::string name, Value (T::*fn)(CallArgs&), std::vector<Parameter> params = {}) {
    return add(
        std::move(name), [fn](Object& o, CallArgs& a) { return (static_cast<T&>(o).*fn)(a); },
        std::move(params));
  }

  ClassBuilder& method(std::string name, std::function<Value(T&, CallArgs&)> fn,
                       std::vector<Parameter> params = {}) {
    return add(
        std::move(name), [fn = std::move(fn)](Object& o, CallArgs& a) { return fn(static_cast<T&>(o), a); },
        std::move(params));
  }

  ClassInfo build() { return b_.take(); }

 private:
  ClassBuilder& add(std::string name, std::function<Value(Object&, CallArgs&)> fn,
                    std::vector<Parameter> params) {
    b_.addMethod(MethodInfo{std::move(name), std::move(fn), std::move(params)});
    return *this;
  }
  std::string name_;
  ClassInfoBuilder b_;
};

// Binds fn as method name of class T from another area's registration (see
// ClassInfo::extend).
template <class T>
bool extendClass(std::string name, std::function<Value(T&, CallArgs&)> fn,
                 std::vector<Parameter> params = {}) {
  return T::staticClassInfo().extend(MethodInfo{
      std::move(name), [fn = std::move(fn)](Object& o, CallArgs& a) { return fn(static_cast<T&>(o), a); },
      std::move(params)});
}

}  // namespace orv::platform
