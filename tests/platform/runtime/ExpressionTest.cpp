#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/CodeBlock.h"
#include "platform/runtime/Expression.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/ProgramVariables.h"

using namespace orv::platform;

namespace {

// A record of named fields, bound at compile time.
class RecordResolver : public NameResolver {
 public:
  std::vector<std::string> names;
  std::vector<Value> values;
  int binds = 0;

  void add(std::string name, Value v) {
    names.push_back(std::move(name));
    values.push_back(std::move(v));
  }
  int bind(std::string_view alias, std::string_view name) override {
    ++binds;
    if (!alias.empty() && alias != "ORDERS" && alias != "FIELD") return -1;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    return -1;
  }
  Value get(int slot) override { return values[static_cast<std::size_t>(slot)]; }
  void set(int slot, const Value& v) override { values[static_cast<std::size_t>(slot)] = v; }
};

Value eval(const std::string& text, NameResolver* names = nullptr) {
  EvalResult r = Expression::run(text, names);
  EXPECT_TRUE(r.ok()) << text << ": " << r.error;
  return r.value;
}

std::string errorOf(const std::string& text) {
  EvalResult r = Expression::run(text);
  EXPECT_FALSE(r.ok()) << text;
  return r.error;
}

class ExpressionTest : public ::testing::Test {
 protected:
  ScopedProgramVariables vars;
};

}  // namespace

TEST_F(ExpressionTest, OperatorsAndPrecedence) {
  struct Case {
    const char* text;
    Value expected;
  };
  const Case cases[] = {
      {"1 + 2 * 3", 7},
      {"(1 + 2) * 3", 9},
      {"2 ** 3 ** 2", 64},  // left to right
      {"2 ^ 10", 1024},
      {"-2 ** 2", 4},  // the sign binds first
      {"10 - 4 - 3", 3},
      {"7 % 3", 1},
      {"7 / 2", 3.5},
      {".5 + 1.25", 1.75},
      {"1 + 2 = 3", true},
      {"!1 = 2", true},  // .NOT. binds weaker than the comparison
      {".NOT. .T. .OR. .T.", true},
      {".T. .OR. .F. .AND. .F.", true},  // .AND. before .OR.
      {"x=1.AND.2=2", false},            // a point before a letter ends the number
      {"'ab' + \"cd\"", "abcd"},
      {"[ab] + 'c'", "abc"},
      {"'ab  ' - 'cd'", "abcd  "},  // trailing blanks move to the end
      {"'  ' - 'x'", "x  "},
      {"'ABC' = 'AB'", true},  // plain comparison: left begins with right
      {"'AB' = 'ABC'", false},
      {"'ABC' = ''", true},
      {"'' = 'A'", false},
      {"'ABC' == 'AB'", false},
      {"'AB ' == 'AB'", false},  // exact: blanks count
      {"'ABC' != 'AB'", false},
      {"'ABC' <> 'ABD'", true},
      {"'ABC' # 'ABD'", true},
      {"'AB' < 'ABC'", true},
      {"'ABC' < 'AB'", false},
      {"'ABC' >= 'AB'", true},
      {"'B' > 'A'", true},
      {"'\xE4' > 'z'", true},  // bytes compare unsigned
      {"'b' $ 'abc'", true},
      {"'' $ 'abc'", false},  // an empty text is contained in nothing
      {"'x' $ ''", false},
      {"NIL == NIL", true},
      {"NIL = 1", false},
      {".T. == .Y.", true},
      {".f. = .n.", true},
      {".F. < .T.", true},
      {"IIF(1 > 2, 'a', 'b')", "b"},
      {"IF(.T., 1, NOSUCHVARIABLE)", 1},
      {"(1, 2, 3)", 3},
      {"1, 2", 2},
      {"LEN({1, , 3})", 3},
      {"{1, 'a', {2}}[3][1]", 2},
      {"{1, {2, 3}}[2, 2]", 3},
  };
  for (const Case& c : cases) {
    EvalResult r = Expression::run(c.text);
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    EXPECT_TRUE(r.value.identical(c.expected))
        << c.text << " gave type " << r.value.typeLetter() << " " << r.value.number() << r.value.text();
  }
}

