// The production record: header and sides made, cleared, copied, bound, and
// filled from an order and from VCA answers written here.
#include <gtest/gtest.h>

#include "config/TIniFile.h"
#include "data/sql/SQL_Update.h"
#include "formats/vca/VCA_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FunctionRegistry.h"
#include "production/ProductionFunctions.h"
#include "production/record/Production_Header.h"
#include "support/CallByName.h"
#include "support/TempDir.h"

using namespace orv;
using config::TIniFile;
using formats::vca::VCA_Header;
using platform::Value;
using production::Production_Header;
using production::Production_Side;
using production::ProductionExtended;

namespace {

// Gives each test its own pair of INI objects in the shared pub() state. googletest builds a new
// fixture per test, so the members, among them scoped, exist before SetUp replaces those two
// entries.
class ProductionRecord : public ::testing::Test {
 protected:
  // Runs before the test body, so the INI objects are in place when the body builds its first
  // Production_Header; the header reads its table switches while it is constructed.
  void SetUp() override {
    pub().oTableIni = std::make_shared<TIniFile>("TABLE.INI");
    pub().oLensIni = std::make_shared<TIniFile>("MEROVANT.INI");
  }
  // Reaches only headers and sides built afterwards: a header that exists already keeps the
  // switches it read. Call it before cleared().
  void tableSwitch(const char* section, const char* key) { pub().oTableIni->SetString(section, key, "YES"); }

  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  ScopedPub scoped;
};

// Parses label text into a record. The result of AnalyseVCA is not checked, so damaged text still
// yields a record, which BadVcaInputGivesDefaults relies on.
std::shared_ptr<VCA_Header> vca(const std::string& text) {
  auto h = VCA_Header::create();
  h->AnalyseVCA(text);
  return h;
}

// Builds an order with both sides ordered and the same lens codes on each. The optional callback
// gets the right side, then the left, and can override what was set before it.
std::shared_ptr<order::Order_Header> orderOf(std::function<void(order::Order_Side&)> both = {}) {
  auto o = std::make_shared<order::Order_Header>();
  o->clear();
  o->cOrdNumb = " 123 ";
  o->cSupplier = "LUM";
  for (auto* s : {o->oSideR.get(), o->oSideL.get()}) {
    s->lOrder = true;
    s->cStock = "R";
    (*s->aCode)[0] = Value::newArray({Value("L100"), Value("01"), Value("X100")});
    if (both) both(*s);
  }
  return o;
}

std::shared_ptr<Production_Header> cleared() {
  auto p = std::make_shared<Production_Header>();
  p->clear();
  return p;
}

std::string text(const Value& v) { return test::shown(v); }

}  // namespace

TEST_F(ProductionRecord, SwitchesComeFromTableIni) {
  tableSwitch("PRODUCTION_FREEFORM", "TABLE");
  pub().oTableIni->SetString("PRODUCTION_DATA", "MDIA", "yes please");  // only YES counts
  Production_Header h;
  EXPECT_TRUE(h.lProd_FF);
  for (bool off : {h.lProd_Data_Hist, h.lProd_FF_Individual, h.lProd_FF_Dummy, h.lProd_FF_LDDESC, h.lProd_Ext,
                   h.lFreeForm, h.lMDia, h.lExtInterface, h.lSThkFmt, h.lInventory_Item, h.lBranch})
    EXPECT_FALSE(off);
  h.clear();
  EXPECT_TRUE(h.oSideR->lProd_FF);
  EXPECT_FALSE(h.oSideR->lProd_Ext);
}

// Each clear makes new sides; they take the switches read with their header
// (as the header's own stay), so a side never disagrees with the tables bound.
TEST_F(ProductionRecord, ClearedSidesKeepTheSwitchesReadWithTheirHeader) {
  tableSwitch("PRODUCTION_DATA_EXTENDED", "TABLE");
  tableSwitch("PRODUCTION_FREEFORM", "LDDESC");
  Production_Header h;
  // Both entries change between construction and clear(). A side that read the file again would
  // show lProd_Ext off and lMDia on, the reverse of what is expected below.
  pub().oTableIni->SetString("PRODUCTION_DATA_EXTENDED", "TABLE", "NO");
  tableSwitch("PRODUCTION_DATA", "MDIA");
  h.clear();
  for (const Production_Side* s : {h.oSideR.get(), h.oSideL.get()}) {
    EXPECT_TRUE(s->lProd_Ext);
    EXPECT_TRUE(s->lProd_FF_LDDesc);
    EXPECT_FALSE(s->lMDia);
  }
  EXPECT_EQ(h.oSideR->lProd_Ext, h.lProd_Ext);
  // A side made on its own reads the file as it is now.
  Production_Side alone;
  EXPECT_FALSE(alone.lProd_Ext);
  EXPECT_TRUE(alone.lMDia);
}

