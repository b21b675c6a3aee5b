#include <gtest/gtest.h>

#include "platform/CodePage.h"

using namespace orv::platform;

TEST(CodePage, ConvertsBetweenOemAnsiAndUtf8) {
  struct Case {
    int from;
    int to;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {850, 1252, "\x9D", "\xD8"},            // Ø
      {850, 1252, "\xE1", "\xDF"},            // ß
      {1252, 850, "\x80", "?"},               // € has no place in 850
      {850, kUtf8, "\x81", "\xC3\xBC"},       // ü
      {kUtf8, 1252, "\xE2\x82\xAC", "\x80"},  // €
      {kUtf8, 850,
       "a\xFF"
       "b",
       "a?b"},                      // invalid UTF-8 byte
      {866, 1251, "\x80", "\xC0"},  // Cyrillic А
      {737, 1253, "\x80", "\xC1"},  // Greek Α
      {852, 1250, "\xA5", "\xB9"},  // ą
      {850, 4242, "abc", "abc"},    // unknown page: unchanged
  };
  for (const Case& c : cases) EXPECT_EQ(convertCodePage(c.in, c.from, c.to), c.out) << c.from << "->" << c.to;
}

TEST(CodePage, ActivePairFollowsTheLanguage) {
  setActiveCodePages(866, ansiForOem(866));
  EXPECT_EQ(activeAnsiCodePage(), 1251);
  EXPECT_EQ(oemToAnsi("\x80"), "\xC0");
  setActiveCodePages(850, 1252);
  EXPECT_EQ(ansiToOem("\xD8"), "\x9D");
  EXPECT_EQ(utf8ToOem(oemToUtf8("\x9D\xE1")), "\x9D\xE1");
}

// What reads as UTF-8 decides whether a name or a text is converted or kept
// as the program's own bytes.
TEST(CodePage, TellsUtf8FromTheProgramsOwnBytes) {
  const struct {
    const char* text;
    bool utf8;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"AUSG\xC3\x84NGE", true},    // Ä
      {"\xE2\x82\xAC", true},       // €
      {"\xF0\x9F\x98\x80", true},   // four bytes
      {"AUSG\x8ENGE", false},       // Ä in code page 850
      {"\xC3", false},              // cut short
      {"\xE2\x82", false},          // cut short
      {"\xC3x", false},             // no continuation
      {"\xC0\x80", false},          // overlong lead
      {"\xC1\xBF", false},          // overlong lead
      {"\xF5\x80\x80\x80", false},  // beyond Unicode
      {"\x80", false},              // a continuation alone
  };
  for (const auto& c : cases) EXPECT_EQ(isUtf8(c.text), c.utf8) << c.text;
}
