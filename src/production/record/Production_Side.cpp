/*
 * Holds the production values of one eye, fills them from an order side or another side, sets them
 * back to blank and gives access to them by name. A side points to its header without owning it
 * and needs init() first, which creates the memo object that other methods use without a test.
 * clear() and setVar() overwrite the whole object by assignment, so whatever must survive is moved
 * aside before and put back after. Special values are kept both as tagged entries in the memo
 * object and as the text cSpecial; setting a tag changes only the memo, and the text has to be
 * renewed from it.
 */
#include "production/record/Production_Side.h"

#include "config/Edition.h"
#include "config/EditionTable.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "formats/vca/VCA_Header.h"
#include "optics/Primitives.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "production/record/Production_Header.h"
#include "util/TextUtil.h"

namespace orv::production {
using platform::CallArgs;
using platform::Value;

namespace {

using S = Production_Side;

// Editions that order by the component's second code unless CONFIGURATION
// COMPCODE keeps the standard codes.
constexpr std::string_view kOrdersBySecondCode[] = {"XUH"};

// Ties a flag of the side to its settings entry. Both readSwitches() and init() walk the same
// table, so they agree on which flag is meant.
struct Switch {
  bool S::*field;
  const char* section;
  const char* key;
};
// A row's index is also its bit number in the switch word: the first row is bit value 1, and the
// sixth, PRODUCTION_DATA_EXTENDED, is 32. Moving rows is harmless as long as the word is not kept
// beyond a program run.
constexpr Switch kSwitches[] = {
    {&S::lProd_Data_Hist, "PRODUCTION_DATA_HISTORY", "TABLE"},
    {&S::lProd_FF, "PRODUCTION_FREEFORM", "TABLE"},
    {&S::lProd_FF_Individual, "PRODUCTION_FREEFORM", "INDIVIDUAL"},
    {&S::lProd_FF_Dummy, "PRODUCTION_FREEFORM", "DUMMY"},
    {&S::lProd_FF_LDDesc, "PRODUCTION_FREEFORM", "LDDESC"},
    {&S::lProd_Ext, "PRODUCTION_DATA_EXTENDED", "TABLE"},
    {&S::lFreeForm, "PRODUCTION_DATA", "FREEFORM"},
    {&S::lMDia, "PRODUCTION_DATA", "MDIA"},
    {&S::lSThkFmt, "PRODUCTION_DATA", "STHKFMT"},
    {&S::lInventory_Item, "INVENTORY_ITEM", "TABLE"},
};

// Builds a new list at each call, so changing an element of it does not reach the side; the caller
// has to assign the whole pair back.
Value pairValue(const S::Pair& p) { return Value::newArray({Value(p[0]), Value(p[1])}); }

// Anything but a list is an error, yet the length is handled leniently: {5} becomes 5 and 0, an
// empty list two zeros, and elements after the second are ignored.
void setPair(S::Pair& p, const Value& v) {
  if (!v.isArray()) throw platform::EvalError("Production_Side: a pair is an array of two numbers");
  const platform::Array& a = *v.array();
  p = {a.size() > 0 ? a[0].number() : 0.0, a.size() > 1 ? a[1].number() : 0.0};
}

// An unset text reads as nil, so a by-name reader can tell it from a text that is set but empty.
Value optionalValue(const std::optional<std::string>& t) { return t ? Value(*t) : Value(); }

// The counterpart for writing: nil takes the value away, while "" stores an empty text that counts
// as set.
void setOptional(std::optional<std::string>& t, const Value& v) {
  if (v.isNil())
    t.reset();
  else
    t = v.text();
}

// By-name accessors of one pair or optional text member each.
template <S::Pair S::*M>
Value getPair(const S& s) {
  return pairValue(s.*M);
}
// The member is a template argument and not a call argument, so each instance has the plain getter
// or setter form that property() is given below.
template <S::Pair S::*M>
void putPair(S& s, const Value& v) {
  setPair(s.*M, v);
}
template <std::optional<std::string> S::*M>
Value getOptional(const S& s) {
  return optionalValue(s.*M);
}
template <std::optional<std::string> S::*M>
void putOptional(S& s, const Value& v) {
  setOptional(s.*M, v);
}

// The list is new but its entries are the side's own objects: a change inside an entry reaches the
// side, while adding or removing entries does not.
Value extList(const S& s) {
  std::vector<Value> items;
  for (const auto& e : s.aProdExt) items.emplace_back(e);
  return Value::newArray(std::move(items));
}

// Replaces the whole list, and a value that is no list just empties it.
void setExtList(S& s, const Value& v) {
  s.aProdExt.clear();
  if (!v.isArray()) return;
  // Items of another kind are dropped without an error and later ones move up: an extended object,
  // a text and another extended object give two entries, the last now at index 1.
  for (const Value& item : *v.array())
    if (auto e = item.isObject() ? std::dynamic_pointer_cast<ProductionExtended>(item.object()) : nullptr)
      s.aProdExt.push_back(std::move(e));
}

// One null result covers both a value that is no object and an object of the wrong class.
template <class T>
std::shared_ptr<T> objectArg(const Value& v) {
  return v.isObject() ? std::dynamic_pointer_cast<T>(v.object()) : nullptr;
}

Value self(S& s) { return Value(s.weak_from_this().lock()); }

}  // namespace

// Plain fields are registered as members, while pairs, optional texts and the extended list go in
// as properties, because they need the conversions above. A new field is reachable by name only
// once it has an entry here.
const platform::ClassInfo& Production_Side::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<S>("Production_Side")
          .property("oProduction",
                    [](const S& s) {
                      // Turns the plain pointer into an owning reference for the caller. With no
                      // setter given, a by-name caller can follow the link but not hang the side
                      // on another header.
                      return s.oProduction ? Value(s.oProduction->weak_from_this().lock()) : Value();
                    })
          .member("cRL", &S::cRL)
          .member("cStockRX", &S::cStockRX)
          .member("oData", &S::oData)
          .member("oDataFF", &S::oDataFF)
          .member("oDataExt", &S::oDataExt)
          .property("aProdExt", extList, setExtList)
          .member("lOrder", &S::lOrder)
          .member("cCalcType", &S::cCalcType)
          .member("nErrorNumb", &S::nErrorNumb)
          .member("cConsumCode", &S::cConsumCode)
          .member("nSph", &S::nSph)
          .member("nCyl", &S::nCyl)
          .member("nAxe", &S::nAxe)
          .member("nAdd", &S::nAdd)
          .member("nPrvM", &S::nPrvM)
          .member("nPrvA", &S::nPrvA)
          .member("cSupplier", &S::cSupplier)
          .member("cLensCode", &S::cLensCode)
          .member("cLensGroup", &S::cLensGroup)
          .member("cMatcode", &S::cMatcode)
          .member("cMaterial", &S::cMaterial)
          .member("cPhoto", &S::cPhoto)
          .member("cSurface1", &S::cSurface1)
          .member("cSurface2", &S::cSurface2)
          .member("nInsSph", &S::nInsSph)
          .member("nInsCyl", &S::nInsCyl)
          .member("nInsAx", &S::nInsAx)
          .member("nInsAdd", &S::nInsAdd)
          .member("nInsPrvM", &S::nInsPrvM)
          .member("nInsPrvA", &S::nInsPrvA)
          .property("aInsOCSG", getPair<&S::aInsOCSG>, putPair<&S::aInsOCSG>)
          .member("nInsCThk", &S::nInsCThk)
          .member("cCribType", &S::cCribType)
          .member("nCrib1", &S::nCrib1)
          .member("nCrib2", &S::nCrib2)
          .member("nAVal", &S::nAVal)
          .member("nBack", &S::nBack)
          .property("aBCOC", getPair<&S::aBCOC>, putPair<&S::aBCOC>)
          .property("aBCSG", getPair<&S::aBCSG>, putPair<&S::aBCSG>)
          .member("nBCThk", &S::nBCThk)
          .member("nBEThk", &S::nBEThk)
          .member("nBlkB", &S::nBlkB)
          .member("nBlkD", &S::nBlkD)
          .member("nCThk", &S::nCThk)
          .member("nCPrvM", &S::nCPrvM)
          .member("nCPrvA", &S::nCPrvA)
          .member("nDia", &S::nDia)
          .member("nFinCmp", &S::nFinCmp)
          .member("nFrnt", &S::nFrnt)
          .member("nRadius1", &S::nRadius1)
          .member("nGAx", &S::nGAx)
          .member("nGBase", &S::nGBase)
          .member("nGBaseX", &S::nGBaseX)
          .member("nGCros", &S::nGCros)
          .member("nGCrosX", &S::nGCrosX)
          .member("nGPrvM", &S::nGPrvM)
          .member("nGPrvA", &S::nGPrvA)
          .member("nGThk", &S::nGThk)
          .member("nOThk", &S::nOThk)
          .member("nKPrvM", &S::nKPrvM)
          .member("nKPrvA", &S::nKPrvA)
          .member("nLInd", &S::nLInd)
          .member("nLMatType", &S::nLMatType)
          .member("cLMatID", &S::cLMatID)
          .member("cLMatID2", &S::cLMatID2)
          .member("cLSupplier", &S::cLSupplier)
          .member("cLLensCode", &S::cLLensCode)
          .member("cLMfr", &S::cLMfr)
          .member("cLNam", &S::cLNam)
          .member("cLTyp", &S::cLTyp)
          .member("nMBase", &S::nMBase)
          .member("nMAdd", &S::nMAdd)
          .member("nMDia", &S::nMDia)
          .member("cMThick", &S::cMThick)
          .member("cOPC", &S::cOPC)
          .member("cDisp", &S::cDisp)
          .member("cStockLoc", &S::cStockLoc)
          .member("cMinCtr", &S::cMinCtr)
          .member("cMinEdg", &S::cMinEdg)
          .member("nPTPrvM", &S::nPTPrvM)
          .member("nPTPrvA", &S::nPTPrvA)
          .member("nRngD", &S::nRngD)
          .member("nRngH", &S::nRngH)
          .member("nRPrvM", &S::nRPrvM)
          .member("nRPrvA", &S::nRPrvA)
          .property("aSBBC", getPair<&S::aSBBC>, putPair<&S::aSBBC>)
          .property("aSBOC", getPair<&S::aSBOC>, putPair<&S::aSBOC>)
          .property("aSBSG", getPair<&S::aSBSG>, putPair<&S::aSBSG>)
          .property("aSGOC", getPair<&S::aSGOC>, putPair<&S::aSGOC>)
          .property("cSThkFmt", getOptional<&S::cSThkFmt>, putOptional<&S::cSThkFmt>)
          .member("nSVal", &S::nSVal)
          .member("nSWidth", &S::nSWidth)
          .member("nThkA", &S::nThkA)
          .member("nThkR", &S::nThkR)
          .member("nThkP", &S::nThkP)
          .member("nThnA", &S::nThnA)
          .member("nThnR", &S::nThnR)
          .member("nThnP", &S::nThnP)
          .member("nThkAS", &S::nThkAS)
          .member("nThkRS", &S::nThkRS)
          .member("nThkPS", &S::nThkPS)
          .member("nThnAS", &S::nThnAS)
          .member("nThnRS", &S::nThnRS)
          .member("nThnPS", &S::nThnPS)
          .member("nTInd", &S::nTInd)
          .member("nWeight", &S::nWeight)
          .member("cExtInterface", &S::cExtInterface)
          .member("cCribShape", &S::cCribShape)
          .member("cMeasPoint", &S::cMeasPoint)
          .member("cLDS_In", &S::cLDS_In)
          .member("cLDS_Out", &S::cLDS_Out)
          .member("cSpecial", &S::cSpecial)
          .member("cDescr", &S::cDescr)
          .member("cLDescr", &S::cLDescr)
          .member("cErrorText", &S::cErrorText)
          .property("cBLensGroup", getOptional<&S::cBLensGroup>, putOptional<&S::cBLensGroup>)
          .property("cBSurface1", getOptional<&S::cBSurface1>, putOptional<&S::cBSurface1>)
          .property("cBSurface2", getOptional<&S::cBSurface2>, putOptional<&S::cBSurface2>)
          .member("cFFType", &S::cFFType)
          .member("cFreeForm", &S::cFreeForm)
          .member("cLDVen", &S::cLDVen)
          .member("cLDNam", &S::cLDNam)
          .member("cLDDesc", &S::cLDDesc)
          .member("cLDType", &S::cLDType)
          .member("cLDPath", &S::cLDPath)
          .member("nCorrlen", &S::nCorrlen)
          .member("nLentiDia", &S::nLentiDia)
          .member("oIndividSide", &S::oIndividSide)
          .member("lProd_Data_Hist", &S::lProd_Data_Hist)
          .member("lProd_FF", &S::lProd_FF)
          .member("lProd_FF_Individual", &S::lProd_FF_Individual)
          .member("lProd_FF_Dummy", &S::lProd_FF_Dummy)
          .member("lProd_FF_LDDesc", &S::lProd_FF_LDDesc)
          .member("lProd_Ext", &S::lProd_Ext)
          .member("lFreeForm", &S::lFreeForm)
          .member("lMDia", &S::lMDia)
          .member("lSThkFmt", &S::lSThkFmt)
          .member("lInventory_Item", &S::lInventory_Item)
          .method("clear", [](S& s, CallArgs& a) { return self(s.clear(a[0].text())); }, {{"cRL", Value("")}})
          .method("setVar",
                  [](S& s, CallArgs& a) {
                    if (auto source = objectArg<S>(a[0]); source && source.get() != &s) s.setVar(*source);
                    return self(s);
                  },
                  {{"oSource", Value()}})
          .method("setOrder",
                  [](S& s, CallArgs& a) {
                    if (auto side = objectArg<order::Order_Side>(a[0])) s.setOrder(*side, a[1].text());
                    return self(s);
                  },
                  {{"oOrderSide", Value()}, {"cSupplier", Value("")}})
          .method("SetVCA",
                  [](S& s, CallArgs& a) {
                    // Both objects have to be of the right class; if either is not, nothing is
                    // taken over and the answer is still true.
                    auto vca = objectArg<formats::vca::VCA_Header>(a[0]);
                    auto side = objectArg<formats::vca::VCA_Side>(a[1]);
                    if (vca && side) s.SetVCA(*vca, *side, a[2].logical());
                    return Value(true);
                  },
                  {{"oVCA", Value()}, {"oVCASide", Value()}, {"lRefraction", Value(false)}})
          .method("getData", [](S& s, CallArgs& a) { return Value(s.getData(a[0].text(), a[1].text())); },
                  {{"cSource", Value("")}, {"cKey", Value("")}})
          .method("setExtInterface", [](S& s, CallArgs& a) { return Value(s.setExtInterface(a[0].text())); },
                  {{"cMark", Value("")}})
          .method("read_SQL_Order", [](S& s, CallArgs&) { return Value(s.read_SQL_Order()); })
          .method("write_SQL_Order",
                  [](S& s, CallArgs& a) { return Value(s.write_SQL_Order(a[0].logical(), a[1].logical())); },
                  {{"lUpdate", Value(true)}, {"lHistory", Value(false)}})
          .method("Archive_SQL_Order", [](S& s, CallArgs&) { return Value(s.Archive_SQL_Order()); })
          .method("TranslateCode",
                  [](S& s, CallArgs& a) { return Value(s.TranslateCode(a[0], a[1].logical())); },
                  {{"xFirst", Value()}, {"lUpdate", Value(true)}})
          .method("GetErrorText", [](S& s, CallArgs& a) { return Value(s.GetErrorText(a[0].number())); },
                  {{"nErrorNumb", Value(0.0)}})
          .method("GetProductName", [](S& s, CallArgs& a) { return Value(s.GetProductName(a[0].text())); },
                  {{"cOption", Value("")}})
          .method("GetDescription", [](S& s, CallArgs&) { return self(s.GetDescription()); })
          .method("INITCLASS", [](S&, CallArgs&) { return Value(); })
          .build();
  return info;
}

