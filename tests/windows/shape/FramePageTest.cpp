// The frame catalogue page against a fake order window: its settings, the
// supplier corner and the edition's design, the list columns, the two ways
// the list works and the actions wired to its controls.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/DefaultSettings.h"
#include "config/LanguageText.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/Geometry.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/UiHarness.h"
#include "windows/shape/Frame.h"
#include "windows/shape/ShapeFakes.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {
namespace {

// Checks what the frame page builds, places, hides and relabels under given settings, and which
// handler a control reaches, with no catalogue loaded. FrameEnv writes the settings files,
// publishes them through pub() and builds a RecordingFrame on a FakeHost; settings and host fields
// have to be set before make(). RecordingFrame notes its handlers' names in calls instead of
// running them. The sorting and search tests call the base versions, as in page.Frame::setSort(),
// on rows from loadRows(), so the real code runs while the handlers it calls in turn are still
// noted.
class FakeHost : public fakes::ShapeHost {
 public:
  std::shared_ptr<orv::shape::records::Form_Header> shapeRecord() override { return nullptr; }
  std::string windowType() const override { return type; }
  bool hasFramePage() const override { return true; }
  bool hasDrillPage() const override { return false; }
  bool takesSpectacles() const override { return spectacles; }
  bool takesGlazing() const override { return false; }
  void setFrameDataRead(bool read) override { frameDataRead = read; }

