// The canonical refraction texts: hundredths, step grids per mode and code,
// axis and base modulo, prisms, and the quarter grid of the fine-step box.
#include <gtest/gtest.h>

#include <string>

#include "order/RefractionText.h"

namespace orv::order {
namespace {

using F = RefractionField;

struct Case {
  F kind;
  const char* typed;
  RefractionSteps steps;
  const char* expected;
};

const RefractionSteps kOff{};
const RefractionSteps kFine{true, "XAJ", false};

TEST(RefractionText, TheRuleTable) {
  const Case cases[] = {
      // Hundredths beyond the plausible range, quarter grid with the box off.
      {F::Sphere, "150", kOff, "+1.50"},
      {F::Sphere, "24", kOff, "+24.00"},
      {F::Sphere, "25", kOff, "+0.25"},
      {F::Sphere, "-25", kOff, "-0.25"},
      {F::Sphere, "-2400", kOff, "-24.00"},
      {F::Sphere, "0", kOff, "+0.00"},
      {F::Sphere, "1,5", kOff, "+1.50"},
      {F::Sphere, "1.37", kOff, "+1.25"},
      {F::Sphere, "1.125", kOff, "+1.25"},
      {F::Sphere, "-1.125", kOff, "-1.25"},
      {F::Cylinder, "-0.1", kOff, "+0.00"},  // rounds to zero: no minus sign
      // Bad input: the text of 0 or of the number it begins with.
      {F::Sphere, "abc", kOff, "+0.00"},
      {F::Sphere, "--2", kOff, "+0.00"},
      {F::Sphere, "+-1", kOff, "+0.00"},
      {F::Sphere, "\x01\x02", kOff, "+0.00"},
      {F::Axis, "xyz", kOff, "000"},
      // Fine steps per product-check code.
      {F::Sphere, "1.37", kFine, "+1.37"},
      {F::Addition, "2.1", kFine, "2.00"},
      {F::Sphere, "1.37", {true, "ZOV", false}, "+1.37"},
      {F::Sphere, "1.234", {true, "KWE", false}, "+1.23"},
      {F::Cylinder, "-1.236", {true, "KIW", false}, "-1.23"},
      {F::Sphere, "1.234", {true, "XUH", false}, "+1.23"},
      {F::Addition, "1.1", {true, "KWE", false}, "1.00"},
      {F::Addition, "1.1", {true, "VAR", true}, "1.12"},
      {F::Sphere, "1.234", {true, "VAR", false}, "+1.23"},
      {F::Sphere, "1.234", {true, "VAR", true}, "+1.25"},
      {F::Sphere, "1.37", {true, "", false}, "+1.37"},  // no code: the eighth grid of "any other"
      // Additions.
      {F::Addition, "3", kOff, "3.00"},
      {F::Addition, "275", kOff, "2.75"},
      {F::Addition, "10", kOff, "0.00"},
      {F::Addition, "9.99", kOff, "10.00"},
      // Axis and base.
      {F::Axis, "190", kOff, "010"},
      {F::Axis, "180", kOff, "180"},
      {F::Axis, "181", kOff, "001"},
      {F::Axis, "360", kOff, "000"},
      {F::Axis, "5", kOff, "005"},
      {F::Base, "400", kOff, "040"},
      {F::Base, "360", kOff, "360"},
      {F::Base, "90,4", kOff, "090"},
      // Prisms: hundredths on the comma-replaced text.
      {F::Prism, "15", kOff, "0.15"},
      {F::Prism, "1,5", kOff, "1.50"},
      {F::Prism, "15.0", kOff, "15.00"},
      {F::Prism, "15,0", kOff, "15.00"},
      {F::Prism, "9.99", kFine, "9.99"},
      {F::Prism, "1.237", kFine, "1.24"},  // no grid, two decimals
      // Blank stays blank.
      {F::Sphere, "   ", kOff, ""},
      {F::Prism, "", kOff, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + std::string(c.steps.productCheck));
    EXPECT_EQ(refractionText(c.kind, c.typed, c.steps), c.expected);
  }
}

TEST(RefractionText, FortyDigitsKeepTheirDigitsInsteadOfAsterisks) {
  const std::string text = refractionText(F::Sphere, std::string(40, '9'), kOff);
  EXPECT_EQ(text.front(), '+');
  EXPECT_EQ(text.find('*'), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 3), ".00");
  EXPECT_EQ(refractionText(F::Axis, "-5000", kOff).find('*'), std::string::npos);
}

TEST(RefractionText, TypedValueTakesCommasAsPoints) {
  EXPECT_DOUBLE_EQ(typedValue("1,5"), 1.5);
  EXPECT_DOUBLE_EQ(typedValue("150"), 150);
  EXPECT_DOUBLE_EQ(typedValue("x"), 0);
}

TEST(RefractionText, QuarterGridOfTheFineStepBoxSwitchedOff) {
  EXPECT_EQ(quarterStepText(F::Sphere, "+1.37"), "+1.25");
  EXPECT_EQ(quarterStepText(F::Cylinder, "-0.87"), "-0.75");
  EXPECT_EQ(quarterStepText(F::Addition, "2.12"), "2.00");
  EXPECT_EQ(quarterStepText(F::Sphere, "-0.12"), "+0.00");
  // Read as it stands: a comma ends the number.
  EXPECT_EQ(quarterStepText(F::Sphere, "1,9"), "+1.00");
  EXPECT_EQ(quarterStepText(F::Sphere, ""), "");
}

}  // namespace
}  // namespace orv::order
