#include "shape/records/Form_Header.h"

#include "config/TIniFile.h"
#include "platform/CallArgs.h"
#include "platform/ClassRegistry.h"
#include "platform/FunctionRegistry.h"
#include "platform/Number.h"
#include "platform/Pub.h"

namespace orv::shape::records {
using data::SQL_Connection;

using platform::Array;
using platform::ArrayPtr;
using platform::Value;

namespace {

ArrayPtr deepCopy(const ArrayPtr& a) {
  if (!a) return nullptr;
  auto out = std::make_shared<Array>();
  out->reserve(a->size());
  for (const Value& v : *a) out->push_back(v.isArray() ? Value(deepCopy(v.array())) : v);
  return out;
}

ArrayPtr pair0() { return std::make_shared<Array>(Array{Value(0), Value(0)}); }

using platform::CallArgs;
using SideMethod = std::function<Value(Form_Side&, CallArgs&)>;

std::string textArg(const Value& v, std::string_view fallback) {
  return v.isText() ? v.text() : std::string(fallback);
}

}  // namespace

const platform::ClassInfo& Form_Side::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<Form_Side>("Form_Side")
          .member("cRL", &Form_Side::cRL)
          .member("nPD", &Form_Side::nPD)
          .member("nHeight", &Form_Side::nHeight)
          .member("nSegDHT", &Form_Side::nSegDHT)
          .member("nDecX", &Form_Side::nDecX)
          .member("nDecY", &Form_Side::nDecY)
          .member("nCirc", &Form_Side::nCirc)
          .member("nCorr", &Form_Side::nCorr)
          .member("nBevM", &Form_Side::nBevM)
          .member("nGDepth", &Form_Side::nGDepth)
          .member("nGWidth", &Form_Side::nGWidth)
          .member("nFPinB", &Form_Side::nFPinB)
          .member("nPinB", &Form_Side::nPinB)
          .member("nFCrv", &Form_Side::nFCrv)
          .member("nFTilt", &Form_Side::nFTilt)
          .member("cBevP", &Form_Side::cBevP)
          .member("aBox", &Form_Side::aBox)
          .member("aTrc", &Form_Side::aTrc)
          .member("aDrillhole", &Form_Side::aDrillhole)
          .member("lFront", &Form_Side::lFront)
          .member("oProduct", &Form_Side::oProduct)
          .member("lDecX", &Form_Side::lDecX)
          .member("lDecY", &Form_Side::lDecY)
          .member("nSafetyMargin", &Form_Side::nSafetyMargin)
          .member("nMinDM", &Form_Side::nMinDM)
          .method("CalcDecentration",
                  SideMethod([](Form_Side& s, CallArgs&) { return s.CalcDecentration(); }))
          .method("CalcPDHeight", SideMethod([](Form_Side& s, CallArgs&) { return s.CalcPDHeight(); }))
          .method("CalcHeight",
                  SideMethod([](Form_Side& s, CallArgs& a) { return Value(s.CalcHeight(a[0].number())); }),
                  {{"nSegHeight", Value(0)}})
          .method("CalcSegDHT", SideMethod([](Form_Side& s, CallArgs&) { return Value(s.CalcSegDHT()); }))
          .method("ResizeShape", SideMethod([](Form_Side& s, CallArgs& a) {
                    const Value& box = a[0];
                    if (box.isArray() && box.array() && box.array()->size() >= 2)
                      s.ResizeShape((*box.array())[0].number(), (*box.array())[1].number());
                    return Value();
                  }),
                  {{"aNewBox", Value()}})
          .method("CalcMinDM", SideMethod([](Form_Side& s, CallArgs& a) {
                    return Value(s.CalcMinDM(textArg(a[0], "R"), textArg(a[1], "BC"), a[2].logical()));
                  }),
                  {{"cBlankMode", Value("R")}, {"cRefPoint", Value("BC")}, {"lCTO", Value(false)}})
          .method("setSafetyMarginPow", SideMethod([](Form_Side& s, CallArgs& a) {
                    return Value(s.setSafetyMarginPow(a[0].number(), a[1].number(), a[2].number(),
                                                      a[3].logical(), a[4].logical()));
                  }),
                  {{"nSphere", Value()},
                   {"nCylinder", Value(0.0)},
                   {"nAxis", Value(0.0)},
                   {"lCTO", Value(false)},
                   {"lStock", Value(false)}})
          .method("addSafety", SideMethod([](Form_Side& s, CallArgs& a) {
                    s.addSafety(a[0].isObject() ? a[0].object() : nullptr);
                    return Value();
                  }),
                  {{"oOrderSide", Value()}})
          .build();
  return info;
}

void Form_Side::clear() {
  nPD = nHeight = nSegDHT = nDecX = nDecY = nCirc = nCorr = nBevM = nGDepth = nGWidth = nFPinB = nPinB =
      nFCrv = nFTilt = 0;
  cBevP.clear();
  aBox = pair0();
  aTrc = std::make_shared<Array>();
  aDrillhole = std::make_shared<Array>();
  lFront = false;
  lDecX = lDecY = false;
  nSafetyMargin = nMinDM = 0;
}

