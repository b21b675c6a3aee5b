// The lens page's customer lookup over the DBF customer table: the typed
// number, the empty field, the refusal of an inactive customer, the product
// list, the search window answering or closed, the second number check, and
// the page outside customer mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <cstdlib>

#include "LensCustomerFixture.h"
#include "LensShown.h"
#include "order/Customer.h"
#include "support/RecordingMessageSink.h"
#include "ui/Colors.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "uisupport/UiHarness.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order {
namespace {

using test::CustomerPage;

QColor foreground(QWidget* w) { return w->palette().color(QPalette::WindowText); }

// Replaces the page's search window for one test.
struct SearchAnswer {
  // The member initialiser copies the current window before the body replaces it. The destructor
  // puts that copy back even when a failed ASSERT leaves the test early, so later tests don't
  // inherit the answer.
  explicit SearchAnswer(std::function<void(Lens&)> answer) : saved(Lens::customerSearchWindow()) {
    Lens::customerSearchWindow() = std::move(answer);
  }
  ~SearchAnswer() { Lens::customerSearchWindow() = saved; }
  std::function<void(Lens&)> saved;
};

// The typed blanks are dropped and the number is padded on the left to ten characters, the form in
// which the table holds it.
TEST(LensCustomer, TypedNumberIsPaddedAndShown) {
  CustomerPage c;
  auto& p = c.page();
  ASSERT_TRUE(p.oCustomer);
  p.CustNumb->setData("  123 ");
  EXPECT_TRUE(p.getCustomer());
  EXPECT_EQ(p.oCustomer->cCustNumb, "       123");
  EXPECT_TRUE(p.oCustomer->lCustomer);
  EXPECT_EQ(ui::caption(p.StCustName), "Optik Ann");
  EXPECT_EQ(foreground(p.StCustName), ui::toQColor(ui::clr::Blue));
}

TEST(LensCustomer, EmptyFieldEmptiesTheCaptionOnly) {
  CustomerPage c;
  auto& p = c.page();
  // A failed lookup comes first so that caption and colour both hold something. The blank field
  // then also returns false, but without the not-found text.
  p.CustNumb->setData("999");
  EXPECT_FALSE(p.getCustomer());
  EXPECT_EQ(ui::caption(p.StCustName), ui::langText(10157));
  EXPECT_EQ(foreground(p.StCustName), ui::toQColor(ui::clr::DarkRed));
  p.CustNumb->setData("   ");
  EXPECT_FALSE(p.getCustomer());
  EXPECT_EQ(ui::caption(p.StCustName), "");
  EXPECT_EQ(foreground(p.StCustName), ui::toQColor(ui::clr::DarkRed));  // the colour stays
}

TEST(LensCustomer, BadNumbersAreNotFound) {
  CustomerPage c;
  auto& p = c.page();
  // The last entry already fills ten characters and merely begins with the digits of customer 123,
  // so a match on part of the key would show up here. The fifty digits before it are longer than
  // the key field.
  for (const char* bad : {"12a", "'; DROP TABLE x", "a\\b", "%", "\x01\x02",
                          "12345678901234567890123456789012345678901234567890", "      1231"}) {
    p.CustNumb->setData(bad);
    EXPECT_FALSE(p.getCustomer()) << bad;
    EXPECT_FALSE(p.oCustomer->lCustomer);
    EXPECT_EQ(ui::caption(p.StCustName), ui::langText(10157));
  }
}

// Numbers read as on the SQL road: "0123" is customer 123; with numbers
// that are texts, quotes and backslashes are plain characters of the key.
TEST(LensCustomer, TypedNumbersReadAsOnTheSqlRoad) {
  {
    // Without CUSTOMERNUMTYPE the number is read as a numeral: the leading zero goes, and 123 is
    // padded to the stored key.
    CustomerPage c;
    c.page().CustNumb->setData("0123");
    EXPECT_TRUE(c.page().getCustomer());
    EXPECT_EQ(ui::caption(c.page().StCustName), "Optik Ann");
  }
  CustomerPage c("[CONFIGURATION]\r\nCUSTOMERNUMTYPE=TEXT\r\n");
  // The C++ literal stands for the five characters O'B\%, which get five blanks in front to match
  // the third row of the fixture.
  c.page().CustNumb->setData("O'B\\%");
  EXPECT_TRUE(c.page().getCustomer());
  EXPECT_EQ(ui::caption(c.page().StCustName), "Quote Ltd");
}

// Customer 124 has type I. By default it is accepted and only marked in the caption; with
// CHECKCUSTOMER=YES the same row is refused, lCustomer stays false and a text other than the
// not-found one appears.
TEST(LensCustomer, InactiveCustomerByCheckCustomerSetting) {
  {
    CustomerPage c;
    auto& p = c.page();
    p.CustNumb->setData("124");
    EXPECT_TRUE(p.getCustomer());
    EXPECT_EQ(ui::caption(p.StCustName), "(Inactive) Optik Bob");
    EXPECT_EQ(foreground(p.StCustName), ui::toQColor(ui::clr::Blue));
  }
  CustomerPage c("[ORDER]\r\nCHECKCUSTOMER=YES\r\n");
  auto& p = c.page();
  p.CustNumb->setData("124");
  EXPECT_FALSE(p.getCustomer());
  EXPECT_FALSE(p.oCustomer->lCustomer);
  EXPECT_EQ(ui::caption(p.StCustName), ui::langText(8078));
  EXPECT_EQ(foreground(p.StCustName), ui::toQColor(ui::clr::DarkRed));
}

TEST(LensCustomer, StandardListAndRefillOnlyOnEntryOne) {
  CustomerPage c("[PRODUCT]\r\nCUSTOMERLIST=YES\r\n");
  auto& p = c.page();
  p.cCustListStd = "STD";
  // Created after the page, so that only refills caused by the lookups below are counted. The
  // first lookup changes cCustList to STD and refills once.
  const test::RefreshLog log;
  p.CustNumb->setData("123");
  EXPECT_TRUE(p.getCustomer());
  EXPECT_EQ(p.cCustList, "STD");  // the DBF table names no list
  EXPECT_EQ(log.count(), 1);
  log.forget();
  EXPECT_TRUE(p.getCustomer());  // the same list: no refill
  EXPECT_EQ(log.count(), 0);

  p.cCustListStd = "STD2";
  p.LensTypeR->addItem("first");
  p.LensTypeR->addItem("chosen");
  // Index 1 is the second entry, as Qt counts from 0. The list code still changes to STD2, but a
  // refill would lose the user's choice.
  p.LensTypeR->setCurrentIndex(1);
  EXPECT_TRUE(p.getCustomer());
  EXPECT_EQ(p.cCustList, "STD2");
  EXPECT_EQ(log.count(), 0);  // a chosen type keeps its list
}

TEST(LensCustomer, FocusToTheOrderNumberInTheTypingModes) {
  for (const char* mode : {"FREEENTRY", "NO"}) {
    SCOPED_TRACE(mode);
    CustomerPage c(std::string("[CONFIGURATION]\r\nORDNUMB=") + mode + "\r\n");
    auto& p = c.page();
    p.show();
    // Qt gives no focus to a hidden or disabled widget, so the field is made ready in both modes.
    // Focus then starts on Remark, and finding it on OrdNumb later can only be the work of the
    // lookup.
    p.OrdNumb->show();
    p.OrdNumb->enable();
    ::orv::test::focus(p.Remark);
    ::orv::test::processEvents();
    p.CustNumb->setData("123");
    EXPECT_TRUE(p.getCustomer());
    ::orv::test::processEvents();
    EXPECT_EQ(QApplication::focusWidget() == p.OrdNumb, std::string(mode) == "FREEENTRY");
  }
}

TEST(LensCustomer, SearchWindowAnsweringOrClosed) {
  CustomerPage c;
  auto& p = c.page();
  // Before the first search the number has no value at all; after a search closed without a choice
  // it is an empty string.
  EXPECT_FALSE(p.cCustNumb.has_value());
  {
    // The window answers by writing the padded number into the page. The search then shows it
    // trimmed in the field and looks the customer up.
    SearchAnswer answer([](Lens& page) { page.cCustNumb = "       123"; });
    p.searchCustomer();
  }
  EXPECT_EQ(p.CustNumb->getData(), "123");
  EXPECT_EQ(p.oCustomer->cCustNumb, "       123");
  EXPECT_EQ(ui::caption(p.StCustName), "Optik Ann");

  // Closed without a choice: the earlier number is not applied again.
  p.CustNumb->setData("");
  // A lookup with the empty field would clear this caption, so its survival shows that none ran.
  ui::setCaption(p.StCustName, "kept");
  {
    // This answer leaves cCustNumb alone, so the number from the earlier search must be emptied by
    // searchCustomer itself.
    SearchAnswer answer([](Lens&) {});
    p.searchCustomer();
  }
  EXPECT_EQ(p.cCustNumb, std::string());
  EXPECT_EQ(p.CustNumb->getData(), "");
  EXPECT_EQ(ui::caption(p.StCustName), "kept");
}

TEST(LensCustomer, SecondNumberCheckKeepsThePageCustomer) {
  CustomerPage c;
  auto& p = c.page();
  ::orv::test::MessageRecorder messages;
  p.CustNumb->setData("123");
  ASSERT_TRUE(p.getCustomer());
  // Reference serves here just as an edit field to read from. The letter picks the target,
  // cCustNumbD or cCustNumbI, and oCustomer must keep 123 throughout.
  ui::XG_DesignSLE* field = p.Reference;
  field->setData("124");
  EXPECT_TRUE(p.checkCustomer(field, "D"));
  EXPECT_EQ(p.cCustNumbD, "       124");
  EXPECT_EQ(p.oCustomer->cCustNumb, "       123");

  // An unknown number empties its target and gives one message, which begins with the trimmed
  // number.
  field->setData(" 999");
  EXPECT_FALSE(p.checkCustomer(field, "I"));
  EXPECT_EQ(p.cCustNumbI, "");
  ASSERT_EQ(messages->texts().size(), 1u);
  EXPECT_EQ(messages->texts()[0], "999  " + ui::langText(10157));
  EXPECT_EQ(p.oCustomer->cCustNumb, "       123");

  field->setData("");
  // A stale value shows that an empty field is accepted and also clears the target.
  p.cCustNumbD = "x";
  EXPECT_TRUE(p.checkCustomer(field, "D"));
  EXPECT_EQ(p.cCustNumbD, "");
}

TEST(LensCustomer, OutsideCustomerModeTheInstallationsCustomer) {
  // No customer table is made here. Number and name come from the user settings, with the blanks
  // around 4711 removed, and a lookup by number returns false without a customer object.
  test::LensEnv env(test::editionIni(""), "[CUSTOMER]\r\nNUMBER= 4711 \r\nNAME=Lab Own\r\n");
  auto& p = env.page();
  EXPECT_FALSE(p.oCustomer);
  EXPECT_FALSE(lens::isShown(p.CustNumb));
  EXPECT_FALSE(lens::isShown(p.PBCustList));
  EXPECT_EQ(ui::caption(p.StCustNumb), "4711");
  EXPECT_EQ(ui::caption(p.StCustName), "Lab Own");
  EXPECT_FALSE(p.getCustomer("123"));
}

}  // namespace
}  // namespace orv::windows::order

namespace orv::windows::order {
namespace {

// ORV_LENS_CUSTOMER_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb.
TEST(LensCustomer, PictureWithAFoundCustomer) {
  CustomerPage c;
  // The default settings go in before the first call of page(), and SHELL.INI is then read back
  // from that directory for writeShell.
  config::writeDefaultSettings(c.env.fixture.dir.path());
  c.env.fixture.writeShell(c.env.fixture.dir.read("SHELL.INI"));
  auto& p = c.page();
  p.CustNumb->setData("123");
  ASSERT_TRUE(p.getCustomer());
  p.show();
  ASSERT_TRUE(::orv::test::showActive(&p));
  // Without the variable the test still checks that the page finds the customer and can be shown;
  // only the picture is left out.
  if (const char* out = std::getenv("ORV_LENS_CUSTOMER_PNG")) {
    EXPECT_TRUE(p.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::order
