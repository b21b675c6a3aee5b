// The opener's modal road: the window opens for an order, a level can be
// switched, oB_Price01 or a close ends the loop, and the window is gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "ui/Controls.h"
#include "ui/Events.h"
#include "ui/ModalLoop.h"
#include "ui/controls/XG_DesignButton.h"
#include "uisupport/UiHarness.h"
#include "windows/prices/PriceWindowFixture.h"
#include "windows/prices/ProdPrice.h"

namespace orv::windows::prices::test {
namespace {

int priceWindows() {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "PRODPRICE") ++n;
  return n;
}

TEST(PriceWindowModal, TheBarButtonEndsTheLoopAndTheWindowIsGone) {
  PriceEnv env("", "[PRICE]\nSWITCH=YES\n");
  const Ticks ticks;
  auto order = orderOf(2, 2);
  std::string firstPrice, afterSwitch;
  bool modal = false;
  orv::test::whenShown("PRODPRICE", [&](QWidget* w) {
    auto* window = qobject_cast<ProdPrice*>(w);
    ASSERT_NE(window, nullptr);
    modal = window->windowModality() == Qt::ApplicationModal && ui::modalLoopDepth() == 1;
    firstPrice = text(window->rowField("Price", 1, "R1"));
    window->CBPRICESWITCH->setCurrentIndex(1);
    emit window->CBPRICESWITCH->activated(1);
    afterSwitch = text(window->rowField("Price", 1, "R1"));
    auto* close = ui::publicControl<ui::XG_DesignButton>("oB_Price01");
    ASSERT_NE(close, nullptr);
    orv::test::click(close);
  });
  SHOWPRODPRICE(order, ticks);
  EXPECT_TRUE(modal);
  EXPECT_EQ(firstPrice, " 201.00");
  EXPECT_EQ(afterSwitch, " 301.00");
  EXPECT_EQ(ui::modalLoopDepth(), 0);
  orv::test::processEvents();
  EXPECT_EQ(priceWindows(), 0);
  EXPECT_EQ(ui::publicControl<ui::XG_DesignButton>("oB_Price01"), nullptr);
  EXPECT_EQ(order->oSideR->aProd->size(), 2u);  // the order is only read
}

TEST(PriceWindowModal, APostedCloseOrTheFramesCloseEndsItToo) {
  PriceEnv env;
  const Ticks ticks;
  orv::test::whenShown("PRODPRICE", [](QWidget* w) { ui::post(w, ui::ev::Close); });
  SHOWPRODPRICE(orderOf(1, 0), ticks);
  EXPECT_EQ(priceWindows(), 0);

  orv::test::whenShown("PRODPRICE", [](QWidget* w) { w->close(); });
  SHOWPRODPRICE(orderOf(1, 0), ticks);
  EXPECT_EQ(priceWindows(), 0);

  // Without a bar button (not configured) the window still opens and closes.
  env.fixture.writeShell("");
  orv::test::whenShown("PRODPRICE", [](QWidget* w) {
    EXPECT_EQ(ui::publicControl<ui::XG_DesignButton>("oB_Price01"), nullptr);
    ui::post(w, ui::ev::Close);
  });
  SHOWPRODPRICE(orderOf(1, 0), ticks);
  EXPECT_EQ(priceWindows(), 0);
}

}  // namespace
}  // namespace orv::windows::prices::test
