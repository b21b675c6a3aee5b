/*
 * Turns expression text into a tree of nodes by recursive descent and evaluates that tree.
 * compile() has the text tokenized, then the parser descends through one method per precedence
 * level, loosest first, binding names and functions as it meets them. The finished tree sits in a
 * shared Program. Syntax errors travel as exceptions up to compile(), evaluation errors up to the
 * evaluate() overloads, and both end as text. Without a Program, evaluation reports the stored
 * compile error.
 */
#include "platform/runtime/Expression.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/NoCase.h"
#include "platform/Number.h"
#include "platform/runtime/ExpressionLexer.h"
#include "platform/runtime/ExpressionNodes.h"
#include "platform/runtime/FunctionRegistry.h"

namespace orv::platform {

using namespace expr;

namespace {

// Not derived from std::exception, so compile() needs a catch clause of its own for it.
struct SyntaxError {
  std::string message;
};

// Walks the tokens with the single index i_. Nodes carry a source range as 0-based start and end
// offsets; a token's pos is 1-based, hence the "pos - 1" throughout, while its end is used as it
// is. In "A + 12" the sum gets 0 and 6.
class Parser {
 public:
  Parser(const std::vector<Token>& tokens, NameResolver* names) : t_(tokens), names_(names) {}

  // Whatever list() leaves over is an error: "A B" stops at B with "position 3: an operator or the
  // end of the expression expected".
  NodePtr parseAll() {
    NodePtr n = list(Tok::End);
    if (peek().kind != Tok::End) expected("an operator or the end of the expression");
    return n;
  }

 private:
  // The parameters of one code block whose body is being parsed; name() searches these from the
  // innermost outwards.
  struct Scope {
    std::vector<std::string> params;  // upper case
    bool nested = false;              // a code block is created inside
  };

  // Looking past the end gives the last token again. This needs at least one token, which
  // tokenize() ensures by closing with End.
  const Token& peek(std::size_t ahead = 0) const { return t_[std::min(i_ + ahead, t_.size() - 1)]; }
  // Stays on the last token instead of stepping past it, so End can be read repeatedly.
  const Token& next() { return t_[i_ < t_.size() - 1 ? i_++ : i_]; }
  // Advances without the clamp of next(), so k must not be End; callers ask only for real tokens.
  bool accept(Tok k) {
    if (peek().kind != k) return false;
    ++i_;
    return true;
  }
  // End offset of the token consumed last, which is the right edge of a node just parsed.
  std::size_t prevEnd() const { return i_ > 0 ? t_[i_ - 1].end : 0; }

  [[noreturn]] void errorAt(const Token& at, const std::string& msg) const {
    throw SyntaxError{"position " + std::to_string(at.pos) + ": " + msg};
  }
  // Reports at the token not yet consumed; a name is quoted as written, other tokens by their
  // kind.
  [[noreturn]] void expected(const std::string& what) const {
    const Token& at = peek();
    std::string found = describe(at.kind);
    if (at.kind == Tok::Ident) found = "\"" + at.text + "\"";
    errorAt(at, what + " expected, found " + found);
  }
  void expect(Tok k) {
    if (!accept(k)) expected(describe(k));
  }

  // expr {"," expr}; a single expression stands for itself.
  NodePtr list(Tok closing) {
    const std::size_t b = peek().pos - 1;
    std::vector<NodePtr> items;
    items.push_back(expression());
    while (accept(Tok::Comma)) items.push_back(expression());
    (void)closing;
    // Handing the item back unwrapped keeps "(a)" assignable and keeps the shape of a number in
    // parentheses.
    if (items.size() == 1) return std::move(items[0]);
    return makeSequence(b, prevEnd(), std::move(items));
  }

  // Bounds the parser's own recursion ("((((...").
  static constexpr std::size_t kMaxNesting = 256;
  // Counts one level for as long as the guard lives, also when an exception unwinds the parser. A
  // parenthesis costs three levels, from expression(), notExpr() and unary(): 84 nested pairs
  // reach 255 and pass, one more pair fails.
  struct Nesting {
    explicit Nesting(Parser& p) : p_(p) {
      if (++p_.nesting_ > kMaxNesting) p_.errorAt(p_.peek(), "expression nested too deeply");
    }
    ~Nesting() { --p_.nesting_; }
    Parser& p_;
  };

