/*
 * Holds the values of one lens side of an order: starts them, blanks them, copies them between
 * sides, takes in component rows and turns drill holes into the stored text and back. A side is
 * made ready by init, which gives it its order, and then by clear, which sets the side letter and
 * picks the matching half of the order's form and individual objects. The drill functions work
 * through that form link, and the minimum thickness they read and set sits on the form, where both
 * sides share it. The class information at the top opens the members to access by name.
 */
#include "order/Order_Side.h"

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "individual/Individual_Header.h"
#include "order/ComponentCodeWidth.h"
#include "order/Order_Header.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::order {
using config::Memofield;

using platform::Array;
using platform::ArrayPtr;
using platform::CallArgs;
using platform::Value;

namespace {

// Copies nested arrays at every depth, so a row inside the copy can be changed without touching
// the source. Values that are not arrays are copied as Value copies them, and a null pointer stays
// null. The recursion ends only because no array contains itself.
ArrayPtr deepCopy(const ArrayPtr& a) {
  if (!a) return nullptr;
  auto out = std::make_shared<Array>();
  out->reserve(a->size());
  for (const Value& v : *a) out->push_back(v.isArray() ? Value(deepCopy(v.array())) : v);
  return out;
}

// Gives n separate elements that start with the same text; replacing one leaves the others as they
// are.
ArrayPtr texts(std::size_t n, const std::string& text) { return std::make_shared<Array>(n, Value(text)); }

}  // namespace

