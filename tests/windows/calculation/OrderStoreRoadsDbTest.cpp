// On the test server: with each combination of the two DATAACCESS keys that
// keeps the orders in SQL, an order the window's save stored is found by the
// order window's load, the order list, the send and the calculation window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include "config/StorageMode.h"
#include "config/VQ_Language.h"
#include "order/OrderStorage.h"
#include "order/flow/OrderRead.h"
#include "order/flow/SavePartsStandIn.h"
#include "order/flow/SaveRoad.h"
#include "order/sql/OrderDbTest.h"
#include "order/sql/OrderSample.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "support/RecordingMessageSink.h"
#include "transfer/SendOrder.h"
#include "uisupport/UiHarness.h"
#include "windows/calculation/Calculation.h"
#include "windows/orderlist/List.h"

namespace orv::windows::calculation {
namespace {

using config::StorageMode;
using order::Order_Header;

// Fixture for a window test against the database: settings come from INI files written per test,
// the clock stands at a fixed time, and messages go to a recorder. The windows are children of
// host but are deleted in TearDown, while the base fixture is still set up.
class OrderStoreRoadsDb : public test::OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    // The base set-up can skip or fail the test, and a return there does not leave this function,
    // so the state is checked before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    // An empty pause lets retries run without waiting. The setter is static, so TearDown resets it
    // for later tests.
    Order_Header::setRetryPause([] {});
    work.write("LANG_en.INI", "[LANG]\r\n0011043=The order could not be saved\r\n");
    pub().oLang = std::make_shared<config::VQ_Language>();
    work.write("USER.INI", "[USER]\r\nNAME=anna\r\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
  }
  void TearDown() override {
    // An ASSERT that leaves the test early can leave a window open. After a normal run the
    // QPointer is already null and the delete does nothing.
    delete calc.data();
    delete list.data();
    // No event loop runs here, so objects released with deleteLater are destroyed by this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Order_Header::setRetryPause(nullptr);
    OrderDbTest::TearDown();
  }
  test::MessageRecorder messages;
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 19), 10, 30, 5};
  QWidget host;
  QPointer<Calculation> calc;
  QPointer<orderlist::List> list;
};

TEST_F(OrderStoreRoadsDb, AnOrderSavedByTheWindowIsFoundOnEverySqlRoad) {
  const struct {
    const char* keys;
  } rows[] = {{"[CONFIGURATION]\r\nDATAACCESS=SQL\r\n"},
              {"[MEROVANT]\r\nDATAACCESS=SQL\r\n"},
              {"[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nDATAACCESS=NONE\r\n"},
              {"[MEROVANT]\r\nDATAACCESS=SQL\r\n[CONFIGURATION]\r\nDATAACCESS=SQL\r\n"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.keys);
    // Each row's text opens its own section, so its keys do not fall into [LANGUAGE].
    work.write("MEROVANT.INI", std::string("[LANGUAGE]\r\nLANG_GUI=en\r\n") + r.keys);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    // Fatal, because with another store the steps below would not test SQL.
    ASSERT_EQ(config::storageFor(config::StoragePurpose::Orders), StorageMode::Sql);

    // The order window's save.
    order::flow::OrderStore store;
    auto o = Order_Header::create();
    o->clear();
    o->setSQL();
    order::flow::test::PartsStandIn window(test::sampleOrder());
    ASSERT_TRUE(order::flow::saveOrder(store, *o, window, {})) << o->cError;
    const std::string number = platform::allTrim(o->cOrdNumb);
    ASSERT_FALSE(number.empty());
    const std::string reference = platform::allTrim(o->cReference);

    auto loaded = Order_Header::create();
    EXPECT_TRUE(order::flow::loadForWindow(order::orderStorage(), *loaded, number, false, false).found);
    EXPECT_EQ(platform::allTrim(loaded->cReference), reference);

    list = new orderlist::List(&host, nullptr, {0, 0}, {600, 400}, false);
    auto listed = Order_Header::create();
    listed->clear();
    EXPECT_EQ(list->storage().load(*listed, order::OrderKey::of(number)), 0) << listed->cError;
    delete list.data();

    transfer::SendOrder send;
    send.init(false, 1, platform::Value());
    // Reads from the store that init chose for the send, not from the general order setting.
    auto sent = order::flow::readSendOrder(order::orderStorage(send.oStore), number, 0);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(platform::allTrim(sent->cReference), reference);

    calc = new Calculation(&host, nullptr, {0, 0}, {600, 400});
    calc->create();
    EXPECT_TRUE(calc->LoadOrder(number));
    // A failed LoadOrder does not end the test, so the pointer is checked before use.
    if (calc->oOrderOrg) {
      EXPECT_EQ(platform::allTrim(calc->oOrderOrg->cReference), reference);
    }
    delete calc.data();
  }
  // Checked once after the loop: a message from any row fails here, without the row's trace.
  EXPECT_TRUE(messages->texts().empty());
}

}  // namespace
}  // namespace orv::windows::calculation