  NodePtr expression() {
    Nesting guard(*this);
    return assignment();
  }

  // The left side is parsed as an ordinary expression and only then checked, as ":=" shows up
  // after it. The right side recurses, so "a := b := 3" assigns to b first and gives a the result.
  NodePtr assignment() {
    const Token& first = peek();
    NodePtr target = orExpr();
    if (peek().kind != Tok::Assign) return target;
    // Checked before ":=" is consumed, so that the error points at the operator: position 3 in "1
    // := 2".
    if (!target->assignable())
      errorAt(peek(), "\":=\" needs a variable, field, member or array element on its left");
    next();
    // Through the nesting guard: a long chain "a := b := c ..." recurses here.
    NodePtr value = expression();
    return makeAssign(first.pos - 1, prevEnd(), std::move(target), std::move(value));
  }

  // Left-associative: each further .OR. wraps the tree built so far as its left operand. andExpr()
  // works the same way one level tighter.
  NodePtr orExpr() {
    const std::size_t b = peek().pos - 1;
    NodePtr l = andExpr();
    while (accept(Tok::Or)) l = makeOr(b, prevEnd(), std::move(l), andExpr());
    return l;
  }

  NodePtr andExpr() {
    const std::size_t b = peek().pos - 1;
    NodePtr l = notExpr();
    while (accept(Tok::And)) l = makeAnd(b, prevEnd(), std::move(l), notExpr());
    return l;
  }

  // Sits above relation(), so ".NOT. a = b" negates the whole comparison. It needs its own guard
  // because a chain of .NOT. recurses here without passing through expression().
  NodePtr notExpr() {
    Nesting guard(*this);
    const std::size_t b = peek().pos - 1;
    if (accept(Tok::Not)) {
      // Parsed in a statement of its own, so that prevEnd() below is read after the operand has
      // been consumed; C++ fixes no order among call arguments.
      NodePtr operand = notExpr();
      return makeUnary(b, prevEnd(), UnOp::Not, std::move(operand));
    }
    return relation();
  }

  // Comparisons share one level and group to the left: "a = b = c" compares the logical result of
  // "a = b" with c.
  NodePtr relation() {
    const std::size_t b = peek().pos - 1;
    NodePtr l = additive();
    for (;;) {
      BinOp op;
      switch (peek().kind) {
        case Tok::Eq:
          op = BinOp::Eq;
          break;
        case Tok::ExactEq:
          op = BinOp::ExactEq;
          break;
        case Tok::NotEq:
          op = BinOp::NotEq;
          break;
        case Tok::Less:
          op = BinOp::Less;
          break;
        case Tok::LessEq:
          op = BinOp::LessEq;
          break;
        case Tok::Greater:
          op = BinOp::Greater;
          break;
        case Tok::GreaterEq:
          op = BinOp::GreaterEq;
          break;
        case Tok::Dollar:
          op = BinOp::Contains;
          break;
        default:
          return l;
      }
      next();
      NodePtr r = additive();
      l = makeBinary(b, prevEnd(), op, std::move(l), std::move(r));
    }
  }

  // Left grouping matters for minus: "10 - 3 - 2" is (10 - 3) - 2 = 5. The loop ends at the first
  // token of another level and leaves it for the caller.
  NodePtr additive() {
    const std::size_t b = peek().pos - 1;
    NodePtr l = multiplicative();
    for (;;) {
      BinOp op;
      if (peek().kind == Tok::Plus)
        op = BinOp::Add;
      else if (peek().kind == Tok::Minus)
        op = BinOp::Sub;
      else
        return l;
      next();
      NodePtr r = multiplicative();
      l = makeBinary(b, prevEnd(), op, std::move(l), std::move(r));
    }
  }

  NodePtr multiplicative() {
    const std::size_t b = peek().pos - 1;
    NodePtr l = power();
    for (;;) {
      BinOp op;
      if (peek().kind == Tok::Star)
        op = BinOp::Mul;
      else if (peek().kind == Tok::Slash)
        op = BinOp::Div;
      else if (peek().kind == Tok::Percent)
        op = BinOp::Mod;
      else
        return l;
      next();
      NodePtr r = power();
      l = makeBinary(b, prevEnd(), op, std::move(l), std::move(r));
    }
  }

