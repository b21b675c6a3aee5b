// setSupplierDesign: the panel table, the panel made and placed in its
// frame, the box set-up of each panel row, the supplier choice box, the
// range filter and the clean/hard compaction.
#include <gtest/gtest.h>

#include <QPalette>
#include <QRect>
#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>

#include "LensPanelFixture.h"
#include "catalogue/selection/BrandBoxes.h"
#include "platform/Paths.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "windows/selection/SelectionPanel.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::order {
namespace {

namespace brand = catalogue::selection::brand;

using test::at;
using test::designIni;
using test::PanelPage;
using test::visible;

// choosePanel is called here directly, without a page, so each case isolates the choice itself.
// Row order matters: design KWE with a filled item01 and progType KWE gives row 1, and the same
// design with both empty gives row 2.
TEST(LensPanelTable, TheFirstRowThatHoldsDecides) {
  struct Case {
    const char *item01, *design, *progType, *dataAccess, *check;
    int row;
    const char *cls, *selection;
  };
  // The check value counts only together with SQL storage for KOJ: SQL with VQI gives
  // _SELECTIONVQI_SQL, while DBF with VQI gives plain _SELECTIONVQR. The class and the selection
  // name can also differ, as for XAJ, which has a class of its own but reports VQR. Code that
  // reads the selection name therefore can't derive the class from it.
  const Case cases[] = {
      {"01;SV", "KWE", "KWE", "DBF", "", 1, "SelectionVAR", "VAR"},
      {"", "KWE", "", "DBF", "", 2, "_SELECTIONKWE", "KWE"},
      {"", "QOD", "", "DBF", "", 3, "_SELECTIONQOD", "QOD"},
      {"", "XUH", "", "DBF", "", 4, "_SELECTIONXUH", "XUH"},
      {"", "YUF", "", "SQL", "", 5, "_SELECTIONVQR_SQL", "VQR SQL"},
      {"", "YUF", "", "DBF", "", 5, "_SELECTIONVQR", "VQR"},
      {"", "UZU", "", "DBF", "", 6, "_SELECTIONUZU", "UZU"},
      {"", "WUB", "", "DBF", "", 7, "_SELECTIONWUB", "WUB"},
      {"", "KOJ", "", "SQL", "VQI", 8, "_SELECTIONVQI_SQL", "VQI SQL"},
      {"", "KOJ", "", "SQL", "", 8, "_SELECTIONVQR_SQL", "VQR SQL"},
      {"", "KOJ", "", "DBF", "VQI", 8, "_SELECTIONVQR", "VQR"},
      {"", "K+W", "", "DBF", "", 8, "_SELECTIONVQR", "VQR"},
      {"", "ZOV", "", "DBF", "", 9, "_SELECTIONZOV", "ZOV"},
      {"", "UWA", "", "DBF", "", 10, "_SELECTIONUWA", "UWA"},
      {"", "UW", "", "DBF", "", 10, "_SELECTIONUWA", "UW"},  // a piece of the code, copied itself
      {"", "QAY", "", "DBF", "", 11, "_SELECTIONQAY", "QAY"},
      {"", "WOX", "", "DBF", "", 12, "_SELECTIONWOX", "WOX"},
      {"", "ORV", "ZEQ", "DBF", "", 13, "_SELECTIONZEQ", "ZEQ"},
      {"", "ORV", "ZEQ", "SQL", "", 13, "_SELECTIONZEQ", "ZEQ SQL"},
      {"", "XAJ", "", "DBF", "", 14, "_SELECTIONXAJ", "VQR"},
      {"", "KIWCH", "", "DBF", "", 15, "_SELECTIONVQR", "VQR"},
      {"", "XOK", "", "DBF", "", 16, "_SELECTIONXOK", "XOK"},
      {"", "JQX", "", "DBF", "", 17, "_SELECTIONJQX", "JQX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.design) + " " + c.dataAccess);
    const auto choice = Lens::choosePanel(c.item01, c.design, c.progType, c.dataAccess, c.check);
    // The result is dereferenced in the next lines, so an empty one has to stop the test here. An
    // ASSERT leaves the whole test function, which means the cases after a missing choice aren't
    // run.
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->row, c.row);
    EXPECT_EQ(choice->className, c.cls);
    EXPECT_EQ(choice->selection, c.selection);
  }
  // ORV found row 13 above because progType was ZEQ. With progType empty the same code matches no
  // row, and the result is empty instead of a default panel.
  for (const char* none : {"ORV", "MEROVANT", ""}) {
    SCOPED_TRACE(none);
    EXPECT_FALSE(Lens::choosePanel("", none, "", "DBF", ""));
  }
}

TEST(LensSupplierDesign, EveryGeneratedPanelIsMadeInTheFrameAndColoured) {
  for (const std::string& cls : selection::SelectionPanel::classNames()) {
    // The prefix "_SELECTION" is ten characters long, so "_SELECTIONKWE" becomes "KWE". A class
    // name with another prefix would yield a wrong design code here, and one shorter than ten
    // characters would make substr throw.
    const std::string code = cls.substr(10);
    SCOPED_TRACE(code);
    // The ZEQ panel is chosen by the edition, not the design code.
    PanelPage t(code == "ZEQ" ? designIni("ORV", "", "[CONFIGURATION]\r\nTYPE=ZEQ\r\n") : designIni(code));
    auto& p = t.page();
    auto* panel = qobject_cast<selection::SelectionPanel*>(p.oSelection.data());
    // qobject_cast gives null both for a missing panel and for an object of another class, so this
    // one check covers the two failures before the pointer is used.
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->className(), cls);
    EXPECT_EQ(panel->parentWidget(), p.SelectionFrame);
    EXPECT_EQ(at(panel), (ui::Pos{1, 1}));
    EXPECT_EQ(ui::currentSize(panel), (ui::Size{166, 540}));
    EXPECT_EQ(panel->border, 1);
    EXPECT_FALSE(panel->titleBar);
    EXPECT_TRUE(visible(panel));
    EXPECT_TRUE(t.member("Order"));
    EXPECT_TRUE(t.box("lSpect"));
  }
}

