#pragma once
// The laboratory's production record of an order: the order-level production
// values, the two side records it owns, a tagged memo, the individual lens
// parameters and the SQL table objects through which the whole record is
// stored.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/Memofield.h"
#include "data/RecordObject.h"
#include "individual/Individual_Header.h"
#include "platform/Date.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "production/record/Production_Side.h"

namespace orv::data {
class SQL_Connection;
class SQL_Select;
class SQL_Update;
class SqlBound;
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
  Production_Header& setSQL(std::shared_ptr<data::SQL_Connection> connection = nullptr,
                            const Tables& given = {});
  Production_Header& setSQL_Archive(std::shared_ptr<data::SQL_Connection> connection = nullptr,
                                    const Tables& given = {});
  Production_Header& setLogLevel(double level);

  // Filling (a cleared header): from the order before the calculation, from
  // its VCA answer after it. SetVCA always returns true.
  Production_Header& setOrder(const order::Order_Header& order, std::string_view supplier = {});
  bool SetVCA(const formats::vca::VCA_Header& vca, bool clearFirst = true, bool refraction = false);

  // An order as the loaders take it: a reference type ("E" the record's own
  // number, "S" a side order number, "X" an external one, anything else a
  // host number) and the number, trimmed and right-aligned in 20 before use.
  struct OrderRef {
    std::string type = "E";
    std::string number;
  };
  // An order number as the production tables key it: trimmed, right-aligned in 20.
  static std::string orderKey(std::string_view number);
  // The table of the extended value sets, live or archive twin.
  static const char* extendedTable(bool archive);

  // SQL storage. Results 0 or the failing table object's nError; loading
  // gives -1 for an order reference that finds nothing and -2 (complete
  // load) for a missing header row.
  int read_SQL_Order(const OrderRef& ref, bool archive = false);
  // At most four statements: header, side rows, free-form and extended rows.
  int readfast_SQL_Order(const OrderRef& ref, bool archive = false);
  // The statements of a fast load after the header (side, free-form,
  // extended rows) for the given order key, in the server type's form.
  std::vector<data::SqlBound> fastSideStatements(const std::string& key, bool archive) const;
  data::SqlBound fastHeaderStatement(const OrderRef& ref, bool archive) const;
  // Header, tray release, both sides and the history in one transaction.
  int write_SQL_Order(bool check = true, bool history = false);
  int set_SQL_HeaderData(std::string_view key, std::string_view value,
                         std::optional<std::string_view> ordNumb = std::nullopt);
  int TranslateCode(const platform::Value& first = {}, bool update = true);
  std::string getExtInterface() const;
  int Archive_SQL_Order();
  int Delete_SQL_Order(std::string_view ordNumb, bool statusFlag = true);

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

  // The free statements of the loads and saves (the sides' too), prepared
  // once per text on oConnection: the same few texts go for every record.
  data::SQL_Select& keptSelect();

 private:
  void newParts();
  // The sides' switches, read from TABLE.INI with the header's own: each
  // clear makes new sides, and finding and reading the file twice per
  // record cost more than the record's statements.
  unsigned sideSwitches_ = 0;
  std::shared_ptr<data::SQL_Select> oSelect_;
  // Header fields from a stored header row, by column name.
  void takeHeader(const std::function<data::RecordValue(std::string_view)>& column);
  // The order number of a reference; nullopt when the lookup finds none.
  std::optional<std::string> resolve(const OrderRef& ref, bool archive);
  int fail(long nError) const;
  Production_Header& bind(const char* prefix, std::shared_ptr<data::SQL_Connection> connection,
                          const Tables& given);
};

}  // namespace orv::production
