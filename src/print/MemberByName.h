#pragma once
// Members of the order, its sides and its records, read by name (any case)
// by the print code, which links none of those classes. The member is read;
// no method is ever called.
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::print {

// NIL when there is no object or it has no such member. With `who` set, a
// member the object lacks is logged as "<who>: <class> has no member "<name>"".
platform::Value memberByName(const platform::Value& object, std::string_view name, std::string_view who = {});

bool hasMemberNamed(const platform::Value& object, std::string_view name);

// The member as a text, number or logical; a missing member, or one of
// another type, gives "", 0 or false.
std::string memberText(const platform::Value& object, std::string_view name, std::string_view who = {});
double memberNumber(const platform::Value& object, std::string_view name, std::string_view who = {});
bool memberFlag(const platform::Value& object, std::string_view name, std::string_view who = {});

}  // namespace orv::print
