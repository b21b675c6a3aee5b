// The drill-hole page against a fake order window: its settings and the
// controls they give, the reference systems, the pointer over the shape,
// the scale, and the holes placed, typed, moved, mirrored, marked, deleted,
// checked and handed to the order.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/DefaultSettings.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/RecordObject.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "shape/geometry/DrillCoordinates.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "ui/AppFocus.h"
#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/ScreenSpace.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/VQ_Controlbar.h"
#include "ui/browse/XG_ArrBrowse.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/UiHarness.h"
#include "windows/shape/Drill.h"
#include "windows/shape/Form.h"
#include "windows/shape/ShapeFakes.h"
#include "windows/shape/ShapeOrderHost.h"

namespace orv::windows::shape {
namespace {

using orv::shape::geometry::PolarShape;
using platform::Value;

// Points at equal angles from 0 degrees on: 360 points are one per degree, 720 one per half
// degree. The factor 360.0 keeps the division from being done in integers.
PolarShape circle(double radius, int points = 360) {
  PolarShape s;
  for (int i = 0; i < points; ++i) s.push_back({i * 360.0 / points, radius});
  return s;
}

// The radius at the true polar angle, not at the ellipse's parameter. For rx 30 and ry 15 it is
// 450 / 15 = 30 at 0 degrees and 450 / 30 = 15 at 90 degrees.
PolarShape ellipse(double rx, double ry, int points) {
  PolarShape s;
  for (int i = 0; i < points; ++i) {
    const double a = i * 360.0 / points, t = a * M_PI / 180;
    s.push_back({a, rx * ry / std::hypot(ry * std::cos(t), rx * std::sin(t))});
  }
  return s;
}

// Has both sides from the start but no traces until circles is called, so a test can also load an
// order without a shape.
class FakeHost : public fakes::ShapeHost {
 public:
  FakeHost() {
    record->oSideR = std::make_shared<orv::shape::records::Form_Side>();
    record->oSideL = std::make_shared<orv::shape::records::Form_Side>();
  }
  // Both lenses a circle of 25 mm.
  void circles(double radius = 25) {
    record->oSideR->aTrc = orv::shape::geometry::shapeValue(circle(radius)).array();
    record->oSideL->aTrc = orv::shape::geometry::shapeValue(circle(radius)).array();
  }
};

// Records the calls in their order, so a test can tell which button led to which method.
class FrameHost : public DrillFrameHost {
 public:
  bool offersSaveCancel() const override { return offers; }
  void Save() override { calls.push_back("Save"); }
  void Cancel() override { calls.push_back("Cancel"); }
  bool offers = true;
  std::vector<std::string> calls;
};

// Collects the texts of showMessage. A confirm is answered with Ok and leaves no trace in shown,
// so counts of shown speak of plain messages only.
class Messages : public platform::MessageSink {
 public:
  void showMessage(std::string_view text, std::string_view, platform::MessageIcon) override {
    shown.emplace_back(text);
  }
  platform::MessageAnswer confirm(std::string_view, std::string_view, platform::MessageButtons,
                                  platform::MessageIcon, int) override {
    return platform::MessageAnswer::Ok;
  }
  std::vector<std::string> shown;
};

// The two bars number their buttons differently: Save is 01 in the first and 02 in the second. The
// tests find the buttons by these numbers.
const std::string kDrillBars =
    "[DRILLBUTTON]\r\nBUTTON=4\r\nBUTTON01={49,50,51};Save;97006;620;\r\nBUTTON02={19,20,21};Delete;5110;568;"
    "\r\n"
    "BUTTON03={25,26,27};Calc;5112;464;\r\nBUTTON04={52,53,54};Close;7172;30;\r\n"
    "[SALESFRAMEDRILLBUTTON]\r\nBUTTON=3\r\nBUTTON01={19,20,21};Delete;5110;620;\r\n"
    "BUTTON02={49,50,51};Save;97006;568;\r\nBUTTON03={52,53,54};Cancel;7136;516;\r\n";

// Everything a drill page needs for one test. The settings are read while the page is made, so
// they are given to the constructor, and make or loaded comes afterwards.
struct DrillEnv {
  explicit DrillEnv(const std::string& lens = "", const std::string& user = "", const std::string& shell = "",
                    const std::string& language = "en") {
    // The defaults come first; the files written below then replace those the test sets itself.
    config::writeDefaultSettings(fixture.dir.path());
    fixture.writeShell("[COLOR]\r\nBACKGROUND=220;220;220\r\n" + kDrillBars + shell);
    fixture.dir.write("MEROVANT.INI", lens);
    // The language section is appended straight to the user text, which must therefore end with a
    // line break.
    fixture.dir.write("USER.INI", user + "[LANGUAGE]\r\nLANG_GUI=" + language + "\r\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oLang = std::make_shared<config::VQ_Language>();
  }
  // The page holds a pointer to host, so it goes before the other members.
  ~DrillEnv() { page.reset(); }
  // Makes a page and replaces the earlier one. Both hosts are set before create, because the
  // buttons of the bar depend on whether there is a frame host.
  Drill& make(DrillFrameHost* frameHost = nullptr) {
    page = std::make_unique<Drill>(nullptr, nullptr, ui::Pos{0, 0}, ui::Size{929, 663}, false);
    page->oOrderDlg = &host;
    page->oFrameHost = frameHost;
    page->create();
    return *page;
  }
  // Made with both lenses a circle of 25 mm and loaded as the order window does.
  Drill& loaded() {
    // The traces must be in the record before LoadOrder, which takes them over into the page.
    host.circles();
    Drill& d = make();
    d.LoadOrder();
    return d;
  }
  template <class T = QWidget>
  T* at(const char* name) const {
    return ui::findControl<T>(page.get(), name);
  }
  ui::XG_DesignSLE* sle(const char* name) const { return at<ui::XG_DesignSLE>(name); }
  // The pixel of a point in millimetres at the fitted scale.
  QPoint pixel(double x, double y) const {
    // The drawing is 500 pixels wide with its centre at 250. At 5 pixels per millimetre x = 20
    // would give 250 + 100 = 350. The result is rounded to whole pixels, so going back gives
    // nearly, not exactly, the point asked for.
    const double conv = fittedDrillScale(500);
    return {static_cast<int>(std::lround(250 + x * conv)), static_cast<int>(std::lround(250 + y * conv))};
  }
  void move(double x, double y) { ui::send(page->CSHAPE, ui::ev::Motion, pixel(x, y)); }
  void press(double x, double y) { ui::send(page->CSHAPE, ui::ev::LeftDown, pixel(x, y)); }

  test::UiFixture fixture;
  FakeHost host;
  std::unique_ptr<Drill> page;
};

// A hole as the page stores it: start x and y, end x and y, diameter, depth, minimum thickness,
// then angle mode and two angles. The last three may be missing. A round hole has its end equal to
// its start. In converted coordinates the side, N or T, stands between the thickness and the angle
// mode.
Value hole(std::vector<Value> fields) { return Value::newArray(std::move(fields)); }

// Returns a copy, so it serves for reading only; tests that change a stored hole write through
// array() instead. The value must be an array.
std::vector<Value> fieldsOf(const Value& v) { return *v.array(); }

// The type of the wanted field decides the comparison: numbers within 1e-9, the rest as text. The
// size is asserted first so that the loop stays inside the array; a failed assertion leaves this
// helper, not the test that called it.
void expectFields(const Value& got, const std::vector<Value>& want, const std::string& label) {
  ASSERT_TRUE(got.isArray()) << label;
  const platform::Array& g = *got.array();
  ASSERT_EQ(g.size(), want.size()) << label;
  for (size_t i = 0; i < want.size(); ++i) {
    if (want[i].isNumber())
      EXPECT_NEAR(g[i].number(), want[i].number(), 1e-9) << label << " field " << i + 1;
    else
      EXPECT_EQ(g[i].text(), want[i].text()) << label << " field " << i + 1;
  }
}

// Designed radio buttons and check boxes keep their own enabled state.
bool enabled(QWidget* w) {
  if (auto* radio = qobject_cast<ui::XG_DesignRadioButton*>(w)) return radio->lEnable;
  if (auto* box = qobject_cast<ui::XG_DesignCheckBox*>(w)) return box->isenabled();
  return w->isEnabled();
}

// ---- settings and controls ---------------------------------------------------------

TEST(DrillPage, SettingsShapeTheRowsAndTheList) {
  struct Case {
    const char* lens;
    int maxHoles;
    int rowsShown;
    bool list;
    int columns;
  };
  // Six holes are the default, and text that is no number counts as 0. The row form stops at six
  // rows, while the list takes the eight asked for. ANGLES adds three columns to the list, 7 to
  // 10, and changes nothing in the rows.
  const Case cases[] = {
      {"", 6, 6, false, 0},
      {"[DRILL]\r\nMAXHOLES=3\r\n", 3, 3, false, 0},
      // Six rows is all the row form has.
      {"[DRILL]\r\nMAXHOLES=8\r\n", 6, 6, false, 0},
      {"[DRILL]\r\nMAXHOLES=abc\r\n", 0, 0, false, 0},
      {"[DRILL]\r\nMAXHOLES=0\r\n", 0, 0, false, 0},
      {"[DRILL]\r\nANGLES=YES\r\n", 6, 6, false, 0},
      {"[DRILL]\r\nBROWSER=YES\r\nMAXHOLES=8\r\n", 8, 0, true, 7},
      {"[DRILL]\r\nBROWSER=YES\r\nANGLES=YES\r\n", 6, 0, true, 10},
  };
  for (const Case& c : cases) {
    DrillEnv env(c.lens);
    Drill& d = env.make();
    EXPECT_EQ(d.nMaxDrillholes, c.maxHoles) << c.lens;
    // There is one entry per possible hole, its number first and the drawn segment second. The
    // size is asserted because the next line indexes by it.
    ASSERT_EQ(static_cast<int>(d.aDrhSegment.size()), c.maxHoles) << c.lens;
    for (int n = 1; n <= c.maxHoles; ++n) EXPECT_EQ(d.aDrhSegment[n - 1].first, n);
    EXPECT_EQ(d.oBrow != nullptr, c.list) << c.lens;
    EXPECT_EQ(d.DRHGRP->isHidden(), c.list) << c.lens;
    EXPECT_EQ(d.DRHBROWSER->isHidden(), !c.list) << c.lens;
    if (c.list) {
      EXPECT_EQ(d.oBrow->colCount(), c.columns) << c.lens;
      // Even without holes the list has one row, the empty one in which a new hole is entered.
      ASSERT_EQ(d.oBrow->aData.size(), 1u);
      EXPECT_EQ(d.oBrow->aData[0].size(), static_cast<size_t>(c.columns));
      continue;
    }
    for (int n = 1; n <= 6; ++n) {
      const std::string row = std::to_string(n);
      // The controls of all six rows exist in any case; those beyond the limit are hidden, not
      // missing.
      EXPECT_EQ(!env.at(("OSTARTX" + row).c_str())->isHidden(), n <= c.rowsShown) << c.lens << " row " << n;
      EXPECT_EQ(!env.at(("LDRILLHOLE" + row).c_str())->isHidden(), n <= c.rowsShown)
          << c.lens << " row " << n;
    }
  }
}

TEST(DrillPage, WithoutSettingsTheRowsTakeRoundHolesFromTheCentre) {
  DrillEnv env;
  Drill& d = env.make();
  // The two letters are the references for x and y; C measures from the centre.
  EXPECT_EQ(d.cRefX + d.cRefY, "CC");
  EXPECT_FALSE(d.lSlot);
  EXPECT_EQ(d.cProgram, "MV");
  EXPECT_EQ(d.nDiameter, 0);
  EXPECT_EQ(d.nDepth, 0);
  // Without SLOT a hole has no end of its own, so the end fields are locked from the first row to
  // the last.
  EXPECT_FALSE(env.sle("OENDX1")->isEnabled());
  EXPECT_FALSE(env.sle("OENDY6")->isEnabled());
  EXPECT_TRUE(env.sle("ODEPTH1")->isEnabled());
  // The side follows from the position with the centre reference.
  EXPECT_TRUE(env.at("OSIDE1")->isHidden());
  EXPECT_TRUE(env.at("PBSWITCHSCALE")->isHidden());
  EXPECT_TRUE(env.at("CMSG1")->isHidden());
  // The two ranges of the plausibility check, thickness and diameter, are empty when the settings
  // name none.
  EXPECT_TRUE(d.aPlausi[0].empty());
  EXPECT_TRUE(d.aPlausi[1].empty());
}

TEST(DrillPage, RowCaptionsInBothLanguages) {
  for (const auto& [language, end] : {std::pair{"de", "Ende X"}, std::pair{"en", "End X"}}) {
    DrillEnv env("", "", "", language);
    Drill& d = env.make();
    // Start Y reads the same in both languages, so only the second caption tells them apart.
    EXPECT_EQ(ui::caption(d.CSTARTY), "Start Y") << language;
    EXPECT_EQ(ui::caption(d.CENDX), end) << language;
  }
}

TEST(DrillPage, BoxReferenceOffersTheSideAndLockedDepthsStayLocked) {
  DrillEnv env("[DRILL]\r\nREFX=B\r\nEDITDEPTH=NO\r\nSLOT=YES\r\nMAXHOLES=4\r\n");
  Drill& d = env.make();
  auto* side = env.at<ui::XG_DesignComboBox>("OSIDE1");
  EXPECT_FALSE(side->isHidden());
  // Measured from the edge, the same distance can mean either side of the lens, so the row must
  // let the user say which one.
  EXPECT_EQ(side->aItem, (std::vector<std::string>{"", "N", "T"}));
  EXPECT_TRUE(env.sle("OENDX1")->isEnabled());

  // Going through disable and enable shows whether enable restores what the settings allow or
  // simply unlocks everything.
  d.disable();
  EXPECT_FALSE(d.lEnable);
  for (const char* name :
       {"OMINTHK", "OMOVE", "OSTARTX1", "OENDX1", "ODIA2", "OSIDE1", "LRIGHT", "OBUTTONUP"})
    EXPECT_FALSE(enabled(env.at(name))) << name;
  d.enable();
  EXPECT_TRUE(d.lEnable);
  for (const char* name :
       {"OMINTHK", "OMOVE", "OSTARTX1", "OENDX1", "ODIA2", "OSIDE1", "LRIGHT", "OBUTTONUP"})
    EXPECT_TRUE(enabled(env.at(name))) << name;
  // The setting's lock on the depth and the rows beyond MAXHOLES survive enable.
  EXPECT_FALSE(env.sle("ODEPTH1")->isEnabled());
  EXPECT_FALSE(env.sle("OSTARTX5")->isEnabled());
  EXPECT_TRUE(env.sle("OSTARTX5")->isHidden());
}

TEST(DrillPage, TheEditionLocksTheDepthInRowsAndList) {
  // The edition code works under either TYPE key, and EDITDEPTH=NO has the same effect without an
  // edition. All three take DEPTH out of the columns that can be edited.
  for (const char* lens : {"[MEROVANT]\r\nTYPE=WUB\r\n[DRILL]\r\nBROWSER=YES\r\n",
                           "[CONFIGURATION]\r\nTYPE=WUB\r\n[DRILL]\r\nBROWSER=YES\r\n",
                           "[DRILL]\r\nBROWSER=YES\r\nEDITDEPTH=NO\r\n"}) {
    DrillEnv env(lens);
    Drill& d = env.make();
    // The sixth entry of an edit column is the name of its field.
    for (const auto& column : d.aEdit) EXPECT_NE(column[5].text(), "DEPTH") << lens;
  }
  // With every option on, all ten columns can be edited, in the order in which they stand in the
  // list.
  DrillEnv open("[DRILL]\r\nBROWSER=YES\r\nREFX=H\r\nSLOT=YES\r\nANGLES=YES\r\n");
  Drill& d = open.make();
  std::vector<std::string> fields;
  for (const auto& column : d.aEdit) fields.push_back(column[5].text());
  EXPECT_EQ(fields, (std::vector<std::string>{"STARTX", "STARTY", "ENDX", "ENDY", "DIA", "DEPTH", "SIDE",
                                              "ANGMODE", "ANGLEL", "ANGLEV"}));
  DrillEnv box("[DRILL]\r\nBROWSER=YES\r\nREFX=B\r\n");
  std::vector<std::string> boxFields;
  for (const auto& column : box.make().aEdit) boxFields.push_back(column[5].text());
  // Without SLOT the end columns drop out. With the box reference the list offers no SIDE to edit,
  // although the row form shows a box for it.
  EXPECT_EQ(boxFields, (std::vector<std::string>{"STARTX", "STARTY", "DIA", "DEPTH"}));
}

TEST(DrillPage, TheBarOfTheOrderWindowAndOfAFrameHost) {
  {
    DrillEnv env;
    Drill& d = env.make();
    EXPECT_EQ(d.oControl->cWindow, "DRILL");
    // The bar takes the right 100 pixels of the page: 929 - 100 + 1 = 830. It is 2 pixels higher
    // than the page, 665 against 663.
    EXPECT_EQ(ui::currentPos(d.oControl).x, 929 - 100 + 1);
    EXPECT_EQ(ui::currentSize(d.oControl).h, 663 + 2);
    // Button 01 of this bar is Save, which the page does not show inside the order window.
    EXPECT_TRUE(ui::findControl(d.oControl, "oB_Drill01")->isHidden());
  }
  // A title in this section switches the program code from MV to TQ, and with it the bar the page
  // loads.
  const std::string tq = "[TALQUESSE]\r\nTITLE=Frames\r\n";
  {
    // A host that does not save and cancel gets no buttons for it.
    DrillEnv env("", "", tq);
    Drill& d = env.make();
    EXPECT_EQ(d.cProgram, "TQ");
    EXPECT_EQ(d.oControl->cWindow, "SALESFRAMEDRILL");
    EXPECT_TRUE(ui::findControl(d.oControl, "oB_SalesFrameDrill02")->isHidden());
    EXPECT_TRUE(ui::findControl(d.oControl, "oB_SalesFrameDrill03")->isHidden());
  }
  DrillEnv env("", "", tq);
  FrameHost host;
  Drill& d = env.make(&host);
  auto* save = ui::findControl<ui::XG_DesignButton>(d.oControl, "oB_SalesFrameDrill02");
  auto* cancel = ui::findControl<ui::XG_DesignButton>(d.oControl, "oB_SalesFrameDrill03");
  ASSERT_TRUE(save && cancel);
  EXPECT_FALSE(save->isHidden());
  // The clicks must reach the frame host through the page, once each and in this order.
  test::click(save);
  test::click(cancel);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Save", "Cancel"}));
}

// ---- coordinates ---------------------------------------------------------------------

TEST(DrillCoordinates, ReferenceSystemsOnACircle) {
  DrillEnv env;
  Drill& d = env.loaded();
  struct Case {
    const char* side;
    std::vector<Value> in;
    const char* from;
    const char* to;
    std::vector<Value> out;
    bool landed;  // DRH_TransformCoordinates agrees
  };
  // On a circle of 25 mm a hole 20 to the right of the centre is 25 - 20 = 5 from the edge, and a
  // height of 3 becomes 3 + 25 = 28 from the B reference. Positive x is N on the right lens and
  // negative x on the left one. With H the distance is taken to the edge at the height of the
  // hole, which at height 0 is again 25 - 20 = 5. CC to CC changes no number but puts in an empty
  // side.
  const Case cases[] = {
      {"R", {20, 3, 20, 3, 2, 1, 2, "F", 0, 0}, "CC", "BB", {5, 28, 5, 28, 2, 1, 2, "N", "F", 0, 0}, true},
      {"R",
       {5, 28, 5, 28, 2, 1, 2, "N", "F", 0, 0},
       "BB",
       "CC",
       {20, 3, 20, 3, 2, 1, 2, "N", "F", 0, 0},
       true},
      {"L", {-20, 3, -20, 3, 2, 1, 2, "F", 0, 0}, "CC", "BC", {5, 3, 5, 3, 2, 1, 2, "N", "F", 0, 0}, true},
      {"L",
       {5, 3, 5, 3, 2, 1, 2, "N", "F", 0, 0},
       "BC",
       "CC",
       {-20, 3, -20, 3, 2, 1, 2, "N", "F", 0, 0},
       true},
      {"R", {-20, 0, -20, 0, 2, 1, 2}, "CC", "BC", {5, 0, 5, 0, 2, 1, 2, "T"}, true},
      {"R", {20, 3, 20, 3, 2, 1, 2, "F", 0, 0}, "CC", "CC", {20, 3, 20, 3, 2, 1, 2, "", "F", 0, 0}, true},
      {"R", {20, 0, 20, 0, 2, 1, 2, "F", 0, 0}, "CC", "HC", {5, 0, 5, 0, 2, 1, 2, "N", "F", 0, 0}, true},
      // Each end of a slot across the centre from its own edge.
      {"R", {10, 0, -10, 0, 2, 1, 2, "F", 0, 0}, "CC", "HC", {15, 0, 15, 0, 2, 1, 2, "N", "F", 0, 0}, false},
  };
  for (const Case& c : cases) {
    // The lens chosen on the page decides which direction counts as N, so it is set before the
    // conversion.
    const std::string label = std::string(c.side) + " " + c.from + ">" + c.to;
    (c.side == std::string("R") ? d.LRIGHT : d.LLEFT)->setData(true);
    expectFields(d.TransformCoordinates(hole(c.in), c.from, c.to), c.out, label);
    if (!c.landed) continue;
    // Converting from CC to CC brings the hole into the long form, where index 7 is the side. In
    // the short input that place holds the angle mode or does not exist.
    const std::vector<Value> padded = fieldsOf(d.TransformCoordinates(hole(c.in), "CC", "CC"));
    const orv::shape::geometry::HolePosition p{padded[0].number(), padded[1].number(), padded[2].number(),
                                               padded[3].number(), padded[7].text()};
    const orv::shape::geometry::HolePosition q =
        orv::shape::geometry::DRH_TransformCoordinates(circle(25), p, c.side, c.from, c.to);
    EXPECT_NEAR(q.startX, c.out[0].number(), 1e-9) << label;
    EXPECT_NEAR(q.endX, c.out[2].number(), 1e-9) << label;
    EXPECT_NEAR(q.startY, c.out[1].number(), 1e-9) << label;
  }
}

TEST(DrillCoordinates, InsideTheShapeWhateverItsPointCount) {
  DrillEnv env;
  Drill& d = env.make();
  d.LRIGHT->setData(true);
  struct Case {
    PolarShape shape;
    double x, y;
    bool inside;
  };
  // A point on the edge counts as inside. The point 17.6, 17.6 lies 24.89 from the centre and is
  // inside as well. On the 720-point ellipse 0, 16 is outside because the radius at 90 degrees is
  // 15; the radius at 45 degrees is about 18.97 and would let it pass. An empty shape contains
  // nothing, not even its centre.
  const Case cases[] = {
      {circle(25), 0, 24.9, true},
      {circle(25), 0, 25, true},
      {circle(25), 17.6, 17.6, true},
      {circle(25), 0, 25.1, false},
      {circle(25, 720), 0, 24.9, true},
      {circle(25, 720), 25.1, 0, false},
      // Read at one degree per point a 720-point ellipse would take the radius at 45 degrees here.
      {ellipse(30, 15, 720), 0, 16, false},
      {ellipse(30, 15, 720), 0, 14.9, true},
      {ellipse(30, 15, 90), 29.9, 0, true},
      {PolarShape{}, 0, 0, false},
  };
  for (const Case& c : cases) {
    // The trace is set directly, without an order; LRIGHT above makes the page use the right one.
    d.aTrcR = c.shape;
    EXPECT_EQ(d.insideShape(c.x, c.y), c.inside) << c.shape.size() << " points at " << c.x << "," << c.y;
  }
}

// ---- pointer and display ---------------------------------------------------------------

TEST(DrillPointer, MovingOverTheShapeFillsTheRowInTheUsersReference) {
  for (const char* refx : {"C", "B"}) {
    DrillEnv env(std::string("[DRILL]\r\nREFX=") + refx + "\r\n");
    Drill& d = env.loaded();
    const QPoint px = env.pixel(20, 3);
    // The position is worked out from the rounded pixel, as the page sees it, since 20 and 3
    // themselves would miss the tolerance of 1e-9.
    const double conv = d.oGraphic->GetConv();
    const double x = (px.x() - 250) / conv, y = (px.y() - 250) / conv;
    // The return value stays in coordinates from the centre; only the fields of the row follow the
    // user's reference.
    const std::array<double, 2> at = d.SetDrillholeCoordinates(px);
    EXPECT_NEAR(at[0], x, 1e-9);
    // With the box reference the row shows the distance from the edge, about 25 - 20 = 5.
    const double shown = refx == std::string("B") ? 25 - x : x;
    EXPECT_EQ(env.sle("OSTARTX1")->getData(), platform::numberToText(shown, 6, 2)) << refx;
    EXPECT_EQ(env.sle("OSTARTY1")->getData(), platform::numberToText(y, 6, 2)) << refx;
    if (refx == std::string("B")) {
      EXPECT_EQ(env.at<ui::XG_DesignComboBox>("OSIDE1")->getKey().text(), "N");
    }
    // Outside the shape the row is emptied again.
    env.move(0, 26);
    EXPECT_EQ(env.sle("OSTARTX1")->getData(), "") << refx;
    EXPECT_EQ(d.nDrillState, 1);
  }
}

TEST(DrillPointer, NothingHappensWithoutAShapeOrAScaleOrWhenDisabled) {
  DrillEnv env;
  Drill& d = env.make();
  // The fake record has its two sides but no trace, so the page has nothing the pointer could be
  // over.
  d.LoadOrder();  // the order has no shape
  EXPECT_EQ(d.SetDrillholeCoordinates({300, 300}), (std::array<double, 2>{0, 0}));
  EXPECT_EQ(env.sle("OSTARTX1")->getData(), "");
  d.aTrcR = circle(25);
  // With a scale of 0 a pixel cannot be turned into millimetres, so the page must answer 0, 0 even
  // though a shape is there now.
  d.oGraphic->nConv = 0;
  EXPECT_EQ(d.SetDrillholeCoordinates({300, 300}), (std::array<double, 2>{0, 0}));
  // Asking for state 2 has no effect either; the page stays in state 1.
  d.SetDrillState({300, 300}, 2);
  EXPECT_EQ(d.nDrillState, 1);

  DrillEnv off;
  Drill& o = off.loaded();
  // A disabled page must ignore the pointer itself, since the events are sent straight to the
  // drawing.
  o.disable();
  off.move(5, 5);
  off.press(5, 5);
  EXPECT_EQ(off.sle("OSTARTX1")->getData(), "");
  EXPECT_TRUE(o.holes(1).empty());
}

TEST(DrillPointer, AClickPlacesTheHoleAndMirrorsItAndTheOtherSideShowsIt) {
  DrillEnv env("[DRILL]\r\nDIAMETER=2.2\r\nDEPTH=1\r\nMINTHICKNESS=2\r\n");
  Drill& d = env.loaded();
  env.move(20, 3);
  // The press follows a move to the same point, which has filled the row. The stored start is
  // compared with the text of the row, so it has its two decimals, not the finer value of the
  // pixel.
  env.press(20, 3);
  ASSERT_EQ(d.holes(1).size(), 1u);
  const std::vector<Value> right = fieldsOf(d.holes(1)[0]);
  ASSERT_EQ(right.size(), 10u);
  EXPECT_NEAR(right[0].number(), std::stod(env.sle("OSTARTX1")->getData()), 1e-9);
  EXPECT_EQ(right[4].number(), 2.2);
  EXPECT_EQ(right[6].number(), 2);
  EXPECT_EQ(env.sle("ODIA1")->getData(), "2.20");
  // The first hole is complete, so the page points at hole 2 and is back in state 1, ready for the
  // next placement.
  EXPECT_EQ(d.nDrillhole, 2);
  EXPECT_EQ(d.nDrillState, 1);
  // A segment number other than 0 means that the hole is drawn.
  EXPECT_NE(d.aDrhSegment[0].second, 0);
  ASSERT_EQ(d.holes(2).size(), 1u);
  // The page mirrors the new hole to the left lens by itself: the x changes its sign.
  EXPECT_EQ(fieldsOf(d.holes(2)[0])[0].number(), -right[0].number());

  // A click outside the shape leaves the next row waiting.
  env.move(0, 27);
  env.press(0, 27);
  EXPECT_EQ(d.holes(1).size(), 1u);

  // Switching to the left lens must fill the rows from its list, so row 1 shows the mirrored x.
  test::click(d.LLEFT->oStat);
  QApplication::processEvents();
  EXPECT_EQ(env.sle("OSTARTX1")->getData(), platform::numberToText(-right[0].number(), 6, 2));
  EXPECT_EQ(d.oGraphic->cSide, "L");
}

TEST(DrillPointer, HolesBeyondTheRowsAreKeptAndDrawn) {
  DrillEnv env("[DRILL]\r\nMAXHOLES=2\r\n");
  env.host.circles();
  auto list = std::make_shared<platform::Array>();
  // The start x runs from -4 to 3, which makes hole 2 recognisable by its -3.
  for (int i = 0; i < 8; ++i) list->push_back(hole({i - 4.0, 1, i - 4.0, 1, 1, 1, 2, "F", 0, 0}));
  env.host.record->oSideR->aDrillhole = list;
  Drill& d = env.make();
  d.LoadOrder();
  EXPECT_EQ(d.holes(1).size(), 8u);
  // The segment list starts with MAXHOLES entries, here 2, and must grow to the eight holes the
  // order brings, or the later ones could not be drawn.
  EXPECT_GE(d.aDrhSegment.size(), 8u);
  for (int n = 1; n <= 8; ++n) EXPECT_NE(d.aDrhSegment[n - 1].second, 0) << n;
  EXPECT_EQ(env.sle("OSTARTX2")->getData(), " -3.00");
  EXPECT_EQ(env.sle("OSTARTX3")->getData(), "");
  // No more holes are placed.
  env.move(10, 10);
  env.press(10, 10);
  // With eight holes the maximum of 2 is already passed, so the click adds nothing and removes
  // nothing.
  EXPECT_EQ(d.holes(1).size(), 8u);
}

TEST(DrillScale, FittedAndRealSize) {
  EXPECT_EQ(fittedDrillScale(402), 5);
  struct Case {
    const char* measurement;
    double conv;
  };
  // The measurement divides 396: 396 / 99 = 4 and 396 / 198 = 2. A measurement of 0, one that is
  // no number and an empty one give 0, which stands for not calibrated.
  for (const Case& c : {Case{"99", 4}, Case{"198", 2}, Case{"0", 0}, Case{"abc", 0}, Case{"", 0}})
    EXPECT_EQ(realSizeFactor(c.measurement), c.conv) << c.measurement;

  // Uncalibrated: the real size falls back to the fitted scale.
  DrillEnv env("[SHAPE]\r\nSCALESHAPEONSCREEN=YES\r\nSCALETYPEDRILL=REAL\r\n");
  Drill& d = env.loaded();
  // The setting is kept as it was read; just the scale used for drawing falls back.
  EXPECT_EQ(d.cScaleType, "REAL");
  EXPECT_EQ(d.oGraphic->GetConv(), fittedDrillScale(500));
}

TEST(DrillScale, TheSwitchNeedsACalibrationAndIsRemembered) {
  {
    DrillEnv env("[SHAPE]\r\nSCALESHAPEONSCREEN=YES\r\n");
    auto messages = std::make_shared<Messages>();
    platform::ScopedMessageSink sink(messages);
    Drill& d = env.loaded();
    EXPECT_EQ(ui::caption(d.PBSWITCHSCALE), "Scale 1:1 >>");
    // Without a measurement the switch shows its message and stops before it changes the page or
    // writes USER.INI.
    d.switchScale();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0], config::text(10311));
    EXPECT_EQ(d.cScaleType, "STANDARD");
    EXPECT_EQ(config::userSettings().text("SHAPE", "SCALETYPEDRILL"), "");
  }
  DrillEnv env("[SHAPE]\r\nSCALESHAPEONSCREEN=YES\r\n", "[MONITOR]\r\nMEASUREMENT=99\r\n");
  Drill& d = env.loaded();
  // Put into the list behind the page's back, so it is not drawn yet; a segment after the switch
  // proves that the switch draws the holes.
  d.holes(1).push_back(hole({10, 0, 10, 0, 2, 1, 2, "F", 0, 0}));
  d.switchScale();
  EXPECT_EQ(d.cScaleType, "REAL");
  // The measurement of 99 gives 396 / 99 = 4 pixels per millimetre.
  EXPECT_EQ(d.oGraphic->GetConv(), 4);
  EXPECT_EQ(ui::caption(d.PBSWITCHSCALE), "<< Scale Standard");
  EXPECT_NE(d.aDrhSegment[0].second, 0);  // the holes drawn again
  EXPECT_EQ(config::userSettings().text("SHAPE", "SCALETYPEDRILL"), "REAL");
  d.switchScale();
  EXPECT_EQ(d.cScaleType, "STANDARD");
  EXPECT_EQ(config::userSettings().text("SHAPE", "SCALETYPEDRILL"), "STANDARD");
}

TEST(DrillDisplay, UnmarkedHolesAreGreyAndARedrawReplacesTheSegment) {
  DrillEnv env;
  Drill& d = env.loaded();
  d.holes(1).push_back(hole({10, 0, 10, 0, 2, 1, 2, "F", 0, 0}));
  d.ShowDrillhole(1);
  const int first = d.aDrhSegment[0].second;
  ASSERT_NE(first, 0);
  d.ShowDrillhole(1);
  EXPECT_NE(d.aDrhSegment[0].second, first);
  // The old segment must be gone from the drawing as well; otherwise each redraw would leave
  // another copy of the hole behind.
  EXPECT_FALSE(d.oPS->keeps(first));
  // A row without a hole draws nothing.
  d.ShowDrillhole(2);
  EXPECT_EQ(d.aDrhSegment[1].second, 0);
  // Drawing the shape starts the picture anew and sets the segment numbers to 0, so the holes have
  // to be shown again after it.
  d.ShowShape();
  for (const auto& s : d.aDrhSegment) EXPECT_EQ(s.second, 0);
}

}  // namespace
}  // namespace orv::windows::shape

