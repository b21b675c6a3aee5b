#pragma once
// One eye of the lens selection filter: its prescription, a copy of the
// filter values the panel decided, and the lens list and range results of
// the eye. The catalogue lookups run on a side and read the owner's shared
// values (supplier, information type, groups, connection, diagnostics,
// customer list) through oInfo, never from copies.
#include <memory>
#include <optional>
#include <string>

#include "catalogue/selection/LensLists.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"

namespace orv::config {
class TIniFile;
}
namespace orv::order {
class Order_Header;
}

namespace orv::catalogue::selection {

class LensPageView;
class Order_Info;

// Where the catalogue of the installation lives; chosen anew at every
// lookup from the settings.
enum class Storage { Dbf, SqlSales, SqlZu6 };
Storage chooseStorage(const config::TIniFile& ini);
// Whether a lens list of `count` entries is sorted after the lookup.
bool sortsLensList(const config::TIniFile& ini, std::size_t count);
// Sorts the list after the lookup when the settings say so (SORTPRODUCT's
// order of code, text or sort key, in the SORTTYPE direction).
void sortLensList(LensList& list, const config::TIniFile& ini);

class Order_Info_Side : public platform::Object {
  ORV_OBJECT(Order_Info_Side)
 public:
  Order_Info_Side() = default;
  explicit Order_Info_Side(const std::shared_ptr<Order_Info>& owner) { init(owner); }

  Order_Info_Side& init(const std::shared_ptr<Order_Info>& owner);
  Order_Info_Side& Clear(const std::string& side);
  // The prescription of the side's eye from the lens page's entry fields,
  // or without a page from the order's side of that eye. With neither the
  // prescription is left as it is.
  Order_Info_Side& getRefraction(const LensPageView* page, const order::Order_Header* order);

  // Lens list from the storage the settings choose, sorted as configured.
  // lStockFilter goes to the storage unchanged (absent stays absent).
  Order_Info_Side& getLensMTB(std::optional<bool> lStockFilter = std::nullopt);
  // Range result of the lens list for the prescription.
  Order_Info_Side& getLensRef(const std::string& cLensCode, std::optional<bool> lSingle = std::nullopt);

  // The storage variants; the dispatchers reach them by method name.
  Order_Info_Side& getLensMTB_DBF(std::optional<bool> lStockFilter);
  Order_Info_Side& getLensRef_DBF(const std::string& cLensCode, bool lSingle);
  Order_Info_Side& getLensMTB_SQL_Sales(std::optional<bool> lStockFilter);
  Order_Info_Side& getLensRef_SQL_Sales(const std::string& cLensCode, bool lSingle);
  Order_Info_Side& getLensMTB_SQL_ZU6(std::optional<bool> lStockFilter);
  Order_Info_Side& getLensRef_SQL_ZU6(const std::string& cLensCode, bool lSingle);

  // The owner, or null once it is gone.
  std::shared_ptr<Order_Info> info() const { return oInfo.lock(); }

  std::weak_ptr<Order_Info> oInfo;
  std::string cProductCheck;
  std::string cRL;
  bool lOrder = false;
  std::string cMaterial;
  std::string cGroup;
  std::string cTypeProg;
  std::string cTypeSingle;
  std::string cTypeSport;
  std::string cTypeNear;
  std::string cTypeRefr;
  std::string cType;
  std::string cProdGroup;
  bool lSecondType = false;
  bool lStock = false;
  bool lStockRX = false;
  bool lRX = false;
  bool lBalance = false;
  bool lPhoto = false;
  bool lPolar = false;
  bool lTinted = false;
  bool l100Dpt = false;
  std::string cHiIndex;
  std::string cIndex;
  std::string cColor;
  std::string cProgLen;
  LensList aLensMTG;
  LensList aLensRef;
  // Why the last lens list or range look-up of the DBF catalogue could not
  // read its tables to the end, in the user's words; its list is empty then.
  std::string cListError;
  DiamLists aDiamRef;
  DiamLists aDiamRefEll;
  bool lShowCode = false;
  double nSphere = 0;
  double nCylinder = 0;
  double nAxis = 0;
  double nAddition = 0;
  double nPrism1 = 0;
  double nBase1 = 0;
  double nPrism2 = 0;
  double nBase2 = 0;
  bool lCheckCyl = true;
  bool lCheckSph = true;
  bool lRefCheck = true;
  // The SQL layer's error of the last SQL lookup (0: none), so the lens page
  // can tell a database error from "no lens fits".
  long nSqlError = 0;
  std::string cSqlErrorText;

 private:
  void clearResults();
};

}  // namespace orv::catalogue::selection