  std::string type = "ENTRY";
  bool spectacles = true;
  bool frameDataRead = false;
};

// The page with its actions noted instead of run.
class RecordingFrame : public Frame {
 public:
  using Frame::Frame;
  void fillBrowser(bool) override { calls.push_back("fillBrowser"); }
  void fillBrowserNew(const std::string& action, const std::string& mode) override {
    // The mode appears only when one was given: SORT alone is noted as fillBrowserNew(SORT), INIT
    // with C as fillBrowserNew(INIT,C).
    calls.push_back("fillBrowserNew(" + action + (mode.empty() ? "" : "," + mode) + ")");
  }
  void searchModel() override { calls.push_back("searchModel"); }
  void setSort(int column) override { calls.push_back("setSort(" + std::to_string(column) + ")"); }
  void setData() override { calls.push_back("setData"); }
  std::vector<std::string> calls;
};

// Gives the bar its five buttons, because the tests look up oB_Frame03 to oB_Frame05 by name.
const std::string kFrameBar =
    "[FRAMEBUTTON]\r\nBUTTON=5\r\nBUTTON01={49,50,51};Save;97006;620;\r\nBUTTON02={40,41,42};Filter;97011;"
    "568;\r\n"
    "BUTTON03={40,41,42};Frame;97012;516;\r\nBUTTON04={40,41,42};Shape;97013;464;\r\n"
    "BUTTON05={40,41,42};Remove;97014;412;\r\n";

struct FrameEnv {
  explicit FrameEnv(const std::string& lens = "", const std::string& frame = "",
                    const std::string& shell = "") {
    config::writeDefaultSettings(fixture.dir.path());
    // The extra shell text follows the bar's section, so it should open a section of its own
    // unless it is meant to extend [FRAMEBUTTON].
    fixture.writeShell("[COLOR]\r\nBACKGROUND=220;220;220\r\n" + kFrameBar + shell);
    fixture.dir.write("MEROVANT.INI", lens);
    fixture.dir.write("FRAME.INI", frame);
    fixture.dir.write("USER.INI", "[LANGUAGE]\r\nLANG_GUI=en\r\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oFrameIni = std::make_shared<config::TIniFile>("FRAME.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
  }
  // Drops the page while the host and the settings folder it uses still exist.
  ~FrameEnv() { page.reset(); }
  RecordingFrame& make() {
    page = std::make_unique<RecordingFrame>(nullptr, nullptr, ui::Pos{0, 0}, ui::Size{1034, 661}, false);
    // Set before create(), which asks the host about spectacles and the window type while it
    // builds the controls.
    page->oOrderDlg = &host;
    page->create();
    return *page;
  }
  // Looks a control up by name below the page and gives null when it is not there; name a class to
  // get more than a plain QWidget.
  template <class T = QWidget>
  T* at(const char* name) const {
    return ui::findControl<T>(page.get(), name);
  }
  bool shown(const char* name) const {
    QWidget* w = at(name);
    // Uses isHidden() and not isVisible(): a child of a page that was not shown yet is never
    // visible, but isHidden() still tells whether the page hid it. A control that was not built
    // counts as not shown.
    return w && !w->isHidden();
  }

  test::UiFixture fixture;
  FakeHost host;
  std::unique_ptr<RecordingFrame> page;
};

std::string edition(const std::string& code, const std::string& more = "") {
  // The extra lines land in [CONFIGURATION] unless they open another section: FRAMEFILTER=YES
  // belongs to it, while text starting with [FRAME] does not.
  return "[CONFIGURATION]\r\nTYPE=" + code + "\r\n" + more;
}
std::string bothEditions(const std::string& code) {
  return "[CONFIGURATION]\r\nTYPE=" + code + "\r\n[MEROVANT]\r\nTYPE=" + code + "\r\n";
}

// ---- settings --------------------------------------------------------------------

TEST(FramePage, RowsPerPageTakeTheWholeNumberAndNeverLessThanOne) {
  // The fraction is cut off before the check: 250.7 gives 250, but 0.5 becomes 0 and falls back to
  // 500. Zero, negative numbers and text give 500 too, not 1.
  const std::pair<const char*, int> cases[] = {{"500", 500}, {"250.7", 250}, {"1", 1},     {"0", 500},
                                               {"0.5", 500}, {"-3", 500},    {"abc", 500}, {"", 500}};
  for (const auto& [text, rows] : cases) EXPECT_EQ(rowsPerPage(text), rows) << text;
  FrameEnv env("[SELECTION]\r\nROWPAGE=0\r\n");
  EXPECT_EQ(env.make().nRowPage, 500);
}

TEST(FramePage, SqlCatalogueExactlyWhenDataAccessIsSqlInEitherSection) {
  struct Case {
    const char* lens;
    bool sql;
  };
  // One section with SQL is enough, even when the other says DBASE. Blanks around the word are
  // ignored, but lower case does not count.
  const Case cases[] = {
      {"[MEROVANT]\r\nDATAACCESS=SQL\r\n", true},
      {"[CONFIGURATION]\r\nDATAACCESS=SQL\r\n", true},
      {"[MEROVANT]\r\nDATAACCESS= SQL \r\n", true},
      {"[CONFIGURATION]\r\nDATAACCESS=SQL \r\n", true},
      {"[MEROVANT]\r\nDATAACCESS=DBASE\r\n[CONFIGURATION]\r\nDATAACCESS=SQL\r\n", true},
      {"[MEROVANT]\r\nDATAACCESS=sql\r\n", false},
      {"[MEROVANT]\r\nDATAACCESS=DBASE\r\n", false},
      {"", false},
  };
  for (const Case& c : cases) {
    FrameEnv env(c.lens);
    EXPECT_EQ(config::storageFor(config::StoragePurpose::Frames) == config::StorageMode::Sql, c.sql)
        << c.lens;
    RecordingFrame& page = env.make();
    EXPECT_EQ(page.lSql, c.sql) << c.lens;
    // oSelect is null with the dBase catalogue, so code has to look at lSql before it uses it.
    EXPECT_EQ(page.oSelect != nullptr, c.sql) << c.lens;
  }
}

TEST(FramePage, SupplierNamesOfTheDbfCatalogueBySectionOfTheEdition) {
  const std::string frames =
      "[COLLECTION]\r\nITEM01=C1;Collection one\r\n[FSUPPLIER]\r\nITEM01=S1;Supplier "
      "one\r\nITEM02=S2;Two\r\n";
  struct Case {
    const char* code;
    std::vector<std::pair<std::string, std::string>> names;
  };
  // WAQ and JQX take their names from [COLLECTION], KWE from [FSUPPLIER], in the order of the
  // items.
  const Case cases[] = {{"WAQ", {{"C1", "Collection one"}}},
                        {"JQX", {{"C1", "Collection one"}}},
                        {"KWE", {{"S1", "Supplier one"}, {"S2", "Two"}}}};
  for (const Case& c : cases) {
    FrameEnv env(edition(c.code), frames);
    EXPECT_EQ(env.make().aSuppName, c.names) << c.code;
  }
  // With neither section in FRAME.INI the list is simply empty.
  FrameEnv none(edition("KWE"));
  EXPECT_TRUE(none.make().aSuppName.empty());
}

TEST(FramePage, PictureAndPanelByExactEditionMembership) {
  struct Case {
    const char* code;
    const char* lensMore;
    bool picture;
    bool panel;
  };
  // The whole code is compared: QX, a part of JQX, gets nothing, and neither does JQX#KWE, though
  // it contains two listed codes. Picture and panel are separate: WUB has just the panel, and ZEQ
  // gets just the picture, through its setting.
  const Case cases[] = {
      {"JQX", "", true, true},       {"KWE", "", true, true},
      {"WUB", "", false, true},      {"QX", "", false, false},
      {"", "", false, false},        {"ZEQ", "[FRAME]\r\nSHOWPICTURE=YES\r\n", true, false},
      {"JQX#KWE", "", false, false},
  };
  for (const Case& c : cases) {
    FrameEnv env(edition(c.code) + c.lensMore);
    RecordingFrame& page = env.make();
    EXPECT_EQ(page.lShowPicture, c.picture) << c.code;
    EXPECT_EQ(page.lComplet != nullptr, c.panel) << c.code;
  }
}

// ---- supplier corner ---------------------------------------------------------------

TEST(FramePage, SupplierCornerByEdition) {
  struct Case {
    const char* code;
    const char* graphicType;
    int rule;
    Backdrop backdrop;
    double x, y;
    int w, h;
  };
  // The position counts from the backdrop where there is one, otherwise from the page. A backdrop
  // is 120 high, so KWE's picture of 60 is centred at (120 - 60) / 2 = 30 and one of 65 at 27.5,
  // which is why x and y are doubles; JQX keeps 27.5 at a height of 60. WUB moves with the graphic
  // type within one rule, and kwe in lower case falls to rule 12.
  const Case cases[] = {
      {"KWE", "", 1, Backdrop::Plain, 18, 30, 130, 60},    {"QOD", "", 2, Backdrop::Plain, 18, 30, 130, 60},
      {"XUH", "", 3, Backdrop::Plain, 18, 39, 130, 42},    {"YUF", "", 4, Backdrop::Bitmap, 25, 27.5, 91, 65},
      {"WUB", "ZUJ", 5, Backdrop::Bitmap, 10, 30, 94, 60}, {"WUB", "", 5, Backdrop::Bitmap, 20, 27.5, 82, 65},
      {"WU", "", 5, Backdrop::Bitmap, 20, 27.5, 82, 65},   {"ZEQ", "", 6, Backdrop::Bitmap, 5, 30, 120, 60},
      {"K+W", "", 6, Backdrop::Bitmap, 5, 30, 120, 60},    {"JQX", "", 7, Backdrop::Bitmap, 5, 27.5, 120, 60},
      {"XAJ", "", 8, Backdrop::Bitmap, 35, 27.5, 52, 65},  {"AKIWB", "", 9, Backdrop::Bitmap, 25, 30, 83, 60},
      {"OFW", "", 10, Backdrop::None, 25, 550, 120, 60},   {"KEJ", "", 11, Backdrop::None, 25, 550, 130, 60},
      {"", "", 12, Backdrop::None, 5, 590, 130, 60},       {"ABC", "", 12, Backdrop::None, 5, 590, 130, 60},
      {"kwe", "", 12, Backdrop::None, 5, 590, 130, 60},
  };
  for (const Case& c : cases) {
    // 661 is the page height that make() uses as well, so these numbers agree with the built page.
    const SupplierCorner got = supplierCorner(c.code, c.graphicType, 661);
    EXPECT_EQ(got.rule, c.rule) << c.code;
    EXPECT_EQ(got.backdrop, c.backdrop) << c.code;
    EXPECT_DOUBLE_EQ(got.x, c.x) << c.code;
    EXPECT_DOUBLE_EQ(got.y, c.y) << c.code;
    EXPECT_EQ(got.w, c.w) << c.code;
    EXPECT_EQ(got.h, c.h) << c.code;
  }
}

TEST(FramePage, SupplierPictureStandsOnItsParent) {
  struct Case {
    const char* code;
    bool backdrop;
    ui::Pos pos;
    ui::Size size;
  };
  // The built control sits on whole pixels: JQX's 27.5 from supplierCorner() becomes 27.
  const Case cases[] = {{"KWE", true, {18, 30}, {130, 60}},
                        {"JQX", true, {5, 27}, {120, 60}},
                        {"OFW", false, {25, 550}, {120, 60}},
                        {"", false, {5, 590}, {130, 60}}};
  for (const Case& c : cases) {
    FrameEnv env(bothEditions(c.code));
    RecordingFrame& page = env.make();
    EXPECT_TRUE(page.Logo->isHidden()) << c.code;
    ASSERT_TRUE(page.SupplierIcon) << c.code;
    EXPECT_EQ(page.SuppBack != nullptr, c.backdrop) << c.code;
    // The cast gives both branches one pointer type; without it the conditional would not compile.
    QWidget* parent = c.backdrop ? static_cast<QWidget*>(page.SuppBack) : &page;
    EXPECT_EQ(page.SupplierIcon->parentWidget(), parent) << c.code;
    EXPECT_EQ(ui::currentPos(page.SupplierIcon), c.pos) << c.code;
    EXPECT_EQ(ui::currentSize(page.SupplierIcon), c.size) << c.code;
    if (page.SuppBack) {
      // 541 + 120 = 661: the backdrop ends at the lower edge of the page.
      EXPECT_EQ(ui::currentPos(page.SuppBack), (ui::Pos{1, 541})) << c.code;
      EXPECT_EQ(ui::currentSize(page.SuppBack), (ui::Size{166, 120})) << c.code;
    }
  }
}

// ---- edition design ------------------------------------------------------------------

TEST(FramePage, SpecialDesignByEdition) {
  struct Case {
    const char* code;
    bool complet, completShown, replace;
    ui::Pos formPos;
    ui::Size formSize;
    long supplierText;
    ui::Size browser;
    bool referral;  // the usage column relabelled
  };
  // The list loses 156 of its 540 in height where the picture shows, which leaves 384. WUB has the
  // panel but not the picture, so it keeps the full height.
  const Case cases[] = {
      {"WUB", true, false, false, {587, 150}, {320, 256}, 7010, {444, 540}, true},
      // Both always show the picture, which takes the lower part of the list.
      {"KWE", true, true, false, {587, 0}, {320, 256}, 11325, {444, 384}, true},
      {"JQX", true, true, true, {587, 0}, {320, 156}, 11325, {444, 384}, true},
      {"WAQ", false, false, false, {636, 192}, {220, 208}, 11325, {464, 540}, false},
      {"ZEQ", false, false, false, {636, 192}, {220, 208}, 7068, {464, 540}, false},
  };
  for (const Case& c : cases) {
    // The frame filter has to be on here. Without it the usage boxes are hidden in other designs
    // too, and lMale would not tell the designs apart.
    FrameEnv env(edition(c.code, "FRAMEFILTER=YES\r\n"));
    RecordingFrame& page = env.make();
    EXPECT_EQ(page.lComplet != nullptr, c.complet) << c.code;
    EXPECT_EQ(env.shown("lComplet"), c.completShown) << c.code;
    EXPECT_EQ(page.lReplace != nullptr, c.replace) << c.code;
    if (page.lComplet) {
      EXPECT_TRUE(page.lComplet->getData()) << c.code;
    }
    EXPECT_EQ(ui::currentPos(page.Form), c.formPos) << c.code;
    EXPECT_EQ(ui::currentSize(page.Form), c.formSize) << c.code;
    EXPECT_EQ(ui::caption(page.cHersteller), config::text(c.supplierText)) << c.code;
    EXPECT_EQ(ui::currentSize(page.Browser), c.browser) << c.code;
    EXPECT_EQ(ui::caption(page.lRefraction) == "Komplettbrille", c.referral) << c.code;
    EXPECT_EQ(env.shown("lMale"), !c.referral) << c.code;
    // The shape drawing takes the size the design gave Form.
    EXPECT_DOUBLE_EQ(page.oGraphic->aSize.x, c.formSize.w - 2) << c.code;
    // The code is wrapped in a std::string because comparing two char pointers would compare
    // addresses. JQX, whose form is just 156 high, draws at 0.7.
    EXPECT_DOUBLE_EQ(page.oGraphic->nScale, std::string(c.code) == "JQX" ? 0.7 : 1.0) << c.code;
  }
}

TEST(FramePage, WubShapeCaptionFollowsTheSpectacleSetting) {
  for (bool spectacles : {true, false}) {
    FrameEnv env(edition("WUB"));
    // Set before make(), since the caption is decided while the page is created.
    env.host.spectacles = spectacles;
    RecordingFrame& page = env.make();
    EXPECT_EQ(env.shown("cForm"), spectacles);
    if (spectacles) {
      EXPECT_EQ(ui::caption(page.cForm), "Calibro-Ponte");
    }
  }
}

TEST(FramePage, CompleteAndReplacementAreExclusiveAndRefillTheList) {
  FrameEnv env(edition("JQX"));
  RecordingFrame& page = env.make();
  // The page is shown first so that the clicks below reach its boxes.
  page.show();
  ASSERT_TRUE(page.lComplet && page.lReplace);
  EXPECT_FALSE(page.replacementChosen());
  // Forgets what was noted so far, so that the comparison below sees the click alone.
  page.calls.clear();
  test::click(page.lReplace);
  test::processEvents();
  EXPECT_TRUE(page.lReplace->getData());
  EXPECT_FALSE(page.lComplet->getData());
  EXPECT_TRUE(page.replacementChosen());
  // The click changes two boxes, one ticked and one unticked, yet the list is refilled once.
  EXPECT_EQ(page.calls, std::vector<std::string>{"fillBrowser"});
  test::click(page.lComplet);
  test::processEvents();
  EXPECT_FALSE(page.replacementChosen());
  EXPECT_TRUE(page.lComplet->getData());
}

TEST(FramePage, NoReplacementBoxOutsideJqx) {
  FrameEnv env(edition("KWE"));
  RecordingFrame& page = env.make();
  // replacementChosen() has to cope with a null lReplace and answers false, because outside JQX
  // the box is not built.
  EXPECT_FALSE(page.replacementChosen());
  EXPECT_EQ(env.at("lReplace"), nullptr);
}

// ---- list columns --------------------------------------------------------------------

TEST(FramePage, ColumnsByEdition) {
  struct Case {
    const char* code;
    bool showColour, newTexts;
    std::vector<int> widths;
    std::vector<long> headings;  // text numbers; 0: a fixed text
    const char* third;
  };
  // A closed column has width 0 and the others take up its room: for the empty code, 76 + 91 + 50
  // + 40 + 95 + 95 and 96 + 91 + 80 + 60 + 120 both come to 447. The new texts change headings but
  // not widths.
  const Case cases[] = {
      {"JQX",
       true,
       false,
       {122, 84, 49, 53, 118, 0},
       {11325, 7183, 0, 7114, 13, 0},
       "Gr\x94\xe1"
       "e"},
      {"WUB", true, false, {113, 161, 40, 40, 70, 0}, {7010, 7183, 0, 39, 7114, 0}, "Calibro"},
      {"WAQ",
       true,
       false,
       {100, 124, 50, 53, 100, 0},
       {11325, 7183, 0, 7114, 13, 0},
       "Gr\x94\xe1"
       "e"},
      {"XAJ", true, false, {76, 186, 50, 40, 95, 0}, {7068, 7183, 10182, 134, 7114, 0}, nullptr},
      {"", true, false, {76, 91, 50, 40, 95, 95}, {7068, 7183, 10182, 134, 7114, 12079}, nullptr},
      {"", false, false, {96, 91, 80, 60, 120, 0}, {7068, 7183, 10182, 134, 7114, 0}, nullptr},
      {"", true, true, {76, 91, 50, 40, 95, 95}, {7068, 7183, 10182, 39, 42, 7267}, nullptr},
      // The closed sixth column keeps its empty heading.
      {"", false, true, {96, 91, 80, 60, 120, 0}, {7068, 7183, 10182, 39, 42, 0}, nullptr},
  };
  // No page is made here: frameColumns() is a free function and needs just the language that
  // FrameEnv sets up for the headings.
  FrameEnv env;
  for (const Case& c : cases) {
    const auto columns = frameColumns(c.code, c.showColour, c.newTexts);
    // Stops the test on a wrong count, because the loop below indexes six columns.
    ASSERT_EQ(columns.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(columns[i].width, c.widths[i]) << c.code << " column " << i + 1;
      if (c.headings[i]) {
        EXPECT_EQ(columns[i].heading, config::text(c.headings[i])) << c.code << " " << i + 1;
      }
    }
    if (c.third) {
      EXPECT_EQ(columns[2].heading, c.third) << c.code;
    }
  }
  EXPECT_EQ(frameColumns("", false, true)[5].heading, "");
  EXPECT_EQ(frameColumns("JQX", true, false)[2].align, "C");
  EXPECT_EQ(frameColumns("XAJ", true, false)[3].align, "R");
}

// The widths the built list shows: a closed column is nought wide, not the
// view's own width.
TEST(FramePage, TheBuiltListShowsTheColumnsWidths) {
  const struct {
    const char* name;
    std::string lens, frame;
    std::vector<int> widths;
  } cases[] = {
      {"colours shown", "", "", {76, 91, 50, 40, 95, 95}},
      {"SHOWCOLOR=NO", "", "[BROWSER]\r\nSHOWCOLOR=NO\r\n", {96, 91, 80, 60, 120, 0}},
      {"an edition's own columns", edition("XAJ"), "", {76, 186, 50, 40, 95, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameEnv env(c.lens, c.frame);
    RecordingFrame& page = env.make();
    ASSERT_TRUE(page.oBrow);
    std::vector<int> shown;
    // Asks the control for its widths and not frameColumns(), so a width lost on the way into the
    // list would show.
    for (int i = 0; i < page.oBrow->colCount(); ++i) shown.push_back(page.oBrow->columnWidth(i));
    EXPECT_EQ(shown, c.widths);
  }
}

TEST(FramePage, ListColumnsAndRowsAfterCreate) {
  FrameEnv env(edition("XAJ"));
  RecordingFrame& page = env.make();
  ASSERT_TRUE(page.oBrow);
  EXPECT_EQ(page.oBrow->colCount(), 6);
  // A page without data holds one blank row of six cells, while the parallel lists are empty. A
  // row number may therefore not be used on them before a load.
  ASSERT_EQ(page.aFrameB.size(), 1u);
  EXPECT_EQ(page.aFrameB[0].size(), 6u);
  EXPECT_TRUE(page.aKeyB.empty() && page.aSuppB.empty() && page.aRecNoB.empty() && page.aMatB.empty());
  // The entries count from zero, so index 4 belongs to column 5. sortClause() later puts the
  // direction where #TYPE# stands.
  EXPECT_EQ(page.aSortArr[4], "11 #TYPE#, 10 #TYPE#, 7");
}

// ---- filter lists and modes --------------------------------------------------------------

TEST(FramePage, MaterialAndCategoryLists) {
  FrameEnv env(edition("ZEQ"), "[MATERIAL]\r\nCONTROL01=1\r\nCONTROL02=2\r\n");
  RecordingFrame& page = env.make();
  // Two CONTROL items give three entries, since the first, with an empty key, is the one that
  // filters nothing.
  ASSERT_EQ(page.aMaterial.size(), 3u);
  EXPECT_EQ((*page.aMaterial[0].array())[0].text(), "");
  EXPECT_EQ((*page.aMaterial[0].array())[1].text(), "<" + config::text(7281) + ">");
  EXPECT_EQ((*page.aMaterial[2].array())[0].text(), "2");
  EXPECT_EQ(page.CBCategorie->aKey.size(), 1u);
  EXPECT_FALSE(env.shown("CBCategorie"));
}

TEST(FramePage, KvbWithTheDbfCatalogueOffersOnlyAll) {
  FrameEnv env(edition("KVB"));
  RecordingFrame& page = env.make();
  // One entry even for KVB, and it has the key ALL, which frameCategory() below hands on.
  ASSERT_EQ(page.CBCategorie->aKey.size(), 1u);
  EXPECT_EQ(page.CBCategorie->aKey[0].text(), "ALL");
  EXPECT_EQ(page.CBCategorie->aItem[0], "<All>");
  // Box and label both move 232 to the left, so they keep their distance of 84: 252 and 168.
  EXPECT_EQ(ui::currentPos(page.CBCategorie).x, 484 - 232);
  EXPECT_EQ(ui::currentPos(page.cCategorie).x, 400 - 232);
  EXPECT_EQ(page.frameCategory(), "ALL");
}

TEST(FramePage, ClassicModeHidesThePagingControls) {
  // Paging needs the SQL catalogue; with the dBase one the list is classic.
  FrameEnv env("[SQL]\r\nPAGING=YES\r\n");
  RecordingFrame& page = env.make();
  EXPECT_FALSE(page.lPaging);
  for (const char* name : {"PBFirst", "PBPrev", "PBNext", "PBLast", "PBAll", "PBClear", "PBSearch", "lCell",
                           "lTitan", "lOptyl", "lRimless", "lMetal", "lDrilled", "lGrooved", "lDrillGroove"})
    EXPECT_FALSE(env.shown(name)) << name;
  EXPECT_TRUE(env.shown("CBMaterial"));
  // In the classic mode create() loads nothing; neither the read flag nor a noted call may appear
  // before the page is asked for its data.
  EXPECT_FALSE(env.host.frameDataRead);
  EXPECT_TRUE(page.calls.empty());
}

TEST(FramePage, ShapeOnlyInstallationHidesTheFrameDetailsAndButtons) {
  FrameEnv env;
  env.host.spectacles = false;
  env.make();
  // The bar's buttons are looked up by their public names and not through at(), which searches by
  // way of the page.
  EXPECT_TRUE(ui::publicControl<ui::XG_DesignButton>("oB_Frame03")->isHidden());
  EXPECT_TRUE(ui::publicControl<ui::XG_DesignButton>("oB_Frame05")->isHidden());
  // The shape button stays, as it is the one of these three that makes sense without a frame.
  EXPECT_FALSE(ui::publicControl<ui::XG_DesignButton>("oB_Frame04")->isHidden());
  for (const char* name : {"cFassung", "Model", "Material", "Colour", "cModell2", "cMaterial2"})
    EXPECT_FALSE(env.shown(name)) << name;
}

// ---- actions ------------------------------------------------------------------------------

TEST(FramePage, ClassicActionsReachTheirHandlers) {
  // ZEQ with the frame filter on, because otherwise the usage boxes clicked below would be hidden.
  FrameEnv env(edition("ZEQ", "FRAMEFILTER=YES\r\n"));
  RecordingFrame& page = env.make();
  page.show();
  test::processEvents();
  struct Case {
    const char* control;
    std::function<void()> act;
    const char* handler;
  };
  // The heading signal counts columns from zero and setSort() from one, so section 2 has to arrive
  // as setSort(3).
  const Case cases[] = {
      {"CBMaterial", [&] { ui::send(page.CBMaterial, ui::ev::ItemSelected); }, "fillBrowser"},
      {"CBSupplier", [&] { ui::send(page.CBSupplier, ui::ev::ItemSelected); }, "fillBrowser"},
      {"lSport", [&] { test::click(page.lSport); }, "fillBrowser"},
      {"lChild", [&] { test::click(page.lChild); }, "fillBrowser"},
      {"ModelNumber", [&] { ui::send(page.ModelNumber, ui::ev::Keyboard, 65); }, "searchModel"},
      {"oBrow", [&] { ui::send(page.oBrow, ui::ev::ItemMarked, 1); }, "setData"},
      {"heading 3", [&] { emit page.oBrow->horizontalHeader()->sectionClicked(2); }, "setSort(3)"},
  };
  for (const Case& c : cases) {
    page.calls.clear();
    c.act();
    test::processEvents();
    // Compares the whole list, so a second handler, or the same one run twice, fails as well.
    EXPECT_EQ(page.calls, std::vector<std::string>{c.handler}) << c.control;
  }
}

TEST(FramePage, UsageBoxesHiddenWithoutTheFrameFilter) {
  FrameEnv env(edition("JQX"));
  env.make();
  for (const char* name :
       {"lRefraction", "lSport", "lSun", "lOffice", "lReader", "lMale", "lFemale", "lChild"})
    EXPECT_FALSE(env.shown(name)) << name;
}

TEST(FramePage, TakeFrameButtonOnlyForRetrace) {
  for (const char* type : {"ENTRY", "RETRACE"}) {
    FrameEnv env;
    env.host.type = type;
    env.make();
    auto* take = ui::publicControl<ui::XG_DesignButton>("oB_Frame03");
    ASSERT_TRUE(take);
    // The button is built for both window types and merely disabled outside RETRACE, so it can be
    // looked up either way.
    EXPECT_EQ(take->lDisable, std::string(type) != "RETRACE") << type;
  }
}

TEST(FramePage, TheLensPageReachesThePageByName) {
  FrameEnv env;
  RecordingFrame& page = env.make();
  // invokeMethod() returns false for a method the meta-object does not know, so fillBrowser has to
  // stay invokable by this name and without arguments. A plain C++ rename would compile and break
  // callers at run time.
  EXPECT_TRUE(QMetaObject::invokeMethod(&page, "fillBrowser"));
  EXPECT_EQ(page.calls, std::vector<std::string>{"fillBrowser"});
  EXPECT_FALSE(page.property("lFilter").toBool());
  // setProperty() returns true only for a declared property. For another name it would add a
  // dynamic one and return false, and lFrame would stay unchanged.
  EXPECT_TRUE(page.setProperty("lFrame", true));
  EXPECT_TRUE(page.lFrame);
  page.calls.clear();
  page.changeFilter();
  EXPECT_TRUE(page.property("lFilter").toBool());
  page.changeFilter(true);
  // One refill for two calls: the call without an argument flipped the filter on, and
  // changeFilter(true) found it on already and did nothing.
  EXPECT_EQ(page.calls, std::vector<std::string>{"fillBrowser"});
  page.changeFilter(false);
  EXPECT_FALSE(page.lFilter);
}

TEST(FramePage, PageMakerBuildsTheFramePage) {
  FrameEnv env;
  // Declared after env, so the tab and the page made as its child go before the settings do.
  QWidget tab;
  ui::place(&tab, {0, 0}, {1034, 661});
  PageOperations* made = pageMaker()("FRAME", &tab, {0, 0}, {1034, 661});
  EXPECT_NE(dynamic_cast<Frame*>(made), nullptr);
  EXPECT_EQ(made->widget()->parentWidget(), &tab);
}

// ---- sorting ---------------------------------------------------------------------------

TEST(FramePage, PagedSortClauses) {
  struct Case {
    const char* entry;
    const char* direction;
    const char* clause;
  };
  // The direction replaces the #TYPE# marks and is also added at the end, so 11 #TYPE#, 10 #TYPE#,
  // 7 with D becomes 11 desc, 10 desc, 7 desc. The entry 7 followed by a blank keeps that blank,
  // hence two before asc. X shows that a direction other than D sorts ascending.
  const Case cases[] = {{"11 #TYPE#, 10 #TYPE#, 7", "D", " order by 11 desc, 10 desc, 7 desc"},
                        {"7 ", "A", " order by 7  asc"},
                        {"2 #TYPE#, 7", "X", " order by 2 asc, 7 asc"}};
  for (const Case& c : cases) EXPECT_EQ(sortClause(c.entry, c.direction), c.clause) << c.entry;
}

// Rows {supplier, model, size, bridge, material, colour} with parallel lists
// that name their frame, as a load leaves them (column 1 ascending).
void loadRows(RecordingFrame& page, const std::vector<std::vector<std::string>>& rows) {
  // The five lists are emptied together, because one row number has to mean the same frame in each
  // of them.
  page.aFrameB.clear();
  page.aMatB.clear();
  page.aSuppB.clear();
  page.aRecNoB.clear();
  page.aKeyB.clear();
  for (const auto& r : rows) {
    page.aFrameB.push_back(ui::browse::Row(r.begin(), r.end()));
    page.aMatB.push_back("mat " + r[1]);
    page.aSuppB.push_back("supp " + r[1]);
    // The size is read before the push, so the rows are numbered from 1 in load order. After a
    // sort these numbers tell where a row came from.
    page.aRecNoB.push_back(static_cast<double>(page.aRecNoB.size() + 1));
    page.aKeyB.push_back(platform::Value::newArray({r[0], r[1]}));
  }
  // The list draws from its own aData, so the rows go there too, and the model is reset to make
  // the view take them up.
  page.oBrow->aData = page.aFrameB;
  page.oBrow->model()->reset();
  // The state after a load, column 1 ascending, decides what the next click does: on column 1 it
  // turns to descending, on another column it starts ascending.
  page.nSort = 1;
  page.cSort = "A";
}

std::vector<std::string> models(const RecordingFrame& page) {
  std::vector<std::string> out;
  for (const auto& row : page.aFrameB) out.push_back(row[1].text());
  return out;
}

TEST(FramePage, InMemorySortMovesEveryParallelListAndKeepsTheMarkedFrame) {
  FrameEnv env;
  RecordingFrame& page = env.make();
  loadRows(page, {{"B", "m2", "50", "18", "x", "red"},
                  {"A", "m3", "52", "16", "x", "red"},
                  {"C", "m1", "48", "20", "x", "blue"}});
  page.oBrow->setCursor(1, 1);  // frame m2
  ui::setCaption(page.ModelNumber, "m");
  page.calls.clear();
  page.Frame::setSort(1);  // the first click after a load: descending
  EXPECT_EQ(page.cSort, "D");
  // Suppliers B, A, C descending are C, B, A, and their models are m1, m2, m3.
  EXPECT_EQ(models(page), (std::vector<std::string>{"m1", "m2", "m3"}));
  for (size_t i = 0; i < page.aFrameB.size(); ++i) {
    const std::string model = page.aFrameB[i][1].text();
    EXPECT_EQ(page.aMatB[i], "mat " + model);
    EXPECT_EQ(page.aSuppB[i], "supp " + model);
    EXPECT_EQ((*page.aKeyB[i].array())[1].text(), model);
  }
  // Row 3 came first, then rows 1 and 2. This shows that the record numbers moved with their
  // frames.
  EXPECT_EQ(page.aRecNoB, (std::vector<double>{3, 1, 2}));
  // The mark follows the frame and not the row: m2 was marked in row 1 and now stands in row 2.
  EXPECT_EQ(page.oBrow->nPointer, 2);
  EXPECT_EQ(page.oBrow->aData[1][1].text(), "m2");
  EXPECT_EQ(page.calls, std::vector<std::string>{"setData"});
  // Sorting clears the search text, since the mark it led to is no longer tied to the old order.
  EXPECT_EQ(ui::caption(page.ModelNumber), "");

  page.Frame::setSort(2);
  // A change of column starts ascending again, although the last direction was D.
  EXPECT_EQ(page.cSort, "A");
  EXPECT_EQ(models(page), (std::vector<std::string>{"m1", "m2", "m3"}));
  page.Frame::setSort(2);
  EXPECT_EQ(models(page), (std::vector<std::string>{"m3", "m2", "m1"}));
  page.Frame::setSort(4);  // bridge, after the model: ascending
  // The bridges are 16 for m3, 18 for m2 and 20 for m1, which happens to be the order already
  // shown.
  EXPECT_EQ(models(page), (std::vector<std::string>{"m3", "m2", "m1"}));
  // Equal colours fall back on the supplier, in the colour's direction.
  page.Frame::setSort(6);
  // Blue comes before red, so m1 leads. The two red frames go by supplier, A with m3 before B with
  // m2.
  EXPECT_EQ(models(page), (std::vector<std::string>{"m1", "m3", "m2"}));
  page.Frame::setSort(6);
  // Descending turns the fallback as well: red first, now B with m2 before A with m3, then blue.
  EXPECT_EQ(models(page), (std::vector<std::string>{"m2", "m3", "m1"}));
}

TEST(FramePage, ModelSearchMarksTheFirstRowContainingTheText) {
  FrameEnv env;
  RecordingFrame& page = env.make();
  loadRows(page, {{"A", "ab100"}, {"B", " Xb200 "}, {"C", "xb210"}});
  struct Case {
    const char* typed;
    int row;  // 0: not found, the mark stays
  };
  // Blanks at the ends and the case are ignored, so the typed text with a leading blank finds
  // Xb200 in row 2, ahead of xb210. B21 matches inside a model, not just at its start.
  const Case cases[] = {{" xb2", 2}, {"B21", 3}, {"AB1", 1}, {"zz", 0}};
  for (const Case& c : cases) {
    page.oBrow->setCursor(1, 1);
    page.calls.clear();
    ui::setCaption(page.ModelNumber, c.typed);
    page.Frame::searchModel();
    EXPECT_EQ(page.oBrow->nPointer, c.row ? c.row : 1) << c.typed;
    // AB1 is found in row 1, where the mark stood anyway, so the noted call is what tells a hit
    // from a miss.
    EXPECT_EQ(page.calls.size(), c.row ? 1u : 0u) << c.typed;
  }
}

TEST(FramePage, OneRowIsNotSorted) {
  FrameEnv env;
  RecordingFrame& page = env.make();
  loadRows(page, {{"A", "m1", "50", "18", "x", "red"}});
  page.calls.clear();
  page.Frame::setSort(1);
  // With a single row setSort() leaves before it touches column or direction, so the next load
  // does not start from a flipped state.
  EXPECT_EQ(page.nSort, 1);
  EXPECT_EQ(page.cSort, "A");
  EXPECT_TRUE(page.calls.empty());
}

TEST(FramePage, PagedSortReadsTheFirstPageAgain) {
  FrameEnv env;
  RecordingFrame& page = env.make();
  loadRows(page, {{"A", "m1"}, {"B", "m2"}});
  // Switched on by hand: no SQL catalogue is needed, because fillBrowserNew() is noted and not
  // run.
  page.lPaging = true;
  page.calls.clear();
  page.Frame::setSort(5);
  EXPECT_EQ(page.cStmtSort, " order by 11 asc, 10 asc, 7 asc");
  page.Frame::setSort(5);
  // The second click on the same column turns the direction in the three parts of the clause
  // alike.
  EXPECT_EQ(page.cStmtSort, " order by 11 desc, 10 desc, 7 desc");
  EXPECT_EQ(page.calls, (std::vector<std::string>{"fillBrowserNew(SORT)", "fillBrowserNew(SORT)"}));
  // The rows in memory keep their order; with paging the server sorts, since a page holds just a
  // part of the catalogue.
  EXPECT_EQ(models(page), (std::vector<std::string>{"m1", "m2"}));
}

// ORV_FRAME_PAGE_PNG=OUT.png and ORV_FRAME_PAGE_JQX_PNG=OUT.png under Xvfb
// with QT_QPA_PLATFORM=xcb: the page in the plain and in the JQX design,
// with the shipped colours and bar.
TEST(FramePage, Pictures) {
  const std::pair<const char*, const char*> designs[] = {{"", "ORV_FRAME_PAGE_PNG"},
                                                         {"JQX", "ORV_FRAME_PAGE_JQX_PNG"}};
  for (const auto& [code, variable] : designs) {
    FrameEnv env(bothEditions(code));
    // FrameEnv has put its short SHELL.INI there. It is removed so that the defaults write the
    // shipped one, which is then read back and handed to writeShell().
    std::filesystem::remove(env.fixture.dir.path() / "SHELL.INI");
    config::writeDefaultSettings(env.fixture.dir.path());
    env.fixture.writeShell(env.fixture.dir.read("SHELL.INI"));
    RecordingFrame& page = env.make();
    page.show();
    ASSERT_TRUE(::orv::test::showActive(&page));
    ::orv::test::processEvents();
    EXPECT_TRUE(env.shown("oBrow")) << code;
    // Without the variable nothing is saved, and the test still checks that the page can be shown
    // with its list.
    if (const char* out = std::getenv(variable)) {
      EXPECT_TRUE(page.grab().save(QString::fromLocal8Bit(out)));
    }
  }
}

}  // namespace
}  // namespace orv::windows::shape