  // Powers group to the left too, so "2 ** 3 ** 2" is 8 ** 2 = 64. The operands come from unary(),
  // so a sign binds tighter: "-2 ** 2" is (-2) ** 2 = 4.
  NodePtr power() {
    const std::size_t b = peek().pos - 1;
    NodePtr l = unary();
    while (accept(Tok::Power)) {
      NodePtr r = unary();
      l = makeBinary(b, prevEnd(), BinOp::Pow, std::move(l), std::move(r));
    }
    return l;
  }

  // Signs may be stacked ("- - 5"); each recurses directly into this method, hence the guard.
  NodePtr unary() {
    Nesting guard(*this);
    const std::size_t b = peek().pos - 1;
    if (accept(Tok::Minus)) {
      NodePtr operand = unary();
      return makeUnary(b, prevEnd(), UnOp::Neg, std::move(operand));
    }
    if (accept(Tok::Plus)) {
      NodePtr operand = unary();
      return makeUnary(b, prevEnd(), UnOp::Plus, std::move(operand));
    }
    return postfix();
  }

  // Applies suffixes from left to right, each wrapping the node so far, so "a:b[2]:c()" calls c on
  // the element.
  NodePtr postfix() {
    const std::size_t b = peek().pos - 1;
    NodePtr n = primary();
    for (;;) {
      if (accept(Tok::Colon)) {
        if (peek().kind != Tok::Ident) expected("member or method name after \":\"");
        std::string name = next().text;
        if (accept(Tok::LParen)) {
          std::vector<ArgNode> args = arguments();
          n = makeMethodCall(b, prevEnd(), std::move(n), std::move(name), std::move(args));
        } else {
          n = makeMember(b, prevEnd(), std::move(n), std::move(name));
        }
      } else if (accept(Tok::LBracket)) {
        // a[i, j] is a[i][j].
        do {
          NodePtr index = expression();
          // The range runs to the end of the token after the index, a comma or the bracket: in
          // "a[1,2]" the inner node ends at 4, the outer one at 6.
          n = makeIndex(b, peek().end, std::move(n), std::move(index));
        } while (accept(Tok::Comma));
        expect(Tok::RBracket);
      } else {
        return n;
      }
    }
  }

  // After "(": arguments up to ")". An empty argument is NIL.
  std::vector<ArgNode> arguments() {
    // "F()" has no arguments, but a comma always separates two: "F(,)" and "F(1,)" both have two,
    // the empty ones with no expr.
    std::vector<ArgNode> args;
    if (accept(Tok::RParen)) return args;
    for (;;) {
      ArgNode a;
      if (peek().kind == Tok::Comma || peek().kind == Tok::RParen) {
        // empty argument
      } else if (peek().kind == Tok::At) {
        const Token& at = next();
        // Takes only an operand with its suffixes, so "@a + 1" fails at the plus sign.
        a.expr = postfix();
        if (!a.expr->referencable()) errorAt(at, "\"@\" passes only a variable by reference");
        a.byRef = true;
      } else {
        a.expr = expression();
      }
      args.push_back(std::move(a));
      // Tested after the push, so exactly kMaxArgs arguments are still allowed.
      if (args.size() > CallArgs::kMaxArgs) errorAt(peek(), "too many arguments");
      if (accept(Tok::RParen)) return args;
      if (!accept(Tok::Comma)) expected("\",\" or \")\"");
    }
  }

  NodePtr primary() {
    // A reference into the token list, which does not change during parsing, so t stays valid
    // after next().
    const Token& t = peek();
    const std::size_t b = t.pos - 1;
    switch (t.kind) {
      case Tok::Number: {
        next();
        NodePtr n = makeLiteral(b, t.end, Value(t.number));
        // A constant keeps the decimals it is written with.
        const std::size_t point = t.text.find('.');
        // "2.50" has four characters with the point at index 1, giving 4 - 1 - 1 = 2 decimals. A
        // number without a point gets no shape here.
        if (point != std::string::npos)
          n->setShape(computedNumber(static_cast<int>(t.text.size() - point - 1)));
        return n;
      }
      case Tok::String:
        next();
        return makeLiteral(b, t.end, Value(t.text));
      case Tok::True:
        next();
        return makeLiteral(b, t.end, Value(true));
      case Tok::False:
        next();
        return makeLiteral(b, t.end, Value(false));
      case Tok::LParen: {
        next();
        // Parentheses make no node of their own; list() leaves the closing one for expect().
        NodePtr n = list(Tok::RParen);
        expect(Tok::RParen);
        return n;
      }
      case Tok::LBrace:
        return braces();
      case Tok::Ident:
        return name();
      default:
        expected("a value");
    }
  }

