// The customer's price lists, discount and currency, and the remake mark.
#include <filesystem>

#include "platform/Clock.h"
#include "pricing/PricingDbTest.h"
#include "support/TempDir.h"

namespace orv::pricing {
namespace {

using platform::Value;

// Reads a customer's price list, discount, currency and promotion from database rows and checks
// what getCustomer_List leaves in the header. SetUp inserts customers that each reach their list
// in a different way, and the tests choose one by its number. Settings and changed rows are put in
// place before boundHeader, since some values, such as the standard list, are expected in the
// header as soon as it exists. The clock is fixed because promotions are valid by date.
class CustomerList : public test::PricingDbTest {
 protected:
  void SetUp() override {
    PricingDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // 100 has its own list, 200 and 300 depend on their groups, and 400 finds none at all. The
    // lists of 500 and 600 each name a promotion, one valid and one expired.
    exec(
        "INSERT INTO sales_customer (CustNumb, ListNumb1, MainGroup, SubGroup, Currency, Control) VALUES "
        "('100', 'OWN', 'M1', 'S1', 'CHF', 'VATCUST#SEP#V7'), ('200', NULL, 'M1', 'S1', 'EUR', NULL), "
        "('300', NULL, 'M2', 'S2', NULL, NULL), ('400', NULL, 'M3', 'S3', NULL, NULL), "
        "('500', 'PROMO', 'M3', 'S3', NULL, NULL), ('600', 'OLD', 'M3', 'S3', NULL, NULL)");
    exec(
        "INSERT INTO sales_custgroup (MainGroup, SubGroup, GroupType, ListNumb1) VALUES "
        "('M1', 'S1', 'S', 'SUB'), ('M1', '', 'G', 'MAIN'), ('M2', '', 'G', 'MAIN')");
    // Customer 100 matches a discount row at each of the three levels: 8, 5 and 3. The most
    // specific one must win, and they are not added up.
    exec(
        "INSERT INTO sales_discount (CustType, CustNumb, CustGroup, SubGroup, ProductType, Discount, "
        "DiscNumb) "
        "VALUES ('C', '100', '', '', 'A', 8, 'D-C'), ('S', '', 'M1', 'S1', 'A', 5, 'D-S'), "
        "('G', '', 'M1', '', 'A', 3, 'D-G'), ('C', '200', '', '', 'B', 9, 'D-B')");
    // The PriceList column of a list names its promotion: PROMO points to ACT and OLD to GONE. TST
    // has the same code as OWN but status T, which makes it the test version of that list.
    exec(
        "INSERT INTO sales_list (ListNumb, ListCode, Currency, PriceFact, PriceList, Type2, ListType, "
        "Standard, "
        "Status, ValidFr, ValidTo, Type1) VALUES "
        "('OWN', 'LOWN', 'EUR', 0.01, NULL, 'LE#OP#PL', NULL, NULL, NULL, NULL, NULL, NULL), "
        "('SUB', 'LSUB', 'EUR', 0.01, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
        "('MAIN', 'LMAIN', 'EUR', 0.01, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
        "('PROMO', 'LPRO', 'EUR', 0.01, 'ACT', NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
        "('OLD', 'LOLD', 'EUR', 0.01, 'GONE', NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
        "('ACT', 'LACT', 'USD', 0.02, NULL, 'OP', NULL, NULL, NULL, NULL, NULL, NULL), "
        "('GONE', 'LGONE', 'USD', 0.02, NULL, 'OP', NULL, NULL, NULL, '2026-01-01', '2026-06-30', NULL), "
        "('TST', 'LOWN', 'EUR', 0.01, NULL, NULL, NULL, NULL, 'T', NULL, NULL, NULL)");
  }
  static std::string listNumb(const Value& row) { return (*row.array())[0].text(); }
  static std::string listCode(const Value& row) { return (*row.array())[1].text(); }
  // This day lies after the end of GONE on 2026-06-30, so that promotion is expired; ACT has no
  // dates and is valid.
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 18), 10, 0};
};

