/*
 * Builds and evaluates the tree of an expression. The make functions wrap finished children in a
 * node, record its nesting depth and work out ahead of time what can be known of its result's
 * type, width and decimals. Evaluation then recurses through eval, while evalShaped also reports a
 * shape that depends on the computed value, which STR needs. Locals live in frames linked from
 * inner to outer block; a frame that an inner block may capture is put on the heap. Errors get a
 * source position once, at the innermost node that catches them. Stores that could close a
 * reference ring are noted, and the rings are released when the outermost evaluation ends.
 */
#include "platform/runtime/ExpressionNodes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ProgramVariables.h"
#include "platform/runtime/ValueRelease.h"

namespace orv::platform::expr {

// The position becomes part of the message, so code that adds a location must let a LocatedError
// pass through unchanged, or the text would carry two positions.
LocatedError::LocatedError(std::size_t pos, const std::string& msg)
    : EvalError("position " + std::to_string(pos) + ": " + msg) {}

void Node::fail(const std::string& msg) const { throw LocatedError(pos(), msg); }

namespace {

// Sum of the costs of the evaluations now active on this thread; zero means that none is running.
thread_local std::size_t tCallDepth = 0;
// Only an array or a block can lead back to the array that holds it, so storing a number or a text
// needs no note.
void noteLinked(const Value& target, const Value& element) {
  if (element.isArray() || element.isBlock()) noteLinkedArray(target.array());
}

}  // namespace

// The cost grows with the depth of the tree to be evaluated, so a few calls of deeply nested
// expressions reach the limit as surely as many calls of flat ones.
CallDepth::CallDepth(const Node& root) : cost_(root.depth() + kCallCost) {
  // The check comes before the addition: when fail throws, the destructor of this unfinished
  // object does not run, and a cost already added would stay in the counter.
  if (tCallDepth + cost_ > kMaxCallDepth) root.fail("calls nested too deeply");
  tCallDepth += cost_;
}

CallDepth::~CallDepth() {
  tCallDepth -= cost_;
  // The outermost evaluation is over and its temporaries are gone: a ring it
  // linked that nothing else holds is garbage now.
  if (tCallDepth == 0 && linkedArraysNoted()) releaseLinkedArrays();
}

// Default for nodes that are no assignment target; those that are override this together with
// assignable().
void Node::assign(Ctx&, const Value&) const { fail("cannot assign to this"); }

// Default for a node whose shape was settled when it was built. Node types whose shape can vary
// override this and come back here when theirs does not.
Value Node::evalShaped(Ctx& c, ValueShape* shape) const {
  *shape = shape_;
  return eval(c);
}

std::shared_ptr<Value> Node::reference(Ctx&) const { fail("only a variable can be passed by reference"); }

namespace {

// Gives texts such as "type mismatch: C + N", with the operand types in source order.
std::string typePair(const Value& l, const char* op, const Value& r) {
  return std::string("type mismatch: ") + l.typeLetter() + " " + op + " " + r.typeLetter();
}

const char* opText(BinOp op) {
  switch (op) {
    case BinOp::Add:
      return "+";
    case BinOp::Sub:
      return "-";
    case BinOp::Mul:
      return "*";
    case BinOp::Div:
      return "/";
    case BinOp::Mod:
      return "%";
    case BinOp::Pow:
      return "**";
    case BinOp::Eq:
      return "=";
    case BinOp::ExactEq:
      return "==";
    case BinOp::NotEq:
      return "!=";
    case BinOp::Less:
      return "<";
    case BinOp::LessEq:
      return "<=";
    case BinOp::Greater:
      return ">";
    case BinOp::GreaterEq:
      return ">=";
    case BinOp::Contains:
      return "$";
  }
  return "?";
}

// "=" and "==": NIL equals only NIL; otherwise both sides have one type.
bool equal(const Value& l, const Value& r, bool exact, BinOp op) {
  // Comparing NIL with a value of another type gives false and not a type mismatch, so "x = NIL"
  // can be asked of any value.
  if (l.isNil() || r.isNil()) return l.isNil() && r.isNil();
  if (l.type() != r.type()) throw EvalError(typePair(l, opText(op), r));
  // The two operators differ for texts alone; "!=" is the negation of "=", not of "==".
  if (l.isText()) return exact ? equalsExact(l.text(), r.text()) : equalsByMode(l.text(), r.text());
  return l.identical(r);
}

// Returns a negative, zero or positive result like strcmp. False sorts before true. NIL, arrays,
// blocks and objects have no order, so even two values of such a type end in the mismatch error.
int order(const Value& l, const Value& r, BinOp op) {
  if (l.type() == r.type()) {
    switch (l.type()) {
      case ValueType::Number:
        return l.number() < r.number() ? -1 : (l.number() > r.number() ? 1 : 0);
      case ValueType::Date:
        return l.date() < r.date() ? -1 : (l.date() > r.date() ? 1 : 0);
      case ValueType::Logical:
        return static_cast<int>(l.logical()) - static_cast<int>(r.logical());
      case ValueType::Text:
        return compareByMode(l.text(), r.text());
      default:
        break;
    }
  }
  throw EvalError(typePair(l, opText(op), r));
}

// A number of days to add to a date: whole days, rounded half away from zero.
int days(const Value& n) {
  // 2.5 gives 3 and -2.5 gives -3.
  const double d = std::round(n.number());
  // Negated so that NaN fails as well; the bound also keeps the cast to int defined.
  if (!(std::fabs(d) < 1e7)) throw EvalError("number of days out of range");
  return static_cast<int>(d);
}

// Common path of the arithmetic operators. Operand pairs that an operator did not handle itself
// arrive here too, and this type check is what rejects them, for example date + date.
double number(const Value& l, BinOp op, const Value& r, double (*f)(double, double)) {
  if (!l.isNumber() || !r.isNumber()) throw EvalError(typePair(l, opText(op), r));
  return f(l.number(), r.number());
}

}  // namespace

// The left operand is taken by value so that its text buffer can be reused: a chain such as a + b
// + c appends to one string instead of copying the growing text at each step.
Value binaryOp(BinOp op, Value l, const Value& r) {
  switch (op) {
    case BinOp::Add:
      if (l.isText() && r.isText()) {
        std::string s = std::move(l).takeText();
        s += r.text();
        return Value(std::move(s));
      }
      if (l.isDate() && r.isNumber()) return Value(l.date() + days(r));
      if (l.isNumber() && r.isDate()) return Value(r.date() + days(l));
      return number(l, op, r, [](double a, double b) { return a + b; });
    case BinOp::Sub:
      if (l.isText() && r.isText()) {
        // The left text's trailing blanks move to the end, so the length stays.
        std::string s = std::move(l).takeText();
        // "AB  " - "CD": kept is 2 and blanks is 2, so the result is "ABCD  ". A left text of
        // blanks alone gives kept 0, and the right text moves to the front.
        const std::size_t kept = s.find_last_not_of(' ') + 1;  // npos + 1 == 0
        const std::size_t blanks = s.size() - kept;
        s.resize(kept);
        s += r.text();
        s.append(blanks, ' ');
        return Value(std::move(s));
      }
      // Two dates give the number of days between them, a date and a number give a date. A number
      // minus a date has no meaning and falls through to the mismatch error.
      if (l.isDate() && r.isDate()) return Value(l.date() - r.date());
      if (l.isDate() && r.isNumber()) return Value(l.date() - days(r));
      return number(l, op, r, [](double a, double b) { return a - b; });
    case BinOp::Mul:
      return number(l, op, r, [](double a, double b) { return a * b; });
    case BinOp::Div:
      // The left operand is tested as well, so that a text divided by zero is reported as a type
      // mismatch and not as a division by zero.
      if (r.isNumber() && r.number() == 0 && l.isNumber()) throw EvalError("division by zero");
      return number(l, op, r, [](double a, double b) { return a / b; });
    case BinOp::Mod:
      if (r.isNumber() && r.number() == 0 && l.isNumber()) throw EvalError("division by zero");
      // The remainder takes the sign of the left operand: -7 % 3 is -1.
      return number(l, op, r, [](double a, double b) { return std::fmod(a, b); });
    case BinOp::Pow:
      return number(l, op, r, [](double a, double b) { return std::pow(a, b); });
    case BinOp::Eq:
      return Value(equal(l, r, false, op));
    case BinOp::ExactEq:
      return Value(equal(l, r, true, op));
    case BinOp::NotEq:
      return Value(!equal(l, r, false, op));
    case BinOp::Less:
      return Value(order(l, r, op) < 0);
    case BinOp::LessEq:
      return Value(order(l, r, op) <= 0);
    case BinOp::Greater:
      return Value(order(l, r, op) > 0);
    case BinOp::GreaterEq:
      return Value(order(l, r, op) >= 0);
    case BinOp::Contains:
      if (!l.isText() || !r.isText()) throw EvalError(typePair(l, "$", r));
      // An empty text is contained in nothing (an empty code is in no list).
      return Value(containsText(r.text(), l.text(), EmptyNeedle::NotContained));
  }
  return Value();
}

namespace {

// A number whose shape comes with its value (see ValueShape).
constexpr ValueShape kVarying{'N', 0, 0, false, true};

// A value that is a number, or may be one when it is computed.
bool mayBeNumber(const ValueShape& s) { return s.type == 'N' || s.type == 0; }

// Decimals of arithmetic as Clipper keeps them: sums the larger of the
// two, products both added, quotients and powers those of SET DECIMALS
// whatever their operands (also one of unknown width), a remainder of
// whole numbers none.

ValueShape binaryShape(BinOp op, const ValueShape& l, const ValueShape& r) {
  // The cases must mirror what binaryOp does with the same types, since the shape is worked out
  // without the values. A combination that would fail at run time may get any shape, because no
  // value comes of it.
  switch (op) {
    case BinOp::Add:
    case BinOp::Sub:
      // The difference of two dates is a whole number of days, so it gets no decimals.
      if (l.type == 'D' && r.type == 'D' && op == BinOp::Sub) return computedNumber(0);
      if ((l.type == 'D' && r.type == 'N') || (l.type == 'N' && r.type == 'D' && op == BinOp::Add))
        return {'D'};
      if (l.type == 'C' && r.type == 'C') return {'C'};
      // 1.25 + 3 keeps two decimals. The width is that of a computed number, whatever the widths
      // of the operands.
      if (l.knownNumber() && r.knownNumber()) return computedNumber(std::max(l.decimals, r.decimals));
      break;
    case BinOp::Mul:
      // 1.25 * 0.5 has 2 + 1 = 3 decimals.
      if (l.knownNumber() && r.knownNumber()) return computedNumber(l.decimals + r.decimals);
      break;
    case BinOp::Div:
    case BinOp::Pow:
      // An operand of unknown type is enough here, because a division or power that succeeds gives
      // a number and its decimals do not depend on the operands.
      if (mayBeNumber(l) && mayBeNumber(r)) return computedNumber(kSetDecimals);
      break;
    case BinOp::Mod:
      if (l.knownNumber() && r.knownNumber())
        return computedNumber(l.decimals == 0 && r.decimals == 0 ? 0 : kSetDecimals);
      break;
    default:
      return {'L'};
  }
  // Nothing exact is known from here on. Unless both sides are surely numbers the shape stays
  // empty; if one of them varies, evalShaped works the shape out again from the operands' real
  // shapes.
  if (l.type != 'N' || r.type != 'N') return {};
  return l.varies || r.varies ? kVarying : ValueShape{'N'};
}

// A plus sign passes the operand through with its shape. A minus sign makes a computed number: the
// decimals stay, but an exact width, such as VAL() gives, is lost.
ValueShape unaryShape(UnOp op, const ValueShape& s) {
  if (op == UnOp::Not) return {'L'};
  if (op == UnOp::Plus) return s;
  if (s.knownNumber()) return computedNumber(s.decimals);
  return s.varies ? kVarying : ValueShape{s.type == 'N' ? 'N' : char(0)};
}

// INT(n): n's whole digits, no decimals.
ValueShape wholePartShape(const ValueShape& s) {
  if (s.varies) return kVarying;
  if (!s.knownNumber()) return {s.type == 'N' ? 'N' : char(0)};
  ValueShape w = s;
  // The decimals go together with their point: width 5 with 2 decimals, as for "12.50", becomes 5
  // - 3 = 2.
  if (w.decimals > 0) w.width -= w.decimals + 1;
  w.decimals = 0;
  return w;
}

// ABS(n): a number with decimals takes ten whole digits and keeps its
// decimals; a whole number keeps its width, unless it was negative: then
// it takes ten digits. negative: n's sign, once evaluated.
ValueShape absoluteShape(const ValueShape& s, std::optional<bool> negative) {
  if (s.varies) return kVarying;
  if (!s.knownNumber()) return {s.type == 'N' ? 'N' : char(0)};
  if (s.decimals > 0) return computedNumber(s.decimals);
  // When the node is built the sign is not known yet, so the shape is left to evaluation, which
  // calls this again with the sign.
  if (!negative) return kVarying;
  return *negative ? computedNumber(0) : s;
}

// VAL(text) as Clipper reads it (Harbour's hb_valStrnToNum): every
// character after the first point is a decimal, trailing blanks included,
// and the whole part is all before it, blanks, sign and other characters
// too; without a point the whole text is. More than ten before the point
// give a computed number's width, a lone sign before it two ("-.25" shows
// as "-0.2500"), nothing before it one.
ValueShape textValueShape(std::string_view t, double value) {
  // "12.5 " has its point at 2, so two characters come before it and two count as decimals, the
  // blank included: width 2 + 2 + 1 = 5.
  const std::size_t point = t.find('.');
  const bool hasPoint = point != std::string_view::npos;
  const int before = static_cast<int>(hasPoint ? point : t.size());
  // STR()'s limit on decimals.
  const int decimals = hasPoint ? static_cast<int>(std::min<std::size_t>(t.size() - point - 1, 30)) : 0;
  // The decimals survive even when the whole part is too long to give an exact width. An empty
  // text counts as a whole computed number.
  if (t.empty() || before > kDefaultNumberWidth) return computedNumber(decimals);
  int whole = before;
  // A text that ends in its point keeps the column of the point: "12." has width 3. ".5" gets one
  // whole digit and so width 1 + 1 + 1 = 3.
  if (decimals == 0)
    whole = static_cast<int>(t.size());
  else if (whole == 0)
    whole = 1;
  else if (whole == 1 && t[0] == '-' && value != 0)
    whole = 2;
  // Marked as fixed: shapedText does not widen it when the number does not fit.
  return {'N', decimals > 0 ? whole + decimals + 1 : whole, decimals, true};
}

// Evaluates call arguments into a small buffer and hands them to f.
template <class F>
Value withArgs(Ctx& c, const std::vector<ArgNode>& args, F&& f) {
  // Up to this many arguments live on the stack and need no allocation for the buffer.
  constexpr std::size_t kInline = 6;
  const std::size_t n = args.size();
  // Only the n arguments are constructed: most calls have one to three.
  alignas(Value) unsigned char inlineValues[kInline * sizeof(Value)];
  Value* inlineSlots[kInline];
  std::vector<Value> heapValues;
  std::vector<Value*> heapSlots;
  Value* values = reinterpret_cast<Value*>(inlineValues);
  Value** slots = inlineSlots;
  // Both heap vectors get their full size before any address is taken, since slots points into
  // values and a later growth would leave it dangling.
  if (n > kInline) {
    heapValues.resize(n);
    heapSlots.resize(n);
    values = heapValues.data();
    slots = heapSlots.data();
  }
  // Destroys the inline values, which were made by placement new and have no owner of their own.
  // Heap values belong to their vector, so owned is false for them.
  struct Cleanup {
    Value* values;
    std::size_t built = 0;
    bool owned;
    ~Cleanup() {
      if (owned)
        for (std::size_t i = 0; i < built; ++i) values[i].~Value();
    }
  } cleanup{values, 0, n <= kInline};
  // Keeps the referenced variables alive until f has returned. The slots hold the addresses of the
  // variables and not of these pointers, so the vector may grow freely.
  std::vector<std::shared_ptr<Value>> refs;
  std::uint64_t byRef = 0;
  // Arguments are evaluated from left to right, so their side effects happen in source order.
  for (std::size_t i = 0; i < n; ++i) {
    const ArgNode& a = args[i];
    if (cleanup.owned) {
      // A by-reference or omitted argument still gets an empty value, so that the built ones have
      // no gaps and a count is enough to destroy them.
      new (&values[i]) Value(a.byRef || !a.expr ? Value() : a.expr->eval(c));
      // Raised only after the construction succeeded: if evaluating the third argument throws,
      // built is 2 and just the first two are destroyed.
      cleanup.built = i + 1;
    } else if (!a.byRef && a.expr) {
      values[i] = a.expr->eval(c);
    }
    if (a.byRef) {
      // The slot points at the variable itself, so what the callee stores there is seen by the
      // caller. Its bit in byRef tells the callee which arguments are of this kind.
      refs.push_back(a.expr->reference(c));
      slots[i] = refs.back().get();
      byRef |= std::uint64_t{1} << i;
    } else {
      slots[i] = &values[i];
    }
  }
  // Refers to the local buffers, so neither it nor the addresses in it may be kept after f
  // returns.
  CallArgs call(slots, n, byRef);
  return f(call);
}

class Literal final : public Node {
 public:
  Literal(std::size_t b, std::size_t e, Value v) : Node(b, e), v_(std::move(v)) {}
  Value eval(Ctx&) const override { return v_; }
  const Value& value() const { return v_; }

