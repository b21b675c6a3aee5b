// The frame both ways: orders with a shape, drill holes and edging written
// and read back; the tracer conversions of the export decoded again by the
// import; bad frame input read without harm.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "ImportFixture.h"
#include "formats/vca/VcaFunctions.h"
#include "order/Order_Side.h"
#include "platform/ProgramLauncher.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/WrittenNumbers.h"

using namespace orv;

namespace {

// Overwrites one scratch file in the working directory and lets xmllint parse it. This tests
// well-formedness only, since no schema or DTD check is asked for. A tool that cannot be started,
// or does not finish, gives false just as a broken document does, so a failure here may also mean
// that xmllint is not installed.
bool lintClean(const std::string& document) {
  // The stream is a temporary that dies at the end of the statement, which flushes and closes the
  // file before xmllint opens it.
  std::ofstream("frame-lint.xml", std::ios::binary) << document;
  platform::LaunchOptions options;
  options.wait = true;
  const platform::LaunchResult lint =
      platform::SystemLauncher().run("xmllint", {"--noout", "--nonet", "frame-lint.xml"}, options);
  return lint.status == platform::LaunchStatus::Finished && lint.exitCode == 0;
}

// An egg-like shape of eight radii (tableau text, hundredths of a mm).
constexpr const char* kShape = "F cTracerTyp=TBLNAT\nF cTracerHex=25002200200022002600230021002300\n";

// Makes one drill line per hole, with x moving outwards in quarter steps and y alternating. For
// holes("L", 11, -1), hole 1 lies at -10.25;2.5 and hole 2 at -10.5;-3.75. Hole 3 alone gets a
// second point that differs from its first, 4.5 against 2.5 in y, so one slot is tested among
// round holes. Quarters and halves survive the six decimals of to_string unchanged, so the numbers
// can be compared exactly afterwards.
std::string holes(const char* side, int count, double sign) {
  std::string out;
  for (int i = 1; i <= count; ++i) {
    const double x = sign * (10 + i * 0.25), y = i % 2 ? 2.5 : -3.75;
    out += std::string("drill ") + side + " " + std::to_string(x) + ";" + std::to_string(y) + ";" +
           std::to_string(x) + ";" + std::to_string(i == 3 ? y + 2 : y) + ";1.5;2;1.8\n";
  }
  return out;
}

class Frame : public test::ImportFixture {
 protected:
  // The VCA record of the tracer conversion is made by name.
  static void SetUpTestSuite() { formats::vca::registerVcaFunctions(platform::functions()); }

