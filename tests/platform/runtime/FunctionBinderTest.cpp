/*
 * Registers plain C++ functions and lambdas under a name and calls them by it, to pin down how
 * Values turn into C++ parameters and results back into Values. The list of names given to bind
 * supplies defaults and rules such as within() and strict(), and a refused argument comes back as
 * text in the result's error. All tests but the last fill a FunctionRegistry of their own. The
 * last runs expressions, which find the runtime's own functions and read a program variable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Expression.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/ProgramVariables.h"

using namespace orv::platform;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Takes one parameter of each kind the binder converts and joins them with bars, so that a single
// text comparison covers the whole call. An empty date shows as eight blanks, and numberToText
// pads to ten characters, so 2 appears as nine blanks and a 2.
std::string describe(std::string_view text, double number, int count, bool flag, Date day,
                     std::optional<std::string> maybe, const std::vector<std::string>& list) {
  std::string out = std::string(text) + "|" + numberToText(number) + "|" + std::to_string(count) + "|" +
                    (flag ? "T" : "F") + "|" + day.dtos() + "|" + maybe.value_or("none") + "|";
  for (const std::string& e : list) out += e + ",";
  return out;
}

}  // namespace

TEST(FunctionBinder, ConvertsByTheSignatureAndAppliesDefaults) {
  FunctionRegistry r;
  // A bare name has no default; a braced pair such as {"nNumber", 1.5} carries one. The names
  // stand in the order of describe's parameters.
  r.bind("DESCRIBE", &describe,
         {"cText", {"nNumber", 1.5}, "nCount", {"lFlag", true}, "dDay", "cMaybe", "aList"});
  const Value day = Date::fromYmd(2024, 3, 9);
  struct Case {
    std::initializer_list<Value> args;
    const char* expected;
  };
  // The last row shows that a default stands in only for a missing or NIL argument: "x" for
  // nNumber gives 0 and not 1.5, and 1 for lFlag gives F and not T.
  const Case cases[] = {
      {{"a", 2, 3, false, day, "m", Value::newArray({"x", "y"})}, "a|         2|3|F|20240309|m|x,y,"},
      // Missing and NIL take the defaults; without one, the neutral value.
      {{}, "|         1.5|0|T|        |none|"},
      {{"a", Value(), 7.9}, "a|         1.5|7|T|        |none|"},  // the whole part
      {{"a", Value(), -7.9}, "a|         1.5|-7|T|        |none|"},
      // Another type reads as the neutral value, an optional as none.
      {{1, "x", "y", 1, "d", 5, "list"}, "|         0|0|F|        |none|"},
  };
  for (const Case& c : cases) {
    EvalResult res = r.call("describe", c.args);
    ASSERT_TRUE(res.ok()) << res.error;
    EXPECT_EQ(res.value.text(), c.expected);
  }
}

TEST(FunctionBinder, NumbersBecomeIntegersCheckedAndClamped) {
  FunctionRegistry r;
  r.bind("COUNT", [](long long n) { return static_cast<double>(n); }, {"nCount"});
  r.bind("SIZE", [](std::size_t n) { return static_cast<double>(n); }, {"nSize"});
  // A range given by within() turns an outlying number into an error, where COUNT and SIZE,
  // without one, clamp it: -5 becomes 0 for SIZE, but -1 fails for WIDTH. Both ends belong to the
  // range.
  r.bind("WIDTH", [](int w) { return w; }, {Param("nWidth").within(0, kMaxTextWidth)});
  struct Case {
    const char* fn;
    double arg;
    double expected;  // NaN: an error
  };
  // Converting a double beyond the integer's range is undefined in C++, so 1e300 and the
  // infinities have to be limited while still doubles. NaN has no nearest integer and is refused
  // with or without a range.
  const Case cases[] = {
      {"COUNT", 1e300, kMaxWholeNumber},
      {"COUNT", -kInf, -kMaxWholeNumber},
      {"COUNT", kInf, kMaxWholeNumber},
      {"COUNT", kNaN, kNaN},
      {"SIZE", -5, 0},
      {"SIZE", 4.99, 4},
      {"WIDTH", kMaxTextWidth, kMaxTextWidth},
      {"WIDTH", 1e9, kNaN},
      {"WIDTH", -1, kNaN},
      {"WIDTH", kNaN, kNaN},
  };
  for (const Case& c : cases) {
    EvalResult res = r.call(c.fn, {c.arg});
    // NaN compares unequal even to itself, so the marker for an expected error can only be
    // recognised by isnan.
    if (std::isnan(c.expected)) {
      EXPECT_FALSE(res.ok()) << c.fn << " " << c.arg;
      continue;
    }
    ASSERT_TRUE(res.ok()) << c.fn << " " << c.arg << ": " << res.error;
    EXPECT_EQ(res.value.number(), c.expected) << c.fn << " " << c.arg;
  }
  // The message shows the number written out in full, not as 1e9.
  EXPECT_EQ(r.call("WIDTH", {1e9}).error, "WIDTH: nWidth must be from 0 to 65535, not 1000000000");
  EXPECT_EQ(r.call("COUNT", {kNaN}).error, "COUNT: nCount is not a number (NaN)");
}

TEST(FunctionBinder, StrictParametersRefuseOtherTypes) {
  FunctionRegistry r;
  r.bind("JOIN",
         [](const std::string& a, std::optional<double> n) { return a + numberToText(n.value_or(0)); },
         {Param("cText").strict(), Param("nNumber").strict()});
  // A strict optional parameter may still be left out: n is then empty, value_or gives 0, and ten
  // characters of number follow the "a".
  EXPECT_EQ(r.call("JOIN", {"a"}).value.text(), "a         0");
  EXPECT_EQ(r.call("JOIN", {1}).error, "JOIN: cText must be text, not of type N");
  // A strict parameter that is not optional counts a missing argument as a wrong type, reported
  // with the letter U of NIL.
  EXPECT_EQ(r.call("JOIN", {}).error, "JOIN: cText must be text, not of type U");
  EXPECT_EQ(r.call("JOIN", {"a", "b"}).error, "JOIN: nNumber must be a number, not of type C");
}

TEST(FunctionBinder, ByReferenceParametersGoBackToTheCaller) {
  FunctionRegistry r;
  // In and out: the caller's value goes in, the changed one comes back.
  r.bind("TWICE", [](double& n) { n *= 2; }, {"nValue"});
  // Out only: starts empty whatever the caller holds.
  r.bind("NAMEOF", [](std::string* name, double n) { *name += n > 0 ? "plus" : "minus"; },
         {"cName", "nValue"});
  // The caller's array in place; a new one when the variable holds none.
  r.bind("APPEND", [](Array& a, const Value& v) { a.push_back(v); }, {"aList", "xValue"});

  Value n = 4;
  ArgList twice;
  // ref() ties the argument to the variable n itself, so the doubled value lands there after the
  // call: 4 becomes 8.
  twice.ref(n);
  ASSERT_TRUE(r.call("TWICE", twice).ok());
  EXPECT_EQ(n.number(), 8);
  EXPECT_TRUE(r.call("TWICE", {4}).ok());  // by value: nothing to write back

  Value name = "old ";
  ArgList nameArgs;
  // The -1 selects "minus". Had "old " been passed in, the appending function would have left "old
  // minus".
  nameArgs.ref(name).add(-1);
  ASSERT_TRUE(r.call("NAMEOF", nameArgs).ok());
  EXPECT_EQ(name.text(), "minus");

  Value list = Value::newArray({1});
  // Copying a Value that holds an array shares the array, so this copy can show whether APPEND
  // grew the old array or put another in its place.
  const Value shared = list;
  ArgList appendTo;
  appendTo.ref(list).add(2);
  ASSERT_TRUE(r.call("APPEND", appendTo).ok());
  EXPECT_TRUE(list.identical(shared));  // the same array, grown
  EXPECT_EQ(shared.array()->size(), 2u);

  // A variable holding NIL has no array to grow, so the function works on a new one, which must
  // then be stored in the variable.
  Value none;
  ArgList appendNew;
  appendNew.ref(none).add("x");
  ASSERT_TRUE(r.call("APPEND", appendNew).ok());
  ASSERT_TRUE(none.isArray());
  EXPECT_EQ(none.array()->at(0).text(), "x");
}

TEST(FunctionBinder, ResultsBecomeValues) {
  FunctionRegistry r;
  // A vector of pairs becomes an array of two-element arrays, so the second pair's key is found
  // at(1), then at(0).
  r.bind("PAIRS", [] { return std::vector<std::pair<std::string, double>>{{"a", 1}, {"b", 2}}; });
  r.bind("NOTHING", [] {});
  EvalResult pairs = r.call("PAIRS");
  ASSERT_TRUE(pairs.ok()) << pairs.error;
  ASSERT_EQ(pairs.value.array()->size(), 2u);
  EXPECT_EQ(pairs.value.array()->at(1).array()->at(0).text(), "b");
  EXPECT_EQ(pairs.value.array()->at(1).array()->at(1).number(), 2);
  EXPECT_TRUE(r.call("NOTHING").value.isNil());
}

TEST(FunctionBinder, RuntimeFunctionsRefuseNaNCounts) {
  ScopedProgramVariables vars;
  // The expressions below name this variable to hand NaN to the runtime functions as a count.
  programVariables().set("nNaN", kNaN);
  for (const char* text : {"LEFT('abc', nNaN)", "SUBSTR('abc', nNaN)", "PADR('a', nNaN)", "STR(1, nNaN)"})
    EXPECT_NE(Expression::run(text).error.find("is not a number (NaN)"), std::string::npos) << text;
  // 10^300 is huge but finite, so it is clamped instead of refused, and LEFT returns the whole
  // text when asked for more than it has.
  EXPECT_EQ(Expression::run("LEFT('abc', 10^300)").value.text(), "abc");
}
