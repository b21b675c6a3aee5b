// The lens page's save: header values by setting and panel, order numbers
// of the editions, control strings, per side refraction and diameters, the
// component code list with its flags, centration and the individual values,
// and what reaches the order passed rather than the window's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "LensSaveFixture.h"
#include "catalogue/Zu6Tables.h"
#include "config/Memofield.h"
#include "data/dbf/DBF_Table.h"
#include "order/Customer.h"
#include "platform/Date.h"
#include "platform/Paths.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkAreas.h"
#include "shape/records/Form_Header.h"
#include "support/RecordingMessageSink.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::order {
namespace {

using platform::Value;
using test::codeEntry;
using test::codeList;
using test::installIni;
using test::SavePage;

// Add-on description as the page keeps it: type third, position in the side's control string
// fourth. addOn("31", "5") therefore means an entry of type 31 and a flag at character 5; an empty
// position means no flag.
Value addOn(const std::string& type, const std::string& pos) {
  return Value::newArray({Value("OPT"), Value("Text"), Value(type), Value(pos), Value("")});
}

// Builds a list of code and text pairs, the form in which the page holds the free add-ons of a
// side.
Value options(const std::vector<std::string>& codes) {
  platform::Array a;
  for (const std::string& c : codes) a.push_back(Value::newArray({Value(c), Value("text")}));
  return Value::newArray(std::move(a));
}

// ---- header ------------------------------------------------------------------

TEST(LensSave, OrderNumbersOfTheEditions) {
  struct Case {
    const char* edition;
    const char* mode;
    const char* entered;
    const char* ordNumbH;
    const char* jobtray;
  };
  // The KAZ number 4711 is widened to ten characters: 012 for branch 12, a 1, then 004711. In XYZ
  // a free entry keeps its blanks, while the job tray is trimmed and set to the right in twenty
  // characters.
  const Case cases[] = {
      {"KAZ", "FREEENTRY", "4711", "0121004711", ""},
      {"KAZ", "FREEENTRY", "1234567", "1234567", ""},  // seven to nine characters stay
      {"KAZ", "FREEENTRY", "123456789012", "123456789012", ""},
      {"XYZ", "FREEENTRY", " 42 ", " 42 ", ""},
      {"XYZ", "JOBTRAY", "  T123  ", "", "                T123"},
      {"XYZ", "NO", "99", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edition) + " " + c.entered);
    SavePage p(
        installIni(c.edition, "", "DBASE", std::string("[CONFIGURATION]\r\nORDNUMB=") + c.mode + "\r\n"),
        "[ORDER]\r\nBRANCH_ORDERENTRY=12\r\n");
    p.sides(false, false);
    // The field is widened before the text is set, so that the twelve-character number is not
    // limited by the field itself.
    p.page().OrdNumb->bufferLength(20);
    p.set("OrdNumb", c.entered);
    auto o = p.save();
    EXPECT_EQ(o->cOrdNumbH, c.ordNumbH);
    EXPECT_EQ(o->cJobtray, c.jobtray);
  }
}

TEST(LensSave, KvbNumberIsSplitIntoBranchTrayDayAndSideNumbers) {
  // The entry 312345678901 splits into branch 3, tray 1234 and day number 5678901. A side number
  // joins branch, tray and the last three digits, 901, with 0 for right or 1 for left, giving
  // 312349010 and 312349011.
  SavePage p(installIni("KVB", "", "DBASE", "[CONFIGURATION]\r\nORDNUMB=FREEENTRY\r\n"));
  p.sides(false, false).set("OrdNumb", "312345678901");
  auto o = p.save();
  EXPECT_EQ(o->cBranch, "3");
  EXPECT_EQ(o->cTrayCode, "1234");
  EXPECT_EQ(o->nDayNoReceived, 5678901);
  // The header keeps the whole entry, set to the right in twenty characters.
  EXPECT_EQ(o->cOrdNumbH, "        312345678901");
  EXPECT_EQ(o->oSideR->cOrdnumbS, "312349010");
  EXPECT_EQ(o->oSideL->cOrdnumbS, "312349011");
  EXPECT_FALSE(o->oSideR->lOrder);  // numbers on both sides, nothing else
}

TEST(LensSave, RemarkLengthByTheRemarkKey) {
  struct Case {
    const char* key;  // nullptr: missing
    size_t length;    // 0: not written
  };
  // Zero, negative and non-numeric keys fall back to 50, like a missing key; only NO stops the
  // remark. With 80 the sixty typed characters are filled up to eighty.
  const Case cases[] = {{nullptr, 50}, {"NO", 0}, {"80", 80}, {"0", 50}, {"-5", 50}, {"YES", 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key ? c.key : "missing");
    SavePage p(
        installIni("", "", "DBASE", c.key ? std::string("[CONFIGURATION]\r\nREMARK=") + c.key + "\r\n" : ""));
    p.page().Remark->bufferLength(100);
    p.sides(false, false).set("Remark", std::string(60, 'x'));
    // The internal remark has no part in the length rule: it is saved with its line break in all
    // cases, even under REMARK=NO.
    p.page().cRemarkInt = "inner\r\nline";
    auto o = p.save();
    if (c.length == 0) {
      EXPECT_EQ(o->cRemark, "");
    } else {
      EXPECT_EQ(o->cRemark.size(), c.length);
      EXPECT_EQ(o->cRemark.substr(0, 50), std::string(50, 'x'));
    }
    EXPECT_EQ(o->cRemarkInt, "inner\r\nline");
  }
}

