#pragma once
// One lens of a production record: what the lens calculation gave the
// laboratory for it (refraction as produced, inspection values, crib, blank,
// surfacing, prisms, block and ring, material, thicknesses, measuring points,
// free-form design) and a tagged memo of special values ("#" between tag and
// value, ";" between entries). Owned by its Production_Header.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/Memofield.h"
#include "data/RecordObject.h"
#include "data/sql/SqlBound.h"
#include "individual/Individual_Side.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "production/record/ProductionExtended.h"

namespace orv::order {
class Order_Side;
}
namespace orv::formats::vca {
class VCA_Header;
class VCA_Side;
}  // namespace orv::formats::vca

namespace orv::production {

class Production_Header;

class Production_Side : public platform::Object {
  ORV_OBJECT(Production_Side)
 public:
  // {inset, upset}
  using Pair = std::array<double, 2>;

  // A side made without its header (by name, or a record read on its own)
  // has no back reference and no individual side.
  Production_Side() { init(nullptr); }
  explicit Production_Side(Production_Header* production) { init(production); }
  // With the table switches as readSwitches gave them, without reading TABLE.INI again.
  Production_Side(Production_Header* production, unsigned switches) { init(production, switches); }
  Production_Side(const Production_Side&) = delete;

  // The side's table switches of TABLE.INI, a bit each.
  static unsigned readSwitches();
  Production_Side& init(Production_Header* production);
  Production_Side& init(Production_Header* production, unsigned switches);
  Production_Side& clear(std::string_view rl);
  Production_Side& setVar(const Production_Side& source);
  // supplier empty or absent: the order's own supplier.
  Production_Side& setOrder(const order::Order_Side& orderSide, std::string_view supplier = {});
  // Always true; the sides the record covers are filled, the other keeps
  // what it held.
  bool SetVCA(const formats::vca::VCA_Header& vca, const formats::vca::VCA_Side& vcaSide,
              bool refraction = false);
  // The value of key in the special memo ("SPECIAL"), the measuring points
  // ("MEASPOINT") or, for any other source, both.
  std::string getData(std::string_view source, std::string_view key) const;
  // On an ordered side: the mark under "_EXTINTERFACE" and in cExtInterface,
  // or both cleared for an empty mark. Always 0.
  int setExtInterface(std::string_view mark);

  // SQL storage through the header's connection and table objects; the
  // header holds the transaction. Reading always returns 0 (lOrder tells
  // whether the side has stored data); writing and archiving 0 or the
  // failing table object's nError.
  int read_SQL_Order();
  int readfast_SQL_Order(const data::RecordRows& aSide, const data::RecordRows& aSideFF,
                         const data::RecordRows& aSideExt);
  int write_SQL_Order(bool update = true, bool history = false);
  int Archive_SQL_Order();
  // 0 translated; -1 no translation, -2 the query failed, -3 / -4 reading /
  // updating the stored row failed.
  int TranslateCode(const platform::Value& first = {}, bool update = true);
  // The statement of one translation kind ("L" or "U") for the server type.
  data::SqlBound translateStatement(std::string_view recType, const data::SqlServerType& serverType) const;
  std::string GetErrorText(double number = 0);
  // option empty: the side's own lens; else cLSupplier/cLLensCode, "L" also
  // the blank's values and the stock item's name.
  std::string GetProductName(std::string_view option = {});
  Production_Side& GetDescription();
  // The side's row key: the header's order number as stored, and cRL.
  std::vector<data::RecordValue> rowKey() const;

