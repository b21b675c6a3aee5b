#include "formats/vca/VCA_Header.h"

#include "formats/vca/VcaLabelMembers.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::formats::vca {

using platform::CallArgs;
using platform::EvalError;
using platform::Value;
using shape::tracer::VQ_TracerConvert;

namespace {

constexpr const char* kVersion = "03.10";

template <class F>
std::function<Value(VCA_Header&, CallArgs&)> fn(F f) {
  return std::function<Value(VCA_Header&, CallArgs&)>(f);
}

std::optional<std::string> sideArgument(const Value& v) {
  if (v.isNil()) return std::nullopt;
  if (!v.isText()) throw EvalError("VCA_Header:init takes a text for cSide");
  return v.text();
}

}  // namespace

const platform::ClassInfo& VCA_Header::staticClassInfo() {
  static const platform::ClassInfo info = [] {
    platform::ClassBuilder<VCA_Header> b("VCA_Header");
    b.factory([] { return std::static_pointer_cast<Object>(VCA_Header::create()); })
        // Read-only by name: copying members between records (OCLONE) must not
        // make two records share their version, sides or converters.
        .property("OMAV", [](const VCA_Header& h) { return Value(h.OMAV); })
        .property("oSideR", [](const VCA_Header& h) { return Value(h.oSideR); })
        .property("oSideL", [](const VCA_Header& h) { return Value(h.oSideL); })
        .property("oTracerConvert", [](const VCA_Header& h) { return Value(h.oTracerConvert); })
        .member("lForm", &VCA_Header::lForm)
        .property("oCribConvert", [](const VCA_Header& h) { return Value(h.oCribConvert); })
        .member("cCRLF", &VCA_Header::cCRLF)
        .member("cAddParam", &VCA_Header::cAddParam)
        .member("cSide", &VCA_Header::cSide);
    addLabelMembers(b, headerLabelTable(), "VCA_Header");
    b.method("init", fn([](VCA_Header& h, CallArgs& a) {
               h.init(sideArgument(a[0]));
               return Value(h.shared_from_this());
             }),
             {{"cSide", {}}})
        .method("getVersion", fn([](VCA_Header& h, CallArgs&) { return Value(h.getVersion()); }));
    return b.build();
  }();
  return info;
}

std::shared_ptr<VCA_Header> VCA_Header::create(std::optional<std::string> cSide) {
  auto header = std::make_shared<VCA_Header>(Key{});
  header->init(std::move(cSide));
  return header;
}

void VCA_Header::init(std::optional<std::string> side) {
  lForm = false;
  cCRLF = "\r\n";
  OMAV = kVersion;
  cSide = side ? std::move(*side) : std::string("B");
  cAddParam.clear();
  auto me = std::static_pointer_cast<VCA_Header>(shared_from_this());
  oSideR = std::make_shared<VCA_Side>(me);
  oSideL = std::make_shared<VCA_Side>(me);
  oTracerConvert = std::make_shared<VQ_TracerConvert>();
  oCribConvert = std::make_shared<VQ_TracerConvert>();
}

bool VCA_Header::isMember(std::string_view name) { return staticClassInfo().findMember(name) != nullptr; }

}  // namespace orv::formats::vca
