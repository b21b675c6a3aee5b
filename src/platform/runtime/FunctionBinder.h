#pragma once
// Typed binding of C++ functions to names (FunctionRegistry::bind).
//
// The conversion of each argument follows the C++ parameter type, so a
// registration names the parameters in order and nothing else:
//
//   r.bind("UNZIPFILE", &UNZIPFILE,
//          {"cArchive", {"cTarget", ".\\"}, {"lFullNames", false}, {"lRestore", false}});
//
// Parameter types and what the argument becomes:
//   Value, const Value&        the argument as it is
//   bool, double, std::string, std::string_view, const std::string&, Date
//                              its logical, number, text or date; another
//                              type reads as false, 0, "" or the empty date,
//                              or is an error when the parameter is strict()
//   int, long, std::size_t ... the number through toWholeNumber: NaN is an
//                              error, anything larger than kMaxWholeNumber is
//                              taken as that; within(lo, hi) makes numbers
//                              outside an error (widths, levels)
//   a class made from a text   made from the argument's text
//   std::optional<T>           T when the argument has T's type, else none
//   const Array&               the array, or an empty one
//   std::vector<T>             the array's elements converted to T
//   Array&                     the caller's array, changed in place; when the
//                              argument holds none, a new one that goes back
//                              to the caller's variable
//   T& (T not Array)           in and out: the argument converted to T goes
//                              in; what the function leaves there goes back
//                              to the caller's variable when passed by
//                              reference (@var) and different
//   T*                         out only: starts as T{}, goes back as T& does
// A missing or NIL argument reads as the declared default first.
//
// Results: void gives NIL; bool, numbers, texts, dates and Values as they
// are; Array, std::vector and std::pair become (nested) arrays.
//
// The number of names must match the function's parameters (checked when
// compiled). Glue that the signature cannot say (an options struct, an
// ignored argument) goes into a small typed lambda beside the names.
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Date.h"
#include "platform/Number.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/EvalError.h"
#include "platform/runtime/Value.h"

namespace orv::platform {

// One parameter of a bound function: its name (for error texts), its default
// and how strictly its argument is read.
class Param {
 public:
  Param(const char* name) : name_(name) {}
  Param(std::string name) : name_(std::move(name)) {}
  Param(const char* name, Value defaultValue) : name_(name), default_(std::move(defaultValue)) {}

  // An argument of another type than the parameter's is an error, not the
  // neutral value.
  Param& strict() {
    strict_ = true;
    return *this;
  }
  // An integer outside [lo, hi] is an error (a width a field cannot hold).
  Param& within(long long lo, long long hi) {
    lo_ = lo;
    hi_ = hi;
    bounded_ = true;
    return *this;
  }

  const std::string& name() const { return name_; }
  const Value& defaultValue() const { return default_; }
  bool isStrict() const { return strict_; }
  bool isBounded() const { return bounded_; }
  long long lo() const { return lo_; }
  long long hi() const { return hi_; }

 private:
  std::string name_;
  Value default_;
  bool strict_ = false;
  bool bounded_ = false;
  long long lo_ = 0;
  long long hi_ = 0;
};

namespace binder {

// What a conversion needs to know of the call: the arguments, the function's
// name and the parameter (for error texts and rules).
struct Site {
  CallArgs& args;
  const std::string& function;
  std::size_t index;
  const Param& param;

  const Value& arg() const { return args[index]; }
  [[noreturn]] void fail(const std::string& what) const {
    throw EvalError(function + ": " + param.name() + " " + what);
  }
  [[noreturn]] void wrongType(const char* expected) const {
    fail(std::string("must be ") + expected + ", not of type " + arg().typeLetter());
  }
};

// Reading a value as a C++ type (the inner types of optional and vector too).
// have(): whether v holds the type; read(): the value (neutral when not).
template <class T, class = void>
struct Scalar;

template <>
struct Scalar<bool> {
  static constexpr const char* kName = "logical";
  static bool have(const Value& v) { return v.isLogical(); }
  static bool read(const Value& v, const Site&) { return v.logical(); }
};

template <class T>
struct Scalar<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr const char* kName = "a number";
  static bool have(const Value& v) { return v.isNumber(); }
  static T read(const Value& v, const Site&) { return static_cast<T>(v.number()); }
};

template <class T>
struct Scalar<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* kName = "a number";
  static bool have(const Value& v) { return v.isNumber(); }
  static T read(const Value& v, const Site& s) {
    constexpr long long typeLo =
        std::is_signed_v<T> ? static_cast<long long>(std::numeric_limits<T>::lowest()) : 0;
    constexpr long long typeHi = static_cast<long long>(
        std::min<unsigned long long>(std::numeric_limits<T>::max(), std::numeric_limits<long long>::max()));
    const long long lo = std::max(typeLo, -kMaxWholeNumber);
    const long long hi = std::min(typeHi, kMaxWholeNumber);
    const double n = v.number();
    const std::optional<long long> whole = toWholeNumber(n, lo, hi);
    if (!whole) s.fail("is not a number (NaN)");
    if (s.param.isBounded() && !(n >= s.param.lo() && n <= s.param.hi()))
      s.fail("must be from " + std::to_string(s.param.lo()) + " to " + std::to_string(s.param.hi()) +
             ", not " + numberForMessage(n));
    return static_cast<T>(*whole);
  }
};

