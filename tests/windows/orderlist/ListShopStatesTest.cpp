// Orders in a state of the shop's own, which its USER.INI gives new orders
// (RECSTATUS) or imported ones (IMPORTSTATUS): the list shows them with the
// prepared orders, their state as the shop wrote it; a state no setting
// names stays out of the current view.
#include "OrderListFixture.h"

namespace orv::windows::orderlist {
namespace {

using Numbers = std::vector<std::string>;

class ShopStates : public OrderList {};

TEST_F(ShopStates, OrdersInTheShopsOwnStatesAreListedWithThePreparedOnes) {
  add("OrdHead", {"1012", "SENT", "N", "Own import state", 12});
  struct Case {
    const char* user;  // the lines of [ORDER] and [INTERFACE] the shop wrote
    Numbers listed;    // the current view
    Numbers prepared;  // its prepared orders alone
  };
  const Case cases[] = {
      {"", {"1006", "1005", "1004", "1003", "1002", "1001"}, {"1004", "1003", "1002"}},
      {"[ORDER]\r\nRECSTATUS=xyz ; checked by hand\r\n[INTERFACE]\r\nIMPORTSTATUS=SENT # from the lab\r\n",
       {"1012", "1010", "1006", "1005", "1004", "1003", "1002", "1001"},
       {"1012", "1010", "1004", "1003", "1002"}},
      {"[INTERFACE]\r\nIMPORTSTATUS=\"sent\"\r\n",
       {"1012", "1006", "1005", "1004", "1003", "1002", "1001"},
       {"1012", "1004", "1003", "1002"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    dir_.write("USER.INI", std::string("[LANGUAGE]\r\nLANG_GUI=en\r\n") + c.user);
    List& l = open();
    EXPECT_EQ(numbers(), c.listed);
    // The shop's states as it wrote them, first in the newest-first list.
    if (c.listed.front() == "1012") {
      EXPECT_EQ(l.rows()[0][0].text(), "SENT");
    }
    if (c.listed[1] == "1010") {
      EXPECT_EQ(l.rows()[1][0].text(), "XYZ");
    }
    // Only the prepared box: the shop's states stay with them.
    clickBox(l.LREQUEST);
    clickBox(l.LORDERED);
    EXPECT_EQ(numbers(), c.prepared);
    clickBox(l.LPREPARED);
    EXPECT_TRUE(numbers().empty());
    delete shell_.data();
  }
}

}  // namespace
}  // namespace orv::windows::orderlist
