// The XML node-tree reader: the node layout, lookups by path, and the
// documents it refuses (DOCTYPE and entities, too large, too deep, broken).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "SettingsFixture.h"
#include "util/Arrays.h"
#include "util/XmlTree.h"

namespace orv::util {
namespace {

using platform::Value;

TEST(XmlTree, NodesAndPaths) {
  const XmlTree t = readXmlTree(
      "<?xml version=\"1.0\"?><a x=\"1\"><b> two &amp; <![CDATA[<three>]]></b><c><item/><ITEM>4</ITEM>"
      "</c><empty></empty></a>");
  ASSERT_TRUE(t.ok) << t.error;
  ASSERT_EQ(t.nodes.size(), 1u);
  const platform::Array& a = *t.nodes[0].array();
  EXPECT_EQ(a[0].text(), "a");
  EXPECT_EQ((*(*a[1].array())[0].array())[1].text(), "1");  // attribute {name, value}
  EXPECT_EQ(xmlValueAt(t.nodes, {"a", "b"}), " two & <three>");
  EXPECT_EQ(xmlValueAt(t.nodes, {"a", "empty"}), "");
  EXPECT_EQ(xmlValueAt(t.nodes, {"a", "c"}), "");  // children, no text
  EXPECT_FALSE(xmlValueAt(t.nodes, {"a", "B"}));   // names are exact
  EXPECT_FALSE(xmlValueAt(t.nodes, {"x", "b"}));
  const platform::Array items = ASCANXMLARRAY("item", t.nodes);  // the scan takes the tree as it is
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(xmlContent(items[1]), "4");
  EXPECT_NE(xmlChild(t.nodes[0], "c"), nullptr);
  EXPECT_EQ(xmlChild(t.nodes[0], "d"), nullptr);
}

TEST(XmlTree, RefusedDocuments) {
  std::string deep;
  for (int i = 0; i < kXmlDepthLimit + 5; ++i) deep += "<d>";
  for (int i = 0; i < kXmlDepthLimit + 5; ++i) deep += "</d>";
  const struct {
    const char* name;
    std::string text;
    std::size_t cap;
    const char* reason;
  } cases[] = {
      {"entity expansion",
       "<!DOCTYPE a [<!ENTITY x \"xxxxxxxx\"><!ENTITY y \"&x;&x;&x;&x;&x;\">]><a>&y;&y;</a>", kXmlTextLimit,
       "DOCTYPE"},
      {"external entity", "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a>1</a>", kXmlTextLimit, "DOCTYPE"},
      {"too large", "<a>" + std::string(100, 'x') + "</a>", 64, "larger"},
      {"too deep", deep, kXmlTextLimit, "deeper"},
      {"not closed", "<a><b>1</a>", kXmlTextLimit, "well-formed"},
      {"empty", "", kXmlTextLimit, "well-formed"},
      {"text only", "just text", kXmlTextLimit, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const XmlTree t = readXmlTree(c.text, c.cap);
    EXPECT_FALSE(t.ok);
    EXPECT_TRUE(t.nodes.empty());
    EXPECT_NE(t.error.find(c.reason), std::string::npos) << t.error;
  }
}

// XML 1.0 allows no control character but tab, CR and LF, literal or as a
// reference, and no entity but its five: such a document is not
// well-formed in either text form, and the reason names the element.
TEST(XmlTree, CharactersAndEntitiesXmlDoesNotAllow) {
  const struct {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"references to framing bytes", "<a><remark>Bitte&#28;&#30;CRC=1&#29;&#27;&#1;Ende</remark></a>",
       "<remark> holds the character reference &#28;"},
      {"a hexadecimal one", "<a><b>x&#x1E;</b></a>", "&#x1E;"},
      {"the null character", "<a><b>&#0;</b></a>", "&#0;"},
      {"beyond Unicode", "<a><b>&#x110000;</b></a>", "&#x110000;"},
      {"a literal record separator",
       "<a><remark>Bitte\x1E"
       "Ende</remark></a>",
       "<remark> holds the control character 0x1E"},
      {"a literal escape in an attribute", "<a><b k=\"x\x1By\">1</b></a>", "the attribute k of <b>"},
      {"a reference in an attribute", "<a k=\"&#2;\"/>", "&#2;"},
      {"a control byte in CDATA", "<a><![CDATA[x\x01]]></a>", "0x01"},
      {"an undefined entity", "<a><b>1&nbsp;2</b></a>", "the entity &nbsp;"},
      {"a bare ampersand", "<a><b>A & B</b></a>", "\"&\""},
  };
  for (const auto& c : cases) {
    for (const XmlTexts texts : {XmlTexts::Decoded, XmlTexts::AsWritten}) {
      SCOPED_TRACE(std::string(c.name) + (texts == XmlTexts::Decoded ? " decoded" : " as written"));
      const XmlTree t = readXmlTree(c.text, kXmlTextLimit, texts);
      EXPECT_FALSE(t.ok);
      EXPECT_TRUE(t.nodes.empty());
      EXPECT_NE(t.error.find("not well-formed"), std::string::npos) << t.error;
      EXPECT_NE(t.error.find(c.reason), std::string::npos) << t.error;
    }
  }
  // What XML does allow still reads: tab, line ends, DEL, the five escapes,
  // character references above the controls.
  const std::string allowed = "<a k=\"&#9;&amp;\"><b>&#9;\t&#13;&#10;\x7F&lt;&#x41;&#252;</b></a>";
  const XmlTree decoded = readXmlTree(allowed);
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(xmlValueAt(decoded.nodes, {"a", "b"}), "\t\t\r\n\x7F<A\xC3\xBC");
  EXPECT_EQ(xmlAttribute(decoded.nodes[0], "k"), "\t&");
  const XmlTree raw = readXmlTree(allowed, kXmlTextLimit, XmlTexts::AsWritten);
  ASSERT_TRUE(raw.ok) << raw.error;
  EXPECT_EQ(xmlValueAt(raw.nodes, {"a", "b"}), "&#9;\t&#13;&#10;\x7F&lt;&#x41;&#252;");
  // The accented letters' entities pass where the importer decodes them.
  EXPECT_TRUE(readXmlTree("<a>M&uuml;ller</a>", kXmlTextLimit, XmlTexts::AsWritten).ok);
  EXPECT_FALSE(readXmlTree("<a>M&uuml;ller</a>").ok);
}

// One rule for a character written as it is and as a reference: XML 1.0's
// Char production, in texts and attribute values of a UTF-8 document, in
// either text form; bytes that are no UTF-8 there are refused as well.
TEST(XmlTree, ACharacterIsAllowedOrRefusedAlikeWrittenAsItIsOrAsAReference) {
  struct Case {
    const char* name;
    const char* reference;  // nullptr: a byte sequence that is no character
    std::string literal;    // the same in UTF-8, or the bytes
    bool allowed;
  };
  const Case cases[] = {
      {"leading zeros", "&#0000000065;", "A", true},
      {"many leading zeros", "&#x0000000000000000000000000000000000041;", "A", true},
      {"a letter", "&#252;", "\xC3\xBC", true},
      {"the replacement character", "&#xFFFD;", "\xEF\xBF\xBD", true},
      {"the last of Unicode", "&#x10FFFF;", "\xF4\x8F\xBF\xBF", true},
      {"U+FFFE", "&#xFFFE;", "\xEF\xBF\xBE", false},
      {"U+FFFF", "&#65535;", "\xEF\xBF\xBF", false},
      {"a surrogate", "&#xD800;", "\xED\xA0\x80", false},
      {"the last surrogate", "&#57343;", "\xED\xBF\xBF", false},
      {"a Latin-1 byte", nullptr, "M\xFCller", false},
      {"a lead byte without its continuation", nullptr, "\xC3(", false},
      {"an overlong slash", nullptr, "\xC0\xAF", false},
      {"beyond Unicode", nullptr, "\xF4\x90\x80\x80", false},
      {"a stray continuation", nullptr, "\x80", false},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<const char*, std::string>> forms{{"written", c.literal}};
    if (c.reference) forms.emplace_back("referenced", c.reference);
    for (const auto& [form, text] : forms)
      for (const XmlTexts texts : {XmlTexts::Decoded, XmlTexts::AsWritten})
        for (const std::string& doc :
             {"<a><b>x" + text + "y</b></a>", "<a k=\"x" + text + "y\"/>",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><b>" + text + "</b></a>"}) {
          SCOPED_TRACE(std::string(c.name) + ", " + form +
                       (texts == XmlTexts::Decoded ? ", decoded: " : ": ") + doc);
          const XmlTree t = readXmlTree(doc, kXmlTextLimit, texts);
          EXPECT_EQ(t.ok, c.allowed) << t.error;
          if (!c.allowed) {
            EXPECT_NE(t.error.find("not well-formed"), std::string::npos) << t.error;
          } else if (texts == XmlTexts::Decoded && doc.find("<b>x") != std::string::npos) {
            EXPECT_EQ(xmlValueAt(t.nodes, {"a", "b"}), "x" + c.literal + "y");
          }
        }
  }
  // A document of an 8-bit code page holds its own bytes.
  EXPECT_TRUE(readXmlTree("<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>M\xFCller \x80</a>",
                          kXmlTextLimit, XmlTexts::AsWritten)
                  .ok);
}

// Importers that decode once get every reference and byte as written; the
// refusals hold the same in that form.
TEST(XmlTree, TextsAsWritten) {
  const std::string doc =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a k=\"x&amp;y\"><b>M&#252;ller &amp; \xFC</b></a>";
  const XmlTree raw = readXmlTree(doc, kXmlTextLimit, XmlTexts::AsWritten);
  ASSERT_TRUE(raw.ok) << raw.error;
  EXPECT_EQ(xmlValueAt(raw.nodes, {"a", "b"}), "M&#252;ller &amp; \xFC");
  EXPECT_EQ(xmlAttribute(raw.nodes[0], "k"), "x&amp;y");
  const XmlTree decoded = readXmlTree(doc);
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(xmlValueAt(decoded.nodes, {"a", "b"}), "M\xC3\xBCller & \xC3\xBC");  // latin1 became UTF-8
  // A byte-order mark of UTF-8 is no text; UTF-16 is not read as written.
  const XmlTree bom = readXmlTree("\xEF\xBB\xBF<a>1</a>", kXmlTextLimit, XmlTexts::AsWritten);
  ASSERT_TRUE(bom.ok) << bom.error;
  EXPECT_EQ(xmlValueAt(bom.nodes, {"a"}), "1");
  EXPECT_FALSE(readXmlTree(std::string("\xFF\xFE<\0a\0/\0>\0", 10), kXmlTextLimit, XmlTexts::AsWritten).ok);
  for (const char* hostile : {"<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>",
                              "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a>1</a>", "<a><b></a>"}) {
    const XmlTree t = readXmlTree(hostile, kXmlTextLimit, XmlTexts::AsWritten);
    EXPECT_FALSE(t.ok) << hostile;
    EXPECT_TRUE(t.nodes.empty());
    EXPECT_FALSE(xmlValueAt(t.nodes, {"a"}));
  }
}

TEST(XmlTree, LookupsBelowANode) {
  const XmlTree t = readXmlTree(
      "<r><x><code>first</code><c a=\"1\" b=\"\"><code>inner</code></c></x><code>later</code>"
      "<leaf><sub/></leaf><e/></r>");
  ASSERT_TRUE(t.ok) << t.error;
  const Value& root = t.nodes[0];
  // At any depth, the first in document order.
  ASSERT_NE(xmlFirst(root, "code"), nullptr);
  EXPECT_EQ(xmlContent(*xmlFirst(root, "code")), "first");
  EXPECT_EQ(xmlContent(*xmlFirst(*xmlChild(*xmlChild(root, "x"), "c"), "code")), "inner");
  EXPECT_EQ(xmlFirst(root, "CODE"), nullptr);
  EXPECT_EQ(xmlFirst(root, "r"), nullptr);  // below the node only
  const Value& c = *xmlFirst(root, "c");
  EXPECT_EQ(xmlAttribute(c, "a"), "1");
  EXPECT_EQ(xmlAttribute(c, "b"), "");
  EXPECT_EQ(xmlAttribute(c, "A"), "");
  EXPECT_EQ(xmlAttribute(c, "missing"), "");
  // Text expected, child elements found: no text.
  EXPECT_FALSE(xmlLeafAt(t.nodes, {"r", "leaf"}));
  EXPECT_EQ(xmlValueAt(t.nodes, {"r", "leaf"}), "");
  EXPECT_EQ(xmlLeafAt(t.nodes, {"r", "e"}), "");
  EXPECT_FALSE(xmlLeafAt(t.nodes, {"r", "none"}));
  EXPECT_EQ(xmlChildren(*xmlFirst(root, "e")).size(), 0u);
  EXPECT_EQ(xmlChildren(root).size(), 4u);
}

// Every prefix of a good document: refused or read, never a crash, and a
// refused one finds nothing.
TEST(XmlTree, TruncatedDocuments) {
  const std::string good =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<b2bOptic>\r\n   <header msgType=\"ORDER\">\r\n"
      "      <customersOrderId>4711</customersOrderId>\r\n   </header>\r\n   <items><item><pair>"
      "<lens quantity=\"1\" side=\"RIGHT\"><commercialCode>A&amp;B</commercialCode><rxData><sphere>-1.25"
      "</sphere></rxData></lens></pair></item></items>\r\n</b2bOptic>\r\n";
  std::mt19937 random(41);
  std::uniform_int_distribution<std::size_t> cut(0, good.size() - 1);
  for (int i = 0; i < 300; ++i) {
    const std::size_t n = i < 60 ? static_cast<std::size_t>(i) : cut(random);
    const XmlTree t = readXmlTree(good.substr(0, n), kXmlTextLimit, XmlTexts::AsWritten);
    if (!t.ok) {
      EXPECT_TRUE(t.nodes.empty()) << n;
      EXPECT_FALSE(xmlValueAt(t.nodes, {"b2bOptic", "header", "customersOrderId"})) << n;
      EXPECT_TRUE(ASCANXMLARRAY("lens", t.nodes).empty()) << n;
    }
  }
  EXPECT_TRUE(readXmlTree(good, kXmlTextLimit, XmlTexts::AsWritten).ok);
}

class XmlLimit : public test::SettingsFixture {};

TEST_F(XmlLimit, SizeCapSetting) {
  const struct {
    const char* value;
    std::size_t bytes;
  } rows[] = {{"", 64u << 20}, {"0", 64u << 20}, {"x", 64u << 20}, {"2", 2u << 20}, {"0.5", 512u << 10}};
  for (const auto& r : rows) {
    lens().SetString("XML", "MAXSIZEMB", r.value);
    EXPECT_EQ(xmlTextLimit(), r.bytes) << r.value;
  }
  lens().SetString("XML", "MAXSIZEMB", "1");
  const std::string big = "<a>" + std::string(xmlTextLimit(), 'x') + "</a>";
  const XmlTree t = readXmlTree(big, xmlTextLimit(), XmlTexts::AsWritten);
  EXPECT_FALSE(t.ok);
  EXPECT_NE(t.error.find("larger"), std::string::npos);
}

}  // namespace
}  // namespace orv::util
