// Runs of the order check beyond the first failure: warnings, the
// duplicate-order warning, a check object reused for many orders, and the
// writes the checks make into the order.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "CheckFixture.h"
#include "catalogue/LensProduct.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"
#include "shape/records/FrameCls.h"

namespace orv::test {
namespace {

using platform::Value;

// A frame catalogue that knows every frame and records the lens it is asked about.
std::string askedLens;
class FakeFrame : public platform::Object {
  ORV_OBJECT(FakeFrame)
 public:
  std::string cCategorie = "Sport";
};
const platform::ClassInfo& FakeFrame::staticClassInfo() {
  using Call = std::function<Value(FakeFrame&, platform::CallArgs&)>;
  static const platform::ClassInfo info =
      platform::ClassBuilder<FakeFrame>("FrameCls")
          .member("cCategorie", &FakeFrame::cCategorie)
          .method("clear", Call([](FakeFrame&, platform::CallArgs&) { return Value(); }))
          .method("read_Frame", Call([](FakeFrame&, platform::CallArgs&) { return Value(true); }))
          .method("read_Frame_Combi", Call([](FakeFrame&, platform::CallArgs& a) {
                    askedLens = a[2].text();
                    return Value(true);
                  }))
          .build();
  return info;
}

class OrderCheckRun : public CheckFixture {
 protected:
  // The order stored as number 1 the day before, the search on.
  void storeTheFirstOrder() {
    openOrderTables();
    setting("PREPROCESS", "CHECKDUPLICATE", "YES");
    auto stored = order();
    stored->cOrdNumb = platform::padL("1", 10);
    stored->dStatDate = platform::Date::fromYmd(2026, 12, 16);
    ASSERT_TRUE(stored->write_DBF_Order()) << stored->nError;
  }
};

TEST_F(OrderCheckRun, WarningsOfTwoDifferentSidesInTheirOrder) {
  auto o = order();
  o->oSideR->nSphere = 1;
  o->oSideL->nSphere = -0.5;
  o->oSideR->nAddition = o->oSideL->nAddition = 0;
  o->oSideL->nBasCurv = 4;
  auto check = Order_Check::create(o);
  ASSERT_TRUE(check->Check());
  EXPECT_TRUE(check->lWarning);
  EXPECT_EQ(check->cWarning, "L_8017\r\nL_8028\r\n");

  check->lCalc = true;
  ASSERT_TRUE(check->Check());
  EXPECT_FALSE(check->lWarning);
  EXPECT_EQ(check->cWarning, "");

  auto oneSide = order();
  oneSide->oSideR->nSphere = 1;
  oneSide->oSideL->lOrder = false;
  auto single = Order_Check::create(oneSide);
  ASSERT_TRUE(single->Check());
  EXPECT_FALSE(single->lWarning);
}

TEST_F(OrderCheckRun, ADuplicateWarnsAndTheLaterChecksStillRun) {
  const platform::ScopedClock clock(platform::Date::fromYmd(2026, 12, 17), 9, 0);
  ASSERT_NO_FATAL_FAILURE(storeTheFirstOrder());

  auto o = order();
  o->oSideR->nSphere = 1;
  o->oSideL->nSphere = -0.5;
  auto check = Order_Check::create(o);
  ASSERT_TRUE(check->Check());
  EXPECT_TRUE(check->lWarning);
  EXPECT_EQ(check->cWarning,
            "Duplicate order (Custnumb,Reference,Lenscode - check last   1 days). L_8017\r\n");

  // A duplicate does not let an edged job without shape through.
  o->cRecType = "E";
  EXPECT_FALSE(check->Check());
  EXPECT_EQ(check->nError, -1502);

  // Mode "E" (editing a stored order) does not search.
  o->cRecType = "R";
  ASSERT_TRUE(check->Check("E"));
  EXPECT_EQ(check->cWarning, "L_8017\r\n");

  // Another reference is no duplicate.
  o->cReference = "R2";
  ASSERT_TRUE(check->Check());
  EXPECT_EQ(check->cWarning, "L_8017\r\n");
}

// Another program empties the order header's indexes to rebuild them and
// leaves them so: the duplicate search cannot finish, and the check fails
// saying so rather than finding no duplicate.
TEST_F(OrderCheckRun, ADuplicateSearchItsIndexCutShortFailsTheCheckInWords) {
  const platform::ScopedClock clock(platform::Date::fromYmd(2026, 12, 17), 9, 0);
  ASSERT_NO_FATAL_FAILURE(storeTheFirstOrder());
  for (const data::DbfIndexEntry& index : tables::dbfTable("ORDHEAD")->aIndName)
    std::filesystem::resize_file(dir_.path() / "ORDER" / index.cFile, 0);

  auto o = order();
  auto check = Order_Check::create(o);
  {
    // The search waits for the rebuild no longer than this.
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    EXPECT_FALSE(check->Check());
  }
  EXPECT_EQ(check->nError, -1504);
  // The fixture's language table shows every text by its number.
  EXPECT_EQ(check->cError, "L_98714") << "the table could not be read to its end";
  EXPECT_FALSE(check->lWarning);
}

TEST_F(OrderCheckRun, OneCheckObjectForManyOrdersStartsEachRunClean) {
  auto check = Order_Check::create();
  auto first = order();
  check->setObject(first);
  ASSERT_TRUE(check->Check());
  auto failing = order();
  code(*failing->oSideL, 0, "XX", "01");
  check->setObject(failing);
  ASSERT_FALSE(check->Check());
  EXPECT_EQ(check->cErrSide, "L");

  auto rightOnly = order();
  rightOnly->oSideL->lOrder = false;
  rightOnly->oSideR->nSphere = 1;
  check->setObject(rightOnly);
  ASSERT_TRUE(check->Check());
  EXPECT_EQ(check->nError, 0);
  EXPECT_EQ(check->cError, "");
  EXPECT_EQ(check->cErrSide, "");
  // The left product of an earlier order is gone; that order's shape side
  // keeps the product it was checked with.
  EXPECT_EQ(check->oCheckSideL->oProduct->cDescr, "");
  EXPECT_NE(first->oForm->oSideR->oProduct.get(), check->oCheckSideR->oProduct.get());
  EXPECT_EQ(rightOnly->oForm->oSideR->oProduct.get(), check->oCheckSideR->oProduct.get());
}

TEST_F(OrderCheckRun, EachEyeBuildsItsParameterStringWhenTheOrderIsIndividual) {
  auto plain = order();
  plain->oIndividual->oSideR->cString = "kept";
  Order_Check::create()->setObject(plain);
  EXPECT_EQ(plain->oIndividual->oSideR->cString, "kept");
  auto individual = order();
  individual->oIndividual->cType = "KI5";
  individual->oIndividual->oSideR->nDERC = 3;
  individual->oIndividual->oSideL->cInitial = "MS";
  Order_Check::create()->setObject(individual);
  EXPECT_EQ(individual->oIndividual->oSideR->cString, "; 3.0;    ;0");
  EXPECT_EQ(individual->oIndividual->oSideL->cString, "; 0.0;MS  ;0");
}

TEST_F(OrderCheckRun, CutToOrderLineTakesAFreeSlotNeverAUserComponent) {
  setting("PRODUCT", "CHECK", "KIW");
  setting("PLAUSIBILITY", "ETHK", "0;5");
  auto o = order();
  for (Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
    s->nMinEdg = 2;
    code(*s, 9, "USR", "30");
  }
  auto check = Order_Check::create(o);
  ASSERT_FALSE(check->Check());
  EXPECT_EQ(check->nError, -1503);
  EXPECT_EQ(check->cErrSide, "L");
  EXPECT_EQ(check->cError, "Mindestranddicke ohne Durmalin");
  for (Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
    EXPECT_TRUE(s->lCTO);
    EXPECT_EQ((*(*s->aCode)[1].array())[0].text(), "530");
    EXPECT_EQ((*(*s->aCode)[9].array())[0].text(), "USR");
  }
  // Run again: the existing line is taken, no second one is added.
  o->oSideR->lCTO = o->oSideL->lCTO = false;
  check->Check();
  EXPECT_TRUE((*o->oSideR->aCode)[2].isNil());
}

TEST_F(OrderCheckRun, CutToOrderRuleOfOnlyOrderedSides) {
  setting("PRODUCT", "CHECK", "XUH");
  setting("PRODUCT", "CTOTYPE", "INI");
  setting("PRODUCT", "CODE_CTO", "530");
  auto o = order();
  o->oForm->lForm = true;
  o->oForm->cETyp = o->oForm->cFTyp = "1";
  code(*o->oSideR, 0, "SV16AS", "01");
  o->oSideL->lOrder = false;
  auto check = Order_Check::create(o);
  EXPECT_TRUE(check->Check()) << check->nError << check->cError;
  // A stock lens takes no cut-to-order job.
  code(*o->oSideR, 0, "SV15", "01");
  EXPECT_FALSE(check->Check());
  EXPECT_EQ(check->nError, -1503);
  EXPECT_EQ(check->cError, "L_10138");
}

TEST_F(OrderCheckRun, FrameJobOfOneSideAsksForTheOrderedLens) {
  platform::registerClass<FakeFrame>();
  setting("PRODUCT", "CHECKFRAMECOMBI", "YES");
  auto o = order();
  o->cRecType = "S";
  o->cFrameNo = "F1";
  o->cReplace = "RE";
  o->oSideR->lOrder = false;
  code(*o->oSideR, 0, "RIGHT", "01");
  auto check = Order_Check::create(o);
  EXPECT_TRUE(check->Check()) << check->nError << check->cError;
  EXPECT_EQ(askedLens, "SV15");

  // A sports frame needs a sport lens of the side that is ordered.
  setting("PRODUCT", "CHECK", "JQX");
  auto jqx = Order_Check::create(o);
  EXPECT_FALSE(jqx->Check());
  EXPECT_EQ(jqx->nError, -1804);
  EXPECT_EQ(jqx->cError, "L_10312");
  platform::classes().remove("FrameCls");
}

// Another program empties the frame catalogue's indexes to rebuild them and
// leaves them so: a frame job's check fails saying the catalogue could not
// be read, not that the frame or its lens is not listed.
TEST_F(OrderCheckRun, AFrameJobWhoseCatalogueIndexIsCutShortFailsInWords) {
  platform::registerClass<shape::records::FrameCls>();
  setting("PRODUCT", "CHECKFRAMECOMBI", "YES");
  // The catalogue's import left its frame tables open.
  ASSERT_NE(tables::dbfTable("PRODFRAME"), nullptr);
  ASSERT_NE(tables::dbfTable("PACKAGE"), nullptr);
  addRow("PRODFRAME", {{"SUPPCODE", "LUM"}, {"FRAMENO", "                  F1"}});
  struct Case {
    const char* alias;  // whose indexes are emptied
    double error;
  };
  for (const Case c : {Case{"PACKAGE", -1802}, Case{"PRODFRAME", -1801}}) {
    SCOPED_TRACE(c.alias);
    for (const data::DbfIndexEntry& index : tables::dbfTable(c.alias)->aIndName)
      std::filesystem::resize_file(dir_.path() / "PRODUCT" / index.cFile, 0);
    auto o = order();
    o->cRecType = "S";
    o->cFrameNo = "F1";
    o->cReplace = "RE";
    o->oSideR->lOrder = false;
    auto check = Order_Check::create(o);
    {
      const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
      EXPECT_FALSE(check->Check());
    }
    EXPECT_EQ(check->nError, c.error);
    EXPECT_EQ(check->cError, "L_98714");
  }
  platform::classes().remove("FrameCls");
}

// The shape records offer these by name; here they answer while a test
// switches them on.
// A circle of the given radius as the shape records hold it.
platform::ArrayPtr circle(double radius) {
  auto points = std::make_shared<platform::Array>();
  for (int i = 0; i < 360; ++i) points->push_back(Value::newArray({Value(i), Value(radius)}));
  return points;
}

TEST_F(OrderCheckRun, DiameterAgainstTheShapeAndTheDecentration) {
  auto o = order();
  o->oForm->lForm = true;
  o->oForm->cETyp = o->oForm->cFTyp = "1";
  o->oSideR->nPD = 31;
  // Decentration (9 + 23.5 - 31, 18 - 20); the circle moved by it needs 69.6.
  o->oForm->nDbl = 18;
  auto& shapeR = *o->oForm->oSideR;
  shapeR.nPD = 31;
  shapeR.nHeight = 18;
  shapeR.aBox = Value::newArray({Value(47), Value(40)}).array();
  shapeR.aTrc = circle(32.3);
  auto check = Order_Check::create(o);
  ASSERT_FALSE(check->Check());
  EXPECT_EQ(check->nError, -1601);
  EXPECT_EQ(check->cErrSide, "R");
  EXPECT_EQ(check->cError, "Right: L_8043.  70 > 65");
  EXPECT_EQ(o->oForm->oSideR->nDecX, 1.5);
  EXPECT_EQ(o->oForm->oSideR->nDecY, -2);
  EXPECT_EQ(o->oForm->oSideL->nDecX, 0);  // no PD on the left

  o->oSideR->nDM1 = o->oSideL->nDM1 = 70;
  EXPECT_TRUE(check->Check()) << check->cError;
}

}  // namespace
}  // namespace orv::test
