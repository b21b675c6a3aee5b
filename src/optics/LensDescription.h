#pragma once
// One lens as the thickness calculation sees it: the side record's labels
// read once into numbers and kinds, so many points evaluate without
// touching the record again.
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"

namespace orv::optics {

enum class FrontKind { None, Sphere, Concave, Asphere, Progressive, Exact, Toric };
enum class BackKind { None, SpheroToric, FreeForm, Spherical };

// Kinds compare exactly; progressive and free-form kinds by containment in
// their code list, where an empty kind is in no list.
FrontKind frontKindOf(std::string_view kind);
BackKind backKindOf(std::string_view kind);

struct FrontSurface {
  FrontKind kind = FrontKind::None;
  bool approx = false;  // surface variant "APPROX"
  double radius = 0;    // mm; 0 means missing
  double percent = 0;   // approximation percentage
  double axis = 0;      // direction of the toric cross curve, degrees
  double sphere = 0;    // prescription sphere, D
  double baseCurve = 0;
  double crossCurve = 0;
  double index = 0;
  bool cto = false;
  bool dg = false;
  bool refSag = false;     // the design has a sag or parameter table
  double labelRadius = 0;  // VQ_FRNT, which the table-driven sags continue with
};

struct BackSurface {
  BackKind kind = BackKind::None;
  double index = 0;
  double baseCurve = 0;
  double crossCurve = 0;
  double axis = 0;
  bool carrier = false;      // lenticular carrier enabled
  double carrierRadius = 0;  // |VQ_BACK|
  double carrierShift = 0;   // BCTHK - CTHICK
  double backCurve = 0;      // BACK
};

struct LensDescription {
  FrontSurface front;
  BackSurface back;
  double centreThickness = 0;
  bool wedge = false;
  double wedgeTangent = 0;  // tangent of the generated wedge angle
  double wedgeBase = 0;     // degrees
};

// What the front surface reads of the side record besides the caller's arguments.
FrontSurface readFrontLabels(const platform::Value& side);
// What the back surface reads of the side record besides the caller's arguments.
void readBackLabels(const platform::Value& side, BackSurface& back);
// The whole lens of one side record, as the thickness at a point takes it.
LensDescription readLens(const platform::Value& side);

}  // namespace orv::optics
