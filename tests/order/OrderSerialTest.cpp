// A whole order stored as bytes and restored.
#include <gtest/gtest.h>

#include "OrderCompare.h"
#include "config/TIniFile.h"
#include "individual/Individual_Header.h"
#include "order/OrderFunctions.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/ObjectSerial.h"
#include "shape/records/Form_Header.h"
#include "util/SettingsFixture.h"

namespace orv::order {
using config::TIniFile;

namespace {

using platform::Value;

// Registers the order functions before each test. The registry is local to SetUp, so the tests
// work with what the call leaves outside it.
class OrderSerialTest : public test::SettingsFixture {
 protected:
  void SetUp() override {
    platform::FunctionRegistry registry;
    order::registerOrderFunctions(registry);
  }
};

TEST_F(OrderSerialTest, AFilledOrderComesBackMemberByMemberWithItsLinks) {
  auto o = Order_Header::create();
  o->clear();
  o->cOrdNumb = "                 101";
  o->cRemark = "remark\r\nline";
  o->dEntryDate = platform::Date::fromYmd(2026, 12, 1);
  // Only the text is filled here, and on the left side below as well. After the restore the same
  // entries are read through oMemoSpecial, where JOBTRAY gives "T1" and OPC gives "99".
  o->cSpecial = "JOBTRAY#SEP#T1";
  o->oForm->lForm = true;
  o->oForm->oSideR->aTrc = Value::newArray({Value::newArray({0, 22.5}), Value::newArray({90, 18})}).array();
  o->oIndividual->cType = "IND1";
  o->oIndividual->oSideL->nCVD = 12;
  o->oSideR->nSphere = 1.75;
  (*o->oSideR->aCode)[19] = Value::newArray({"CODE20", "5", "X"});
  o->oSideL->cSpecial = "OPC#SEP#99";

  platform::SerialResult s = platform::serializeObject(*o);
  ASSERT_TRUE(s.error.empty()) << s.error;
  auto other = std::make_shared<TIniFile>("OTHER.INI");
  // Swapped between storing and restoring, so that the restored order can have this object only by
  // taking the current settings while it loads.
  pubValues->oLensIni = other;
  platform::RestoreResult r = platform::restoreObject(s.bytes);
  ASSERT_TRUE(r.error.empty()) << r.error;
  auto back = std::dynamic_pointer_cast<Order_Header>(r.object);
  ASSERT_TRUE(back);

  // The two orders hold different settings objects at this point, so an empty list also shows that
  // differences() does not report those.
  EXPECT_EQ(test::differences(Value(o), Value(back)), std::vector<std::string>{});
  EXPECT_EQ(back->oLensIni, other);  // notifyLoaded ran
  // These links must lead into the restored tree. One that was lost, or that made a second copy of
  // its target, would fail here although the plain values agree.
  EXPECT_EQ(back->oSideR->order(), back);
  EXPECT_EQ(back->oSideR->oFormSide, back->oForm->oSideR);
  EXPECT_EQ(back->oSideL->oIndividSide, back->oIndividual->oSideL);
  EXPECT_EQ(back->oForm->oSideR->owner(), back->oForm);
  EXPECT_EQ(back->oSideL->oMemoSpecial->getString("OPC"), "99");
  // The change goes in through the side's link but is reported under oForm, since both reach one
  // object. The source never had nPD set, hence the 0 on the left.
  back->oSideR->oFormSide->nPD = 1;  // the comparison sees a change deep in the tree
  EXPECT_EQ(test::differences(Value(o), Value(back)),
            std::vector<std::string>{"oForm.oSideR.nPD: 0.000000 vs 1.000000"});
  EXPECT_EQ(back->oMemoSpecial->getString("JOBTRAY"), "T1");
}

TEST_F(OrderSerialTest, ADamagedStoredOrderIsRefused) {
  auto o = Order_Header::create();
  o->clear();
  std::string bytes = platform::serializeObject(*o).bytes;
  // Dropping the last ten bytes leaves a valid beginning, so the restore has to notice the missing
  // end. It must then return no object at all, not a partly filled order.
  bytes.resize(bytes.size() - 10);
  platform::RestoreResult r = platform::restoreObject(bytes);
  EXPECT_FALSE(r.object);
  EXPECT_NE(r.error.find("cut short"), std::string::npos);
}

}  // namespace
}  // namespace orv::order
