/*
 * Keeps functions by name under a shared mutex but runs them outside it, so a running function may
 * look up or replace others, even itself, without deadlock.
 */
#include "platform/runtime/FunctionRegistry.h"

#include <exception>
#include <mutex>

#include "platform/runtime/RuntimeFunctions.h"

namespace orv::platform {

Value FunctionDef::invoke(CallArgs& args) const {
  // Must come before fn, which reads missing arguments as these defaults.
  args.setParameters(&params);
  return fn(args);
}

void FunctionRegistry::add(std::string name, NativeFunction fn, std::vector<Parameter> params) {
  auto def = std::make_shared<FunctionDef>(FunctionDef{name, std::move(params), std::move(fn)});
  std::unique_lock lock(mutex_);
  // Replacing swaps the pointer only: holders of the old definition keep it alive, and the key
  // keeps its first spelling.
  functions_.insert_or_assign(std::move(name), std::move(def));
}

FunctionPtr FunctionRegistry::find(std::string_view name) const {
  std::shared_lock lock(mutex_);
  auto it = functions_.find(name);
  return it == functions_.end() ? nullptr : it->second;
}

EvalResult FunctionRegistry::call(std::string_view name, ArgList& args) const {
  EvalResult r;
  FunctionPtr f = find(name);
  if (!f) {
    r.error = "unknown function " + std::string(name);
    return r;
  }
  try {
    CallArgs view = args.view();
    r.value = f->invoke(view);
  } catch (const std::exception& e) {
    // The value stays as default-constructed here.
    r.error = e.what();
  }
  return r;
}

EvalResult FunctionRegistry::call(std::string_view name, std::initializer_list<Value> args) const {
  ArgList list(args);
  return call(name, list);
}

FunctionRegistry& functions() {
  static FunctionRegistry* registry = [] {
    // Never deleted, so destructors of static objects can still call functions at exit.
    auto* r = new FunctionRegistry;
    registerRuntimeFunctions(*r);
    return r;
  }();
  return *registry;
}

}  // namespace orv::platform