// The table is built on the first call and shared by all sides afterwards. The quoted names are
// what callers use to reach a member, so renaming a C++ member must leave its string alone. A
// member added to the class stays unreachable by name until it gets an entry here.
const platform::ClassInfo& Order_Side::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<Order_Side>("Order_Side")
          .property("oOrder", [](const Order_Side& s) { return Value(s.order()); })
          .member("cRL", &Order_Side::cRL)
          .member("lOrder", &Order_Side::lOrder)
          .member("nQuant", &Order_Side::nQuant)
          .member("oIndividSide", &Order_Side::oIndividSide)
          .member("oFormSide", &Order_Side::oFormSide)
          .member("cOrdnumbS", &Order_Side::cOrdnumbS)
          .member("cStock", &Order_Side::cStock)
          .member("cMaterial", &Order_Side::cMaterial)
          .member("cLGroup", &Order_Side::cLGroup)
          .member("cMat_Ext", &Order_Side::cMat_Ext)
          .member("cGroup_Ext", &Order_Side::cGroup_Ext)
          .member("cLIndex", &Order_Side::cLIndex)
          .member("cCode1", &Order_Side::cCode1)
          .member("cCode2", &Order_Side::cCode2)
          .member("cCode3", &Order_Side::cCode3)
          .member("cCode4", &Order_Side::cCode4)
          .member("cCode5", &Order_Side::cCode5)
          .member("nDM", &Order_Side::nDM)
          .member("cGlas", &Order_Side::cGlas)
          .member("cFarb", &Order_Side::cFarb)
          .member("cAbso", &Order_Side::cAbso)
          .member("cEnts", &Order_Side::cEnts)
          .member("cGruv", &Order_Side::cGruv)
          .member("cSond", &Order_Side::cSond)
          .member("aCode", &Order_Side::aCode)
          .member("aProdText", &Order_Side::aProdText)
          .member("aCompText", &Order_Side::aCompText)
          .member("nSphere", &Order_Side::nSphere)
          .member("nCylinder", &Order_Side::nCylinder)
          .member("cAxis", &Order_Side::cAxis)
          .member("nAddition", &Order_Side::nAddition)
          .member("nPrism1", &Order_Side::nPrism1)
          .member("cBase1", &Order_Side::cBase1)
          .member("nPrism2", &Order_Side::nPrism2)
          .member("cBase2", &Order_Side::cBase2)
          .member("lSphere", &Order_Side::lSphere)
          .member("oTracerConvert", &Order_Side::oTracerConvert)
          .member("cForm", &Order_Side::cForm)
          .member("nDM1", &Order_Side::nDM1)
          .member("nDM2", &Order_Side::nDM2)
          .member("nDM3", &Order_Side::nDM3)
          .member("nDMList1", &Order_Side::nDMList1)
          .member("nDMList2", &Order_Side::nDMList2)
          .member("nAbsoTop", &Order_Side::nAbsoTop)
          .member("nAbsoBottom", &Order_Side::nAbsoBottom)
          .member("cAbsoEdge", &Order_Side::cAbsoEdge)
          .member("nMinCtr", &Order_Side::nMinCtr)
          .member("nMinEdg", &Order_Side::nMinEdg)
          .member("nBasCurv", &Order_Side::nBasCurv)
          .member("nDecentX", &Order_Side::nDecentX)
          .member("nDecentY", &Order_Side::nDecentY)
          .member("lDecentX", &Order_Side::lDecentX)
          .member("lDecentY", &Order_Side::lDecentY)
          .member("cOPC", &Order_Side::cOPC)
          .member("lCTO", &Order_Side::lCTO)
          .member("lBalance", &Order_Side::lBalance)
          .member("lFrosten", &Order_Side::lFrosten)
          .member("lRedPrism", &Order_Side::lRedPrism)
          .member("cKZ", &Order_Side::cKZ)
          .member("cExtCode", &Order_Side::cExtCode)
          .member("cControl", &Order_Side::cControl)
          .member("cCentering", &Order_Side::cCentering)
          .member("nPD", &Order_Side::nPD)
          .member("nDH", &Order_Side::nDH)
          .member("nSW", &Order_Side::nSW)
          .member("nCorr", &Order_Side::nCorr)
          .member("cMDM", &Order_Side::cMDM)
          .member("nDezx", &Order_Side::nDezx)
          .member("nDezy", &Order_Side::nDezy)
          .member("nBoxX", &Order_Side::nBoxX)
          .member("nBoxY", &Order_Side::nBoxY)
          .member("cDrill", &Order_Side::cDrill)
          .member("lFictiv", &Order_Side::lFictiv)
          .member("lBifoTrifo", &Order_Side::lBifoTrifo)
          .member("lFreeSign", &Order_Side::lFreeSign)
          .member("lShowCodeLens", &Order_Side::lShowCodeLens)
          .member("lShowCodeOpt", &Order_Side::lShowCodeOpt)
          .member("nLenCompCodeEx", &Order_Side::nLenCompCodeEx)
          .member("cIndividual", &Order_Side::cIndividual)
          .member("cIndType", &Order_Side::cIndType)
          .member("cIndVersion", &Order_Side::cIndVersion)
          .member("nHsar", &Order_Side::nHsar)
          .member("nHsak", &Order_Side::nHsak)
          .member("nVor", &Order_Side::nVor)
          .member("nFas", &Order_Side::nFas)
          .member("cDimVor", &Order_Side::cDimVor)
          .member("cDimbas", &Order_Side::cDimbas)
          .member("cRes", &Order_Side::cRes)
          .member("cRes2", &Order_Side::cRes2)
          .member("nFAN", &Order_Side::nFAN)
          .member("nHVDP", &Order_Side::nHVDP)
          .member("nHSEN", &Order_Side::nHSEN)
          .member("nHVFA", &Order_Side::nHVFA)
          .member("nHVNA", &Order_Side::nHVNA)
          .member("cFlaeche", &Order_Side::cFlaeche)
          .member("cFacette", &Order_Side::cFacette)
          .member("cFormat", &Order_Side::cFormat)
          .member("nFumfang", &Order_Side::nFumfang)
          .member("nFmaxrad", &Order_Side::nFmaxrad)
          .member("cSPCode", &Order_Side::cSPCode)
          .member("cFCode", &Order_Side::cFCode)
          .member("cMCode", &Order_Side::cMCode)
          .member("cCCode", &Order_Side::cCCode)
          .member("cFrame", &Order_Side::cFrame)
          .member("aKom", &Order_Side::aKom)
          .member("cCom", &Order_Side::cCom)
          .member("cRemark", &Order_Side::cRemark)
          .member("cAufs", &Order_Side::cAufs)
          .member("cDa", &Order_Side::cDa)
          .member("cFi", &Order_Side::cFi)
          .member("aProd", &Order_Side::aProd)
          .member("aPrice", &Order_Side::aPrice)
          .member("aPriceComp", &Order_Side::aPriceComp)
          .member("cSpecPrice", &Order_Side::cSpecPrice)
          .member("nPrice", &Order_Side::nPrice)
          .member("nDisCount", &Order_Side::nDisCount)
          .member("oFralIni", &Order_Side::oFralIni)
          .member("cSpecial", &Order_Side::cSpecial)
          .member("cEngraving", &Order_Side::cEngraving)
          .member("cInkMask", &Order_Side::cInkMask)
          .member("cEngMask", &Order_Side::cEngMask)
          .member("aEngText", &Order_Side::aEngText)
          .member("aCliText", &Order_Side::aCliText)
          .member("cCheckBevel", &Order_Side::cCheckBevel)
          .member("cPinonof", &Order_Side::cPinonof)
          .member("cFPinonf", &Order_Side::cFPinonf)
          .member("cPinb", &Order_Side::cPinb)
          .member("cFPinb", &Order_Side::cFPinb)
          .member("cETyp2", &Order_Side::cETyp2)
          .member("cSafetyFlag", &Order_Side::cSafetyFlag)
          .member("cB2BElliptic", &Order_Side::cB2BElliptic)
          .property("oMemoSpecial",
                    [](const Order_Side& s) {
                      // Hands out the memo's text rather than the object, and an empty text while
                      // init has not yet made the memo.
                      return Value(s.oMemoSpecial ? s.oMemoSpecial->getText() : std::string());
                    })
          .method("clear", std::function<Value(Order_Side&, CallArgs&)>([](Order_Side& s, CallArgs& a) {
                    // The first argument is the side letter. The side itself is returned, and
                    // shared_from_this needs it to be owned by a shared_ptr already; on a side
                    // built on the stack the call throws.
                    s.clear(a[0].text());
                    return Value(s.shared_from_this());
                  }))
          .build();
  return info;
}

