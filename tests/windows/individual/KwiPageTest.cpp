// The combined KWI page and the small KYB, KY2, QEV and WUF pages: what each
// type offers, the exclusive boxes, the configured KWV fields, and the load
// and save of the order's individual record.
#include <gtest/gtest.h>

#include <QLabel>
#include <cstdlib>
#include <string>
#include <vector>

#include "FamilyPageFixture.h"
#include "IndividualFixture.h"
#include "config/TIniFile.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/runtime/Value.h"
#include "support/RecordingMessageSink.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "uisupport/UiHarness.h"
#include "windows/individual/Individual.h"
#include "windows/individual/IndividualFamilies.h"
#include "windows/individual/IndividualWindowFunctions.h"

namespace orv::windows::individual {
namespace {

using ::orv::individual::Individual_Side;

// The list covers the combined page as well as the small ones. CHBNo, for example, is found on the
// KY2 page of the other editions, and names a page lacks are passed over by the helpers.
const std::vector<std::string> kControls = {
    "PDR",          "PDL",         "HeightNullR", "HeightNullL", "RotR",     "RotL",
    "HSAK",         "Panto",       "Head",        "FaceForm",    "ReadDist", "CBProgLen",
    "CHBRightHand", "CHBLeftHand", "CHBNear",     "CHBMid",      "CHBFar",   "CHBNo"};

// Object names are matched without regard to letter case and returned in the list's spelling. An
// unknown control keeps its own name, so it stands out in a failed comparison.
std::string spelled(const QObject* c) {
  const std::string name = c->objectName().toStdString();
  for (const std::string& n : kControls)
    if (platform::upper(n) == platform::upper(name)) return n;
  return name;
}

// Controls that are absent do not count as disabled. That is why the small pages can expect an
// empty result although they lack many of the listed fields.
std::string disabledOf(const Individual& w) {
  std::vector<std::string> off;
  for (const std::string& n : kControls)
    if (QWidget* c = w.control(n); c && !c->isEnabled()) off.push_back(n);
  return joined(off);
}

std::string chainOf(const Individual& w) {
  std::vector<std::string> names;
  if (w.aEntry)
    for (ui::XG_DesignSLE* f : *w.aEntry) names.push_back(spelled(f));
  return joined(names);
}

std::string namesOf(const std::vector<QWidget*>& controls) {
  std::vector<std::string> names;
  for (QWidget* c : controls) names.push_back(spelled(c));
  return joined(names);
}

ui::XG_DesignCheckBox* box(const Individual& w, const char* name) {
  return qobject_cast<ui::XG_DesignCheckBox*>(w.control(name));
}
ui::XG_DesignComboBox* list(const Individual& w, const char* name) {
  return qobject_cast<ui::XG_DesignComboBox*>(w.control(name));
}
// A control that is missing or is not a label gives <missing>, which no expected caption matches,
// so the test fails without dereferencing null.
std::string caption(const Individual& w, const char* name) {
  auto* l = qobject_cast<QLabel*>(w.control(name));
  return l ? ui::fromQString(l->text()) : "<missing>";
}
// The program-wide bold italic title font.
bool titled(const Individual& w, const char* name) {
  // Only slant, weight, family and pixel size are compared, not the whole font objects, so other
  // font settings cannot upset the result.
  const QFont title = ui::pubFont(ui::PubFont::Arial9FettKurs);
  const QFont font = w.control(name)->font();
  return font.italic() && font.bold() && font.family() == title.family() &&
         font.pixelSize() == title.pixelSize();
}
// A user's click on a designed box: it toggles and then notifies.
void clickBox(ui::XG_DesignCheckBox* b) {
  ASSERT_NE(b, nullptr);
  ui::send(b->oStat, ui::ev::LeftClick);
  test::processEvents();
}
// The names come out in this fixed order, preferences before hands, whatever the order of the
// clicks. Boxes a page does not have are left out.
std::string tickedOf(const Individual& w) {
  std::vector<std::string> on;
  for (const char* n : {"CHBNear", "CHBMid", "CHBFar", "CHBNo", "CHBRightHand", "CHBLeftHand"})
    if (auto* b = box(w, n); b && b->getData()) on.push_back(n);
  return joined(on);
}

// The page is destroyed before the order window it points to, and that one before the environment,
// because members go in reverse order of declaration. The eye code is always off here.
struct Page {
  Page(const std::string& type, const std::string& edition, const std::string& ini = "") : env(edition, ini) {
    host.productR = individualProduct(type);
    w = std::make_unique<Individual>(&host, type, "L1", host.productR, false);
  }
  IndividualEnv env;
  FakeOrderWindow host;
  std::unique_ptr<Individual> w;
};

// The same lists stand under both sections because KWV and KWV1 each read the section named after
// them. With every parameter in use a test sees the page at its fullest.
const std::string kKwv =
    "[KWV]\r\nPARAMETER=PD;CVD;HEIGHT;DERC;READDIST;PANTOSCOPIC;FACEFORMANGLE;HEADTILT;PROGLEN;LATERALITY;"
    "PREFERENCE\r\nPROGLENLIST=12;14;16\r\n"
    "[KWV1]\r\nPARAMETER=PD;CVD;HEIGHT;DERC;READDIST;PANTOSCOPIC;FACEFORMANGLE;HEADTILT;PROGLEN;LATERALITY;"
    "PREFERENCE\r\nPROGLENLIST=12;14;16\r\n";

TEST(KwiPage, EachTypeOffersItsFieldsInItsEntryOrder) {
  struct Case {
    const char* type;
    const char* edition;
    const char* cls;
    ui::Size size;
    const char* chain;
    const char* disabled;
  };
  // Under KWE these types share one page, and the fields of the others are disabled on it. The
  // small pages carry only their own fields, so there is mostly nothing to disable. WU2 treats the
  // reading distance in two ways: the combined page leaves it out of the chain, its own page keeps
  // it there but disabled.
  const Case cases[] = {
      {"KYB",
       "KWE",
       "_INDIVIDUALKWI",
       {530, 490},
       "PDR PDL HSAK Head",
       "HeightNullR HeightNullL RotR RotL Panto FaceForm ReadDist CBProgLen CHBRightHand CHBLeftHand"},
      {"KY2",
       "KWE",
       "_INDIVIDUALKWI",
       {530, 490},
       "PDR PDL HeightNullR HeightNullL HSAK",
       "RotR RotL Panto Head FaceForm ReadDist CBProgLen CHBRightHand CHBLeftHand"},
      {"KY3",
       "KWE",
       "_INDIVIDUALKWI",
       {530, 490},
       "ReadDist HSAK FaceForm Head",
       "PDR PDL HeightNullR HeightNullL RotR RotL Panto CBProgLen CHBRightHand CHBLeftHand"},
      {"QEV",
       "KWE",
       "_INDIVIDUALKWI",
       {530, 490},
       "PDR PDL HSAK Panto FaceForm",
       "HeightNullR HeightNullL RotR RotL Head ReadDist CBProgLen CHBRightHand CHBLeftHand CHBNear CHBMid "
       "CHBFar"},
      {"WUF",
       "KWE",
       "_INDIVIDUALKWI",
       {530, 490},
       "ReadDist HSAK Panto FaceForm",
       "PDR PDL HeightNullR HeightNullL RotR RotL Head CBProgLen CHBRightHand CHBLeftHand CHBNear CHBMid "
       "CHBFar"},
      {"WU2",
       "KWE",
       "_INDIVIDUALKWI",
       {530, 490},
       "PDR PDL HeightNullR HeightNullL FaceForm",
       "RotR RotL HSAK Panto Head ReadDist CBProgLen CHBRightHand CHBLeftHand CHBNear CHBMid CHBFar"},
      // The same types on their own pages in the other editions.
      {"KYB", "", "_INDIVIDUALKYB", {520, 350}, "PDR PDL HSAK Head", ""},
      {"KY2", "", "_INDIVIDUALKY2", {520, 350}, "PDR PDL HeightNullR HeightNullL HSAK", ""},
      {"QEV", "", "_INDIVIDUALQEV", {520, 300}, "PDR PDL HSAK Panto FaceForm", ""},
      {"WUF", "", "_INDIVIDUALWUF", {520, 300}, "ReadDist HSAK Panto FaceForm", ""},
      {"WU2", "", "_INDIVIDUALWUF", {520, 300}, "ReadDist HSAK Panto FaceForm", "ReadDist"},
      // Every parameter listed: only the intermediate preference is off.
      {"KWV",
       "",
       "_INDIVIDUALKWI",
       {530, 490},
       "PDR HeightNullR RotR PDL HeightNullL RotL ReadDist HSAK Panto FaceForm Head",
       "CHBMid"},
      {"KWV1",
       "KWE",
       "_INDIVIDUALKWI",
       {530, 520},
       "PDR HeightNullR RotR PDL HeightNullL RotL ReadDist HSAK Panto FaceForm Head",
       "CHBMid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " under '" + c.edition + "'");
    Page p(c.type, c.edition, kKwv);
    // Class, size and chain below are read from the page, so a window that did not open has to
    // stop the test here.
    ASSERT_TRUE(p.w->lValid);
    EXPECT_EQ(p.w->page.className, c.cls);
    EXPECT_EQ(p.w->page.size, c.size);
    EXPECT_EQ(chainOf(*p.w), c.chain);
    EXPECT_EQ(disabledOf(*p.w), c.disabled);
    // Every field of the chain shares the one chain.
    if (p.w->aEntry) {
      for (ui::XG_DesignSLE* f : *p.w->aEntry) EXPECT_EQ(f->aEntryFields, p.w->aEntry) << spelled(f);
    }
  }
  // KY3 has no page of its own.
  test::MessageRecorder messages;
  IndividualEnv env("");
  FakeOrderWindow host;
  Individual ky3(&host, "KY3", "L1", individualProduct("KY3"), false);
  // The same type opens under KWE in the table above, so the edition alone makes the difference.
  // The constructor reports the failure through lValid, which a caller has to check before using
  // the page.
  EXPECT_FALSE(ky3.lValid);
}

TEST(KwiPage, CaptionsAndPlacesByType) {
  const std::string tilt = ui::langText(127), height = ui::langText(20);
  {
    Page ky2("KY2", "KWE");
    EXPECT_EQ(caption(*ky2.w, "cFassungsvorneigung"), ui::langText(127));
    EXPECT_EQ(caption(*ky2.w, "CHOEHENULL"), ui::langText(20));
    EXPECT_EQ(caption(*ky2.w, "cPD"), ui::langText(88));
    EXPECT_EQ(caption(*ky2.w, "cMitte"), ui::langText(7057));
    // Near, far, then the third choice: far takes the intermediate row.
    Page kyb("KYB", "KWE");
    // The position is relative to the parent widget, which is enough here because the same control
    // names are compared on two instances of one page.
    const auto y = [](const Page& p, const char* n) { return p.w->control(n)->pos().y(); };
    // On KY2 the far and the intermediate box trade rows, and the far label moves along with its
    // box. KYB keeps the plain order and serves as the yardstick.
    EXPECT_EQ(y(ky2, "CHBFar"), y(kyb, "CHBMid"));
    EXPECT_EQ(y(ky2, "CHBMid"), y(kyb, "CHBFar"));
    EXPECT_EQ(y(ky2, "cFern"), y(kyb, "cMitte"));
    EXPECT_NE(caption(*kyb.w, "cMitte"), ui::langText(7057));
    EXPECT_TRUE(titled(*ky2.w, "cPraeferenz"));
    EXPECT_TRUE(titled(*ky2.w, "cLaterality"));
    // An ordinary caption is tested as well, to show that the title font is given to the headings
    // and not to the whole page.
    EXPECT_FALSE(titled(*ky2.w, "cPD"));
    Page own("KY2", "");
    EXPECT_TRUE(titled(*own.w, "cPraeferenz"));
  }
  // The measured-value block and its button belong to KWV1 alone, and only
  // KWV1 moves its controls lower in its taller window.
  {
    Page kwv("KWV", "", kKwv);
    Page kwv1("KWV1", "", kKwv);
    // This asks whether the control itself was hidden. A visibility check would also fail for a
    // control whose window is simply not on the screen.
    EXPECT_TRUE(kwv.w->control("cGemessen")->isHidden());
    EXPECT_FALSE(kwv1.w->control("cGemessen")->isHidden());
    EXPECT_FALSE(kwv1.w->control("Info1")->isHidden());
    EXPECT_TRUE(titled(*kwv1.w, "cGemessen"));
    // KWV has the Info1 area as well, but no button is created inside it, so the search from there
    // finds nothing.
    EXPECT_EQ(ui::findControl(kwv.w->control("Info1"), "Info1Button"), nullptr);
    ASSERT_NE(ui::findControl(kwv1.w->control("Info1"), "Info1Button"), nullptr);
    // The window is 30 taller; the measured values sit 30 lower against the
    // PD row, the preference boxes with them, and the last row stays inside.
    const auto below = [](const Page& p, const char* n) {
      // Both places are mapped to the window because controls may sit in different parents.
      // Subtracting the PD row's place cancels a shift that moves the whole page.
      return p.w->control(n)->mapTo(p.w->oIndDlg->oWin, QPoint()).y() -
             p.w->control("PDR")->mapTo(p.w->oIndDlg->oWin, QPoint()).y();
    };
    for (const char* n : {"HSAK", "CHBNear", "CHBFar", "CHBLeftHand", "ReadDist"})
      EXPECT_EQ(below(kwv1, n) - below(kwv, n), 30) << n;
    // These rows lie above the heading and must not move, so the extra room opens between them and
    // the fields below.
    for (const char* n : {"RotR", "HeightNullR"}) EXPECT_EQ(below(kwv1, n), below(kwv, n)) << n;
    const auto aboveBottom = [](const Page& p) {
      QWidget* far = p.w->control("CHBFar");
      // The distance is measured from the lower edge: a box 30 lower in a window of 520 instead of
      // 490 keeps the same distance.
      return p.w->oIndDlg->oWin->height() - far->mapTo(p.w->oIndDlg->oWin, QPoint()).y();
    };
    EXPECT_EQ(aboveBottom(kwv1), aboveBottom(kwv));
    // The heading lies between the rotation row and the reading distance.
    const int heading = below(kwv1, "cGemessen");
    // The lower edge of the rotation field is its place plus its height. The heading may touch
    // that edge but not overlap it, and the next check does the same towards the reading distance.
    EXPECT_GE(heading, below(kwv1, "RotR") + kwv1.w->control("RotR")->height());
    EXPECT_LE(heading + kwv1.w->control("cGemessen")->height(), below(kwv1, "ReadDist"));
  }
  // The tilt caption of the small pages follows the installation's check.
  for (const auto& [check, text] : {std::pair{"KWE", 127}, {"", 92}}) {
    IndividualEnv env("");
    // TYPE stays empty in both rounds, so CHECK is the one setting that differs between them. The
    // file has to be written before the next statement opens it.
    env.fixture.dir.write("MEROVANT.INI",
                          std::string("[CONFIGURATION]\r\nTYPE=\r\n[PRODUCT]\r\nCHECK=") + check + "\r\n");
    // The program-wide settings object is replaced so that the page reads the file just written
    // and not the one the environment started with.
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    for (const char* type : {"QEV", "WUF"}) {
      FakeOrderWindow host;
      Individual w(&host, type, "L1", individualProduct(type), false);
      EXPECT_EQ(caption(w, "cFassungsvorneigung"), ui::langText(text)) << type << " CHECK=" << check;
    }
  }
}

TEST(KwiPage, PreferenceAndLateralityBoxesExcludeEachOther) {
  struct Case {
    const char* type;
    const char* edition;
    std::vector<const char*> clicks;
    const char* ticked;
  };
  // A click on a ticked box clears it again, so clicking the intermediate box twice leaves nothing
  // ticked. The last case shows that the two groups are independent: the right hand replaces the
  // left one, and the preference clicked afterwards leaves it alone.
  const Case cases[] = {
      {"KY2", "KWE", {"CHBNear", "CHBMid"}, "CHBMid"},
      {"KY2", "KWE", {"CHBNear", "CHBMid", "CHBMid"}, ""},
      {"KY2", "KWE", {"CHBFar", "CHBNear"}, "CHBNear"},
      {"KY2", "", {"CHBNear", "CHBFar"}, "CHBFar"},
      {"KY2", "", {"CHBNear", "CHBFar", "CHBFar"}, ""},
      {"KY2", "", {"CHBFar", "CHBNo"}, "CHBNo"},
      // KYB's boxes stay independent on both pages.
      {"KYB", "KWE", {"CHBNear", "CHBFar"}, "CHBNear CHBFar"},
      {"KYB", "", {"CHBNear", "CHBFar"}, "CHBNear CHBFar"},
      {"KWV", "", {"CHBNear", "CHBFar"}, "CHBFar"},
      {"KWV", "", {"CHBRightHand", "CHBLeftHand"}, "CHBLeftHand"},
      {"KWV", "", {"CHBLeftHand", "CHBRightHand", "CHBNear"}, "CHBNear CHBRightHand"},
  };
  for (const Case& c : cases) {
    std::string trace = std::string(c.type) + " '" + c.edition + "':";
    for (const char* n : c.clicks) trace += std::string(" ") + n;
    SCOPED_TRACE(trace);
    // Each case gets a new page, so no tick is carried over from the case before.
    Page p(c.type, c.edition, kKwv);
    for (const char* n : c.clicks) clickBox(box(*p.w, n));
    EXPECT_EQ(tickedOf(*p.w), c.ticked);
  }
}

TEST(KwiPage, ConfiguredParametersChooseTheFields) {
  struct Case {
    const char* parameters;
    const char* chain;
    const char* right;
    const char* left;
    size_t checks;
    const char* disabled;
  };
  // These are the text fields that go off when no parameter names them. The names stand in the
  // order of kControls, since they are compared with what disabledOf returns.
  const char* all = "PDR PDL HeightNullR HeightNullL RotR RotL HSAK Panto Head FaceForm ReadDist";
  // A null in the last column means the disabled fields are not compared in the loop. For
  // PREFERENCE;LATERALITY;PROGLEN they are checked in a block of their own further down.
  const Case cases[] = {
      {"PD;CVD", "PDR PDL HSAK", "PDR", "PDL", 2,
       "HeightNullR HeightNullL RotR RotL Panto Head FaceForm ReadDist CBProgLen CHBRightHand CHBLeftHand "
       "CHBNear CHBMid CHBFar"},
      // A part-of-text test: NPD puts PD in use.
      {"NPD", "PDR PDL", "PDR", "PDL", 1,
       "HeightNullR HeightNullL RotR RotL HSAK Panto Head FaceForm ReadDist CBProgLen CHBRightHand "
       "CHBLeftHand CHBNear CHBMid CHBFar"},
      {"PREFERENCE;LATERALITY;PROGLEN", "", "", "", 3, nullptr},
      {"", "", "", "", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("PARAMETER=") + c.parameters);
    // The limits for PD and CVD are in the file for each case, also where PARAMETER names neither,
    // so their presence alone must not switch a field on.
    Page p("KWV", "", std::string("[KWV]\r\nPARAMETER=") + c.parameters + "\r\nPD=30;40\r\nCVD=10;20\r\n");
    EXPECT_EQ(p.w->cParameter, c.parameters);
    EXPECT_EQ(chainOf(*p.w), c.chain);
    // The side lists hold fields that belong to one eye. HSAK is in the chain for PD;CVD but in
    // neither side list, because one value serves both eyes.
    EXPECT_EQ(namesOf(p.w->aRight), c.right);
    EXPECT_EQ(namesOf(p.w->aLeft), c.left);
    // Each listed parameter has one entry of checks, so PD;CVD gives two and an empty list none.
    // The test stops on a mismatch because front must not be called on an empty vector.
    ASSERT_EQ(p.w->aCheck.size(), c.checks);
    if (c.checks && p.w->aParameter.front() == "PD") {
      EXPECT_EQ(p.w->aCheck.front(), (std::vector<std::string>{"30", "40"}));
    }
    if (c.disabled) {
      EXPECT_EQ(disabledOf(*p.w), c.disabled);
    }
  }
  // The per-eye rules of the ordered eyes leave a PD the parameters do not
  // use off.
  {
    Page p("KWV", "", "[KWV]\r\nPARAMETER=PREFERENCE;LATERALITY;PROGLEN\r\n");
    // PREFERENCE is in use here, so near and far are on, yet the intermediate box stays off as it
    // does with the full parameter list.
    EXPECT_EQ(disabledOf(*p.w), std::string(all) + " CHBMid");
  }
  {
    // The file has no KWV section at all here, which must turn off the same fields as a list that
    // names no parameter, including the progression list and the boxes for hand and preference.
    Page p("KWV", "", "");
    EXPECT_EQ(disabledOf(*p.w),
              std::string(all) + " CBProgLen CHBRightHand CHBLeftHand CHBNear CHBMid CHBFar");
  }
}

TEST(KwiPage, ProgressionListShowsAutoFirst) {
  {
    Page p("KWV", "", kKwv);
    auto* l = list(*p.w, "CBProgLen");
    // The word Auto replaces the text of the first entry but not its key. The configured 12 is no
    // longer visible, but the loop below still finds it as a key, next to 14 and 16.
    EXPECT_EQ(l->aItem, (std::vector<std::string>{"Auto", "14", "16"}));
    for (const char* key : {"12", "14", "16"}) {
      bool found = false;
      l->setKey(platform::Value(std::string(key)), &found);
      EXPECT_TRUE(found) << key;
    }
  }
  {
    // No list: one empty entry.
    Page p("KWV", "", "[KWV]\r\nPARAMETER=PROGLEN\r\n");
    // Missing text counts as a list with one empty element, so the control is not empty. The KIW
    // page behaves differently and shows no entry at all in that case.
    EXPECT_EQ(list(*p.w, "CBProgLen")->aItem, (std::vector<std::string>{""}));
  }
}

TEST(KwiPage, LoadShowsTheRecordInEachTypesForm) {
  using Fill = void (*)(Individual_Side&, Individual_Side&);
  struct Case {
    const char* type;
    const char* edition;
    Fill fill;
    std::vector<std::pair<const char*, const char*>> shown;
    const char* ticked;
  };
  // KYB keeps three places for near, intermediate and far, so 1 1 with a blank between ticks the
  // first and the last. The letters count by place in the same way: a blank followed by M ticks
  // the intermediate box. The other types hold one choice, and for KY2 an X is the third one:
  // CHBMid on the combined page, CHBNo on its own.
  const Case cases[] = {
      {"KYB",
       "KWE",
       [](Individual_Side& r, Individual_Side&) { r.cPreference = "1 1"; },
       {},
       "CHBNear CHBFar"},
      // An imported preference in the records' letter form shows as well.
      {"KYB", "", [](Individual_Side& r, Individual_Side&) { r.cPreference = " M"; }, {}, "CHBMid"},
      {"KY3",
       "KWE",
       [](Individual_Side& r, Individual_Side&) { r.cPreference = "N F"; },
       {},
       "CHBNear CHBFar"},
      {"KYB",
       "",
       [](Individual_Side& r, Individual_Side&) {
         r.nCVD = 13.5;
         r.nHeadIncl = 8;
       },
       {{"HSAK", "13.5"}, {"Head", "8"}},
       ""},
      // Only the first letter is read back.
      {"KY2", "KWE", [](Individual_Side& r, Individual_Side&) { r.cPreference = "NF"; }, {}, "CHBNear"},
      {"KY2", "KWE", [](Individual_Side& r, Individual_Side&) { r.cPreference = "X"; }, {}, "CHBMid"},
      {"KY2", "", [](Individual_Side& r, Individual_Side&) { r.cPreference = "F"; }, {}, "CHBFar"},
      {"KY2", "", [](Individual_Side& r, Individual_Side&) { r.cPreference = "X"; }, {}, "CHBNo"},
      // WUF, WU2 and QEV on the combined page carry no preference.
      {"QEV", "KWE", [](Individual_Side& r, Individual_Side&) { r.cPreference = "N"; }, {}, ""},
      {"KWV",
       "",
       [](Individual_Side& r, Individual_Side& l) {
         // The preference and the hand are set on the right side only, and the page shows them
         // from there. The rotation is held for each eye, which is why 27 and 26.5 appear in
         // separate fields.
         r.cPreference = "F";
         r.cHand = "L";
         r.nDERC = 27;
         l.nDERC = 26.5;
         r.nProgLen = 14;
         r.nObjectDist = 40;
       },
       {{"RotR", "27.0"}, {"RotL", "26.5"}, {"ReadDist", "40.0"}},
       "CHBFar CHBLeftHand"},
      {"WUF",
       "",
       [](Individual_Side& r, Individual_Side&) {
         r.nObjectDist = 40;
         // The flag is set without a value, so the field shows 0.0. The face form has neither flag
         // nor value and stays empty.
         r.lPanto = true;
       },
       {{"ReadDist", "40.0"}, {"Panto", "0.0"}, {"FaceForm", ""}},
       ""},
      {"WU2", "", [](Individual_Side& r, Individual_Side&) { r.nObjectDist = 40; }, {{"ReadDist", ""}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " under '" + c.edition + "'");
    IndividualEnv env(c.edition, kKwv);
    FakeOrderWindow host;
    host.productR = individualProduct(c.type);
    store(host, c.type, c.fill);
    // The string is copied before the page opens, because comparing the record with itself
    // afterwards would prove nothing.
    const std::string before = host.order->oIndividual->oSideR->cPreference;
    Individual w(&host, c.type, "L1", host.productR, false);
    for (const auto& [name, text] : c.shown) EXPECT_EQ(w.fieldText(name), text) << name;
    EXPECT_EQ(tickedOf(w), c.ticked);
    // Opening cuts the window's copy, never the order's record.
    EXPECT_EQ(host.order->oIndividual->oSideR->cPreference, before);
  }
}

TEST(KwiPage, LoadTakesPdAndHeightsFromTheLensPage) {
  struct Case {
    const char* type;
    const char* edition;
    const char* height;
    const char* shownHeight;
  };
  // The small KY2 page rewrites the height with one decimal in four places, so 9 becomes 9.0 with
  // a blank in front. The combined page keeps the text as typed and treats 0 as not given.
  const Case cases[] = {
      {"KY2", "KWE", "22", "22"},
      {"KY2", "KWE", "0", ""},
      // The KY2 page shows the lens page's height in its own form.
      {"KY2", "", "22", "22.0"},
      {"KY2", "", "9", " 9.0"},
      {"KY2", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " '" + c.edition + "' height '" + c.height + "'");
    IndividualEnv env(c.edition);
    FakeOrderWindow host;
    host.productR = individualProduct(c.type);
    host.lensField("PDR")->setData("32");
    host.lensField("PDL")->setData("31");
    host.lensField("HeightR")->setData(c.height);
    // The record's 30 must lose against the lens page in each case. Even an empty or zero height
    // there leaves the field empty instead of bringing the 30 back.
    store(host, c.type, [](Individual_Side& r, Individual_Side&) { r.nHeightNull = 30; });
    Individual w(&host, c.type, "L1", host.productR, false);
    EXPECT_EQ(w.fieldText("PDR"), "32");
    EXPECT_EQ(w.fieldText("PDL"), "31");
    EXPECT_EQ(w.fieldText("HeightNullR"), c.shownHeight);
  }
  // Under a shape the PD and heights are the shape's.
  IndividualEnv env("KWE");
  FakeOrderWindow host;
  host.productR = individualProduct("KY2");
  // The shape has to be in place before the page opens, since the fields are locked during
  // construction. The tilt of 7.5 then stands against the record's face form of 5.
  host.form->lForm = true;
  host.form->oSideR->nFTilt = 7.5;
  store(host, "KY2", [](Individual_Side& r, Individual_Side&) { r.nFaceForm = 5; });
  Individual w(&host, "KY2", "L1", host.productR, false);
  for (const char* n : {"PDR", "PDL", "HeightNullR", "HeightNullL"})
    EXPECT_FALSE(w.control(n)->isEnabled()) << n;
  EXPECT_EQ(w.fieldText("FaceForm"), "7.5") << "the frame tilt replaces the face form";
}

// The step alone: the entry checks have their own tests.
template <class Fill>
const ::orv::individual::Individual_Header& saved(Individual& w,
                                                  void (*step)(Individual&, const Individual::Frame&),
                                                  Fill fill) {
  // The fields are filled first, then the frame is taken and the record cleared, and the step runs
  // last. Clearing removes loaded values, so whatever the caller finds was written by the step.
  fill(w);
  const Individual::Frame f = w.frame();
  w.oIndividual->Clear();
  step(w, f);
  // The reference points into the window's own record, so it is good only while that window lives,
  // and a second call on the same window changes what it shows.
  return *w.oIndividual;
}

TEST(KwiPage, SaveWritesEachTypesForm) {
  {
    // The zero height lies 2 below the typed fitting height on the combined page.
    Page p("KY2", "KWE");
    const auto& h = saved(*p.w, saveKWI, [](Individual& w) {
      w.setFieldText("HeightNullR", "20");
      w.setFieldText("HeightNullL", "19");
      box(w, "CHBNear")->setData(true);
      // Setting the data passes by the exclusion that a click would start, so both boxes stay
      // ticked and the save writes NF. On loading, KY2 would take only the N from it.
      box(w, "CHBFar")->setData(true);
    });
    EXPECT_EQ(h.cType, "KY2");
    // The typed 20 is kept as the height, and the zero height becomes 20 + 2 = 22. The left eye
    // goes from 19 to 21 in the same way.
    EXPECT_EQ(h.oSideR->nHeightNull, 22);
    EXPECT_EQ(h.oSideR->nHeight, 20);
    EXPECT_EQ(h.oSideL->nHeightNull, 21);
    EXPECT_EQ(h.oSideL->cPreference, "NF");
  }
  {
    Page p("KY2", "");
    const auto& h = saved(*p.w, saveKY2, [](Individual& w) {
      w.setFieldText("HeightNullR", "20");
      w.setFieldText("HSAK", "12");
    });
    // The small page stores the typed 20 without adding 2, so the same entry gives different zero
    // heights on the two pages.
    EXPECT_EQ(h.oSideR->nHeightNull, 20);
    EXPECT_EQ(h.oSideL->nCVD, 12);
    EXPECT_EQ(h.oSideR->cPreference, "");
  }
  // KYB is saved by a different function on each page, and both have to produce the same record
  // form.
  for (const auto& [edition, step] : {std::pair{"KWE", &saveKWI}, std::pair{"", &saveKYB}}) {
    SCOPED_TRACE(std::string("KYB '") + edition + "'");
    Page p("KYB", edition);
    const auto& h = saved(*p.w, step, [](Individual& w) {
      box(w, "CHBMid")->setData(true);
      w.setFieldText("Head", "8");
    });
    // The three places stand for near, intermediate and far, so the middle box alone gives a 1
    // between two blanks. The blanks matter, since the load reads the boxes by place.
    EXPECT_EQ(h.oSideR->cPreference, " 1 ");
    EXPECT_EQ(h.oSideL->cPreference, " 1 ");
    EXPECT_EQ(h.oSideL->nHeadIncl, 8);
    // And it loads back as written.
    FakeOrderWindow host;
    host.productR = individualProduct("KYB");
    // The second window is opened on the record the first one just saved, which checks that save
    // and load agree on the form.
    host.order->oIndividual = p.w->oIndividual;
    Individual again(&host, "KYB", "L1", host.productR, false);
    EXPECT_EQ(tickedOf(again), "CHBMid");
  }
  {
    // WU2 reads no distance; a field holding "0" still counts as given.
    Page wuf("WUF", "");
    Page wu2("WU2", "");
    for (Page* p : {&wuf, &wu2}) {
      // WU2's field is disabled on opening. Enabling it by hand makes sure that the type itself
      // keeps the 40 out of the record, and not merely the state of the field.
      p->w->control("ReadDist")->setEnabled(true);
      const auto& h = saved(*p->w, saveWUF, [](Individual& w) {
        w.setFieldText("ReadDist", "40");
        w.setFieldText("Panto", "0");
      });
      EXPECT_EQ(h.oSideR->nObjectDist, p == &wuf ? 40 : 0) << p->w->cIndType;
      // The typed 0 sets the flag for the tilt, while the untouched face form leaves its flag off.
      // That is how a given zero differs from an empty field.
      EXPECT_TRUE(h.oSideL->lPanto);
      EXPECT_FALSE(h.oSideL->lFaceForm);
    }
  }
  {
    // A disabled rotation field is not saved; the hand stays as cleared.
    Page p("KWV", "", "[KWV]\r\nPARAMETER=PD;LATERALITY;PROGLEN\r\nPROGLENLIST=12;14;16\r\n");
    const auto& h = saved(*p.w, saveKWI, [](Individual& w) {
      w.setFieldText("RotR", "27");
      list(w, "CBProgLen")->setKey(platform::Value(std::string("14")));
    });
    EXPECT_EQ(h.oSideR->nDERC, 0);
    EXPECT_EQ(h.oSideR->cHand, " ");
    EXPECT_EQ(h.oSideR->nProgLen, 14);
    // With the full parameter list the same 27 is saved, which shows that the first result came
    // from the disabled field. The hand is shared and reaches the left side, while the rotation
    // stays with its own eye.
    Page q("KWV", "", kKwv);
    const auto& k = saved(*q.w, saveKWI, [](Individual& w) {
      w.setFieldText("RotR", "27");
      box(w, "CHBLeftHand")->setData(true);
    });
    EXPECT_EQ(k.oSideR->nDERC, 27);
    EXPECT_EQ(k.oSideL->nDERC, 0);
    EXPECT_EQ(k.oSideL->cHand, "L");
  }
}

// The whole road: a KWV1 order opened, filled and confirmed.
TEST(KwiPage, ConfirmedKwv1OrderHoldsItsValues) {
  test::MessageRecorder messages;
  IndividualEnv env("", kKwv);
  FakeOrderWindow host;
  host.productR = individualProduct("KWV1");
  lensPdAndHeights(host);
  // The page is filled from this handler while EnterIndividual is running, so it has to be
  // registered before that call.
  test::whenShown("_INDIVIDUALKWI", [](QWidget* page) {
    const auto type = [page](const char* name, const char* text) { typeInto(page, name, text); };
    type("HSAK", "13");
    type("Panto", "8");
    type("FaceForm", "5");
    type("ReadDist", "40");
    type("Head", "4");
    type("RotR", "27");
    type("RotL", "26");
    // One box is set in each group, so bypassing the exclusion of the clicks leaves no double
    // choice. The progression list is not touched, and the checks accept that.
    for (const char* b : {"CHBFar", "CHBRightHand"})
      ui::findControl<ui::XG_DesignCheckBox>(page, b)->setData(true);
    if (const char* out = std::getenv("ORV_INDIVIDUAL_KWV1_PNG")) {
      EXPECT_TRUE(page->grab().save(out));
    }
    test::click(ui::findControl(page, ui::VQ_Controlbar::buttonName("INDWIN", 1)));
  });
  EnterIndividual(host, host.productR);
  EXPECT_EQ(messages->texts(), std::vector<std::string>{});
  // The confirm flag is checked before the record is read, because only a confirmed window hands
  // its values to the order.
  ASSERT_TRUE(host.lIndCheck);
  const auto& record = host.order->oIndividual;
  ASSERT_TRUE(record);
  EXPECT_EQ(record->cType, "KWV1");
  EXPECT_EQ(record->oSideR->nCVD, 13);
  EXPECT_EQ(record->oSideR->nDERC, 27);
  EXPECT_EQ(record->oSideL->nDERC, 26);
  EXPECT_EQ(record->oSideR->cPreference, "F");
  // The hand and the preference are entered once and written to both sides, so each is read here
  // from a different side.
  EXPECT_EQ(record->oSideL->cHand, "R");
  // No height is typed on the page; the 22 comes from the lens page, and it still stands there
  // unchanged afterwards.
  EXPECT_EQ(record->oSideR->nHeight, 22);
  EXPECT_EQ(host.lensField("HeightR")->getData(), "22");
}

}  // namespace
}  // namespace orv::windows::individual

namespace orv::windows::individual {
namespace {

// The KY2 page of the other editions: a preference and the zero heights
// reach the order and the lens page.
TEST(KwiPage, ConfirmedKy2OrderHoldsItsValues) {
  test::MessageRecorder messages;
  IndividualEnv env("");
  FakeOrderWindow host;
  host.productR = individualProduct("KY2");
  lensPdAndHeights(host);
  test::whenShown("_INDIVIDUALKY2", [](QWidget* page) {
    typeInto(page, "HSAK", "12");
    // Only the right zero height is typed. The left one keeps the 21 taken over from the lens
    // page, so the record shows a typed value next to a loaded one.
    typeInto(page, "HeightNullR", "23");
    ui::findControl<ui::XG_DesignCheckBox>(page, "CHBNear")->setData(true);
    if (const char* out = std::getenv("ORV_INDIVIDUAL_KY2_PNG")) {
      EXPECT_TRUE(page->grab().save(out));
    }
    test::click(ui::findControl(page, ui::VQ_Controlbar::buttonName("INDWIN", 1)));
  });
  EnterIndividual(host, host.productR);
  EXPECT_EQ(messages->texts(), std::vector<std::string>{});
  ASSERT_TRUE(host.lIndCheck);
  const auto& record = host.order->oIndividual;
  ASSERT_TRUE(record);
  EXPECT_EQ(record->cType, "KY2");
  // The small page saves the height as typed, so 23 stays 23 without the 2 that the combined page
  // adds.
  EXPECT_EQ(record->oSideR->nHeightNull, 23);
  EXPECT_EQ(record->oSideL->nHeightNull, 21);
  EXPECT_EQ(record->oSideL->cPreference, "N");
  EXPECT_EQ(record->oSideR->nPD, 32);
  // The typed 23 goes back to the order window and replaces the height that was there before. The
  // shape page's field gets the same value, so both places agree with the record.
  EXPECT_EQ(host.lensField("HeightR")->getData(), "23");
  EXPECT_EQ(host.shapeField("oHeightR")->getData(), "23");
}

}  // namespace
}  // namespace orv::windows::individual