  // Order link and status.
  Production_Header* oProduction = nullptr;  // back reference; the header owns the side
  std::string cRL;
  std::string cStockRX;
  data::RecordPtr oData, oDataFF, oDataExt;
  std::vector<std::shared_ptr<ProductionExtended>> aProdExt;
  bool lOrder = false;
  std::string cCalcType;  // trimmed when read from the production table; empty: none
  double nErrorNumb = 0;
  std::string cConsumCode;
  // Refraction as produced, minus-cylinder form.
  double nSph = 0, nCyl = 0, nAxe = 0, nAdd = 0, nPrvM = 0, nPrvA = 0;
  // Product.
  std::string cSupplier, cLensCode, cLensGroup, cMatcode, cMaterial, cPhoto, cSurface1, cSurface2;
  // Inspection values.
  double nInsSph = 0, nInsCyl = 0, nInsAx = 0, nInsAdd = 0, nInsPrvM = 0, nInsPrvA = 0;
  Pair aInsOCSG{};
  double nInsCThk = 0;
  // Crib.
  std::string cCribType;
  double nCrib1 = 0, nCrib2 = 0;
  // Blank, surfaces and surfacing.
  double nAVal = 0, nBack = 0;
  Pair aBCOC{}, aBCSG{};
  double nBCThk = 0, nBEThk = 0, nBlkB = 0, nBlkD = 0, nCThk = 0, nCPrvM = 0, nCPrvA = 0, nDia = 0,
         nFinCmp = 0, nFrnt = 0, nRadius1 = 0, nGAx = 0, nGBase = 0, nGBaseX = 0, nGCros = 0, nGCrosX = 0,
         nGPrvM = 0, nGPrvA = 0, nGThk = 0, nOThk = 0, nKPrvM = 0, nKPrvA = 0;
  // Lens material, maker and stock.
  double nLInd = 0, nLMatType = 0;
  std::string cLMatID, cLMatID2, cLSupplier, cLLensCode, cLMfr, cLNam, cLTyp;
  double nMBase = 0, nMAdd = 0;
  double nMDia = 0;  // 0 when no physical diameter was given: no value
  std::string cMThick, cOPC, cDisp, cStockLoc, cMinCtr, cMinEdg;
  // Prisms, ring and block offsets.
  double nPTPrvM = 0, nPTPrvA = 0, nRngD = 0, nRngH = 0, nRPrvM = 0, nRPrvA = 0;
  Pair aSBBC{}, aSBOC{}, aSBSG{}, aSGOC{};
  std::optional<std::string> cSThkFmt;  // unset until a calculation answer or a read sets it
  double nSVal = 0, nSWidth = 0;
  // Thicknesses and weight.
  double nThkA = 0, nThkR = 0, nThkP = 0, nThnA = 0, nThnR = 0, nThnP = 0, nThkAS = 0, nThkRS = 0, nThkPS = 0,
         nThnAS = 0, nThnRS = 0, nThnPS = 0, nTInd = 0, nWeight = 0;
  // Texts, memo and descriptions.
  std::string cExtInterface, cCribShape, cMeasPoint, cLDS_In, cLDS_Out, cSpecial;
  std::shared_ptr<config::Memofield> oMemoSpecial;
  std::string cDescr, cLDescr, cErrorText;
  std::optional<std::string> cBLensGroup, cBSurface1, cBSurface2;
  // Free-form design.
  std::string cFFType, cFreeForm, cLDVen, cLDNam, cLDDesc, cLDType, cLDPath;
  double nCorrlen = 0, nLentiDia = 0;
  std::shared_ptr<individual::Individual_Side> oIndividSide;
  // Storage switches of "TABLE.INI", read once by init.
  bool lProd_Data_Hist = false, lProd_FF = false, lProd_FF_Individual = false, lProd_FF_Dummy = false,
       lProd_FF_LDDesc = false, lProd_Ext = false, lFreeForm = false, lMDia = false, lSThkFmt = false,
       lInventory_Item = false;

 private:
  struct Blank {};
  // The cleared values, without reading the switches or making a memo.
  explicit Production_Side(Blank) {}
  static const Production_Side& blank();
  // Copies every value; clear and setVar put back what they keep.
  Production_Side& operator=(const Production_Side&) = default;

  void setVcaMemo(const formats::vca::VCA_Side& vcaSide);
  void setVcaExtended(const formats::vca::VCA_Side& vcaSide);
  // Free text goes into the memo and the measuring points with its ";" and
  // "#" as "~", so a value can never split or end an entry.
  static std::string memoSafe(std::string_view value);
  // The side's fields from a production_data row, a column found by name.
  void takeData(const std::function<data::RecordValue(std::string_view)>& column, bool fast);
  void fillData(data::RecordObject& rec) const;
  void fillFreeForm(data::RecordObject& rec) const;
  std::shared_ptr<ProductionExtended> takeExtended(
      const std::function<data::RecordValue(std::string_view)>& column) const;
  void setMemoTag(std::string_view tag, std::string_view value);
};

}  // namespace orv::production