 private:
  Value v_;
};

// Items left out in the source are null nodes and become NIL elements, so the positions of the
// others do not shift.
class ArrayLiteral final : public Node {
 public:
  ArrayLiteral(std::size_t b, std::size_t e, std::vector<NodePtr> items)
      : Node(b, e), items_(std::move(items)) {}
  Value eval(Ctx& c) const override {
    // A new array on every evaluation: arrays are shared by reference.
    std::vector<Value> out;
    out.reserve(items_.size());
    for (const NodePtr& n : items_) out.push_back(n ? n->eval(c) : Value());
    return Value::newArray(std::move(out));
  }

 private:
  std::vector<NodePtr> items_;
};

class BlockLiteral;

// The value a block literal evaluates to: the literal's code together with the frame in which it
// was created. lit_ is a plain pointer into the expression tree, so the block holds on to program_
// for as long as it exists. outer_ is null when the block was created where no heap frame was
// current.
class CompiledBlock final : public CodeBlock {
 public:
  CompiledBlock(std::shared_ptr<const Program> program, const BlockLiteral* lit, std::shared_ptr<Frame> outer)
      : program_(std::move(program)), lit_(lit), outer_(std::move(outer)) {}
  Value call(CallArgs& args) const override;
  std::string text() const override;

 private:
  friend std::shared_ptr<Frame> expr::closureOf(const CodeBlock& block);
  std::shared_ptr<const Program> program_;
  const BlockLiteral* lit_;
  std::shared_ptr<Frame> outer_;
};

class BlockLiteral final : public Node {
 public:
  BlockLiteral(std::size_t b, std::size_t e, std::size_t params, NodePtr body, bool nested)
      : Node(b, e), params_(params), body_(std::move(body)), nested_(nested) {}

