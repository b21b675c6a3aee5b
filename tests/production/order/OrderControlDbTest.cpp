// The order control objects against the test server: construction by mode,
// the other options of the sales catalogue, control sides, the action queue
// with the release of an entry file, and component rows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/sql/SQL_Update.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "production/ErrorClass.h"
#include "production/ProductionDbTest.h"
#include "production/ProductionFunctions.h"
#include "production/order/Order_Control_Header.h"
#include "production/order/Order_Control_Side.h"

namespace orv::test {
namespace {

using platform::Value;
using production::Order_Control_Header;
using production::Order_Control_Side;

// Order numbers go through key() both in the objects and in the SQL of the tests, so that the two
// name the same row.
class OrderControlTest : public ProductionDbTest {
 protected:
  // Without a mode the header gets both its action and its component writer; "ADD" leaves out the
  // first and "ACT" the second.
  std::shared_ptr<Order_Control_Header> order(const std::string& n, std::optional<std::string> mode = {}) {
    auto o = Order_Control_Header::create(nullptr, std::move(mode));
    o->cOrdNumb = key(n);
    return o;
  }
};

TEST_F(OrderControlTest, WritersFollowTheMode) {
  struct Case {
    // Optional, because no mode and an empty mode differ: the first creates both writers, the
    // second neither.
    std::optional<std::string> mode;
    bool action, component;
  };
  for (const Case& c : std::vector<Case>{
           {std::nullopt, true, true}, {"ADD", false, true}, {"ACT", true, false}, {"", false, false}}) {
    SCOPED_TRACE(c.mode.value_or("none"));
    auto o = Order_Control_Header::create(nullptr, c.mode);
    EXPECT_EQ(o->oAction != nullptr, c.action);
    EXPECT_EQ(o->oComponent != nullptr, c.component);
    // Stops the test here if one of these objects is absent, since the next lines dereference
    // oError. All four must exist in every mode, unlike the writers.
    ASSERT_TRUE(o->oError && o->oProduct && o->oPrice && o->oSelect);
    EXPECT_EQ(o->oError->cTypeDef, "");
    EXPECT_TRUE(o->oError->lHeaderDef);
    EXPECT_FALSE(o->oError->lProcRe);
  }
}

TEST_F(OrderControlTest, OtherOptionsOnlyWithNewPricingAndTheSwitch) {
  // Three active options, of which EDG1 alone has a type. An empty type and a NULL type both have
  // to drop out, which is why the expected count is 1 and not 3.
  exec(
      "INSERT INTO sales_option (SuppCode, OptCode, Active, oType, oTypeVal, oTypeVal2) VALUES "
      "('LUM', 'EDG1', '1', 'EDGE', '2', 'x'), ('LUM', 'AR', '1', '', NULL, NULL), "
      "('LUM', 'HC', '1', NULL, NULL, NULL)");
  struct Case {
    const char* pricing;
    const char* otype;
    size_t count;
  };
  for (const Case& c :
       std::vector<Case>{{"NEW", "YES", 1}, {"OLD", "YES", 0}, {"NEW", "NO", 0}, {"", "YES", 0}}) {
    SCOPED_TRACE(std::string(c.pricing) + " " + c.otype);
    // Both settings have to be in place before the header is created, because the option list is
    // already filled or empty when create returns.
    lens().SetString("CONFIGURATION", "PRICINGTYPE", c.pricing);
    table().SetString("SALES_OPTION", "OTYPE", c.otype);
    auto o = Order_Control_Header::create();
    ASSERT_EQ(o->aOptOther->size(), c.count);
    if (c.count) {
      EXPECT_EQ(Value((*o->aOptOther)[0]).array()->size(), 5u);
    }
  }
  // The loop ended with an empty pricing type, so both switches are set again before the row's
  // content is checked.
  lens().SetString("CONFIGURATION", "PRICINGTYPE", "NEW");
  table().SetString("SALES_OPTION", "OTYPE", "YES");
  auto o = Order_Control_Header::create();
  ASSERT_EQ(o->aOptOther->size(), 1u);
  // Refers into the array held by the header's option list, so o has to stay alive while row is
  // used.
  const platform::Array& row = *(*o->aOptOther)[0].array();
  EXPECT_EQ(row[0].text(), "LUM");
  EXPECT_EQ(row[2].text(), "EDGE");
  EXPECT_EQ(row[4].text(), "x");
}

TEST_F(OrderControlTest, SidesAreControlSidesOfTheHeader) {
  auto o = order("1001");
  o->cCustGroup = "G";
  // The first round looks at the sides as constructed, the second after clear(), which must empty
  // the header without putting plain order sides in place of the control sides.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [side, letter] : {std::pair{o->oSideR, "R"}, std::pair{o->oSideL, "L"}}) {
      auto s = std::dynamic_pointer_cast<Order_Control_Side>(side);
      ASSERT_TRUE(s) << letter;
      EXPECT_EQ(s->cRL, letter);
      // A side leads back to its header both through the general order() and through the typed
      // controlOrder(), and the two must give the same object.
      EXPECT_EQ(s->order(), o);
      EXPECT_EQ(s->controlOrder(), o);
    }
    o->clear();
    EXPECT_EQ(o->cCustGroup, "");
  }
  // The base class's own operations clear through the same sides.
  o->setVar(*order("1002"));
  // Taking over the values of another header must not exchange the side for one of the base type.
  EXPECT_TRUE(std::dynamic_pointer_cast<Order_Control_Side>(o->oSideR));
}

