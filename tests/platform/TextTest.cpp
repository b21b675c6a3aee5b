/*
 * Pins down the text functions: comparing in three strictness levels, searching, replacing,
 * padding, trimming, letter case and the test for emptiness. Most cases stand in tables, and each
 * row is put through several functions that must agree. Two settings outlive a single call, the
 * exact mode and the active code pages; the tests put both back before they end.
 */
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/Text.h"

using namespace orv::platform;

// Plain asks whether the left text begins with the right one, exact wants the same bytes and
// length, and exact mode wants equality once trailing blanks are left out.
TEST(Text, ComparisonRules) {
  struct Case {
    const char* left;
    const char* right;
    bool plain, exact, exactMode;
  };
  const Case cases[] = {
      {"ABC", "AB", true, false, false},  // plain looks at the right text's length only
      {"AB", "ABC", false, false, false},
      {"ABC", "", true, false, false},  // an empty right text matches every text
      {"", "", true, true, true},
      {"", "A", false, false, false},
      {"AB", "AB  ", false, false, true},  // trailing blanks do not count in exact mode
      {"AB  ", "AB", true, false, true},
      {" AB", "AB", false, false, false},  // leading blanks do
      {"ab", "AB", false, false, false},   // letter case does
      {"AB", "AB", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.left + "\" vs \"" + c.right + "\"");
    EXPECT_EQ(equalsPlain(c.left, c.right), c.plain);
    EXPECT_EQ(equalsExact(c.left, c.right), c.exact);
    EXPECT_EQ(equalsExactMode(c.left, c.right), c.exactMode);
    // Each compare function must give zero just where its equals function says true, or sorting
    // and looking up would disagree.
    EXPECT_EQ(comparePlain(c.left, c.right) == 0, c.plain);
    EXPECT_EQ(compareExact(c.left, c.right) == 0, c.exact);
    EXPECT_EQ(compareExactMode(c.left, c.right) == 0, c.exactMode);
  }
}

TEST(Text, OrderingForSorts) {
  EXPECT_LT(compareExactMode("AB", "ABC"), 0);  // "AB" sorts before "ABC" and differs
  // The shorter text counts as padded with blanks.
  EXPECT_LT(compareExactMode("AB\x01", "AB"), 0);
  // The blank is 20 in hex: the exclamation mark, 21, sorts after it, the byte 01 above before it.
  EXPECT_GT(compareExactMode("AB!", "AB"), 0);
  // The two sides of comparePlain cannot be swapped: "A" against "AB" is less, "AB" against "A" is
  // equal.
  EXPECT_LT(comparePlain("A", "AB"), 0);
  EXPECT_EQ(comparePlain("AB", "A"), 0);
  // Unsigned, 81 is 129 and above z, which is 122; as a signed char it would be negative and sort
  // first.
  EXPECT_GT(compareExact("\x81", "z"), 0);  // bytes compare unsigned
  EXPECT_LT(compareExact("AB", "AB "), 0);

  EXPECT_FALSE(exactModeOn());
  // With the mode off, the ByMode functions follow the plain rule, so "AB" matches the start of
  // "ABC".
  EXPECT_TRUE(equalsByMode("ABC", "AB"));
  {
    // The mode lasts as long as this object, that is, to the end of the block.
    ScopedExactMode on;
    EXPECT_TRUE(exactModeOn());
    EXPECT_FALSE(equalsByMode("ABC", "AB"));
    EXPECT_TRUE(equalsByMode("AB ", "AB"));
    EXPECT_LT(compareByMode("AB", "ABC"), 0);
  }
  EXPECT_FALSE(exactModeOn());
}

