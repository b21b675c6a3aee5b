#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalogue/zu6/Zu6SqlFill.h"
#include "platform/Pub.h"
#include "support/RecordingStatusWindow.h"
#include "support/TestDatabase.h"

using namespace orv;
using orv::data::RecordRow;
using orv::data::RecordValue;
using namespace orv::catalogue;
using namespace orv::catalogue::zu6;
using ::testing::ElementsAre;

namespace {

// A small table keyed by the supplier and two fields; the middle field of the
// list has no column, so stored columns and row positions differ.
class Zu6SqlFill : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(
        db_->exec("CREATE TABLE zu6_t (suppcode CHAR(3) NOT NULL, code CHAR(6) NOT NULL, "
                  "descr CHAR(20), variant CHAR(3) NOT NULL, PRIMARY KEY (suppcode, code, variant))"));
    pub().oSQLConnection = connect();
  }
  void TearDown() override {
    if (pub().oSQLConnection) pub().oSQLConnection->destroy();
    pub().oSQLConnection.reset();
    DbTest::TearDown();
  }
  void seed(const std::string& values) { ASSERT_TRUE(db_->exec("INSERT INTO zu6_t VALUES " + values)); }
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (const RecordRow& r :
         db_->query("SELECT suppcode, code, descr, variant FROM zu6_t ORDER BY suppcode, code, variant")) {
      std::string s;
      for (const RecordValue& v : r) s += (v.isNil() ? std::string("NULL") : v.text()) + "|";
      out.push_back(s);
    }
    return out;
  }
  const Zu6Fields fields{{"CODE", 'C', 6, "code"},
                         {"SKIP", 'C', 2, ""},
                         {"DESCR", 'C', 20, "descr"},
                         {"VARIANT", 'C', 3, "variant"}};
  const std::vector<int> keys{1, 4};
  test::RecordingStatusWindow status;
};

TEST_F(Zu6SqlFill, ReplaceDeletesTheSuppliersRowsAndInsertsTheStoredFieldsBound) {
  seed("('AB','OLD','x','1'), ('ZZ','OLD','other supplier','1')");
  // A quote and a backslash reach the server as values, not as SQL.
  EXPECT_TRUE(
      FILLSQLFROMARRAY("zu6_t", {{"L1", "--", "it's \\ ok", "A"}, {"L2", "--", "two ", "B"}}, fields, "AB"));
  EXPECT_THAT(rows(), ElementsAre("AB|L1|it's \\ ok|A|", "AB|L2|two|B|", "ZZ|OLD|other supplier|1|"));

  EXPECT_TRUE(FILLSQLFROMARRAY("zu6_t", {}, fields, "AB"));
  EXPECT_THAT(rows(), ElementsAre("ZZ|OLD|other supplier|1|"));
}

TEST_F(Zu6SqlFill, MergeUpdatesEveryRowOfALongList) {
  seed("('AB','C00070','stored','1')");
  Zu6Rows list;
  for (int i = 0; i < 120; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "C%05d", i);
    list.push_back({code, "--", "new " + std::to_string(i), "1"});
  }
  EXPECT_TRUE(FILLSQLINCREMENTAL("zu6_t", list, fields, "AB", keys, &status));
  const std::vector<std::string> got = rows();
  ASSERT_EQ(got.size(), 120u);
  EXPECT_EQ(got[70], "AB|C00070|new 70|1|");
  EXPECT_EQ(got[119], "AB|C00119|new 119|1|");
  EXPECT_EQ(status.texts[70], "Update record: zu6_t AB C00070 1 ");
  EXPECT_EQ(status.texts[119], "Insert record: zu6_t AB C00119 1 ");
}

TEST_F(Zu6SqlFill, MergeDeletePassComparesTrimmedNewValuesWithStoredOnes) {
  struct Case {
    const char* name;
    bool deletePass;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // Fixed-width values end in blanks: "K1    " finds and keeps K1/1.
      // K1/2 shares only its first key with a new row; the stored " K3"
      // keeps its leading blank, so the new "K3" does not match it; K4 is
      // in no new row.
      {"delete pass on", true, {"AB|K1|new|1|", "AB|K3|three|1|", "ZZ|K4|other|1|"}},
      {"delete pass off",
       false,
       {"AB| K3|blank|1|", "AB|K1|new|1|", "AB|K1|stale|2|", "AB|K3|three|1|", "AB|K4|gone|1|",
        "ZZ|K4|other|1|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(db_->exec("DELETE FROM zu6_t"));
    seed(
        "('AB','K1','old','1'), ('AB','K1','stale','2'), ('AB',' K3','blank','1'), ('AB','K4','gone','1'), "
        "('ZZ','K4','other','1')");
    EXPECT_TRUE(FILLSQLINCREMENTAL("zu6_t", {{"K1    ", "--", "new", "1  "}, {"K3", "--", "three", "1"}},
                                   fields, "AB", keys, &status, c.deletePass));
    EXPECT_EQ(rows(), c.expected);
  }
}

TEST_F(Zu6SqlFill, MergeOfAnEmptyListDeletesTheSuppliersRowsEvenWithoutDeletePass) {
  seed("('AB','K1','old','1'), ('ZZ','K1','other','1')");
  EXPECT_TRUE(FILLSQLINCREMENTAL("zu6_t", {}, fields, "AB", keys, &status, false));
  EXPECT_THAT(rows(), ElementsAre("ZZ|K1|other|1|"));
}

}  // namespace
