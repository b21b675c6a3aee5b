// The calculation window on the test server: an order read by its number,
// a locked one refused, and the search by host number.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/sql/OrderDbTest.h"
#include "order/sql/OrderSample.h"
#include "platform/Text.h"
#include "support/RecordingMessageSink.h"
#include "ui/Controls.h"
#include "ui/controls/XG_DesignButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "uisupport/UiHarness.h"
#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {
namespace {

using platform::Value;

class CalculationDb : public test::OrderDbTest {
 protected:
  void SetUp() override {
    OrderDbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // checked here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    // An SQL installation: without the key the orders are in DBF.
    pub().oLensIni->SetString("MEROVANT", "DATAACCESS", "SQL");
    // The builder runs for each new window and points field at that window's entry field. It
    // captures this, so it must not outlive the test.
    Calculation::setPageBuilder([this](Calculation& c) {
      c.oCalcDlg = new QWidget(c.oCalcTab);
      field = new ui::XG_DesignSLE(c.oCalcDlg, {0, 0}, {80, 20});
      field->setObjectName("oOrdNumb");
      for (const char* name : {"oB_CalcProd01", "oB_CalcProd04", "oB_CalcProd09"}) {
        auto* b = new ui::XG_DesignButton(c.oCalcDlg, {0, 30}, {20, 20});
        b->setObjectName(name);
        // Registers the button under the name by which publicControl finds it in disabled().
        ui::setPublic(name, b);
      }
    });
  }
  // Also runs after a skipped SetUp, when calc is null and the delete does nothing. The window
  // goes before the base class cleans up behind it.
  void TearDown() override {
    Calculation::setPageBuilder({});
    delete calc.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OrderDbTest::TearDown();
  }
  // Replaces any earlier window, so a reference from a previous call is no longer valid
  // afterwards.
  Calculation& open() {
    delete calc.data();
    calc = new Calculation(&host, nullptr, {0, 0}, {600, 400});
    calc->create();
    host.show();
    return *calc;
  }
  // The parameter host is the order's host number and hides the widget of the same name. EXPECT is
  // used because ASSERT cannot stand in a function that returns a value.
  std::shared_ptr<order::Order_Header> stored(const std::string& sides, const std::string& host = "",
                                              const std::string& category = "") {
    auto o = test::sampleOrder(sides);
    o->cOrdNumbH = host;
    o->cOrdCat = category;
    o->setSQL();
    EXPECT_EQ(o->write_SQL_Order(), 0) << o->cError;
    return o;
  }
  static bool disabled(const char* name) { return ui::publicControl<ui::XG_DesignButton>(name)->lDisable; }

