#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "ui/Colors.h"
#include "ui/UiFixture.h"
#include "ui/controls/XG_DesignPercentView.h"
#include "uisupport/UiHarness.h"

namespace orv::ui {
namespace {

// The colour at x, y from the lower-left corner.
QColor at(QWidget* w, int x, int y) {
  const QImage img = w->grab().toImage();
  return img.pixelColor(x, w->height() - 1 - y);
}

TEST(XG_DesignPercentView, BarTextAndValues) {
  test::UiFixture f;
  QWidget window;
  window.resize(300, 100);
  auto* bar = new XG_DesignPercentView(&window, {10, 10}, {200, 22});
  test::showActive(&window);
  const QColor pink = toQColor(clr::Pink), back = toQColor(clr::Background);
  struct Case {
    void (*set)(XG_DesignPercentView*);
    int lastPink;  // the bar's last pixel column
    bool text;
  };
  const Case cases[] = {
      {[](XG_DesignPercentView* b) { b->setPercent(50, "half"); }, 100, true},
      {[](XG_DesignPercentView* b) { b->setPercent(80); }, 160, false},
      {[](XG_DesignPercentView* b) { b->setValue(3, 12); }, 50, false},
      {[](XG_DesignPercentView* b) { b->setValue(3, 0); }, 0, false},  // no maximum: 0 %, no division
  };
  for (const Case& c : cases) {
    c.set(bar);
    test::processEvents();
    SCOPED_TRACE(c.lastPink);
    if (c.lastPink > 0) {
      EXPECT_EQ(at(bar, c.lastPink, 4), pink);
    }
    EXPECT_EQ(at(bar, c.lastPink + 2, 4), back);
    EXPECT_EQ(bar->cText.has_value(), c.text);
  }
  bar->setPercent(50, "half");
  test::processEvents();
  // Somewhere in the text's box over the middle the pen is blue.
  const QImage img = bar->grab().toImage();
  bool blue = false;
  for (int x = 80; x < 120; ++x)
    for (int y = 2; y < 20; ++y) {
      const QColor c = img.pixelColor(x, y);
      blue = blue ||
             (c.blue() > 100 && c.red() < 100 && c.green() < 100);  // the pen's blue, smoothed at the edges
    }
  EXPECT_TRUE(blue);
}

}  // namespace
}  // namespace orv::ui
