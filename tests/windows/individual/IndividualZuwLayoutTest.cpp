// The configurable page's layout: its size, the rows of the listed
// parameters, captions and required marks, the hidden and disabled rows,
// the fixed layout's entry order and the eye-field lists.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "IndividualFixture.h"
#include "ui/Geometry.h"
#include "ui/Settings.h"
#include "ui/controls/XG_DesignSLE.h"
#include "uisupport/UiHarness.h"
#include "windows/individual/Individual.h"

namespace orv::windows::individual {
namespace {

// Builds the configurable page from ini text and checks where its controls end up. A test passes
// its settings through zuw() into Window, which writes any shell colours first and then constructs
// a whole Individual over a fake order window. The layout is expected to be complete once that
// constructor returns, so the tests read sizes, places, flags and field lists straight from the
// page without showing it, except where focus or visibility matters. Heights count upwards: a row
// further down the page has the smaller y, and neighbouring rows lie 32 apart.
struct Window {
  explicit Window(const std::string& ini, const std::string& shellColours = "") : env("", ini) {
    // Has to happen before the Individual is constructed, because the tests read the page right
    // after construction and never ask it to lay out again.
    if (!shellColours.empty())
      env.fixture.writeShell("[COLOR]\r\n" + shellColours +
                             "[INDWINBUTTON]\r\nBUTTON=1\r\nBUTTON01={49,50,51};OK;6021;105;\r\n");
    host.productR = individualProduct("ZUW");
    w = std::make_unique<Individual>(&host, "ZUW", "L1", host.productR, false);
  }
  Individual& operator*() const { return *w; }
  // The order of the members matters: env exists before the page is built, and both env and host,
  // whose address the page receives, are destroyed after w.
  IndividualEnv env;
  FakeOrderWindow host;
  std::unique_ptr<Individual> w;
};

// Both arguments must end each entry with a line break, since the [ZUW] heading is appended
// directly to the [INDIVIDUAL] entries and would otherwise join the last one.
std::string zuw(const std::string& lines, const std::string& individual = "") {
  return "[INDIVIDUAL]\r\n" + individual + "[ZUW]\r\n" + lines;
}

// Where a control lies as the layouts count: an entry field by its rim, a
// list by its designed height with the opened list.
ui::Pos placeOf(const Individual& w, const char* name) {
  const ui::BuiltLayout::Made* m = w.oIndDlg->layout().find(name);
  // An unknown name gives -1/-1, so a test fails on the comparison instead of dereferencing null.
  if (!m) return {-1, -1};
  ui::Pos at = ui::currentPos(m->placed);
  // Moves y from the closed field's lower edge to that of the opened list. With a designed height
  // of 100 and a closed height of 22, a list lying at 32 reads as 32 - (100 - 22) = -46, so
  // negative results are normal for the lowest rows.
  if (m->row->family == ui::Family::ComboBox) at.y -= m->row->sz.h - ui::currentSize(m->placed).h;
  return at;
}
int yOf(const Individual& w, const char* name) { return placeOf(w, name).y; }
int xOf(const Individual& w, const char* name) { return placeOf(w, name).x; }
std::string captionOf(const Individual& w, const char* name) {
  // The cast yields null for a control that is not a label, which then reads as "<missing>" and
  // shows up in the failure text.
  auto* l = qobject_cast<QLabel*>(w.control(name));
  return l ? l->text().toStdString() : "<missing>";
}

// Order and repeats are kept, so comparing the result checks the sequence of the fields and not
// just which ones are there.
std::vector<std::string> names(const std::vector<ui::XG_DesignSLE*>& fields) {
  std::vector<std::string> out;
  for (const auto* f : fields) out.push_back(f->objectName().toStdString());
  return out;
}
std::vector<std::string> names(const std::vector<QWidget*>& controls) {
  std::vector<std::string> out;
  for (const auto* c : controls) out.push_back(c->objectName().toStdString());
  return out;
}
// Applied to both sides of a comparison, so the tests do not depend on the upper and lower case of
// object names.
std::vector<std::string> lower(std::vector<std::string> v) {
  for (std::string& s : v) std::transform(s.begin(), s.end(), s.begin(), ::tolower);
  return v;
}
using Names = std::vector<std::string>;

// The shifted heights fit 120 plus 32 for each parameter, 20 more for the required legend, and a
// floor of 240. Ten keys give 440, or 460 with the legend; three keys with the legend would give
// 236 and are raised to 240.
TEST(IndividualZuwLayout, PageSizeFollowsTheParameterCountAndSwitches) {
  const std::string tenKeys =
      "PD;HEIGHT;CVD;INSET;FACEFORMANGLE;PANTOSCOPIC;OBJECTDIST;PROGRESSIONLENGTH;LENTIDIA;INITIAL";
  struct Case {
    std::string ini, shell;
    ui::Size size;
    size_t parameters;
  };
  // No PARAMETER entry counts as ten parameters, while an empty one counts as none and gives the
  // full height. Blank items between or after semicolons are not counted, so "PD;;CVD;" has two.
  // SHIFTFIELDS=NO keeps the full height whatever the list holds.
  const Case cases[] = {
      {zuw(""), "", {520, 440}, 10},
      {zuw("", "SHOWREQUIRED=YES\r\n"), "", {520, 460}, 10},
      {zuw("", "SHOWDEFAULT=YES\r\n"), "", {600, 440}, 10},
      {zuw("PARAMETER=PD\r\n"), "", {520, 240}, 1},
      {zuw("PARAMETER=PD;CVD;INSET\r\n", "SHOWREQUIRED=YES\r\n"), "", {520, 240}, 3},
      {zuw("PARAMETER=PD;;CVD;\r\n"), "", {520, 240}, 2},
      {zuw("PARAMETER=\r\n"), "", {520, 870}, 0},
      {zuw("PARAMETER=\r\n", "SHOWREQUIRED=YES\r\n"), "", {520, 890}, 0},
      {zuw("SHIFTFIELDS=NO\r\nPARAMETER=" + tenKeys + ";FWD;CAP\r\n"), "", {520, 870}, 12},
      // The installation's colour scheme switches the configured page off.
      {zuw("PARAMETER=PD;CVD\r\n"), "BACKGROUND=218;223;229\r\n", {520, 870}, 0},
      {zuw("PARAMETER=PD;CVD\r\n"), "BACKGROUND=220;220;220\r\nCONTROLBAR=49;104;125\r\n", {520, 870}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini + c.shell);
    // A fresh window for each case, since the page takes its size while it is constructed.
    Window win(c.ini, c.shell);
    EXPECT_EQ(win.w->page.size, c.size);
    EXPECT_EQ(win.w->aParameter.size(), c.parameters);
  }
}

TEST(IndividualZuwLayout, FieldLengthsAndTheRequiredLegend) {
  struct Case {
    std::string lines, individual;
    int initial, vmap;
    bool legend;
  };
  // The first row shows the values used without any setting; the second also shows that "5 chars"
  // is read by its leading number.
  const Case cases[] = {
      {"", "", 3, 0, false},
      {"INITIALLENGTH=5 chars\r\nVMAPLENGTH=12\r\n", "SHOWREQUIRED=YES\r\n", 5, 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines + c.individual);
    Window win(zuw("SHIFTFIELDS=NO\r\n" + c.lines, c.individual));
    Individual& w = *win;
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.control("Initial"))->maxLength(), c.initial);
    // Without VMAPLENGTH the field keeps its designed length.
    if (c.vmap) {
      EXPECT_EQ(qobject_cast<QLineEdit*>(w.control("VMAP"))->maxLength(), c.vmap);
    }
    // isHidden() tells the control's own state and works on a page that was never shown, where
    // isVisible() would be false for everything.
    EXPECT_EQ(w.control("cReqField")->isHidden(), !c.legend);
  }
}