// Packs the switches into one word, so that a header can read the settings once and hand the
// result to each pair of sides it makes.
unsigned Production_Side::readSwitches() {
  // A row past the width of the word would have no bit, so a table grown too long stops the build.
  static_assert(std::size(kSwitches) <= sizeof(unsigned) * 8);
  const config::Settings ini = config::tableSettings();
  // With only PRODUCTION_FREEFORM TABLE and PRODUCTION_DATA MDIA on, rows 1 and 7 give 2 + 128 =
  // 130, and init() with 130 sets just these two flags.
  unsigned bits = 0;
  for (std::size_t i = 0; i < std::size(kSwitches); ++i)
    if (ini.logical(kSwitches[i].section, kSwitches[i].key, false)) bits |= 1u << i;
  return bits;
}

// Reads the settings at each call; where many sides are made, pass the word from one
// readSwitches() to the other form.
Production_Side& Production_Side::init(Production_Header* production) {
  return init(production, readSwitches());
}

// The word must come from readSwitches(), since bit i is taken for row i of the table. Flags whose
// bit is not set are switched off, whatever they held.
Production_Side& Production_Side::init(Production_Header* production, unsigned switches) {
  oProduction = production;
  for (std::size_t i = 0; i < std::size(kSwitches); ++i) this->*kSwitches[i].field = (switches >> i) & 1u;
  // The separators "#" and ";" are also the ones getData() searches with and memoSafe() replaces;
  // a change has to be made in all three places.
  oMemoSpecial = std::make_shared<config::Memofield>("", "#", ";");
  return *this;
}