// Has to run before clear, which finds the form and individual halves through the order set here.
// It resets none of the order values itself. What it reads from the settings is kept by clear, so
// a changed setting reaches a side only through another init.
void Order_Side::init(const std::shared_ptr<Order_Header>& order) {
  oOrder = order;
  oTracerConvert = std::make_shared<VQ_TracerConvert>();
  oMemoSpecial = std::make_shared<Memofield>();
  const config::Settings lens = config::lensSettings();
  lShowCodeLens = lens.logical("PRODUCT", "SHOWCODELENS", false);
  lShowCodeOpt = lens.logical("PRODUCT", "SHOWCODEOPT", false);
  const config::Settings table = config::tableSettings();
  // The width falls back to 10 when the setting is absent. A refused width is only logged here and
  // left in the member; init still completes.
  nLenCompCodeEx = table.number("ORDER_COMPONENT", "COMPCODEEX_LEN", 10);
  // Kept as read, so that a save names it instead of cutting by it.
  if (const std::string why = compCodeExWidthRefusal(*this); !why.empty())
    platform::runtimeLog("order side: " + why + "; an order with an extended code is not stored");
}

// Puts the row into the first nil slot from 1 upwards and returns false when there is none. With
// slots 1 and 2 taken and 3 nil, the row lands in 3; if slot 1 has been set back to nil, it lands
// in 1, so slot order need not be the order of the calls. A nil row would report success and yet
// leave its slot free for the next call.
bool Order_Side::appendComponentRow(Value row) {
  if (!aCode) aCode = std::make_shared<Array>(kSlots);
  // Pads a short array with nil, which counts as free. A longer array is not cut, but slots from
  // kSlots on are not searched.
  if (aCode->size() < static_cast<size_t>(kSlots)) aCode->resize(kSlots);
  // Slot 0 is left out because clear keeps a row of three texts there; that leaves kSlots - 1
  // places for component rows.
  for (size_t i = 1; i < static_cast<size_t>(kSlots); ++i)
    if ((*aCode)[i].isNil()) {
      (*aCode)[i] = std::move(row);
      return true;
    }
  const std::shared_ptr<Order_Header> o = order();
  // The flag sits on the order, so a drop on the right side also silences later drops on the left
  // until the order is cleared. A side whose order is gone has nowhere to remember it and logs
  // each drop.
  if (!o || !o->lCompRowsFullLogged) {
    platform::runtimeLog("order " + (o ? o->cOrdNumb : std::string()) + " side " + cRL +
                         ": no free component slot, a row was dropped");
    if (o) o->lCompRowsFullLogged = true;
  }
  return false;
}

