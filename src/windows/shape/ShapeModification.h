#pragma once
// The arithmetic of the shape modification window without its widgets: the
// working shape, the six size fields as texts, their step values and the
// drill holes of both sides, and what scaling, rotating, resetting and
// storing do to them.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Value.h"
#include "shape/geometry/PolarShape.h"

namespace orv::windows::shape {

// The six size fields in their order: oX, oY, oX1, oX2, oY1, oY2, and the
// names under which the scaling passes them on.
constexpr std::array<std::string_view, 6> kSizeCodes{"X0", "Y0", "X1", "X2", "Y1", "Y2"};

struct ShapeModState {
  orv::shape::geometry::PolarShape aTrcR;      // the right shape as received
  orv::shape::geometry::PolarShape aScaleTrc;  // the working shape
  platform::Array aDrillholeR, aDrillholeL;
  platform::Array aDrhOrgR, aDrhOrgL;
  std::array<double, 6> aVal{};       // the step base of "+" and "-"
  std::array<std::string, 6> fields;  // the texts the six fields show
  int nRound = 2;
  bool disableX = false;  // the width halves differ: oX is off for good
  bool disableY = false;
};

// A size as the fields show it: width 5 with nRound decimals, wider where
// the number needs it (never asterisks).
std::string sizeText(double value, int nRound);
// A field's text as a number ("," read as "."); nullopt when it is not a
// number.
std::optional<double> sizeValue(std::string_view text);

// The state for a received shape (720 points) with its box width and
// height and its holes: the working shape a copy, the holes copied twice,
// the fields and aVal from the box, the reference edge distances measured.
ShapeModState startShapeMod(const orv::shape::geometry::PolarShape& shape, const platform::Array& holesR,
                            const platform::Array& holesL, double width, double height, int nRound);

// "+" (43) or "-" (45) in field n (0 to 5): aVal[n] steps by 0.5 and the
// field shows it; other keys nothing.
void stepSize(ShapeModState& s, int n, int keyCode);

// Leaving field n with the texts in s.fields. An entry that is no number,
// 0 or less, or larger than the shape can be (80 mm whole, 40 mm half) is
// refused: the field gets aVal[n] back and false is returned. Otherwise the
// dependent fields are rewritten, the working shape scaled (not where its
// extent is 0), the right holes moved and aVal set.
bool scaleShape(ShapeModState& s, int n);

// Turns the working shape by whole degrees, "CW" clockwise; fields and aVal
// from the new box, the right holes moved.
void rotateShape(ShapeModState& s, std::string_view direction, double degrees);

// Back to the received shape and holes; aVal stays.
void resetShape(ShapeModState& s);

// What storing writes into the order's shape record.
struct StoredShape {
  std::string tracerHex;
  std::string tracerType;
  platform::Array holesR, holesL;
};
// Centres the working shape, moves the holes with it and converts it into a
// VCA record ("ARRNAT" to "VCA" {1, 720, "B"}). The left holes become the
// mirror image of the right ones when there are right holes; otherwise the
// left holes are kept and moved against the mirrored contour. nullopt when
// the conversion gives no record.
std::optional<StoredShape> storeShape(ShapeModState& s, std::string_view tracerType);

// A deep copy of a list of holes (each an array).
platform::Array copyHoles(const platform::Array& holes);

}  // namespace orv::windows::shape
