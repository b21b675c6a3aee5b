// The duplicate-order search in the DBF order tables.
#include "DbfOrderTest.h"
#include "platform/Clock.h"

namespace orv::test {
namespace {

class DbfOrderDuplicate : public DbfOrderTest {};

TEST_F(DbfOrderDuplicate, SameCustomerReferenceAndLensWithinTheDays) {
  auto stored = storedOrder("B");
  stored->dStatDate = platform::Date::fromYmd(2026, 12, 15);
  ASSERT_TRUE(stored->write_DBF_Order()) << stored->nError;
  const platform::ScopedClock clock(platform::Date::fromYmd(2026, 12, 17), 10, 0);
  struct Case {
    const char* name;
    const char* days;
    const char* customer;
    const char* reference;
    bool rightOrdered;
    const char* lens;  // of the side searched
    bool found;
  };
  const Case cases[] = {
      {"the same order two days back", "2", "4711", "Ref O'Neil", true, "C1R", true},
      {"older than the window", "1", "4711", "Ref O'Neil", true, "C1R", false},
      {"another customer", "2", "4712", "Ref O'Neil", true, "C1R", false},
      {"another reference", "2", "4711", "Ref", true, "C1R", false},
      {"an option code is no lens", "2", "4711", "Ref O'Neil", true, "C2R", false},
      {"left lens when the right side is not ordered", "2", "4711", "Ref O'Neil", false, "C1L", true},
      {"the right lens on the left side", "2", "4711", "Ref O'Neil", false, "C1R", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pubValues->oLensIni->SetString("CHECKDUPLICATEORDER", "DAYS", c.days);
    auto o = fresh();
    o->init();
    o->clear();
    o->cCustNumb = c.customer;
    o->cReference = c.reference;
    o->oSideR->lOrder = c.rightOrdered;
    o->oSideL->lOrder = true;
    Order_Side& searched = c.rightOrdered ? *o->oSideR : *o->oSideL;
    (*searched.aCode)[0] = Value::newArray({Value(c.lens), Value("01"), Value("")});
    EXPECT_EQ(o->checkDoubleOrder_DBF(), c.found);
  }
}

}  // namespace
}  // namespace orv::test
