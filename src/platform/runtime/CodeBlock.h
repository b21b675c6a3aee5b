#pragma once
// A code block: a piece of code held in a Value and run later with arguments.
// Blocks come from the evaluator ("{|a, b| a + b}") or from C++ (native()).
#include <functional>
#include <string>

#include "platform/runtime/CallArgs.h"
#include "platform/runtime/EvalError.h"
#include "platform/runtime/Value.h"

namespace orv::platform {

class CodeBlock {
 public:
  using Native = std::function<Value(CallArgs&)>;

  virtual ~CodeBlock() = default;

  // Runs the block. Throws EvalError; use callBlock() outside the runtime.
  virtual Value call(CallArgs& args) const = 0;
  // The source text ("{|a| a + 1}"), or a description of a native block.
  virtual std::string text() const = 0;

  static BlockPtr native(Native fn, std::string text = "{|| <native> }");
};

// Runs the block held in block with args; an error (or a value that is no
// block) comes back as the result's error text, never as an exception.
EvalResult callBlock(const Value& block, ArgList& args);
EvalResult callBlock(const Value& block, std::initializer_list<Value> args = {});

}  // namespace orv::platform
