/*
 * Works with functions written directly against CallArgs, which read arguments by index from 0 and
 * write back with assign(). Covers lookup by name, defaults, errors and references in local
 * registries, then the registry shared by compiled expressions. The last test follows a program
 * variable from creation through its slot to removal.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/Expression.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/ProgramVariables.h"

using namespace orv::platform;

TEST(FunctionRegistry, FindsWithoutRegardToCaseAndAppliesDefaults) {
  FunctionRegistry r;
  // An empty pair of braces means no default, so a missing cOrder is NIL and reads as empty text:
  // a call without arguments gives "/-/end".
  r.add("GetOrderText",
        [](CallArgs& a) { return Value(a[0].text() + "/" + a[1].text() + "/" + a[2].text()); },
        {{"cOrder", {}}, {"cSep", "-"}, {"cTail", "end"}});
  EXPECT_TRUE(r.exists("GETORDERTEXT"));
  EXPECT_TRUE(r.exists("getordertext"));
  EXPECT_FALSE(r.exists("GETORDER"));
  // The entry keeps the spelling it was added with, whatever case the search used.
  EXPECT_EQ(r.find("getOrderText")->name, "GetOrderText");

  struct Case {
    std::initializer_list<Value> args;
    const char* expected;
  };
  const Case cases[] = {
      {{"A"}, "A/-/end"},
      {{"A", "+"}, "A/+/end"},
      {{"A", Value(), "x"}, "A/-/x"},  // NIL takes the default as a missing argument does
      {{}, "/-/end"},
  };
  for (const Case& c : cases) EXPECT_EQ(r.call("GETORDERTEXT", c.args).value.text(), c.expected);
}

TEST(FunctionRegistry, ErrorsBecomeResults) {
  FunctionRegistry r;
  // call() catches the exception and hands its what() text on as the error, so a caller has to
  // look at the result and needs no try block.
  r.add("THROWS", [](CallArgs&) -> Value { throw std::runtime_error("inner failure"); });
  EXPECT_EQ(r.call("THROWS").error, "inner failure");
  EXPECT_EQ(r.call("NOSUCH").error, "unknown function NOSUCH");
}

TEST(FunctionRegistry, ArgumentsByReferenceFromCpp) {
  FunctionRegistry r;
  r.add("FILLPERM", [](CallArgs& a) {
    // Index 1 is the second argument. assign() tells whether there was a variable to write to, and
    // the function returns that answer.
    const bool wrote = a.assign(1, Value::newArray({2, 1}));
    return Value(wrote);
  });
  Value perm;
  ArgList args;
  args.add(Value::newArray()).ref(perm);
  EXPECT_TRUE(r.call("fillperm", args).value.logical());
  ASSERT_TRUE(perm.isArray());
  EXPECT_EQ(perm.array()->size(), 2u);

  // Passed by value, the function cannot write back.
  EXPECT_FALSE(r.call("FILLPERM", {Value::newArray(), Value()}).value.logical());
}

TEST(FunctionRegistry, CompiledExpressionsKeepTheirFunction) {
  // This goes into the shared registry because expressions look up names there. Nothing here
  // removes it again, so the name remains taken for later tests in the same process.
  functions().add("TEST_VERSION", [](CallArgs&) { return Value(1); });
  Expression e = Expression::compile("TEST_VERSION()");
  functions().add("Test_Version", [](CallArgs&) { return Value(2); });  // replaces, case aside
  // The function is chosen when the expression is compiled: e still calls the first one and gives
  // 1, while text compiled after the replacement gives 2.
  EXPECT_EQ(e.evaluate().value.number(), 1);
  EXPECT_EQ(Expression::run("test_version()").value.number(), 2);
}

TEST(ProgramVariables, CreatedAtRunTime) {
  ScopedProgramVariables scope;
  ProgramVariables& v = programVariables();
  EXPECT_FALSE(v.exists("oB_ORDER01"));
  EXPECT_TRUE(v.get("oB_ORDER01").isNil());
  EXPECT_EQ(v.typeLetter("oB_ORDER01"), 'U');
  // With false as second argument, slot() returns null for an unknown name and does not create the
  // variable.
  EXPECT_EQ(v.slot("oB_ORDER01", false), nullptr);
  v.set("oB_ORDER01", "button");
  EXPECT_TRUE(v.exists("OB_ORDER01"));
  EXPECT_EQ(v.typeLetter("ob_order01"), 'C');
  auto slot = v.slot("OB_order01", false);
  ASSERT_NE(slot, nullptr);
  *slot = 5;  // a slot is the variable itself
  EXPECT_EQ(v.get("oB_ORDER01").number(), 5);
  v.remove("OB_ORDER01");
  EXPECT_FALSE(v.exists("oB_ORDER01"));
}
