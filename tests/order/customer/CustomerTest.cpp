// The customer record without a database: number normalisation, the edge
// matrix, the customer check, the VCA address text, the DBF and Fendrake
// readers and the statistics table.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "CustomerDbfFixture.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/DbfPause.h"
#include "order/Customer.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "tables/DbfTables.h"

namespace orv::order {
namespace {

using test::CustomerDbfTest;

// The result is right-aligned in ten places. NUM takes the whole part of the number, so "0815"
// becomes 815, "12.7" becomes 12 and "ABC" becomes 0. ALPHA and an empty type trim the ends and
// keep blanks inside, as in "ab c".
TEST(CustomerNumber, NormalisedByNumberType) {
  struct Case {
    const char* number;
    const char* type;
    const char* expected;
  };
  // Eleven characters do not fit. A text type passes them on uncut, so that they cannot turn into
  // another customer's number, while NUM gives ten asterisks.
  const Case cases[] = {
      {"815", "NUM", "       815"},
      {"0815", "NUM", "       815"},
      {" 815", "NUM", "       815"},
      {"ABC", "NUM", "         0"},
      {"12.7", "NUM", "        12"},
      {" AB12 ", "ALPHA", "      AB12"},
      {" ab c ", "", "      ab c"},
      {"12345678901", "ALPHA", "12345678901"},  // longer: whole, finds nothing
      {"12345678901", "NUM", "**********"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " / " + c.type);
    EXPECT_EQ(Customer::normalisedNumber(c.number, c.type), c.expected);
  }
}

// "#" separates rows and ";" separates values. Empty pieces are dropped and do not count as zeros,
// so "#1;;2##3" gives the same matrix as "1;2#3".
TEST(CustomerEdgeMatrix, SixRowsOfAtLeastFourValues) {
  using M = Customer::EdgeMatrix;
  const std::vector<double> zeros(4, 0.0);
  EXPECT_EQ(Customer::AnalyseEdgeMatrix("1;2#3"),
            (M{{1, 2, 0, 0}, {3, 0, 0, 0}, zeros, zeros, zeros, zeros}));
  EXPECT_EQ(Customer::AnalyseEdgeMatrix(""), M(6, zeros));
  EXPECT_EQ(Customer::AnalyseEdgeMatrix("#1;;2##3"),
            (M{{1, 2, 0, 0}, {3, 0, 0, 0}, zeros, zeros, zeros, zeros}));
  // Six rows and four values are the least, not the most: seven rows stay seven, and the first row
  // keeps its five values.
  const M wide = Customer::AnalyseEdgeMatrix("1;2;3;4;5#1#2#3#4#5#6");
  EXPECT_EQ(wide.size(), 7u);
  EXPECT_EQ(wide[0].size(), 5u);
}

// The result is one of the known names in its fixed spelling and not the text from the setting.
// This is what makes it fit to stand in a statement as a column name, where a value cannot be
// bound.
TEST(CustomerList, ListColumnOnlyWhenItNamesAListColumn) {
  EXPECT_EQ(Customer::listColumn("listnumb2"), "ListNumb2");
  EXPECT_EQ(Customer::listColumn("ListNumbP1"), "ListNumbP1");
  for (const char* bad : {"", "Name1", "ListNumb1; DROP TABLE x", "Password1", "ListNumb9"})
    EXPECT_EQ(Customer::listColumn(bad), "ListNumb1") << bad;
}

TEST(CustomerClear, SetsTheMarkedMembersAndKeepsTheLists) {
  ::orv::ScopedPub scoped;
  Customer c;
  c.cCustName = "x";
  c.cCustList = "L1";
  c.lCustomer = c.lPassword = c.lActive = c.lEdiActive = true;
  c.oMemoLog->setString("CURRENCY", "EUR");
  // Kept to compare the object itself afterwards: clear() must empty the memo in place, so that
  // whoever else holds the pointer still sees the customer's current memo.
  const auto memo = c.oMemoLog;
  c.clear();
  EXPECT_EQ(c.cCustName, "");
  // The cleared type is X, the same letter that marks a locked customer. Whether a customer was
  // found therefore has to be read from lCustomer and not from the type.
  EXPECT_EQ(c.cType, "X");
  EXPECT_EQ(c.cActive, "0");
  EXPECT_EQ(c.cDelvPrice, "YES");
  EXPECT_FALSE(c.lCustomer || c.lPassword || c.lActive || c.lEdiActive);
  EXPECT_EQ(c.cCustList, "L1");
  EXPECT_EQ(c.oMemoLog, memo);  // emptied, never replaced
  EXPECT_EQ(c.oMemoLog->getString("CURRENCY"), "");
  // With all parts empty the separators remain, ten in a row, so the positions of the parts do not
  // shift.
  EXPECT_EQ(c.getAddressVCA(), "##########");
}

// The mark belongs to the member's entry in the class info, whatever the member holds, which is
// why two of the three passwords can stay empty here.
TEST(CustomerDump, PasswordsAreMasked) {
  auto c = std::make_shared<Customer>();
  c->cPassword1 = "TOPSECRET";
  for (const char* name : {"cPassword1", "cPassword2", "cPassword3"})
    EXPECT_TRUE(c->classInfo().findMember(name)->secret) << name;
}

// A record prepared as a reader would leave it; the backend "none" reads nothing.
struct Prepared {
  // The cases below fill these members by position, so their order matters. {"I"} changes the type
  // alone, {"A", "0"} also the EDI mark, and {"A", "1", "", ""} empties the first two passwords
  // while the third stays THIRD.
  std::string type = "A", active = "1", pw1 = "", pw2 = "SECRET", pw3 = "THIRD";
};

// The password comes first: if it fails, lActive and lEdiActive stay false even for an active
// record. After that the type decides, and the EDI mark counts for the result only when EDI is
// asked for. The first or second password may match, the third does not, and an empty password is
// refused even where the stored ones are empty.
TEST(CustomerCheck, PasswordStateAndEdi) {
  ::orv::ScopedPub scoped;
  // Both flags before result are arguments of the check; the members from result on are what is
  // expected, again filled by position.
  struct Case {
    const char* what;
    Prepared rec;
    std::string typed;
    bool checkPassword;
    bool edi;
    bool result, lPassword, lActive, lEdiActive;
    std::string name;
  };
  const Case cases[] = {
      {"second password, blanks and small letters",
       {},
       " secret ",
       true,
       false,
       true,
       true,
       true,
       true,
       "Ann"},
      {"third password only", {}, "THIRD", true, false, false, false, false, false, "Ann"},
      {"empty password, both stored empty",
       {"A", "1", "", ""},
       "",
       true,
       false,
       false,
       false,
       false,
       false,
       "Ann"},
      {"password check off", {}, "wrong", false, false, true, true, true, true, "Ann"},
      {"inactive", {"I"}, "", false, false, false, true, false, false, "(Inactive) Ann"},
      {"locked", {"X"}, "", false, false, false, true, false, false, "(Locked) Ann"},
      {"EDI asked, not active", {"A", "0"}, "", false, true, false, true, true, false, "Ann"},
      {"EDI not asked, not active", {"A", "0"}, "", false, false, true, true, true, false, "Ann"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new record for every case, since the check writes its flags and the name prefix into the
    // record itself.
    Customer c;
    c.cType = k.rec.type;
    c.cActive = k.rec.active;
    c.cPassword1 = k.rec.pw1;
    c.cPassword2 = k.rec.pw2;
    c.cPassword3 = k.rec.pw3;
    c.cCustName = "Ann";
    // Backend "none" leaves the members set above as they are, so the outcome depends on the
    // prepared record alone.
    EXPECT_EQ(c.checkCustomer("1", k.typed, "none", std::nullopt, k.checkPassword, "", "", k.edi), k.result);
    EXPECT_EQ(c.lPassword, k.lPassword);
    EXPECT_EQ(c.lActive, k.lActive);
    EXPECT_EQ(c.lEdiActive, k.lEdiActive);
    EXPECT_EQ(c.cCustName, k.name);
  }
}

// Backend names are compared with their letter case, so "quorvane" leads to no reader although the
// access is SQL. The type X left by clear() then puts the locked prefix in front of an empty name,
// and cCustNumb stays empty because no read has set it.
TEST(CustomerCheck, BackendInSmallLettersReadsNothing) {
  ::orv::ScopedPub scoped;
  Customer c;
  c.clear();
  EXPECT_FALSE(c.checkCustomer("815", "", "quorvane", std::string("SQL"), false));
  EXPECT_EQ(c.cCustName, "(Locked) ");
  EXPECT_FALSE(c.lCustomer);
  EXPECT_EQ(c.cCustNumb, "");
}

TEST(CustomerMemo, TagsInOrderWithTheShipCostWhole) {
  ::orv::ScopedPub scoped;
  Customer c;
  c.cCustNumb = "       815";
  c.cCity = "Graz";
  // Lies halfway between two whole numbers, so the "13" below shows that the memo rounds a half up
  // and does not cut it off.
  c.nShipCost = 12.5;
  config::Memofield m;
  // The text is read back through a Memofield, so the test depends on the tags and their values
  // and not on the layout of the string.
  m.setText(c.createMemoString());
  EXPECT_EQ(m.getString("CITY"), "Graz");
  EXPECT_EQ(m.getString("SHIPCOST"), "13");
  EXPECT_EQ(m.getString("CUSTNUMB"), "       815");
}

// ---- DBF ------------------------------------------------------------------------

TEST_F(CustomerDbfTest, ReadsByTheNormalisedNumberAndClosesItsOwnTable) {
  customers({customerRow("       815", "Optik Ann"), customerRow("       816", "Optik Bob", "I")});
  Customer c;
  c.read_Customer_DBF("       815");
  EXPECT_TRUE(c.lCustomer);
  EXPECT_EQ(platform::allTrim(c.cCustName), "Optik Ann");
  EXPECT_EQ(platform::allTrim(c.cPassword3), "THIRD");
  EXPECT_EQ(platform::allTrim(c.cCity), "Graz");
  // Without an alias the reader opens the table itself and must close it again, so no work area
  // may be left.
  EXPECT_EQ(platform::dbf::workAreas().aliases().size(), 0u);

  // Typed numbers read as the SQL road reads them.
  for (const char* number : {"815", "  815", "0815", "815.0"}) {
    // "815.0" and "0815" are found as well, so the reader normalises the number itself and callers
    // need not do it.
    Customer same;
    same.read_Customer_DBF(number);
    EXPECT_TRUE(same.lCustomer) << number;
    EXPECT_EQ(platform::allTrim(same.cCustName), "Optik Ann") << number;
  }
  for (const char* number :
       {"       817", "'; DROP", "\x01\x02", "12345678901234567890123456789012345678901234567890"}) {
    // A new record has not been cleared here, yet its type must be X after a miss, so a customer
    // that was not found does not pass as active.
    Customer other;
    other.read_Customer_DBF(number);
    EXPECT_FALSE(other.lCustomer) << number;
    EXPECT_EQ(other.cType, "X");
  }
}

// A table of left-aligned numbers, as written before they were aligned as
// on SQL: the whole number is found, never one it only begins.
TEST_F(CustomerDbfTest, ALeftAlignedNumberIsFoundWhole) {
  // 8150 goes in first and begins with 815, so a search content with the beginning could stop at
  // the wrong customer. "81" begins both numbers and must find neither.
  customers({customerRow("8150", "Optik Long"), customerRow("815", "Optik Ann")});
  for (const char* number : {"815", "       815", "0815"}) {
    Customer c;
    c.read_Customer_DBF(number);
    EXPECT_TRUE(c.lCustomer) << number;
    EXPECT_EQ(platform::allTrim(c.cCustName), "Optik Ann") << number;
  }
  Customer none;
  none.read_Customer_DBF("81");
  EXPECT_FALSE(none.lCustomer);
}

// With an alias the reader works on a table somebody else has opened and may not close it, neither
// after a miss nor after a hit.
TEST_F(CustomerDbfTest, GivenAliasStaysOpenOnItsFirstOrder) {
  customers({customerRow("       815", "Optik Ann")});
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("CUSTOMER", *pub().oLensIni));
  data::DBF_Table* t = tables::dbfTable("Customer");
  ASSERT_NE(t, nullptr);
  Customer c;
  c.read_Customer_DBF("       999", "CUSTOMER");
  EXPECT_FALSE(c.lCustomer);
  EXPECT_TRUE(tables::dbfTableOpen("Customer"));
  // The same record and the same open table are used again, so the miss before must not disturb
  // the next search.
  c.read_Customer_DBF("       815", "CUSTOMER");
  EXPECT_TRUE(c.lCustomer);
  EXPECT_TRUE(tables::dbfTableOpen("Customer"));
  tables::CLOSE_DBF_TABLE("Customer");
}

TEST_F(CustomerDbfTest, MissingOrHeldTableCountsAsNotFound) {
  // The table has not been created yet at this point. The read has to end quietly, without a
  // message for the user.
  Customer missing;
  missing.read_Customer_DBF("       815");
  EXPECT_FALSE(missing.lCustomer);
  EXPECT_TRUE(messages_->texts().empty());

  customers({customerRow("       815", "Optik Ann")});
  ::orv::test::DbfHolder holder("SALES/SALES_CUSTOMER.DBF", true);
  // Without a working hold the read below would find the customer for good reason, so this is
  // checked first.
  ASSERT_TRUE(holder.ok());
  Customer held;
  held.read_Customer_DBF("       815");
  EXPECT_FALSE(held.lCustomer);
  // Let go before the test ends, so that the file is free when the fixture is taken down.
  holder.release();
}

// For the inactive customer the result is false although lCustomer is true: the row was read, and
// its type alone refuses it. Callers that want to tell this from an unknown number must look at
// lCustomer.
TEST_F(CustomerDbfTest, CheckCustomerWithDbaseAccess) {
  customers({customerRow("       815", "Optik Ann"), customerRow("       816", "Optik Bob", "I")});
  Customer c;
  EXPECT_TRUE(c.checkCustomer("       815", "", "QUORVANE", std::string("DBASE"), false));
  EXPECT_TRUE(c.lActive);
  c.clear();
  EXPECT_FALSE(c.checkCustomer("       816", "", "QUORVANE", std::string("DBASE"), false));
  EXPECT_TRUE(c.lCustomer);
  EXPECT_EQ(platform::allTrim(c.cCustName), "(Inactive) Optik Bob");
  c.clear();
  // An empty access is not the same as one left out: the empty text reads nothing, while leaving
  // it out reads from SQL.
  EXPECT_FALSE(
      c.checkCustomer("       815", "", "QUORVANE", std::string(""), false));  // empty access: no read
  EXPECT_FALSE(c.lCustomer);
}

// ---- Fendrake ---------------------------------------------------------------------

class FendrakeTest : public CustomerDbfTest {
 protected:
  // 815 is in both files, 816 in the transfer file alone, and a row with the number 0 is there to
  // catch an empty number being searched as 0. " AT" has its blank in front to show that it is
  // trimmed.
  void SetUp() override {
    CustomerDbfTest::SetUp();
    table("FENDRAKE", "KUNDDFUE.DBF",
          {{"KDNR", 'N', 8, 0},
           {"PASSWORT", 'C', 10, 0},
           {"PASSWORT3", 'C', 10, 0},
           {"COUNTRY", 'C', 3, 0},
           {"LANGUAGE", 'C', 3, 0},
           {"AKTIV", 'C', 6, 0}},
          {{"KUNDDFUE.NTX", "KUNDDFUE", false, "kdnr"}},
          {{{"KDNR", 815.0}, {"PASSWORT", "PW"}, {"COUNTRY", " AT"}, {"LANGUAGE", "DE"}, {"AKTIV", "YES"}},
           {{"KDNR", 816.0}, {"PASSWORT", "PW"}, {"AKTIV", "NO"}},
           {{"KDNR", 0.0}, {"PASSWORT", "ZERO"}, {"AKTIV", "YES"}}});
    table("FENDRAKE", "KDSTAM.DBF",
          {{"KDNR", 'N', 8, 0},
           {"NAME", 'C', 30, 0},
           {"GRUPPE", 'N', 3, 0},
           {"UNTERG", 'N', 3, 0},
           {"STRASSE", 'C', 30, 0},
           {"PLTZ", 'C', 8, 0},
           {"ORT", 'C', 30, 0},
           {"TELEFON", 'C', 20, 0}},
          {{"KDNUMMER.NTX", "KDNUMMER", false, "kdnr"}},
          {test::Fields{
              {"KDNR", 815.0}, {"NAME", "Optik Ann"}, {"GRUPPE", 7.0}, {"UNTERG", 12.0}, {"ORT", "Graz"}}});
  }
};

// The transfer file gives type, EDI mark, passwords and country, the master file name, groups and
// city. Group numbers are filled with zeros to three places, 7 to "007" and 12 to "012", and AKTIV
// YES and NO become "1" and "0".
TEST_F(FendrakeTest, TransferAndMasterFiles) {
  Customer c;
  c.read_Customer_Fendrake("815");
  EXPECT_EQ(c.cType, "A");
  EXPECT_EQ(c.cActive, "1");
  EXPECT_EQ(c.cCountry, "AT");
  EXPECT_EQ(c.cCustName, "Optik Ann");
  EXPECT_EQ(c.cCustGroup, "007");
  EXPECT_EQ(c.cSubGroup, "012");
  EXPECT_EQ(c.cCity, "Graz");
  EXPECT_FALSE(c.lCustomer);  // this backend never sets it
  EXPECT_EQ(platform::dbf::workAreas().aliases().size(), 0u);

  // Found in the transfer file, so the type is A; the name stays empty because the master file has
  // no row for 816.
  Customer no;
  no.read_Customer_Fendrake("816");
  EXPECT_EQ(no.cType, "A");
  EXPECT_EQ(no.cActive, "0");
  EXPECT_EQ(no.cCustName, "");

  Customer empty;
  empty.read_Customer_Fendrake("  ");
  EXPECT_EQ(empty.cType, "X");  // the number 0 of the file is not found for an empty number
  EXPECT_EQ(empty.cPassword1, "");
}

TEST_F(FendrakeTest, MissingTransferFileSkipsTheWholeRead) {
  // The master file still holds 815 with its name, so the empty name below shows that it was not
  // read once the transfer file was missing.
  std::filesystem::remove(dir_.path() / "FENDRAKE" / "KUNDDFUE.DBF");
  Customer c;
  c.read_Customer_Fendrake("815");
  EXPECT_EQ(c.cType, "X");
  EXPECT_EQ(c.cCustName, "");
}

// ---- statistics -------------------------------------------------------------------

class StatisticTest : public CustomerDbfTest {
 protected:
  void SetUp() override {
    CustomerDbfTest::SetUp();
    table("", "STATCUST.DBF",
          {{"CUSTNUMB", 'C', 10, 0},
           {"ORDCOUNT", 'N', 8, 0},
           {"INFODATE", 'D', 8, 0},
           {"INFOTIME", 'C', 8, 0},
           {"INFOSTAMP", 'C', 8, 0},
           {"PRICELIST", 'C', 20, 0},
           {"PRICELDATE", 'D', 8, 0},
           {"PRICELTIME", 'C', 8, 0},
           {"PROGRAM", 'C', 20, 0},
           {"PROGDATE", 'D', 8, 0},
           {"PROGTIME", 'C', 8, 0},
           {"ORDDATE", 'D', 8, 0},
           {"ORDTIME", 'C', 8, 0}},
          {}, {});
    // write_Statistic has to make this index itself, and the first test checks that it does, so
    // the file must not exist beforehand.
    ASSERT_FALSE(std::filesystem::exists(dir_.path() / "STATCUST.NTX"));
  }
  // The order of the columns asked for here fixes the positions used in the tests: 1 is ORDCOUNT,
  // 2 INFOTIME, 3 INFOSTAMP, 4 PRICELIST and 5 ORDTIME.
  data::RecordRows rows() {
    data::DBF_Table t("", "STATCUST.DBF", "READ", {}, false, true, 0, false);
    auto r = t.fetchArray({}, 0, {"CUSTNUMB", "ORDCOUNT", "INFOTIME", "INFOSTAMP", "PRICELIST", "ORDTIME"});
    t.close();
    return r;
  }
};

TEST_F(StatisticTest, NewRowThenEntriesOnTheSameRow) {
  // The clock is fixed so that the written times can be compared exactly.
  platform::ScopedClock clock(platform::Date::fromYmd(2026, 12, 19), 9, 30, 5);
  Customer c;
  EXPECT_TRUE(c.write_Statistic("       815", 3));
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "STATCUST.NTX"));
  // An empty number still counts on the row of 815, so the total becomes 3 + 2 = 5 and no second
  // row appears.
  EXPECT_TRUE(c.write_Statistic("", 2));
  // Adds 0 orders, so the count stays at 5. It carries both an information entry and a price list,
  // and of the two the information entry is the one recorded. Its date is stored with a two-digit
  // year, as 19.12.26, which fits the eight places of INFOSTAMP.
  EXPECT_TRUE(c.write_Statistic("       815", 0, true, std::string("PL1"), std::nullopt, "19.12.2026"));
  const data::RecordRows r = rows();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][1].number(), 5);
  EXPECT_EQ(r[0][2].text(), "09:30:05");  // the information entry's time stays
  EXPECT_EQ(r[0][3].text(), "19.12.26");
  EXPECT_EQ(platform::allTrim(r[0][4].text()), "");  // only the information entry was recorded
  EXPECT_EQ(r[0][5].text(), "09:30:05");
}