TEST(IndividualZuwLayout, RowsStackDownFromTheStartLine) {
  struct Case {
    std::string individual;
    int start;
    std::vector<int> rows;
  };
  // The headings lie 88 below the page's upper edge: four keys give a height of 248 and so 160,
  // and the legend raises everything by 20. Each row then lies 32 under the one before, down to
  // 160 - 4 * 32 = 32.
  const Case cases[] = {
      {"", 160, {128, 96, 64, 32}},
      {"SHOWREQUIRED=YES\r\n", 180, {148, 116, 84, 52}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.individual);
    Window win(zuw("PARAMETER=PD;CVD;PANTOSCOPIC;INSET\r\n", c.individual));
    Individual& w = *win;
    EXPECT_EQ(yOf(w, "cRechts"), c.start);
    EXPECT_EQ(yOf(w, "cLinks"), c.start);
    EXPECT_EQ(yOf(w, "cDefault"), c.start);
    // One inner list per parameter, in the order of PARAMETER, so that the index also picks the
    // expected height in c.rows.
    const std::vector<std::vector<const char*>> rows = {
        {"cPD", "PDR", "PDL", "cmm1"},
        {"cHSA", "HSAKR", "HSAKL", "cmm2", "cDefHSAK"},
        {"cFassungsvorneigung", "Panto", "cgrad1", "cDefPanto"},
        {"cInset", "InsetR", "InsetL", "cmm21"}};
    for (size_t i = 0; i < rows.size(); ++i)
      for (const char* n : rows[i]) EXPECT_EQ(yOf(w, n), c.rows[i]) << n;
    // A list's closed field lines up with the row's fields.
    EXPECT_EQ(yOf(w, "CBInsetR"), c.rows[3] - 100 + 22);
    EXPECT_EQ(xOf(w, "PDR"), 172);
    EXPECT_EQ(xOf(w, "PDL"), 236);
    // The entry order follows PARAMETER, with the right field before the left one in each row.
    EXPECT_EQ(lower(names(w.aEntryZUW)),
              lower({"PDR", "PDL", "HSAKR", "HSAKL", "Panto", "InsetR", "InsetL"}));
    // Panto is a single field for both eyes and therefore belongs to neither eye list.
    EXPECT_EQ(lower(names(w.aRight)), lower({"PDR", "HSAKR", "InsetR"}));
    EXPECT_EQ(lower(names(w.aLeft)), lower({"PDL", "HSAKL", "InsetL"}));
    // Not listed: hidden and disabled.
    for (const char* n : {"HeightR", "cHoehe", "FWD", "Cap", "CBDomEye", "cNPD"}) {
      EXPECT_TRUE(w.control(n)->isHidden()) << n;
      // Labels are checked for being hidden only; the disabled state is asked of the other
      // controls.
      if (!qobject_cast<QLabel*>(w.control(n))) {
        EXPECT_FALSE(w.control(n)->isEnabled()) << n;
      }
    }
    EXPECT_FALSE(w.control("PDR")->isHidden());
  }
}

