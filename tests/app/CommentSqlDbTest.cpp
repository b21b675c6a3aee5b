// The internal remark of an order in the SQL order tables, on the test server.
#include <gtest/gtest.h>

#include "app/menu/EditComment.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/sql/OrderDbTest.h"
#include "support/RecordingMessageSink.h"

namespace orv::test {
namespace {

// Stores an order in the SQL tables, saves a new internal remark through saveInternalRemark and
// loads the order afresh to see what reached the database. SetUp adds two tables to those of the
// base fixture and switches data access to SQL. The recorder catches message boxes, so both
// silence and a reported failure can be checked.
class CommentSql : public OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so without this
    // test the code below would go on without a usable database.
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* ddl :
         {"CREATE TABLE IF NOT EXISTS sales_customer (custnumb varchar(20), custtype varchar(5), maingroup "
          "varchar(10), subgroup varchar(10), country varchar(5), language varchar(5), ediactive char(1), "
          "name1 "
          "varchar(40), street varchar(40), zipCode varchar(10), city varchar(40), phone varchar(20), name2 "
          "varchar(40), contact1 varchar(40), contact2 varchar(40), Fax varchar(20), email varchar(60), "
          "region "
          "varchar(10))",
          "CREATE TABLE IF NOT EXISTS system_error (errnumber int, errtext varchar(100))"})
      ASSERT_TRUE(db_->exec(ddl)) << db_->diag().message;
    lens().SetString("MEROVANT", "DATAACCESS", "SQL");
  }
  std::shared_ptr<Order_Header> load(const std::string& number) {
    auto o = Order_Header::create();
    o->clear();
    o->setSQL();
    return o->read_SQL_Order(Value(number)) == 0 ? o : nullptr;
  }
  MessageRecorder boxes;
};

TEST_F(CommentSql, OnlyTheInternalRemarkOfTheStoredOrderChanges) {
  auto o = storedOrder("B");
  // The number is emptied before the write, and the one the order carries afterwards is used to
  // load it.
  o->cOrdNumb.clear();
  o->setSQL();
  ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
  // This unsaved change must not travel along with the remark: the reloaded reference is still Ref
  // O'Neil.
  o->cReference = "changed in memory only";
  EXPECT_TRUE(app::saveInternalRemark(*o, "new internal\r\nsecond line"));
  auto back = load(o->cOrdNumb);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->cRemarkInt, "new internal\r\nsecond line");
  EXPECT_EQ(back->cRemark, "visible");
  EXPECT_EQ(back->cRemarkKey, "K1");
  EXPECT_EQ(platform::allTrim(back->cReference), "Ref O'Neil");
  EXPECT_TRUE(boxes->boxes().empty());

  // For a number that is not stored, the save answers false and shows exactly one box naming that
  // number.
  auto missing = Order_Header::create();
  missing->clear();
  missing->cOrdNumb = "99999999";
  missing->setSQL();
  EXPECT_FALSE(app::saveInternalRemark(*missing, "x"));
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find("99999999"), std::string::npos);
}

}  // namespace
}  // namespace orv::test
