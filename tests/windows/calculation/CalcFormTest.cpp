// The thickness-over-shape page on the real calculation window: layout,
// construction by the bar's settings, loading, the three views, the result
// display, the readout under the pointer and the sections.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <cmath>
#include <filesystem>

#include "catalogue/LensProduct.h"
#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VCA_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/UiFixture.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/RecordingSpace.h"
#include "uisupport/UiHarness.h"
#include "windows/calculation/CalcAnswer.h"
#include "windows/calculation/CalcForm.h"
#include "windows/calculation/CalcFormGeo.h"
#include "windows/calculation/CalcPages.h"
#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {
namespace {

using order::Order_Header;
using platform::Array;
using platform::ArrayPtr;
using platform::Value;
using ui::drawing::SegmentSlots;

// Green marks the order's lens and red the comparison lens; the tests below expect these same
// numbers in palettes and recorded drawings. The text ends in a line break so that another section
// can follow it.
constexpr const char* kColours =
    "[COLOR]\nBACKGROUND=200;200;200\nSHAPE_ORIGINAL=0;128;0\nSHAPE_COMPARE=200;0;0\nSHAPE=0;0;128\n";
// The numbers matter, not the captions: 01 to 03 choose the shape, horizontal and vertical views,
// 06 and 07 switch between the figures and the geometry panel. The panel is built only when both
// 06 and 07 are there.
constexpr const char* kAllButtons =
    "[CALCFORMBUTTON]\nBUTTON=7\nBUTTON01={40,41,42};Shape;15;620;\nBUTTON02={40,41,42};Hori;1;568;\n"
    "BUTTON03={40,41,42};Vert;1;516;\nBUTTON04={22,23,24};Print;1;464;\nBUTTON05={52,53,54};Close;1;30;\n"
    "BUTTON06={40,41,42};Thk;1;360;\nBUTTON07={40,41,42};Geo;1;308;\n";

// Element a holds the pair of angle a and its radius, one per degree, so a test can change a
// single direction by index, as [180] for the left end of the horizontal cut.
ArrayPtr roundShape(double radius) {
  auto shape = std::make_shared<Array>();
  for (int a = 0; a < 360; ++a) shape->push_back(Value::newArray({Value(double(a)), Value(radius)}));
  return shape;
}

// Right before left, the order in which the record keeps its two eyes.
Value pair(Value r, Value l) { return Value::newArray({std::move(r), std::move(l)}); }

// A successful record with the figures of both eyes.
ArrayPtr record(double ct) {
  // The rec constants count from 1 and the array from 0, hence the - 1 throughout. The left centre
  // thickness is 0.1 more than the right, so swapped eyes show. Elements not set here, such as the
  // crib and the lenticular contour, stay nil.
  auto r = std::make_shared<Array>(rec::Size);
  (*r)[rec::Status - 1] = Value(0.0);
  (*r)[rec::Base - 1] = pair(Value(4.125), Value(4.0));
  (*r)[rec::CentreThk - 1] = pair(Value(ct), Value(ct + 0.1));
  (*r)[rec::OpticalThk - 1] = pair(Value(2.46), Value(2.5));
  (*r)[rec::MaxEdge - 1] = pair(Value(6.04), Value(6.0));
  (*r)[rec::MinEdge - 1] = pair(Value(1.96), Value(2.0));
  (*r)[rec::Weight - 1] = pair(Value(12.34), Value(12.0));
  (*r)[rec::Grid - 1] = pair(Value::newArray({}), Value::newArray({}));
  (*r)[rec::EdgeList - 1] = pair(Value::newArray({}), Value::newArray({}));
  return r;
}

// Settings are in place before a window exists. A test that needs others calls settings() or
// shell() first, then open(), then load(), since the page takes its bar, colours and panels from
// the settings when it is built.
class CalcFormPage : public ::testing::Test {
 protected:
  CalcFormPage() {
    f.dir.write("LANG_en.INI", "[LANG]\n0007002=Right\n0007003=Left\n");
    f.dir.write("USER.INI", "[LANGUAGE]\nLANG_GUI=en\n");
    settings("");
    shell(kAllButtons);
  }
  // The window goes while the host and the settings still exist. Objects handed to deleteLater
  // wait for an event loop that the test does not run, so their deletion is delivered by hand.
  ~CalcFormPage() override {
    Calculation::setPageBuilder({});
    delete calc.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The order counts: the lens settings take the user settings as their second source, and the
  // language object is made once both are in place. lensIni follows the LANGUAGE section, so it
  // must open with a section header of its own.
  void settings(const std::string& lensIni) {
    f.dir.write("MEROVANT.INI", "[LANGUAGE]\nLANG_GUI=en\n" + lensIni);
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oLang = std::make_shared<config::VQ_Language>();
  }
  void shell(const std::string& text) { f.writeShell(std::string(kColours) + text); }

  // The window as the program builds it, with the page on FORM.
  CalcForm& open() {
    // The page builders must be installed before create(), which builds the pages; otherwise
    // oFormDlg would not be this page.
    installCalculationPages();
    calc = new Calculation(&host, nullptr, {4, 1}, {1000, 720});
    calc->create();
    host.resize(1010, 730);
    host.show();
    calc->show();
    page = dynamic_cast<CalcForm*>(calc->oFormDlg.data());
    EXPECT_NE(page, nullptr);
    return *page;
  }
  // An order on the sides given; with shape, a traced shape with a hole on
  // each side.
  std::shared_ptr<Order_Header> order(const std::string& sides, bool shape) {
    auto o = Order_Header::create();
    o->clear();
    o->cOrdNumb = "      1001";
    for (order::Order_Side* s : {o->oSideR.get(), o->oSideL.get()}) {
      // "B" orders both sides, while "R" or "L" orders only the side whose own letter matches.
      s->lOrder = sides == "B" || sides == s->cRL;
      s->nDM1 = 60;
    }
    // Both sides get the diameter and, with shape, the hole, even if only one is ordered. A test
    // can thus see that an unordered side stays without holes because it is not ordered, not
    // because it has none.
    for (auto* fs : {o->oForm->oSideR.get(), o->oForm->oSideL.get()}) {
      fs->nMinDM = 57.3;
      fs->aDrillhole = std::make_shared<Array>();
      if (shape)
        fs->aDrillhole->push_back(
            Value::newArray({Value(10.0), Value(5.0), Value(10.0), Value(5.0), Value(2.0)}));
    }
    return o;
  }
  // Loads the order and, for a traced shape, hands the page round shapes of
  // 25 mm as the window's tracer conversion would.
  void load(const std::shared_ptr<Order_Header>& o, bool shape) {
    // lForm has to be set before the window loads the order. The window's own conversion is then
    // replaced by round shapes, and the page loads a second time to draw those.
    o->oForm->lForm = shape;
    ASSERT_TRUE(calc->LoadOrder({}, Value(o)));
    if (shape) {
      // A side that is not ordered gets an empty list, not a null pointer.
      calc->aTrcR = o->oSideR->lOrder ? roundShape(25) : std::make_shared<Array>();
      calc->aTrcL = o->oSideL->lOrder ? roundShape(25) : std::make_shared<Array>();
      page->LoadOrder(false);
    }
  }
  // Recording spaces under both drawing objects from here on.
  void recordDrawings() {
    // What was drawn earlier is not in these spaces, so a test calls this after load() and draws
    // again before it reads the calls.
    for (auto [g, space] : {std::pair{page->oGraR.get(), &spaceR}, {page->oGraL.get(), &spaceL}}) {
      *space = std::make_shared<test::RecordingSpace>(352, 352);
      g->oPS = *space;
    }
  }
  std::string text(const char* name) const {
    auto* f = page->layout().get<ui::XG_DesignSLE>(name);
    return f ? f->getData() : "<none>";
  }
  // The colour the segment was opened with.
  static std::string colourOf(const test::RecordingSpace& s, int id) {
    // Finds the first opening of the segment, then the first colour set after it. The whole call
    // text is compared, so id 1 does not match id 12. The result is the colour as decimal text, or
    // empty if there is none.
    const auto& calls = s.calls();
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i] == "openSegment " + std::to_string(id))
        for (size_t k = i + 1; k < calls.size(); ++k)
          if (calls[k].rfind("color ", 0) == 0) return calls[k].substr(6);
    return {};
  }
  static ui::XG_DesignButton* button(const char* name) {
    return ui::publicControl<ui::XG_DesignButton>(name);
  }

