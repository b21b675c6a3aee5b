/*
 * Checks the lists in which a user enters prices of their own beside the supplier's: filling,
 * filtering, sorting, and storing the entered prices enciphered in a settings file. The fixture
 * writes a small catalogue; a test fills an OwnPriceLists from it, saves by row number, then fills
 * again or reads the settings to see what was stored. Rows and keys are parallel arrays, so a save
 * reaches the right price only while both are in the same order. The last test closes the circle
 * by reading the stored prices through the catalogue's own lookup.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RetailCatalogue.h"
#include "catalogue/LensPrice.h"
#include "catalogue/OwnPrice.h"
#include "config/PriceCipherKey.h"
#include "config/VQ_Language.h"
#include "platform/Number.h"
#include "platform/VQ_Crypt.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "pricing/retail/OwnPrices.h"

namespace orv::test {
namespace {

// The session's user as far as the own-price store asks it.
class UserStub : public platform::Object {
  // The two members are reached by name through the class info. A multi-user session of type LOCAL
  // stores its prices in the additional user settings, a single user in USER.INI.
  ORV_OBJECT(UserStub)
 public:
  bool lMulti = false;
  std::string cType;
};

const platform::ClassInfo& UserStub::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<UserStub>("UserStub")
                                              .member("lMulti", &UserStub::lMulti)
                                              .member("cType", &UserStub::cType)
                                              .build();
  return info;
}

// Reads with "?" as default, so a key counts as missing exactly when "?" comes back.
bool hasKey(const config::TIniFile& ini, const char* section, const char* key) {
  return ini.GetString(section, key, "?") != "?";
}
bool hasSection(const config::TIniFile& ini, const char* section) {
  return !ini.ReadSection(section).empty();
}

using pricing::retail::OwnPriceFilter;
using pricing::retail::OwnPriceLists;

// Supplier AB: lens L1 (mineral, single vision) with the price groups
// 01+00 twice and 02+00 twice, M1 (plastic, multifocal) with one row, N1
// without price rows; supplier ABC shares AB's first letters. Options with
// and without catalogue entry, the prism group P3 with a limit of 4 and
// three equal texts.
class OwnPrices : public RetailCatalogue {
 protected:
  // A failed assertion in the base only leaves the base's own SetUp, so the failure has to be
  // asked for before working on tables that may not be open.
  void SetUp() override {
    RetailCatalogue::SetUp();
    if (HasFatalFailure()) return;
    // HEAD is opened here and not by the base, so this class also closes it.
    ASSERT_TRUE(tables::OPEN_DBF_TABLE("HEAD", *pubValues->oLensIni));
    // The file has to exist before the settings object is made for it. Its texts appear in the
    // option list, as in "Tint   SV".
    dir_.write("LANG_EN.INI", "[LANG]\n0000010=SV\n0000022=Plastic\n0000023=MV\n0000025=Mineral\n");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
    pubValues->oLang->oLangIni = std::make_shared<config::TIniFile>("LANG_EN.INI");

    typeRow("AB", "L1", "Alpha single", "1", "0");
    typeRow("AB", "M1", "Beta progressive", "2", "1");
    typeRow("AB", "N1", "Gamma unpriced", "2", "0");
    typeRow("ABC", "X1", "Other supplier", "1", "0");
    // Prices are digits in hundredths: 0001250 is shown as 12.50. The second row differs from the
    // first in diameter and the E mark but has the same price groups, which decides whether the
    // two share a line.
    priceRow("AB", "L1", "65", "", "01", "00", "0001250");
    priceRow("AB", "L1", "6570", "E", "01", "00", "0001300");
    priceRow("AB", "L1", "70", "", "02", "00", "0002000");
    priceRow("AB", "L1", "75", "", "02", "00", "0002100");
    priceRow("AB", "M1", "65", "", "03", "00", "0005000");
    priceRow("ABC", "X1", "65", "", "01", "00", "0000100");

    optionRow("O1", "", "S", "1", "1", "1", "0", "0", "0000500");
    catalogueOption("O1", "Hard coat", "1", "1");
    optionRow("P3", "", "", "", "0", "1", "0", "0", "0000800");
    optionRow("XX", "", "", "", "0", "1", "0", "0", "0000900");    // too short without entry
    optionRow("ABCD", "", "", "", "0", "1", "0", "0", "0000000");  // no price without entry
    optionRow("Q9", "", "", "", "0", "1", "0", "0", "0000300");
    catalogueOption("Q9", "3 P", "0", "1");  // occurs in "P1 P2 P3 P4 P5" but names no group
    optionRow("T1", "", "", "1", "1", "1", "0", "0", "0000100");
    optionRow("T2", "", "", "2", "1", "1", "0", "0", "0000200");
    optionRow("T3", "", "", "0", "0", "1", "0", "0", "0000300");
    for (const char* code : {"T1", "T2", "T3"}) catalogueOption(code, "Tint", "1", "1");
    optionRow("SL", "L1", "", "", "1", "0", "0", "0", "0000400");  // of one lens
    // The blanks around 26 are part of the test: the entry must be found all the same, since the
    // prism text shows its limit of 4.
    addRow("HEAD", {{"SUPPCODE", "AB"}, {"INFOTYPE", " 26 "}, {"DESCR", "4"}});
  }
  // One test has already closed HEAD by itself, so closing must also work on a closed table.
  void TearDown() override {
    tables::CLOSE_DBF_TABLE("HEAD");
    RetailCatalogue::TearDown();
  }
  void typeRow(const char* supp, const char* code, const char* descr, const char* material,
               const char* group) {
    addRow("LENSTYPE", {{"SUPPCODE", supp},
                        {"LENSCODE", code},
                        {"DESCR", descr},
                        {"MATERIAL", material},
                        {"LGROUP", group}});
  }
  // The second price is the same in each row, 99.99, so a test can tell it from the first price
  // and from the user's own.
  void priceRow(const char* supp, const char* code, const char* diam, const char* elliptic, const char* sph,
                const char* tor, const char* price1) {
    addRow("LENSPRICE", {{"SUPPCODE", supp},
                         {"LENSCODE", code},
                         {"DIAM", diam},
                         {"ELLIPTIC", elliptic},
                         {"PGSPH", sph},
                         {"PGTOR", tor},
                         {"PRICE1", price1},
                         {"PRICE2", "0009999"}});
  }
  // The four material flags come in the order in which they later appear in the key of the option.
  void optionRow(const char* code, const char* lens, const char* sphtor, const char* group,
                 const char* mineral, const char* plastic, const char* polycarb, const char* trivex,
                 const char* price1) {
    addRow("OPTPRICE", {{"SUPPCODE", "AB"},
                        {"OPTCODE", code},
                        {"LENSCODE", lens},
                        {"SPHTOR", sphtor},
                        {"LGROUP", group},
                        {"MINERAL", mineral},
                        {"PLASTIC", plastic},
                        {"POLYCARB", polycarb},
                        {"TRIVEX", trivex},
                        {"PRICE1", price1},
                        {"PRICE2", "0000000"}});
  }
  void catalogueOption(const char* code, const char* descr, const char* mineral, const char* plastic) {
    addRow("OPTION", {{"SUPPCODE", "AB"},
                      {"OPTCODE", code},
                      {"DESCR", descr},
                      {"MINERAL", mineral},
                      {"PLASTIC", plastic}});
  }
  // Columns count from 0 here, while setSort counts them from 1. A row that is too short throws
  // and so fails the test.
  static std::vector<std::string> column(const std::vector<pricing::retail::OwnPriceRow>& rows,
                                         std::size_t c) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.at(c));
    return out;
  }
  config::TIniFile& user() { return *pubValues->oUserIni; }
  // Undoes the cipher but keeps the counter characters around the digits, which DECRYPTVALUEPRICE
  // removes.
  static std::string plain(const std::string& stored) {
    return platform::VQ_CRYPT(stored, config::priceCipherKey(), "D");
  }
};

// The first constructor argument chooses between one row per diameter and one row per price-group
// pair. N1 appears in neither list, because it has no price row.
TEST_F(OwnPrices, LensRowsWithAndWithoutDiameters) {
  OwnPriceLists perDiameter(true, false);
  perDiameter.fillLens("AB", {});
  EXPECT_FALSE(perDiameter.lensEmpty);
  EXPECT_EQ(column(perDiameter.lens, 0),
            (std::vector<std::string>{"Alpha single", "Alpha single", "Alpha single", "Alpha single",
                                      "Beta progressive"}));
  EXPECT_EQ(column(perDiameter.lens, 1), (std::vector<std::string>{"65", "65/70E", "70", "75", "65"}));
  // The columns are description, diameter, the two price groups, the supplier's two prices and the
  // user's own price, which is empty until one is stored.
  EXPECT_EQ(perDiameter.lens[0],
            (pricing::retail::OwnPriceRow{"Alpha single", "65", "01", "00", "  12.50", "  99.99", ""}));
  EXPECT_EQ(perDiameter.lensKeys, (std::vector<std::string>{"L1", "L1", "L1", "L1", "M1"}));

  // One row per price-group pair: the first in index order.
  OwnPriceLists shared(false, false);
  shared.fillLens("AB", {});
  // L1's rows for 65/70E and 75 fall away, and with them the prices 13.00 and 21.00, because the
  // pairs 01+00 and 02+00 are already listed.
  EXPECT_EQ(column(shared.lens, 1), (std::vector<std::string>{"65", "70", "65"}));
  EXPECT_EQ(column(shared.lens, 4), (std::vector<std::string>{"  12.50", "  20.00", "  50.00"}));
}

// Flags work in pairs. Switching one off keeps only what the other allows, and switching both off
// is the same as leaving both on. The search ignores letter case and outer blanks and finds its
// text anywhere in the description.
TEST_F(OwnPrices, FilterPairsAndSearchNarrowTheLensList) {
  struct Case {
    const char* name;
    OwnPriceFilter filter;
    std::vector<std::string> codes;
  };
  // Starts from the default filter, in which each flag is on, and lets the case change just what
  // it is about.
  auto only = [](auto setter) {
    OwnPriceFilter f;
    setter(f);
    return f;
  };
  const Case cases[] = {
      {"all", {}, {"L1", "L1", "M1"}},
      {"both of every pair off",
       only([](OwnPriceFilter& f) { f.singleVision = f.multifocal = false; }),
       {"L1", "L1", "M1"}},
      {"single vision", only([](OwnPriceFilter& f) { f.multifocal = false; }), {"L1", "L1"}},
      {"multifocal", only([](OwnPriceFilter& f) { f.singleVision = false; }), {"M1"}},
      {"mineral", only([](OwnPriceFilter& f) { f.plastic = false; }), {"L1", "L1"}},
      {"plastic", only([](OwnPriceFilter& f) { f.mineral = false; }), {"M1"}},
      {"search at the start", only([](OwnPriceFilter& f) { f.search = "alp"; }), {"L1", "L1"}},
      {"search in the middle", only([](OwnPriceFilter& f) { f.search = " progr "; }), {"M1"}},
      {"search at the end", only([](OwnPriceFilter& f) { f.search = "SIVE"; }), {"M1"}},
      {"nothing found", only([](OwnPriceFilter& f) { f.search = "zeta"; }), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, so that no rows or sort order carry over.
    OwnPriceLists lists(false, false);
    lists.fillLens("AB", c.filter);
    EXPECT_EQ(lists.lensKeys, c.codes);
    EXPECT_EQ(lists.lensEmpty, c.codes.empty());
    // An empty list shows one blank row without a key.
    EXPECT_EQ(lists.lens.size(), c.codes.empty() ? 1u : c.codes.size());
  }
}

// An empty supplier code lists all suppliers, which brings in X1 of ABC. The other tests ask for
// "AB" and do not get it, so a code is compared whole and not by its first letters.
TEST_F(OwnPrices, EverySupplierForAnEmptyCodeAndNoneWithoutTables) {
  OwnPriceLists lists(false, false);
  lists.fillLens("", {});
  EXPECT_EQ(lists.lensKeys, (std::vector<std::string>{"L1", "L1", "M1", "X1"}));
  lists.fillLens("ZZ", {});
  EXPECT_TRUE(lists.lensEmpty);
  EXPECT_EQ(lists.lens, (std::vector<pricing::retail::OwnPriceRow>{pricing::retail::OwnPriceRow(7)}));
  EXPECT_TRUE(lists.lensKeys.empty());
  // The blank row is only for display. It has no key, so a price cannot be stored for row 1.
  EXPECT_FALSE(lists.saveRecord("ZZ", true, 1, 12.5));

  // With the lens types closed no lens can be listed although its price rows are still there.
  tables::CLOSE_DBF_TABLE("HEAD;LENSTYPE;OPTION");
  lists.fillLens("AB", {});
  EXPECT_TRUE(lists.lensEmpty);
  lists.fillOption("AB", {});
  // Without the option catalogue and the header every priced code of four
  // or more characters, and the prism group with limit 0.
  EXPECT_EQ(column(lists.options, 0), (std::vector<std::string>{"Prisma >  0"}));
}

// XX and ABCD are missing from the list for the reasons given where they are written. The three
// equal "Tint" texts are told apart by an added word: the lens group for T1 and T2, and for T3,
// which has none, the material.
TEST_F(OwnPrices, OptionTextsGroupsAndRepeats) {
  OwnPriceLists lists(false, false);
  lists.fillOption("AB", {});
  EXPECT_EQ(column(lists.options, 0), (std::vector<std::string>{"Hard coat", "Prisma >  4", "3 P",
                                                                "Tint   SV", "Tint   MV", "Tint   Plastic"}));
  EXPECT_EQ(column(lists.options, 1),
            (std::vector<std::string>{"   5.00", "   8.00", "   3.00", "   1.00", "   2.00", "   3.00"}));
  // The key joins code, lens, SPHTOR, group and the four material flags with underscores. The lens
  // is empty here, which gives the two underscores after O1.
  EXPECT_EQ(catalogue::optionOwnPriceKey(lists.optionKeys[0]), "O1__S_1_1_1_0_0");

  // With the second constructor argument set, options of a single lens are listed too, with the
  // lens description behind the code. SL comes fourth, between Q9 and T1, in the order of the
  // codes.
  OwnPriceLists special(false, true);
  special.fillOption("AB", {});
  EXPECT_EQ(column(special.options, 0).at(3), "SL + Alpha single");

  struct Case {
    const char* name;
    OwnPriceFilter filter;
    std::vector<std::string> codes;
  };
  OwnPriceFilter mineral, plastic, single, multi, search;
  mineral.plastic = false;
  plastic.mineral = false;
  single.multifocal = false;
  multi.singleVision = false;
  search.search = "tin";
  // An option passes the lens group filter when its group is empty or 0, or when it is the wanted
  // one. So single vision drops only T2, and multifocal drops O1 and T1.
  const Case cases[] = {
      {"mineral", mineral, {"O1", "T1", "T2"}},
      {"plastic", plastic, {"O1", "P3", "Q9", "T1", "T2", "T3"}},
      {"single vision", single, {"O1", "P3", "Q9", "T1", "T3"}},
      {"multifocal", multi, {"P3", "Q9", "T2", "T3"}},
      // An option without catalogue entry ignores the search.
      {"search", search, {"P3", "T1", "T2", "T3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lists.fillOption("AB", c.filter);
    std::vector<std::string> codes;
    for (const auto& key : lists.optionKeys) codes.push_back(key[0]);
    EXPECT_EQ(codes, c.codes);
  }
}

// Choosing another column sorts ascending, and choosing the same column again turns the order
// round. The keys must move with the rows, or a price would be saved for another lens.
TEST_F(OwnPrices, SortsByHeadingWithKeysInStep) {
  OwnPriceLists lists(true, false);
  lists.fillLens("AB", {});
  lists.setSort(5, true);  // another column: ascending
  EXPECT_EQ(column(lists.lens, 4),
            (std::vector<std::string>{"  12.50", "  13.00", "  20.00", "  21.00", "  50.00"}));
  lists.setSort(5, true);
  EXPECT_TRUE(lists.descending);
  EXPECT_EQ(column(lists.lens, 4),
            (std::vector<std::string>{"  50.00", "  21.00", "  20.00", "  13.00", "  12.50"}));
  // The row of 50.00 is now on top and belongs to M1, so its key has to be there as well.
  EXPECT_EQ(lists.lensKeys.front(), "M1");
  lists.setSort(1, true);
  EXPECT_EQ(lists.nSort, 1);
  EXPECT_FALSE(lists.descending);
  EXPECT_EQ(lists.lensKeys, (std::vector<std::string>{"L1", "L1", "L1", "L1", "M1"}));
  lists.setSort(1, true);
  EXPECT_EQ(lists.lensKeys.front(), "M1");
  // A refill keeps the chosen order.
  lists.fillLens("AB", {});
  EXPECT_EQ(lists.lensKeys.front(), "M1");

  // One row: a heading changes nothing.
  OwnPriceFilter multi;
  multi.singleVision = false;
  // Goes back to the first column, ascending, so that the expectations below can tell an ignored
  // heading from one that took effect.
  lists.resetSort();
  lists.fillLens("AB", multi);
  lists.setSort(5, true);
  EXPECT_EQ(lists.nSort, 1);
  EXPECT_FALSE(lists.descending);
}

// The shared table of keys and stored values: what the lists store, the
// catalogue's lookup reads, for a single and for a LOCAL user.
TEST_F(OwnPrices, StoredPricesReadBackThroughTheLists) {
  pubValues->oPriceIni->SetString("PRICING", "DIAMETER", "YES");
  OwnPriceLists lists(true, false);
  lists.fillLens("AB", {});
  ASSERT_TRUE(lists.saveRecord("AB", true, 1, 89.5));
  const std::string stored = user().GetString("AB_PRICES_L", "L1_65_01_00");
  // The stored text is a counter character, the digits in hundredths and the counter again. The
  // literal is split after \x01 because a hex escape would otherwise take the following digits
  // into itself.
  EXPECT_EQ(plain(stored),
            "\x01"
            "8950\x01");
  // Saving updates the saved row at once. Another row with the same key shows the price only after
  // the list is filled again, as the next lines do.
  EXPECT_EQ(lists.lens[0][6], "  89.50");
  // 65 and 65/70E share the key and so the price.
  lists.fillLens("AB", {});
  EXPECT_EQ(column(lists.lens, 6), (std::vector<std::string>{"  89.50", "  89.50", "", "", ""}));

  // Rounded to whole hundredths; a second save of a price stores another text.
  ASSERT_TRUE(lists.saveRecord("AB", true, 3, 12.346));
  const std::string first = user().GetString("AB_PRICES_L", "L1_70_02_00");
  // This is the second save of these lists, so the counter is 2. 12.346 becomes 1235 hundredths.
  EXPECT_EQ(plain(first),
            "\x02"
            "1235\x02");
  // The counter moves on with each save and is enciphered with the digits, so the same price gives
  // a different stored text.
  ASSERT_TRUE(lists.saveRecord("AB", true, 3, 12.346));
  EXPECT_NE(user().GetString("AB_PRICES_L", "L1_70_02_00"), first);

  // The filter goes by the user's own price, not the supplier's. The row 65/70E counts as priced
  // because it shares the key of 65.
  OwnPriceFilter withPrice, withoutPrice;
  withPrice.withoutPrice = false;
  withoutPrice.withPrice = false;
  lists.fillLens("AB", withPrice);
  EXPECT_EQ(column(lists.lens, 1), (std::vector<std::string>{"65", "65/70E", "70"}));
  lists.fillLens("AB", withoutPrice);
  EXPECT_EQ(column(lists.lens, 1), (std::vector<std::string>{"75", "65"}));

  // 0 removes the key; a row without one stays without.
  lists.fillLens("AB", {});
  ASSERT_TRUE(lists.saveRecord("AB", true, 1, 0));
  EXPECT_FALSE(hasKey(user(), "AB_PRICES_L", "L1_65_01_00"));
  // A negative price is treated like 0: the call succeeds and nothing is stored.
  ASSERT_TRUE(lists.saveRecord("AB", true, 4, -3));
  EXPECT_FALSE(hasKey(user(), "AB_PRICES_L", "L1_75_02_00"));

  // Without diameters the key has no diameter part.
  OwnPriceLists shared(false, false);
  shared.fillLens("AB", {});
  ASSERT_TRUE(shared.saveRecord("AB", true, 1, 7));
  // Only code and price groups are left in the key, so the price holds for all diameters of the
  // pair.
  EXPECT_FALSE(user().GetString("AB_PRICES_L", "L1_01_00").empty());

  lists.fillOption("AB", {});
  // With false as second argument the row number counts in the option list, and the price goes to
  // a section of its own, ending in O.
  ASSERT_TRUE(lists.saveRecord("AB", false, 1, 4.2));
  EXPECT_FALSE(user().GetString("AB_PRICES_O", "O1__S_1_1_1_0_0").empty());
  lists.fillOption("AB", {});
  // Options have neither diameter nor price groups, so the user's price is in the fourth column.
  EXPECT_EQ(lists.options[0][3], "   4.20");
}

// A typed price rounds to hundredths as a person reads it, also where its
// binary neighbour lies just below the half.
TEST_F(OwnPrices, PricesRoundToHundredthsAsTyped) {
  struct Case {
    double typed;
    const char* stored;
    const char* shown;
  };
  // 1.005 is held in binary as slightly less, and times 100 it gives about 100.49999999999999,
  // which plain rounding would turn into 100. 1.0049 is really below the half and must stay at
  // 100.
  const Case cases[] = {
      {1.005, "101", "   1.01"},  {0.285, "29", "   0.29"},  {9.995, "1000", "  10.00"},
      {2.675, "268", "   2.68"},  {89.5, "8950", "  89.50"}, {12.346, "1235", "  12.35"},
      {1.0049, "100", "   1.00"},
  };
  OwnPriceLists lists(true, false);
  lists.fillLens("AB", {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(lists.saveRecord("AB", true, 1, c.typed));
    // The same row is saved in each round, so each price replaces the one before.
    EXPECT_EQ(catalogue::DECRYPTVALUEPRICE(user().GetString("AB_PRICES_L", "L1_65_01_00")), c.stored);
    EXPECT_EQ(lists.lens[0][6], c.shown);
  }
}

// A refused save returns false and changes neither the settings nor the row shown.
TEST_F(OwnPrices, RefusedPricesStoreNothingAndKeepTheRow) {
  OwnPriceLists lists(true, false);
  lists.fillLens("AB", {});
  // 999999.999 is below a million but would round up to 1000000.00, so the limit has to apply to
  // the rounded price.
  for (double price : {1000000.0, 999999.999, 1e300, std::nan(""), HUGE_VAL}) {
    SCOPED_TRACE(price);
    EXPECT_FALSE(lists.saveRecord("AB", true, 1, price));
  }
  // Row numbers start at 1 and the list has five rows, so 0 and 6 lie just outside on either side.
  EXPECT_FALSE(lists.saveRecord("AB", true, 0, 5));
  EXPECT_FALSE(lists.saveRecord("AB", true, 6, 5));
  EXPECT_FALSE(hasSection(user(), "AB_PRICES_L"));
  EXPECT_EQ(lists.lens[0][6], "");
  // The largest price that fits, shown whole although wider than the column's seven.
  EXPECT_TRUE(lists.saveRecord("AB", true, 1, 999999.99));
  lists.fillLens("AB", {});
  EXPECT_EQ(lists.lens[0][6], "999999.99");
}

TEST_F(OwnPrices, EveryCounterReadsBackAndBadTextsGiveNothing) {
  // Goes through each value a byte can have, including 0 and the character codes of the digits.
  // With counter 56, the character "8", the plain text is 889508 and must still give 8950, so
  // exactly one character is taken off at each end.
  for (int counter = 0; counter <= 255; ++counter) {
    const auto stored = catalogue::encipherOwnPrice(89.5, counter);
    ASSERT_TRUE(stored);
    ASSERT_EQ(catalogue::DECRYPTVALUEPRICE(*stored), "8950") << counter;
  }
  // One digit and two counter characters are 3 bytes and give 4 characters; eight digits make 10
  // bytes and give 14.
  EXPECT_EQ(catalogue::encipherOwnPrice(0.01, 0)->size(), 4u);
  EXPECT_EQ(catalogue::encipherOwnPrice(999999.99, 0)->size(), 14u);
  // The page's counter starts at 1 and wraps after 255.
  OwnPriceLists lists(false, false);
  EXPECT_EQ(plain(*lists.enCryptValue(1)),
            "\x01"
            "100\x01");
  // The first call above used counter 1, so call i uses i, and call 256 arrives at 0.
  for (int i = 2; i <= 256; ++i) {
    ASSERT_TRUE(lists.enCryptValue(1));
    ASSERT_EQ(lists.nCount, i % 256);
  }

  // Two kinds of bad text: one that cannot be deciphered, and one that can but has a letter among
  // its digits. Both leave the price column empty and do not stop the list.
  user().SetString("AB_PRICES_L", "L1_65_01_00", "!!");
  user().SetString("AB_PRICES_L", "L1_70_02_00", platform::VQ_CRYPT("#12a#", config::priceCipherKey(), "E"));
  EXPECT_EQ(catalogue::DECRYPTVALUEPRICE("!!"), "");
  OwnPriceLists read(true, false);
  read.fillLens("AB", {});
  EXPECT_EQ(column(read.lens, 6), (std::vector<std::string>{"", "", "", "", ""}));
}

// Keys in any letter case, and a section far longer than one read of the
// profile functions takes, still find their prices.
TEST_F(OwnPrices, LongSectionsAndKeysInOtherCase) {
  // The section is written as plain text, with the wanted key in lower case behind 3000 others, so
  // a read that stops early or compares letter case would miss it.
  std::string text = "[AB_PRICES_L]\n";
  for (int i = 0; i < 3000; ++i)
    text += "Z" + std::to_string(i) + "_01_00=" + *catalogue::encipherOwnPrice(1, 1) + "\n";
  text += "l1_01_00=" + *catalogue::encipherOwnPrice(12.5, 7) + "\n";
  dir_.write("USER.INI", text);
  // The key has no diameter part, so the lists must be made without diameters to look for it.
  OwnPriceLists lists(false, false);
  lists.fillLens("AB", {});
  EXPECT_EQ(lists.lens[0][6], "  12.50");
}

// What the lists store, the catalogue's price lookup reads as price 2, for
// a user of USER.INI and for a LOCAL user of a multi-user installation.
TEST_F(OwnPrices, TheCatalogueLookupReadsWhatTheListsStore) {
  pubValues->oPriceIni->SetString("PRICING", "SINGLEPRICE", "YES");
  struct Case {
    const char* name;
    bool local;
  };
  // The single user comes first and the LOCAL user second; each round starts with an empty ADD.INI
  // and must leave nothing in USER.INI that the next would find.
  for (const Case c : {Case{"single", false}, Case{"LOCAL", true}}) {
    SCOPED_TRACE(c.name);
    dir_.write("ADD.INI", "");
    pubValues->oUserAdd = std::make_shared<config::TIniFile>("ADD.INI");
    auto session = std::make_shared<UserStub>();
    session->lMulti = c.local;
    session->cType = c.local ? "LOCAL" : "";
    pubValues->oPubUser = platform::Value(session);
    // The setting decides whether the key holds the diameter: L1_01_00 for NO, L1_65_01_00 for
    // YES. Taking the constructor argument from ownPricesPerDiameter makes the lists store under
    // the key that the lookup reads.
    for (const char* diameter : {"NO", "YES"}) {
      pubValues->oPriceIni->SetString("PRICING", "DIAMETER", diameter);
      OwnPriceLists lists(catalogue::ownPricesPerDiameter(), false);
      lists.fillLens("AB", {});
      ASSERT_TRUE(lists.saveRecord("AB", true, 1, 33.3));
      lists.fillOption("AB", {});
      ASSERT_TRUE(lists.saveRecord("AB", false, 1, 4.4));
      const catalogue::CatalogueRows lensRows("LENSPRICE", "AB L1");
      ASSERT_FALSE(lensRows.empty());
      // Element 1 is price 2. The row's own PRICE2 is 99.99, so 33.3 can only be the stored price.
      EXPECT_DOUBLE_EQ(catalogue::priceRow("LENSPRICE", lensRows, 0)[1].number(), 33.3);
      const catalogue::CatalogueRows optionRows("OPTPRICE", "AB O1");
      ASSERT_FALSE(optionRows.empty());
      EXPECT_DOUBLE_EQ(catalogue::priceRow("OPTPRICE", optionRows, 0)[1].number(), 4.4);
    }
    // Prices must be in the settings that belong to the kind of user and nowhere else, so the
    // other file is checked for having no section.
    const config::TIniFile& holder = c.local ? *pubValues->oUserAdd : user();
    const config::TIniFile& other = c.local ? user() : *pubValues->oUserAdd;
    EXPECT_TRUE(hasSection(holder, "AB_PRICES_L"));
    EXPECT_FALSE(hasSection(other, "AB_PRICES_L"));
    // Without this the LOCAL round would find the single user's section in USER.INI and fail the
    // check above.
    user().EraseSection("AB_PRICES_L");
    user().EraseSection("AB_PRICES_O");
  }
}

}  // namespace
}  // namespace orv::test
