// The order window with the real frame catalogue page on its frame tab: the
// page is built there with its bar, the catalogue is read on the first visit
// only, and the replacement-lens box of edition JQX locks taking the shape.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Pub.h"
#include "ui/Controls.h"
#include "ui/controls/XG_DesignRadioBox.h"
#include "ui/controls/XG_DesignTabGroup.h"
#include "uisupport/UiHarness.h"
#include "windows/order/OrderWindowFixture.h"
#include "windows/shape/Frame.h"

namespace orv::windows::order {
namespace {

using test::OrderEnv;

// The real page, counting its catalogue reads.
class CountingFrame : public shape::Frame {
 public:
  using Frame::Frame;
  void getFrameData() override {
    ++reads;
    if (oOrderDlg) oOrderDlg->setFrameDataRead(true);
  }
  int reads = 0;
};

struct FrameTabEnv : OrderEnv {
  explicit FrameTabEnv(const std::string& lens) : OrderEnv(lens) {
    // The window makes a frame page only beside a frame catalogue.
    fixture.dir.write("PRODUCT/ZU6_FRAME.DBF", "");
    shape::pageMaker() = [](const std::string& kind, QWidget* parent, ui::Pos pos,
                            ui::Size size) -> shape::PageOperations* {
      if (kind == "FRAME") return new CountingFrame(parent, nullptr, pos, size, false);
      return new test::RecordingPage(kind, parent, pos, size, false);
    };
  }
  CountingFrame* page() { return dynamic_cast<CountingFrame*>(window().framePage()); }
};

TEST(FrameTab, TheRealPageReadsTheCatalogueOnTheFirstVisitOnly) {
  FrameTabEnv env("[CONFIGURATION]\r\nSPECTACLE=YES\r\n");
  Order& o = env.window();
  CountingFrame* page = env.page();
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->oBrow);
  EXPECT_EQ(page->oOrderDlg, &o);
  // The bar the page made carries the window's actions.
  EXPECT_TRUE(OrderEnv::button("oB_Frame01"));
  EXPECT_FALSE(OrderEnv::enabled("oB_Frame03"));
  EXPECT_FALSE(OrderEnv::enabled("oB_Frame05"));
  for (ui::XG_DesignTabpage* p : o.aPages) p->enable();
  o.ChangeTabPage("FRAME");
  o.ChangeTabPage("LENS");
  o.ChangeTabPage("FRAME");
  EXPECT_EQ(page->reads, 1);
  pub().lPubFrameLoad = true;
  o.ChangeTabPage("FRAME");
  EXPECT_EQ(page->reads, 2);
  EXPECT_FALSE(pub().lPubFrameLoad);
}

TEST(FrameTab, JqxReplacementLensesLockTakingTheShape) {
  FrameTabEnv env("[CONFIGURATION]\r\nSPECTACLE=YES\r\nTYPE=JQX\r\n");
  Order& o = env.window();
  CountingFrame* page = env.page();
  ASSERT_TRUE(page && page->lReplace);
  for (ui::XG_DesignTabpage* p : o.aPages) p->enable();
  o.ChangeTabPage("FRAME");
  EXPECT_TRUE(OrderEnv::enabled("oB_Frame04"));
  page->lReplace->setData(true);
  o.ChangeTabPage("LENS");
  o.ChangeTabPage("FRAME");
  EXPECT_FALSE(OrderEnv::enabled("oB_Frame04"));
}

}  // namespace
}  // namespace orv::windows::order