  // Declared first and so destroyed last: the settings folder outlives the host and what hangs on
  // it.
  test::UiFixture f;
  QWidget host;
  // Becomes null when the window is deleted. Tests can therefore delete the window in a loop and
  // open another, and the destructor's delete then meets a null pointer and does nothing.
  QPointer<Calculation> calc;
  CalcForm* page = nullptr;
  // Shared with the drawing objects, so that the test can still read the calls they recorded.
  std::shared_ptr<test::RecordingSpace> spaceR, spaceL;
};

TEST(CalcFormLayout, OneTableWhoseLeftHalfIsTheRightMoved) {
  const ui::LayoutTable table = _CalcForm::controlTable();
  ui::FamilyCounts counts{};
  counts[static_cast<int>(ui::Family::Static)] = 42;
  counts[static_cast<int>(ui::Family::Entry)] = 46;
  counts[static_cast<int>(ui::Family::LineFrame)] = 4;
  EXPECT_EQ(ui::checkLayoutTable(table, counts), std::vector<std::string>{});
  int twins = 0;
  for (const ui::ControlRow& row : table) {
    std::string name(row.member);
    // The search starts at the second letter and takes the first R it finds: oETMinR1 looks for
    // oETMinL1. The heading cRight has no such twin, and controls inside another control are left
    // out.
    const size_t r = name.find('R', 1);
    if (row.member == "cRight" || r == std::string::npos || !row.parent.empty()) continue;
    std::string left = name;
    left[r] = 'L';
    const ui::ControlRow* twin = nullptr;
    for (const ui::ControlRow& other : table)
      if (other.member == left) twin = &other;
    // Stops the test here, since the checks below read through the pointer.
    ASSERT_NE(twin, nullptr) << name;
    EXPECT_EQ(twin->pos.x, row.pos.x + 362) << name;
    EXPECT_EQ(twin->pos.y, row.pos.y) << name;
    EXPECT_EQ(twin->sz.w, row.sz.w) << name;
    EXPECT_EQ(twin->caption.numbers(), row.caption.numbers()) << name;
    EXPECT_EQ(twin->align, row.align) << name;
    ++twins;
  }
  // The count keeps the loop honest: a renamed control would drop out of the search without
  // failing any check above.
  EXPECT_EQ(twins, 34);  // the shape area and the 33 controls of the value table
}

