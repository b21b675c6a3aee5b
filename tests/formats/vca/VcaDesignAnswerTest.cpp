// The lens-design service's XML answer written into the labels of a side: a
// hand-written answer with both sides, several focimeter children, an
// embedded record text, and variants that drop or change elements.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/TIniFile.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "support/TempDir.h"

using namespace orv;
using formats::vca::LabelValue;
using formats::vca::VCA_Header;
using formats::vca::VCA_Side;
using platform::strTran;
using platform::Value;

namespace {

const LabelValue kUnset;
const LabelValue kOld = std::string("old");
LabelValue text(const char* t) { return std::string(t); }

// The right part carries everything, with an embedded record; the left part
// has no Blocking, no polishing, and its record text in upper-case "OMA".
const std::string kAnswer = R"(<?xml version="1.0" encoding="UTF-8"?>
<LensDesign>
  <Right>
    <Control resultantPrismValue="150" resultantPrismDirection="270">
      <Focimeter simulationMode="ABC" farVisionSphere="999" addition="999"/>
      <FOCIMETER simulationMode="cvb" farVisionSphere="-175" farVisionCylinder="-50" farVisionAxis="90"
                 nearVisionSphere="50" nearVisionCylinder="-50" nearVisionAxis="91" addition="225"/>
    </Control>
    <FrontSurface radiusFrontSurface="10450"/>
    <Manufacturing>
      <Blank opcCode="OPC1" base="425" centerThickness="35"/>
      <Blocking ring="R7" insertColor="blue" prismValue="125" prismDirection="90" ringDiameter="700"/>
      <DirectMachining finalSetting="412" initialSetting="-100" blankBackRadius="88500" macro="M12">
        <ManufacturingData communicationStandard="xyz" value="LDVEN=wrong"/>
        <ManufacturingData communicationStandard="oma" value="LDVEN=acme;beta&#xD;&#xA;_SCSBRD=3.1;3.2&#xD;&#xA;_L:=12;34"/>
      </DirectMachining>
      <MinSag sagValue="123" sagRadius="45250"/>
      <MaxSag sagValue="200"/>
      <ManufacturingPath>
        <ManufacturingStep>
          <Polishing polishingMachine="LCP" tool1="XX0000"/>
        </ManufacturingStep>
        <manufacturingstep>
          <POLISHING polishingMachine="lcp" tool1="AB12345" tool2="C" tool3=""/>
        </manufacturingstep>
      </ManufacturingPath>
    </Manufacturing>
  </Right>
  <Left>
    <Control>
      <FOCIMETER simulationMode="CVB" farVisionSphere="100"/>
    </Control>
    <Manufacturing>
      <Blank opcCode="OPC2"/>
      <DirectMachining>
        <ManufacturingData communicationStandard="OMA" value="_SCSBRD=9"/>
      </DirectMachining>
    </Manufacturing>
  </Left>
</LensDesign>
)";

class VcaDesignAnswer : public ::testing::Test {
 protected:
  void SetUp() override {
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    vca = VCA_Header::create();
  }
  VCA_Side& vside(const std::string& s) { return s == "R" ? *vca->oSideR : *vca->oSideL; }
  LabelValue& label(const std::string& s, std::string_view name) { return vside(s).labels[name]; }

  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub scoped;
  std::shared_ptr<VCA_Header> vca;
};

