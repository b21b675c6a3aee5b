// Every shape geometry function called by name with its arguments in their
// documented order, by-reference outputs included, and with arrays of the
// wrong element types, which give the neutral result.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/GeometryFunctions.h"
#include "shape/geometry/Shapes.h"
#include "support/CallByName.h"

using namespace orv;
using namespace orv::shape::geometry;
using orv::test::byRef;
using orv::test::shown;
using platform::Value;
using Values = std::vector<Value>;
namespace shapes = orv::shape::geometry::test;

namespace {

// Nested calls build a polar shape as the functions take it by name: a list of {angle, radius}
// pairs.
Value list(std::initializer_list<Value> items) { return Value::newArray(items); }
Value shapeV(const PolarShape& s) { return shapeValue(s); }

class GeometryByName : public ::testing::Test {
 protected:
  // googletest constructs the fixture anew for each test, so the functions are registered before
  // the first call and no test sees another's registry.
  GeometryByName() { registerShapeGeometryFunctions(registry); }
  platform::FunctionRegistry registry;
};

// The result followed by argument i as it is after the call.
auto withArg(size_t i) {
  // The index counts from 0 and is captured by value, because the lambda is called after withArg
  // has returned.
  return [i](const Value& r, const Values& a) { return shown(r) + " " + shown(a[i]); };
}
// For functions that change an argument in place: the return value is ignored and the argument
// after the call is what counts.
auto arg(size_t i) {
  return [i](const Value&, const Values& a) { return shown(a[i]); };
}

}  // namespace

// A row holds the name, the arguments, the expected text and, where the result alone is not
// enough, a lambda that picks what to compare. The two TRANSFORMCOORDINATES rows differ in which
// pair is the output: with "P2K" the first two arguments are written, and without a mode the last
// two are, so (0, -5) becomes radius 5 at 270°.
TEST_F(GeometryByName, EveryFunctionInArgumentOrder) {
  // No point lies at 0°, so the Interpolation row has to find that radius on the line from 315° to
  // 45°: halfway between 40 and 10, which is 25.
  const Value wrap = shapeV({{45, 10}, {135, 20}, {225, 30}, {315, 40}});
  // The expected texts can be worked out by hand. Mirroring on Y takes 10° to 170° and 200° to
  // -20°, that is 340°. Turning "CW" by 10 takes 5° to 355°, which then sorts last. For
  // CENTERSHAPE x runs from -20 to 30 and y from -10 to 10, so the centre is {5,0}. Radii 3 and 4
  // at a right angle are 5 apart, and the way there and back makes a circumference of 10.
  // CALCDIAMETER adds its 2 to the radius before doubling: 2 * (20 + 2) = 44.
  orv::test::runNamedCalls(
      registry,
      {
          {"TRANSFORMCOORDINATES",
           {byRef(Value()), byRef(Value()), 10, 0, "P2K"},
           "10 0",
           [](const Value&, const Values& a) { return shown(a[0]) + " " + shown(a[1]); }},
          {"TRANSFORMCOORDINATES",
           {0, -5, byRef(Value()), byRef(Value())},
           "5 270",
           [](const Value&, const Values& a) { return shown(a[2]) + " " + shown(a[3]); }},
          {"MirrorShape", {shapeV({{10, 1}, {200, 2}}), "Y"}, "{{170,1},{340,2}}", arg(0)},
          {"MirrorShape", {shapeV({{10, 1}, {200, 2}})}, "{{170,1},{340,2}}", arg(0)},
          {"DecenterShape",
           {byRef(shapeV(shapes::circle(4, 20))), list({1, 0})},
           "{0,19} 4",
           [](const Value&, const Values& a) {
             // Moving the centre by 1 along x leaves the edge at 0° at a distance of 20 - 1 = 19.
             // The size shows that the four points are still four after the move.
             return shown((*a[0].array())[0]) + " " + std::to_string(a[0].array()->size());
           }},
          {"CENTERSHAPE", {byRef(shapeV({{0, 30}, {90, 10}, {180, 20}, {270, 10}}))}, "{5,0}"},
          {"SCALESHAPE",
           {byRef(shapeV(shapes::circle(4, 20))), "X0", 60},
           "{{0,30},{90,20},{180,30},{270,20}}",
           arg(0)},
          {"RotateShape", {shapeV({{5, 1}, {100, 2}}), "CW", 10}, "{{90,2},{355,1}}", arg(0)},
          {"BOX", {shapeV(shapes::circle(4, 20)), "XY"}, "{40,40}"},
          {"CALCCIRCUMFERENCE", {shapeV({{0, 3}, {90, 4}})}, "10"},
          {"CALCDIAMETER", {shapeV(shapes::circle(4, 20)), 2}, "44"},
          {"GETMINRAD", {shapeV({{0, 5}, {90, 7}}), 1}, "6"},
          {"GETMAXRAD", {shapeV({{0, 5}, {90, 7}}), 1}, "8"},
          {"CONVOLUTION",
           {1, 0, list({4, 4, 4, 4, 4}), list({0, 0, 0, 0, 0, 9}), 1, 5, 0, 0},
           "{2,4,4,4,2,9}",
           arg(3)},
          {"GENERATECRIBSHAPE",
           {"RT", 30, 20, 25, 4, byRef(Value())},
           ".T. {{0,30},{90,20},{180,30},{270,20}}",
           withArg(5)},
          {"OVAL", {30, 20, 4, byRef(Value())}, ".T. {{0,30},{90,20},{180,30},{270,20}}", withArg(3)},
          {"FLAT", {30, 20, 5, 4, byRef(Value())}, ".T. {{0,30},{90,20},{180,30},{270,20}}", withArg(4)},
          {"RECTANGULAR", {30, 20, 4, byRef(Value())}, ".T. {{0,30},{90,20},{180,30},{270,20}}", withArg(3)},
          {"ADAPTSHAPE",
           {"R", shapeV(shapes::circle(360, 20)), 30, 10, byRef(Value())},
           "{40,40} 360 {0,20}",
           [](const Value& r, const Values& a) {
             // 360 points are too many to spell out, so the size and the first point stand for the
             // whole array.
             return shown(r) + " " + std::to_string(a[4].array()->size()) + " " + shown((*a[4].array())[0]);
           }},
          {"GETSBREFERENCE", {"FC", "EV", list({1, 2}), list({3, 4}), list({10, 20})}, "{10,16}"},
          {"Interpolation",
           {4, 8, wrap, byRef(Value()), "C"},
           "0 {{0,25},{45,10},{90,15},{135,20},{180,25},{225,30},{270,35},{315,40}}",
           withArg(3)},
      });
}