  // A "|" right after the brace makes a code block, anything else an array.
  NodePtr braces() {
    const Token& open = next();
    const std::size_t b = open.pos - 1;
    if (accept(Tok::Pipe)) {
      Scope scope;
      // A second "|" at once means no parameters: "{|| ...}" arrives as two separate tokens.
      if (!accept(Tok::Pipe)) {
        for (;;) {
          if (peek().kind != Tok::Ident) expected("parameter name");
          scope.params.push_back(upperAscii(next().text));
          if (accept(Tok::Pipe)) break;
          if (!accept(Tok::Comma)) expected("\",\" or \"|\"");
        }
      }
      // Marks every enclosing block, not just the nearest, and does so before the new scope is
      // pushed. In "{|a| {|b| a + b}}" the outer block ends up nested, the inner one not.
      for (Scope& s : scopes_) s.nested = true;
      scopes_.push_back(std::move(scope));
      // The scope is already on the stack, so the body can see the parameters. An empty body
      // becomes a NIL literal.
      NodePtr body = peek().kind == Tok::RBrace ? makeLiteral(b, b, Value()) : list(Tok::RBrace);
      expect(Tok::RBrace);
      // Taken back only after the body, because blocks inside it may have set nested meanwhile.
      Scope done = std::move(scopes_.back());
      scopes_.pop_back();
      return makeBlock(b, prevEnd(), done.params.size(), std::move(body), done.nested);
    }
    std::vector<NodePtr> items;
    if (accept(Tok::RBrace)) return makeArray(b, prevEnd(), std::move(items));
    for (;;) {
      // A trailing comma counts as well: "{1,}" has two elements, whereas "{}" was handled above
      // and has none.
      if (peek().kind == Tok::Comma || peek().kind == Tok::RBrace)
        items.push_back(nullptr);  // {1,,3}: the missing element is NIL
      else
        items.push_back(expression());
      if (accept(Tok::RBrace)) return makeArray(b, prevEnd(), std::move(items));
      if (!accept(Tok::Comma)) expected("\",\" or \"}\"");
    }
  }

  // The order of the tests decides what a name means. One followed by "(" is a function call even
  // if a parameter has the same name.
  NodePtr name() {
    const Token& t = next();
    const std::size_t b = t.pos - 1;
    const std::string upper = upperAscii(t.text);
    if (peek().kind == Tok::LParen) {
      next();
      return call(t, upper);
    }
    if (accept(Tok::Arrow)) {
      if (peek().kind != Tok::Ident) expected("field name after \"->\"");
      const Token& field = next();
      const std::string fieldUpper = upperAscii(field.text);
      // Goes straight to the variable, past parameters and fields of that name, and keeps the name
      // as written.
      if (upper == "M" || upper == "MEMVAR") return makeVariable(b, field.end, field.text);
      // A negative slot means not bound. Without a resolver, other aliases therefore end in the
      // error below.
      const int slot = names_ ? names_->bind(upper, fieldUpper) : -1;
      if (slot < 0) errorAt(t, "unknown field " + t.text + "->" + field.text);
      return fieldNode(b, field.end, slot);
    }
    // Tested before the parameters, so a parameter named NIL cannot hide the constant.
    if (upper == "NIL") return makeLiteral(b, t.end, Value());
    // Depth 0 is the innermost block. In "{|a| {|b| a}}" the inner a is found at depth 1, index 0.
    // If a list repeats a name, the first one counts.
    for (std::size_t depth = 0; depth < scopes_.size(); ++depth) {
      const Scope& s = scopes_[scopes_.size() - 1 - depth];
      for (std::size_t k = 0; k < s.params.size(); ++k)
        if (s.params[k] == upper) return makeLocal(b, t.end, depth, k);
    }
    if (names_) {
      // An empty alias asks for a field written without "->".
      const int slot = names_->bind({}, upper);
      if (slot >= 0) return fieldNode(b, t.end, slot);
    }
    return makeVariable(b, t.end, t.text);
  }

