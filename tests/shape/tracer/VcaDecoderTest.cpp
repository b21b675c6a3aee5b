// VCA shape records written by hand from the record layout: label line
// "TRCFMT=format;points;angle mode;side;frame type", then "R=" (and "A=")
// lines; byte formats hold raw bytes inside their line.
#include <initializer_list>

#include "TracerRecords.h"
#include "TracerTestSupport.h"

namespace orv::shape::tracer::test {
namespace {

// Feeds hand-written VCA records to SetTracerString and checks the radii, angles and shape values
// that come out, or the log line and the unchanged shape when a record is refused. bytes() and
// repeated() build the data, load() passes the record on as hexadecimal, and radii() and
// dataPair() read the result from the fixture's converter. That converter lives through a whole
// test, so a later load starts from the state the one before it left; the checks for a kept shape
// depend on this.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

std::string repeated(const std::string& value, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? ";" : "") + value;
  return s;
}

class VcaDecoder : public TracerTest {
 protected:
  bool load(const std::string& record) { return t.SetTracerString(hexOf(record), "OMAVCA"); }
  std::vector<double> radii(const platform::ArrayPtr& side) const {
    std::vector<double> r;
    for (const auto& p : shapeOf(side)) r.push_back(p.radius);
    return r;
  }
  VQ_TracerConvert t;
};

// The sizes are compared first because a failed ASSERT leaves this function, which keeps the loop
// from indexing past got. The calling test still goes on to its next line.
void expectNear(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "point " << i + 1;
}

TEST_F(VcaDecoder, RadiusFormats) {
  struct Row {
    const char* name;
    std::string record;
    std::vector<double> radii;
  };
  // In format 3, C4 09 is 09C4 hex or 2500; 05 adds 5, FB is -5, and 80 announces the word 0A10
  // hex, 2576. In format 4 the word 8000 hex switches to byte steps, where 05 gives 2505; byte 80
  // switches to nibbles, which change the step itself: 2 makes it 7 (2512) and 1 makes it 8
  // (2520). Format 5 subtracts its differences: 25000 - 3 is 24997, and 24997 + 2 is 24999.
  const Row rows[] = {
      {"text over continuation lines, no ';' doubled",
       "TRCFMT=1;4;E;R;F\r\nR=2500;2510;\r\nR=2520;\r\nR=2530\r\n",
       {25.00, 25.10, 25.20, 25.30}},
      {"two bytes, low first", "TRCFMT=2;1;E;R;F\r\nR=" + bytes({0xC4, 0x09}) + "\r\n", {25.00}},
      {"ESC: a line end byte sent as 141",
       "TRCFMT=2;2;E;R;F\r\nR=" + bytes({27, 141, 0, 27, 27, 141, 0}) + "\r\n",
       {0.13, 0.13}},
      {"signed steps and an absolute word after 128",
       "TRCFMT=3;4;E;R;F\r\nR=" + bytes({0xC4, 0x09, 0x05, 0xFB, 0x80, 0x10, 0x0A}) + "\r\n",
       {25.00, 25.05, 25.00, 25.76}},
      {"packed: word, byte mode, nibble mode",
       "TRCFMT=4;4;E;R;F\r\nR=" + bytes({0xC4, 0x09, 0x00, 0x80, 0x05, 0x80, 0x21}) + "\r\n",
       {25.00, 25.05, 25.12, 25.20}},
      {"packed: nibble 8 returns to bytes, tokens across byte edges",
       "TRCFMT=4;2;E;R;F\r\nR=" + bytes({0xC4, 0x09, 0x00, 0x80, 0x80, 0x80, 0x50}) + "\r\n",
       {25.00, 25.05}},
      {"packed: past the end a word reads 0",
       "TRCFMT=4;2;E;R;F\r\nR=" + bytes({0xC4, 0x09}) + "\r\n",
       {25.00, 0.0}},
      {"thousandths, small values are differences",
       "TRCFMT=5;3;E;R;F\r\nR=25000;3;-2\r\n",
       {25.000, 24.997, 24.999}},
      {"the largest radius a format holds", "TRCFMT=1;2;E;R;F\r\nR=65535; 0 \r\n", {655.35, 0.0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(load(row.record)) << t2aLog();
    EXPECT_EQ(t.nValues, static_cast<int>(row.radii.size()));
    expectNear(radii(t.aTrcR), row.radii);
  }
  EXPECT_EQ(t2aLog(), "");
}

// Every refusal: false, one line, and the shapes of the last load kept.
TEST_F(VcaDecoder, RefusedRecordsLogOneLineAndKeepTheShape) {
  ASSERT_TRUE(load("TRCFMT=2;1;E;R;F\r\nR=" + bytes({0xC4, 0x09}) + "\r\n"));
  // Holding the pointer keeps the array alive, so a new array cannot come to lie at the same
  // address and pass the comparison below by chance.
  const platform::ArrayPtr kept = t.aTrcR;
  struct Row {
    std::string record;
    const char* line;
  };
  // Format 3 data that end too early are reported as too many ESC chars, whether a step, half a
  // word or the byte after an ESC is lacking; the text formats name both counts instead. 999999999
  // is still read as a number and refused for its size, while the ten digits of 1234567890 are
  // refused as no whole number. 65536 is the first value past two bytes, so 655.35 mm loads and
  // 655.36 mm does not.
  const Row rows[] = {
      {"TRCFMT=1;4;E;R;F\r\nR=1;2;3\r\n", ": Radii corrupt: No of points: 3 | No of points specified: 4"},
      {"TRCFMT=5;2;E;R;F\r\nR=1;2;3\r\n", ": Radii corrupt: No of points: 3 | No of points specified: 2"},
      {"TRCFMT=3;4;E;R;F\r\nR=" + bytes({0xC4, 0x09, 0x05}) + "\r\n", ": Radii corrupt: Too many ESC chars"},
      {"TRCFMT=3;2;E;R;F\r\nR=" + bytes({0xC4, 0x09, 0x80, 0x10}) + "\r\n",
       ": Radii corrupt: Too many ESC chars"},
      {"TRCFMT=3;2;E;R;F\r\nR=" + bytes({0xC4, 0x09, 27}) + "\r\n", ": Radii corrupt: Too many ESC chars"},
      {"TRCFMT=7;2;E;R;F\r\nR=1;2\r\n", ": Unknown format: 7"},
      {"TRCFMT=X;2;E;R;F\r\nR=1;2\r\n", ": Unknown format: 0"},
      {"TRCFMT=\r\nDBL=18\r\n", ": Unknown format: 0"},
      {"TRCFMT=1;2;U;R;F\r\nR=2500;2500\r\n", ": Angles corrupt"},
      {"TRCFMT=1;2;E;R;F\r\nDBL=18\r\n", ": Radii corrupt: No radius line"},
      {"TRCFMT=2;20000;E;R;F\r\nR=\r\n", ": VCA: ERROR: Too many points: 20000"},
      {"TRCFMT=2;999999999999;E;R;F\r\nR=\r\n", ": VCA: ERROR: Too many points: 999999999999"},
      // Trace values are whole numbers: a decimal point would make 25 mm 0.25 mm.
      {"TRCFMT=1;2;E;R;F\r\nR=25.00;25.00\r\n", ": Trace data corrupt: value 1 \"25.00\" is no whole number"},
      {"TRCFMT=1;2;E;R;F\r\nR=2500;2,5\r\n", ": Trace data corrupt: value 2 \"2,5\" is no whole number"},
      {"TRCFMT=1;2;E;R;F\r\nR=2500;1e9\r\n", ": Trace data corrupt: value 2 \"1e9\" is no whole number"},
      {"TRCFMT=1;2;E;R;F\r\nR=2500;1234567890\r\n",
       ": Trace data corrupt: value 2 \"1234567890\" is no whole number"},
      {"TRCFMT=5;2;E;R;F\r\nR=25000;3.5\r\n", ": Trace data corrupt: value 2 \"3.5\" is no whole number"},
      {"TRCFMT=1;2;U;R;F\r\nR=2500;2500\r\nA=0;180.5\r\n",
       ": Trace data corrupt: value 2 \"180.5\" is no whole number"},
      // Radii beyond what any trace format holds, or below 0.
      {"TRCFMT=1;2;E;R;F\r\nR=2500;65536\r\n", ": Radii corrupt: radius 2 is 655.360 mm"},
      {"TRCFMT=1;2;E;R;F\r\nR=2500;999999999\r\n", ": Radii corrupt: radius 2 is 9999999.990 mm"},
      {"TRCFMT=1;2;E;R;F\r\nR=-100;2500\r\n", ": Radii corrupt: radius 1 is -1.000 mm"},
      {"TRCFMT=5;2;E;R;F\r\nR=999999999;2000\r\n", ": Radii corrupt: radius 1 is 999999.999 mm"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    // Cutting the log at its earlier length leaves what this row added, so a second line would
    // fail the comparison.
    const size_t logged = t2aLog().size();
    EXPECT_FALSE(load(row.record));
    EXPECT_EQ(t2aLog().substr(logged), t2aLine(row.line));
    EXPECT_EQ(t.aTrcR, kept);
  }
  EXPECT_FALSE(t.SetTracerString("TRCFMT=1", "OMAVCA"));
  EXPECT_EQ(t.aTrcR, kept);
}

TEST_F(VcaDecoder, OneSidedRecordIsMirroredAndLendsItsValues) {
  // A value lacking on one side is filled from the other, in either direction: the empty left CIRC
  // becomes 140, FCRV 5;0 becomes 5 and 5, and ZTILT 0;3 becomes 3 and 3.
  const std::string record =
      "DBL=18.50\r\nCIRC=140.00;\r\nHBOX=80.00;80.00\r\nFCRV=5;0\r\nZTILT=0;3\r\n"
      "TRCFMT=1;400;E;R;F\r\nR=" +
      repeated("2500", 400) + "\r\n";
  ASSERT_TRUE(load(record)) << t2aLog();
  EXPECT_EQ(t.nValues, 400);
  EXPECT_EQ(t.getFrameTyp(), "F");
  const geometry::PolarShape r = shapeOf(t.aTrcR), l = shapeOf(t.aTrcL);
  ASSERT_EQ(r.size(), 400u);
  ASSERT_EQ(l.size(), 400u);
  EXPECT_DOUBLE_EQ(r[1].angle, 0.9);
  EXPECT_DOUBLE_EQ(l[0].radius, 25.0);
  EXPECT_EQ(dataPair(t, kCircumference), std::make_pair(140.0, 140.0));
  EXPECT_EQ(dataPair(t, kDbl), std::make_pair(18.5, 18.5));
  EXPECT_NEAR(dataPair(t, kBoxWidth).first, 50.0, 1e-6);  // 80 is never taken from the record
  EXPECT_NEAR(dataPair(t, kBoxHeight).second, 50.0, 1e-6);
  EXPECT_EQ(dataPair(t, kFrameCurve), std::make_pair(5.0, 5.0));
  EXPECT_EQ(dataPair(t, kFrameTilt), std::make_pair(3.0, 3.0));

  // Side "L": the right side is the mirror image and takes the left texts.
  const std::string left = "CIRC=;150.00\r\nTRCFMT=1;4;E;L;P\r\nR=2000;2100;2200;2300\r\n";
  ASSERT_TRUE(load(left));
  expectNear(radii(t.aTrcL), {20.0, 21.0, 22.0, 23.0});
  // Mirroring takes angle a to 180 - a: the right point at 0 is the left one at 180 (22), those at
  // 90 and 270 stay in place (21 and 23), and 180 takes the value from 0 (20).
  expectNear(radii(t.aTrcR), {22.0, 21.0, 20.0, 23.0});
  EXPECT_EQ(dataPair(t, kCircumference), std::make_pair(150.0, 150.0));
  EXPECT_EQ(t.getFrameTyp(), "P");
}

TEST_F(VcaDecoder, TwoShapeRecordsEndWithOneCount) {
  struct Row {
    const char* name;
    std::string record;
    int nValues;
    double leftRadius;
  };
  const std::string angles4 = "A=0;9000;18000;27000\r\n";
  // With different counts the larger one wins: 400 over 360, 4 over 3. With equal counts an angle
  // list on at least one side gives 1000 points, while equal steps on both sides keep the count,
  // as in the format 5 row. There the second value 0 is a difference, so that radius stays at
  // 25.000 or 20.000.
  const Row rows[] = {
      {"equal steps, 400 and 360 points, LF line ends",
       "HBOX=45.20;45.30\nTRCFMT=1;400;E;R;F\nR=" + repeated("2500", 400) +
           "\nTRCFMT=1;360;E;L;F\nR=" + repeated("2000", 360) + "\n",
       400, 20.0},
      {"angle lists of equal counts give 1000 points",
       "HBOX=45.20;45.30\r\nTRCFMT=1;4;U;R;F\r\nR=2500;2500;2500;2500\r\n" + angles4 +
           "TRCFMT=1;4;U;L;F\r\nR=2000;2000;2000;2000\r\n" + angles4,
       1000, 20.0},
      {"angle lists of 4 and 3 points: back to 4",
       "HBOX=45.20;45.30\r\nTRCFMT=1;4;U;R;F\r\nR=2500;2500;2500;2500\r\n" + angles4 +
           "TRCFMT=1;3;U;L;F\r\nR=2000;2000;2000\r\nA=0;12000;24000\r\n",
       4, 20.0},
      {"an angle list beside equal steps: both to the larger count",
       "HBOX=45.20;45.30\r\nTRCFMT=1;4;E;R;F\r\nR=2500;2500;2500;2500\r\nTRCFMT=1;4;U;L;F\r\nR=2000;2000;"
       "2000;"
       "2000\r\n" +
           angles4,
       1000, 20.0},
      {"format 5 takes the record after the first one's lines",
       "HBOX=45.20;45.30\r\nTRCFMT=5;2;E;R;F\r\nR=25000;0\r\nTRCFMT=5;2;E;L;F\r\nR=20000;0\r\n", 2, 20.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(load(row.record)) << t2aLog();
    EXPECT_EQ(t.nValues, row.nValues);
    const geometry::PolarShape r = shapeOf(t.aTrcR), l = shapeOf(t.aTrcL);
    ASSERT_EQ(r.size(), static_cast<size_t>(row.nValues));
    ASSERT_EQ(l.size(), static_cast<size_t>(row.nValues));
    // For the even counts used here, index nValues / 2 is the point at 180 degrees.
    EXPECT_NEAR(r[row.nValues / 2].radius, 25.0, 1e-6);
    EXPECT_NEAR(l[row.nValues / 2].radius, row.leftRadius, 1e-6);
    // With both sides recorded the box texts are taken over; the circles themselves would measure
    // 50 and 40.
    EXPECT_EQ(dataPair(t, kBoxWidth), std::make_pair(45.2, 45.3));
  }
}

TEST_F(VcaDecoder, AngleListsAreSortedAndResampled) {
  // Angles in format 2 bytes, one of them 360 or more; resampling gives
  // 1000 points of the circle the radii describe.
  const std::string record =
      "TRCFMT=2;4;U;B;F\r\nR=" + bytes({0xC4, 0x09, 0xC4, 0x09, 0xC4, 0x09, 0xC4, 0x09}) +
      "\r\nA=" + bytes({0x28, 0x23, 0x50, 0x46, 0x78, 0x69, 0xA0, 0x8C}) + "\r\n";
  ASSERT_TRUE(load(record)) << t2aLog();
  // The angle words are 9000, 18000, 27000 and 36000 hundredths of a degree, so the last point of
  // the record is the one at 0 after sorting.
  const geometry::PolarShape r = shapeOf(t.aTrcR);
  ASSERT_EQ(r.size(), 1000u);
  EXPECT_NEAR(r[250].angle, 90.0, 1e-9);
  for (const auto& p : r) ASSERT_NEAR(p.radius, 25.0, 1e-6);

  // Format 5: a centred shape's angle 0 turns by 90 and is mirrored to 270.
  ASSERT_TRUE(load("TRCFMT=5;4;U;R;F\r\nR=25000;0;0;0\r\nA=0;15708;31416;47124\r\n")) << t2aLog();
  // The three zeros are differences, so all four radii are 25.000 mm; the angle list brings the
  // count to 1000.
  EXPECT_EQ(shapeOf(t.aTrcR).size(), 1000u);
}

TEST_F(VcaDecoder, GeometryBlockAndNoShape) {
  const std::string geo = "JOB=1\r\n_GEODX=3\r\n1 10 0\r\n2  0  10 \r\n3 -10 0\r\nDBL=17\r\n4 99 99\r\n";
  ASSERT_TRUE(load(geo)) << t2aLog();
  EXPECT_EQ(t.nValues, 3);
  const geometry::PolarShape r = shapeOf(t.aTrcR);
  ASSERT_EQ(r.size(), 3u);
  const double angles[] = {0, 90, 180};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(r[i].angle, angles[i], 1e-9);
    EXPECT_NEAR(r[i].radius, 10.0, 1e-9);
  }
  EXPECT_EQ(shapeOf(t.aTrcL).size(), 3u);

  // No label and no geometry: the 500-point no-shape result, stored, false.
  EXPECT_FALSE(load("DBL=17\r\n"));
  EXPECT_EQ(t.nValues, 500);
  ASSERT_EQ(shapeOf(t.aTrcL).size(), 500u);
  EXPECT_EQ(radii(t.aTrcR), std::vector<double>(500, 0.0));
  EXPECT_EQ(dataPair(t, kDbl), std::make_pair(17.0, 17.0));
  EXPECT_EQ(t2aLog(), "");
}

}  // namespace
}  // namespace orv::shape::tracer::test
