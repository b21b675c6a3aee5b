#pragma once
// Both order storages for one typed suite: the DBF order tables and the SQL
// order tables set up side by side, each reached through the one storage
// interface.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "order/OrderStorage.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/sql/OrderDbTest.h"
#include "platform/dbf/WorkAreas.h"

namespace orv::test {

// Each storage as the roads reach it: through the one storage interface.
struct DbfStorage {
  static const order::OrderStorage& storage() { return order::dbfOrderStorage(); }
  static bool save(Order_Header& o) { return storage().save(o) == 0; }
  static bool load(Order_Header& into, const Order_Header& saved) {
    return storage().load(into, order::OrderKey::of(saved.cOrdNumb)) == 0;
  }
  // Not loaded back: the stored sides.
  static std::set<std::string> notLoaded() { return {"cSide"}; }
};

struct SqlStorage {
  static const order::OrderStorage& storage() { return order::sqlOrderStorage(); }
  static bool save(Order_Header& o) {
    o.cOrdNumb.clear();  // the SQL store gives the number
    return storage().save(o) == 0;
  }
  static bool load(Order_Header& into, const Order_Header& saved) {
    return storage().load(into, order::OrderKey::of(saved.cOrdNumb)) == 0;
  }
  // Filled by the load from the catalogue and the stored columns.
  static std::set<std::string> notLoaded() {
    return {"aProdText", "aCompText",     "aPrice",      "aPriceComp", "cLockStamp",
            "lIndRec",   "cConsumerArea", "cSafetyFlag", "/lForm"};
  }
};

template <class Storage>
class OrderStorages : public OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createLookupTables();
    table().SetString("ORDER_INDIVIDUAL", "TABLE", "YES");
    hideSaved_ = platform::dbf::hideDeleted();
    platform::dbf::setHideDeleted(true);
    lens().SetString("PATH", "ORDER", "ORDER\\");
    tables::createMissingTables(lens());
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(kOrderTables, lens()));
    platform::FunctionRegistry scratch;
    order::registerDbfOrderFunctions(scratch);
  }
  void TearDown() override {
    tables::CLOSE_DBF_TABLE(kOrderTables);
    platform::dbf::workAreas().closeAll();
    platform::dbf::setHideDeleted(hideSaved_);
    OrderDbTest::TearDown();
  }
  // The stored order as the storage loads it now.
  static std::shared_ptr<order::Order_Header> reread(const order::OrderStorage& storage,
                                                     const order::OrderKey& key) {
    auto o = order::Order_Header::create();
    o->clear();
    EXPECT_EQ(storage.load(*o, key), 0) << o->cError;
    return o;
  }
  bool hideSaved_ = false;
};

using Storages = ::testing::Types<DbfStorage, SqlStorage>;

}  // namespace orv::test