  // Compares the written order with the imported one as trimmed text, so padding alone does not
  // count as a difference. A misspelt name throws in fieldOf instead of matching as two empty
  // texts.
  void same(const std::vector<std::string>& names) {
    for (const std::string& name : names)
      EXPECT_EQ(platform::allTrim(fieldOf(*imported_, name)), platform::allTrim(fieldOf(*order_, name)))
          << name;
  }
  // The shape each order holds, resampled to 36 points.
  static platform::Array resampled(const order::Order_Header& o, bool right) {
    // A new converter for each call keeps one order's shape out of the other's. The shape has to
    // be set before Convert, which fills both sides at once; the caller gets the one asked for.
    shape::tracer::VQ_TracerConvert c;
    c.SetTracerString(platform::Value(o.oForm->cTracerHex), o.oForm->cTracerTyp);
    platform::Array r, l;
    c.Convert("ARR", "0", 36, r, l);
    return right ? r : l;
  }
  // Stored hex texts may differ after a trip through points, so the shapes are compared by value:
  // both orders are resampled to 36 points and the second element of each point may differ by 0.15
  // at most.
  void sameShape() {
    for (bool right : {true, false}) {
      const platform::Array a = resampled(*order_, right), b = resampled(*imported_, right);
      // The size checks must stay ahead of the loop, which indexes both arrays with one counter. A
      // failed ASSERT leaves only this helper; the test that called it goes on.
      ASSERT_EQ(a.size(), 36u);
      ASSERT_EQ(b.size(), 36u);
      for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR((*a[i].array())[1].number(), (*b[i].array())[1].number(), 0.15)
            << (right ? "right" : "left") << " point " << i;
    }
  }
  // The base order: both lenses, a frame and its edging, but no tracer data or holes, which the
  // tests append. nCorr differs between the sides, 0.5 right and 0.25 left, so that an exchange of
  // the two lenses is noticed.
  static constexpr const char* kOrder =
      "O cOrdNumb=F9\nO cCustNumb=12\nO cRecType=E\nO cFrameNo=FN1\nO cShapeId=SH1\nO cReplace=R1\n"
      "F lForm=T\nF cFTyp=2\nF cETyp=5\nF nDbl=18.5\nF lPolish=T\n"
      "FR aBox=50;40\nFL aBox=50;40\nFR nCorr=0.5\nFL nCorr=0.25\nFR nFCrv=4.25\nFR nFTilt=5\n"
      "FR cBevP=1\nFR nBevM=1.5\nFR nGDepth=0.5\nFR nGWidth=0.7\nFR nFPinB=0.3\nFR nPinB=0.3\n"
      "R lOrder=T\nR nDM1=65\ncode R SV15 01 EX15\nL lOrder=T\nL nDM1=65\ncode L SV15 01 EX15\n"
      "IR nDesignType=99\nIL nDesignType=99\n";
  // Only the members named here are compared, so a line added to kOrder is not tested until its
  // field is listed as well. The drill holes belong in this list because the internal exchange
  // keeps them all; the test for other receivers compares a shorter list.
  const std::vector<std::string> kFields = {
      "O.cRecType", "O.cFrameNo", "O.cShapeId",    "O.cReplace",   "F.lForm",    "F.cETyp",
      "F.nDbl",     "F.lPolish",  "FR.aBox",       "FL.aBox",      "FR.nCorr",   "FL.nCorr",
      "FR.nFCrv",   "FR.nFTilt",  "FR.cBevP",      "FR.nBevM",     "FR.nGDepth", "FR.nGWidth",
      "FR.nFPinB",  "FR.nPinB",   "FR.aDrillhole", "FL.aDrillhole"};
};

// The program's own exchange: the tracer data go as they are, all holes of
// both lenses (more than ten each) come back exactly, polar holes too.
TEST_F(Frame, InternalOrderComesBackWhole) {
  // The same order goes through once per drill format, P being the polar one. Both must give back
  // the same Cartesian holes.
  for (const char* drill : {"C", "P"}) {
    SCOPED_TRACE(drill);
    reset();
    const std::string written =
        run(std::string("document section=X read=F\nini IFACE X XMLFORMAT=INTERNAL\n") +
            "ini IFACE X XMLZTILT=YES\nini IFACE X XMLDRILLFORMAT=" + drill + "\n" + kOrder + kShape +
            holes("R", 12, 1) + holes("L", 11, -1));
    ASSERT_TRUE(lintClean(written)) << written;
    import(written);
    same(kFields);
    // This comparison is not trimmed, unlike the one in same(): the hex text has to come back
    // character for character.
    EXPECT_EQ(field("F.cTracerHex"), order_->oForm->cTracerHex);
    EXPECT_EQ(field("F.cTracerTyp"), "TBLNAT");
    // Looks at the order that was written, not the imported one. Without it, two empty hole lists
    // would also pass the comparison above. Eleven is one more than a receiver's document takes,
    // which shows that the limit does not hold for INTERNAL.
    EXPECT_EQ(order_->oForm->oSideL->aDrillhole->size(), 11u);
  }
}

// Explicit points in each version come back within the resampling of 36
// points; a receiver's document takes ten holes per lens.
TEST_F(Frame, ExplicitPointsInEachVersion) {
  // No XMLFORMAT is set here, so the tableau shape is written as explicit points and not as tracer
  // data. The import then has to build a new tableau shape from those points.
  for (const char* version : {"1.2.3", "1.2.4", "1.3.0", "1.5.0", "1.5.1"}) {
    SCOPED_TRACE(version);
    reset();
    const std::string written =
        run(std::string("document section=X read=F\nini IFACE X XMLVERSION=") + version + "\n" + kOrder +
            kShape + holes("R", 12, 1) + holes("L", 11, -1));
    ASSERT_TRUE(lintClean(written)) << written;
    import(written);
    EXPECT_EQ(field("F.lForm"), "T");
    EXPECT_EQ(field("F.cTracerTyp"), "TBLNAT");
    sameShape();
    // Twelve right holes and eleven left ones are both cut to ten, so the hole lists cannot be
    // compared field by field as in the internal exchange.
    EXPECT_EQ(imported_->oForm->oSideR->aDrillhole->size(), 10u);
    EXPECT_EQ(imported_->oForm->oSideL->aDrillhole->size(), 10u);
    same({"O.cRecType", "FR.cBevP", "FR.nBevM", "F.lPolish", "FR.aBox"});
  }
}

// Each tracer conversion of the export is a shape the import decodes again.
TEST_F(Frame, TracerConversionsDecodeAgain) {
  // An empty type means that the stored tracer type is not checked for that row. The lines of a
  // row come after kShape in the order text, so a row that sets cTracerTyp and cTracerHex replaces
  // the tableau shape.
  const struct {
    const char* what;
    const char* lines;
    const char* type;
  } rows[] = {
      {"Nidek block from FRAL radii",
       "ini IFACE X XMLTRACERCONV=NDKNAT\nF cTracerTyp=FRAL\nF cTracerHex=250,220,200,220,260,230,210,230,\n",
       "NDKNAT"},
      {"MO1 record for KEMBRA", "ini IFACE X XMLFORMAT=KEMBRA\n", ""},
      {"VCA record of both sides",
       "ini IFACE X XMLTRACERCONV=VCA\nF cTracerTyp=FRAL\nF cTracerHex=250,220,200,220,260,230,210,230,\n",
       ""},
      {"passed through", "", "TBLNAT"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    reset();
    // A tableau shape goes as points outside INTERNAL: the rows store
    // shapes of other types.
    std::string order = std::string("document section=X read=F\n") + kOrder + kShape + row.lines;
    // The extra set-up is chosen by the wording of the row: "MO1" anywhere in the text, or exactly
    // "passed through". Renaming a row therefore drops its set-up without any compile error.
    if (std::string(row.what).find("MO1") != std::string::npos) {
      // The MO1 record is made from the stored shape; write a tableau shape
      // under the VOZ code by converting it first.
      shape::tracer::VQ_TracerConvert c;
      // These are the same eight radii as in kShape, so the MO1 record describes the shape that
      // the other tests use.
      c.SetTracerString(platform::Value(std::string("25002200200022002600230021002300")), "TBLNAT");
      order += "ini IFACE X XMLTRACERCONV=\n";
      const std::string mo1 = c.CreateMO1();
      // Stops the test before an empty record could be stored as the shape, where later failures
      // would point at the import instead of the converter.
      ASSERT_FALSE(mo1.empty());
      order += "F cTracerTyp=QAMNAT\nF cTracerHex=" + mo1 + "\n";
    } else if (std::string(row.what) == "passed through") {
      // Only INTERNAL hands a tableau shape on as tracer data; without this setting the row would
      // be written as points and would not test the pass-through.
      order += "ini IFACE X XMLFORMAT=INTERNAL\n";
    }
    const std::string written = run(order);
    ASSERT_TRUE(lintClean(written)) << written;
    import(written);
    EXPECT_EQ(field("F.lForm"), "T");
    if (*row.type) {
      EXPECT_EQ(field("F.cTracerTyp"), row.type);
    }
    // Shows that the imported data can be decoded, not that the radii are unchanged: the converter
    // must accept the text under the stored type and then produce a non-empty result.
    shape::tracer::VQ_TracerConvert back;
    EXPECT_TRUE(
        back.SetTracerString(platform::Value(imported_->oForm->cTracerHex), imported_->oForm->cTracerTyp))
        << imported_->oForm->cTracerTyp << " " << imported_->oForm->cTracerHex.substr(0, 40);
    platform::Array r, l;
    EXPECT_FALSE(back.Convert("ARR", "0", 36, r, l).empty());
  }
}

// Expectations for one exported document. The fixture holds the order and settings lines that
// follow the document line.
struct Lines {
  const char* what;
  std::string fixture;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

// A present entry must run up to the line break, so trailing blanks count, as in "</frame> ". Its
// start is not tied to the start of a line. An absent entry is searched for anywhere, so a
// fragment such as "<frame" also rules out longer tags that begin with it.
void check(const std::string& text, const Lines& r) {
  for (const std::string& line : r.present)
    EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << r.what << ": missing " << line << "\n" << text;
  for (const std::string& line : r.absent)
    EXPECT_EQ(text.find(line), std::string::npos) << r.what << ": unexpected " << line << "\n" << text;
}

// The eight values of kShape without their last digit, 250 for 2500. As the type is not tableau,
// the export writes tracer data for it by default and not points.
constexpr const char* kFral = "F cTracerTyp=FRAL\nF cTracerHex=250,220,200,220,260,230,210,230,\n";
// One lens each, so that a test can order right, left or both and show which side a block depends
// on.
constexpr const char* kRight = "R lOrder=T\nR nDM1=65\ncode R SV15 01 EX15\nIR nDesignType=99\n";
constexpr const char* kLeft = "L lOrder=T\nL nDM1=65\ncode L SV15 01 EX15\nIL nDesignType=99\n";
// The indent of the frame element. Each level below it adds three blanks, so the children of frame
// stand at fifteen.
const std::string kPad(12, ' ');

// Choices of the export shown by the lines they write or leave out.
TEST_F(Frame, ExportChoices) {
  const std::string shape = std::string("F lForm=T\n") + kFral;
  // Some rows depend on exact numbers or combinations. The Nidek row expects the four characters
  // 0A0B followed by 2300 zeros, 2304 in all, with the closing tag right behind them. The VARNOLT
  // row orders only the left lens and still expects the right block alone. With the shape switched
  // off, the frame curve is still written, but the box and the holes are not. The last row sets
  // cRecType to E and expects edging NONE all the same, because EXTPROD decides.
  const Lines rows[] = {
      {"no shape, no frame type", std::string(kRight), {}, {"<frame"}},
      {"a frame type without shape",
       std::string(kRight) + "I cType=KI4\n",
       {kPad + "<frame quantity=\"1\">", kPad + "   <material>METAL</material>", kPad + "</frame> "},
       {"<shape>"}},
      {"shape switch off",
       std::string(kRight) + shape + "ini IFACE X XMLFORM=NO\nFR nFCrv=4\ndrill R 1;1;1;1;1;1\n",
       {kPad + "   <frameCurve>4.00</frameCurve>", kPad + "</frame> "},
       {"<shape>", "<boxWidth>", "<drillHoles"}},
      {"VCA conversion, both lenses",
       std::string(kRight) + kLeft + shape + "ini IFACE X XMLTRACERCONV=VCA\n",
       {kPad + "         <tracerType>VCA</tracerType>"},
       {"<explicit"}},
      {"VCA text as it is",
       std::string(kRight) + shape + "ini IFACE X XMLTRACERCONV=VCAASC\n",
       {kPad + "         <tracerType>VCA</tracerType>"},
       {"<binaries format=\"OMA3.02\"></binaries>"}},
      {"pseudo tracer type",
       std::string(kRight) + shape + "ini IFACE X XMLPSEUDOTRACERTYPE=P&1\n",
       {kPad + "         <tracerType>P&amp;1</tracerType>"},
       {"Unknown"}},
      {"Nidek data padded for JQX",
       std::string(kRight) + "F lForm=T\nF cTracerTyp=NDKNAT\nF cTracerHex=0A0B\n" +
           "ini IFACE X XMLTRACERCONV=NDKNAT\nini LENS CONFIGURATION TYPE=JQX\n",
       {kPad + "         <binaries format=\"NIDEK\">0A0B" + std::string(2300, '0') + "</binaries>"},
       {}},
      {"VOZ data for KEMBRA 1.5",
       std::string(kRight) + "F lForm=T\nF cTracerTyp=QAMNAT\nF cTracerHex=00\n" +
           "ini IFACE X XMLFORMAT=KEMBRA\n",
       {kPad + "         <tracerType>QAM-Device-A</tracerType>"},
       {"<tracerBrand>", "<binaries format=\"QAM-Native\">00</binaries>"}},
      {"VOZ data for KEMBRA 1.3.0",
       std::string(kRight) + "F lForm=T\nF cTracerTyp=QAMNAT\nF cTracerHex=00\n" +
           "ini IFACE X XMLFORMAT=KEMBRA\nini IFACE X XMLVERSION=1.3.0\n",
       {kPad + "         <tracerBrand>VARNOLT</tracerBrand>",
        kPad + "         <tracerType>QAM-Device-A</tracerType>"},
       {"format="}},
      {"VARNOLT: one right block of 36 points",
       std::string(kLeft) + shape + "ini IFACE X XMLFORMAT=VARNOLT\n",
       {kPad + "      <explicit side=\"RIGHT\">"},
       {"<explicit side=\"LEFT\">", "<tracerData>"}},
      {"point-list switch",
       std::string(kRight) + shape + "ini IFACE X XMLFORMCONV=YES\n",
       {kPad + "      <explicit side=\"RIGHT\">", kPad + "         <points>"},
       {"<tracerData>", "<perimeter>"}},
      {"INTERNAL: right holes without the right lens",
       std::string(kLeft) + shape +
           "ini IFACE X XMLFORMAT=INTERNAL\ndrill R 1;1;1;1;1;1\ndrill L 2;1;2;1;1;1\n",
       {kPad + "   <drillHoles side=\"RIGHT\">", kPad + "   <drillHoles side=\"LEFT\">"},
       {}},
      {"left holes need the left lens",
       std::string(kRight) + shape + "drill R 1;1;1;1;1;1\ndrill L 2;1;2;1;1;1\n",
       {kPad + "   <drillHoles side=\"RIGHT\">"},
       {"<drillHoles side=\"LEFT\">"}},
      {"tilt switch off by setting",
       std::string(kRight) + shape +
           "ini LENS CONFIGURATION TYPE=UWA\nini IFACE X XMLZTILT=NO\nFR nFTilt=5\n",
       {},
       {"<frameBowAngle>"}},
      {"tilt switch off for other editions",
       std::string(kRight) + shape + "FR nFTilt=5\n",
       {},
       {"<frameBowAngle>"}},
      {"INTERNAL catalogue shape with category",
       std::string(kRight) + shape + "ini IFACE X XMLFORMAT=INTERNAL\nO cShapeId=S1\nO cFrameCat=FC\n",
       {kPad + "      <frameCat>FC</frameCat>", kPad + "         <shapeId>S1</shapeId>"},
       {"<tracerData>"}},
      {"external production edges nothing",
       std::string(kRight) + shape + "ini IFACE X EXTPROD=YES\nO cRecType=E\n",
       {kPad + "<edging edgingType=\"NONE\">"},
       {}},
  };
  for (const Lines& r : rows) {
    reset();
    const std::string text = run("document section=X read=F\n" + r.fixture);
    check(text, r);
    // Runs for the rows without present lines too, so a document that merely lacks the unwanted
    // text must still be well formed.
    EXPECT_TRUE(lintClean(text)) << r.what;
  }
}

// Material and edging lines from the frame and edge types, bevel codes
// and pin bevels.
TEST_F(Frame, MaterialAndEdgingLines) {
  // The last two rows differ only in the format: bevel code 10 becomes FREEFLOAT for INTERNAL and
  // AUTO for other receivers. Where nBevM is not set the position reads 0, and without a bevel
  // code the second row gets AUTO. Empty frame and edge types come out as METAL and BEVEL.
  const struct {
    const char* frameType;
    const char* edgeType;
    const char* more;
    const char* material;
    const char* bevel;
    const char* position;
    const char* chamfer;  // "" none
  } rows[] = {
      {"3", "40", "FR cBevP=5\nFR nBevM=2\n", "DRILLED", "FLAT", "<position posType=\"BACK\">2</position>",
       ""},
      {"3", "34", "FR nPinB=0.3\n", "NYLOR", "GROOVED", "<position posType=\"AUTO\">0</position>",
       "<chamfer position=\"BACK\">MEDIUM</chamfer>"},
      {"4", "6", "FR cBevP=2\nFR nBevM=40\n", "OPTYL", "BEVEL_U",
       "<position posType=\"RELATION\">40</position>", ""},
      {"5", "1", "FR cBevP=0\nini IFACE X XMLFORMAT=INTERNAL\n", "SPECIAL", "BEVEL",
       "<position posType=\"MANUAL\">0</position>", ""},
      {"", "", "FR cBevP=3\nFR nBevM=1\nini IFACE X XMLFORMAT=INTERNAL\n", "METAL", "BEVEL",
       "<position posType=\"FRAMECURVE\">1</position>", ""},
      {"2", "1", "FR cBevP=10\nini IFACE X XMLFORMAT=INTERNAL\n", "METAL", "BEVEL",
       "<position posType=\"FREEFLOAT\">0</position>", ""},
      {"2", "1", "FR cBevP=10\n", "METAL", "BEVEL", "<position posType=\"AUTO\">0</position>", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.frameType) + "/" + r.edgeType);
    reset();
    const std::string text =
        run(std::string("document section=X read=F\n") + kRight + kFral +
            "F lForm=T\nO cRecType=E\nF cFTyp=" + r.frameType + "\nF cETyp=" + r.edgeType + "\n" + r.more);
    EXPECT_NE(text.find(kPad + "   <material>" + r.material + "</material>\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(kPad + "      <type>" + r.bevel + "</type>\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(kPad + "      " + r.position + "\r\n"), std::string::npos) << text;
    // Rows without a chamfer check that none is written at all. The two blanks are only the end of
    // the indent, so a chamfer line that stands deeper matches as well.
    if (*r.chamfer)
      EXPECT_NE(text.find(kPad + "  " + std::string(r.chamfer) + "\r\n"), std::string::npos) << text;
    else
      EXPECT_EQ(text.find("<chamfer"), std::string::npos) << text;
  }
}

// The edging values of a received document.
TEST_F(Frame, ImportEdging) {
  // The fields name FR in some places and FL in others because the edging of a document goes to
  // both lenses. A sport bevel adds 200 to the frame type: metal 2 becomes 202 and special 5
  // becomes 205. A position type that is not known is stored as 7 and keeps its amount. Tag values
  // and the name of the position attribute are accepted in either case.
  const struct {
    const char* what;
    std::string frame;  // frame content; none: no frame element
    std::string edging;
    std::vector<std::pair<std::string, std::string>> fields;
  } rows[] = {
      {"sport bevel on metal",
       "<material>METAL</material>",
       "<edging><bevel><type>BEVELSPORT</type></bevel></edging>",
       {{"F.cFTyp", "202"}, {"F.cETyp", "1"}, {"O.cRecType", "N"}}},
      {"sport bevel on special",
       "<material>SPECIAL</material>",
       "<edging edgingType=\"ORDEREDFRAME\"><bevel><type>BEVELSPORT</type></bevel></edging>",
       {{"F.cFTyp", "205"}, {"O.cRecType", "S"}}},
      {"flat edge on plastic",
       "<material>PLASTIC</material>",
       "<edging><bevel><type>FLAT</type></bevel></edging>",
       {{"F.cFTyp", "3"}, {"F.cETyp", "1"}}},
      {"grooved without frame element",
       "",
       "<edging><bevel><type>GROOVED</type></bevel></edging>",
       {{"F.cFTyp", "3"}, {"F.cETyp", "3"}, {"FR.nGDepth", "0.5"}, {"FL.nGWidth", "0.6"}}},
      {"bevel T keeps the frame type",
       "<material>NYLOR</material>",
       "<edging><bevel><type>bevel_t</type><grooveDepth>0.7</grooveDepth></bevel></edging>",
       {{"F.cFTyp", "3"}, {"F.cETyp", "5"}, {"FR.nGDepth", "0.7"}}},
      {"relation below 50",
       "",
       "<edging><bevel><position posType=\"RELATION\">49.5</position></bevel></edging>",
       {{"FR.cBevP", "2"}, {"FL.nBevM", "49.5"}}},
      {"5050 and auto",
       "",
       "<edging><bevel><position posType=\"5050\">0</position></bevel></edging>",
       {{"FR.cBevP", "4"}}},
      {"unknown position type",
       "",
       "<edging><bevel><position posType=\"SIDEWAYS\">3</position></bevel></edging>",
       {{"FR.cBevP", "7"}, {"FR.nBevM", "3"}}},
      {"chamfer in lower case takes the defaults",
       "",
       "<edging><chamfer position=\"BOTH\">medium</chamfer></edging>",
       {{"FR.nFPinB", "0.4"}, {"FL.nPinB", "0.4"}}},
      {"large chamfer at the front",
       "",
       "<edging><chamfer Position=\"front\">LARGE</chamfer></edging>",
       {{"FR.nFPinB", "0.4"}, {"FR.nPinB", "0"}}},
      {"thin chamfer at the back",
       "",
       "<edging><chamfer position=\"BACK\">THIN</chamfer></edging>",
       {{"FR.nFPinB", "0"}, {"FL.nPinB", "0.2"}}},
      {"edging NONE with a shape",
       "<shape><explicit><points><pPoints><angle>0</angle><radius>20</radius></pPoints>"
       "<pPoints><angle>120</angle><radius>20</radius></pPoints><pPoints><angle>240</angle>"
       "<radius>20</radius></pPoints></points></explicit></shape>",
       "<edging edgingType=\"NONE\" />",
       {{"O.cRecType", "F"}, {"F.lForm", "T"}}},
  };
  for (const auto& r : rows) {
    // No reset is needed between rows, as import() clears the order before it reads.
    SCOPED_TRACE(r.what);
    import(test::b2bDocument(
        "", "", (r.frame.empty() ? std::string() : "<frame>" + r.frame + "</frame>") + r.edging));
    // Numbers are compared as short text, so a zero is "0" and not "0.00".
    for (const auto& [name, expected] : r.fields) EXPECT_EQ(field(name), expected) << name;
  }
}

// A grooved frame without sizes of its own takes those of the settings,
// however the shop wrote them; one that holds no number leaves the import's
// own 0.5 and 0.6.
TEST_F(Frame, ImportGrooveSizesOfTheSettingsAsShopsWriteThem) {
  // Each entry is one spelling of 0.8, and its read flag says whether it counts as a number. Both
  // settings are overwritten in each pass, so nothing remains of the spelling before.
  for (const test::WrittenNumber& w : test::kWrittenPointEight) {
    SCOPED_TRACE(w.written);
    setting("DEFAULTS", "GWIDTH", w.written);
    setting("DEFAULTS", "GDEPTH", w.written);
    import(test::b2bDocument("", "", "<edging><bevel><type>GROOVED</type></bevel></edging>"));
    EXPECT_EQ(field("FL.nGWidth"), w.read ? "0.8" : "0.6");
    EXPECT_EQ(field("FR.nGDepth"), w.read ? "0.8" : "0.5");
  }
}

// Damaged frame input is refused with a log line and never read out of range.
TEST_F(Frame, BadInputIsRefused) {
  const auto document = [](const std::string& frame) {
    return test::b2bDocument("", "", "<frame>" + frame + "</frame>");
  };
  // The unknown tracer code is the one row that keeps its shape: lForm is T although a line is
  // logged. The other rows must leave neither a shape nor a hole.
  const struct {
    const char* what;
    std::string frame;
    const char* lForm;
    std::size_t holesRight;
  } rows[] = {
      {"odd hex", "<shape><tracerData><binaries>ABC</binaries></tracerData></shape>", "F", 0},
      {"not hex", "<shape><tracerData><binaries>ZZ00</binaries></tracerData></shape>", "F", 0},
      {"unknown tracer code",
       "<shape><tracerData><tracerVersion>NOSUCH</tracerVersion><binaries>00FF</binaries>"
       "</tracerData></shape>",
       "T", 0},
      {"explicit without points", "<shape><explicit><points /></explicit></shape>", "F", 0},
      {"hole outside the lens",
       "<drillHoles side=\"RIGHT\"><cDrillHole><point><x>999</x><y>1</y></point>"
       "</cDrillHole></drillHoles>",
       "F", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The log gathers lines over the whole test, so it is emptied here; otherwise a line from an
    // earlier row would satisfy the check at the end of the loop.
    logged_.clear();
    import(document(row.frame));
    EXPECT_EQ(field("F.lForm"), row.lForm);
    EXPECT_EQ(imported_->oForm->oSideR->aDrillhole->size(), row.holesRight);
    EXPECT_FALSE(logged_.empty());
  }
  // More holes than one lens holds are cut.
  std::string many = "<drillHoles side=\"RIGHT\">";
  // The remainder keeps x between 1 and 40, so none of the 120 holes is refused for its place, as
  // the one at 999 was, and only the count can cut the list.
  for (int i = 1; i <= 120; ++i)
    many += "<cDrillHole><point><x>" + std::to_string(i % 40 + 1) + "</x><y>1</y></point></cDrillHole>";
  import(document(many + "</drillHoles>"));
  EXPECT_EQ(imported_->oForm->oSideR->aDrillhole->size(), 99u);
  // A radius no trace format can hold refuses the order.
  const auto points = [](const char* radius) {
    std::string p = "<shape><explicit><points>";
    for (const char* angle : {"0", "120", "240"})
      p += std::string("<pPoints><angle>") + angle + "</angle><radius>" + radius + "</radius></pPoints>";
    return p + "</points></explicit></shape>";
  };
  // 655.35 mm is 65535 hundredths, the most that 16 bits can hold. One hundredth more is refused,
  // and so is a negative radius. The refusal is looked for in the text that import() returns, not
  // in the log.
  EXPECT_EQ(import(document(points("655.35"))).find("radius"), std::string::npos);
  EXPECT_NE(import(document(points("655.36"))).find("a radius of 655.36 mm, outside what a shape holds"),
            std::string::npos);
  EXPECT_NE(import(document(points("-1"))).find("a radius of -1 mm"), std::string::npos);
}

}  // namespace