  // Needs names_ to be set; both callers have just received the slot from it.
  NodePtr fieldNode(std::size_t b, std::size_t e, int slot) {
    NodePtr n = makeField(b, e, slot);
    n->setShape(names_->shape(slot));
    return n;
  }

  // Called with "(" already consumed; each path below must consume the ")" itself.
  NodePtr call(const Token& t, const std::string& upper) {
    const std::size_t b = t.pos - 1;
    if (names_) {
      // The resolver is asked first, so a record function hides IIF or a registry function of the
      // same name.
      const int function = names_->bindFunction(upper);
      if (function >= 0) {
        if (!accept(Tok::RParen)) errorAt(t, upper + " takes no arguments");
        return makeRecordFunction(b, prevEnd(), function);
      }
    }
    if (upper == "IIF" || upper == "IF") {
      // Only the branch taken is evaluated, so IIF is compiled in place.
      std::vector<ArgNode> args = arguments();
      // Only the condition is required. An empty second or third argument still counts and is
      // passed on without a node, as in "IIF(x,,1)".
      if (args.size() != 3 || !args[0].expr)
        errorAt(t, upper + " takes three arguments: condition, then, else");
      for (const ArgNode& a : args)
        if (a.byRef) errorAt(t, upper + " takes no argument by reference");
      return makeCondition(b, prevEnd(), std::move(args[0].expr), std::move(args[1].expr),
                           std::move(args[2].expr));
    }
    // Looked up before the arguments are parsed, so an unknown function is reported ahead of
    // errors inside its parentheses.
    FunctionPtr fn = functions().find(upper);
    if (!fn) errorAt(t, "unknown function " + t.text);
    std::vector<ArgNode> args = arguments();
    // Exactly one argument, neither empty nor by reference. Other forms fall through to the
    // registry's function.
    const bool oneValue = args.size() == 1 && args[0].expr && !args[0].byRef;
    // Compiled in place: their numbers carry a width and decimals by Clipper's rules.
    if (upper == "VAL" && oneValue) return makeTextValue(b, prevEnd(), std::move(args[0].expr));
    if (upper == "INT" && oneValue) return makeWholePart(b, prevEnd(), std::move(args[0].expr));
    if (upper == "ABS" && oneValue) return makeAbsolute(b, prevEnd(), std::move(args[0].expr));
    // STR(n) without a width: the width and decimals Clipper keeps with n.
    if (upper == "STR" && oneValue && (args[0].expr->shape().knownNumber() || args[0].expr->shape().varies)) {
      const ValueShape shape = args[0].expr->shape();  // read before the node is moved away
      return makeShapedStr(b, prevEnd(), std::move(args[0].expr), shape);
    }
    // STR(n, width, decimals) with constants, as an index key has them:
    // the same text without a call through the registry.
    double width = 0, decimals = 0;
    // STR(n, 6, 2) gets width 6 and 2 decimals. A missing third argument leaves 0 decimals, a
    // width of 300 becomes 255 and a width of 0 becomes 1.
    if (upper == "STR" && (args.size() == 2 || args.size() == 3) && args[0].expr && !args[0].byRef &&
        args[1].expr && literalNumber(*args[1].expr, &width) &&
        (args.size() == 2 || (args[2].expr && literalNumber(*args[2].expr, &decimals)))) {
      // As the registry's STR() reads them: whole parts, within its bounds.
      ValueShape s{'N', static_cast<int>(std::clamp(toWholeNumber(width).value_or(0), 1LL, 255LL)),
                   static_cast<int>(std::clamp(toWholeNumber(decimals).value_or(0), 0LL, 30LL)), true};
      return makeShapedStr(b, prevEnd(), std::move(args[0].expr), s);
    }
    // Stays at its default, nothing known, for functions without a rule here.
    ValueShape shape;
    // ROUND(n, d) is a computed number with d decimals.
    if (upper == "ROUND" && args.size() == 2 && args[1].expr && literalNumber(*args[1].expr, &decimals))
      shape = computedNumber(static_cast<int>(std::clamp(toWholeNumber(decimals).value_or(0), 0LL, 30LL)));
    if (upper == "DESCEND" && oneValue) {
      // As Harbour's DESCEND(): a date becomes a whole number, a number its
      // negative without the number's own width (ten digits and SET
      // DECIMALS), a text or logical keeps its shape; of an operand whose
      // kind shows only when computed (a variable), the shape comes then.
      shape = args[0].expr->shape();
      // Returns here because fn and args are moved into the node and cannot be used below.
      if (shape.type == 0) return makeDescendCall(b, prevEnd(), std::move(fn), std::move(args));
      if (shape.type == 'D')
        shape = computedNumber(0);
      else if (shape.type == 'N')
        shape = computedNumber(kSetDecimals);
    }
    NodePtr n = makeFunctionCall(b, prevEnd(), std::move(fn), std::move(args));
    n->setShape(shape);
    return n;
  }