// One unchanging side in its initial state, built at first use. Assigning it resets a newly added
// field with no extra line in clear(), so only a field that must survive needs attention there.
const Production_Side& Production_Side::blank() {
  static const Production_Side b(Blank{});
  return b;
}

Production_Side& Production_Side::clear(std::string_view rl) {
  // What clear leaves alone: the links, the last fetched records, the
  // switches, the memo object and the values that have no cleared form.
  Production_Header* production = oProduction;
  // Moved out because the assignment below overwrites every field. A further value to be kept
  // needs two lines, one here and one after the assignment.
  data::RecordPtr data = std::move(oData), dataFF = std::move(oDataFF), dataExt = std::move(oDataExt);
  auto memo = std::move(oMemoSpecial);
  auto sThkFmt = std::move(cSThkFmt), bLensGroup = std::move(cBLensGroup), bSurface1 = std::move(cBSurface1),
       bSurface2 = std::move(cBSurface2);
  // One flag per table row, held by index, since the assignment also replaces the switches with
  // the blank side's.
  bool kept[std::size(kSwitches)];
  for (std::size_t i = 0; i < std::size(kSwitches); ++i) kept[i] = this->*kSwitches[i].field;

  *this = blank();

  oProduction = production;
  oData = std::move(data);
  oDataFF = std::move(dataFF);
  oDataExt = std::move(dataExt);
  oMemoSpecial = std::move(memo);
  cSThkFmt = std::move(sThkFmt);
  cBLensGroup = std::move(bLensGroup);
  cBSurface1 = std::move(bSurface1);
  cBSurface2 = std::move(bSurface2);
  for (std::size_t i = 0; i < std::size(kSwitches); ++i) this->*kSwitches[i].field = kept[i];

  lOrder = false;
  // The argument is read only now, after the assignment, so it must not be a view of this side's
  // own cRL.
  cRL = std::string(rl);
  // The memo object is kept but its entries are not. This has to follow the restore above, which
  // puts the object back in place.
  oMemoSpecial->clear();
  // Links anew, as the header may have a new individual object by now. Only "R" picks the right
  // side; any other text, the empty one included, takes the left. Without a header or an
  // individual object the link stays null, which is why the header makes that object before its
  // sides.
  oIndividSide.reset();
  if (oProduction && oProduction->oIndividual)
    oIndividSide = cRL == "R" ? oProduction->oIndividual->oSideR : oProduction->oIndividual->oSideL;
  return *this;
}

