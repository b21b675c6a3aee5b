/*
 * Runs a supplier's promotion lists and its stored deduction against DBF tables and a USER.INI in
 * a temporary folder. A fill splits the supplier's lenses into left, those without a promotion,
 * and right, those named by the TYPnnn keys of section ABPRICCALCAKTION. Adding and deleting take
 * 1-based positions in these lists, move the rows and rewrite the keys. The tests therefore
 * compare the lists in memory with the keys on disk, also when a second process writes in between.
 */
#include <gtest/gtest.h>

#include "RetailCatalogue.h"
#include "platform/Text.h"
#include "pricing/retail/Promotions.h"

namespace orv::test {
namespace {

using pricing::retail::PromotionLists;

// Supplier AB with four lenses (descriptions in another order than their
// codes) and a lens of supplier ABC.
class Promotions : public RetailCatalogue {
 protected:
  void SetUp() override {
    RetailCatalogue::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this check rows
    // would go into tables that may not be open.
    if (HasFatalFailure()) return;
    setting("MEROVANT", "DATAACCESS", "DBASE");
    for (auto [code, descr] : {std::pair{"L1", "Delta"}, {"L2", "Alpha"}, {"L3", "Charlie"}, {"L4", "Bravo"}})
      addRow("LENSTYPE", {{"SUPPCODE", "AB"}, {"LENSCODE", code}, {"DESCR", descr}});
    // ABC begins with AB, so a list for AB that compared only the beginning of the code would also
    // show Other.
    addRow("LENSTYPE", {{"SUPPCODE", "ABC"}, {"LENSCODE", "X1"}, {"DESCR", "Other"}});
  }
  static std::vector<std::string> names(const std::vector<pricing::retail::PromotionLens>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.descr);
    return out;
  }
  // Reads the file afresh and keeps its line order, so the result is what was written, whatever a
  // list object holds.
  std::vector<std::string> keys(const char* file = "USER.INI") {
    std::vector<std::string> out;
    for (const auto& [key, value] : config::TIniFile(file).ReadSection("ABPRICCALCAKTION"))
      out.push_back(key + "=" + platform::allTrim(value));
    return out;
  }
  void store(const std::string& text) { dir_.write("USER.INI", "[ABPRICCALCAKTION]\n" + text); }
};

TEST_F(Promotions, KeysAreReadToTheFirstGapAndAddNumbersOn) {
  store("TYP001=L1\nTYP002=L3\nTYP004=L4\n");
  PromotionLists lists;
  lists.fill("AB");
  EXPECT_EQ(names(lists.left), (std::vector<std::string>{"Alpha", "Bravo"}));
  EXPECT_EQ(names(lists.right), (std::vector<std::string>{"Charlie", "Delta"}));
  EXPECT_EQ(lists.nAktion, 2);
  // Position 1 is Alpha, code L2. It fills the free number 003, yet its key is appended after
  // TYP004, and the row joins the right list at the end, unsorted until the next fill.
  ASSERT_TRUE(lists.add("AB", {1}));
  EXPECT_EQ(names(lists.right), (std::vector<std::string>{"Charlie", "Delta", "Alpha"}));
  EXPECT_EQ(keys(), (std::vector<std::string>{"TYP001=L1", "TYP002=L3", "TYP004=L4", "TYP003=L2"}));
  // Now the read reaches TYP004 as well.
  lists.fill("AB");
  EXPECT_EQ(lists.nAktion, 4);
  EXPECT_TRUE(lists.left.empty());
}

TEST_F(Promotions, AddAndDelOfMarkedEntries) {
  PromotionLists lists;
  lists.fill("AB");
  EXPECT_EQ(names(lists.left), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta"}));
  ASSERT_TRUE(lists.add("AB", {}));  // nothing marked, nothing written
  EXPECT_TRUE(keys().empty());
  // Positions 4 and 2 are Delta (L1) and Bravo (L4); 9 lies past the list and is passed over. Keys
  // follow the list's order, not that of the marks, so Bravo gets TYP001.
  ASSERT_TRUE(lists.add("AB", {4, 2, 9}));
  EXPECT_EQ(names(lists.left), (std::vector<std::string>{"Alpha", "Charlie"}));
  EXPECT_EQ(names(lists.right), (std::vector<std::string>{"Bravo", "Delta"}));
  EXPECT_EQ(keys(), (std::vector<std::string>{"TYP001=L4", "TYP002=L1"}));

  // The remaining L1 moves up to TYP001, and the surplus TYP002 is emptied but stays in the
  // section.
  ASSERT_TRUE(lists.del("AB", {1}));
  EXPECT_EQ(names(lists.left), (std::vector<std::string>{"Alpha", "Charlie", "Bravo"}));
  EXPECT_EQ(keys(), (std::vector<std::string>{"TYP001=L1", "TYP002="}));
  ASSERT_TRUE(lists.del("AB", {1}));
  EXPECT_EQ(lists.nAktion, 0);
  EXPECT_EQ(keys(), (std::vector<std::string>{"TYP001=", "TYP002="}));
  lists.fill("AB");
  EXPECT_TRUE(lists.right.empty());
  EXPECT_EQ(lists.left.size(), 4u);
}

TEST_F(Promotions, UnknownAndRepeatedCodes) {
  store("TYP001=GONE\nTYP002=L2\nTYP003=L2\n");
  PromotionLists lists;
  lists.fill("AB");
  // A code of no lens is counted; a code under two keys stands twice.
  EXPECT_EQ(lists.nAktion, 3);
  EXPECT_EQ(names(lists.right), (std::vector<std::string>{"Alpha", "Alpha"}));
  EXPECT_EQ(names(lists.left), (std::vector<std::string>{"Bravo", "Charlie", "Delta"}));
  // Bravo (L4) gets number 004, because the unknown GONE still holds a number.
  ASSERT_TRUE(lists.add("AB", {1}));
  EXPECT_EQ(keys().back(), "TYP004=L4");
  // Del drops the unknown code and keeps the right list's order.
  ASSERT_TRUE(lists.del("AB", {1}));
  EXPECT_EQ(keys(), (std::vector<std::string>{"TYP001=L2", "TYP002=L4", "TYP003=", "TYP004="}));
}

TEST_F(Promotions, EveryLensForAnEmptyCodeAndNoneWithoutDbase) {
  PromotionLists lists;
  lists.fill("");
  EXPECT_EQ(lists.left.size(), 5u);
  setting("MEROVANT", "DATAACCESS", "SQL");
  // This fill has to clear the five rows of the one before, not just add none.
  lists.fill("AB");
  EXPECT_TRUE(lists.left.empty() && lists.right.empty());
}

// Another workstation's change between this one's read and its write is
// kept: each change re-reads the section under the file's lock.
TEST_F(Promotions, AnotherProcessesChangeIsNotOverwritten) {
  PromotionLists here;
  here.fill("AB");
  EXPECT_EQ(inOtherProcess([] {
              PromotionLists there;
              there.fill("AB");
              return there.add("AB", {4});  // Delta, L1
            }),
            0);
  ASSERT_TRUE(here.add("AB", {1}));  // Alpha, L2
  EXPECT_EQ(keys(), (std::vector<std::string>{"TYP001=L1", "TYP002=L2"}));
  EXPECT_EQ(here.nAktion, 2);
  // Takes out Alpha (L2) only; the other process's L1 stays under TYP001.
  ASSERT_TRUE(here.del("AB", {1}));
  EXPECT_EQ(keys(), (std::vector<std::string>{"TYP001=L1", "TYP002="}));
}

TEST_F(Promotions, TheDeductionIsStoredAsTypedWithinZeroToHundred) {
  struct Case {
    const char* typed;
    bool stored;
  };
  // Only the range decides: abc is accepted, and so is 1e9, whose exponent does not count. A
  // refused text leaves the 5 set at the start of the round.
  for (const Case& c :
       {Case{"12,5", true}, Case{"  7.5", true}, Case{"0", true}, Case{"100", true}, Case{"abc", true},
        Case{"-3", false}, Case{"100.1", false}, Case{"101", false}, Case{"1e9", true}}) {
    SCOPED_TRACE(c.typed);
    pubValues->oUserIni->SetString("ABPRICCALC", "AKTIONABZUG", "5");
    EXPECT_EQ(pricing::retail::saveDeduction("AB", c.typed), c.stored);
    EXPECT_EQ(pricing::retail::storedDeduction("AB"), c.stored ? platform::allTrim(c.typed) : "5");
  }
}

}  // namespace
}  // namespace orv::test
