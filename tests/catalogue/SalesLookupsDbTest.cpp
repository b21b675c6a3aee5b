/*
 * Checks option, text and product information look-ups on the SQL sales tables of a test database.
 * SetUp creates the schema, adds optional columns, inserts a few rows and sets TABLE in PRODUCT to
 * SALES, so that the general functions read these tables. OptionProduct keeps codes, price list
 * and price arrays as members, so a call can build on what an earlier one left. The tests switch
 * on further settings, such as COLPERC and OTYPE, to show what each one adds.
 */
#include <gtest/gtest.h>

#include "catalogue/OptionProduct.h"
#include "catalogue/ProductInfo.h"
#include "catalogue/ProductTexts.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "tables/TablesDbTest.h"

namespace orv::test {
namespace {

using catalogue::OptionProduct;
using platform::Array;
using platform::Value;

// Lookups of the sales tables: options with price lists and prices, lens
// and option texts and information.
class SalesLookups : public TablesDbTest {
 protected:
  void SetUp() override {
    TablesDbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // asked for here before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    createSchema();
    // The absorption and component-word columns that COLPERC and OTYPE
    // switch on are the installation's own additions to the options table.
    ASSERT_TRUE(
        db_->exec("ALTER TABLE sales_option ADD COLUMN IF NOT EXISTS colperc1 INT, "
                  "ADD COLUMN IF NOT EXISTS colperc2 INT, ADD COLUMN IF NOT EXISTS OType VARCHAR(6)"))
        << db_->diag().message;
    // An empty mode turns strict checking off for this session, so the short inserts below may
    // leave out columns that have no default.
    ASSERT_TRUE(db_->exec("SET SESSION sql_mode = ''"));
    // AR0001 carries the price cases: list 2 has its own description and two prices, one for any
    // lens (30) and one for SV15 (25); list 3 has an empty description and one price. Its row in
    // list 1 has record type L and must not count as an option.
    for (const char* insert :
         {"INSERT INTO sales_option (suppcode, optcode, descr, plastic, mineral, polycarb, trivex, coat, "
          "tint, hard, clean, uv, filter, colperc1, colperc2, OType) VALUES "
          "('LUM', 'AR0001', 'Clear', '1', '0', '1', '0', '1', '2', '0', '0', '0', '0', 0, 0, ''), "
          "('LUM', 'B25', 'Brown', '1', '1', '0', '0', '0', '1', '0', '0', '0', '0', 60, 20, ''), "
          "('LUM', 'TI0001', 'Tint', '1', '1', '0', '0', '0', '1', '0', '0', '0', '0', 0, 0, ''), "
          "('LUM', 'KN0001', 'Knife edge', '1', '1', '1', '1', '0', '0', '0', '0', '0', '0', 0, 0, 'KNED'), "
          "('LUM', 'XX0001', 'Other', '1', '1', '1', '1', '0', '0', '0', '0', '0', '0', 0, 0, 'NOWORD')",
          "INSERT INTO sales_productlist (prodnumb, suppcode, compcode, rectype, listnumb, descr) VALUES "
          "(1, 'LUM', 'AR0001', 'O', '2', 'Clear by list 2'), (2, 'LUM', 'AR0001', 'O', '3', ''), "
          "(3, 'LUM', 'AR0001', 'L', '1', 'a lens row')",
          "INSERT INTO sales_price (pricenumb, suppcode, compcode, rectype, listnumb, lenscode, price) "
          "VALUES "
          "(1, 'LUM', 'AR0001', 'O', '2', '', 30), (2, 'LUM', 'AR0001', 'O', '2', 'SV15', 25), "
          "(3, 'LUM', 'AR0001', 'O', '3', '', 33)",
          "INSERT INTO sales_lenstype (suppcode, lenscode, descr, lgroup, material, stock) VALUES "
          "('LUM', 'SV15', 'Sales single', '0', '2', '1')"})
      ASSERT_TRUE(db_->exec(insert)) << db_->diag().message;
    pub().oLensIni->SetString("PRODUCT", "TABLE", "SALES");
  }
  // Gives -1 for a null or empty array. No inserted price is negative, so a missing row cannot
  // pass for a price.
  static double first(const platform::ArrayPtr& rows) {
    return rows && !rows->empty() ? (*rows->front().array())[0].number() : -1;
  }
};

TEST_F(SalesLookups, OptionProductWithThePriceListsOwnDescription) {
  struct Case {
    const char* code;
    bool colour;
    const char* list;
    bool found;
    const char* description;
  };
  const Case cases[] = {
      {"AR0001", false, "", true, "Clear"},
      {"AR0001", false, "2", true, "Clear by list 2"},  // the list's own description wins
      {"AR0001", false, "3", true, "Clear"},            // an empty one does not
      {"AR0001", true, "", true, "Clear"},              // the colour flag plays no part
      {"B2", false, "", false, ""},                     // colours are not resolved
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.list);
    // A new object for each case, so no member left by an earlier read can satisfy the checks.
    auto o = std::make_shared<OptionProduct>();
    ASSERT_EQ(o->read_SQL_Product("LUM", c.code, c.colour, c.list), c.found);
    if (!c.found) continue;
    // Every found case is AR0001, so one set of expectations serves them all: coat 1 sets lCoat,
    // tint 2 sets lTintIncl, and mineral 0 leaves lMineral false.
    EXPECT_EQ(o->cDescr, c.description);
    EXPECT_TRUE(o->lCoat);
    EXPECT_EQ(o->cOrdType, "03");
    EXPECT_TRUE(o->lTintIncl);
    EXPECT_TRUE(o->lPlastic);
    EXPECT_FALSE(o->lMineral);
  }
  // Tint absorptions only when COLPERC asks for them.
  auto o = std::make_shared<OptionProduct>();
  ASSERT_TRUE(o->read_Product("LUM", "B25"));
  // The row holds 60 and 20, but both members stay 0 while the setting is off.
  EXPECT_EQ(o->nAbsoTop + o->nAbsoBottom, 0);
  pub().oLensIni->SetString("PRODUCT", "COLPERC", "YES");
  // B25 has no row in price list 2; it is still found and keeps its absorptions.
  for (const char* list : {"", "2"}) {
    ASSERT_TRUE(o->read_SQL_Product("LUM", "B25", false, list));
    EXPECT_EQ(o->nAbsoTop, 60) << list;
    EXPECT_EQ(o->nAbsoBottom, 20) << list;
  }
}

TEST_F(SalesLookups, PriceListsAndPricesOfAnOption) {
  auto o = std::make_shared<OptionProduct>();
  ASSERT_TRUE(o->read_SQL_Product("LUM", "AR0001"));
  // The first list that carries the option; an empty list changes nothing.
  EXPECT_FALSE(o->getPriceList("", "", {}));
  EXPECT_EQ(o->cListNumb, "");
  // List 1 is passed over because it holds AR0001 only as a lens row. Then 3 wins over 2 because
  // it stands earlier in the caller's order, not because of its number.
  EXPECT_TRUE(o->getPriceList("", "", {"1", "3", "2"}));
  EXPECT_EQ(o->cListNumb, "3");
  // The search fails, yet the code stays replaced, so a later call with empty codes works on
  // TI0001 unless it is given another.
  EXPECT_FALSE(o->getPriceList("LUM", "TI0001", {"2"}));
  EXPECT_EQ(o->cCode, "TI0001");  // a given code replaces the member

  // An empty supplier keeps the member. aPrice takes both rows of list 2, the general one first,
  // while aPriceSpec takes only the row of the given lens.
  o->get_Prices("", "AR0001", "SV15", "2");
  EXPECT_EQ(first(o->aPrice), 30);
  EXPECT_EQ(o->aPrice->size(), 2u);
  EXPECT_EQ(first(o->aPriceSpec), 25);
  o->get_Prices("", "", "PR15", "3");  // the codes stay; both arrays replaced
  EXPECT_EQ(first(o->aPrice), 33);
  EXPECT_TRUE(o->aPriceSpec->empty());
  // A list without rows leaves empty arrays, not null ones, and nothing remains of the previous
  // prices.
  o->get_Prices("", "", "SV15", "9");
  EXPECT_TRUE(o->aPrice->empty());
  EXPECT_TRUE(o->aPriceSpec->empty());
}

TEST_F(SalesLookups, TextsAndInformationFromTheSalesTables) {
  bool singleVision = false;
  std::string material;
  EXPECT_EQ(catalogue::GETPRODTEXT_ZU6("LUM", "SV15", "L", singleVision, material), "Sales single");
  EXPECT_TRUE(singleVision);
  EXPECT_EQ(material, "2");
  // The sales data has no separate colour row here: a colour code is answered from sales_option.
  EXPECT_EQ(catalogue::GETPRODTEXT_ZU6("LUM", "B25", "C", singleVision, material), "Brown");
  // Colour types decorate colours by the code itself.
  pub().oLensIni->SetString("PRODUCT", "TINTPERC", "YES");
  pub().oLensIni->SetString("PRODUCT", "CHECK", "XOK");
  pub().oLensIni->SetString("COLORTYPE", "ITEM01", "TI;Tinted;0");
  // TI matches the start of TI0001, Tinted goes in front of the description Tint, and the last two
  // digits give 01 %.
  EXPECT_EQ(catalogue::GETPRODTEXT_ZU6("LUM", "TI0001", "C", singleVision, material), "Tinted Tint 01 %");

  struct Case {
    const char* code;
    const char* kind;
    const char* otype;  // OTYPE of SALES_OPTION in TABLE.INI
    const char* type;
    const char* stock;
  };
  const Case cases[] = {
      {"SV15", "L", "NO", "01", "S"},   {"AR0001", "O", "NO", "03", ""},
      {"KN0001", "O", "NO", "??", ""},  {"KN0001", "O", "YES", "21", ""},  // the option's own component word
      {"XX0001", "O", "YES", "??", ""},  // a word the code table does not know
  };
  pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.otype);
    // Set for each case, so no case depends on the one before it.
    pub().oTableIni->SetString("SALES_OPTION", "OTYPE", c.otype);
    Array info;
    ASSERT_TRUE(catalogue::GETPRODUCTINFO("LUM", c.code, c.kind, info));
    EXPECT_EQ(info[2].text(), c.type);
    // Element 3 need not be a text; then it counts as no stock mark.
    EXPECT_EQ(info[3].isText() ? info[3].text() : "", c.stock);
  }
  Array info;
  EXPECT_FALSE(catalogue::GETPRODUCTINFO("LUM", "B2", "O", info));
}

}  // namespace
}  // namespace orv::test