TEST(Text, ContainmentAndCodeLists) {
  // The last argument decides only what an empty search text gives; with other texts it changes
  // nothing, as the next line shows with a difference in letter case.
  EXPECT_TRUE(containsText("order.log", "der", EmptyNeedle::NotContained));
  EXPECT_FALSE(containsText("order.log", "DER", EmptyNeedle::Contained));
  EXPECT_FALSE(containsText("order.log", "", EmptyNeedle::NotContained));
  EXPECT_TRUE(containsText("order.log", "", EmptyNeedle::Contained));
  EXPECT_TRUE(containsText("", "", EmptyNeedle::Contained));

  struct Case {
    const char* code;
    const char* list;
    bool in;
  };
  const Case cases[] = {
      {"QOD", "QOD;ZEQ;KVB", true},
      {"KVB", "QOD;ZEQ;KVB", true},
      {" ZEQ ", "QOD; ZEQ ;KVB", true},
      {"ZE", "QOD;ZEQ;KVB", false},  // whole codes, not prefixes
      {"QODX", "QOD;ZEQ", false},
      {"", "QOD;;ZEQ", false},      // an empty code is in no list,
      {"   ", "QOD; ;ZEQ", false},  // not even one with an empty piece
      {"", "", false},
      {"QOD", "", false},
      {"qod", "QOD", false},
  };
  for (const Case& c : cases) {
    // Blanks around the code and around each piece of the list do not count, but letter case does.
    EXPECT_EQ(codeInList(c.code, c.list), c.in) << '"' << c.code << "\" in \"" << c.list << '"';
  }
  EXPECT_TRUE(codeInList("ZEQ", std::vector<std::string>{"QOD", "ZEQ"}));
  // The form for a list already split keeps the same rule: an empty code is not found, even next
  // to an empty element.
  EXPECT_FALSE(codeInList("", std::vector<std::string>{"", "QOD"}));
}

TEST(Text, PositionsAndReplacement) {
  // Positions count from 1, so 0 is free to mean not found, and an empty search text is never
  // found.
  EXPECT_EQ(at("B", "ABCB"), 2u);
  EXPECT_EQ(rat("B", "ABCB"), 4u);
  EXPECT_EQ(at("X", "ABCB"), 0u);
  EXPECT_EQ(at("", "ABC"), 0u);
  EXPECT_EQ(rat("", "ABC"), 0u);

  EXPECT_EQ(strTran("a#SEP#b#SEP#c", "#SEP#", "|"), "a|b|c");
  // The fourth argument says where replacing begins, the fifth how often it is done: from 2,
  // twice, turns "aaaa" into "abba".
  EXPECT_EQ(strTran("aaaa", "a", "b", 2), "abbb");
  EXPECT_EQ(strTran("aaaa", "a", "b", 2, 2), "abba");
  // The search goes on behind a replaced piece: the first two letters become x, and the single a
  // left over no longer matches.
  EXPECT_EQ(strTran("aaa", "aa", "x"), "xa");  // no overlapping matches
  EXPECT_EQ(strTran("abc", "", "x"), "abc");
  EXPECT_EQ(strTran("a.b.c", ".", ""), "abc");
}