TEST_F(CalcFormPage, BuiltByTheProgramWithItsColoursFieldsAndBar) {
  CalcForm& p = open();
  EXPECT_EQ(p.parentWidget(), calc->oFormTab.data());
  EXPECT_EQ(p.oCalcDlg, calc.data());
  EXPECT_EQ(ui::currentPos(p.cSpacer1).y, 15);
  EXPECT_EQ(p.cSpacer1->palette().color(QPalette::Window), ui::toQColor(ui::clr::Blue));
  const QColor original = ui::toQColor(ui::rgbColor(0, 128, 0)),
               compare = ui::toQColor(ui::rgbColor(200, 0, 0));
  for (const auto& made : p.layout().controls()) {
    auto* sle = qobject_cast<ui::XG_DesignSLE*>(made.control);
    if (!sle) continue;
    // The fields only display figures, so they are disabled, and their colours have to be looked
    // up in the palette's Disabled group.
    EXPECT_FALSE(sle->isEnabled()) << made.row->member;
    const std::string n(made.row->member);
    // A trailing 1 means the order's lens and a trailing 2 the comparison lens. The two thickness
    // fields of the readout have no digit and are named one by one.
    if (n.back() == '1' || n == "oThkOrg") {
      EXPECT_EQ(sle->palette().color(QPalette::Disabled, QPalette::Text), original) << n;
    }
    if (n.back() == '2' || n == "oThkCmp") {
      EXPECT_EQ(sle->palette().color(QPalette::Disabled, QPalette::Text), compare) << n;
    }
  }
  // Two filled legend circles, replayed on paint.
  ASSERT_NE(p.aSegment[0], 0);
  ASSERT_NE(p.aSegment[1], 0);
  // The bar sits one pixel outside the page at both ends: it starts at -1 and is 2 pixels taller
  // than the page.
  EXPECT_EQ(ui::currentPos(p.oControl), (ui::Pos{ui::currentSize(&p).w - 99, -1}));
  EXPECT_EQ(ui::currentSize(p.oControl).h, ui::currentSize(&p).h + 2);
  ASSERT_NE(p.oTabGeo, nullptr);
  EXPECT_TRUE(p.oTabGeo->isHidden());
  // The bar's view buttons.
  for (auto [name, mode] :
       {std::pair{"oB_CalcForm02", "HORI"}, {"oB_CalcForm03", "VERT"}, {"oB_CalcForm01", "SHAPE"}}) {
    // SHAPE is clicked last, after VERT has been stored, so its check can pass only through the
    // click itself.
    ui::send(button(name), ui::ev::LeftClick);
    test::processEvents();
    EXPECT_EQ(p.cShowMode, mode);
  }
  ui::send(button("oB_CalcForm07"), ui::ev::LeftClick);
  test::processEvents();
  EXPECT_EQ(p.cTabMode, "G");
  EXPECT_FALSE(p.oTabGeo->isHidden());
  // The FORM tab always comes back on the figures.
  calc->ChangeTabPage("FORM");
  // G stands for the geometry panel and T for the table of figures; changing to the tab resets the
  // mode that the click above had set.
  EXPECT_EQ(p.cTabMode, "T");
  EXPECT_TRUE(p.oTabGeo->isHidden());
}

TEST_F(CalcFormPage, TheBarsSettingsDecideTheGeometryPanelAndTheHiddenComparison) {
  const struct {
    const char* buttons;
    bool panel;
  } cases[] = {
      {kAllButtons, true},
      {"[CALCFORMBUTTON]\nBUTTON=6\nBUTTON06={40,41,42};Thk;1;360;\n", false},
      {"[CALCFORMBUTTON]\nBUTTON=7\nBUTTON07={40,41,42};Geo;1;308;\n", false},
      {"[CALCFORMBUTTON]\nBUTTON=0\n", false},
  };
  for (const auto& c : cases) {
    // The bar's settings are read while the window is built, so each row writes them before
    // open().
    shell(c.buttons);
    CalcForm& p = open();
    EXPECT_EQ(p.oTabGeo != nullptr, c.panel) << c.buttons;
    // Without 06 and 07 the tab's call changes nothing.
    p.changeShowMode("G");
    if (!c.panel) {
      EXPECT_EQ(p.cTabMode, "G");
    }
    // Loading an order with a shape must also work where the bar lacks the buttons that loading
    // would switch.
    load(order("B", true), true);
    // Clears the way for the next row's window; calc turns null by itself.
    delete calc.data();
  }
  settings("[CALCULATION]\nHIDECOMPARE=YES\n");
  shell(std::string(kAllButtons) + "[CONFIGURATION]\nWINDOWMODE=SINGLE\n");
  CalcForm& p = open();
  EXPECT_TRUE(p.oETMinR2->isHidden());
  EXPECT_TRUE(p.oWeightL2->isHidden());
  EXPECT_TRUE(p.oDraw2->isHidden());
  EXPECT_TRUE(p.cLegend2->isHidden());
  // Only the comparison column and its legend are hidden. The comparison thickness of the
  // pointer's readout remains.
  EXPECT_FALSE(p.oThkCmp->isHidden());
  EXPECT_FALSE(p.oETMinR1->isHidden());
  // Single-window mode: the listed controls 5 pixels lower, the headings not.
  EXPECT_EQ(ui::currentPos(p.cShapeR).y, 285);
  EXPECT_EQ(p.oWeightL1->currentPos().y, 11);
  EXPECT_EQ(ui::currentPos(p.cRight).y, 259);
}

TEST_F(CalcFormPage, LoadingDrawsTheOrderedSidesWithDetailsAndHoles) {
  const struct {
    const char* sides;
    bool shape;
    const char* ini;
    bool holesR, holesL;
    double minDM;
    const char* style;
  } cases[] = {
      {"B", true, "", true, true, 57.3, "NBR"},
      {"R", true, "[MEROVANT]\nTYPE=KWE\n", true, false, 57.3, "HBR"},
      {"B", false, "[CALCULATION]\nSHOWMINDM=NO\n", false, false, -1, "NBR"},
  };
  for (const auto& c : cases) {
    settings(c.ini);
    CalcForm& p = open();
    load(order(c.sides, c.shape), c.shape);
    // The second row orders the right side only, so the left drawing has no holes although its
    // form side carries one.
    EXPECT_EQ(!p.oGraR->aSegment.list(SegmentSlots::kHoles).empty(), c.holesR) << c.sides << c.ini;
    EXPECT_EQ(!p.oGraL->aSegment.list(SegmentSlots::kHoles).empty(), c.holesL) << c.sides << c.ini;
    EXPECT_NE(p.oGraR->aSegment.at(SegmentSlots::kShape), 0);
    // In the third row the left side has a contour too, although no shape was traced; only a side
    // that is not ordered is empty.
    EXPECT_EQ(p.oGraL->aTrcL.empty(), std::string(c.sides) == "R");
    // Edge thickness and geometry need a traced shape, so their two buttons are locked without
    // one.
    EXPECT_EQ(button("oB_CalcForm06")->lDisable, !c.shape);
    EXPECT_EQ(button("oB_CalcForm07")->lDisable, !c.shape);
    const Value& detail = p.oGraR->aShapeDetail;
    // Elements 18 and 23 are read below, so the array must have at least 24. A shorter one is
    // reported as a failure instead of being read past its end.
    if (detail.isArray() && detail.array()->size() >= 24) {
      // A minDM of -1 marks the row with SHOWMINDM=NO, where the diameter is not compared.
      if (c.minDM > 0) {
        EXPECT_DOUBLE_EQ((*detail.array())[18].number(), c.minDM) << c.ini;
      }
      EXPECT_EQ((*detail.array())[23].text(), c.style) << c.ini;
    } else {
      ADD_FAILURE() << "no detail drawn for " << c.ini;
    }
    delete calc.data();
  }
}

