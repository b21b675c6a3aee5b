// Progressive sags against closed forms: sag tables sampled from a sphere
// (written through the dBase engine) give that sphere on the rings, close to
// it between them and exactly beyond them; the approximation follows its
// sectors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "config/IniObject.h"
#include "config/TIniFile.h"
#include "optics/ProgressiveSag.h"
#include "optics/SurfaceSag.h"
#include "optics/TestLens.h"
#include "optics/TestTables.h"
#include "optics/Thickness.h"
#include "platform/dbf/WorkAreas.h"
#include "platform/runtime/CodeBlock.h"
#include "support/TempDir.h"

namespace orv::optics {
namespace {

using test::point;
using test::sphereSag;
using test::Value;

// Used as an angle or a distance to check that such input ends in a failure code and is not passed
// on as a sag.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Largest gap between a 100 mm sphere and its chord over 2.5 mm within 30 mm of the centre.
constexpr double kChordError = 0.01;

const test::Labels kLens{{"VQ_REFSAG", "PR100"}, {"VQ_FRNT", "100"}};

// The angle is ignored, so each meridian carries the same curve and a wrong choice of angle stays
// invisible here; the mirroring test uses a scaled surface for that reason.
double sphere100(double, double r) { return sphereSag(100, r); }

class ProgressiveSag : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so tables are closed while their folder still
  // exists, and no work area stays open for the next test.
  void TearDown() override { platform::dbf::workAreas().closeAll(); }

  // MARDUVIN.INI in the working folder with the interpolation key.
  Value settings(const std::string& intpol) {
    dir_.write("MARDUVIN.INI", "[CALCULATION]\r\nPROG_INTPOL=" + intpol + "\r\n");
    return config::iniValue(std::make_shared<config::TIniFile>("MARDUVIN.INI"));
  }

  static double sag(const Value& calcIni, const Value& job, const Value& table, double angle, double distance,
                    const char* side = "R", bool dg = false) {
    // A fresh point is built for each call, so a lookup cannot influence the next one through a
    // changed angle or distance.
    return GETPROGSAG(calcIni, *point(angle, distance).array(), job, side, table, false, dg);
  }