TEST_F(ExpressionTest, ExactModeChangesThePlainComparison) {
  ScopedExactMode exact;
  EXPECT_FALSE(eval("'ABC' = 'AB'").logical());
  EXPECT_TRUE(eval("'AB' = 'AB  '").logical());  // trailing blanks do not count
  EXPECT_FALSE(eval("'AB' == 'AB  '").logical());
  EXPECT_TRUE(eval("'AB' < 'ABC'").logical());
}

TEST_F(ExpressionTest, DateArithmetic) {
  programVariables().set("dOrder", Date::fromYmd(2024, 2, 28));
  EXPECT_EQ(eval("dOrder + 2").date(), Date::fromYmd(2024, 3, 1));
  EXPECT_EQ(eval("1 + dOrder").date(), Date::fromYmd(2024, 2, 29));
  EXPECT_EQ(eval("dOrder - 28").date(), Date::fromYmd(2024, 1, 31));
  EXPECT_EQ(eval("(dOrder + 10) - dOrder").number(), 10);
  EXPECT_TRUE(eval("dOrder < dOrder + 1").logical());
  EXPECT_EQ(eval("DTOS(dOrder)").text(), "20240228");
  programVariables().set("dNone", Date());
  EXPECT_TRUE(eval("dNone + 1").date().empty());
  EXPECT_TRUE(eval("dNone < dOrder").logical());
}

TEST_F(ExpressionTest, CompileErrorsNameThePlaceAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "position 1: a value expected, found end of expression"},
      {"1 +", "position 4: a value expected, found end of expression"},
      {"UPPER('a'", "position 10: \",\" or \")\" expected, found end of expression"},
      {"(1 + 2", "position 7: \")\" expected, found end of expression"},
      {"1 2", "position 3: an operator or the end of the expression expected, found number"},
      {"'abc", "position 1: text not closed (' missing)"},
      {"NOSUCHFUNC(1)", "position 1: unknown function NOSUCHFUNC"},
      {"1 := 2", "position 3: \":=\" needs a variable, field, member or array element on its left"},
      {"a .XOR. b", "position 3: unknown operator .XOR."},
      {"1 ? 2", "position 3: unexpected \"?\""},
      {"{|a, 1| a}", "position 6: parameter name expected, found number"},
      {"UPPER(@'x')", "position 7: \"@\" passes only a variable by reference"},
      {"IIF(.T., 1)", "position 1: IIF takes three arguments: condition, then, else"},
      {"x:", "position 3: member or method name after \":\" expected, found end of expression"},
      {"ORDERS->", "position 9: field name after \"->\" expected, found end of expression"},
  };
  for (const Case& c : cases) {
    Expression e = Expression::compile(c.text);
    EXPECT_FALSE(e.ok()) << c.text;
    EXPECT_EQ(e.error(), c.error) << c.text;
    EXPECT_FALSE(e.evaluate().ok());
  }
}

TEST_F(ExpressionTest, HostileInputGivesErrorsNotCrashes) {
  EXPECT_NE(errorOf(std::string(5000, '(')).find("nested too deeply"), std::string::npos);
  std::string chain = "1";
  for (int i = 0; i < 2000; ++i) chain += "+1";
  EXPECT_NE(errorOf(chain).find("nested too deeply"), std::string::npos);
  EXPECT_FALSE(Expression::run(std::string("\0\x01\xff", 3)).ok());
  EXPECT_FALSE(Expression::run("{|| ").ok());
  EXPECT_FALSE(Expression::run("{1, 2").ok());
  EXPECT_FALSE(Expression::run("a[").ok());
}

