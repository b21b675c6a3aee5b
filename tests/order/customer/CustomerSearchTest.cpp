// The customer searches: the search window's list over the DBF table and
// the SQL table with its filters, and the lens page's type-ahead statement
// run on the server, where a typed wildcard matches only itself.
#include <gtest/gtest.h>

#include "../sql/OrderDbTest.h"
#include "CustomerDbfFixture.h"
#include "data/sql/SQL_Select.h"
#include "order/CustomerSearch.h"
#include "platform/Text.h"
#include "tables/DbfTables.h"

namespace orv::order {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Keeps one entry per row: a row too short for the column gives "?", so a missing column shows up
// as a mismatch instead of a read past the end.
std::vector<std::string> column(const Rows& rows, std::size_t at) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(at < row.size() ? platform::allTrim(row[at]) : "?");
  return out;
}

class CustomerListDbf : public test::CustomerDbfTest {};

// The SQL road's rule: the text anywhere in the number or the name, without
// regard to letter case (umlauts included), in the order of the names.
TEST_F(CustomerListDbf, ListIsTheNameOrderOfWhatHoldsTheSearchedText) {
  // 815 is also part of 1815, so a search for it in the number must give two rows. The escape \x81
  // ends before the "l", which is no hexadecimal digit.
  customers({customerRow("       815", "OPTIK ANN"), customerRow("       816", "BRILLEN BOB", "I"),
             customerRow("       817", "OPTIKER CARL", "X"), customerRow("      1815", "M\x81ller Optik")});
  // The DBF road lists from the table opened here and does not open one itself, as the last check
  // shows after the table is closed.
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("CUSTOMER", *pub().oLensIni));
  struct Case {
    bool all, byNumber;
    const char* search;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {true, false, "", {"BRILLEN BOB", "M\x81ller Optik", "OPTIK ANN", "OPTIKER CARL"}},
      {false, false, "OPTIK", {"M\x81ller Optik", "OPTIK ANN", "OPTIKER CARL"}},
      {false, false, "OPTIKER", {"OPTIKER CARL"}},
      {false, false, "ANN", {"OPTIK ANN"}},
      {false, false, "m\x81", {"M\x81ller Optik"}},
      {false, false, "optik a", {"OPTIK ANN"}},
      {false, true, "815", {"M\x81ller Optik", "OPTIK ANN"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    CustomerListQuery q;
    q.all = c.all;
    q.byNumber = c.byNumber;
    q.search = c.search;
    // Filled beforehand, so that a run which cleared the statement would be noticed as well as one
    // which wrote it.
    CustomerSearch ran{"untouched", {}};
    const Rows rows = customerList(q, false, &ran);
    EXPECT_EQ(column(rows, 1), c.names);
    EXPECT_EQ(ran.statement, "untouched");  // no statement on the DBF road
  }
  // {true} sets the first member, all, and leaves the others at their defaults. In name order the
  // rows are Bob, the umlaut name, Ann and Carl, which gives the types I, A, A, X below.
  const Rows all = customerList({true}, false);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0][0], "       816");  // as read, for the window's sort
  EXPECT_EQ(column(all, 3), (std::vector<std::string>{"I", "A", "A", "X"}));
  tables::CLOSE_DBF_TABLE("Customer");
  EXPECT_TRUE(customerList({true}, false).empty()) << "a closed table lists nothing";
}