// Takes over the source's values, the eye letter cRL and lOrder included, so a copy from the other
// eye also changes which eye this side names. Unlike clear(), it lets cSThkFmt and the
// cBLensGroup, cBSurface1 and cBSurface2 texts be replaced.
Production_Side& Production_Side::setVar(const Production_Side& source) {
  if (&source == this) return *this;
  Production_Header* production = oProduction;
  data::RecordPtr data = std::move(oData), dataFF = std::move(oDataFF), dataExt = std::move(oDataExt);
  auto memo = std::move(oMemoSpecial);
  // This text stays the target's own, unlike the other lens texts, which come from the source.
  std::string ldDesc = std::move(cLDDesc);
  bool kept[std::size(kSwitches)];
  for (std::size_t i = 0; i < std::size(kSwitches); ++i) kept[i] = this->*kSwitches[i].field;

  // Pairs are values and the list a new vector: nothing but the extended
  // value objects and the individual side is shared with the source.
  *this = source;

  oProduction = production;
  oData = std::move(data);
  oDataFF = std::move(dataFF);
  oDataExt = std::move(dataExt);
  oMemoSpecial = std::move(memo);
  cLDDesc = std::move(ldDesc);
  for (std::size_t i = 0; i < std::size(kSwitches); ++i) this->*kSwitches[i].field = kept[i];

  // Read from the source's memo and not from its cSpecial, so that a tag set only in the memo, as
  // setExtInterface() does, comes along. It must follow the assignment, which has just copied the
  // source's cSpecial.
  cSpecial = source.oMemoSpecial ? source.oMemoSpecial->getText() : std::string();
  // If the memo does not accept the text, it is emptied so that no entries from before the copy
  // remain; cSpecial still keeps the text.
  if (!oMemoSpecial->setText(cSpecial)) oMemoSpecial->clear();
  return *this;
}

