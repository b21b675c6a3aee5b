// The smallest enclosing circle against closed forms, and the centring code
// by lists and overrides.
#include <gtest/gtest.h>

#include "config/TIniFile.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/Cribs.h"
#include "shape/geometry/ShapeCentring.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/geometry/Shapes.h"
#include "support/CallByName.h"
#include "util/SettingsFixture.h"

namespace orv::shape::geometry {
namespace {

using namespace orv::shape::geometry::test;

// The shape seen from (-cx, -cy): its own centre then lies at (cx, cy).
PolarShape movedTo(PolarShape s, double cx, double cy) {
  // DecenterShape moves the centre, so the points shift the opposite way, hence the minus signs.
  // The shape comes in by value, which leaves the caller's rectangle usable for the next case.
  DecenterShape(s, -cx, -cy);
  return s;
}

TEST(MinCircumCircle, CentreOfRectanglesAndEllipses) {
  PolarShape rectangle;
  ASSERT_TRUE(RECTANGULAR(25, 15, 360, rectangle));
  struct Case {
    const char* what;
    PolarShape shape;
    double x, y;
  };
  // The tight tolerance used for these rows asks for the centre itself, not for the nearest point
  // of a search grid. A circle of radius 1.5 is too small for any candidate to lie inside, and it
  // gives the origin just as an empty shape does.
  const Case cases[] = {
      {"rectangle", rectangle, 0, 0},
      {"rectangle off centre", movedTo(rectangle, 3, -2), 3, -2},
      {"ellipse off centre", movedTo(ellipse(360, 30, 20), 2.5, 1.5), 2.5, 1.5},
      // (-4, -4) lies outside: the first pass starts from the first candidate inside.
      {"small circle off centre", offsetCircle(360, 6, 1, 1), 1, 1},
      {"nothing inside", circle(72, 1.5), 0, 0},
      {"empty", {}, 0, 0},
  };
  for (const Case& c : cases) {
    const CartesianPoint centre = minCircumCircleCentre(c.shape);
    EXPECT_NEAR(centre.x, c.x, 1e-9) << c.what;
    EXPECT_NEAR(centre.y, c.y, 1e-9) << c.what;
  }
}

class CentringTest : public orv::test::SettingsFixture {};

TEST_F(CentringTest, ListsThenOverrides) {
  // Each key holds a list of codes, and the key whose list contains the code is the result. C3
  // stands under both "qy" and "qh" to show that "qy" wins.
  lens().SetString("SHAPE", "py", "A1;B2");
  lens().SetString("SHAPE", "qy", "C3");
  lens().SetString("SHAPE", "qh", "C3;D4");
  lens().SetString("SHAPE", "ph", "");
  struct Case {
    const char* code;
    const char* lensType;
    const char* override;
    const char* exact;
    const char* result;
  };
  // A code found in a list outranks the lens type. The override outranks both and counts by its
  // first two characters, so "ph-x" gives "ph". The last argument outranks the override, but must
  // be a two-letter code as it stands: "qyz" is ignored.
  const Case cases[] = {
      {"", "", "", "", "py"},        {"", "PR", "", "", "py"},    {"", "TR", "", "", "qh"},
      {"", "X", "", "", "py"},       {"C3", "", "", "", "qy"},    {"D4", "PR", "", "", "qh"},
      {"B2", "TR", "", "", "py"},    {"C", "TR", "", "", "qh"},    // no partial codes
      {"C3", "", "ph-x", "", "ph"},  {"C3", "", "  h", "", "qy"},  // a blank override does not count
      {"C3", "", "phx", "qq", "qq"}, {"", "", "", "qyz", "py"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(centringCode(c.code, c.lensType, c.override, c.exact), c.result)
        << c.code << "/" << c.lensType << "/" << c.override << "/" << c.exact;
}

TEST_F(CentringTest, CentringListAndItsDefaults) {
  EXPECT_EQ(centringCode("", "PR", "", ""), "py");  // neither file has a list
  // The place in the list depends on the lens type: the first entry is the general one, the second
  // is for "BA" and the third for "PR".
  dir.write("PROG/MARDUVIN.INI", "[SHAPE]\r\nCENTERING=qy;ph;qh\r\n");
  EXPECT_EQ(centringCode("", "PR", "", ""), "qh");
  EXPECT_EQ(centringCode("", "BA", "", ""), "ph");
  const config::TIniFile other("OTHER.INI");
  // A file passed in is asked instead of the program's own, and this one has no list, so the
  // default "py" returns.
  EXPECT_EQ(centringCode("", "", "", "", &other), "py");
  // A list in the lens settings goes before the one in the program file, which still says "qy"
  // first.
  lens().SetString("SHAPE", "CENTERING", "ph;py");
  EXPECT_EQ(centringCode("", "", "", ""), "ph");
  EXPECT_EQ(centringCode("", "PR", "", ""), "py");  // a list too short keeps "py"

  platform::FunctionRegistry registry;
  registerShapeCentringFunctions(registry);
  dir.write("PROG/OWN.INI", "[SHAPE]\r\nCENTERING=ph\r\n");
  // Without this the lens list would still win, and the rows below could not show which file was
  // read.
  lens().DeleteKey("SHAPE", "CENTERING");
  orv::test::runNamedCalls(
      registry, {
                    {"GETCENTERING", {"", "", "", "", "OWN.INI"}, "ph"},
                    {"GETCENTERING", {"", "", "", "", "../PROG/OWN.INI"}, "qy"},  // refused: MARDUVIN.INI
                    {"GETCENTERING", {}, "qy"},
                    {"GETMINCIRCUMCIRCLEPOS", {shapeValue(circle(72, 20))}, "{0,0}"},
                    {"GETMINCIRCUMCIRCLEPOS", {"no shape"}, "{0,0}"},
                });
}

}  // namespace
}  // namespace orv::shape::geometry
