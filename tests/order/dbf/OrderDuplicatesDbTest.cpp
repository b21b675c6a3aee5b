// The duplicate-order search gives the same answers on both storages: one
// table of cases against an order stored through each of them.
#include <gtest/gtest.h>

#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/dbf/OrderStoragesFixture.h"
#include "platform/Clock.h"
#include "platform/Pub.h"

namespace orv::test {
namespace {

TYPED_TEST_SUITE(OrderStorages, Storages);

TYPED_TEST(OrderStorages, ADuplicateIsFoundAlikeOnBothStorages) {
  auto stored = storedOrder("B", "301");
  stored->cReference = "R1";
  stored->dStatDate = platform::Date::fromYmd(2026, 12, 15);
  (*stored->oSideR->aCode)[0] = Value::newArray({"SV15", "01", ""});
  (*stored->oSideR->aCode)[1] = Value::newArray({"AR0001", "03", ""});
  (*stored->oSideL->aCode)[0] = Value::newArray({"SV16AS", "01", ""});
  ASSERT_TRUE(TypeParam::save(*stored)) << stored->cError << " " << stored->nError;
  const std::string own = stored->cOrdNumb;
  ASSERT_FALSE(platform::allTrim(own).empty());
  const platform::ScopedClock clock(platform::Date::fromYmd(2026, 12, 17), 10, 0);
  struct Case {
    const char* name;
    const char* days;
    const char* customer;
    const char* reference;
    bool rightOrdered;
    const char* lens;    // of the side searched
    const char* number;  // "own" for the stored order's number
    bool found;
  };
  const Case cases[] = {
      {"the same lens two days back", "2", "4711", "R1", true, "SV15", "", true},
      {"older than the window", "1", "4711", "R1", true, "SV15", "", false},
      {"another customer", "2", "4712", "R1", true, "SV15", "", false},
      {"another reference", "2", "4711", "R2", true, "SV15", "", false},
      {"an option code is no lens", "2", "4711", "R1", true, "AR0001", "", false},
      {"left lens when the right side is not ordered", "2", "4711", "R1", false, "SV16AS", "", true},
      {"the right lens on the left side", "2", "4711", "R1", false, "SV15", "", false},
      {"the stored order checked again", "2", "4711", "R1", true, "SV15", "own", false},
      {"another stored order", "2", "4711", "R1", true, "SV15", "999", true},
      {"trailing blanks do not count", "2", "4711", "R1   ", true, "SV15  ", "", true},
      {"the reference in other letter case", "2", "4711", "r1", true, "SV15", "", false},
      {"the lens code in other letter case", "2", "4711", "R1", true, "sv15", "", false},
  };
  const bool dbf = TypeParam::storage().mode() == config::StorageMode::Dbf;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    this->lens().SetString("CHECKDUPLICATEORDER", "DAYS", c.days);
    auto o = Order_Header::create();
    o->init();
    o->clear();
    o->cOrdNumb = std::string(c.number) == "own" ? own : platform::padL(c.number, 10);
    o->cCustNumb = c.customer;
    o->cReference = c.reference;
    o->oSideR->lOrder = c.rightOrdered;
    o->oSideL->lOrder = true;
    Order_Side& searched = c.rightOrdered ? *o->oSideR : *o->oSideL;
    (*searched.aCode)[0] = Value::newArray({Value(c.lens), Value("01"), Value("")});
    EXPECT_EQ(dbf ? o->checkDoubleOrder_DBF() : o->checkDoubleOrder(pub().oSQLConnection), c.found);
  }
}

}  // namespace
}  // namespace orv::test