  // The body does not run here. The block captures the owner of the current frame, which is why a
  // frame that a block may capture must be on the heap.
  Value eval(Ctx& c) const override {
    std::shared_ptr<Frame> outer = c.frameOwner;
    return Value(BlockPtr(std::make_shared<CompiledBlock>(*c.program, this, std::move(outer))));
  }

  Value run(const std::shared_ptr<const Program>& program, const std::shared_ptr<Frame>& outer,
            CallArgs& args) const {
    // Declared first so that it is destroyed last: the context and the frame are gone by the time
    // its destructor may release the linked arrays.
    CallDepth depth(*this);
    Ctx c(&program, program->resolver);
    auto fill = [&](Frame& f) {
      // Parameters without an argument stay NIL and surplus arguments are dropped: with two
      // parameters, a call with one leaves slot 1 NIL and a call with three ignores the last.
      f.slots.resize(params_);
      for (std::size_t i = 0; i < params_ && i < args.count(); ++i) f.slots[i] = args[i];
      f.parent = outer;
    };
    if (nested_) {
      // A block created inside this one may outlive the call: its frame goes to the heap.
      auto frame = std::make_shared<Frame>();
      fill(*frame);
      c.frame = frame.get();
      c.frameOwner = frame;
      return body_->eval(c);
    }
    // With no inner block nothing can capture this frame, so it stays on the stack and frameOwner
    // stays empty. LocalRef takes the empty owner as the sign of a stack frame.
    Frame frame;
    fill(frame);
    c.frame = &frame;
    return body_->eval(c);
  }

