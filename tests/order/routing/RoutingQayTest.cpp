/*
 * Tests the fixed check of customer, lens and option codes against three lists. Each case starts
 * from an order that passes, changes part of it, and states the verdict with the exact log lines
 * in order. A second test examines the contents of the built-in lists.
 */
#include <gtest/gtest.h>

#include <functional>

#include "order/routing/RoutingFakes.h"
#include "order/routing/RoutingQay.h"

using orv::order::Order_Header;
using orv::order::routing::checkRoutingRules_QAY;
using orv::order::routing::QayLists;
using orv::test::RecordingLog;
using orv::test::setSlots;

namespace {

// The lists stand in the order customers, lenses, options.
const QayLists kLists{{"100001", "100002"}, {"501119", "501120"}, {"700001", "SPH", "CTO"}};

struct QayCase {
  const char* name;
  std::function<void(Order_Header&)> order;
  bool pass;
  std::vector<std::string> lines;
};

}  // namespace

TEST(RoutingQay, ChecksInOrder) {
  const std::vector<QayCase> cases = {
      {"customer with blanks, lens and coating on the lists",
       [](Order_Header& o) {
         // Blanks around the customer number and after a lens code are ignored in the comparison.
         // Type 04 serves as the coating here, just as 03 does on the other side.
         o.cCustNumb = " 100001 ";
         setSlots(*o.oSideR, {{"501119", "01"}, {"700001", "03"}});
         setSlots(*o.oSideL, {{"501120 ", "01"}, {"SPH", "04"}});
       },
       true,
       {}},
      {"customer quoted as stored",
       [](Order_Header& o) { o.cCustNumb = " 999 "; },
       false,
       {"QAY HXL CustNumb not matching :  999 "}},
      {"blank customer",
       [](Order_Header& o) { o.cCustNumb = "  "; },
       false,
       {"QAY HXL CustNumb not matching :   "}},
      {"case, leading zero and suffix do not match",
       [](Order_Header& o) {
         // Codes must match as whole text: 0700001 is not 700001, and SPHX is not SPH. Each
         // failing slot adds its own line.
         setSlots(*o.oSideR,
                  {{"501119", "01"}, {"700001", "03"}, {"sph", "02"}, {"SPHX", "20"}, {"0700001", "05"}});
       },
       false,
       {"QAY HXL Optioncode not matching : sph", "QAY HXL Optioncode not matching : SPHX",
        "QAY HXL Optioncode not matching : 0700001"}},
      {"an option code as lens",
       [](Order_Header& o) {
         // The slot type selects the list, so CTO in a slot of type 01 is looked up among the
         // lenses and fails, although it is a listed option.
         setSlots(*o.oSideR, {{"CTO", "01"}, {"700001", "03"}});
       },
       false,
       {"QAY HXL Lenscode not matching : CTO"}},
      {"lens without coating",
       [](Order_Header& o) {
         // setSlots replaces the whole array, so this side loses its coating. The right side's
         // coating does not make up for it.
         setSlots(*o.oSideL, {{"501119", "01"}});
       },
       false,
       {"QAY HXL Comptype missing : 03/04"}},
      {"ordered side with empty slots only",
       [](Order_Header& o) { o.oSideR->aCode = std::make_shared<orv::platform::Array>(20); },
       false,
       {"QAY HXL Comptype missing : 03/04"}},
      {"empty code and type is an option",
       [](Order_Header& o) {
         // A slot holding two empty strings is examined as an option, unlike the slots that
         // setSlots leaves unfilled.
         setSlots(*o.oSideR, {{"501119", "01"}, {"700001", "03"}, {"", ""}});
       },
       false,
       {"QAY HXL Optioncode not matching : "}},
      {"unordered side not examined",
       [](Order_Header& o) {
         o.oSideL->lOrder = false;
         setSlots(*o.oSideL, {{"XX", "01"}});
       },
       true,
       {}},
      {"every failure in order",
       [](Order_Header& o) {
         // A failure does not end the check. The customer comes first, then the right side with
         // its slots before the missing coating, then the left side.
         o.cCustNumb = "7";
         setSlots(*o.oSideR, {{"X1", "01"}, {"T1", "02"}});
         setSlots(*o.oSideL, {{"X2", "01"}, {"700001", "03"}});
       },
       false,
       {"QAY HXL CustNumb not matching : 7", "QAY HXL Lenscode not matching : X1",
        "QAY HXL Optioncode not matching : T1", "QAY HXL Comptype missing : 03/04",
        "QAY HXL Lenscode not matching : X2"}},
  };
  for (const QayCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto made = std::make_shared<Order_Header>();
    made->clear();
    Order_Header& order = *made;
    order.cCustNumb = "100002";
    for (auto* s : {order.oSideR.get(), order.oSideL.get()}) {
      s->lOrder = true;
      setSlots(*s, {{"501119", "01"}, {"700001", "03"}});
    }
    // Runs after the passing values are in place, so the case's changes win.
    c.order(order);
    RecordingLog log;
    EXPECT_EQ(checkRoutingRules_QAY(log, order, kLists), c.pass);
    EXPECT_EQ(log.at(5), c.lines);
    // Equal totals prove that nothing was logged at a level other than 5.
    EXPECT_EQ(log.lines.size(), c.lines.size());
  }
}

TEST(RoutingQay, BuiltInListsFromTheDataFiles) {
  const QayLists& lists = orv::order::routing::qayLists();
  // The exact size makes an added or dropped option code fail here.
  EXPECT_EQ(lists.options.size(), 23u);
  for (const char* code : {"700001", "PRS1-6", "WRAP", "TRANSP"})
    EXPECT_TRUE(lists.options.count(code)) << code;
  for (const char* code : {"501119", "501120", "501121"}) EXPECT_TRUE(lists.lenses.count(code)) << code;
  // Options are left out of the digits-only test because they include codes such as WRAP and
  // PRS1-6.
  for (const auto* list : {&lists.customers, &lists.lenses})
    for (const std::string& e : *list) EXPECT_EQ(e.find_first_not_of("0123456789"), std::string::npos) << e;
}
