/*
 * Checks how a text is cut at a separator into strings, numbers or typed pieces. The same
 * questions run through all of it: whether an empty piece is kept, dropped or marked as unset, and
 * what fills the result up to a minimum length.
 */
#include <gtest/gtest.h>

#include "config/SplitText.h"

namespace orv::config {
namespace {

using Texts = std::vector<std::string>;

TEST(SplitText, Texts) {
  struct Case {
    const char* text;
    const char* sep;
    bool keep;
    size_t minimum;
    Texts expected;
  };
  // Empty pieces vanish unless keep is set; "a;;b" then has three. The separator is matched as a
  // whole, so a single | doesn't cut at "||", and an empty one leaves the text in one piece. The
  // minimum pads but never shortens.
  const Case cases[] = {
      {"a;;b", ";", false, 0, {"a", "b"}},
      {"a;;b", ";", true, 0, {"a", "", "b"}},
      {"a;", ";", false, 0, {"a"}},
      {"a;", ";", true, 0, {"a", ""}},
      {"", ";", false, 0, {}},
      {"", ";", true, 0, {""}},
      {";", ";", false, 0, {}},
      {";", ";", true, 0, {"", ""}},
      {"a;b||c|d", "||", false, 0, {"a;b", "c|d"}},
      {"whole", ";", false, 0, {"whole"}},
      {"x", ";", false, 3, {"x", "", ""}},
      {"a;b", ";", false, 1, {"a", "b"}},
      {"a;b", "", false, 0, {"a;b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SPLITTEXT(c.text, c.sep, c.keep, c.minimum), c.expected) << c.text;
}

TEST(SplitText, Numbers) {
  EXPECT_EQ(SPLITTEXT_N("1;;2", ";", true), (std::vector<double>{1, 0, 2}));
  EXPECT_EQ(SPLITTEXT_N("7", ";", false, 3), (std::vector<double>{7, 0, 0}));
  // Each piece gives the number it starts with, and 0 if it starts with none.
  EXPECT_EQ(SPLITTEXT_N("12abc; -1.5x;x9", ";"), (std::vector<double>{12, -1.5, 0}));
}

TEST(SplitText, OtherTypeLettersPadWithUnset) {
  auto pieces = SPLITTEXT("x", ";", "L", false, 3);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(std::get<std::string>(pieces[0]), "x");
  // The type letter decides the filler: unset for L, an empty string for C, 0 for N.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(pieces[1]));
  EXPECT_EQ(std::get<std::string>(SPLITTEXT("x", ";", "C", false, 2)[1]), "");
  EXPECT_EQ(std::get<double>(SPLITTEXT("7", ";", "N", false, 2)[1]), 0.0);
}

TEST(SplitText, LargeKeepsEmptyPositionsUnset) {
  using Opt = std::vector<std::optional<std::string>>;
  EXPECT_EQ(SPLITLARGETEXT("a;;b"), (Opt{"a", std::nullopt, "b"}));
  // A separator at the end opens no further position, while an empty one before a separator is
  // kept as unset.
  EXPECT_EQ(SPLITLARGETEXT("a;"), (Opt{"a"}));
  EXPECT_EQ(SPLITLARGETEXT(";"), (Opt{std::nullopt}));
  EXPECT_EQ(SPLITLARGETEXT(""), Opt{});
  std::string many;
  for (int i = 1; i <= 250; ++i) many += std::to_string(i) + (i < 250 ? ";" : "");
  // The 250 pieces exceed the third argument, 100, more than twice, and still all of them have to
  // come back.
  auto numbers = SPLITLARGETEXT_N(many, ";", 100);
  ASSERT_EQ(numbers.size(), 250u);
  EXPECT_EQ(numbers.back(), 250.0);
}

}  // namespace
}  // namespace orv::config
