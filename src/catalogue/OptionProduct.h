#pragma once
// One option of a supplier's catalogue (tint, coating, hard coat, clean coat
// or UV protection), read from the DBF or the SQL catalogue by its option
// code or by the code of one of its colours, with its prices of one sales
// price list.
#include <memory>
#include <string>
#include <vector>

#include "config/Edition.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::data {
class SQL_Connection;
}

namespace orv::catalogue {

class OptionProduct : public platform::Object {
  ORV_OBJECT(OptionProduct)
 public:
  // connection: null for the program's.
  explicit OptionProduct(const std::shared_ptr<data::SQL_Connection>& connection = nullptr) {
    init(connection);
  }

  // Takes the connection and the product settings (SHOWCODEOPT, CHECK of
  // PRODUCT; TYPE of CONFIGURATION); the catalogue members stay unset.
  OptionProduct& init(const std::shared_ptr<data::SQL_Connection>& connection = nullptr);
  // Empties the catalogue members; prices, connection and settings stay.
  OptionProduct& clear();

  // From the option catalogue's store (config::storageFor, Options).
  // colour: the code is a colour code even when an option has that code.
  // False leaves every member as it was.
  bool read_Product(const std::string& supplier, const std::string& code, bool colour = false);
  bool read_DBF_Product(const std::string& supplier, const std::string& code, bool colour = false);
  // TABLE of PRODUCT "SALES" reads the sales tables, where a price list's
  // own description wins; any other value the zu6_ tables.
  bool read_SQL_Product(const std::string& supplier, const std::string& code, bool colour = false,
                        const std::string& listNumb = "");

  // Sales price lists; a non-empty supplier or code replaces the members.
  // The first of lists whose product list carries the option, into cListNumb.
  bool getPriceList(const std::string& supplier, const std::string& code,
                    const std::vector<std::string>& lists);
  // aPrice: the option's prices in the list; aPriceSpec: those for the lens.
  void get_Prices(const std::string& supplier, const std::string& code, const std::string& lens,
                  const std::string& listNumb);

  std::string cSupplier, cCode, cDescr;
  bool lPlastic = false, lMineral = false, lPoly = false;
  bool lTint = false, lTintSingle = false, lCoat = false, lClean = false, lHard = false, lUV = false,
       lCTO = false;
  bool lGradient = false, lGradient10 = false;
  double nAbsoTop = 0, nAbsoBottom = 0;
  std::string cTintType, cCoatType, cCleanType, cOrdType;
  bool lKnEgde = false, lEllip = false;
  bool lTintIncl = false, lCoatIncl = false, lCleanIncl = false, lHardIncl = false, lUVIncl = false;
  bool lShowCodeOpt = false;
  bool lSpecial = false;
  platform::ArrayPtr aPrice, aPriceSpec;  // null until get_Prices
  std::string cListNumb;
  std::shared_ptr<data::SQL_Connection> oConnection;
  std::string cProductCheck, cProgType;

  // The catalogue members hold values (after clear or a read); until then
  // they read as NIL by name.
  bool hasValues() const { return cleared_; }

 private:
  static platform::ClassInfo buildClassInfo();
  // The edition as the product settings name it.
  config::Edition edition() const;
  // XOK: gradient and second gradient colour type by the first two
  // characters of a code.
  void xokGradient(const std::string& code);

  bool cleared_ = false;
};

}  // namespace orv::catalogue