TEST(LensSupplierDesign, UnknownCodesLeaveThePageWithoutAPanel) {
  for (const char* design : {"ORV", ""}) {
    SCOPED_TRACE(design);
    // Two suppliers and a background colour are configured on purpose: the supplier choice and the
    // colouring then have work to do while there is no panel to do it on.
    PanelPage t(designIni(design), "", "[COLOR]\r\nBACKGROUND=220;220;220\r\n", {"A", "B"});
    auto& p = t.page();  // creation completes
    EXPECT_FALSE(p.oSelection);
    EXPECT_EQ(p.cSelection, "");
    // The lists are still filled once during creation, and the missing panel is reported once, so
    // neither step depends on a panel being there.
    EXPECT_EQ(t.refreshCount(), 1);
    EXPECT_EQ(t.env.logged("no selection panel"), 1);
  }
}

// ---- the panels of SQL installations ----------------------------------------------

// MEROVANT.INI of an SQL installation: the design code, the product check and
// further PRODUCT keys, then other sections.
std::string sqlIni(const std::string& design, const std::string& check, const std::string& product = "",
                   const std::string& sections = "") {
  // The order of the pieces matters. Bare keys in product follow CHECK and so belong to [PRODUCT],
  // while sections has to open with its own header. Each piece must end with a line break, or the
  // next header would run into the last value.
  return "[MEROVANT]\r\nTYPE=" + design + "\r\nDATAACCESS=SQL\r\n[PRODUCT]\r\nCHECK=" + check + "\r\n" +
         product + sections;
}

TEST(LensSqlPanels, MadeSetUpAndColouredLikeTheGeneratedPanels) {
  struct Case {
    const char *design, *check, *cls, *selection;
  };
  // Three ways lead to an SQL panel: the standard code, a design code with its own row, and KOJ,
  // where the check value picks the VQI panel instead of the VQR one.
  const Case cases[] = {
      {"VQR", "VQR", "_SELECTIONVQR_SQL", "VQR SQL"},  // the shipped edition on SQL storage
      {"YUF", "", "_SELECTIONVQR_SQL", "VQR SQL"},
      {"KOJ", "VQI", "_SELECTIONVQI_SQL", "VQI SQL"},
  };
  const std::string shell = "[COLOR]\r\nBACKGROUND=220;220;220\r\nCONTROLBAR=10;20;30\r\n";
  // Font and colours as the standard panel of a DBF installation has them.
  std::string standardFont;
  QPalette standardPalette, standardBox;
  {
    // The reference page lives in its own block. The font key and both palettes are copied out
    // before the page is destroyed, so the later comparisons hold no pointer into it.
    PanelPage dbf(designIni("VQR", "VQR"), "", shell);
    dbf.page();
    ASSERT_TRUE(dbf.panel());
    standardFont = ::orv::test::fontKey(dbf.panel()->font());
    standardPalette = dbf.panel()->palette();
    standardBox = dbf.box("lSingle")->palette();
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design);
    PanelPage t(sqlIni(c.design, c.check), "", shell);
    auto& p = t.page();
    auto* panel = qobject_cast<selection::SelectionPanel*>(p.oSelection.data());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->className(), c.cls);
    EXPECT_EQ(p.cSelection, c.selection);
    EXPECT_EQ(panel->parentWidget(), p.SelectionFrame);
    EXPECT_EQ(at(panel), (ui::Pos{1, 1}));
    EXPECT_EQ(ui::currentSize(panel), (ui::Size{166, 540}));
    EXPECT_EQ(panel->border, 1);
    EXPECT_FALSE(panel->titleBar);
    EXPECT_TRUE(visible(panel));
    // The panel takes the CONTROLBAR colour 10;20;30 as its window colour, not BACKGROUND. The two
    // values differ in the settings above so that a mix-up would show.
    EXPECT_EQ(panel->palette().color(QPalette::Window), ui::toQColor(ui::rgbColor(10, 20, 30)));
    EXPECT_EQ(::orv::test::fontKey(panel->font()), standardFont);
    EXPECT_TRUE(panel->palette() == standardPalette);
    EXPECT_TRUE(t.box("lSingle")->palette() == standardBox);
    // Every member the page's rules name is on the panel.
    EXPECT_EQ(t.env.logged("no panel"), 0) << ::testing::PrintToString(t.env.log);
    for (const char* box : {"lPlastic", "lSingle"}) EXPECT_TRUE(t.box(box)->getData()) << box;
    // The standard design codes take the range filter: switched off, the box
    // is ticked but not offered. YUF's row sets no boxes up.
    if (std::string_view(c.design) != "YUF") {
      EXPECT_TRUE(t.box("lRange")->getData());
      EXPECT_FALSE(visible(t.box("lRange")));
      EXPECT_FALSE(visible(t.member("Delivery")));
    }
    // Neither a RANGEFILTER key nor a supplier list is given, so both flags stay off; the hidden
    // range box above is ticked all the same.
    EXPECT_FALSE(p.lRangeFilter);
    EXPECT_FALSE(p.lMultiSupp);
    EXPECT_EQ(t.refreshCount(), 1);
  }
}

