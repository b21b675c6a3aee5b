#pragma once
// Names an expression does not know by itself: the fields of the current
// record (the DBF engine is a resolver), bound once when the expression is
// compiled and read on every evaluation by slot number, so evaluating an
// index key per record costs no name lookup.
#include <string_view>

#include "platform/runtime/EvalError.h"
#include "platform/runtime/Value.h"

namespace orv::platform {

// What is known of a value before it is computed: its type letter (0 when
// not known) and, for a number, the width and decimals STR() without a
// width shows it with (width 0 when not known). Clipper keeps them with
// every number: a numeric field its own, the result of arithmetic ten
// digits with the decimals of the operands.
struct ValueShape {
  char type = 0;
  int width = 0;
  int decimals = 0;
  bool fixed = false;  // a field's width: no wider text for a larger number
  // A number whose width and decimals come with its value (VAL() of a
  // text, ABS() of a whole number): width 0 until it is evaluated.
  bool varies = false;
  bool knownNumber() const { return type == 'N' && width > 0; }
  bool operator==(const ValueShape&) const = default;
};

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

  // At compile time: what the value in a slot will be (a field's type,
  // width and decimals).
  virtual ValueShape shape(int slot) const;

  // Functions of the current record (DELETED()): at compile time the
  // number of one this resolver answers, name in upper case, or -1; at
  // evaluation time its value, called without arguments.
  virtual int bindFunction(std::string_view name);
  virtual Value callFunction(int function);
};

inline void NameResolver::set(int, const Value&) { throw EvalError("this field cannot be assigned"); }
inline ValueShape NameResolver::shape(int) const { return {}; }
inline int NameResolver::bindFunction(std::string_view) { return -1; }
inline Value NameResolver::callFunction(int) { throw EvalError("no record function here"); }

}  // namespace orv::platform