TEST(IndividualZuwLayout, ListsAndRightPanelRowsComeOntoTheirRow) {
  // Nine keys: the first row lies at 288.
  Window win(
      zuw("PARAMETER=PROGRESSIONLENGTH;NPD;VMAP;DESIGNTYPE;FINEEDGE;PHORIA;DEGRESSION;VARIO;EDGEBLEND\r\n"
          "PROGLENLIST=10;12\r\nFINEEDGEKEY=A;B\r\nEDGEBLENDKEY=1;2\r\n"));
  Individual& w = *win;
  // The closed list lies on the first row at 288; with its designed height of 213 and closed
  // height of 22 this reads as 97.
  EXPECT_EQ(yOf(w, "CBProgLen"), 288 - 213 + 22);
  EXPECT_EQ(yOf(w, "cProgressionslaenge"), 288);
  // The expected y falls by 32 with each key: NPD is second at 256, PHORIA sixth at 288 - 5 * 32 =
  // 128, EDGEBLEND ninth at 32.
  const struct {
    const char* name;
    int x, y;
  } places[] = {{"cNPD", 32, 256},
                {"NPDR", 172, 256},
                {"NPDL", 236, 256},
                {"cmm15", 292, 256},
                {"cVMAP", 32, 224},
                {"VMAP", 172, 224},
                {"DesignType", 205, 192},
                {"cDefDesignType", 375, 192},
                {"cFineEdge", 32, 160},
                {"CBFineEdge", 205, 160 - 213 + 22},
                {"PhoriaR", 172, 128},
                {"VarioN", 250, 64},
                {"CBLTLvl", 172, 32 - 80 + 22}};
  for (const auto& p : places) {
    EXPECT_EQ(xOf(w, p.name), p.x) << p.name;
    EXPECT_EQ(yOf(w, p.name), p.y) << p.name;
  }
  // Rows without a field stay out of the entry order; the blend diameter
  // too in this layout.
  EXPECT_EQ(lower(names(w.aEntryZUW)), lower({"ProgLen", "NPDR", "NPDL", "VMAP", "DesignType", "PhoriaR",
                                              "PhoriaL", "Add2R", "Add2L", "VarioD", "VarioI", "VarioN"}));
  // VMAP, DESIGNTYPE and VARIO have no right and left pair and so add nothing here.
  EXPECT_EQ(lower(names(w.aRight)), lower({"NPDR", "PhoriaR", "Add2R"}));
}