TEST_F(ProductionRecord, ClearGivesFreshPartsAndBlankControl) {
  auto h = cleared();
  EXPECT_EQ(h->cControl, std::string(10, ' '));
  for (const std::string* t : {&h->cOrdNumb, &h->cStatus, &h->cJobTray, &h->cProdPlan, &h->cProdMode})
    EXPECT_TRUE(t->empty());
  auto firstRight = h->oSideR;
  firstRight->cSThkFmt = "kept";
  firstRight->aBCOC = {1, 2};
  h->clear();
  EXPECT_NE(h->oSideR, firstRight);
  EXPECT_EQ(h->oSideR->oProduction, h.get());
  EXPECT_EQ(h->oSideR->oIndividSide, h->oIndividual->oSideR);
  EXPECT_EQ(h->oSideL->oIndividSide, h->oIndividual->oSideL);

  // A side's own clear keeps the values that have no cleared form; only "R"
  // picks the right individual side.
  firstRight->clear("r");
  // cSThkFmt is optional and survives the side's clear, while aBCOC goes back to {0, 0}. The
  // lower-case "r" does not match "R", so the left individual side is linked.
  EXPECT_EQ(firstRight->cSThkFmt, "kept");
  EXPECT_EQ(firstRight->aBCOC, (Production_Side::Pair{0, 0}));
  EXPECT_EQ(firstRight->oIndividSide, h->oIndividual->oSideL);
  EXPECT_FALSE(h->oSideL->cSThkFmt.has_value());
}

TEST_F(ProductionRecord, BindingFollowsTheSwitches) {
  Production_Header::Tables given;
  given.freeform = std::make_shared<data::SQL_Update>("production_freeform");
  {
    auto h = cleared();
    h->setSQL(nullptr, given);
    EXPECT_TRUE(h->oProd_Header && h->oProd_Data && h->oProd_Status);
    EXPECT_EQ(h->oProd_FF, nullptr);  // switched off: the given table is ignored
    EXPECT_EQ(h->oProd_Ext, nullptr);
    EXPECT_EQ(h->oProd_Data_Hist, nullptr);
    EXPECT_EQ(h->oProd_Header->cTable, "production_header");
  }
  tableSwitch("PRODUCTION_DATA_HISTORY", "TABLE");
  tableSwitch("PRODUCTION_FREEFORM", "TABLE");
  auto h = cleared();
  h->setSQL(nullptr, given);
  EXPECT_EQ(h->oProd_FF, given.freeform);
  // Keeps the pointer, so that setSQL_Archive can be seen to leave the history table object in
  // place while the data and freeform tables move to their archive_ names.
  const auto history = h->oProd_Data_Hist;
  ASSERT_TRUE(history);
  h->setSQL_Archive();
  EXPECT_EQ(h->oProd_Data_Hist, history);  // no archive twin
  EXPECT_EQ(h->oProd_Data->cTable, "archive_production_data");
  EXPECT_EQ(h->oProd_FF->cTable, "archive_production_freeform");
  h->setLogLevel(7);
  EXPECT_EQ(h->oProd_Data->nLog, 7);
  EXPECT_EQ(h->oProd_FF->nLog, 7);
  EXPECT_NE(h->oProd_Data_Hist->nLog, 7);  // the history keeps its own level
  // destroy() lets go of the tables and cuts the sides' links back to the header, but the side
  // objects remain and can still be read here.
  h->destroy();
  EXPECT_EQ(h->oProd_Header, nullptr);
  EXPECT_EQ(h->oProd_Data_Hist, nullptr);
  EXPECT_EQ(h->oSideR->oProduction, nullptr);
  EXPECT_EQ(h->oSideL->oProduction, nullptr);
}

// Covers what setOrder takes from the order and its memo. BLKSYS fills position 6 of the
// ten-character control: "EFT" gives five blanks, E and four blanks. A blank BRANCHPROD falls back
// to the order's branch BR1, whereas LAB2 replaces it.
TEST_F(ProductionRecord, HeaderFromOrder) {
  struct Case {
    const char* memo;  // order memo entries
    const char* branch;
    const char* control;
  } cases[] = {
      {"", "BR1", "          "},
      {"BLKSYS#SEP#EFT", "BR1", "     E    "},
      {"BLKSYS#SEP#K#CRLF#BRANCHPROD#SEP#  ", "BR1", "     K    "},
      {"BRANCHPROD#SEP#LAB2", "LAB2", "          "},
      {"BLKSYS#SEP#KX", "BR1", "     K    "},  // one position: the rest never shifts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memo);
    auto order = orderOf();
    order->cBranch = "BR1";
    order->oMemoSpecial->setText(c.memo);
    auto h = cleared();
    h->setOrder(*order, "");
    EXPECT_EQ(h->cOrdNumb, std::string(17, ' ') + "123");
    EXPECT_EQ(h->cBranch, c.branch);
    EXPECT_EQ(h->cControl, c.control);
    EXPECT_EQ(h->cProdPlan, std::string(40, ' '));
    EXPECT_TRUE(h->oSideR->lOrder && h->oSideL->lOrder);
  }
  // Positions 5 and 7 on are someone else's and stay.
  auto order = orderOf();
  order->oMemoSpecial->setText("BLKSYS#SEP#S#CRLF#PROCESS#SEP#P1#CRLF#JOBTRAY#SEP# 42 #CRLF#CRIBELLOK#SEP#Y");
  auto h = cleared();
  // Ten different letters show which position is written: only the sixth, F, turns into the S from
  // BLKSYS.
  h->cControl = "ABCDEFGHIJ";
  h->setOrder(*order, "");
  EXPECT_EQ(h->cControl, "ABCDESGHIJ");
  EXPECT_EQ(h->cProdPlan, "P1" + std::string(38, ' '));
  EXPECT_EQ(h->cJobTray, std::string(18, ' ') + "42");
  EXPECT_EQ(h->cCribEllOk, "Y");
  EXPECT_EQ(h->cCribRndOk, "");
}

