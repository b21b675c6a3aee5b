/*
 * Holds the data of one order while it is priced and supplies the tables, settings and log that
 * the pricing methods work with. Settings are read once at construction, setSQL then binds the
 * table objects to a connection, and setOrder copies an order into the header and its two sides.
 * clear belongs between two orders, because setOrder overwrites only part of the fields. Fields
 * and a few methods are also published by name, so that code knowing the object only through the
 * runtime can reach them.
 */
#include "pricing/Price_Header.h"

#include <cmath>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Log.h"
#include "data/sql/SQLInfoLog.h"
#include "data/sql/SQL_Select.h"
#include "data/sql/SQL_Update.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/ClassRegistry.h"
#include "pricing/PricingEdition.h"

namespace orv::pricing {

using platform::allTrim;
using platform::Array;
using platform::Value;

namespace {

// A catalogue reader of a later area, made by its registered class name.
Value makeReader(std::string_view className) {
  // If no object can be created the result is an empty Value, so test isObject() before calling a
  // reader, as clear does.
  if (auto o = platform::classes().create(className)) return Value(o);
  return Value();
}

// The side is built with a plain pointer to its header and works through it, so the header has to
// outlive the side. clear(rl) sets it up as "R" or "L".
std::shared_ptr<Price_Side> newSide(Price_Header* h, std::string_view rl) {
  auto s = std::make_shared<Price_Side>(h);
  s->clear(rl);
  return s;
}

}  // namespace

// Built once, on the first call, and shared by all objects of the class. The strings are the names
// that callers use at run time: renaming one still compiles but breaks the lookups by that name.
const platform::ClassInfo& Price_Header::staticClassInfo() {
  using H = Price_Header;
  static const platform::ClassInfo info =
      platform::ClassBuilder<H>("Price_Header")
          .member("cOrdNumb", &H::cOrdNumb)
          .member("cOrdNumbH", &H::cOrdNumbH)
          .member("cOrdNumbX", &H::cOrdNumbX)
          .member("cCustNumb", &H::cCustNumb)
          .member("cCustNType", &H::cCustNType)
          .member("cRecType", &H::cRecType)
          .member("cDelvAdr", &H::cDelvAdr)
          .member("cInvAdr", &H::cInvAdr)
          .member("cDelvNumb", &H::cDelvNumb)
          .member("dDelvDate", &H::dDelvDate)
          .member("cDelvTime", &H::cDelvTime)
          .member("dInvDate", &H::dInvDate)
          .member("cSupplier", &H::cSupplier)
          .member("cSide", &H::cSide)
          .member("cStdList", &H::cStdList)
          .member("cPriceList", &H::cPriceList)
          .member("cListCode", &H::cListCode)
          .member("aPriceList", &H::aPriceList)
          .member("lMultiList", &H::lMultiList)
          .member("cPriceType", &H::cPriceType)
          .member("aCustList", &H::aCustList)
          .member("nErrorNumb", &H::nErrorNumb)
          .member("cErrorText", &H::cErrorText)
          .member("cErrorSide", &H::cErrorSide)
          .member("nPriceSum", &H::nPriceSum)
          .member("nPriceSpec", &H::nPriceSpec)
          .member("cCurrency", &H::cCurrency)
          .member("cCurrPL", &H::cCurrPL)
          .member("nPriceFact", &H::nPriceFact)
          .member("nCurrFact", &H::nCurrFact)
          .member("cControl", &H::cControl)
          .member("cSpecial", &H::cSpecial)
          .member("cReference", &H::cReference)
          .member("cReference1", &H::cReference1)
          .member("cReference2", &H::cReference2)
          .member("dEntryDate", &H::dEntryDate)
          .member("cCustAdress", &H::cCustAdress)
          .member("cDelvAdress", &H::cDelvAdress)
          .member("cInvAdress", &H::cInvAdress)
          .member("cSupplData", &H::cSupplData)
          .member("cCustGroup", &H::cCustGroup)
          .member("cVATCust", &H::cVATCust)
          .member("cCurrCust", &H::cCurrCust)
          .member("cRemark", &H::cRemark)
          .member("lRemake", &H::lRemake)
          .member("nRemDisc", &H::nRemDisc)
          .member("lEdi", &H::lEdi)
          .member("nEdiDisc", &H::nEdiDisc)
          .member("nCustDisc", &H::nCustDisc)
          .member("aCustDisc", &H::aCustDisc)
          .member("cCarrierSpec", &H::cCarrierSpec)
          .member("cCarrier", &H::cCarrier)
          .member("nShipCost", &H::nShipCost)
          .member("nShipCost1", &H::nShipCost1)
          .member("nShipCost2", &H::nShipCost2)
          .member("cShipCur", &H::cShipCur)
          .member("cCountry", &H::cCountry)
          .member("lDispPrice", &H::lDispPrice)
          .member("nDispPrice", &H::nDispPrice)
          .member("cListAct", &H::cListAct)
          .member("cCurrAct", &H::cCurrAct)
          .member("nFactAct", &H::nFactAct)
          .member("cInvNumb", &H::cInvNumb)
          .member("lTestMode", &H::lTestMode)
          .member("lSystLog", &H::lSystLog)
          .member("nSpecialFeePerc", &H::nSpecialFeePerc)
          .member("oSideR", &H::oSideR)
          .member("oSideL", &H::oSideL)
          .member("nError", &H::nError)
          .member("lNewPrice", &H::lNewPrice)
          .member("lArchive", &H::lArchive)
          .member("oProductR", &H::oProductR)
          .member("oProductL", &H::oProductL)
          .member("oOption", &H::oOption)
          .member("oFrame", &H::oFrame)
          // Settings call it with the file and, optionally, the section of
          // MEROVANT.INI that holds the export's switches.
          .method("write_XML_Delnote",
                  [](H& h, platform::CallArgs& a) {
                    // Without a section the export receives neither a settings file nor a section
                    // name.
                    const std::string section = a.count() > 1 ? a[1].text() : std::string();
                    return Value(h.write_XML_Delnote(
                        a.count() > 0 ? a[0].text() : std::string(),
                        section.empty() ? nullptr : config::lensSettings().file(), section));
                  },
                  {platform::Parameter{"cFile", Value()}, platform::Parameter{"cSection", Value()}})
          // The price display hands a price answer over by name.
          .method("read_XML_Delnote",
                  [](H& h, platform::CallArgs& a) {
                    return Value(
                        h.read_XML_Delnote(a[0].text(), a.count() > 1 ? a[1].text() : std::string()));
                  },
                  {platform::Parameter{"cXml", ""}, platform::Parameter{"cLines", ""}})
          // The lens page's price display prices the order by name.
          .method("getPrice_Sales",
                  [](H& h, platform::CallArgs& a) { return Value(h.getPrice_Sales(a[0].logical())); },
                  {platform::Parameter{"lLog", true}})
          .build();
  return info;
}

// Reads the settings that hold for the object's whole life; clear does not reset them, and a later
// change to the INI files is not seen here. No table object exists yet, as these come with setSQL.
Price_Header::Price_Header() {
  cStdList.clear();
  nRemDisc = config::lensSettings().number("SALES", "REMAKEDISCOUNT", 0);
  nEdiDisc = config::lensSettings().number("SALES", "EDIDISCOUNT", 0);
  lMultiList = config::lensSettings().logical("PRICING", "MULTILIST", false);
  cPriceType = config::lensSettings().text("PRICING", "TYPE", "LENS");
  lTestMode = config::lensSettings().logical("PRICING", "TESTMODE", false);
  lSystLog = config::tableSettings().logical("SYSTEM", "SYSTEM_LOG", false);
  oPriceLog = std::make_unique<config::VQ_Log>("LOG\\", "Price", "DAILY", true);
  oPriceLog->create(static_cast<int>(config::lensSettings().number("PRICING", "LOG", 4)));
  // Only the exact text "NEW" switches to the new pricing. The flag decides in write_SQL_Price
  // which side method runs and whether the frame lines and currency columns are written.
  lNewPrice = config::lensSettings().text("CONFIGURATION", "PRICINGTYPE", "OLD") == "NEW";
  // In an edition that does not charge the fee the setting is not even read, so an entry left in
  // the INI has no effect.
  nSpecialFeePerc = pricingRules(config::edition()).chargesSpecialFee
                        ? config::lensSettings().number("SALES", "GLAESERBATZEN", 0)
                        : 0;
  cCustNType = config::lensSettings().text("CONFIGURATION", "CUSTOMERNUMTYPE", "NUM");
  // The lists start as empty arrays, not null pointers.
  aPriceList = std::make_shared<Array>();
  aCustList = std::make_shared<Array>();
  aCustDisc = std::make_shared<Array>();
}

// Defaulted here, where VQ_Log is a complete type, which the owning pointer to the log needs in
// order to delete it.
Price_Header::~Price_Header() = default;

// A null connection stands for the program's shared one. All tables are created on the same
// connection, and that is what lets the single transaction in write_SQL_Price cover them together.
// Calling it again replaces every table object, so anyone still holding an old one keeps working
// on the former connection.
Price_Header& Price_Header::setSQL(std::shared_ptr<data::SQL_Connection> connection) {
  oConnection = connection ? std::move(connection) : pub().oSQLConnection;
  oOrder_Header = std::make_shared<data::SQL_Update>("order_header", oConnection);
  oPrice_Header = std::make_shared<data::SQL_Update>("price_header", oConnection);
  oPrice_Component = std::make_shared<data::SQL_Update>("price_component", oConnection);
  oPrice_Discount = std::make_shared<data::SQL_Update>("price_discount", oConnection);
  oDelvNote_Header = std::make_shared<data::SQL_Update>("price_delnote_header", oConnection);
  oDelvNote_Comp = std::make_shared<data::SQL_Update>("price_delnote_component", oConnection);
  const config::Settings userIni = config::userSettings();
  // Without user settings the value is 0.
  const double logSpec = userIni ? userIni.number("SQL", "LOGSPEC", 0) : 0;
  oSales_List = std::make_shared<data::SQL_Update>("sales_list", oConnection, logSpec);
  oSelect = std::make_shared<data::SQL_Select>(oConnection);
  oPriceSearch = std::make_shared<data::SQL_Select>(oConnection, -1);
  oPriceSearch->lKeepPrepared = true;
  oErp = std::make_shared<data::SQL_Update>(kErpTable, oConnection);
  const auto rows =
      oSelect->fetchArray("select listnumb from sales_list where listtype = 'PRI' and standard = '1'");
  // Takes the first list marked as standard, or an empty text if there is none. clear keeps it, so
  // it is looked up once per setSQL.
  cStdList = rows.empty() || rows[0].empty() ? std::string() : rows[0][0].text();
  // Two readers of the same class, so that right and left can hold different products.
  oProductR = makeReader("LensProduct");
  oProductL = makeReader("LensProduct");
  oOption = makeReader("OptionProduct");
  oFrame = makeReader("FrameCls");
  // Attached here and not in the constructor because the SQL log needs the connection.
  if (lSystLog) {
    auto sqlLog = std::make_shared<data::SQLInfoLog>(oConnection, 8);
    oPriceLog->setSQLLog(sqlLog);
  }
  return *this;
}

// Reaches the order and price tables and the general select; the delivery note, list, search and
// ERP objects keep their level. Before setSQL the pointers are null and the call does nothing.
Price_Header& Price_Header::setLogLevel(int level) {
  for (auto* t : {oOrder_Header.get(), oPrice_Header.get(), oPrice_Component.get(), oPrice_Discount.get()})
    if (t) t->setLogLevel(level);
  if (oSelect) oSelect->setLogLevel(level);
  return *this;
}

// Resets the order's data but keeps the settings, the standard list and the SQL objects, so the
// header can take the next order without a new setSQL.
Price_Header& Price_Header::clear() {
  cOrdNumb.clear(), cOrdNumbH.clear(), cOrdNumbX.clear(), cCustNumb.clear(), cCustGroup.clear();
  cRecType.clear(), cDelvAdr.clear(), cInvAdr.clear();
  dDelvDate = {}, cDelvTime.clear(), dInvDate = {};
  cSupplier.clear(), cSide.clear(), nErrorNumb = 0;
  cErrorText.clear(), cErrorSide.clear(), cPriceList.clear(), cListCode.clear();
  // New arrays replace the old ones instead of being emptied, so a holder of a former array keeps
  // its contents.
  aPriceList = std::make_shared<Array>(), aCustList = std::make_shared<Array>();
  nPriceSum = nPriceSpec = 0, cCurrency.clear(), cCurrPL.clear();
  nPriceFact = 0.01, nCurrFact = 1, cListAct.clear(), cCurrAct.clear(), nFactAct = 0;
  cControl.clear(), cSpecial.clear(), cReference.clear(), cReference1.clear(), cReference2.clear();
  dEntryDate = {};
  cCustAdress.clear(), cDelvAdress.clear(), cInvAdress.clear(), cSupplData.clear(), cRemark.clear();
  cDelvNumb.clear();
  lRemake = lEdi = false, cCarrierSpec.clear(), cCarrier.clear();
  nShipCost = nShipCost1 = nShipCost2 = 0, cShipCur.clear(), cCountry.clear();
  lDispPrice = false, nDispPrice = nCustDisc = 0, aCustDisc = std::make_shared<Array>();
  cVATCust.clear(), cCurrCust.clear(), cInvNumb.clear();
  oMemoCust.clear(), oMemoDelv.clear(), oMemoInv.clear(), oMemoSupp.clear(), oMemoSpec.clear();
  // The sides are new objects as well. A pointer to a side taken before clear no longer belongs to
  // this header, so fetch it again.
  oSideR = newSide(this, "R");
  oSideL = newSide(this, "L");
  // The readers are called by name and skipped when empty, which also allows clear before setSQL.
  for (const Value* reader : {&oProductR, &oProductL, &oOption})
    if (reader->isObject()) platform::callMethod(*reader, "clear");
  lArchive = false;
  return *this;
}

// Copies the order's fields, filling address gaps on the way, and then hands each ordered side to
// its Price_Side. Prices, error texts and lists are not touched, so values of an earlier order
// stay unless clear has run.
Price_Header& Price_Header::setOrder(const order::Order_Header& o) {
  const PricingRules& rules = pricingRules(config::edition());
  cOrdNumb = o.cOrdNumb;
  cOrdNumbH = o.cOrdNumbH;
  cCustNumb = o.cCustNumb;
  cReference = o.cReference;
  cRecType = allTrim(o.cRecType);
  cDelvAdr = o.cDelvAdr;
  cInvAdr = o.cInvAdr;
  // Empty addresses fall back to the customer number. This comes before the padding below, so a
  // delivery address taken from it gets the same form.
  if (cInvAdr.empty()) cInvAdr = cCustNumb;
  if (cDelvAdr.empty()) cDelvAdr = cCustNumb;
  // Brings the number to a width of 10, unless the edition keeps it as entered. Under "NUM" the
  // text goes through a number and loses its decimals, so "4711.5" ends as 4711; other types keep
  // the characters and are only trimmed and padded.
  if (!rules.keepsDeliveryAddress) {
    cDelvAdr = cCustNType == "NUM"
                   ? platform::numberToText(std::trunc(platform::leadingNumber(cDelvAdr)), 10, 0)
                   : platform::padL(allTrim(cDelvAdr), 10);
  }
  // Without the edition rule or the memo, nPriceSpec keeps its former value.
  if (rules.specialPriceFromOrderMemo && o.oMemoSpecial)
    nPriceSpec = platform::leadingNumber(o.oMemoSpecial->getString("KVB_PRICE"));
  // Matters only when the customer number is empty too, since the fallback above has otherwise
  // filled cInvAdr. The delivery address is taken over in its padded form.
  if (cInvAdr.empty() && rules.invoicesDeliveryAddress) cInvAdr = cDelvAdr;
  dEntryDate = o.dEntryDate;
  dDelvDate = o.dDelvDate;
  cSupplier = o.cSupplier;
  cSide = o.cSide;
  lEdi = allTrim(o.cEntryType) == "E";
  lDispPrice = o.lDispPrice;
  nDispPrice = o.nDispPrice;
  // Mirrored into the memo because write_SQL_Price stores its text in the Special column, and the
  // display price has no column of its own there.
  oMemoSpec.setLogical("SPECDISPPRICE", lDispPrice);
  oMemoSpec.setString("DISPPRICEVAL", allTrim(platform::numberToText(nDispPrice)));
  if (rules.specialPriceFromOrderMemo && o.oMemoSpecial)
    oMemoSpec.setString("KVB_RECTYPE", o.oMemoSpecial->getString("KVB_RECTYPE"));
  if (o.oMemoAdress) {
    const std::string carrier = o.oMemoAdress->getString("CARRIER");
    // An order without a carrier leaves cCarrierSpec as it was.
    if (!carrier.empty()) cCarrierSpec = carrier;
  }
  // Allows setOrder on a header whose clear has not run and which therefore has no sides yet.
  if (!oSideR) oSideR = newSide(this, "R");
  if (!oSideL) oSideL = newSide(this, "L");
  // A side that is missing or not ordered is cleared rather than skipped, since its Price_Side may
  // still hold the previous order.
  if (o.oSideR && o.oSideR->lOrder)
    oSideR->setOrder(*o.oSideR);
  else
    oSideR->clear("R");
  if (o.oSideL && o.oSideL->lOrder)
    oSideL->setOrder(*o.oSideL);
  else
    oSideL->clear("L");
  return *this;
}

// Lets go of the main tables, the select and the lens readers, and shuts the log. The tables live
// on if someone else shares them. setSQL has to run again before the SQL methods can be used.
Price_Header& Price_Header::destroy() {
  oOrder_Header.reset(), oPrice_Header.reset(), oPrice_Component.reset(), oPrice_Discount.reset();
  oSelect.reset();
  oProductR = Value(), oProductL = Value();
  if (oPriceLog) oPriceLog->destroy();
  return *this;
}

// Hands text and level on to the price log and does nothing without one.
void Price_Header::log(std::string_view text, int level) const {
  if (oPriceLog) oPriceLog->write(text, level);
}

}  // namespace orv::pricing