// Neutral means different things here. Functions that work in place leave their argument as it
// was, measures give 0 or {0,0}, and Interpolation gives -1. Three rows stand apart: BOX with a
// lower case "x" gives NIL, GENERATECRIBSHAPE with a lower case "rt" still fills its output with
// NIL pairs, and Interpolation with mode "X" empties its target instead of keeping it.
TEST_F(GeometryByName, WrongElementTypesGiveTheNeutralResult) {
  // One text angle beside a well-formed point is enough for the shape to be refused as a whole;
  // the good point is not processed on its own.
  const Value textPoint = list({list({"a", 1}), list({90, 2})});
  // The text "keep" in a by-reference argument is a marker: finding it after the call proves that
  // the function returned without writing its output. The CONVOLUTION row with "4" shows that a
  // text holding a number does not count as a number.
  orv::test::runNamedCalls(
      registry,
      {
          {"TRANSFORMCOORDINATES",
           {byRef(Value()), byRef(Value()), 10, 0, "XX"},
           "NIL NIL",
           [](const Value&, const Values& a) { return shown(a[0]) + " " + shown(a[1]); }},
          {"MirrorShape", {textPoint, "Y"}, "{{a,1},{90,2}}", arg(0)},
          {"RotateShape", {list({1, 2}), "CW", 10}, "{1,2}", arg(0)},
          {"DecenterShape", {byRef(textPoint), list({1, 0})}, "{{a,1},{90,2}}", arg(0)},
          {"DecenterShape", {byRef(shapeV({{0, 5}, {90, 5}})), list({1, 0, 0})}, "{{0,5},{90,5}}", arg(0)},
          {"CENTERSHAPE", {byRef("text")}, "{0,0} text", withArg(0)},
          {"SCALESHAPE", {byRef(shapeV({{0, 5}, {90, 5}})), "X0", NAN}, "{{0,5},{90,5}}", arg(0)},
          {"BOX", {list({1, 2}), "X"}, "0"},
          {"BOX", {shapeV({{0, 5}}), "x"}, "NIL"},
          {"BOX", {Value::newArray(), "EX"}, "0"},
          {"CALCDIAMETER", {list({list({0, NAN})})}, "0"},
          {"CONVOLUTION", {1, 0, list({"4", 4}), list({7, 7}), 1, 2, 0, 0}, "{7,7}", arg(3)},
          {"CONVOLUTION", {1, 0, list({4, 4}), list({7, 7}), 1, 2, 7, 0}, "{7,7}", arg(3)},
          {"GENERATECRIBSHAPE",
           {"rt", 30, 20, 25, 3, byRef(Value())},
           ".F. {{NIL,NIL},{NIL,NIL},{NIL,NIL}}",
           withArg(5)},
          {"GENERATECRIBSHAPE", {"O", 30, 30, 25, 3, byRef("keep")}, ".F. keep", withArg(5)},
          {"FLAT", {20, 25, 5, 360, byRef("keep")}, ".F. keep", withArg(4)},
          {"ADAPTSHAPE",
           {"RT", shapeV(shapes::circle(36, 20)), 48, 10, byRef("keep")},
           "{0,0} keep",
           withArg(4)},
          {"ADAPTSHAPE", {"R", textPoint, 48, 10, byRef("keep")}, "{0,0} keep", withArg(4)},
          {"Interpolation", {2, 4, textPoint, byRef("keep")}, "-1 keep", withArg(3)},
          {"Interpolation", {NAN, 4, shapeV({{0, 5}}), byRef("keep")}, "-1 keep", withArg(3)},
          {"Interpolation", {1, 4, shapeV({{0, 5}}), byRef("keep"), "X"}, "-1 {}", withArg(3)},
      });
}

