#include "shape/tracer/VQ_TracerConvert.h"

namespace orv::shape::tracer {

using platform::Array;
using platform::CallArgs;
using platform::Value;

const platform::ClassInfo& VQ_TracerConvert::staticClassInfo() {
  static const platform::ClassInfo info = platform::ClassBuilder<VQ_TracerConvert>("VQ_TracerConvert")
                                              .member("cFrameTyp", &VQ_TracerConvert::cFrameTyp)
                                              .member("cTracerString", &VQ_TracerConvert::cTracerString)
                                              .member("cTracerTyp", &VQ_TracerConvert::cTracerTyp)
                                              .member("aTrcR", &VQ_TracerConvert::aTrcR)
                                              .member("aTrcL", &VQ_TracerConvert::aTrcL)
                                              .member("nValues", &VQ_TracerConvert::nValues)
                                              .member("aTrcData", &VQ_TracerConvert::aTrcData)
                                              .build();
  return info;
}

void VQ_TracerConvert::init() {
  cFrameTyp = "F";
  aTrcR = std::make_shared<Array>();
  aTrcL = std::make_shared<Array>();
  nValues = 0;
  aTrcData = std::make_shared<Array>();
}

void VQ_TracerConvert::SetTracerString(std::string_view tracerString, std::string_view tracerTyp) {
  cTracerString = std::string(tracerString);
  cTracerTyp = tracerTyp.empty() ? "TRCFMT" : std::string(tracerTyp);
  aTrcR = std::make_shared<Array>();
  aTrcL = std::make_shared<Array>();
}

Array VQ_TracerConvert::Convert(std::string_view target, std::string_view, int, Array& right,
                                Array& left) const {
  if (target != "ARR") return {};
  right = aTrcR ? *aTrcR : Array{};
  left = aTrcL ? *aTrcL : Array{};
  return Array{Value(true)};
}

}  // namespace orv::shape::tracer