TEST_F(CalcFormPage, TheViewsDrawBandsMarkersAndSections) {
  settings("[CONFIGURATION]\nSHOWEDGE=YES\n");
  CalcForm& p = open();
  auto o = order("B", true);
  load(o, true);
  // Edge lists of both lenses and a shared thinnest point.
  const auto edge = [](double t) {
    auto list = std::make_shared<Array>();
    for (int a = 0; a < 360; ++a) list->push_back(Value::newArray({Value(double(a)), Value(25.0), Value(t)}));
    return list;
  };
  calc->aEdgeThkOrgR = edge(2);
  calc->aEdgeThkCmpR = edge(3);
  // Each marker names its kind, its lens, the angle, the radius and the thickness. Both lie at 90
  // degrees and 25 mm, so two lenses share one point.
  calc->aEdgeMarkerR =
      Value::newArray({Value::newArray({Value("MIN"), Value("ORG"), Value(90.0), Value(25.0), Value(2.0)}),
                       Value::newArray({Value("MIN"), Value("CMP"), Value(90.0), Value(25.0), Value(3.0)})})
          .array();
  p.aLentiR = *shape::geometry::shapeFrom(Value(roundShape(10)));
  // Set after loading, so the recorded calls come from the view change alone.
  recordDrawings();
  p.ChangeForm("SHAPE");
  const std::vector<int>& bands = p.oGraR->aSegment.list(SegmentSlots::kEdges);
  // The two bands are indexed next, so a wrong count has to end the test.
  ASSERT_EQ(bands.size(), 2u);
  // The comparison band first, so the order's lies on top where they cross.
  EXPECT_EQ(colourOf(*spaceR, bands[0]), std::to_string(ui::rgbColor(200, 0, 0)));
  EXPECT_EQ(colourOf(*spaceR, bands[1]), std::to_string(ui::rgbColor(0, 128, 0)));
  EXPECT_NE(p.oGraR->aSegment.at(SegmentSlots::kEdgeMarkers), 0);
  EXPECT_NE(p.oGraR->aSegment.at(SegmentSlots::kLenti), 0);
  EXPECT_FALSE(p.oGraR->aSegment.list(SegmentSlots::kHoles).empty());
  EXPECT_TRUE(p.oGraL->aSegment.list(SegmentSlots::kEdges).empty());  // no lists on the left

  // Without SHOWEDGE no band, the rest as before.
  settings("");
  // The window stays open while the settings are exchanged, so the view must look up SHOWEDGE
  // again each time it draws.
  p.ChangeForm("SHAPE");
  EXPECT_TRUE(p.oGraR->aSegment.list(SegmentSlots::kEdges).empty());
  EXPECT_NE(p.oGraR->aSegment.at(SegmentSlots::kEdgeMarkers), 0);

  // Sections before any result: the coordinate system only.
  p.ChangeForm("HORI");
  EXPECT_NE(p.oGraR->aSegment.at(SegmentSlots::kGrid), 0);
  // No result has come yet, so there is no section curve. The shape segment of the former view is
  // gone as well, as 0 means no segment.
  EXPECT_EQ(p.oGraR->aSegment.at(SegmentSlots::kSection), 0);
  EXPECT_EQ(p.oGraR->aSegment.at(SegmentSlots::kShape), 0);
  // An unknown view keeps the drawing and is stored.
  spaceR->clear();
  // The calls were cleared just before, so an empty list afterwards proves that nothing was
  // redrawn.
  p.ChangeForm("DIAG");
  EXPECT_EQ(p.cShowMode, "DIAG");
  EXPECT_TRUE(spaceR->calls().empty());
  EXPECT_NE(p.oGraR->aSegment.at(SegmentSlots::kGrid), 0);
}

