#include "ui/Actions.h"

#include <string>

#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/CodeBlock.h"
#include "platform/runtime/Expression.h"

namespace orv::ui {

void logLine(std::string_view line) { platform::runtimeLog(line); }

Action compileAction(std::string_view text, std::string_view where) {
  const std::string block = "{||  " + std::string(text) + " }";
  const platform::EvalResult compiled = platform::Expression::run(block);
  if (!compiled.ok() || !compiled.value.isBlock()) {
    logLine(std::string(where) + ": the action \"" + std::string(text) +
            "\" does not compile: " + compiled.error);
    return {};
  }
  return [value = compiled.value, where = std::string(where)] {
    const platform::EvalResult r = platform::callBlock(value);
    if (!r.ok()) logLine(where + ": " + r.error);
  };
}

std::vector<int> evaluateNumbers(std::string_view text, std::string_view where) {
  const platform::EvalResult r = platform::Expression::run(text);
  if (!r.ok() || !r.value.isArray()) {
    logLine(std::string(where) + ": \"" + std::string(text) + "\" gives no list of numbers" +
            (r.ok() ? std::string() : ": " + r.error));
    return {};
  }
  std::vector<int> numbers;
  for (const platform::Value& v : *r.value.array())
    numbers.push_back(static_cast<int>(platform::toWholeNumber(v.number()).value_or(0)));
  return numbers;
}

}  // namespace orv::ui
