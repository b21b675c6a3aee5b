// The order list reads the header table in number order under its index's
// read lock. An index another program empties to rebuild it and then
// leaves so cuts that walk short: the list says so in the user's words and
// hands back no row as the list (the rows read before are not all).
#include <gtest/gtest.h>

#include "order/OrderStorage.h"
#include "order/dbf/DbfOrderTest.h"
#include "platform/dbf/WorkArea.h"

namespace orv::test {
namespace {

class OrderListWalk : public DbfOrderTest {
 protected:
  void SetUp() override {
    DbfOrderTest::SetUp();
    useShippedLanguage("en");
  }
};

TEST_F(OrderListWalk, AListItsIndexCutShortSaysSo) {
  data::DBF_Table& head = table("ORDHEAD");
  for (int n = 1; n <= 300; ++n) {
    data::RecordPtr r = head.Record();
    ASSERT_TRUE(r);
    r->set("ORDNUMB", std::to_string(100000 + n));
    ASSERT_TRUE(head.insert(r)) << n;
  }
  {
    // Another workstation's change: the list's cached index pages go.
    platform::dbf::OpenOptions o;
    auto other = platform::dbf::WorkArea::open(file("ORDER_HEADER.DBF"), "OTHER", o, nullptr, nullptr);
    ASSERT_TRUE(other && other->openIndex(file("ORDER_HEADER.NTX"), "", "ordnumb"));
    ASSERT_TRUE(other->gotoRecord(3) && other->lockRecord(3) == platform::dbf::DbfStatus::Ok);
    ASSERT_TRUE(other->put("ORDNUMB", platform::Value(std::string("199999"))) && other->commit());
  }
  const order::OrderStorage& storage = order::dbfOrderStorage();
  size_t handed = 0;
  std::string error;
  const bool read = storage.eachListed(
      {"ORDNUMB"}, false,
      [&](const data::RecordRow&, long) {
        if (++handed == 100) std::filesystem::resize_file(file("ORDER_HEADER.NTX"), 0);
      },
      error);
  EXPECT_FALSE(read);
  EXPECT_LT(handed, 300u);
  EXPECT_EQ(error.rfind("The table ORDER\\ORDER_HEADER.DBF could not be read to its end: ", 0), 0u) << error;
  std::vector<order::ListedOrder> rows;
  EXPECT_FALSE(storage.list({"ORDNUMB"}, false, rows, error));
  EXPECT_TRUE(rows.empty());
  EXPECT_NE(error.find("could not be read to its end"), std::string::npos) << error;
}

}  // namespace
}  // namespace orv::test
