// The same order cases through both storages: stored in and loaded from
// the DBF order tables and the SQL order tables, each must give back the
// order it was given.
#include <gtest/gtest.h>

#include "order/OrderCompare.h"
#include "order/OrderStorage.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/flow/OrderRead.h"
#include "order/sql/OrderDbTest.h"
#include "platform/dbf/WorkAreas.h"

namespace orv::test {
namespace {

// Each storage as the roads reach it: through the one storage interface.
struct DbfStorage {
  static const order::OrderStorage& storage() { return order::dbfOrderStorage(); }
  static bool save(Order_Header& o) { return storage().save(o) == 0; }
  static bool load(Order_Header& into, const Order_Header& saved) {
    return storage().load(into, order::OrderKey::of(saved.cOrdNumb)) == 0;
  }
  // Not loaded back: the stored sides.
  static std::set<std::string> notLoaded() { return {"cSide"}; }
  static constexpr bool kSendStamp = true;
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
  // No key of the SQL header takes the send stamp.
  static constexpr bool kSendStamp = false;
};

template <class Storage>
class OrderStorages : public OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Look-up tables of later areas that the SQL header load joins.
    for (const char* ddl :
         {"CREATE TABLE IF NOT EXISTS sales_customer (custnumb varchar(20), custtype varchar(5), maingroup "
          "varchar(10), "
          "subgroup varchar(10), country varchar(5), language varchar(5), ediactive char(1), name1 "
          "varchar(40), "
          "street varchar(40), zipCode varchar(10), city varchar(40), phone varchar(20), name2 varchar(40), "
          "contact1 varchar(40), contact2 varchar(40), Fax varchar(20), email varchar(60), region "
          "varchar(10))",
          "CREATE TABLE IF NOT EXISTS system_error (errnumber int, errtext varchar(100))",
          "CREATE TABLE IF NOT EXISTS sales_frame (FrameNo varchar(50), modelcode varchar(20), FSupplier "
          "varchar(20), "
          "MinEdg decimal(6,2))",
          "CREATE TABLE IF NOT EXISTS zu6_lenstype (suppcode varchar(10), lenscode varchar(10), descr "
          "varchar(60))",
          "CREATE TABLE IF NOT EXISTS zu6_option (suppcode varchar(10), optcode varchar(10), descr "
          "varchar(60))",
          "CREATE TABLE IF NOT EXISTS zu6_color (suppcode varchar(10), colcode varchar(10), descr "
          "varchar(60))"})
      ASSERT_TRUE(db_->exec(ddl)) << db_->diag().message;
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
  bool hideSaved_ = false;
};

using Storages = ::testing::Types<DbfStorage, SqlStorage>;
TYPED_TEST_SUITE(OrderStorages, Storages);

TYPED_TEST(OrderStorages, TheSameOrdersComeBackMemberByMember) {
  // Drill holes are the DBF store's own (its suite covers them); the SQL
  // store keeps the side's drill text instead.
  struct Case {
    const char* name;
    const char* sides;
    bool shape;
  } cases[] = {{"both sides, shape", "B", true},
               {"right side", "R", true},
               {"left side", "L", true},
               {"no shape", "B", false}};
  // Both stores derive the right side's comment from the stored remark and
  // pack the end customer's personal data into ConsRef.
  std::set<std::string> derived{"cCom", "cConsumerRef", "cStatText", "oTracerConvert"};
  derived.merge(TypeParam::notLoaded());
  int number = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto saved = storedOrder(c.sides, std::to_string(++number));
    if (!c.shape) {
      saved->oForm->clear();
      saved->cFrameNo.clear();
      saved->lFrame = false;
      for (Order_Side* s : {saved->oSideR.get(), saved->oSideL.get()}) {
        s->oFormSide->nPD = s->nPD;
        s->oFormSide->nHeight = s->nDH;
        s->nDezx = 0;
      }
    }
    ASSERT_TRUE(TypeParam::save(*saved)) << saved->cError << " " << saved->nError;
    auto loaded = Order_Header::create();
    loaded->clear();
    ASSERT_TRUE(TypeParam::load(*loaded, *saved)) << loaded->cError << " " << loaded->nError;
    // Not part of the stored order: the crib type of a side that is not
    // ordered (a load default), the shape sides of an order without shape.
    std::set<std::string> skip = derived;
    for (const auto& side : {saved->oSideR, saved->oSideL})
      if (!side->lOrder) skip.insert("/oSide" + side->cRL + ".cForm");
    if (!c.shape) skip.insert({"/oForm.oSideR", "/oForm.oSideL", "/oSideR.oFormSide", "/oSideL.oFormSide"});
    EXPECT_EQ(differences(Value(saved), Value(loaded), skip, true), std::vector<std::string>{});
  }
}

// The catalogue keys its codes six characters wide: a stored code comes
// back as the same key, not widened to a table's field, or no price is found.
TYPED_TEST(OrderStorages, ComponentCodesComeBackAsTheCatalogueKeysThem) {
  auto saved = storedOrder("B", "201");
  (*saved->oSideR->aCode)[0] = Value::newArray({"PR15  ", "01", ""});
  (*saved->oSideR->aCode)[1] = Value::newArray({"C1    ", "03", ""});
  (*saved->oSideR->aCode)[2] = Value::newArray({"LONG1234", "03", ""});
  ASSERT_TRUE(TypeParam::save(*saved)) << saved->cError << " " << saved->nError;
  auto loaded = Order_Header::create();
  loaded->clear();
  ASSERT_TRUE(TypeParam::load(*loaded, *saved)) << loaded->cError << " " << loaded->nError;
  // The SQL column gives its texts without trailing blanks.
  const auto key = [&](size_t slot) {
    const std::string code = (*(*loaded->oSideR->aCode)[slot].array())[0].text();
    return code.size() < 6 ? platform::padR(code, 6) : code;
  };
  EXPECT_EQ(key(0), "PR15  ");
  EXPECT_EQ(key(1), "C1    ");
  // The SQL column holds six characters; the DBF field keeps a longer code whole.
  EXPECT_EQ(platform::trimRight(key(2)),
            TypeParam::storage().mode() == config::StorageMode::Dbf ? "LONG1234" : "LONG12");
}

