/*
 * Calls the optics functions through a registry by their text names and compares what comes back,
 * as text, with an expected string. A few jobs, sides and tables are built first and one list of
 * calls then runs against them, so a row that writes labels into a shared job can affect the rows
 * below it. Where a function answers through by-reference arguments, the row brings a formatter
 * that prints those arguments beside the return value. The inputs are simple enough for the
 * expected numbers to be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "optics/OpticsFunctions.h"
#include "optics/TestLens.h"
#include "optics/TestTables.h"
#include "platform/Number.h"
#include "platform/runtime/FunctionRegistry.h"
#include "support/CallByName.h"

namespace orv::optics {
namespace {

using orv::test::byRef;
using orv::test::shown;
using test::point;
using test::Value;
using Values = std::vector<Value>;

// Four decimals hide binary rounding noise, so a computed 9.29758... matches the literal "9.2976".
// A result that should be whole must then be written out in full, as in "5.0000".
std::string rounded(const Value& v) { return platform::fixedText(v.number(), 4); }
// Takes the arguments only to fit the formatter signature; for rows where the return value alone
// matters.
std::string roundedResult(const Value& r, const Values&) { return rounded(r); }

// Every function by name with its arguments in order; the later calls leave
// trailing arguments out, which take their defaults.
TEST(OpticsByName, EveryFunctionWithItsArgumentsInOrder) {
  platform::FunctionRegistry registry;
  // Must come before the calls, since the names are looked up in this registry and it starts out
  // empty.
  registerOpticsFunctions(registry);
  const Value nil;
  // The first list fills the right side and the second the left, which has a centre thickness but
  // no surfaces, so edge and segment calls for "L" end in -1020. On the right, -7 at index 1.5 is
  // a back radius of 1000 * 0.5 / 7 = 71.43 mm, and at 30 mm the thickness is 2 - 4.6061 + 6.6054
  // = 3.9993.
  const Value job = test::jobWith({{"CTHICK", "2"},
                                   {"VQ_FRNT", "100"},
                                   {"VQ_SURFACE1", "SP"},
                                   {"VQ_SURFACE2", "TO"},
                                   {"BACK", "-7"},
                                   {"LIND", "1.5"}},
                                  {{"CTHICK", "3"}});
  // SBOCIN 5 and SPH 2 lead to the 1 in the DECENTPRISM rows: 5 * 2 / 10 = 1, with the sign turned
  // for the left side.
  const test::Labels prisms{{"SPH", "2"},           {"SBOCIN", "5"}, {"LIND", "1.5"},
                            {"VQ_LENSGROUP", "PR"}, {"PTPRVM", "1"}, {"PTPRVA", "90"}};
  const Value decentred = test::jobWith(prisms, prisms);
  // The right lens of `job` is rotationally symmetric, so all four points are equally thick and
  // EVAL_EDGETHK and EVAL_NTHK both give 3.9993. EVAL_PRISMTHK looks for the thinnest place on a
  // lens that thickens outwards, so its 2.0125 is the thickness at the innermost step, 2.5 mm from
  // the centre.
  const Value circle30 = Value::newArray({point(0, 30), point(90, 30), point(180, 30), point(270, 30)});
  // Index 8 is the by-reference pair of EVAL_DRILLTHK. Without an order it comes back as {1.6,99}:
  // the default requirement, and 99 because no hole was measured.
  const auto withSecond = [](const Value& r, const Values& a) { return shown(r) + " " + shown(a[8]); };
  // At index 1.5 this is a radius of 1000 * 0.5 / 5 = 100 mm, so SAG_2 has to give the same 4.6061
  // at 30 mm as SAG_1 on a 100 mm sphere.
  const Value back5 = test::sideWith({{"BACK", "-5"}});
  const test::Labels designed{{"VQ_REFSAG", "D1"}, {"VQ_FRNT", "100"}, {"VQ_DIA2", "60"}};
  const Value designJob = test::jobWith(designed, designed);
  // The angle is ignored, so the table describes a plain sphere: at 20 mm the sag is 100 -
  // sqrt(9600) = 2.0204 in every direction. The row at 180 degrees and 2.5 mm leaves out the last
  // two flags, and the default shift then moves its lookup to the centre, where the sag is 0.
  const Value sagTable = test::memorySurfaceTable(
      {"Dia", "Angle", "Depth"}, test::sagRows([](double, double r) { return test::sphereSag(100, r); }));
  // An E of -1 turns the 100 mm sphere into a parabola with sag r * r / (2 * R). At 20 mm that is
  // 400 / 200 = 2 exactly, where the sphere would give 2.0204.
  const Value conicTable =
      test::memorySurfaceTable({"CODE", "VALUE", "RADIUS", "FORM"}, {{"E", "-1", 0.0, "E"}});
  // A row is the name, the arguments, the expected text and, where needed, a formatter. The
  // DECENTPRISM row for "L" has to stay above TOTALPRISM, which reads the values it stored in
  // `decentred`.
  orv::test::runNamedCalls(
      registry, {
                    {"TRANSFORMCYLINDER", {1, -2, 10, "M"}, "{1,-2,10}"},
                    {"TRANSFORMCYLINDER", {1, -2, 10}, "{-1,2,100}"},
                    {"TRANSFORMVALUE", {100, 1.6, "M2D"}, "6"},
                    {"TRANSFORMVALUE", {100, 1.5}, "0"},
                    {"SWIVEL_AXE", {10, "R", 30, 360}, "340"},
                    {"MERIDIAN", {-4, -1, "SE", -5, -4.2}, "-4"},
                    {"MERIDIAN", {-4, -1, "SE"}, "-5"},
                    {"MERIDIAN", {-4, -1}, "-5"},
                    {"CALCCOMBPRISM",
                     {3, 0, 4, 90, byRef(nil), byRef(nil)},
                     "NIL 5 53.1301",
                     [](const Value& r, const Values& a) {
                       // Prism and base come back through arguments 4 and 5, hence the NIL return
                       // value. The two prisms are perpendicular, so 3 and 4 combine to 5 at
                       // atan(4 / 3) = 53.1301 degrees.
                       return shown(r) + " " + shown(a[4]) + " " + rounded(a[5]);
                     }},
                    {"GETRADFROMSAG", {8, 40}, "104"},
                    {"GETSAGFROMRAD", {50, 40}, "20"},
                    {"CALCMAG", {4, 15, 8, 1.5, 5}, "9.2976", roundedResult},
                    {"CALCMAGTHK", {4, 15, 8, 1.5, 9.297580880209843}, "5.0000", roundedResult},
                    {"SAG_1", {nil, "TO", "", point(0, 30), 100, 0, job, nil, "R", 0}, "-1020"},
                    {"SAG_1", {nil, "SP", nil, point(0, 30), 100}, "4.6061", roundedResult},
                    {"SAG_2", {"TO", "", point(0, 30), 1.5, 0, 0, 0, nil, back5}, "4.6061", roundedResult},
                    {"SAG_2", {"SP", nil, point(0, 30), 1.5, -5}, "-1020"},
                    {"SAG_2", {}, "-1020"},
                    {"LTHICK",
                     {nil, "", "L", point(0, 30), job, nil, byRef(nil), nil},
                     "-1020 {NIL,NIL,NIL}",  // the left side has no surfaces
                     [](const Value& r, const Values& a) { return shown(r) + " " + shown(a[6]); }},
                    {"LTHICK",
                     {nil, nil, nil, point(0, 30), job},
                     "3.9993",  // right side: 2 - sag(100) + sag(1000 * 0.5 / 7)
                     roundedResult},
                    {"LTHICK", {nil, "T1", "R", point(0, 30), job}, "4.6061", roundedResult},
                    {"LTHICK", {}, "-1030"},
                    {"GETPROGSAG", {nil, point(0, 10), job, "R", nil, false, true}, "-1050"},
                    {"GETPROGSAG", {nil, point(0, 10)}, "-1050"},
                    {"GETPROGSAG",
                     {nil, point(45, 20), designJob, "R", sagTable, false, false},
                     "2.0204",
                     roundedResult},
                    {"GETPROGSAG",  // shifted 2.5 mm to the side
                     {nil, point(180, 2.5), designJob, "R", sagTable},
                     "0.0000",
                     roundedResult},
                    {"GETAPPROXPROGSAG", {point(0, 10), job, "R", 0}, "0.5013", roundedResult},
                    {"GETAPPROXPROGSAG", {point(0, 10), job, "L", 10}, "-1095"},
                    {"GETASPHSAG", {nil, point(0, 20), designJob, "R", conicTable}, "2"},
                    {"GETASPHSAG", {nil, point(0, 10), job, "R", nil}, "-1060"},
                    {"GETEXECSAG", {point(0, 10), job, "L"}, "-1"},
                    {"GETEXECSAG", {point(0, 10)}, "-1"},
                    {"GETEXECSAG", {point(0, 0), designJob, "R"}, "0"},
                    {"CHECKTHICKNESSCONSTRAINTS",
                     {nil, nil, test::sideWith({{"MINCTR", "1.2"}, {"MINTHKCD", "0.8"}}), job, nil, "", false,
                      "", byRef(Value::newArray())},
                     "0 {1.2,0,0.8}",
                     [](const Value& r, const Values& a) { return shown(r) + " " + shown(a[8]); }},
                    // A crib edge above its minimum, measured or (without the edge evaluation) its 99 mm
                    // fallback.
                    {"EVALUATETHICKNESS",
                     {byRef(nil),
                      job,
                      nil,
                      nil,
                      "R",
                      Value::newArray({point(0, 30)}),
                      Value::newArray(),
                      2.0,
                      1.0,
                      1.0,
                      0.01,
                      nil,
                      nil,
                      nil,
                      nil,
                      1,
                      false,
                      true,
                      false,
                      false},
                     "0 C",
                     [](const Value& r, const Values& a) { return shown(r) + " " + shown(a[0]); }},
                    {"EVAL_EDGETHK", {nil, "C", job, "R", circle30, nil, nil, nil}, "3.9993", roundedResult},
                    {"EVAL_EDGETHK", {nil, "C", job, "L", circle30, nil, nil, nil}, "-1020"},
                    {"EVAL_DRILLTHK",
                     {nil, job, "R", nil, nil, nil, nil, nil, byRef(nil), false},
                     "0 {1.6,99}",
                     withSecond},
                    {"EVAL_PRISMTHK", {nil, job, "R", circle30, nil, nil}, "2.0125", roundedResult},
                    {"EVAL_SEGTHK", {nil, job, "L", nil, nil}, "-1020"},
                    {"EVAL_NTHK", {nil, job, "R", circle30, nil, nil, nil}, "3.9993", roundedResult},
                    {"GETREFERENCETHICKNESS", {nil, job, "L", nil, nil}, "0"},
                    {"DECENTPRISM", {decentred, "L", nil}, "{-1,0,-1,0}"},
                    {"DECENTPRISM", {decentred}, "{1,0,1,0}"},
                    {"SLABOFFPRISM", {decentred}, ".T."},
                    {"THINNINGPRISM",
                     {nil, "R", decentred, Value::newArray(), Value::newArray(), "0", "THK", nil, nil, nil},
                     "1 90",
                     [](const Value& r, const Values&) {
                       return shown((*r.array())[0]) + " " + shown((*r.array())[1]);
                     }},
                    // The thinning prism 1 at 90 and the left decentration written above, -1 at 0.
                    {
                        "TOTALPRISM",
                        {"L", decentred, nil},
                        "{1,135,-1,1}",
                        [](const Value& r, const Values&) {
                          // As components, 1 at 90 is (0, 1) and -1 at 0 is (-1, 0); the sum (-1,
                          // 1) has length 1.414 and direction 135. Zero decimals print that length
                          // as 1 and drop rounding residue from the other elements.
                          std::string s = "{";
                          for (const Value& e : *r.array())
                            s += (s.size() > 1 ? "," : "") + platform::fixedText(e.number(), 0);
                          return s + "}";
                        }},
                    // Without coating cribs in the settings there is nothing to fit.
                    {"ADJUSTCRIB2COAT",
                     {nil, job, "R", byRef(Value::newArray({point(0, 30)})), "GEN", nil, nil, nil},
                     "0 {{0,30}}",
                     [](const Value& r, const Values& a) { return shown(r) + " " + shown(a[3]); }},
                });
}

}  // namespace
}  // namespace orv::optics