  test::MessageRecorder messages;
  QWidget host;
  QPointer<Calculation> calc;
  ui::XG_DesignSLE* field = nullptr;
};

TEST_F(CalculationDb, AnOrderIsReadByItsNumberAndALockedOneIsRefused) {
  auto saved = stored("L");
  const std::string number = platform::allTrim(saved->cOrdNumb);
  Calculation& w = open();
  ASSERT_TRUE(w.LoadOrder(number)) << (messages->texts().empty() ? "" : messages->texts()[0]);
  ASSERT_TRUE(w.oOrderOrg);
  EXPECT_EQ(w.oOrderOrg->cCustNumb, "4711");
  EXPECT_TRUE(w.lLoad);
  EXPECT_TRUE(w.aTrcR->empty());  // the right side is not ordered

  // Another workstation holds the order for editing.
  lens().SetString("ORDER", "LOCKING", "YES");
  auto other = order::Order_Header::create();
  other->clear();
  other->setSQL();
  // A user of its own makes this a foreign lock for the window.
  other->cUser = "ANNA";
  ASSERT_EQ(other->readfast_SQL_Order(Value(saved->cOrdNumb), {.lockOrder = true}), 0) << other->cError;
  // A locked order and a number that does not exist leave the window in the same state: nothing
  // loaded and the form tab disabled.
  for (const std::string& n : {number, std::string("999999")}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(w.LoadOrder(n));
    EXPECT_FALSE(w.lLoad);
    EXPECT_TRUE(w.oFormTab->isdisabled());
  }
  ASSERT_EQ(messages->boxes().size(), 2u);
  EXPECT_EQ(messages->boxes()[0].text, "L_11049");
  EXPECT_EQ(messages->boxes()[0].title, "L_8051");
}

TEST_F(CalculationDb, TheSearchTakesTheHostNumberOutOfTheTypedText) {
  auto saved = stored("B", "4477");
  // The category "ED" is what brings up the conversion message when EXT2INT is YES; with NO the
  // same order loads silently.
  stored("R", "4478", "ED");
  lens().SetString("BARCODE_SEARCH", "TYPE", "128");
  Calculation& w = open();
  const std::string longText(500, '7');
  const struct {
    const char* typed;
    const char* ext2int;
    const char* fixes;  // prefix and postfix of the scanner
    Value result;
    std::vector<std::string> texts;
  } cases[] = {
      {"  4477  ", "NO", "", Value(true), {}},
      {"#4477*", "NO", "#*", Value(true), {}},
      {"4478", "YES", "", Value(true), {"Convert ordertype from external to internal!"}},
      {"4478", "NO", "", Value(true), {}},
      {"4479", "NO", "", Value(false), {"L_11155: L_11040"}},
      {"4477\x01\x02", "NO", "", Value(false), {"L_11155: L_11040"}},
      {longText.c_str(), "NO", "", Value(false), {"L_11155: L_11040"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    lens().SetString("RECALC", "EXT2INT", c.ext2int);
    // The first half is the prefix and the second the postfix, so "#*" gives "#" and "*", and an
    // empty string leaves both empty.
    const std::string fixes = c.fixes;
    lens().SetString("BARCODE_SEARCH", "PREFIX", fixes.substr(0, fixes.size() / 2));
    lens().SetString("BARCODE_SEARCH", "POSTFIX", fixes.substr(fixes.size() / 2));
    messages->clear();
    field->setData(c.typed);
    // Holding the pointer keeps the old order alive, so a newly loaded one cannot get the same
    // address and look unchanged.
    const auto before = w.oOrderOrg;
    const Value r = w.SearchOrder();
    // SearchOrder gives a logical for a search but an object for an empty field, so the type is
    // checked before the value is read.
    ASSERT_TRUE(r.isLogical());
    EXPECT_EQ(r.logical(), c.result.logical());
    EXPECT_EQ(messages->texts(), c.texts);
    EXPECT_EQ(disabled("oB_CalcProd01"), !c.result.logical());
    EXPECT_EQ(disabled("oB_CalcProd09"), !c.result.logical());
    EXPECT_FALSE(disabled("oB_CalcProd04"));  // never touched
    if (c.result.logical()) {
      EXPECT_TRUE(w.lLoad);
      ASSERT_NE(w.oOrderOrg, before);
      // The loaded order's host number must occur in the typed text, which shows that the right
      // one of the two stored orders was taken.
      EXPECT_NE(std::string(c.typed).find(platform::allTrim(w.oOrderOrg->cOrdNumbH)), std::string::npos);
    } else {
      // The window keeps what it showed.
      EXPECT_EQ(w.oOrderOrg, before);
      // The host is asked for its own focus widget, which does not depend on the test's window
      // being the active one.
      EXPECT_EQ(host.focusWidget(), field);
    }
  }
  // An empty field clears the window and gives the window itself.
  field->setData("   ");
  EXPECT_TRUE(w.SearchOrder().isObject());
  EXPECT_FALSE(w.lLoad);
}

TEST_F(CalculationDb, ErrorTextsComeFromTheErrorTableByTheirNumber) {
  // The text is stored with blanks around it to show that getErrorText trims them.
  ASSERT_TRUE(
      db_->exec("INSERT INTO system_error (ErrNumber, ErrLang, ErrProject, ErrSection, ErrText) "
                "VALUES (1218, 'EN', 'X', 'Y', '  Edge too thin  ')"));
  Calculation& w = open();
  EXPECT_EQ(w.getErrorText(1218), "Edge too thin");
  // A number without an entry gives an empty text and no failure, and so does a negative one.
  EXPECT_EQ(w.getErrorText(1219), "");
  EXPECT_EQ(w.getErrorText(-1), "");
}

}  // namespace
}  // namespace orv::windows::calculation