TEST_F(OrderControlTest, ClassesAnswerByName) {
  platform::FunctionRegistry registry;
  production::registerProductionFunctions(registry);
  platform::ObjectPtr made = platform::classes().create("Order_Control_Header");
  ASSERT_TRUE(made);
  // An object made by name must also pass as the base header, so that code working with
  // Order_Header through class information accepts it.
  EXPECT_TRUE(made->classInfo().isKindOf(order::Order_Header::staticClassInfo()));
  const Value side = made->classInfo().getMember(*made, "oSideR");
  ASSERT_TRUE(side.isObject());
  EXPECT_EQ(side.object()->classInfo().name(), "Order_Control_Side");
  EXPECT_TRUE(side.object()->classInfo().getMember(*side.object(), "oControlOrder").isObject());
  EXPECT_TRUE(made->classInfo().getMember(*made, "oError").isObject());

  platform::ObjectPtr log = platform::classes().create("ErrorClass");
  ASSERT_TRUE(log);
  // The second argument comes back as nErrorNumb and the fifth as cErrorSide in the checks below.
  platform::ArgList args{Value(key("1001")), Value(-5.0), Value("CTRL"),
                         Value(false),       Value("R"),  Value("t")};
  // The view refers to args, which therefore has to outlive the call.
  platform::CallArgs call = args.view();
  EXPECT_TRUE(log->classInfo().callMethod(*log, "setError", call).logical());
  EXPECT_EQ(log->classInfo().getMember(*log, "cErrorSide").text(), "R");
  EXPECT_EQ(log->classInfo().getMember(*log, "nErrorNumb").number(), -5);
}

