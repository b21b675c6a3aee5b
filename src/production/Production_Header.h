#pragma once
// The laboratory's production record of an order: the order-level production
// values, the two side records it owns, a tagged memo, the individual lens
// parameters and the SQL table objects through which the whole record is
// stored.
#include <memory>
#include <string>
#include <string_view>

#include "config/Memofield.h"
#include "data/RecordObject.h"
#include "individual/Individual_Header.h"
#include "platform/ClassInfo.h"
#include "platform/Date.h"
#include "platform/Object.h"
#include "production/Production_Side.h"

namespace orv::data {
class SQL_Connection;
class SQL_Update;
}  // namespace orv::data
namespace orv::order {
class Order_Header;
}

namespace orv::production {

class Production_Header : public platform::Object {
  ORV_OBJECT(Production_Header)
 public:
  // Reads the "TABLE.INI" switches. A new header already holds two empty
  // sides, so a reader never meets a missing side; clear() gives it fresh
  // ones and the cleared text values.
  Production_Header();
  Production_Header(const Production_Header&) = delete;
  Production_Header& operator=(const Production_Header&) = delete;

  Production_Header& clear();
  Production_Header& destroy();
  Production_Header& setVar(const Production_Header& source);

  // Table binding. A null connection means the program-wide one; a table
  // object not given is made for its table on the connection.
  struct Tables {
    std::shared_ptr<data::SQL_Update> header, data, status, freeform, extended;
  };
  Production_Header& setConnection(std::shared_ptr<data::SQL_Connection> connection = nullptr);
  Production_Header& setSQL(std::shared_ptr<data::SQL_Connection> connection = nullptr, Tables given = {});
  Production_Header& setSQL_Archive(std::shared_ptr<data::SQL_Connection> connection = nullptr,
                                    Tables given = {});
  Production_Header& setLogLevel(double level);

  // Filling (a cleared header): from the order before the calculation, from
  // its VCA answer after it. SetVCA always returns true.
  Production_Header& setOrder(const order::Order_Header& order, std::string_view supplier = {});
  bool SetVCA(const formats::vca::VCA_Header& vca, bool clearFirst = true, bool refraction = false);

  std::string cOrdNumb;
  std::string cStatus;
  std::string cJobTray;
  std::string cOrdCat;
  std::string cControl;  // position 6: the block system
  std::string cProdPlan;
  std::string cSpecial;
  std::string cBranch;
  std::string cCribEllOk;
  std::string cCribRndOk;
  std::string cProdMode;
  double nRunCount = 0;
  std::shared_ptr<Production_Side> oSideR, oSideL;
  // Shared with a copy made by setVar.
  std::shared_ptr<config::Memofield> oMemoSpecial;
  std::shared_ptr<individual::Individual_Header> oIndividual;
  std::shared_ptr<data::SQL_Connection> oConnection;
  data::RecordPtr oHeader;
  std::shared_ptr<data::SQL_Update> oProd_Header, oProd_Data, oProd_Status, oProd_Data_Hist, oProd_FF,
      oProd_Ext;
  bool lProd_Data_Hist = false, lProd_FF = false, lProd_FF_Individual = false, lProd_FF_Dummy = false,
       lProd_FF_LDDESC = false, lProd_Ext = false, lFreeForm = false, lMDia = false, lExtInterface = false,
       lSThkFmt = false, lInventory_Item = false, lBranch = false;
  std::string cCalcNumb;
  platform::Date dCalcDate;
  std::string cCalcTime;

 private:
  void newParts();
  Production_Header& bind(const char* prefix, std::shared_ptr<data::SQL_Connection> connection,
                          const Tables& given);
};

}  // namespace orv::production
