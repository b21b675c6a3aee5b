// The edit lock of a stored order and the checks before a change.
#include <array>
#include <thread>

#include "order/Order_Header.h"
#include "order/sql/OrderDbTest.h"
#include "order/sql/OrderSample.h"
#include "platform/Clock.h"

namespace orv::order {
using data::RecordRows;

namespace {

using platform::Value;

// Each test starts from one stored order with flag R, whose number SetUp keeps for the
// workstations.
class OrderLock : public test::OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that call, so without this check
    // the code below would run without its database.
    if (IsSkipped() || HasFatalFailure()) return;
    auto o = test::sampleOrder();
    o->setSQL();
    o->cProcFlag = "R";
    ASSERT_EQ(o->write_SQL_Order(), 0) << o->cError;
    number = o->cOrdNumb;
  }
  // Each workstation has a connection of its own, so two of them compete in the database and not
  // inside one session. The order is not loaded: it carries just the number and the user.
  std::shared_ptr<Order_Header> workstation(const std::string& user) {
    auto o = Order_Header::create();
    o->clear();
    o->setSQL(connect());
    o->cOrdNumb = number;
    o->cUser = user;
    return o;
  }
  // There is no WHERE, so this relies on the table holding the fixture's single order.
  std::string column(const std::string& c) {
    RecordRows rows = db_->query("SELECT " + c + " FROM order_header");
    return rows.empty() ? "<none>" : rows[0][0].text();
  }
  std::string number;
  // The fixed clock lets the stamps be compared as literals: this moment reads 2026121809:30:05,
  // date and time run together.
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 18), 9, 30, 5};
};

TEST_F(OrderLock, OfTwoWorkstationsLockingAtOnceExactlyOneWins) {
  auto a = workstation("ANNA");
  auto b = workstation("BERT");
  // Neither outcome is 1, so a result that was never written would break the sum below.
  std::array<int, 2> results{1, 1};
  std::string flagA, flagB;
  std::thread ta([&] { results[0] = a->lock_Order(Value(), flagA); });
  std::thread tb([&] { results[1] = b->lock_Order(Value(), flagB); });
  ta.join();
  tb.join();
  EXPECT_EQ((results[0] == 0) + (results[1] == 0), 1);
  // With one result known to be 0, the sum shows that the loser got exactly -4.
  EXPECT_EQ(results[0] + results[1], -4);
  EXPECT_EQ(column("ProcFlag"), "L");
  const std::string winner = results[0] == 0 ? "ANNA" : "BERT";
  // The stamp is the flag before the lock, a blank, date, time and user, as in "R
  // 2026121809:30:05ANNA".
  EXPECT_EQ(column("ProdPlan"), "R 2026121809:30:05" + winner);

  // The loser sees who holds it; the lock is released only by its holder or by force.
  auto loser = results[0] == 0 ? b : a;
  std::string again;
  EXPECT_EQ(loser->lock_Order(Value(), again), -4);
  EXPECT_EQ(loser->cLockStamp, "R 2026121809:30:05" + winner);
  EXPECT_EQ(loser->unlock_Order(Value()), -6);
  EXPECT_EQ(column("ProcFlag"), "L");
  // The last argument forces the release: R comes back out of the stamp, and the stamp is emptied.
  EXPECT_EQ(loser->unlock_Order(Value(), "", false, true), 0);
  EXPECT_EQ(column("ProcFlag"), "R");
  EXPECT_EQ(column("ProdPlan"), "");
}

TEST_F(OrderLock, UnlockRestoresTheFlagOfTheStampOrTheOneGiven) {
  auto a = workstation("ANNA");
  std::string flag;
  ASSERT_EQ(a->lock_Order(Value(), flag), 0);
  EXPECT_EQ(flag, "R");
  // With the third argument true the flag is restored but the stamp stays; the second unlock below
  // still gets -6, because ProcFlag and not the stamp decides whether the order is locked.
  EXPECT_EQ(a->unlock_Order(Value(), "", true), 0);
  EXPECT_EQ(column("ProcFlag"), "R");
  EXPECT_EQ(column("ProdPlan"), "R 2026121809:30:05ANNA");  // kept
  EXPECT_EQ(a->unlock_Order(Value()), -6);                  // not locked

  struct Case {
    const char* stamp;
    const char* restored;
  };
  // The stamp's first character is not always the flag itself: "=" brings back R and "-" brings
  // back A.
  for (const Case& c : {Case{"= 2026121809:30:05ANNA", "R"}, Case{"- 2026121809:30:05ANNA", "A"}}) {
    SCOPED_TRACE(c.stamp);
    ASSERT_TRUE(
        db_->exec(std::string("UPDATE order_header SET ProcFlag = 'L', ProdPlan = '") + c.stamp + "'"));
    EXPECT_EQ(a->unlock_Order(Value()), 0);
    EXPECT_EQ(column("ProcFlag"), c.restored);
  }
  // The last case left the flag at A, so the order is free and -4 comes from the mismatch with X
  // alone.
  std::string expected = "X";
  EXPECT_EQ(a->lock_Order(Value(), expected), -4);  // another flag expected
  ASSERT_TRUE(db_->exec("UPDATE order_header SET ProcFlag = NULL"));
  std::string any;
  EXPECT_EQ(a->lock_Order(Value(), any), -4);  // NULL never matches the condition
  EXPECT_EQ(a->lock_Order(Value("nosuch"), any), -4);
}

