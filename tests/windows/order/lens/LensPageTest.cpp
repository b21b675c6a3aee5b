// The lens page: its settings, the fourteen phases of create with their
// START.LOG lines, the places, sizes and visibility of the button bar and
// of the base-curve phase by edition and setting, the control arrays and
// keyboard chains, the re-layout of the dynamic modes, and the panel accessor.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LensFixture.h"
#include "LensShown.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Controls.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/WindowValue.h"
#include "ui/controls/XG_DesignTabGroup.h"
#include "uisupport/UiHarness.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order {
namespace {

using test::editionIni;
using test::LensEnv;

// These three wrappers read a control's place, size and visibility through the same lens helpers
// the page uses, so the expected values in the tables below are in the page's own coordinates
// rather than Qt widget geometry.
ui::Pos at(QWidget* c) { return lens::posOf(c); }
ui::Size sizeOf(QWidget* c) { return lens::sizeOf(c); }
bool shown(QWidget* c) { return lens::isShown(c); }

// Binary mode keeps the "\r\n" line ends, which the START.LOG comparison spells out. A file that
// cannot be opened gives an empty string and no error, so a missing log shows up there as a
// content mismatch.
std::string readFile(const std::string& name) {
  std::ifstream in(platform::hostPath(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// ---- the page functions on codes -------------------------------------------------

TEST(LensCodes, IsIsInAndContainsWithTheEmptyValueInNoList) {
  struct Case {
    const char* value;
    const char* literal;
    bool is, isIn, contains;
  };
  // The last two functions search in opposite directions. isIn looks for the value inside the
  // literal, so "XA" is found in "XAJ#XOK" and the separator, "#" or a blank, plays no part in the
  // hit. contains looks for the literal inside the value, so "JQXA" contains "JQX" but is not in
  // it. An empty value would be a piece of any text in a plain substring search; these rows
  // require false for it, while codeIs still treats two empty texts as equal.
  const Case cases[] = {
      {"XAJ", "XAJ", true, true, true},
      {"XA", "XAJ#XOK", false, true, false},  // a shorter piece of a listed code passes "is in"
      {"XOK", "XAJ#XOK", false, true, false},
      {"KIW", "KIW XUH VAR", false, true, false},
      {"JQXA", "JQX", false, false, true},  // "contains" looks for the literal in the value
      {"", "XAJ#XOK", false, false, false},
      {"", "", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " / " + c.literal);
    // The value comes first and the literal second in all three calls. Swapping them leaves codeIs
    // unchanged but exchanges the results of codeIsIn and codeContains for rows such as "XA" and
    // "JQXA".
    EXPECT_EQ(Lens::codeIs(c.value, c.literal), c.is);
    EXPECT_EQ(Lens::codeIsIn(c.value, c.literal), c.isIn);
    EXPECT_EQ(Lens::codeContains(c.value, c.literal), c.contains);
  }
}

// The shape and drill pages are switched on and off through these helpers;
// a page keeps its own state, which the widget's enabled flag does not set.
TEST(LensControls, PagesOfTheOrderWindowOpenAndCloseByTheirRegister) {
  QWidget window;
  ui::XG_DesignTabGroup tabs(&window, {0, 0}, {400, 300});
  ui::XG_DesignTabpage* page = tabs.addTab("FORM", "Shape");
  // Starting from a disabled page makes the next step prove something: enable has to change the
  // state, instead of finding the page already open.
  page->disable();
  lens::enable(page);
  EXPECT_FALSE(page->isdisabled());
  EXPECT_TRUE(lens::isEnabled(page));
  lens::disable(page);
  EXPECT_TRUE(page->isdisabled());
  EXPECT_FALSE(lens::isEnabled(page));
}

// ---- init ------------------------------------------------------------------------

TEST(LensInit, TheSettingsTable) {
  // The check is a plain function pointer, so the lambdas in the table must capture nothing; all
  // they need has to come from the page they are given. The ini text is the whole settings file of
  // the row, with its section headers.
  struct Case {
    const char* what;
    std::string ini;
    void (*check)(Lens&);
  };
  const Case cases[] = {
      {"TYPE only in MEROVANT", "[MEROVANT]\r\nTYPE=QOD\r\n", [](Lens& p) { EXPECT_EQ(p.cProgType, "QOD"); }},
      {"TYPE in both: CONFIGURATION wins", "[MEROVANT]\r\nTYPE=QOD\r\n[CONFIGURATION]\r\nTYPE=KWE\r\n",
       [](Lens& p) { EXPECT_EQ(p.cProgType, "KWE"); }},
      {"no TYPE anywhere", "", [](Lens& p) { EXPECT_EQ(p.cProgType, ""); }},
      {"REFERENCE OLD", "[CONFIGURATION]\r\nREFERENCE=OLD\r\n",
       [](Lens& p) { EXPECT_EQ(p.Reference->maxLength(), 10); }},
      {"REFERENCE 25", "[CONFIGURATION]\r\nREFERENCE=25\r\n",
       [](Lens& p) { EXPECT_EQ(p.Reference->maxLength(), 25); }},
      {"REMARK 30", "[CONFIGURATION]\r\nREMARK=30\r\n",
       [](Lens& p) { EXPECT_EQ(p.Remark->maxLength(), 30); }},
      {"REMARK odd", "[CONFIGURATION]\r\nREMARK=many\r\n",
       [](Lens& p) { EXPECT_EQ(p.Remark->maxLength(), 50); }},
      {"KVB free order number", "[CONFIGURATION]\r\nTYPE=KVB\r\nORDNUMB=FREEENTRY\r\n",
       [](Lens& p) { EXPECT_EQ(p.OrdNumb->maxLength(), 12); }},
      {"job tray", "[CONFIGURATION]\r\nORDNUMB=JOBTRAY\r\n",
       [](Lens& p) {
         EXPECT_EQ(p.OrdNumb->maxLength(), 20);
         EXPECT_EQ(ui::caption(p.cAuftragsnummer), "Jobtray");
       }},
      {"XAJ with tint percentages: two fixed colour types",
       "[CONFIGURATION]\r\nTYPE=XAJ\r\n[PRODUCT]\r\nTINTPERC=YES\r\n[COLORTYPE]\r\nITEM01=X;Y\r\n",
       [](Lens& p) {
         using P = std::pair<std::string, std::string>;
         // The settings also carry a [COLORTYPE] item X;Y, and it must not appear here: with tint
         // percentages the two fixed types replace the section's list. The extra parentheses
         // around the vector keep the preprocessor from splitting the braced list at its commas
         // into further macro arguments.
         EXPECT_EQ(p.aColType, (std::vector<P>{{"SOL", "SOLID"}, {"GRA", "GRADIENT"}}));
       }},
      {"XAJ with absorption only: the section's types, a short item kept with an empty text",
       "[CONFIGURATION]\r\nTYPE=XAJ\r\n[PRODUCT]\r\nTINTABSO=YES\r\n[COLORTYPE]\r\nITEM01=S;Solid\r\nITEM02="
       "G\r\n",
       [](Lens& p) {
         using P = std::pair<std::string, std::string>;
         // Without TINTPERC the same edition takes its types from [COLORTYPE]. The text splits at
         // the semicolon, so "S;Solid" gives the pair S and Solid, while "G" has no second part
         // and stays in the list with an empty text instead of being dropped.
         EXPECT_EQ(p.aColType, (std::vector<P>{{"S", "Solid"}, {"G", ""}}));
       }},
      {"WUB never mixes stock and prescription",
       "[CONFIGURATION]\r\nTYPE=WUB\r\n[PRODUCT]\r\nMIXSTOCKRX=YES\r\n",
       [](Lens& p) { EXPECT_FALSE(p.lMixStockRX); }},
      {"no edition mixes by default", "", [](Lens& p) { EXPECT_TRUE(p.lMixStockRX); }},
      {"defaults", "",
       [](Lens& p) {
         // These values come from an entirely empty settings file, so they are what the page falls
         // back on when no key is present. A change to one of them reaches every installation that
         // does not set the key.
         EXPECT_EQ(p.nOvalDiff, 10);
         EXPECT_EQ(p.nPriceCol, 1);
         EXPECT_EQ(p.cOrdNumbMode, "NO");
         EXPECT_EQ(p.cCentering, "py");
         EXPECT_EQ(p.cTypeRefr, "1");
         EXPECT_TRUE(p.lBrand);
         EXPECT_TRUE(p.lUVHardClean);
         EXPECT_FALSE(p.lSqlStorage);
         EXPECT_EQ(p.cRechts->nCol, 1);
       }},
      {"lens-code base curves", "[ORDER]\r\nFORCEOPC=YES\r\n",
       [](Lens& p) {
         // The longer field leaves room for a lens code beside a number. By the expression in the
         // next check, an entry of up to five characters is formatted as a number with two
         // decimals and then trimmed, so 7.5 becomes 7.50, while a longer entry keeps its text.
         EXPECT_EQ(p.BaseCurR->maxLength(), 13);
         EXPECT_EQ(p.BaseCurL->codeblock.value_or(""), "ALLTRIM(IIF(LEN(++) <= 5, STR(##,5,2), ++))");
         EXPECT_EQ(ui::caption(p.cBasiskurve1), ui::langText(12011));
         EXPECT_EQ(sizeOf(p.BaseCurR), (ui::Size{68, 22}));
       }},
  };
  for (const Case& c : cases) {
    // The trace puts the row's description into a failure message, since all rows fail at the same
    // few lines otherwise. Each row builds its own LensEnv, because the settings are read while
    // the page is being made and cannot be exchanged on a finished page.
    SCOPED_TRACE(c.what);
    LensEnv env(c.ini);
    c.check(env.page());
  }
}

TEST(LensInit, CustomerListsWithDbfStorageRunNoStatement) {
  LensEnv env("[MEROVANT]\r\nDATAACCESS=DBASE\r\n[PRODUCT]\r\nCUSTOMERLIST=YES\r\n");
  // SALES.INI and the public pointer to it have to be in place before page() is called, because
  // that call builds the page and its init reads them. STANDARDPL=YES asks for the standard list,
  // so an empty cCustListStd below results from the DBASE storage and not from a missing request.
  env.fixture.dir.write("SALES.INI", "[PRIVATELABEL]\r\nSTANDARDPL=YES\r\n");
  pub().oSalesIni = std::make_shared<config::TIniFile>("SALES.INI");
  auto& page = env.page();
  EXPECT_TRUE(page.lCustList);
  EXPECT_EQ(page.cCustListStd, "");
  // The search text is shorter than the one in the SQL test that follows, so it also catches the
  // line about the standard list. Zero hits means that no attempt was made at all, not that an
  // attempt failed quietly.
  EXPECT_EQ(env.logged("private-label"), 0);
}

TEST(LensInit, SqlStorageWithoutAConnectionLeavesTheListEmptyWithOneLine) {
  LensEnv env("[MEROVANT]\r\nDATAACCESS=SQL\r\n[PRODUCT]\r\nCUSTOMERLIST=YES\r\n");
  env.fixture.dir.write("SALES.INI", "[PRIVATELABEL]\r\nSTANDARDPL=YES\r\n");
  pub().oSalesIni = std::make_shared<config::TIniFile>("SALES.INI");
  // The storage setting and the connection are separate conditions: lSqlStorage stays true without
  // a connection. The page must therefore check the connection itself before it runs the
  // statement, and report its absence once instead of failing to open.
  pub().oSQLConnection = nullptr;
  auto& page = env.page();
  EXPECT_TRUE(page.lSqlStorage);
  EXPECT_EQ(page.cCustListStd, "");
  EXPECT_EQ(env.logged("standard private-label"), 1);
}

// ---- create: the phases and START.LOG --------------------------------------------

TEST(LensCreate, FourteenMarkersAfterTheInitLineWithTheProgramsClock) {
  LensEnv env;
  // The clock is fixed before the page is built and stays in scope until it is finished, so every
  // log line carries the same stamp and the whole file can be compared as one string.
  platform::ScopedClock clock(platform::Date::fromYmd(2024, 3, 5), 14, 7, 9);
  pub().lPubStartLog = true;
  env.page();
  // The host order window's own init line comes first.
  std::string expected = "20240305 14:07:09 ORDER: Init Order \r\n20240305 14:07:09 LENS: Init \r\n";
  // Each marker brings its own leading blank, so it is joined to the stamp without a separator:
  // "20240305 14:07:09" and " LENS: end create" make one line. Some markers also end in a blank,
  // and trimming them would break the comparison. The step lines follow their marker because a
  // phase writes its marker before it does its work.
  for (const Lens::Phase& p : Lens::phases()) {
    expected += "20240305 14:07:09" + std::string(p.marker) + "\r\n";
    // The lens-info refresh writes its own step lines; the radio boxes ordered both sides.
    if (std::string_view(p.marker) == " LENS: fill lens info")
      for (const char* step :
           {" LENS: set addition, stock ", " LENS: set group ", " LENS: getTypeGroupMat ",
            " LENS: getRefraction ", " LENS: getLensMTB_R ", " LENS: getLensMTB_L ", " LENS: getLensREF_R ",
            " LENS: getLensREF_L", " LENS: clearproduct", " LENS: set centering", " LENS: end filllensinfo"})
        expected += "20240305 14:07:09" + std::string(step) + "\r\n";
  }
  // Comparing the complete file catches a missing, an added and a misplaced line alike, which a
  // search for single markers would not.
  EXPECT_EQ(readFile("START.LOG"), expected);
  // The expected text above is built from phases() itself, so a phase that was dropped or moved
  // would change both sides and still match. The fixed count and the three named markers close
  // that gap. The count is an ASSERT because index 10 and back() below need the entries to exist.
  ASSERT_EQ(Lens::phases().size(), 14u);
  EXPECT_EQ(Lens::phases().front().marker, " LENS: Create Controlbar ");
  EXPECT_EQ(Lens::phases()[10].marker, " LENS: fill lens info");
  EXPECT_EQ(Lens::phases().back().marker, " LENS: end create");
  // The lens-info phase fills the lens lists, once.
  EXPECT_EQ(test::RefreshLog::read(), std::vector<std::string>{"fillLensInfo"});
}

TEST(LensCreate, NoStartLogNoFile) {
  LensEnv env;
  // The switch is set explicitly because it lives in the shared public state, not in the settings
  // of this environment, and other tests here turn it on.
  pub().lPubStartLog = false;
  env.page();
  EXPECT_FALSE(platform::fileExists("START.LOG"));
}

TEST(LensCreate, AnUnwritableStartLogCostsALineNotThePage) {
  LensEnv env;
  pub().lPubStartLog = true;
  // A directory with the log's name makes opening the file for writing fail for any user. Taking
  // away write permission would not do that for an administrator account.
  std::filesystem::create_directory(platform::hostPath("START.LOG"));
  auto& page = env.page();
  // The entry array belongs to a late phase of create, so finding it filled shows that creation
  // went on past the log lines that could not be written. The message is counted with at least
  // one, since several markers may each report the failure.
  EXPECT_NE(page.aEntry, nullptr);
  EXPECT_GE(env.logged("START.LOG could not be written"), 1);
}

// ---- the button bar, " LENS: Create Controlbar " ---------------------------------

TEST(LensPhaseControlbar, TheButtonBarCoversTheRightEdge) {
  LensEnv env;
  auto& page = env.page();
  ASSERT_NE(page.oControl, nullptr);
  EXPECT_EQ(page.oControl->cWindow, "LENS");
  // The bar overlaps the page by one pixel on three sides. It starts at width - 99 and is 100
  // wide, so it ends at width + 1; vertically it runs from -1 to height + 1. Its border therefore
  // falls outside the visible area there.
  EXPECT_EQ(ui::currentPos(page.oControl), (ui::Pos{page.width() - 99, -1}));
  EXPECT_EQ(ui::currentSize(page.oControl), (ui::Size{100, page.height() + 2}));
}

TEST(LensPhaseControlbar, PlacesSizesAndVisibilityByEditionAndSetting) {
  // Besides the program settings a row can give user settings, which LensEnv takes as its second
  // argument. RECSTATUS is read from there, so a row that puts it into the first text would test
  // something else.
  struct Case {
    const char* what;
    std::string ini;
    std::string user;
    void (*check)(Lens&);
  };
  const Case cases[] = {
      {"OXU with SQL: thickness and base curve in the refraction rows",
       "[MEROVANT]\r\nTYPE=OXU\r\nDATAACCESS=SQL\r\n", "",
       [](Lens& p) {
         // With SQL storage the heading stands at 486, the right field at 462 and the left one at
         // 438, a step of 24 per row. The base curve lists keep the same step, 360 and 336. The
         // next row, the same edition on DBF, shows that the edition alone does not move them.
         EXPECT_EQ(at(p.cMittendicke1), (ui::Pos{274, 486}));
         EXPECT_EQ(at(p.MidThR), (ui::Pos{293, 462}));
         EXPECT_EQ(at(p.MidThL), (ui::Pos{293, 438}));
         EXPECT_EQ(at(p.cBasiskurve1), (ui::Pos{374, 486}));
         EXPECT_EQ(at(p.CBBaseCurveR), (ui::Pos{391, 360}));
         EXPECT_EQ(at(p.CBBaseCurveL), (ui::Pos{391, 336}));
       }},
      {"OXU with DBF: the layout's places", editionIni("OXU"), "",
       [](Lens& p) {
         EXPECT_EQ(at(p.MidThR), (ui::Pos{388, 92}));
         EXPECT_EQ(at(p.CBBaseCurveR), (ui::Pos{486, -10}));
       }},
      {"VQR check with JQX edition: 108 wins", "[MEROVANT]\r\nTYPE=JQX\r\n[PRODUCT]\r\nCHECK=VQR\r\n", "",
       [](Lens& p) {
         // CHECK=VQR and the JQX edition each ask for a width of their own for this caption. The
         // order in which the phase applies them decides the result, so exchanging the two steps
         // would change this value.
         EXPECT_EQ(sizeOf(p.cCTOR), (ui::Size{108, 24}));
         EXPECT_EQ(sizeOf(p.cCTOL), (ui::Size{108, 24}));
       }},
      {"XOK: 158", editionIni("XOK"), "",
       [](Lens& p) {
         EXPECT_EQ(sizeOf(p.cCTOR), (ui::Size{158, 24}));
       }},
      {"no edition: the layout's width", editionIni(""), "",
       [](Lens& p) {
         EXPECT_EQ(sizeOf(p.cCTOR), (ui::Size{88, 24}));
       }},
      {"JQX: draft, no deviating diameters, lists moved once, express stock, prices",
       editionIni("JQX", "[ORDER]\r\nSTOREASDRAFT=NO\r\n"), "",
       [](Lens& p) {
         // The row sets STOREASDRAFT=NO, and the page still stores drafts: for JQX the edition
         // overrides the setting.
         EXPECT_TRUE(p.lStoreDraft);
         EXPECT_FALSE(shown(p.RBDMDevR));
         EXPECT_FALSE(shown(p.RBDMDevL));
         // Disabled here, enabled again (still hidden) by the first refresh's product reset.
         EXPECT_TRUE(lens::isEnabled(p.RBDMDevL));
         EXPECT_FALSE(shown(p.cAbweichend2));
         // The differences are written out to show layout place minus shift: 174 - 90 = 84 on the
         // right and 182 - 92 = 90 on the left. The shift is relative, so a second pass over the
         // same control would give 174 - 180 = -6. JQX and KWE must each run through it once.
         EXPECT_EQ(at(p.DiamR), (ui::Pos{174 - 90, -131}));
         EXPECT_EQ(at(p.DiamL), (ui::Pos{182 - 92, -130}));
         EXPECT_EQ(ui::caption(p.cLager1), "Lager / Express");
         EXPECT_EQ(sizeOf(p.cLager2), (ui::Size{100, 24}));
         EXPECT_TRUE(shown(p.PriceGrp));
         EXPECT_FALSE(shown(p.SendDate));
         EXPECT_TRUE(p.aPrsGr.isArray());
         EXPECT_TRUE(p.aCylGr.isArray());
       }},
      {"KWE: lists moved once", editionIni("KWE"), "",
       [](Lens& p) {
         EXPECT_EQ(at(p.DiamR), (ui::Pos{174 - 90, -131}));
         EXPECT_FALSE(shown(p.RBDMDevR));
         EXPECT_FALSE(p.lStoreDraft);
         EXPECT_FALSE(shown(p.lStoreAsDraft));
         EXPECT_FALSE(shown(p.PriceGrp));
       }},
      {"other edition: lists stay", editionIni("QOD"), "",
       [](Lens& p) {
         EXPECT_EQ(at(p.DiamR), (ui::Pos{174, -131}));
       }},
      {"STOREASDRAFT with DBF: shown 28 lower, REQU ticks it",
       editionIni("QOD", "[ORDER]\r\nSTOREASDRAFT=YES\r\n"), "[ORDER]\r\nRECSTATUS=REQU\r\n",
       [](Lens& p) {
         // lStoreDraft is the page's flag, while lStoreAsDraft is the tick box. They are checked
         // apart because visibility follows the flag, whereas the tick comes from the user's
         // RECSTATUS. The ZEQ row below shows the box visible and unticked when that key is
         // missing.
         EXPECT_TRUE(p.lStoreDraft);
         EXPECT_TRUE(shown(p.lStoreAsDraft));
         EXPECT_TRUE(p.lStoreAsDraft->getData());
       }},
      {"STOREASDRAFT with SQL: hidden", "[MEROVANT]\r\nDATAACCESS=SQL\r\n[ORDER]\r\nSTOREASDRAFT=YES\r\n", "",
       [](Lens& p) {
         // The setting is YES in this row too. SQL storage outranks it, for the flag as well as
         // for the box.
         EXPECT_FALSE(p.lStoreDraft);
         EXPECT_FALSE(shown(p.lStoreAsDraft));
       }},
      {"ZEQ check without RECSTATUS: shown, unticked", editionIni("ZEQ"), "",
       [](Lens& p) {
         EXPECT_TRUE(shown(p.cAlsEntwurf));
         EXPECT_FALSE(p.lStoreAsDraft->getData());
       }},
      {"local print, finish blocking and CTO by setting",
       editionIni("", "HIDECTO=YES\r\n[ORDER]\r\nPRINTLOCAL=YES\r\n"), "",
       [](Lens& p) {
         EXPECT_TRUE(shown(p.lPrintLocal));
         EXPECT_FALSE(shown(p.lDoFBlk));
         EXPECT_FALSE(shown(p.cCTOR));
         EXPECT_FALSE(shown(p.lCTOL));
       }},
      {"second pair outside UWA: visible, first reference disabled",
       editionIni("QOD", "[CONFIGURATION]\r\nSECONDPAIR=YES\r\n"), "",
       [](Lens& p) {
         EXPECT_TRUE(shown(p.lSecond));
         EXPECT_TRUE(shown(p.RefFirst));
         EXPECT_FALSE(lens::isEnabled(p.RefFirst));
         EXPECT_FALSE(shown(p.SendDate));
       }},
      {"second pair in UWA without the option SECOND: hidden",
       editionIni("UWA", "[CONFIGURATION]\r\nSECONDPAIR=YES\r\n"), "",
       [](Lens& p) {
         // The same SECONDPAIR=YES that shows the fields for QOD in the row above is not enough
         // here, because in UWA the option SECOND decides as well.
         EXPECT_FALSE(shown(p.lSecond));
         EXPECT_FALSE(shown(p.cFirst));
       }},
      {"no second pair", editionIni(""), "", [](Lens& p) { EXPECT_FALSE(shown(p.RefFirst)); }},
      {"PMZ off", editionIni(""), "",
       [](Lens& p) {
         EXPECT_FALSE(shown(p.chPMZ));
         EXPECT_FALSE(shown(p.cPMZ));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LensEnv env(c.ini, c.user);
    c.check(env.page());
  }
}

TEST(LensPhaseControlbar, PrismBaseListsMapTheDirectionsPerSide) {
  LensEnv env(editionIni("", "[ORDER]\r\nPRISMCB=YES\r\n"));
  auto& page = env.page();
  EXPECT_FALSE(shown(page.Base1R));
  EXPECT_FALSE(shown(page.Base2L));
  EXPECT_TRUE(shown(page.CBBase1R));
  const std::vector<std::string> items{"", "I", "O", "U", "D"};
  EXPECT_EQ(page.CBBase1R->aItem, items);
  EXPECT_EQ(page.CBBase2L->aItem, items);
  // Keys and items run in parallel, with index 0 for the blank entry, so index 1 belongs to "I".
  // This horizontal direction is mirrored between the eyes: 000 on the right, 180 on the left. The
  // vertical ones, "U" with 090 and "D" with 270, are the same for both. One shared key list would
  // send the left prism the wrong way.
  EXPECT_EQ(page.CBBase1R->aKey[1].text(), "000");
  EXPECT_EQ(page.CBBase2R->aKey[1].text(), "000");
  EXPECT_EQ(page.CBBase1L->aKey[1].text(), "180");
  for (auto* box : {page.CBBase1R, page.CBBase1L}) {
    EXPECT_EQ(box->aKey[3].text(), "090");
    EXPECT_EQ(box->aKey[4].text(), "270");
  }

  LensEnv typed;
  EXPECT_FALSE(shown(typed.page().CBBase1R));
  EXPECT_TRUE(shown(typed.page().Base1R));
}

TEST(LensPhaseControlbar, PmzClickCentresByThePrismAndTheSecondClickGivesTheHeightBack) {
  LensEnv env(editionIni("", "PMZ=YES\r\n"));
  auto& page = env.page();
  page.lRight->setData(true);
  // The height is typed with one decimal because the page writes it back that way: a typed "20"
  // would return as "20.0" and the last comparison would fail although the value is right.
  page.HeightR->setData("20.0");
  page.Prism1R->setData("2.00");
  page.Base1R->setData("090");
  page.show();
  ASSERT_TRUE(::orv::test::showActive(&page));
  ::orv::test::click(page.chPMZ->oStat);
  ::orv::test::processEvents();
  // This test is about the click reaching the handler, so it asks for any change and not for an
  // amount. By the quarter rule a prism of 2.00 at 090 lowers the height by 0.5, from 20.0 to
  // 19.5.
  EXPECT_NE(page.HeightR->getData(), "20.0");
  ::orv::test::click(page.chPMZ->oStat);
  ::orv::test::processEvents();
  EXPECT_EQ(page.HeightR->getData(), "20.0");
}

// ---- refraction steps, tints and switches, " LENS: set base curve " --------------

TEST(LensPhaseBaseCurve, BaseCurveStepSwitchAndOptionalSwitches) {
  struct Case {
    const char* what;
    std::string ini;
    void (*check)(Lens&);
  };
  // Keys given to editionIni before the first bracket, such as 125DPT, continue the section its
  // own text ends with. Text from a bracket on opens sections of its own, so a product key placed
  // after [CONFIGURATION] would land in the wrong one.
  const Case cases[] = {
      {"no BASECURVE: lists stay, fields hidden, disabled, empty", editionIni(""),
       [](Lens& p) {
         // BASECURVE has three outcomes. Without the key the lists stay and the typed fields are
         // hidden, disabled and emptied; with NO the lists and captions go as well; with FREEENTRY
         // the typed fields replace the lists.
         EXPECT_TRUE(shown(p.CBBaseCurveR));
         EXPECT_TRUE(shown(p.cBasiskurve2));
         EXPECT_FALSE(shown(p.BaseCurR));
         EXPECT_FALSE(lens::isEnabled(p.BaseCurL));
         EXPECT_EQ(p.BaseCurR->getData(), "");
         EXPECT_FALSE(p.lBaseFree);
       }},
      {"BASECURVE NO", editionIni("", "[CONFIGURATION]\r\nBASECURVE=NO\r\n"),
       [](Lens& p) {
         EXPECT_FALSE(shown(p.CBBaseCurveL));
         EXPECT_FALSE(shown(p.cBasiskurve1));
       }},
      {"FREEENTRY", editionIni("", "[CONFIGURATION]\r\nBASECURVE=FREEENTRY\r\n"),
       [](Lens& p) {
         EXPECT_FALSE(shown(p.CBBaseCurveR));
         EXPECT_TRUE(shown(p.BaseCurR));
         EXPECT_TRUE(lens::isEnabled(p.BaseCurL));
         EXPECT_TRUE(p.lBaseFree);
       }},
      {"FREEENTRY with QOD: vertex distance shown",
       editionIni("QOD", "[CONFIGURATION]\r\nBASECURVE=FREEENTRY\r\n"),
       [](Lens& p) {
         EXPECT_TRUE(p.lBaseFree);
         EXPECT_TRUE(shown(p.BaseCurR));
         // Disabled by the phase, opened again by the first refresh's product
         // reset of the ordered sides.
         EXPECT_TRUE(lens::isEnabled(p.BaseCurR));
         EXPECT_EQ(ui::caption(p.cBasiskurve1), ui::langText(93));
         EXPECT_EQ(p.BaseCurR->numberTemplate->decimals, 1);
         EXPECT_EQ(sizeOf(p.cRefraktion), (ui::Size{80, 24}));
         EXPECT_TRUE(shown(p.lAchtel));  // QOD keeps the switch where the layout put it
         EXPECT_EQ(at(p.lAchtel), (ui::Pos{280, 508}));
       }},
      {"empty check: switch hidden", editionIni(""),
       [](Lens& p) {
         EXPECT_FALSE(shown(p.lAchtel));
         EXPECT_FALSE(shown(p.cSphaereZyl));
       }},
      {"KWE: switch moved with its caption", editionIni("KWE"),
       [](Lens& p) {
         EXPECT_TRUE(shown(p.lAchtel));
         // The box moves from the layout's 280 to 252 and its caption follows at 276, 24 further
         // right. The two are separate controls, so a change to one place has to be made to the
         // other as well.
         EXPECT_EQ(at(p.lAchtel), (ui::Pos{252, 508}));
         EXPECT_EQ(at(p.cSphaereZyl), (ui::Pos{276, 508}));
         EXPECT_EQ(at(p.cRefraktion), (ui::Pos{170, 508}));
         EXPECT_EQ(ui::caption(p.cSphaereZyl), ui::langText(10285));
         EXPECT_EQ(p.cTypeRefr, "1");
       }},
      {"KIW with 125DPT only: visible at the layout's place", editionIni("KIW", "125DPT=YES\r\n"),
       [](Lens& p) {
         EXPECT_TRUE(shown(p.lAchtel));
         EXPECT_EQ(at(p.lAchtel), (ui::Pos{280, 508}));
       }},
      {"KIW without steps: hidden", editionIni("KIW"), [](Lens& p) { EXPECT_FALSE(shown(p.lAchtel)); }},
      {"VAR with both: hundredths win", editionIni("VAR", "100DPT=YES\r\n125DPT=YES\r\n"),
       [](Lens& p) {
         EXPECT_EQ(ui::caption(p.cSphaereZyl), ui::langText(10415));
         // With both keys set, the hundredths caption wins and the refraction type stays at its
         // default "1". The next row has eighths alone and switches the type to "8", so the type
         // depends on which step is in force, not on whether 125DPT is present.
         EXPECT_EQ(p.cTypeRefr, "1");
       }},
      {"VAR with eighths", editionIni("VAR", "125DPT=YES\r\n"),
       [](Lens& p) {
         EXPECT_EQ(ui::caption(p.cSphaereZyl), ui::langText(10178));
         EXPECT_EQ(p.cTypeRefr, "8");
       }},
      {"stock, balance and elliptic off",
       editionIni("", "[CONFIGURATION]\r\nSTOCK=NO\r\nBALANCE=NO\r\nELLIPTIC=NO\r\n"),
       [](Lens& p) {
         EXPECT_FALSE(shown(p.lStockR));
         EXPECT_FALSE(shown(p.cLager2));
         EXPECT_FALSE(shown(p.lBalanceL));
         EXPECT_FALSE(shown(p.cEllipse1));
         // Box and caption both move 78 to the left, to 282 and 302, and keep their distance of
         // 20. The row below has the elliptic switch on and finds the box still at 360.
         EXPECT_EQ(at(p.lCTOR), (ui::Pos{360 - 78, 212}));
         EXPECT_EQ(at(p.cCTOR), (ui::Pos{380 - 78, 212}));
       }},
      {"elliptic on: CTO stays", editionIni(""),
       [](Lens& p) {
         EXPECT_EQ(at(p.lCTOR), (ui::Pos{360, 212}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LensEnv env(c.ini);
    c.check(env.page());
  }
}

TEST(LensPhaseBaseCurve, TintBoxesByEditionAndSetting) {
  struct Case {
    const char* what;
    std::string ini;
    void (*check)(Lens&);
  };
  const Case cases[] = {
      {"no tint settings: wide tint boxes, absorption hidden", editionIni(""),
       [](Lens& p) {
         EXPECT_EQ(p.TintFiltR, nullptr);
         // Without a filter or percentage box the tint box takes the full width of its side, from
         // 282 to 554. The other rows divide this space or keep the layout's narrower width.
         EXPECT_EQ(sizeOf(p.TintR), (ui::Size{272, 208}));
         EXPECT_EQ(at(p.TintR), (ui::Pos{282, 140}));
         EXPECT_FALSE(shown(p.AbsoTopR));
         EXPECT_FALSE(lens::isEnabled(p.AbsoBotL));
         EXPECT_EQ(p.aComboR.size(), 7u);
       }},
      {"TINTPERC outside XAJ/XOK: no boxes, layout width", editionIni("QOD", "TINTPERC=YES\r\n"),
       [](Lens& p) {
         EXPECT_EQ(p.TintPercR, nullptr);
         // The setting alone has an effect even where the edition makes no boxes: the tint box is
         // not widened to 272 and keeps the layout's 204, so it ends at 486.
         EXPECT_EQ(sizeOf(p.TintR), (ui::Size{204, 208}));
       }},
      {"XAJ with percentages", editionIni("XAJ", "TINTPERC=YES\r\n"),
       [](Lens& p) {
         ASSERT_NE(p.TintFiltR, nullptr);
         // The three boxes of a side share the 272 pixels with gaps of 4. On the right the filter
         // runs from 282 to 362, the tint from 366 to 486 and the percentage from 490 to 554. The
         // left side repeats this 316 further on. Changing one width means moving each box after
         // it.
         EXPECT_EQ(at(p.TintFiltR), (ui::Pos{282, 140}));
         EXPECT_EQ(sizeOf(p.TintFiltR), (ui::Size{80, 208}));
         EXPECT_EQ(at(p.TintPercR), (ui::Pos{490, 140}));
         EXPECT_EQ(at(p.TintFiltL), (ui::Pos{598, 140}));
         EXPECT_EQ(at(p.TintPercL), (ui::Pos{806, 140}));
         EXPECT_EQ(sizeOf(p.TintPercL), (ui::Size{64, 208}));
         EXPECT_EQ(at(p.TintR), (ui::Pos{366, 140}));
         EXPECT_EQ(sizeOf(p.TintR), (ui::Size{120, 208}));
         EXPECT_EQ(at(p.TintL), (ui::Pos{682, 140}));
         EXPECT_EQ(p.aComboR.size(), 9u);
         // The two additional boxes go to the end of the array, the percentage at 7 and the filter
         // at 8, so the seven usual entries keep their index.
         EXPECT_EQ(p.aComboR[7], p.TintPercR);
         EXPECT_EQ(p.aComboL[8], p.TintFiltL);
       }},
      {"XOK with percentages and absorption: one filter box per side, percentage places",
       // Product check XOK under another design code: the XOK design moves the tint row later.
       "[MEROVANT]\r\nTYPE=ABC\r\n[PRODUCT]\r\nCHECK=XOK\r\nTINTPERC=YES\r\nTINTABSO=YES\r\n",
       [](Lens& p) {
         // Percentages and absorption each call for a filter box. Counting the children by name
         // finds a second widget lying over the first, which the member pointer could not show,
         // since it holds one box at a time.
         EXPECT_EQ(p.findChildren<ui::XG_DesignComboBox*>("TintFiltR").size(), 1);
         EXPECT_EQ(p.findChildren<ui::XG_DesignComboBox*>("TintFiltL").size(), 1);
         EXPECT_EQ(at(p.TintR), (ui::Pos{366, 140}));
         EXPECT_EQ(sizeOf(p.TintR), (ui::Size{120, 208}));
         EXPECT_TRUE(shown(p.AbsoTopR));
         EXPECT_FALSE(lens::isEnabled(p.AbsoTopR));
       }},
      {"absorption only: filter box split off the tint box", editionIni("QOD", "TINTABSO=YES\r\n"),
       [](Lens& p) {
         ASSERT_NE(p.TintFiltR, nullptr);
         // Here the room comes out of the layout's 204 pixels: 80 for the filter, a gap of 4 and
         // 120 for the tint, ending at 486 again.
         EXPECT_EQ(at(p.TintFiltR), (ui::Pos{282, 140}));
         EXPECT_EQ(at(p.TintR), (ui::Pos{366, 140}));
         EXPECT_EQ(sizeOf(p.TintR), (ui::Size{120, 208}));
         EXPECT_EQ(at(p.TintFiltL), (ui::Pos{598, 140}));
         EXPECT_EQ(p.TintPercR, nullptr);
         // The filter box exists in this case but does not join the array, unlike in the row with
         // percentages, where the count rises to nine. Code that walks aComboR does not reach it
         // here.
         EXPECT_EQ(p.aComboR.size(), 7u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LensEnv env(c.ini);
    c.check(env.page());
  }
}

TEST(LensPhaseBaseCurve, SecondOrderSwitchesTheFirstReference) {
  {
    LensEnv env(editionIni("QOD", "[CONFIGURATION]\r\nSECONDPAIR=YES\r\n"));
    auto& page = env.page();
    page.show();
    ASSERT_TRUE(::orv::test::showActive(&page));
    // The text is there to be lost: unticking must empty the reference as well as disable it, or a
    // reference to the first order would stay behind in a single one.
    page.RefFirst->setData("A1");
    ::orv::test::click(page.lSecond->oStat);
    ::orv::test::processEvents();
    EXPECT_TRUE(lens::isEnabled(page.RefFirst));
    ::orv::test::click(page.lSecond->oStat);
    ::orv::test::processEvents();
    EXPECT_FALSE(lens::isEnabled(page.RefFirst));
    EXPECT_EQ(page.RefFirst->getData(), "");
  }
  {
    LensEnv env(editionIni("UWA", "[CONFIGURATION]\r\nSECONDPAIR=YES\r\n"));
    auto& page = env.page();
    page.show();
    ASSERT_TRUE(::orv::test::showActive(&page));
    // In UWA the switch is hidden unless the option SECOND is given, and a hidden widget cannot be
    // clicked like a user would. Showing it by hand lets the test reach the handler without
    // setting up that option.
    lens::show(page.lSecond);
    ::orv::test::click(page.lSecond->oStat);
    ::orv::test::processEvents();
    // The option coupling opens the first reference and locks add-on 1.
    EXPECT_TRUE(lens::isEnabled(page.RefFirst));
    EXPECT_FALSE(page.lAddOn1R->isenabled());
  }
}

// ---- control arrays and keyboard chains, " LENS: set entry fields " --------------

TEST(LensPhaseEntryFields, ArraysByEdition) {
  LensEnv env;
  auto& page = env.page();
  ASSERT_EQ(page.aEntry->size(), 46u);
  EXPECT_EQ(page.aEntry->front(), page.CustNumb);
  EXPECT_EQ((*page.aEntry)[7], page.Prism1R);  // ALTENTRY NO: the right prisms after the right refraction
  EXPECT_EQ(page.aEntry->back(), page.Reference1);
  EXPECT_EQ(page.aEntryR->size(), 17u);
  EXPECT_EQ(page.aEntryL->size(), 17u);
  EXPECT_EQ(page.aChbR.size(), 10u);
  EXPECT_EQ(page.aRBL, (std::vector<ui::XG_DesignRadioButton*>{page.RBDMListL, page.RBDMDevL}));
  // The fields share the arrays themselves.
  EXPECT_EQ(page.SphereR->aEntryFields.get(), page.aEntry.get());
  // The comparison is between pointers, not contents. A field with its own copy of the array would
  // have equal entries now, but would miss any control added to the shared array later.
  EXPECT_EQ(page.BaseCurL->aEntryFieldsR.get(), page.aEntryR.get());

  LensEnv oxu(editionIni("OXU"));
  auto& p = oxu.page();
  EXPECT_EQ(p.aEntry->size(), 46u);  // no frame-reference field was made
  EXPECT_EQ(p.aEntryR->size(), 6u);
  EXPECT_EQ(p.aEntryL->back(), p.HeightL);
  EXPECT_EQ(p.Prism1R->aEntryFieldsR, nullptr);
}

TEST(LensPhaseEntryFields, OxuFrameReferenceJoinsTheChainAtPosition40) {
  LensEnv env(editionIni("OXU"));
  // The frame-reference field as the add-on row phase makes it for OXU.
  test::RecordingLens page(nullptr, nullptr, {0, 0}, {919, 719}, false);
  page.FReference = new ui::XG_DesignSLE(&page, {600, 92}, {80, 22});
  page.FReference->setObjectName("FReference");
  page.create();
  ASSERT_EQ(page.aEntry->size(), 47u);
  // Position 40 is index 39. The array grows from 46 to 47, and BaseCurR and all that follow it
  // move up by one, so code that uses fixed indexes beyond this point has to allow for the
  // edition.
  EXPECT_EQ((*page.aEntry)[39], page.FReference);
  EXPECT_EQ((*page.aEntry)[40], page.BaseCurR);
  page.show();
  ASSERT_TRUE(::orv::test::showActive(&page));
  // No BASECURVE key is set, so the phase leaves this field hidden and disabled. The chain passes
  // over disabled members, and without these two lines Enter would go on to a later field.
  page.BaseCurR->show();
  page.BaseCurR->enable();
  const auto after = [](QWidget* field) {
    ::orv::test::focus(field);
    ::orv::test::key(field, Qt::Key_Return);
    ::orv::test::processEvents();
    return QApplication::focusWidget();
  };
  EXPECT_EQ(after(page.MidThR), page.FReference);
  EXPECT_EQ(after(page.FReference), page.BaseCurR);
  // Leaving it passes the entry check, which rewrites no reference.
  ::orv::test::focus(page.FReference);
  ::orv::test::processEvents();
  // The value is chosen to show a wrong check at once: read as a refraction it would be rewritten
  // to "+1.50", as happens to the right sphere in the focus test below.
  page.FReference->setData("150");
  ::orv::test::focus(page.Remark);
  ::orv::test::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), page.Remark);
  EXPECT_EQ(page.FReference->getData(), "150");
}

// This holds a shown and active page for the keyboard tests, since Qt gives the focus to a widget
// only in an active window. env must be declared before page: members are initialized in the order
// of declaration, and page is a reference taken from env. The constructor uses EXPECT because an
// ASSERT returns from the function, which a constructor does not allow.
struct ChainPage {
  explicit ChainPage(const std::string& ini) : env(ini), page(env.page()) {
    page.show();
    EXPECT_TRUE(::orv::test::showActive(&page));
  }
  // Returns the widget that has the focus once the key has been handled. The events have to be
  // processed first, or a focus change still in the queue would be missed.
  QWidget* after(QWidget* field, Qt::Key key) {
    ::orv::test::focus(field);
    ::orv::test::key(field, key);
    ::orv::test::processEvents();
    return QApplication::focusWidget();
  }
  LensEnv env;
  test::RecordingLens& page;
};

TEST(LensPhaseEntryFields, EnterFollowsAltEntry) {
  {
    ChainPage c(editionIni("", "[SELECTION]\r\nALTENTRY=YES\r\n"));
    // With ALTENTRY the whole right refraction is followed by the left one; without it the right
    // prisms come in between. The same field and key are used in both blocks, so the difference
    // comes from the order of the entry array.
    EXPECT_EQ(c.after(c.page.AdditionR, Qt::Key_Return), c.page.SphereL);
  }
  {
    ChainPage c(editionIni(""));
    EXPECT_EQ(c.after(c.page.AdditionR, Qt::Key_Return), c.page.Prism1R);
    // A disabled member is passed over.
    c.page.Prism1R->disable();
    EXPECT_EQ(c.after(c.page.AdditionR, Qt::Key_Tab), c.page.Base1R);
    EXPECT_EQ(c.after(c.page.SphereR, Qt::Key_Down), c.page.SphereL);
  }
}

TEST(LensPhaseEntryFields, UpInTheRightSphereCopiesBetweenTheTwinsAndMovesOn) {
  // The designed entry field's own rule: the arrow leading out of the pair
  // copies between the twins and acts as Enter.
  ChainPage c(editionIni(""));
  // The right sphere is left empty and the left one filled, so the copy has one possible
  // direction: -1.25 appears on the right and the left keeps it. The focus then goes to the right
  // cylinder, as after Enter.
  c.page.SphereL->setData("-1.25");
  EXPECT_EQ(c.after(c.page.SphereR, Qt::Key_Up), c.page.CylinderR);
  EXPECT_EQ(c.page.SphereR->getData(), "-1.25");
  EXPECT_EQ(c.page.SphereL->getData(), "-1.25");
}

TEST(LensPhaseEntryFields, FocusActionsPerField) {
  ChainPage c(editionIni("QOD"));
  auto& p = c.page;
  // Leaving a field: what it then shows.
  const auto left = [&](ui::XG_DesignSLE* field) {
    // Several of the fields passed in start hidden or disabled, the absorption and deviating
    // diameter fields among them, and could not take the focus. Remark serves as the place to go
    // to because leaving or entering it rewrites no value.
    field->show();
    field->enable();
    ::orv::test::focus(field);
    ::orv::test::processEvents();
    ::orv::test::focus(p.Remark);
    ::orv::test::processEvents();
    return field->getData();
  };
  // A sphere is checked: its canonical text is written back.
  p.SphereR->setData("150");
  EXPECT_EQ(left(p.SphereR), "+1.50");
  // Leaving a PD field hands it to the shape record.
  p.PDL->setData("31.5");
  EXPECT_EQ(left(p.PDL), "31.5");
  // The record holds a number, not the field's text. 31.5 has an exact binary form, so the plain
  // comparison is sound; a value such as 31.4 could call for a tolerance.
  EXPECT_EQ(c.env.order->oForm->oSideL->nPD, 31.5);
  // Leaving a right thickness or absorption field fills the empty left one.
  p.lLeft->setData(true);
  p.EdgeThR->setData("1.5");
  EXPECT_EQ(left(p.EdgeThR), "1.5");
  EXPECT_EQ(p.EdgeThL->getData(), "1.5");
  p.AbsoTopR->setData("20");
  EXPECT_EQ(left(p.AbsoTopR), "20");
  EXPECT_EQ(p.AbsoTopL->getData(), "20");
  // Leaving a deviating diameter field closes its side's entry.
  left(p.DM2L);
  EXPECT_TRUE(shown(p.DMGL));
  EXPECT_FALSE(shown(p.DM2L));
  // Leaving the customer number runs the customer lookup, not the refraction check.
  ui::setCaption(p.StCustName, "before");
  p.CustNumb->setData("150");
  EXPECT_EQ(left(p.CustNumb), "150");
  EXPECT_EQ(ui::caption(p.StCustName), "before");  // outside customer mode the lookup does nothing
  ::orv::test::focus(p.Remark);
  ::orv::test::processEvents();
  // The page starts with the deviating diameter hidden; the user has switched to it.
  p.DMGR->show();
  p.DMGR->enable();
  p.Remark->setData("150");
  ::orv::test::focus(p.DMGR);
  ::orv::test::processEvents();
  // Entering the summary opens the entry: the focus goes on to the first field.
  EXPECT_EQ(p.Remark->getData(), "150");  // a remark is no refraction value
  EXPECT_EQ(QApplication::focusWidget(), p.DM1R);
  EXPECT_FALSE(shown(p.DMGR));
}

TEST(LensPhaseEntryFields, TheInternalRemarkFieldOpensTheCommentWindow) {
  ChainPage c(editionIni("", "[CONFIGURATION]\r\nREMARKINT=YES\r\n"));
  auto& p = c.page;
  // The focus goes to another field first, so each call gives the remark field a new focus-in
  // event. Focusing it again while it still has the focus would trigger nothing.
  const auto enter = [&] {
    ::orv::test::focus(p.Remark);
    ::orv::test::processEvents();
    ::orv::test::focus(p.RemarkInt);
    ::orv::test::processEvents();
  };
  // Without the comment window the field says so once and keeps the remark.
  ASSERT_FALSE(platform::functions().exists("EDITCOMMENT"));
  p.cRemarkInt = "kept";
  enter();
  EXPECT_EQ(p.cRemarkInt, "kept");
  EXPECT_EQ(
      std::count(c.env.log.begin(), c.env.log.end(), "LENS: the comment window EDITCOMMENT is not available"),
      1);

  struct Asked {
    int calls = 0;
    // The flag starts as true so that the later check for false proves the function was called and
    // found no object in its first argument.
    bool order = true;
    std::string text, heading;
    QWidget* owner = nullptr;
    bool editable = false;
  } asked;
  // An empty answer stands for cancelling: the function then returns its own second argument, the
  // text the window was opened with.
  std::string answer;
  platform::functions().add("EDITCOMMENT", [&](platform::CallArgs& a) {
    ++asked.calls;
    asked.order = a[0].isObject();
    asked.text = a[1].text();
    if (auto w = std::dynamic_pointer_cast<ui::WindowValue>(a[2].object())) asked.owner = w->window();
    asked.heading = a[3].text();
    asked.editable = a[5].logical();
    // The focus the window gives back while it is open opens no second one.
    ::orv::test::focus(p.Remark);
    ::orv::test::processEvents();
    ::orv::test::focus(p.RemarkInt);
    ::orv::test::processEvents();
    return answer.empty() ? a[1] : platform::Value(answer);
  });
  p.Reference->setData("Ref 7");
  p.cRemarkInt = "first";
  answer = "  line one\r\nline two  ";
  enter();
  // During the call the function moves the focus away and back into the remark field. One call in
  // total shows that the page ignores this entry while the window is open; without such a guard
  // each call would start the next one.
  EXPECT_EQ(asked.calls, 1);
  EXPECT_FALSE(asked.order);  // the page's remark, not a stored order
  EXPECT_EQ(asked.text, "first");
  EXPECT_EQ(asked.owner, &p);
  EXPECT_EQ(asked.heading, "Ref 7");
  EXPECT_TRUE(asked.editable);
  // The page keeps the answer exactly, with its outer blanks and line break, and the field shows a
  // trimmed version on a single line. The field is a display here, and reading the remark back
  // from it would lose the line structure.
  EXPECT_EQ(p.cRemarkInt, "  line one\r\nline two  ");
  EXPECT_EQ(p.RemarkInt->getData(), "line one   line two");
  // A cancelled window answers the text it started with: nothing changes.
  answer.clear();
  enter();
  EXPECT_EQ(asked.calls, 2);
  // The second opening receives the stored text with its line break, not the flattened line in the
  // field.
  EXPECT_EQ(asked.text, "  line one\r\nline two  ");
  EXPECT_EQ(p.RemarkInt->getData(), "line one   line two");
  // The function registered above refers to local variables of this test, which end with it.
  // Registering the name once more with a function that captures nothing removes those references
  // from the registry.
  platform::functions().add("EDITCOMMENT", [](platform::CallArgs& a) { return a[1]; });
}

TEST(LensPhaseEntryFields, TheVertexDistanceFieldsOfQodAndTheLines) {
  struct Case {
    std::string ini;
    const char* rightAfter;  // the right field, 7.5 typed, once left
    const char* leftAfter;   // the empty left field then
  };
  const Case cases[] = {
      // QOD: the vertex distance goes to the order's individual record (none here).
      {editionIni("QOD", "[CONFIGURATION]\r\nBASECURVE=FREEENTRY\r\n"), "7.5", ""},
      // Elsewhere the typed right base curve follows to the empty left field
      // and is itself written with two decimals.
      {editionIni("KWE", "[CONFIGURATION]\r\nBASECURVE=FREEENTRY\r\n"), "7.50", "7.5"},
  };
  for (const Case& k : cases) {
    ChainPage c(k.ini);
    auto& p = c.page;
    p.lLeft->setData(true);
    // Both fields are enabled by hand so that they can take the focus whatever the edition left
    // them at. The left one is emptied, because a value already there would keep the right one
    // from following.
    for (ui::XG_DesignSLE* field : {p.BaseCurR, p.BaseCurL}) field->enable();
    p.BaseCurL->setData("");
    ::orv::test::focus(p.BaseCurR);
    ::orv::test::processEvents();
    p.BaseCurR->setData("7.5");
    ::orv::test::focus(p.Remark);
    ::orv::test::processEvents();
    // In the KWE row the left field shows "7.5" and the right one "7.50". The typed text is copied
    // as it stands, and the two decimals are written to the right field alone, since the left one
    // has not itself been left.
    EXPECT_EQ(p.BaseCurL->getData(), k.leftAfter);
    EXPECT_EQ(p.BaseCurR->getData(), k.rightAfter);
  }
}

TEST(LensPhaseEntryFields, YufLinesTakeTheLineColour) {
  LensEnv env(editionIni("YUF"), "", "[COLOR]\r\nBACKGROUND=220;220;220\r\nLINE=10;20;30\r\n");
  auto& page = env.page();
  EXPECT_EQ(page.Strich99->palette().color(QPalette::Window), QColor(10, 20, 30));
  EXPECT_EQ(page.Strich6->palette().color(QPalette::Window), QColor(10, 20, 30));
  // The second page gets the same colour settings under another edition, which shows that the
  // edition, not the LINE key, makes the lines take this colour.
  LensEnv other(editionIni("QOD"), "", "[COLOR]\r\nBACKGROUND=220;220;220\r\nLINE=10;20;30\r\n");
  EXPECT_NE(other.page().Strich6->palette().color(QPalette::Window), QColor(10, 20, 30));
}

// ---- the end, " LENS: end create ", and reDesignLayout ---------------------------

TEST(LensRedesign, OnlyTheDynamicModesReLayOut) {
  for (const char* mode : {"", "dynamic", "LIST"}) {
    LensEnv env(editionIni(""), "", std::string("[CONFIGURATION]\r\nMODE=") + mode + "\r\n");
    // The value 380 is the layout's place, against 384 after a re-layout. The lower-case "dynamic"
    // leaves it unchanged, so the mode is compared with regard to case.
    EXPECT_EQ(at(env.page().cProdukt), (ui::Pos{190, 380})) << mode;
  }
}

TEST(LensRedesign, TheWorkedExampleAndASecondCall) {
  LensEnv env(editionIni(""), "", "[CONFIGURATION]\r\nMODE=DYNAMIC\r\n");
  auto& p = env.page();
  // The expectations are kept in a lambda because they must hold twice, after create and after a
  // further call. Some of the numbers belong together: Strich3 starts at 280 with cUVClean and is
  // 148 long, so it reaches 428, 5 beyond Strich6 at 423.
  const auto expectExample = [&] {
    EXPECT_EQ(at(p.Strich6), (ui::Pos{172, 423}));
    EXPECT_EQ(at(p.cProdukt).y, 384);
    EXPECT_EQ(at(p.cUVClean).y, 280);
    EXPECT_EQ(at(p.Strich3), (ui::Pos{576, 280}));
    EXPECT_EQ(sizeOf(p.Strich3), (ui::Size{1, 148}));
    EXPECT_EQ(at(p.Strich9), (ui::Pos{172, 265}));
    EXPECT_EQ(at(p.DiamGrR).y, 181);
    EXPECT_EQ(at(p.Strich2), (ui::Pos{576, 184}));
    EXPECT_EQ(sizeOf(p.Strich2), (ui::Size{1, 72}));
    EXPECT_EQ(at(p.Strich10), (ui::Pos{280, 172}));
    EXPECT_EQ(at(p.EdgeThR).y, 110);
    EXPECT_EQ(at(p.Strich1), (ui::Pos{576, 110}));
    EXPECT_EQ(at(p.Strich11), (ui::Pos{172, 95}));
    EXPECT_EQ(at(p.Reference).y, 56);
    EXPECT_EQ(at(p.cBemerkung).y, 56);
    EXPECT_EQ(at(p.RemarkInt).y, 32);
    EXPECT_EQ(at(p.Strich7), (ui::Pos{737, 438}));
    EXPECT_EQ(sizeOf(p.Strich8), (ui::Size{1, 94}));
  };
  expectExample();
  const ui::Pos tint = at(p.TintR);
  // The re-layout has to work from fixed places or spacings. If it added its shift to the current
  // positions, this second call would move the controls again. TintR is compared separately,
  // because the example does not list it.
  p.reDesignLayout();
  expectExample();
  EXPECT_EQ(at(p.TintR), tint);
}

TEST(LensRedesign, ListedControlsThatWereNotBuiltAreSkipped) {
  // TINTPERC without XAJ/XOK makes no percentage or filter boxes, which the
  // product block lists.
  LensEnv env(editionIni("QOD", "TINTPERC=YES\r\n"), "", "[CONFIGURATION]\r\nMODE=MVSQL\r\n");
  auto& p = env.page();
  EXPECT_EQ(p.TintPercR, nullptr);
  EXPECT_EQ(at(p.cProdukt).y, 384);
  // The tint box moves by 4, from 140 to 144, as cProdukt does from 380 to 384, so the missing
  // boxes neither stop the block nor change the shift of the others in it.
  EXPECT_EQ(at(p.TintR).y, 144);
}

TEST(LensRedesign, ACrowdedPageHasTheNarrowSpacing) {
  struct Case {
    const char* extra;
    int strich6;
  };
  // The first two keys are the same in each row and do not suffice: the last row stays at 423. A
  // reduction prism or the internal remark added to them brings the narrow spacing and 428.
  // REMARKSTRUCT cancels the effect of the internal remark, so the third row is back at 423.
  const Case cases[] = {
      {"ADDON_1=X\r\nSEARCHLENSCODE=YES\r\n[CONFIGURATION]\r\nREDUCTIONPRISM=YES\r\n", 428},
      {"ADDON_1=X\r\nSEARCHLENSCODE=YES\r\n[CONFIGURATION]\r\nREMARKINT=YES\r\n", 428},
      {"ADDON_1=X\r\nSEARCHLENSCODE=YES\r\n[CONFIGURATION]\r\nREMARKINT=YES\r\nREMARKSTRUCT=YES\r\n", 423},
      {"ADDON_1=X\r\nSEARCHLENSCODE=YES\r\n", 423},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    LensEnv env(editionIni("", c.extra), "", "[CONFIGURATION]\r\nMODE=DYNAMIC\r\n");
    EXPECT_EQ(at(env.page().Strich6).y, c.strich6);
  }
}

TEST(LensOrder, TheOrderWindowReadsThePagesMarkAndGivesItThePriceColumn) {
  LensEnv env;
  auto& page = env.page();
  env.order->oLensDlg = &page;
  // The two marks are set to opposite values on purpose. With the window's own mark true, checkUpd
  // could answer true without asking only by reading the page's mark through oLensDlg.
  env.order->lUpdate = true;
  page.lUpdate = false;
  EXPECT_TRUE(env.order->checkUpd());  // no question: the page has nothing unsaved
  env.order->setPriceColumn(2);
  EXPECT_EQ(page.nPriceCol, 2);
}

// ---- the panel accessor ----------------------------------------------------------

TEST(LensPanel, AMissingPanelOrMemberAnswersAnInertControlWithOneLine) {
  LensEnv env;
  auto& page = env.page();
  ASSERT_FALSE(page.oSelection);
  auto* box = page.panel<ui::XG_DesignRadioBox>("lSpect");
  ASSERT_NE(box, nullptr);
  // Writing to the inert control must be harmless, because callers use the result without checking
  // it. The same object comes back for the same name, which also keeps the log at one line however
  // often it is asked for.
  box->setData(true);
  EXPECT_EQ(page.panel<ui::XG_DesignRadioBox>("lSpect"), box);
  EXPECT_FALSE(page.panelHas("lSpect"));
  EXPECT_EQ(ui::findControl(&page, "lSpect"), nullptr);  // not part of the page
  EXPECT_EQ(env.logged("no panel for lSpect"), 1);

  page.oSelection = test::standInPanel(&page, {"lSpect", "lGlazing"}, {"cOrder"});
  page.cSelection = "VAR";
  EXPECT_TRUE(page.panelHas("lSpect"));
  EXPECT_EQ(page.panel<ui::XG_DesignRadioBox>("lSpect"), ui::findControl(page.oSelection, "lSpect"));
  EXPECT_EQ(page.panel<ui::XG_DesignComboBox>("cOrder")->parent(), page.oSelection.data());
  EXPECT_FALSE(page.panel<ui::XG_DesignRadioBox>("lRemEdge")->getData());
  page.panel<ui::XG_DesignRadioBox>("lRemEdge");
  // The name was asked for twice and reported once. The line names the panel by cSelection, which
  // is why the test sets it together with the panel.
  EXPECT_EQ(env.logged("panel VAR has no lRemEdge"), 1);
}

// The picture of the page of a default installation for the docs:
// ORV_LENS_PAGE_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb.
TEST(LensPage, PictureOfADefaultInstallation) {
  LensEnv env;
  // The settings files a first start writes, the lens bar's buttons among them.
  config::writeDefaultSettings(env.fixture.dir.path());
  env.fixture.writeShell(env.fixture.dir.read("SHELL.INI"));
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  auto& page = env.page();
  page.show();
  ASSERT_TRUE(::orv::test::showActive(&page));
  // Without the variable no picture is written, and the test still checks that a page with the
  // default settings can be built and shown.
  if (const char* out = std::getenv("ORV_LENS_PAGE_PNG")) {
    EXPECT_TRUE(page.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::order
