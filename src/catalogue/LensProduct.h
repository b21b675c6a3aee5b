#pragma once
// The lens product of one order side: one supplier's lens with its texts,
// material and group, type flags, the options it may be ordered with and
// their combination rules, delivery ranges and diameters, reference-point
// geometry, base curves, price groups and private-label texts.
//
// Other areas read the members and call the methods by name, so the names
// are part of the interface. read_Product chooses the store; each store has
// its own reader beside its twin (LensProductDbf.cpp for the ZU6 DBF tables,
// LensProductSql.cpp for the zu6_ and sales_ tables, LensProductCalc.cpp for
// the calculation tables). The lookups beyond the
// catalogue read live in LensProductRanges.cpp (diameters, base curves,
// delivery ranges), LensProductCombi.cpp (combination check, VCA record) and
// LensProductSales.cpp (price lists, calculation properties, private labels).
#include <memory>
#include <string>
#include <vector>

#include "config/Edition.h"
#include "data/RecordObject.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace orv::data {
class DBF_Table;
class SQL_Connection;
class SQL_Select;
}  // namespace orv::data
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::catalogue {

class LensProduct : public platform::Object {
  ORV_OBJECT(LensProduct)
 public:
  LensProduct() { init(); }
  explicit LensProduct(const std::string& side, std::shared_ptr<data::SQL_Connection> connection = nullptr) {
    init(side, std::move(connection));
  }

  // Side ("R" when empty) and connection; copies the product settings.
  LensProduct& init(const std::string& side = "", std::shared_ptr<data::SQL_Connection> connection = nullptr);
  LensProduct& clear();

  // Reading (the store the installation uses, then the finished lists).
  bool read_Product(const std::string& supplier, const std::string& lensCode, const std::string& mode = "A",
                    const std::string& priceList = "", bool tintGroup = false,
                    const std::string& tintFilter = "", const std::string& table = "");
  bool read_SQL_Product(const std::string& supplier, const std::string& lensCode,
                        const std::string& mode = "A", const std::string& priceList = "",
                        bool tintGroup = false, const std::string& tintFilter = "",
                        const std::string& table = "");
  // The SQL store readers, one per catalogue family.
  bool read_SQL_ZU6_Product(const std::string& supplier, const std::string& lensCode, const std::string& mode,
                            const std::string& priceList, bool tintGroup, const std::string& tintFilter);
  bool read_SQL_Sales_Product(const std::string& supplier, const std::string& lensCode,
                              const std::string& mode, const std::string& priceList, bool tintGroup,
                              const std::string& tintFilter);
  bool read_SQL_Calc_Product(const std::string& supplier, const std::string& lensCode,
                             const std::string& mode, const std::string& priceList);
  bool read_DBF_Product(const std::string& supplier, const std::string& lensCode,
                        const std::string& mode = "A", bool tintGroup = false,
                        const std::string& tintFilter = "");
  // The offered colours of the current OPTION record (aTint layout).
  platform::ArrayPtr check_DBF_Color(bool optionOffered, bool& boundColour);

  // Lookups beyond the catalogue read.
  bool setVCA(const platform::Value& vcaSide);
  LensProduct& checkCombi(const std::string& mode, const std::string& tintCode,
                          const std::string& coatCode = "", bool tintsForCoat = false);
  LensProduct& AnalyzeDiameter();
  std::vector<double> setDiameter(double first, double second = 0, double elliptic = 0,
                                  bool ellipticWish = false);
  LensProduct& getBaseCurve();
  LensProduct& get_DeliveryRanges(const std::string& supplier = "", const std::string& lensCode = "",
                                  bool raw = false);
  std::vector<double> get_ListDiameter(const std::string& supplier, const std::string& lensCode, double dm1,
                                       double dm2,
                                       std::shared_ptr<data::SQL_Connection> connection = nullptr);
  LensProduct& get_PriceGroups(const std::string& supplier, const std::string& lensCode,
                               const std::string& listNumb);
  bool getPriceList(const std::string& supplier, const std::string& lensCode,
                    const std::vector<std::string>& listNumbers);
  std::string get_CalcProperty(const std::string& property, const std::string& supplier = "",
                               const std::string& lensCode = "");
  bool get_PrivateLabel(const std::string& custNumb, const std::string& supplier, const std::string& lensCode,
                        const std::string& recType = "L");

  // The connection the SQL lookups use: the product's, else the program's.
  std::shared_ptr<data::SQL_Connection> connection() const;

  // Identity and texts.
  std::string cSupplier, cLensCode, cSide = "R", cDescr, cShort, cListNumb, cRes1;
  std::shared_ptr<data::SQL_Connection> oConnection;
  // Material, lens group and optics.
  std::string cMaterial, cLMatCode, cGroup, cAsphere;
  bool lDegressiv = false, lNear = false, lPhoto = false, lPolar = false;
  double nLIndex = 0;
  std::string cColor;
  bool lAtoric = false;
  // Type flags.
  std::string cType, cType1, cType2, cType3, cType4, cType5;
  bool lStock = false, lStockRX = false, lIndividual = false, lFreeForm = false, lSport = false;
  std::string cIndType;
  bool lFictiv = false, lDiscount = true;
  double nRefrEntry = 4;
  bool lDesignShift = false, lForm = false;
  std::string cFormDef;
  // Options offered with the lens.
  platform::ArrayPtr aTint, aCoat, aHard, aClean, aUV, aOther;
  platform::Value aTintPerc;  // NIL until a tint-percentage read fills it
  bool lTint = false, lCoat = false, lHard = false, lClean = false, lUV = false;
  bool lTintIncl = false, lCoatIncl = false, lHardIncl = false, lCleanIncl = false, lUVIncl = false;
  platform::ArrayPtr aRules, aExt;
  bool lCTO = true;
  std::string cCTOCode;
  bool lMontage = false;
  std::string cMontCode;
  bool lElliptic = false, lKnifeEdge = false;
  bool lAddOn1 = false, lAddOn2 = false, lAddOn3 = false;
  std::string cAddCode1, cAddCode2, cAddCode3;
  // State of the current option combination.
  std::string cTintCode, cTintGroup, cCoatCode;
  platform::ArrayPtr aTintChk, aCoatChk;
  platform::Value aTintPercChk;
  bool lTintChk = false, lCoatChk = false;
  bool lCleanChk = true, lHardChk = true, lUVChk = true;
  bool lCleanSet = false, lHardSet = false, lUVSet = false;
  // Diameters and ranges.
  platform::ArrayPtr aRange, aDiam;
  double nMinDM = 40, nMaxDM = 99, nVorDez = 0;
  bool lDevDM = true, lCent = false;
  platform::Value lRound;  // NIL until the ranges are analysed
  bool lAddition = false;
  double nAddition = 0;
  std::string cSphStep = "4", cCylStep = "4", cAddStep = "4";
  // Reference-point geometry, {x, y} in mm.
  platform::ArrayPtr aBCOC, aBCSG, aBCSB, aBCNRP, aBCNRPMin, aBCNRPMax, aBCDRP;
  double nDiaNRP = 0, nDiaFRP = 0;
  platform::ArrayPtr aSegBox, aSegRad;
  std::string cSegType;
  double nSegIntHeight = 0;
  std::string cCentering = "py", cRefSV = "OC";
  // Base curves.
  bool lBaseCurve = false;
  platform::ArrayPtr aBase;
  double nBaseDefault = 0, nBaseStart = 0, nBaseStop = 0;
  // Calculation catalogue.
  std::string cXCalc, cXBDCode, cAlias1, cAlias2, cAlias3, cCalcMod, cLDSSection, cControls;
  // Information, prices and private label.
  platform::ArrayPtr aInfo, aLensCode;
  platform::Value aPrice;  // NIL until get_PriceGroups
  std::string cPLDescr, cPLEngraving, cPLClichee, cPLEnvelope, cPLDelivery;
  bool lPLEngFlag = false, lPLCliFlag = false;
  std::string cPLEngText1, cPLEngText2, cPLEngText3, cPLEngText4, cPLEngText5, cPLEngText6;
  std::string cPLCliText1, cPLCliText2, cPLCliText3, cPLCliText4, cPLCliText5, cPLCliText6;
  std::string cPLRes1, cPLRes2, cPLRes3;
  // Product settings copied by init.
  bool lShowCodeLens = false, lShowCodeOpt = false, lCheckTintCoatIncl = false, lCheckSingleColor = false;
  bool lRefCheck = true, lLoadOptions = true, lTintPerc = false;
  std::string cProductCheck, cProgType;
  config::Edition edition() const { return {{}, cProgType, cProductCheck}; }
  // Why the last read of the DBF catalogue could not read its tables to the
  // end (another program rebuilding an index), in the user's words; the read
  // then answered false and left the product cleared. Empty otherwise.
  std::string cReadError;

 private:
  // The option stage of the DBF reader and its finishing steps.
  void readDbfOptions(bool tintGroup, const std::string& tintFilter);
  void finishDbfOptions(bool tintGroup);
  // The option phases of the SQL readers (zu6_ and sales_ tables).
  void readZu6SqlOptions(data::SQL_Select& s, bool tintGroup, const std::string& tintFilter,
                         const std::vector<std::string>& ctoCodes, const std::vector<std::string>& montCodes);
  void readSalesOptions(data::SQL_Select& s, const std::string& priceList, bool tintGroup,
                        const std::string& tintFilter, const std::vector<std::string>& ctoCodes);
  data::RecordPtr currentOption_;  // the OPTION record check_DBF_Color works on
  // A walk or seek of the table cut short: cReadError keeps the first such
  // words.
  void noteWalk(const data::DBF_Table& t);
};

// Whether the installation keeps its catalogue in DBF tables
// (config::storageFor, Catalogue).
bool catalogueInDbf();

// Reads the lens whose centring a VCA record's centration labels follow, by
// one rule for the send and the import: the supplier's lens in the catalogue
// the installation uses, on SQL the calculation catalogue where that one does
// not hold it. Without a supplier each supplier of the catalogue
// ([PRODUCT] SUPPLIER) is asked in turn. False, the product cleared, when
// none holds the lens.
bool readCentringLens(LensProduct& product, const std::string& supplier, const std::string& lensCode);

void registerLensProductFunctions(platform::FunctionRegistry& r);

}  // namespace orv::catalogue
