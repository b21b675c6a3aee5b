// The customer record on the test server: plain, joined and extended reads,
// the partner condition, the delivery language, the group list, values with
// quotes reaching the statements bound, and one suite run against the SQL
// and the DBF customer table alike.
#include <gtest/gtest.h>

#include "../sql/OrderDbTest.h"
#include "CustomerDbfFixture.h"
#include "order/Customer.h"
#include "platform/Text.h"

namespace orv::order {
namespace {

using platform::allTrim;

// Customer 815 has nearly every column filled and belongs to group G1 and subgroup S1. Its lists
// and languages differ from those of both group rows, so a value read shows which of the three
// rows it came from.
class CustomerSqlTest : public ::orv::test::OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(db_->exec(
        "INSERT INTO sales_customer (CustNumb, Name1, City, CustType, EDIActive, Password1, Password2, "
        "MainGroup, "
        "SubGroup, ListNumb1, ListNumb2, EdgeMatrix, Logistic, Partner, Contact1, ContTitle, ContFirst, "
        "ContLast, "
        "LangDelv, Carrier, ShipCost, CustRef2, Pricing, Alias2) VALUES "
        "('       815', 'Optik Ann', 'Graz', 'A', '1', 'SECRET', 'OTHER', 'G1', 'S1', 'C1', 'C2', '1;2#3', "
        "'CURRENCY#SEP#EUR', 'P1', '', 'Dr.', 'Ann', 'Huber', 'de', 'DPD', 4.5, '       900', 'PRICE', 'G1'),"
        "('       816', 'O''Brien \\\\ 100%', 'Linz', 'I', '0', '', '', 'G1', '', '', '', '', '', 'P2', "
        "'Bob', '', "
        "'', '', '', '', 0, '', '', ''),"
        "('    G1', 'Group member', 'Wels', 'A', '1', '', '', '    G1', '', '', '', '', '', '', '', '', '', "
        "'', "
        "'', '', 0, '', '', '')"));
    // GroupType separates the two rows: G is the main group, with an empty SubGroup, and S is the
    // subgroup.
    ASSERT_TRUE(
        db_->exec("INSERT INTO sales_custgroup (MainGroup, SubGroup, GroupType, ListNumb1, ListNumb2, "
                  "Logistic, LangDelv) "
                  "VALUES ('G1', '', 'G', 'G1L', 'G2L', 'DELVPRICE#SEP#NO', 'it'), "
                  "('G1', 'S1', 'S', 'S1L', 'S2L', '', 'fr')"));
  }
};

TEST_F(CustomerSqlTest, PlainFormLeavesListsAndMemos) {
  Customer c;
  c.setSQL();
  // Set beforehand, because the plain form must leave the list alone: an empty or "C1" value
  // afterwards would mean it was written. The memo check works the same way, as the row does hold
  // a Logistic text.
  c.cCustList = "OLD";
  const auto rows = c.read_Customer_SQL("0815");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(c.lCustomer);
  EXPECT_EQ(c.cCustNumb, "       815");
  EXPECT_EQ(c.cCustName, "Optik Ann");
  EXPECT_EQ(c.cPassword2, "OTHER");
  EXPECT_EQ(c.aEdgeMatrix[0], (std::vector<double>{1, 2, 0, 0}));
  EXPECT_EQ(c.cCustList, "OLD");
  EXPECT_EQ(c.oMemoLog->getText(), "");
}