 private:
  std::size_t params_;
  NodePtr body_;
  // True if the body contains another block. It must not be false then: the inner block would
  // capture no frame, and its references to outer variables would follow a null parent.
  bool nested_;
};

Value CompiledBlock::call(CallArgs& args) const { return lit_->run(program_, outer_, args); }

}  // namespace

// Gives the frame a block captured; null if it captured none or is another kind of CodeBlock.
std::shared_ptr<Frame> closureOf(const CodeBlock& block) {
  const auto* compiled = dynamic_cast<const CompiledBlock*>(&block);
  return compiled ? compiled->outer_ : nullptr;
}

namespace {

// A block shows as its source text, cut from the text of the program by the literal's positions.
std::string CompiledBlock::text() const {
  return program_->text.substr(lit_->begin(), lit_->end() - lit_->begin());
}

// A block parameter, found without its name: depth_ frames outward from the current one, then slot
// index_. Depth 0 is the innermost block's own parameter.
class LocalRef final : public Node {
 public:
  LocalRef(std::size_t b, std::size_t e, std::size_t depth, std::size_t index)
      : Node(b, e), depth_(depth), index_(index) {}

  Value eval(Ctx& c) const override { return slot(c); }
  bool assignable() const override { return true; }
  void assign(Ctx& c, const Value& v) const override {
    slot(c) = v;
    // A frame on the heap holding an array or block may be part of a ring.
    if (v.isArray() || v.isBlock()) {
      // A frame on the stack has no owner and cannot be captured, so there is nothing to note for
      // it.
      std::shared_ptr<Frame> owner = ownerOf(c);
      if (owner) noteLinkedFrame(owner);
    }
  }
  bool referencable() const override { return true; }
  std::shared_ptr<Value> reference(Ctx& c) const override {
    std::shared_ptr<Frame> owner = ownerOf(c);
    if (owner) noteLinkedFrame(owner);  // the callee may store anything there
    // A frame on the stack lives for the whole call the reference is passed to.
    return std::shared_ptr<Value>(owner, &frameOf(c)->slots[index_]);
  }

 private:
  // Relies on the block nesting in the source being matched by the chain of parents: there is no
  // check for a null parent.
  Frame* frameOf(Ctx& c) const {
    Frame* f = c.frame;
    for (std::size_t d = 0; d < depth_; ++d) f = f->parent.get();
    return f;
  }
  // The owner of the frame; null for a frame on the stack.
  std::shared_ptr<Frame> ownerOf(Ctx& c) const {
    std::shared_ptr<Frame> owner = c.frameOwner;
    Frame* f = c.frame;
    for (std::size_t d = 0; d < depth_; ++d) {
      // Owner and frame move outward in step, so that the owner returned belongs to the frame that
      // frameOf finds.
      owner = f->parent;
      f = f->parent.get();
    }
    return owner;
  }
  Value& slot(Ctx& c) const { return frameOf(c)->slots[index_]; }
  std::size_t depth_, index_;
};

// A variable found by name at every access; the node keeps no link to its storage.
class VariableRef final : public Node {
 public:
  VariableRef(std::size_t b, std::size_t e, std::string name) : Node(b, e), name_(std::move(name)) {}
  Value eval(Ctx&) const override { return programVariables().get(name_); }
  bool assignable() const override { return true; }
  void assign(Ctx&, const Value& v) const override { programVariables().set(name_, v); }
  bool referencable() const override { return true; }
  std::shared_ptr<Value> reference(Ctx&) const override { return programVariables().slot(name_, true); }

 private:
  std::string name_;
};

// A field addressed by a number that the context's resolver understands, so the same tree can run
// against whatever the resolver stands for at the time.
class FieldRef final : public Node {
 public:
  FieldRef(std::size_t b, std::size_t e, int slot) : Node(b, e), slot_(slot) {}
  Value eval(Ctx& c) const override {
    try {
      return c.resolver->get(slot_);
    } catch (const LocatedError&) {
      throw;
    } catch (const EvalError& e) {
      fail(e.what());
    }
  }
  bool assignable() const override { return true; }
  void assign(Ctx& c, const Value& v) const override {
    try {
      c.resolver->set(slot_, v);
    } catch (const LocatedError&) {
      throw;
    } catch (const EvalError& e) {
      fail(e.what());
    }
  }

 private:
  int slot_;
};

// Calls f on the object the target evaluates to. NIL (a missing object) is a
// logged no-op giving NIL.
template <class F>
Value onTarget(const Node& self, const std::string& text, const Value& target, const char* what, F&& f) {
  if (target.isNil()) {
    runtimeLog(std::string(what) + " on NIL ignored: " + text);
    return Value();
  }
  // NIL is forgiven, but another value that is not an object is an error in the expression.
  if (!target.isObject()) self.fail(std::string(what) + " on a value of type " + target.typeLetter());
  try {
    return f(*target.object());
  } catch (const LocatedError&) {
    throw;
  } catch (const EvalError& e) {
    self.fail(e.what());
  }
}

// The node's own piece of the source text, used in the log line when the target is NIL.
std::string sourceOf(const Ctx& c, const Node& n) {
  return (*c.program)->text.substr(n.begin(), n.end() - n.begin());
}

class MemberRef final : public Node {
 public:
  MemberRef(std::size_t b, std::size_t e, NodePtr target, std::string name)
      : Node(b, e), target_(std::move(target)), name_(std::move(name)) {}

