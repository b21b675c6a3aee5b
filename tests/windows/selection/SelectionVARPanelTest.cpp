// The configurable panel laid out from its settings: container reflow and
// rows, clicks and their marks, filters, range, the data the lens page puts
// in and reads back, and the lens page told after each choice.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "ui/Events.h"
#include "ui/Geometry.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "uisupport/UiHarness.h"
#include "windows/selection/SelectionVAR.h"

namespace orv::windows::selection {

// The lens page as the panel sees it: it counts the refreshes asked for.
class PageStandIn : public QWidget {
  Q_OBJECT
 public:
  Q_INVOKABLE void refillLensInfo() { ++refills; }
  int refills = 0;
};

namespace {

// The example section of an installation: three main groups, the second
// with a progression-length row, two suppliers and every list.
const char* const kSelection =
    "ITEM01=0;SV;Single vision\r\n"
    "ITEM02=3;PR;Progressive\r\n"
    "ITEM0201=3;PRS;Short\r\n"
    "ITEM0202=3;PRL;  #PROGLEN#  \r\n"
    "ITEM03=12;BF;Bifocal\r\n"
    "SUPPLIER01=LUM;Lumo\r\n"
    "SUPPLIER02=ZAR;Zaro\r\n"
    "ORDTYPE01=N;New\r\nORDTYPE02=R;Repeat\r\n"
    "ORDER01=N;Standard\r\nORDER02=E;Remote edging\r\nORDER03=S;Spectacles\r\n"
    "TYPE01=MNS;All\r\nTYPE02=M;Brand\r\n"
    "MATCODE01=2;Plastic\r\nMATCODE02=216700;Plastic 1.67\r\nMATCODE03=1;Glass\r\n"
    "MATPHOTO01= "
    ";None\r\nMATPHOTO02=T;Photo\r\nMATPHOTO03=P;Polar\r\nMATPHOTO04=TP;Both\r\nMATPHOTO05=F;Tint\r\n"
    "PROGLEN01=S;Short\r\nPROGLEN02=L;Long\r\n";

struct Panel {
  explicit Panel(const std::string& selection = kSelection,
                 const std::string& product = "RANGEFILTER=YES\r\n")
      : f("[COLOR]\r\nBACKGROUND=220;220;220\r\n[SELECTION]\r\n" + selection) {
    f.dir.write("MEROVANT.INI", "[PRODUCT]\r\n" + product);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    p = new SelectionVAR(&page, nullptr, {1, 1}, {166, 540});
    p->oLensDlg = &page;
    p->create();
  }
  ui::XG_DesignRadioBox* box(std::string_view name) const {
    return qobject_cast<ui::XG_DesignRadioBox*>(p->member(name));
  }
  ui::Pos at(std::string_view name) const { return ui::currentPos(p->member(name)); }
  int height(std::string_view name) const { return ui::currentSize(p->member(name)).h; }
  bool shown(std::string_view name) const { return !p->member(name)->isHidden(); }
  void leftClick(ui::XG_DesignRadioBox* b) {
    test::click(b);
    test::processEvents();
  }
  void rightClick(ui::XG_DesignRadioBox* b) { ui::send(b, ui::ev::RightClick); }

