// The Weco record: the contour correction against geometry, the program's
// own reading, and the way through the converter library (the project's
// stand-in) with the library present, absent or without its export.
#include <cmath>
#include <filesystem>

#include "TracerRecords.h"
#include "TracerTestSupport.h"
#include "platform/OutsideLibrary.h"
#include "shape/geometry/ShapeOperations.h"
#include "shape/tracer/WecoRecord.h"

namespace orv::shape::tracer::test {
namespace {

namespace fs = std::filesystem;
using geometry::PolarShape;
using platform::Array;

constexpr double kA = 25.0, kB = 15.0, kD = 55.0;

// The radius at polar angle theta of the curve running d outside the
// ellipse kA x kB.
double offsetEllipseRadius(double theta) {
  // Steps kD along the outward unit normal (kB cos t, kA sin t) / n. At t = 0, n is 15 and the
  // point is (25 + 55, 0); at a quarter turn, n is 25 and the point is (0, 15 + 55).
  auto point = [](double t) {
    const double n = std::hypot(kB * std::cos(t), kA * std::sin(t));
    return std::pair{kA * std::cos(t) + kD * kB * std::cos(t) / n,
                     kB * std::sin(t) + kD * kA * std::sin(t) / n};
  };
  // Signed difference between the point's polar angle and theta. The remainder folds whole turns
  // away: for theta = 270, atan2 gives -90 degrees and the difference of -360 becomes 0. Without
  // it the bisection would see false signs past 180 degrees.
  auto off = [&](double t) {
    const auto [x, y] = point(t);
    return std::remainder(std::atan2(y, x) - rad(theta), 2 * std::numbers::pi);
  };
  // The curve parameter is not the polar angle, but for these half axes the two stay within about
  // 0.25 rad of each other, so 0.6 on either side brackets the root. lo keeps a negative
  // difference and hi one that is not; 100 halvings use up the precision of a double.
  double lo = rad(theta) - 0.6, hi = rad(theta) + 0.6;
  for (int i = 0; i < 100; ++i) {
    const double mid = (lo + hi) / 2;
    (off(mid) < 0 ? lo : hi) = mid;
  }
  const auto [x, y] = point(lo);
  return std::hypot(x, y);
}

// What the tracer measures: the offset curve's radius less the offset.
double tracedEllipse(double angle) { return offsetEllipseRadius(angle) - kD; }
// 28 at 0 degrees and 22 at 180, so a mirrored copy can be told from the shape itself.
double egg(double angle) { return 25.0 + 3.0 * std::cos(rad(angle)); }

// The step is 360 / 128 degrees, which a double holds exactly; the last point lies at 357.1875.
PolarShape grid(double (*radiusAt)(double)) {
  PolarShape s;
  for (int k = 0; k < 128; ++k) s.push_back({k * 2.8125, radiusAt(k * 2.8125)});
  return s;
}

// Measured at the point's own angle, because the correction may move points off the grid angles.
double offEllipse(const geometry::PolarPoint& p) { return p.radius - ellipseRadius(kA, kB, p.angle); }

// A curve at a constant distance from a circle is a circle about the same centre, so taking the
// offset off the radius is already right and the correction must change nothing. With d = 0 there
// is nothing to correct either.
TEST(ConvertWeco, CircleComesBackUnchanged) {
  for (const auto& [radius, d] : {std::pair{25.0, 55.0}, std::pair{18.0, 55.0}, std::pair{30.0, 0.0}}) {
    SCOPED_TRACE(radius);
    PolarShape in;
    for (int k = 0; k < 128; ++k) in.push_back({k * 2.8125, radius});
    const PolarShape out = ConvertWeco(in, d);
    ASSERT_EQ(out.size(), 128u);
    for (size_t k = 0; k < out.size(); ++k) {
      EXPECT_NEAR(out[k].radius, radius, 1e-6);
      EXPECT_NEAR(out[k].angle, in[k].angle, 1e-4);
    }
  }
}

TEST(ConvertWeco, OffsetEllipseComesBackOnTheEllipse) {
  // Off the axes the plain subtraction is wrong. At t = 45 degrees the offset curve has radius
  // 73.83 at angle 51.49, which leaves 18.83 after the 55, while the ellipse there measures 17.30.
  // The correction has to remove that 1.5 mm, and the angles must still rise strictly afterwards.
  const PolarShape out = ConvertWeco(grid(tracedEllipse), kD);
  ASSERT_EQ(out.size(), 128u);
  const geometry::PolarPoint* top = &out[0];
  for (const auto& p : out) {
    EXPECT_NEAR(offEllipse(p), 0.0, 0.005) << p.angle;
    if (std::abs(p.angle - 90) < std::abs(top->angle - 90)) top = &p;
  }
  EXPECT_NEAR(top->radius, 15.0, 0.005);
  for (size_t k = 1; k < out.size(); ++k) EXPECT_LT(out[k - 1].angle, out[k].angle);
}

// Runs the decoder with a chosen converter library. The library loader is reached through a global
// function and outlives the test, so each test picks its folder first and the destructor puts the
// earlier one back; otherwise the choice would carry over into later tests.
class WecoDecoder : public TracerTest {
 protected:
  // The body runs before the members are destroyed, so the loader no longer points into empty_
  // when that goes.
  ~WecoDecoder() override {
    platform::libraryLoader().clearMappings();
    platform::libraryLoader().setFolder(savedFolder_);
  }
  void withoutConverter() { platform::libraryLoader().setFolder(empty_.path()); }
  // The folder and the file name are set separately: the mapping lets a file of another name
  // answer to kWecoConverterLibrary, the name that is asked for.
  void withLibrary(const fs::path& file) {
    platform::libraryLoader().setFolder(file.parent_path());
    platform::libraryLoader().mapLibrary(kWecoConverterLibrary, file.filename().string());
  }
  void withStandIn(int code = 0, bool writes = true) {
    withLibrary(ORV_WECO_STANDIN);
    // Held open, so what it is told stays with the library the decoder loads.
    standIn_ = platform::openLibrary(kWecoConverterLibrary);
    // The signature has to match the export exactly, since a lookup by name cannot check it; hence
    // the bool travels as a 32-bit integer.
    standIn_.function<void(std::int32_t, std::int32_t)>("StandInBehave")(code, writes ? 1 : 0);
  }
  // The stand-in's calls so far and the record bytes of its last call.
  std::pair<int, std::string> standInLastCall(std::int32_t* a = nullptr, std::int32_t* b = nullptr) {
    std::int32_t ia = 0, ib = 0;
    std::string input(925, '\x7F');
    const auto f = standIn_.function<std::int32_t(std::int32_t*, std::int32_t*, char*)>("StandInLastCall");
    const int calls = f(&ia, &ib, input.data());
    if (a) *a = ia;
    if (b) *b = ib;
    return {calls, input};
  }
  // Circumference, width and height are in tenths of a millimetre: 1260 is read back as 126.0.
  static WecoBlock block(double (*radiusAt)(double), char status = '0', int circ = 1260, int width = 500,
                         int height = 300) {
    return {status, wecoRadii(radiusAt), circ, width, height};
  }
  bool load(const WecoLayout& l) { return t.SetTracerString(hexOf(wecoBytes(l)), "WCONAT"); }