TEST(IndividualZuwLayout, CaptionsComeFromTheSectionWithTheRequiredMark) {
  struct Case {
    std::string lines, individual, caption;  // "#n": language text n
  };
  // A numeric PDDESCLANG wins over PDDESC; a blank text and a number that cannot be read both fall
  // back to text 27. The mark needs SHOWREQUIRED=YES and MAN as the third item of PD, so "PD=MAN"
  // gets none.
  const Case cases[] = {
      {"PDDESC=Pupils\r\n", "", "Pupils"},
      {"PDDESC=Pupils\r\nPDDESCLANG=7003\r\n", "", "#7003"},
      {"PDDESC=   \r\nPDDESCLANG=abc\r\n", "", "#27"},
      {"PD=1;2;MAN\r\n", "SHOWREQUIRED=YES\r\n", "#27 *"},
      {"PD=1;2;MAN\r\nPDDESC=Pupils\r\n", "SHOWREQUIRED=YES\r\n", "Pupils *"},
      {"PD=1;2;MAN\r\n", "", "#27"},
      {"PD=1;2;OPT\r\n", "SHOWREQUIRED=YES\r\n", "#27"},
      {"PD=MAN\r\n", "SHOWREQUIRED=YES\r\n", "#27"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines + c.individual);
    Window win(zuw("PARAMETER=PD;CVD\r\n" + c.lines, c.individual));
    std::string expected = c.caption;
    if (expected[0] == '#') {
      const size_t mark = expected.find(' ');
      // For "#27 *" the blank is at 3: substr(1, 3) is "27 ", which stoi reads as 27, and
      // substr(3) puts " *" back. Without a blank the whole rest is the number.
      expected = ui::langText(std::stoi(expected.substr(1, mark))) +
                 (mark == std::string::npos ? "" : expected.substr(mark));
    }
    EXPECT_EQ(captionOf(*win, "cPD"), expected);
    // The neighbouring row keeps its own caption in every case, so PD's settings must not spill
    // over.
    EXPECT_EQ(captionOf(*win, "cHSA"), ui::langText(10276));
  }
}

TEST(IndividualZuwLayout, UnknownBlankDuplicateAndNamedKeys) {
  Window win(zuw("PARAMETER=PD;pd;XYZ; CVD;PD;INITIALS;NPD\r\nXYZDESC=Unknown\r\nPD=a;b;c\r\n"));
  Individual& w = *win;
  // Seven keys: start 256; unknown and mis-written keys keep their row
  // empty, the later PD row wins.
  EXPECT_EQ(yOf(w, "cPD"), 256 - 5 * 32);
  // The texts are indexed by position in PARAMETER, so even an unknown key holds its place and its
  // description.
  EXPECT_EQ(w.aParText[2], "Unknown");
  // PD is listed twice in its proper spelling, and its pair is entered twice as well; "pd" adds
  // nothing.
  EXPECT_EQ(lower(names(w.aEntryZUW)), lower({"PDR", "PDL", "PDR", "PDL", "NPDR", "NPDL"}));
  // "INITIALS" names INITIAL: kept in its place, not hidden, not entered.
  EXPECT_FALSE(w.control("Initial")->isHidden());
  EXPECT_EQ(yOf(w, "Initial"), 530);
  // " CVD" names CVD and lays out nothing.
  EXPECT_FALSE(w.control("HSAKR")->isHidden());
  ASSERT_EQ(w.aCheck.size(), 7u);
  // The items after the key's own name are split at semicolons, and both PD positions receive the
  // same list.
  EXPECT_EQ(w.aCheck[0], (Names{"a", "b", "c"}));
  EXPECT_EQ(w.aCheck[4], w.aCheck[0]);
  EXPECT_TRUE(w.aCheck[2].empty());

  // NPD does not list PD.
  Window npd(zuw("PARAMETER=NPD;HEIGHT\r\n"));
  // A longer entry can stand for a key, as INITIALS does above, but NPD must not switch on PD
  // merely because it ends in the same letters.
  EXPECT_TRUE(npd.w->control("PDR")->isHidden());
  EXPECT_TRUE(npd.w->control("cPD")->isHidden());
}