// Expects a cleared side, since it sets only part of the fields. An order side without an order
// changes nothing here, not even lOrder, which therefore stays false on a cleared side.
Production_Side& Production_Side::setOrder(const order::Order_Side& orderSide, std::string_view supplier) {
  if (!orderSide.lOrder) return *this;
  lOrder = true;
  cStockRX = orderSide.cStock;

  // The result holds sphere, cylinder and axis in this order. By the usual optical transposition,
  // +1.00 +2.00 at 30 is the same lens as +3.00 -2.00 at 120, so the three values belong together
  // and must not be mixed with the order's own.
  const std::vector<double> minus = optics::TRANSFORMCYLINDER(orderSide.nSphere, orderSide.nCylinder,
                                                              platform::leadingNumber(orderSide.cAxis), "M");
  nSph = minus[0];
  nCyl = minus[1];
  nAxe = minus[2];
  nAdd = orderSide.nAddition;
  // Without a cylinder the axis has no meaning, and 90 is used: a cylinder of -0.75 at 20 gives
  // 20, a cylinder of 0 gives 90 whatever nAxe holds.
  nGAx = nCyl == 0 ? 90 : nAxe;
  // Copied from the transformed values and not from the order, so that both groups are in the same
  // cylinder form. Later changes to one group do not follow in the other.
  nInsSph = nSph;
  nInsCyl = nCyl;
  nInsAx = nAxe;
  nInsAdd = nAdd;
  // Writes its two results straight into nPrvM and nPrvA; the prism values of the nIns group are
  // not set here.
  optics::CALCCOMBPRISM(orderSide.nPrism1, platform::leadingNumber(orderSide.cBase1), orderSide.nPrism2,
                        platform::leadingNumber(orderSide.cBase2), &nPrvM, &nPrvA);

  // A supplier of blanks only counts as not given. The order's own then applies, or an empty text
  // if the side has no order to ask.
  std::string code(supplier);
  if (platform::allTrimView(code).empty()) {
    const auto order = orderSide.order();
    code = order ? order->cSupplier : std::string();
  }
  // Both fields get the same text, filled up to three characters: "AB" is stored as "AB" and one
  // blank, which a comparison has to allow for.
  cSupplier = cLMfr = platform::padR(code, 3);

  // Index into the code entry read below. It becomes 2 only if lens settings are loaded, the
  // edition is in the list and COMPCODE is not "STD"; the null test must come first, as the other
  // two conditions use the settings.
  std::size_t element = 0;
  if (const config::TIniFile* lens = pub().oLensIni.get();
      lens &&
      config::editionIn(kOrdersBySecondCode, config::edition(config::Settings(lens)).configuration()) &&
      lens->GetString("CONFIGURATION", "COMPCODE") != "STD")
    element = 2;
  // The code list holds lists, and only the first of them is used: {"A1", "x", "B7"} gives "A1"
  // for index 0 and "B7" for index 2. If the list is missing, empty or too short, the code stays
  // empty, without falling back to index 0.
  std::string lensCode;
  if (orderSide.aCode && !orderSide.aCode->empty() && (*orderSide.aCode)[0].isArray()) {
    const platform::Array& lensEntry = *(*orderSide.aCode)[0].array();
    if (element < lensEntry.size()) lensCode = lensEntry[element].text();
  }
  cLNam = cLensCode = platform::allTrim(lensCode);

  if (orderSide.oMemoSpecial) {
    // The order's entry is read under "FRNT" and the converted value is stored under "_FRNT", so
    // the two do not overwrite each other. Without an entry, the memo and cSpecial stay as they
    // are.
    const std::string front = orderSide.oMemoSpecial->getString("FRNT");
    if (!front.empty()) {
      const double radius = optics::TRANSFORMVALUE(platform::leadingNumber(front), 1.53, "D2M");
      // The tag goes into the memo first and the whole text is then read back, so that both hold
      // the same entries.
      setMemoTag("_FRNT", platform::fixedText(radius, 3));
      cSpecial = oMemoSpecial->getText();
    }
  }
  return *this;
}