// The standard panel on SQL storage: the sales order types in one group,
// regular first, and their frame hidden with the others moved up into its
// room where the installation switches the sales types off.
TEST(LensSqlPanels, TheStandardPanelsOrderTypes) {
  PanelPage t(sqlIni("VQR", "VQR"));
  t.page();
  EXPECT_TRUE(t.box("lRegular")->getData());
  // A box in a group has lSingle off, and that is what makes the click on lComplaint below take
  // the tick away from lRegular. With independent boxes both would end up ticked.
  EXPECT_FALSE(t.box("lRegular")->lSingle);
  EXPECT_TRUE(visible(t.member("OrderType")));
  t.click(t.box("lComplaint"));
  EXPECT_FALSE(t.box("lRegular")->getData());
  EXPECT_TRUE(t.box("lComplaint")->getData());

  PanelPage off(sqlIni("VQR", "VQR", "", "[CONFIGURATION]\r\nDATAACCESS=SQL\r\n[ORDER]\r\nSALESTYPE=NO\r\n"));
  off.page();
  EXPECT_FALSE(visible(off.member("OrderType")));
  // The y values grow upwards, so moving up into the freed room means a larger y. Each of the four
  // frames must stand exactly 100 above its place on the first page, which is kept alive for the
  // comparison.
  for (const char* frame : {"Order", "Material", "Group", "Type"})
    EXPECT_EQ(at(off.member(frame)).y, at(t.member(frame)).y + 100) << frame;
}

TEST(LensSqlPanels, TheVqiPanelsListsSportAndSingleVisionBoxes) {
  const std::string lists =
      "ORDERTYPE01=R;Regular\r\nORDERTYPE02=C;Complaint\r\nTYPE01=MNS;All\r\nTYPE02=M;Brand\r\n"
      "TYPE03=N;Net\r\nORDER01=N;Standard\r\nORDER02=E;Edging\r\n";
  {
    // Each numbered key holds a code and a text split by a semicolon, and each becomes one list
    // entry: two ORDERTYPE keys, three TYPE keys and two ORDER keys give the counts 2, 3 and 2
    // below.
    PanelPage t(sqlIni("KOJ", "VQI", lists));
    t.page();
    EXPECT_EQ(t.env.logged("no panel"), 0) << ::testing::PrintToString(t.env.log);
    for (const auto& [frame, list, count] :
         {std::tuple{"OrderType", "cOrderType", 2}, std::tuple{"Type", "cType", 3},
          std::tuple{"Order", "cOrder", 2}}) {
      SCOPED_TRACE(list);
      EXPECT_TRUE(visible(t.member(frame)));
      ASSERT_TRUE(t.combo(list));
      EXPECT_EQ(t.combo(list)->count(), count);
    }
    // The key of an entry is the part before the semicolon, so "R;Regular" is stored under "R".
    EXPECT_EQ(t.combo("cOrderType")->aKey.front().text(), "R");
    // Creation has already filled the lists once. Forgetting that call leaves just the refreshes
    // caused by the next action, so the exact comparison with a single entry works.
    t.forgetCalls();
    // Qt sends activated for a choice made by the user, not for an index set by code, so the
    // signal is emitted by hand to stand for that choice.
    emit t.combo("cType")->activated(1);
    EXPECT_EQ(t.refreshes(), std::vector<std::string>{"fillLensInfo"});
    for (const char* box : {"lSport", "lIndSI", "lConvSI"}) {
      SCOPED_TRACE(box);
      t.forgetCalls();
      t.click(t.box(box));
      EXPECT_EQ(t.refreshes(), std::vector<std::string>{"fillLensInfo"});
    }
    EXPECT_TRUE(visible(t.box("lSport")));
  }
  // No items: the frames are hidden; SPORTS off hides the sport box.
  PanelPage t(sqlIni("KOJ", "VQI", "SPORTS=NO\r\n"));
  t.page();
  for (const char* frame : {"OrderType", "Type", "Order"}) EXPECT_FALSE(visible(t.member(frame))) << frame;
  EXPECT_FALSE(visible(t.box("lSport")));
  // SPORTS=NO hides lSport alone: lIndSI beside it must remain, so the switch doesn't take the
  // whole row of boxes away.
  EXPECT_TRUE(visible(t.box("lIndSI")));
}

