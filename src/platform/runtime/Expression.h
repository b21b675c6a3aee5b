#pragma once
// Expressions as settings store them (menu entries of "SHELL.INI", filter
// expressions, index keys, code blocks), compiled once and evaluated often.
//
//   Expression key = Expression::compile("UPPER(CUST)+STR(SPH,6,2)", &table);
//   if (!key.ok()) report(key.error());        // "position N: what was expected, found what"
//   EvalResult r = key.evaluate();             // r.ok() ? r.value : r.error
//
// The language: literals (numbers, "text", 'text', [text], .T. .F. .Y. .N.,
// NIL, arrays {a, b}, code blocks {|a, b| expr, expr}); names; function calls
// F(a, , @var) (functions of the registry, without regard to case; "@" passes a
// variable by reference, an empty argument is NIL); obj:member, obj:method(...);
// a[i]; operators by precedence, highest first:
//   unary + -;  ** ^;  * / %;  + -;  = == != <> # < <= > >= $;  .NOT. !;
//   .AND.;  .OR.;  := (right to left);  "," (a list: the value of the last).
// "=" compares texts by the runtime's plain rule (the left text begins with the
// right one; an empty right text matches); "==" compares exactly. "+" joins
// texts and adds days to dates; "-" joins texts with the left text's trailing
// blanks moved to the end, and gives the days between two dates. IIF(c, a, b)
// evaluates only the branch it takes. .AND. and .OR. stop as soon as the result
// is known.
//
// Names, when compiled: a code block's parameter; else a name the resolver
// binds (a field of the current record); else a program-wide variable
// (ProgramVariables), looked up when evaluated: a missing one reads as NIL and
// ":=" creates it. "M->name" is always the variable. A method call or member
// access on NIL does nothing, gives NIL and is logged (runtimeLog).
//
// An Expression is immutable once compiled; copies share the compiled form, and
// several threads may evaluate it at once when the resolver allows.
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/EvalError.h"
#include "platform/runtime/NameResolver.h"
#include "platform/runtime/Value.h"

namespace orv::platform {

namespace expr {
struct Program;
}

class Expression {
 public:
  Expression();  // not compiled: ok() is false

  // Compiles text. Functions are looked up in functions() now: an unknown
  // function is a compile error. names (may be null) binds field names; it
  // must outlive the Expression and every code block made by it.
  static Expression compile(std::string_view text, NameResolver* names = nullptr);

  bool ok() const noexcept { return program_ != nullptr; }
  // Why compile() failed: "position N: what was expected, found what".
  const std::string& error() const noexcept { return error_; }
  const std::string& text() const noexcept;
  // What the value will be, as far as known from the fields and literals
  // the expression is made of; a number's width may come only with its
  // value (varies: see evaluate with a shape).
  ValueShape shape() const noexcept;

  // Evaluates the compiled expression; errors (also those of functions and
  // methods it calls) come back in the result, never as an exception.
  EvalResult evaluate() const;
  // The same for use inside the runtime (a native function evaluating a
  // setting): throws EvalError.
  Value evaluateOrThrow() const;

  // Evaluation against another resolver that gives out the same slots as the
  // one compile() saw (another record of a table with the same fields; a
  // resolver made on the stack for one evaluation). Code blocks the
  // expression creates keep to the resolver given to compile().
  EvalResult evaluate(NameResolver& record) const;
  Value evaluateOrThrow(NameResolver& record) const;
  // The same, with the value's shape: for a number the width and decimals
  // Clipper gives this value (an index key's size on the blank record).
  EvalResult evaluate(NameResolver& record, ValueShape* shape) const;

  // Compiles and evaluates in one step (a menu entry run once).
  static EvalResult run(std::string_view text, NameResolver* names = nullptr);

 private:
  std::shared_ptr<const expr::Program> program_;
  std::string error_;
};

}  // namespace orv::platform
