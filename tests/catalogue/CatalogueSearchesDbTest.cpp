// The lens page's lookups of the sales catalogue on the test server: the
// lens-code type-ahead, where supplier and typed text go in bound and a
// typed wildcard matches only itself, and the standard private-label list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/CatalogueSearches.h"
#include "data/sql/SQL_Select.h"
#include "platform/Pub.h"
#include "tables/TablesDbTest.h"

namespace orv::test {
namespace {

// Fills sales_lenstype with rows that differ in just the points a search could get wrong. codes()
// then turns a prepared search into short strings, so a case can list its expected rows as text.
class CatalogueSearchesDb : public TablesDbTest {
 protected:
  // A skip or a fatal failure in the base SetUp only returns from that function, so it has to be
  // asked for here before the database is used.
  void SetUp() override {
    TablesDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createSchema();
    // "SV15" would also match "SV1%", and "PX1" would match "P_", if the typed signs worked as
    // wildcards. "SV150" is inactive, and the supplier with a quote shows that its value arrives
    // unchanged.
    ASSERT_TRUE(
        db_->exec("INSERT INTO sales_lenstype (suppcode, lenscode, descr, active) VALUES "
                  "('LUM', 'SV15', 'Single', '1'), ('LUM', 'SV1%', 'Percent', '1'), "
                  "('LUM', 'SV150', 'Old', '0'), ('LUM', 'P_1', 'Prog', '1'), ('LUM', 'PX1', 'Other', '1'), "
                  "('L''M', 'SV15', 'Quoted supplier', '1')"))
        << db_->diag().message;
  }
  // Runs the statement with its values bound separately, and gives each row as its first and last
  // column joined by a slash, such as "SV15/Single". A row without columns becomes "?", so it
  // can't pass for a match.
  static std::vector<std::string> codes(const catalogue::CatalogueSearch& s) {
    data::SQL_Select select;
    const std::vector<data::RecordValue> values(s.values.begin(), s.values.end());
    std::vector<std::string> out;
    for (const data::RecordRow& row : select.fetchArray(s.statement, 0, false, false, values))
      out.push_back(row.empty() ? "?" : row.front().text() + "/" + row.back().text());
    EXPECT_LE(select.nError, 0) << select.cErrorText;  // -1: no row
    return out;
  }
};

TEST_F(CatalogueSearchesDb, LensCodeTypeAheadFindsTheTypedBeginningOnly) {
  struct Case {
    const char* supplier;
    const char* typed;
    bool active;
    std::vector<std::string> found;
  };
  // The rows are compared as a whole list, so an extra row or another order fails the case as
  // well.
  const Case cases[] = {
      {"LUM", "SV15", true, {"SV15/Single"}},
      {"LUM", "SV15", false, {"SV15/Single", "SV150/Old"}},
      {"LUM", "SV1%", true, {"SV1%/Percent"}},  // "%" is no wildcard
      {"LUM", "P_", true, {"P_1/Prog"}},        // nor "_"
      {"L'M", "SV", true, {"SV15/Quoted supplier"}},
      {"XXX", "SV", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.supplier) + " " + c.typed);
    EXPECT_EQ(codes(catalogue::lensCodeSearch(c.supplier, c.typed, c.active)), c.found);
  }
}

// Two of the five rows qualify, P9 and P5. P1 has status I, P0 has type C and A1 is of list type
// PRC. P5 is inserted last, so the answer must come from the list number and not from the order of
// insertion.
TEST_F(CatalogueSearchesDb, StandardPrivateLabelListIsTheFirstActiveOne) {
  EXPECT_EQ(catalogue::standardPrivateLabelList(), "") << "none yet";
  ASSERT_TRUE(
      db_->exec("INSERT INTO sales_list (ListNumb, Type1, ListType, Status) VALUES "
                "('P9', 'S', 'PRD', 'A'), ('P1', 'S', 'PRD', 'I'), ('P0', 'C', 'PRD', 'A'), "
                "('A1', 'S', 'PRC', 'A'), ('P5', 'S', 'PRD', 'A')"))
      << db_->diag().message;
  EXPECT_EQ(catalogue::standardPrivateLabelList(), "P5");
  // Has to stay the last step, since the shared connection is gone afterwards. The lookup must
  // then answer with an empty text, as it does for an empty table.
  pub().oSQLConnection->destroy();
  pub().oSQLConnection.reset();
  EXPECT_EQ(catalogue::standardPrivateLabelList(), "") << "no connection";
}

}  // namespace
}  // namespace orv::test
