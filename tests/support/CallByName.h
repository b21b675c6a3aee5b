#pragma once
// Calls of registered functions by name for the per-area tables: arguments in
// their documented order, some by reference, and a compact text of any value
// to compare with.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Value.h"

namespace orv::test {

// One argument; byRef() passes it as the caller's variable (@var).
struct CallArg {
  CallArg(platform::Value v) : value(std::move(v)) {}
  template <class T>
  CallArg(T v) : value(platform::Value(std::move(v))) {}
  platform::Value value;
  bool byRef = false;
};
inline CallArg byRef(platform::Value v) {
  CallArg a(std::move(v));
  a.byRef = true;
  return a;
}

// "NIL", ".T.", "12.5", the text, "yyyymmdd", "{a,b}", "O:ClassName".
std::string shown(const platform::Value& v);

// One row of a table: the call and the text expected of its result, or of
// what `after` shows once the call is made (files written, variables passed
// by reference: `after` gets the arguments as they are after the call).
struct NamedCall {
  const char* name;
  std::vector<CallArg> args;
  std::string expected;
  std::function<std::string(const platform::Value& result, const std::vector<platform::Value>& args)> after =
      {};
};

// Runs each call and reports every difference with the function's name.
void runNamedCalls(const platform::FunctionRegistry& registry, std::vector<NamedCall> calls);

}  // namespace orv::test
