// The same order cases through both storages: stored in and loaded from
// the DBF order tables and the SQL order tables, each must give back the
// order it was given.
#include <gtest/gtest.h>

#include "order/OrderCompare.h"
#include "order/dbf/DbfOrderTest.h"
#include "order/sql/OrderDbTest.h"
#include "platform/dbf/WorkAreas.h"

namespace orv::test {
namespace {

struct DbfStorage {
  static bool save(Order_Header& o) { return o.write_DBF_Order(); }
  static bool load(Order_Header& into, const Order_Header& saved) {
    return into.read_DBF_Order(saved.cOrdNumb);
  }
  // Not loaded back: the stored sides.
  static std::set<std::string> notLoaded() { return {"cSide"}; }
};

struct SqlStorage {
  static bool save(Order_Header& o) {
    o.cOrdNumb.clear();  // the SQL store gives the number
    o.setSQL();
    return o.write_SQL_Order() == 0;
  }
  static bool load(Order_Header& into, const Order_Header& saved) {
    into.setSQL();
    return into.readfast_SQL_Order(Value(saved.cOrdNumb), {}) == 0;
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

}  // namespace
}  // namespace orv::test
