// The frame both ways: orders with a shape, drill holes and edging written
// and read back; the tracer conversions of the export decoded again by the
// import; bad frame input read without harm.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "ImportFixture.h"
#include "order/Order_Side.h"
#include "platform/ProgramLauncher.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/VQ_TracerConvert.h"

using namespace orv;

namespace {

bool lintClean(const std::string& document) {
  std::ofstream("frame-lint.xml", std::ios::binary) << document;
  platform::LaunchOptions options;
  options.wait = true;
  const platform::LaunchResult lint =
      platform::SystemLauncher().run("xmllint", {"--noout", "--nonet", "frame-lint.xml"}, options);
  return lint.status == platform::LaunchStatus::Finished && lint.exitCode == 0;
}

// An egg-like shape of eight radii (tableau text, hundredths of a mm).
constexpr const char* kShape = "F cTracerTyp=TBLNAT\nF cTracerHex=25002200200022002600230021002300\n";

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
  void same(const std::vector<std::string>& names) {
    for (const std::string& name : names)
      EXPECT_EQ(platform::allTrim(fieldOf(*imported_, name)), platform::allTrim(fieldOf(*order_, name)))
          << name;
  }
  // The shape each order holds, resampled to 36 points.
  static platform::Array resampled(const order::Order_Header& o, bool right) {
    shape::tracer::VQ_TracerConvert c;
    c.SetTracerString(platform::Value(o.oForm->cTracerHex), o.oForm->cTracerTyp);
    platform::Array r, l;
    c.Convert("ARR", "0", 36, r, l);
    return right ? r : l;
  }
  void sameShape() {
    for (bool right : {true, false}) {
      const platform::Array a = resampled(*order_, right), b = resampled(*imported_, right);
      ASSERT_EQ(a.size(), 36u);
      ASSERT_EQ(b.size(), 36u);
      for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR((*a[i].array())[1].number(), (*b[i].array())[1].number(), 0.15)
            << (right ? "right" : "left") << " point " << i;
    }
  }
  static constexpr const char* kOrder =
      "O cOrdNumb=F9\nO cCustNumb=12\nO cRecType=E\nO cFrameNo=FN1\nO cShapeId=SH1\nO cReplace=R1\n"
      "F lForm=T\nF cFTyp=2\nF cETyp=5\nF nDbl=18.5\nF lPolish=T\n"
      "FR aBox=50;40\nFL aBox=50;40\nFR nCorr=0.5\nFL nCorr=0.25\nFR nFCrv=4.25\nFR nFTilt=5\n"
      "FR cBevP=1\nFR nBevM=1.5\nFR nGDepth=0.5\nFR nGWidth=0.7\nFR nFPinB=0.3\nFR nPinB=0.3\n"
      "R lOrder=T\nR nDM1=65\ncode R SV15 01 EX15\nL lOrder=T\nL nDM1=65\ncode L SV15 01 EX15\n"
      "IR nDesignType=99\nIL nDesignType=99\n";
  const std::vector<std::string> kFields = {
      "O.cRecType", "O.cFrameNo", "O.cShapeId",    "O.cReplace",   "F.lForm",    "F.cETyp",
      "F.nDbl",     "F.lPolish",  "FR.aBox",       "FL.aBox",      "FR.nCorr",   "FL.nCorr",
      "FR.nFCrv",   "FR.nFTilt",  "FR.cBevP",      "FR.nBevM",     "FR.nGDepth", "FR.nGWidth",
      "FR.nFPinB",  "FR.nPinB",   "FR.aDrillhole", "FL.aDrillhole"};
};

// The program's own exchange: the tracer data go as they are, all holes of
// both lenses (more than ten each) come back exactly, polar holes too.
TEST_F(Frame, InternalOrderComesBackWhole) {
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
    EXPECT_EQ(field("F.cTracerHex"), order_->oForm->cTracerHex);
    EXPECT_EQ(field("F.cTracerTyp"), "TBLNAT");
    EXPECT_EQ(order_->oForm->oSideL->aDrillhole->size(), 11u);
  }
}