// The rectangle of a shown control on the panel, a box with its mark; empty
// for a hidden or zero-size one.
QRect shownRect(QWidget* panel, QWidget* c) {
  if (!visible(c) || c->width() == 0 || c->height() == 0) return {};
  // A control's own position is relative to its parent frame. mapTo turns it into panel
  // coordinates, so that controls from different frames can be compared; the panel must be an
  // ancestor of the control for this.
  QRect r(c->mapTo(panel, QPoint(0, 0)), c->size());
  // The mark is a widget of its own and may lie beside the text, so both rectangles are united. A
  // box at x 30 with width 60 and a mark at x 10 with width 16 together span x 10 to 90.
  if (auto* b = qobject_cast<ui::XG_DesignRadioBox*>(c); b && b->oStat && visible(b->oStat))
    r |= QRect(b->oStat->mapTo(panel, QPoint(0, 0)), b->oStat->size());
  return r;
}

// Whatever the settings move, every shown box and list of an SQL panel stays
// inside the page's frame and clear of the others.
TEST(LensSqlPanels, EveryShownControlFitsTheFrameAndOverlapsNoOther) {
  const std::string both = "[CONFIGURATION]\r\nSPECTACLE=YES\r\nGLAZING=YES\r\n";
  const std::string salesOff = "[CONFIGURATION]\r\nDATAACCESS=SQL\r\n[ORDER]\r\nSALESTYPE=NO\r\n";
  const std::string lists = "ORDERTYPE01=R;Regular\r\nTYPE01=MNS;All\r\nORDER01=N;Standard\r\n";
  const std::string range = "RANGEFILTER=YES\r\n";
  // The sets combine the switches that show, hide or move controls. The fifth one spells its
  // settings out under a single [CONFIGURATION] header, because both and salesOff each open that
  // section and joining them would repeat it.
  const std::string cases[] = {
      sqlIni("VQR", "VQR"),
      sqlIni("VQR", "VQR", range, both),
      sqlIni("VQR", "VQR", range, "[CONFIGURATION]\r\nSPECTACLE=YES\r\n"),
      sqlIni("VQR", "VQR", range, salesOff),
      sqlIni(
          "VQR", "VQR", range,
          "[CONFIGURATION]\r\nDATAACCESS=SQL\r\nSPECTACLE=YES\r\nGLAZING=YES\r\n[ORDER]\r\nSALESTYPE=NO\r\n"),
      sqlIni("KOJ", "VQI", range + lists),
      sqlIni("KOJ", "VQI", range + lists, both),
  };
  for (const std::string& ini : cases) {
    SCOPED_TRACE(ini);
    PanelPage t(ini);
    t.page();
    QWidget* panel = t.panel();
    ASSERT_TRUE(panel);
    std::vector<std::pair<std::string, QRect>> shown;
    for (QWidget* c : panel->findChildren<QWidget*>()) {
      // Only boxes and lists are compared. Frames surround their own controls, so including them
      // would report an overlap for each control inside.
      if (!qobject_cast<ui::XG_DesignRadioBox*>(c) && !qobject_cast<ui::XG_DesignComboBox*>(c)) continue;
      const QRect r = shownRect(panel, c);
      // shownRect gives an empty rectangle for a control that is hidden or has no size; such
      // controls may share a place with others and are left out.
      if (r.isEmpty()) continue;
      const std::string name = c->objectName().toStdString();
      EXPECT_TRUE(panel->rect().contains(r)) << name;
      // The page stacks the four order kinds 22 apart, two pixels into each other.
      for (const auto& [other, o] : shown) EXPECT_LE(r.intersected(o).height(), 2) << name << " " << other;
      // The control is added after its comparison with the earlier ones. It is thus not held
      // against itself, and each pair is compared once.
      shown.emplace_back(name, r);
    }
    // The checks above sit inside a loop and would pass without comparing anything if no control
    // were found; this count rules that out.
    EXPECT_GT(shown.size(), 10u);
  }
}

