// The save road on the DBF order tables with a stand-in for the window's
// parts: which parts a save asks for, where a check stops it, and a
// stored order with its status event and the window's after-save part.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/VQ_Language.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/flow/SavePartsStandIn.h"
#include "order/flow/SaveRoad.h"
#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "platform/Pub.h"

namespace orv::order::flow {
namespace {

using orv::order::Order_Header;

using test::PartsStandIn;

class SaveRoadDbf : public orv::test::DbfOrderTest {
 protected:
  void SetUp() override {
    DbfOrderTest::SetUp();
    if (HasFatalFailure()) return;
    dir_.write("LANG_en.INI",
               "[LANG]\r\n0011043=The order could not be saved\r\n0010100=The order was saved\r\n");
    lensIni();
    pubValues->oLang = std::make_shared<config::VQ_Language>();
    dir_.write("USER.INI", "[USER]\r\nNAME=anna\r\n[ORDER]\r\nNUMBER=1000\r\n");
    pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
  }
  // MEROVANT.INI with the store word, the number range and more sections.
  void lensIni(const std::string& dataAccess = "DBASE", const std::string& range = "1000;1005",
               const std::string& more = "") {
    settings("[LANGUAGE]\r\nLANG_GUI=en\r\n[MEROVANT]\r\nDATAACCESS=" + dataAccess +
             "\r\n[ORDER]\r\nRANGE=" + range + "\r\n" + more +
             "[PATH]\r\nORDER=ORDER\\\r\nPRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\nARCHORD=ARCH\\\r\n");
  }
  std::vector<std::string> statusRows() {
    std::vector<std::string> rows;
    for (const data::RecordRow& r :
         table("ORDSTATUS").fetchArray({}, data::DbfOrder(1), {"ORDNUMB", "STATUS"}))
      rows.push_back(platform::allTrim(r[0].text()) + " " + platform::allTrim(r[1].text()));
    return rows;
  }
  orv::test::MessageRecorder messages;
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 19), 10, 30, 5};
};

TEST_F(SaveRoadDbf, ANewOrderIsNumberedByItsWriteAndStoredWithItsEventBeforeTheWindowMovesOn) {
  PartsStandIn window(orv::test::storedOrder("B", "0"));
  OrderStore store;
  auto o = fresh();
  o->cOrdNumb = platform::padL("1004", 10);  // a number at entry is not the new order's
  ASSERT_TRUE(saveOrder(store, *o, window, {})) << o->cError;
  EXPECT_EQ(window.asked, (std::vector<std::string>{"pages", "lens", "frames", "check", "stored 1001"}));
  EXPECT_EQ(window.message, "The order was saved");
  EXPECT_EQ(count("ORDHEAD"), 1);
  EXPECT_EQ(statusRows(), std::vector<std::string>{"1001 PREP"});
  // The window's next save is a new order again.
  auto next = fresh();
  ASSERT_TRUE(saveOrder(store, *next, window, {}));
  EXPECT_EQ(platform::allTrim(next->cOrdNumb), "1002");
  EXPECT_EQ(statusRows(), (std::vector<std::string>{"1001 PREP", "1002 PREP"}));
}

TEST_F(SaveRoadDbf, ACheckThatFailsOrACalculationStoresNothing) {
  struct Case {
    const char* name;
    bool pages, order, store;
    bool saved;
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {"page check", false, true, true, false, {"pages"}},
      {"order check", true, false, true, false, {"pages", "lens", "frames", "check"}},
      {"calculation", true, true, false, true, {"pages", "lens", "frames", "check"}},
  };
  for (const Case& c : cases) {
    PartsStandIn window(orv::test::storedOrder("B", "0"));
    window.pagesPass = c.pages;
    window.orderPasses = c.order;
    OrderStore store;
    auto o = fresh();
    SaveCall call;
    call.store = c.store;
    call.calc = !c.store;
    EXPECT_EQ(saveOrder(store, *o, window, call), c.saved) << c.name;
    EXPECT_EQ(window.asked, c.asked) << c.name;
    EXPECT_EQ(count("ORDHEAD"), 0) << c.name;
    EXPECT_TRUE(statusRows().empty()) << c.name;
  }
}