// Explicit points in each version come back within the resampling of 36
// points; a receiver's document takes ten holes per lens.
TEST_F(Frame, ExplicitPointsInEachVersion) {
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
    EXPECT_EQ(imported_->oForm->oSideR->aDrillhole->size(), 10u);
    EXPECT_EQ(imported_->oForm->oSideL->aDrillhole->size(), 10u);
    same({"O.cRecType", "FR.cBevP", "FR.nBevM", "F.lPolish", "FR.aBox"});
  }
}

// Each tracer conversion of the export is a shape the import decodes again.
TEST_F(Frame, TracerConversionsDecodeAgain) {
  const struct {
    const char* what;
    const char* lines;
    const char* type;
  } rows[] = {
      {"Nidek block from FRAL radii",
       "ini IFACE X XMLTRACERCONV=NDKNAT\nF cTracerTyp=FRAL\nF cTracerHex=250,220,200,220,260,230,210,230,\n",
       "NDKNAT"},
      {"MO1 record for KEMBRA", "ini IFACE X XMLFORMAT=KEMBRA\n", ""},
      {"passed through", "", "TBLNAT"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    reset();
    // A tableau shape goes as points outside INTERNAL: the rows store
    // shapes of other types.
    std::string order = std::string("document section=X read=F\n") + kOrder + kShape + row.lines;
    if (std::string(row.what).find("MO1") != std::string::npos) {
      // The MO1 record is made from the stored shape; write a tableau shape
      // under the VOZ code by converting it first.
      shape::tracer::VQ_TracerConvert c;
      c.SetTracerString(platform::Value(std::string("25002200200022002600230021002300")), "TBLNAT");
      order += "ini IFACE X XMLTRACERCONV=\n";
      const std::string mo1 = c.CreateMO1();
      ASSERT_FALSE(mo1.empty());
      order += "F cTracerTyp=QAMNAT\nF cTracerHex=" + mo1 + "\n";
    } else if (std::string(row.what) == "passed through") {
      order += "ini IFACE X XMLFORMAT=INTERNAL\n";
    }
    const std::string written = run(order);
    ASSERT_TRUE(lintClean(written)) << written;
    import(written);
    EXPECT_EQ(field("F.lForm"), "T");
    if (*row.type) EXPECT_EQ(field("F.cTracerTyp"), row.type);
    shape::tracer::VQ_TracerConvert back;
    EXPECT_TRUE(
        back.SetTracerString(platform::Value(imported_->oForm->cTracerHex), imported_->oForm->cTracerTyp))
        << imported_->oForm->cTracerTyp << " " << imported_->oForm->cTracerHex.substr(0, 40);
    platform::Array r, l;
    EXPECT_FALSE(back.Convert("ARR", "0", 36, r, l).empty());
  }
}

// Damaged frame input is refused with a log line and never read out of range.
TEST_F(Frame, BadInputIsRefused) {
  const auto document = [](const std::string& frame) {
    return test::b2bDocument("", "", "<frame>" + frame + "</frame>");
  };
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
    logged_.clear();
    import(document(row.frame));
    EXPECT_EQ(field("F.lForm"), row.lForm);
    EXPECT_EQ(imported_->oForm->oSideR->aDrillhole->size(), row.holesRight);
    EXPECT_FALSE(logged_.empty());
  }
  // More holes than one lens holds are cut.
  std::string many = "<drillHoles side=\"RIGHT\">";
  for (int i = 1; i <= 120; ++i)
    many += "<cDrillHole><point><x>" + std::to_string(i % 40 + 1) + "</x><y>1</y></point></cDrillHole>";
  import(document(many + "</drillHoles>"));
  EXPECT_EQ(imported_->oForm->oSideR->aDrillhole->size(), 99u);
}

}  // namespace