// Searches the texts and not the memo object, so a tag is found once cSpecial has been renewed
// from the memo. Upper or lower case of the source does not matter, and any source other than the
// two named ones searches both texts. An empty key gives an empty answer.
std::string Production_Side::getData(std::string_view source, std::string_view key) const {
  if (key.empty()) return {};
  const std::string which = platform::upper(source);
  std::string text;
  if (which == "SPECIAL") {
    text = cSpecial;
  } else if (which == "MEASPOINT") {
    text = cMeasPoint;
  } else {
    // The memo text has no closing ";": without one its last entry would run
    // into the first measuring point.
    text = cSpecial;
    // "A#1;B#2" and "C#3;" are joined as "A#1;B#2;C#3;"; without the added separator, the entry B
    // would read "2C#3".
    if (!text.empty() && text.back() != ';') text += ';';
    text += cMeasPoint;
  }
  // Whole entries only: the key "A" never reads the value of an entry "XA".
  return util::GETDATAFROMFIELD(text, key, "#", ";");
}

// Does nothing for a side without an order and returns 0 in every case, so the result does not
// show whether the mark was stored. An empty mark removes the tag instead of storing an empty one.
int Production_Side::setExtInterface(std::string_view mark) {
  if (!lOrder) return 0;
  if (mark.empty()) {
    oMemoSpecial->deleteTag("_EXTINTERFACE");
    cExtInterface.clear();
  } else {
    setMemoTag("_EXTINTERFACE", mark);
    // Read back from the memo and not copied from the argument, so the field holds the mark as
    // stored: "A;B" becomes "A~B".
    cExtInterface = oMemoSpecial->getString("_EXTINTERFACE");
  }
  return 0;
}

// Keeps a value from breaking the memo's structure: "10;X#1" would end at the ";" and start an
// entry X, so it is stored as "10~X~1". The length stays the same, but the replaced characters
// cannot be recovered.
std::string Production_Side::memoSafe(std::string_view value) {
  std::string out(value);
  for (char& c : out)
    if (c == ';' || c == '#') c = '~';
  return out;
}

// Only the value is cleaned; the tag goes in as given and must hold no separator itself. cSpecial
// is not renewed here, so a caller that needs it current does that afterwards, as setOrder() does.
void Production_Side::setMemoTag(std::string_view tag, std::string_view value) {
  oMemoSpecial->setString(tag, memoSafe(value));
}

}  // namespace orv::production