// A remark longer than its length (one a stored order brought into a field
// of a longer setting) is refused in words that name it, never cut silently.
TEST(LensSave, ARemarkLongerThanItsLengthIsRefusedInWords) {
  // The typed remark has 24 characters against a limit of 20, plus two trailing blanks. The
  // message has to contain both the remark and the limit.
  SavePage p(installIni("", "", "DBASE", "[CONFIGURATION]\r\nREMARK=20\r\n"));
  p.page().Remark->bufferLength(100);
  const std::string remark = std::string(20, 'x') + "tail";
  p.sides(false, false).set("Remark", remark + "  ");
  p.save();
  EXPECT_NE(p.page().cSaveError.find(remark), std::string::npos) << p.page().cSaveError;
  EXPECT_NE(p.page().cSaveError.find("20"), std::string::npos) << p.page().cSaveError;
  // What the field holds within the length is no refusal.
  p.set("Remark", std::string(20, 'x') + "    ");
  // Blanks past the limit do not count as text. This second save also shows that the error of the
  // first one is cleared and does not linger on the page.
  p.save();
  EXPECT_EQ(p.page().cSaveError, "");
}

TEST(LensSave, DraftStatusOnlyWithoutOrderEntryQt) {
  struct Case {
    bool qt, ticked;
    const char* status;
  };
  // Without ORDERENTRYQT a ticked box gives REQU and an unticked one PREP. With it the status
  // stays empty, even though the box is ticked.
  for (const Case& c : {Case{false, true, "REQU"}, Case{false, false, "PREP"}, Case{true, true, ""}}) {
    SCOPED_TRACE(c.status);
    SavePage p(installIni("JQX", "", "DBASE", c.qt ? "[CONFIGURATION]\r\nORDERENTRYQT=YES\r\n" : ""));
    ASSERT_TRUE(p.page().lStoreDraft);
    p.sides(false, false).tick("lStoreAsDraft", c.ticked);
    EXPECT_EQ(p.save()->cRecStat, c.status);
  }
}