// The action queue: one row per order and action, the control mark from
// the record status, the release of an entry file's rows.
class ActionQueueTest : public OrderControlTest {
 protected:
  // A skip or a fatal failure in the base SetUp returns from that function alone, so it is checked
  // here before any statement runs. Both orders then share one entry file and date and wait with
  // process flag A and an empty status. The doubled quote is SQL for a single one in the file
  // name.
  void SetUp() override {
    OrderControlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* n : {"1001", "1002"})
      exec("INSERT INTO order_header (OrdNumb, ProcFlag, RecStat, EntryFile, EntryDate) VALUES ('" + key(n) +
           "', 'A', '', 'in''box.xml', '2026-03-04')");
  }
  // Builds the order in memory with the same entry file and date as the stored rows, because the
  // release of a file goes by both. The quote in the name also shows that the writer escapes its
  // values.
  std::shared_ptr<Order_Control_Header> entered(const std::string& n, const std::string& stat = "") {
    auto o = order(n);
    o->cRecStat = stat;
    o->cCustNumb = "C7";
    o->cEntryFile = "in'box.xml";
    o->dEntryDate = platform::Date::fromYmd(2026, 3, 4);
    o->cEntryTime = "10:00:00";
    o->cErrorText = "no lens";
    o->cCustGroup = "MG";
    o->cSubGroup = "SG";
    return o;
  }
  // Sorted by order and action, so that the result does not depend on the order in which the
  // server returns the rows.
  std::vector<std::string> queue() {
    return rows(
        "SELECT action, Rectype, RecKey, LockFlag, ActionType, Control, custnumb, entrydate, entrytime, "
        "entryfile, interface, special, error, maingroup, subgroup FROM system_action ORDER BY RecKey, "
        "action");
  }
};

// With no control value given, status ERR or CONT yields "1" and an empty status "0". A given
// value such as "X" is stored as it is.
TEST_F(ActionQueueTest, ControlMarkFromRecordStatusOrGivenValue) {
  struct Case {
    const char* stat;
    const char* control;
    const char* expected;
  };
  for (const Case& c :
       std::vector<Case>{{"ERR", "", "1"}, {"CONT", "", "1"}, {"", "", "0"}, {"", "X", "X"}}) {
    SCOPED_TRACE(std::string(c.stat) + "/" + c.control);
    // Removes the row of the previous case, so that the comparison sees exactly one entry.
    exec("DELETE FROM system_action");
    EXPECT_EQ(entered("1001", c.stat)->write2Action("EXPORT", "FILE", "IF1", "2", c.control), 0);
    EXPECT_EQ(queue(), std::vector<std::string>{"EXPORT|ORDNUMB|1001|2|FILE|" + std::string(c.expected) +
                                                "|C7|20260304|10:00:00|in'box.xml|IF1||no lens|MG|SG"});
  }
}

TEST_F(ActionQueueTest, OxuOrderIsUpdatedInPlaceWithoutRelease) {
  // With status ERR, order 1002 no longer counts as waiting, which lets the first call release the
  // file and set the lock to 0.
  exec("UPDATE order_header SET RecStat = 'ERR' WHERE OrdNumb = '" + key("1002") + "'");
  auto o = entered("1001", "ERR");
  EXPECT_EQ(o->write2Action("OXUORDER", "MAIL"), 0);
  // Nothing else waits: the first call releases the file.
  EXPECT_EQ(rows("SELECT Control, LockFlag FROM system_action"), std::vector<std::string>{"1|0"});
  // Puts the lock back to 2, so that a release by the second call would show as 0. The second call
  // must leave the lock alone and turn the control mark from 1 to 0, still in a single row.
  exec("UPDATE system_action SET LockFlag = '2'");
  EXPECT_EQ(o->write2Action("OXUORDER", "MAIL"), 0);
  EXPECT_EQ(rows("SELECT Control, LockFlag FROM system_action"), std::vector<std::string>{"0|2"});
}

// Two workstations queueing one order at the same moment leave the entry
// as two in turn leave it: the second one's insert meets the first one's
// row and updates it.
TEST_F(ActionQueueTest, TwoWorkstationsQueueingOneOrderAtOnceLeaveItAsInTurn) {
  // Every call builds its own header, so the two workstations share nothing but the database. The
  // result is turned into 0 or 1 because atOnce collects integers.
  auto queueIt = [&](int) { return entered("1001", "ERR")->write2Action("OXUORDER", "FILE") == 0 ? 0 : 1; };
  // Two calls one after the other give the reference: one row, whose control mark the second call
  // has set to 0.
  queueIt(0);
  queueIt(1);
  const std::vector<std::string> inTurn = queue();
  ASSERT_EQ(inTurn.size(), 1u);
  EXPECT_NE(inTurn[0].find("|FILE|0|"), std::string::npos) << inTurn[0];
  // Whether the two inserts really meet depends on timing, so a single round could pass without
  // touching the conflict.
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    exec("DELETE FROM system_action");
    // Neither caller may report an error, even the one whose insert finds the row already there.
    EXPECT_EQ(atOnce(2, queueIt), (std::vector<int>{0, 0}));
    EXPECT_EQ(queue(), inTurn);
  }
}

