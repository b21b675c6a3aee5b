/*
 * Holds one catalogue lens with its options and centring data and fills it from the store the
 * installation uses. init() takes the side, connection and settings, clear() puts product fields
 * back to their starting values, and read_Product() picks the DBF or SQL reader; on SQL,
 * read_SQL_Product() chooses the table family. After a successful read the tint and coat lists are
 * sorted where needed and copied for checking. Settings and connection stay in the object between
 * reads, so init() belongs before the first one. The class table at the end makes fields and
 * methods reachable by name.
 */
#include "catalogue/LensProduct.h"

#include "catalogue/LensProductEdition.h"
#include "catalogue/LensProductSupport.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/SupplierCodes.h"
#include "data/sql/SQL_Connection.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "util/ProductSort.h"

namespace orv::catalogue {

using platform::Array;
using platform::ArrayPtr;
using platform::CallArgs;
using platform::Value;
using namespace lensdetail;

namespace {

// Anything but text reads as empty, which the calls below take as not given: an empty side becomes
// "R", an empty mode "A" in read_Product(), an empty record type "L".
std::string argText(const CallArgs& a, std::size_t i) { return a[i].isText() ? a[i].text() : std::string(); }
double argNumber(const CallArgs& a, std::size_t i) { return a[i].number(); }
// Null for a value that is no object or an object of another class; init() then falls back to the
// program's connection when products are read over SQL.
std::shared_ptr<data::SQL_Connection> argConnection(const CallArgs& a, std::size_t i) {
  return a[i].isObject() ? std::dynamic_pointer_cast<data::SQL_Connection>(a[i].object()) : nullptr;
}
// Copies the numbers into a new array, so a caller that changes the result does not change the
// vector it came from.
Value numbers(const std::vector<double>& v) {
  auto a = newArray();
  for (double d : v) a->push_back(Value(d));
  return Value(a);
}

}  // namespace

bool catalogueInDbf() {
  return config::storageFor(config::StoragePurpose::Catalogue) == config::StorageMode::Dbf;
}

// Tries the suppliers in turn and stops at the first one whose catalogue has the code, leaving
// that lens in product. With a blank supplier the order of the configured codes therefore decides
// when two suppliers share a lens code: the earlier one wins.
bool readCentringLens(LensProduct& product, const std::string& supplier, const std::string& lensCode) {
  // A lens not found leaves no group of an earlier one behind.
  product.clear();
  const std::string code = platform::allTrim(lensCode);
  if (code.empty()) return false;
  // A given supplier becomes a list of one, so both cases run through the same loop and a failed
  // search is not widened to other suppliers.
  const std::vector<std::string> suppliers =
      platform::isEmptyText(supplier) ? config::supplierCodes() : std::vector<std::string>{supplier};
  for (const std::string& s : suppliers) {
    if (platform::isEmptyText(s)) continue;
    if (product.read_Product(s, code)) return true;
    // On SQL a lens missing from the configured tables gets a second try in the CALC family,
    // because the table argument outranks the TABLE setting. The DBF reader takes no table, so a
    // second try there would only repeat the first.
    if (!catalogueInDbf() && product.read_Product(s, code, "A", "", false, "", "CALC")) return true;
  }
  return false;
}

// Takes up what stays the same from lens to lens: the side, the connection and the switches from
// the settings. It does not reset the data of a lens, which is left to clear(), and a change to
// one of these switches reaches the object only when init() runs again.
LensProduct& LensProduct::init(const std::string& side, std::shared_ptr<data::SQL_Connection> connection) {
  cSide = side.empty() ? "R" : side;
  // Only the SQL mode keeps a connection in the object. Otherwise a given one is dropped, and
  // connection() answers with the program's current one at each call.
  const bool sql = config::storageFor(config::StoragePurpose::ProductConnection) == config::StorageMode::Sql;
  oConnection = sql ? (connection ? std::move(connection) : pub().oSQLConnection) : nullptr;
  lShowCodeLens = config::lensSettings().logical("PRODUCT", "SHOWCODELENS", false);
  lShowCodeOpt = config::lensSettings().logical("PRODUCT", "SHOWCODEOPT", false);
  lCheckTintCoatIncl = config::lensSettings().logical("PRODUCT", "CHECKTINTCOATINCL", false);
  lCheckSingleColor = config::lensSettings().logical("PRODUCT", "CHECKSINGLECOLOR", false);
  // The last argument is the value used without a key: this check and the loading of options are
  // on unless switched off, the other switches here are off unless switched on.
  lRefCheck = config::lensSettings().logical("PRODUCT", "REFCHECK", true);
  cRefSV = config::lensSettings().text("PRODUCT", "REFSV", "OC");
  lLoadOptions = config::lensSettings().logical("PRODUCT", "OPTIONS", true);
  lTintPerc = config::lensSettings().logical("PRODUCT", "TINTPERC", false);
  const config::Edition installed = config::edition();
  cProductCheck = installed.productCheck();
  cProgType = installed.configuration();
  return *this;
}

// Null only when the program has no connection either, the case read_Product() asks about before
// it tries SQL.
std::shared_ptr<data::SQL_Connection> LensProduct::connection() const {
  // An installation without a DATAACCESS key still reads SQL: never on no
  // connection.
  return oConnection ? oConnection : pub().oSQLConnection;
}

// Call it before a read whose failure must not leave an earlier lens behind. The side, the
// connection and the switches set by init() are kept, so a cleared product can be read into again
// at once.
LensProduct& LensProduct::clear() {
  // Blanks, not empty text: three for the supplier and six for the lens, the widths to which the
  // DBF price lookup pads these two codes.
  cSupplier = "   ";
  cLensCode = "      ";
  cDescr = cShort = cListNumb = cRes1 = "";
  cMaterial = cLMatCode = cGroup = cAsphere = cColor = "";
  lDegressiv = lNear = lPhoto = lPolar = lAtoric = false;
  nLIndex = 0;
  cType = cType1 = cType2 = cType3 = cType4 = cType5 = cIndType = cFormDef = "";
  lStock = lStockRX = lIndividual = lFreeForm = lSport = lFictiv = lDesignShift = lForm = false;
  lDiscount = true;
  nRefrEntry = 4;
  // Each member gets a new array instead of having its old one emptied. Whoever still holds a list
  // of the previous lens keeps its contents, and none of these pointers is null afterwards.
  for (ArrayPtr* a : {&aTint, &aCoat, &aHard, &aClean, &aUV, &aOther, &aRules, &aExt, &aTintChk, &aCoatChk,
                      &aRange, &aDiam, &aBase, &aInfo, &aLensCode})
    *a = newArray();
  lTint = lCoat = lHard = lClean = lUV = false;
  lTintIncl = lCoatIncl = lHardIncl = lCleanIncl = lUVIncl = false;
  lCTO = true;
  cCTOCode = cMontCode = cAddCode1 = cAddCode2 = cAddCode3 = "";
  lMontage = lElliptic = lKnifeEdge = lAddOn1 = lAddOn2 = lAddOn3 = false;
  lTintChk = lCoatChk = false;
  // These three start as true. lTintChk and lCoatChk start as false because read_Product() sets
  // them from lTint and lCoat after a successful read; its closing steps do not set these three.
  lCleanChk = lHardChk = lUVChk = true;
  lCleanSet = lHardSet = lUVSet = false;
  nMinDM = 40;
  nMaxDM = 99;
  nVorDez = 0;
  lDevDM = true;
  lCent = lAddition = false;
  nAddition = 0;
  cSphStep = cCylStep = cAddStep = "4";
  // pair() runs anew for each member. One array shared by all of them would let a change to one
  // show up in the others.
  for (ArrayPtr* a : {&aBCOC, &aBCSG, &aBCSB, &aBCNRP, &aBCNRPMin, &aBCNRPMax, &aBCDRP, &aSegBox, &aSegRad})
    *a = pair(0, 0);
  nDiaNRP = nDiaFRP = nSegIntHeight = 0;
  cSegType = "";
  cCentering = "py";
  lBaseCurve = false;
  nBaseDefault = nBaseStart = nBaseStop = 0;
  cXCalc = cXBDCode = cAlias1 = cAlias2 = cAlias3 = cCalcMod = cLDSSection = cControls = "";
  cPLDescr = cPLEngraving = cPLClichee = cPLEnvelope = cPLDelivery = "";
  lPLEngFlag = lPLCliFlag = false;
  for (std::string* t :
       {&cPLEngText1, &cPLEngText2, &cPLEngText3, &cPLEngText4, &cPLEngText5, &cPLEngText6, &cPLCliText1,
        &cPLCliText2, &cPLCliText3, &cPLCliText4, &cPLCliText5, &cPLCliText6, &cPLRes1, &cPLRes2, &cPLRes3})
    t->clear();
  return *this;
}

// Chooses the reader, then finishes what it delivered: sorts the lists, copies them for checking
// and sets the matching flags. It does not call clear() itself, so a caller that uses the product
// after a false answer has to clear it first, as readCentringLens() does.
bool LensProduct::read_Product(const std::string& supplier, const std::string& lensCode,
                               const std::string& mode, const std::string& priceList, bool tintGroup,
                               const std::string& tintFilter, const std::string& table) {
  const std::string m = mode.empty() ? "A" : mode;
  // Emptied before the first way out, so a text found here after the call cannot stem from an
  // earlier read.
  cReadError.clear();
  // Without a data-access word the catalogue is read on SQL, but with no
  // section naming SQL and no server set there is none to ask: each lens
  // of an import would only send a statement that fails.
  if (!catalogueInDbf() && !connection() &&
      config::storageFor(config::StoragePurpose::ProductConnection) != config::StorageMode::Sql)
    return false;
  // The price list and the table family matter on SQL only; the DBF reader is not given them.
  const bool found = catalogueInDbf()
                         ? read_DBF_Product(supplier, lensCode, m, tintGroup, tintFilter)
                         : read_SQL_Product(supplier, lensCode, m, priceList, tintGroup, tintFilter, table);
  if (!found) return false;

  // With fast order entry both lists stay in the order the reader gave them, as neither sort below
  // runs.
  const bool fastEntry = config::lensSettings().logical("CONFIGURATION", "FASTORDERENTRY", false);
  // Grouping by percentage needs both an edition that offers it and the TINTPERC switch read by
  // init().
  const bool tintPercentGroups = edition().groupsTintsByPercent() && lTintPerc;
  if (aTint && aTint->size() > 1 && !fastEntry) {
    // The edition's text order is asked first, so it applies even when tints are grouped by
    // percentage.
    if (sortsTintsByText(edition()))
      util::SORTPRODUCT(*aTint, {1, 2, 3}, true);
    else if (!tintPercentGroups)  // grouped tints keep the reader's order
      util::SORTPRODUCT(*aTint);
  }
  if (aCoat && aCoat->size() > 1 && !fastEntry) util::SORTPRODUCT(*aCoat);
  // Copied after sorting, so the check lists start in the same order as the lists shown. A sort
  // added below this point would make the two differ.
  aTintChk = copyArray(aTint);
  aCoatChk = copyArray(aCoat);
  lTintChk = lTint;
  lCoatChk = lCoat;
  // Refreshed only when tints are grouped and the reader delivered groups; in other cases
  // aTintPercChk keeps the value it had.
  if (tintPercentGroups && aTintPerc.isArray()) aTintPercChk = copyOf(aTintPerc);
  return true;
}

// Hands the read to one table family. A table given by the caller outranks the TABLE setting, and
// a word other than CALC or SALES, an empty one included, means the zu6_ tables. The CALC reader
// takes neither the tint group nor the tint filter, so both are without effect there.
bool LensProduct::read_SQL_Product(const std::string& supplier, const std::string& lensCode,
                                   const std::string& mode, const std::string& priceList, bool tintGroup,
                                   const std::string& tintFilter, const std::string& table) {
  const std::string family = table.empty() ? config::lensSettings().text("PRODUCT", "TABLE") : table;
  bool found = false;
  if (family == "CALC")
    found = read_SQL_Calc_Product(supplier, lensCode, mode, priceList);
  else if (family == "SALES")
    found = read_SQL_Sales_Product(supplier, lensCode, mode, priceList, tintGroup, tintFilter);
  else
    found = read_SQL_ZU6_Product(supplier, lensCode, mode, priceList, tintGroup, tintFilter);
  // Only a read list gets the prefix: a failed read must not prefix the
  // previous lens's descriptions a second time.
  if (found && lShowCodeOpt && aTint) {
    // The loop copies the pointers, not the arrays, so the new texts land in the lists that aTint
    // and aCoat refer to. aCoat may be null on its own, hence the test inside.
    for (const ArrayPtr& list : {aTint, aCoat}) {
      if (!list) continue;
      for (Value& e : *list) {
        // Entries without a second element have no description to prefix and stay as they are; the
        // write to row[1] below relies on this test.
        if (!e.isArray() || e.array()->size() < 2) continue;
        Array& row = *e.array();
        // A row of "T1" and "Brown" becomes "T1" and "T1  Brown": the code itself stays in place
        // for lookups. This happens before read_Product() sorts, so an order by description then
        // sees the code first.
        row[1] = Value(platform::allTrim(at(row, 1)) + "  " + at(row, 2));
      }
    }
  }
  return found;
}

// Lists the fields and methods under the names that calls by name use. Those quoted names are the
// contract: a C++ member may be renamed freely as long as its quoted name stays. The bindings also
// turn untyped arguments into the C++ types, so a changed parameter order has to be followed here.
const platform::ClassInfo& LensProduct::staticClassInfo() {
  using P = LensProduct;
  // Built at the first call and kept for the whole run, so the returned reference stays valid.
  static const platform::ClassInfo info =
      platform::ClassBuilder<P>("LensProduct")
          .member("cSupplier", &P::cSupplier)
          .member("cLensCode", &P::cLensCode)
          .member("cSide", &P::cSide)
          .member("cDescr", &P::cDescr)
          .member("cShort", &P::cShort)
          .member("cListNumb", &P::cListNumb)
          .member("cRes1", &P::cRes1)
          .member("cMaterial", &P::cMaterial)
          .member("cLMatCode", &P::cLMatCode)
          .member("cGroup", &P::cGroup)
          .member("cAsphere", &P::cAsphere)
          .member("lDegressiv", &P::lDegressiv)
          .member("lNear", &P::lNear)
          .member("lPhoto", &P::lPhoto)
          .member("lPolar", &P::lPolar)
          .member("nLIndex", &P::nLIndex)
          .member("cColor", &P::cColor)
          .member("lAtoric", &P::lAtoric)
          .member("cType", &P::cType)
          .member("cType1", &P::cType1)
          .member("cType2", &P::cType2)
          .member("cType3", &P::cType3)
          .member("cType4", &P::cType4)
          .member("cType5", &P::cType5)
          .member("lStock", &P::lStock)
          .member("lStockRX", &P::lStockRX)
          .member("lIndividual", &P::lIndividual)
          .member("lFreeForm", &P::lFreeForm)
          .member("lSport", &P::lSport)
          .member("cIndType", &P::cIndType)
          .member("lFictiv", &P::lFictiv)
          .member("lDiscount", &P::lDiscount)
          .member("nRefrEntry", &P::nRefrEntry)
          .member("lDesignShift", &P::lDesignShift)
          .member("lForm", &P::lForm)
          .member("cFormDef", &P::cFormDef)
          .member("aTint", &P::aTint)
          .member("aCoat", &P::aCoat)
          .member("aHard", &P::aHard)
          .member("aClean", &P::aClean)
          .member("aUV", &P::aUV)
          .member("aOther", &P::aOther)
          .member("aTintPerc", &P::aTintPerc)
          .member("lTint", &P::lTint)
          .member("lCoat", &P::lCoat)
          .member("lHard", &P::lHard)
          .member("lClean", &P::lClean)
          .member("lUV", &P::lUV)
          .member("lTintIncl", &P::lTintIncl)
          .member("lCoatIncl", &P::lCoatIncl)
          .member("lHardIncl", &P::lHardIncl)
          .member("lCleanIncl", &P::lCleanIncl)
          .member("lUVIncl", &P::lUVIncl)
          .member("aRules", &P::aRules)
          .member("aExt", &P::aExt)
          .member("lCTO", &P::lCTO)
          .member("cCTOCode", &P::cCTOCode)
          .member("lMontage", &P::lMontage)
          .member("cMontCode", &P::cMontCode)
          .member("lElliptic", &P::lElliptic)
          .member("lKnifeEdge", &P::lKnifeEdge)
          .member("lAddOn1", &P::lAddOn1)
          .member("lAddOn2", &P::lAddOn2)
          .member("lAddOn3", &P::lAddOn3)
          .member("cAddCode1", &P::cAddCode1)
          .member("cAddCode2", &P::cAddCode2)
          .member("cAddCode3", &P::cAddCode3)
          .member("cTintCode", &P::cTintCode)
          .member("cTintGroup", &P::cTintGroup)
          .member("cCoatCode", &P::cCoatCode)
          .member("aTintChk", &P::aTintChk)
          .member("aCoatChk", &P::aCoatChk)
          .member("aTintPercChk", &P::aTintPercChk)
          .member("lTintChk", &P::lTintChk)
          .member("lCoatChk", &P::lCoatChk)
          .member("lCleanChk", &P::lCleanChk)
          .member("lHardChk", &P::lHardChk)
          .member("lUVChk", &P::lUVChk)
          .member("lCleanSet", &P::lCleanSet)
          .member("lHardSet", &P::lHardSet)
          .member("lUVSet", &P::lUVSet)
          .member("aRange", &P::aRange)
          .member("aDiam", &P::aDiam)
          .member("nMinDM", &P::nMinDM)
          .member("nMaxDM", &P::nMaxDM)
          .member("nVorDez", &P::nVorDez)
          .member("lDevDM", &P::lDevDM)
          .member("lCent", &P::lCent)
          .member("lRound", &P::lRound)
          .member("lAddition", &P::lAddition)
          .member("nAddition", &P::nAddition)
          .member("cSphStep", &P::cSphStep)
          .member("cCylStep", &P::cCylStep)
          .member("cAddStep", &P::cAddStep)
          .member("aBCOC", &P::aBCOC)
          .member("aBCSG", &P::aBCSG)
          .member("aBCSB", &P::aBCSB)
          .member("aBCNRP", &P::aBCNRP)
          .member("aBCNRPMin", &P::aBCNRPMin)
          .member("aBCNRPMax", &P::aBCNRPMax)
          .member("aBCDRP", &P::aBCDRP)
          .member("nDiaNRP", &P::nDiaNRP)
          .member("nDiaFRP", &P::nDiaFRP)
          .member("aSegBox", &P::aSegBox)
          .member("aSegRad", &P::aSegRad)
          .member("cSegType", &P::cSegType)
          .member("nSegIntHeight", &P::nSegIntHeight)
          .member("cCentering", &P::cCentering)
          .member("cRefSV", &P::cRefSV)
          .member("lBaseCurve", &P::lBaseCurve)
          .member("aBase", &P::aBase)
          .member("nBaseDefault", &P::nBaseDefault)
          .member("nBaseStart", &P::nBaseStart)
          .member("nBaseStop", &P::nBaseStop)
          .member("cXCalc", &P::cXCalc)
          .member("cXBDCode", &P::cXBDCode)
          .member("cAlias1", &P::cAlias1)
          .member("cAlias2", &P::cAlias2)
          .member("cAlias3", &P::cAlias3)
          .member("cCalcMod", &P::cCalcMod)
          .member("cLDSSection", &P::cLDSSection)
          .member("cControls", &P::cControls)
          .member("aInfo", &P::aInfo)
          .member("aLensCode", &P::aLensCode)
          .member("aPrice", &P::aPrice)
          .member("cPLDescr", &P::cPLDescr)
          .member("cPLEngraving", &P::cPLEngraving)
          .member("cPLClichee", &P::cPLClichee)
          .member("cPLEnvelope", &P::cPLEnvelope)
          .member("cPLDelivery", &P::cPLDelivery)
          .member("lPLEngFlag", &P::lPLEngFlag)
          .member("lPLCliFlag", &P::lPLCliFlag)
          .member("cPLEngText1", &P::cPLEngText1)
          .member("cPLEngText2", &P::cPLEngText2)
          .member("cPLEngText3", &P::cPLEngText3)
          .member("cPLEngText4", &P::cPLEngText4)
          .member("cPLEngText5", &P::cPLEngText5)
          .member("cPLEngText6", &P::cPLEngText6)
          .member("cPLCliText1", &P::cPLCliText1)
          .member("cPLCliText2", &P::cPLCliText2)
          .member("cPLCliText3", &P::cPLCliText3)
          .member("cPLCliText4", &P::cPLCliText4)
          .member("cPLCliText5", &P::cPLCliText5)
          .member("cPLCliText6", &P::cPLCliText6)
          .member("cPLRes1", &P::cPLRes1)
          .member("cPLRes2", &P::cPLRes2)
          .member("cPLRes3", &P::cPLRes3)
          .member("lShowCodeLens", &P::lShowCodeLens)
          .member("lShowCodeOpt", &P::lShowCodeOpt)
          .member("lCheckTintCoatIncl", &P::lCheckTintCoatIncl)
          .member("lCheckSingleColor", &P::lCheckSingleColor)
          .member("lRefCheck", &P::lRefCheck)
          .member("lLoadOptions", &P::lLoadOptions)
          .member("lTintPerc", &P::lTintPerc)
          .member("cProductCheck", &P::cProductCheck)
          .member("cProgType", &P::cProgType)
          .method("init",
                  [](P& p, CallArgs& a) {
                    p.init(argText(a, 0), argConnection(a, 1));
                    // Handing back the product lets calls be chained. shared_from_this() needs an
                    // object owned by a shared_ptr; on one created on the stack it throws. The
                    // same goes for the other bindings that return the product.
                    return Value(p.shared_from_this());
                  })
          .method("clear",
                  [](P& p, CallArgs&) {
                    p.clear();
                    return Value(p.shared_from_this());
                  })
          .method("read_Product",
                  [](P& p, CallArgs& a) {
                    // The fifth argument is the logical one, between four texts and two more.
                    // Texts left out arrive empty and so pick up the defaults for mode and table.
                    return Value(p.read_Product(argText(a, 0), argText(a, 1), argText(a, 2), argText(a, 3),
                                                a[4].logical(), argText(a, 5), argText(a, 6)));
                  })
          .method("read_SQL_Product",
                  [](P& p, CallArgs& a) {
                    // Goes past read_Product(): an empty mode is passed on as it is, cReadError is
                    // not emptied here, and the lists are neither sorted nor copied for checking.
                    return Value(p.read_SQL_Product(argText(a, 0), argText(a, 1), argText(a, 2),
                                                    argText(a, 3), a[4].logical(), argText(a, 5),
                                                    argText(a, 6)));
                  })
          .method("read_SQL_ZU6_Product",
                  [](P& p, CallArgs& a) {
                    // Reaches a single table family directly, so the TABLE setting is not asked
                    // and the code prefix that read_SQL_Product() may add is missing as well.
                    return Value(p.read_SQL_ZU6_Product(argText(a, 0), argText(a, 1), argText(a, 2),
                                                        argText(a, 3), a[4].logical(), argText(a, 5)));
                  })
          .method("read_SQL_Sales_Product",
                  [](P& p, CallArgs& a) {
                    return Value(p.read_SQL_Sales_Product(argText(a, 0), argText(a, 1), argText(a, 2),
                                                          argText(a, 3), a[4].logical(), argText(a, 5)));
                  })
          .method("read_SQL_Calc_Product",
                  [](P& p, CallArgs& a) {
                    return Value(
                        p.read_SQL_Calc_Product(argText(a, 0), argText(a, 1), argText(a, 2), argText(a, 3)));
                  })
          .method("read_DBF_Product",
                  [](P& p, CallArgs& a) {
                    // The DBF reader has no price list, so the logical argument stands fourth
                    // here, one place earlier than in the SQL readers. Arguments written for one
                    // of those do not fit this call.
                    return Value(p.read_DBF_Product(argText(a, 0), argText(a, 1), argText(a, 2),
                                                    a[3].logical(), argText(a, 4)));
                  })
          .method("setVCA", [](P& p, CallArgs& a) { return Value(p.setVCA(a[0])); })
          .method("checkCombi",
                  [](P& p, CallArgs& a) {
                    p.checkCombi(argText(a, 0), argText(a, 1), argText(a, 2), a[3].logical());
                    return Value(p.shared_from_this());
                  })
          .method("AnalyzeDiameter",
                  [](P& p, CallArgs&) {
                    p.AnalyzeDiameter();
                    return Value(p.shared_from_this());
                  })
          .method("setDiameter",
                  [](P& p, CallArgs& a) {
                    return numbers(
                        p.setDiameter(argNumber(a, 0), argNumber(a, 1), argNumber(a, 2), a[3].logical()));
                  })
          .method("getBaseCurve",
                  [](P& p, CallArgs&) {
                    p.getBaseCurve();
                    return Value(p.shared_from_this());
                  })
          .method("get_DeliveryRanges",
                  [](P& p, CallArgs& a) {
                    p.get_DeliveryRanges(argText(a, 0), argText(a, 1), a[2].logical());
                    return Value(p.shared_from_this());
                  })
          .method("get_ListDiameter",
                  [](P& p, CallArgs& a) {
                    // The connection is the fifth argument; a value that is no connection arrives
                    // as null.
                    return numbers(p.get_ListDiameter(argText(a, 0), argText(a, 1), argNumber(a, 2),
                                                      argNumber(a, 3), argConnection(a, 4)));
                  })
          .method("get_PriceGroups",
                  [](P& p, CallArgs& a) {
                    p.get_PriceGroups(argText(a, 0), argText(a, 1), argText(a, 2));
                    return Value(p.shared_from_this());
                  })
          .method("getPriceList",
                  [](P& p, CallArgs& a) {
                    std::vector<std::string> lists;
                    // Anything but an array leaves the list empty, and elements that are not text
                    // are skipped while the rest keep their order: "01", 5, "02" becomes "01",
                    // "02".
                    if (a[2].isArray())
                      for (const Value& v : *a[2].array())
                        if (v.isText()) lists.push_back(v.text());
                    return Value(p.getPriceList(argText(a, 0), argText(a, 1), lists));
                  })
          .method("get_CalcProperty",
                  [](P& p, CallArgs& a) {
                    return Value(p.get_CalcProperty(argText(a, 0), argText(a, 1), argText(a, 2)));
                  })
          .method("get_PrivateLabel",
                  [](P& p, CallArgs& a) {
                    // An argument left out arrives as empty text, not as an omitted parameter, so
                    // "L" has to be put in here by hand.
                    const std::string recType = argText(a, 3);
                    return Value(p.get_PrivateLabel(argText(a, 0), argText(a, 1), argText(a, 2),
                                                    recType.empty() ? "L" : recType));
                  })
          .build();
  return info;
}

// The class goes into the class registry, not among the functions, so the parameter is unused and
// has no name; it keeps the signature in line with the other registration calls.
void registerLensProductFunctions(platform::FunctionRegistry&) { platform::registerClass<LensProduct>(); }

}  // namespace orv::catalogue
