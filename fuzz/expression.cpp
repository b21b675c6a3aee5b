// The expression compiler and evaluator on hostile text, with a record of
// fields bound by name; a code block that comes out is called as well.
#include "platform/runtime/Expression.h"

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/runtime/CodeBlock.h"
#include "platform/runtime/ProgramVariables.h"

using namespace orv::platform;

namespace {

// A slot is the index shared by kNames and values_, so both lists must keep the same order and
// length: bind("T", "DATE") gives 2, and get(2) the date 2024-05-01. The comparison is exact, so
// "date" gives -1.
class Record : public NameResolver {
 public:
  int bind(std::string_view alias, std::string_view name) override {
    if (!alias.empty() && alias != "T") return -1;
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
      if (name == kNames[i]) return i;
    return -1;
  }
  // Neither get nor set checks the slot; only an index bind returned, 0 to 4, may come in, not its
  // -1.
  Value get(int slot) override { return values_[static_cast<size_t>(slot)]; }
  void set(int slot, const Value& v) override { values_[static_cast<size_t>(slot)] = v; }

 private:
  static constexpr const char* kNames[] = {"CUST", "SPH", "DATE", "DONE", "MEMO"};
  std::vector<Value> values_{Value("Smith     "), Value(-1.25), Value(Date::fromYmd(2024, 5, 1)), Value(true),
                             Value("line#CRLF#line")};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Declared ahead of the expression and its result, so the variables and the record outlive both.
  // A fresh record per input keeps stored values from reaching the next.
  ScopedProgramVariables vars;
  Record record;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Expression e = Expression::compile(text, &record);
  if (!e.ok()) return 0;
  orv::fuzz::passed();
  EvalResult r = e.evaluate();
  // The arguments are a number, a text and an array, so a block's parameters meet three different
  // types.
  if (r.value.isBlock()) (void)callBlock(r.value, {Value(1), Value("a"), Value::newArray({Value(2)})});
  (void)e.evaluate(record);
  return 0;
}