TEST_F(ActionQueueTest, EntryFileIsReleasedOnceNoOtherOrderWaits) {
  // 1002 of the same file and date still waits (process flag A, no status).
  EXPECT_EQ(entered("1001")->write2Action("SEND", "MAIL"), 0);
  // The lock stays at 2 because order 1002 is still waiting for the same file.
  EXPECT_EQ(rows("SELECT RecKey, LockFlag FROM system_action"), std::vector<std::string>{"1001|2"});
  // Another file's row and another date's row are not released.
  exec(
      "INSERT INTO system_action (action, Rectype, RecKey, LockFlag, entryfile, entrydate) VALUES "
      "('SEND', 'ORDNUMB', 'x1', '2', 'other.xml', '2026-03-04'), "
      "('SEND', 'ORDNUMB', 'x2', '2', 'in''box.xml', '2026-03-03')");
  struct Step {
    const char* change;
    std::string lock1001;
  };
  // A process flag other than A or a status of CONT ends the waiting of 1002. A NULL status counts
  // like an empty one, so in the last step 1002 still waits and the locks stay at 2.
  for (const Step& s : std::vector<Step>{{"UPDATE order_header SET ProcFlag = 'B'", "0"},
                                         {"UPDATE order_header SET RecStat = 'CONT'", "0"},
                                         {"UPDATE order_header SET RecStat = NULL", "2"}}) {
    SCOPED_TRACE(s.change);
    // Resets both orders before the step changes 1002. Order 1001 itself keeps flag A and an empty
    // status, and the release still happens, so the order being written does not block its own
    // file.
    exec("UPDATE order_header SET ProcFlag = 'A', RecStat = ''");
    exec("UPDATE system_action SET LockFlag = '2'");
    exec(std::string(s.change) + " WHERE OrdNumb = '" + key("1002") + "'");
    EXPECT_EQ(entered("1001")->write2Action("MAILED", "MAIL"), 0);
    // The release reaches the older SEND row of 1001 as well as the new MAILED row, since both
    // carry the file and date. Row x1 differs in file and x2 in date, so both keep their lock.
    EXPECT_EQ(rows("SELECT RecKey, action, LockFlag FROM system_action ORDER BY RecKey, action"),
              (std::vector<std::string>{"1001|MAILED|" + s.lock1001, "1001|SEND|" + s.lock1001, "x1|SEND|2",
                                        "x2|SEND|2"}));
    // Brings the table back to the three rows the next step expects to start with.
    exec("DELETE FROM system_action WHERE action = 'MAILED'");
  }
  // Without an entry file, or another action type, nothing is released.
  exec("UPDATE order_header SET ProcFlag = 'B'");
  exec("UPDATE system_action SET LockFlag = '2'");
  auto o = entered("1001");
  // No order waits any more, so the action type FAX is what prevents the release here; in the next
  // call, of type MAIL, it is the empty entry file.
  EXPECT_EQ(o->write2Action("FAXED", "FAX"), 0);
  o->cEntryFile.clear();
  EXPECT_EQ(o->write2Action("MAILED", "MAIL"), 0);
  // DISTINCT covers the old and the newly written rows together: a single released row would add a
  // second value.
  EXPECT_EQ(rows("SELECT DISTINCT LockFlag FROM system_action"), std::vector<std::string>{"2"});
}