// Sets the side back to an empty one that is not ordered. The letter must be stored early, because
// the links further down are chosen by it. The tracer converter and the settings from init are
// kept.
void Order_Side::clear(const std::string& side) {
  lOrder = false;
  cRL = side;
  cOrdnumbS.clear();
  nQuant = 0;
  cStock = " ";
  // Blank codes are spaces of a fixed width, not empty texts: two for the material, three for
  // cCode1 to cCode4, two for cCode5. A test with empty() is therefore false on a cleared code;
  // trim it first.
  cMaterial = "  ";
  cLGroup = "  ";
  cMat_Ext = " ";
  cGroup_Ext = " ";
  cCode1 = cCode2 = cCode3 = cCode4 = "   ";
  cCode5 = "  ";
  nDM = 0;
  cGlas = cFarb = cAbso = cEnts = cGruv = cSond = "   ";
  // All slots start as nil, which is how appendComponentRow recognises a free one. Slot 0 gets its
  // row in the next statement and so is never nil after a clear.
  aCode = std::make_shared<Array>(kSlots);
  (*aCode)[0] = Value::newArray({Value(""), Value(""), Value("")});
  // Both text arrays get as many entries as aCode has slots, so one index fits all three.
  aProdText = texts(kSlots, "");
  aCompText = texts(kSlots, "");
  nSphere = nCylinder = nAddition = nPrism1 = nPrism2 = 0;
  cAxis = cBase1 = cBase2 = "   ";
  // This flag and lRedPrism start as true, unlike the other flags reset here.
  lSphere = true;
  cForm = " ";
  nDM1 = nDM2 = nDM3 = nDMList1 = nDMList2 = nAbsoTop = nAbsoBottom = 0;
  cAbsoEdge.clear();
  nMinCtr = nMinEdg = nBasCurv = nDecentX = nDecentY = 0;
  lDecentX = lDecentY = false;
  cOPC.clear();
  lCTO = lBalance = lFrosten = false;
  lRedPrism = true;
  cKZ = std::string(10, ' ');
  cExtCode.clear();
  cControl = std::string(30, ' ');
  cCentering.clear();
  nPD = nDH = nSW = nCorr = 0;
  cMDM.clear();
  nDezx = nDezy = nBoxX = nBoxY = 0;
  cDrill.clear();
  lFictiv = lBifoTrifo = lFreeSign = false;
  cIndividual.clear();
  cIndType.clear();
  cIndVersion.clear();
  nHsar = nHsak = nVor = nFas = 0;
  cDimVor.clear();
  cDimbas.clear();
  cRes.clear();
  cRes2.clear();
  nFAN = nHVDP = nHSEN = nHVFA = nHVNA = 0;
  cFlaeche.clear();
  cFacette = std::string(10, ' ');
  cFormat = std::string(10, ' ');
  nFumfang = nFmaxrad = 0;
  cSPCode.clear();
  cFCode.clear();
  cMCode.clear();
  cCCode.clear();
  cFrame.clear();
  // Four lines of 25 spaces each.
  aKom = texts(4, std::string(25, ' '));
  cCom.clear();
  cRemark.clear();
  // Linked after the letter is set: "R" takes the right objects, any other letter the left.
  if (auto o = order()) {
    const bool right = cRL == "R";
    // Each link is replaced only when the order has that object. If the order is gone, or has no
    // individual or form object, the earlier link stays, so an order that gets a new form must
    // clear its sides afterwards to link them to it.
    if (o->oIndividual) oIndividSide = right ? o->oIndividual->oSideR : o->oIndividual->oSideL;
    if (o->oForm) oFormSide = right ? o->oForm->oSideR : o->oForm->oSideL;
  }
  // New arrays are made instead of emptying the old ones, so anyone still holding an old array
  // keeps its contents.
  aProd = std::make_shared<Array>();
  aPrice = std::make_shared<Array>();
  aPriceComp = std::make_shared<Array>();
  cPriceError.clear();
  cSpecPrice.clear();
  nPrice = nDisCount = 0;
  // The memo is emptied in place and stays the same object; it is null when clear runs before
  // init.
  if (oMemoSpecial) oMemoSpecial->clear();
  for (std::string* s : {&cSpecial, &cEngraving, &cInkMask, &cEngMask, &cCheckBevel, &cPinonof, &cFPinonf,
                         &cPinb, &cFPinb, &cETyp2, &cSafetyFlag, &cB2BElliptic})
    s->clear();
  aEngText = std::make_shared<Array>();
  aCliText = std::make_shared<Array>();
}

