#include <gtest/gtest.h>

#include "config/CipherKey.h"
#include "config/Memofield.h"
#include "platform/VQ_Crypt.h"

namespace orv {
namespace {

using Entries = std::vector<Memofield::Entry>;

TEST(Memofield, ParsesAndWritesBackEveryShapeOfText) {
  struct Case {
    const char* text;
    Entries entries;
    const char* afterChange;
  };
  const Case cases[] = {
      {"A#SEP#1#CRLF#B#SEP#2", {{"A", "1"}, {"B", "2"}}, "A#SEP#1#CRLF#B#SEP#2#CRLF#Z#SEP#z"},
      {"#SEP#", {{"", ""}}, "#SEP##CRLF#Z#SEP#z"},
      // a piece without a separator, or with two, keeps its place as an empty entry
      {"A#SEP#1#CRLF#junk#CRLF#B#SEP#x#SEP#y",
       {{"A", "1"}, {"", ""}, {"", ""}},
       "A#SEP#1#CRLF##SEP##CRLF##SEP##CRLF#Z#SEP#z"},
      {"A#SEP#1#CRLF#", {{"A", "1"}, {"", ""}}, "A#SEP#1#CRLF##SEP##CRLF#Z#SEP#z"},
      {" A #SEP# 1 ", {{" A ", " 1"}}, " A #SEP# 1#CRLF#Z#SEP#z"},  // right-trimmed only
  };
  for (const Case& c : cases) {
    Memofield m(c.text);
    EXPECT_EQ(m.aField, c.entries) << c.text;
    m.setString("Z", "z");
    EXPECT_EQ(m.getText(), c.afterChange) << c.text;
  }
  Memofield empty("   ");
  EXPECT_EQ(empty.getText(), "");
  EXPECT_TRUE(empty.aField.empty());
  EXPECT_EQ(empty.setText(""), nullptr);
}

TEST(Memofield, LooksUpTagsAndReadsDefaults) {
  Memofield m("NAME#SEP#Smith#CRLF#TRAIL #SEP#t#CRLF#BLANK#SEP#   #CRLF#NAME#SEP#second#CRLF#OK#SEP#yes");
  bool found = false;
  EXPECT_EQ(m.getString("name", "", false, &found), "Smith");
  EXPECT_TRUE(found);
  EXPECT_EQ(m.getString("  Name "), "Smith");
  EXPECT_EQ(m.getString("TRAIL", "none", false, &found), "none");  // the stored tag keeps its blank
  EXPECT_FALSE(found);
  EXPECT_EQ(m.getString("BLANK", "dflt", false, &found), "dflt");
  EXPECT_TRUE(found);
  EXPECT_TRUE(m.getLogical("MISSING"));
  EXPECT_FALSE(m.getLogical("OK", false));  // only the upper-case word counts
  m.setLogical("OK", false);
  EXPECT_FALSE(m.getLogical("OK"));
}

TEST(Memofield, SetsDeletesAndCopies) {
  Memofield m("Name#SEP#a#CRLF#POS1#SEP#1#CRLF#pos2#SEP#2#CRLF#X#SEP#x");
  m.setString("NAME", "b   ").setString("new", "n");
  EXPECT_EQ(m.getText(), "Name#SEP#b#CRLF#POS1#SEP#1#CRLF#pos2#SEP#2#CRLF#X#SEP#x#CRLF#new#SEP#n");
  m.setString("X", "");
  EXPECT_EQ(m.aField[3], (Memofield::Entry{"X", ""}));

  const std::string before = m.getText();
  m.deleteTag("none");
  EXPECT_EQ(m.getText(), before);
  m.deleteAllTags("Pos");
  EXPECT_EQ(m.getText(), "Name#SEP#b#CRLF#X#SEP##CRLF#new#SEP#n");

  Memofield other("X#SEP#from other#CRLF#Y#SEP#y");
  m.copyValues(other);
  EXPECT_EQ(m.getText(), "Name#SEP#b#CRLF#X#SEP#from other#CRLF#new#SEP#n#CRLF#Y#SEP#y");
  m.deleteAllTags("");
  EXPECT_EQ(m.getText(), "");
}

TEST(Memofield, SeparatorsInsideValuesAreRefused) {
  // Stored as given, such a value would split into another entry (or empty
  // its own) when the text is read again; the memo stays as it was.
  struct Case {
    const char* sep;
    const char* split;
    const char* tag;
    const char* value;
  };
  const Case cases[] = {
      {"#SEP#", "#CRLF#", "A", "x#CRLF#EVIL#SEP#1"},
      {"#SEP#", "#CRLF#", "A", "x#SEP#y"},
      {"#SEP#", "#CRLF#", "NEW#SEP#", "v"},
      {";", "#", "A", "price#2"},
      {"#", ";", "A", "a;b"},
  };
  for (const Case& c : cases) {
    Memofield m(std::string("A") + c.sep + "old", c.sep, c.split);
    const std::string before = m.getText();
    m.setString(c.tag, c.value);
    EXPECT_EQ(m.nError, 1) << c.value;
    EXPECT_EQ(m.getText(), before) << c.value;
    EXPECT_EQ(Memofield(m.getText(), c.sep, c.split).getString("A"), "old");
    m.setString("A", "fine");
    EXPECT_EQ(m.nError, 0);
    EXPECT_EQ(m.getString("A"), "fine");
  }
}

TEST(Memofield, ValuesJoiningIntoASeparatorAreRefused) {
  // No separator inside, but one forms where the text meets the separator
  // beside it; stored, the memo would read back with entries lost or renamed.
  struct Case {
    const char* tag;
    const char* value;
  };
  const Case cases[] = {
      {"A", "x#CRLF"},  // "x#CRLF" + "#CRLF#B..." renames B
      {"A", "CRLF#x"},  // "A#SEP" + "#CRLF#x": A loses its value
      {"T#SEP", "v"},   // "T#SEP" + "#SEP#v" moves "SEP#" into the value
      {"A", "#CRLF"},   // its own "#CRLF" and the next "#" cut A short
  };
  for (const Case& c : cases) {
    Memofield m("A#SEP#old#CRLF#B#SEP#2#CRLF#C#SEP#3");
    const std::string before = m.getText();
    m.setString(c.tag, c.value);
    EXPECT_EQ(m.nError, 1) << c.tag << " " << c.value;
    EXPECT_NE(m.cError, "") << c.value;
    EXPECT_EQ(m.getText(), before) << c.value;
  }
  // Near misses read back whole and are stored.
  for (const char* value : {"x#", "SEP#x", "x#CR", "x#SEP"}) {
    Memofield m("A#SEP#old#CRLF#B#SEP#2");
    m.setString("A", value);
    EXPECT_EQ(m.nError, 0) << value;
    const Memofield back(m.getText());
    EXPECT_EQ(back.aField, m.aField) << value;
    EXPECT_EQ(back.getString("A"), value);
  }
}

TEST(Memofield, TagsAreStoredTrimmed) {
  Memofield m("A#SEP#1");
  m.setString(" B ", "2");
  m.setString("B  ", "3");
  m.setString("  b", "4");
  EXPECT_EQ(m.getText(), "A#SEP#1#CRLF#B#SEP#4");
  EXPECT_EQ(Memofield(m.getText()).getString(" B "), "4");
}

TEST(Memofield, ListsAndTablesRoundTrip) {
  Memofield m("L#SEP#a;;b#CRLF#T#SEP#1;2;3~4;5;6");
  EXPECT_EQ(m.getArray("L"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(m.getArray("missing").empty());
  EXPECT_EQ(m.getComponentArray("T"),
            (std::vector<std::vector<std::string>>{{"1", "2", "3"}, {"4", "5", "6"}}));
  const auto numbers = m.getArray("L", ";", "N");
  ASSERT_EQ(numbers.size(), 3u);
  EXPECT_EQ(std::get<double>(numbers[1]), 0.0);

  const std::vector<std::vector<std::string>> rows = {{"x", "", "z"}, {"1"}};
  m.setComponentArray("R", rows, ",", "|");
  EXPECT_EQ(m.getString("R"), "x,,z|1");
  EXPECT_EQ(m.getComponentArray("R", ",", "|"), rows);
  m.setArray("L2", {"p", "q"});
  EXPECT_EQ(m.getArray("L2"), (std::vector<std::string>{"p", "q"}));
}

TEST(Memofield, EnciphersWithTheSettingsKey) {
  resetCipherKey();
  Memofield m;
  m.setString("PWD", "geheim", true);
  const std::string stored = m.aField[0].second;
  EXPECT_NE(stored, "geheim");
  EXPECT_EQ(stored, platform::VQ_CRYPT("geheim", cipherKeyText(), "E"));
  EXPECT_EQ(m.getString("PWD", "", true), "geheim");

  // A key changed in the settings is the key the memo uses.
  ASSERT_TRUE(setCipherKeyHex("0102030405"));
  EXPECT_NE(m.getString("PWD", "", true), "geheim");
  m.setString("PWD", "geheim", true);
  EXPECT_EQ(Memofield(m.getText()).getString("PWD", "", true), "geheim");
  resetCipherKey();

  // Separators of the ZU6 and production records never occur in a cipher text.
  Memofield zu6("", ";", "#");
  zu6.setString("K", std::string(40, '\xFE'), true);
  EXPECT_EQ(zu6.nError, 0);
  EXPECT_EQ(zu6.getString("K", "", true), std::string(40, '\xFE'));
}

}  // namespace
}  // namespace orv
