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

void Individual_Header::setVar(const Individual_Header& s) {
  cType = s.cType;
  cVersion = s.cVersion;
  if (oSideR && s.oSideR) oSideR->setVar(*s.oSideR);
  if (oSideL && s.oSideL) oSideL->setVar(*s.oSideL);
}

}  // namespace orv::individual
