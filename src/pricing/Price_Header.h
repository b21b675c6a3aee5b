#pragma once
// The sales price record of one order: the order values the pricing needs,
// the customer's price-list terms, totals with currency and shipping cost,
// the two side records, the SQL table objects and the price log.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/Memofield.h"
#include "data/RecordObject.h"
#include "data/RecordValue.h"
#include "platform/Date.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"
#include "pricing/Price_Side.h"

namespace orv::config {
class VQ_Log;
class TIniFile;
}  // namespace orv::config
namespace orv::data {
class SQL_Connection;
class SQL_Update;
class SQL_Select;
}  // namespace orv::data
namespace orv::order {
class Order_Header;
}

namespace orv::pricing {

// Fixed error texts of the customer lookup.
inline constexpr int kCustomerNotFound = -4001;
inline constexpr int kDeliveryCustomerNotFound = -4002;
inline constexpr int kInvoiceCustomerNotFound = -4003;
inline constexpr int kPriceListNotFound = -4004;

// The ERP interface table.
inline constexpr const char* kErpTable = "erp_delnote";

// The order number as the price tables key it: trimmed, right-aligned in 20.
std::string priceKey(std::string_view ordNumb);

class Price_Header : public platform::Object {
  ORV_OBJECT(Price_Header)
 public:
  Price_Header();  // init
  ~Price_Header() override;

  // Binds the table objects; empty arguments get new objects on the connection.
  Price_Header& setSQL(std::shared_ptr<data::SQL_Connection> connection = nullptr);
  Price_Header& setLogLevel(int level);
  Price_Header& clear();
  Price_Header& setOrder(const order::Order_Header& order);
  Price_Header& destroy();

  // Prices the loaded order: 0, or the error number of the step that failed
  // (its text and side stay in the header). allowLog allows the SQL information log.
  int getPrice_Sales(bool allowLog = true);
  int getPrice_Sales_New(bool allowLog = true);
  // Customer price lists (0 or -4001 to -4004) and the remake mark.
  int getCustomer_List(std::string_view custNumb = {});
  void getRemake(std::string_view status);

  // The price tables (0, or the error of the table object that failed).
  // True when every component of the stored order has a price in cPriceList.
  bool check_SQL_Component(std::string_view ordNumb);
  // Loads a stored record: kind "" or "E" finds the order number, any other
  // kind the host order number. 0, or -1 when there is none.
  int read_SQL_Price(std::string_view number, std::string_view kind = {}, bool archive = false);
  int write_SQL_Price();
  int write_SQL_Price_Comp();
  int delete_SQL_Price(std::string_view ordNumb = {});
  int delete_SQL_DelvNote(std::string_view ordNumb = {});
  // Loads a stored delivery note. key: an order number, or {kind, value}
  // with kind "D" delivery-note number, "E" order number, "C" the order a
  // credit note refers to, any other the host order number. fallback looks
  // in the archive tables when the working tables have none. 0, or -1 when
  // there is no note (only lArchive changes then), -2 with nError -1 and the
  // reason in cErrorText when a key other than the order number finds two
  // notes (nothing is loaded).
  int read_SQL_DelvNote(const platform::Value& key, bool archive = false, bool fallback = false);
  int write_SQL_DelvNote();
  // Hands the delivery note to the ERP interface table (ERP_TABLE).
  int write_ERP_Table();
  // type "DELIVERY" or "INVOICE"; the stamp {number, date, time}.
  int set_SQL_HeaderData(std::string_view type, const std::string& numb, platform::Date date,
                         const std::string& time, const std::optional<std::string>& ordNumb = std::nullopt);

  // Addresses of the priced order: one address of a query row into a memo
  // (type "C", "D", "I" or "G"; row and start column counted from 1).
  std::string fillAdress(config::Memofield& memo, const data::RecordRows& rows, std::string_view type,
                         int row = 1, int start = 0) const;
  void getAdresses();
  // Country, carrier, shipping cost and reference addresses of the customer;
  // false when the customer has no row.
  bool getDeliveryInfo(std::string_view custNumb = {});
  void checkShipCost();

  // The delivery note as an XML document, written to the file (replaced
  // through a temporary file); the document text. A failed write leaves
  // nError -1 and cErrorText.
  std::string write_XML_Delnote(const std::string& file, const config::TIniFile* ini = nullptr,
                                std::string_view section = {});
  std::string writeAddress(const config::Memofield& memo) const;
  // Takes the header values of a price answer and lets both sides read their
  // lines (from lines when given, else from the document). A document that
  // is not well-formed, carries a DOCTYPE or is too large changes nothing
  // but the record type: -1 with the reason in cErrorText; else 0.
  int read_XML_Delnote(std::string_view document, std::string_view lines = {});

  // Writes a line to the price log at the level.
  void log(std::string_view text, int level) const;

  std::string cOrdNumb, cOrdNumbH, cOrdNumbX, cCustNumb, cCustNType, cRecType;
  std::string cDelvAdr, cInvAdr, cDelvNumb;
  platform::Date dDelvDate;
  std::string cDelvTime;
  platform::Date dInvDate;
  std::string cSupplier, cSide, cStdList, cPriceList, cListCode;
  platform::ArrayPtr aPriceList;
  bool lMultiList = false;
  std::string cPriceType;
  platform::ArrayPtr aCustList;
  double nErrorNumb = 0;
  std::string cErrorText, cErrorSide;
  double nPriceSum = 0, nPriceSpec = 0;
  std::string cCurrency, cCurrPL;
  double nPriceFact = 0.01, nCurrFact = 1;
  std::string cControl, cSpecial, cReference, cReference1, cReference2;
  platform::Date dEntryDate;
  std::string cCustAdress, cDelvAdress, cInvAdress, cSupplData, cCustGroup, cVATCust, cCurrCust, cRemark;
  bool lRemake = false;
  double nRemDisc = 0;
  bool lEdi = false;
  double nEdiDisc = 0, nCustDisc = 0;
  platform::ArrayPtr aCustDisc;
  std::string cCarrierSpec, cCarrier;
  double nShipCost = 0, nShipCost1 = 0, nShipCost2 = 0;
  std::string cShipCur, cCountry;
  bool lDispPrice = false;
  double nDispPrice = 0;
  std::string cListAct, cCurrAct;
  double nFactAct = 0;
  std::string cInvNumb;
  bool lTestMode = false, lSystLog = false;
  double nSpecialFeePerc = 0;
  std::shared_ptr<Price_Side> oSideR, oSideL;
  double nError = 0;

  std::shared_ptr<data::SQL_Connection> oConnection;
  std::shared_ptr<data::SQL_Update> oOrder_Header, oPrice_Header, oPrice_Component, oPrice_Discount,
      oDelvNote_Header, oDelvNote_Comp, oSales_List, oErp;
  std::shared_ptr<data::SQL_Select> oSelect;
  // The price-list search of both sides, kept prepared across orders.
  std::shared_ptr<data::SQL_Select> oPriceSearch;
  data::RecordPtr oPriceList, oPriceAct;
  config::Memofield oMemoCust, oMemoDelv, oMemoInv, oMemoSpec, oMemoSupp;
  bool lNewPrice = false;
  bool lArchive = false;
  // Catalogue readers, reached by name (the catalogue builds them).
  platform::Value oProductR, oProductL, oOption, oFrame;
  std::unique_ptr<config::VQ_Log> oPriceLog;

 private:
  void writePriceListTrace() const;
  void readKvbLists();
};

}  // namespace orv::pricing