TEST(IndividualZuwLayout, SingleVertexDistanceFieldServesBothEyes) {
  Window win(zuw("PARAMETER=PD;CVD\r\nCVDSINGLE=YES\r\n"));
  Individual& w = *win;
  EXPECT_TRUE(w.lCVDSingle);
  EXPECT_TRUE(w.control("HSAKL")->isHidden());
  // Halfway between the right column at 172 and the left one at 236.
  EXPECT_EQ(xOf(w, "HSAKR"), 204);
  // Two keys give the minimum height of 240, so the headings lie at 152 and the second row at 152
  // - 2 * 32 = 88.
  EXPECT_EQ(yOf(w, "HSAKR"), 88);
  // Serving both eyes, HSAKR leaves the right-eye list but stays in the entry order.
  EXPECT_EQ(lower(names(w.aRight)), lower({"PDR"}));
  EXPECT_EQ(lower(names(w.aEntryZUW)), lower({"PDR", "PDL", "HSAKR"}));
  // Focus changes need an active window, so the test stops here if the page cannot be activated.
  ASSERT_TRUE(test::showActive(w.oIndDlg.data()));
  test::focus(w.control("HSAKR"));
  w.setFieldText("HSAKR", "13.5");
  // Moving on to another field is part of the check: the value has to be in the hidden left field
  // once HSAKR has been left.
  test::focus(w.control("PDR"));
  EXPECT_EQ(w.fieldText("HSAKL"), "13.5");

  Window two(zuw("PARAMETER=PD;CVD\r\n"));
  EXPECT_FALSE(two.w->lCVDSingle);
  EXPECT_FALSE(two.w->control("HSAKL")->isHidden());
  EXPECT_EQ(xOf(*two, "HSAKR"), 172);
}

TEST(IndividualZuwLayout, FixedLayoutKeepsPlacesAndOnlyDisables) {
  Window win(zuw("SHIFTFIELDS=NO\r\nPARAMETER=PD;CVD;INSET;EDGEBLEND;ATORIC\r\nEDGEBLENDKEY=1;2\r\n"));
  Individual& w = *win;
  // This order is the fixed layout's own and does not follow PARAMETER: both right fields come
  // before the left ones. ATORIC is enabled but adds no entry, while LTDia is entered here, unlike
  // in the shifted layout.
  EXPECT_EQ(lower(names(w.aEntryZUW)), lower({"PDR", "HSAKR", "PDL", "HSAKL", "InsetR", "InsetL", "LTDia"}));
  EXPECT_EQ(lower(names(w.aRight)), lower({"PDR", "HSAKR", "InsetR"}));
  EXPECT_EQ(lower(names(w.aLeft)), lower({"PDL", "HSAKL", "InsetL"}));
  // None of these belongs to a listed key.
  for (const char* n : {"HeightR", "HeightL", "Panto", "FWD", "LTWidth", "lLTFrame"}) {
    EXPECT_FALSE(w.control(n)->isHidden()) << n;
    EXPECT_FALSE(w.control(n)->isEnabled()) << n;
  }
  EXPECT_TRUE(w.control("lAtoric")->isEnabled());
  EXPECT_TRUE(w.control("LTDia")->isEnabled());
  // Designed places, moved by the page's height and then down into view as
  // one block: the rows keep their spacing and no shown entry field is cut.
  EXPECT_EQ(yOf(w, "PDR") - yOf(w, "HeightR"), 830 - 805);
  QWidget* area = w.oIndDlg->oWin;
  for (const ui::XG_DesignSLE* sle : area->findChildren<ui::XG_DesignSLE*>())
    if (!sle->oStatic->isHidden()) {
      // These are Qt coordinates, which count from the top, unlike the heights from yOf().
      EXPECT_GE(sle->oStatic->y(), 0) << sle->objectName().toStdString();
      EXPECT_LE(sle->oStatic->y() + sle->oStatic->height(), area->height())
          << sle->objectName().toStdString();
    }

  // A level list without the EDGEBLEND row: the diameter comes back with the
  // chosen level while the list stays disabled.
  Window level(zuw("SHIFTFIELDS=NO\r\nPARAMETER=PD\r\nEDGEBLENDKEY=1;2\r\n"));
  EXPECT_TRUE(level.w->control("LTDia")->isEnabled());
  EXPECT_FALSE(level.w->control("CBLTLvl")->isEnabled());
}

