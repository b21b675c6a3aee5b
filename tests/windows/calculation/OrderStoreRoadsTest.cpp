// Every road to a stored order takes the same store for each combination of
// the two DATAACCESS keys: the order window's save and load, the order list,
// the send and the calculation window. On DBF one road saves and the others
// find the order.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include "config/StorageMode.h"
#include "config/VQ_Language.h"
#include "order/OrderStorage.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/flow/OrderRead.h"
#include "order/flow/SavePartsStandIn.h"
#include "order/flow/SaveRoad.h"
#include "platform/Clock.h"
#include "support/RecordingMessageSink.h"
#include "transfer/SendOrder.h"
#include "uisupport/UiHarness.h"
#include "windows/calculation/Calculation.h"
#include "windows/orderlist/List.h"

namespace orv::windows::calculation {
namespace {

using config::StorageMode;
using config::StoragePurpose;
using order::Order_Header;

struct Row {
  const char* own;            // DATAACCESS of [MEROVANT], nullptr: no key
  const char* configuration;  // DATAACCESS of [CONFIGURATION], nullptr: no key
  StorageMode store;
};

// Either key decides alone, without both DBF; keys naming two stores give
// every road the same refusing store.
constexpr Row kRows[] = {
    {nullptr, nullptr, StorageMode::Dbf}, {nullptr, "DBASE", StorageMode::Dbf},
    {nullptr, "SQL", StorageMode::Sql},   {"DBASE", nullptr, StorageMode::Dbf},
    {"DBASE", "DBASE", StorageMode::Dbf}, {"DBASE", "SQL", StorageMode::Other},
    {"SQL", nullptr, StorageMode::Sql},   {"SQL", "DBASE", StorageMode::Other},
    {"SQL", "SQL", StorageMode::Sql},
};

std::string rowName(const Row& r) {
  return std::string("[MEROVANT] ") + (r.own ? r.own : "-") + ", [CONFIGURATION] " +
         (r.configuration ? r.configuration : "-");
}

class OrderStoreRoads : public test::DbfOrderTest {
 protected:
  void SetUp() override {
    DbfOrderTest::SetUp();
    if (HasFatalFailure()) return;
    dir_.write("LANG_en.INI", "[LANG]\r\n0011043=The order could not be saved\r\n");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
    dir_.write("USER.INI", "[USER]\r\nNAME=anna\r\n[ORDER]\r\nNUMBER=1000\r\n");
    pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pubValues->oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
  }
  void TearDown() override {
    delete calc.data();
    delete list.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbfOrderTest::TearDown();
  }
  void keys(const Row& r) {
    std::string ini =
        "[LANGUAGE]\r\nLANG_GUI=en\r\n[ORDER]\r\nRANGE=1000;1005\r\n"
        "[PATH]\r\nORDER=ORDER\\\r\nPRODUCT=PRODUCT\\\r\nSALES=SALES\\\r\nARCHORD=ARCH\\\r\n";
    if (r.own) ini += std::string("[MEROVANT]\r\nDATAACCESS=") + r.own + "\r\n";
    if (r.configuration) ini += std::string("[CONFIGURATION]\r\nDATAACCESS=") + r.configuration + "\r\n";
    settings(ini);
  }
  // The order window's save of a page's order, as the window runs it.
  bool save(Order_Header& o) {
    order::flow::OrderStore store;
    order::flow::test::PartsStandIn window(test::storedOrder("B", "0"));
    return order::flow::saveOrder(store, o, window, {});
  }
  test::MessageRecorder messages;
  platform::ScopedClock clock{platform::Date::fromYmd(2026, 12, 19), 10, 30, 5};
  QWidget host;
  QPointer<Calculation> calc;
  QPointer<orderlist::List> list;
};

TEST_F(OrderStoreRoads, EveryRoadTakesTheStoreOfTheOrders) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(rowName(r));
    keys(r);
    const bool sql = r.store == StorageMode::Sql, dbf = r.store == StorageMode::Dbf;
    const char* access = sql ? "SQL" : dbf ? "DBASE" : "";
    EXPECT_EQ(config::storageFor(StoragePurpose::Orders), r.store);

    const order::flow::SaveSettings saving = order::flow::SaveSettings::read();
    EXPECT_EQ(saving.sql, sql);
    EXPECT_EQ(saving.dbase, dbf);
    // The order window's load and the list.
    EXPECT_EQ(order::orderStorage().mode(), r.store);
    list = new orderlist::List(&host, nullptr, {0, 0}, {600, 400}, false);
    EXPECT_EQ(list->storage().mode(), r.store);
    delete list.data();

    transfer::SendOrder send;
    send.init(false, 1, platform::Value());
    EXPECT_EQ(send.oStore, r.store);
    // The send's word names the SQL store alone; it takes no order on a refusing one.
    EXPECT_EQ(send.cDataAccess, sql ? "SQL" : "DBASE");

    calc = new Calculation(&host, nullptr, {0, 0}, {600, 400});
    calc->create();
    EXPECT_EQ(calc->cDataAccess, access);
    delete calc.data();
  }
}

TEST_F(OrderStoreRoads, AnOrderSavedByTheWindowIsFoundOnEveryDbfRoad) {
  int saved = 0;
  for (const Row& r : kRows) {
    if (r.store != StorageMode::Dbf) continue;
    SCOPED_TRACE(rowName(r));
    keys(r);
    auto o = fresh();
    ASSERT_TRUE(save(*o)) << o->cError;
    ++saved;
    const std::string number = o->cOrdNumb;
    EXPECT_EQ(count("ORDHEAD"), saved);

    auto loaded = fresh();
    EXPECT_TRUE(order::flow::loadForWindow(order::orderStorage(), *loaded, number, false, false).found);
    EXPECT_EQ(platform::allTrim(loaded->cReference), platform::allTrim(o->cReference));

    list = new orderlist::List(&host, nullptr, {0, 0}, {600, 400}, false);
    auto listed = fresh();
    EXPECT_EQ(list->storage().load(*listed, order::OrderKey::of(number)), 0);
    delete list.data();

    transfer::SendOrder send;
    send.init(false, 1, platform::Value());
    auto sent = order::flow::readSendOrder(order::orderStorage(send.oStore), number, 0);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->cOrdNumb, number);

    calc = new Calculation(&host, nullptr, {0, 0}, {600, 400});
    calc->create();
    EXPECT_TRUE(calc->LoadOrder(platform::allTrim(number)));
    EXPECT_EQ(platform::allTrim(calc->oOrderOrg->cReference), platform::allTrim(o->cReference));
    delete calc.data();
  }
  EXPECT_EQ(saved, 4);
}

}  // namespace
}  // namespace orv::windows::calculation