TEST_F(StatisticTest, MissingTableReportsFalse) {
  std::filesystem::remove(dir_.path() / "STATCUST.DBF");
  Customer c;
  EXPECT_FALSE(c.write_Statistic("       815", 1));
}

// Both processes find an empty table without an index, so finding no row and adding one must not
// be interrupted by the other. Two rows would mean that both added theirs, a count of 1 that one
// addition was lost.
TEST_F(StatisticTest, TwoProcessesAddingTheFirstRowMakeOne) {
  // Serves as the starting signal: the children wait until this file exists, so that they begin at
  // nearly the same moment and not one after the other.
  const auto go = dir_.path() / "GO";
  std::vector<pid_t> children;
  for (int i = 0; i < 2; ++i) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      while (!std::filesystem::exists(go)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // The fixture counts pauses instead of waiting; another process holds
      // its locks for real, so this one waits for real.
      data::ScopedDbfPause wait(
          [](int hundredths) { std::this_thread::sleep_for(std::chrono::milliseconds(10 * hundredths)); });
      Customer c;
      // _exit ends the child without returning into gtest, so the fixture is not taken down a
      // second time while the parent still needs the folder. The exit code carries the result, 0
      // for success.
      _exit(c.write_Statistic("       815", 1) ? 0 : 1);
    }
    children.push_back(pid);
  }
  // The temporary stream is closed at the end of this statement, so the file is there before the
  // parent starts to wait.
  std::ofstream(go).put('x');
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // WIFEXITED is asked first because the exit code has a meaning only for a child that ended
    // normally and was not killed by a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const data::RecordRows r = rows();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][1].number(), 2);
}

}  // namespace
}  // namespace orv::order
