/*
 * Drives an XG_DesignCheckBox through clicks, keys and program calls and compares its tick, its
 * picture number and its notifications. A click lands on the inner oStat, and the reaction set
 * with onHelpRequest is awaited through processEvents. The second test runs a chain of steps on
 * one box, where each step starts from the state the last one left.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "ui/Events.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

TEST(XG_DesignCheckBox, ClickOnTheBoxTogglesAndNotifiesAfterwards) {
  test::UiFixture f;
  QWidget window;
  window.resize(200, 100);
  auto* box = new XG_DesignCheckBox(&window, {10, 10}, {60, 24});
  test::showActive(&window);
  EXPECT_FALSE(box->getData());
  EXPECT_TRUE(box->isenabled());
  EXPECT_EQ(box->shownBitmap(), 103);
  std::vector<bool> seen;
  // Stores the state read inside the reaction, not just a count, so a notification sent before the
  // toggle would show up as false.
  onHelpRequest(box, [&] { seen.push_back(box->getData()); });
  test::click(box->oStat);
  EXPECT_TRUE(box->getData());
  EXPECT_EQ(box->shownBitmap(), 101);
  test::processEvents();
  EXPECT_EQ(seen, std::vector<bool>{true});  // the reaction sees the new state
  test::click(box, {40, 12});                // beside the box: nothing
  for (Qt::Key k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab}) test::key(box, k);
  test::processEvents();
  EXPECT_TRUE(box->getData());
  EXPECT_EQ(seen.size(), 1u);
  box->setData(false);  // no notification for a change from the program
  test::processEvents();
  EXPECT_EQ(seen.size(), 1u);
}

TEST(XG_DesignCheckBox, DisabledLooks) {
  test::UiFixture f;
  QWidget window;
  auto* box = new XG_DesignCheckBox(&window, {10, 10}, {24, 24});
  test::showActive(&window);
  struct Step {
    void (*act)(XG_DesignCheckBox*);
    bool ticked;
    int bitmap;
  };
  // The picture depends on both tick and enabling: 103 and 101 are unticked and ticked while
  // enabled, 104 and 102 the same while disabled. The order matters, as setData(true) in the third
  // step supplies the tick that enable() then shows as 101.
  const Step steps[] = {
      {[](XG_DesignCheckBox* b) { b->disable(); }, false, 104},
      {[](XG_DesignCheckBox* b) { test::click(b->oStat); }, false, 104},  // disabled: no toggle
      {[](XG_DesignCheckBox* b) { b->setData(true); }, true, 102},
      {[](XG_DesignCheckBox* b) { b->enable(); }, true, 101},
      {[](XG_DesignCheckBox* b) { test::click(b->oStat); }, false, 103},  // clicks work again
  };
  bool notified = false;
  onHelpRequest(box, [&] { notified = true; });
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].act(box);
    EXPECT_EQ(box->getData(), steps[i].ticked) << "step " << i;
    EXPECT_EQ(box->shownBitmap(), steps[i].bitmap) << "step " << i;
    // Checked after the click on the disabled box only; the click in the last step is a working
    // one.
    if (i == 1) {
      test::processEvents();
      EXPECT_FALSE(notified);
    }
  }
}

}  // namespace
}  // namespace orv::ui