  Value eval(Ctx& c) const override {
    return onTarget(*this, sourceOf(c, *this), target_->eval(c), "member read",
                    [&](Object& o) { return o.classInfo().getMember(o, name_); });
  }
  bool assignable() const override { return true; }
  // With a NIL target the value is dropped after a log line, and the expression goes on.
  void assign(Ctx& c, const Value& v) const override {
    onTarget(*this, sourceOf(c, *this), target_->eval(c), "member assignment", [&](Object& o) {
      o.classInfo().setMember(o, name_, v);
      return Value();
    });
  }

 private:
  NodePtr target_;
  std::string name_;
};

class MethodCall final : public Node {
 public:
  MethodCall(std::size_t b, std::size_t e, NodePtr target, std::string name, std::vector<ArgNode> args)
      : Node(b, e), target_(std::move(target)), name_(std::move(name)), args_(std::move(args)) {}

  Value eval(Ctx& c) const override {
    // Held in a local so that the object stays referenced through the call, even if an argument
    // assigns something else to the variable it came from.
    const Value target = target_->eval(c);
    return onTarget(*this, sourceOf(c, *this), target, "method call", [&](Object& o) {
      const ClassInfo& cls = o.classInfo();
      // Checked before the arguments are evaluated, so an unknown method fails without their side
      // effects. A NIL target skips them in the same way, because they are evaluated inside this
      // callback.
      if (!cls.findMethod(name_)) fail("class " + cls.name() + " has no method " + name_);
      return withArgs(c, args_, [&](CallArgs& a) { return cls.callMethod(o, name_, a); });
    });
  }

 private:
  NodePtr target_;
  std::string name_;
  std::vector<ArgNode> args_;
};

class FunctionCall : public Node {
 public:
  FunctionCall(std::size_t b, std::size_t e, FunctionPtr fn, std::vector<ArgNode> args)
      : Node(b, e), fn_(std::move(fn)), args_(std::move(args)) {}

  Value eval(Ctx& c) const override {
    // The arguments are evaluated outside the try block in call, so their errors keep their own
    // positions.
    return withArgs(c, args_, [&](CallArgs& a) { return call(a); });
  }

 protected:
  // The function on its evaluated arguments; its error is located here.
  Value call(CallArgs& a) const {
    try {
      return fn_->invoke(a);
    } catch (const LocatedError&) {
      throw;
    } catch (const EvalError& e) {
      fail(e.what());
    }
  }

  FunctionPtr fn_;
  std::vector<ArgNode> args_;
};

// DESCEND() of an operand whose kind shows only when it is computed (a
// variable): as Harbour's, a date gives a whole number of ten digits, a
// number ten digits and SET DECIMALS.
class DescendCall final : public FunctionCall {
 public:
  using FunctionCall::FunctionCall;
  Value eval(Ctx& c) const override {
    ValueShape ignored;
    return evalShaped(c, &ignored);
  }
  Value evalShaped(Ctx& c, ValueShape* shape) const override {
    // Needs at least one argument, as the shape is read from the first. It is read before the
    // call, while the argument still holds the value passed in.
    return withArgs(c, args_, [&](CallArgs& a) {
      *shape = a[0].isDate()     ? computedNumber(0)
               : a[0].isNumber() ? computedNumber(kSetDecimals)
                                 : ValueShape{};
      return call(a);
    });
  }
};

class IndexRef final : public Node {
 public:
  IndexRef(std::size_t b, std::size_t e, NodePtr target, NodePtr index)
      : Node(b, e), target_(std::move(target)), index_(std::move(index)) {}

  Value eval(Ctx& c) const override {
    // The local copy keeps the array alive while the index expression runs and while the element
    // is being used.
    const Value a = target_->eval(c);
    return element(a, c);
  }
  bool assignable() const override { return true; }
  void assign(Ctx& c, const Value& v) const override {
    const Value a = target_->eval(c);
    element(a, c) = v;
    noteLinked(a, v);
  }

 private:
  Value& element(const Value& a, Ctx& c) const {
    if (!a.isArray())
      fail(std::string("array expected before \"[\", found a value of type ") + a.typeLetter());
    // Evaluated before the size is read: the index expression may itself change the array's
    // length.
    const Value i = index_->eval(c);
    if (!i.isNumber()) fail(std::string("array index must be a number, not of type ") + i.typeLetter());
    // Fractions are cut off: 2.9 selects element 2, and 0.5 becomes 0 and is out of range.
    const double n = std::trunc(i.number());
    Array& items = *a.array();
    // Written so that NaN fails too; only a checked index becomes an integer.
    if (!(n >= 1 && n <= static_cast<double>(items.size()))) {
      std::ostringstream shown;
      // NaN and very large values are printed as floating point, because converting them to an
      // integer would be undefined.
      if (std::fabs(n) < 1e15)
        shown << static_cast<long long>(n);
      else
        shown << n;
      fail("array index " + shown.str() + " out of range (" + std::to_string(items.size()) + " elements)");
    }
    // Indexes count from 1 in expressions and from 0 in the vector.
    return items[static_cast<std::size_t>(n) - 1];
  }
  NodePtr target_, index_;
};

class Unary final : public Node {
 public:
  Unary(std::size_t b, std::size_t e, UnOp op, NodePtr operand)
      : Node(b, e), op_(op), operand_(std::move(operand)) {}
  Value eval(Ctx& c) const override {
    const Value v = operand_->eval(c);
    if (op_ == UnOp::Not) {
      if (!v.isLogical())
        fail(std::string("logical value expected after .NOT., found type ") + v.typeLetter());
      return Value(!v.logical());
    }
    return sign(v);
  }
  Value evalShaped(Ctx& c, ValueShape* shape) const override {
    // .NOT. has the fixed shape of a logical value and leaves here, so the code below deals with
    // signs alone.
    if (!this->shape().varies) return Node::evalShaped(c, shape);
    const Value v = operand_->evalShaped(c, shape);
    *shape = unaryShape(op_, *shape);
    return sign(v);
  }

