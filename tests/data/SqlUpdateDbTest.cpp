// The table object against the MariaDB test server: discovery, writing,
// reading and running numbers.
#include <gtest/gtest.h>

#include "data/SQL_Update.h"
#include "platform/ClassRegistry.h"
#include "support/TestDatabase.h"

namespace orv {
namespace {

using test::DbTest;

// Each test starts with a new, empty Order_Status. Its key has two columns, so a keyed call gives
// both values in key order, such as A1 then R.
class SqlUpdateDb : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or fatal failure in the base SetUp ends only that function, so it has to be checked
    // here before db_ is used.
    if (IsSkipped() || HasFatalFailure()) return;
    // Mixed case as the program writes it; the server keeps names in lower case.
    ASSERT_TRUE(db_->exec("CREATE TABLE Order_Status (OrdNumb VARCHAR(10) NOT NULL, RL CHAR(1) NOT NULL, "
                          "Status VARCHAR(10) NOT NULL DEFAULT '', Qty INT NULL, Price DECIMAL(10,2) NOT NULL "
                          "DEFAULT 0, Made DATE NULL, Tm TIME NULL, Note VARCHAR(200) NULL, "
                          "PRIMARY KEY (OrdNumb, RL))"));
  }

  static std::vector<std::string> names(const SQL_Update& t) {
    std::vector<std::string> out;
    for (const SqlColumn& c : t.aStruc) out.push_back(c.name);
    return out;
  }

  // The member names differ in case from the columns on purpose. Columns not named here stay
  // unset, so Price, which may not be NULL, relies on its default of 0.
  RecordPtr row(SQL_Update& t, const char* ord, const char* rl, const char* status) {
    RecordPtr r = t.Record();
    r->set("ordnumb", ord);
    r->set("RL", rl);
    r->set("STATUS", status);
    return r;
  }
};

TEST_F(SqlUpdateDb, DiscoversColumnsAndKeyWhateverTheCaseOfTheName) {
  auto conn = connect();
  for (const char* info : {"", "SYSTEMTABLE"}) {
    SCOPED_TRACE(info);
    // Set before the table object is built, since the columns are read as soon as the constructor
    // returns. Both settings must give the same description.
    settings_->set("SQL", "INFO", info);
    for (const char* name : {"Order_Status", "ORDER_STATUS"}) {
      SCOPED_TRACE(name);
      SQL_Update t(name, conn);
      ASSERT_EQ(t.aStruc.size(), 8u);
      EXPECT_EQ(names(t), (std::vector<std::string>{"OrdNumb", "RL", "Status", "Qty", "Price", "Made", "Tm", "Note"}));
      EXPECT_EQ(t.aPrimKey, (std::vector<std::string>{"OrdNumb", "RL"}));
      EXPECT_EQ(lower(t.aStruc[0].type), "varchar");
      EXPECT_EQ(t.aStruc[0].size, SqlValue(10));
      EXPECT_EQ(lower(t.aStruc[4].type), "decimal");
      // For DECIMAL(10,2) the size is the total number of digits, 10, with the 2 decimals reported
      // apart.
      EXPECT_EQ(t.aStruc[4].size, SqlValue(10));
      EXPECT_EQ(t.aStruc[4].decimals, SqlValue(2));
      EXPECT_EQ(t.aStruc[0].nullable, SqlValue("NO"));
      EXPECT_EQ(t.aStruc[7].nullable, SqlValue("YES"));
      EXPECT_EQ(t.nError, 0);
    }
  }
}

TEST_F(SqlUpdateDb, InsertUpdateDeleteAndRead) {
  auto conn = connect();
  SQL_Update t("Order_Status", conn);
  RecordPtr r = row(t, "A1", "R", "20");
  r->set("Qty", 3);
  // A quote and a backslash both have a meaning inside an SQL text, so they come back unchanged
  // only if the write escapes them.
  r->set("Note", "O'Neil \\");
  r->set("Tm", "12.30");
  ASSERT_TRUE(t.insert(r)) << t.cError;
  // The insert rewrites the caller's own record: r was not read again, yet 12.30 has become 12:30.
  EXPECT_EQ(r->get("Tm").text(), "12:30");
  ASSERT_TRUE(t.insert(row(t, "A1", "L", "10")));

  RecordPtr back = t.fetchRecord(SqlWhere::keys({"A1", "R"}));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get("Note").text(), "O'Neil \\");
  EXPECT_EQ(back->get("Qty").number(), 3);
  EXPECT_EQ(back->get("status").text(), "20");

  // An update that sets the values the row already holds still finds it.
  RecordPtr same = t.Record();
  same->set("Status", "20");
  EXPECT_TRUE(t.update(same, SqlWhere::keys({"A1", "R"})));
  EXPECT_EQ(t.nError, 0);
  // No matching row still returns true; only nError of -1 tells it from a written one.
  EXPECT_TRUE(t.update(same, SqlWhere::keys({"A9", "R"})));
  EXPECT_EQ(t.nError, -1);
  EXPECT_EQ(t.cError, "No record found");

  // A1 with R is already stored, so the key refuses this row and the count below stays at two.
  EXPECT_FALSE(t.insert(row(t, "A1", "R", "30")));
  EXPECT_EQ(t.nError, -2);

  EXPECT_TRUE(t.checkExistence(SqlWhere::pairs({{"Status", "10"}})));
  EXPECT_FALSE(t.checkExistence(SqlWhere::pairs({{"Status", "99"}})));
  EXPECT_EQ(t.fetchArray().size(), 2u);
  EXPECT_EQ(t.fetchArray({}, 1).size(), 1u);

  EXPECT_TRUE(t.Delete(SqlWhere::keys({"A1", "L"})));
  EXPECT_EQ(t.fetchArray().size(), 1u);
}

}  // namespace
}  // namespace orv