namespace orv::windows::shape {
namespace {

// ---- hole list operations ------------------------------------------------------------

TEST(DrillHoles, MirrorNegatesTheXsAndTheFirstAngle) {
  struct Case {
    std::vector<std::vector<Value>> right;
    std::vector<std::vector<Value>> left;
  };
  // Start x, end x and the first angle change their sign; the heights, the second angle and the
  // sizes stay. A hole of seven fields stays one of seven, and an empty right list empties the
  // left one.
  const Case cases[] = {
      {{{12.5, 3, 12.5, 3, 2.2, 1, 2, "F", 3, 4}}, {{-12.5, 3, -12.5, 3, 2.2, 1, 2, "F", -3, 4}}},
      {{{12.5, 3, 14, 3, 2, 1, 2}}, {{-12.5, 3, -14, 3, 2, 1, 2}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    DrillEnv env;
    Drill& d = env.loaded();
    // Mirroring replaces the left list, it does not add to it, so this hole must be gone
    // afterwards.
    d.holes(2).push_back(hole({1, 1, 1, 1, 1, 1, 1}));  // dropped
    for (const auto& h : c.right) d.holes(1).push_back(hole(h));
    d.MirrorDrillhole();
    ASSERT_EQ(d.holes(2).size(), c.left.size());
    for (size_t i = 0; i < c.left.size(); ++i) expectFields(d.holes(2)[i], c.left[i], "mirror");
    // A copy: the right lens's holes are not shared.
    if (!c.right.empty()) {
      (*d.holes(1)[0].array())[0] = 99.0;
      EXPECT_NE(fieldsOf(d.holes(2)[0])[0].number(), 99.0);
    }
  }
}

TEST(DrillHoles, MoveTakesTheStepAndKeepsTheAngles) {
  struct Case {
    const char* step;
    const char* direction;
    double dx, dy;
    const char* stepAfter;
  };
  // An empty step or 0 counts as 0.1 and is written back as 0.10; other steps stay as typed. A
  // negative step turns the direction round: -0.5 with R moves by -0.5. U adds to y and D
  // subtracts.
  const Case cases[] = {
      {"", "R", 0.1, 0, "0.10"},       {"0", "U", 0, 0.1, "0.10"}, {"-0.5", "R", -0.5, 0, "-0.5"},
      {"0.25", "L", -0.25, 0, "0.25"}, {"1", "D", 0, -1, "1"},
  };
  for (const Case& c : cases) {
    DrillEnv env("[DRILL]\r\nSLOT=YES\r\n");
    Drill& d = env.loaded();
    d.holes(1).push_back(hole({10, 2, 12, 2, 2, 1, 2, "B", 7, 0}));
    // The argument true ticks the rows that hold a hole, and ticked rows are the ones that move.
    d.LoadDrillhole(true);
    env.sle("OMOVE")->setData(c.step);
    d.MoveDrillhole(c.direction);
    // Start and end move by the same amount, so a slot keeps its length and direction.
    expectFields(d.holes(1)[0], {10 + c.dx, 2 + c.dy, 12 + c.dx, 2 + c.dy, 2, 1, 2, "B", 7, 0}, c.direction);
    EXPECT_EQ(env.sle("OMOVE")->getData(), c.stepAfter);
    EXPECT_EQ(env.sle("OSTARTX1")->getData(), platform::numberToText(10 + c.dx, 6, 2));
  }
  // Only marked rows move.
  DrillEnv env;
  Drill& d = env.loaded();
  d.holes(1).push_back(hole({10, 2, 10, 2, 2, 1, 2, "F", 0, 0}));
  // Loaded with false the row stays unticked, and the move below leaves the hole at 10.
  d.LoadDrillhole(false);
  d.MoveDrillhole("R");
  EXPECT_EQ(fieldsOf(d.holes(1)[0])[0].number(), 10);
}

TEST(DrillHoles, DeletingMarkedListRowsKeepsTheOthersInOrder) {
  DrillEnv env("[DRILL]\r\nBROWSER=YES\r\n");
  Drill& d = env.loaded();
  for (int i = 1; i <= 6; ++i) d.holes(1).push_back(hole({i, 0, i, 0, 1, 1, 2, "F", 0, 0}));
  d.LoadDrillhole();
  // Rows are marked by their original numbers. If row 2 were removed first and 4 afterwards by its
  // number, the hole at 5 would go instead of the one at 4.
  d.oBrow->aMark = {4, 2};
  d.DeleteDrillhole();
  std::vector<double> left;
  for (const Value& h : d.holes(1)) left.push_back(fieldsOf(h)[0].number());
  EXPECT_EQ(left, (std::vector<double>{1, 3, 5, 6}));
  EXPECT_TRUE(d.oBrow->getMarked().empty());
  EXPECT_EQ(d.oBrow->nPointer, 1);
  EXPECT_EQ(d.oBrow->aData.size(), 4u);
  EXPECT_EQ(d.holes(2).size(), 4u);  // mirrored
  // Four holes are left, so the next one to be placed is the fifth.
  EXPECT_EQ(d.nDrillhole, 5);
}

TEST(DrillHoles, DeletingCheckedRowsAndMarkingByAClick) {
  DrillEnv env;
  Drill& d = env.loaded();
  // Holes at 5, 10 and 15 with a diameter of 1, so each reaches half a millimetre from its centre.
  for (int i = 1; i <= 3; ++i) d.holes(1).push_back(hole({i * 5.0, 0, i * 5.0, 0, 1, 1, 2, "F", 0, 0}));
  d.LoadDrillhole(true);
  // A right click on hole 2 marks it alone.
  d.MarkDrillhole(env.pixel(10.2, 0.1));
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(env.at<ui::XG_DesignCheckBox>(("LDRILLHOLE" + std::to_string(n)).c_str())->getData(), n == 2);
  d.DeleteDrillhole();
  ASSERT_EQ(d.holes(1).size(), 2u);
  // Hole 3 has moved up to second place with its x of 15, and its former row is empty.
  EXPECT_EQ(fieldsOf(d.holes(1)[1])[0].number(), 15);
  EXPECT_EQ(env.sle("OSTARTX3")->getData(), "");
  // A click beside every hole marks them all.
  d.MarkDrillhole(env.pixel(-20, -20));
  EXPECT_TRUE(env.at<ui::XG_DesignCheckBox>("LDRILLHOLE1")->getData());
  EXPECT_TRUE(env.at<ui::XG_DesignCheckBox>("LDRILLHOLE2")->getData());
}

TEST(DrillHoles, AddTakesTheStartWhenAnEndIsMissing) {
  struct Case {
    const char* endX;
    const char* endY;
    double x2, y2;
  };
  // An end counts only when both of its fields are filled. With 6 and an empty y, or an empty x
  // and 7, the hole is round and ends at its start 4, 5.
  for (const Case& c : {Case{"", "", 4, 5}, Case{"", "7", 4, 5}, Case{"6", "", 4, 5}, Case{"6", "7", 6, 7}}) {
    DrillEnv env("[DRILL]\r\nSLOT=YES\r\n");
    Drill& d = env.loaded();
    env.sle("OSTARTX1")->setData("4");
    env.sle("OSTARTY1")->setData("5");
    env.sle("OENDX1")->setData(c.endX);
    env.sle("OENDY1")->setData(c.endY);
    // The point 0, 0 handed in does not appear in the hole, whose position comes from the fields
    // of the row.
    d.AddDrillhole({0, 0}, "M");
    ASSERT_EQ(d.holes(1).size(), 1u) << c.endX << "/" << c.endY;
    EXPECT_EQ(fieldsOf(d.holes(1)[0])[2].number(), c.x2) << c.endX << "/" << c.endY;
    EXPECT_EQ(fieldsOf(d.holes(1)[0])[3].number(), c.y2) << c.endX << "/" << c.endY;
  }
}

// ---- keyboard and checks ------------------------------------------------------------------

TEST(DrillKeyboard, ACompletedRowStoresTheHoleAndAnEditKeepsItsAngles) {
  DrillEnv env("[DRILL]\r\nDIAMETER=2.2\r\nDEPTH=1\r\n");
  Drill& d = env.loaded();
  auto* x = env.sle("OSTARTX2");
  // Row 2 typed first: the hole goes into the first free row.
  x->setData("12.5");
  env.sle("OSTARTY2")->setData("3");
  // Reports the edited field and its row, as the page does after typing. Start x and y are both
  // filled by now, so the row is complete.
  d.HandleKeyboard(x, 2);
  ASSERT_EQ(d.holes(1).size(), 1u);
  // Diameter and depth come from the settings. The thickness is 0, as no MINTHICKNESS is set, and
  // the end repeats the start because slots are off.
  expectFields(d.holes(1)[0], {12.5, 3, 12.5, 3, 2.2, 1, 0, "F", 0, 0}, "typed");
  EXPECT_EQ(env.sle("OSTARTX1")->getData(), " 12.50");
  EXPECT_EQ(env.sle("OSTARTX2")->getData(), "");
  EXPECT_EQ(d.nDrillhole, 2);
  EXPECT_EQ(d.holes(2).size(), 1u);

  // A hole from the order keeps its angle mode and angles when edited.
  (*d.holes(1)[0].array())[7] = "B";
  (*d.holes(1)[0].array())[8] = 7.0;
  // Changing the height must also move the end of the round hole, and store the change in the same
  // hole, not a new one.
  env.sle("OSTARTY1")->setData("4");
  d.HandleKeyboard(env.sle("OSTARTY1"), 1);
  expectFields(d.holes(1)[0], {12.5, 4, 12.5, 4, 2.2, 1, 0, "B", 7, 0}, "edited");
  // The edit is mirrored too, and mirroring turns the first angle round: 7 becomes -7.
  EXPECT_EQ(fieldsOf(d.holes(2)[0])[8].number(), -7);

  // A diameter goes straight into the stored hole; a start x of 0 stores nothing.
  env.sle("ODIA1")->setData("3");
  d.HandleKeyboard(env.sle("ODIA1"), 1);
  EXPECT_EQ(fieldsOf(d.holes(1)[0])[4].number(), 3);
  env.sle("OSTARTX2")->setData("0");
  env.sle("OSTARTY2")->setData("2");
  d.HandleKeyboard(env.sle("OSTARTX2"), 2);
  EXPECT_EQ(d.holes(1).size(), 1u);
}

TEST(DrillChecks, ThicknessDiameterAndAngles) {
  struct Case {
    const char* lens;
    std::vector<Value> hole;  // none: the lens has no holes
    const char* thickness;
    const char* message;  // "" passes
    const char* focus;
    int row, column;
  };
  // These strings must live as long as cases, which keeps only pointers into them.
  const std::string both = "[PLAUSIBILITY]\r\nDRMINTHK=1.0;3.0\r\nDRDIA=1.0;3.0\r\n";
  const std::string list = both + "[DRILL]\r\nBROWSER=YES\r\nANGLES=YES\r\n";
  // The limits belong to the range: 3.0 passes, 3.1 does not. Thickness is checked before
  // diameter, so a hole of 9 with a thickness of 3.1 gives one message, about the thickness.
  // Without holes nothing is checked, not even a thickness of 9.0. Mode F refuses 10 together with
  // 5 but takes 10 with 0.
  const Case cases[] = {
      {both.c_str(), {}, "9.0", "", "", 0, 0},
      {both.c_str(), {5, 0, 5, 0, 2, 1, 2, "F", 0, 0}, "3.0", "", "", 0, 0},
      {both.c_str(), {5, 0, 5, 0, 9, 1, 2, "F", 0, 0}, "3.1", "thickness", "OMINTHK", 0, 0},
      {both.c_str(), {5, 0, 5, 0, 9, 1, 2, "F", 0, 0}, "2.0", "diameter", "ODIA1", 0, 0},
      // A range without its two limits is not checked.
      {"[PLAUSIBILITY]\r\nDRMINTHK=1.0\r\n", {5, 0, 5, 0, 9, 1, 2, "F", 0, 0}, "9", "", "", 0, 0},
      {list.c_str(),
       {5, 0, 5, 0, 2, 1, 2, "F", 10, 5},
       "2",
       "Angle mode F allows only one angle",
       "oBrow",
       1,
       8},
      {list.c_str(), {5, 0, 5, 0, 2, 1, 2, "F", 10, 0}, "2", "", "", 0, 0},
      {list.c_str(), {5, 0, 5, 0, 2, 1, 2}, "2", "", "", 0, 0},
      {list.c_str(), {5, 0, 5, 0, 4, 1, 2, "F", 0, 0}, "2", "diameter", "oBrow", 1, 5},
  };
  for (const Case& c : cases) {
    DrillEnv env(c.lens);
    auto messages = std::make_shared<Messages>();
    platform::ScopedMessageSink sink(messages);
    Drill& d = env.loaded();
    if (!c.hole.empty()) d.holes(1).push_back(hole(c.hole));
    d.LoadDrillhole();
    env.sle("OMINTHK")->setData(c.thickness);
    const bool passes = std::string(c.message).empty();
    EXPECT_EQ(d.checkEntryData(), passes) << c.lens << c.thickness;
    EXPECT_EQ(messages->shown.size(), passes ? 0u : 1u) << c.lens << c.thickness;
    if (passes) continue;
    // Only the angle message is compared word for word; the other two words in the table merely
    // say which check is meant.
    if (std::string(c.message).find("Angle") == 0) {
      EXPECT_EQ(messages->shown[0], c.message);
    }
    // The focus goes to the control to be corrected. In the list that is the list itself, with row
    // and column set to the cell.
    EXPECT_EQ(ui::appFocusTarget(), env.at(c.focus)) << c.lens << c.thickness;
    if (c.row) {
      EXPECT_EQ(d.oBrow->nPointer, c.row);
      EXPECT_EQ(d.oBrow->colPos(), c.column);
    }
  }
}

// ---- the order ---------------------------------------------------------------------------------

TEST(DrillOrder, LoadOrderCopiesAndGetDataWritesTheVcaText) {
  DrillEnv env("[DRILL]\r\nMINTHICKNESS=2.5\r\n");
  env.host.circles();
  auto right = std::make_shared<platform::Array>();
  right->push_back(hole({12.5, 3, 12.5, 3, 2.2, 1, 2.5, "F", 0, 0}));
  env.host.record->oSideR->aDrillhole = right;
  Drill& d = env.make();
  d.LoadOrder();
  EXPECT_EQ(env.sle("OMINTHK")->getData(), " 2.5");
  EXPECT_TRUE(d.LRIGHT->getData());
  EXPECT_TRUE(env.at<ui::XG_DesignCheckBox>("LDRILLHOLE1")->getData());
  (*d.holes(1)[0].array())[0] = 1.0;  // the page edits a copy
  // The order must still have its 12.5 after the page's hole was changed, as an edit reaches the
  // order only through getData.
  EXPECT_EQ((*(*right)[0].array())[0].number(), 12.5);
  (*d.holes(1)[0].array())[0] = 12.5;
  // The hole was changed directly in the list, so the left lens has to be brought in line before
  // the text is made.
  d.MirrorDrillhole();

  const std::string text = d.getData();
  ASSERT_GE(text.size(), 2u);
  // The thickness closes the text; the line with its CR LF has exactly 14 characters.
  EXPECT_EQ(text.substr(text.size() - 14), "_DRHTHK=2.50\r\n");
  const orv::shape::geometry::DecodedDrill back = orv::shape::geometry::DECODEDRILLHOLE(text, "B", "VCA");
  // Reading the text back checks the holes without tying the test to the form in which they are
  // written.
  ASSERT_TRUE(back.pair);
  ASSERT_EQ(back.pair->right.size(), 1u);
  EXPECT_NEAR(back.pair->right[0].startX, 12.5, 1e-6);
  EXPECT_NEAR(back.pair->left[0].startX, -12.5, 1e-6);

  // A thickness stored in the order goes before the 2.5 of the settings.
  env.host.record->nDrMinThk = 3;
  d.LoadOrder();
  EXPECT_EQ(env.sle("OMINTHK")->getData(), " 3.0");
  d.holes(1).clear();
  d.holes(2).clear();
  // No holes give no text at all, so a thickness alone is not written.
  EXPECT_EQ(d.getData(), "");
}

TEST(DrillOrder, AListCellTakesADecimalCommaAndAStartMovesOnlyARoundHolesEnd) {
  DrillEnv env("[DRILL]\r\nBROWSER=YES\r\nSLOT=YES\r\nMAXHOLES=2\r\n");
  Drill& d = env.loaded();
  std::string message;
  // The entry row: a new hole, and the next placement goes below it.
  ASSERT_TRUE(d.saveRecord("12,5", 1, 1, message));
  EXPECT_EQ(d.oBrow->aData[0][0].text(), " 12.50");
  // The end of a round hole follows its start, as the third column shows.
  EXPECT_EQ(d.oBrow->aData[0][2].text(), " 12.50");
  ASSERT_EQ(d.holes(1).size(), 1u);
  EXPECT_EQ(d.nDrillhole, 2);
  EXPECT_EQ(d.holes(2).size(), 1u);
  // A stored slot keeps its end.
  d.holes(1)[0] = hole({12.5, 0, 14, 0, 2, 1, 2, "F", 0, 0});
  d.LoadDrillhole();
  ASSERT_TRUE(d.saveRecord("13", 1, 1, message));
  // The end stays at 14 because it differed from the old start. The thickness becomes 0 on the
  // save, in place of the 2 the hole brought.
  expectFields(d.holes(1)[0], {13, 0, 14, 0, 2, 1, 0, "F", 0, 0}, "slot");
  // Rows past the holes and past MAXHOLES are refused.
  EXPECT_FALSE(d.saveRecord("3", 1, 3, message));
  ASSERT_TRUE(d.saveRecord("3", 1, 2, message));
  EXPECT_EQ(d.holes(1).size(), 2u);
  // The list now has its two holes, so the row below them is beyond MAXHOLES.
  EXPECT_FALSE(d.saveRecord("3", 1, 3, message));
}

}  // namespace
}  // namespace orv::windows::shape

namespace orv::windows::shape {
namespace {

// ORV_DRILL_PAGE_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb: a shape
// with three holes in the row form.
TEST(DrillPage, Picture) {
  DrillEnv env("[DRILL]\r\nDIAMETER=2.2\r\nDEPTH=1\r\nMINTHICKNESS=2\r\nSLOT=YES\r\n");
  // The shipped colours and bar.
  std::filesystem::remove(env.fixture.dir.path() / "SHELL.INI");
  config::writeDefaultSettings(env.fixture.dir.path());
  env.fixture.writeShell(env.fixture.dir.read("SHELL.INI"));
  env.host.record->oSideR->aTrc = orv::shape::geometry::shapeValue(ellipse(26, 17, 360)).array();
  env.host.record->oSideL->aTrc = orv::shape::geometry::shapeValue(ellipse(26, 17, 360)).array();
  auto holes = std::make_shared<platform::Array>();
  holes->push_back(hole({21, 4, 21, 4, 2.2, 1, 2, "F", 0, 0}));
  // The one slot of the three: it runs from 20 to 22 at a height of -5.
  holes->push_back(hole({20, -5, 22, -5, 2.2, 1, 2, "F", 0, 0}));
  holes->push_back(hole({-22, 2, -22, 2, 2.2, 1, 2, "F", 0, 0}));
  env.host.record->oSideR->aDrillhole = holes;
  Drill& d = env.make();
  d.show();
  ASSERT_TRUE(::orv::test::showActive(&d));
  d.LoadOrder();
  ::orv::test::processEvents();
  EXPECT_EQ(env.sle("OSTARTX3")->getData(), "-22.00");
  // A plain run ends with the check above; the picture is saved only when the variable names a
  // file.
  if (const char* out = std::getenv("ORV_DRILL_PAGE_PNG")) {
    EXPECT_TRUE(d.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::shape

namespace orv::windows::shape {
namespace {

// Writes a circle as array text, one pair of degree and radius per degree:
// {{0,20.000000},{1,20.000000}, and so on up to 359. The first pair has no comma before it.
std::string arrayShapeText(double radius) {
  std::string text = "{";
  for (int i = 0; i < 360; ++i)
    text += (i ? ",{" : "{") + std::to_string(i) + "," + std::to_string(radius) + "}";
  return text + "}";
}

TEST(DrillOrder, AFrameGivesItsShapeAndHolesAndKeepsWhatItCannotGive) {
  const auto type = std::make_shared<data::RecordType>(
      "DRILLFRAME", std::vector<std::string>{"Drill", "Form", "TrcType", "Corr1"});
  // One hole on the right lens at 12.5; the left list is passed as null when the text is made.
  orv::shape::geometry::DrillList right{orv::shape::geometry::makeHole(12.5, 3, 12.5, 3, 2.2, 1, 2.5)};
  const std::string vca = orv::shape::geometry::encodeVcaDrill(&right, nullptr, 2.5);
  struct Case {
    const char* form;
    const char* trcType;
    std::string drill;
    double corr;
    double radius;  // of the right trace after the load
    size_t rightHoles;
    const char* minThk;  // the cleared field, or the thickness the drill text gives
  };
  // The correction counts for the diameter: 20 + 2 / 2 = 21. Without a readable shape the frame's
  // drill text is ignored too, so trace and hole stay. With a shape but an empty drill text the
  // old hole goes.
  const Case cases[] = {
      {"", "", vca, 0, 25, 1, "1.5"},  // no shape: the traces and holes stay
      {"not a shape", "XYZ", vca, 0, 25, 1, "1.5"},
      {"shape", "ARRNAT", vca, 2, 21, 1, " 2.5"},
      {"shape", "ARRNAT", "", 0, 20, 0, "1.5"},
  };
  for (const Case& c : cases) {
    DrillEnv env("[DRILL]\r\nMINTHICKNESS=1.5\r\n");
    Drill& d = env.loaded();
    // Its x of 1 tells it from the frame's hole at 12.5; the counts alone would be 1 in both
    // cases.
    d.holes(1).push_back(hole({1, 1, 1, 1, 1, 1, 1, "F", 0, 0}));
    auto frame = std::make_shared<data::RecordObject>(type);
    frame->set("Form", std::string(c.form) == "shape" ? arrayShapeText(20) : std::string(c.form));
    frame->set("TrcType", std::string(c.trcType));
    frame->set("Drill", c.drill);
    frame->set("Corr1", c.corr);
    d.LoadFrame(*frame);
    // Asserted because the next line reads the first point.
    ASSERT_FALSE(d.aTrcR.empty()) << c.form;
    EXPECT_NEAR(d.aTrcR[0].radius, c.radius, 1e-6) << c.form;
    EXPECT_EQ(d.holes(1).size(), c.rightHoles) << c.form;
    if (std::string(c.form) == "shape" && c.rightHoles) {
      EXPECT_NEAR(fieldsOf(d.holes(1)[0])[0].number(), 12.5, 1e-6);
    }
    EXPECT_EQ(env.sle("OMINTHK")->getData(), c.minThk) << c.form;
  }
}

}  // namespace
}  // namespace orv::windows::shape
