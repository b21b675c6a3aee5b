/*
 * Reads object members by name and gives an empty value instead of an error when that fails.
 * memberByName does the reading, and the three typed readers narrow its result without converting
 * it.
 */
#include "print/MemberByName.h"

#include <string>

#include "platform/RuntimeLog.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::print {

bool hasMemberNamed(const platform::Value& object, std::string_view name) {
  return object.isObject() && object.object() && !name.empty() &&
         object.object()->classInfo().findMember(name);
}

platform::Value memberByName(const platform::Value& object, std::string_view name, std::string_view who) {
  // No object or an empty name returns NIL without a log line, even with who set.
  if (!object.isObject() || !object.object() || name.empty()) return {};
  if (!hasMemberNamed(object, name)) {
    if (!who.empty())
      platform::runtimeLog(std::string(who) + ": " + object.object()->className() + " has no member \"" +
                           std::string(name) + "\"");
    return {};
  }
  platform::EvalResult r = platform::getMember(object, name);
  // A member that exists but cannot be read also ends as NIL, and is not logged here.
  return r.ok() ? r.value : platform::Value();
}

std::string memberText(const platform::Value& object, std::string_view name, std::string_view who) {
  const platform::Value v = memberByName(object, name, who);
  return v.isText() ? v.text() : std::string();
}

// A result of 0 may be a stored 0, a missing member or a text such as "5"; hasMemberNamed tells
// whether the member exists.
double memberNumber(const platform::Value& object, std::string_view name, std::string_view who) {
  const platform::Value v = memberByName(object, name, who);
  return v.isNumber() ? v.number() : 0.0;
}

bool memberFlag(const platform::Value& object, std::string_view name, std::string_view who) {
  const platform::Value v = memberByName(object, name, who);
  return v.isLogical() && v.logical();
}

}  // namespace orv::print
