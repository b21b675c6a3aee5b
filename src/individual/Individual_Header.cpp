#include "individual/Individual_Header.h"

#include "platform/Number.h"

namespace orv::individual {

using platform::Value;

const platform::ClassInfo& Individual_Side::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<Individual_Side>("Individual_Side")
                                              .member("cRL", &Individual_Side::cRL)
                                              .member("cString", &Individual_Side::cString)
                                              .member("nCVD", &Individual_Side::nCVD)
                                              .member("nFaceForm", &Individual_Side::nFaceForm)
                                              .member("nPanto", &Individual_Side::nPanto)
                                              .member("nProgLen", &Individual_Side::nProgLen)
                                              .member("nObjectDist", &Individual_Side::nObjectDist)
                                              .member("nInset", &Individual_Side::nInset)
                                              .member("nBaseCur", &Individual_Side::nBaseCur)
                                              .member("lFaceForm", &Individual_Side::lFaceForm)
                                              .member("lPanto", &Individual_Side::lPanto)
                                              .member("lInset", &Individual_Side::lInset)
                                              .member("cInitial", &Individual_Side::cInitial)
                                              .member("lIndRec", &Individual_Side::lIndRec)
                                              .member("nPD", &Individual_Side::nPD)
                                              .member("nHeight", &Individual_Side::nHeight)
                                              .member("nHeadEye", &Individual_Side::nHeadEye)
                                              .member("nStable", &Individual_Side::nStable)
                                              .member("nCap", &Individual_Side::nCap)
                                              .member("nFWD", &Individual_Side::nFWD)
                                              .member("nHeadIncl", &Individual_Side::nHeadIncl)
                                              .member("nFrameFit", &Individual_Side::nFrameFit)
                                              .member("nMID", &Individual_Side::nMID)
                                              .member("nLentiDia", &Individual_Side::nLentiDia)
                                              .member("nDesignType", &Individual_Side::nDesignType)
                                              .member("nFVS", &Individual_Side::nFVS)
                                              .member("nNVS", &Individual_Side::nNVS)
                                              .member("nDERC", &Individual_Side::nDERC)
                                              .member("nHeightNull", &Individual_Side::nHeightNull)
                                              .member("nDegression", &Individual_Side::nDegression)
                                              .member("nNPD", &Individual_Side::nNPD)
                                              .member("nAdjSph", &Individual_Side::nAdjSph)
                                              .member("nAdjCyl", &Individual_Side::nAdjCyl)
                                              .member("nAdjAdd", &Individual_Side::nAdjAdd)
                                              .member("dAravore", &Individual_Side::dAravore)
                                              .member("lFrameFit", &Individual_Side::lFrameFit)
                                              .member("lCap", &Individual_Side::lCap)
                                              .member("lFVS", &Individual_Side::lFVS)
                                              .member("lNVS", &Individual_Side::lNVS)
                                              .member("cDomEye", &Individual_Side::cDomEye)
                                              .member("cNearType", &Individual_Side::cNearType)
                                              .member("cLifeStyle", &Individual_Side::cLifeStyle)
                                              .member("cDesignCode", &Individual_Side::cDesignCode)
                                              .member("cCorrCode", &Individual_Side::cCorrCode)
                                              .member("cLentiCode", &Individual_Side::cLentiCode)
                                              .member("cBlendDA", &Individual_Side::cBlendDA)
                                              .member("cBlendAng", &Individual_Side::cBlendAng)
                                              .member("cBlBfDia", &Individual_Side::cBlBfDia)
                                              .member("cBlBfUp", &Individual_Side::cBlBfUp)
                                              .member("cVMAP", &Individual_Side::cVMAP)
                                              .member("cVarioD", &Individual_Side::cVarioD)
                                              .member("cVarioI", &Individual_Side::cVarioI)
                                              .member("cVarioN", &Individual_Side::cVarioN)
                                              .member("cCLAGE", &Individual_Side::cCLAGE)
                                              .member("cNVB", &Individual_Side::cNVB)
                                              .member("cPhoria", &Individual_Side::cPhoria)
                                              .member("cFineEdge", &Individual_Side::cFineEdge)
                                              .member("cFictiv", &Individual_Side::cFictiv)
                                              .build();
  return info;
}

