/*
 * Tests how an XG_DesignComboBox gets its entries, finds one by key and shows it. Entries come
 * from arrays, from key and text lists or from an INI section, and each way of filling is followed
 * by a look at the texts, at getKey() and in places at the caption of oStat3, which shows the
 * selected text. A last test measures the nested statics that draw the field and their colours.
 * The fixture is made before the window in each test, so it is destroyed after it.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "config/TIniFile.h"
#include "ui/Colors.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

using platform::Value;

Value row(const char* key, const char* text) { return Value::newArray({Value(key), Value(text)}); }

std::vector<std::string> entries(const XG_DesignComboBox* c) {
  std::vector<std::string> out;
  for (int i = 0; i < c->count(); ++i) out.push_back(fromQString(c->itemText(i)));
  return out;
}

// The combo is a child of the window, which deletes it, so the raw pointer is valid just as long
// as the Box lives.
struct Box {
  Box() {
    window.resize(400, 300);
    combo = new XG_DesignComboBox(&window, {10, 10}, {150, 200});
  }
  QWidget window;
  XG_DesignComboBox* combo = nullptr;
};

TEST(XG_DesignComboBox, FillFromArraysAndSelectByKey) {
  test::UiFixture f;
  Box b;
  XG_DesignComboBox* c = b.combo;
  c->FillArray(Value::newArray({row("ALL", "<All>")}));
  EXPECT_EQ(entries(c), std::vector<std::string>{"<All>"});
  EXPECT_EQ(c->getKey().text(), "ALL");
  EXPECT_EQ(caption(c->oStat3), "<All>");

  Value letters = Value::newArray({Value("B"), Value("A"), Value("C")});
  // The arguments put an empty entry in front, select key "A" and sort ascending; plain values
  // serve as key and text alike.
  c->FillArray(letters, true, Value("A"), "A");
  EXPECT_EQ(entries(c), (std::vector<std::string>{"", "A", "B", "C"}));
  EXPECT_EQ(c->getKey().text(), "A");
  EXPECT_EQ((*letters.array())[0].text(), "A");  // the caller's array is sorted in place

  // Sorting goes by key, not by text: the keys 3, 2, 1 give "three", "two", "one", while
  // descending texts would start with "two".
  c->FillArray(Value::newArray({row("1", "one"), row("3", "three"), row("2", "two")}), false, Value(), "D");
  EXPECT_EQ(entries(c), (std::vector<std::string>{"three", "two", "one"}));

  struct Case {
    Value key;
    // Counted from 1, hence the + 1 on currentIndex() below. Blanks around a key are ignored, so "
    // B " finds entry 2, and a key that is not in the list, such as 7, selects entry 1.
    int selected;
  } cases[] = {{Value(" B "), 2}, {Value(7), 1}, {Value(""), 1}, {Value("C"), 3}};
  for (const Case& k : cases) {
    c->Fill({Value("A"), Value("B"), Value("C")}, {"a", "b", "c"}, k.key);
    EXPECT_EQ(c->currentIndex() + 1, k.selected);
  }
  bool found = true;
  // The last case left index 2, so the 0 expected here shows that an unknown key moves the
  // selection to the first entry.
  c->setKey(Value("Z"), &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(c->currentIndex(), 0);
  c->setKey(Value("C"), &found);
  EXPECT_TRUE(found);
  EXPECT_EQ(c->currentIndex(), 2);
  c->clear();
  EXPECT_EQ(c->getKey().text(), "");
  EXPECT_EQ(caption(c->oStat3), "");
}

// A list filled again with the same entries keeps them; one changed in
// between (an entry added or taken away past the keys) is filled anew.
TEST(XG_DesignComboBox, FillAgainShowsExactlyTheGivenEntries) {
  test::UiFixture f;
  Box b;
  XG_DesignComboBox* c = b.combo;
  const std::vector<Value> keys = {Value(""), Value("A"), Value("B")};
  const std::vector<std::string> texts = {"", "a", "b"};
  c->Fill(keys, texts, Value("B"));
  c->addItem("added");
  c->Fill(keys, texts, Value("A"));
  EXPECT_EQ(entries(c), texts);
  EXPECT_EQ(c->getKey().text(), "A");
  // Taking one entry away and adding another brings the count back to three, so comparing counts
  // alone would miss this change.
  c->removeItem(2);
  c->addItem("c");
  c->Fill(keys, texts, Value("B"));
  EXPECT_EQ(entries(c), texts);
  EXPECT_EQ(caption(c->oStat3), "b");
  // The same texts under other keys: the keys are the new ones.
  c->Fill({Value(""), Value("X"), Value("Y")}, texts, Value("Y"));
  EXPECT_EQ(entries(c), texts);
  EXPECT_EQ(c->getKey().text(), "Y");
}

TEST(XG_DesignComboBox, UpdateKeepsWhatStaysAndFillIniReadsItems) {
  test::UiFixture f;
  Box b;
  XG_DesignComboBox* c = b.combo;
  c->FillArray(Value::newArray({row("A", "a"), row("B", "b"), row("C", "c")}));
  // Matching goes by key: B drops out, D is added, and A and C keep their old texts although new
  // ones are passed.
  c->UpdateArray(Value::newArray({row("A", "new a"), row("C", "new c"), row("D", "d")}), false, Value("C"));
  EXPECT_EQ(entries(c), (std::vector<std::string>{"a", "c", "d"}));  // kept texts stay
  EXPECT_EQ(c->getKey().text(), "C");
  c->UpdateArray(Value::newArray(), false);
  EXPECT_EQ(entries(c).size(), 3u);  // nothing new and no empty entry: unchanged
  c->UpdateArray(Value::newArray(), true);
  EXPECT_EQ(entries(c), std::vector<std::string>{""});

  // Each ITEM value is split at the semicolon into key and text, so "X;Ex" shows "Ex" under key
  // "X". Section NONE has no ITEM line, which leaves just the requested empty entry.
  f.dir.write("LIST.INI", "[THREE]\nITEM001=X;Ex\nITEM002=Y;Why\nITEM003=Z;Zed\n[NONE]\nOTHER=1\n");
  config::TIniFile ini("LIST.INI");
  c->FillIni(ini, "THREE");
  EXPECT_EQ(entries(c), (std::vector<std::string>{"Ex", "Why", "Zed"}));
  EXPECT_EQ(c->getKey().text(), "X");
  c->FillIni(ini, "NONE", true);
  EXPECT_EQ(entries(c), std::vector<std::string>{""});
}

TEST(XG_DesignComboBox, LookAndStates) {
  test::UiFixture f("[CONFIGURATION]\nFRAMELINE=NO\n[COLOR]\nBACKGROUND=10;20;30\n");
  Box b;
  XG_DesignComboBox* c = b.combo;
  test::showActive(&b.window);
  c->resizeEntry({150, 20});
  // The sizes nest: 133 x 20 outside, then 2 less each way for oStat2 (131 x 18) and 2 less again
  // for oStat3 (129 x 16).
  EXPECT_EQ(currentSize(c->oStat), (Size{133, 20}));
  EXPECT_EQ(currentPos(c->oStat2), (Pos{1, 1}));
  EXPECT_EQ(currentSize(c->oStat2), (Size{131, 18}));
  EXPECT_EQ(currentPos(c->oStat3), (Pos{2, 0}));
  EXPECT_EQ(currentSize(c->oStat3), (Size{129, 16}));
  EXPECT_EQ(currentPos(c->oArrow).x, 132);
  EXPECT_EQ(c->oStat->palette().color(QPalette::Window), toQColor(clr::Background));
  c->disable();
  EXPECT_EQ(c->oStat->palette().color(QPalette::Window), toQColor(clr::DarkGrey));
  // The 10;20;30 comes from BACKGROUND in the INI text given to the fixture.
  EXPECT_EQ(c->oStat2->palette().color(QPalette::Window), toQColor(rgbColor(10, 20, 30)));
  c->enable();
  EXPECT_EQ(c->oStat->palette().color(QPalette::Window), toQColor(clr::Background));
  c->setColorBG(rgbColor(1, 2, 3));
  EXPECT_EQ(c->oStat3->palette().color(QPalette::Window), toQColor(rgbColor(1, 2, 3)));
}

}  // namespace
}  // namespace orv::ui
