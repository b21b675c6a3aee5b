// The printer selection on the program's own order, production and customer
// classes: the members it reads by name are theirs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "order/Customer.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/runtime/Value.h"
#include "print/PrinterSelection.h"
#include "production/record/Production_Header.h"
#include "shape/records/Form_Header.h"
#include "support/TempDir.h"

namespace orv::print {
namespace {

using platform::Value;

// One order, production record and customer go through three selections. Changes add up from call
// to call, so the order of the steps matters.
TEST(PrinterSelectionClasses, ReadsTheRealRecordsByName) {
  test::TempDir dir;
  dir.write("MEROVANT.INI", "[CONFIGURATION]\r\nCUSTPRINTER=YES\r\nBRANCHPRINTER=YES\r\nTYPE=ZIT\r\n");
  // The customer number 12/34 set below leads to this file: the slash is dropped to give 1234.
  dir.write("PRINTER_CS_1234.INI",
            "[E07]\r\nDEVNAME=Customer urgent\r\n[E02]\r\nDEVNAME=Customer errors\r\n");
  dir.write("PRINTER_BR_NORD.INI", "[E05]\r\nDEVNAME=Branch shapes\r\n");
  test::ScopedCwd cwd(dir.path());
  ScopedPub values;
  // The INI objects are opened by relative name, so they have to come after the change of working
  // folder.
  values->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  values->oUserIni = std::make_shared<config::TIniFile>("USER.INI");

  auto order = order::Order_Header::create();
  order->init();
  order->clear();
  order->oSideR->lOrder = true;
  order->oSideR->cStock = "S";
  order->oMemoSpecial->setString("PRIORITY", "1");
  auto production = std::make_shared<production::Production_Header>();
  auto customer = std::make_shared<order::Customer>();
  customer->cCustNumb = "12/34";

  // The stock lens on the right side gives code 07 and the PRIORITY entry gives the letter E,
  // which together name section E07.
  EXPECT_EQ(SelectPrinter(Value(order), Value(production), false, "", Value(customer)).section, "E07");
  // The negative error number meets 02, and the priority still supplies the E, so E02 of the
  // customer file is used.
  production->oSideR->nErrorNumb = -4;
  production->cOrdCat = "M";
  EXPECT_EQ(SelectPrinter(Value(order), Value(production), false, "", Value(customer)).device,
            "Customer errors");
  // Edition ZIT: the order's shape record; the branch file wins.
  production->cBranch = "NORD";
  // The error -4 is still set, yet the shape now decides and gives 05. E05 exists only in the
  // branch file, so the device also shows that NORD's file was chosen over the customer's.
  order->oForm->lForm = true;
  EXPECT_EQ(SelectPrinter(Value(order), Value(production), false, "", Value(customer)).device,
            "Branch shapes");
}

}  // namespace
}  // namespace orv::print
