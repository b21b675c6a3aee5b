// The sides of the page: a new order from the reset, the side switches and
// the side copy, the product reset of one side, and the left fields that
// follow the right.
#include <gtest/gtest.h>

#include <cstdlib>

#include "LensCatalogueFixture.h"
#include "LensShown.h"
#include "LensSidesFixture.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/RecordingMessageSink.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignSLE.h"
#include "uisupport/UiHarness.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order {
namespace {

using platform::Value;
using test::SidesPage;

bool shown(QWidget* c) { return lens::isShown(c); }

// ---- the new-order road --------------------------------------------------------------

TEST(LensReset, ANewOrderStartsFromAClearedPage) {
  // The panel holds the four boxes the reset switches on, plus lProgressiv, which it must leave
  // off. The fixture has already switched both sides on, so the left side has to be switched off
  // by hand below.
  SidesPage s("", "", "QOD", {"lStandard", "lMarke", "lPlastic", "lSingle", "lProgressiv"});
  auto& p = s.p;
  // A previous order: left side off, deviating right diameter, entries, options.
  p.lLeft->setData(false);
  // The deviating diameter is set up in two steps, the radio box and then the page's own
  // setDMListDev, so that the reset has both the choice and the page state to undo.
  p.RBDMDevR->setData(true);
  p.setDMListDev(p.RBDMDevR, false);
  p.aDevDMR = {65, 0, 0};
  p.SphereR->setData("-1.25");
  p.PDR->setData("31.5");
  p.Remark->setData("old");
  p.lHardR->setData(true);
  p.lCTOR->setData(true);
  p.lEllipticR->setData(true);
  p.cCentering = "qh";
  p.oSecond = s.box("lProgressiv");
  // Making this log deletes START.LOG, so refreshes written while the page was built and filled do
  // not count. It is destroyed before the log inside the fixture, so the logging switch goes back
  // to its earlier value in the right order.
  const test::RefreshLog log;
  p.clear();
  EXPECT_TRUE(p.lRight->getData());
  EXPECT_TRUE(p.lLeft->getData());
  EXPECT_TRUE(p.RBDMListR->getData());
  EXPECT_TRUE(shown(p.DiamR));
  // The list keeps its three entries and they go to zero; an emptied list would fail here.
  EXPECT_EQ(p.aDevDMR, (std::vector<double>{0, 0, 0}));
  for (ui::XG_DesignSLE* f : {p.SphereR, p.PDR, p.Remark}) EXPECT_EQ(f->getData(), "");
  for (ui::XG_DesignCheckBox* b : {p.lHardR, p.lCTOR, p.lEllipticR}) EXPECT_FALSE(b->getData());
  EXPECT_TRUE(p.lCTOR->isenabled());
  EXPECT_EQ(p.cCentering, "py");
  // oSecond pointed at the lProgressiv box before the reset, so a null pointer here shows that the
  // reset drops the remembered box as well as its tick.
  EXPECT_EQ(p.oSecond, nullptr);
  EXPECT_EQ(p.cOldType, "N");
  for (const char* b : {"lStandard", "lMarke", "lPlastic", "lSingle"}) EXPECT_TRUE(s.box(b)->getData()) << b;
  EXPECT_FALSE(s.box("lProgressiv")->getData());
  EXPECT_FALSE(shown(p.EntryDate));
  // The lists are refilled, then the left side is switched on.
  const std::vector<std::string> refreshes = log.refreshes();
  // With fewer than two entries, front and back would be the same entry or, on an empty list,
  // undefined. The number of refreshes in between is left open.
  ASSERT_GE(refreshes.size(), 2u);
  EXPECT_EQ(refreshes.front(), "fillLensInfo");
  EXPECT_EQ(refreshes.back(), "fillLensInfo L");
  // The load's reset leaves the lists and the panel alone.
  s.box("lStandard")->setData(false);
  // Only the file is removed and logging stays on. A missing file reads as an empty list, so the
  // count of 0 below means that the second reset completed no refresh.
  log.forget();
  p.clear(false, false);
  EXPECT_FALSE(s.box("lStandard")->getData());
  EXPECT_EQ(log.count(), 0);
}

TEST(LensReset, SettingsOfTheReset) {
  // The code and extra texts go into the edition settings the page is built with, while user
  // becomes USER.INI, written only when it is not empty. The checks are lambdas without captures,
  // which is what lets them convert to a plain function pointer.
  struct Case {
    const char* what;
    const char* code;
    const char* extra;
    const char* user;
    void (*check)(SidesPage&);
  };
  const Case cases[] = {
      {"JQX prices to zero", "JQX", "", "",
       [](SidesPage& s) {
         for (QLabel* c : {s.p.PriceLens, s.p.PriceOpt, s.p.PriceFrame, s.p.PriceTot})
           EXPECT_EQ(ui::caption(c), "0.00");
         EXPECT_FALSE(s.p.EdgeThR->isEnabled());
       }},
      {"stock preset", "", "SETSTOCK=YES\r\n", "",
       [](SidesPage& s) {
         EXPECT_TRUE(s.p.lStockR->getData());
         EXPECT_TRUE(s.p.lStockL->getData());
       }},
      {"draft status REQU", "ZEQ", "", "[ORDER]\r\nRECSTATUS=REQU\r\n",
       [](SidesPage& s) { EXPECT_TRUE(s.p.lStoreAsDraft->getData()); }},
      {"draft status missing", "ZEQ", "", "",
       [](SidesPage& s) { EXPECT_FALSE(s.p.lStoreAsDraft->getData()); }},
      {"OXU: CTO and PD not enabled", "OXU", "", "",
       [](SidesPage& s) {
         // The loop below disables both fields before the reset, so this shows that the reset does
         // not enable them again for this edition.
         EXPECT_FALSE(s.p.lCTOR->isenabled());
         EXPECT_FALSE(s.p.PDR->isEnabled());
         // The prescription fields in place of the thickness and base-curve fields.
         EXPECT_TRUE(shown(s.p.CylinderR));
         EXPECT_FALSE(shown(s.p.MidThR));
         EXPECT_FALSE(shown(s.p.CBBaseCurveR));
       }},
      {"KIWCH without oB_Lens08", "KIWCH", "", "", [](SidesPage& s) { EXPECT_TRUE(s.p.lRight->getData()); }},
      {"edging by default", "", "", "[ORDER]\r\nDEFAULTTYPE=REMEDGE\r\n",
       [](SidesPage& s) { EXPECT_TRUE(s.box("lRemEdge")->getData()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SidesPage s(c.code, c.extra, "QOD", {"lRemEdge", "lSingle"});
    if (*c.user) {
      // The page already exists at this point, so the settings object is replaced as well as the
      // file written. Both must come before clear() for the case to have its effect.
      s.env.fixture.dir.write("USER.INI", c.user);
      pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    }
    for (ui::XG_DesignCheckBox* b : {s.p.lCTOR, s.p.lCTOL}) b->disable();
    for (ui::XG_DesignSLE* f : {s.p.PDR, s.p.EdgeThR}) f->disable();
    // A caption that differs from 0.00 is needed first, or the price check could pass without the
    // reset touching the labels.
    for (QLabel* l : {s.p.PriceLens, s.p.PriceOpt, s.p.PriceFrame, s.p.PriceTot}) ui::setCaption(l, "9.99");
    s.p.aCalls.clear();
    s.p.clear();
    c.check(s);
  }
}

TEST(LensReset, DefaultGroupOfTheConfigurablePanel) {
  struct Case {
    const char *group, *code, *type3;
  };
  // An empty group, 00 and X all end on the panel's single item, with code 3 and type P. Group 02
  // leaves both parts of the filter empty.
  for (const Case& c : {Case{"", "3", "P"}, Case{"00", "3", "P"}, Case{"X", "3", "P"}, Case{"02", "", ""}}) {
    SCOPED_TRACE(c.group);
    SidesPage s;
    s.env.fixture.dir.write("USER.INI", std::string("[ORDER]\r\nDEFAULTGROUP=") + c.group + "\r\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    selection::SelectionVAR* var = s.useVarPanel(
        "ITEM01=31;P;x\r\nMATCODE01=1;Glass\r\nMATCODE02=2;Plastic\r\nORDTYPE01=N;New\r\n"
        "ORDTYPE02=R;Repeat\r\n");
    s.p.clear();
    const selection::PanelFilter f = var->getFilter();
    EXPECT_EQ(f[0], c.code);
    EXPECT_EQ(f[1], c.type3);
    EXPECT_EQ(f[2], "2");
    EXPECT_EQ(var->getOrdType(), "R");
  }
}

// ---- copying one side to the other -----------------------------------------------------

// A list of coded rows after its blank first entry.
Value codedRows(std::initializer_list<const char*> keys) {
  // Each key becomes a pair of key and text, so T2 gives the row T2 with the text Row T2, and
  // getKey can later be compared with the bare key.
  std::vector<Value> out;
  for (const char* k : keys) out.push_back(Value::newArray({Value(k), Value(std::string("Row ") + k)}));
  return Value::newArray(std::move(out));
}

// A copy to the left side of the same lens type, as when the left is
// switched on after the right, takes the right's tint and thicknesses.
TEST(LensSideCopy, TheLeftTakesTheRightsTintAndThicknesses) {
  SidesPage s;
  auto& p = s.p;
  for (ui::XG_DesignComboBox* types : {p.LensTypeR, p.LensTypeL}) {
    types->FillArray(codedRows({"A"}), true);
    types->setData(2);
  }
  for (ui::XG_DesignComboBox* tints : {p.TintR, p.TintL}) tints->FillArray(codedRows({"T1", "T2"}), true);
  // Positions count from 1 and the blank entry takes the first, so T1 is at 2 and T2 at 3. In the
  // same way, position 2 in the type lists above is A on both sides.
  p.TintR->setData(3);
  p.MidThR->setData("2.0");
  p.EdgeThR->setData("1.2");
  p.setSide("L");
  EXPECT_EQ(p.TintL->getKey().text(), "T2");
  EXPECT_EQ(p.MidThL->getData(), "2.0");
  EXPECT_EQ(p.EdgeThL->getData(), "1.2");
}

// ---- left fields that follow the right -------------------------------------------------

// Leaving a right thickness, base-curve or absorption field fills the left
// one when it is blank, by the edition's rules.
TEST(LensLeftFollowUp, LeavingARightFieldFillsTheBlankLeftOne) {
  // The field is the name of the right control, and the left one is found from it. Every case
  // enters 1.5 on the right, so a leftAfter of 1.5 means copied and any other value means left
  // alone.
  struct Case {
    const char* what;
    const char* code;
    const char* extra;
    bool leftOn, ctoL;
    const char* field;
    const char* leftBefore;
    const char* leftAfter;
  };
  // The first case holds two spaces rather than an empty text, so blank covers white space too. A
  // left value such as 1.2 is kept.
  const Case cases[] = {
      {"edge into blanks", "", "", true, false, "EdgeThR", "  ", "1.5"},
      {"centre into blanks", "", "", true, false, "MidThR", "", "1.5"},
      {"edge kept", "", "", true, false, "EdgeThR", "1.2", "1.2"},
      {"left off", "", "", false, false, "EdgeThR", "", ""},
      {"JQX centre thickness without CTO", "JQX", "", true, false, "MidThR", "", ""},
      {"JQX centre thickness with CTO", "JQX", "", true, true, "MidThR", "", "1.5"},
      {"JQX edge without CTO", "JQX", "", true, false, "EdgeThR", "", ""},
      {"base curve", "", "", true, false, "BaseCurR", "", "1.5"},
      {"forced OPC base curve", "", "[ORDER]\r\nFORCEOPC=YES\r\n", true, false, "BaseCurR", "", ""},
      {"absorption top", "", "", true, false, "AbsoTopR", "", "1.5"},
      {"absorption bottom", "", "", true, false, "AbsoBotR", "", "1.5"},
      {"absorption kept", "", "", true, false, "AbsoTopR", "7", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SidesPage s(c.code, c.extra);
    s.p.show();
    // The follow-up hangs on the focus leaving a field, which needs an active window; without one
    // the rest of the case would prove nothing.
    ASSERT_TRUE(::orv::test::showActive(&s.p));
    auto* right = ui::findControl<ui::XG_DesignSLE>(&s.p, c.field);
    std::string leftName(c.field);
    // The two names differ only in the last letter, so EdgeThR becomes EdgeThL. A field added to
    // the table must keep to this pattern.
    leftName.back() = 'L';
    auto* left = ui::findControl<ui::XG_DesignSLE>(&s.p, leftName);
    ASSERT_TRUE(right && left);
    s.p.lLeft->setData(c.leftOn);
    s.p.lCTOL->setData(c.ctoL);
    left->setData(c.leftBefore);
    // An edition may hide or lock the field, and a hidden or disabled widget cannot take the
    // focus.
    right->show();
    right->enable();
    ::orv::test::focus(right);
    // The value goes in while the field has the focus, and moving to Reference afterwards is what
    // makes the page handle it. Entered after the move, it would come too late for the copy.
    right->setData("1.5");
    ::orv::test::focus(s.p.Reference);
    EXPECT_EQ(left->getData(), c.leftAfter);
    // The other absorption field stays as it was.
    if (right == s.p.AbsoTopR) {
      EXPECT_EQ(s.p.AbsoBotL->getData(), "");
    }
  }
}

TEST(LensReset, PictureOfANewOrder) {
  SidesPage s("", "", "QOD", {"lStandard", "lMarke", "lPlastic", "lSingle"});
  config::writeDefaultSettings(s.env.fixture.dir.path());
  s.p.oSelection->hide();
  s.p.SphereR->setData("-1.25");
  s.p.lLeft->setData(false);
  s.p.clear();
  EXPECT_TRUE(s.p.lLeft->getData());
  s.p.show();
  ASSERT_TRUE(::orv::test::showActive(&s.p));
  // The picture is saved only when the variable names a file. Without it the test still checks
  // that the left side is back on and that the page can be shown.
  if (const char* out = std::getenv("ORV_LENS_NEW_ORDER_PNG")) {
    EXPECT_TRUE(s.p.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::order
