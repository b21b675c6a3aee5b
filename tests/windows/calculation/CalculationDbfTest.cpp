// The calculation window on the DBF order tables: the order is read by its
// number, and the SQL reader's lock and status refusals do not apply.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include "order/dbf/DbfOrderTest.h"
#include "support/RecordingMessageSink.h"
#include "uisupport/UiHarness.h"
#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {
namespace {

class CalculationDbf : public test::DbfOrderTest {
 protected:
  void TearDown() override {
    delete calc.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbfOrderTest::TearDown();
  }
  test::MessageRecorder messages;
  QWidget host;
  QPointer<Calculation> calc;
};

TEST_F(CalculationDbf, AnOrderIsReadFromTheDbfTablesByItsNumber) {
  settings(
      "[PATH]\nORDER=ORDER\\\nPRODUCT=PRODUCT\\\nSALES=SALES\\\nARCHORD=ARCH\\\n"
      "[MEROVANT]\nDATAACCESS=DBASE\n[CONFIGURATION]\nCHECKSTOP=YES\nCHECKSHIPCANC=YES\n");
  pubValues->oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
  auto o = test::storedOrder("L", "1001");
  o->oForm->lForm = false;  // a crib: the left diameter 70
  o->cProcFlag = "L";       // locked for editing in an SQL store
  ASSERT_TRUE(o->write_DBF_Order());
  calc = new Calculation(&host, nullptr, {0, 0}, {600, 400});
  calc->create();
  EXPECT_EQ(calc->cDataAccess, "DBASE");
  ASSERT_TRUE(calc->LoadOrder("1001"));
  EXPECT_EQ(platform::allTrim(calc->oOrderOrg->cCustNumb), "4711");
  EXPECT_TRUE(calc->aTrcR->empty());
  ASSERT_EQ(calc->aTrcL->size(), 360u);
  EXPECT_NEAR((*(*calc->aTrcL)[45].array())[1].number(), 35, 1e-9);

  // A number the tables do not hold is refused and the window left cleared.
  EXPECT_FALSE(calc->LoadOrder("1002"));
  EXPECT_FALSE(calc->lLoad);
  ASSERT_EQ(messages->texts().size(), 1u);
  EXPECT_EQ(messages->texts()[0], "L_11049");
}

}  // namespace
}  // namespace orv::windows::calculation
