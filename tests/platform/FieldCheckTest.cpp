/*
 * Checks that a value too wide for its fixed-width field is reported through a FieldCheck and
 * comes back whole, neither cut nor replaced by asterisks. The check is not passed to the
 * formatting calls: they report to the innermost one alive, so it must be declared before the
 * calls it is to watch.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/FieldCheck.h"

using namespace orv::platform;

TEST(FieldCheck, NumbersAtTheEdgeFitAndOnePastIsRefusedByName) {
  struct Case {
    double value;
    int width, decimals;
    // Divides the value for the refusal's wording only: 999.6 with scale 10 needs the four
    // characters of 1000, but is reported as 99.96.
    double scale;
    const char* text;     // what the field gets
    const char* refusal;  // "" when it fits
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {99, 2, 0, 1, "99", ""},
      {100, 2, 0, 1, "100", "the field 100 does not fit its 2 characters"},
      {-9, 2, 0, 1, "-9", ""},
      {-10, 2, 0, 1, "-10", "the field -10 does not fit its 2 characters"},
      {999.4, 3, 0, 10, "999", ""},  // rounds into the field
      {999.6, 3, 0, 10, "1000", "the field 99.96 does not fit its 3 characters"},
      {9.99, 4, 2, 1, "9.99", ""},
      {9.996, 4, 2, 1, "10.00", "the field 9.996 does not fit its 4 characters"},
      {nan, 3, 0, 1, "nan", "the field nan does not fit its 3 characters"},
  };
  for (const Case& c : cases) {
    FieldCheck check;
    EXPECT_EQ(numberToField("the field", c.value, c.width, c.decimals, c.scale).find('*'), std::string::npos);
    EXPECT_EQ(check.refusal(), c.refusal) << c.value;
    FieldCheck zeros;
    const std::string zero = numberToFieldZero("the field", c.value, c.width, c.decimals, c.scale);
    EXPECT_EQ(zero.find('*'), std::string::npos);
    EXPECT_EQ(zeros.refusal(), c.refusal) << c.value;
    // A refused value keeps its full length, that of text, while one that fits is filled to
    // exactly width characters.
    EXPECT_EQ(zero.size(), *c.refusal ? std::string(c.text).size() : static_cast<std::size_t>(c.width));
  }
}

TEST(FieldCheck, TextsLongerThanTheirFieldAreRefusedPaddingIsNot) {
  FieldCheck check;
  EXPECT_EQ(fieldText("the phone", "0123", 6), "0123  ");
  EXPECT_EQ(fieldText("the phone", "012345    ", 6), "012345");  // blanks beyond are padding
  EXPECT_FALSE(check.refused());
  EXPECT_EQ(fieldText("the phone", "0123456", 6), "0123456");
  EXPECT_EQ(check.refusal(), "the phone \"0123456\" is longer than its 6 characters");
}

TEST(FieldCheck, TheFirstRefusalStandsAndAnInnerCheckKeepsItsOwn) {
  FieldCheck outer;
  EXPECT_FALSE(FieldCheck::anyRefused());
  numberToField("the first", 100, 2);
  {
    FieldCheck inner;
    // The outer check already holds a refusal, but anyRefused asks the innermost one, which is
    // still clear.
    EXPECT_FALSE(FieldCheck::anyRefused());
    numberToField("the inner", 1000, 3);
    EXPECT_EQ(inner.refusal(), "the inner 1000 does not fit its 3 characters");
  }
  // This one is refused as well, but outer keeps the refusal it got first.
  numberToField("the second", 100, 2);
  EXPECT_TRUE(FieldCheck::anyRefused());
  EXPECT_EQ(outer.refusal(), "the first 100 does not fit its 2 characters");
}