void Form_Side::setVar(const Form_Side& s) {
  nPD = s.nPD;
  nHeight = s.nHeight;
  nSegDHT = s.nSegDHT;
  nDecX = s.nDecX;
  nDecY = s.nDecY;
  nCirc = s.nCirc;
  nCorr = s.nCorr;
  nBevM = s.nBevM;
  nGDepth = s.nGDepth;
  nGWidth = s.nGWidth;
  nFPinB = s.nFPinB;
  nPinB = s.nPinB;
  nFCrv = s.nFCrv;
  nFTilt = s.nFTilt;
  cBevP = s.cBevP;
  aBox = deepCopy(s.aBox);
  aTrc = deepCopy(s.aTrc);
  aDrillhole = deepCopy(s.aDrillhole);
  lFront = s.lFront;
}

const platform::ClassInfo& Form_Header::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<Form_Header>("Form_Header")
          .member("lPercFrontOnly", &Form_Header::lPercFrontOnly)
          .member("cTracerHex", &Form_Header::cTracerHex)
          .member("cTracerTyp", &Form_Header::cTracerTyp)
          .member("cETyp", &Form_Header::cETyp)
          .member("cFTyp", &Form_Header::cFTyp)
          .member("nSafetyMargin", &Form_Header::nSafetyMargin)
          .member("nDbl", &Form_Header::nDbl)
          .member("nDrMinThk", &Form_Header::nDrMinThk)
          .member("lPolish", &Form_Header::lPolish)
          .member("lForm", &Form_Header::lForm)
          .member("cCorrMode", &Form_Header::cCorrMode)
          .member("oSideR", &Form_Header::oSideR)
          .member("oSideL", &Form_Header::oSideL)
          .method("setSafetyMargin",
                  std::function<Value(Form_Header&, CallArgs&)>([](Form_Header& f, CallArgs& a) {
                    f.setSafetyMargin(a[0].number());
                    return Value(f.shared_from_this());
                  }),
                  {{"nMargin", Value(0.0)}})
          .build();
  return info;
}

Form_Header::Form_Header(std::shared_ptr<SQL_Connection> connection) : oConnection(std::move(connection)) {
  if (!oConnection) oConnection = pub().oSQLConnection;
  if (const auto& ini = pub().oLensIni) lPercFrontOnly = ini->getLogical("SHAPE", "PERCFRONTONLY", false);
}

std::shared_ptr<Form_Header> Form_Header::create(std::shared_ptr<SQL_Connection> connection) {
  auto f = std::make_shared<Form_Header>(std::move(connection));
  f->clear();
  return f;
}

void Form_Header::clear() {
  const auto& ini = pub().oLensIni;
  cTracerHex.clear();
  cTracerTyp.clear();
  cETyp.clear();
  cFTyp.clear();
  nSafetyMargin = ini ? platform::leadingNumber(ini->GetString("SHAPE", "SAFETY_MARGIN_STD", "0")) : 0;
  nDbl = 0;
  nDrMinThk = 0;
  lPolish = false;
  lForm = false;
  // Only the exact word selects circumference corrections.
  cCorrMode = ini && ini->GetString("SHAPE", "CORRECTION") == "CIRC" ? "C" : "D";
  auto self = std::static_pointer_cast<Form_Header>(shared_from_this());
  if (!oSideR) oSideR = std::make_shared<Form_Side>(self, "R");
  if (!oSideL) oSideL = std::make_shared<Form_Side>(self, "L");
  oSideR->clear();
  oSideL->clear();
}

void Form_Header::setVar(const Form_Header& s) {
  cTracerHex = s.cTracerHex;
  cTracerTyp = s.cTracerTyp;
  cETyp = s.cETyp;
  cFTyp = s.cFTyp;
  nSafetyMargin = s.nSafetyMargin;
  nDbl = s.nDbl;
  nDrMinThk = s.nDrMinThk;
  lPolish = s.lPolish;
  lForm = s.lForm;
  cCorrMode = s.cCorrMode;
  if (oSideR && s.oSideR) oSideR->setVar(*s.oSideR);
  if (oSideL && s.oSideL) oSideL->setVar(*s.oSideL);
}

void Form_Header::setSafetyMargin(double margin) {
  nSafetyMargin = margin;
  if (oSideR) oSideR->nSafetyMargin = margin;
  if (oSideL) oSideL->nSafetyMargin = margin;
}

void Form_Header::addDecDBL(const Form_Header& s, bool overwrite) {
  auto take = [overwrite](double& mine, double theirs) {
    if (mine == 0 || (theirs > 0 && overwrite)) mine = theirs;
  };
  if (oSideR && s.oSideR) take(oSideR->nPD, s.oSideR->nPD);
  if (oSideL && s.oSideL) take(oSideL->nPD, s.oSideL->nPD);
  if (oSideR && s.oSideR) take(oSideR->nHeight, s.oSideR->nHeight);
  if (oSideL && s.oSideL) take(oSideL->nHeight, s.oSideL->nHeight);
  take(nDbl, s.nDbl);
}

void registerShapeRecordFunctions(platform::FunctionRegistry&) {
  platform::registerClass<Form_Header>();
  platform::registerClass<Form_Side>();
}

}  // namespace orv::shape::records
