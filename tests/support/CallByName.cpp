/*
 * Turns a table of named calls into registry calls and compares each result as text. runNamedCalls
 * builds the arguments, makes the call and, unless the row brings its own `after`, passes the
 * result to shown, which calls itself for the elements of arrays.
 */
#include "support/CallByName.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"

namespace orv::test {

std::string shown(const platform::Value& v) {
  using platform::ValueType;
  switch (v.type()) {
    case ValueType::Nil:
      return "NIL";
    case ValueType::Logical:
      return v.logical() ? ".T." : ".F.";
    case ValueType::Number:
      return platform::allTrim(platform::numberToText(v.number()));
    case ValueType::Text:
      return v.text();
    case ValueType::Date:
      return v.date().dtos();
    case ValueType::Array: {
      std::string out = "{";
      for (const platform::Value& e : *v.array()) out += (out.size() > 1 ? "," : "") + shown(e);
      return out + "}";
    }
    case ValueType::Object:
      return "O:" + v.object()->className();
    case ValueType::Block:
      return "B";
  }
  return "?";
}

void runNamedCalls(const platform::FunctionRegistry& registry, std::vector<NamedCall> calls) {
  for (NamedCall& c : calls) {
    SCOPED_TRACE(c.name);
    // Each value has its own allocation, so the references handed to args stay valid while the
    // vector grows.
    std::vector<std::unique_ptr<platform::Value>> slots;
    platform::ArgList args;
    for (const CallArg& a : c.args) {
      slots.push_back(std::make_unique<platform::Value>(a.value));
      if (a.byRef)
        args.ref(*slots.back());
      else
        args.add(a.value);
    }
    platform::EvalResult r = registry.call(c.name, args);
    if (!r.ok()) {
      ADD_FAILURE() << c.name << ": " << r.error;
      continue;
    }
    std::vector<platform::Value> after;
    // By-value arguments are included too, so positions in `after` match those in the row's args.
    for (const auto& s : slots) after.push_back(*s);
    EXPECT_EQ(c.after ? c.after(r.value, after) : shown(r.value), c.expected) << c.name;
  }
}

}  // namespace orv::test