TEST(Text, PaddingTrimmingRepetition) {
  struct Case {
    const char* text;
    int width;
    const char *r, *l, *c;
  };
  const Case cases[] = {
      {"ab", 5, "ab   ", "   ab", " ab  "},
      {"abcdef", 3, "abc", "abc", "abc"},  // longer texts keep their left end
      {"", 2, "  ", "  ", "  "},
      {"ab", 0, "", "", ""},
      {"ab", -1, "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(padR(c.text, c.width), c.r);
    EXPECT_EQ(padL(c.text, c.width), c.l);
    // An odd blank goes to the right: "ab" in width 5 has three to spare, one before and two
    // after.
    EXPECT_EQ(padC(c.text, c.width), c.c);
  }
  EXPECT_EQ(padL("42", 5, '0'), "00042");

  EXPECT_EQ(trimRight("  a b  "), "  a b");
  EXPECT_EQ(trimLeft("  a b  "), "a b  ");
  EXPECT_EQ(allTrim("  a b  "), "a b");
  EXPECT_EQ(allTrim("   "), "");
  EXPECT_EQ(allTrim("\ta\r\n"), "\ta\r\n");  // only blanks are trimmed
  // The view forms point into the text they were given.
  const std::string held = "  a b  ";
  // Comparing addresses proves that nothing was copied: the view starts two bytes into held,
  // behind its leading blanks. Such a view is valid only while held lives unchanged.
  EXPECT_EQ(allTrimView(held).data(), held.data() + 2);
  EXPECT_EQ(allTrimView(held), "a b");
  EXPECT_EQ(trimRightView(held), "  a b");
  EXPECT_TRUE(allTrimView("   ").empty());
  // Field widths around the eight-byte steps over the padding.
  const struct {
    // A text of x and 7 blanks is exactly eight bytes, so a step that took it whole would lose the
    // letter. With 17 blanks, two full steps leave one blank to be taken singly. The blanks
    // between a and b must stay.
    std::string text, right, all;
  } padded[] = {{std::string(8, ' '), "", ""},
                {std::string(9, ' '), "", ""},
                {"x" + std::string(7, ' '), "x", "x"},
                {"x" + std::string(8, ' '), "x", "x"},
                {"x" + std::string(17, ' '), "x", "x"},
                {"  a       b" + std::string(12, ' '), "  a       b", "a       b"},
                {"abcdefgh", "abcdefgh", "abcdefgh"},
                {std::string(9, ' ') + "x", std::string(9, ' ') + "x", "x"}};
  for (const auto& c : padded) {
    EXPECT_EQ(trimRightView(c.text), c.right) << '"' << c.text << '"';
    EXPECT_EQ(allTrimView(c.text), c.all) << '"' << c.text << '"';
  }
  EXPECT_EQ(replicate("ab", 3), "ababab");
  // A count of zero or less gives an empty text.
  EXPECT_EQ(replicate("ab", 0), "");
  EXPECT_EQ(space(3), "   ");
  EXPECT_EQ(space(-1), "");
}

TEST(Text, LetterCaseFollowsTheOemCodePage) {
  struct Case {
    int codePage;
    std::string lower, upper;
  };
  const Case cases[] = {
      {850, "\x81", "\x9A"},                  // ü Ü
      {850, "\x84\x94\xA4", "\x8E\x99\xA5"},  // ä ö ñ -> Ä Ö Ñ
      {850, "\x82", "\x90"},                  // é É
      {437, "\x87", "\x80"},                  // ç Ç
      {852, "\xA5", "\xA4"},                  // ą Ą
      {866, "\xA0", "\x80"},                  // а А
      {737, "\x98", "\x80"},                  // α Α
      {850, "abc-1", "ABC-1"},
  };
  // Each pair is tested both ways. The page must be given because bytes change meaning: A4 is a
  // small letter in 850 and a capital in 852.
  for (const Case& c : cases) {
    EXPECT_EQ(upper(c.lower, c.codePage), c.upper) << c.codePage;
    EXPECT_EQ(lower(c.upper, c.codePage), c.lower) << c.codePage;
  }
  // ß has no upper-case letter in 850: it stays. So does a non-letter.
  EXPECT_EQ(upper("\xE1\xB0", 850), "\xE1\xB0");

  setActiveCodePages(850, 1252);
  // Without a page argument the active OEM page applies, here 850 and below 866.
  EXPECT_EQ(upper("m\x81ller"), "M\x9ALLER");
  setActiveCodePages(866, 1251);
  EXPECT_EQ(upper("\xA0"), "\x80");
  // The pages stay set after the test, so they are put back for whatever runs next in this
  // process.
  setActiveCodePages(850, 1252);
}

TEST(Text, EmptyTest) {
  // Tabs and line ends count as empty here, although allTrim leaves them in place; the control
  // byte 01 does not.
  for (const char* t : {"", " ", "   ", "\t", " \r\n "}) EXPECT_TRUE(isEmptyText(t)) << '"' << t << '"';
  for (const char* t : {"0", " a", ".", "\x01"}) EXPECT_FALSE(isEmptyText(t)) << '"' << t << '"';
  EXPECT_TRUE(isEmptyNumber(0.0));
  EXPECT_TRUE(isEmptyNumber(-0.0));
  // Only zero itself is empty; small values are not rounded down to it.
  EXPECT_FALSE(isEmptyNumber(0.001));
}