TEST_F(CustomerList, ChoosesListDiscountAndCurrencyByLevel) {
  struct Case {
    const char* cust;
    const char* list;
    double disc;
    const char* discNumb;
    const char* currCust;
  };
  const Case cases[] = {
      {"100", "OWN", 8, "D-C", "CHF"},  // own list and own discount
      {"200", "SUB", 5, "D-S", "EUR"},  // subgroup list and discount; a 'B' row is not read
      {"300", "MAIN", 0, nullptr, ""},  // main group list, no discount
  };
  for (const Case& c : cases) {
    auto h = boundHeader();
    ASSERT_EQ(h->getCustomer_List(c.cust), 0) << c.cust << ": " << h->cErrorText;
    EXPECT_EQ(h->cPriceList, c.list) << c.cust;
    EXPECT_DOUBLE_EQ(h->nCustDisc, c.disc) << c.cust;
    if (c.discNumb) {
      ASSERT_EQ(h->aCustDisc->size(), 3u);
      // The text is CUSTOMER even when the discount comes from the subgroup; only the number in
      // the third place tells them apart.
      EXPECT_EQ((*h->aCustDisc)[1].text(), "CUSTOMER");
      EXPECT_EQ((*h->aCustDisc)[2].text(), c.discNumb);
    } else {
      // Without a discount the array is empty, not a row with 0, so its size has to be checked
      // before it is indexed.
      EXPECT_TRUE(h->aCustDisc->empty());
    }
    EXPECT_EQ(h->cCurrCust, c.currCust);
    EXPECT_EQ(h->cVATCust, "");  // only installation type KVB reads it
    ASSERT_EQ(h->aPriceList->size(), 1u);
    const auto& row = *(*h->aPriceList)[0].array();
    // The row is read by position, so its length is part of the contract.
    ASSERT_EQ(row.size(), 18u);
    EXPECT_EQ(row[2].text(), "LE#OP");  // the classic path offers lens and options
    EXPECT_EQ(row[13].text(), "1");
  }
}

TEST_F(CustomerList, ErrorsLeaveTheirNumberAndText) {
  struct Case {
    const char *cust, *delv, *inv;
    int want;
    const char* text;
  };
  const Case cases[] = {
      {"999", "", "", -4001, "Customer not found"},
      {"", "", "", -4001, "Customer not found"},
      {"100", "777", "", -4002, "Deliveryaddress: Customer not found : '777'"},
      {"100", "100", "778", -4003, "Invoiceaddress: Customer not found : '778'"},
      {"400", "", "", -4004, "Price list not found"},  // no list at any level and no standard list
  };
  for (const Case& c : cases) {
    auto h = boundHeader();
    h->cDelvAdr = c.delv;
    h->cInvAdr = c.inv;
    EXPECT_EQ(h->getCustomer_List(c.cust), c.want) << c.cust;
    EXPECT_EQ(h->nErrorNumb, c.want);
    EXPECT_EQ(h->cErrorText, c.text);
    EXPECT_EQ(h->cErrorSide, "");
  }
  // Has to run before the next boundHeader, where cStdList is already expected. Customer 400,
  // refused above, then gets MAIN as the last resort.
  exec("UPDATE sales_list SET ListType = 'PRI', Standard = '1' WHERE ListNumb = 'MAIN'");
  auto h = boundHeader();
  EXPECT_EQ(h->cStdList, "MAIN");
  h->cDelvAdr = "200";  // another customer that exists
  EXPECT_EQ(h->getCustomer_List("400"), 0) << h->cErrorText;
  EXPECT_EQ(h->cPriceList, "MAIN");
}

TEST_F(CustomerList, PromotionValidTodayComesFirstAndNeverCarriesOver) {
  lens().SetString("CONFIGURATION", "PRICINGTYPE", "NEW");
  auto h = boundHeader();
  ASSERT_EQ(h->getCustomer_List("500"), 0) << h->cErrorText;
  EXPECT_EQ(h->cListAct, "LACT");
  EXPECT_EQ(h->cCurrAct, "USD");
  EXPECT_DOUBLE_EQ(h->nFactAct, 0.02);
  ASSERT_EQ(h->aPriceList->size(), 2u);
  EXPECT_EQ(listNumb((*h->aPriceList)[0]), "ACT");
  // Column 13 is 0 for the promotion row and 1 for a customer's regular list.
  EXPECT_EQ((*(*h->aPriceList)[0].array())[13].text(), "0");
  EXPECT_EQ(listCode((*h->aPriceList)[1]), "LPRO");

  // The next customer's list names an expired promotion: none of the first stays.
  ASSERT_EQ(h->getCustomer_List("600"), 0) << h->cErrorText;
  EXPECT_EQ(h->cListAct, "");
  EXPECT_FALSE(h->oPriceAct);
  ASSERT_EQ(h->aPriceList->size(), 1u);
  EXPECT_EQ(listCode((*h->aPriceList)[0]), "LOLD");
  ASSERT_EQ(h->getCustomer_List("100"), 0);
  EXPECT_EQ((*(*h->aPriceList)[0].array())[2].text(), "LE#OP#PL");  // the list's own types
}

