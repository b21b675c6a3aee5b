// The frame catalogue of the sales tables on the test server: the whole
// catalogue and a failed read, the paged list with its category and
// supplier choices, and the frame search, where a typed wildcard matches
// only itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SalesTables.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "shape/records/FrameListSql.h"
#include "tables/TablesDbTest.h"

namespace orv::test {
namespace {

using shape::records::FrameCatalogue;
using shape::records::FrameListSql;

// Takes the second column, which holds the model code. A row too short for it gives "?", so the
// comparison fails with a readable text instead of reading past the end.
std::vector<std::string> models(const FrameCatalogue& cat) {
  std::vector<std::string> out;
  for (const auto& row : cat.rows) out.push_back(row.size() > 1 ? row[1].text() : "?");
  return out;
}

class SqlFrameList : public TablesDbTest {
 protected:
  // A skip or fatal failure in the base SetUp ends that function alone, so it has to be asked for
  // here before tables are touched. SetUp runs before each test, so one test may drop a table
  // without harming the next.
  void SetUp() override {
    TablesDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    makeSalesTables({"sales_frame", "sales_item", "sales_properties"});
    // The texts are chosen as near misses: taken as a wildcard, "50%" would also match "500 off".
    // FSupplier differs between the frames while SuppCode is the same in all three, so a list
    // built from the wrong column shows.
    const SalesFields frames[] = {
        {{"FrameNo", "F1"},
         {"FSupplier", "BBB"},
         {"FReference", "Ref 1"},
         {"ModelCode", "Zeta"},
         {"ModelText", "50% off"},
         {"FrameCat", "Sun"},
         {"SuppCode", "LUM"}},
        {{"FrameNo", "F2"},
         {"FSupplier", "AAA"},
         {"FReference", "Ref 2"},
         {"ModelCode", "Alpha"},
         {"ModelText", "500 off"},
         {"FrameCat", "Optic"},
         {"SuppCode", "LUM"}},
        {{"FrameNo", "F3"},
         {"FSupplier", "AAA"},
         {"FReference", "Ref 3"},
         {"ModelCode", "Beta"},
         {"ModelText", "x_y"},
         {"FrameCat", "Sun"},
         {"SuppCode", "LUM"}},
    };
    for (const SalesFields& f : frames) insertSalesRow("sales_frame", f);
    // "I_1" and "IX1" differ just where an unescaped "_" would match any character.
    insertSalesRow("sales_item", {{"ItemNumb", "I_1"}, {"FrameNumb", "F1"}, {"Descr", "Item one"}});
    insertSalesRow("sales_item", {{"ItemNumb", "IX1"}, {"FrameNumb", "F2"}, {"Descr", "Item two"}});
  }
};

TEST_F(SqlFrameList, WholeCatalogueAndAFailedRead) {
  if (IsSkipped()) return;
  // Only AAA is given a name, so the supplier list has to show "Alpha Ltd" for it and fall back to
  // the bare code for BBB.
  const auto read = shape::records::readSqlCatalogue(false, false, {{"AAA", "Alpha Ltd"}}, "<all>");
  ASSERT_TRUE(read.ok) << read.what << " " << read.errorText;
  EXPECT_EQ(read.catalogue.size(), 3u);
  ASSERT_EQ(read.catalogue.suppliers.size(), 3u);  // the all-suppliers entry and the two suppliers
  EXPECT_EQ(read.catalogue.suppliers[1].array()->at(1).text(), "Alpha Ltd");
  EXPECT_EQ(read.catalogue.suppliers[2].array()->at(1).text(), "BBB");

  // A table that cannot be read is no empty catalogue.
  ASSERT_TRUE(db_->exec("DROP TABLE sales_item"));
  // Asking for items needs the dropped table. The failure must come back as ok false with the name
  // of the read and a positive error number, as zero rows alone would look like an empty
  // catalogue.
  const auto items = shape::records::readSqlCatalogue(true, false, {}, "<all>");
  EXPECT_FALSE(items.ok);
  EXPECT_EQ(items.what, "frame items");
  EXPECT_GT(items.error, 0);
  EXPECT_EQ(items.catalogue.size(), 0u);
}

TEST_F(SqlFrameList, PagedListWithItsChoices) {
  if (IsSkipped()) return;
  // One list object serves the whole test: it remembers the current page, which the steps below
  // depend on.
  FrameListSql list;
  EXPECT_EQ(list.categories(),
            (std::vector<std::pair<std::string, std::string>>{{"Optic", "Optic"}, {"Sun", "Sun"}}));
  EXPECT_EQ(list.supplierCodes(), (std::vector<std::string>{"AAA", "BBB"}));

  shape::records::FrameQuery q;
  // With these five switched on the statement finds all three frames, which the row counts below
  // rely on.
  q.cell = q.metal = q.titan = q.optyl = q.rimless = true;
  const auto statement = shape::records::frameStatement(q);
  // The sort clause is kept apart from the select and has to be appended before paging; the
  // parameters are handed over separately.
  const std::string text = statement.select.text() + statement.sort;
  struct Step {
    const char* action;
    std::size_t rows;
    long page;
  };
  // Three rows at two to a page make two pages, the last with one row. The order of the steps
  // matters, since NXT and PRV move from the page the step before left.
  const Step steps[] = {{"INIT", 2, 1}, {"NXT", 1, 2}, {"PRV", 2, 1}, {"LST", 1, 2}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.action);
    const FrameCatalogue page = list.page(text, statement.select.params(), s.action, 2, false, {});
    EXPECT_LE(list.nError, 0) << list.cErrorText;
    EXPECT_EQ(page.size(), s.rows);
    EXPECT_EQ(page.keys.size(), page.size()) << "the lists stay parallel";
    EXPECT_EQ(list.nNaviCurrPage, s.page);
    // Counts the whole result, not the page, so it stays 3 on the page that holds one row.
    EXPECT_EQ(list.nNaviRowCount, 3);
  }
  q.supplier = "BBB";
  const auto bySupplier = shape::records::frameStatement(q);
  // The list was left on page 2; INIT starts again at page 1, where the single BBB frame is.
  const FrameCatalogue one =
      list.page(bySupplier.select.text() + bySupplier.sort, bySupplier.select.params(), "INIT", 2, false, {});
  EXPECT_EQ(models(one), (std::vector<std::string>{"Zeta"}));
}

TEST_F(SqlFrameList, SearchFindsTheTypedTextOnly) {
  if (IsSkipped()) return;
  struct Case {
    const char* typed;
    bool items;
    std::vector<std::string> first;  // the first column of the rows found
  };
  const Case cases[] = {
      {"50%", false, {"F1"}},  // "%" is no wildcard
      {"50", false, {"F1", "F2"}},
      {"x_y", false, {"F3"}},
      {"Ref", false, {"F1", "F2", "F3"}},  // by reference
      {" f2 ", false, {"F2"}},             // trimmed, any letter case
      {"I_", true, {"I_1"}},               // "_" is no wildcard
      {"two", true, {"IX1"}},              // by description
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto found = shape::records::searchSalesFrames(c.typed, c.items, 500);
    // Has to hold before the result is dereferenced below. A search that finds nothing would still
    // have a value.
    ASSERT_TRUE(found.has_value());
    std::vector<std::string> first;
    for (const auto& row : *found) first.push_back(row.empty() ? "?" : row.front());
    EXPECT_EQ(first, c.first);
  }
  // Comes last because the searches above need the connection. Without one the search returns no
  // value, which callers can tell from an empty result.
  pub().oSQLConnection->destroy();
  pub().oSQLConnection.reset();
  EXPECT_FALSE(shape::records::searchSalesFrames("F", false, 500).has_value()) << "no connection";
}

}  // namespace
}  // namespace orv::test