class CustomerSearchDb : public ::orv::test::OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    // A skip or a fatal failure in the base set-up returns from that function alone, so without
    // this line the insert would still run on a connection that may not be there.
    if (IsSkipped() || HasFatalFailure()) return;
    // The rows are chosen against each other. "100%" read as a pattern would also match "1000
    // Optik", and adressonly occurs empty, NULL and as X, where NULL has to count as a customer
    // just like the empty text.
    ASSERT_TRUE(
        db_->exec("INSERT INTO sales_customer (CustNumb, Name1, City, CustType, adressonly, Branch) VALUES "
                  "('       815', 'Optik Ann', 'Graz', 'A', '', 'B1'), "
                  "('       816', '100% Optik', 'Linz', 'I', NULL, 'B2'), "
                  "('       817', '1000 Optik', 'Wels', 'A', 'X', 'B1'), "
                  "('      1815', 'O''Brien', 'Wien', 'X', '', 'B1')"))
        << db_->diag().message;
  }
  // Runs a built search on the server with its values bound and returns one column of the result
  // as trimmed text. The values are turned into RecordValue first, the type fetchArray takes.
  static std::vector<std::string> run(const CustomerSearch& s, std::size_t at) {
    data::SQL_Select select;
    std::vector<data::RecordValue> values(s.values.begin(), s.values.end());
    Rows rows;
    for (const data::RecordRow& row : select.fetchArray(s.statement, 0, false, false, values)) {
      std::vector<std::string> texts;
      for (const data::RecordValue& v : row) texts.push_back(v.text());
      rows.push_back(texts);
    }
    EXPECT_LE(select.nError, 0) << select.cErrorText;  // -1: no row
    return column(rows, at);
  }
};

// The fourth member of the query has three states: not given lists customers and addresses alike,
// an empty text lists customers, and "X" lists addresses. The number search expects 815 before
// 1815, which is the order of the numbers, while the DBF list above stays in name order for the
// same search.
TEST_F(CustomerSearchDb, ListFiltersAndSearchesAreBound) {
  struct Case {
    const char* what;
    CustomerListQuery query;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"all by name", {true}, {"100% Optik", "1000 Optik", "O'Brien", "Optik Ann"}},
      {"customers only", {true, false, "", std::string()}, {"100% Optik", "O'Brien", "Optik Ann"}},
      {"addresses only", {true, false, "", std::string("X")}, {"1000 Optik"}},
      {"branch", {true, false, "", std::nullopt, std::string("B1")}, {"1000 Optik", "O'Brien", "Optik Ann"}},
      {"name contains", {false, false, "OPTIK"}, {"100% Optik", "1000 Optik", "Optik Ann"}},
      {"a quote in the name", {false, false, "O'B"}, {"O'Brien"}},
      {"small letters", {false, false, "optik a"}, {"Optik Ann"}},
      {"number contains", {false, true, "815"}, {"Optik Ann", "O'Brien"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CustomerSearch ran;
    const Rows rows = customerList(c.query, true, &ran);
    EXPECT_EQ(column(rows, 1), c.names);
    // With no quote in the statement both searches give npos and agree. With one, the first quote
    // must open the fixed literal 'X', so a value written into a statement without that literal
    // makes the two differ.
    EXPECT_EQ(ran.statement.find('\''), ran.statement.find("'X'")) << "values go in bound: " << ran.statement;
  }
}

// Without contains the text must stand at the beginning: "Optik" finds one name instead of three.
// "81" finds 815 to 817 but not 1815, so the leading blanks of the stored number do not count.
// "_15" would find 815 if the underscore were a wildcard.
TEST_F(CustomerSearchDb, TypeAheadMatchesTheTypedTextOnly) {
  struct Case {
    bool byName, contains;
    const char* typed;
    std::vector<std::string> found;  // the second column: the number or the name
  };
  const Case cases[] = {
      {true, false, "100%", {"100% Optik"}},  // "%" is no wildcard
      {true, false, "100", {"100% Optik", "1000 Optik"}},
      {true, false, "Optik", {"Optik Ann"}},
      {true, true, "Optik", {"100% Optik", "1000 Optik", "Optik Ann"}},  // contains
      {true, false, "O'B", {"O'Brien"}},
      {false, false, "81", {"815", "816", "817"}},
      {false, false, "_15", {}},  // "_" is no wildcard
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The program connection's server type.
    EXPECT_EQ(run(customerSearch(c.byName, c.contains, c.typed), 1), c.found);
  }
}

}  // namespace
}  // namespace orv::order
