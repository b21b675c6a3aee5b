// Text lines of the XML writers: the escape every value passes through and
// the line layout (own indent, CR LF, " />" for an element left empty).
#include <gtest/gtest.h>

#include "util/XmlLines.h"

using namespace orv::util;

namespace {

TEST(XmlText, EscapesMarkupAndConvertsOemLetters) {
  struct Case {
    const char* text;
    XmlEncoding encoding;
    std::string expected;
  } cases[] = {
      {"SV15 -2.25", XmlEncoding::Utf8, "SV15 -2.25"},
      {"A&B <1> \"x\" 'y'", XmlEncoding::Utf8, "A&amp;B &lt;1&gt; &quot;x&quot; &apos;y&apos;"},
      {"&amp;", XmlEncoding::Utf8, "&amp;amp;"},  // program text, never taken as markup
      // OEM 850: 0x81 u-umlaut, 0xE1 sharp s.
      {"M\x81ller Stra\xE1"
       "e",
       XmlEncoding::Utf8,
       "M\xC3\xBCller Stra\xC3\x9F"
       "e"},
      {"M\x81ller & Co", XmlEncoding::Ansi, "M\xFCller &amp; Co"},
      // Control characters have no place in XML 1.0; the tab does.
      {"a\x01"
       "b\tc\r\nd",
       XmlEncoding::Utf8, "a b\tc  d"},
      {"", XmlEncoding::Utf8, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(xmlText(c.text, c.encoding), c.expected) << c.text;
}

TEST(XmlText, EncodingNames) {
  for (const char* name : {"UTF-8", "utf-8", "UTF8"})
    EXPECT_EQ(xmlEncodingOf(name), XmlEncoding::Utf8) << name;
  for (const char* name : {"ISO-8859-1", "windows-1252", ""})
    EXPECT_EQ(xmlEncodingOf(name), XmlEncoding::Ansi) << name;
}

TEST(XmlLines, EachLineItsOwnIndentAndCrLf) {
  XmlLines lines(XmlEncoding::Utf8, "  ");
  lines.open(0, "lens", {{"side", "RIGHT"}, {"note", "a<b"}});
  lines.element(3, "code", "A&B");
  lines.open(3, "cylinder");
  lines.element(10, "power", "-0.75");
  lines.close(6, "cylinder");
  lines.open(3, "decentration");
  lines.close(3, "decentration");
  lines.empty(3, "shape", {{"id", "1"}});
  lines.markup(6, "<auto>NONE</auto>");
  lines.close(0, "lens");
  EXPECT_EQ(lines.text(),
            "  <lens side=\"RIGHT\" note=\"a&lt;b\">\r\n"
            "     <code>A&amp;B</code>\r\n"
            "     <cylinder>\r\n"
            "            <power>-0.75</power>\r\n"
            "        </cylinder>\r\n"
            "     <decentration />\r\n"
            "     <shape id=\"1\" />\r\n"
            "        <auto>NONE</auto>\r\n"
            "  </lens>\r\n");
}

}  // namespace
