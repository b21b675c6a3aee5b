#pragma once
// Names an expression does not know by itself: the fields of the current
// record (the DBF engine is a resolver), bound once when the expression is
// compiled and read on every evaluation by slot number, so evaluating an
// index key per record costs no name lookup.
#include <string_view>

#include "platform/EvalError.h"
#include "platform/Value.h"

namespace orv::platform {

class NameResolver {
 public:
  virtual ~NameResolver() = default;

  // At compile time: the slot of a name this resolver provides, or -1. name
  // and alias come in upper case; alias is empty for a plain name and holds
  // the part before "->" otherwise ("ORDHEAD->CUST", "FIELD->CUST").
  virtual int bind(std::string_view alias, std::string_view name) = 0;

  // At evaluation time: the value in a slot bind() gave out. May throw
  // EvalError (no current record ...).
  virtual Value get(int slot) = 0;

  // Assignment to a bound name; throws EvalError when not possible.
  virtual void set(int slot, const Value& value);
};

inline void NameResolver::set(int, const Value&) { throw EvalError("this field cannot be assigned"); }

}  // namespace orv::platform
