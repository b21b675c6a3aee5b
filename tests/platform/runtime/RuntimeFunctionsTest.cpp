#include <gtest/gtest.h>

#include "platform/runtime/Expression.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/ProgramVariables.h"
#include "platform/runtime/RuntimeFunctions.h"

using namespace orv::platform;

TEST(RuntimeFunctions, Results) {
  ScopedProgramVariables vars;
  programVariables().set("dDay", Date::fromYmd(2024, 3, 9));
  programVariables().set("dNone", Date());
  struct Case {
    const char* text;
    Value expected;
  };
  const Case cases[] = {
      {"UPPER('abc xyz 1\x84')", "ABC XYZ 1\x8E"},  // the OEM code page's letters too (850: ä to Ä)
      {"LOWER('ABC')", "abc"},
      {"TRIM('  ab  ')", "  ab"},
      {"RTRIM('ab ')", "ab"},
      {"LTRIM('  ab  ')", "ab  "},
      {"ALLTRIM('  a b  ')", "a b"},
      {"ALLTRIM('   ')", ""},
      {"SUBSTR('abcdef', 2, 3)", "bcd"},
      {"SUBSTR('abcdef', 4)", "def"},
      {"SUBSTR('abcdef', -2)", "ef"},
      {"SUBSTR('abcdef', 0, 2)", "ab"},
      {"SUBSTR('abcdef', 7)", ""},
      {"SUBSTR('abcdef', 2, 0)", ""},
      {"SUBSTR('abcdef', 5, 10)", "ef"},
      {"LEFT('abc', 2)", "ab"},
      {"LEFT('abc', 5)", "abc"},
      {"LEFT('abc', -1)", ""},
      {"RIGHT('abc', 2)", "bc"},
      {"RIGHT('abc', 9)", "abc"},
      {"LEN('abc ')", 4},
      {"LEN({1, 2})", 2},
      {"STR(32.25, 5, 1)", " 32.3"},  // half away from zero
      {"STR(-32.25, 6, 1)", " -32.3"},
      {"STR(66.5, 3)", " 67"},
      {"STR(2.675, 5, 2)", " 2.68"},  // the decimal value counts, not its binary neighbour
      {"STR(5)", "         5"},
      {"STRZERO(7, 3)", "007"},
      {"STRZERO(-5, 3)", "-05"},
      {"STRZERO(2.5, 5, 1)", "002.5"},
      {"STR(1.5)", "         1.5"},
      {"STR(-5)", "        -5"},
      {"STR(1234, 3)", "***"},  // does not fit
      {"STR(-1.25, 6, 2)", " -1.25"},
      {"STR(-0.001, 6, 2)", "  0.00"},
      {"STR(7, 4, 2)", "7.00"},
      // Without a width: ten digits and the decimals Clipper keeps with the number.
      {"STR(1.50)", "         1.50"},
      {"STR(2.5 + 1.25)", "         3.75"},
      {"STR(1.5 * 1.25)", "         1.875"},
      {"STR(10 / 4)", "         2.50"},
      {"STR(1 / 3)", "         0.33"},
      {"STR(7 % 2)", "         1"},
      {"STR(-0.5)", "        -0.5"},
      {"STR(12345678901 * 1)", "         12345678901"},  // too large for ten digits: twenty
      {"DESCEND(dDay)", 2771429},                        // 5231808 less the Julian day
      {"DESCEND(dNone)", 5231808},
      {"VAL('  12.5abc')", 12.5},
      {"VAL('-3')", -3},
      {"VAL('abc')", 0},
      {"VAL('')", 0},
      {"VAL('1.2.3')", 1.2},
      {"DTOS(dDay)", "20240309"},
      {"DTOC(dDay)", "09.03.2024"},
      {"STR(VAL('   27'))", "   27"},    // VAL() of a text: the text's width and decimals
      {"STR(VAL(' 1.50 '))", " 1.500"},  // the blank after the digits is a decimal too
      {"STR(VAL(''))", "         0"},
      {"STR(VAL('123456'), 3)", "***"},  // an explicit width still holds
      // What is made of VAL() keeps or takes widths by Clipper's rules.
      {"STR(ABS(VAL(' 12  ')))", "   12"},
      {"STR(ABS(VAL('-12  ')))", "        12"},  // a negative whole number: ten digits
      {"STR(ABS(VAL('-1.5 ')))", "         1.50"},
      {"STR(-VAL('1.25'))", "        -1.25"},
      {"STR(VAL('1.5  ') + 1)", "         2.500"},
      {"STR(IIF(.T., VAL(' 1.5'), 0))", " 1.5"},
      {"INT(-2.7)", -2},
      {"INT(-0.5)", 0},
      {"STR(INT(-0.5))", "         0"},
      {"STR(INT(12.75))", "        12"},
      {"ABS(-2.5)", 2.5},
      {"STR(ABS(-1.25))", "         1.25"},
      {"ROUND(2.345, 2)", 2.35},
      {"ROUND(-2.5, 0)", -3},
      {"ROUND(1250, -2)", 1300},
      {"STR(ROUND(10 / 3, 1))", "         3.3"},
      {"DTOS(dNone)", "        "},
      {"PADR('ab', 4)", "ab  "},
      {"PADR('abcdef', 4)", "abcd"},
      {"PADL('ab', 4, '0')", "00ab"},
      {"PADL('abcdef', 4)", "abcd"},  // cutting keeps the left end
      {"PADL(42, 5, '0')", "00042"},
      {"EMPTY('  ')", true},
      {"EMPTY(' x')", false},
      {"EMPTY(0)", true},
      {"EMPTY(.F.)", true},
      {"EMPTY(dNone)", true},
      {"EMPTY(dDay)", false},
      {"EMPTY({})", true},
      {"EMPTY(NIL)", true},
  };
  for (const Case& c : cases) {
    EvalResult r = Expression::run(c.text);
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    EXPECT_TRUE(r.value.identical(c.expected))
        << c.text << " gave [" << r.value.text() << "] " << r.value.number() << " " << r.value.typeLetter();
  }
}

