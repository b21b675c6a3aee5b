#pragma once
// The program's public functions by name (without regard to case), as settings
// expressions and other code call them: positional arguments with declared
// defaults, some passed by reference (see CallArgs).
//
// Registration: each file that offers functions by name has a small register
// function beside them, which its area's registerXxxFunctions calls, e.g.
//
//   void registerTextUtilFunctions(FunctionRegistry& r) {
//     r.bind("GETDATAFROMFIELD", &GETDATAFROMFIELD, {"cText", "cTag", {"cTagSep", ";"}, {"cEntrySep", "#"}});
//   }
//
// bind() derives the argument conversions from the C++ signature
// (FunctionBinder.h); add() takes a function of the raw arguments, for the
// few that take any number of them. The program calls the area functions at
// start-up; a test calls the ones it needs. (No static registrar objects: in
// a static library the linker drops an object file nothing refers to, and its
// functions would silently be missing.) The runtime's own functions (UPPER,
// STR, ...) are in the registry from the start.
//
// A function reports a wrong argument by throwing EvalError; call() turns that
// (and any other exception) into the result's error text.
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/NoCase.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/EvalError.h"
#include "platform/runtime/FunctionBinder.h"
#include "platform/runtime/Value.h"

namespace orv::platform {

using NativeFunction = std::function<Value(CallArgs&)>;

struct FunctionDef {
  std::string name;
  std::vector<Parameter> params;
  NativeFunction fn;

  // Runs the function (the declared defaults apply). Throws EvalError.
  Value invoke(CallArgs& args) const;
};

using FunctionPtr = std::shared_ptr<const FunctionDef>;

class FunctionRegistry {
 public:
  // Adds (or replaces) a function. Expressions compiled before a replacement
  // keep calling the function they were compiled with.
  void add(std::string name, NativeFunction fn, std::vector<Parameter> params = {});

  // Adds (or replaces) a typed function: its parameters' names and defaults
  // in order, one for each parameter of fn.
  template <class F, std::size_t N>
  void bind(std::string name, F fn, const Param (&params)[N]) {
    std::array<Param, N> list = binder::toArray(params, std::make_index_sequence<N>{});
    std::vector<Parameter> declared;
    declared.reserve(N);
    for (const Param& p : list) declared.push_back(Parameter{p.name(), p.defaultValue()});
    NativeFunction native = binder::makeNative(name, fn, std::move(list));
    add(std::move(name), std::move(native), std::move(declared));
  }
  // A function without parameters.
  template <class F>
  void bind(std::string name, F fn) {
    NativeFunction native = binder::makeNative(name, fn, std::array<Param, 0>{});
    add(std::move(name), std::move(native));
  }
  FunctionPtr find(std::string_view name) const;
  bool exists(std::string_view name) const { return find(name) != nullptr; }

  // Calls the named function; an unknown name or an error inside is the
  // result's error text.
  EvalResult call(std::string_view name, ArgList& args) const;
  EvalResult call(std::string_view name, std::initializer_list<Value> args = {}) const;

 private:
  mutable std::shared_mutex mutex_;
  std::unordered_map<std::string, FunctionPtr, NoCaseHash, NoCaseEqual> functions_;
};

// The program's function registry (the runtime's own functions included).
FunctionRegistry& functions();

}  // namespace orv::platform