 private:
  Value sign(const Value& v) const {
    if (!v.isNumber()) fail(std::string("number expected after unary sign, found type ") + v.typeLetter());
    return op_ == UnOp::Neg ? Value(-v.number()) : v;
  }
  UnOp op_;
  NodePtr operand_;
};

class Binary final : public Node {
 public:
  Binary(std::size_t b, std::size_t e, BinOp op, NodePtr l, NodePtr r)
      : Node(b, e), op_(op), l_(std::move(l)), r_(std::move(r)) {}
  // The left operand runs before the right. Both are evaluated outside the try block, so this
  // node's position is given just to errors of the operator itself.
  Value eval(Ctx& c) const override {
    Value l = l_->eval(c);
    const Value r = r_->eval(c);
    try {
      return binaryOp(op_, std::move(l), r);
    } catch (const EvalError& e) {
      fail(e.what());
    }
  }
  Value evalShaped(Ctx& c, ValueShape* shape) const override {
    // Computing the operands' shapes costs extra work, so it is done only if the shape could not
    // be settled when the node was built.
    if (!this->shape().varies) return Node::evalShaped(c, shape);
    ValueShape ls, rs;
    Value l = l_->evalShaped(c, &ls);
    const Value r = r_->evalShaped(c, &rs);
    *shape = binaryShape(op_, ls, rs);
    try {
      return binaryOp(op_, std::move(l), r);
    } catch (const EvalError& e) {
      fail(e.what());
    }
  }

 private:
  BinOp op_;
  NodePtr l_, r_;
};

// One class for both operators: and_ is the left value that leaves the result open. For .AND. a
// false left differs from it and gives !and_, which is false; for .OR. a true left gives true.
class Logical final : public Node {
 public:
  Logical(std::size_t b, std::size_t e, bool isAnd, NodePtr l, NodePtr r)
      : Node(b, e), and_(isAnd), l_(std::move(l)), r_(std::move(r)) {}
  Value eval(Ctx& c) const override {
    // Short-cut: the right side runs only when the left does not decide.
    if (test(l_->eval(c)) != and_) return Value(!and_);
    // The right value is the result, but it still has to be logical. A wrong type there shows up
    // only when the left side did not decide.
    return Value(test(r_->eval(c)));
  }

 private:
  bool test(const Value& v) const {
    if (!v.isLogical())
      fail(std::string("logical value expected for ") + (and_ ? ".AND." : ".OR.") + ", found type " +
           v.typeLetter());
    return v.logical();
  }
  bool and_;
  NodePtr l_, r_;
};

class Condition final : public Node {
 public:
  Condition(std::size_t b, std::size_t e, NodePtr cond, NodePtr then, NodePtr otherwise)
      : Node(b, e), cond_(std::move(cond)), then_(std::move(then)), else_(std::move(otherwise)) {}
  Value eval(Ctx& c) const override {
    // Evaluates the condition once and picks the branch; the other branch does not run. A branch
    // left out gives NIL.
    const NodePtr& branch = taken(c);
    return branch ? branch->eval(c) : Value();
  }
  // The branch taken brings its own shape.
  Value evalShaped(Ctx& c, ValueShape* shape) const override {
    if (!this->shape().varies) return Node::evalShaped(c, shape);
    const NodePtr& branch = taken(c);
    if (branch) return branch->evalShaped(c, shape);
    *shape = ValueShape{'U'};
    return Value();
  }

 private:
  const NodePtr& taken(Ctx& c) const {
    const Value v = cond_->eval(c);
    if (!v.isLogical()) fail(std::string("IIF: logical condition expected, found type ") + v.typeLetter());
    return v.logical() ? then_ : else_;
  }
  NodePtr cond_, then_, else_;
};

class Assign final : public Node {
 public:
  Assign(std::size_t b, std::size_t e, NodePtr target, NodePtr value)
      : Node(b, e), target_(std::move(target)), value_(std::move(value)) {}
  // The value is computed before the parts of the target: in a[i] := f(), f runs first and may
  // change i. The value is also the result, so assignments can be chained.
  Value eval(Ctx& c) const override {
    Value v = value_->eval(c);
    target_->assign(c, v);
    return v;
  }

 private:
  NodePtr target_, value_;
};

class Sequence final : public Node {
 public:
  Sequence(std::size_t b, std::size_t e, std::vector<NodePtr> items) : Node(b, e), items_(std::move(items)) {}
  Value eval(Ctx& c) const override {
    Value last;
    for (const NodePtr& n : items_) last = n->eval(c);
    return last;
  }
  Value evalShaped(Ctx& c, ValueShape* shape) const override {
    if (!this->shape().varies) return Node::evalShaped(c, shape);
    // The earlier items run for their effects alone; value and shape come from the last one. An
    // empty sequence does not get here, since makeSequence gives it a shape that does not vary.
    for (std::size_t i = 0; i + 1 < items_.size(); ++i) items_[i]->eval(c);
    return items_.back()->evalShaped(c, shape);
  }

 private:
  std::vector<NodePtr> items_;
};

// A function answered by the context's resolver and chosen by number; it takes no arguments.
class RecordFunction final : public Node {
 public:
  RecordFunction(std::size_t b, std::size_t e, int function) : Node(b, e), function_(function) {}
  Value eval(Ctx& c) const override {
    try {
      return c.resolver->callFunction(function_);
    } catch (const LocatedError&) {
      throw;
    } catch (const EvalError& e) {
      fail(e.what());
    }
  }

 private:
  int function_;
};

// "At least ten digits": a larger computed number takes twenty.
std::string shapedText(double n, const ValueShape& s) {
  std::string text = numberToText(n, s.width, s.decimals);
  // Leading asterisks mean that the number did not fit. A whole computed number of eleven digits
  // fails at width 10 and is written again at width 20, while a fixed shape keeps its asterisks.
  if (!s.fixed && text.front() == '*') text = numberToText(n, s.width + 10, s.decimals);
  return text;
}

// STR(n) with a shape settled when the node was built, so a plain eval of the number is enough.
class ShapedStr final : public Node {
 public:
  ShapedStr(std::size_t b, std::size_t e, NodePtr number, const ValueShape& shape)
      : Node(b, e), number_(std::move(number)), shape_(shape) {}
  Value eval(Ctx& c) const override {
    const Value v = number_->eval(c);
    if (!v.isNumber()) fail(std::string("STR: nNumber must be a number, not of type ") + v.typeLetter());
    return Value(shapedText(v.number(), shape_));
  }