  VQ_TracerConvert t;

 private:
  orv::test::TempDir empty_;
  platform::OutsideLibrary standIn_;
  // Taken while the fixture is constructed, before a test body can change the folder.
  fs::path savedFolder_ = platform::libraryLoader().folder();
};

TEST_F(WecoDecoder, OwnWayReadsBothBlocksAndCorrectsThem) {
  withoutConverter();
  WecoLayout l{185, block(tracedEllipse), block(tracedEllipse, '0', 1250, 490, 290)};
  const std::string hex = hexOf(wecoBytes(l));
  ASSERT_TRUE(t.SetTracerString(hex, "WCONAT"));
  EXPECT_EQ(t.nValues, 128);
  EXPECT_EQ(t.GetTracerString().text(), hex);
  EXPECT_EQ(t.GetTracerTyp(), "WCONAT");
  for (const auto& side : {t.aTrcR, t.aTrcL}) {
    const PolarShape s = shapeOf(side);
    ASSERT_EQ(s.size(), 128u);
    for (const auto& p : s) EXPECT_NEAR(offEllipse(p), 0.0, 0.02) << p.angle;
  }
  // Pairs are right and left: width, height, circumference, then the 185 of the record's head as
  // 18.5 for both sides. The two last pairs stay zero on this way.
  const std::pair<double, double> expected[] = {{50.0, 49.0}, {30.0, 29.0}, {126.0, 125.0},
                                                {18.5, 18.5}, {0, 0},       {0, 0}};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(dataPair(t, i), expected[i]) << i;
  EXPECT_EQ(t2aLog(), "");
}

TEST_F(WecoDecoder, AnAbsentBlockIsTakenFromTheOtherSide) {
  withoutConverter();
  const WecoBlock traced = block(egg, '0', 1600, 560, 500);
  VQ_TracerConvert onlyFirst;
  ASSERT_TRUE(onlyFirst.SetTracerString(hexOf(wecoBytes({0, traced, {}})), "WCONAT"));
  ASSERT_TRUE(load({0, {}, traced}));
  // Read from the second block the shape is the same as from the first.
  for (const auto& [mine, other] :
       {std::pair{t.aTrcR, onlyFirst.aTrcR}, std::pair{t.aTrcL, onlyFirst.aTrcL}}) {
    const PolarShape a = shapeOf(mine), b = shapeOf(other);
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k].radius, b[k].radius, 1e-9);
  }
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(dataPair(t, i), (std::pair{i == 0 ? 56.0 : 50.0, i == 0 ? 56.0 : 50.0}));
  // The left side is the mirror image of the right.
  Array r, l;
  t.Convert("ARR", "0", 36, r, l);
  const PolarShape right = shapeOf(r), left = shapeOf(l);
  // Mirroring takes angle a to 180 - a, which in steps of 10 degrees is index 18 - k; the added 36
  // keeps it from going negative. So k = 0 meets 18, and k = 20 (200 degrees) meets 34 (340
  // degrees).
  for (size_t k = 0; k < 36; ++k) EXPECT_NEAR(left[(54 - k) % 36].radius, right[k].radius, 0.02) << k * 10;
  // Shows that the shape is lopsided; with a symmetrical one the mirror check would also pass for
  // a plain copy.
  EXPECT_GT(right[0].radius - right[18].radius, 5.0);
}

