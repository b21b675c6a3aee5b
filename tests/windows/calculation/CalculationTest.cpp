// The calculation window as the calculation entry drives it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include "ui/UiFixture.h"
#include "uisupport/UiHarness.h"
#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {
namespace {

TEST(CalculationWindow, TheNumberDecidesWhatIsLoadedAndThePagesAreBuiltOnCreate) {
  test::UiFixture f;
  QWidget host;
  int built = 0;
  Calculation::setPageBuilder([&](Calculation& c) {
    ++built;
    EXPECT_EQ(c.cMode, "M");  // the mode is set before create
  });
  QPointer<Calculation> c = new Calculation(&host, nullptr, {4, 1}, {300, 200});
  c->cMode = "M";
  c->create();
  Calculation::setPageBuilder({});
  EXPECT_EQ(built, 1);
  c->LoadOrder("1001", platform::Value("ignored"));
  EXPECT_EQ(c->cNumber, "1001");
  EXPECT_TRUE(c->oOrder.isNil());
  c->LoadOrder("", platform::Value("given"));
  EXPECT_TRUE(c->oOrder.isText());
  c->destroy();
  EXPECT_TRUE(c->isHidden());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(c);
}

}  // namespace
}  // namespace orv::windows::calculation
