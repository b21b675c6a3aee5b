/*
 * Calls the optics functions through a registry by their names, so the registration, the argument
 * order and the defaults are tested along with the results. A row gives the name, the arguments
 * and the expected text; where the plain result is not enough, a function turns the result and the
 * arguments into that text, which also shows what a call wrote back. The lenses and maps are
 * simple enough for the volumes to be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "optics/OpticsFunctions.h"
#include "optics/TestLens.h"
#include "platform/Number.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "support/CallByName.h"

namespace orv::optics {
namespace {

using orv::test::byRef;
using orv::test::shown;
using test::point;
using test::Value;
using Values = std::vector<Value>;

// Four decimals give the volumes a fixed text without depending on the last digits of a double.
std::string roundedResult(const Value& r, const Values&) { return platform::fixedText(r.number(), 4); }

// The points start at 0 degrees and the first is not repeated at the end: four points lie at 0,
// 90, 180 and 270.
Value circle(int points, double radius) {
  platform::Array a;
  for (int i = 0; i < points; ++i) a.push_back(point(360.0 * i / points, radius));
  return Value::newArray(a);
}

// The volumes, the map, the surface grid and the lenticular functions by
// name, with their arguments in order; trailing ones left out take their defaults.
TEST(VolumeAndContourByName, EveryFunctionWithItsArgumentsInOrder) {
  platform::FunctionRegistry registry;
  registerOpticsFunctions(registry);
  const Value nil;
  // 2 mm between two spheres of 100 mm, and a lenticular carrier of 80 mm, 2 mm thicker.
  const test::Labels shell{{"VQ_SURFACE1", "SP"}, {"VQ_FRNT", "100"},  {"VQ_SURFACE2", "SP"},
                           {"VQ_GBASEX", "-5"},   {"VQ_GCROSX", "-5"}, {"LIND", "1.5"},
                           {"CTHICK", "2"},       {"GTHK", "2"},       {"BCTHK", "4"},
                           {"VQ_BACK", "-80"}};
  const Value job = test::jobWith(shell, shell);
  platform::Array constant;
  // Front 0 and back 2 throughout, so interpolation cannot change the thickness. The rings reach
  // diameter 60, beyond the 50 that the 25 mm circle needs.
  for (int a = 0; a < 360; a += 10)
    for (int d = 5; d <= 60; d += 5) constant.push_back(Value::newArray({a, d, 0.0, 2.0}));
  const Value map = Value::newArray(constant);
  // Three unit edges at right angles span a volume of 1/6.
  const Value unitCorner[] = {Value::newArray({0, 0, 0}), Value::newArray({1, 0, 0}),
                              Value::newArray({0, 1, 0}), Value::newArray({0, 0, 1})};
  // The volumes come out in thousands of cubic millimetres: half of 3927 mm³ reads 1.9635, and the
  // polygon's area of 1953.54 mm² times 2 mm reads 3.9071.
  orv::test::runNamedCalls(
      registry,
      {
          // Half of pi 25² 2 mm.
          {"LENSVOLUME",
           {nil, job, "R", circle(4, 25), Value::newArray({2, 2}), nil, nil, nil},
           "1.9635",
           roundedResult},
          // The 36-sided polygon inscribed in the 25 mm circle, 2 mm thick.
          {"LENSVOLUME_B", {nil, job, "L", circle(72, 25), nil, nil, nil, nil}, "3.9071", roundedResult},
          {"LENSVOLUME_C", {job, "R", circle(72, 25), map, nil}, "3.9071", roundedResult},
          {"LENSVOLUME_C", {job, "R", circle(72, 25), Value::newArray()}, "-1300"},
          {"LENSVOLUME_TETRAEDER",
           {unitCorner[0], unitCorner[1], unitCorner[2], unitCorner[3], nil},
           "0.1667",
           roundedResult},
          {"GETC3DTHK",
           {map, point(35, 11), 3, nil, byRef(nil)},
           "2 {35,11,0,2}",
           [](const Value& r, const Values& a) { return shown(r) + " " + shown(a[4]); }},
          {"GENERATESURFACE", {nil, job, "R", "F", 0, nil, nil}, "SURFMT=1;R;F;1;1;0;0\r\nZZ=  0.000000\r\n"},
          {"CALCULATEBETHK",
           {nil, "R", point(0, 0), job, nil, nil},
           "4 4.00",
           [](const Value& r, const Values& a) {
             // Reads the label back from the job that was passed in, as the call stores the
             // thickness there besides returning it.
             return shown(r) + " " +
                    shown(platform::getMember(platform::getMember(a[3], "oSideR").value, "VQ_BETHK").value);
           }},
          {"CALCULATEBETHK", {nil, "R", point(0, 0), job, nil, nil, false}, "4"},
          {"GETLENTICONTOUR",
           {job, nil, nil, "R", Value::newArray({point(0, 10)}), nil, nil, nil, nil},
           "1000"},
          {"GETLENTIDIST", {"", circle(4, 25)}, "{0,-99}"},
      });
}

}  // namespace
}  // namespace orv::optics
