/*
 * Fixes the rules for turning numbers into text and text back into numbers, mostly through tables
 * of edge cases. The writing side covers padded fields, zero-filled fields, text without a width,
 * and the rounding beneath them. The reading side has a lenient reader that takes whatever number
 * a text begins with, and strict checks that accept or refuse a field as a whole. Results are
 * compared exactly, so a last digit or a last bit that differs fails a case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/FileValues.h"
#include "platform/Number.h"

using namespace orv::platform;

// The width counts sign, point and decimals, and shorter text is filled with blanks on the left. A
// value that does not fit becomes asterisks over the full width, and this is judged after
// rounding: 9.96 with one decimal is 10.0, which fits width 4 but gives *** in width 3.
TEST(Number, TextWithWidthAndDecimals) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {32.25, 5, 1, " 32.3"},  // half away from zero, not to even
      {66.5, 3, 0, " 67"},
      {-66.5, 4, 0, " -67"},
      {2.5, 2, 0, " 3"},
      {0.125, 5, 2, " 0.13"},
      {1.005, 5, 2, " 1.01"},  // 1.00499999999999989... in binary
      {2.675, 4, 2, "2.68"},
      {42, 10, 0, "        42"},  // order number key
      {4, 10, 2, "      4.00"},
      {-0.5, 10, 2, "     -0.50"},
      {12.34, 5, 1, " 12.3"},
      {0, 4, 1, " 0.0"},
      {-0.04, 5, 1, "  0.0"},  // no minus on a zero result
      {9.96, 4, 1, "10.0"},    // carry into a new digit
      {9.96, 3, 1, "***"},
      {123, 2, 0, "**"},
      {-5, 1, 0, "*"},
      {1234.5, 5, 1, "*****"},
      {999999, 20, 0, "              999999"},
      {1e15, 16, 0, "1000000000000000"},
      {0.0001, 6, 3, " 0.000"},
      {0.0005, 6, 3, " 0.001"},
      {std::numeric_limits<double>::quiet_NaN(), 4, 1, "****"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(numberToText(c.value, c.width, c.decimals), c.text)
        << c.value << " width " << c.width << " decimals " << c.decimals;
}

TEST(Number, DefaultTextForm) {
  struct Case {
    double value;
    const char* text;
  };
  // Without a width the whole part, sign included, fills ten places and the decimals follow it. So
  // 1.5 is nine blanks and then 1.5, and -0.25 has eight blanks before its minus. At most nine
  // decimals are kept, without trailing zeros.
  const Case cases[] = {
      {5, "         5"},
      {-5, "        -5"},
      {0, "         0"},
      {1.5, "         1.5"},
      {-0.25, "        -0.25"},
      {0.1 + 0.2, "         0.3"},  // binary noise below 9 decimals dropped
      {1.0 / 3, "         0.333333333"},
      {12345678901.0, "12345678901"},  // wider, never asterisks
  };
  for (const Case& c : cases) EXPECT_EQ(numberToText(c.value), c.text) << c.value;
}

TEST(Number, ZeroPaddedAndFixed) {
  EXPECT_EQ(numberToTextZero(42, 5), "00042");
  // The zeros go between the minus and the digits, and the minus takes one of the three places.
  EXPECT_EQ(numberToTextZero(-5, 3), "-05");
  EXPECT_EQ(numberToTextZero(2.5, 3), "003");
  EXPECT_EQ(numberToTextZero(7.25, 6, 1), "0007.3");
  EXPECT_EQ(numberToTextZero(1000, 3), "***");
  EXPECT_EQ(fixedText(4, 2), "4.00");
  EXPECT_EQ(fixedText(-0.5, 2), "-0.50");
  // With no width there is neither padding nor a limit that could bring asterisks.
  EXPECT_EQ(fixedText(123456789012.345, 2), "123456789012.35");
}

TEST(Number, RoundsHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    double rounded;
  };
  // Negative decimals round to the left of the point: with -2, 1250 becomes 1300 and 1249 becomes
  // 1200. A value too large to have decimals, such as 1e300, must come back unchanged.
  const Case cases[] = {
      {1.005, 2, 1.01}, {-1.005, 2, -1.01},    {2.5, 0, 3},      {-2.5, 0, -3},     {0.5, 0, 1},
      {1.4999, 0, 1},   {1.25, 1, 1.3},        {1.35, 1, 1.4},   {1250, -2, 1300},  {1249, -2, 1200},
      {0.0049, 2, 0},   {123.456, 5, 123.456}, {8.345, 2, 8.35}, {1e300, 2, 1e300}, {-0.4, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(roundHalfAway(c.value, c.decimals), c.rounded) << c.value << " to " << c.decimals;
  // Minus zero compares equal to zero, so the table cannot notice a wrong sign and the sign bit is
  // checked on its own.
  EXPECT_FALSE(std::signbit(roundHalfAway(-0.4, 0)));
}

// What other programs' files may hold in a number field, with and without
// a decimal comma.
TEST(Number, DecimalTextIsWhollyANumber) {
  struct Case {
    const char* text;
    bool withPoint;
    bool withComma;
  };
  // A number here is at most one sign, then digits with at most one separator and at least one
  // digit. Blanks, exponents and hex are refused. Allowing the comma does not forbid the point,
  // but 1.5,3 has two separators and fails either way.
  const Case cases[] = {
      {"-1.25", true, true},  {"+4", true, true},      {".5", true, true},      {"3.", true, true},
      {"-1,25", false, true}, {"1,5,3", false, false}, {"1.5,3", false, false}, {"", false, false},
      {"-", false, false},    {".", false, false},     {" 1", false, false},    {"1 ", false, false},
      {"1e3", false, false},  {"--3", false, false},   {"1..5", false, false},  {"0x1", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isDecimalText(c.text, false), c.withPoint) << '"' << c.text << '"';
    EXPECT_EQ(isDecimalText(c.text, true), c.withComma) << '"' << c.text << "\" with comma";
  }
}

TEST(Number, LeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  // Reading skips leading blanks and tabs, then stops at the first character that cannot continue
  // the number: 1,5 and 1e3 both give 1. Text with no number gives 0, as does a sign followed by a
  // blank or a second sign.
  const Case cases[] = {
      {"12.5abc", 12.5},
      {" -3", -3},
      {"abc", 0},
      {"", 0},
      {"  42  ", 42},
      {"+4", 4},
      {".5", 0.5},
      {"-.5", -0.5},
      {"1,5", 1},
      {"1e3", 1},
      {"- 3", 0},
      {"--3", 0},
      {"1.2.3", 1.2},
      {"\t7", 7},
      {"007", 7},
      {"5.", 5},
      {"-0", 0},
      {"0.1", 0.1},
      {"123456789012345678", 123456789012345678.0},
      // Whole numbers read exactly up to 15 digits, longer ones rounded.
      {"999999999999999", 999999999999999.0},
      {"-9007199254740993", -9007199254740992.0},
      {"+000000000000000012", 12},
      // Longer than any usual field.
      {"0.100000000000000000000000000000000000000000000000000000000000000000000001x", 0.1},
  };
  for (const Case& c : cases) EXPECT_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
  EXPECT_FALSE(std::signbit(leadingNumber("-0")));
  // Beyond a double's range a number is infinite, never 0; below it, 0.
  const std::string huge = "1" + std::string(309, '0');
  // A one with 309 zeros is 1e309, above the largest double of about 1.8e308.
  EXPECT_EQ(leadingNumber(huge), HUGE_VAL);
  EXPECT_EQ(leadingNumber("-" + huge + ".5"), -HUGE_VAL);
  EXPECT_EQ(leadingNumber("0." + std::string(400, '0') + "1"), 0.0);
  // Size counts, not length: 400 leading zeros do not make 7 overflow.
  EXPECT_EQ(leadingNumber(std::string(400, '0') + "7"), 7.0);
}

// A number no double holds is refused as out of range by the whole-field
// rule every import reader uses, not read as 0.
TEST(Number, AFieldBeyondADoublesRangeIsRefused) {
  const std::string huge = "1" + std::string(309, '0');
  for (const std::string& text : {huge, "-" + huge, huge + ",25"}) {
    std::string why;
    EXPECT_FALSE(fieldValue(text, true, &why).has_value()) << text.size();
    // The reason is checked as well, since a refusal for bad form would also return no value.
    EXPECT_NE(why.find("is out of range"), std::string::npos) << why;
  }
  // A number too small for a double is not refused but read as 0, unlike one too large.
  EXPECT_EQ(fieldValue("0." + std::string(400, '0') + "1"), 0.0);
}