TEST_F(WecoDecoder, SpreadStatusCarriesTheOtherCircumference) {
  withoutConverter();
  struct Case {
    char st1, st2;
    double c1, c2;
  };
  // 4 and 5 in the first block take the second's value, 6 and 7 in the second take the first's.
  // The first block is settled before the second: with 4 and 7 the first becomes 140, and the
  // second then copies that 140, not the 150 of the record.
  for (const Case& c : {Case{'0', '0', 150, 140}, Case{'5', '0', 140, 140}, Case{'0', '6', 150, 150},
                        Case{'4', '7', 140, 140}, Case{'1', '3', 150, 140}}) {
    SCOPED_TRACE((std::string{c.st1, c.st2}));
    ASSERT_TRUE(load({0, block(egg, c.st1, 1500), block(egg, c.st2, 1400)}));
    EXPECT_EQ(dataPair(t, 2), (std::pair{c.c1, c.c2}));
  }
}

TEST_F(WecoDecoder, ShortRecordReadsMissingFieldsAsZero) {
  withoutConverter();
  WecoLayout l{170, block(egg, '0', 1600, 560, 500), block(egg)};
  l.length = 530;  // ends before the second block
  ASSERT_TRUE(load(l));
  EXPECT_EQ(t.nValues, 128);
  // The cut-off block's circumference stays zero, whereas its width is filled from the first
  // block.
  EXPECT_EQ(dataPair(t, 2), (std::pair{160.0, 0.0}));
  EXPECT_EQ(dataPair(t, 0), (std::pair{56.0, 56.0}));
  EXPECT_EQ(dataPair(t, 3), (std::pair{17.0, 17.0}));
}

