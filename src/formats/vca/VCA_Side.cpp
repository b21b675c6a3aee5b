#include "formats/vca/VCA_Side.h"

#include <cmath>

#include "catalogue/LensProduct.h"
#include "config/SplitText.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaLabelMembers.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "platform/FieldCheck.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::formats::vca {

using platform::Array;
using platform::CallArgs;
using platform::EvalError;
using platform::Value;

namespace {

constexpr std::string_view kStatusPrefix = "XSTATUS=";

template <class F>
std::function<Value(VCA_Side&, CallArgs&)> fn(F f) {
  return std::function<Value(VCA_Side&, CallArgs&)>(f);
}

Value self(VCA_Side& s) { return Value(s.shared_from_this()); }

// A side filled alone by name: its record's GenerateVCA refuses what it refused.
void keepRefusal(VCA_Side& s, const platform::FieldCheck& check) {
  if (const auto header = s.header())
    header->keepRefusal(check);
  else
    check.handOut("");
}

// A member of the source object of setXStatus, read by name.
Value sourceMember(const Value& source, std::string_view name, bool call) {
  platform::EvalResult r = call ? platform::callMethod(source, name) : platform::getMember(source, name);
  if (!r.ok()) throw EvalError("setXStatus: " + r.error);
  return r.value;
}

}  // namespace

const platform::ClassInfo& VCA_Side::staticClassInfo() {
  static const platform::ClassInfo info = [] {
    platform::ClassBuilder<VCA_Side> b("VCA_Side");
    addLabelMembers(b, sideLabelTable(), "VCA_Side");
    b.property("oVCA", [](const VCA_Side& s) { return Value(s.oVCA.lock()); })
        .member("lCrib", &VCA_Side::lCrib)
        .member("aDrillHole", &VCA_Side::aDrillHole)
        .member("aSThk", &VCA_Side::aSThk)
        .method("init", fn([](VCA_Side& s, CallArgs& a) {
                  auto header = std::dynamic_pointer_cast<VCA_Header>(a[0].object());
                  if (!header) throw EvalError("VCA_Side:init takes a VCA_Header");
                  s.init(header);
                  return self(s);
                }),
                {{"oVCA", {}}})
        .method("setXStatus", fn([](VCA_Side& s, CallArgs& a) {
                  s.setXStatus(a[0], a[1].number(), a[2].text(), a[3].text(), a[4].text());
                  return Value();
                }),
                {{"oErr", {}}, {"nErr", 0}, {"cText", ""}, {"cSide", ""}, {"cType", ""}})
        .method("setOrder", fn([](VCA_Side& s, CallArgs& a) {
                  auto order = std::dynamic_pointer_cast<order::Order_Header>(a[0].object());
                  if (!order) throw EvalError("VCA_Side:setOrder takes an Order_Header");
                  auto product = std::dynamic_pointer_cast<catalogue::LensProduct>(a[4].object());
                  const platform::FieldCheck check;
                  s.setOrder(*order, a[1].text(), a[2].logical(), a[3].isText() ? a[3].text() : "EXT",
                             product.get(), a[5].logical());
                  keepRefusal(s, check);
                  return Value();
                }),
                {{"oOrder", {}},
                 {"cSide", ""},
                 {"lKeepCyl", false},
                 {"cCodeMode", "EXT"},
                 {"oProduct", {}},
                 {"lServiceList", false}})
        .method("setProduction", fn([](VCA_Side& s, CallArgs& a) {
                  const platform::FieldCheck check;
                  s.setProduction(a[0], a[1].text(), a[2].logical(), a[3].logical(), a[4].logical(),
                                  a[5].logical(), a[6].logical());
                  keepRefusal(s, check);
                  return Value();
                }),
                {{"oProd", {}},
                 {"cSide", ""},
                 {"lKeepRefraction", false},
                 {"lKeepLNAM", false},
                 {"lKeepSBOC", false},
                 {"lMask", false},
                 {"lSGOC", false}})
        .method("setInitProduction", fn([](VCA_Side& s, CallArgs& a) {
                  s.setInitProduction(a[0], a[1].text());
                  return Value();
                }),
                {{"oInit", {}}, {"cSide", ""}})
        .method("setIndividual", fn([](VCA_Side& s, CallArgs& a) {
                  auto individual = std::dynamic_pointer_cast<individual::Individual_Header>(a[0].object());
                  if (!individual) throw EvalError("VCA_Side:setIndividual takes an Individual_Header");
                  s.setIndividual(*individual, a[1].text());
                  return Value();
                }),
                {{"oInd", {}}, {"cSide", ""}})
        .method(
            "setDisposition", fn([](VCA_Side& s, CallArgs& a) {
              s.setDisposition(a[0], a[1].logical(), a[2].isText() ? a[2].text() : "REA",
                               !a[3].isLogical() || a[3].logical(), a[4].isText() ? a[4].text() : "OPTIONS");
              return Value();
            }),
            {{"oDispSide", {}}, {"lCoat2", false}, {"cKind", "REA"}, {"lNames", true}, {"cWhat", "OPTIONS"}})
        .method("setProdplan", fn([](VCA_Side& s, CallArgs& a) {
                  if (a[0].isArray() && a[0].array())
                    s.setProdplan(*a[0].array(), a[1].text(), a[2].logical());
                  return Value();
                }),
                {{"aPlan", {}}, {"cSide", ""}, {"lCurrentOnly", false}})
        // The failure result is the empty text.
        .method("PatchVarnoltDeo", fn([](VCA_Side& s, CallArgs& a) {
                  return s.PatchVarnoltDeo(a[0].text(), a[1].text()) ? Value(true) : Value(std::string());
                }),
                {{"cAnswer", ""}, {"cSide", ""}})
        .method("getXStatus", fn([](VCA_Side& s, CallArgs&) {
                  Array out;
                  for (const std::vector<std::string>& entry : s.getXStatus()) {
                    Array e;
                    for (const std::string& piece : entry) e.emplace_back(piece);
                    out.emplace_back(std::make_shared<Array>(std::move(e)));
                  }
                  return Value(std::make_shared<Array>(std::move(out)));
                }));
    return b.build();
  }();
  return info;
}

