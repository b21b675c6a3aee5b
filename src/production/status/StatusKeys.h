#pragma once
// Order keys and field settings of the status writers.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::production {

// An answer's field of blanks says nothing: it is no key and leaves the
// stored value.
inline bool filled(std::string_view text) { return !platform::allTrimView(text).empty(); }

// The key under which the SQL order tables keep an order: the number
// without surrounding blanks, right-aligned in 20. None for an empty number
// or a longer one, which no row can hold.
inline std::optional<std::string> sqlOrderKey(std::string_view number) {
  const std::string t = platform::allTrim(number);
  if (t.empty() || t.size() > 20) return std::nullopt;
  return platform::padL(t, 20);
}

// Sets fields by name straight through the class table (the objects are set
// up before they are shared); a name that is no settable field is logged.
inline void setFieldsByName(platform::Object& object,
                            const std::vector<std::pair<std::string, platform::Value>>& pairs,
                            std::string_view who) {
  for (const auto& [name, value] : pairs) {
    const platform::MemberInfo* m = object.classInfo().findMember(name);
    try {
      if (!m || !m->set) throw platform::EvalError("no field to set");
      m->set(object, value);
    } catch (const platform::EvalError& e) {
      platform::runtimeLog(std::string(who) + ": field " + name + " not set: " + e.what());
    }
  }
}

}  // namespace orv::production
