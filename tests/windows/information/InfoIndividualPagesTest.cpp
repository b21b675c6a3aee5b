// The individual information pages: joined and literal captions, the ZUW
// rows by key and its third column beyond the page, names in any case.
#include <gtest/gtest.h>

#include <set>

#include "InfoPageFixture.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "windows/information/layouts/_INFOINDJOW.h"
#include "windows/information/layouts/_INFOINDKIW.h"
#include "windows/information/layouts/_INFOINDKWI.h"
#include "windows/information/layouts/_INFOINDKY2.h"
#include "windows/information/layouts/_INFOINDKYB.h"
#include "windows/information/layouts/_INFOINDQE2.h"
#include "windows/information/layouts/_INFOINDQEV.h"
#include "windows/information/layouts/_INFOINDQOD.h"
#include "windows/information/layouts/_INFOINDSPORT.h"
#include "windows/information/layouts/_INFOINDWUF.h"
#include "windows/information/layouts/_INFOINDXAJ.h"
#include "windows/information/layouts/_INFOINDXIQ.h"
#include "windows/information/layouts/_INFOINDZIT.h"
#include "windows/information/layouts/_INFOINDZUW.h"
#include "windows/information/layouts/_InfoIndiv.h"

namespace orv::windows::information {
namespace {

// Neither widget is ever shown, so isVisible() would be false throughout. isVisibleTo() asks
// instead whether the page would appear once the container did, which is what hide() changes.
TEST(InfoIndividualPages, MadeInTheContainerVisibleUntilTheViewHidesThem) {
  InfoEnv env;
  _InfoIndiv container(nullptr);
  container.create();
  _INFOINDKYB page(&container, {5, 0}, {350, 192}, true);
  page.create();
  EXPECT_EQ(page.parentWidget(), &container);
  EXPECT_EQ(ui::currentPos(&page), (ui::Pos{5, 0}));
  EXPECT_TRUE(page.isVisibleTo(&container));
  page.hide();
  EXPECT_FALSE(page.isVisibleTo(&container));
}

TEST(InfoIndividualPages, JoinedAndLiteralCaptions) {
  InfoEnv env;
  // Expected captions are looked up by number, so the test holds whatever wording the German table
  // has. The lambda reads pub().oLang at each call and must not be used once the pointer has been
  // reset further down.
  const auto t = [](int n) { return pub().oLang->getText(n); };
  _INFOINDKWI kwi;
  _INFOINDKY2 ky2;
  _INFOINDXIQ xiq;
  _INFOINDZUW zuw;
  _INFOINDKIW kiw;
  EXPECT_EQ(ui::caption(kwi.CHOEHENULL), t(20) + " " + t(144));
  EXPECT_EQ(ui::caption(ky2.CHOEHENULL), t(20) + " " + t(144));
  EXPECT_EQ(ui::caption(kwi.CGRAD2), "Grad");
  EXPECT_EQ(ui::caption(ky2.CPD), t(88));
  EXPECT_EQ(xiq.CADDITIONS->text(), QString::fromUtf8("Additionsme\u00a0verfahren"));
  EXPECT_EQ(xiq.ADDMEAS->alignment(), Qt::AlignCenter);
  EXPECT_EQ(ui::caption(zuw.CMM5), "mm");
  EXPECT_EQ(ui::caption(zuw.CMM6), t(7196));
  EXPECT_EQ(ui::caption(zuw.CFINEEDGE), "FineEdge");
  EXPECT_EQ(ui::caption(kiw.CINKLINATION), t(127));
  EXPECT_EQ(kiw.CRECHTS->alignment(), Qt::AlignRight | Qt::AlignVCenter);

  pub().oLang.reset();
  // Built after the reset, because the captions are put together when a page is constructed. With
  // no language table each number appears as "L_" plus the number, and the joining blank stays.
  _INFOINDKWI bare;
  EXPECT_EQ(ui::caption(bare.CHOEHENULL), "L_20 L_144");
}

TEST(InfoIndividualPages, ZuwRowsByKeyAndTheThirdColumnBeyondThePage) {
  InfoEnv env;
  QWidget container;
  container.resize(750, 192);
  _INFOINDZUW page(&container, {5, 0}, {650, 192}, true);
  page.create();
  // The members are gathered in the order row() returns them and compared as a vector, so a
  // control that changes its place within the row fails as well as one that is missing.
  std::vector<std::string> edge;
  for (const ui::BuiltLayout::Made* m : page.layout().row("EdgeBlend")) edge.emplace_back(m->row->member);
  EXPECT_EQ(edge, (std::vector<std::string>{"CEDGEBLEND", "EDGEBLEND", "LENTIDIA", "CMM5"}));
  EXPECT_EQ(page.layout().row("CVD").size(), 4u);
  EXPECT_EQ(page.layout().row("PROGRESSIONLENGTH").size(), 3u);
  // Several controls share one row key, so the set counts rows and not controls. Controls with an
  // empty key belong to no row and are left out.
  std::set<std::string_view> keys;
  for (const ui::ControlRow& r : _INFOINDZUW::controlTable())
    if (!r.rowKey.empty()) keys.insert(r.rowKey);
  EXPECT_EQ(keys.size(), 22u);

  // The third column keeps its place outside the 650 pixels: cut, not moved.
  EXPECT_EQ(ui::currentPos(page.FINEEDGE), (ui::Pos{824, 44}));
  // Position and width are both in the page's own coordinates: the control starts at 824 while the
  // page ends at 650, so the container's 750 pixels do not reach it either.
  EXPECT_GT(page.FINEEDGE->geometry().left(), page.width());
  EXPECT_EQ(page.FINEEDGE->parentWidget(), &page);
  EXPECT_TRUE(page.FINEEDGE->visibleRegion().isEmpty());
}

TEST(InfoIndividualPages, NamesInAnyLetterCase) {
  InfoEnv env;
  _INFOINDKWI kwi;
  // Both ways to find a control are tried: the search from the widget and the lookup in the page's
  // built layout. Each must return the same pointer as the member.
  EXPECT_EQ(ui::findControl(&kwi, "ProgLen"), kwi.PROGLEN);
  EXPECT_EQ(kwi.layout().control("heightNullR"), kwi.HEIGHTNULLR);
  _INFOINDKIW kiw;
  EXPECT_EQ(ui::findControl(&kiw, "DomEye"), kiw.DOMEYE);
  EXPECT_EQ(ui::findControl(&kiw, "Cap"), kiw.CAP);
}

TEST(InfoIndividualPages, EveryControlLiesWithinTheExtentOfItsPage) {
  InfoEnv env;
  struct Case {
    ui::LayoutTable table;
    ui::Size extent;
  };
  const Case cases[] = {
      {_INFOINDQOD::controlTable(), {600, 192}},
      {_INFOINDWUF::controlTable(), {320, 156}},
      {_INFOINDXAJ::controlTable(), {320, 156}},
      {_INFOINDSPORT::controlTable(), {320, 144}},
  };
  // Only the static tables are read, no page is built. A control may touch the edge, as position
  // plus size may equal the extent. ZUW could not join this list, since its FINEEDGE starts at x
  // 824.
  for (const Case& c : cases) {
    for (const ui::ControlRow& r : c.table) {
      EXPECT_GE(r.pos.x, 0) << r.member;
      EXPECT_GE(r.pos.y, 0) << r.member;
      EXPECT_LE(r.pos.x + r.sz.w, c.extent.w) << r.member;
      EXPECT_LE(r.pos.y + r.sz.h, c.extent.h) << r.member;
    }
  }
}

TEST(InfoIndividualPages, CompositeCaptionsAndSharedUnitTexts) {
  InfoEnv env;
  const auto t = [](int n) { return pub().oLang->getText(n); };
  _INFOINDQE2 qe2;
  _INFOINDQOD qod;
  _INFOINDZIT zit;
  _INFOINDSPORT sport;
  _INFOINDXAJ xaj;
  EXPECT_EQ(ui::caption(qe2.CPD), t(27) + " (" + t(7022) + ")");
  EXPECT_EQ(ui::caption(qe2.CGROESSE), t(10261) + " (" + t(7196) + ")");
  // The same ending is checked twice: here as Unicode in the Qt text, and below through
  // ui::caption, which returns code page bytes, where the degree sign of code page 850 is \xF8.
  for (QLabel* angle : {qe2.CFASSUNGSVORNEIGUNG, qe2.CFASSUNGSSCHEIBENWINKEL})
    EXPECT_TRUE(angle->text().endsWith(QString::fromUtf8(" (°)"))) << angle->text().toStdString();
  EXPECT_EQ(ui::caption(qe2.CFASSUNGSVORNEIGUNG), t(127) + " (\xF8)");
  EXPECT_EQ(ui::caption(qe2.CRECHTS2), t(7002));
  EXPECT_EQ(ui::caption(qe2.CLINKS1), t(7003));
  EXPECT_EQ(ui::caption(qod.CINITIAL), "Initialgravur");
  EXPECT_EQ(ui::caption(qod.CMID), "M.I.D.");
  EXPECT_EQ(ui::currentPos(qod.INITIAL), (ui::Pos{184, 0}));
  EXPECT_EQ(ui::caption(zit.CHORNHAUTSCHEITELABSTAND), "HSA (Korrektion)");
  EXPECT_EQ(ui::caption(zit.CLIFESTYLE), "Lifestyle");
  EXPECT_EQ(ui::currentPos(sport.CGRAD2), (ui::Pos{268, 20}));
  EXPECT_EQ(ui::currentPos(sport.PANTO), (ui::Pos{184, 20}));
  EXPECT_EQ(xaj.BASECURVE->alignment(), Qt::AlignCenter);
  // These units come from the language table, unlike the literal "mm" of the ZUW page. One number
  // serves several pages: 7196 is expected on QOD, ZIT and XAJ alike.
  const std::pair<QLabel*, int> units[] = {{qod.CMM, 7022},    {qod.CGRAD, 7110},  {qod.CMM2, 7196},
                                           {zit.CCM, 7196},    {zit.CGRAD1, 7110}, {xaj.CMM3, 7196},
                                           {sport.CGRAD, 7110}};
  for (const auto& [unit, number] : units)
    EXPECT_EQ(ui::caption(unit), t(number)) << unit->objectName().toStdString();
  EXPECT_EQ(ui::findControl(&qe2, "Hand"), qe2.HAND);
  EXPECT_EQ(ui::findControl(&zit, "LifeStyle"), zit.LIFESTYLE);
}

}  // namespace
}  // namespace orv::windows::information