void Individual_Side::clear(std::string side) {
  cRL = std::move(side);
  cString.clear();
  nCVD = nFaceForm = nPanto = nProgLen = nObjectDist = nInset = nBaseCur = 0;
  lFaceForm = lPanto = lInset = false;
  cInitial.clear();
  lIndRec = false;
  for (double* n : {&nPD,         &nHeight,     &nHeadEye,  &nStable,     &nCap,    &nFWD,   &nHeadIncl,
                    &nFrameFit,   &nMID,        &nLentiDia, &nDesignType, &nFVS,    &nNVS,   &nDERC,
                    &nHeightNull, &nDegression, &nNPD,      &nAdjSph,     &nAdjCyl, &nAdjAdd})
    *n = 0;
  dAravore = lFrameFit = lCap = lFVS = lNVS = false;
  for (std::string* t : {&cDomEye, &cNearType, &cLifeStyle, &cDesignCode, &cCorrCode, &cLentiCode, &cBlendDA,
                         &cBlendAng, &cBlBfDia, &cBlBfUp, &cVMAP, &cVarioD, &cVarioI, &cVarioN, &cCLAGE,
                         &cNVB, &cPhoria, &cFineEdge, &cFictiv})
    t->clear();
}

void Individual_Side::setVar(const Individual_Side& s) {
  cString = s.cString;
  nCVD = s.nCVD;
  nFaceForm = s.nFaceForm;
  nPanto = s.nPanto;
  nProgLen = s.nProgLen;
  nObjectDist = s.nObjectDist;
  nInset = s.nInset;
  nBaseCur = s.nBaseCur;
  lFaceForm = s.lFaceForm;
  lPanto = s.lPanto;
  lInset = s.lInset;
  cInitial = s.cInitial;
  lIndRec = s.lIndRec;
  nPD = s.nPD;
  nHeight = s.nHeight;
  nHeadEye = s.nHeadEye;
  nStable = s.nStable;
  nCap = s.nCap;
  nFWD = s.nFWD;
  nHeadIncl = s.nHeadIncl;
  nFrameFit = s.nFrameFit;
  nMID = s.nMID;
  nLentiDia = s.nLentiDia;
  nDesignType = s.nDesignType;
  nFVS = s.nFVS;
  nNVS = s.nNVS;
  nDERC = s.nDERC;
  nHeightNull = s.nHeightNull;
  nDegression = s.nDegression;
  nNPD = s.nNPD;
  nAdjSph = s.nAdjSph;
  nAdjCyl = s.nAdjCyl;
  nAdjAdd = s.nAdjAdd;
  dAravore = s.dAravore;
  lFrameFit = s.lFrameFit;
  lCap = s.lCap;
  lFVS = s.lFVS;
  lNVS = s.lNVS;
  cDomEye = s.cDomEye;
  cNearType = s.cNearType;
  cLifeStyle = s.cLifeStyle;
  cDesignCode = s.cDesignCode;
  cCorrCode = s.cCorrCode;
  cLentiCode = s.cLentiCode;
  cBlendDA = s.cBlendDA;
  cBlendAng = s.cBlendAng;
  cBlBfDia = s.cBlBfDia;
  cBlBfUp = s.cBlBfUp;
  cVMAP = s.cVMAP;
  cVarioD = s.cVarioD;
  cVarioI = s.cVarioI;
  cVarioN = s.cVarioN;
  cCLAGE = s.cCLAGE;
  cNVB = s.cNVB;
  cPhoria = s.cPhoria;
  cFineEdge = s.cFineEdge;
  cFictiv = s.cFictiv;
}

namespace {
double num(const Value& v) { return v.isNumber() ? v.number() : platform::leadingNumber(v.text()); }
std::string trimmed(const Value& v) {
  const std::string& t = v.text();
  auto b = t.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return t.substr(b, t.find_last_not_of(' ') - b + 1);
}
}  // namespace