TEST(LensSupplierDesign, TheConfigurablePanelAndTheCleanHardCompaction) {
  const std::string shell = "[SELECTION]\r\nITEM01=1;SV;Single vision\r\n";
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide);
    // ITEM01 in the [SELECTION] section of the shell settings is what turns design KWE into the
    // configurable panel; without it the same design gets the _SELECTIONKWE panel, as the last
    // part of this test uses.
    PanelPage t(designIni("KWE", "", hide ? "HIDECLEAN=YES\r\n" : ""), "", shell);
    auto& p = t.page();
    auto* var = qobject_cast<selection::SelectionVAR*>(p.oSelection.data());
    ASSERT_TRUE(var);
    EXPECT_EQ(var->oLensDlg, &p);
    EXPECT_EQ(p.cSelection, "VAR");
    EXPECT_EQ(at(var), (ui::Pos{1, 1}));
    EXPECT_EQ(visible(p.lCleanR), !hide);
    EXPECT_EQ(visible(p.cClean2), !hide);
    // The second page differs from the first in HIDECLEAN alone, so the difference in x is the
    // effect of that switch. In the round with hide off both pages are alike and the expected
    // shift is 0.
    PanelPage plain(designIni("KWE"), "", shell);
    // The two sides move by different amounts: lHardL goes 86 to the left and cHart1 goes 82. One
    // common shift for both would fail here.
    const int dx = hide ? -86 : 0, dxR = hide ? -82 : 0;
    EXPECT_EQ(at(p.lHardL).x, at(plain.page().lHardL).x + dx);
    EXPECT_EQ(at(p.cHart1).x, at(plain.page().cHart1).x + dxR);
  }
  // Any other panel: HIDECLEAN does nothing here.
  PanelPage kwe(designIni("KWE", "", "HIDECLEAN=YES\r\n"));
  EXPECT_TRUE(visible(kwe.page().lCleanR));
}

// ---- the box set-up of each row -----------------------------------------------------

TEST(LensPanelBoxes, EveryBrandBoxThePageNamesIsOnItsPanel) {
  for (const char* code : {"KWE", "QOD", "XOK", "JQX"}) {
    SCOPED_TRACE(code);
    // The panel is made with no parent and without a page. No Qt parent will delete it, so the
    // unique_ptr owns it.
    std::unique_ptr<selection::SelectionPanel> panel(selection::SelectionPanel::make(
        std::string("_SELECTION") + code, nullptr, nullptr, {1, 1}, {166, 540}));
    ASSERT_TRUE(panel);
    panel->create();
    // An empty preset would let the loop over its names pass without checking a single box.
    ASSERT_FALSE(brand::preset(code).empty());
    for (const char* name : brand::preset(code))
      EXPECT_TRUE(qobject_cast<ui::XG_DesignRadioBox*>(selection::panelMember(panel.get(), name))) << name;
    // For QOD the box is also looked up by supplier code, as the page does when an order is
    // loaded, so each supplier code must lead to a box that exists on this panel.
    if (std::string_view(code) == "QOD") {
      for (const char* supplier : {"QO", "JUX", "YV"})
        EXPECT_TRUE(qobject_cast<ui::XG_DesignRadioBox*>(
            selection::panelMember(panel.get(), brand::ofSupplier(supplier))))
            << supplier;
    }
  }
}