  orv::test::TempDir dir_;
  // Initialised from dir_ and destroyed before it, so the order of these two members matters.
  orv::test::ScopedCwd cwd_{dir_.path()};
  const Value none_{};
};

TEST_F(ProgressiveSag, SphereTableGivesTheSphereOnBetweenAndBeyondItsRings) {
  // This table goes through a real dBase file, while most tests below use a table in memory; both
  // must serve the same lookup.
  const Value table = test::dbfSurfaceTable("SAGS", test::sagFields(), test::sagRows(sphere100));
  const Value job = test::jobWith(kLens, kLens);
  struct Case {
    const char* what;
    double angle, distance;
    const char* side;
    bool dg;
    double expected, tolerance;
  };
  // Rings lie 2.5 mm apart in radius and angles 5 degrees apart. A distance of 18.5 falls between
  // the rings at 17.5 and 20, where a straight line misses the sphere by up to roughly 2.5 * 2.5 /
  // 800 = 0.008, hence the wider tolerance. On a ring or beyond the last one no chord is involved
  // and 1e-9 holds.
  const Case cases[] = {
      {"on a ring at a grid angle", 45, 20, "R", false, sphereSag(100, 20), 1e-9},
      {"between rings at a grid angle", 45, 18.5, "R", false, sphereSag(100, 18.5), kChordError},
      {"between rings and grid angles", 47, 18.5, "R", false, sphereSag(100, 18.5), kChordError},
      {"on a ring between grid angles", 47, 20, "R", false, sphereSag(100, 20), 1e-9},
      // The centre sample is no neighbour: the sphere through the 5 mm ring continues inwards.
      {"inside the first ring", 45, 1, "R", false, sphereSag(100, 1), 1e-9},
      {"inside the first ring between grid angles", 47, 1, "R", false, sphereSag(100, 1), 1e-9},
      {"beyond the last ring", 45, 35, "R", false, sphereSag(100, 35), 1e-9},
      {"beyond the last ring between grid angles", 47, 35, "R", false, sphereSag(100, 35), 1e-9},
      {"between 355 and 360", 357, 35, "R", false, sphereSag(100, 35), 1e-9},
      {"centre", 0, 0, "R", false, 0, 0},
      {"centre of a right lens shifted 2.5 mm", 0, 0, "R", true, sphereSag(100, 2.5), 1e-9},
      {"centre of a left lens shifted 2.5 mm", 0, 0, "L", true, sphereSag(100, 2.5), 1e-9},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(sag(none_, job, table, c.angle, c.distance, c.side, c.dg), c.expected, c.tolerance) << c.what;
}

TEST_F(ProgressiveSag, SettingsChooseTheLineOrTheSphereBeyondTheTable) {
  const Value table = test::memorySurfaceTable({"Dia", "Angle", "Depth"}, test::sagRows(sphere100));
  const Value job = test::jobWith(kLens);
  // The table is indexed by diameter, so the last two rings, 55 and 60, lie at 27.5 and 30 mm from
  // the centre.
  const double s55 = sphereSag(100, 27.5), s60 = sphereSag(100, 30);
  // Continues the last step of the table: 4.606 + 0.751 * 2 is about 6.107 at 35 mm. The sphere
  // gives about 6.325 there, so the two settings cannot be confused within the tolerance.
  const double line = s60 + (s60 - s55) * (70 - 60) / 5;  // D = 70
  struct Case {
    const char* intpol;
    double angle;
    double expected;
  };
  const Case cases[] = {
      {"RAD", 45, sphereSag(100, 35)},
      {"LIN", 45, line},
      {"rad", 45, line},                // only the exact value asks for the sphere
      {"LIN", 47, sphereSag(100, 35)},  // between grid angles always the sphere
  };
  for (const Case& c : cases)
    EXPECT_NEAR(sag(settings(c.intpol), job, table, c.angle, 35), c.expected, 1e-9) << c.intpol << c.angle;
  EXPECT_NEAR(sag(none_, job, table, 45, 35), sphereSag(100, 35), 1e-9) << "no settings: RAD";
}

TEST_F(ProgressiveSag, LeftLensesMirrorTheAngleAndGridAnglesWrapAtZero) {
  // Each angle its own sphere scale, so the sample a lookup used shows in the sag.
  const auto scaled = [](double angle, double r) { return sphereSag(100, r) * (1 + angle / 1000); };
  const Value table = test::memorySurfaceTable({"DIA", "ANGLE", "DEPTH"}, test::sagRows(scaled));
  const Value job = test::jobWith(kLens, kLens);
  struct Case {
    const char* side;
    double angle, tableAngle;
  };
  // A left lens reads the table at 180 - angle, brought into 0 to 360: 30 becomes 150, and 200
  // becomes -20, hence 340. A right lens uses the angle as it is.
  const Case cases[] = {{"L", 30, 150}, {"L", 200, 340}, {"L", 180, 0}, {"L", 0, 180}, {"R", 30, 30}};
  for (const Case& c : cases)
    EXPECT_NEAR(sag(none_, job, table, c.angle, 20, c.side), scaled(c.tableAngle, 20), 1e-9)
        << c.side << c.angle;
  // 357 lies two fifths of the way from 355 to 360, and 360 is stored as 0, so the weights are 0.6
  // and 0.4. Without the wrap there would be no upper sample.
  EXPECT_NEAR(sag(none_, job, table, 357, 20), 0.6 * scaled(355, 20) + 0.4 * scaled(0, 20), 1e-9);
}

TEST_F(ProgressiveSag, GridAnglesWithDifferentRingsEachGiveTheirCircle) {
  // The upper angle's rings end at 30 mm: it continues by its sphere while
  // the lower one interpolates, and the two meet along the angle.
  test::Rows rows;
  // The first column is a diameter, so the rows kept at 50 degrees end 15 mm from the centre. At
  // the tested distance of 24 mm that angle is continued by its sphere, while 45 degrees still has
  // rings at 22.5 and 25 mm.
  for (const data::RecordRow& row : test::sagRows(sphere100))
    if (row[1].number() == 45 || (row[1].number() == 50 && row[0].number() <= 30)) rows.push_back(row);
  const Value table = test::memorySurfaceTable({"Dia", "Angle", "Depth"}, rows);
  const Value job = test::jobWith(kLens);
  for (double angle : {47.0, 48.5})
    EXPECT_NEAR(sag(none_, job, table, angle, 24), sphereSag(100, 24), kChordError) << angle;
}

TEST_F(ProgressiveSag, FailureCodes) {
  // Keeps the samples of the given angles and drops the centre, so index 0 is the ring of diameter
  // 5 and index 3 that of diameter 20. The edits below rely on these positions.
  const auto ringsAt = [](std::initializer_list<double> angles, double maxDia = 60) {
    test::Rows rows;
    for (const data::RecordRow& row : test::sagRows(sphere100, maxDia))
      for (double a : angles)
        if (row[1].number() == a && row[0].number() > 0) rows.push_back(row);
    return rows;
  };
  test::Rows zeroDepth = ringsAt({45});
  zeroDepth[3][2] = 0.0;  // the 20 mm ring
  test::Rows textDepth = ringsAt({45});
  textDepth[3][2] = "abc";
  test::Rows negativeDepth = ringsAt({45});
  negativeDepth[3][2] = -1.0;
  // The lower angle starts at a radius of 2.5 mm and the upper one at 10 mm. With the concave
  // front a distance of 2 mm is still within reach of the lower sphere but not of the upper, so
  // the upper angle's own code can be checked.
  test::Rows narrowUpper = ringsAt({45});
  for (const data::RecordRow& row : ringsAt({50}))
    if (row[0].number() >= 20) narrowUpper.push_back(row);
  const test::Labels concave{{"VQ_REFSAG", "PR"}, {"VQ_FRNT", "-100"}};
  struct Case {
    const char* what;
    test::Labels labels;
    test::Rows rows;
    double angle, distance, expected;
  };
  // The code tells where the lookup failed. Missing samples give -1052 on a grid angle, but -1053
  // or -1057 for the lower or upper neighbour of an angle between two. A sphere that fails gives
  // -1051, -1058 or -1059 in the same pattern, and a sample or distance that cannot be used gives
  // -1054.
  const Case cases[] = {
      {"no sag table on the lens", {{"VQ_FRNT", "100"}}, ringsAt({45}), 45, 10, -1050},
      {"grid angle without samples", kLens, ringsAt({0}), 45, 10, -1052},
      {"empty table", kLens, {}, 45, 10, -1052},
      {"sphere inside the first ring fails", concave, ringsAt({45}), 45, 0.5, -1051},
      {"lower grid angle without samples", kLens, ringsAt({50}), 47, 10, -1053},
      {"upper grid angle without samples", kLens, ringsAt({45}), 47, 10, -1057},
      {"lower sphere inside the first ring fails", concave, ringsAt({45, 50}), 47, 0.5, -1058},
      {"upper sphere inside the first ring fails", concave, narrowUpper, 47, 2, -1059},
      {"depth 0 has no logarithm", kLens, zeroDepth, 45, 10, -1054},
      {"negative depth", kLens, negativeDepth, 45, 9, -1054},
      {"depth not a number", kLens, textDepth, 47, 10, -1054},
      {"distance not a number", kLens, ringsAt({45}), 45, kNaN, -1054},
  };
  for (const Case& c : cases) {
    const Value table = test::memorySurfaceTable({"Dia", "Angle", "Depth"}, c.rows);
    EXPECT_EQ(sag(none_, test::jobWith(c.labels), table, c.angle, c.distance), c.expected) << c.what;
  }
  // The same code as for an empty table, so a caller cannot tell the two apart.
  EXPECT_EQ(sag(none_, test::jobWith(kLens), none_, 45, 10), -1052) << "no table object";
}

// Any table object answering LOCATE, FIELDGET, SKIP and Eof by name serves.
class Test_Cursor : public platform::Object {
  ORV_OBJECT(Test_Cursor)
 public:
  Value inner;
  // Passes a call on to inner under the given name. The arguments are collected completely before
  // the list is built from them, and values lives until the call returns, so the list stays valid
  // even if it refers to the elements.
  Value forward(const char* name, platform::CallArgs& args) {
    platform::Array values;
    for (size_t i = 0; i < args.count(); ++i) values.push_back(args[i]);
    platform::ArgList list;
    for (Value& v : values) list.add(v);
    return platform::callMethod(inner, name, list).value;
  }
  Value LOCATE(platform::CallArgs& a) { return forward("LOCATE", a); }
  Value FIELDGET(platform::CallArgs& a) { return forward("FIELDGET", a); }
  Value SKIP(platform::CallArgs& a) { return forward("SKIP", a); }
  Value Eof(platform::CallArgs& a) { return forward("EOF", a); }
};

const platform::ClassInfo& Test_Cursor::staticClassInfo() {
  // Just four methods are offered. A lookup that came to need another one, such as RECCOUNT, would
  // not find it here, which is what makes this class a check of the smallest interface a table
  // must have.
  static const platform::ClassInfo info = platform::ClassBuilder<Test_Cursor>("Test_Cursor")
                                              .method("LOCATE", &Test_Cursor::LOCATE)
                                              .method("FIELDGET", &Test_Cursor::FIELDGET)
                                              .method("SKIP", &Test_Cursor::SKIP)
                                              .method("Eof", &Test_Cursor::Eof)
                                              .build();
  return info;
}

TEST(SurfaceTable, CursorByName) {
  const Value table =
      test::memorySurfaceTable({"Dia", "Angle", "Depth"}, {{5.0, 0.0, 1.5}, {10.0, 45.0, 2.0}});
  // Checks each call for an error at once and names the method, so a failure is not mistaken for a
  // nil result.
  const auto call = [&table](const char* method, std::initializer_list<Value> args = {}) {
    const platform::EvalResult r = platform::callMethod(table, method, args);
    EXPECT_TRUE(r.ok()) << method << ": " << r.error;
    return r.value;
  };
  // The block receives the current record as an array in column order, so index 1 is the angle.
  const Value at45(platform::CodeBlock::native(
      [](platform::CallArgs& a) { return Value((*a[0].array())[1].number() == 45); }));
  EXPECT_EQ(call("RECCOUNT").number(), 2);
  EXPECT_TRUE(call("LOCATE", {at45}).logical());
  EXPECT_EQ(call("FIELDGET", {"depth"}).number(), 2.0);  // names in any case
  EXPECT_TRUE(call("FIELDGET", {"NOSUCH"}).isNil());
  // Moves from the second and last record past the end. There Eof is true and the record is an
  // empty array, so a caller must test Eof before indexing it.
  call("SKIP", {1});
  EXPECT_TRUE(call("Eof").logical());
  EXPECT_TRUE(call("RecordGet").array()->empty());
  call("SKIP", {-5});  // stops at the first record
  EXPECT_EQ(call("FIELDGET", {"Dia"}).number(), 5.0);
  const Value none(platform::CodeBlock::native([](platform::CallArgs&) { return Value(false); }));
  // A search without a match leaves the cursor at the end, not on its former record.
  EXPECT_FALSE(call("LOCATE", {none}).logical());
  EXPECT_TRUE(call("EOF").logical());
  call("goTop");
  EXPECT_EQ((*call("RecordGet").array())[2].number(), 1.5);
}

TEST_F(ProgressiveSag, AnyCursorByNameGivesTheSameSags) {
  auto cursor = std::make_shared<Test_Cursor>();
  cursor->inner = test::memorySurfaceTable({"Dia", "Angle", "Depth"}, test::sagRows(sphere100));
  const Value job = test::jobWith(kLens);
  // 45 needs one grid angle and 47 needs two. Both sags use the same inner table, and C++ does not
  // fix which is evaluated first, so the lookup must not depend on where the cursor was left.
  for (double angle : {45.0, 47.0})
    EXPECT_NEAR(sag(none_, job, Value(cursor), angle, 20), sag(none_, job, cursor->inner, angle, 20), 1e-12);
}

TEST_F(ProgressiveSag, ThicknessTakesBothSagsAtTheCallersPoint) {
  // A block centre on the lens must not move the point the back sag is taken at.
  test::Labels labels = kLens;
  for (const auto& l : test::Labels{{"SBBCIN", "2"},
                                    {"SBBCUP", "3"},
                                    {"VQ_SURFACE1", "PR"},
                                    {"VQ_SURFACE2", "TO"},
                                    {"BACK", "-5"},
                                    {"LIND", "1.5"},
                                    {"CTHICK", "2"}})
    labels.push_back(l);
  const Value job = test::jobWith(labels);
  const Value table = test::memorySurfaceTable({"Dia", "Angle", "Depth"}, test::sagRows(sphere100));
  // The array behind p is handed to both functions, and its angle and distance are checked
  // afterwards, because a shift written back into it would move the point for the caller.
  const Value p = point(45, 20);
  Value sags = Value::newArray();
  // Front and back are the same 100 mm sphere: the centre thickness everywhere.
  EXPECT_NEAR(LTHICK(none_, "", "R", *p.array(), job, none_, *sags.array(), table), 2.0, 1e-9);
  EXPECT_NEAR((*sags.array())[0].number(), sphereSag(100, 20), 1e-9);
  EXPECT_NEAR(SAG_1(none_, "PR", "", *p.array(), 100, 0, job, table, "R", 0), sphereSag(100, 20), 1e-9);
  EXPECT_EQ((*p.array())[0].number(), 45);
  EXPECT_EQ((*p.array())[1].number(), 20);
}

TEST(ApproxProgressiveSag, SectorsBlendsAndFailureCodes) {
  const double sF = sphereSag(100, 20);
  // The addition bends the near part by 0.66 * 2 / (100 * (1.5 - 1)) = 0.0264 radians, and the
  // tangent of that over 2 * 20 mm adds about 1.056 to the front sag of 2.020.
  const double sN = sF + 40 * std::tan(0.66 * 2 / 50);
  const double d = sN - sF;
  const test::Labels lens{{"VQ_FRNT", "100"}, {"LIND", "1.5"}, {"ADD", "2.00"}};
  const auto with = [&lens](test::Labels extra) {
    test::Labels l = lens;
    for (auto& e : extra) l.push_back(e);
    return l;
  };
  struct Case {
    const char* what;
    test::Labels labels;
    const char* side;
    double angle, distance, percent, expected;
  };
  // From 0 to 300 degrees the near share grows from 1/8 to 7/8 of d, so 60 degrees cover 6/8 and a
  // straight blend through 0 spans 80 degrees. The angle -60 is the same direction as 300. On the
  // left lens 0 and 360 both lie in the distance sector. A percentage of 10 takes a tenth off the
  // whole sag, not off the addition alone. A 10 mm front sphere does not reach a distance of 20,
  // hence -1097.
  const Case cases[] = {
      {"distance sector", lens, "R", 100, 20, 0, sF},
      {"near sector", lens, "R", 280, 20, 0, sN},
      {"halfway between the sectors", lens, "R", 225, 20, 0, sF + d / 2},
      {"blend through 0, at 0", lens, "R", 0, 20, 0, sF + d / 8},
      {"blend through 0, at 300", lens, "R", 300, 20, 0, sN - d / 8},
      {"a turn less is the same direction", lens, "R", -60, 20, 0, sN - d / 8},
      {"left distance sector first", lens, "L", 0, 20, 0, sF},
      {"left near sector", lens, "L", 260, 20, 0, sN},
      {"left at 360", lens, "L", 360, 20, 0, sF},
      {"percentage", lens, "R", 280, 20, 10, sN * 0.9},
      {"MADD replaces ADD", with({{"MADD", "1.00"}}), "R", 280, 20, 0, sF + 40 * std::tan(0.66 * 1 / 50)},
      {"centre", lens, "R", 280, 0, 0, 0},
      {"no front radius", {{"VQ_FRNT", "0"}, {"LIND", "1.5"}}, "R", 0, 20, 0, -1095},
      {"beyond the front sphere", {{"VQ_FRNT", "10"}, {"LIND", "1.5"}}, "R", 0, 20, 0, -1097},
      {"negative addition", with({{"MADD", "-2"}}), "R", 0, 20, 0, -1098},
      {"index 1 bends no light", {{"VQ_FRNT", "100"}, {"LIND", "1"}, {"ADD", "2"}}, "R", 0, 20, 0, -1098},
      {"angle not a number", lens, "R", kNaN, 20, 0, -1099},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(GETAPPROXPROGSAG(*point(c.angle, c.distance).array(), test::jobWith(c.labels, c.labels),
                                 c.side, c.percent),
                c.expected, 1e-9)
        << c.what;
  // Through the front sag of the lens.
  const Value none;
  // The same near point with 10 percent as in the table above, so the front sag must pass both the
  // point and the percentage on unchanged.
  EXPECT_NEAR(
      SAG_1(none, "PS", "APPROX", *point(280, 20).array(), 100, 10, test::jobWith(lens), none, "R", 0),
      sN * 0.9, 1e-9);
}

}  // namespace
}  // namespace orv::optics