// Checks the change to minus cylinder. A positive cylinder is added to the sphere, its sign is
// turned and the axis moves by 90, kept below 180: 1 / 0.5 / 30 becomes 1.5 / -0.5 / 120, and axis
// 170 becomes 260 - 180 = 80. A cylinder that is not positive keeps its values, though axis 200 is
// still brought to 20.
TEST_F(ProductionRecord, SideFromOrder) {
  struct Case {
    double sph, cyl;
    const char* axis;
    double wantSph, wantCyl, wantAxe, wantGAx;
  } cases[] = {
      {1, 0.5, " 30", 1.5, -0.5, 120, 120},
      {1, -0.5, "30", 1, -0.5, 30, 30},
      {0, 1, "170", 1, -1, 80, 80},
      {0, 1, "90", 1, -1, 0, 0},
      {0, -1, "200", 0, -1, 20, 20},
      {2, 0, "45", 2, 0, 45, 90},
      {0, -1, "", 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cyl) + " " + c.axis);
    auto order = orderOf([&](order::Order_Side& s) {
      s.nSphere = c.sph;
      s.nCylinder = c.cyl;
      s.cAxis = c.axis;
    });
    auto h = cleared();
    h->setOrder(*order);
    const Production_Side& s = *h->oSideR;
    EXPECT_DOUBLE_EQ(s.nSph, c.wantSph);
    EXPECT_DOUBLE_EQ(s.nCyl, c.wantCyl);
    EXPECT_DOUBLE_EQ(s.nAxe, c.wantAxe);
    // nGAx equals nAxe except with a zero cylinder, where it is 90: axis 45 gives nAxe 45 and nGAx
    // 90.
    EXPECT_DOUBLE_EQ(s.nGAx, c.wantGAx);
    EXPECT_DOUBLE_EQ(s.nInsCyl, c.wantCyl);
  }

  // The expected radius is 530 divided by FRNT, with three decimals: 530 / 5.30 = 100.000 and 530
  // / 4 = 132.500. Text that is not a number gives 0.000, and an empty FRNT adds no tag.
  struct Front {
    const char* frnt;
    const char* radius;  // "" for no tag
  } fronts[] = {{"5.30", "100.000"}, {"4", "132.500"}, {"abc", "0.000"}, {"", ""}};
  for (const Front& f : fronts) {
    SCOPED_TRACE(f.frnt);
    auto order = orderOf([&](order::Order_Side& s) { s.oMemoSpecial->setString("FRNT", f.frnt); });
    auto h = cleared();
    // An existing tag must survive, and cSpecial must differ from the memo beforehand. With a FRNT
    // value the memo text is written to cSpecial, giving "KEEP#1;_FRNT#100.000"; without one,
    // "before" stays.
    h->oSideR->oMemoSpecial->setString("KEEP", "1");
    h->oSideR->cSpecial = "before";
    h->setOrder(*order);
    EXPECT_EQ(h->oSideR->oMemoSpecial->getString("_FRNT"), f.radius);
    EXPECT_EQ(h->oSideR->cSpecial, *f.radius ? std::string("KEEP#1;_FRNT#") + f.radius : "before");
  }
}

