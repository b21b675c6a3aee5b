#pragma once
// One customer, the ordering party of an order: read by number from the
// program's own customer table (SQL or DBF) or from the Fendrake customer
// files, judged fit to order, with its statistics row and list texts.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/Memofield.h"
#include "data/RecordObject.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::order {

class Customer : public platform::Object {
  ORV_OBJECT(Customer)
 public:
  using EdgeMatrix = std::vector<std::vector<double>>;

  // init, then clear: a new record is a cleared one.
  Customer() {
    init();
    clear();
  }
  // The settings that shape the readers (number type, list column, optional columns).
  void init();
  // Without a connection the program-wide one.
  Customer& setSQL(std::shared_ptr<data::SQL_Connection> connection = nullptr);
  Customer& clear();

  Customer& read_Customer_Fendrake(std::string_view number);
  // alias names a table object of the registry (open work area); empty: the
  // reader opens "SALES_CUSTOMER.DBF" itself and closes it again.
  Customer& read_Customer_DBF(std::string_view number, std::string_view alias = "");
  data::RecordRows read_Customer_SQL(std::string_view number, std::string_view partner = "");
  data::RecordRows read_Customer_SQL_ext(std::string_view number, std::string_view partner = "");
  std::string createMemoString() const;

  // True when the customer may order. A data access left out is "SQL"; an
  // empty one reads nothing.
  bool checkCustomer(std::string_view number, std::string_view password = "", std::string_view backend = "",
                     const std::optional<std::string>& dataAccess = std::nullopt, bool checkPassword = true,
                     std::string_view alias = "", std::string_view partner = "", bool requireEdi = false);
  // One row per customer in "STATCUST.DBF" of the working folder; false when
  // the table cannot be opened or the row not written.
  bool write_Statistic(std::string_view number = "", double orders = 0, bool info = false,
                       std::optional<std::string> priceList = std::nullopt,
                       std::optional<std::string> program = std::nullopt, std::string_view stamp = "");
  std::string getCustomerList();
  std::string getAddressVCA() const;
  // cCustName as the customer table holds it: a customer checkCustomer did
  // not find keeps the cleared type "X", which is no state of a customer,
  // so its name carries none.
  std::string nameAsFound() const;

  static EdgeMatrix AnalyseEdgeMatrix(std::string_view text);
  // The number as the SQL read keys it: 10 characters, right-aligned.
  static std::string normalisedNumber(std::string_view number, std::string_view numberType);
  // A party id of another program as the store keeps it: digits (ten at
  // most) by the number type, any other id as its text, right-aligned.
  static std::string partyNumber(std::string_view id, std::string_view numberType);
  // The price-list column for the statements: the setting when it names a
  // list column of the customer table, else "ListNumb1".
  static std::string listColumn(std::string_view setting);

  std::string cCustNumb;
  std::string cCustNumbX;
  std::string cCustName;
  std::string cCustNType = "NUM";
  std::string cPassword1, cPassword2, cPassword3;
  std::string cActive = "0";
  std::string cType = "X";
  std::string cCustGroup, cSubGroup, cCountry, cLanguage, cStreet, cZipCode, cCity, cPhone, cRegion, cFax,
      cMail, cCustName2, cContact, cContact2, cShort, cAlias1, cAlias2, cContFirst, cContLast, cContTitle;
  std::string cListType = "ListNumb1";
  std::string cCustList, cGroupList, cSGroupList;
  std::string cCurrency;
  bool lCustomer = false;
  bool lPassword = false;
  bool lActive = false;
  bool lEdiActive = false;
  EdgeMatrix aEdgeMatrix;
  std::shared_ptr<config::Memofield> oMemoLog = std::make_shared<config::Memofield>();  // logistics data
  std::shared_ptr<config::Memofield> oMemoLogG = std::make_shared<config::Memofield>();
  std::shared_ptr<config::Memofield> oMemoLogS = std::make_shared<config::Memofield>();
  std::shared_ptr<config::Memofield> oMemoPric = std::make_shared<config::Memofield>();
  std::shared_ptr<config::Memofield> oMemoPricG = std::make_shared<config::Memofield>();
  std::shared_ptr<config::Memofield> oMemoPricS = std::make_shared<config::Memofield>();
  std::string cDelvLang;
  std::string cDelvPrice = "YES";
  std::shared_ptr<data::SQL_Connection> oConnection;
  platform::Value oSales_Cust;
  std::string cSQLcust = "sales_customer";
  std::string cDelvAdr;
  std::string cInvAdr;  // the invoice address, a customer number
  std::string cCarrier, cInvType, cDispatch;
  double nShipCost = 0;
  std::string cControl;
  bool lLDFields = false;
  std::string cLDFiles, cLDType, cLDRot, cLDOpt;
  bool lBlockring = false;
  std::string cBlockring;

 private:
  void takeSqlRow(const data::RecordObject& row, bool joined);
  void takeSqlExtRow(const data::RecordObject& row);
};

}  // namespace orv::order
