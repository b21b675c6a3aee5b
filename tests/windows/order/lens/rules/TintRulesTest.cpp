// The tint rules of the lens page, without a widget.
#include <gtest/gtest.h>

#include "windows/order/lens/rules/TintRules.h"

namespace orv::windows::order::lens::rules {
namespace {

// Checks the small functions behind the page's tint controls, each a plain mapping from arguments
// to a result. A loaded tint's two flags pick a colour type entry, where the first flag outweighs
// the second, and that entry picks the catalogue filter. The other tests cover the absorption
// fields, the code that is ordered and the transition button.
TEST(LensRulesTints, ColourTypeEntryAndFilterOfALoadedTint) {
  EXPECT_EQ(colourTypeEntry(false, false), 2);
  EXPECT_EQ(colourTypeEntry(false, true), 3);
  EXPECT_EQ(colourTypeEntry(true, true), 4);
  EXPECT_EQ(colourTypeEntry(true, false), 4);
  // The plain and the gradient entry read the catalogue's filters "0" and "1".
  EXPECT_EQ(filterOfEntry(colourTypeEntry(false, false)), "0");
  EXPECT_EQ(filterOfEntry(colourTypeEntry(false, true)), "1");
  for (const int other : {0, 1, 4}) EXPECT_EQ(filterOfEntry(other), "") << other;
}

TEST(LensRulesTints, AbsorptionFieldsFollowTheTint) {
  struct Case {
    const char* tint;
    bool gradient;
    AbsorptionFields fields;
  };
  // A tint of blanks counts as no tint, and then neither field opens, even with the gradient flag
  // set. With a tint the first field opens, and the gradient adds the second.
  for (const Case c : {Case{"", true, {false, false}}, Case{"   ", false, {false, false}},
                       Case{"G15", false, {true, false}}, Case{"G15", true, {true, true}}})
    EXPECT_EQ(absorptionFor(c.tint, c.gradient), c.fields) << "[" << c.tint << "] " << c.gradient;
}

TEST(LensRulesTints, TheOrderedCodeAndTheTransitionButton) {
  EXPECT_EQ(orderedTint("G15", "G1525", true), "G1525");
  EXPECT_EQ(orderedTint("G15", "  ", true), "G15");  // no variant chosen
  // With the last argument false the variant is ignored although one is given.
  EXPECT_EQ(orderedTint("G15", "G1525", false), "G15");
  EXPECT_TRUE(transitionOffered("GRA", ""));
  EXPECT_TRUE(transitionOffered("", "GRA"));
  // Either argument may be "GRA", but the comparison minds the case, so "gra" does not count.
  EXPECT_FALSE(transitionOffered("SOL", "gra"));
}

}  // namespace
}  // namespace orv::windows::order::lens::rules