  test::UiFixture f;
  PageStandIn page;
  SelectionVAR* p = nullptr;
};

TEST(SelectionVARPanel, ContainersAndRowsFollowTheSettings) {
  {
    // Range box, two suppliers, every list.
    Panel t;
    EXPECT_EQ(t.at("SUPPLIER").y, 480);
    EXPECT_EQ(t.at("ORDTYPE").y, 440);
    EXPECT_EQ(t.at("ORDER").y, 400);
    EXPECT_EQ(t.at("MATERIAL").y, 325);
    EXPECT_EQ(t.at("TYPE").y, 285);
    EXPECT_EQ(t.at("GROUP").y, 32);
    EXPECT_EQ(t.height("GROUP"), 250);
    EXPECT_EQ(t.at("LMAIN01"), (ui::Pos{38, 225}));
    EXPECT_EQ(t.at("LMAIN02"), (ui::Pos{38, 195}));
    EXPECT_EQ(t.at("LSUB0201"), (ui::Pos{48, 175}));
    // In the row of its sub-group: the closed field's top is the row's.
    EXPECT_EQ(t.at("CBPROGLEN").x, 47);
    EXPECT_EQ(t.at("CBPROGLEN").y + t.height("CBPROGLEN"), 155 + 20);
    EXPECT_FALSE(t.shown("LSUB0202"));
    EXPECT_EQ(t.at("LMAIN03"), (ui::Pos{38, 125}));
    EXPECT_EQ(t.at("SUPPBOX01"), (ui::Pos{10, 25}));
    EXPECT_EQ(t.at("SUPPBOX02"), (ui::Pos{10, 5}));
    for (const char* hidden :
         {"LMAIN04", "LMAIN05", "LSUB0101", "LSUB0203", "LSUB0301", "LSUPP03", "SUPPBOX05"})
      EXPECT_FALSE(t.shown(hidden)) << hidden;
    EXPECT_TRUE(t.shown("LRANGE"));
    EXPECT_EQ(ui::caption(t.p->member("LMAIN02")), "Progressive");
    EXPECT_EQ(ui::caption(t.p->member("LSUPP02")), "Zaro");
    EXPECT_EQ(t.p->model().nMainProgLen, 2);
  }
  {
    // No range box, five suppliers, no order types.
    std::string s = "ITEM01=0;SV;Single\r\nORDER01=N;Standard\r\nTYPE01=M;Brand\r\n";
    for (int n = 1; n <= 6; ++n) s += "SUPPLIER0" + std::to_string(n) + "=S" + std::to_string(n) + "\r\n";
    Panel t(s, "");
    EXPECT_EQ(t.at("SUPPLIER").y, 420);
    EXPECT_EQ(t.at("ORDER").y, 380);
    EXPECT_EQ(t.at("MATERIAL").y, 305);
    EXPECT_EQ(t.at("TYPE").y, 265);
    EXPECT_EQ(t.at("GROUP").y, 2);
    EXPECT_EQ(t.height("GROUP"), 260);
    EXPECT_EQ(t.at("LMAIN01").y, 235);
    EXPECT_FALSE(t.shown("DELIVERY"));
    EXPECT_FALSE(t.shown("ORDTYPE"));
    EXPECT_TRUE(t.p->getRangeFilter());                // always on without the box
    EXPECT_EQ(t.p->getSupplier(), "S1#S2#S3#S4#S5#");  // the sixth is never offered
    EXPECT_FALSE(t.shown("CBPROGLEN"));
  }
  {
    // One supplier moves the upper containers up by 30; no ORDER entries grow the group by 35.
    Panel t("ITEM01=0;SV;Single\r\nSUPPLIER01=LUM\r\nORDTYPE01=N;New\r\n", "RANGEFILTER=YES\r\nBRAND=NO\r\n");
    EXPECT_EQ(t.at("SUPPBOX01").y, 5);
    EXPECT_EQ(t.at("SUPPLIER").y, 530);
    EXPECT_EQ(t.at("MATERIAL").y, 345 + 30 + 40);
    EXPECT_EQ(t.height("GROUP"), 270 + 30 + 35 + 40);
    EXPECT_FALSE(t.shown("TYPE"));  // BRAND=NO
  }
}

TEST(SelectionVARPanel, ClicksSetTheFiltersAndMarksAndTellThePage) {
  Panel t(kSelection, "RANGEFILTER=YES\r\nSECONDGROUP=YES\r\n");
  EXPECT_TRUE(t.box("LMAIN01")->getData());
  EXPECT_EQ(t.p->getFilter()[0], "0");
  EXPECT_EQ(t.p->getFilter()[1], "SV");
  EXPECT_EQ(t.page.refills, 0);

  t.leftClick(t.box("LSUB0201"));
  EXPECT_TRUE(t.box("LSUB0201")->getData());
  EXPECT_FALSE(t.box("LMAIN01")->getData());
  EXPECT_EQ(t.box("LMAIN02")->shownBitmap(), 113);
  EXPECT_EQ(t.p->getFilter()[1], "PRS");
  EXPECT_EQ(t.page.refills, 1);

  t.rightClick(t.box("LMAIN03"));
  EXPECT_EQ(t.box("LMAIN03")->shownBitmap(), 111);
  EXPECT_FALSE(t.box("LMAIN03")->getData());
  EXPECT_EQ(t.p->getSecondFilter()[0], "12");
  EXPECT_EQ(t.p->getFilter()[1], "PRS");  // the first filter stays
  EXPECT_EQ(t.page.refills, 2);

  t.leftClick(t.box("LMAIN01"));
  EXPECT_EQ(t.box("LMAIN03")->shownBitmap(), 112);
  EXPECT_EQ(t.box("LMAIN02")->shownBitmap(), 112);
  EXPECT_EQ(t.p->getSecondFilter()[0], "");
  EXPECT_EQ(t.page.refills, 3);

  // A locked page: neither click changes anything.
  t.p->disableFields();
  t.leftClick(t.box("LMAIN02"));
  t.rightClick(t.box("LMAIN02"));
  EXPECT_TRUE(t.box("LMAIN01")->getData());
  EXPECT_EQ(t.p->getSecondFilter()[0], "");
  EXPECT_EQ(t.page.refills, 3);

  // Lists tell the page, the order kind and type do not.
  t.p->enableFields();
  for (const char* name : {"CTYPE", "CMATERIAL", "CPHOTO", "CBPROGLEN", "CORDER", "CORDTYPE"}) {
    ui::XG_DesignComboBox* c = t.p->list(name);
    QMetaObject::invokeMethod(c, "activated", Q_ARG(int, 1));
  }
  EXPECT_EQ(t.page.refills, 7);
}

TEST(SelectionVARPanel, TheProgressionLengthCountsForItsMainGroupOnly) {
  Panel t;
  t.p->list("CBPROGLEN")->setKey(platform::Value("L"));
  EXPECT_EQ(t.p->getFilter()[4], "");
  t.leftClick(t.box("LSUB0201"));
  EXPECT_EQ(t.p->getFilter()[4], "L");
}

TEST(SelectionVARPanel, DataFromTheLensPage) {
  struct Case {
    const char* name;
    std::string material;
    double index;
    bool photo, polar, tint;
    std::string group, type3;
    const char *materialKey, *photoKey, *ticked;
    int main;
  };
  const Case cases[] = {
      {"index entry", "2", 1.67, true, true, true, "0", "SV", "216700", "TP", "LMAIN01", 1},
      {"no index entry", "2", 1.5, true, false, true, "0", "", "2", "T", "LMAIN01", 1},
      {"plain code", "1", 0, false, true, false, "3", "", "1", "P", "LMAIN02", 2},
      {"tint only", "1", 0, false, false, true, "12", "", "1", "F", "LMAIN03", 3},
      // " " is not a key the settings can hold (values are trimmed): the first entry stays.
      {"a sub-group's type3", "2", 0, false, false, false, "3", "PRS", "2", "", "LSUB0201", 2},
      {"nothing matches", "9", 0, false, false, false, "7", "XX", "2", "", "LMAIN01", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Panel t;
    t.p->setData(c.material, c.index, c.photo, c.polar, c.tint, c.group, c.type3);
    const PanelFilter f = t.p->getFilter();
    EXPECT_EQ(f[2], c.materialKey);
    EXPECT_EQ(f[3], c.photoKey);
    EXPECT_EQ(f[0], c.group);  // the caller's codes
    EXPECT_EQ(f[1], c.type3);
    EXPECT_TRUE(t.box(c.ticked)->getData());
    EXPECT_EQ(t.p->model().nMain, c.main);
    EXPECT_EQ(t.page.refills, 0);
  }
  // A second product with other codes: the second filter and the black mark.
  Panel t;
  t.p->setData("2", 0, false, false, false, "12", "BF", true);
  EXPECT_EQ(t.p->getSecondFilter()[0], "12");
  EXPECT_EQ(t.box("LMAIN03")->shownBitmap(), 111);
  EXPECT_TRUE(t.box("LMAIN01")->getData());
  t.p->setData("1", 0, false, false, false, "12", "BF", false);
  t.p->setData("2", 0, false, false, false, "12", "BF", true);  // the same codes: no second group
  EXPECT_EQ(t.p->getSecondFilter()[0], "");
}

TEST(SelectionVARPanel, RangeOrderKindTypeAndSuppliers) {
  Panel t(kSelection, "RANGEFILTER=YES\r\nSETRANGE=NO\r\n");
  ui::XG_DesignRadioBox* range = t.box("LRANGE");
  EXPECT_FALSE(t.p->getRangeFilter());
  t.p->setRangeFilter(true, true);
  EXPECT_TRUE(t.p->getRangeFilter());
  EXPECT_FALSE(range->isenabled());
  t.p->setRangeFilter();
  EXPECT_FALSE(t.p->getRangeFilter());
  EXPECT_TRUE(range->isenabled());

  EXPECT_TRUE(t.p->setOrderType("S"));
  EXPECT_EQ(t.p->getOrderType(), "S");
  EXPECT_FALSE(t.p->setOrderType("G"));
  EXPECT_EQ(t.p->getOrderType(), "N");  // the first entry
  EXPECT_TRUE(t.p->setOrdType("R"));
  EXPECT_EQ(t.p->getOrdType(), "R");
  // The order window reads both by name.
  QString kind;
  ASSERT_TRUE(
      QMetaObject::invokeMethod(t.p, "getOrderType", Qt::DirectConnection, Q_RETURN_ARG(QString, kind)));
  EXPECT_EQ(kind, "N");

  EXPECT_EQ(t.p->getSupplier(), "LUM#ZAR#");
  t.leftClick(t.box("LSUPP01"));
  EXPECT_EQ(t.p->getSupplier(), "ZAR#");
  t.p->setSupplier();
  EXPECT_EQ(t.p->getSupplier(), "LUM#ZAR#");
  t.box("LSUPP01")->setData(false);
  t.box("LSUPP02")->setData(false);
  EXPECT_EQ(t.p->getSupplier(), "");

  // Without the box the range stays on whatever is asked.
  Panel off(kSelection, "");
  off.p->setRangeFilter(false);
  EXPECT_TRUE(off.p->getRangeFilter());
}

TEST(SelectionVARPanel, SettingsThatDoNotFitTheLayout) {
  // Six sub-groups: five rows, no sixth box name composed.
  std::string s = "ITEM01=0;A;Main\r\n";
  for (int j = 1; j <= 6; ++j) s += "ITEM010" + std::to_string(j) + "=0;S" + std::to_string(j) + ";Sub\r\n";
  Panel t(s, "");
  for (int j = 1; j <= 5; ++j) EXPECT_TRUE(t.p->subBox(1, j)->isenabled()) << j;
  t.p->disableFields();
  t.p->enableFields();
  EXPECT_EQ(t.p->subBox(1, 6), nullptr);
  // "#PROGLEN#" after other text is an ordinary box; of two, the later one holds the list.
  Panel prog(
      "ITEM01=0;A;Main\r\nITEM0101=0;S;Long #PROGLEN#\r\nITEM02=3;P;Prog\r\nITEM0201=3;P1;#PROGLEN#\r\n"
      "ITEM03=4;D;Deg\r\nITEM0301=4;D1; #PROGLEN# \r\n",
      "");
  EXPECT_TRUE(prog.shown("LSUB0101"));
  EXPECT_FALSE(prog.shown("LSUB0201"));
  EXPECT_FALSE(prog.shown("LSUB0301"));
  EXPECT_TRUE(prog.shown("CBPROGLEN"));
  EXPECT_EQ(prog.p->model().nMainProgLen, 3);
  EXPECT_EQ(prog.at("CBPROGLEN").y + prog.height("CBPROGLEN"), prog.at("LMAIN03").y);
  // No section at all: one hidden grid, nothing chosen, no crash.
  Panel none("", "");
  EXPECT_FALSE(none.shown("LMAIN02"));
  EXPECT_EQ(none.p->getFilter()[0], "0");
  EXPECT_EQ(none.p->getSupplier(), "");
  none.p->setData("2", 1.6, false, false, false, "3", "P");
  EXPECT_EQ(none.p->getFilter()[0], "3");
}

}  // namespace
}  // namespace orv::windows::selection

#include "SelectionVARPanelTest.moc"