// Copies the source side's values. The shape and individual links stay on
// this side's own order: a copy that shared the source's objects would let
// an edit of the copy's centration change the source order.
void Order_Side::setVar(const Order_Side& s) {
  // The letter is copied but the links are not chosen again. Copy right to right and left to left:
  // a left side filled from a right one would call itself "R" while still linked to the left form
  // side.
  cRL = s.cRL;
  lOrder = s.lOrder;
  nQuant = s.nQuant;
  cOrdnumbS = s.cOrdnumbS;
  cStock = s.cStock;
  cMaterial = s.cMaterial;
  cLGroup = s.cLGroup;
  cMat_Ext = s.cMat_Ext;
  cGroup_Ext = s.cGroup_Ext;
  cCode1 = s.cCode1;
  cCode2 = s.cCode2;
  cCode3 = s.cCode3;
  cCode4 = s.cCode4;
  cCode5 = s.cCode5;
  nDM = s.nDM;
  cGlas = s.cGlas;
  cFarb = s.cFarb;
  cAbso = s.cAbso;
  cEnts = s.cEnts;
  cGruv = s.cGruv;
  cSond = s.cSond;
  // Assigning the pointer would make both sides share one array, and a component row added to the
  // copy would show up in the source. The other arrays below are copied deeply for the same
  // reason.
  aCode = deepCopy(s.aCode);
  aProdText = deepCopy(s.aProdText);
  aCompText = deepCopy(s.aCompText);
  nSphere = s.nSphere;
  nCylinder = s.nCylinder;
  cAxis = s.cAxis;
  nAddition = s.nAddition;
  nPrism1 = s.nPrism1;
  cBase1 = s.cBase1;
  nPrism2 = s.nPrism2;
  cBase2 = s.cBase2;
  lSphere = s.lSphere;
  cForm = s.cForm;
  nDM1 = s.nDM1;
  nDM2 = s.nDM2;
  nDM3 = s.nDM3;
  nDMList1 = s.nDMList1;
  nDMList2 = s.nDMList2;
  nMinCtr = s.nMinCtr;
  nMinEdg = s.nMinEdg;
  nBasCurv = s.nBasCurv;
  nDecentX = s.nDecentX;
  nDecentY = s.nDecentY;
  lDecentX = s.lDecentX;
  lDecentY = s.lDecentY;
  cOPC = s.cOPC;
  lCTO = s.lCTO;
  lBalance = s.lBalance;
  lFrosten = s.lFrosten;
  lRedPrism = s.lRedPrism;
  cKZ = s.cKZ;
  cExtCode = s.cExtCode;
  cControl = s.cControl;
  cCentering = s.cCentering;
  nPD = s.nPD;
  nDH = s.nDH;
  nSW = s.nSW;
  nCorr = s.nCorr;
  cMDM = s.cMDM;
  nDezx = s.nDezx;
  nDezy = s.nDezy;
  nBoxX = s.nBoxX;
  nBoxY = s.nBoxY;
  // Just the text is carried over. The hole list belongs to oFormSide, which storedDrill looks at
  // first, so a copy whose own form side has holes stores those and not this text.
  cDrill = s.cDrill;
  lFictiv = s.lFictiv;
  lBifoTrifo = s.lBifoTrifo;
  lFreeSign = s.lFreeSign;
  cIndividual = s.cIndividual;
  cIndType = s.cIndType;
  cIndVersion = s.cIndVersion;
  nHsar = s.nHsar;
  nHsak = s.nHsak;
  nVor = s.nVor;
  nFas = s.nFas;
  cDimVor = s.cDimVor;
  cDimbas = s.cDimbas;
  cRes = s.cRes;
  cRes2 = s.cRes2;
  nFAN = s.nFAN;
  nHVDP = s.nHVDP;
  nHSEN = s.nHSEN;
  nHVFA = s.nHVFA;
  nHVNA = s.nHVNA;
  cFlaeche = s.cFlaeche;
  cFacette = s.cFacette;
  cFormat = s.cFormat;
  nFumfang = s.nFumfang;
  nFmaxrad = s.nFmaxrad;
  cSPCode = s.cSPCode;
  cFCode = s.cFCode;
  cMCode = s.cMCode;
  cCCode = s.cCCode;
  cFrame = s.cFrame;
  aKom = deepCopy(s.aKom);
  cCom = s.cCom;
  cRemark = s.cRemark;
  aProd = deepCopy(s.aProd);
  aPrice = deepCopy(s.aPrice);
  aPriceComp = deepCopy(s.aPriceComp);
  // Travels with the prices, so the copy can still tell why it has none.
  cPriceError = s.cPriceError;
  cSpecPrice = s.cSpecPrice;
  nPrice = s.nPrice;
  nDisCount = s.nDisCount;
  cSpecial = s.cSpecial;
  cEngraving = s.cEngraving;
  cInkMask = s.cInkMask;
  cEngMask = s.cEngMask;
  cCheckBevel = s.cCheckBevel;
  cPinonof = s.cPinonof;
  cFPinonf = s.cFPinonf;
  cPinb = s.cPinb;
  cFPinb = s.cFPinb;
  cETyp2 = s.cETyp2;
  cSafetyFlag = s.cSafetyFlag;
  cB2BElliptic = s.cB2BElliptic;
}