 private:
  NodePtr number_;
  ValueShape shape_;
};

// STR(n) of a number whose shape comes with its value.
class VaryingStr final : public Node {
 public:
  VaryingStr(std::size_t b, std::size_t e, NodePtr number) : Node(b, e), number_(std::move(number)) {}
  Value eval(Ctx& c) const override {
    ValueShape s;
    const Value v = number_->evalShaped(c, &s);
    if (!v.isNumber()) fail(std::string("STR: nNumber must be a number, not of type ") + v.typeLetter());
    // The shape can still be unknown after evaluation, for example when IIF took a branch that is
    // a plain variable. The number's default text is used then.
    return Value(s.knownNumber() ? shapedText(v.number(), s) : numberToText(v.number()));
  }

 private:
  NodePtr number_;
};

class TextValue final : public Node {
 public:
  TextValue(std::size_t b, std::size_t e, NodePtr text) : Node(b, e), text_(std::move(text)) {}
  Value eval(Ctx& c) const override { return Value(leadingNumber(text(text_->eval(c)))); }
  // No test for varies as in the other nodes: the width and decimals of VAL() come from the
  // characters of its text, so they are worked out on each call.
  Value evalShaped(Ctx& c, ValueShape* shape) const override {
    const Value t = text_->eval(c);
    const double n = leadingNumber(text(t));
    *shape = textValueShape(t.text(), n);
    return Value(n);
  }

 private:
  // Returns a reference into v, so v must outlive its use. In eval the temporary argument lasts
  // until the end of the full expression.
  const std::string& text(const Value& v) const {
    if (!v.isText()) fail(std::string("VAL: cText must be text, not of type ") + v.typeLetter());
    return v.text();
  }
  NodePtr text_;
};

// INT(n) toward zero (never -0), ABS(n).
class WholeOrAbsolute final : public Node {
 public:
  WholeOrAbsolute(std::size_t b, std::size_t e, NodePtr number, bool absolute)
      : Node(b, e), number_(std::move(number)), absolute_(absolute) {}
  Value eval(Ctx& c) const override { return Value(apply(number_->eval(c))); }
  Value evalShaped(Ctx& c, ValueShape* shape) const override {
    if (!this->shape().varies) return Node::evalShaped(c, shape);
    ValueShape s;
    const Value v = number_->evalShaped(c, &s);
    // Comes before the shape, because it checks the type on which v.number() relies.
    const double n = apply(v);
    *shape = absolute_ ? absoluteShape(s, v.number() < 0) : wholePartShape(s);
    return Value(n);
  }