TEST_F(OrderLock, StatusChecksInTheirOrder) {
  auto o = workstation("ANNA");
  using SC = StatusCheckFlags;
  struct Case {
    const char* status;
    const char* flag;
    const char* expected;
    SC check;
    const char* stamp;
    int result;
  };
  // XXXX with flag L gives -3 and not -2, so the status is looked at before the lock. An empty
  // expected flag skips that comparison, while A against R gives -5. SHIP is refused only when
  // checkShipCanc is set and shipCancOk is not.
  const std::vector<Case> cases = {
      {"XXXX", "L", "", SC{}, " ", -3},
      {"NEW", "L", "", SC{}, "R 20261218", -2},
      {"NEW", "L", "", SC{}, "- 2026121809:30:05MANUAL", 0},
      {"NEW", "L", "", SC{.ignoreManual = false}, "- 2026121809:30:05MANUAL    x", -10},
      {"NEW", "L", "L", SC{.checkLock = false}, " ", 0},
      {"NEW", "R", "A", SC{}, " ", -5},
      {"SHIP", "R", "", SC{.checkShipCanc = true}, " ", -7},
      {"SHIP", "R", "", SC{.checkShipCanc = true, .shipCancOk = true}, " ", 0},
      {"SHIP", "R", "", SC{}, " ", 0},
      {"STOP", "R", "", SC{.checkStop = true}, " ", -8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.status) + "/" + c.flag + "/" + c.stamp);
    EXPECT_EQ(o->checkStatus(c.status, c.flag, c.expected, c.check, c.stamp), c.result);
  }
  // The name in the message ends before the blanks, so the x after them is not part of it.
  o->checkStatus("NEW", "L", "", SC{.ignoreManual = false}, "- 2026121809:30:05MANUAL    x");
  EXPECT_EQ(o->cError, "Order locked manually by user MANUAL");
}

TEST_F(OrderLock, CheckFindsTheNewestOrderAndRefusesWhatMayNotChange) {
  auto o = workstation("ANNA");
  Order_Header::CheckOptions opt;
  opt.check.checkLock = false;
  RecordRows rows = o->check_SQL_Order(Value(std::string("1")), opt);
  ASSERT_EQ(rows.size(), 1u);  // the host number of a new order is its number
  EXPECT_EQ(rows[0][7].text(), "");
  EXPECT_TRUE(o->check_SQL_Order(Value("  "), opt).empty());
  EXPECT_EQ(o->nErrorNumb, -1);
  EXPECT_TRUE(o->check_SQL_Order(Value("nosuch"), opt).empty());

  ASSERT_TRUE(db_->exec("UPDATE order_header SET ProcFlag = 'L', ProdPlan = '- 2026121809:30:05MANUAL'"));
  opt.check.checkLock = true;
  EXPECT_EQ(o->check_SQL_Order(Value("1"), opt).size(), 1u);  // a manual lock passes
  // The new status alone turns the accepted manual lock into -10, the code checkStatus gives when
  // manual locks are not ignored.
  opt.newStatus = "SHIP";
  EXPECT_TRUE(o->check_SQL_Order(Value("1"), opt).empty());  // but not into a shipped status
  EXPECT_EQ(o->nErrorNumb, -10);
  opt.archive = "YES";
  // The -10 of the call before is cleared. newStatus is still SHIP, so getting -1 shows that the
  // stored order was not found at all, rather than found and refused.
  o->nErrorNumb = 0;
  EXPECT_TRUE(o->check_SQL_Order(Value("1"), opt).empty());  // not in the archive
  EXPECT_EQ(o->nErrorNumb, -1);
}

}  // namespace
}  // namespace orv::order