// The configured column applies to all three levels at once: listnumb2 gives C2 from the customer,
// G2L from the group and S2L from the subgroup. Small letters in the setting are accepted.
TEST_F(CustomerSqlTest, JoinedFormWithTheConfiguredListColumn) {
  table().writeString("ORDER_HEADER", "SALES", "YES");
  lens().writeString("CONFIGURATION", "CUSTOMERLISTTYPE", "listnumb2");
  Customer c;
  c.setSQL();
  c.read_Customer_SQL("815");
  EXPECT_TRUE(c.lCustomer);
  EXPECT_EQ(c.cCustList, "C2");
  EXPECT_EQ(c.cGroupList, "G2L");
  EXPECT_EQ(c.cSGroupList, "S2L");
  EXPECT_EQ(c.oMemoLog->getString("CURRENCY"), "EUR");

  // A column that exists but is no list column falls back to ListNumb1, hence C1 and not the
  // customer's name.
  lens().writeString("CONFIGURATION", "CUSTOMERLISTTYPE", "Name1");  // not a list column
  Customer d;
  d.setSQL();
  d.read_Customer_SQL("815");
  EXPECT_EQ(d.cCustList, "C1");
}

// P2 is the partner of 816, so number and partner each exist but not on the same row. The
// normalised number stays in the record even when no row is found, and a partner of blanks counts
// as not given.
TEST_F(CustomerSqlTest, PartnerConditionOnlyWhenGiven) {
  Customer c;
  c.setSQL();
  EXPECT_EQ(c.read_Customer_SQL("815", "P1").size(), 1u);
  Customer d;
  d.setSQL();
  EXPECT_TRUE(d.read_Customer_SQL("815", "P2").empty());
  EXPECT_FALSE(d.lCustomer);
  EXPECT_EQ(d.cCustNumb, "       815");
  Customer e;
  e.setSQL();
  EXPECT_EQ(e.read_Customer_SQL("815", "  ").size(), 1u);
}

TEST_F(CustomerSqlTest, ExtendedReadTakesSubgroupLanguageAndPriceFlags) {
  table().writeString("SALES_CUSTOMER", "EXTENDED", "YES");
  Customer c;
  c.setSQL();
  // The record is cleared before reading because some members keep their cleared value when the
  // tables say nothing, as cDelvPrice does in the second half.
  c.clear();
  c.read_Customer_SQL("815");
  EXPECT_TRUE(c.lCustomer);
  EXPECT_EQ(c.cDelvLang, "fr");  // the subgroup's over the customer's and the group's
  EXPECT_EQ(c.cCustList, "C1");
  // Contact1 is empty on this row, so the contact is put together from title, first name and last
  // name.
  EXPECT_EQ(c.cContact, "Dr. Ann Huber");
  EXPECT_EQ(c.cCarrier, "DPD");
  EXPECT_DOUBLE_EQ(c.nShipCost, 4.5);
  EXPECT_EQ(c.cInvAdr, "       900");
  EXPECT_EQ(c.cCurrency, "EUR");
  EXPECT_EQ(c.oMemoPric->getText(), "PRICE");
  // The group memo names DELVPRICE: it decides, the customer memo having none.
  EXPECT_EQ(c.cDelvPrice, "NO");

  // With both group languages emptied the customer's own "de" is left. With the group's Logistic
  // emptied as well, nothing names DELVPRICE any more and the "YES" set by clear() stands.
  ASSERT_TRUE(db_->exec("UPDATE sales_custgroup SET LangDelv = '' WHERE GroupType = 'S'"));
  ASSERT_TRUE(db_->exec("UPDATE sales_custgroup SET LangDelv = '', Logistic = '' WHERE GroupType = 'G'"));
  Customer d;
  d.setSQL();
  d.clear();
  d.read_Customer_SQL("815");
  EXPECT_EQ(d.cDelvLang, "de");
  EXPECT_EQ(d.cDelvPrice, "YES");
}