 private:
  double apply(const Value& v) const {
    if (!v.isNumber())
      fail(std::string(absolute_ ? "ABS" : "INT") + ": nNumber must be a number, not of type " +
           v.typeLetter());
    // Truncating -0.5 gives -0.0; adding 0.0 turns that into plain zero, which would otherwise
    // print with a sign.
    return absolute_ ? std::fabs(v.number()) : std::trunc(v.number()) + 0.0;
  }
  NodePtr number_;
  bool absolute_;
};

}  // namespace

// Leaves *value untouched when it returns false. Just a bare literal counts: a sign in front makes
// a Unary node, which gives false.
bool literalNumber(const Node& n, double* value) {
  const auto* l = dynamic_cast<const Literal*>(&n);
  if (!l || !l->value().isNumber()) return false;
  *value = l->value().number();
  return true;
}

// Width for a result of arithmetic: ten digits, plus the decimals and their point if there are
// any, so two decimals give 10 + 3 = 13.
ValueShape computedNumber(int decimals) {
  ValueShape s{'N', kDefaultNumberWidth, decimals};
  if (decimals > 0) s.width += decimals + 1;
  return s;
}

namespace {

// Null stands for an omitted item, argument or branch and adds no depth.
std::size_t depthOf(const NodePtr& n) { return n ? n->depth() : 0; }

// Sets the depth from the deepest child and refuses trees above the limit. Evaluation recurses
// once per level, so this bounds the stack one expression needs, and CallDepth counts the same
// depth for nested calls.
NodePtr sized(NodePtr n, std::size_t childDepth) {
  n->setDepth(childDepth + 1);
  if (n->depth() > kMaxDepth) n->fail("expression nested too deeply");
  return n;
}

std::size_t deepest(const std::vector<NodePtr>& items) {
  std::size_t d = 0;
  for (const NodePtr& n : items) d = std::max(d, depthOf(n));
  return d;
}

std::size_t deepest(const std::vector<ArgNode>& args) {
  std::size_t d = 0;
  for (const ArgNode& a : args) d = std::max(d, depthOf(a.expr));
  return d;
}

}  // namespace

NodePtr makeLiteral(std::size_t b, std::size_t e, Value v) {
  // Read before v is moved into the node. The type letters of values and of shapes are the same,
  // so the letter serves as the shape of anything but a number.
  ValueShape s{v.typeLetter()};
  // The value's own digits are not looked at: a number gets the shape of a whole computed number.
  if (v.isNumber()) s = computedNumber(0);
  NodePtr n = std::make_unique<Literal>(b, e, std::move(v));
  n->setShape(s);
  return n;
}
// Here and in the functions below, the children's depth is taken in a statement of its own before
// they are moved; in the call itself the order of evaluation could leave them empty.
NodePtr makeArray(std::size_t b, std::size_t e, std::vector<NodePtr> items) {
  const std::size_t d = deepest(items);
  return sized(std::make_unique<ArrayLiteral>(b, e, std::move(items)), d);
}
NodePtr makeBlock(std::size_t b, std::size_t e, std::size_t params, NodePtr body, bool nested) {
  const std::size_t d = depthOf(body);
  return sized(std::make_unique<BlockLiteral>(b, e, params, std::move(body), nested), d);
}
// Variables, fields and locals have no children, so they skip sized. They get no shape either, as
// their type is known only when they are read.
NodePtr makeLocal(std::size_t b, std::size_t e, std::size_t depth, std::size_t index) {
  return std::make_unique<LocalRef>(b, e, depth, index);
}
NodePtr makeVariable(std::size_t b, std::size_t e, std::string name) {
  return std::make_unique<VariableRef>(b, e, std::move(name));
}
NodePtr makeField(std::size_t b, std::size_t e, int slot) { return std::make_unique<FieldRef>(b, e, slot); }
NodePtr makeMember(std::size_t b, std::size_t e, NodePtr target, std::string name) {
  const std::size_t d = depthOf(target);
  return sized(std::make_unique<MemberRef>(b, e, std::move(target), std::move(name)), d);
}
NodePtr makeMethodCall(std::size_t b, std::size_t e, NodePtr target, std::string name,
                       std::vector<ArgNode> args) {
  const std::size_t d = std::max(depthOf(target), deepest(args));
  return sized(std::make_unique<MethodCall>(b, e, std::move(target), std::move(name), std::move(args)), d);
}
NodePtr makeFunctionCall(std::size_t b, std::size_t e, FunctionPtr fn, std::vector<ArgNode> args) {
  const std::size_t d = deepest(args);
  return sized(std::make_unique<FunctionCall>(b, e, std::move(fn), std::move(args)), d);
}
NodePtr makeDescendCall(std::size_t b, std::size_t e, FunctionPtr fn, std::vector<ArgNode> args) {
  const std::size_t d = deepest(args);
  NodePtr n = sized(std::make_unique<DescendCall>(b, e, std::move(fn), std::move(args)), d);
  // Varying makes an enclosing STR() ask evalShaped, where the type of the evaluated argument
  // decides.
  n->setShape(kVarying);
  return n;
}
NodePtr makeIndex(std::size_t b, std::size_t e, NodePtr target, NodePtr index) {
  const std::size_t d = std::max(depthOf(target), depthOf(index));
  return sized(std::make_unique<IndexRef>(b, e, std::move(target), std::move(index)), d);
}
NodePtr makeUnary(std::size_t b, std::size_t e, UnOp op, NodePtr operand) {
  const std::size_t d = depthOf(operand);
  // The shape, like the depth, is read from the operand before it is moved away.
  const ValueShape s = unaryShape(op, operand->shape());
  NodePtr n = sized(std::make_unique<Unary>(b, e, op, std::move(operand)), d);
  n->setShape(s);
  return n;
}
NodePtr makeBinary(std::size_t b, std::size_t e, BinOp op, NodePtr left, NodePtr right) {
  const std::size_t d = std::max(depthOf(left), depthOf(right));
  const ValueShape s = binaryShape(op, left->shape(), right->shape());
  NodePtr n = sized(std::make_unique<Binary>(b, e, op, std::move(left), std::move(right)), d);
  n->setShape(s);
  return n;
}
NodePtr makeAnd(std::size_t b, std::size_t e, NodePtr left, NodePtr right) {
  const std::size_t d = std::max(depthOf(left), depthOf(right));
  NodePtr n = sized(std::make_unique<Logical>(b, e, true, std::move(left), std::move(right)), d);
  // The type is certain whatever the operands are, because an operand that is not logical ends in
  // an error.
  n->setShape({'L'});
  return n;
}
NodePtr makeOr(std::size_t b, std::size_t e, NodePtr left, NodePtr right) {
  const std::size_t d = std::max(depthOf(left), depthOf(right));
  NodePtr n = sized(std::make_unique<Logical>(b, e, false, std::move(left), std::move(right)), d);
  n->setShape({'L'});
  return n;
}
NodePtr makeCondition(std::size_t b, std::size_t e, NodePtr cond, NodePtr then, NodePtr otherwise) {
  const std::size_t d = std::max({depthOf(cond), depthOf(then), depthOf(otherwise)});
  // Known when both branches agree; numbers of two shapes, one of them
  // perhaps not known before it is computed, bring the one of the branch
  // taken.
  ValueShape s;
  // IIF(c, 1, 2) has one known shape. IIF(c, VAL(t), 1) varies and takes the shape of the branch
  // that runs. A missing branch, or a number beside a text, leaves the shape unknown.
  if (then && otherwise && then->shape() == otherwise->shape())
    s = then->shape();
  else if (then && otherwise && mayBeNumber(then->shape()) && mayBeNumber(otherwise->shape()) &&
           (then->shape().type == 'N' || otherwise->shape().type == 'N'))
    s = kVarying;
  NodePtr n =
      sized(std::make_unique<Condition>(b, e, std::move(cond), std::move(then), std::move(otherwise)), d);
  n->setShape(s);
  return n;
}
NodePtr makeAssign(std::size_t b, std::size_t e, NodePtr target, NodePtr value) {
  const std::size_t d = std::max(depthOf(target), depthOf(value));
  return sized(std::make_unique<Assign>(b, e, std::move(target), std::move(value)), d);
}
NodePtr makeSequence(std::size_t b, std::size_t e, std::vector<NodePtr> items) {
  const std::size_t d = deepest(items);
  // The value of a sequence is that of its last item, so its shape is too.
  const ValueShape s = items.empty() || !items.back() ? ValueShape{} : items.back()->shape();
  NodePtr n = sized(std::make_unique<Sequence>(b, e, std::move(items)), d);
  n->setShape(s);
  return n;
}
NodePtr makeRecordFunction(std::size_t b, std::size_t e, int function) {
  return std::make_unique<RecordFunction>(b, e, function);
}
NodePtr makeTextValue(std::size_t b, std::size_t e, NodePtr text) {
  const std::size_t d = depthOf(text);
  NodePtr n = sized(std::make_unique<TextValue>(b, e, std::move(text)), d);
  n->setShape(kVarying);
  return n;
}
NodePtr makeWholePart(std::size_t b, std::size_t e, NodePtr number) {
  const std::size_t d = depthOf(number);
  const ValueShape s = wholePartShape(number->shape());
  NodePtr n = sized(std::make_unique<WholeOrAbsolute>(b, e, std::move(number), false), d);
  n->setShape(s);
  return n;
}
NodePtr makeAbsolute(std::size_t b, std::size_t e, NodePtr number) {
  const std::size_t d = depthOf(number);
  // Without the sign a whole number's width cannot be settled, so the node becomes varying; a
  // number with decimals gets its shape at once.
  const ValueShape s = absoluteShape(number->shape(), std::nullopt);
  NodePtr n = sized(std::make_unique<WholeOrAbsolute>(b, e, std::move(number), true), d);
  n->setShape(s);
  return n;
}
NodePtr makeShapedStr(std::size_t b, std::size_t e, NodePtr number, const ValueShape& shape) {
  const std::size_t d = depthOf(number);
  // The shape is the one the caller passes, not read from the number. A varying one needs the node
  // that calls evalShaped, since it holds no usable width.
  NodePtr n = shape.varies ? sized(std::make_unique<VaryingStr>(b, e, std::move(number)), d)
                           : sized(std::make_unique<ShapedStr>(b, e, std::move(number), shape), d);
  n->setShape({'C'});
  return n;
}

}  // namespace orv::platform::expr