TEST(IndividualZuwLayout, HeadingsHideWithoutEyeFieldsAndUnitsFollowTheSwitches) {
  Window win(zuw("PARAMETER=PANTOSCOPIC;OBJECTDIST;FWD\r\nOBJECTDISTMM=YES\r\nFWDMM=NO\r\n"));
  Individual& w = *win;
  // None of the three listed keys has separate right and left fields, so the eye headings would
  // stand over nothing.
  EXPECT_TRUE(w.control("cRechts")->isHidden());
  EXPECT_TRUE(w.control("cLinks")->isHidden());
  // Three keys fall under the minimum height, which puts the start line at 240 - 88 = 152 instead
  // of 128.
  EXPECT_EQ(yOf(w, "cDefault"), 152);
  // One switch is on and the other off, so the two unit captions must differ; a page that used one
  // switch for both would fail.
  EXPECT_EQ(captionOf(w, "ccm"), ui::langText(7022));
  EXPECT_EQ(captionOf(w, "ccm2"), ui::langText(7196));
}

}  // namespace
}  // namespace orv::windows::individual

namespace orv::windows::individual {
namespace {

// The pictures for the docs: a configured page with its defaults and
// required marks, and the fixed layout. Each still shows its rows.
TEST(IndividualZuwLayout, Pictures) {
  struct Case {
    std::string ini;
    const char* env;
  };
  // "PD=;;MAN" leaves the first two items empty to bring MAN into third place, where it makes the
  // parameter required.
  const Case cases[] = {
      {zuw("PARAMETER=PD;HEIGHT;CVD;PANTOSCOPIC;FACEFORMANGLE;OBJECTDIST;PROGRESSIONLENGTH;INITIAL\r\n"
           "PD=;;MAN\r\nHEIGHT=;;MAN\r\nOBJECTDISTDESC=Reading distance\r\nPROGLENLIST=14;16;18\r\n"
           "PROGLENTEXT=Short;Medium;Long\r\nDEF_CVD=13\r\nDEF_PANTOSCOPIC=8\r\nDEF_FACEFORMANGLE=5\r\n",
           "SHOWDEFAULT=YES\r\nSHOWREQUIRED=YES\r\n"),
       "ORV_INDIVIDUAL_ZUW_CONFIGURED_PNG"},
      {zuw("SHIFTFIELDS=NO\r\n"), "ORV_INDIVIDUAL_ZUW_FIXED_PNG"},
  };
  for (const Case& c : cases) {
    Window win(c.ini);
    Individual& w = *win;
    w.setFieldText("HSAKR", "13.0");
    w.setFieldText("Panto", "8.0");
    // isVisible() is true only once the window itself has been shown.
    w.oIndDlg->show();
    EXPECT_TRUE(w.control("PDR")->isVisible());
    // A picture is written only when the case's environment variable names a file; otherwise the
    // test just checks that the page shows its rows.
    if (const char* out = std::getenv(c.env)) {
      EXPECT_TRUE(w.oIndDlg->grab().save(out));
    }
  }
}

}  // namespace
}  // namespace orv::windows::individual
