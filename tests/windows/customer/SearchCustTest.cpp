// The customer search window: the full list and the name search over the
// DBF customer table, the state prefixes, sorting by heading, choosing a
// customer or a measurement, and the SQL statements with their bound values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>

#include "../order/lens/LensCustomerFixture.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"
#include "support/RecordingMessageSink.h"
#include "ui/Events.h"
#include "ui/Text.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "uisupport/UiHarness.h"
#include "windows/customer/SearchCust.h"

namespace orv::windows::customer {
namespace {

using order::test::CustomerPage;
using platform::Value;

struct Window {
  explicit Window(const std::string& extra = "") : env(extra) {}
  SearchCust& make(const std::string& type = "") {
    // The size SearchCustomer opens it at.
    window = std::make_unique<SearchCust>(nullptr, SearchCust::kDefaultPos, ui::Size{673, 570});
    window->oDlg = [this](const std::string& n) { chosen = n; };
    window->cType = type;
    return *window;
  }
  CustomerPage env;
  std::unique_ptr<SearchCust> window;
  std::string chosen = "unset";
};

std::vector<std::string> names(const SearchCust& w) {
  std::vector<std::string> out;
  for (const auto& row : w.aCust) out.push_back(row[1]);
  return out;
}

// Customer 200, "OPTIKER CARL", of type X (shown as locked).
bool addLockedCustomer() {
  data::DBF_Table* table = tables::dbfTable("Customer");
  auto r = table->Record();
  r->set("CUSTNUMB", "       200");
  r->set("NAME1", "OPTIKER CARL");
  r->set("CUSTTYPE", "X");
  return table->insert(r);
}

TEST(SearchCust, FullListByNameWithStatePrefixes) {
  Window t;
  SearchCust& w = t.make();
  w.create();
  EXPECT_FALSE(w.lSql);
  EXPECT_TRUE(w.CustNo->isHidden());  // DBF: searched by name only
  EXPECT_EQ(names(w), (std::vector<std::string>{"Optik Ann", "(Inactive) Optik Bob", "Quote Ltd"}));
  EXPECT_EQ(w.aCust[0][0], "123");
  EXPECT_EQ(w.aSort[0][0].text(), "       123");  // the sort rows keep the values as read
  EXPECT_EQ(w.nSort, 2);
  EXPECT_EQ(w.cSort, "A");
}

TEST(SearchCust, NameSearchFindsTheTextAnywhereAndAnEmptyFieldKeepsTheList) {
  Window t;
  ASSERT_TRUE(addLockedCustomer());
  SearchCust& w = t.make();
  w.create();
  w.show();
  w.CustName->setFocus();
  QTest::keyClicks(w.CustName, "optiker ");  // trimmed, without regard to letter case
  ::orv::test::processEvents();
  EXPECT_EQ(names(w), (std::vector<std::string>{"(Locked) OPTIKER CARL"}));
  w.CustName->setData("Ann");  // inside a name, as on the SQL road
  w.selectCust('n', w.CustName);
  EXPECT_EQ(names(w), (std::vector<std::string>{"Optik Ann"}));
  w.CustName->setData("Zeiss");
  w.selectCust('n', w.CustName);
  EXPECT_EQ(w.aCust, (TextRows{{"", "", ""}}));
  EXPECT_FALSE(w.chooseCust());  // the empty row chooses nothing
  EXPECT_EQ(t.chosen, "unset");
  w.CustName->setData("");
  w.selectCust('x', w.CustName);
  EXPECT_EQ(w.aCust, (TextRows{{"", "", ""}}));
}

// Without any DATAACCESS key the customers are in the DBF table: the set-up
// and the search both read it.
TEST(SearchCust, WithoutAStorageKeyTheSearchReadsTheDbfTableItWasSetUpFor) {
  Window t;
  pub().oLensIni->SetString("MEROVANT", "DATAACCESS", "");
  ASSERT_TRUE(addLockedCustomer());
  SearchCust& w = t.make();
  w.create();
  EXPECT_FALSE(w.lSql);
  w.CustName->setData("optiker");
  w.selectCust('n', w.CustName);
  EXPECT_EQ(names(w), (std::vector<std::string>{"(Locked) OPTIKER CARL"}));
}

// Another program empties the name index to rebuild it and leaves it so:
// the search says so and shows no part of the customers as all of them.
TEST(SearchCust, ASearchItsIndexCutShortSaysSoAndListsNoOne) {
  Window t;
  SearchCust& w = t.make();
  w.create();
  ASSERT_EQ(w.aCust.size(), 3u);
  std::filesystem::resize_file(t.env.env.fixture.dir.path() / "SALES" / "SALES_CUSTNAME.NTX", 0);
  orv::test::MessageRecorder boxes;
  w.CustName->setData("optik");
  w.selectCust('k', w.CustName);
  EXPECT_EQ(w.aCust, (TextRows{{"", "", ""}}));
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find("SALES_CUSTOMER.DBF"), std::string::npos) << boxes->texts()[0];
}

TEST(SearchCust, FillBrowserOffOpensWithOneEmptyRow) {
  Window t("[CUSTOMER]\r\nFILLBROWSER=NO\r\n");
  SearchCust& w = t.make();
  w.create();
  EXPECT_EQ(w.aCust, (TextRows{{"", "", ""}}));
}

TEST(SearchCust, SortingByHeadingAndChoosing) {
  Window t;
  SearchCust& w = t.make();
  w.create();
  w.setSort(3);  // city
  EXPECT_EQ(names(w), (std::vector<std::string>{"Optik Ann", "(Inactive) Optik Bob", "Quote Ltd"}));
  w.setSort(3);  // the same heading again: descending
  EXPECT_EQ(w.cSort, "D");
  EXPECT_EQ(names(w), (std::vector<std::string>{"Quote Ltd", "(Inactive) Optik Bob", "Optik Ann"}));
  w.oBrow->nPointer = 3;
  EXPECT_TRUE(w.chooseCust());
  EXPECT_EQ(t.chosen, "       123");
}

TEST(SearchCust, MeasurementModeSortsAndAnswersTheIdentifierOfTheRow) {
  Window t;
  SearchCust& w = t.make("KESTIVO");
  w.aCust = {{"a", "x", "1", "2026-01-02"}, {"b", "y", "2", "2026-03-04"}, {"c", "z", "3", "2026-02-03"}};
  w.aSort = {{Value("a"), Value("x"), Value("1"), Value("2026-01-02")},
             {Value("b"), Value("y"), Value("2"), Value("2026-03-04")},
             {Value("c"), Value("z"), Value("3"), Value("2026-02-03")}};
  w.aID = {Value(11.0), Value(22.0), Value(33.0)};
  w.create();
  EXPECT_TRUE(w.CustName->isHidden());
  EXPECT_TRUE(w.CustNo->isHidden());
  EXPECT_EQ(w.cSort, "D");  // opened by column 4, descending
  EXPECT_EQ(w.aCust[0][0], "b");
  w.selectCust('q', w.CustName, true);  // the search fields do not act
  EXPECT_EQ(w.aCust.size(), 3u);
  w.setSort(4);
  EXPECT_EQ(w.cSort, "A");
  EXPECT_EQ(w.aCust[0][0], "a");
  w.oBrow->nPointer = 3;
  w.chooseMeasure();
  EXPECT_EQ(w.nID.number(), 22);
}

TEST(SearchCust, OneRowListKeepsTheDirectionForTheNextClick) {
  Window t;
  SearchCust& w = t.make("FEROLANE");
  w.aCust = {{"a", "x", "1", "d"}};
  w.aSort = {{Value("a"), Value("x"), Value("1"), Value("d")}};
  w.aID = {Value(1.0)};
  w.create();
  w.setSort(2);
  EXPECT_EQ(w.nSort, 2);
  EXPECT_EQ(w.cSort, "A");
  w.setSort(2);
  EXPECT_EQ(w.cSort, "D");
}

TEST(SearchCust, SqlFiltersAndSearchValuesAreBound) {
  Window t("[SEARCHCUSTOMER]\r\nADRESSONLY=YES\r\nBRANCH=YES\r\n[ORDER]\r\nBRANCH_ORDERENTRY=B'1\r\n");
  t.env.env.fixture.dir.write(
      "MEROVANT.INI", t.env.env.fixture.dir.read("MEROVANT.INI") + "[CONFIGURATION]\r\nDATAACCESS=SQL\r\n");
  t.env.env.fixture.dir.write("TABLE.INI", "[SALES_CUSTOMER]\r\nBRANCH=YES\r\n");
  pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  // DBASE in [MEROVANT] keeps the DBF table; the statement is built on the SQL road only.
  t.env.env.fixture.dir.write(
      "MEROVANT.INI",
      "[MEROVANT]\r\nDATAACCESS=SQL\r\n[SEARCHCUSTOMER]\r\nADRESSONLY=YES\r\nBRANCH=YES\r\n"
      "[ORDER]\r\nBRANCH_ORDERENTRY=B'1\r\n[CUSTOMER]\r\nFILLBROWSER=NO\r\n");
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  SearchCust& w = t.make();
  w.create();
  EXPECT_TRUE(w.lSql);
  w.CustNo->setData("1'2%\\");
  w.selectCust('1', w.CustNo);
  EXPECT_EQ(
      w.cLastStmt,
      "SELECT custnumb, name1, city, custType FROM sales_customer WHERE 1 = 1 AND (adressonly <> 'X' OR "
      "adressonly IS NULL) AND Branch = ? AND LTRIM(custnumb) LIKE ? ORDER BY custnumb");
  EXPECT_EQ(w.aLastValues, (std::vector<std::string>{"B'1", "%1'2%\\%"}));
  EXPECT_EQ(w.aCust, (TextRows{{"", "", ""}}));  // no server: the read answers nothing
}

// ORV_SEARCH_CUSTOMER_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb.
TEST(SearchCust, Picture) {
  Window t;
  SearchCust& w = t.make();
  w.create();
  w.show();
  ASSERT_TRUE(::orv::test::showActive(&w));
  if (const char* out = std::getenv("ORV_SEARCH_CUSTOMER_PNG")) {
    EXPECT_TRUE(w.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::customer

namespace orv::windows::customer {
namespace {

// The consulting interface's road: by name, the rows sorted in place and the
// identifier of the chosen row back by reference.
TEST(SearchCust, ByNameForAMeasuringDevice) {
  Window t;
  platform::FunctionRegistry registry;
  registerSearchCustFunctions(registry);
  // Runs inside the window's loop: the first row shown is chosen.
  ui::queue(qApp, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = qobject_cast<SearchCust*>(w)) {
        s->oBrow->nPointer = 1;
        s->chooseMeasure();
      }
  });
  const auto row = [](const char* a, const char* d) {
    return Value(
        std::make_shared<platform::Array>(platform::Array{Value(a), Value("x"), Value("1"), Value(d)}));
  };
  const Value rows(
      std::make_shared<platform::Array>(platform::Array{row("a", "1"), row("b", "3"), row("c", "2")}));
  const Value sortRows(
      std::make_shared<platform::Array>(platform::Array{row("a", "1"), row("b", "3"), row("c", "2")}));
  const Value ids(std::make_shared<platform::Array>(platform::Array{Value(11.0), Value(22.0), Value(33.0)}));
  ::orv::test::runNamedCalls(registry, {{"SearchCustomer",
                                         {"LUDVANE", rows, ids, ::orv::test::byRef(Value(0.0)), sortRows},
                                         "22 {22,33,11}",
                                         [](const Value&, const std::vector<Value>& a) {
                                           return ::orv::test::shown(a[3]) + " " + ::orv::test::shown(a[2]);
                                         }}});
}

}  // namespace
}  // namespace orv::windows::customer
