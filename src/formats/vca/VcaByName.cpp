/*
 * Reads members of a runtime object by name and turns every miss into a neutral value. The typed
 * readers all go through get, so a missing object, a missing member and a member of the wrong type
 * look alike to the caller; has tells a missing member from an empty one.
 */
#include "formats/vca/VcaByName.h"

#include "platform/runtime/Object.h"

namespace orv::formats::vca {

using platform::Value;

bool ByName::has(std::string_view name) const {
  return object_.isObject() && platform::getMember(object_, name).ok();
}

Value ByName::get(std::string_view name) const {
  if (!object_.isObject()) return {};
  platform::EvalResult r = platform::getMember(object_, name);
  return r.ok() ? std::move(r.value) : Value();
}

std::string ByName::text(std::string_view name) const {
  const Value v = get(name);
  return v.isText() ? v.text() : std::string();
}

double ByName::number(std::string_view name) const { return get(name).number(); }

bool ByName::logical(std::string_view name) const { return get(name).logical(); }

double ByName::numberAt(std::string_view name, std::size_t i) const {
  const Value v = get(name);
  // The array pointer is tested before its size is read; with two elements, i = 2 already gives 0.
  if (!v.isArray() || !v.array() || i >= v.array()->size()) return 0.0;
  return (*v.array())[i].number();
}

std::string ByName::call(std::string_view method, std::string_view argument) const {
  if (!object_.isObject()) return {};
  const platform::EvalResult r = platform::callMethod(object_, method, {Value(std::string(argument))});
  return r.ok() && r.value.isText() ? r.value.text() : std::string();
}

}  // namespace orv::formats::vca