  const std::vector<Token>& t_;
  std::size_t i_ = 0;
  NameResolver* names_;
  // Innermost block last; empty outside code blocks.
  std::vector<Scope> scopes_;
  std::size_t nesting_ = 0;
};

}  // namespace

// Gives a default-constructed Expression an error to report when it is evaluated.
Expression::Expression() : error_("no expression compiled") {}

// Starts from the failed state and clears the error only once the tree is complete, so a failed
// compile has an error and no Program.
Expression Expression::compile(std::string_view text, NameResolver* names) {
  Expression e;
  std::vector<Token> tokens;
  std::string error;
  if (!tokenize(text, tokens, error)) {
    e.error_ = std::move(error);
    return e;
  }
  try {
    Parser parser(tokens, names);
    auto program = std::make_shared<Program>();
    program->text = std::string(text);
    program->resolver = names;
    program->root = parser.parseAll();
    // Comes after parseAll(), which may throw; a half-built Program is then dropped and never seen
    // by the caller.
    e.program_ = std::move(program);
    e.error_.clear();
  } catch (const SyntaxError& s) {
    e.error_ = s.message;
  } catch (const std::exception& x) {
    // Other library or runtime exceptions raised while parsing also become the compile error.
    e.error_ = x.what();
  }
  return e;
}

ValueShape Expression::shape() const noexcept { return program_ ? program_->root->shape() : ValueShape{}; }

// Returns a reference, so the empty text needs static storage to outlive the call.
const std::string& Expression::text() const noexcept {
  static const std::string kNone;
  return program_ ? program_->text : kNone;
}

Value Expression::evaluateOrThrow() const {
  if (!program_) throw EvalError(error_);
  expr::CallDepth depth(*program_->root);
  // The context receives the address of program_, so this Expression must live until the
  // evaluation ends.
  Ctx c(&program_, program_->resolver);
  return program_->root->eval(c);
}

Value Expression::evaluateOrThrow(NameResolver& record) const {
  if (!program_) throw EvalError(error_);
  expr::CallDepth depth(*program_->root);
  // Differs from the overload above only here: fields are read through record instead of the
  // resolver kept at compile time. Its slots must mean the same fields.
  Ctx c(&program_, &record);
  return program_->root->eval(c);
}

// shape must not be null. It is reset first, so that a caller reusing the variable does not see
// the last shape after an early failure.
EvalResult Expression::evaluate(NameResolver& record, ValueShape* shape) const {
  EvalResult r;
  *shape = ValueShape{};
  try {
    // Thrown inside the try block, so a missing Program takes the same way out as an evaluation
    // error.
    if (!program_) throw EvalError(error_);
    expr::CallDepth depth(*program_->root);
    Ctx c(&program_, &record);
    r.value = program_->root->evalShaped(c, shape);
  } catch (const std::exception& e) {
    r.error = e.what();
  }
  return r;
}

EvalResult Expression::evaluate() const {
  EvalResult r;
  try {
    r.value = evaluateOrThrow();
  } catch (const std::exception& e) {
    r.error = e.what();
  }
  return r;
}

EvalResult Expression::evaluate(NameResolver& record) const {
  EvalResult r;
  try {
    r.value = evaluateOrThrow(record);
  } catch (const std::exception& e) {
    r.error = e.what();
  }
  return r;
}

// A compile error is returned as it is, without evaluating.
EvalResult Expression::run(std::string_view text, NameResolver* names) {
  Expression e = compile(text, names);
  if (!e.ok()) return EvalResult{Value(), e.error()};
  return e.evaluate();
}

}  // namespace orv::platform