void Individual_Side::readData(const platform::Array& row) {
  auto at = [&](std::size_t i) { return i < row.size() ? row[i] : Value(); };
  if (auto h = oIndividual.lock()) {
    std::string type = trimmed(at(1));
    if (!type.empty()) h->cType = type;
  }
  auto positive = [&](std::size_t i, double& m) {
    double n = num(at(i));
    if (n > 0) m = n;
  };
  auto signedValue = [&](std::size_t i, double& m, bool& flag) {
    if (at(i).isNil()) return;
    double n = num(at(i));
    if (n > -9999) {
      m = n;
      flag = true;
    }
  };
  positive(2, nCVD);
  signedValue(3, nFaceForm, lFaceForm);
  signedValue(4, nPanto, lPanto);
  positive(5, nProgLen);
  positive(6, nObjectDist);
  signedValue(7, nInset, lInset);
  std::string initials = trimmed(at(8));
  if (!initials.empty()) cInitial = initials;
  positive(9, nBaseCur);
}

void Individual_Side::fillRecord(const std::function<void(const char*, Value)>& set) {
  auto h = oIndividual.lock();
  const std::string type = h ? trimmed(Value(h->cType)) : std::string();
  set("IndType", Value(type));
  bool any = !type.empty();
  auto positive = [&](const char* col, double v) {
    if (v > 0) {
      set(col, Value(v));
      any = true;
    }
  };
  positive("CVD", nCVD);
  set("FaceForm", Value(lFaceForm ? nFaceForm : -9999.0));
  set("Panto", Value(lPanto ? nPanto : -9999.0));
  positive("ProgLen", nProgLen);
  positive("ObjDist", nObjectDist);
  set("Inset", Value(lInset ? nInset : -9999.0));
  positive("BaseCur", nBaseCur);
  if (!trimmed(Value(cInitial)).empty()) {
    set("Initials", Value(cInitial));
    any = true;
  }
  lIndRec = any || lFaceForm || lPanto || lInset;
}

const platform::ClassInfo& Individual_Header::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<Individual_Header>("Individual_Header")
          .member("cType", &Individual_Header::cType)
          .member("cVersion", &Individual_Header::cVersion)
          .member("oSideR", &Individual_Header::oSideR)
          .member("oSideL", &Individual_Header::oSideL)
          .method("checkNVB", std::function<Value(Individual_Header&, platform::CallArgs&)>(
                                  [](Individual_Header&, platform::CallArgs& a) {
                                    return Value(checkNVB(a.count() > 0 ? a[0].text() : std::string()));
                                  }))
          .method("Clear", std::function<Value(Individual_Header&, platform::CallArgs&)>(
                               [](Individual_Header& h, platform::CallArgs&) {
                                 h.Clear();
                                 return Value(h.shared_from_this());
                               }))
          .build();
  return info;
}

std::shared_ptr<Individual_Header> Individual_Header::create() {
  auto h = std::make_shared<Individual_Header>();
  h->Clear();
  return h;
}

void Individual_Header::Clear() {
  cType.clear();
  cVersion.clear();
  auto self = std::static_pointer_cast<Individual_Header>(shared_from_this());
  oSideR = std::make_shared<Individual_Side>(self);
  oSideR->clear("R");
  oSideL = std::make_shared<Individual_Side>(self);
  oSideL->clear("L");
}

bool Individual_Header::checkNVB(std::string_view code) {
  static constexpr std::string_view kSymbols = "123456789ABCDEFGHJKLMNPQRSTVWXYZ";
  if (code.size() != 7) return false;
  for (char c : code)
    if (kSymbols.find(c) == std::string_view::npos) return false;
  return true;
}

void Individual_Header::setVar(const Individual_Header& s) {
  cType = s.cType;
  cVersion = s.cVersion;
  if (oSideR && s.oSideR) oSideR->setVar(*s.oSideR);
  if (oSideL && s.oSideL) oSideL->setVar(*s.oSideL);
}

}  // namespace orv::individual