TEST_F(CalcFormPage, ResultsFillTheirColumnAndDirectionsFromListsOfAnyStep) {
  CalcForm& p = open();
  load(order("R", true), true);
  ArrayPtr org = record(2.04);
  // 72 entries of 5 degrees: entry k holds k.
  Array list72;
  // Entry k holds k / 10, so a displayed value tells which entry was read: at 5 degrees a step, 90
  // degrees is entry 90 / 5 + 1 = 19 and shows 1.9.
  for (int k = 1; k <= 72; ++k) list72.push_back(Value(k / 10.0));
  (*org)[rec::EdgeList - 1] = pair(Value(std::make_shared<Array>(list72)), Value::newArray({}));
  p.ShowResult(org, "ORG");
  EXPECT_EQ(text("oCTgeoR1"), " 2.0");
  EXPECT_EQ(text("oCToptR1"), " 2.5");
  EXPECT_EQ(text("oETMinR1"), " 2.0");
  EXPECT_EQ(text("oETMaxR1"), " 6.0");
  // 4.125 is exact in binary, so this is a true tie, and it is rounded up to 4.13, not to the even
  // digit 4.12.
  EXPECT_EQ(text("oBaseR1"), " 4.13");
  EXPECT_EQ(text("oWeightR1"), " 12.3");
  EXPECT_EQ(text("oETTopR1"), " 1.9");
  // 270 degrees is entry 270 / 5 + 1 = 55. On the right lens nasal lies at 0 degrees, entry 1, and
  // temporal at 180 degrees, entry 37.
  EXPECT_EQ(text("oETBottomR1"), " 5.5");
  EXPECT_EQ(text("oETNasalR1"), " 0.1");
  EXPECT_EQ(text("oETTempR1"), " 3.7");
  EXPECT_EQ(text("oCTgeoL1"), "");  // the left lens is not ordered
  EXPECT_EQ(text("oCTgeoR2"), "");

  const struct {
    size_t entries;
    const char* top;
    const char* bottom;
    const char* nasal;
    const char* temporal;
  } steps[] = {
      {360, " 9.1", "27.1", " 0.1", "18.1"},
      {2, " 0.2", " 0.1", " 0.1", " 0.2"},
  };
  // With 360 entries 90 degrees is entry 91, shown as 9.1. With two entries the step is 180
  // degrees: 90 falls halfway and goes up to entry 2, while 270 goes up past the end and wraps to
  // entry 1.
  for (const auto& s : steps) {
    ArrayPtr cmp = record(1.5);
    Array list;
    for (size_t k = 1; k <= s.entries; ++k) list.push_back(Value(static_cast<double>(k) / 10));
    (*cmp)[rec::EdgeList - 1] = pair(Value(std::make_shared<Array>(list)), Value::newArray({}));
    p.ShowResult(cmp, "CMP");
    EXPECT_EQ(text("oETTopR2"), s.top) << s.entries;
    EXPECT_EQ(text("oETBottomR2"), s.bottom) << s.entries;
    EXPECT_EQ(text("oETNasalR2"), s.nasal) << s.entries;
    EXPECT_EQ(text("oETTempR2"), s.temporal) << s.entries;
  }
  EXPECT_EQ(text("oCTgeoR1"), " 2.0");  // column 1 untouched

  // A failed record changes nothing; clear("O") empties column 1, the weight too.
  ArrayPtr failed = std::make_shared<Array>(rec::Size);
  (*failed)[rec::Status - 1] = Value(3.0);
  p.ShowResult(failed, "ORG");
  // A good record under an unknown lens name is ignored too, so the 9 mm must not appear.
  p.ShowResult(record(9), "XYZ");
  EXPECT_EQ(text("oCTgeoR1"), " 2.0");
  p.clear("O");
  EXPECT_EQ(text("oCTgeoR1"), "");
  EXPECT_EQ(text("oWeightR1"), "");
  EXPECT_EQ(text("oCTgeoR2"), " 1.5");
  EXPECT_EQ(text("oWeightR2"), " 12.3");
  // An empty argument clears nothing, "O" only the order's column and "B" both columns, along with
  // the cut lists.
  p.clear("");
  EXPECT_EQ(text("oCTgeoR2"), " 1.5");
  p.clear("B");
  EXPECT_EQ(text("oCTgeoR2"), "");
  EXPECT_TRUE(p.aCutHoriR->empty());
}

