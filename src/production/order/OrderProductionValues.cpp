// Values that production chose taken back into the order, and the header
// values an order read from an import file gets.
#include <string>

#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Clock.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "production/order/OrderDataHelpers.h"
#include "production/record/Production_Header.h"
#include "production/record/Production_Side.h"
#include "shape/records/Form_Header.h"

namespace orv::production {

using order::Order_Header;
using order::Order_Side;

// A side is taken over only when both the order and the production record have it; a side missing
// in either stays as it was.
bool setProduction(Order_Header& order, const Production_Header& production, bool masks, bool baseCurve) {
  if (order.oSideR && production.oSideR) setProduction(*order.oSideR, *production.oSideR, masks, baseCurve);
  if (order.oSideL && production.oSideL) setProduction(*order.oSideL, *production.oSideL, masks, baseCurve);
  return true;
}

bool setProduction(Order_Side& side, const Production_Side& production, bool masks, bool baseCurve) {
  // The base curve is copied as it stands, a zero included, and does not depend on masks or on the
  // production memo.
  if (baseCurve) side.nBasCurv = production.nMBase;
  if (!masks || !production.oMemoSpecial) return true;
  auto order = side.order();
  auto take = [&](const char* tag, std::string& field) {
    const std::string mask = production.oMemoSpecial->getString(tag);
    // An empty mask leaves the side's field and both memos with what they held.
    if (mask.empty()) return;
    field = mask;
    // The order's memo has one BRAND_ tag for both sides. The right side is taken first, so when
    // both have a mask the left one is written last; the side memos keep them apart.
    if (order && order->oMemoSpecial) order->oMemoSpecial->setString(std::string("BRAND_") + tag, mask);
    if (side.oMemoSpecial) side.oMemoSpecial->setString(tag, mask);
  };
  take("ENGMASK", side.cEngMask);
  take("INKMASK", side.cInkMask);
  return true;
}

// Empty arguments leave their fields alone, while status, entry date, time, entry type and order
// type are overwritten on every call.
bool set_Add_Data(Order_Header& order, const std::string& ordNumb, const std::string& custNumb,
                  const std::string& supplier, const std::string& user, const std::string& entryFile) {
  if (!ordNumb.empty()) order.cOrdNumb = ordNumb;
  if (!custNumb.empty()) {
    // The import only says that a customer is meant: it is this installation.
    const config::Settings ini = config::userSettings();
    // The text of custNumb itself is not stored. Without a configured number the field gets 0,
    // right-aligned in ten characters.
    order.cCustNumb = platform::numberToText(ini.number("CUSTOMER", "NUMBER", 0), 10, 0);
  }
  if (!supplier.empty()) order.cSupplier = supplier;
  if (!user.empty()) order.cUser = user;
  if (!entryFile.empty()) order.cEntryFile = entryFile;
  order.cRecStat = "IMPT";
  // A record type already set is kept. Otherwise the shape decides, so oForm and its lForm must be
  // filled before this call: "F" with a shape, "N" without.
  if (platform::isEmptyText(order.cRecType)) order.cRecType = order.oForm && order.oForm->lForm ? "F" : "N";
  order.dEntryDate = platform::today();
  order.cEntryTime = platform::currentTimeText();
  order.cEntryType = "I";
  order.cOrdType = "R";
  if (order.oSideR) set_Add_Data(*order.oSideR);
  if (order.oSideL) set_Add_Data(*order.oSideL);
  return true;
}

void set_Add_Data(Order_Side&) {}

}  // namespace orv::production