// A record without a contour, or with radii no frame has, leaves the shape
// before as it was and says why.
TEST_F(WecoDecoder, RecordWithoutContourOrWithRadiiNoFrameHasIsRefused) {
  withoutConverter();
  const struct {
    const char* name;
    WecoLayout layout;
    const char* line;
  } cases[] = {
      {"no contour", {185, {}, {}}, ": WCO: ERROR: No contour in the tracer record"},
      {"a radius no frame has",
       {185, block([](double) { return 45.0; }), {}},
       ": WCO: ERROR: No frame shape (right side, radius "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A Nidek record gives 1000 points and a Weco record read the program's own way 128, so the
    // count shows whose shape is still there.
    ASSERT_TRUE(t.SetTracerString(nidekHex({}), "NDKNAT"));
    const size_t logged = t2aLog().size();
    EXPECT_FALSE(load(c.layout));
    EXPECT_EQ(t.nValues, 1000);
    EXPECT_EQ(shapeOf(t.aTrcR).size(), 1000u);
    // The line as far as the case gives it.
    const std::string line = t2aLine(c.line);
    // Only what this load added is compared. The end of the expected line is cut off because the
    // second case stops before the radius, where the logged line goes on.
    EXPECT_EQ(t2aLog().substr(logged, line.size() - 2), line.substr(0, line.size() - 2));
  }
}

TEST_F(WecoDecoder, ConverterRecordIsKeptAndReadAsNidek) {
  withStandIn();
  // The counter lives in the library and may already hold earlier calls, so only the increase is
  // checked.
  const auto before = standInLastCall().first;
  ASSERT_TRUE(load({0, block(egg), block(egg)}));  // start value of 25 mm: a 25 mm circle
  std::int32_t a = 0, b = 0;
  EXPECT_EQ(standInLastCall(&a, &b).first, before + 1);
  EXPECT_EQ(std::pair(a, b), std::pair(8, 7));
  EXPECT_EQ(t.nValues, 1000);
  EXPECT_EQ(t.GetTracerTyp(), "WCONAT");
  // The converter's 1152 bytes as two digits each; the text kept is the converted record, not the
  // Weco one that was loaded.
  EXPECT_EQ(t.GetTracerString().text().size(), 2304u);
  EXPECT_EQ(t.GetTracerString().text().substr(0, 4), "4601");
  EXPECT_EQ(t.getFrameTyp(), "F");
  // A start value of 2048 gives (4096 - 2048) * 5000 / 4096 = 2500 hundredths of a millimetre.
  EXPECT_NEAR(shapeOf(t.aTrcR)[0].radius, 25.0, 1e-9);
  EXPECT_EQ(dataPair(t, 2), (std::pair{150.0, 140.0}));
  EXPECT_EQ(dataPair(t, 4), (std::pair{5.0, 5.0}));
  EXPECT_EQ(t2aLog(), "");
}

TEST_F(WecoDecoder, ConverterCodesAreLoggedAndABlankBufferFallsBack) {
  struct Case {
    int code;
    bool writes;
    int points;
    const char* line;
  };
  // The buffer decides, not the code: a written record is used even with code 5, and an untouched
  // one leads to the program's own reading even with code 0. A code other than zero is logged in
  // either case.
  for (const Case& c :
       {Case{5, true, 1000, ": WCO: VQWCOCNV: ERROR:          5"},
        Case{-3, false, 128, ": WCO: VQWCOCNV: ERROR:         -3"}, Case{0, false, 128, nullptr}}) {
    SCOPED_TRACE(c.code);
    withStandIn(c.code, c.writes);
    const std::string before = t2aLog();
    ASSERT_TRUE(load({0, block(egg), block(egg)}));
    EXPECT_EQ(t.nValues, c.points);
    EXPECT_EQ(t2aLog(), before + (c.line ? t2aLine(c.line) : ""));
  }
}

TEST_F(WecoDecoder, ConverterCircumferencesFollowTheBlockStatus) {
  withStandIn();
  struct Case {
    char st1, st2;
    double c1, c2;
  };
  for (const Case& c : {Case{'0', '6', 150, 150}, Case{'1', '6', 140, 140}, Case{'5', '1', 140, 140},
                        Case{'5', '0', 150, 150}, Case{'0', '0', 150, 140}}) {
    SCOPED_TRACE((std::string{c.st1, c.st2}));
    ASSERT_TRUE(load({0, block(egg, c.st1), block(egg, c.st2)}));
    EXPECT_EQ(dataPair(t, 2), (std::pair{c.c1, c.c2}));
  }
}

TEST_F(WecoDecoder, ShortRecordReachesTheConverterPaddedWithZeros) {
  withStandIn();
  WecoLayout l{0, block(egg), {}};
  l.length = 600;
  ASSERT_TRUE(load(l));
  const std::string seen = standInLastCall().second;
  EXPECT_EQ(seen.substr(0, 600), wecoBytes(l));
  // 600 + 325 = 925: the converter reads a whole record whatever the length loaded, so the rest
  // must be there and be zero.
  EXPECT_EQ(seen.substr(600), std::string(325, '\0'));
}

TEST_F(WecoDecoder, ConvertedRecordReloadsWithoutTheConverter) {
  withStandIn();
  ASSERT_TRUE(load({0, block(egg), block(egg)}));
  const std::string converted = t.GetTracerString().text();
  const PolarShape shape = shapeOf(t.aTrcR);
  const int calls = standInLastCall().first;

  VQ_TracerConvert again;
  ASSERT_TRUE(again.SetTracerString(converted, "WCONAT"));
  EXPECT_EQ(standInLastCall().first, calls);  // not converted a second time

  withoutConverter();
  VQ_TracerConvert elsewhere;
  ASSERT_TRUE(elsewhere.SetTracerString(converted, "WCONAT"));
  // Both objects must recognise the converted text under the Weco type by its content, one with
  // the converter at hand and one without.
  for (const VQ_TracerConvert* c : {&again, &elsewhere}) {
    EXPECT_EQ(c->nValues, 1000);
    EXPECT_EQ(c->GetTracerString().text(), converted);
    EXPECT_EQ(c->GetTracerTyp(), "WCONAT");
    EXPECT_EQ(shapeOf(c->aTrcR), shape);
  }
}

TEST_F(WecoDecoder, LibraryWithoutTheExportFallsBackWithALogLine) {
  // This library opens but lacks the function, which is logged by name; a library that is not
  // there at all leaves the log empty.
  withLibrary(ORV_CIPHER_LIBRARY);
  ASSERT_TRUE(load({0, block(egg), block(egg)}));
  EXPECT_EQ(t.nValues, 128);
  EXPECT_NE(t2aLog().find("ConvertTracerData"), std::string::npos) << t2aLog();
}

}  // namespace
}  // namespace orv::shape::tracer::test