TEST(LensPanelBoxes, ClearAndLoadTickTheBrandBoxesOfTheRealPanel) {
  struct Case {
    const char* design;
    std::vector<const char*> boxes;
  };
  const Case cases[] = {
      {"KWE", {"lBrenvik", "lPexor", "lKYB"}},
      {"JQX", {"lJexa", "lPexor", "lOrbelle", "lMade"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design);
    PanelPage t(designIni(c.design, c.design));
    t.page();
    // The boxes can be ticked already after creation. They are unticked before clear and again
    // before LoadData, so a tick found afterwards comes from that one call and not from an earlier
    // step.
    const auto untickAll = [&] {
      for (const char* b : c.boxes) t.box(b)->setData(false);
    };
    untickAll();
    t.page().clear();
    for (const char* b : c.boxes) EXPECT_TRUE(t.box(b)->getData()) << "clear " << b;
    untickAll();
    t.page().LoadData(false, false);
    for (const char* b : c.boxes) EXPECT_TRUE(t.box(b)->getData()) << "load " << b;
  }
  {
    SCOPED_TRACE("XOK");
    PanelPage t(designIni("XOK", "XOK"));
    t.page();
    for (const char* b : {"lXok", "lJow"}) t.box(b)->setData(false);
    t.page().clear();
    for (const char* b : {"lXok", "lJow"}) EXPECT_TRUE(t.box(b)->getData()) << b;
  }
  {
    // The QOD panel ticks the box of the loaded order's supplier.
    SCOPED_TRACE("QOD");
    PanelPage t(designIni("QOD", "QOD"));
    t.page();
    // The supplier must be in the order before LoadData reads it. JUX belongs to lTrume, and since
    // lKembra is the box ticked on a new QOD page, the load has to move the tick and not just add
    // one.
    t.env.order->cSupp = "JUX";
    t.page().LoadData(false, false);
    EXPECT_TRUE(t.box("lTrume")->getData());
    EXPECT_FALSE(t.box("lKembra")->getData());
  }
}

TEST(LensPanelBoxes, KweBrandBoxesRememberTheProductGroup) {
  PanelPage t(designIni("KWE"));
  t.page();
  for (const char* b : {"lBrenvik", "lPexor", "lKYB"}) EXPECT_TRUE(t.box(b)->getData()) << b;
  EXPECT_FALSE(visible(t.member("Markebox")));
  EXPECT_FALSE(visible(t.member("Nettobox")));
  // With the creation's refresh forgotten, the two clicks below account for the count of 2 at the
  // end: one for lPexor and one for lSport.
  t.forgetCalls();
  t.click(t.box("lPexor"));
  EXPECT_FALSE(t.box("lPexor")->getData());
  EXPECT_EQ(t.refreshes(), std::vector<std::string>{"fillLensInfo"});
  // The file is read back through a new TIniFile, which shows that the click wrote the group to
  // USER.INI and didn't just change the box.
  EXPECT_EQ(config::TIniFile("USER.INI").GetString("PRODUCT", "GROUP"), "WUF");
  t.click(t.box("lSport"));
  EXPECT_EQ(t.refreshCount(), 2);
}

TEST(LensPanelBoxes, AGroupThatCannotBeStoredIsLoggedAndTheListsRefilled) {
  PanelPage t(designIni("JQX"));
  t.page();
  // USER.INI cannot be written while a folder stands in its place.
  std::filesystem::remove(platform::hostPath("USER.INI"));
  // The file had to be removed first, because create_directory fails when a file of that name
  // exists. The folder is set up after the page is created, so only the click meets it.
  std::filesystem::create_directory(platform::hostPath("USER.INI"));
  t.click(t.box("lOrbelle"));
  // One refresh comes from creation and one from the click: a failed write is logged but must not
  // keep the lists from being refilled.
  EXPECT_EQ(t.refreshCount(), 2);
  EXPECT_EQ(t.env.logged("product group ORB could not be stored"), 1);
}

TEST(LensPanelBoxes, QodMakersAreOneGroupWithKembraFirst) {
  PanelPage t(designIni("QOD"));
  t.page();
  EXPECT_TRUE(t.box("lKembra")->getData());
  EXPECT_FALSE(t.box("lVelt")->getData());
  EXPECT_FALSE(t.box("lTrume")->getData());
  // Clicking lVelt takes the tick from lKembra, unlike the KWE brand boxes, which are ticked side
  // by side and switch independently.
  t.click(t.box("lVelt"));
  EXPECT_TRUE(t.box("lVelt")->getData());
  EXPECT_FALSE(t.box("lKembra")->getData());
  EXPECT_EQ(t.refreshCount(), 2);
  // The panel's own place of lOtherSV, on a panel without the set-up.
  auto* bare = selection::SelectionPanel::make("_SELECTIONQOD", nullptr, nullptr, {1, 1}, {166, 540});
  bare->create();
  // The set-up moves lOtherSV 12 to the left. Measuring against an untouched panel keeps the test
  // valid if the panel's own layout changes. The bare panel has no parent and is deleted by hand
  // right after.
  EXPECT_EQ(at(t.box("lOtherSV")).x, at(ui::findControl(bare, "lOtherSV")).x - 12);
  delete bare;
  EXPECT_FALSE(visible(t.member("Markebox")));
}

TEST(LensPanelBoxes, XokBrandFramesByTheSwitchAndItsOtherSpellings) {
  auto* bare = selection::SelectionPanel::make("_SELECTIONXOK", nullptr, nullptr, {1, 1}, {166, 540});
  bare->create();
  // Both heights are read before the bare panel is deleted, since the controls go with it.
  const int groupY = at(ui::findControl(bare, "Group")).y,
            materialY = at(ui::findControl(bare, "Material")).y;
  delete bare;
  struct Case {
    const char* config;
    bool frames;
  };
  // Three keys control the same frames, and none of them means off. KELVORA outranks the other
  // two: with NO it hides the frames despite WENDAK=YES, and with YES it shows them despite
  // TARVEN=NO.
  for (const Case& c : {Case{"", false}, Case{"WENDAK=YES\r\n", true}, Case{"TARVEN=YES\r\n", true},
                        Case{"KELVORA=NO\r\n", false}, Case{"WENDAK=YES\r\nKELVORA=NO\r\n", false},
                        Case{"KELVORA=YES\r\nTARVEN=NO\r\n", true}}) {
    SCOPED_TRACE(c.config);
    PanelPage t(designIni("XOK", "", std::string("[CONFIGURATION]\r\n") + c.config));
    t.page();
    EXPECT_EQ(visible(t.member("XokBox")), c.frames);
    EXPECT_EQ(visible(t.member("JowBox")), c.frames);
    // When the brand frames are hidden, Group and Material move up by 60 into their room; y grows
    // upwards, hence the plus. With the frames shown they keep the panel's own places.
    EXPECT_EQ(at(t.member("Group")).y, groupY + (c.frames ? 0 : 60));
    EXPECT_EQ(at(t.member("Material")).y, materialY + (c.frames ? 0 : 60));
    // The boxes stay ticked even while their frames are hidden, so hiding the brands doesn't
    // switch them off.
    EXPECT_TRUE(t.box("lXok")->getData());
    EXPECT_TRUE(t.box("lJow")->getData());
  }
}

TEST(LensPanelBoxes, WubByGraphicTypeOrderKindsAndSports) {
  struct Case {
    const char* graphic;
    bool sports, spectacle;
    const char* polyCaption;
  };
  const Case cases[] = {{"ZUJ", true, false, "Poly / Trivex"},
                        {"KUF", false, true, "Polic / TRX"},
                        {"", true, true, "Poly / Trivex"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.graphic);
    // The bare SPORTS key has to come before the [CONFIGURATION] header; written after it, the key
    // would belong to that section.
    std::string extra = c.sports ? "" : "SPORTS=NO\r\n";
    if (c.spectacle) extra += "[CONFIGURATION]\r\nSPECTACLE=YES\r\n";
    PanelPage t(designIni("WUB", "", extra), "",
                std::string("[CONFIGURATION]\r\nGRAPHICTYPE=") + c.graphic + "\r\n");
    t.page();
    EXPECT_EQ(ui::caption(t.box("lPolyCarb")), c.polyCaption);
    // An empty graphic type behaves like ZUJ for the caption but like KUF for lGlass, so the two
    // settings must be decided separately.
    EXPECT_EQ(visible(t.box("lGlass")), std::string(c.graphic) != "ZUJ");
    EXPECT_EQ(visible(t.box("lSpect")), c.spectacle);
    // Without SPECTACLE the box is both hidden and disabled; the two states are checked apart
    // because hiding a control doesn't disable it.
    EXPECT_EQ(t.box("lSpect")->isenabled(), c.spectacle);
    EXPECT_FALSE(visible(t.box("lGlazing")));
    for (const char* sport : {"lSport", "lSportSI", "lSportPR"}) EXPECT_EQ(visible(t.box(sport)), c.sports);
    EXPECT_TRUE(t.box("lNetto")->getData());
  }
}

TEST(LensPanelBoxes, XajSpectacleBoxByTheOrderType) {
  struct Case {
    bool spectacle;
    const char* orderType;
    bool shown;
  };
  // The box needs SPECTACLE=YES and an order type other than NO. A missing TYPE counts as allowed,
  // while TYPE=YES can't bring the box back when SPECTACLE is absent.
  const Case cases[] = {{true, "YES", true},
                        {true, nullptr, true},
                        {true, "SPECTACLE", true},
                        {true, "NO", false},
                        {false, "YES", false}};
  for (const Case& c : cases) {
    // A null orderType stands for a page without the [ORDER] section; it is replaced by a text
    // here because a null pointer can't be traced as a string.
    SCOPED_TRACE(c.orderType ? c.orderType : "(none)");
    std::string extra = c.spectacle ? "[CONFIGURATION]\r\nSPECTACLE=YES\r\n" : "";
    if (c.orderType) extra += std::string("[ORDER]\r\nTYPE=") + c.orderType + "\r\n";
    PanelPage t(designIni("XAJ", "", extra), "", "", {"A", "B"});
    t.page();
    EXPECT_EQ(visible(t.box("lSpect")), c.shown);
    EXPECT_FALSE(visible(t.box("lPolyCarb")));
    // Two suppliers are configured, which on the standard panel would show the choice; this row
    // keeps the list and its label hidden regardless.
    EXPECT_FALSE(visible(t.combo("CBSupplier")));
    EXPECT_FALSE(visible(t.member("cChooseSuppl")));
  }
}

TEST(LensPanelBoxes, KiwDesignCaptionsByNumberAndNoSupplierChoice) {
  PanelPage t(designIni("KIWCH"), "", "", {"A", "B"});
  auto& p = t.page();
  EXPECT_EQ(ui::caption(t.box("lMulti")), ui::langText(62));
  EXPECT_EQ(ui::caption(t.box("lIndividual")), ui::langText(10007));
  EXPECT_EQ(ui::caption(t.box("lOther")), ui::langText(10008));
  EXPECT_EQ(ui::caption(t.box("lDegressiv")), ui::langText(7053));
  // If text 7053 were missing, the comparison above could pass with two empty strings, so the text
  // itself is checked too.
  EXPECT_FALSE(ui::langText(7053).empty());
  EXPECT_EQ(ui::caption(t.box("lPolyCarb")), "Veloria");
  EXPECT_FALSE(visible(t.combo("CBSupplier")));
  EXPECT_FALSE(p.lMultiSupp);
}

// ---- supplier choice and range filter ---------------------------------------------

TEST(LensSupplierChoice, SuppliersWithAndWithoutTexts) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    std::vector<std::string> suppliers;
    const char* texts;
    Pairs expected;
  };
  // One supplier or none gives an empty list, even when a text is set, since there is nothing to
  // choose. From two on, texts are matched to suppliers by position and the configured order is
  // kept, not sorted.
  const Case cases[] = {
      {{"A"}, "Alpha", {}},
      {{}, nullptr, {}},
      {{"B", "A"}, nullptr, {{"B", "B"}, {"A", "A"}}},
      {{"B", "A"}, "Beta;Alpha", {{"B", "Beta"}, {"A", "Alpha"}}},
      // Fewer texts than suppliers: the one without shows its code.
      {{"B", "A", "C"}, "Beta", {{"B", "Beta"}, {"A", "A"}, {"C", "C"}}},
  };
  auto* bare = selection::SelectionPanel::make("_SELECTIONVQR", nullptr, nullptr, {1, 1}, {166, 540});
  bare->create();
  const int orderY = at(ui::findControl(bare, "Order")).y, comboY = at(ui::findControl(bare, "CBSupplier")).y;
  delete bare;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suppliers.size());
    PanelPage t(designIni("VQR", "", c.texts ? std::string("SUPPTEXT=") + c.texts + "\r\n" : ""), "", "",
                c.suppliers);
    auto& p = t.page();
    const bool multi = c.suppliers.size() > 1;
    EXPECT_EQ(p.lMultiSupp, multi);
    EXPECT_EQ(p.aSupplier, c.expected);
    EXPECT_EQ(visible(t.combo("CBSupplier")), multi);
    EXPECT_EQ(visible(t.member("cChooseSuppl")), multi);
    // Showing the choice pushes the Order frame down by 68, and the list moves with it; as y grows
    // upwards, that is a subtraction. With one supplier both stay where the panel puts them.
    EXPECT_EQ(at(t.member("Order")).y, orderY - (multi ? 68 : 0));
    EXPECT_EQ(at(t.combo("CBSupplier")).y, comboY - (multi ? 68 : 0));
    // Without a choice the list is hidden and its content isn't defined by this test, so the
    // checks on entries apply to two or more suppliers.
    if (!multi) continue;
    ui::XG_DesignComboBox* box = t.combo("CBSupplier");
    ASSERT_EQ(box->count(), static_cast<int>(c.expected.size()));
    EXPECT_EQ(box->aKey.front().text(), c.expected.front().first);
    EXPECT_EQ(box->aItem.front(), c.expected.front().second);
    t.forgetCalls();
    emit box->activated(1);
    EXPECT_EQ(t.refreshes(), std::vector<std::string>{"fillLensInfo"});
  }
}