template <>
struct Scalar<std::string> {
  static constexpr const char* kName = "text";
  static bool have(const Value& v) { return v.isText(); }
  static const std::string& read(const Value& v, const Site&) { return v.text(); }
};

template <>
struct Scalar<std::string_view> : Scalar<std::string> {};

// Any other class made from a text (a name parsed once, say).
template <class T>
struct Scalar<T, std::enable_if_t<std::is_class_v<T> && std::is_constructible_v<T, std::string_view> &&
                                  !std::is_same_v<T, std::string> && !std::is_same_v<T, std::string_view> &&
                                  !std::is_same_v<T, Value>>> {
  static constexpr const char* kName = "text";
  static bool have(const Value& v) { return v.isText(); }
  static T read(const Value& v, const Site&) { return T(std::string_view(v.text())); }
};

template <>
struct Scalar<Date> {
  static constexpr const char* kName = "a date";
  static bool have(const Value& v) { return v.isDate(); }
  static Date read(const Value& v, const Site&) { return v.date(); }
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// A value of type T (no reference) from the argument.
template <class T>
T read(const Site& s) {
  const Value& v = s.arg();
  if constexpr (std::is_same_v<T, Value>) {
    return v;
  } else if constexpr (IsOptional<T>::value) {
    using U = typename T::value_type;
    if (v.isNil()) return std::nullopt;
    if (!Scalar<U>::have(v)) {
      if (s.param.isStrict()) s.wrongType(Scalar<U>::kName);
      return std::nullopt;
    }
    return T(Scalar<U>::read(v, s));
  } else if constexpr (std::is_same_v<T, Array>) {
    if (!v.isArray()) {
      if (s.param.isStrict()) s.wrongType("an array");
      return Array();
    }
    return *v.array();
  } else if constexpr (IsVector<T>::value) {
    using U = typename T::value_type;
    T out;
    if (!v.isArray()) {
      if (s.param.isStrict()) s.wrongType("an array");
      return out;
    }
    out.reserve(v.array()->size());
    for (const Value& e : *v.array()) out.push_back(U(Scalar<U>::read(e, s)));
    return out;
  } else {
    if (s.param.isStrict() && !Scalar<T>::have(v)) s.wrongType(Scalar<T>::kName);
    return T(Scalar<T>::read(v, s));
  }
}

// A C++ result as a Value.
template <class T>
Value toValueOf(const T& r) {
  if constexpr (std::is_same_v<T, Value>) {
    return r;
  } else if constexpr (std::is_same_v<T, Array>) {
    return Value::newArray(r);
  } else if constexpr (IsVector<T>::value) {
    Array a;
    a.reserve(r.size());
    for (const auto& e : r) a.push_back(toValueOf(e));
    return Value::newArray(std::move(a));
  } else if constexpr (IsOptional<T>::value) {
    return r ? toValueOf(*r) : Value();
  } else if constexpr (requires { r.first, r.second; }) {
    return Value::newArray({toValueOf(r.first), toValueOf(r.second)});
  } else {
    return Value(r);
  }
}

template <class T>
inline constexpr bool kIsText = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>;

// How one parameter is held during the call, passed, and written back.
// By value or const reference: read once; texts, Values and arrays are not copied.
template <class P, class = void>
struct Slot {
  using T = std::remove_cvref_t<P>;
  static constexpr bool kByPointer = kIsText<T> || std::is_same_v<T, Value> || std::is_same_v<T, Array>;
  using Stored =
      std::conditional_t<kIsText<T>, const std::string*, std::conditional_t<kByPointer, const T*, T>>;
  static Stored in(const Site& s) {
    const Value& v = s.arg();
    if constexpr (std::is_same_v<T, Value>) {
      return &v;
    } else if constexpr (kIsText<T>) {
      if (s.param.isStrict() && !v.isText()) s.wrongType("text");
      return &v.text();
    } else if constexpr (std::is_same_v<T, Array>) {
      static const Array kEmpty;
      if (v.isArray()) return v.array().get();
      if (s.param.isStrict()) s.wrongType("an array");
      return &kEmpty;
    } else {
      return read<T>(s);
    }
  }
  static decltype(auto) pass(Stored& st) {
    if constexpr (kByPointer)
      return (*st);
    else
      return (st);
  }
  static void out(const Site&, Stored&) {}
};

// The caller's array, changed in place.
template <>
struct Slot<Array&> {
  using Stored = Value;
  static Stored in(const Site& s) {
    const Value& v = s.arg();
    if (v.isArray()) return v;
    if (s.param.isStrict()) s.wrongType("an array");
    return Value::newArray();
  }
  static Array& pass(Stored& st) { return *st.array(); }
  static void out(const Site& s, Stored& st) {
    Value* slot = s.args.ref(s.index);
    if (slot && !slot->identical(st)) *slot = st;
  }
};

// Into the caller's variable, when it was passed by reference and the value changed.
template <class T>
void writeBack(const Site& s, const T& value) {
  Value* slot = s.args.ref(s.index);
  if (!slot) return;
  Value v = toValueOf(value);
  if (!slot->identical(v)) *slot = std::move(v);
}

// In and out.
template <class T>
struct Slot<T&, std::enable_if_t<!std::is_const_v<T> && !std::is_same_v<T, Array>>> {
  using Stored = T;
  static Stored in(const Site& s) { return read<T>(s); }
  static T& pass(Stored& st) { return st; }
  static void out(const Site& s, Stored& st) { writeBack(s, st); }
};

// Out only.
template <class T>
struct Slot<T*, std::enable_if_t<!std::is_const_v<T>>> {
  using Stored = T;
  static Stored in(const Site&) { return T{}; }
  static T* pass(Stored& st) { return &st; }
  static void out(const Site& s, Stored& st) { writeBack(s, st); }
};

template <class F>
struct Signature;
template <class R, class... A>
struct Signature<R (*)(A...)> {
  using Result = R;
  using Args = std::tuple<A...>;
  static constexpr std::size_t kArity = sizeof...(A);
};
template <class R, class... A>
struct Signature<R (*)(A...) noexcept> : Signature<R (*)(A...)> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R (*)(A...)> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (*)(A...)> {};

// A function pointer, or a lambda without auto parameters.
template <class F>
struct SignatureOf : Signature<decltype(&F::operator())> {};
template <class R, class... A>
struct SignatureOf<R (*)(A...)> : Signature<R (*)(A...)> {};
template <class R, class... A>
struct SignatureOf<R (*)(A...) noexcept> : Signature<R (*)(A...)> {};

template <class F, std::size_t N>
std::function<Value(CallArgs&)> makeNative(std::string name, F f, std::array<Param, N> params) {
  using Sig = SignatureOf<F>;
  using Args = typename Sig::Args;
  static_assert(N == Sig::kArity, "name every parameter of a bound function, in order");
  return [name = std::move(name), f, params = std::move(params)](CallArgs& a) -> Value {
    constexpr auto seq = std::make_index_sequence<N>{};
    auto stored = [&]<std::size_t... I>(std::index_sequence<I...>) {
      // Braces: read left to right, so the first wrong argument is the one reported.
      return std::tuple<typename Slot<std::tuple_element_t<I, Args>>::Stored...>{
          Slot<std::tuple_element_t<I, Args>>::in(Site{a, name, I, params[I]})...};
    }
    (seq);
    auto call = [&]<std::size_t... I>(std::index_sequence<I...>)->decltype(auto) {
      return f(Slot<std::tuple_element_t<I, Args>>::pass(std::get<I>(stored))...);
    };
    auto writeBackAll = [&]<std::size_t... I>(std::index_sequence<I...>) {
      (Slot<std::tuple_element_t<I, Args>>::out(Site{a, name, I, params[I]}, std::get<I>(stored)), ...);
    };
    if constexpr (std::is_void_v<typename Sig::Result>) {
      call(seq);
      writeBackAll(seq);
      return Value();
    } else {
      Value r = toValueOf<std::remove_cvref_t<typename Sig::Result>>(call(seq));
      writeBackAll(seq);
      return r;
    }
  };
}

template <std::size_t N, std::size_t... I>
std::array<Param, N> toArray(const Param (&p)[N], std::index_sequence<I...>) {
  return {p[I]...};
}

}  // namespace binder

// A C++ result as the binder returns it (for glue that returns one of
// several shapes).
template <class T>
Value valueOf(const T& result) {
  return binder::toValueOf(result);
}

}  // namespace orv::platform
