// The XML node-tree reader: the node layout, lookups by path, and the
// documents it refuses (DOCTYPE and entities, too large, too deep, broken).
#include <gtest/gtest.h>

#include <string>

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
  // An entity the document does not declare is left as it stands, not looked up.
  const XmlTree t = readXmlTree("<a>&unknown;</a>");
  ASSERT_TRUE(t.ok) << t.error;
  EXPECT_EQ(xmlValueAt(t.nodes, {"a"}), "&unknown;");
}

}  // namespace
}  // namespace orv::util