TEST(LensRangeFilter, ShownOnlyWhenSwitchedOn) {
  struct Case {
    const char* settings;
    bool filter, shown, ticked;
  };
  // SETRANGE decides the first state of a box that is shown: ticked with YES, unticked when
  // absent. With the filter off the box is hidden but ticked, so an unticked box can't stay behind
  // where the user has no way to change it.
  const Case cases[] = {{"RANGEFILTER=YES\r\nSETRANGE=YES\r\n", true, true, true},
                        {"RANGEFILTER=YES\r\n", true, true, false},
                        {"", false, false, true}};
  // The ZEQ panel on either storage, the two panels of SQL installations.
  const auto zeq = [](const char* access, const std::string& product) {
    // [PRODUCT] is the last section here because the product argument holds bare keys that must
    // fall under it. TYPE=ZEQ in [CONFIGURATION] picks the panel, as design ORV alone has none.
    return std::string("[MEROVANT]\r\nTYPE=ORV\r\nDATAACCESS=") + access +
           "\r\n[CONFIGURATION]\r\nTYPE=ZEQ\r\n[PRODUCT]\r\n" + product;
  };
  const std::vector<std::function<std::string(const std::string&)>> panels = {
      [&](const std::string& product) { return zeq("DBASE", product); },
      [&](const std::string& product) { return zeq("SQL", product); },
      [](const std::string& product) { return sqlIni("VQR", "VQR", product); },
      [](const std::string& product) { return sqlIni("KOJ", "VQI", product); },
  };
  for (size_t panel = 0; panel < panels.size(); ++panel)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(panel) + " " + c.settings);
      PanelPage t(panels[panel](c.settings));
      auto& p = t.page();
      EXPECT_EQ(p.lRangeFilter, c.filter);
      EXPECT_EQ(visible(t.box("lRange")), c.shown);
      EXPECT_EQ(visible(t.member("Delivery")), c.shown);
      EXPECT_EQ(t.box("lRange")->getData(), c.ticked);
      // The click is tried just where the box is offered; with the filter off it is hidden and a
      // user couldn't reach it.
      if (!c.filter) continue;
      t.forgetCalls();
      t.click(t.box("lRange"));
      EXPECT_EQ(t.refreshes(), std::vector<std::string>{"fillLensInfo"});
    }
}

}  // namespace
}  // namespace orv::windows::order