TEST_F(ExpressionTest, RuntimeErrors) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"1 + 'a'", "position 1: type mismatch: N + C"},
      {"'a' * 2", "position 1: type mismatch: C * N"},
      {"1 / 0", "position 1: division by zero"},
      {"1 = 'a'", "position 1: type mismatch: N = C"},
      {"1 .AND. .T.", "position 1: logical value expected for .AND., found type N"},
      {"-'a'", "position 1: number expected after unary sign, found type C"},
      {"{1, 2}[3]", "position 1: array index 3 out of range (2 elements)"},
      {"'abc'[1]", "position 1: array expected before \"[\", found a value of type C"},
      {"UPPER(1)", "position 1: UPPER: cText must be text, not of type N"},
      {"2 + SUBSTR('abc', 'x')", "position 5: SUBSTR: nStart must be a number, not of type C"},
      {"IIF(1, 2, 3)", "position 1: IIF: logical condition expected, found type N"},
      {"'a':len", "position 1: member read on a value of type C"},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.text), c.error) << c.text;

  // Indexes no integer can hold: huge, infinite, not a number (inf - inf).
  const std::string big = "1" + std::string(300, '0');
  EXPECT_EQ(errorOf("{1, 2}[" + big.substr(0, 31) + "]"),
            "position 1: array index 1e+30 out of range (2 elements)");
  for (const std::string& index : {"-" + big + " * " + big, big + " * " + big + " - " + big + " * " + big})
    EXPECT_NE(errorOf("{1, 2}[" + index + "]").find("out of range (2 elements)"), std::string::npos) << index;
}

TEST_F(ExpressionTest, ShortCutEvaluation) {
  // The right side would fail; it is never evaluated.
  EXPECT_FALSE(eval(".F. .AND. 1/0 = 1").logical());
  EXPECT_TRUE(eval(".T. .OR. 1/0 = 1").logical());
  EXPECT_EQ(eval("IIF(.F., 1/0, 2)").number(), 2);
}

TEST_F(ExpressionTest, ProgramWideVariables) {
  EXPECT_TRUE(eval("nosuch").isNil());  // a missing variable reads as NIL
  EXPECT_TRUE(eval("EMPTY(nosuch)").logical());
  EXPECT_EQ(eval("nCount := 5, nCount + 1").number(), 6);
  EXPECT_TRUE(programVariables().exists("NCOUNT"));
  EXPECT_EQ(programVariables().get("ncount").number(), 5);
  EXPECT_EQ(programVariables().typeLetter("nosuch"), 'U');
  EXPECT_EQ(eval("a := b := 'x', a + b").text(), "xx");  // := runs right to left
  programVariables().set("aList", Value::newArray({1, 2}));
  eval("aList[2] := 'two'");
  EXPECT_EQ((*programVariables().get("alist").array())[1].text(), "two");
  EXPECT_EQ(eval("M->aList[1]").number(), 1);
}

TEST_F(ExpressionTest, ArrayLiteralsAreNewOnEveryEvaluation) {
  Expression e = Expression::compile("{1, 2}");
  ASSERT_TRUE(e.ok());
  Value a = e.evaluate().value;
  Value b = e.evaluate().value;
  a.array()->push_back(3);
  EXPECT_EQ(b.array()->size(), 2u);
  // Assigned arrays are shared, as arrays are everywhere.
  EXPECT_EQ(eval("aOne := {1}, aTwo := aOne, aTwo[1] := 9, aOne[1]").number(), 9);
}