// Copying a Value that holds an array shares the array. Functions with a by-reference shape must
// therefore refill the array they are given; putting a new one in its place would leave other
// holders with the old points.
TEST_F(GeometryByName, ResamplingWritesIntoTheCallersArray) {
  // Another holder of the same array sees the new points.
  Value shape = shapeV(shapes::circle(36, 20));
  // Taken before the call, so it can tell an array changed in place from one that was replaced.
  const Value holder = shape;
  platform::ArgList move;
  // ref() passes the variable itself, so that the function can change it, while add() passes a
  // plain argument.
  move.ref(shape).add(list({1, 0}));
  ASSERT_TRUE(registry.call("DecenterShape", move).ok());
  // Comparing contents would not be enough here: the test is about both values still holding the
  // same array.
  EXPECT_TRUE(shape.identical(holder));
  // Read through the holder: point 0, element 1 is the radius at 0°, which is 20 - 1 = 19 after
  // the move.
  EXPECT_NEAR((*(*holder.array())[0].array())[1].number(), 19.0, 1e-9);

  // The target starts with a single point and has to grow to 72 in place, which the holder's size
  // shows below.
  Value target = list({list({1, 1})});
  const Value targetHolder = target;
  const Value input = shapeV(shapes::circle(36, 20));
  platform::ArgList resample;
  resample.add(36).add(72).add(input).ref(target);
  // Interpolation returns its status, where 0 is success; the points themselves arrive through the
  // last argument.
  EXPECT_EQ(shown(registry.call("Interpolation", resample).value), "0");
  EXPECT_EQ(targetHolder.array()->size(), 72u);
  EXPECT_EQ(shown(input), shown(shapeV(shapes::circle(36, 20))));  // the input is never changed
}

namespace {

// Gives two upper case digits for each byte. The loop variable has to be unsigned: where plain
// char is signed, a byte such as FB would be negative and index outside the digit table. As
// unsigned, FB gives 15 and 11, thus "FB".
std::string hexOf(const std::string& s) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) out += std::string{d[c >> 4], d[c & 15]};
  return out;
}
// Encoded records contain zero and other unprintable bytes, so they are compared as hex text.
auto hexResult() {
  return [](const Value& r, const Values&) { return hexOf(r.text()); };
}

// The position stands in the list twice, as 12.5, 3 and again 12.5, 3. DECODEDRILLHOLE gives this
// same list for a text that states the position once.
const Value kRightHole = list({12.5, 3, 12.5, 3, 1.6, 0, 2});
// (-12.5, 3.2) as -1250 = FB1E and 320 = 0140, diameter 140 = 008C.
const std::string kRightRecord =
    std::string("\x1E\xFB\x40\x01\x1E\xFB\x40\x01\0\0\x8C\0", 12) + std::string(20, '\0');

}  // namespace

