#pragma once
// The compiled form of an expression: a tree of nodes, each evaluated by a
// virtual call. Internal to the evaluator (Expression.h is the interface).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/CodeBlock.h"
#include "platform/runtime/EvalError.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/NameResolver.h"
#include "platform/runtime/Value.h"

namespace orv::platform::expr {

struct Program;
class Node;
using NodePtr = std::unique_ptr<Node>;

// The parameters of one running code block.
struct Frame {
  std::vector<Value> slots;
  std::shared_ptr<Frame> parent;  // the frame the block was created in
};

// The frame a block made by the evaluator closes over (null for others).
std::shared_ptr<Frame> closureOf(const CodeBlock& block);
// Notes a frame whose parameters got an array or a block: a ring may pass
// through it (see ValueRelease.h).
void noteLinkedFrame(const std::shared_ptr<Frame>& frame);

struct Ctx {
  Ctx(const std::shared_ptr<const Program>* p, NameResolver* r) : program(p), resolver(r) {}
  const std::shared_ptr<const Program>* program;
  NameResolver* resolver;
  Frame* frame = nullptr;
  std::shared_ptr<Frame> frameOwner;  // null when the frame lives on the stack
};

// An error raised at a place in the expression text.
class LocatedError : public EvalError {
 public:
  LocatedError(std::size_t pos, const std::string& msg);
};

class Node {
 public:
  Node(std::size_t begin, std::size_t end) : begin_(begin), end_(end) {}
  virtual ~Node() = default;

  virtual Value eval(Ctx& c) const = 0;
  // The value with its shape: the compiled one, or for a number whose
  // shape varies the width and decimals this value came with.
  virtual Value evalShaped(Ctx& c, ValueShape* shape) const;
  // Targets of ":=".
  virtual bool assignable() const { return false; }
  virtual void assign(Ctx& c, const Value& v) const;
  // Targets of "@" (variables).
  virtual bool referencable() const { return false; }
  virtual std::shared_ptr<Value> reference(Ctx& c) const;

  std::size_t begin() const { return begin_; }  // 0-based offsets in the program text
  std::size_t end() const { return end_; }
  std::size_t pos() const { return begin_ + 1; }
  [[noreturn]] void fail(const std::string& msg) const;

  // Height of the tree below; evaluation recurses this deep.
  std::size_t depth() const { return depth_; }
  void setDepth(std::size_t d) { depth_ = d; }

  // What the value will be, as far as the compiler knows (see ValueShape).
  const ValueShape& shape() const { return shape_; }
  void setShape(const ValueShape& s) { shape_ = s; }

 private:
  std::size_t begin_, end_;
  std::size_t depth_ = 1;
  ValueShape shape_;
};

// Deeper trees are refused when compiled, so evaluation cannot exhaust the stack.
constexpr std::size_t kMaxDepth = 512;

// Evaluations run inside one another (a block calling a block, a function
// evaluating a setting) add up on one stack; each entered tree counts its
// height plus the frames of the call around it, and an entry that would pass
// the budget is an evaluation error ("{|| EVAL(b)}" calling itself). When the
// outermost one ends, rings of arrays and blocks it linked are released
// (ValueRelease.h).
constexpr std::size_t kMaxCallDepth = 4 * kMaxDepth;
constexpr std::size_t kCallCost = 16;

class CallDepth {
 public:
  explicit CallDepth(const Node& root);
  ~CallDepth();
  CallDepth(const CallDepth&) = delete;
  CallDepth& operator=(const CallDepth&) = delete;

 private:
  std::size_t cost_;
};

struct Program {
  std::string text;
  NameResolver* resolver = nullptr;
  NodePtr root;
};

struct ArgNode {
  NodePtr expr;  // null for an empty argument (NIL)
  bool byRef = false;
};

enum class BinOp {
  Add,
  Sub,
  Mul,
  Div,
  Mod,
  Pow,
  Eq,
  ExactEq,
  NotEq,
  Less,
  LessEq,
  Greater,
  GreaterEq,
  Contains
};
enum class UnOp { Neg, Plus, Not };

NodePtr makeLiteral(std::size_t b, std::size_t e, Value v);
NodePtr makeArray(std::size_t b, std::size_t e, std::vector<NodePtr> items);
NodePtr makeBlock(std::size_t b, std::size_t e, std::size_t params, NodePtr body, bool hasNestedBlock);
NodePtr makeLocal(std::size_t b, std::size_t e, std::size_t depth, std::size_t index);
NodePtr makeVariable(std::size_t b, std::size_t e, std::string name);
NodePtr makeField(std::size_t b, std::size_t e, int slot);
NodePtr makeMember(std::size_t b, std::size_t e, NodePtr target, std::string name);
NodePtr makeMethodCall(std::size_t b, std::size_t e, NodePtr target, std::string name,
                       std::vector<ArgNode> args);
NodePtr makeFunctionCall(std::size_t b, std::size_t e, FunctionPtr fn, std::vector<ArgNode> args);
// DESCEND(x) of an x whose kind is not known before it is computed: the
// number's width and decimals come with the value.
NodePtr makeDescendCall(std::size_t b, std::size_t e, FunctionPtr fn, std::vector<ArgNode> args);
NodePtr makeIndex(std::size_t b, std::size_t e, NodePtr target, NodePtr index);
NodePtr makeUnary(std::size_t b, std::size_t e, UnOp op, NodePtr operand);
NodePtr makeBinary(std::size_t b, std::size_t e, BinOp op, NodePtr left, NodePtr right);
NodePtr makeAnd(std::size_t b, std::size_t e, NodePtr left, NodePtr right);
NodePtr makeOr(std::size_t b, std::size_t e, NodePtr left, NodePtr right);
NodePtr makeCondition(std::size_t b, std::size_t e, NodePtr cond, NodePtr then, NodePtr otherwise);
NodePtr makeAssign(std::size_t b, std::size_t e, NodePtr target, NodePtr value);
NodePtr makeSequence(std::size_t b, std::size_t e, std::vector<NodePtr> items);
// A function of the resolver's current record (DELETED()).
NodePtr makeRecordFunction(std::size_t b, std::size_t e, int function);
// STR(n) with a width and decimals known when compiled: n's shape (as
// Clipper gives it), or constant arguments; a shape that varies is taken
// from n's value. Not fixed: a number too large takes ten more digits.
NodePtr makeShapedStr(std::size_t b, std::size_t e, NodePtr number, const ValueShape& shape);
// VAL(text) compiled in place: its shape comes from the text, as Clipper
// reads it.
NodePtr makeTextValue(std::size_t b, std::size_t e, NodePtr text);
// INT(n) and ABS(n) compiled in place, so that they pass on n's shape by
// Clipper's rules.
NodePtr makeWholePart(std::size_t b, std::size_t e, NodePtr number);
NodePtr makeAbsolute(std::size_t b, std::size_t e, NodePtr number);
// Whether a node is a constant number, and which.
bool literalNumber(const Node& n, double* value);

// The width STR() without a width gives a computed number with these
// decimals: ten digits, and the point and the decimals.
ValueShape computedNumber(int decimals);
// The decimals of a number Harbour makes without a width of its own
// (hb_itemPutND: quotients, powers, DESCEND()): SET DECIMALS, 2, which the
// program never changes.
inline constexpr int kSetDecimals = 2;

// The runtime's operators on two values (also used by runtime functions).
Value binaryOp(BinOp op, Value left, const Value& right);

}  // namespace orv::platform::expr
