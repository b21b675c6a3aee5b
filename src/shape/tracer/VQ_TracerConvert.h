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
  // Empty: no trace, both shapes empty lists, no boxing data.
  void init();

  // Takes the stored data; an empty text empties both shapes.
  void SetTracerString(std::string_view tracerString, std::string_view tracerTyp = "TRCFMT");
  // Target "ARR": fills right and left with the decoded shapes as polar
  // points {angle, radius}; a side without a shape gives an empty list.
  platform::Array Convert(std::string_view target, std::string_view option, int values,
                          platform::Array& right, platform::Array& left) const;

  std::string cFrameTyp;
  std::string cTracerString;
  std::string cTracerTyp;
  platform::ArrayPtr aTrcR;  // decoded shapes as polar points {angle, radius}
  platform::ArrayPtr aTrcL;
  int nValues = 0;              // number of points of a decoded table of radii
  platform::ArrayPtr aTrcData;  // boxing data, rows of {right, left}; empty until decoded
};

}  // namespace orv::shape::tracer