TEST_F(ProductionRecord, SideSupplierLensCodeAndPrism) {
  // The supplier argument wins over the order's LUM and is padded or cut to three characters: AB
  // gives "AB ", ABCD gives "ABC". The lens code is L100, the first code in the array, unless TYPE
  // is XUH and COMPCODE is empty; then it is X100, the third.
  struct Case {
    const char* type;
    const char* compCode;
    const char* supplier;
    const char* wantSupplier;
    const char* wantCode;
  } cases[] = {
      {"", "", "", "LUM", "L100"},    {"", "", "AB", "AB ", "L100"},     {"", "", "ABCD", "ABC", "L100"},
      {"XUH", "", "", "LUM", "X100"}, {"XUH", "STD", "", "LUM", "L100"}, {"XUX", "", "", "LUM", "L100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "/" + c.compCode + "/" + c.supplier);
    pub()
        .oLensIni->SetString("CONFIGURATION", "TYPE", c.type)
        .SetString("CONFIGURATION", "COMPCODE", c.compCode);
    auto h = cleared();
    h->setOrder(*orderOf(), c.supplier);
    EXPECT_EQ(h->oSideL->cSupplier, c.wantSupplier);
    EXPECT_EQ(h->oSideL->cLMfr, c.wantSupplier);
    EXPECT_EQ(h->oSideL->cLensCode, c.wantCode);
    EXPECT_EQ(h->oSideL->cLNam, c.wantCode);
  }
  // Two prisms at right angles add up as vectors: 3 at base 0 and 4 at base 90 give sqrt(9 + 16) =
  // 5 at atan(4 / 3), about 53.13 degrees.
  auto order = orderOf([](order::Order_Side& s) {
    s.nPrism1 = 3;
    s.cBase1 = "0";
    s.nPrism2 = 4;
    s.cBase2 = "90";
  });
  order->cSupplier = "";
  order->oSideL->lOrder = false;
  auto h = cleared();
  h->setOrder(*order);
  EXPECT_NEAR(h->oSideR->nPrvM, 5, 1e-9);
  EXPECT_NEAR(h->oSideR->nPrvA, 53.130102, 1e-5);
  EXPECT_EQ(h->oSideR->cSupplier, "   ");
  EXPECT_FALSE(h->oSideL->lOrder);  // a side not ordered is left as it was
  EXPECT_EQ(h->oSideL->cSupplier, "");
}

TEST_F(ProductionRecord, SideLabelListAndNumericRules) {
  const std::string base =
      "DO=B\r\nLMFR=LUM;LUM\r\nLNAM=B1;B2\r\n_XCALC=IND ;IND \r\n_MATTYPE=PC;PC\r\n"
      "LMATTYPE=2;2\r\n_FRNT=88.5;88.5\r\nSPH=-2.00;-1.00\r\nCTHICK=abc;2.1x\r\n";
  struct Case {
    const char* extra;
    bool refraction;
    std::function<void(const Production_Side&)> check;
  } cases[] = {
      {"", false,
       [](const Production_Side& s) {
         EXPECT_EQ(s.cLSupplier, "LUM");
         EXPECT_EQ(s.cLLensCode, "B1");
         EXPECT_EQ(s.cLMfr, "old");  // filled only from the order
         EXPECT_EQ(s.cLDVen, "IND ");
         EXPECT_EQ(s.cCalcType, "IND ");
         EXPECT_EQ(s.cMaterial, "PC");
         EXPECT_DOUBLE_EQ(s.nLMatType, 2);
         EXPECT_DOUBLE_EQ(s.nRadius1, 88.5);
         EXPECT_DOUBLE_EQ(s.nCThk, 0);  // not a number
         EXPECT_DOUBLE_EQ(s.nSph, 9);   // refraction not asked for
         EXPECT_DOUBLE_EQ(s.nDia, 0);
         EXPECT_DOUBLE_EQ(s.nMDia, 7);  // no physical diameter: unchanged
       }},
      {"PRVM=1;1\r\nPRVA=90;90\r\n", true,
       [](const Production_Side& s) {
         EXPECT_DOUBLE_EQ(s.nSph, -2);
         EXPECT_DOUBLE_EQ(s.nCyl, 0);
         EXPECT_DOUBLE_EQ(s.nPrvA, 90);
       }},
      {"", true, [](const Production_Side& s) { EXPECT_DOUBLE_EQ(s.nPrvM, 9); }},
      {"DIA=70;70\r\n_DIAPHYS=68;68\r\n", false,
       [](const Production_Side& s) {
         // A positive _DIAPHYS becomes nDia, and DIA moves to nMDia. In the next case _DIAPHYS is
         // 0, which counts as absent: nDia is DIA's 70 and nMDia keeps its 7.
         EXPECT_DOUBLE_EQ(s.nDia, 68);
         EXPECT_DOUBLE_EQ(s.nMDia, 70);
       }},
      {"DIA=70;70\r\n_DIAPHYS=0;0\r\n", false,
       [](const Production_Side& s) {
         EXPECT_DOUBLE_EQ(s.nDia, 70);
         EXPECT_DOUBLE_EQ(s.nMDia, 7);
       }},
      {"BCOCIN=2;2\r\nBCOCUP=1;1\r\nBCSGIN=0.5;0.5\r\nBCSGUP=-3;-3\r\n", false,
       [](const Production_Side& s) {
         // The BCSG pair is subtracted from the BCOC pair: 2 - 0.5 = 1.5 and 1 - (-3) = 4.
         // aInsOCSG holds the same two numbers with the sign turned.
         EXPECT_EQ(s.aSGOC, (Production_Side::Pair{1.5, 4}));
         EXPECT_EQ(s.aInsOCSG, (Production_Side::Pair{-1.5, -4}));
       }},
      {"BCOCIN=2;2\r\n", false,
       [](const Production_Side& s) {
         EXPECT_EQ(s.aBCOC, (Production_Side::Pair{5, 6}));  // half a pair changes nothing
         // aSGOC was not preset, so its {5, 6} shows that it is worked out from the kept aBCOC
         // even though the labels are incomplete.
         EXPECT_EQ(s.aSGOC, (Production_Side::Pair{5, 6}));
       }},
      {"PTPRVM=-1;-1\r\nPTPRVA=-1;90\r\n", false,
       [](const Production_Side& s) {
         EXPECT_DOUBLE_EQ(s.nPTPrvM, 0);
         EXPECT_DOUBLE_EQ(s.nPTPrvA, 0);
       }},
      {"INSSPH=1.00;1\r\nINSCYL=0.50;0.5\r\nINSAX=10;10\r\nINSADD=0;0\r\n", false,
       [](const Production_Side& s) {
         // The INS values follow the same change to minus cylinder as the order's: 1 + 0.5 = 1.5,
         // cylinder -0.5, axis 10 + 90 = 100. Without INSCYL, in the next case, the sphere stays
         // -2.
         EXPECT_DOUBLE_EQ(s.nInsSph, 1.5);
         EXPECT_DOUBLE_EQ(s.nInsCyl, -0.5);
         EXPECT_DOUBLE_EQ(s.nInsAx, 100);
         EXPECT_DOUBLE_EQ(s.nInsAdd, 0);
       }},
      {"INSSPH=-2.00;-2\r\nINSADD=2.5;2.5\r\n", false,
       [](const Production_Side& s) {
         EXPECT_DOUBLE_EQ(s.nInsSph, -2);
         EXPECT_DOUBLE_EQ(s.nInsCyl, 0);
         EXPECT_DOUBLE_EQ(s.nInsAdd, 2.5);
       }},
      {"_CRIBTYPE=R;R\r\nCRIB=65;65\r\nELLH=50;50\r\n", false,
       [](const Production_Side& s) {
         EXPECT_EQ(s.cCribType, "R");
         EXPECT_DOUBLE_EQ(s.nCrib1, 65);
         EXPECT_DOUBLE_EQ(s.nCrib2, 0);
       }},
      {"_CRIBTYPE=O;O\r\nCRIB=65;65\r\n", false,
       [](const Production_Side& s) { EXPECT_DOUBLE_EQ(s.nCrib2, 0); }},
      {"CRIB=60;60\r\nFLATA=20;20\r\nELLH=55;55\r\n", false,
       [](const Production_Side& s) {
         // No _CRIBTYPE is given. The FLATA value makes the type F and fills nCrib2 with 20, ahead
         // of ELLH's 55.
         EXPECT_EQ(s.cCribType, "F");
         EXPECT_DOUBLE_EQ(s.nCrib2, 20);
       }},
      {"", false,
       [](const Production_Side& s) {
         EXPECT_EQ(s.cCribType, "D");  // no crib labels: unchanged
         EXPECT_DOUBLE_EQ(s.nCrib1, 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    auto h = cleared();
    Production_Side& s = *h->oSideR;
    // Presets that differ from cleared values; without them the cases that expect "unchanged"
    // could not be told from a reset.
    s.cLMfr = "old";
    s.nSph = s.nPrvM = 9;
    s.nMDia = 7;
    s.aBCOC = {5, 6};
    s.cCribType = "D";
    s.nCrib1 = 3;
    auto record = vca(base + c.extra);
    EXPECT_TRUE(s.SetVCA(*record, *record->oSideR, c.refraction));
    EXPECT_TRUE(s.lOrder);
    c.check(s);
  }
}

TEST_F(ProductionRecord, OneEyeRecordLeavesTheOtherSide) {
  struct Case {
    const char* side;
    bool right, left;
  } cases[] = {{"B", true, true}, {"R", true, false}, {"L", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    auto h = cleared();
    // Both sides start with the same values, and the text gives BACK for both eyes, so only DO can
    // decide which side changes.
    h->oSideL->nBack = h->oSideR->nBack = 7;
    h->oSideL->cMeasPoint = h->oSideR->cMeasPoint = "X#1;";
    auto record = vca(std::string("DO=") + c.side + "\r\nBACK=4;5\r\n");
    EXPECT_TRUE(h->SetVCA(*record, false));
    EXPECT_EQ(h->oSideR->lOrder, c.right);
    EXPECT_EQ(h->oSideL->lOrder, c.left);
    EXPECT_DOUBLE_EQ(h->oSideR->nBack, c.right ? 4 : 7);
    EXPECT_DOUBLE_EQ(h->oSideL->nBack, c.left ? 5 : 7);
    EXPECT_EQ(h->oSideL->cMeasPoint, c.left ? "" : "X#1;");
  }
}

TEST_F(ProductionRecord, MeasuringPointsAndMemoTags) {
  auto h = cleared();
  Production_Side& s = *h->oSideR;
  // Some names change on the way into cMeasPoint: _BLKRNG becomes COBBLKRNG and _DRILL1_X becomes
  // DRILLX. The drill values bring a _HOLETHK tag along even though it is empty. _KPRVMCOMP and
  // _SAX are given but do not appear in the expected text.
  auto first = vca(
      "DO=B\r\n_RNGZ=12;12\r\n_DIASB=70;70\r\n_KPRVMCOMP=1;1\r\n_SAX=5;5\r\n_BLKRNG=3;3\r\n_BLKINSC=4;4\r\n"
      "_DRILL1_X=10;10\r\n_DRILL1_Y=2;2\r\n_TOOLID=T7;T7\r\n_ENVELOPE=E1;E1\r\nDOINK=1;0\r\n"
      "_ENGFLAG=YES;NO\r\n_EXTINTERFACE=X1;X1\r\n");
  // Put straight into the label map, since ";" in the parsed text would separate the right value
  // from the left. The map writes the leading underscore of a label as VQ_.
  first->oSideR->labels["VQ_ENGTEXT1"] = "ab;cd";
  s.SetVCA(*first, *first->oSideR);
  EXPECT_EQ(s.cMeasPoint, "RNGZ#12;DIASB#70;COBBLKRNG#3;COBBLKINSC#4;DRILLX#10;DRILLY#2;_HOLETHK#;");
  EXPECT_EQ(s.oMemoSpecial->getString("TOOLID"), "T7");
  EXPECT_EQ(s.oMemoSpecial->getString("DOINK"), "YES");
  EXPECT_EQ(s.oMemoSpecial->getString("ENGFLAG"), "YES");
  EXPECT_EQ(s.oMemoSpecial->getString("ENGTEXT1"), "ab~cd");
  EXPECT_EQ(s.cExtInterface, "X1");
  EXPECT_EQ(s.cSpecial, s.oMemoSpecial->getText());
  EXPECT_EQ(s.getData("special", "_EXTINTERFACE"), "X1");

  // The same side is filled again without clear(), which shows how the memo tags behave: TOOLID is
  // deleted when its label is missing, ENVELOPE stays, and ENGTEXT1 is not overwritten while
  // _ENGFLAG is NO.
  auto second = vca("DO=B\r\nDOINK=0;0\r\n_ENGFLAG=NO;NO\r\n_ENGTEXT1=zz;zz\r\n");
  s.SetVCA(*second, *second->oSideR);
  EXPECT_EQ(s.cMeasPoint, "");
  EXPECT_EQ(s.oMemoSpecial->getString("TOOLID"), "");      // set-or-delete
  EXPECT_EQ(s.oMemoSpecial->getString("ENVELOPE"), "E1");  // set only
  EXPECT_EQ(s.oMemoSpecial->getString("DOINK"), "NO");
  EXPECT_EQ(s.oMemoSpecial->getString("ENGTEXT1"), "ab~cd");  // flag NO: untouched
  EXPECT_EQ(s.cExtInterface, "");
}

// Any free text with ";" or "#" once split the side's memo or its measuring
// points; now each such value is stored with "~" in their place.
TEST_F(ProductionRecord, FreeTextCannotSplitMemoOrMeasuringPoints) {
  auto h = cleared();
  Production_Side& s = *h->oSideR;
  auto record = vca("DO=R\r\n");
  auto& labels = record->oSideR->labels;
  labels["VQ_TOOLID"] = "A;B";
  labels["VQ_SDEC"] = "1;2#3";
  labels["VQ_RNGZ"] = "7";
  labels["VQ_PLRES1"] = "p\x01\xff#q";
  s.SetVCA(*record, *record->oSideR);
  EXPECT_EQ(s.oMemoSpecial->getString("TOOLID"), "A~B");
  EXPECT_EQ(s.oMemoSpecial->getString("PLRES1"), "p\x01\xff~q");
  EXPECT_EQ(s.cMeasPoint, "RNGZ#7;_SDEC#1~2~3;");
  EXPECT_EQ(s.getData("MEASPOINT", "_SDEC"), "1~2~3");
  // Reads cSpecial back with the side memo's own separators. An unreplaced ";" would show up as an
  // additional field, so the field counts are compared too.
  config::Memofield reread("", "#", ";");
  reread.setText(s.cSpecial);
  EXPECT_EQ(reread.getString("TOOLID"), "A~B");
  EXPECT_EQ(reread.aField.size(), s.oMemoSpecial->aField.size());
}

TEST_F(ProductionRecord, ExtendedValuesPerProductionType) {
  const std::string text =
      "DO=B\r\nRNGD=60;60\r\nRNGH=4;4\r\nBLKB=0;0\r\nFRNT=5.5;5.5\r\nAVAL=1;1\r\nGPRVA=90;90\r\n"
      "_CMRNGD=58;58\r\n_CMAVAL=2;2\r\n_NUCSVAL=abc;abc\r\n";
  {
    auto h = cleared();
    // An entry put in by hand shows that SetVCA neither fills nor empties the list while the
    // switch is off.
    h->oSideR->aProdExt.push_back(std::make_shared<ProductionExtended>());
    auto record = vca(text);
    h->SetVCA(*record, false);
    EXPECT_EQ(h->oSideR->aProdExt.size(), 1u);  // switched off: untouched
  }
  tableSwitch("PRODUCTION_DATA_EXTENDED", "TABLE");
  auto h = cleared();
  h->cOrdNumb = "  77";
  auto record = vca(text);
  h->SetVCA(*record, false);
  const auto& ext = h->oSideL->aProdExt;
  // Plain labels make the "LOH" entry and _CM labels the "CM" entry. The _NUCSVAL value is not a
  // number, so it creates no third one.
  ASSERT_EQ(ext.size(), 2u);
  EXPECT_EQ(ext[0]->cProdType, "LOH");
  EXPECT_EQ(ext[0]->cOrdNumb, "  77");
  EXPECT_EQ(ext[0]->cSide, "L");
  EXPECT_DOUBLE_EQ(ext[0]->nFrnt, 5.5);
  EXPECT_DOUBLE_EQ(ext[0]->nRngH, 4);
  EXPECT_DOUBLE_EQ(ext[0]->nGPrvA, 0);  // GPRVA counts only beside GPRVM
  EXPECT_EQ(ext[1]->cProdType, "CM");
  EXPECT_DOUBLE_EQ(ext[1]->nFrnt, 0);
  EXPECT_DOUBLE_EQ(ext[1]->nRngD, 58);
  EXPECT_DOUBLE_EQ(ext[1]->nAVal, 2);

  // Here -1 does not count as a value, so no entry is made, and the two from the previous call are
  // dropped.
  auto none = vca("DO=B\r\nBLKB=-1;-1\r\n");
  h->SetVCA(*none, false);
  EXPECT_TRUE(h->oSideL->aProdExt.empty());
}

TEST_F(ProductionRecord, GetDataAndExtInterface) {
  Production_Side s;
  // "XA#1" stands before "A#2", so a search for the bare text "A#" would stop at the wrong entry.
  // "A" is also in cMeasPoint, which tells the two sources apart.
  s.cSpecial = "XA#1;A#2;B#3";
  s.cMeasPoint = "RNGZ#12;A#9;";
  struct Case {
    const char* source;
    const char* key;
    const char* want;
  } cases[] = {
      {"SPECIAL", "A", "2"},  // whole entries only: XA is another key
      {"", "B", "3"},         {"", "RNGZ", "12"}, {"measpoint", "A", "9"},
      {"MEASPOINT", "B", ""}, {"", "", ""},       {"special", "C", ""},
  };
  // An empty source covers both texts: "B" gives 3 from cSpecial and "RNGZ" gives 12 from
  // cMeasPoint. The source name may be in upper or lower case.
  for (const Case& c : cases) EXPECT_EQ(s.getData(c.source, c.key), c.want) << c.source << "/" << c.key;

  EXPECT_EQ(s.setExtInterface("M1"), 0);  // not ordered: nothing changes
  EXPECT_EQ(s.cExtInterface, "");
  EXPECT_EQ(s.oMemoSpecial->getText(), "");
  s.lOrder = true;
  s.setExtInterface("M1");
  EXPECT_EQ(s.oMemoSpecial->getString("_EXTINTERFACE"), "M1");
  s.setExtInterface("");
  EXPECT_EQ(s.oMemoSpecial->getText(), "");
}

TEST_F(ProductionRecord, HeaderFromVca) {
  auto order = orderOf();
  auto h = cleared();
  h->setOrder(*order);
  h->cCribEllOk = "Y";
  auto record =
      vca("JOB= 9 \r\nDO=B\r\nCRIBELLOK=\r\nCRIBRNDOK=N\r\n_PRODMODE=FAST\r\n_DLP1=R1;L1\r\nBACK=4;4\r\n");
  // With false the header is not cleared, and its number 123 stays although JOB is 9. An empty
  // CRIBELLOK leaves Y, and of _DLP1 the left value L1 is stored as DLP.
  EXPECT_TRUE(h->SetVCA(*record, false));
  EXPECT_EQ(h->cOrdNumb, std::string(17, ' ') + "123");  // kept without clearing
  EXPECT_EQ(h->cCribEllOk, "Y");
  EXPECT_EQ(h->cCribRndOk, "N");
  EXPECT_EQ(h->cProdMode, "FAST");
  EXPECT_EQ(h->oMemoSpecial->getString("DLP"), "L1");
  EXPECT_EQ(h->oSideR->cLensCode, "L100");  // the order's values stay

  // The default clears the header first, so the number now comes from JOB and the order's lens
  // code is gone.
  EXPECT_TRUE(h->SetVCA(*record));
  EXPECT_EQ(h->cOrdNumb, std::string(19, ' ') + "9");
  EXPECT_EQ(h->oSideR->cLensCode, "");
}

TEST_F(ProductionRecord, CopyEqualsTheOriginalFieldByField) {
  tableSwitch("PRODUCTION_DATA_EXTENDED", "TABLE");
  auto source = cleared();
  source->setOrder(*orderOf([](order::Order_Side& s) { s.oMemoSpecial->setString("FRNT", "4"); }), "XY");
  auto record =
      vca("DO=B\r\nRNGD=60;61\r\nBCOCIN=1;2\r\nBCOCUP=3;4\r\n_RNGZ=5;6\r\n_TOOLID=T;U\r\n_CRIBTYPE=O;"
          "O\r\nELLH=40;41\r\n");
  source->SetVCA(*record, false);
  source->oSideR->cLDDesc = "not copied";
  source->oSideR->cBLensGroup = "G";

  auto copy = std::make_shared<Production_Header>();
  copy->setVar(*source);
  // Walks the registered members, so a member added to that list later is compared here too and
  // must be handled in setVar.
  for (const auto& m : Production_Header::staticClassInfo().members())
    EXPECT_EQ(text(m.get(*copy)), text(m.get(*source))) << m.name;
  EXPECT_EQ(copy->oMemoSpecial, source->oMemoSpecial);  // shared
  EXPECT_NE(copy->oSideR, source->oSideR);
  for (auto [c, s] : {std::pair{copy->oSideR, source->oSideR}, std::pair{copy->oSideL, source->oSideL}}) {
    for (const auto& m : Production_Side::staticClassInfo().members()) {
      if (m.name == "oProduction" || m.name == "cLDDesc") continue;
      EXPECT_EQ(text(m.get(*c)), text(m.get(*s))) << s->cRL << " " << m.name;
    }
    EXPECT_EQ(c->oProduction, copy.get());
    EXPECT_NE(c->oMemoSpecial, s->oMemoSpecial);
    EXPECT_EQ(c->oMemoSpecial->getText(), s->oMemoSpecial->getText());
  }
  EXPECT_EQ(copy->oSideR->cLDDesc, "");
  // The extended entries are pointers to the same objects: changing one through the copy changes
  // the source as well.
  EXPECT_EQ(copy->oSideR->aProdExt[0], source->oSideR->aProdExt[0]);
  // aBCOC is held by value, so the 99 stays in the copy and the source keeps the 1 from BCOCIN.
  copy->oSideR->aBCOC[0] = 99;
  EXPECT_DOUBLE_EQ(source->oSideR->aBCOC[0], 1);
}

TEST_F(ProductionRecord, BadVcaInputGivesDefaults) {
  // Covers empty text, text without labels, values without numbers, a missing left value, a
  // missing label name and raw bytes. The length 5 is needed because the string begins with a zero
  // byte, where construction from a plain pointer would stop.
  const std::string texts[] = {
      "",
      "garbage without labels\r\n",
      "DO=B\r\nBACK=;\r\nBACK=x;y\r\nCRIB=65\r\n=5\r\n_RNGZ\r\n",
      "DO=B\r\n_TOOLID=" + std::string("\0\x80#;\x1b", 5) + "\r\nDIA=-;+\r\n",
  };
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    auto h = cleared();
    auto record = vca(t);
    EXPECT_TRUE(h->SetVCA(*record));
    EXPECT_DOUBLE_EQ(h->oSideR->nBack, 0);
    EXPECT_DOUBLE_EQ(h->oSideR->nDia, 0);
    config::Memofield reread("", "#", ";");
    reread.setText(h->oSideR->cSpecial);
    EXPECT_EQ(reread.getText(), h->oSideR->cSpecial);
  }
}

TEST_F(ProductionRecord, ExtendedValuesStartCleared) {
  ProductionExtended e;
  // Kept to show that clear() empties the memo object in place instead of putting a new one there,
  // so others who hold it see the empty memo.
  auto memo = e.oMemoSpecial;
  e.cProdType = "LOH";
  e.nLblHi = e.nFrnt = e.nErrorNumb = 3;
  memo->setString("A", "1");
  e.clear();
  EXPECT_EQ(e.oMemoSpecial, memo);
  EXPECT_EQ(memo->getText(), "");
  EXPECT_EQ(e.cProdType, "");
  EXPECT_EQ(e.nLblHi + e.nFrnt + e.nErrorNumb, 0);
}

TEST_F(ProductionRecord, ClassesAnswerByName) {
  platform::FunctionRegistry registry;
  production::registerProductionFunctions(registry);
  for (const char* name : {"Production_Header", "Production_Side", "ProductionExtended"})
    EXPECT_TRUE(platform::classes().find(name)) << name;

  const Value header = Value(platform::classes().create("Production_Header"));
  platform::ArgList none;
  ASSERT_TRUE(platform::callMethod(header, "clear", none).ok());
  auto order = orderOf();
  platform::ArgList fill{Value(order), Value("XY")};
  platform::callMethod(header, "setOrder", fill);
  const Value right = platform::getMember(header, "oSideR").value;
  EXPECT_EQ(text(platform::getMember(right, "cSupplier").value), "XY ");
  EXPECT_EQ(text(platform::getMember(right, "cCalcType").value), "");
  EXPECT_EQ(text(platform::getMember(right, "oProduction").value), "O:Production_Header");

  // An explicit false keeps the order number; an absent switch clears.
  auto record = vca("JOB=55\r\nDO=B\r\n");
  platform::ArgList keep{Value(record), Value(false)};
  EXPECT_EQ(text(platform::callMethod(header, "SetVCA", keep).value), ".T.");
  EXPECT_EQ(text(platform::getMember(header, "cOrdNumb").value), std::string(17, ' ') + "123");
  platform::ArgList clearing{Value(record)};
  platform::callMethod(header, "SetVCA", clearing);
  EXPECT_EQ(text(platform::getMember(header, "cOrdNumb").value), std::string(18, ' ') + "55");

  // The side's own operations, arguments in their order.
  const Value side = platform::getMember(header, "oSideL").value;
  auto answer = vca("DO=L\r\nSPH=-1;-3\r\n_EXTINTERFACE=;E9\r\n");
  // The calls run in this order on the same side: SetVCA marks it as ordered and stores the tag
  // E9, getData reads that tag, and setExtInterface, which ignores a side not ordered, then
  // replaces it with M2.
  struct Call {
    const char* name;
    std::vector<Value> args;
    std::string expected;
  } calls[] = {
      {"SetVCA", {Value(answer), Value(answer->oSideL), Value(true)}, ".T."},
      {"getData", {Value("special"), Value("_EXTINTERFACE")}, "E9"},
      {"setExtInterface", {Value("M2")}, "0"},
  };
  for (const Call& c : calls) {
    platform::ArgList args;
    for (const Value& v : c.args) args.add(v);
    const auto r = platform::callMethod(side, c.name, args);
    ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
    EXPECT_EQ(text(r.value), c.expected) << c.name;
  }
  EXPECT_EQ(text(platform::getMember(side, "nSph").value), "-3");
  EXPECT_EQ(text(platform::getMember(side, "cExtInterface").value), "M2");
  platform::ArgList toRight{Value("R")};
  EXPECT_EQ(text(platform::callMethod(side, "clear", toRight).value), "O:Production_Side");
  EXPECT_EQ(text(platform::getMember(side, "cRL").value), "R");
}
