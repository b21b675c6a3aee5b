#pragma once
// The error of a runtime evaluation (unknown method, wrong argument type ...).
//
// Thrown only inside the runtime: by the evaluator, by the throwing calls of
// CodeBlock and FunctionDef, and by native functions and methods that reject
// their arguments. Every public entry point that settings reach (evaluating an
// Expression, FunctionRegistry::call, callBlock, callMethod) catches it and
// returns the text in an EvalResult instead.
#include <stdexcept>
#include <string>

#include "platform/runtime/Value.h"

namespace orv::platform {

class EvalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The outcome of an evaluation that may fail: the value, or the error text.
struct EvalResult {
  Value value;
  std::string error;  // empty on success

  bool ok() const noexcept { return error.empty(); }
};

}  // namespace orv::platform
