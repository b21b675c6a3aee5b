#include "shape/tracer/TracerFunctions.h"

#include "platform/Number.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "shape/tracer/VcaCipher.h"

namespace orv::shape::tracer {

using platform::Array;
using platform::CallArgs;
using platform::Value;

namespace {

using Method = std::function<Value(VQ_TracerConvert&, CallArgs&)>;

std::string textArg(const Value& v, std::string_view fallback = {}) {
  return v.isText() ? v.text() : std::string(fallback);
}

int countArg(const Value& v) {
  return static_cast<int>(
      platform::toWholeNumber(v.number(), -platform::kMaxWholeNumber, platform::kMaxWholeNumber).value_or(0));
}

// An output argument: the caller's array emptied in place, or a new array
// given to the caller's variable.
platform::ArrayPtr outputArray(CallArgs& a, size_t i) {
  if (Value* slot = a.ref(i); slot && slot->isArray() && slot->array()) return slot->array();
  auto fresh = std::make_shared<Array>();
  a.assign(i, Value(fresh));
  return fresh;
}

Value convertByName(VQ_TracerConvert& t, CallArgs& a) {
  const std::string format = textArg(a[0]);
  platform::ArrayPtr right = outputArray(a, 3), left = outputArray(a, 4);
  const Array param = a[5].isArray() && a[5].array() ? *a[5].array() : Array{};
  Array result = t.Convert(format, textArg(a[1]), countArg(a[2]), *right, *left, param);
  // The plain forms hand out the object's own shape values.
  if ((format == "ARR" || format == "ARRXY") && !result.empty()) return Value(t.aTrcData);
  return Value(std::make_shared<Array>(std::move(result)));
}

}  // namespace

const platform::ClassInfo& VQ_TracerConvert::staticClassInfo() {
  static const platform::ClassInfo info =
      platform::ClassBuilder<VQ_TracerConvert>("VQ_TracerConvert")
          .property("cTracerString", [](const VQ_TracerConvert& t) { return t.GetTracerString(); })
          .property("cTracerTyp", [](const VQ_TracerConvert& t) { return Value(t.GetTracerTyp()); })
          .property("cFrameTyp", [](const VQ_TracerConvert& t) { return Value(t.getFrameTyp()); })
          .member("aTrcR", &VQ_TracerConvert::aTrcR)
          .member("aTrcL", &VQ_TracerConvert::aTrcL)
          .member("aTrcData", &VQ_TracerConvert::aTrcData)
          .member("nValues", &VQ_TracerConvert::nValues)
          .method("init", Method([](VQ_TracerConvert& t, CallArgs&) {
                    t.init();
                    return Value(t.shared_from_this());
                  }))
          .method("SetTracerString", Method([](VQ_TracerConvert& t, CallArgs& a) {
                    const Value string = a[0].isArray() ? a[0] : Value(textArg(a[0]));
                    return Value(t.SetTracerString(string, textArg(a[1]), sideArgument(a[2]),
                                                   textArg(a[3], "TRCFMT")));
                  }),
                  {{"cString", {}}, {"cTyp", {}}, {"xSide", {}}, {"cVcaLabel", Value("TRCFMT")}})
          .method("GetTracerString",
                  Method([](VQ_TracerConvert& t, CallArgs&) { return t.GetTracerString(); }))
          .method("GetTracerTyp",
                  Method([](VQ_TracerConvert& t, CallArgs&) { return Value(t.GetTracerTyp()); }))
          .method("getFrameTyp",
                  Method([](VQ_TracerConvert& t, CallArgs&) { return Value(t.getFrameTyp()); }))
          .method(
              "Convert", Method(convertByName),
              {{"cFormat", {}}, {"cMode", {}}, {"nPoints", {}}, {"aOutR", {}}, {"aOutL", {}}, {"aParam", {}}})
          .method("TracerAnalyse", Method([](VQ_TracerConvert& t, CallArgs& a) {
                    return Value(t.TracerAnalyse(textArg(a[0])));
                  }),
                  {{"cString", {}}})
          .method("CreateFral", Method([](VQ_TracerConvert& t, CallArgs& a) {
                    return Value(t.CreateFral(a[0].isArray() && a[0].array() ? *a[0].array() : Array{}));
                  }),
                  {{"aParam", {}}})
          .method("AddCorrection", Method([](VQ_TracerConvert& t, CallArgs& a) {
                    return Value(t.AddCorrection(textArg(a[0]), a[1].number(), textArg(a[2], "D")));
                  }),
                  {{"cSide", {}}, {"nAmount", {}}, {"cMode", Value("D")}})
          .build();
  return info;
}

void registerTracerFunctions(platform::FunctionRegistry& r) {
  platform::registerClass<VQ_TracerConvert>();
  registerVcaCipherFunctions(r);
}

}  // namespace orv::shape::tracer