TEST(LensSave, RecordAndOrderTypesByPanelSalesTypeBrandAndSample) {
  struct Case {
    const char* name;
    const char* edition;
    const char* check;
    const char* access;
    const char* extra;
    std::vector<std::string> ticked;
    const char* reference;
    const char* recType;
    const char* ordType;
  };
  // Record type: remote edging goes before glazing and glazing before spectacles, with N when none
  // is ticked. Order type: a complaint counts only with SQL access and SALESTYPE not switched off,
  // and the sample mark in the reference outranks it, though only in some editions. The brand box
  // gives W under the check code OXU, with DBASE storage too.
  const Case cases[] = {
      {"none ticked", "", "", "DBASE", "", {}, "", "N", "R"},
      {"glazing before spectacle", "", "", "DBASE", "", {"lGlazing", "lSpect"}, "", "G ", "R"},
      {"remote edging first", "", "", "DBASE", "", {"lSpect", "lRemEdge"}, "", "E ", "R"},
      {"complaint by sales type",
       "",
       "",
       "SQL",
       "[ORDER]\r\nSALESTYPE=YES\r\n",
       {"lComplaint"},
       "",
       "N",
       "C"},
      {"sales type off", "", "", "SQL", "[ORDER]\r\nSALESTYPE=NO\r\n", {"lComplaint"}, "", "N", "R"},
      {"sales type needs SQL", "", "", "DBASE", "", {"lSpecial"}, "", "N", "R"},
      {"brand ticked", "", "OXU", "DBASE", "", {"lMarke"}, "", "N", "W"},
      {"sample over complaint", "JEV_DE", "", "SQL", "", {"lComplaint"}, "x#SAMPLE#", "N", "S"},
      {"sample with an empty edition", "", "", "SQL", "", {}, "#SAMPLE#", "N", "S"},
      {"no sample for others", "ABC", "", "SQL", "", {}, "#SAMPLE#", "N", "R"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavePage p(installIni(c.edition, c.check, c.access, c.extra));
    auto& page = p.page();
    // Check boxes: more than one of them may be ticked.
    auto* panel = new QWidget(&page);
    for (const char* name :
         {"lRemEdge", "lGlazing", "lSpect", "lRegular", "lComplaint", "lSpecial", "lMarke"}) {
      auto* box = new ui::XG_DesignCheckBox(panel, {4, 4}, {100, 20});
      box->setObjectName(name);
      box->setData(std::find(c.ticked.begin(), c.ticked.end(), name) != c.ticked.end());
    }
    page.oSelection = panel;
    p.sides(false, false).set("Reference", c.reference);
    auto o = p.save();
    EXPECT_EQ(o->cRecType, c.recType);
    EXPECT_EQ(o->cOrdType, c.ordType);
  }
}

TEST(LensSave, ComboPanelsGiveRecordAndOrderTypeByKey) {
  SavePage p(installIni("UWA", "", "SQL"));
  auto& page = p.page();
  page.cSelection = "UWA";
  page.oSelection = test::standInPanel(&page, {}, {"cOrder", "cOrderType"});
  // These two lists sit on the panel, so they are looked up there and passed to the static choose.
  SavePage::choose(ui::findControl<ui::XG_DesignComboBox>(page.oSelection.data(), "cOrder"), Value("G"));
  SavePage::choose(ui::findControl<ui::XG_DesignComboBox>(page.oSelection.data(), "cOrderType"), Value("C"));
  auto o = p.sides(false, false).save();
  EXPECT_EQ(o->cRecType, "G");
  EXPECT_EQ(o->cOrdType, "C");

  // The configurable panel: its order kind, and its order type only when it has one.
  for (const bool types : {false, true}) {
    SCOPED_TRACE(types);
    SavePage v(installIni("", "", "DBASE"));
    Lens& var = v.page();
    // The shell file has to be written before the panel's create(), whose items and order types
    // come from it.
    v.env.fixture.writeShell(
        "[SELECTION]\r\nITEM01=0;SV;Single\r\nORDER01=N;Standard\r\nORDER02=S;Spectacles\r\n" +
        std::string(types ? "ORDTYPE01=R;Repeat\r\nORDTYPE02=C;Complaint\r\n" : ""));
    delete var.oSelection.data();
    auto* panel = new selection::SelectionVAR(&var, nullptr, {1, 1}, {166, 540});
    panel->oLensDlg = &var;
    panel->create();
    var.oSelection = panel;
    var.cSelection = "VAR";
    // The order type is set in both runs. Without ORDTYPE lines the panel has no such choice, so
    // the saved type remains R.
    panel->setOrderType("S");
    panel->setOrdType("C");
    auto o2 = v.sides(false, false).save();
    EXPECT_EQ(o2->cRecType, "S");
    EXPECT_EQ(o2->cOrdType, types ? "C" : "R");
  }
}

TEST(LensSave, BrandFrameReferenceCustomerDateAndMemoTags) {
  SavePage p(installIni("", "OXU", "DBASE",
                        "[MEROVANT]\r\nMODE=CUSTOMER\r\n[ORDER]\r\nPRINTLOCAL=YES\r\nDOFBLK=YES\r\n"));
  auto& page = p.page();
  // The test supplies the frame reference field itself and gives it the page as parent, which then
  // deletes it. Its text is expected back without the outer blanks.
  page.FReference = new ui::XG_DesignSLE(&page, {0, 0}, {100, 20});
  page.FReference->setObjectName("FReference");
  page.FReference->setData("  FR 1  ");
  page.oCustomer = std::make_shared<orv::order::Customer>();
  page.oCustomer->cCustNumb = "      4711";
  p.sides(false, false)
      .set("ReqDelv", "24.12.2026")
      .tick("lPrintLocal")
      .tick("lDoFBlk", false)
      .tick("CHBPriority");
  auto o = p.save();
  // The check code OXU alone does not make a brand order; with no brand box ticked the type stays
  // R.
  EXPECT_EQ(o->cOrdType, "R");
  EXPECT_EQ(o->cFrame, "FR 1");
  EXPECT_EQ(o->cCustNumb, "      4711");
  EXPECT_EQ(platform::dateToText(o->dReqDelv), "24.12.2026");
  EXPECT_EQ(o->oMemoSpecial->getString("PRINTLOCAL"), "YES");
  EXPECT_EQ(o->oMemoSpecial->getString("DOFBLK", "<none>"), "<none>");
  EXPECT_EQ(o->oMemoSpecial->getString("PRIORITY"), "1");

  // An impossible date with a letter in it gives an empty date, not an error. The boxes are
  // reversed as well, and since the second save fills a new order, the PRIORITY tag of the first
  // cannot remain.
  p.set("ReqDelv", "31.02.20x6").tick("lDoFBlk").tick("CHBPriority", false);
  auto o2 = p.save();
  EXPECT_TRUE(o2->dReqDelv.empty());
  EXPECT_EQ(o2->oMemoSpecial->getString("DOFBLK"), "YES");
  EXPECT_EQ(o2->oMemoSpecial->getString("PRIORITY", "<none>"), "<none>");
}

TEST(LensSave, HeaderAndSideControlStrings) {
  struct Case {
    const char* check;
    bool eighth, pmz;
    bool pmzTicked;
    const char* control;
  };
  // The header string has ten characters. The eighth flag goes to the first one under QOD and to
  // the last under KWE, the PMZ flag to the ninth: 1 when ticked, 0 when offered but not ticked.
  // With neither offered the string is empty.
  const Case cases[] = {
      {"QOD", true, true, true, "1       1 "},
      {"KWE", true, false, false, "         1"},
      {"KWE", false, false, false, ""},
      {"KWE", false, true, false, "        0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.check) + (c.eighth ? " eighth" : "") + (c.pmz ? " pmz" : ""));
    SavePage p(
        installIni("", c.check, "DBASE",
                   std::string(c.pmz ? "PMZ=YES\r\n" : "") + "[CONFIGURATION]\r\nREDUCTIONPRISM=YES\r\n"));
    p.sides(true, false).tick("lAchtel", c.eighth).tick("chPMZ", c.pmzTicked).tick("lReductionprism");
    auto o = p.save();
    EXPECT_EQ(o->cControl, c.control);
    // Both sides get the reduction prism, ordered or not.
    EXPECT_EQ(o->oSideR->cControl.substr(2, 1), "0");
    // The ticked reduction prism is written as 0 in the third of thirty characters. The left side
    // gets it although only the right is ordered.
    EXPECT_EQ(o->oSideL->cControl, "  0" + std::string(27, ' '));
  }
}

TEST(LensSave, SecondPairAndConsumerArea) {
  SavePage p(installIni("", "QOD", "DBASE", "[CONFIGURATION]\r\nSECONDPAIR=YES\r\n"));
  p.sides(false, false).tick("lSecond").set("RefFirst", "  first  ").set("BaseCurR", "40");
  auto o = p.save();
  EXPECT_TRUE(o->lSecondPair);
  EXPECT_EQ(o->cRefFirst, "first");
  // Right and left base curve texts are joined by "#". The left field is empty here, so the text
  // ends with the separator; that neither side is ordered does not matter.
  EXPECT_EQ(o->cConsumerArea, "40#");
}

// ---- refraction, base curve, diameters ---------------------------------------

TEST(LensSave, RefractionPrismsThicknessAndProductValues) {
  SavePage p(installIni("", ""));
  catalogue::LensProduct& product = p.product("R");
  product.cMaterial = "15";
  product.cGroup = "3";
  product.lStock = true;
  product.nAddition = 2.5;
  // The inputs carry typical irregularities: a leading blank in the sphere, an addition of 0, an
  // empty prism and a decimal comma.
  p.sides(true, false)
      .set("SphereR", " -2.25")
      .set("CylinderR", "-0.5")
      .set("AxisR", " 5")
      .set("AdditionR", "0")
      .set("Prism1R", "1.5")
      .set("Base1R", "90")
      .set("Prism2R", "")
      .set("EdgeThR", "1.0")
      .set("MidThR", "2,5");
  auto o = p.save();
  const auto& s = *o->oSideR;
  EXPECT_TRUE(s.lOrder);
  EXPECT_EQ(s.cMat_Ext, "15");
  EXPECT_EQ(s.cGroup_Ext, "3");
  EXPECT_EQ(s.cStock, "S");
  EXPECT_EQ(s.nSphere, -2.25);
  EXPECT_EQ(s.nCylinder, -0.5);
  // The axis is kept as typed, with its blank, while the sphere with its leading blank becomes a
  // number.
  EXPECT_EQ(s.cAxis, " 5");
  EXPECT_EQ(s.nAddition, 2.5);  // the product's fixed addition
  EXPECT_EQ(s.nPrism1, 1.5);
  EXPECT_EQ(s.cBase1, "90");
  EXPECT_EQ(s.nPrism2, 0);
  EXPECT_EQ(s.cBase2, "");
  EXPECT_EQ(s.nMinEdg, 1.0);
  // Reading stops at the comma, so "2,5" gives 2.
  EXPECT_EQ(s.nMinCtr, 2);
  EXPECT_FALSE(o->oSideL->lOrder);

  p.set("AdditionR", "1.75");
  EXPECT_EQ(p.save()->oSideR->nAddition, 1.75);  // a typed addition wins
}

TEST(LensSave, PrismBasesFromTheListsWithPrismCB) {
  SavePage p(installIni("", "", "DBASE", "[ORDER]\r\nPRISMCB=YES\r\n"));
  // 45 is typed into the text field for the first base while the list holds 000. With PRISMCB the
  // list key is saved, so the typed text must not appear.
  p.sides(false, true).set("Base1L", "45");
  p.page().CBBase1L->setKey(Value("000"));
  p.page().CBBase2L->setKey(Value("270"));
  auto o = p.save();
  EXPECT_EQ(o->oSideL->cBase1, "000");
  EXPECT_EQ(o->oSideL->cBase2, "270");
}

TEST(LensSave, BaseCurveOpcAndEllipse) {
  struct Case {
    const char* name;
    const char* extra;
    bool productCurves;
    const char* typed;
    double basCurv;
    const char* opc;
  };
  // Under FORCEOPC six digits, counted after trimming, are an OPC and leave the base curve alone;
  // five digits or a decimal value are a base curve and empty the OPC. BASECURVE=NO leaves both
  // fields untouched, but only in capitals. A curve chosen from the product's list beats the typed
  // one and keeps the OPC.
  const Case cases[] = {
      {"forced OPC", "[ORDER]\r\nFORCEOPC=YES\r\n", false, " 123456 ", 7, "123456"},
      {"five digits a number", "[ORDER]\r\nFORCEOPC=YES\r\n", false, "12345", 12345, ""},
      {"a base curve", "[ORDER]\r\nFORCEOPC=YES\r\n", false, "4.25", 4.25, ""},
      {"without FORCEOPC", "", false, "1234", 1234, ""},
      {"switched off", "[CONFIGURATION]\r\nBASECURVE=NO\r\n", false, "4.25", 7, "OLD"},
      {"lower-case no", "[CONFIGURATION]\r\nBASECURVE=no\r\n", false, "4.25", 4.25, ""},
      {"from the product's list", "", true, "4.25", 6.5, "OLD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavePage p(installIni("", "", "DBASE", c.extra));
    if (c.productCurves) {
      p.product("R").lBaseCurve = true;
      p.product("R").aBase = std::make_shared<platform::Array>(platform::Array{Value(6.5)});
      p.choose("CBBaseCurveR", Value(6.5));
    }
    p.sides(true, false).set("BaseCurR", c.typed);
    // save() would clear the order, so the test makes its own and presets 7 and OLD. Where these
    // come back, the page did not write the field.
    auto o = orv::order::Order_Header::create();
    o->clear();
    o->oSideR->nBasCurv = 7;
    o->oSideR->cOPC = "OLD";
    p.page().SaveData(*o);
    EXPECT_EQ(o->oSideR->nBasCurv, c.basCurv);
    EXPECT_EQ(o->oSideR->cOPC, c.opc);
  }
  for (const char* check : {"KWE", "ABC"}) {
    SCOPED_TRACE(check);
    SavePage p(installIni("", check));
    // Only the right box is ticked. Under KWE a ticked box gives R and an unticked one O; under
    // the other check code the letters are exchanged.
    p.sides(true, true).tick("lEllipticR");
    auto o = p.save();
    const bool kwe = std::string(check) == "KWE";
    EXPECT_EQ(o->oSideR->cForm, kwe ? "R" : "O");
    EXPECT_EQ(o->oSideL->cForm, kwe ? "O" : "R");
  }
}

TEST(LensSave, DiametersFromTheListKeyOrTheDeviatingValues) {
  SavePage p(installIni("", ""));
  // The key holds diameters of two digits each: "706500" is 70, 65 and 0, and "65    " is 65 with
  // the rest 0.
  p.sides(true, true).choose("DiamR", Value("706500")).choose("DiamL", Value("65    "));
  p.page().aDevDML = {62.5, 58, 0};
  auto o = p.save();
  EXPECT_EQ(o->oSideR->nDM1, 70);
  EXPECT_EQ(o->oSideR->nDM2, 65);
  EXPECT_EQ(o->oSideR->nDM3, 0);
  EXPECT_EQ(o->oSideL->nDM1, 65);
  EXPECT_EQ(o->oSideL->nDM2, 0);

  // The deviating values were already on the page during the first save without effect; they count
  // only once their radio button is chosen.
  p.tick("RBDMDevL");
  auto o2 = p.save();
  EXPECT_EQ(o2->oSideL->nDM1, 62.5);  // as entered, not rounded
  EXPECT_EQ(o2->oSideL->nDM2, 58);
  p.choose("DiamR", Value(""));
  EXPECT_EQ(p.save()->oSideR->nDM1, 0);
}

// ---- component code list -----------------------------------------------------

struct ComponentPage : SavePage {
  // Page whose products offer hard coating, UV, cleaning, CTO and three add-ons on both sides, so
  // a tick alone decides whether an entry appears. Tests take single options away again where they
  // need to.
  explicit ComponentPage(const std::string& edition = "", const std::string& check = "",
                         const std::string& extra = "")
      : SavePage(installIni(edition, check, "DBASE", extra)) {
    for (const char* side : {"R", "L"}) {
      catalogue::LensProduct& pr = product(side);
      const auto one = [](const char* code) {
        return std::make_shared<platform::Array>(platform::Array{Value::newArray({Value(code), Value("t")})});
      };
      pr.aHard = one("HC");
      pr.aUV = one("UV");
      pr.aClean = one("CL");
      pr.lCTO = true;
      pr.cCTOCode = "CTO";
      pr.lAddOn1 = pr.lAddOn2 = pr.lAddOn3 = true;
      // The side letter in the code, as in A1R and A1L, shows which side's product an entry was
      // taken from.
      pr.cAddCode1 = std::string("A1") + side;
      pr.cAddCode2 = std::string("A2") + side;
      pr.cAddCode3 = std::string("A3") + side;
    }
    sides(true, true);
  }
};

TEST(LensSave, ComponentListInItsFixedOrder) {
  ComponentPage p;
  p.page().aAddOn1 = addOn("31", "5");
  p.page().aAddOn3 = addOn("33", "");
  // The controls are not ticked in the order of the list: CTO comes before the hard coating here,
  // yet 04 precedes 20 in the result. The order follows the component, not the input.
  p.choose("LensTypeR", Value("LENS01"))
      .choose("TintR", Value("T1"))
      .choose("CoatR", Value("C1"))
      .tick("lCTOR")
      .tick("lHardR")
      .tick("lUVR")
      .tick("lAddOn3R")
      .tick("lBalanceR");
  p.page().lUVR->disable();  // ticked but disabled: no entry
  auto o = p.save();
  EXPECT_EQ(codeList(*o->oSideR), (std::vector<std::string>{"LENS01|01|LENS01", "T1|02|T1", "C1|03|C1",
                                                            "HC|04|HC", "CTO|20|CTO", "A3R|33|A3R"}));
  EXPECT_TRUE(o->oSideR->lCTO);
  // Balance at 1, add-on 1 not ticked at 5, add-on 3 without a position.
  EXPECT_EQ(o->oSideR->cControl, "1   0" + std::string(25, ' '));
  // A side with nothing chosen: the lens entry alone, also without a lens.
  EXPECT_EQ(codeList(*o->oSideL), (std::vector<std::string>{"|01|"}));
  // The array has twenty places from the start and only the first is filled, which codeList does
  // not show.
  EXPECT_EQ(o->oSideL->aCode->size(), 20u);
  EXPECT_FALSE(o->oSideL->lCTO);
}

TEST(LensSave, OptionsTheProductOrItsCoatingAlreadyCovers) {
  ComponentPage p;
  // Each of the three product flags suppresses one ticked option: the hard coating is already set,
  // cleaning is not available and there is no CTO. UV is left alone and proves that ticked boxes
  // still reach the list.
  p.product("R").lHardSet = true;
  p.product("R").lCleanChk = false;
  p.product("R").lCTO = false;
  p.tick("lHardR").tick("lCleanR").tick("lCTOR").tick("lUVR");
  EXPECT_EQ(codeList(*p.save()->oSideR), (std::vector<std::string>{"|01|", "UV|05|UV"}));
}

TEST(LensSave, TintKeysPercentagesAndAbsorption) {
  ComponentPage p("", "XAJ", "TINTPERC=YES\r\nTINTABSO=YES\r\n");
  // The percentage lists depend on the settings; the assert stops here if the page did not create
  // the right one.
  ASSERT_NE(p.page().TintPercR, nullptr);
  p.choose("TintR", Value("GRAU")).choose("TintPercR", Value("GR50")).choose("TintL", Value("GRAU"));
  p.choose("TintPercL", Value(" "));
  p.set("AbsoTopR", "75").set("AbsoBotR", "25x");
  p.page().cAbsoEdge = "E1";
  auto o = p.save();
  // A chosen percentage key replaces the tint key in the same entry and does not add a second one.
  EXPECT_EQ(codeEntry(*o->oSideR, 2), "GR50|02|GR50");
  EXPECT_EQ(codeEntry(*o->oSideL, 2), "GRAU|02|GRAU");  // a blank percentage key: the tint
  EXPECT_EQ(o->oSideR->nAbsoTop, 75);
  // "25x" is read up to the first character that is no digit.
  EXPECT_EQ(o->oSideR->nAbsoBottom, 25);
  EXPECT_EQ(o->oSideR->cAbsoEdge, "E1");

  // A key of blanks is no tint, on the left side as on the right.
  p.choose("TintR", Value("   ")).choose("TintL", Value("   "));
  auto o2 = p.save();
  EXPECT_EQ(codeList(*o2->oSideR).size(), 1u);
  EXPECT_EQ(codeList(*o2->oSideL).size(), 1u);
  // The edge text is still on the page, but a side without a tint does not receive it.
  EXPECT_EQ(o2->oSideL->cAbsoEdge, "");
}

TEST(LensSave, KnifeEdgeOnlyForKiwAndNeverInTheBalanceFlag) {
  for (const char* check : {"KIW", "ABC"}) {
    SCOPED_TRACE(check);
    ComponentPage p("", check, "[CONFIGURATION]\r\nKNIFEEDGE=YES\r\n");
    p.product("R").lKnifeEdge = true;
    // The knife edge is ordered through the box lOtherR and also needs the product's lKnifeEdge.
    // Balance is set to unticked so that its flag has a known value, 0.
    p.tick("lOtherR").tick("lBalanceR", false);
    auto o = p.save();
    const bool kiw = std::string(check) == "KIW";
    EXPECT_EQ(codeEntry(*o->oSideR, 2), kiw ? "      |21|      " : "<none>");  // CODE_KNEDGE missing
    EXPECT_EQ(o->oSideR->cControl.substr(0, 1), "0");                          // the balance flag stays
  }
  ComponentPage p("", "KIW", "CODE_KNEDGE=KN\r\n");
  p.product("L").lKnifeEdge = true;
  p.tick("lOtherL");
  // The code is filled with blanks to six characters, so KN gains four; without the setting the
  // entry consists of six blanks on either side of its type.
  EXPECT_EQ(codeEntry(*p.save()->oSideL, 2), "KN    |21|KN    ");
}

TEST(LensSave, AddOnFlagsPositionsAndEditionRules) {
  // Position 1 loses to the balance flag; a position past the end follows the last character.
  ComponentPage p;
  p.page().aAddOn1 = addOn("31", "1");
  p.page().aAddOn2 = addOn("32", "40");
  p.tick("lAddOn1R").tick("lAddOn2R").tick("lBalanceR", false);
  auto o = p.save();
  // The string normally has thirty characters. Position 40 lies beyond it, so the flag is appended
  // as character 31 instead of opening a gap up to 40.
  EXPECT_EQ(o->oSideR->cControl, "0" + std::string(29, ' ') + "1");
  EXPECT_EQ(codeList(*o->oSideR), (std::vector<std::string>{"|01|", "A1R|31|A1R", "A2R|32|A2R"}));

  // ZEQ: the left add-ons 1 and 2 follow the right boxes.
  ComponentPage z("ZEQ", "ABC");
  z.page().aAddOn1 = addOn("31", "5");
  z.page().aAddOn2 = addOn("32", "6");
  // Only right boxes are ticked, yet the left list gets entries with the left product's codes, A1L
  // and A2L, and flags at characters 5 and 6.
  z.tick("lAddOn1R").tick("lAddOn2R");
  auto oz = z.save();
  EXPECT_EQ(codeList(*oz->oSideL), (std::vector<std::string>{"|01|", "A1L|31|A1L", "A2L|32|A2L"}));
  EXPECT_EQ(oz->oSideL->cControl.substr(4, 2), "11");
  // Other editions: the left side by its own boxes.
  ComponentPage x("ABC", "ABC");
  x.page().aAddOn1 = addOn("31", "5");
  x.tick("lAddOn1R");
  auto ox = x.save();
  EXPECT_EQ(codeList(*ox->oSideL).size(), 1u);
  // An add-on with a position that is not ticked writes a 0, so the flag character is filled
  // either way.
  EXPECT_EQ(ox->oSideL->cControl.substr(4, 1), "0");
}

TEST(LensSave, KiwFictiveColourInsteadOfAddOn2) {
  ComponentPage p("", "KIW");
  p.page().aAddOn2 = addOn("32", "7");
  // A fictive colour needs three things together: the check code KIW, the product's flag and the
  // ticked add-on 2. The side's lFictiv is then set in place of a list entry.
  for (const char* side : {"R", "L"}) p.product(side).lFictiv = true;
  p.tick("lAddOn2R").tick("lAddOn2L");
  auto o = p.save();
  EXPECT_EQ(codeList(*o->oSideR).size(), 1u);
  EXPECT_EQ(codeList(*o->oSideL).size(), 1u);
  EXPECT_TRUE(o->oSideR->lFictiv);
  EXPECT_TRUE(o->oSideL->lFictiv);
  EXPECT_EQ(o->oSideR->cControl.substr(6, 1), "1");
  EXPECT_EQ(o->oSideL->cControl.substr(6, 1), " ");  // the left side keeps its character
}

TEST(LensSave, QodConsumerAreaAndBaseValue) {
  ComponentPage p("ABC", "QOD");
  p.page().aAddOn1 = addOn("31", "");
  p.tick("lAddOn1R").tick("lAddOn1L").set("BaseCurR", "40").set("BaseCurL", "8.5");
  // Under QOD the two base curve fields are used twice: as text joined in the header, and as a
  // number for each side of the individual values, both in the order and in the window's own
  // record.
  auto o = p.save();
  EXPECT_EQ(o->cConsumerArea, "40#8.5");
  EXPECT_EQ(o->oIndividual->oSideR->nCVD, 40);
  EXPECT_EQ(o->oIndividual->oSideL->nCVD, 8.5);
  EXPECT_EQ(p.window().oIndividual->oSideL->nCVD, 8.5);
}

TEST(LensSave, FreeAddOnsUnknownToTheCatalogueAndAListPastTwentyPlaces) {
  ComponentPage p("", "", "ADDON_MULTI=YES\r\n");
  std::vector<std::string> codes;
  // Twenty-two options and the lens entry make 23, three more than the list's twenty places.
  for (int i = 1; i <= 22; ++i) codes.push_back("F" + std::to_string(i));
  p.page().aAddOnProdR = options({"ZZ9"});
  p.page().aAddOnProdL = options(codes);
  auto o = p.save();
  EXPECT_EQ(codeEntry(*o->oSideR, 2), "ZZ9|??|ZZ9");
  // Nothing is cut: the list grows and the entry checks refuse it.
  ASSERT_EQ(o->oSideL->aCode->size(), 23u);
  EXPECT_EQ(codeEntry(*o->oSideL, 23), "F22|??|F22");
  // The page's own component list has to agree with the saved one, since a shorter list here would
  // hide the excess.
  EXPECT_EQ(p.page().sideComponents("L").entries.size(), 23u);
}

// Another program empties the options' index to rebuild it and leaves it so:
// a free add-on's type is not known, so it is not stored as "??" (an option
// the catalogue lacks); the window's save refuses in its box naming the table.
TEST(LensSave, AFreeAddOnsTypeLookUpCutShortRefusesTheSaveInABox) {
  ComponentPage p("", "", "ADDON_MULTI=YES\r\n");
  // The missing tables are created before OPTION is opened, and the test adds the one option it
  // needs.
  tables::createMissingTables(*pub().oLensIni, catalogue::zu6TableFields);
  ASSERT_TRUE(tables::OPEN_DBF_TABLE("OPTION", *pub().oLensIni));
  data::DBF_Table& table = *tables::dbfTable("OPTION");
  data::RecordPtr row = table.Record();
  for (const auto& [name, value] : {std::pair{"SUPPCODE", "LUM"}, {"OPTCODE", "AR0001"}, {"COAT", "1"}})
    row->set(name, value);
  ASSERT_TRUE(table.insert(row));
  p.window().cSupp = "LUM";
  // The save starts from the window this time, so the window has to know its page.
  p.window().oLensDlg = &p.page();
  // A right lens the page's entry check lets pass.
  p.sides(true, false).set("SphereR", "+1.00").choose("LensTypeR", Value("LENS01"));
  p.choose("DiamR", Value("70    ")).tick("RBDMListR");
  p.page().aAddOnProdR = options({"AR0001"});
  // First a save with the index intact: the add-on is found as a coating, type 03, and there is no
  // error. The later refusal can then only come from the damaged index.
  auto whole = p.save();
  EXPECT_EQ(codeEntry(*whole->oSideR, 2), "AR0001|03|AR0001");
  EXPECT_EQ(p.page().cSaveError, "");

  // Cutting the index file to zero bytes while the table stays open reproduces what another
  // program leaves behind in the middle of a rebuild.
  std::filesystem::resize_file(platform::hostPath(table.cPath + table.aIndName.at(0).cFile), 0);
  ::orv::test::MessageRecorder boxes;
  {
    // The deadline keeps the look-up from waiting longer than half a second, and the block limits
    // it to this one save.
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    EXPECT_FALSE(p.window().SaveOrder(true));
  }
  ASSERT_EQ(boxes->texts().size(), 1u);  // not also the order check's
  EXPECT_NE(boxes->texts().back().find(table.cFileName), std::string::npos) << boxes->texts().back();
  // Open tables are shared state; closed here, they cannot carry the emptied index into the next
  // test.
  tables::CLOSE_DBF_TABLE("OPTION");
  platform::dbf::workAreas().closeAll();
}

// ---- centration, decentration, individual values ----------------------------

TEST(LensSave, DecentrationAndTheSecondDiameter) {
  struct Case {
    const char* name;
    const char* side;
    const char* decentType;  // nullptr: missing
    const char* decX;
    const char* decY;
    double x, y, dm2;
    bool flagX, flagY;
  };
  // The second diameter is the first plus twice the shift on the right: 65 + 2 x 0.75 = 66.5,
  // rounded up to 67. On the left the shift is subtracted: INTL turns 2 into -2, giving 69, while
  // OTHER keeps 2, giving 61. With a shift of 0 the 55 from the key stays. In these cases lDecentX
  // follows from text being present, lDecentY from text whose value is 0.
  const Case cases[] = {
      {"right 2.5", "R", nullptr, "2.5", "3", 2.5, 3, 70, true, false},
      {"right 0.75 rounds up", "R", nullptr, "0.75", "", 0.75, 0, 67, true, false},
      {"right 1.25", "R", nullptr, "1.25", "0", 1.25, 0, 68, true, true},
      {"left INTL", "L", nullptr, "2", "", -2, 0, 69, true, false},
      {"left other", "L", "OTHER", "2", "", 2, 0, 61, true, false},
      {"zero", "R", nullptr, "0", "", 0, 0, 55, true, false},
      {"blank", "R", nullptr, "  ", "", 0, 0, 55, false, false},
      {"letters", "L", nullptr, "abc", "-", 0, 0, 55, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavePage p(installIni("", "", "DBASE",
                          c.decentType ? std::string("[SHAPE]\r\nDECENTTYPE=") + c.decentType + "\r\n" : ""));
    const std::string side = c.side;
    p.sides(side == "R", side == "L");
    p.page().lCenterDec = true;
    p.choose("Diam" + side, Value("6555  ")).set("DecX" + side, c.decX).set("DecY" + side, c.decY);
    // PD and height are filled in although they must not arrive, so the zero checked at the end
    // shows that the mode suppressed them.
    p.set("PD" + side, "31.5").set("Height" + side, "20");
    auto o = p.save();
    const auto& s = side == "R" ? *o->oSideR : *o->oSideL;
    EXPECT_EQ(s.nDecentX, c.x);
    EXPECT_EQ(s.nDecentY, c.y);
    EXPECT_EQ(s.nDM2, c.dm2);
    EXPECT_EQ(s.lDecentX, c.flagX);
    EXPECT_EQ(s.lDecentY, c.flagY);
    EXPECT_EQ(s.nPD, 0);  // DBF storage in decentration mode: no PD and height
  }
}

TEST(LensSave, PdHeightAndZeroHeightByStorageAndMode) {
  struct Case {
    const char* access;
    bool decentration, shape;
    double pd, zeroHeight;
  };
  // DBASE saves PD and height only outside decentration mode, SQL in both modes. The zero height
  // is filled in without a shape under DBASE, but under SQL only when the order has one.
  const Case cases[] = {
      {"SQL", true, false, 31.5, 0},   // case 1, in decentration mode too
      {"SQL", false, true, 31.5, 22},  // a shape gives case 2
      {"DBASE", false, false, 31.5, 22}, {"DBASE", true, false, 0, 0}, {"SQL", false, false, 31.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.access) + (c.decentration ? " dec" : "") + (c.shape ? " shape" : ""));
    // The storage under test is set in [CONFIGURATION]; the DATAACCESS in [MEROVANT] stays DBASE
    // throughout.
    SavePage p(
        installIni("", "", "DBASE", std::string("[CONFIGURATION]\r\nDATAACCESS=") + c.access + "\r\n"));
    p.product("R").cIndType = "KY2";
    p.sides(true, false).set("PDR", "31.5").set("HeightR", "20");
    p.page().lCenterDec = c.decentration;
    // The shape flag must be on the order before SaveData runs, and save() offers no moment for
    // that, so the order is made here.
    auto o = orv::order::Order_Header::create();
    o->clear();
    o->oForm->lForm = c.shape;
    p.page().SaveData(*o);
    EXPECT_EQ(o->oSideR->nPD, c.pd);
    EXPECT_EQ(o->oSideR->nDH, c.pd ? 20 : 0);
    EXPECT_EQ(o->oIndividual->oSideR->nHeightNull, c.zeroHeight);
  }
}

TEST(LensSave, DegressionFromTheAdditionWithinItsBounds) {
  struct Case {
    const char* add2deg;
    const char* addition;
    double degression;
  };
  // The offset is added to the addition and the result kept between 0.75 and 2.25: 2.00 - 0.75 =
  // 1.25 fits, 1.00 - 0.75 = 0.25 is raised to 0.75, and 3.50 - 0.50 = 3.00 is lowered to 2.25.
  const Case cases[] = {{"-0.75", "2.00", 1.25}, {"-0.75", "1.00", 0.75}, {"-0.50", "3.50", 2.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.add2deg) + " " + c.addition);
    SavePage p(installIni("KWE", ""), "", std::string("[ZUW1]\r\nADD2DEG=") + c.add2deg + "\r\n");
    p.product("L").cIndType = "ZUW1";
    p.product("L").lDegressiv = true;
    p.sides(false, true).set("AdditionL", c.addition);
    // The returned order is not needed, because the degression is looked for in the window's
    // individual record.
    p.save();
    EXPECT_EQ(p.window().oIndividual->cType, "ZUW1");
    EXPECT_DOUBLE_EQ(p.window().oIndividual->oSideL->nDegression, c.degression);
  }
  // Without the switch, the offset or a degressive product nothing is touched.
  for (const auto& [edition, ind, degressive] :
       {std::tuple{"ABC", "[ZUW1]\r\nADD2DEG=-0.75\r\n", true}, std::tuple{"KWE", "", true},
        std::tuple{"KWE", "[ZUW1]\r\nADD2DEG=-0.75\r\n", false}}) {
    // Each round drops exactly one condition: the edition, the offset or the degressive product.
    // The empty type shows that the record was not even begun.
    SavePage p(installIni(edition, ""), "", ind);
    p.product("R").cIndType = "ZUW1";
    p.product("R").lDegressiv = degressive;
    p.sides(true, false).set("AdditionR", "2");
    p.save();
    EXPECT_EQ(p.window().oIndividual->cType, "");
    EXPECT_EQ(p.window().oIndividual->oSideR->nDegression, 0);
  }
}

// ---- the order passed and the window's order --------------------------------

TEST(LensSave, APriceDisplaysOrderGetsTheValuesAndTheWindowsOrderStaysAsItWas) {
  ComponentPage p("", "KIW", "[CONFIGURATION]\r\nSECONDPAIR=YES\r\n");
  auto windowOrder = orv::order::Order_Header::create();
  windowOrder->clear();
  // The window gets an order of its own, so that a write to the wrong one of the two can be seen.
  p.window().oOrder = windowOrder;
  p.page().aAddOn2 = addOn("32", "");
  p.product("R").lFictiv = true;
  p.tick("lAddOn2R").tick("lAchtel").tick("lSecond").set("RefFirst", "R1");
  auto priced = p.save();
  EXPECT_EQ(priced->cControl, "         1");
  EXPECT_TRUE(priced->lSecondPair);
  EXPECT_EQ(priced->cRefFirst, "R1");
  EXPECT_TRUE(priced->oSideR->lFictiv);
  // Ten blanks are the state after clear(). The eighth flag, the second pair and the fictive
  // colour all reached the other order, and none may have leaked into this one.
  EXPECT_EQ(windowOrder->cControl, std::string(10, ' '));
  EXPECT_FALSE(windowOrder->lSecondPair);
  EXPECT_FALSE(windowOrder->oSideR->lFictiv);
}

TEST(LensSave, BadInputGivesZerosAndCutTexts) {
  SavePage p(installIni("", ""));
  // Forty digits and two control characters are neither a date nor a reasonable remark; doubled,
  // they make 84 characters, well over the default length of 50.
  const std::string junk = std::string(40, '9') + "\x01\x02";
  p.sides(true, true);
  for (const char* f : {"SphereR", "CylinderL", "AdditionR", "Prism1L", "EdgeThR", "PDL", "HeightR"})
    p.set(f, "abc");
  p.set("SphereL", "1,5").set("ReqDelv", junk).set("Remark", junk + junk);
  auto o = p.save();
  EXPECT_EQ(o->oSideR->nSphere, 0);
  // Text with a number in front keeps that number: "1,5" gives 1, whereas "abc" gives 0.
  EXPECT_EQ(o->oSideL->nSphere, 1);
  EXPECT_EQ(o->oSideL->nCylinder, 0);
  EXPECT_EQ(o->oSideR->nPD, 0);
  EXPECT_TRUE(o->dReqDelv.empty());
  EXPECT_EQ(o->cRemark.size(), 50u);
}

}  // namespace
}  // namespace orv::windows::order
