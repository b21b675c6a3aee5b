// b2bOptic files of several orders cut into one document per item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/exchange/XmlOrders.h"
#include "platform/RuntimeLog.h"
#include "support/RuntimeLogLines.h"

namespace orv::test {
namespace {

using formats::exchange::GETXMLORDERS;
using Pieces = std::vector<std::string>;

// The head ends with the line break after <items>, so an item's text can follow it directly and an
// expected piece is plain concatenation: head, item, tail.
const std::string kHead = "<?xml version=\"1.0\"?>\r\n<b2bOptic><header>H</header>\r\n<items>\r\n";
// GETXMLORDERS closes each piece with this fixed text, whatever the spelling of the head: a file
// opened by <B2BOPTIC><ITEMS> still gives pieces that end in </items> and </b2bOptic>.
const std::string kTail = "\r\n</items>\r\n</b2bOptic>";

TEST(XmlOrders, EachItemBecomesADocumentWithTheCommonHead) {
  struct Case {
    const char* name;
    std::string head;
    std::vector<std::string> items;
  } cases[] = {
      {"three plain items", kHead, {"<item>1</item>", "<item>2</item>", "<item>3</item>"}},
      {"upper case tags", "<B2BOPTIC><ITEMS>", {"<ITEM>A</ITEM>", "<ITEM>B</ITEM>"}},
      {"mixed case keeps its case", "<b2bOptic><Items>", {"<Item>x</iTeM>", "<iTEM>y</Item>"}},
      {"attributes", kHead, {"<item id=\"1\">a</item>", "<item id=\"2\">b</item>"}},
      {"attributed before plain",
       kHead,
       {"<item id=\"1\">a</item>", "<item>b</item>", "<item id=\"3\">c</item>"}},
      {"plain before attributed", kHead, {"<item>a</item>", "<item id=\"2\">b</item>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = c.head;
    Pieces expected;
    for (const std::string& item : c.items) {
      // The line break between two items belongs to no piece; the one in front of </items> in a
      // piece comes from kTail.
      file += item + "\r\n";
      expected.push_back(c.head + item + kTail);
    }
    // Text behind the closing root tag must not reach the last piece.
    file += "</items>\r\n</b2bOptic>\r\ntrailing text";
    EXPECT_EQ(GETXMLORDERS(file), expected);
  }
}

TEST(XmlOrders, FilesWithoutItemsGiveNothing) {
  // <itemsX/> only starts like the items tag, and the lone "<" is a tag cut off at once.
  for (const char* text : {"", "<b2bOptic><items></items></b2bOptic>", "<b2bOptic><itemsX/></b2bOptic>", "<"})
    EXPECT_EQ(GETXMLORDERS(text), Pieces{}) << text;
}

TEST(XmlOrders, AnUnclosedItemEndsTheSplitAndIsLogged) {
  test::RuntimeLogLines logged;
  const std::vector<std::string>& log = logged.lines;
  const std::string file =
      kHead + "<item>1</item>\r\n<item>2</item>\r\n<item>3 without end\r\n</items></b2bOptic>";
  EXPECT_EQ(GETXMLORDERS(file), (Pieces{kHead + "<item>1</item>" + kTail, kHead + "<item>2</item>" + kTail}));
  // ASSERT, because log[0] below needs an entry. The count is taken before the second call, which
  // may log lines of its own.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("item 3 has no closing tag"), std::string::npos) << log[0];
  // A single item that never ends gives nothing, and the call comes back.
  EXPECT_EQ(GETXMLORDERS(kHead + "<item id=\"1\">open"), Pieces{});
}

}  // namespace
}  // namespace orv::test
