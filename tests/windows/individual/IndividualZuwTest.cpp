// The configurable page's lists, and its load and save: units, formats,
// list keys, flags and the derived blend codes.
#include <gtest/gtest.h>

#include <QLabel>
#include <functional>
#include <string>
#include <vector>

#include "IndividualFixture.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "platform/runtime/Value.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/individual/Individual.h"
#include "windows/individual/IndividualZuw.h"

namespace orv::windows::individual {
namespace {

using ::orv::individual::Individual_Header;
using ::orv::individual::Individual_Side;

// Every parameter in its designed place, so each field takes its value.
std::string section(const std::string& lines) {
  // The extra lines go to the end of the same section, after the line break that closes PARAMETER.
  // They must be plain entries that end with a line break themselves.
  return "[ZUW]\r\nSHIFTFIELDS=NO\r\nPARAMETER=PD;HEIGHT;CVD;PANTOSCOPIC;OBJECTDIST;FWD;FACEFORMANGLE;"
         "PROGRESSIONLENGTH;FRAMEFIT;LENTIDIA;INSET;INITIAL;DESIGNCODE;CORRIDORCODE;LENTICODE;LENTIADIA;"
         "LENTIANG;"
         "BIFODIA;BIFOPOS;DEGRESSION;ATORIC;VMAP;VARIO;CLAGE;BIFOBLEND;EDGEBLEND;FRAMBLEND;HEADEYE;STABLE;"
         "CAP;DERC;"
         "NVB;DOMEYE;PHORIA;NPD;ADJSPH;ADJCYL;ADJADD;DESIGNTYPE;FVS;NVS;FINEEDGE\r\n" +
         lines;
}

// A control's value as text: a field's text, a box "1"/"0", a list's key.
std::string shown(const Individual& w, const char* name) {
  QWidget* c = w.control(name);
  if (auto* f = qobject_cast<ui::XG_DesignSLE*>(c)) return f->getData();
  if (auto* b = qobject_cast<ui::XG_DesignCheckBox*>(c)) return b->getData() ? "1" : "0";
  if (auto* l = qobject_cast<ui::XG_DesignComboBox*>(c)) {
    // The key is a Value that need not hold text; anything else reads as an empty string.
    const platform::Value k = l->getKey();
    return k.isText() ? k.text() : std::string();
  }
  return "<missing>";
}

void enter(const Individual& w, const char* name, const std::string& value) {
  QWidget* c = w.control(name);
  if (auto* f = qobject_cast<ui::XG_DesignSLE*>(c)) f->setData(value);
  // Just "1" ticks the box; every other value clears it.
  if (auto* b = qobject_cast<ui::XG_DesignCheckBox*>(c)) b->setData(value == "1");
  if (auto* l = qobject_cast<ui::XG_DesignComboBox*>(c)) l->setKey(platform::Value(value));
  // The casts above give null for a null control, so nothing is set before this reports it. The
  // assertion leaves enter() alone, and the calling test runs on.
  ASSERT_NE(c, nullptr) << name;
}

// Holds a page built over a fake order window. Load tests fill the record in oIndividual, call
// loadZUW and read the page with shown(); save tests go the other way with enter(), Clear() and
// saveZUW. The page is declared last so that it is destroyed before the host and settings it was
// built on.
struct Window {
  explicit Window(const std::string& ini) : env("", ini) {
    host.productR = individualProduct("ZUW");
    w = std::make_unique<Individual>(&host, "ZUW", "L1", host.productR, false);
  }
  IndividualEnv env;
  FakeOrderWindow host;
  std::unique_ptr<Individual> w;
};

TEST(IndividualZuw, LoadShowsTheRecordInThePagesUnitsAndFormats) {
  using Set = std::function<void(Individual_Side & r, Individual_Side & l)>;
  struct Case {
    const char* ini;
    Set set;
    const char* control;
    const char* expected;
  };
  // A stored 40 shows as 400 with OBJECTDISTMM=YES and as 40.0 without; for FWD it is FARMM that
  // multiplies, while FWDMM=YES leaves 6.5 alone. A listed distance is matched by its key and not
  // converted, so 60 stays 60. Where the record has a flag, the flag decides: lPanto with no value
  // shows 0.0, but nPanto = 8 without it shows nothing. A degression of -1 shows as empty.
  const Case cases[] = {
      {"OBJECTDISTMM=YES\r\n", [](auto& r, auto&) { r.nObjectDist = 40; }, "ObjectDist", "400"},
      {"OBJECTDISTMM=NO\r\n", [](auto& r, auto&) { r.nObjectDist = 40; }, "ObjectDist", "40.0"},
      {"FARMM=YES\r\n", [](auto& r, auto&) { r.nFWD = 6.5; }, "FWD", "65"},
      {"FWDMM=YES\r\n", [](auto& r, auto&) { r.nFWD = 6.5; }, "FWD", "6.5"},
      {"", [](auto& r, auto&) { r.nDesignType = 3; }, "DesignType", " 3"},
      {"", [](auto& r, auto&) { r.nProgLen = 14; }, "ProgLen", "14"},
      {"", [](auto& r, auto&) { r.nDegression = -1; }, "Add2R", ""},
      {"", [](auto&, auto& l) { l.nDegression = 1.5; }, "Add2L", "1.50"},
      {"",
       [](auto& r, auto&) {
         // The flag is what brings the adjustment onto the page: the next case stores the same
         // -0.25 without it and expects an empty field.
         r.lAdjust = true;
         r.nAdjSph = -0.25;
       },
       "ADJSPHR", "-0.25"},
      {"", [](auto& r, auto&) { r.nAdjSph = -0.25; }, "ADJSPHR", ""},
      {"", [](auto& r, auto&) { r.lPanto = true; }, "Panto", "0.0"},
      {"", [](auto& r, auto&) { r.nPanto = 8; }, "Panto", ""},
      {"", [](auto& r, auto&) { r.cInitial = " AB "; }, "Initial", "AB"},
      {"", [](auto& r, auto&) { r.cAtoric = "1"; }, "lAtoric", "1"},
      {"", [](auto& r, auto&) { r.cAtoric = "0"; }, "lAtoric", "0"},
      {"", [](auto&, auto& l) { l.nCVD = 13; }, "HSAKL", "13.0"},
      {"", [](auto&, auto& l) { l.nNPD = 31.5; }, "NPDL", "31.5"},
      {"", [](auto& r, auto&) { r.cPhoria = "1.50"; }, "PhoriaR", "1.50"},
      {"", [](auto& r, auto&) { r.nHeadEye = 1.2; }, "HeadEye", "1.20"},
      {"", [](auto& r, auto&) { r.cVarioI = "7"; }, "VarioI", "7"},
      {"OBJECTDISTLIST=40;60\r\nOBJECTDISTMM=YES\r\n", [](auto& r, auto&) { r.nObjectDist = 60; },
       "CBObjectDist", "60"},
      {"DESIGNCODEKEY=A;B\r\nDESIGNCODETEXT=Alpha;Beta\r\n", [](auto& r, auto&) { r.cDesignCode = "B"; },
       "CBDesignCode", "B"},
      // A stored code the list lacks selects the first entry.
      {"DESIGNCODEKEY=A;B\r\nDESIGNCODETEXT=Alpha;Beta\r\n", [](auto& r, auto&) { r.cDesignCode = "B "; },
       "CBDesignCode", "A"},
      {"EDGEBLENDKEY=;1;2\r\n",
       [](auto& r, auto&) {
         // The type is one of the keys in EDGEBLENDKEY, so the stored diameter appears in the
         // level list's own field LTDia.
         r.cBlendType = "2";
         r.nLentiDia = 55;
       },
       "LTDia", "55"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " " + c.ini);
    Window win(section(c.ini));
    Individual& w = *win.w;
    // The record is changed after the window was built, so the page has to be loaded again before
    // it can show the values.
    c.set(*w.oIndividual->oSideR, *w.oIndividual->oSideL);
    loadZUW(w, w.frame());
    EXPECT_EQ(shown(w, c.control), c.expected);
  }
}

TEST(IndividualZuw, LoadTakesPdAndHeightFromTheOrderAndLocksThemUnderAShape) {
  Window win(section(""));
  Individual& w = *win.w;
  win.host.lensField("PDR")->setData("32.25");
  win.host.lensField("HeightL")->setData("21");
  // The tilt from the order must win over the record's own face form of 2 set below, so the page
  // shows 6.0.
  win.host.form->oSideR->nFTilt = 6;
  win.host.form->lForm = true;
  w.oIndividual->oSideR->lFaceForm = true;
  w.oIndividual->oSideR->nFaceForm = 2;
  loadZUW(w, w.frame());
  EXPECT_EQ(shown(w, "PDR"), "32.25");
  EXPECT_EQ(shown(w, "HeightL"), "21");
  EXPECT_EQ(shown(w, "FaceForm"), "6.0");
  // PD and HEIGHT are both listed and would be open for entry; it is the order's shape, lForm,
  // that locks them.
  EXPECT_FALSE(w.control("PDR")->isEnabled());
  EXPECT_FALSE(w.control("HeightL")->isEnabled());
}

TEST(IndividualZuw, SaveStoresUnitsFlagsAndDerivedCodes) {
  using Check = std::function<void(const Individual_Side& r, const Individual_Side& l)>;
  // The entries are made in the given order on a fresh page, and check then receives the right and
  // the left side of the saved record.
  struct Case {
    const char* ini;
    std::vector<std::pair<const char*, std::string>> entered;
    Check check;
  };
  const Case cases[] = {
      {"OBJECTDISTMM=YES\r\n",
       {{"ObjectDist", "400"}},
       [](auto& r, auto& l) {
         // The page has one distance field, and its value goes to both sides, divided by ten: 400
         // becomes 40.
         EXPECT_EQ(r.nObjectDist, 40);
         EXPECT_EQ(l.nObjectDist, 40);
       }},
      {"", {{"ObjectDist", "400"}}, [](auto& r, auto&) { EXPECT_EQ(r.nObjectDist, 400); }},
      // A listed value is stored as its key reads, never divided.
      {"OBJECTDISTLIST=40;600\r\nOBJECTDISTMM=YES\r\n",
       {{"CBObjectDist", "600"}},
       [](auto& r, auto&) { EXPECT_EQ(r.nObjectDist, 600); }},
      {"FARMM=YES\r\n", {{"FWD", "65"}}, [](auto& r, auto&) { EXPECT_EQ(r.nFWD, 6.5); }},
      {"",
       {{"PhoriaR", "1.5"}, {"PhoriaL", "-2"}},
       [](auto& r, auto& l) {
         // Phoria is kept as text with two decimals, whatever way it was typed.
         EXPECT_EQ(r.cPhoria, "1.50");
         EXPECT_EQ(l.cPhoria, "-2.00");
       }},
      {"",
       {{"PhoriaR", "x"}},
       [](auto& r, auto& l) {
         // Text that is not a number is stored as zero, while an untouched field stays empty.
         EXPECT_EQ(r.cPhoria, "0.00");
         EXPECT_EQ(l.cPhoria, "");
       }},
      {"",
       {{"BL_DA", "30"}, {"BL_Ang", "5"}, {"LentiDia", "50"}},
       [](auto& r, auto&) {
         // No level list exists here, so the type is derived: BL_DA and BL_Ang together give "2".
         // The next case enters BL_DA alone and gets no type.
         EXPECT_EQ(r.cBlendType, "2");
         EXPECT_EQ(r.nLentiDia, 50);
       }},
      {"", {{"BL_DA", "30"}}, [](auto& r, auto&) { EXPECT_EQ(r.cBlendType, ""); }},
      {"EDGEBLENDKEY=;1;2\r\n",
       {{"CBLTLvl", "1"}, {"LTDia", "44"}, {"LentiDia", "50"}, {"BL_DA", "30"}, {"BL_Ang", "5"}},
       [](auto& r, auto&) {
         // With a level list, the chosen key and LTDia win: the 50 in LentiDia is not stored, and
         // the two BL_ values do not turn the type into "2".
         EXPECT_EQ(r.cBlendType, "1");
         EXPECT_EQ(r.nLentiDia, 44);
       }},
      {"", {{"BF_Dia", "28"}, {"BF_Up", "5"}}, [](auto& r, auto&) { EXPECT_EQ(r.cBlBf, "1"); }},
      {"",
       {{"BF_Dia", "28"}},
       [](auto& r, auto&) {
         // The flag needs both BF_Dia and BF_Up, as in the case before, but the diameter is stored
         // even on its own.
         EXPECT_EQ(r.cBlBf, "");
         EXPECT_EQ(r.cBlBfDia, "28");
       }},
      {"",
       {{"Panto", "0"}, {"Cap", ""}},
       [](auto& r, auto&) {
         // An entered zero counts as a value and sets the flag, whereas an empty field does not.
         EXPECT_TRUE(r.lPanto);
         EXPECT_EQ(r.nPanto, 0);
         EXPECT_FALSE(r.lCap);
       }},
      {"",
       {{"LTWidth", "3"}},
       [](auto& r, auto&) {
         // The width counts only together with lLTFrame; without the tick it is stored as zero,
         // and the next case keeps the 3.
         EXPECT_EQ(r.cLTFrame, "");
         EXPECT_EQ(r.nLTWidth, 0);
       }},
      {"",
       {{"lLTFrame", "1"}, {"LTWidth", "3"}},
       [](auto& r, auto&) {
         EXPECT_EQ(r.cLTFrame, "1");
         EXPECT_EQ(r.nLTWidth, 3);
       }},
      {"",
       {{"PDR", "32"}, {"Initial", "AB"}, {"lAtoric", "1"}},
       [](auto& r, auto& l) {
         // PD belongs to one eye and leaves the left side at zero; the initials and the atoric box
         // are single controls and are written to both sides.
         EXPECT_EQ(r.nPD, 32);
         EXPECT_EQ(l.nPD, 0);
         EXPECT_EQ(l.cInitial, "AB");
         EXPECT_EQ(l.cAtoric, "1");
       }},
      {"",
       {{"ADJCYLL", "-0.5"}},
       [](auto& r, auto& l) {
         // The adjustment flag is set for each side by itself, and a cylinder value alone is
         // enough.
         EXPECT_FALSE(r.lAdjust);
         EXPECT_TRUE(l.lAdjust);
       }},
      {"INSETLIST=2.0;2.5\r\n",
       {{"InsetR", "3"}, {"CBInsetR", "2.5"}},
       [](auto& r, auto& l) {
         // When a list exists its key is stored, not the 3 typed into the field beneath.
         EXPECT_EQ(r.nInset, 2.5);
         EXPECT_TRUE(r.lInset);
         // The left list keeps its first entry.
         EXPECT_EQ(l.nInset, 2);
         EXPECT_TRUE(l.lInset);
       }},
      {"",
       {},
       [](auto& r, auto& l) {
         for (const Individual_Side* s : {&r, &l}) {
           // An untouched page must not claim any value: no derived type and none of these flags
           // may appear on either side.
           EXPECT_EQ(s->cDomEye, "");
           EXPECT_EQ(s->cBlendType, "");
           EXPECT_FALSE(s->lFaceForm || s->lPanto || s->lInset || s->lFrameFit || s->lFVS || s->lNVS);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini + (c.entered.empty() ? std::string() : std::string(" ") + c.entered.front().first));
    Window win(section(c.ini));
    Individual& w = *win.w;
    for (const auto& [name, value] : c.entered) enter(w, name, value);
    // Empties the record after the entries and before the save, so that the checked values come
    // from the page's controls and not from what the record held before.
    w.oIndividual->Clear();
    saveZUW(w, w.frame());
    EXPECT_EQ(w.oIndividual->cType, "ZUW");
    c.check(*w.oIndividual->oSideR, *w.oIndividual->oSideL);
  }
}

// Page to record to parameter string to record to page gives the page back.
TEST(IndividualZuw, SavedValuesComeBackThroughTheParameterString) {
  // The values are written exactly as the page formats them, including " 3" with its leading
  // blank, because the comparison at the end is on the text.
  const std::vector<std::pair<const char*, std::string>> entered = {
      {"HSAKR", "13.0"}, {"HSAKL", "12.5"}, {"Panto", "8.0"},    {"FaceForm", "5.0"}, {"ObjectDist", "40.0"},
      {"ProgLen", "14"}, {"Initial", "AB"}, {"PhoriaR", "1.50"}, {"NPDR", "31.5"},    {"DesignType", " 3"}};
  Window first(section(""));
  for (const auto& [name, value] : entered) enter(*first.w, name, value);
  first.w->oIndividual->Clear();
  // Besides the fields, the save leaves each side's parameter string in cString, which the second
  // half of the test reads.
  saveZUW(*first.w, first.w->frame());

  Window second(section(""));
  // A new record filled from nothing but the two strings, so a value that the string does not
  // carry cannot come back. The type is set by hand because only the sides are read from strings.
  auto header = Individual_Header::create();
  header->Clear();
  header->cType = "ZUW";
  header->oSideR->getParameter(first.w->oIndividual->oSideR->cString);
  header->oSideL->getParameter(first.w->oIndividual->oSideL->cString);
  // The record has to be in place before loadZUW, which fills the page from it.
  second.w->oIndividual = header;
  loadZUW(*second.w, second.w->frame());
  for (const auto& [name, value] : entered) EXPECT_EQ(shown(*second.w, name), value) << name;
}

TEST(IndividualZuw, ListsTakeKeysAndTextsAndReplaceTheirFields) {
  Window win(
      section("PROGLENLIST=14;16\r\nPROGLENTEXT=Short\r\nDOMEYEKEY=0;1;2\r\nDOMEYETEXT=None;Right\r\n"
              "FINEEDGEKEY=A;B\r\n"));
  Individual& w = *win.w;
  auto* prog = ui::findControl<ui::XG_DesignComboBox>(w.oIndDlg.data(), "CBProgLen");
  // Stops the test here, as the pointer is used without a further check below.
  ASSERT_NE(prog, nullptr);
  // A text list shorter than its keys leaves the missing text empty.
  ASSERT_EQ(prog->count(), 2);
  EXPECT_EQ(prog->itemText(0).toStdString(), "Short");
  EXPECT_EQ(prog->itemText(1).toStdString(), "");
  // The parameter is listed, so it is the list that takes the field out of use.
  EXPECT_FALSE(w.control("ProgLen")->isEnabled());
  // The page keeps the keys apart from the shown texts, so the empty second text still belongs to
  // key 16.
  EXPECT_EQ(w.aProgLen, (std::vector<std::string>{"14", "16"}));
  auto* dom = ui::findControl<ui::XG_DesignComboBox>(w.oIndDlg.data(), "CBDomEye");
  ASSERT_EQ(dom->count(), 3);
  // Three keys and two texts: the third entry exists with an empty text.
  EXPECT_EQ(dom->itemText(2).toStdString(), "");
  auto* edge = ui::findControl<ui::XG_DesignComboBox>(w.oIndDlg.data(), "CBFineEdge");
  ASSERT_EQ(edge->count(), 2);
  // With no text list at all the key itself is shown, unlike a text list that is merely too short.
  EXPECT_EQ(edge->itemText(1).toStdString(), "B");
  // Without a level list the edge-blend diameter is not offered.
  EXPECT_TRUE(w.control("LTDia")->isHidden());
  EXPECT_FALSE(w.control("CBInsetR")->isVisible());
}

// The default-value column: "(value)" from the window's own type only, or
// the whole column hidden.
TEST(IndividualZuw, DefaultsShowInParenthesesOrTheColumnIsHidden) {
  struct Case {
    const char* ini;
    bool shown;
    const char* hsak;  // caption of the CVD default, nullptr: not checked
  };
  // The column needs SHOWDEFAULT=YES. Blanks around the value are cut before the parentheses are
  // added, so " 13 " gives "(13)". A value under [ZUWX] is not taken for type ZUW, and the caption
  // then stays empty, without bare parentheses.
  const Case cases[] = {
      {"[ZUW]\r\nDEF_CVD=13\r\n", false, nullptr},
      {"[INDIVIDUAL]\r\nSHOWDEFAULT=YES\r\n[ZUW]\r\nDEF_CVD= 13 \r\n", true, "(13)"},
      {"[INDIVIDUAL]\r\nSHOWDEFAULT=YES\r\n[ZUWX]\r\nDEF_CVD=13\r\n", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    IndividualEnv env("", c.ini);
    FakeOrderWindow host;
    host.productR = individualProduct("ZUW");
    // Declared after env and host, so it is destroyed before them.
    Individual w(&host, "ZUW", "L1", host.productR, false);
    // The checks below use isVisible(), which would be false for every control of a page not yet
    // shown.
    w.oIndDlg->show();
    for (const char* n : {"cDefault", "cDefHSAK", "cDefProgLen"})
      EXPECT_EQ(w.control(n)->isVisible(), c.shown) << n;
    if (c.hsak) {
      EXPECT_EQ(qobject_cast<QLabel*>(w.control("cDefHSAK"))->text().toStdString(), c.hsak);
    }
  }
}

}  // namespace
}  // namespace orv::windows::individual
