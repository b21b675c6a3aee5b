#pragma once
// The arguments of one call of a function, method or code block.
//
// Arguments are positional. An argument can be passed by reference: it is then
// the caller's own slot (a variable), and the callee may change it with
// assign(). A missing argument, or one that is NIL, reads as the parameter's
// default when the callee declared one (Parameter), else as NIL.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace orv::platform {

// One declared parameter: its name (for error texts) and its default.
struct Parameter {
  std::string name;
  Value defaultValue;
};

class CallArgs {
 public:
  static constexpr std::size_t kMaxArgs = 64;

  // slots[i] points to argument i; bit i of byRef marks the caller's own slot.
  CallArgs(Value* const* slots, std::size_t count, std::uint64_t byRef) noexcept
      : slots_(slots), count_(count), byRef_(byRef) {}

  std::size_t count() const noexcept { return count_; }

  // Argument i, or the default of parameter i when it is missing or NIL.
  const Value& operator[](std::size_t i) const noexcept;

  // True when argument i was passed by reference.
  bool isByRef(std::size_t i) const noexcept { return i < count_ && ((byRef_ >> i) & 1u); }
  // The caller's slot of a by-reference argument, else null.
  Value* ref(std::size_t i) const noexcept { return isByRef(i) ? slots_[i] : nullptr; }
  // Stores v in the caller's slot; false (and nothing changes) when argument i
  // was not passed by reference.
  bool assign(std::size_t i, Value v) const;

  // Declared parameters of the callee (set by the registries before a call).
  void setParameters(const std::vector<Parameter>* params) noexcept { params_ = params; }
  // Name of parameter i for error texts ("argument 2" when undeclared).
  std::string parameterName(std::size_t i) const;

 private:
  Value* const* slots_;
  std::size_t count_;
  std::uint64_t byRef_;
  const std::vector<Parameter>* params_ = nullptr;
};

// Builds the arguments for a call from C++:
//   ArgList args;  args.add(table).add(sortKeys).ref(permutation);
//   functions().call("ASORTALL", args);
// A by-reference slot must outlive the call.
class ArgList {
 public:
  ArgList() = default;
  ArgList(std::initializer_list<Value> values);
  ArgList(const ArgList&) = delete;
  ArgList& operator=(const ArgList&) = delete;

  ArgList& add(Value v);
  ArgList& ref(Value& slot);

  std::size_t size() const noexcept { return slots_.size(); }
  CallArgs view();

 private:
  std::vector<std::unique_ptr<Value>> own_;
  std::vector<Value*> slots_;
  std::uint64_t byRef_ = 0;
};

}  // namespace orv::platform