TEST_F(ExpressionTest, FieldsComeFromTheResolverBoundOnce) {
  RecordResolver rec;
  rec.add("CUST", "Smith");
  rec.add("SPH", -1.25);
  Expression key = Expression::compile("UPPER(cust)+STR(SPH,6,2)", &rec);
  ASSERT_TRUE(key.ok()) << key.error();
  const int bindsAfterCompile = rec.binds;
  EXPECT_EQ(key.evaluate().value.text(), "SMITH -1.25");
  rec.values[0] = "Jones";
  rec.values[1] = 32.25;
  EXPECT_EQ(key.evaluate().value.text(), "JONES 32.25");
  EXPECT_EQ(rec.binds, bindsAfterCompile);  // no name lookups while evaluating

  EXPECT_EQ(eval("ORDERS->CUST + FIELD->Cust", &rec).text(), "JonesJones");
  EXPECT_EQ(Expression::compile("OTHER->CUST", &rec).error(), "position 1: unknown field OTHER->CUST");
  // A name the resolver does not know is a program-wide variable.
  programVariables().set("cExtra", "!");
  EXPECT_EQ(eval("CUST + cExtra", &rec).text(), "Jones!");
  // Assignment to a field goes through the resolver.
  eval("SPH := SPH * 2", &rec);
  EXPECT_EQ(rec.values[1].number(), 64.5);

  // Another record with the same fields, given for one evaluation.
  RecordResolver other = rec;
  other.values = {Value("Other"), Value(1)};
  EXPECT_EQ(key.evaluate(other).value.text(), "OTHER  1.00");
  EXPECT_EQ(key.evaluate().value.text(), "JONES 64.50");
}

TEST_F(ExpressionTest, CodeBlocks) {
  Value add = eval("{|a, b| a + b}");
  ASSERT_TRUE(add.isBlock());
  EXPECT_EQ(add.block()->text(), "{|a, b| a + b}");
  EXPECT_EQ(callBlock(add, {2, 3}).value.number(), 5);
  EXPECT_EQ(callBlock(add, {"x", "y", "ignored"}).value.text(), "xy");
  EXPECT_TRUE(callBlock(eval("{|a| a}")).value.isNil());  // a missing argument is NIL
  EXPECT_TRUE(callBlock(eval("{|| }")).value.isNil());
  EXPECT_EQ(callBlock(eval("{|x| x := x * 2, x + 1}"), {5}).value.number(), 11);
  EXPECT_EQ(eval("EVAL({|n| n * n}, 7)").number(), 49);

  // A block made inside a block keeps the outer parameter after the outer call ended.
  Value maker = eval("{|n| {|m| n + m}}");
  Value addTen = callBlock(maker, {10}).value;
  EXPECT_EQ(callBlock(addTen, {5}).value.number(), 15);
  EXPECT_EQ(callBlock(addTen, {1}).value.number(), 11);

  // A block outlives the Expression it came from.
  Value kept;
  {
    Expression e = Expression::compile("{|c| UPPER(c) + '!'}");
    kept = e.evaluate().value;
  }
  EXPECT_EQ(callBlock(kept, {"ok"}).value.text(), "OK!");

  // Errors inside a block come back as the result's error.
  EvalResult bad = callBlock(add, {1, "x"});
  EXPECT_EQ(bad.error, "position 9: type mismatch: N + C");
  EXPECT_FALSE(callBlock(Value(1)).ok());
}

namespace {

Value swapArgs(CallArgs& a) {
  Value first = a[0];
  a.assign(0, a[1]);
  a.assign(1, first);
  return Value(a.isByRef(0) && a.isByRef(1));
}

}  // namespace

TEST_F(ExpressionTest, ArgumentsByReference) {
  functions().add("TEST_SWAP", swapArgs, {{"xFirst", {}}, {"xSecond", {}}});
  programVariables().set("x", 1);
  programVariables().set("y", "two");
  EXPECT_TRUE(eval("TEST_SWAP(@x, @y)").logical());
  EXPECT_EQ(programVariables().get("x").text(), "two");
  EXPECT_EQ(programVariables().get("y").number(), 1);

  // Without "@" the function gets copies.
  EXPECT_FALSE(eval("TEST_SWAP(x, y)").logical());
  EXPECT_EQ(programVariables().get("x").text(), "two");

  // By reference to a missing variable creates it; to a block parameter works too.
  eval("TEST_SWAP(@newOne, 'set')");
  EXPECT_EQ(programVariables().get("newone").text(), "set");
  EXPECT_EQ(callBlock(eval("{|a, b| TEST_SWAP(@a, @b), a + b}"), {"1", "2"}).value.text(), "21");
}