// The widths and decimals numbers carry, as Harbour's runtime gives them
// (hb_valStrnToNum for VAL(), hb_itemPutND for DESCEND() and quotients, an
// IIF() handing on the item of its branch), shown by STR() without a width.
TEST(RuntimeFunctions, WidthsOfNumbersAsHarbourGivesThem) {
  ScopedProgramVariables vars;
  programVariables().set("nVar", 3);  // a number whose width nothing says before it is computed
  programVariables().set("dDay", Date::fromYmd(2024, 3, 9));
  struct Case {
    const char* text;
    const char* str;
  };
  const Case cases[] = {
      // VAL(): the text's length without decimals, everything before the
      // point with them; more than ten there a computed number's width.
      {"STR(VAL(''))", "         0"},
      {"STR(VAL('.'))", "0"},
      {"STR(VAL('5.'))", " 5"},
      {"STR(VAL('.5'))", "0.5"},
      {"STR(VAL('-.25'))", "-0.25"},
      {"STR(VAL('1234567890.'))", " 1234567890"},
      {"STR(VAL('   1234567890'))", "1234567890"},
      {"STR(VAL('12345678901'))", "         12345678901"},
      {"STR(VAL('-1234567890'))", "         -1234567890"},
      {"STR(VAL('   12345.5'))", "   12345.5"},
      // DESCEND() of a number: its negative without the number's width.
      {"STR(DESCEND(5))", "        -5.00"},
      {"STR(DESCEND(0))", "         0.00"},
      {"STR(DESCEND(VAL(' 12')))", "       -12.00"},
      {"STR(DESCEND(ABS(VAL('-3'))))", "        -3.00"},
      {"STR(DESCEND(IIF(.T., VAL(' 1.5'), 0)))", "        -1.50"},
      {"STR(DESCEND(dDay))", "   2771429"},
      {"STR(DESCEND(nVar))", "        -3.00"},  // Harbour: Str(Descend(n)) of a variable
      // A quotient and IIF() with an operand of unknown width.
      {"STR(VAL(' 27') / nVar)", "         9.00"},
      {"STR(nVar / 4)", "         0.75"},
      {"STR(IIF(.T., VAL(' 27'), nVar))", " 27"},
      {"STR(IIF(.F., nVar, VAL(' 27')))", " 27"},
      {"STR(IIF(.T., nVar, VAL(' 27')))", "         3"},
  };
  for (const Case& c : cases) {
    EvalResult r = Expression::run(c.text);
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    EXPECT_EQ(r.value.text(), c.str) << c.text;
  }
}

TEST(RuntimeFunctions, IifByNameEvaluatesBothButChoosesOne) {
  EXPECT_EQ(functions().call("IIF", {true, "a", "b"}).value.text(), "a");
  EXPECT_EQ(functions().call("iif", {false, "a", "b"}).value.text(), "b");
  EXPECT_FALSE(functions().call("IIF", {1, "a", "b"}).ok());
}

TEST(RuntimeFunctions, AnOwnRegistryGetsThem) {
  FunctionRegistry r;
  registerRuntimeFunctions(r);
  EXPECT_EQ(r.call("STR", {1.5, 4, 1}).value.text(), " 1.5");
}
