// The order window as the order entry drives it, with pages of the test's
// own: the leaving question, the new order's focus, the price caption,
// loading and clearing.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "platform/Pub.h"
#include "support/RecordingMessageSink.h"
#include "ui/Text.h"
#include "ui/UiFixture.h"
#include "uisupport/UiHarness.h"
#include "windows/order/Order.h"

namespace orv::windows::order {
namespace {

using platform::MessageAnswer;

class OrderWindow : public ::testing::Test {
 protected:
  OrderWindow() {
    f.dir.write("USER.INI", "[LANGUAGE]\nLANG_GUI=en\n");
    f.dir.write("LANG_en.INI", "[LANG]\n0010012=Not saved\n0010013=Leave?\n0007018=Order\n");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLensIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oLang = std::make_shared<config::VQ_Language>();
    host.resize(600, 400);
    Order::setPageBuilder([](Order&) {});
  }
  ~OrderWindow() override { Order::setPageBuilder({}); }
  test::UiFixture f;
  test::MessageRecorder boxes;
  QWidget host;
};

TEST_F(OrderWindow, LeavingAsksOnlyWithUnsavedChangesAndNoKeepsIt) {
  Order o(&host, nullptr, {4, 1}, {592, 392});
  o.create();
  EXPECT_FALSE(o.isHidden());  // shown by create in every storage mode
  EXPECT_TRUE(o.checkUpd());
  EXPECT_TRUE(boxes->boxes().empty());
  o.lUpdate = true;
  boxes->queueAnswer(MessageAnswer::No);
  EXPECT_FALSE(o.checkUpd());
  boxes->queueAnswer(MessageAnswer::Yes);
  EXPECT_TRUE(o.checkUpd());
  EXPECT_FALSE(o.checkUpd());  // unanswered: the second button has the focus
  ASSERT_EQ(boxes->boxes().size(), 3u);
  const test::RecordedBox box = boxes->boxes()[0];
  EXPECT_EQ(box.text, "Not saved\r\nLeave?");
  EXPECT_EQ(box.title, "Order");
  EXPECT_EQ(box.icon, platform::MessageIcon::Exclamation);
  EXPECT_EQ(box.buttons, platform::MessageButtons::YesNo);
}

TEST_F(OrderWindow, ANewOrderStartsAtTheCustomerOrTheRightSphere) {
  Order o(&host, nullptr, {4, 1}, {592, 392}, true);
  auto* lens = new QWidget(&o);
  o.oLensDlg = lens;
  auto* customer = new QLineEdit(lens);
  customer->setObjectName("CustNumb");
  auto* sphere = new QLineEdit(lens);
  sphere->setObjectName("SphereR");
  auto* price = new QLabel(lens);
  price->setObjectName("cGesamtPreis");
  o.create();
  ASSERT_TRUE(test::showActive(&host));

  o.focusNewOrder(false);
  EXPECT_TRUE(sphere->hasFocus());
  o.focusNewOrder(true);
  EXPECT_TRUE(customer->hasFocus());
  sphere->setFocus();
  o.lCustomer = true;  // a customer is set: the focus stays
  o.focusNewOrder(true);
  EXPECT_TRUE(sphere->hasFocus());

  o.setPriceColumn(1);
  EXPECT_EQ(ui::caption(price), "Preis EK");
  o.setPriceColumn(3);
  EXPECT_EQ(o.nPriceCol, 3);
  EXPECT_EQ(ui::caption(price), "Preis UVP");
}

TEST_F(OrderWindow, LoadingByModeAndClearing) {
  Order o(&host, nullptr, {4, 1}, {592, 392});
  o.create();
  o.LoadOrder("1001", "U", platform::Value("ignored"), {}, true);
  EXPECT_EQ(o.cNumber, "1001");
  EXPECT_TRUE(o.lArchive);
  // A value that is no order object: the window keeps its own, emptied.
  const auto own = o.oOrder;
  o.LoadOrder("1001", "R", platform::Value("given"));
  EXPECT_EQ(o.cNumber, "");
  EXPECT_EQ(o.oOrder, own);
  EXPECT_FALSE(o.lLoad);
  o.lUpdate = true;
  o.clear();
  EXPECT_FALSE(o.lUpdate);
  EXPECT_EQ(o.cMode, "R");  // clear leaves the mode
  o.lForm = true;
  o.DeleteShape();
  EXPECT_FALSE(o.lForm);
}

}  // namespace
}  // namespace orv::windows::order
