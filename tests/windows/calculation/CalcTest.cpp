// The lens comparison page on the calculation window: its layout, its bar,
// the order it shows and the results of both lenses.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <filesystem>

#include "catalogue/LensProduct.h"
#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "shape/records/Form_Header.h"
#include "ui/Controls.h"
#include "ui/UiFixture.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/drawing/Graphic.h"
#include "uisupport/UiHarness.h"
#include "windows/calculation/Calc.h"
#include "windows/calculation/CalcAnswer.h"
#include "windows/calculation/CalcPages.h"
#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {
namespace {

using order::Order_Header;
using platform::Value;

// The right value comes first and the left second. The result records below rely on this order:
// pair(2.34, 1234.5) has to end up as oCTR1 on the right and oCTL1 on the left.
Value pair(const Value& r, const Value& l) { return Value::newArray({r, l}); }

// An entry field lies in its rim: its position is the rim's.
ui::Pos pos(const QWidget* w) {
  if (const auto* e = qobject_cast<const ui::XG_DesignSLE*>(w)) return e->currentPos();
  return ui::currentPos(w);
}

// The designed boxes keep their own enabled state.
bool enabled(const QWidget* w) {
  if (const auto* b = qobject_cast<const ui::XG_DesignCheckBox*>(w)) return b->isenabled();
  if (const auto* b = qobject_cast<const ui::XG_DesignRadioBox*>(w)) return b->isenabled();
  // For an ordinary widget, isEnabled() is also false when a parent is disabled, so a false from
  // here need not be the widget's own setting.
  return w->isEnabled();
}

TEST(CalcLayout, OneTableWithTwinColumnsAndGroups) {
  // Value-initialised, so a family that is not set below stays at zero.
  ui::FamilyCounts counts{};
  counts[static_cast<int>(ui::Family::Static)] = 59;
  counts[static_cast<int>(ui::Family::Entry)] = 41;
  counts[static_cast<int>(ui::Family::CheckBox)] = 7;
  counts[static_cast<int>(ui::Family::ComboBox)] = 4;
  counts[static_cast<int>(ui::Family::UnderScoreButton)] = 2;
  counts[static_cast<int>(ui::Family::RadioBox)] = 14;
  counts[static_cast<int>(ui::Family::LineFrame)] = 6;
  // Comparing with an empty list, rather than asking for a size, makes a failure print the
  // complaints themselves.
  EXPECT_EQ(ui::checkLayoutTable(_Calc::controlTable(), counts), std::vector<std::string>{});

  // The page stands alone here, with no Calculation window around it, so the test puts the
  // language object in place itself before create().
  test::UiFixture f;
  pub().oLang = std::make_shared<config::VQ_Language>();
  _Calc page;
  page.create();
  EXPECT_EQ(ui::currentPos(&page), (ui::Pos{291, 68}));
  EXPECT_EQ(ui::currentSize(&page), (ui::Size{897, 698}));
  // The left column is the right one 386 pixels further on; the comparison
  // group's rows lie one pixel higher than the ordered group's.
  const std::pair<QWidget*, QWidget*> twins[] = {{page.oCTR1, page.oCTL1},
                                                 {page.cShape1R, page.cShape1L},
                                                 {page.oLensTypR2, page.oLensTypL2},
                                                 {page.lCTOR2, page.lCTOL2},
                                                 {page.oRight2, page.oLeft2}};
  for (const auto& [right, left] : twins) {
    EXPECT_EQ(pos(left).x, pos(right).x + 386) << left->objectName().toStdString();
    EXPECT_EQ(pos(left).y, pos(right).y);
  }
  EXPECT_EQ(pos(page.oCTR2).y, pos(page.oCTR1).y + 1);
  EXPECT_EQ(pos(page.cShape2R).y, pos(page.cShape1R).y + 1);
  // An entry field sits in its rim, so the group need not be its direct parent; isAncestorOf
  // accepts any depth. lSingle2 is compared with its parent directly.
  EXPECT_TRUE(page.ORGGRP->isAncestorOf(page.oCTR1));
  EXPECT_EQ(page.lSingle2->parentWidget(), page.CGROUP2);
  EXPECT_EQ(ui::currentSize(page.lSingle2).w, 80);
  // A thickness beyond its format is shown whole.
  page.oCTR2->setData("1234.5");
  // Invoked by name on the same thread, the call runs at once, so the handling of a finished entry
  // is done before the text is read. The check uses find() and not equality, which leaves room for
  // padding.
  QMetaObject::invokeMethod(page.oCTR2, "editingFinished");
  EXPECT_NE(page.oCTR2->getData().find("1234.5"), std::string::npos);
}

// One call of orderedDiameterText. Only the second diameter varies; the loop fixes nDM1 at 65 and
// nDM3 at 50, which is where those numbers in the expected texts come from.
struct DiameterCase {
  const char* form;
  bool elliptic;
  double d2;
  const char* suffix;
  const char* expected;
};

TEST(CalcDiameter, TextByFormCode) {
  // Among these forms only O writes the suffix it is given: R, X and the empty form drop it, and F
  // writes " A" even when handed " E". For O and elliptic, 65, 70 and 50 become "6570" + "/50" + "
  // E", and a second diameter of 0 simply drops out, giving "65/50 E". Not elliptic, the third
  // diameter is left out: "65 / 70 E".
  const DiameterCase cases[] = {
      {"R", true, 70, " E", "6570"},       {"R", true, 0, " E", "65"},
      {"O", true, 70, " E", "6570/50 E"},  {"O", true, 0, "", "65/50 E"},
      {"O", false, 70, " E", "65 / 70 E"}, {"O", false, 70, "", "65 / 70"},
      {"O", false, 0, " E", "65 E"},       {"F", false, 70, " E", "6570/50 A"},
      {"F", true, 0, " E", "65/50 A"},     {"", true, 70, " E", "65 / 70"},
      {"X", false, 0, " E", "65"},
  };
  for (const DiameterCase& c : cases) {
    order::Order_Side s;
    s.cForm = c.form;
    s.nDM1 = 65;
    s.nDM2 = c.d2;
    s.nDM3 = 50;
    EXPECT_EQ(orderedDiameterText(s, c.elliptic, c.suffix), c.expected) << c.form << c.elliptic << c.d2;
  }
  // One digit stands right-aligned, three stay whole.
  order::Order_Side s;
  s.nDM1 = 9;
  EXPECT_EQ(orderedDiameterText(s, false, ""), " 9");
  s.nDM1 = 105;
  EXPECT_EQ(orderedDiameterText(s, false, ""), "105");
}

// One call of comparisonDiameter, which returns two strings: the key, two characters for each of
// the three diameters, and the text shown for it.
struct KeyCase {
  double d1, d2, d3;
  bool catalogue, elliptic;
  const char* suffix;
  const char* key;
  const char* text;
};

TEST(CalcDiameter, ComparisonKeyAndText) {
  // A zero diameter keeps its two places as blanks, so the later ones do not move: 65, 0, 55 gives
  // "65  55". A single digit is right-aligned in its pair, 7 giving " 7    ". In the text the
  // suffix appears only with a third diameter and without elliptic: 65, 70, 55 reads " 65 / 70 E",
  // but " 6570 / 55" when elliptic.
  const KeyCase cases[] = {
      {65, 0, 0, true, false, " E", "65    ", " 65"},
      {65, 70, 0, true, false, " E", "6570  ", " 65 / 70"},
      {65, 70, 55, true, false, " E", "657055", " 65 / 70 E"},
      {65, 70, 55, true, true, " E", "657055", " 6570 / 55"},
      {65, 0, 55, false, true, "", "65  55", " 65"},
      {7, 0, 0, false, false, " E", " 7    ", "  7"},
      // Too wide for two characters: no diameter rather than a wrong key.
      {100, 0, 0, true, false, " E", "", ""},
      {65, 105, 0, false, false, " E", "", ""},
  };
  for (const KeyCase& c : cases) {
    const auto [key, text] = comparisonDiameter(c.d1, c.d2, c.d3, c.catalogue, c.elliptic, c.suffix);
    EXPECT_EQ(key, c.key) << c.d1 << " " << c.d2 << " " << c.d3;
    EXPECT_EQ(text, c.text) << c.d1 << " " << c.d2 << " " << c.d3;
  }
}

// Inputs and expected outcome of one corner rule. The row is checked as well as the geometry,
// because different rules can give the same position or size.
struct CornerCase {
  const char* edition;
  const char* installation;
  const char* graphicType;
  int row;
  ui::Pos logo;
  ui::Size size;
  bool hideSelections;
};

// The logo corner by edition code, on a page whose panel is 157 high.
TEST(CalcSupplierCorner, TheTwelveRules) {
  // The installation type can decide the row: "vqr" gives row 5 without one and row 12 with "X".
  // The graphic type varies the result within a row: "WUB" stays in row 4 but has its logo at x 10
  // with "ZUJ" and at x 20 without. For "OFW" and "KEJ" the logo's y of 550 lies far below the
  // panel height of 157 passed in.
  const CornerCase cases[] = {
      {"", "X", "", 1, {1, 48}, {120, 60}, false},       {"ZEQ", "", "", 1, {1, 48}, {120, 60}, false},
      {"JQ", "X", "", 2, {1, 46}, {120, 60}, false},  // part of "JQX"
      {"YUFA", "X", "", 3, {1, 46}, {91, 65}, false},    {"WUB", "X", "ZUJ", 4, {10, 48}, {94, 60}, false},
      {"WUB", "X", "", 4, {20, 46}, {82, 65}, false},    {"KWE", "X", "", 5, {18, 48}, {130, 60}, false},
      {"vqr", "", "", 5, {18, 48}, {130, 60}, true},  // no installation type: kept as the rules read
      {"XUH", "X", "", 6, {18, 57}, {130, 42}, false},   {"QAY", "X", "VQR", 7, {18, 48}, {120, 60}, false},
      {"UWA", "X", "", 7, {18, 54}, {130, 49}, false},   {"XAJ", "X", "", 8, {35, 46}, {52, 65}, false},
      {"KIWCH", "X", "", 9, {15, 48}, {83, 60}, false},  {"OFW", "X", "", 10, {15, 550}, {120, 60}, false},
      {"KEJ", "X", "", 11, {15, 550}, {130, 60}, false}, {"vqr", "X", "", 12, {15, 48}, {130, 60}, false},
  };
  for (const CornerCase& c : cases) {
    const SupplierCorner got = supplierCorner(c.edition, c.installation, c.graphicType, 157);
    EXPECT_EQ(got.row, c.row) << c.edition << "/" << c.installation;
    EXPECT_EQ(got.logoPos, c.logo) << c.edition;
    EXPECT_EQ(got.logoSize, c.size) << c.edition;
    EXPECT_EQ(got.hideSelections, c.hideSelections) << c.edition;
  }
  EXPECT_EQ(supplierCorner("OFW", "X", "", 157).panel, SupplierCorner::Panel::None);
  // For one and the same edition the graphic type decides which colour flag is set: paletteColour
  // with "VQR", shellColour without a type.
  EXPECT_TRUE(supplierCorner("QAY", "X", "VQR", 157).paletteColour);
  EXPECT_TRUE(supplierCorner("QAY", "X", "", 157).shellColour);
}

// Builds a whole Calculation window on a host widget and hands the tests the Calc page inside it.
// The members are declared so that f, with its directory of settings files, is constructed first
// and destroyed last, after the window and the host.
class CalcPage : public ::testing::Test {
 protected:
  // The settings files are written before the ini and language objects are made. MEROVANT.INI is
  // not written here, so the tests start from the page's defaults; a test that wants other
  // settings writes the file and then makes a new TIniFile. The numbered language entries are the
  // texts that the tests expect later, such as "Degression" and "Too thin".
  CalcPage() {
    f.dir.write("LANG_en.INI",
                "[LANG]\n0000003=Addition\n0000139=Degression\n0010116=Not calculated\n0010164=Too thin\n"
                "0010301=Outside range\n");
    f.dir.write("USER.INI", "[LANGUAGE]\nLANG_GUI=en\n");
    f.writeShell(
        "[CALCBUTTON]\nBUTTON=3\nBUTTON01={25,26,27};Calculate;5112;464;\nBUTTON02={22,23,24};Print;5111;464;"
        "\n"
        "BUTTON03={52,53,54};Close;7172;30;\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oLang = std::make_shared<config::VQ_Language>();
    // Has to come before create(), which must leave a Calc in oCalcDlg for the cast below. With
    // any other widget there, page would be null.
    installCalculationPages();
    calc = new Calculation(&host, nullptr, {4, 1}, {1000, 720});
    calc->create();
    host.show();
    page = dynamic_cast<Calc*>(calc->oCalcDlg.data());
  }
  // The page builder is static and would carry over into the next test, so it is reset. The window
  // is deleted by hand while the host and the settings still exist, and the deferred deletions are
  // then carried out at once instead of during a later test.
  ~CalcPage() override {
    Calculation::setPageBuilder({});
    delete calc.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // A fresh order on each call, with both sides ordered. The right side is filled in nearly
  // completely; the left has only a sphere of 0 and one diameter, which lets the tests tell a
  // shown zero from an empty field. clear() comes first, before the values are set.
  static std::shared_ptr<Order_Header> order() {
    auto o = Order_Header::create();
    o->clear();
    o->cOrdNumb = "      1003";
    order::Order_Side& r = *o->oSideR;
    order::Order_Side& l = *o->oSideL;
    r.lOrder = l.lOrder = true;
    r.nSphere = 1.25;
    r.nCylinder = -0.5;
    r.cAxis = "5";
    r.nAddition = 2.25;
    r.nPrism1 = 1.5;
    r.cBase1 = "90";
    r.nPD = 32.5;
    r.nDH = 22;
    // Form O with 65, 70 and 50 is what later gives "65 / 70 E" in the ordered group and the key
    // "657050" in the comparison group.
    r.cForm = "O";
    r.nDM1 = 65;
    r.nDM2 = 70;
    r.nDM3 = 50;
    l.nSphere = 0;
    l.nDM1 = 70;
    return o;
  }
  std::string text(ui::XG_DesignSLE* f) const { return f->getData(); }

  test::UiFixture f;
  QWidget host;
  // Becomes null by itself when the window is deleted, so deleting calc.data() a second time does
  // nothing.
  QPointer<Calculation> calc;
  // Not owned: it points into the window held by calc and must be fetched again whenever that
  // window is replaced.
  Calc* page = nullptr;
};

TEST_F(CalcPage, BuiltOnTheCalcTabWithItsBar) {
  ASSERT_NE(page, nullptr);
  // The window's calculate and print actions found their buttons.
  auto* calculate = ui::publicControl<ui::XG_DesignButton>("oB_Calc01");
  auto* print = ui::publicControl<ui::XG_DesignButton>("oB_Calc02");
  ASSERT_NE(calculate, nullptr);
  ASSERT_NE(print, nullptr);
  // No order is loaded yet: calculating is already offered, printing is not.
  EXPECT_FALSE(calculate->lDisable);
  EXPECT_TRUE(print->lDisable);
  // A second page in the layout's own size, since the one in the window depends on the window's
  // 1000 by 720. The bar reaches one pixel past the page at the top, right and bottom: 798 + 100 =
  // 898 against 897, and -1 + 700 = 699 against 698.
  Calc sized(nullptr, nullptr, {0, 0}, {897, 698});
  sized.create();
  EXPECT_EQ(ui::currentPos(sized.oControl), (ui::Pos{798, -1}));
  EXPECT_EQ(ui::currentSize(sized.oControl), (ui::Size{100, 700}));
  // Display fields are locked, the comparison choice is left open.
  for (QWidget* w : std::initializer_list<QWidget*>{page->oSphR, page->oDbl, page->oLensTypR1, page->oCTR2,
                                                    page->oDiameterR2, page->lRight, page->lCTOR1})
    EXPECT_FALSE(enabled(w)) << w->objectName().toStdString();
  // This is the state of a page without an order. Loading one can switch the comparison off again,
  // as TheComparisonSwitchedOffLocksItsChoice shows.
  EXPECT_TRUE(page->lLens2->getData());
  EXPECT_EQ(page->oMsgR1->currentSize(), (ui::Size{591, 22}));
  EXPECT_EQ(page->oMsgR2->currentPos(), (ui::Pos{275, 5}));
  EXPECT_TRUE(page->oMsgL1->isHidden());
  // The logo corner replaces the layout's logo.
  EXPECT_TRUE(page->Logo->isHidden());
  ASSERT_NE(page->SupplierIcon, nullptr);
  EXPECT_EQ(page->SupplierIcon->parentWidget(), page->SuppBack);
}

// lensIni is the whole content of MEROVANT.INI for the case, while shellAlign is only the value
// behind ALIGN= in the shell settings.
struct SettingsCase {
  const char* lensIni;
  const char* shellAlign;
  bool ctoShown, compareShown, leftAligned;
  const char* ctoCaption;
};

// The page's switches in the settings, each with its default.
TEST_F(CalcPage, SettingsHideAlignAndNameTheirControls) {
  // The first case has no settings at all and so pins the defaults. The alignment is not compared
  // as a whole word or by case: "left" and "LEFTMOST" both align left. HIDECTO=NO has the same
  // effect as a missing key.
  const SettingsCase cases[] = {
      {"", "", true, true, false, "CTO"},
      {"[PRODUCT]\nTEXT_CTO=Thin\nHIDECTO=YES\n", "LEFT", false, true, true, "Thin"},
      {"[CALCULATION]\nHIDECOMPARE=YES\n", "left", true, false, false, "CTO"},
      {"[PRODUCT]\nHIDECTO=NO\n", "LEFTMOST", true, true, true, "CTO"},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.lensIni);
    f.dir.write("MEROVANT.INI", c.lensIni);
    // A new object for each case, made after the file is written, so that the page built below
    // sees this case's settings.
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    f.writeShell(std::string("[CONFIGURATION]\nALIGN=") + c.shellAlign + "\n");
    Calc p(&host, nullptr, {0, 0}, {897, 698});
    p.create();
    // The page is never shown, so isVisible() would be false for all its controls. isHidden() is
    // true only for those that were hidden themselves.
    EXPECT_EQ(!p.lCTOR1->isHidden(), c.ctoShown);
    EXPECT_EQ(!p.cCTOL2->isHidden(), c.ctoShown);
    EXPECT_EQ(!p.CmpGrp->isHidden(), c.compareShown);
    EXPECT_EQ(p.cCTOR2->text().toStdString(), c.ctoCaption);
    // Only the left bit is tested, because alignment() also carries the vertical flags.
    for (QLabel* caption : {p.CRIGHT, p.CBASEL2, p.CLENSTYPR1})
      EXPECT_EQ((caption->alignment() & Qt::AlignLeft) != 0, c.leftAligned)
          << caption->objectName().toStdString();
  }
}

TEST_F(CalcPage, TheOrderInItsFormats) {
  // The products are filled before LoadOrder, because the page takes the lens description and the
  // marks from them while it loads.
  calc->oProductR->cMaterial = "4";
  calc->oProductR->cGroup = "3";
  calc->oProductR->cDescr = "Vista 1.6";
  calc->oProductL->cMaterial = "1";
  calc->oProductL->cGroup = "0";
  calc->oProductL->lDegressiv = true;
  // No number is given; the order itself is passed as the second argument, so nothing has to be
  // read from a database.
  ASSERT_TRUE(calc->LoadOrder({}, Value(order())));
  // The sphere is always written with its sign, so the left side's 0 reads "+0.00", while a
  // cylinder or prism that was never set stays empty. The axis "5" is filled up to three digits as
  // "005", and 32.5 and 22 are padded to a width of five.
  const std::pair<ui::XG_DesignSLE*, const char*> expected[] = {{page->oSphR, "+1.25"},
                                                                {page->oCylR, "-0.50"},
                                                                {page->oAxisR, "005"},
                                                                {page->oAddR, "2.25"},
                                                                {page->oPrsR, "1.50"},
                                                                {page->oBasR, "90"},
                                                                {page->oPDR, " 32.5"},
                                                                {page->oHeightR, " 22.0"},
                                                                {page->oSphL, "+0.00"},
                                                                {page->oCylL, ""},
                                                                {page->oAxisL, ""},
                                                                {page->oPrsL, ""},
                                                                {page->oPDL, ""},
                                                                {page->oLensTypR1, "Vista 1.6"},
                                                                {page->oDiameterR1, "65 / 70 E"},
                                                                {page->oDiameterL1, "70"}};
  for (const auto& [field, value] : expected)
    EXPECT_EQ(text(field), value) << field->objectName().toStdString();
  EXPECT_TRUE(page->lRight->getData());
  EXPECT_TRUE(page->lLeft->getData());
  // The left product's marks are set last.
  EXPECT_TRUE(page->lGlass1->getData());
  // The comparison group takes over the same mark as the ordered one.
  EXPECT_TRUE(page->lGlass2->getData());
  EXPECT_TRUE(page->lSingle1->getData());
  EXPECT_FALSE(page->lPlastic1->getData());
  EXPECT_FALSE(enabled(page->lSingle1));
  // One degressive product is enough to change the caption: only the left one has lDegressiv set.
  EXPECT_EQ(page->CADDITION->text().toStdString(), "Degression");
  // Without a shape the comparison CTO cannot be chosen.
  EXPECT_FALSE(enabled(page->lCTOR2));
  // The comparison works on an order of its own, which starts with the values of the loaded one.
  EXPECT_EQ(page->oOrderCmp->oSideR->nSphere, 1.25);
}

TEST_F(CalcPage, TheComparisonSwitchedOffLocksItsChoice) {
  ASSERT_TRUE(calc->LoadOrder({}, Value(order())));
  // ACTIVECMP missing: the comparison starts off.
  EXPECT_FALSE(page->lLens2->getData());
  for (QWidget* w : std::initializer_list<QWidget*>{page->lGlass2, page->oLensTypR2, page->oLensTypL2})
    EXPECT_FALSE(enabled(w)) << w->objectName().toStdString();
  EXPECT_EQ(page->oLensTypR2->aKey.size(), 1u);
  test::click(page->lLens2->oStat);  // the box's picture takes the click
  // Lets anything the click has queued run before the states are read.
  test::processEvents();
  EXPECT_TRUE(page->lLens2->getData());
  EXPECT_TRUE(enabled(page->lGlass2));
  EXPECT_TRUE(enabled(page->oLensTypR2));
  // Switching the comparison on does not release printing; no result has been shown in this test.
  EXPECT_TRUE(ui::publicControl<ui::XG_DesignButton>("oB_Calc02")->lDisable);
}

// status fills the record's status field, messageR is the message text of the right side and codeL
// the status code of the left. edition goes into TYPE in MEROVANT.INI.
struct MessageCase {
  Value status;
  Value messageR, codeL;
  const char* edition;
  const char* expected;
};

TEST_F(CalcPage, ResultsAndTheirMessages) {
  ASSERT_TRUE(calc->LoadOrder({}, Value(order())));
  // The rec positions count from 1 and the array from 0, hence the - 1 on each. The left message
  // stays empty and the right code stays 0, so a case can tell which of the two sources its text
  // came from.
  const auto record = [](const Value& status, const Value& messageR, const Value& codeL) {
    auto r = std::make_shared<platform::Array>(rec::Size);
    (*r)[rec::Status - 1] = status;
    (*r)[rec::Base - 1] = pair(Value(4.25), Value(5.5));
    (*r)[rec::OpticalThk - 1] = pair(Value(2.34), Value(1234.5));
    (*r)[rec::MaxEdge - 1] = pair(Value(6.0), Value(5.0));
    (*r)[rec::MinEdge - 1] = pair(Value(1.2), Value(1.1));
    (*r)[rec::Message - 1] = pair(messageR, Value(std::string()));
    (*r)[rec::XStatus - 1] = pair(Value(0), codeL);
    return r;
  };
  // "ORG" fills the ordered group only; the comparison field is still empty in the last check
  // below. Thicknesses have one decimal in a width of five, so 2.34 reads "  2.3", and 1234.5,
  // which needs six characters, is kept whole.
  page->ShowResult(record(Value(0), Value(std::string()), Value(0)), "ORG");
  EXPECT_EQ(text(page->oCTR1), "  2.3");
  EXPECT_EQ(text(page->oETMinR1), "  1.2");
  EXPECT_EQ(text(page->oETMaxR1), "  6.0");
  EXPECT_EQ(text(page->oBaseR1), " 4.25");
  EXPECT_EQ(text(page->oCTL1), "1234.5");
  EXPECT_EQ(text(page->oMsgR1), "");
  EXPECT_EQ(text(page->oCTR2), "");

  // The number is found inside a longer message ("code 2500"), and a left code is reported in the
  // right message field as well. With 1218 and 2500 both present, 1218 decides the text. Edition
  // "ZEQ" suppresses 1218 but "ZEQX" does not, so the edition is compared as a whole here.
  const MessageCase cases[] = {
      {Value(-1), Value(std::string()), Value(0), "", "Not calculated"},
      {Value(0), Value(std::string("code 2500")), Value(0), "", "Too thin"},
      {Value(0), Value(std::string()), Value(2500), "", "Too thin"},
      {Value(0), Value(std::string("1218")), Value(2500), "", "Outside range"},
      {Value(0), Value(std::string()), Value(1218), "ZEQ", ""},
      {Value(0), Value(std::string()), Value(1218), "ZEQX", "Outside range"},
  };
  for (const MessageCase& c : cases) {
    f.dir.write("MEROVANT.INI", std::string("[CONFIGURATION]\nTYPE=") + c.edition + "\n");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    // Empties both groups, so that a text left from the case before cannot pass for this one's.
    page->clear("B");
    page->ShowResult(record(c.status, c.messageR, c.codeL), "CMP");
    EXPECT_EQ(text(page->oMsgR2), c.expected) << c.edition << c.codeL.number();
  }
  // The loop's clear("B") has emptied the ordered group too, so it is filled again for the checks
  // that follow.
  page->ShowResult(record(Value(0), Value(std::string()), Value(0)), "ORG");
  // A record for no lens, or none at all, changes nothing.
  page->ShowResult(record(Value(-1), Value(std::string()), Value(0)), "XYZ");
  page->ShowResult({}, "ORG");
  EXPECT_EQ(text(page->oCTR1), "  2.3");
  // "C" empties the comparison group alone, "B" both.
  page->clear("C");
  EXPECT_EQ(text(page->oCTR1), "  2.3");
  EXPECT_EQ(text(page->oCTR2), "");
  page->clear("B");
  EXPECT_EQ(text(page->oCTR1), "");
  EXPECT_EQ(text(page->oBaseL1), "");
}

// The shipped settings in both languages: the bar's calculate button is
// there, and the page's picture with a comparison lens.
TEST_F(CalcPage, TheShippedSettingsWithAComparisonLens) {
  // The constructor's short files are removed, so that the settings read below are the ones
  // written by writeDefaultSettings. A name that does not exist is no error for remove().
  for (const char* name : {"LANG_en.INI", "MEROVANT.INI", "USER.INI", "SHELL.INI"})
    std::filesystem::remove(f.dir.path() / name);
  ASSERT_TRUE(config::writeDefaultSettings(f.dir.path()));
  f.writeShell(f.dir.read("SHELL.INI"));
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    f.dir.write("USER.INI", std::string("[LANGUAGE]\nLANG_GUI=") + lang + "\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI", pub().oUserIni);
    pub().oLang = std::make_shared<config::VQ_Language>();
    // The old window goes before its successor is built with the new language. From here until the
    // cast below, page points to a deleted widget and must not be used.
    delete calc.data();
    calc = new Calculation(&host, nullptr, {4, 1}, {1000, 720});
    calc->create();
    host.resize(1008, 728);
    page = dynamic_cast<Calc*>(calc->oCalcDlg.data());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(ui::publicControl<ui::XG_DesignButton>("oB_Calc01"), nullptr);
    calc->oProductR->cDescr = calc->oProductL->cDescr = "Single vision 1.5";
    calc->oProductR->cMaterial = calc->oProductL->cMaterial = "2";
    calc->oProductR->cGroup = calc->oProductL->cGroup = "0";
    ASSERT_TRUE(calc->LoadOrder({}, Value(order())));
    // Setting the box and calling its handler directly turns the comparison on, whatever state
    // LoadOrder has left it in.
    page->lLens2->setData(true);
    page->HandleLens(2);
    // The lists as a catalogue lookup fills them.
    for (ui::XG_DesignComboBox* types : {page->oLensTypR2, page->oLensTypL2})
      types->Fill({Value(std::string("SV16AS")), Value(std::string("SV15"))},
                  {"Aspheric 1.6", "Single vision 1.5"});
    page->HandleDiameter("R");
    page->HandleDiameter("L");
    // Two characters each for the order's 65, 70 and 50.
    EXPECT_EQ(page->oDiameterR2->getKey().text(), "657050");
    // The crib's shape is drawn in both groups.
    EXPECT_FALSE(page->oGraR1->aTrcR.empty());
    EXPECT_FALSE(page->oGraR2->aTrcR.empty());
    // Unlike the record in the test above, this one leaves the message and code fields unset. The
    // left values differ slightly from the right, so the two columns can be told apart in the
    // picture: a centre of 3.1 gives 3.3 on the left.
    const auto record = [](double ct, double edge) {
      auto r = std::make_shared<platform::Array>(rec::Size);
      (*r)[rec::Status - 1] = Value(0);
      (*r)[rec::Base - 1] = pair(Value(4.25), Value(4.0));
      (*r)[rec::OpticalThk - 1] = pair(Value(ct), Value(ct + 0.2));
      (*r)[rec::MaxEdge - 1] = pair(Value(edge + 1.5), Value(edge + 1.2));
      (*r)[rec::MinEdge - 1] = pair(Value(edge), Value(edge - 0.1));
      return r;
    };
    page->ShowResult(record(3.1, 1.2), "ORG");
    page->ShowResult(record(2.6, 1.0), "CMP");
    calc->show();
    test::processEvents();
    // One picture per language, so the second pass does not overwrite the first. ORV_PICTURE_DIR
    // must be a string literal, because it is joined to the file name at compile time.
    calc->grab().save(
        QString::fromStdString(std::string(ORV_PICTURE_DIR "/calculation-compare-") + lang + ".png"));
  }
}

}  // namespace
}  // namespace orv::windows::calculation
