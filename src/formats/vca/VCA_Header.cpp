#include "formats/vca/VCA_Header.h"

#include "catalogue/LensProduct.h"
#include "formats/vca/VcaLabelMembers.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::formats::vca {

using platform::Array;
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
        .method("getVersion", fn([](VCA_Header& h, CallArgs&) { return Value(h.getVersion()); }))
        .method("GenerateVCA", fn([](VCA_Header& h, CallArgs& a) {
                  // The caller's label set is changed in place, as the writer's callers expect.
                  const bool given = a[0].isArray() && !a[0].array()->empty();
                  VcaTagSet set = tagSetFrom(a[0]);
                  const std::string text =
                      h.GenerateVCA(given ? &set : nullptr, a[1].text(), !a[2].isLogical() || a[2].logical(),
                                    a[3].isArray() ? a[3].array() : nullptr, a[4].text(),
                                    a[5].isLogical() && a[5].logical());
                  if (given) *a[0].array() = std::move(*tagSetValue(set));
                  return Value(text);
                }),
                {{"aTag", {}},
                 {"cKind", ""},
                 {"lOMAV", true},
                 {"aShapeParam", {}},
                 {"cTarget", ""},
                 {"lJoinLDPATH", false}})
        .method("AnalyseVCA", fn([](VCA_Header& h, CallArgs& a) {
                  return Value(tagSetValue(
                      h.AnalyseVCA(a[0].text(), a[1].text(), a[2].isLogical() && a[2].logical())));
                }),
                {{"cText", ""}, {"cMode", ""}, {"lKeep", false}})
        .method("GenerateVCADrill", fn([](VCA_Header& h, CallArgs& a) {
                  const auto right = shape::geometry::drillListFrom(a[1]);
                  const auto left = shape::geometry::drillListFrom(a[2]);
                  return Value(h.GenerateVCADrill(a[0].text(), right ? *right : shape::geometry::DrillList{},
                                                  left ? *left : shape::geometry::DrillList{}));
                }),
                {{"cLabel", "DRILLE"}, {"aDrillR", {}}, {"aDrillL", {}}})
        .method("AnalyseVCADrill", fn([](VCA_Header& h, CallArgs& a) {
                  return shape::geometry::drillPairValue(h.AnalyseVCADrill(a[0].text()));
                }),
                {{"cText", ""}})
        .method("GenerateVCAShape", fn([](VCA_Header& h, CallArgs& a) {
                  const Array none;
                  return Value(h.GenerateVCAShape(a[0].isArray() ? *a[0].array() : none,
                                                  a[1].isArray() ? *a[1].array() : none, a[2],
                                                  a[3].isText() ? a[3].text() : "TRCFMT"));
                }),
                {{"aShapeR", {}}, {"aShapeL", {}}, {"aShapeParam", {}}, {"cLabel", "TRCFMT"}})
        .method("GenerateVCAThickness",
                fn([](VCA_Header& h, CallArgs& a) { return Value(h.GenerateVCAThickness(a[0].text())); }),
                {{"cSide", "B"}})
        .method("GetL3D", fn([](VCA_Header& h, CallArgs&) {
                  auto list = [](const std::vector<VCA_Header::L3DPoint>& points) {
                    auto out = std::make_shared<Array>();
                    for (const VCA_Header::L3DPoint& p : points)
                      out->emplace_back(std::make_shared<Array>(
                          Array{Value(p.angle), Value(p.distance), Value(p.height1), Value(p.height2)}));
                    return Value(out);
                  };
                  const VCA_Header::L3DPoints points = h.GetL3D();
                  return Value(std::make_shared<Array>(Array{list(points.right), list(points.left)}));
                }))
        .method("CopyFromVCA", fn([](VCA_Header& h, CallArgs& a) {
                  auto source = std::dynamic_pointer_cast<VCA_Header>(a[0].object());
                  if (!source) throw EvalError("VCA_Header:CopyFromVCA takes a VCA_Header");
                  h.CopyFromVCA(*source);
                  return Value();
                }),
                {{"oSource", {}}})
        .method("EliminateNIL", fn([](VCA_Header& h, CallArgs&) {
                  h.EliminateNIL();
                  return Value();
                }))
        .method(
            "GetTagArray", fn([](VCA_Header& h, CallArgs& a) {
              return Value(tagSetValue(h.GetTagArray(a[0].text(), a[1].isArray() ? a[1].array() : nullptr)));
            }),
            {{"cKind", {}}, {"aShapeParam", {}}})
        .method("CheckTag", fn([](VCA_Header& h, CallArgs& a) {
                  return Value(h.CheckTag(a[0].text(), a[1].text(), !a[2].isLogical() || a[2].logical()));
                }),
                {{"cTag", ""}, {"cSide", "B"}, {"lContent", true}})
        .method("setOrder", fn([](VCA_Header& h, CallArgs& a) {
                  auto order = std::dynamic_pointer_cast<order::Order_Header>(a[0].object());
                  if (!order) throw EvalError("VCA_Header:setOrder takes an Order_Header");
                  auto productR = std::dynamic_pointer_cast<catalogue::LensProduct>(a[2].object());
                  auto productL = std::dynamic_pointer_cast<catalogue::LensProduct>(a[3].object());
                  return Value(h.setOrder(*order, a[1].logical(), productR.get(), productL.get(),
                                          a[4].isText() ? a[4].text() : "EXT", a[5].logical()));
                }),
                {{"oOrder", {}},
                 {"lKeepCyl", false},
                 {"oProductR", {}},
                 {"oProductL", {}},
                 {"cCodeMode", "EXT"},
                 {"lServiceList", false}})
        .method("setProduction", fn([](VCA_Header& h, CallArgs& a) {
                  h.setProduction(a[0], a[1].logical(), a[2].logical(), a[3].logical(), a[4].logical(),
                                  a[5].logical());
                  return Value();
                }),
                {{"oProd", {}},
                 {"lKeepRefraction", false},
                 {"lKeepLNAM", false},
                 {"lKeepSBOC", false},
                 {"lMask", false},
                 {"lSGOC", false}})
        .method("setInitProduction", fn([](VCA_Header& h, CallArgs& a) {
                  h.setInitProduction(a[0]);
                  return Value();
                }),
                {{"oInit", {}}})
        .method("setIndividual", fn([](VCA_Header& h, CallArgs& a) {
                  auto individual = std::dynamic_pointer_cast<individual::Individual_Header>(a[0].object());
                  if (!individual) throw EvalError("VCA_Header:setIndividual takes an Individual_Header");
                  h.setIndividual(*individual);
                  return Value();
                }),
                {{"oInd", {}}})
        .method("setDisposition", fn([](VCA_Header& h, CallArgs& a) {
                  h.setDisposition(a[0], a[1].logical(), a[2].isText() ? a[2].text() : "REA",
                                   !a[3].isLogical() || a[3].logical(),
                                   a[4].isText() ? a[4].text() : "OPTIONS");
                  return Value();
                }),
                {{"oDisp", {}}, {"lCoat2", false}, {"cKind", "REA"}, {"lNames", true}, {"cWhat", "OPTIONS"}})
        .method("setNidek", fn([](VCA_Header& h, CallArgs& a) {
                  const Value& log = a[3];
                  VCA_Header::NidekLog write;
                  if (log.isObject())
                    write = [log](std::string_view text, int level) {
                      platform::callMethod(log, "write", {Value(std::string(text)), Value(double(level))});
                    };
                  // Filled: NIL, as the by-name callers expect; refused: false.
                  return h.setNidek(a[0].text(), a[1].text(), write) ? Value() : Value(false);
                }),
                {{"cBlock", ""}, {"cMode", ""}, {"cText", ""}, {"oLog", {}}})
        .method("PatchVarnoltDeo", fn([](VCA_Header& h, CallArgs& a) {
                  return Value(h.PatchVarnoltDeo(a[0].text(), a[1].text()));
                }),
                {{"cAnswer", ""}, {"cSides", ""}})
        // A frame lends its converter: the record then writes the frame's shape.
        .method("setTracerConvert", fn([](VCA_Header& h, CallArgs& a) {
                  auto convert =
                      a[0].isObject()
                          ? std::dynamic_pointer_cast<shape::tracer::VQ_TracerConvert>(a[0].object())
                          : nullptr;
                  const bool taken = convert != nullptr;
                  if (taken) h.oTracerConvert = std::move(convert);
                  return Value(taken);
                }),
                {{"oTracerConvert", {}}});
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
  refused_.clear();
  auto me = std::static_pointer_cast<VCA_Header>(shared_from_this());
  oSideR = std::make_shared<VCA_Side>(me);
  oSideL = std::make_shared<VCA_Side>(me);
  oTracerConvert = std::make_shared<VQ_TracerConvert>();
  oCribConvert = std::make_shared<VQ_TracerConvert>();
}

bool VCA_Header::isMember(std::string_view name) { return staticClassInfo().findMember(name) != nullptr; }

}  // namespace orv::formats::vca
