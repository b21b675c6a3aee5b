/*
 * Checks lens volumes computed in different ways against closed-form results for lenses with
 * spherical faces. The helpers build a job whose labels describe such a lens, a shape as a list of
 * angle and radius points, and the expected volume, either of the exact round lens or of the
 * 36-sided polygon that the meshing really covers. The tests then compare the quick estimate, the
 * mesh over computed thicknesses and the mesh over a height map with these values or with one
 * another. Failures come back as negative codes in place of a volume, so the cases expect those
 * codes as ordinary results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "optics/Labels.h"
#include "optics/LensProbe.h"
#include "optics/LensVolume.h"
#include "optics/TestLens.h"
#include "optics/Thickness.h"
#include "platform/runtime/Object.h"
#include "support/TempDir.h"

namespace orv::optics {
namespace {

using platform::Array;
using test::point;
using test::Value;

constexpr double kPi = std::numbers::pi;
constexpr double kIndex = 1.5;

// A lens of a spherical front and a spherical back (given as a concave curve
// in dioptres), both reaching well beyond the edge.
struct Lens {
  const char* what;
  double frontRadius, backCurve, centre;
  // Converts dioptres to millimetres: -5 D gives 1000 * 0.5 / 5 = 100 mm, the same as the first
  // lens's front radius, which is why that lens is equally thick throughout. The curve must not be
  // zero, so the nearly flat back uses -0.01 (50000 mm).
  double backRadius() const { return 1000 * (kIndex - 1) / std::fabs(backCurve); }
};

const Lens kLenses[] = {
    {"shell of constant thickness", 100, -5, 2},
    {"convex front over a nearly flat back", 100, -0.01, 4},
    {"minus meniscus", 150, -8, 1.5},
};

Value jobOf(const Lens& l, const char* cross = nullptr) {
  const std::string curve = std::to_string(l.backCurve);
  // The index text has to agree with kIndex, or the radii computed here and those of the tested
  // code would differ. Without a cross curve both back curves are equal, which makes the back a
  // sphere.
  const test::Labels labels{{"VQ_SURFACE1", "SP"},
                            {"VQ_FRNT", std::to_string(l.frontRadius)},
                            {"VQ_SURFACE2", "SP"},
                            {"VQ_GBASEX", curve},
                            {"VQ_GCROSX", cross ? std::string(cross) : curve},
                            {"LIND", "1.5"},
                            {"CTHICK", std::to_string(l.centre)}};
  return test::jobWith(labels, labels);
}

// Depth of a sphere of radius r at distance rho from its axis, about 3.175 mm for 100 and 25. It
// needs rho <= r, as the root of a negative number gives NaN.
double sag(double r, double rho) { return r - std::sqrt(r * r - rho * rho); }
double cap(double h, double r) { return kPi / 3 * h * h * (3 * r - h); }
double edgeOf(const Lens& l, double radius) {
  // The front falling away thins the lens and the back falling away thickens it. The minus
  // meniscus at 25 mm gives 1.5 - 2.10 + 5.22, about 4.62 mm.
  return l.centre - sag(l.frontRadius, radius) + sag(l.backRadius(), radius);
}
// A round lens: the disc of its edge thickness plus the front cap less the back cap, in cm³.
double roundVolume(const Lens& l, double radius) {
  return (kPi * radius * radius * edgeOf(l, radius) + cap(sag(l.frontRadius, radius), l.frontRadius) -
          cap(sag(l.backRadius(), radius), l.backRadius())) /
         1000;
}
// The 36-sided polygon the meshing inscribes in a circle, times a constant thickness, in cm³.
double polygonVolume(double radius, double thickness) {
  // A 10 degree sector is a triangle of area r * r * sin(10°) / 2. With 25 mm and 2 mm the sum is
  // about 3.907 cm³, against 3.927 for the true circle.
  return 36 * 0.5 * radius * radius * std::sin(10 * kPi / 180) * thickness / 1000;
}

Value circle(int points, double radius) {
  Array a;
  // The last point stops one step short of 360 degrees, so the point at 0 is not repeated.
  for (int i = 0; i < points; ++i) a.push_back(point(360.0 * i / points, radius));
  return Value::newArray(a);
}

std::string label(const Value& job, const char* side, const char* name) {
  const Value v = platform::getMember(sideRecord(job, side), name).value;
  return v.isText() ? v.text() : "NIL";
}

TEST(LensVolume, TetrahedronVolumeNeverNegative) {
  struct Case {
    const char* what;
    SpacePoint a, b, c, d;
    double volume;
  };
  const Case cases[] = {
      {"unit corner", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.16666666666666666},
      {"two points swapped", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 0.16666666666666666},
      {"four points in one plane", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, 0},
      {"moved and stretched", {5, 5, 5}, {7, 5, 5}, {5, 8, 5}, {5, 5, 9}, 2 * 3 * 4 / 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Swapping two corners flips the sign of the underlying triple product, so the second case
    // fails if the magnitude is not taken.
    EXPECT_DOUBLE_EQ(LENSVOLUME_TETRAEDER(c.a, c.b, c.c, c.d, Value()), c.volume);
  }
}

TEST(LensVolume, EstimateIsHalfTheRoundLensVolume) {
  for (const Lens& l : kLenses) {
    for (const char* side : {"R", "L"}) {
      SCOPED_TRACE(std::string(l.what) + " " + side);
      const double e = edgeOf(l, 25);
      // The edge thickness is worked out at 25 mm because that is the radius of the shape passed
      // with it; the two must match for the closed formula to apply.
      const double v = LENSVOLUME(Value(), jobOf(l), side, circle(360, 25), {e, e}, Value(), Value());
      EXPECT_NEAR(v, kVolumeEstimateShare * roundVolume(l, 25), 1e-9);
    }
  }
  // Without a shape the lens shrinks to its centre.
  EXPECT_EQ(LENSVOLUME(Value(), jobOf(kLenses[0]), "R", Value::newArray(), {2, 2}, Value(), Value()), 0.0);
}

TEST(LensVolume, EstimateRestoresTheBackCurvesOnEveryWayOut) {
  struct Case {
    const char* what;
    const char* base;
    const char* cross;
    bool fails;
  };
  // A curve of -40 D (12.5 mm) does not reach the 25 mm of the shape.
  const Case cases[] = {{"toric back", "-5.00 ", "-6.5", false},
                        {"base curve fails", "-40", "-5", true},
                        {"cross curve fails", "-5", "-40.0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value job = jobOf(kLenses[0]);
    const Value side = sideRecord(job, "R");
    platform::setMember(side, "VQ_GBASEX", Value(c.base));
    platform::setMember(side, "VQ_GCROSX", Value(c.cross));
    const double v = LENSVOLUME(Value(), job, "R", circle(72, 25), {2, 2}, Value(), Value());
    // Results of -1000 or less are read as failure codes. Comparing two booleans checks both
    // directions: the toric back must succeed and the two steep curves must fail.
    EXPECT_EQ(v <= -1000.0, c.fails) << v;
    // The comparison is on text, so "-5.00 " must return with its zeros and trailing blank;
    // writing back an equal number in another format would fail.
    EXPECT_EQ(label(job, "R", "VQ_GBASEX"), c.base);
    EXPECT_EQ(label(job, "R", "VQ_GCROSX"), c.cross);
  }
}

TEST(LensVolume, MeshedConstantThicknessIsTheInscribedPolygon) {
  // The rings stop at the edge, and at 42.5 mm however far the edge lies.
  for (const auto& [edge, meshed] : {std::pair{25.0, 25.0}, {24.0, 24.0}, {42.5, 42.5}, {50.0, 42.5}}) {
    SCOPED_TRACE(edge);
    const double v =
        LENSVOLUME_B(Value(), jobOf(kLenses[0]), "R", circle(72, edge), Value(), Value(), Value());
    EXPECT_NEAR(v, polygonVolume(meshed, 2), 1e-9);
  }
}

TEST(LensVolume, MeshedVolumeConvergesToTheRoundLens) {
  for (const Lens& l : kLenses) {
    SCOPED_TRACE(l.what);
    const LensProbe probe(Value(), jobOf(l), "R", Value(), Value());
    const double exact = roundVolume(l, 25);
    const double coarse = meshedLensVolume({std::vector<double>(36, 25.0), 2.5, 40}, probe, Value());
    // The step shrinks tenfold and the sectors go from 36 to 720, twentyfold. With a quadratic
    // error that means factors of 100 and 400, so the total has to improve by at least about 100.
    const double fine = meshedLensVolume({std::vector<double>(720, 25.0), 0.25, 40}, probe, Value());
    // Both the polygon and the flat cells err with the square of the cell size.
    EXPECT_LT(std::fabs(fine - exact), std::fabs(coarse - exact) / 100);
    EXPECT_NEAR(fine / exact, 1, 1e-4) << coarse / exact - 1;
    EXPECT_NEAR(coarse / exact, 1, 2e-2);
  }
}

// A shape whose radius changes with the angle, as 72 and as 360 points.
Value oval(int points) {
  Array a;
  for (int i = 0; i < points; ++i) {
    const double angle = 360.0 * i / points;
    // The radius runs from 30 mm at 0 and 180 degrees down to 20 mm at 90 and 270.
    a.push_back(point(angle, 25 + 5 * std::cos(2 * angle * kPi / 180)));
  }
  return Value::newArray(a);
}

TEST(LensVolume, MeshedShapesAndFailures) {
  const Value job = jobOf(kLenses[0]);
  const double full = polygonVolume(25, 2);
  const double ovalVolume = LENSVOLUME_B(Value(), job, "R", oval(72), Value(), Value(), Value());
  // Without this check a failure code could serve as the reference, and the 360-point case would
  // pass by failing in the same way.
  ASSERT_GT(ovalVolume, 0);
  struct Case {
    const char* what;
    Value job;
    Value shape;
    double expected;
  };
  const Case cases[] = {
      {"a point every 5 degrees", job, circle(72, 25), full},
      {"a point every 10 degrees is spread first", job, circle(36, 25), full},
      {"four points are spread first", job, circle(4, 25), full},
      {"a traced shape of 360 points is spread first", job, oval(360), ovalVolume},
      {"no points", job, Value::newArray(), kNoVolume},
      {"points that are no numbers", job, Value::newArray({Value::newArray({"0", "25"})}), kNoVolume},
      {"the front does not reach the edge", jobOf({"", 20, -5, 2}), circle(72, 25), -1012.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(LENSVOLUME_B(Value(), c.job, "R", c.shape, Value(), Value(), Value()), c.expected, 1e-9);
  }
}

TEST(LensVolume, MeshingLinesInTheLog) {
  orv::test::TempDir dir;
  const Value log = test::fileLog(dir.path(), 6);
  LENSVOLUME_B(Value(), jobOf(kLenses[0]), "R", circle(72, 2.5), Value(), Value(), log);
  const std::vector<std::string> lines = test::logLines(log);
  // One ring per sector: three tetrahedra and the running sum.
  ASSERT_EQ(lines.size(), 36u * 4);
  EXPECT_EQ(lines[0].find("{0,0,0} | {0,0,2} | "), 0u) << lines[0];
  EXPECT_NE(lines[0].find(" : "), std::string::npos);
  EXPECT_EQ(lines[3].find("{0,0}: "), 0u) << lines[3];
  EXPECT_EQ(lines[7].find("{10,0}: "), 0u) << lines[7];
  // The logged sum is in mm³, hence the factor of 1000. The tolerance is wider than elsewhere
  // because the number has been through text.
  EXPECT_NEAR(std::stod(lines.back().substr(lines.back().find(": ") + 2)), polygonVolume(2.5, 2) * 1000,
              1e-6);
}

// A map of the lens's own heights at the nodes: the corners all fall on nodes,
// so both meshed volumes agree.
Array mapOf(const Value& job, double maxDia) {
  Array map;
  for (int a = 0; a < 360; a += 10)
    for (int d = 5; d <= maxDia; d += 5) {
      Array sags;
      // The map is keyed by diameter while the thickness is asked for at a radius, so d = 5 means
      // 2.5 mm. The call also fills sags, whose first entry is the front height; it must therefore
      // run before the entry is built. Adding the thickness gives the back height.
      const double t = LTHICK(Value(), "", "R", {a, d / 2.0}, job, Value(), sags, Value());
      map.push_back(Value::newArray({a, d, sags[0].number(), sags[0].number() + t}));
    }
  return map;
}

// Takes the map by value, so removing a node leaves the caller's list intact for the cases that
// follow.
Array without(Array map, double angle, double dia) {
  std::erase_if(map, [&](const Value& e) {
    return (*e.array())[0].number() == angle && (*e.array())[1].number() == dia;
  });
  return map;
}

TEST(LensVolume, FromTheMapAsFromTheThickness) {
  for (const Lens& l : kLenses) {
    SCOPED_TRACE(l.what);
    const Value job = jobOf(l);
    // The map starts at a diameter of 5 and has no node at the centre, so the thickness there must
    // come from a label.
    platform::setMember(sideRecord(job, "R"), "GTHK", Value(std::to_string(l.centre)));
    const Value shape = circle(72, 25);
    EXPECT_NEAR(LENSVOLUME_C(job, "R", shape, mapOf(job, 50), Value()),
                LENSVOLUME_B(Value(), job, "R", shape, Value(), Value(), Value()), 1e-9);
  }
}

TEST(LensVolume, FromTheMapCentreThicknessAndGaps) {
  Array constant;  // 2 mm everywhere
  for (int a = 0; a < 360; a += 10)
    for (int d = 5; d <= 60; d += 5) constant.push_back(Value::newArray({a, d, 0.0, 2.0}));
  const double full = polygonVolume(25, 2);
  struct Case {
    const char* what;
    test::Labels labels;
    Array map;
    double expected;
  };
  const Case cases[] = {
      {"generated thickness", {{"GTHK", "2"}, {"CTHICK", "9"}}, constant, full},
      {"without it the centre thickness", {{"CTHICK", "2"}}, constant, full},
      {"neither", {}, constant, kNoVolume},
      {"a node missing", {{"GTHK", "2"}}, without(constant, 120, 20), kNoVolume},
      {"the map ends inside the shape", {{"GTHK", "2"}}, without(constant, 0, 50), kNoVolume},
      {"offset within the map", {{"GTHK", "2"}, {"SBBCIN", "1"}, {"SBBCUP", "1"}}, constant, full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // "X" names neither side, yet has to give the same result as "R" and "L", whose labels are
    // identical here.
    for (const char* side : {"R", "L", "X"}) {
      const Value job = test::jobWith(c.labels, c.labels);
      EXPECT_NEAR(LENSVOLUME_C(job, side, circle(72, 25), c.map, Value()), c.expected, 1e-9) << side;
    }
  }
}

}  // namespace
}  // namespace orv::optics
