#pragma once
// Turns the stored tracer data of an order into the right and left shape.
// The device decoders come with the tracer area; until one is bound, stored
// data are kept and the shapes stay empty.
#include <string>
#include <string_view>

#include "platform/ClassInfo.h"
#include "platform/Object.h"
#include "platform/Value.h"

namespace orv::shape::tracer {

class VQ_TracerConvert : public platform::Object {
  ORV_OBJECT(VQ_TracerConvert)
 public:
  VQ_TracerConvert() { init(); }
  void init() { cFrameTyp = "F"; }

  // Takes the stored data; an empty text empties both shapes.
  void SetTracerString(std::string_view tracerString, std::string_view tracerTyp = "TRCFMT");
  // Target "ARR": fills right and left with the decoded shapes as polar
  // points {angle, radius}; a side without a shape gives an empty list.
  platform::Array Convert(std::string_view target, std::string_view option, int values,
                          platform::Array& right, platform::Array& left) const;

  std::string cFrameTyp;
  std::string cTracerString;
  std::string cTracerTyp;
  platform::ArrayPtr aRight;  // decoded shapes, null until decoded
  platform::ArrayPtr aLeft;
};

}  // namespace orv::shape::tracer
