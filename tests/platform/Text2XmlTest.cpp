/*
 * Checks the conversion of OEM text to XML text and back, with and without the table of special
 * letters, and the reading of UTF-16. The active code pages are shared state, so each test that
 * converts letters sets them first. On the way out text goes from code page 850 to 1252 and on the
 * way back from 1252 to 850, so the same letter has different bytes on the two sides.
 */
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/Text2Xml.h"

using namespace orv;
using namespace orv::platform;

namespace {
// OEM 850 bytes of the letters used below.
constexpr const char* kOemUuml = "\x81";
constexpr const char* kOemAuml = "\x84";
constexpr const char* kOemEacute = "\x82";
}  // namespace

TEST(Text2Xml, TableHoldsTheListedLettersInOrder) {
  const Utf8Table t = GETARRAYUTF8();
  // Rows are checked by position, so a row put in between fails here. A row holds the 1252 byte,
  // the decimal reference, the named entity and the UTF-8 bytes in hex: DF is 223, and C39F in
  // UTF-8. In the last row byte 92 is not the character's number, which is 8217.
  ASSERT_EQ(t.size(), 47u);
  EXPECT_EQ(t.front(), (Utf8Row{"\xC0", "&#192;", "&Agrave;", "C380"}));
  EXPECT_EQ(t[21], (Utf8Row{"\xDF", "&#223;", "&szlig;", "C39F"}));
  EXPECT_EQ(t[45], (Utf8Row{"\xFC", "&#252;", "&uuml;", "C3BC"}));
  EXPECT_EQ(t.back(), (Utf8Row{"\x92", "&#8217;", "&rsquo;", "E28099"}));
}

TEST(Text2Xml, EscapesAndConvertsByMode) {
  // With these pages u umlaut goes from 81 to FC, which is 252, the number in its decimal
  // reference.
  platform::setActiveCodePages(850, 1252);
  const Utf8Table table = GETARRAYUTF8();
  struct Case {
    std::string in;
    std::string mode;
    bool withTable;
    std::string out;
  };
  const Case cases[] = {
      {"a&b<c>'\"", "", false, "a&amp;b&lt;c&gt;&apos;&quot;"},
      {"&uuml;", "", false, "&amp;uuml;"},                // an entity is escaped again
      {std::string("M") + kOemUuml, "", false, "M\xFC"},  // only the code page changes
      {std::string("M") + kOemUuml, "DEZIMAL", false, "M&#252;"},
      {std::string("M") + kOemUuml, "DECIMAL", false, "M&#252;"},
      {std::string("M") + kOemUuml, "dezimal", false, "M\xFC"},  // the mode is exact
      {std::string("M") + kOemUuml, "ENTITY", false, "M&uuml;"},
      {std::string("caf") + kOemEacute, "ENTITY", false, "caf\xE9"},  // not one of the German seven
      {std::string("caf") + kOemEacute, "ENTITY", true, "caf&eacute;"},
      {std::string("caf") + kOemEacute, "DECIMAL", true, "caf&#233;"},
  };
  // An empty table leaves only the built-in German letters to be written as references; the full
  // one adds e acute.
  for (const Case& c : cases)
    EXPECT_EQ(TEXT2XML(c.in, c.mode, c.withTable ? table : Utf8Table{}), c.out) << c.in << " " << c.mode;
}

TEST(Text2Xml, ResolvesEscapesAndDecodesTableLetters) {
  platform::setActiveCodePages(850, 1252);
  struct Case {
    std::string in;
    bool decode;
    std::string out;
  };
  // With decoding, a table letter is known in three spellings: decimal reference, named entity and
  // UTF-8 bytes. For a umlaut all three end as the OEM byte 84. A backslash becomes a dot.
  const Case cases[] = {
      {"&amp;lt;", false, "&lt;"},  // resolved once only
      {"&lt;a&gt; &apos;&quot;", false, "<a> '\""},
      {"C:\\ORDERS\\1.XML", false, "C:.ORDERS.1.XML"},
      {"&#228;", false, "&#228;"},
      {"&#228;|&auml;|\xC3\xA4", true, std::string(kOemAuml) + "|" + kOemAuml + "|" + kOemAuml},
      {"&#229;", true, "&#229;"},  // a with ring is not in the table
      {"\xE4", false, kOemAuml},   // the code page is converted also without decoding
  };
  for (const Case& c : cases) EXPECT_EQ(XML2TEXT(c.in, c.decode), c.out) << c.in;
}

TEST(Text2Xml, Utf16AndTheHooks) {
  // The bytes FF FE mark little-endian UTF-16. The length 6 is given because the text holds zero
  // bytes, at which a plain literal would end.
  EXPECT_EQ(CONVUNICODETOXB(std::string("\xFF\xFE"
                                        "H\0i\0",
                                        6)),
            "Hi");
  // Half a mark is no text and gives an empty result.
  EXPECT_EQ(CONVUNICODETOXB("\xFF"), "");
  const std::string high = "\x81\xE1\xFF";
  // Both functions hand back high bytes unchanged.
  EXPECT_EQ(CHAR2UTF8(high), high);
  EXPECT_EQ(UTF82CHAR(high), high);
}