TYPED_TEST(OrderStorages, AStoredOrderIsChangedLockedAndDeletedThroughTheInterface) {
  const order::OrderStorage& storage = TypeParam::storage();
  auto saved = storedOrder("B", "301");
  ASSERT_TRUE(TypeParam::save(*saved)) << saved->cError;
  const order::OrderKey key = order::OrderKey::of(saved->cOrdNumb);
  auto reread = [&] {
    auto o = Order_Header::create();
    o->clear();
    EXPECT_EQ(storage.load(*o, key), 0) << o->cError;
    return o;
  };

  // The internal remark of a header copy; the remark and its key stay.
  auto copy = Order_Header::create();
  copy->clear();
  storage.bind(*copy);
  ASSERT_EQ(storage.loadHeader(*copy, key), 0) << copy->cError;
  copy->cRemarkInt = "changed";
  ASSERT_EQ(storage.updateFields(*copy, {"REMARK"}, key), 0) << copy->cError;
  auto loaded = reread();
  EXPECT_EQ(loaded->cRemarkInt, "changed");
  EXPECT_EQ(platform::allTrim(loaded->cRemark), "visible");
  EXPECT_EQ(loaded->cRemarkKey, "K1");

  // The record status; the send stamp only where the header keeps one, and
  // a refused stamp changes nothing.
  order::StatusChange status;
  status.recStat = "CONT";
  ASSERT_EQ(storage.setStatus(*loaded, status, key), 0) << loaded->cError;
  EXPECT_EQ(reread()->cRecStat, "CONT");
  order::StatusChange sent;
  sent.recStat = "ORDR";
  sent.sendDate = platform::Date::fromYmd(2026, 12, 20);
  sent.sendTime = "08:09:10";
  loaded = reread();
  EXPECT_EQ(storage.setStatus(*loaded, sent, key) == 0, TypeParam::kSendStamp) << loaded->cError;
  EXPECT_EQ(reread()->cRecStat, TypeParam::kSendStamp ? "ORDR" : "CONT");

  auto other = storedOrder("R", "302");
  ASSERT_TRUE(TypeParam::save(*other)) << other->cError;
  const order::OrderKey otherKey = order::OrderKey::of(other->cOrdNumb);
  ASSERT_EQ(storage.remove(*other, otherKey), 0) << other->cError;
  auto gone = Order_Header::create();
  gone->clear();
  EXPECT_NE(storage.load(*gone, otherKey), 0);
  // The other order is untouched.
  EXPECT_EQ(reread()->cRemarkInt, "changed");

  order::OrderKey locked = key;
  EXPECT_EQ(storage.lock(*loaded, locked), 0) << loaded->cError;
  // DBF names the header record it locked.
  EXPECT_EQ(locked.record.has_value(), storage.mode() == config::StorageMode::Dbf);
}

TYPED_TEST(OrderStorages, TheWindowAndTheSendRunReadWhatTheStorageKeeps) {
  const order::OrderStorage& storage = TypeParam::storage();
  const bool dbf = storage.mode() == config::StorageMode::Dbf;
  auto saved = storedOrder("B", "401");
  saved->cOrdNumbH = "H401";
  ASSERT_TRUE(TypeParam::save(*saved)) << saved->cError;

  // For update: the number stays, and DBF hands over the record to keep locked.
  auto window = Order_Header::create();
  window->cReference = "left over";
  order::flow::WindowLoad loaded = order::flow::loadForWindow(storage, *window, saved->cOrdNumb, false, true);
  ASSERT_TRUE(loaded.found) << window->cError;
  EXPECT_EQ(platform::allTrim(window->cReference), "Ref O'Neil");
  // The DBF header keeps no host number.
  EXPECT_EQ(platform::allTrim(window->cOrdNumbH), dbf ? "" : "H401");
  EXPECT_EQ(loaded.record > 0, dbf);

  // As a copy an SQL order starts without its host number.
  loaded = order::flow::loadForWindow(storage, *window, saved->cOrdNumb, false, false);
  ASSERT_TRUE(loaded.found);
  EXPECT_EQ(loaded.record, 0);
  EXPECT_EQ(platform::allTrim(window->cOrdNumbH), "");

  // An order that is not stored leaves a cleared window order.
  loaded = order::flow::loadForWindow(storage, *window, "999999", false, true);
  EXPECT_FALSE(loaded.found);
  EXPECT_EQ(loaded.record, 0);

  if (dbf) {
    // The send run reads by the header record it collected.
    auto sent = order::flow::readSendOrder(storage, saved->cOrdNumb, 1);
    ASSERT_TRUE(sent);
    EXPECT_EQ(platform::allTrim(sent->cReference), "Ref O'Neil");
  }
  EXPECT_FALSE(order::flow::readSendOrder(storage, "999999", 0));
}

}  // namespace
}  // namespace orv::test