TEST_F(CalcFormPage, TheLenticularContourMovesOnceByTheDecentration) {
  CalcForm& p = open();
  load(order("B", true), true);
  auto vca = formats::vca::VCA_Header::create();
  for (auto& side : {vca->oSideR, vca->oSideL}) {
    // The shift is the difference of the two labels, 2.0 - 0.5 = 1.5 mm.
    side->labels["FCOCIN"] = "2.0";
    side->labels["SBOCIN"] = "0.5";
  }
  // The labels have to be in place before ShowResult, which moves the contour by them.
  calc->oVCA = Value(vca);
  // A contour of 20 mm all round, in hundredths per degree.
  std::string tbl;
  // Four digits for each degree, so 2000 reads as 20.00 mm and the whole text has 1440 characters.
  for (int a = 0; a < 360; ++a) tbl += "2000";
  ArrayPtr org = record(2);
  (*org)[rec::Lenti - 1] = pair(Value(tbl), Value(tbl));
  // Takes the middle between the leftmost and rightmost points. A round contour about the origin
  // gives 0, so the result is the shift itself.
  const auto centreX = [](const shape::geometry::PolarShape& s) {
    double lo = 1e9, hi = -1e9;
    for (const auto& pt : s) {
      const double x = pt.radius * std::cos(pt.angle * M_PI / 180);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    return (lo + hi) / 2;
  };
  p.ShowResult(org, "ORG");
  // An empty contour would also give a centre of 0 and hide the real cause, hence the check first.
  ASSERT_FALSE(p.aLentiR.empty());
  ASSERT_FALSE(p.aLentiL.empty());
  EXPECT_NEAR(centreX(p.aLentiR), 1.5, 0.05);   // right lens: towards positive x
  EXPECT_NEAR(centreX(p.aLentiL), -1.5, 0.05);  // left lens: the other way
  // A result without a contour of its own: the kept one is not moved again.
  p.ShowResult(record(2), "ORG");
  // A second shift would put the centre at 3.0.
  EXPECT_NEAR(centreX(p.aLentiR), 1.5, 0.05);
  // The comparison lens has no contour of its own.
  p.ShowResult(org, "CMP");
  EXPECT_NEAR(centreX(p.aLentiR), 1.5, 0.05);
}

TEST_F(CalcFormPage, TheReadoutFollowsThePointerByView) {
  CalcForm& p = open();
  load(order("R", true), true);
  // Without the order's surface there is no thickness to look up, so the readout's thickness field
  // stays empty in the rows below.
  calc->aC3DOrgR.reset();
  // Ten page units are one millimetre, and y grows upwards: the point 150, 220 lies 70 units above
  // the centre, so it reads 7.0 mm at 90 degrees.
  p.oGraR->nConv = 10;
  p.oGraR->aCenter = ui::PagePoint{150, 150};
  const struct {
    const char* view;
    QPoint at;
    bool shown;
    const char *radius, *angle, *x, *y;
  } cases[] = {
      {"SHAPE", {150, 220}, true, "  7.0", " 90", "  0.0", "  7.0"},
      {"HORI", {150, 220}, true, "  0.0", "  0", "  0.0", "  0.0"},
      {"VERT", {220, 80}, true, "  7.0", "270", "  0.0", " -7.0"},
      {"DIAG", {150, 80}, true, "  7.0", "270", "  0.0", " -7.0"},
      {"SHAPE", {150 + 250, 150}, true, " 25.0", "  0", " 25.0", "  0.0"},  // on the contour
      {"SHAPE", {150 + 260, 150}, false, "", "", "", ""},                   // outside: kept
  };
  // HORI drops the y part of the point and VERT the x part, which is why 150, 220 reads 0.0 in the
  // horizontal view. The unknown view DIAG keeps both parts, as SHAPE does.
  for (const auto& c : cases) {
    p.cShowMode = c.view;
    const auto mm = p.SetShapeCoordinates("R", c.at);
    ASSERT_TRUE(mm.has_value());
    // Outside the contour the position is still returned but the fields are left alone; the check
    // after the loop finds the 25.0 of the row before.
    if (!c.shown) continue;
    EXPECT_EQ(text("oRadius"), c.radius) << c.view;
    EXPECT_EQ(text("oAngle"), c.angle) << c.view;
    EXPECT_EQ(text("oX"), c.x) << c.view;
    EXPECT_EQ(text("oY"), c.y) << c.view;
    EXPECT_EQ(text("oThkOrg"), "");  // no calculation yet
  }
  EXPECT_EQ(text("oRadius"), " 25.0");
  // On the centre: the order's centre thickness, none of the comparison lens.
  (*(*calc->aBCThk)[0].array())[0] = Value(2.345);
  // Filled beforehand, so the check below shows that the field is emptied and not merely left
  // untouched.
  p.oThkCmp->setData("9.9");
  p.SetShapeCoordinates("R", {150, 150});
  EXPECT_EQ(text("oThkOrg"), "  2.3");
  EXPECT_EQ(text("oThkCmp"), "");
  EXPECT_EQ(text("oAngle"), "  0");
  // About 359.7 degrees reads as 0.
  p.cShowMode = "SHAPE";
  // 20 mm to the right and 0.1 mm below the centre is 359.71 degrees. Rounded that would be 360,
  // which has to appear as 0.
  p.SetShapeCoordinates("R", {150 + 200, 150 - 1});
  EXPECT_EQ(text("oAngle"), "  0");
  // The left side is not ordered: nothing changes.
  EXPECT_FALSE(p.SetShapeCoordinates("L", {150, 150}).has_value());
  EXPECT_EQ(text("oAngle"), "  0");
  // A drawing without a scale reads nothing.
  p.oGraR->nConv = 0;
  // The scale divides the distance from the centre, so 0 must be turned away before the
  // calculation.
  EXPECT_FALSE(p.SetShapeCoordinates("R", {150, 150}).has_value());
}

TEST_F(CalcFormPage, CutListsRunEdgeToEdgeInStepsOfTwoAndAHalf) {
  CalcForm& p = open();
  load(order("B", true), true);
  auto shape = roundShape(23.4);
  (*(*shape)[180].array())[1] = Value(21.0);
  (*(*shape)[90].array())[1] = Value(25.0);
  (*(*shape)[270].array())[1] = Value(2.0);
  calc->aTrcR = shape;
  p.CreateSectionalView("CMP", "R");
  std::vector<double> distances;
  for (const Value& v : *p.aCutHoriR) distances.push_back((*v.array())[1].number());
  // The edge at 23.4 comes first, then 22.5 down to 0 in ten steps, then 2.5 up to 20 in eight,
  // then the far edge at 21.0: 20 points. Multiples of 2.5 are exact in binary, so the lists can
  // be compared for equality.
  std::vector<double> expected{23.4};
  for (double d = 22.5; d >= 0; d -= 2.5) expected.push_back(d);
  for (double d = 2.5; d <= 20; d += 2.5) expected.push_back(d);
  expected.push_back(21.0);
  EXPECT_EQ(distances, expected);
  // Distances carry no sign; the angle tells the half, 0 before the centre and 180 behind it.
  EXPECT_EQ((*(*p.aCutHoriR)[0].array())[0].number(), 0);
  EXPECT_EQ((*(*p.aCutHoriR)[19].array())[0].number(), 180);
  // 25.0 twice at the top; the bottom edge below 2.5 right after the centre.
  const Array& vert = *p.aCutVertR;
  // The upper edge of 25.0 is itself a multiple of 2.5 and so comes twice: the edge, eleven steps
  // from 25 to 0, and the lower edge make 13.
  ASSERT_EQ(vert.size(), 13u);
  EXPECT_EQ((*vert[0].array())[1].number(), 25.0);
  EXPECT_EQ((*vert[1].array())[1].number(), 25.0);
  EXPECT_EQ((*vert[11].array())[1].number(), 0.0);
  EXPECT_EQ((*vert[12].array())[1].number(), 2.0);
  EXPECT_TRUE(p.aCutHoriL->empty());
  // The order's lens later fills its elements at the same points.
  calc->aTrcR = roundShape(30);
  p.CreateSectionalView("ORG", "B");
  // The right list keeps its 20 points although the shape is now 30 mm, which would need 27.
  // Rebuilding it would drop what the comparison lens has already filled in.
  EXPECT_EQ(p.aCutHoriR->size(), 20u);
  EXPECT_EQ(p.aCutHoriL->size(), 1u + 11 + 10 + 1);
}

TEST(CalcFormGeoLayout, OneTableWithTwoHalvesAndWideCribFields) {
  const ui::LayoutTable table = _CALCFORMGEO::controlTable();
  ui::FamilyCounts counts{};
  counts[static_cast<int>(ui::Family::Static)] = 29;
  counts[static_cast<int>(ui::Family::Entry)] = 40;
  EXPECT_EQ(ui::checkLayoutTable(table, counts), std::vector<std::string>{});
  int twins = 0;
  for (const ui::ControlRow& row : table) {
    std::string name(row.member);
    const size_t r = name.find_last_of('R');
    // Only names that end in R, or in R and one more character, have a twin: cInspR and oSphR1
    // pass, and an R further forward does not count.
    if (row.member == "cRight" || row.member == "cSpacer1" || r == std::string::npos || r + 2 < name.size())
      continue;
    name[r] = 'L';
    const ui::ControlRow* twin = nullptr;
    for (const ui::ControlRow& other : table)
      if (other.member == name) twin = &other;
    ASSERT_NE(twin, nullptr) << name;
    EXPECT_EQ(twin->pos, (ui::Pos{row.pos.x + 362, row.pos.y})) << name;
    EXPECT_EQ(twin->sz, row.sz) << name;
    EXPECT_EQ(twin->caption.numbers(), row.caption.numbers()) << name;
    EXPECT_EQ(twin->maxLength, row.maxLength) << name;
    ++twins;
  }
  // As in the page's own layout test, the count shows that no control slipped through the name
  // filter.
  EXPECT_EQ(twins, 33);
  for (const ui::ControlRow& row : table) {
    if (row.member.substr(0, 5) == "oCrib") {
      EXPECT_EQ(row.sz.w, 73);
      // The left half lies 362 pixels further on, so the remainder brings both halves to the same
      // offsets: 464 % 362 = 102.
      EXPECT_EQ(row.pos.x % 362, row.member.back() == '1' ? 102 : 178);
    }
    EXPECT_EQ(row.maxLength, row.member.substr(0, 6) == "oDiaBC" ? 4 : 0) << row.member;
  }
  const _CALCFORMGEO page;
  EXPECT_EQ(ui::currentSize(&page), (ui::Size{763, 328}));
  EXPECT_EQ(ui::currentPos(page.cSpacer1), (ui::Pos{363, 15}));
}

TEST_F(CalcFormPage, TheGeometryPanelShowsItsBlocksBySettingsAndEveryFieldDisabled) {
  const struct {
    const char* ini;
    bool inspection, comparison;
  } cases[] = {
      {"", false, true},
      {"[CALCULATION]\nSHOWINSP=YES\n", true, true},
      {"[CALCULATION]\nSHOWINSP=YES\nHIDECOMPARE=YES\n", true, false},
      {"[CALCULATION]\nSHOWINSP=NO\nHIDECOMPARE=YES\n", false, false},
  };
  for (const auto& c : cases) {
    settings(c.ini);
    CalcForm& p = open();
    ASSERT_NE(p.oGeoDlg, nullptr);
    CalcFormGeo& g = *p.oGeoDlg;
    EXPECT_EQ(g.parentWidget(), p.oTabGeo);
    EXPECT_EQ(g.cInspR->isHidden(), !c.inspection) << c.ini;
    EXPECT_EQ(g.cPrvaL->isHidden(), !c.inspection) << c.ini;
    EXPECT_EQ(g.oSphR1->isHidden(), !c.inspection) << c.ini;
    // An inspection value of the comparison lens needs both settings, while its decentration
    // depends on the comparison alone.
    EXPECT_EQ(g.oSphL2->isHidden(), !c.inspection || !c.comparison) << c.ini;
    EXPECT_EQ(g.oDezYL2->isHidden(), !c.comparison) << c.ini;
    EXPECT_FALSE(g.oDezYL1->isHidden());
    EXPECT_FALSE(g.cDiaOCL->isHidden());
    for (const auto& made : g.layout().controls())
      if (auto* f = qobject_cast<ui::XG_DesignSLE*>(made.control)) {
        EXPECT_FALSE(f->isEnabled()) << made.row->member;
      }
    EXPECT_EQ(g.oCribR1->palette().color(QPalette::Disabled, QPalette::Text),
              ui::toQColor(ui::rgbColor(0, 128, 0)));
    delete calc.data();
  }
  // Without the lens colours: light grey.
  f.writeShell(kAllButtons);
  // The shell was written without the colour section that shell() would put in front. The last
  // row's settings, with HIDECOMPARE=YES, are still in force, and the comparison field gets its
  // colour all the same.
  CalcForm& p = open();
  EXPECT_EQ(p.oGeoDlg->oDezXR2->palette().color(QPalette::Disabled, QPalette::Text),
            ui::toQColor(ui::rgbColor(220, 220, 220)));
}

TEST_F(CalcFormPage, TheGeometryFiguresComeWithTheResultAndGoWithTheNextOrder) {
  CalcForm& p = open();
  auto o = order("B", true);
  // Shapes that need blanks of 51.2 and 51.0 mm.
  o->oForm->oSideR->aTrc = roundShape(25.6);
  // These shapes belong to the order's form and differ from the 25 mm contours that load() hands
  // to the window, so the diameters checked below show which of the two was used.
  o->oForm->oSideL->aTrc = roundShape(25.5);
  load(o, true);
  CalcFormGeo& g = *p.oGeoDlg;
  ArrayPtr org = record(2);
  (*org)[rec::FcocIn - 1] = pair(Value("1.26"), Value("1.26"));
  (*org)[rec::FcocUp - 1] = pair(Value("-0.5"), Value(""));
  (*org)[rec::CribForm - 1] = pair(Value("R"), Value("O"));
  (*org)[rec::CribSize - 1] = pair(Value(65.0), Value(70.0));
  (*org)[rec::CribHeight - 1] = pair(Value(0.0), Value(55.0));
  p.ShowResult(org, "ORG");
  EXPECT_EQ(g.oDezXR1->getData(), "  1.3");
  // The left lens shows the same inward value with the opposite sign, as its nasal side lies the
  // other way.
  EXPECT_EQ(g.oDezXL1->getData(), " -1.3");
  EXPECT_EQ(g.oDezYR1->getData(), " -0.5");
  // Empty text in the record counts as zero and is still displayed.
  EXPECT_EQ(g.oDezYL1->getData(), "  0.0");
  // A crib height of 0 is left out; the left lens, with a height of 55, shows it behind a slash.
  EXPECT_EQ(g.oCribR1->getData(), "R 65");
  EXPECT_EQ(g.oCribL1->getData(), "O 70/55");
  // A blank must cover the need: rounded up to the millimetre.
  EXPECT_EQ(g.oDiaBCR1->getData(), "52");
  EXPECT_EQ(g.oDiaOCR1->getData(), "52");
  // Twice 25.5 is exactly 51, which must not be rounded up to 52.
  EXPECT_EQ(g.oDiaBCL1->getData(), "51");
  EXPECT_EQ(g.oDiaOCL1->getData(), "51");
  ArrayPtr cmp = record(2);
  p.ShowResult(cmp, "CMP");
  // The comparison lens's diameters come from the same shape.
  EXPECT_EQ(g.oDiaBCR2->getData(), g.oDiaBCR1->getData());
  EXPECT_EQ(g.oDiaOCL2->getData(), g.oDiaOCL1->getData());
  EXPECT_EQ(g.oCribR2->getData(), "");  // no crib in its record
  // A failed comparison record empties its column only.
  ArrayPtr failed = std::make_shared<Array>(rec::Size);
  (*failed)[rec::Status - 1] = Value(5.0);
  // Unlike the value table, which ignores a failed record, the panel clears the failed lens's
  // column.
  p.ShowResult(failed, "CMP");
  EXPECT_EQ(g.oDiaBCR2->getData(), "");
  EXPECT_EQ(g.oCribR1->getData(), "R 65");
  EXPECT_EQ(text("oWeightL1"), " 12.0");
  // The next order finds no figure of this one, on the panel or the page.
  load(order("B", true), true);
  // Goes through both layouts, so a field added later is covered without being named here.
  for (const ui::BuiltLayout* layout : {&g.layout(), &p.layout()})
    for (const auto& made : layout->controls())
      if (auto* f = qobject_cast<ui::XG_DesignSLE*>(made.control)) {
        EXPECT_EQ(f->getData(), "") << made.row->member;
      }
}

TEST_F(CalcFormPage, ThePointerOverTheShapeAreaReachesTheReadout) {
  CalcForm& p = open();
  load(order("B", true), true);
  p.oGraR->nConv = 10;
  p.oGraR->aCenter = ui::PagePoint{150, 150};
  // 10 mm right of the centre, in Qt's top-left pixels.
  const QPoint at(250, p.cShapeR->height() - 1 - 150);
  QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(p.cShapeR, &move);
  test::processEvents();
  EXPECT_EQ(text("oX"), " 10.0");
  EXPECT_EQ(text("oAngle"), "  0");
}

// The pages on the shipped settings in both languages, with a calculated
// two-side order: the shape view, the geometry panel and the inspection
// values, as pictures.
TEST_F(CalcFormPage, TheShippedSettingsInGermanAndEnglish) {
  // The constructor has already written its short versions of these files; they are removed so
  // that the page runs on the shipped settings.
  for (const char* name : {"LANG_en.INI", "MEROVANT.INI", "USER.INI", "SHELL.INI"})
    std::filesystem::remove(f.dir.path() / name);
  ASSERT_TRUE(config::writeDefaultSettings(f.dir.path()));
  f.writeShell(f.dir.read("SHELL.INI"));
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    f.dir.write("USER.INI", std::string("[LANGUAGE]\nLANG_GUI=") + lang + "\n");
    // The settings objects are made anew in each pass, as those from the last pass were opened for
    // the other language.
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    // CALCMEAS is needed for the inspection tab pictured at the end and SHOWEDGE for the thickness
    // bands.
    pub().oLensIni->setLogical("CONFIGURATION", "CALCMEAS", true);
    pub().oLensIni->setLogical("CONFIGURATION", "SHOWEDGE", true);
    pub().oLang = std::make_shared<config::VQ_Language>();
    delete calc.data();
    CalcForm& p = open();
    ASSERT_NE(p.oGeoDlg, nullptr);
    auto o = order("B", false);
    o->oSideR->nSphere = -2.25;
    o->oSideL->nSphere = -1.75;
    o->oSideR->nPD = o->oSideL->nPD = 32;
    ASSERT_TRUE(calc->LoadOrder({}, Value(o)));
    // A lens thinnest in the middle, the comparison lens a little thicker.
    const auto grid = [](double extra) {
      // Nodes every 10 degrees and every 5 mm of diameter. At 0 degrees and 60 mm the height is
      // 200 + 360 + 150 = 710, or 7.10 mm; the cosine makes one side thicker, so a mirrored
      // picture would be noticed.
      auto g = std::make_shared<Array>();
      // Nodes by angle and diameter, heights in hundredths of a millimetre.
      for (int a = 0; a < 360; a += 10)
        for (int d = 5; d <= 80; d += 5)
          g->push_back(Value::newArray({Value(a), Value(d), Value(0.0),
                                        Value(200 + extra + d * d * 0.1 + 150 * std::cos(a * M_PI / 180))}));
      return g;
    };
    std::vector<Value> records;
    // The order's lens first, then the comparison lens. Its extra 60 hundredths also go into the
    // centre thickness, 2 + 0.6, so grid and figures agree.
    for (double extra : {0.0, 60.0}) {
      ArrayPtr r = record(2 + extra / 100);
      (*r)[rec::Grid - 1] = pair(Value(grid(extra)), Value(grid(extra)));
      (*r)[rec::InsSph - 1] = Value::newArray({Value(-2.25), Value(-1.75)});
      // -1 stands for no angle, as in a record made without reading angles.
      for (int n : {rec::MaxAngle, rec::MinAngle}) (*r)[n - 1] = Value::newArray({Value(-1.0), Value(-1.0)});
      records.push_back(Value(r));
    }
    calc->ShowResult(records);
    // The tab is enabled by hand before the window changes to it.
    calc->oFormTab->enable();
    calc->ChangeTabPage("FORM");
    test::processEvents();
    EXPECT_FALSE(text("oCTgeoR1").empty());
    EXPECT_FALSE(text("oETMaxL2").empty());
    EXPECT_NE(p.oGraR->aSegment.list(SegmentSlots::kEdges).size(), 0u);
    const std::string base = std::string(ORV_PICTURE_DIR) + "/calculation-";
    calc->grab().save(QString::fromStdString(base + "form-" + lang + ".png"));
    // Must come while the FORM tab is in front, since changing to that tab would bring back the
    // figures.
    p.changeShowMode("G");
    test::processEvents();
    calc->grab().save(QString::fromStdString(base + "geometry-" + lang + ".png"));
    // The tab is used right below, so a window built without it ends the test here.
    ASSERT_NE(calc->oMeasTab, nullptr);
    calc->oMeasTab->enable();
    calc->ChangeTabPage("MEAS");
    test::processEvents();
    calc->grab().save(QString::fromStdString(base + "meas-" + lang + ".png"));
  }
}

}  // namespace
}  // namespace orv::windows::calculation