// ENCODENDK writes 258 as 02 01 00 00, low byte first in four bytes, unless told otherwise; with 2
// and "RS2" it becomes 01 02. DECODENDK reads low byte first as well: 1 + 2 * 256 = 513. With "C"
// it drops nine characters in front and three behind. The record rows do not mirror each other
// fully: GENERATENDKDRILL takes a seventh value of 2 that has no place in the 32 bytes, and
// ANALYSENDKDRILL reports 1.8 there.
TEST_F(GeometryByName, DrillHoleFunctionsInArgumentOrder) {
  // The circle is centred on the origin, so DRH_TransformCoordinates has nothing to shift and
  // gives 10, 4 back with an "N" appended.
  const Value c20 = shapeV(shapes::circle(360, 20));
  orv::test::runNamedCalls(
      registry,
      {
          {"DECODEDRILLHOLE",
           {"R,12.50,3.00,1.60,,,,F,AUTO,AUTO,", "B", "K+W"},
           "{{{12.5,3,12.5,3,1.6,0,2}},{{-12.5,3,-12.5,3,1.6,0,2}}}"},
          {"DECODEDRILLHOLE", {"125000000000000000000000000000000000180"}, "{{12.5,0,12.5,0,1,0,1.8}}"},
          {"ENCODEDRILLHOLE",
           {list({kRightHole}), "R", "VCA", 1.5},
           "DRILLE=R;C;12.50;3.00;1.60;;;;1;F;;\r\n_DRHTHK=1.50\r\n"},
          {"ENCODEDRILLHOLE",
           {list({list({10, 0, 10, 0, 1.6, 0, 2})})},
           "H03E80003E80001000" + std::string(80, ' ') + "14"},
          {"ENCODENDK", {258, 2, "RS2"}, "0102", hexResult()},
          {"ENCODENDK", {258}, "02010000", hexResult()},
          {"DECODENDK", {std::string("\x01\x02")}, "513"},
          {"DECODENDK", {"123456789PAYLOADxyz", "C"}, "PAYLOAD"},
          {"ANALYSENDKDRILL",
           {kRightRecord, byRef(Value())},
           "R {-12.5,3.2,-12.5,3.2,1.4,0,1.8,F,0,0}",
           withArg(1)},
          {"GENERATENDKDRILL",
           {list({list({-12.5, 3.2, -12.5, 3.2, 1.4, 0, 2})}), "R"},
           "1EFB40011EFB400100008C00" + std::string(40, '0'),
           hexResult()},
          {"DRH_TransformCoordinates",
           {c20, list({10, 4, 10, 4, 1, 0, 2}), "R", "CC", "BC"},
           "{10,4,10,4,1,0,2,N}"},
          {"DRH_CalcEdgeDist", {list({5, 0}), list({list({0, 20}), list({20, 0}), list({0, -20})})}, "15"},
      });
}

// Encoders answer with an empty text and DECODEDRILLHOLE with an empty list. ANALYSENDKDRILL
// differs: for an empty record it still returns "R" and overwrites its output with a full list of
// defaults. DRH_TransformCoordinates hands the hole back unmoved, with an empty eighth entry, when
// the shape is unusable.
TEST_F(GeometryByName, DrillHoleFunctionsGiveNeutralResults) {
  // A valid shape, so that the empty result of its row can come only from the empty hole.
  const Value c20 = shapeV(shapes::circle(36, 20));
  orv::test::runNamedCalls(
      registry, {
                    {"ENCODEDRILLHOLE", {list({list({"a", 1})}), "R", "VCA"}, ""},
                    {"ENCODEDRILLHOLE", {list({kRightHole}), "X", "VCA"}, ""},
                    {"ENCODEDRILLHOLE", {list({kRightHole}), "R", "XYZ"}, ""},
                    {"ENCODEDRILLHOLE", {list({kRightHole}), "B", "NDK"}, ""},
                    {"DECODEDRILLHOLE", {123, "R", "VCA"}, "{}"},
                    {"DECODEDRILLHOLE", {"DRILLE=R;C;1;1;1;;;;1;F;;", "B", "NDK"}, "{}"},
                    {"GENERATENDKDRILL", {"text", "R"}, ""},
                    {"ENCODENDK", {1, NAN}, ""},
                    {"ANALYSENDKDRILL", {"", byRef(list({9}))}, "R {0,0,0,0,0,0,1.8,F,0,0}", withArg(1)},
                    {"DRH_TransformCoordinates",
                     {list({list({"a", 1})}), kRightHole, "R", "CC", "BC"},
                     "{12.5,3,12.5,3,1.6,0,2,}"},
                    {"DRH_TransformCoordinates", {c20, list({}), "R", "CC", "BC"}, "{}"},
                    {"DRH_TransformCoordinates",
                     {Value::newArray(), kRightHole, "R", "BC", "CC"},
                     "{12.5,3,12.5,3,1.6,0,2,}"},
                    {"DRH_CalcEdgeDist", {list({5, 0}), "no half"}, "0"},
                });
}