TEST_F(VcaDesignAnswer, RightPartConversions) {
  label("R", "VQ_SHPDECX") = kOld;
  ASSERT_TRUE(vside("R").PatchVarnoltDeo(kAnswer, "R"));
  const std::map<std::string, LabelValue> expected = {
      {"VQ_BLKRNG", text("R7")},     {"VQ_BLKINSC", text("blue")},   {"KPRVM", text("1.25")},
      {"KPRVA", text("90")},         {"RNGD", text("70.0")},         {"BLKD", text("70.0")},
      {"RNGH", text("3.00")},        {"SVAL", text("4.12")},         {"AVAL", text("-1.00")},
      {"BACK", text("88.50")},       {"LMATID", text("M12")},        {"VQ_LMATID4", text("M12")},
      {"OPC", text("OPC1")},         {"MBASE", text("4.25")},        {"BCTHK", text("3.50")},
      {"FRNT", text("104.50")},      {"LDDRSPH", text("-1.75")},     {"LDDRCYL", text("-0.50")},
      {"LDDRAX", text("90")},        {"LDNRSPH", text("0.50")},      {"LDNRAX", text("91")},
      {"LDADD", text("2.25")},       {"LDPRVM", text("1.50")},       {"LDPRVA", text("270")},
      {"VQ_MINSAGV", text("12.3")},  {"VQ_MINSAGR", text("45.250")}, {"VQ_MAXSAGV", text("20.0")},
      {"VQ_MAXSAGR", text("0.000")}, {"VQ_DLP1", text("AB12345")},   {"VQ_DLP1TYP", text("AB")},
      {"VQ_DLP1DM", text("123")},    {"VQ_DLP2", text("C")},         {"VQ_DLP2TYP", text("C")},
      {"VQ_DLP2DM", text("")},       {"VQ_DLP3", text("")},          {"LDVEN", text("acme")},
      {"VQ_SCSBRD", text("3.1")},    {"SBBCIN", text("2.5")},        {"SBBCUP", text("0.0")},
      {"VQ_SCSBCCA", text("12")},    {"VQ_SHPDECX", kOld},           {"BCERIN", text("0.0")},
      {"BCERUP", text("0.0")},       {"VQ_PRPON", text("1")},        {"LMFR", text("VARNOLT")},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(label("R", name), value) << name;
  EXPECT_EQ(label("L", "OPC"), kUnset);
}

TEST_F(VcaDesignAnswer, LeftPartWithoutRecordTextTakesTheDefaults) {
  pub().oLensIni->SetString("KIW_DEO", "LDVEN", "house");
  for (const char* l : {"RNGD", "VQ_DLP1", "KPRVM"}) label("L", l) = kOld;
  // Any side letter other than "R" reads the left part.
  ASSERT_TRUE(vside("L").PatchVarnoltDeo(kAnswer, "X"));
  const std::map<std::string, LabelValue> expected = {
      {"OPC", text("OPC2")},
      {"MBASE", text("0.00")},
      {"LDDRSPH", text("1.00")},
      {"LDDRAX", text("")},
      {"LDPRVM", text("0.00")},
      {"RNGD", kOld},
      {"KPRVM", kOld},
      {"VQ_DLP1", kOld},
      {"LDVEN", text("house")},
      {"VQ_SCSBCCA", text("180")},
      {"SBBCIN", text("-2.5")},
      {"VQ_SCSBRD", text("2.5")},
      {"SBBCUP", text("0.0")},
      {"VQ_SHPDECX", text("2.5")},
      {"VQ_SHPDECY", text("0.0")},
      {"LMFR", text("VARNOLT")},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(label("L", name), value) << name;
}

TEST_F(VcaDesignAnswer, RecordTextVariants) {
  struct Case {
    const char* name;
    const char* value;  // the embedded record, "\n" for its line ends
    const char* side;
    std::map<std::string, LabelValue> expected;
  };
  const std::vector<Case> cases = {
      {"radius from _f., angle missing",
       "X=1\n_f.=4;5",
       "L",
       {{"VQ_SCSBRD", text("5")},
        {"SBBCIN", text("-2.5")},
        {"VQ_SCSBCCA", text("0")},
        {"LDVEN", text("varnolt")}}},
      {"no radius",
       "_SCSBCCA=45;46",
       "R",
       {{"VQ_SCSBRD", text("2.5")}, {"SBBCIN", kOld}, {"SBBCUP", kOld}, {"VQ_SCSBCCA", text("45")}}},
      {"angle first", "_SCSBCCA=45\n_L:=50", "R", {{"VQ_SCSBCCA", text("45")}, {"VQ_SHPDECY", kOld}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vca = VCA_Header::create();
    for (const auto& [name, value] : c.expected) label(c.side, name) = kOld;
    const std::string record = strTran(c.value, "\n", "&#xD;&#xA;");
    const std::string answer =
        std::string("<A><") + (std::string(c.side) == "R" ? "Right" : "Left") +
        "><Manufacturing><DirectMachining><MANUFACTURINGDATA communicationStandard=\"oma\" "
        "value=\"" +
        record + "\"/></DirectMachining></Manufacturing></" +
        (std::string(c.side) == "R" ? "Right" : "Left") + "></A>";
    ASSERT_TRUE(vside(c.side).PatchVarnoltDeo(answer, c.side));
    for (const auto& [name, value] : c.expected) EXPECT_EQ(label(c.side, name), value) << name;
  }
}

TEST_F(VcaDesignAnswer, FocimeterModeSetting) {
  dir.write("LDS.INI", "[KIW]\r\nFOCIMODE=ABC\r\n");
  ASSERT_TRUE(vside("R").PatchVarnoltDeo(kAnswer, "R"));
  EXPECT_EQ(label("R", "LDDRSPH"), text("9.99"));
  EXPECT_EQ(label("R", "LDDRCYL"), text("0.00"));
}

TEST_F(VcaDesignAnswer, AnswersThatAreRefused) {
  const std::string entity = R"(<!DOCTYPE A [<!ENTITY x "1">]><A><Right><Manufacturing/></Right></A>)";
  for (const std::string& answer :
       {std::string("<A><Right><Control/></Right></A>"), std::string("<A><Left><Manufacturing/></Left></A>"),
        std::string("<A><Right><Manufacturing>"), entity, std::string(), std::string("not xml"),
        "<A><Right><Manufacturing/></Right>" + std::string(2 * 1024 * 1024, ' ') + "</A>"}) {
    SCOPED_TRACE(answer.substr(0, 60));
    label("R", "LMFR") = kOld;
    EXPECT_FALSE(vside("R").PatchVarnoltDeo(answer, "R"));
    EXPECT_EQ(label("R", "LMFR"), kOld);
    // By name the failure result is the empty text.
    const platform::EvalResult r =
        platform::callMethod(Value(vca->oSideR), "PatchVarnoltDeo", {Value(answer), Value("R")});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value.isText() ? r.value.text() : "not a text", "");
  }
  // The smallest answer that is taken.
  EXPECT_TRUE(vside("R").PatchVarnoltDeo("<A><Right><Manufacturing/></Right></A>", "R"));
  EXPECT_EQ(label("R", "LMFR"), text("VARNOLT"));
}

TEST_F(VcaDesignAnswer, HeaderChoosesTheSides) {
  struct Case {
    const char *cSide, *selection;
    bool right, left;
  };
  const std::vector<Case> cases = {
      {"B", "B", true, true},   {"B", "L", false, true},  {"R", "B", true, false},
      {"L", "R", false, false}, {"N", "B", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cSide) + "/" + c.selection);
    vca = VCA_Header::create(c.cSide);
    const platform::EvalResult r =
        platform::callMethod(Value(vca), "PatchVarnoltDeo", {Value(kAnswer), Value(c.selection)});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.value.logical());
    EXPECT_EQ(vca->labels["VQ_PROCESS"], text("Varnolt"));
    EXPECT_EQ(label("R", "OPC"), c.right ? text("OPC1") : kUnset);
    EXPECT_EQ(label("L", "OPC"), c.left ? text("OPC2") : kUnset);
  }
}

}  // namespace
