#include "ui/Actions.h"

#include <iostream>
#include <string>

#if __has_include("platform/Expression.h")
#include "platform/CodeBlock.h"
#include "platform/Expression.h"
#include "platform/RuntimeLog.h"
#define ORV_HAS_EVALUATOR 1
#endif

namespace orv::ui {

#ifdef ORV_HAS_EVALUATOR

void logLine(std::string_view line) { platform::runtimeLog(line); }

Action compileAction(std::string_view text, std::string_view where) {
  const std::string block = "{||  " + std::string(text) + " }";
  platform::EvalResult compiled = platform::Expression::run(block);
  if (!compiled.ok() || !compiled.value.isBlock()) {
    logLine(std::string(where) + ": the action \"" + std::string(text) + "\" does not compile: " + compiled.error);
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
    logLine(std::string(where) + ": \"" + std::string(text) + "\" gives no list: " + r.error);
    return {};
  }
  std::vector<int> numbers;
  for (const platform::Value& v : *r.value.array()) numbers.push_back(static_cast<int>(v.number()));
  return numbers;
}

#else

// Built without the runtime's evaluator: every expression is rejected.
void logLine(std::string_view line) { std::cerr << line << '\n'; }

Action compileAction(std::string_view text, std::string_view where) {
  logLine(std::string(where) + ": no evaluator for \"" + std::string(text) + "\"");
  return {};
}

std::vector<int> evaluateNumbers(std::string_view, std::string_view) { return {}; }

#endif

}  // namespace orv::ui
