// A VCA record filled from a laboratory production record built in memory:
// the side's labels from its production side, the crib contours, the lens
// types, the tagged texts, the enciphered design record, the thickness block,
// and the header's choice of sides.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/CipherKey.h"
#include "config/TIniFile.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/VQ_Crypt.h"
#include "platform/runtime/Object.h"
#include "production/record/Production_Header.h"
#include "production/record/Production_Side.h"
#include "shape/geometry/Cribs.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/TempDir.h"

using namespace orv;
using formats::vca::LabelValue;
using formats::vca::VCA_Header;
using formats::vca::VCA_Side;
using platform::Value;
using production::Production_Header;
using production::Production_Side;

namespace {

// Holds no value, unlike text(""), which is a label set to an empty text. Several cases below turn
// on that difference.
const LabelValue kUnset;
const LabelValue kOld = std::string("old");
LabelValue text(const char* t) { return std::string(t); }

// The directory, the working-directory guard and the Pub guard are members, so they are in place
// before SetUp runs and are undone in reverse order after TearDown.
class VcaProduction : public ::testing::Test {
 protected:
  // Both ini objects are made with bare file names after the working directory has moved to the
  // temporary one, so no settings of the source tree come in through a relative path. Both sides
  // start as ordered, because a side that isn't ordered is left unfilled and nearly every test
  // here would check nothing.
  void SetUp() override {
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    prod = std::make_shared<Production_Header>();
    prod->clear();
    for (const char* s : {"R", "L"}) {
      side(s).lOrder = true;
      side(s).cRL = s;
    }
    vca = VCA_Header::create();
    // The hook captures this fixture and appends to its log, so the previous hook has to be kept
    // and put back in TearDown; otherwise a later log line would write into a destroyed object.
    saved = platform::setRuntimeLogHook([this](std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override { platform::setRuntimeLogHook(saved); }

  Production_Side& side(const std::string& s) { return s == "R" ? *prod->oSideR : *prod->oSideL; }
  // Any name other than "R" gives the left side, here and in side(). The reference belongs to the
  // record vca holds now. Several tests replace vca between cases, so fetch the side or label anew
  // after that instead of keeping the reference.
  VCA_Side& vside(const std::string& s) { return s == "R" ? *vca->oSideR : *vca->oSideL; }
  LabelValue& label(const std::string& s, std::string_view name) { return vside(s).labels[name]; }
  // Calls the side's own setProduction and passes by the header's, so header labels and the choice
  // of sides don't take part. The name goes in twice: once to pick the VCA side to fill, once to
  // tell that side which production side to read.
  void fill(const std::string& s, bool keepRefraction = false, bool keepLensName = false,
            bool keepSboc = false, bool masks = false, bool sgoc = false) {
    vside(s).setProduction(Value(prod), s, keepRefraction, keepLensName, keepSboc, masks, sgoc);
  }

  // dir must stay declared before cwd, whose initializer reads dir.path(); members are initialized
  // in the order of their declaration.
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub scoped;
  std::shared_ptr<Production_Header> prod;
  std::shared_ptr<VCA_Header> vca;
  std::vector<std::string> log;
  platform::RuntimeLogHook saved;
};

// The labels a case names are set to "old" first, so "old" after the call
// means the label kept its value and kUnset means the call unset it.
struct LabelCase {
  const char* name;
  // Runs after the production record is cleared and the right side is marked as ordered, so it
  // states only what differs from an empty ordered side.
  std::function<void(Production_Side&)> set;
  std::map<std::string, LabelValue> expected;
  // The defaults let a row stop after its expected labels. A row that needs a later switch must
  // spell out the earlier ones: false, true, true means refraction taken, SBOC kept, SGOC taken.
  bool keepRefraction = false, keepSboc = false, sgoc = false;
};

TEST_F(VcaProduction, SideLabelsFromTheProductionSide) {
  const std::vector<LabelCase> cases = {
      {"refraction",
       [](Production_Side& p) { p.nSph = -2.25, p.nCyl = -0.75, p.nAxe = 175, p.nAdd = 2; },
       {{"SPH", text("-2.25")}, {"CYL", text("-0.75")}, {"AX", text("175")}, {"ADD", text("2.00")}}},
      {"no cylinder, no addition",
       [](Production_Side& p) { p.nAxe = 90; },
       {{"SPH", text("0.00")}, {"CYL", text("0.00")}, {"AX", text("0")}, {"ADD", kOld}}},
      // An addition that is no number goes to its label, which refuses it.
      {"an addition that is no number",
       [](Production_Side& p) { p.nAdd = std::nan(""); },
       {{"ADD", text("nan")}}},
      {"refraction kept",
       [](Production_Side& p) { p.nSph = 4, p.nCyl = 1, p.nAdd = 1; },
       {{"SPH", kOld}, {"CYL", kOld}, {"AX", kOld}, {"ADD", kOld}, {"INSSPH", text("0.00")}},
       true},
      {"prism, inspection axis",
       [](Production_Side& p) { p.nPrvM = -1.5, p.nPrvA = 270, p.nInsCyl = -0.5, p.nInsAx = 90; },
       {{"PRVM", text("-1.50")}, {"PRVA", text("270")}, {"INSCYL", text("-0.50")}, {"INSAX", text("90.00")}}},
      {"no prism, no inspection cylinder",
       [](Production_Side& p) { p.nPrvA = 90, p.nInsAx = 90; },
       {{"PRVM", kOld}, {"PRVA", kOld}, {"INSAX", kOld}, {"INSPRPRVA", text("0")}, {"CTHICK", kOld}}},
      {"surfacing and block",
       [](Production_Side& p) {
         // A pair gives its first number to the IN label and its second to the UP label: {1.5, -2}
         // becomes BCOCIN "1.50" and BCOCUP "-2.00". The axis 90 alone does not reach CPRVA, and
         // the text " 1.8" arrives with its blank.
         p.aBCOC = {1.5, -2}, p.aBCSG = {3, 4}, p.nBlkD = 64, p.nCPrvA = 90, p.cMinCtr = " 1.8";
       },
       {{"BCOCIN", text("1.50")},
        {"BCOCUP", text("-2.00")},
        {"BCSGUP", text("4.00")},
        {"BLKD", text("64")},
        {"CPRVA", kOld},
        {"MINCTR", text(" 1.8")},
        {"MINEDG", kOld},
        {"AVAL", kOld},
        {"BACK", text("0.00")}}},
      {"lens diameter and physical diameter",
       [](Production_Side& p) { p.nMDia = 70; },
       {{"DIA", text("70")}, {"VQ_DIAPHYS", text("0")}, {"MADD", text("0.00")}}},
      {"physical diameter alone",
       [](Production_Side& p) { p.nDia = 65.4; },
       {{"DIA", text("65")}, {"VQ_DIAPHYS", kOld}}},
      // Wider than its field, a number goes at its own width (and is refused
      // where a send checks it), never as asterisks.
      {"diameter too wide", [](Production_Side& p) { p.nMDia = 99.5; }, {{"DIA", text("100")}}},
      {"neither diameter", [](Production_Side&) {}, {{"DIA", kOld}, {"VQ_DIAPHYS", kOld}}},
      {"generator",
       [](Production_Side& p) { p.nFrnt = 5.125, p.nRadius1 = 104.4, p.nGPrvA = 10, p.nKPrvM = 0.5; },
       {{"FRNT", text("5.125")},
        {"VQ_FRNT", text("104.400")},
        {"GPRVA", kOld},
        {"KPRVM", text("0.50")},
        {"KPRVA", text("0")},
        {"GBASEX", text("0.000")}}},
      {"identity",
       [](Production_Side& p) {
         // The identity texts are trimmed, and a lens code of one blank counts as none, so LNAM
         // falls back to the name. In cSpecial each entry is key#value up to the semicolon:
         // LMATID3 yields "M3" without its blanks, the empty LMATID4 leaves its label alone, and
         // XLMATID3 is a different key.
         p.nLInd = 1.6, p.cLMatID = " PC ", p.cLMfr = " MF ", p.cLNam = " NAME ", p.cLLensCode = " ",
         p.cSpecial = "LMATID3#  M3  ;LMATID4#;XLMATID3#no;";
       },
       {{"LIND", text("1.600")},
        {"LMATID", text("PC")},
        {"LMFR", text("MF")},
        {"LNAM", text("NAME")},
        {"VQ_LNAM", kOld},
        {"VQ_LMATID3", text("M3")},
        {"VQ_LMATID4", kOld},
        {"VQ_CALCMODE", text("AUTO")},
        {"VQ_XCALC", text("")},
        {"LDVEN", kOld}}},
      {"lens code and supplier first",
       [](Production_Side& p) {
         // With both present, the supplier wins over cLMfr and the lens code over cLNam. The
         // calculation type lands in two labels: LDVEN takes it with its blanks, VQ_XCALC takes it
         // trimmed.
         p.cLSupplier = "SUP", p.cLMfr = "MF", p.cLLensCode = "CODE", p.cLNam = "NAME", p.cCalcType = " CT ";
       },
       {{"LMFR", text("SUP")}, {"LNAM", text("CODE")}, {"LDVEN", text(" CT ")}, {"VQ_XCALC", text("CT")}}},
      {"design vendor before the calculation type",
       [](Production_Side& p) { p.cLDVen = " V ", p.cCalcType = "CT"; },
       {{"LDVEN", text(" V ")}}},
      {"remaining numbers",
       [](Production_Side& p) {
         // 69.6 is rounded to "70" for RNGD and also supplies BLKD, since nBlkD is not set. An
         // axis without its prism is dropped (PTPRVA stays old at 45), while a prism without an
         // axis still writes the axis as "0" (RPRVA).
         p.nRngD = 69.6, p.nRngH = 105, p.nPTPrvA = 45, p.nRPrvM = 1, p.nTInd = 1.5, p.aSBOC = {1, 2};
       },
       {{"BLKD", text("70")},
        {"RNGD", text("70")},
        {"RNGH", text("105")},
        {"PTPRVM", kOld},
        {"PTPRVA", kOld},
        {"RPRVM", text("1.00")},
        {"RPRVA", text("0")},
        {"SBOCIN", text("1.00")},
        {"SBOCUP", text("2.00")},
        {"SGOCIN", kOld},
        {"SGOCUP", kOld},
        {"THNA", text("0")},
        {"THKR", text("0.00")},
        {"TIND", text("1.500")},
        {"SWIDTH", kOld}}},
      {"block diameter from the block first",
       [](Production_Side& p) { p.nBlkD = 60, p.nRngD = 70; },
       {{"BLKD", text("60")}, {"RNGD", text("70")}}},
      {"SBOC kept, SGOC taken",
       [](Production_Side& p) {
         // With SBOC kept, the pair {1, 2} must not show in either SBOC label, while the second
         // SGOC number, 4, still comes through as "4.00".
         p.aSBOC = {1, 2}, p.aSGOC = {3, 4};
       },
       {{"SBOCIN", kOld}, {"SBOCUP", kOld}, {"SGOCIN", kOld}, {"SGOCUP", text("4.00")}},
       false,
       true,
       true},
      {"copies", [](Production_Side& p) { p.nLInd = 1.5; }, {{"PIND", text("1.500")}, {"LDNAM", text("")}}},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record and a cleared production record for each case keep one case's values from
    // satisfying the next.
    vca = VCA_Header::create();
    prod->clear();
    side("R").lOrder = true;
    c.set(side("R"));
    // Only the labels a case names are marked, and this has to happen before fill(); a label that
    // a case should watch must therefore be listed in its expected map.
    for (const auto& [name, expected] : c.expected) label("R", name) = kOld;
    // BLKD is only taken from the ring when it is empty.
    if (c.expected.count("BLKD")) label("R", "BLKD").reset();
    fill("R", c.keepRefraction, false, c.keepSboc, false, c.sgoc);
    for (const auto& [name, expected] : c.expected) EXPECT_EQ(label("R", name), expected) << name;
  }
}

TEST_F(VcaProduction, UnorderedSideLeavesTheWholeRecord) {
  side("R").lOrder = false;
  side("R").nSph = 3;
  side("R").cPhoto = "X";
  // A filled thickness block, so that the empty aSThk at the end shows the block was not read, not
  // that there was none to read.
  side("R").cSThkFmt = "STHKFMT=1;4;E;R#CRLF#T=1;1;1;1";
  label("R", "SPH") = kOld;
  fill("R");
  // The header labels are compared with those of a fresh record instead of with unset ones, so the
  // test doesn't depend on which labels create() itself fills.
  const auto blank = VCA_Header::create();
  EXPECT_EQ(label("R", "SPH"), kOld);
  for (std::size_t i = 0; i < vca->labels.size(); ++i) EXPECT_EQ(vca->labels.at(i), blank->labels.at(i));
  for (std::size_t i = 0; i < vside("R").labels.size(); ++i) {
    // SPH is the one label this test wrote itself; it is checked for "old" above. Every other
    // label of the side must still be unset.
    if (vside("R").labels.table().name(i) != "SPH") {
      EXPECT_EQ(vside("R").labels.at(i), kUnset);
    }
  }
  EXPECT_TRUE(vside("R").aSThk->empty());
}

TEST_F(VcaProduction, CribTypes) {
  struct Case {
    const char* type;
    double crib1, crib2;
    std::string shape;
    LabelValue crib, ellh, flata;
    std::size_t rightPoints;  // points in the right crib contour afterwards
    bool lCrib;
  };
  // Four digits make one radius in hundredths of a millimetre, so 3000 reads as 30 and the 24
  // digits give the six points expected below.
  const std::string radii = "300030003000300030003000";  // six radii of 30 mm
  // The type decides where the second size goes: FLATA for "F", ELLH for "O" and for "X" without a
  // shape text. "X" with a shape drops it, as 60/65 with radii shows. Refused "F" sizes still
  // write their labels and set lCrib; only the contour is empty.
  const std::vector<Case> cases = {
      {"F", 70, 60, "", text("70"), kUnset, text("60"), 1000, true},
      {"F", 60, 70, "", text("60"), kUnset, text("70"), 0, true},  // refused sizes: an empty contour
      {"O", 70, 60, "", text("70"), text("60"), kUnset, 5, false},
      {"R", 70, 0, "", text("70"), kUnset, kUnset, 5, false},
      {"X", 60, 65, radii, text("60"), kUnset, kUnset, 6, true},
      {"X", 70, 65, "", text("70"), text("65"), kUnset, 0, true},  // both contours emptied
      {"X", 0, 0, radii, kUnset, kUnset, kUnset, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.crib1) + " " + c.shape);
    vca = VCA_Header::create();
    auto& crib = *vca->oCribConvert;
    // Five dummy points make the outcome readable from the count: 5 means the contour was left
    // alone, 0 that it was emptied, 6 or 1000 that it was replaced.
    crib.aTrcR = platform::Value::newArray(platform::Array(5, Value::newArray({Value(0), Value(1)}))).array();
    // The left contour gets an array of its own, so an in-place change to the right one can't
    // alter it.
    crib.aTrcL = std::make_shared<platform::Array>(*crib.aTrcR);
    for (const char* l : {"ELLH", "FLATA", "FLATB"}) label("R", l) = kOld;
    prod->clear();
    side("R").lOrder = true;
    side("R").cCribType = c.type;
    side("R").nCrib1 = c.crib1;
    side("R").nCrib2 = c.crib2;
    side("R").cCribShape = c.shape;
    fill("R");
    EXPECT_EQ(label("R", "VQ_CRIBTYPE"), text(c.type));
    EXPECT_EQ(label("R", "CRIB"), c.crib);
    EXPECT_EQ(label("R", "ELLH"), c.ellh);
    EXPECT_EQ(label("R", "FLATA"), c.flata);
    EXPECT_EQ(label("R", "FLATB"), kUnset);
    EXPECT_EQ(crib.aTrcR->size(), c.rightPoints);
    EXPECT_EQ(vside("R").lCrib, c.lCrib);
    // An empty contour with lCrib set is written all the same.
    EXPECT_NO_THROW(vca->GenerateVCA(nullptr, "LDCS"));
  }
}

// Sizes 70 and 60 are full measures, the generator takes half of each: 35 and 30. The left side is
// used so that the test also shows that the right contour isn't touched; it may be null or empty.
TEST_F(VcaProduction, FlatCribIsTheGeneratedContourOfHalfTheSizes) {
  side("L").cCribType = "F";
  side("L").nCrib1 = 70;
  side("L").nCrib2 = 60;
  fill("L");
  shape::geometry::PolarShape expected;
  ASSERT_TRUE(shape::geometry::GENERATECRIBSHAPE("F", 35, 30, 25, 1000, expected));
  EXPECT_EQ(shape::geometry::shapeFrom(Value(vca->oCribConvert->aTrcL)), expected);
  EXPECT_TRUE(!vca->oCribConvert->aTrcR || vca->oCribConvert->aTrcR->empty());
  EXPECT_EQ(vca->oCribConvert->nValues, 1000);
}

// The crib type is the switch for the whole crib: a size of 70 without a type neither overwrites
// CRIB nor sets lCrib.
TEST_F(VcaProduction, EmptyCribTypeLeavesTheCrib) {
  side("R").nCrib1 = 70;
  label("R", "CRIB") = kOld;
  fill("R");
  EXPECT_EQ(label("R", "CRIB"), kOld);
  EXPECT_EQ(label("R", "VQ_CRIBTYPE"), kUnset);
  EXPECT_FALSE(vside("R").lCrib);
}

TEST_F(VcaProduction, LensTypeFromFrontAndBackSurface) {
  struct Case {
    const char *front, *group, *type, *back;
    LabelValue ltypef, ltypeb, ltype;
  };
  // The type text is searched, not compared: "XFTX" counts as FT, "EXFT" as EX, and an empty text
  // as CT. It matters only for the group BI. LTYPE combines both surfaces: a plain SV back leaves
  // the front's text, a plain SV front yields to the back, and PR with "SV FF" becomes "PR FF".
  const std::vector<Case> cases = {
      {"SP", "BI", "EXFT", "", text("BI EX"), text("SV"), text("BI EX")},
      {"SP", "BI", "XFTX", "", text("BI FT"), text("SV"), text("BI FT")},
      {"SP", "BI", "RD", "", text("BI RD"), text("SV"), text("BI RD")},
      {"SP", "BI", "", "", text("BI CT"), text("SV"), text("BI CT")},
      {"SP", "PR", "EX", "FA", text("SV"), text("SV FF"), text("SV FF")},
      {"AS", "BI", "FT", "", text("BI FT AS"), text("SV"), text("BI FT AS")},
      {"AS", "BI", "", "", text("BI CT AS"), text("SV"), text("BI CT AS")},
      {"AS", "SV", "", "FD", text("SV AS"), text("DG FF"), text("DG FF")},
      {"PS", "BI", "EX", "FA", text("PR"), text("SV FF"), text("PR FF")},
      {"PS", "", "", "FB", text("PR"), text("BI FF"), text("BI FF")},
      {"PS", "", "", "FX", text("PR"), text("PR FF"), text("PR FF")},
      {"TO", "BI", "EX", "", text("TO"), text("SV"), text("TO")},
      {"", "", "", "AF", text(""), text("SV"), text("")},
  };
  // The record is reused from case to case, so all three labels must be written every time, even
  // as an empty text; a skipped write would leave the previous case's value.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.front) + "/" + c.group + "/" + c.type + "/" + c.back);
    side("R").cSurface1 = std::string(" ") + c.front;  // trimmed before the tables read it
    side("R").cLensGroup = c.group;
    side("R").cLTyp = c.type;
    side("R").cSurface2 = c.back;
    fill("R");
    EXPECT_EQ(label("R", "LTYPEF"), c.ltypef);
    EXPECT_EQ(label("R", "LTYPEB"), c.ltypeb);
    EXPECT_EQ(label("R", "LTYPE"), c.ltype);
  }
}

// The right side is "X" in every case and would set both labels to "1". Since the left side is
// filled after it and writes the same header labels, an empty left photo code brings both back to
// "0". The code is compared whole and untrimmed: "P " is no match.
TEST_F(VcaProduction, PolarAndPhotoOfTheHeaderLeftSideLast) {
  struct Case {
    const char* photo;
    const char *polar, *photochromic;
  };
  for (const Case& c : std::vector<Case>{{"X", "1", "1"},
                                         {"P", "1", "0"},
                                         {"T", "0", "1"},
                                         {"C", "0", "1"},
                                         {"P ", "0", "0"},
                                         {"", "0", "0"}}) {
    SCOPED_TRACE(c.photo);
    side("R").cPhoto = "X";
    side("L").cPhoto = c.photo;
    vca->setProduction(Value(prod));
    EXPECT_EQ(vca->labels["POLAR"], text(c.polar));
    EXPECT_EQ(vca->labels["PHOTO"], text(c.photochromic));
  }
}

TEST_F(VcaProduction, TaggedTextsMatchWholeKeys) {
  struct Case {
    const char* measPoint;
    std::map<std::string, LabelValue> expected;
  };
  // Values are trimmed at the ends only, so " -1 25 " keeps its inner blank, and an empty or blank
  // value leaves the label as it was. The label name doesn't always follow the key: COBBLKRNG
  // feeds VQ_BLKRNG.
  const std::vector<Case> cases = {
      // A variant's entry never feeds the plain label.
      {"COBRNGZ#5;CMKPRVMCOMP#2;COBKPRVACOMP#3",
       {{"VQ_RNGZ", kOld},
        {"VQ_COBRNGZ", text("5")},
        {"VQ_KPRVMCOMP", kOld},
        {"VQ_CMKPRVMCOMP", text("2")},
        {"VQ_KPRVACOMP", kOld},
        {"VQ_COBKPRVACOMP", text("3")}}},
      {"RNGZ#1;COBRNGZ#5;CMRNGZ#6;",
       {{"VQ_RNGZ", text("1")}, {"VQ_COBRNGZ", text("5")}, {"VQ_CMRNGZ", text("6")}}},
      {"_SSPH# -1 25 ;_SCYL#;_SAX#  ;COBBLKRNG#R2;FCBCIN#4;SBEV#2",
       {{"VQ_SSPH", text("-1 25")},
        {"VQ_SCYL", kOld},
        {"VQ_SAX", kOld},
        {"VQ_BLKRNG", text("R2")},
        {"FCBCIN", text("4")},
        {"SBEV", text("2")}}},
      {"", {{"VQ_RNGZ", kOld}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.measPoint);
    for (const auto& [name, expected] : c.expected) label("R", name) = kOld;
    side("R").cMeasPoint = c.measPoint;
    fill("R");
    for (const auto& [name, expected] : c.expected) EXPECT_EQ(label("R", name), expected) << name;
  }
}

TEST_F(VcaProduction, SpecialTextValues) {
  struct Case {
    const char* special;
    std::map<std::string, LabelValue> expected;
    // Kept last with a default so that rows without an interface text can leave it out.
    const char* extInterface = "";
  };
  // One ENVELOPE entry feeds two labels: VQ_ENVELOPE takes the whole text trimmed, LENVID the part
  // before the comma untrimmed, so " E1,LAYOUT " gives "E1,LAYOUT" and " E1". DOINK is "1" for
  // exactly "YES"; "yes" or " YES" gives "0", and without the key the label is not touched.
  const std::vector<Case> cases = {
      {"DOINK#YES;LENTICONTOUR# L1 ;ENVELOPE# E1,LAYOUT ;_BLKDM#55;ERDRIN#1.5",
       {{"DOINK", text("1")},
        {"VQ_LENTI", text("L1")},
        {"VQ_ENVELOPE", text("E1,LAYOUT")},
        {"LENVID", text(" E1")},
        {"VQ_BLKDM", text("55")},
        {"ERDRIN", text("1.5")},
        {"VQ_EXTINTERFACE", text("EXT")}},
       " EXT "},
      {"DOINK#yes;ENVELOPE#ABC ",
       {{"DOINK", text("0")}, {"VQ_ENVELOPE", text("ABC")}, {"LENVID", text("ABC ")}}},
      {"DOINK# YES;ENVELOPE#,X", {{"DOINK", text("0")}, {"LENVID", text("")}, {"VQ_EXTINTERFACE", kOld}}},
      {"DOINK#NO;MBASE#4.125", {{"DOINK", text("0")}, {"MBASE", text("4.125")}}},
      {"XDOINK#YES", {{"DOINK", kOld}, {"MBASE", kOld}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.special);
    for (const auto& [name, expected] : c.expected) label("R", name) = kOld;
    side("R").cSpecial = c.special;
    side("R").cExtInterface = c.extInterface;
    fill("R");
    for (const auto& [name, expected] : c.expected) EXPECT_EQ(label("R", name), expected) << name;
  }
  // MBASE from the number when the memo has none.
  side("R").cSpecial = "";
  // The memo's text is passed on as written ("4.125" above), while the number is formatted to two
  // decimals, so 4.5 becomes "4.50".
  side("R").nMBase = 4.5;
  fill("R");
  EXPECT_EQ(label("R", "MBASE"), text("4.50"));
}

// The first fill shows that the memo's masks are ignored without the switch. With it, ENGMASK is
// taken, but the empty INKMASK entry still doesn't clear its label.
TEST_F(VcaProduction, MasksOnlyWhenAsked) {
  side("R").cSpecial = "ENGMASK#M1;INKMASK#";
  label("R", "INKMASK") = kOld;
  fill("R");
  EXPECT_EQ(label("R", "ENGMASK"), kUnset);
  fill("R", false, false, false, true);
  EXPECT_EQ(label("R", "ENGMASK"), text("M1"));
  EXPECT_EQ(label("R", "INKMASK"), kOld);
}

TEST_F(VcaProduction, DesignRecordDeciphersUnderTheSettingsKey) {
  // A key of the settings, not the historic default: the record must follow it.
  ASSERT_TRUE(config::setCipherKeyHex("0123456789ABCDEF"));
  // Each line is name=right;left. A line with one value serves the right side, an empty half
  // leaves that side's label as it was, and XSMOCUP must not be found as SMOCUP.
  const std::string record = "SMOCIN=1.5;-1.5\r\nLDADD=2.00\r\nERDRIN=3;4\r\nSAGRD=;7\r\nXSMOCUP=9\r\n";
  for (const char* s : {"R", "L"}) {
    // Both sides get the same full record; each picks its own half, so ERDRIN=3;4 gives 3 on the
    // right and 4 on the left.
    side(s).cLDS_Out = platform::VQ_CRYPT(record, config::cipherKeyText(), "E");
    // The memo's value loses to the design record, which shows the record is applied after the
    // memo. In the last part, where no record can be read, this "1" is what remains.
    side(s).cSpecial = "ERDRIN#1";
  }
  label("R", "SAGRD") = kOld;
  vca->setProduction(Value(prod));
  // The key is shared by the whole process, so it is reset as soon as the deciphering call is done
  // and before any check, keeping later tests on the default.
  config::resetCipherKey();
  EXPECT_EQ(label("R", "SMOCIN"), text("1.5"));
  EXPECT_EQ(label("L", "SMOCIN"), text("-1.5"));
  EXPECT_EQ(label("R", "LDADD"), text("2.00"));
  EXPECT_EQ(label("R", "ERDRIN"), text("3"));
  EXPECT_EQ(label("L", "ERDRIN"), text("4"));
  EXPECT_EQ(label("R", "SAGRD"), kOld);
  EXPECT_EQ(label("L", "SAGRD"), text("7"));
  EXPECT_EQ(label("R", "SMOCUP"), kUnset);

  // Text that deciphers to no record lines changes nothing.
  vca = VCA_Header::create();
  side("R").cLDS_Out = "not enciphered at all";
  fill("R");
  EXPECT_EQ(label("R", "ERDRIN"), text("1"));
  EXPECT_EQ(label("R", "SMOCIN"), kUnset);
}

TEST_F(VcaProduction, StoredThicknessBlockIsReadBack) {
  auto source = VCA_Header::create();
  // The block is produced by the record's own writer, so this is a round trip: four values
  // written, stored as text, and read back by setProduction.
  source->oSideR->aSThk = Value::newArray({Value(2.5), Value(3.25), Value(4.0), Value(3.0)}).array();
  std::string stored = source->GenerateVCAThickness("R");
  ASSERT_FALSE(stored.empty());
  // The production table keeps the block with its line ends written out.
  side("R").cSThkFmt = platform::strTran(stored, "\r\n", "#CRLF#");
  fill("R");
  ASSERT_TRUE(vside("R").aSThk);
  EXPECT_EQ(vside("R").aSThk->size(), 4u);
  EXPECT_EQ((*vside("R").aSThk)[1].number(), 3.25);
  EXPECT_TRUE(vside("L").aSThk->empty());
}

TEST_F(VcaProduction, HeaderChoosesTheOrderedSides) {
  struct Case {
    bool right, left;
    const char* control;
    const char* side;
    LabelValue rngsys, dofblk;
  };
  // The sixth character of cControl gives VQ_RNGSYS and the seventh DOFBLK: "00000S4" gives "S"
  // and "4". A blank there, or a text too short to reach it, leaves the label unset. The side
  // letter is B, R, L or N for both, right, left or no ordered side.
  const std::vector<Case> cases = {
      {true, true, "00000S4", "B", text("S"), text("4")},
      {true, false, "00000", "R", kUnset, kUnset},
      {false, true, "00000 X", "L", kUnset, text("X")},
      {false, false, "", "N", kUnset, kUnset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    vca = VCA_Header::create();
    prod->clear();
    prod->cOrdNumb = " 4711 ";
    prod->cControl = c.control;
    prod->oMemoSpecial->setString("DLP", "D12345");
    side("R").lOrder = c.right;
    side("L").lOrder = c.left;
    side("R").nSph = 1;
    side("L").nSph = -1;
    vca->setProduction(Value(prod));
    EXPECT_EQ(vca->cSide, c.side);
    EXPECT_EQ(vca->labels["VQ_EID"], text("4711"));
    EXPECT_EQ(vca->labels["VQ_RNGSYS"], c.rngsys);
    EXPECT_EQ(label("R", "SPH"), c.right ? text("1.00") : kUnset);
    EXPECT_EQ(label("L", "SPH"), c.left ? text("-1.00") : kUnset);
    // DLP and DOFBLK go to both sides whether ordered or not, unlike the refraction checked just
    // above.
    for (const char* s : {"R", "L"}) {
      EXPECT_EQ(label(s, "VQ_DLP1"), text("D12345"));
      EXPECT_EQ(label(s, "DOFBLK"), c.dofblk);
    }
  }
}

// Empty header values are not treated alike: an empty order number still overwrites VQ_EID with
// "", while a blank job tray leaves the old value. CRIBELLOK is copied with its leading blank.
TEST_F(VcaProduction, HeaderLabelsOnlyFromValues) {
  prod->cOrdNumb = "";
  prod->cJobTray = " ";
  prod->cCribEllOk = " 1";
  vca->labels["VQ_JOBTRAY"] = kOld;
  vca->labels["VQ_EID"] = kOld;
  vca->setProduction(Value(prod));
  EXPECT_EQ(vca->labels["VQ_EID"], text(""));
  EXPECT_EQ(vca->labels["VQ_JOBTRAY"], kOld);
  EXPECT_EQ(vca->labels["CRIBELLOK"], text(" 1"));
  EXPECT_EQ(vca->labels["CRIBRNDOK"], kUnset);
  EXPECT_EQ(label("R", "VQ_DLP1"), kUnset);
}

TEST_F(VcaProduction, HeaderSwitchesReachBothSidesByName) {
  for (const char* s : {"R", "L"}) {
    side(s).nSph = 2;
    side(s).cLNam = "NEW";
    side(s).aSBOC = {1, 1};
    side(s).aSGOC = {5, 6};
    label(s, "SPH") = kOld;
    label(s, "LNAM") = kOld;
    label(s, "SBOCIN") = kOld;
  }
  side("R").cSpecial = "ENGMASK#M";
  // By name, the five switches follow the record in the order refraction kept, lens name kept,
  // SBOC kept, masks, SGOC. The first three hold values back and the last two let more in, so "all
  // true" expects old and new labels side by side.
  const platform::EvalResult r =
      platform::callMethod(Value(vca), "setProduction",
                           {Value(prod), Value(true), Value(true), Value(true), Value(true), Value(true)});
  ASSERT_TRUE(r.ok()) << r.error;
  for (const char* s : {"R", "L"}) {
    EXPECT_EQ(label(s, "SPH"), kOld);
    EXPECT_EQ(label(s, "LNAM"), kOld);
    EXPECT_EQ(label(s, "SBOCIN"), kOld);
    EXPECT_EQ(label(s, "SGOCUP"), text("6.00"));
  }
  EXPECT_EQ(label("R", "ENGMASK"), text("M"));

  // Without switches: everything is taken.
  ASSERT_TRUE(platform::callMethod(Value(vca), "setProduction", {Value(prod)}).ok());
  EXPECT_EQ(label("L", "SPH"), text("2.00"));
  EXPECT_EQ(label("L", "LNAM"), text("NEW"));
  EXPECT_EQ(label("L", "SBOCIN"), text("1.00"));

  // The side by name, its switches in their order: the fifth keeps SBOC.
  label("R", "SBOCIN") = kOld;
  // The side's method takes the side name as its second argument, which moves each switch one
  // place further than in the header's call.
  ASSERT_TRUE(platform::callMethod(Value(vca->oSideR), "setProduction",
                                   {Value(prod), Value("R"), Value(false), Value(false), Value(true)})
                  .ok());
  EXPECT_EQ(label("R", "SBOCIN"), kOld);
  EXPECT_EQ(label("R", "SPH"), text("2.00"));
}

}  // namespace