TEST_F(SaveRoadDbf, AWriteWithoutAFreeNumberLeavesTheWindowAsItWas) {
  lensIni("DBASE", "1001;1001");
  ASSERT_TRUE(orv::test::storedOrder("B", "1001")->write_DBF_Order());
  PartsStandIn window(orv::test::storedOrder("B", "0"));
  OrderStore store;
  auto o = fresh();
  EXPECT_FALSE(saveOrder(store, *o, window, {}));
  EXPECT_EQ(window.asked, (std::vector<std::string>{"pages", "lens", "frames", "check"}));
  EXPECT_EQ(messages->texts(),
            (std::vector<std::string>{"No Ordernumber available\r\nOrder can not be saved"}));
  EXPECT_TRUE(statusRows().empty());
}

// dBase would cut a text to its field and keeps a diameter in two
// characters: such a value refuses the save, the box names the field and the
// value, and nothing of the order stays; the edge is stored.
TEST_F(SaveRoadDbf, AValueItsFieldCannotHoldRefusesTheSaveAndTheBoxNamesIt) {
  const std::string reference45(45, 'R'), name45(45, 'N');
  const struct {
    const char* name;
    std::function<void(Order_Header& page, Order_Header& window)> set;
    std::string shown;  // "" when it is stored
  } cases[] = {
      {"a reference at its width",
       [](Order_Header& p, Order_Header&) { p.cReference = std::string(30, 'R'); }, ""},
      {"a reference past its width", [&](Order_Header& p, Order_Header&) { p.cReference = reference45; },
       "the field REFERENCE \"" + reference45 + "\" is longer than its 30 characters"},
      {"an end customer's name past its width",
       [&](Order_Header&, Order_Header& w) { w.cConsumerName = name45; },
       "the field CONSNAME \"" + name45 + "\" is longer than its 40 characters"},
      {"a diameter at its width", [](Order_Header& p, Order_Header&) { p.oSideR->nDM1 = 99; }, ""},
      {"a diameter past its width", [](Order_Header& p, Order_Header&) { p.oSideR->nDM1 = 100; },
       "the diameter 100 does not fit its 2 characters"},
  };
  int stored = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = orv::test::storedOrder("B", "0");
    auto o = fresh();
    c.set(*page, *o);
    PartsStandIn window(page);
    OrderStore store;
    messages->clear();
    EXPECT_EQ(saveOrder(store, *o, window, {}), c.shown.empty());
    if (c.shown.empty()) {
      ++stored;
      EXPECT_EQ(messages->texts(), std::vector<std::string>{});
    } else {
      EXPECT_EQ(messages->texts(), std::vector<std::string>{"The order could not be saved\r\n" + c.shown});
    }
    EXPECT_EQ(count("ORDHEAD"), stored);
    EXPECT_EQ(count("ORDPROP"), 2 * stored);
    EXPECT_EQ(static_cast<int>(statusRows().size()), stored);
  }
}

// A DATAACCESS word naming neither store: the save is refused as the load is,
// the box saying why, and nothing reaches the DBF tables.
TEST_F(SaveRoadDbf, AStoreWordNamingNeitherStoreIsRefusedAndSaysWhy) {
  lensIni("DBF");
  PartsStandIn window(orv::test::storedOrder("B", "0"));
  OrderStore store;
  auto o = fresh();
  EXPECT_FALSE(saveOrder(store, *o, window, {}));
  EXPECT_EQ(window.asked, (std::vector<std::string>{"pages", "lens", "frames", "check"}));
  const std::vector<std::string> shown = messages->texts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("The order could not be saved\r\n", 0), 0u) << shown[0];
  EXPECT_NE(shown[0].find("neither SQL nor DBASE"), std::string::npos) << shown[0];
  EXPECT_EQ(count("ORDHEAD"), 0);
  EXPECT_TRUE(statusRows().empty());
}

}  // namespace
}  // namespace orv::order::flow
