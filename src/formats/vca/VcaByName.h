#pragma once
// Records of areas that link this library (production, disposition and plan
// data) are read by member name, so the record model never links them back.
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::formats::vca {

class ByName {
 public:
  explicit ByName(platform::Value object) : object_(std::move(object)) {}

  bool isObject() const { return object_.isObject(); }
  bool has(std::string_view name) const;
  // The member's value; NIL when there is no object or no such member.
  platform::Value get(std::string_view name) const;
  // Texts, numbers and logicals of other types read as "", 0 and false.
  std::string text(std::string_view name) const;
  double number(std::string_view name) const;
  bool logical(std::string_view name) const;
  // Element i (0-based) of an array member; 0 when missing or no number.
  double numberAt(std::string_view name, std::size_t i) const;
  ByName member(std::string_view name) const { return ByName(get(name)); }
  // A method of the object called with one text; "" when it has none.
  std::string call(std::string_view method, std::string_view argument) const;

 private:
  platform::Value object_;
};

}  // namespace orv::formats::vca
