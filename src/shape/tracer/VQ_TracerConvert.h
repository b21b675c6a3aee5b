#pragma once
// The one object through which a frame shape, as a tracer, a shape file or a
// stored order delivers it, becomes the right and left polar shape with its
// shape values, and goes back out in the form a caller needs (resampled,
// cartesian, difference-coded, a Nidek record, tableau, FRAL or VCA text).
//
// Each caller creates its own object; it has no locking. Conversion errors
// go to "T2A.log" in the working folder (T2ALog.h).
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"
#include "shape/tracer/DecodedShape.h"

namespace orv::shape::tracer {

class VQ_TracerConvert : public platform::Object {
  ORV_OBJECT(VQ_TracerConvert)
 public:
  VQ_TracerConvert() { init(); }
  // Empty: no trace, frame type "F", both shapes empty, no shape values.
  void init();

  // Loads a tracer string and decodes it by its type code; an empty type
  // asks TracerAnalyse for it. side goes to the array, FRAL and tableau
  // decoders ("R", "L", "B"; nullopt: the decoder's own default). True when
  // a decoder took the string; false for an empty string or type (both
  // shapes emptied), an unknown type or a refused record (shapes kept).
  // tracerString is a text, or a point array for type "ARRNAT".
  bool SetTracerString(const platform::Value& tracerString, std::string_view tracerTyp = {},
                       const std::optional<std::string>& side = std::nullopt,
                       std::string_view vcaLabel = "TRCFMT");
  // SetTracerString of a VCA record's hexadecimal text, given as the record
  // itself: the decoder reads the bytes it has rather than the text made of
  // them. The loaded string is the hexadecimal text, as there.
  bool SetVcaRecord(std::string_view record, std::string_view tracerTyp,
                    std::string_view vcaLabel = "TRCFMT");

  // The string as loaded (an array for an "ARRNAT" array) or rewritten by
  // detection or a decoder.
  platform::Value GetTracerString() const;
  const std::string& GetTracerTyp() const { return cTracerTyp; }
  const std::string& getFrameTyp() const { return cFrameTyp; }

  // The type code of a tracer string; may replace the loaded string by the
  // hexadecimal text of its record.
  std::string TracerAnalyse(std::string_view tracerString);

  // The loaded shape in the form `format` names (docs/formats/tracer-records.md):
  // "ARR"/"ARRXY" fill right and left with `points` resampled points and
  // give the shape values; "NDK", "VCA", "FRAL", "TBL", "KIW" give a one-
  // element array. right and left are emptied in place first.
  platform::Array Convert(std::string_view format, std::string_view mode, int points, platform::Array& right,
                          platform::Array& left, const platform::Array& param = {}) const;

  // The MO1 shape record as hexadecimal text, with the 16 header rows
  // {right, left} of param (none: the fixed defaults); empty without a
  // loaded shape.
  std::string CreateMO1(const platform::Array& param = {}) const;

  // The FRAL radii text of one side (param[0]: "R", the default, or "L").
  std::string CreateFral(const platform::Array& param) const;
  // Adds to every radius of one side: amount / 2 for mode "D" (diameter),
  // amount / 2pi for "C" (circumference), amount for "R" (radius).
  bool AddCorrection(std::string_view side, double amount, std::string_view mode = "D");

  platform::ArrayPtr aTrcR;     // polar shape {angle, radius} of the right side
  platform::ArrayPtr aTrcL;     // and of the left side
  platform::ArrayPtr aTrcData;  // six pairs {right, left}: box width, height, circumference, DBL, curve, tilt
  int nValues = 0;              // points of aTrcR

 private:
  bool decode(const platform::Value& tracerString, std::string_view tracerTyp,
              const std::optional<std::string>& side, std::string_view vcaLabel);
  bool take(std::optional<DecodedShape> decoded);
  bool loaded() const;
  ShapeData shapeData() const;
  platform::Array resampled(bool cartesian, bool differences, int points, platform::Array& right,
                            platform::Array& left) const;
  platform::Value nidekRecord(bool network) const;
  platform::Value vcaRecord(const platform::Array& param) const;
  platform::Value tableauText(int points) const;

  std::string cTracerString;
  // A record loaded by SetVcaRecord: its hexadecimal text, which cTracerString
  // then stands for, is made only when someone asks for it.
  std::string vcaRecordBytes;
  bool hexPending = false;
  platform::ArrayPtr aTracerPoints;  // the "ARRNAT" string when it was loaded as an array
  std::string cTracerTyp;
  std::string cFrameTyp = "F";
};

// The side a caller passes: a letter or a one-element array holding it.
std::optional<std::string> sideArgument(const platform::Value& side);

}  // namespace orv::shape::tracer