// The optional columns come with the program's own tables, so switching
// them on needs no change to the database.
TEST_F(CustomerSqlTest, OptionalColumnsSwitchedOnAreRead) {
  table().writeString("SALES_CUSTOMER", "LDFIELDS", "YES");
  table().writeString("SALES_CUSTOMER", "BLOCKRING", "YES");
  ASSERT_TRUE(
      db_->exec("UPDATE sales_customer SET LDFiles = 'OMA', LDType = 'T1', LDRot = '90', "
                "LDOpt = 'OPT', Blockring = 'BR2', adressonly = 'X' WHERE CustNumb = '       815'"));
  // Both read forms have to deliver the optional columns. The row is also marked as an address by
  // adressonly, which must not keep it from being read by its number.
  for (const char* extended : {"NO", "YES"}) {
    SCOPED_TRACE(extended);
    table().writeString("SALES_CUSTOMER", "EXTENDED", extended);
    Customer c;
    c.setSQL();
    c.clear();
    c.read_Customer_SQL("815");
    ASSERT_TRUE(c.lCustomer);
    EXPECT_EQ(allTrim(c.cLDFiles), "OMA");
    EXPECT_EQ(allTrim(c.cLDType), "T1");
    EXPECT_EQ(allTrim(c.cLDRot), "90");
    EXPECT_EQ(allTrim(c.cLDOpt), "OPT");
    EXPECT_EQ(allTrim(c.cBlockring), "BR2");
  }
}

TEST_F(CustomerSqlTest, ValuesFromOutsideAreBound) {
  // Under the numeric type a text such as "O'Brien" would be normalised to 0 before it reached a
  // statement, and the test would prove nothing. ALPHA lets the text through.
  lens().writeString("CONFIGURATION", "CUSTOMERNUMTYPE", "ALPHA");
  for (const char* bad : {"O'Brien", "1' OR '1'='1", "a\\b", "100%", "\x01\x02",
                          "12345678901234567890123456789012345678901234567890"}) {
    Customer c;
    c.setSQL();
    EXPECT_TRUE(c.read_Customer_SQL(bad).empty()) << bad;
    EXPECT_FALSE(c.lCustomer);
    Customer d;
    d.setSQL();
    // The same texts go in as the partner of an existing customer. An "OR" taken as SQL would
    // bring back a row here.
    EXPECT_TRUE(d.read_Customer_SQL("815", bad).empty()) << bad;
  }
  // The insert of the set-up writes the name with a doubled quote, so it does not match this text.
  EXPECT_EQ(statementLog().find("O'Brien"), std::string::npos);
}

TEST_F(CustomerSqlTest, CheckCustomerReadsSqlWhenAccessIsLeftOut) {
  Customer c;
  c.setSQL();
  c.clear();
  // Leaving out the access argument leads to SQL. The typed password matches the stored SECRET in
  // spite of its blanks and small letters.
  EXPECT_TRUE(c.checkCustomer("815", " secret ", "QUORVANE"));
  c.clear();
  EXPECT_FALSE(c.checkCustomer("816", "", "QUORVANE", std::nullopt, false));
  EXPECT_EQ(c.cCustName, "(Inactive) O'Brien \\ 100%");
  EXPECT_TRUE(c.lPassword);
  EXPECT_FALSE(c.lActive);
}

// What the order sheet prints for the customer: one the table does not hold
// has no state (its cleared type "X" is none), a found one keeps its own.
TEST_F(CustomerSqlTest, TheNameAsFoundCarriesAStateOnlyForACustomerTheTableHolds) {
  struct Case {
    const char* number;
    const char* name;
  };
  for (const Case& c :
       {Case{"10001", ""}, Case{"816", "(Inactive) O'Brien \\ 100%"}, Case{"815", "Optik Ann"}}) {
    SCOPED_TRACE(c.number);
    Customer k;
    k.setSQL();
    k.clear();
    // The result is not looked at, since it is the name alone that matters here and an inactive
    // customer gives false anyway.
    k.checkCustomer(c.number, "", "QUORVANE", std::string("SQL"), false);
    EXPECT_EQ(k.nameAsFound(), c.name);
  }
  // Now the X comes from the table instead of from clear(), so the same type must show as locked.
  ASSERT_TRUE(db_->exec("UPDATE sales_customer SET CustType = 'X' WHERE CustNumb = '       815'"));
  Customer locked;
  locked.setSQL();
  locked.clear();
  locked.checkCustomer("815", "", "QUORVANE", std::string("SQL"), false);
  EXPECT_EQ(locked.nameAsFound(), "(Locked) Optik Ann");
}