namespace {

// A drill text in the VCA form (DRILLE lines) or in one the decoder tells
// by itself: texts of the import formats, and what older stores kept.
shape::geometry::DrillList drillHolesOf(std::string_view text, const std::string& side) {
  // The search is case-sensitive; a text without the word in capitals goes to the decoder's own
  // recognition.
  const bool vca = text.find("DRILLE") != std::string_view::npos;
  return shape::geometry::DECODEDRILLHOLE(text, side, vca ? "VCA" : "AUTO").list;
}

}  // namespace

// Builds the drill text to store, from the form side's hole list or, when that is missing or
// empty, from cDrill. No value and an empty text mean different things: no value says the hole
// list could not be read, an empty text says the side has no holes. A cDrill that decodes to no
// holes also gives the empty text.
std::optional<std::string> Order_Side::storedDrill() const {
  auto o = order();
  shape::geometry::DrillList holes;
  double thickness = 0;
  if (oFormSide && oFormSide->aDrillhole && !oFormSide->aDrillhole->empty()) {
    const auto list = shape::geometry::drillListFrom(Value(oFormSide->aDrillhole));
    // Returns at once instead of falling back to cDrill, so a list that cannot be read is not
    // replaced by a different set of holes.
    if (!list) return std::nullopt;
    holes = *list;
    // Holes from the list take the thickness of the whole form, or 0 when the order or its form is
    // gone; holes from the text take that of their first hole.
    thickness = o && o->oForm ? o->oForm->nDrMinThk : 0;
  } else if (const std::string text = platform::allTrim(cDrill); !text.empty()) {
    holes = drillHolesOf(text, cRL);
    if (!holes.empty()) thickness = holes.front().thickness;
  }
  if (holes.empty()) return std::string();
  const bool right = cRL == "R";
  // The encoder takes the right holes first and the left second; the null leaves the other side
  // out, so each side's text holds its own holes alone.
  return shape::geometry::encodeVcaDrill(right ? &holes : nullptr, right ? nullptr : &holes, thickness);
}

// The way back from storedDrill: fills the form side's hole list from a stored text and leaves
// cDrill alone. The side must already be linked to its form side, or nothing is loaded. An empty
// text returns early and keeps the holes that are there, so clear them beforehand when loading
// into a used order.
void Order_Side::loadStoredDrill(std::string_view stored) {
  const std::string text = platform::allTrim(std::string(stored));
  auto o = order();
  if (text.empty() || !oFormSide) return;
  shape::geometry::DrillList holes = drillHolesOf(text, cRL);
  // Overwrites the one value both sides share, so the side loaded last with holes decides. If the
  // right text says 2.0 and the left, loaded after it, 1.5, the form holds 1.5, and storedDrill
  // then writes 1.5 for the right side's listed holes too.
  if (!holes.empty() && o && o->oForm) o->oForm->nDrMinThk = holes.front().thickness;
  // A plain hole may be stored with its end at 0/0.
  for (shape::geometry::DrillHole& h : holes)
    if (h.endX == 0 && h.endY == 0) h.endX = h.startX, h.endY = h.startY;
  // By now a hole starting at 5/3 with its end at 0/0 ends at 5/3, while an end of 0/4 is kept,
  // since both values must be zero. The list replaces the earlier one as a whole, also when the
  // text gave no holes.
  oFormSide->aDrillhole = shape::geometry::drillListValue(holes).array();
}

}  // namespace orv::order