TEST_F(CustomerList, TestModeAndInstallationKvb) {
  lens().SetString("PRICING", "TESTMODE", "YES");
  lens().SetString("CONFIGURATION", "TYPE", "KVB");
  auto h = boundHeader();
  ASSERT_EQ(h->getCustomer_List("100"), 0) << h->cErrorText;
  EXPECT_EQ(listNumb((*h->aPriceList)[0]), "TST");  // the test version of the list
  EXPECT_EQ(h->cVATCust, "V7");

  lens().SetString("PRICING", "MULTILIST", "YES");
  // Fields are separated by semicolons and keep their position in the row: counting from 0, the
  // 12.50 is field 14. With MULTILIST on, the rows come from these entries.
  price().SetString("PRICELIST", "LIST01", "XX;LSPC;LE;1;1;1;1;1;1;1;1;;1;0;12.50");
  price().SetString("PRICELIST", "LIST02", "OWN;LOWN;LE#OP;1;1;1;1;1;1;1;1;;0;1;");
  // The section named after the list code adds the group in column 15 and the customers in column
  // 16. LOWN has no such section, so its column 15 is empty.
  price().SetString("LSPC", "CUSTGROUP", "M1");
  price().SetString("LSPC", "CUSTOMER0001", "100");
  price().SetString("LSPC", "CUSTOMER0002", "200");
  exec("UPDATE sales_list SET Type1 = 'C', DescShort = '100' WHERE ListNumb = 'SUB'");
  auto m = boundHeader();
  ASSERT_EQ(m->getCustomer_List("100"), 0) << m->cErrorText;
  ASSERT_EQ(m->aPriceList->size(), 2u);
  const auto& special = *(*m->aPriceList)[0].array();
  ASSERT_EQ(special.size(), 18u);
  // The list number is padded with blanks on the left to ten places.
  EXPECT_EQ(special[0].text(), "        XX");
  EXPECT_EQ(special[14].text(), "12.50");
  EXPECT_EQ(special[15].text(), "M1");
  EXPECT_EQ(special[16].array()->size(), 2u);
  EXPECT_EQ((*(*m->aPriceList)[1].array())[15].text(), "");
  // Comes from the SUB row, which was changed above to type C with customer 100 in DescShort.
  ASSERT_EQ(m->aCustList->size(), 1u);
  EXPECT_EQ((*(*m->aCustList)[0].array())[2].text(), "100");
}

TEST_F(CustomerList, TraceGoesUnderTheLogFolderAndIsRotated) {
  auto h = boundHeader();
  ASSERT_EQ(h->getCustomer_List("100"), 0);
  const auto trace = work.path() / "LOG" / "pricelist.txt";
  ASSERT_TRUE(std::filesystem::exists(trace));
  EXPECT_FALSE(std::filesystem::exists(work.path() / "pricelist.txt"));
  // One byte over 1 MiB (1048576 + 1) makes the next call move the trace to pricelist.old and
  // begin a new one, which is why the file is small again afterwards.
  std::filesystem::resize_file(trace, (1u << 20) + 1);
  ASSERT_EQ(h->getCustomer_List("100"), 0);
  EXPECT_TRUE(std::filesystem::exists(work.path() / "LOG" / "pricelist.old"));
  EXPECT_LT(std::filesystem::file_size(trace), 4096u);
}

TEST_F(CustomerList, RemakeMarkFollowsTheStatusHistory) {
  exec("INSERT INTO order_status (OrdNumb, Status) VALUES ('A1', 'REM')");
  auto h = boundHeader();
  h->cOrdNumb = "A1";
  h->getRemake("REM");
  EXPECT_TRUE(h->lRemake);
  // The call also has to take back the true left by the one before.
  h->getRemake("X'Y");  // a status it never had, quote included
  EXPECT_FALSE(h->lRemake);
}

}  // namespace
}  // namespace orv::pricing
