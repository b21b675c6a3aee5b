/*
 * Adapts C++ callables to code blocks and runs a block held in a Value, handing back its value or
 * an error text.
 */
#include "platform/runtime/CodeBlock.h"

#include <exception>

namespace orv::platform {

namespace {

class NativeBlock final : public CodeBlock {
 public:
  NativeBlock(Native fn, std::string text) : fn_(std::move(fn)), text_(std::move(text)) {}
  Value call(CallArgs& args) const override { return fn_(args); }
  std::string text() const override { return text_; }

 private:
  Native fn_;
  std::string text_;
};

}  // namespace

BlockPtr CodeBlock::native(Native fn, std::string text) {
  return std::make_shared<NativeBlock>(std::move(fn), std::move(text));
}

// Checks the type first, since block() is asked for only once a block is known to be there. After
// a throw the assignment never happens, so value keeps its default.
EvalResult callBlock(const Value& block, ArgList& args) {
  EvalResult result;
  if (!block.isBlock()) {
    result.error = std::string("code block expected, found a value of type ") + block.typeLetter();
    return result;
  }
  try {
    CallArgs view = args.view();
    result.value = block.block()->call(view);
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  return result;
}

EvalResult callBlock(const Value& block, std::initializer_list<Value> args) {
  // The overload above takes a non-const reference, hence the named list.
  ArgList list(args);
  return callBlock(block, list);
}

}  // namespace orv::platform