TEST_F(CustomerSqlTest, GroupListWithoutPasswords) {
  Customer c;
  c.setSQL();
  // The read fills cAlias2, and the list is asked from the same record afterwards. A record that
  // has read nothing gives an empty list, as the end of the test shows.
  c.read_Customer_SQL("815");
  EXPECT_EQ(c.cAlias2, "G1");
  const std::string list = c.getCustomerList();
  EXPECT_EQ(list.find("SECRET"), std::string::npos);
  EXPECT_NE(list.find("       815;Optik Ann;Graz\r\n"), std::string::npos);
  EXPECT_NE(list.find("    G1;Group member;Wels\r\n"), std::string::npos);
  EXPECT_EQ(list.find("816"), std::string::npos);  // inactive
  Customer empty;
  empty.setSQL();
  EXPECT_EQ(empty.getCustomerList(), "");
}

// ---- the same customer from SQL and from DBF --------------------------------------

class DbfAgreement : public test::CustomerDbfTest {
 public:
  // TestBody is pure virtual in the gtest base class. An empty one allows an object of this
  // fixture to be made by hand inside another test.
  void TestBody() override {}
  // gtest does not call SetUp and TearDown for an object made by hand, so prepare() and finish()
  // do it, and the DBF read has to lie between them.
  void prepare() {
    SetUp();
    customers({customerRow("       815", "Optik Ann")});
  }
  void finish() { TearDown(); }
};

TEST_F(CustomerSqlTest, SqlAndDbfAgreeMemberByMember) {
  // Brings the SQL row to the values customerRow() writes; city, type and the EDI mark are the
  // same already.
  ASSERT_TRUE(db_->exec(
      "UPDATE sales_customer SET Password1 = 'SECRET', Password2 = '', Password3 = 'THIRD', Country = 'AT', "
      "Language = 'DE', Street = 'Hauptplatz 1', ZipCode = '8010', Phone = '0316 1', MainGroup = 'G1', "
      "SubGroup = 'S1' WHERE CustNumb = '       815'"));
  // The SQL side is read before the DBF fixture is set up, because that set-up puts its own
  // settings into pub().
  Customer sql;
  sql.setSQL();
  sql.clear();
  ASSERT_TRUE(sql.checkCustomer("815", "", "QUORVANE", std::string("SQL"), false));

  DbfAgreement dbf;
  dbf.prepare();
  Customer fromDbf;
  fromDbf.clear();
  ASSERT_TRUE(fromDbf.checkCustomer("       815", "", "QUORVANE", std::string("DBASE"), false));
  dbf.finish();

  // Members are fetched by name through the class info, so a mismatch names the member. A member
  // added to this list must be a text or a logical value, the two kinds compared below.
  const char* members[] = {"cCustNumb", "cCustName",  "cPassword1", "cPassword2", "cPassword3", "cActive",
                           "cType",     "cCustGroup", "cSubGroup",  "cCountry",   "cLanguage",  "cStreet",
                           "cZipCode",  "cCity",      "cPhone",     "lCustomer",  "lActive",    "lEdiActive"};
  for (const char* m : members) {
    const platform::Value a = sql.classInfo().getMember(sql, m);
    const platform::Value b = fromDbf.classInfo().getMember(fromDbf, m);
    // DBF texts come padded to their field width, so blanks on the right are dropped. Leading
    // blanks still count, which means both roads must deliver the number with the same alignment.
    if (a.isText())
      EXPECT_EQ(platform::trimRight(a.text()), platform::trimRight(b.text())) << m;
    else
      EXPECT_EQ(a.logical(), b.logical()) << m;
  }
}

}  // namespace
}  // namespace orv::order