// An error text longer than its column (two remarks of 127 and their
// separator, say) queues the order with the text cut to the column.
TEST_F(ActionQueueTest, AnErrorTextLongerThanItsColumnQueuesTheOrder) {
  auto o = entered("1001", "ERR");
  // 127 + 1 + 127 makes 255 characters. The stored text has 254 and ends in "bb", so just the last
  // character is lost.
  o->cErrorText = std::string(127, 'a') + " " + std::string(127, 'b');
  EXPECT_EQ(o->write2Action("OXUORDER", "FILE"), 0);
  EXPECT_EQ(rows("SELECT LENGTH(error), RIGHT(error, 2) FROM system_action"),
            std::vector<std::string>{"254|bb"});
}

TEST_F(ActionQueueTest, RefusalsAndAMissingWriter) {
  // Mode "ADD" creates no action writer, and the call answers with kNotBuilt.
  EXPECT_EQ(order("1001", "ADD")->write2Action("SEND", "MAIL"), data::SQL_Update::kNotBuilt);
  auto o = entered("1001");
  // Without the table the statements fail on the server. Both the plain action and OXUORDER, which
  // can also update, must return an error code, and the log must show it.
  exec("DROP TABLE system_action");
  EXPECT_NE(o->write2Action("SEND", "FILE"), 0);
  EXPECT_NE(o->write2Action("OXUORDER", "FILE"), 0);
  EXPECT_NE(statementLog().find("ERROR"), std::string::npos);
}

TEST_F(OrderControlTest, ComponentRowsAreWrittenWithoutTouchingPrices) {
  auto o = order("1001");
  auto right = std::dynamic_pointer_cast<Order_Control_Side>(o->oSideR);
  auto left = std::dynamic_pointer_cast<Order_Control_Side>(o->oSideL);
  // The entries are code, type and extended code, stored as CompCode, CompType and CompCodeEx.
  const Value ar = Value::newArray({Value("AR1"), Value("20"), Value("AR1")});
  EXPECT_TRUE(right->insertComponent(2, ar));
  EXPECT_TRUE(left->insertComponent(12, Value::newArray({Value("HC"), Value("04"), Value("HC-X")})));
  // The same slot number as on the left side is accepted, as rows are kept apart by side. This
  // array has no third entry, and the insert still succeeds.
  EXPECT_TRUE(right->insertComponent(12, Value::newArray({Value("UV"), Value("05")})));
  // Prices are set directly in the table, so an update that rewrote the whole row would lose them.
  // The check below expects 12.5, S and 3 on the updated row too.
  exec("UPDATE order_component SET Price1 = 12.5, SpecPrice = 'S', Discount = 3");
  EXPECT_TRUE(right->updateComponent(12, Value::newArray({Value("TNT"), Value("02"), Value("TNT-9")})));
  // The slot number is stored with three digits, 2 as "002" and 12 as "012", which also keeps the
  // text sort in numeric order.
  EXPECT_EQ(
      rows("SELECT OrdNumb, Side, Position, CompType, CompCode, CompCodeEx, Diam1, Diam2, Diam3, CribType, "
           "Price1, SpecPrice, Discount FROM order_component ORDER BY Side, Position"),
      (std::vector<std::string>{"1001|L|012|04|HC|HC-X|||||12.5|S|3", "1001|R|002|20|AR1|AR1|||||12.5|S|3",
                                "1001|R|012|02|TNT|TNT-9|||||12.5|S|3"}));
  // Slots outside the list, an order without a component writer, a refusal.
  EXPECT_FALSE(right->insertComponent(0, ar));
  EXPECT_FALSE(right->insertComponent(21, ar));
  // Mode "ACT" has no component writer, so the insert must return false rather than fail on the
  // absent object.
  auto plain = order("1002", "ACT");
  EXPECT_FALSE(std::dynamic_pointer_cast<Order_Control_Side>(plain->oSideR)->insertComponent(2, ar));
  EXPECT_FALSE(right->insertComponent(2, ar));  // the slot is stored already
  // With the table gone, the update has to report the server's refusal as false.
  exec("DROP TABLE order_component");
  EXPECT_FALSE(right->updateComponent(2, ar));
}

}  // namespace
}  // namespace orv::test