TEST_F(ExpressionTest, CallsNestTooDeeplyGiveAnError) {
  // A block calling itself without end, directly or through another block.
  for (const char* text :
       {"b := {|| EVAL(b)}, EVAL(b)", "p := {|n| EVAL(q, n + 1)}, q := {|n| EVAL(p, n)}, EVAL(p, 0)",
        "b := {|x| EVAL(b, {x})}, EVAL(b, 1)"})
    EXPECT_NE(errorOf(text).find("calls nested too deeply"), std::string::npos) << text;
  // The budget is spent only while nested: a recursion of sensible depth runs,
  // also right after one that was cut off.
  EXPECT_EQ(eval("f := {|n| IIF(n <= 1, 1, n * EVAL(f, n - 1))}, EVAL(f, 10)").number(), 3628800);

  std::string chain;
  for (int i = 0; i < 5000; ++i) chain += "a := ";
  EXPECT_NE(errorOf(chain + "1").find("nested too deeply"), std::string::npos);
  EXPECT_EQ(eval("a := b := c := 2, a + b + c").number(), 6);
}

namespace {

std::vector<std::weak_ptr<Array>> gKept;

Value keepArray(CallArgs& a) {
  gKept.push_back(a[0].array());
  return Value();
}

}  // namespace

TEST_F(ExpressionTest, ArraysLinkedIntoARingAreFreedWhenReleased) {
  functions().add("TEST_KEEP", keepArray, {{"aArray", {}}});
  struct Case {
    const char* text;     // keeps the array to watch
    bool heldAfter;       // still in use when the expression is done
    const char* release;  // what lets go of it then
  };
  const Case cases[] = {
      {"a := {0}, a[1] := a, TEST_KEEP(a), a := NIL", false, ""},
      {"a := {{0}}, a[1][1] := a[1], TEST_KEEP(a[1]), a := 1", false, ""},
      {"EVAL({|x| x[1] := x, TEST_KEEP(x)}, {0})", false, ""},
      // through a block that closes over the parameter holding the array
      {"EVAL({|n| n := {0}, n[1] := {|| n}, TEST_KEEP(n)}, 0)", false, ""},
      {"EVAL({|n| n := {{|| n}}, TEST_KEEP(n)}, 0)", false, ""},
      {"f := EVAL({|n| n := {{|| n}}, TEST_KEEP(n), n[1]}), f := NIL", false, ""},
      {"a := {0, 0}, b := {a}, a[1] := b, a[2] := a, TEST_KEEP(a), a := NIL", true, "b := NIL"},
      {"a := {0}, a[1] := a, TEST_KEEP(a)", true, "CLEAR"},
      {"a := {0}, a[1] := a, TEST_KEEP(a)", true, "REMOVE"},
  };
  for (const Case& c : cases) {
    gKept.clear();
    eval(c.text);
    ASSERT_EQ(gKept.size(), 1u) << c.text;
    EXPECT_EQ(!gKept[0].expired(), c.heldAfter) << c.text;
    if (!c.heldAfter) continue;
    EXPECT_FALSE(gKept[0].lock()->empty()) << c.text;  // whole while held
    if (std::string(c.release) == "CLEAR")
      programVariables().clear();
    else if (std::string(c.release) == "REMOVE")
      programVariables().remove("a");
    else
      eval(c.release);
    EXPECT_TRUE(gKept[0].expired()) << c.text << " then " << c.release;
  }
  // A ring whose last holder was the caller is found at the next release.
  gKept.clear();
  Value held = eval("a := {0}, a[1] := a, TEST_KEEP(a), a");
  eval("a := NIL");
  ASSERT_FALSE(gKept[0].expired());
  held = Value();
  programVariables().clear();
  EXPECT_TRUE(gKept[0].expired());

  // A block calling itself through the parameter it closes over still runs.
  EXPECT_EQ(eval("g := EVAL({|f| f := {|n| IIF(n <= 1, 1, n * EVAL(f, n - 1))}, f}), EVAL(g, 5)").number(),
            120);

  // A ring still in use keeps its elements.
  eval("a := {1, 0}, a[2] := a");
  EXPECT_EQ(eval("a[2][2][2][1]").number(), 1);
}