void VCA_Side::init(std::weak_ptr<VCA_Header> header) {
  oVCA = std::move(header);
  lCrib = false;
  aSThk = std::make_shared<Array>();
}

bool VCA_Side::isMember(std::string_view name) { return staticClassInfo().findMember(name) != nullptr; }

std::string VCA_Side::lineEnd() const {
  auto h = oVCA.lock();
  return h ? h->cCRLF : std::string("\r\n");
}

void VCA_Side::setXStatus(const Value& oErr, double nErr, std::string_view cText, std::string_view cSide,
                          std::string_view cType) {
  std::string side(cSide), text(cText);
  if (!oErr.isEmpty()) {
    if (!oErr.isObject()) throw EvalError("setXStatus: the source is no object");
    side = sourceMember(oErr, "cRL", false).text();
    nErr = sourceMember(oErr, "nErrorNumb", false).number();
    text = sourceMember(oErr, "GetErrorText", true).text();
  }
  if (nErr == 0) return;
  if (!std::isfinite(nErr)) throw EvalError("setXStatus: the status number is no number");
  LabelValue& status = labels["XSTATUS"];
  if (status && !status->empty()) *status += lineEnd();
  if (!status) status.emplace();
  std::string type(cType);
  if (type.empty()) type = nErr > 0 ? "W" : "E";
  const std::string number =
      platform::allTrim(platform::numberToText(platform::roundHalfAway(nErr, 0), 10, 0));
  *status += std::string(kStatusPrefix) + side + ";" + number + ";" + text + ";" + type;
}

std::vector<std::vector<std::string>> VCA_Side::getXStatus() const {
  std::vector<std::vector<std::string>> out;
  const LabelValue& status = labels["XSTATUS"];
  if (!status || status->empty()) return out;
  for (const std::string& line : config::SPLITTEXT(*status, lineEnd())) {
    const std::string_view rest =
        line.size() > kStatusPrefix.size() ? std::string_view(line).substr(kStatusPrefix.size()) : "";
    std::vector<std::string> entry = config::SPLITTEXT(rest, ";", true, 4);
    if (entry[3].empty()) {
      const double n = platform::leadingNumber(entry[1]);
      entry[3] = (n < 0 || n > 9999) ? "E" : "W";
    }
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace orv::formats::vca
