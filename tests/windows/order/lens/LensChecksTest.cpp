// The lens page's entry checks: the order checks, the side checks in their
// order with message and focus, the closing checks by edition with the
// fixed German texts, the individual parameter window, and the focus by the
// error number of a failed order check.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "LensSaveFixture.h"
#include "config/VQ_Language.h"
#include "order/Customer.h"
#include "order/check/Order_Check.h"
#include "shape/records/Form_Header.h"
#include "support/RecordingMessageSink.h"
#include "ui/AppFocus.h"
#include "ui/MessageBoxes.h"
#include "uisupport/UiHarness.h"

namespace orv::windows::order {
namespace {

using platform::Value;
using test::installIni;
using test::SavePage;

// Looked up at run time, so the expected texts follow whatever language object pub() holds at that
// moment.
std::string text(long n) { return pub().oLang->getText(n); }
// Any side other than "R" gets the left prefix: sideMessage("L", 8009) is text(7003), ": " and
// text(8009).
std::string sideMessage(const char* side, long n) {
  return text(std::string(side) == "R" ? 7002 : 7003) + ": " + text(n);
}
std::string focusName() {
  QWidget* w = ui::appFocusTarget();
  return w ? w->objectName().toStdString() : "<none>";
}

// A page whose ordered sides pass every side check.
struct CheckPage : SavePage {
  // Both sides get a sphere, a lens type and a diameter, but only the right one is ordered at the
  // end. A test that spoils the left side therefore has to call sides(true, true) first, or the
  // check passes over it.
  explicit CheckPage(const std::string& lensIni = installIni("", ""), const std::string& indIni = "")
      : SavePage(lensIni, "", indIni) {
    for (const char* side : {"R", "L"}) {
      const std::string s(side);
      set("Sphere" + s, "+1.00");
      choose("LensType" + s, Value("LENS01"));
      choose("Diam" + s, Value("70    "));
      tick("RBDMList" + s);
    }
    sides(true, false);
    ui::SETAPPFOCUS(nullptr);
  }
  // Because the target is moved to Reference beforehand, an expected focus of "Reference" means
  // the check left the focus where it was, whether it passed or refused.
  bool check(bool individual = true, bool lensOnly = false) {
    ui::SETAPPFOCUS(page().Reference);  // a known place before the check
    return page().checkEntryData(individual, lensOnly);
  }
  ::orv::test::MessageRecorder boxes;
};

// Each row spoils one thing on an otherwise passing page, so the message and the focus can only
// come from that change. The rows with nullptr pin the neighbouring cases that must still pass,
// such as a blank axis with cylinder 0.00.
TEST(LensChecks, SideChecksInTheirOrderWithMessageAndFocus) {
  struct Case {
    const char* name;
    const char* extra;
    std::function<void(CheckPage&)> change;
    // A function rather than a string: the text is looked up in the loop, once the row's page
    // exists, not while the table is being built.
    std::function<std::string()> message;  // null for none
    const char* focus;
  };
  const std::vector<Case> cases = {
      {"passes", "", [](CheckPage&) {}, nullptr, "Reference"},
      {"S1 blank sphere", "", [](CheckPage& p) { p.set("SphereR", "   "); },
       [] { return sideMessage("R", 8009); }, "SphereR"},
      {"S3 blank axis", "", [](CheckPage& p) { p.set("CylinderR", "-0.25"); },
       [] { return sideMessage("R", 8010); }, "AxisR"},
      {"S3 blank axis, no cylinder", "", [](CheckPage& p) { p.set("CylinderR", "0.00"); }, nullptr,
       "Reference"},
      {"S4 addition", "", [](CheckPage& p) { p.product("R").lAddition = true; },
       [] { return sideMessage("R", 8011); }, "AdditionR"},
      {"S4 degressive with a fixed addition", "",
       [](CheckPage& p) {
         p.product("R").lAddition = p.product("R").lDegressiv = true;
         // A degressive lens with a fixed addition of 1.5 passes with the addition field left
         // alone; with -1 in the next row the same lens is refused at AdditionR.
         p.product("R").nAddition = 1.5;
       },
       nullptr, "Reference"},
      {"S4 degressive with differing additions", "",
       [](CheckPage& p) {
         p.product("R").lAddition = p.product("R").lDegressiv = true;
         p.product("R").nAddition = -1;
       },
       [] { return sideMessage("R", 8011); }, "AdditionR"},
      {"S5 base missing", "", [](CheckPage& p) { p.set("Prism1R", "1.5"); },
       [] { return sideMessage("R", 8012); }, "Base1R"},
      {"S6 base missing", "", [](CheckPage& p) { p.set("Prism2R", "1"); },
       [] { return sideMessage("R", 8012); }, "Base2R"},
      {"S7 no lens type", "", [](CheckPage& p) { p.page().LensTypeR->setData(1); },
       [] { return sideMessage("R", 8013); }, "LensTypeR"},
      {"S7 a list without selection", "", [](CheckPage& p) { p.page().LensTypeR->setCurrentIndex(-1); },
       [] { return sideMessage("R", 8013); }, "LensTypeR"},
      {"S8 no diameter", "", [](CheckPage& p) { p.page().DiamR->setData(1); },
       [] { return sideMessage("R", 8015); }, "DiamR"},
      {"S9 stale deviating text", "",
       [](CheckPage& p) {
         p.tick("RBDMDevR");
         p.set("DM1R", "  ");
       },
       [] { return sideMessage("R", 8014); }, "Reference"},
      {"S9 deviating diameter given", "",
       [](CheckPage& p) {
         p.tick("RBDMDevR");
         p.set("DM1R", "65");
         // The text in DM1R is not enough by itself, the array has to carry the 65 as well. The
         // zero second element does no harm as long as lEllipticR is not ticked.
         p.page().aDevDMR = {65, 0, 0};
       },
       nullptr, "Reference"},
      {"S10 ellipse without second diameter", "",
       [](CheckPage& p) {
         p.tick("RBDMDevR").tick("lEllipticR");
         p.set("DM1R", "65");
         // The 60 in the second element does not make the ellipse pass: DM2R is never filled here,
         // and the check still answers with 8014.
         p.page().aDevDMR = {65, 60, 0};
       },
       [] { return sideMessage("R", 8014); }, "Reference"},
      {"S11 base curve", "[CONFIGURATION]\r\nBASECURVE=YES\r\n",
       [](CheckPage& p) {
         p.product("R").aBase = std::make_shared<platform::Array>(platform::Array{Value(4.5)});
         p.product("R").nBaseDefault = -1;
         p.choose("CBBaseCurveR", Value(4.5));
         // choose() has just selected the 4.5 entry; going back to position 1 counts as nothing
         // chosen, as it does for LensTypeR and DiamR above.
         p.page().CBBaseCurveR->setData(1);
       },
       [] { return text(7002) + ": " + pub().oLang->getErrorText(8025, "", text(6)); }, "Reference"},
      {"left side", "",
       [](CheckPage& p) {
         p.sides(true, true);
         p.set("SphereL", "");
       },
       [] { return sideMessage("L", 8009); }, "SphereL"},
      {"left not checked after the right failed", "",
       [](CheckPage& p) {
         p.sides(true, true);
         // Both spheres are blank, yet one message is expected: the first failing side ends the
         // check, and the right side comes first.
         p.set("SphereL", "").set("SphereR", "");
       },
       [] { return sideMessage("R", 8009); }, "SphereR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh page for each row, since a check can change the page (it clears fields and opens
    // entries) and the recorder keeps its messages.
    CheckPage p(installIni("", "", "DBASE", c.extra));
    c.change(p);
    const bool ok = p.check();
    EXPECT_EQ(ok, !c.message);
    // The whole list is compared, so a second box after the expected one fails the row too.
    EXPECT_EQ(p.boxes->texts(),
              c.message ? std::vector<std::string>{c.message()} : std::vector<std::string>{});
    EXPECT_EQ(focusName(), c.focus);
  }
}

// A refused deviating diameter also changes the page: the summary DMGR gives way to the entry
// fields, and DM1R shows the stored state instead of the text typed into it.
TEST(LensChecks, DeviatingDiameterFailuresOpenTheEntry) {
  CheckPage p;
  p.tick("RBDMDevR");
  p.set("DM1R", "x");  // stale text: element 1 is what the save stores
  EXPECT_FALSE(p.check());
  // The side's deviating-diameter entry is open in place of its summary.
  EXPECT_TRUE(p.page().DMGR->isHidden());
  // isHidden() reports the widget's own hide state, so it works although the page is never shown;
  // isVisible() would be false for both controls.
  EXPECT_FALSE(p.page().DM1R->isHidden());
  EXPECT_EQ(p.text("DM1R"), "");
}

// "-6;6" is a lower and an upper limit, and both ends are allowed: 6 passes, 6.25 does not. A
// single "-6" sets only the lower limit, so 8 passes and -7 is refused. An empty entry sets no
// limit, and "abc" is not refused.
TEST(LensChecks, CylinderLimits) {
  struct Case {
    const char* cyl;
    const char* entered;
    bool ok;
  };
  const Case cases[] = {{"-6;6", "-6", true},    {"-6;6", "6", true},   {"-6;6", "-6.25", false},
                        {"-6;6", "6.25", false}, {"-6;6", "abc", true}, {"-6", "8", true},
                        {"-6", "-7", false},     {"", "-20", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cyl) + " " + c.entered);
    CheckPage p(installIni("", "", "DBASE", std::string("[PLAUSIBILITY]\r\nCYL=") + c.cyl + "\r\n"));
    // The axis is filled because a cylinder with a blank axis would be refused by the side check,
    // whatever the limits say.
    p.set("CylinderR", c.entered).set("AxisR", "90");
    EXPECT_EQ(p.check(), c.ok);
    if (!c.ok) {
      // The message names both limits even when only one is configured; the missing upper one then
      // appears as 999.9.
      EXPECT_EQ(p.boxes->texts(), std::vector<std::string>{pub().oLang->getPlausiText(
                                      text(35), std::nullopt, " " + text(161),
                                      {-6, std::string(c.cyl) == "-6" ? 999.9 : 6}, 1)});
      EXPECT_EQ(focusName(), "CylinderR");
    }
  }
}

// A base left over without a prism is no error: the check passes and empties it, in the text
// fields as well as in the PRISMCB list, which goes back to index 0. The opposite case, a prism
// without a base, is refused.
TEST(LensChecks, PrismBaseClearedWhenThePrismIsBlank) {
  CheckPage p;
  p.set("Base1R", "90").set("Prism2R", "").set("Base2R", "45");
  EXPECT_TRUE(p.check());
  EXPECT_EQ(p.text("Base1R"), "");
  EXPECT_EQ(p.text("Base2R"), "");
  CheckPage cb(installIni("", "", "DBASE", "[ORDER]\r\nPRISMCB=YES\r\n"));
  cb.page().CBBase1R->setKey(Value("090"));
  EXPECT_TRUE(cb.check());
  EXPECT_EQ(cb.page().CBBase1R->currentIndex(), 0);
  cb.set("Prism1R", "1");
  // Index -1 is a list with no selection at all, which must count as a missing base just like a
  // blank entry.
  cb.page().CBBase1R->setCurrentIndex(-1);
  EXPECT_FALSE(cb.check());
  EXPECT_EQ(focusName(), "CBBase1R");
}

// The first block walks through the order checks one after the other: without a customer the
// missing order number is not reported yet, and only once a customer is set does the 8044 message
// appear.
TEST(LensChecks, OrderChecksCustomerNumberAndDecentration) {
  {
    CheckPage p(installIni("", "", "DBASE",
                           "[MEROVANT]\r\nMODE=CUSTOMER\r\n[CONFIGURATION]\r\nORDNUMB=FREEENTRY\r\n"));
    EXPECT_FALSE(p.check());
    EXPECT_EQ(p.boxes->texts(), std::vector<std::string>{text(10158)});
    EXPECT_TRUE(p.check(true, true));  // lens only: no customer, no number
    p.page().oCustomer = std::make_shared<orv::order::Customer>();
    p.page().oCustomer->lCustomer = true;
    // The recorder collects over all checks of a page, so it is emptied before the next full
    // comparison.
    p.boxes->clear();
    EXPECT_FALSE(p.check());
    EXPECT_EQ(p.boxes->texts(), std::vector<std::string>{pub().oLang->getErrorText(8044, "", text(7140))});
    EXPECT_EQ(focusName(), "OrdNumb");
  }
  {
    CheckPage p;
    p.page().lCenterDec = true;
    p.window().oForm->lForm = true;
    EXPECT_FALSE(p.check());
    EXPECT_EQ(p.boxes->texts(), std::vector<std::string>{text(10286) + ". " + text(10287)});
    p.window().oForm->lForm = false;
    // Only the right side is ordered on this page, yet the stock tick on the left is enough to
    // refuse decentration.
    p.tick("lStockL");
    p.boxes->clear();
    EXPECT_FALSE(p.check());
    EXPECT_EQ(p.boxes->texts(), std::vector<std::string>{text(7008) + ". " + text(10287)});
  }
}

// In edition ZEQ group and asphere decide together: group "3" with asphere "1" and group "0" with
// asphere "0" may be decentred, while "1"/"0" gives text 185 and "0"/"1" gives text 165.
TEST(LensChecks, ZeqDecentrationRulesAndTheWubEdgeQuestion) {
  struct Case {
    const char* group;
    const char* asphere;
    long text;  // 0: passes
  };
  for (const Case& c : {Case{"3", "1", 0}, Case{"1", "0", 185}, Case{"0", "1", 165}, Case{"0", "0", 0}}) {
    SCOPED_TRACE(c.group);
    CheckPage p(installIni("ZEQ", ""));
    p.page().lCenterDec = true;
    p.product("R").cGroup = c.group;
    p.product("R").cAsphere = c.asphere;
    EXPECT_EQ(p.check(), c.text == 0);
    if (c.text) {
      EXPECT_EQ(p.boxes->texts(), std::vector<std::string>{text(c.text) + ". " + text(10287)});
    }
  }
  for (const auto answer : {platform::MessageAnswer::Yes, platform::MessageAnswer::No}) {
    CheckPage p(installIni("WUB", ""));
    p.window().oForm->lForm = true;
    p.set("EdgeThR", "2");
    // The answer has to be queued before the check, because the question is asked and answered
    // inside it. Yes lets the entry pass, No refuses it.
    p.boxes->queueAnswer(answer);
    EXPECT_EQ(p.check(), answer == platform::MessageAnswer::Yes);
    // ASSERT rather than EXPECT, since boxes()[0] is read next and would be out of range if no box
    // had come.
    ASSERT_EQ(p.boxes->boxes().size(), 1u);
    EXPECT_EQ(p.boxes->boxes()[0].text, text(10307) + "\r\n" + text(10011));
  }
}

// Pins the boundary from both sides: 20 add-ons are refused with 8090, and the same list with one
// fewer, 19, passes.
TEST(LensChecks, AListPastTwentyPlacesIsRefused) {
  CheckPage p(installIni("", "", "DBASE", "ADDON_MULTI=YES\r\n"));
  platform::Array options;
  for (int i = 0; i < 20; ++i)
    options.push_back(Value::newArray({Value("F" + std::to_string(i)), Value("t")}));
  p.page().aAddOnProdR = Value::newArray(options);
  EXPECT_FALSE(p.check());
  EXPECT_EQ(p.boxes->texts(), std::vector<std::string>{sideMessage("R", 8090)});
  options.pop_back();
  p.page().aAddOnProdR = Value::newArray(options);
  EXPECT_TRUE(p.check());
}

// ---- closing checks ------------------------------------------------------------

TEST(LensChecks, MissingCoatingQuestion) {
  // The answer alone decides the result. Even after No the focus stays where it was, as the
  // question belongs to no single field.
  for (const auto answer : {platform::MessageAnswer::Yes, platform::MessageAnswer::No}) {
    CheckPage p(installIni("", "", "DBASE", "NOCOATASWARNING=YES\r\n"));
    p.boxes->queueAnswer(answer);
    EXPECT_EQ(p.check(), answer == platform::MessageAnswer::Yes);
    ASSERT_EQ(p.boxes->boxes().size(), 1u);
    EXPECT_EQ(p.boxes->boxes()[0].text, text(10401) + "\r\n" + text(11058));
    EXPECT_EQ(focusName(), "Reference");
  }
  // The question is left out for a stock lens and for a lens-only check; both pages must pass
  // without showing a box.
  CheckPage stock(installIni("", "", "DBASE", "NOCOATASWARNING=YES\r\n"));
  stock.tick("lStockR");
  EXPECT_TRUE(stock.check());
  CheckPage lensOnly(installIni("", "", "DBASE", "NOCOATASWARNING=YES\r\n"));
  EXPECT_TRUE(lensOnly.check(true, true));
  EXPECT_TRUE(stock.boxes->boxes().empty());
  EXPECT_TRUE(lensOnly.boxes->boxes().empty());
}

// Remark and reason depend on each other: a reason needs a remark, and "123456" needs a reason.
// The remark's form counts as well: "12345" and " 123456" are refused, while "123456" and
// "0000000" pass.
TEST(LensChecks, JqxRemarkDiscountAndEdgeRulesWithTheirFixedTexts) {
  struct Case {
    const char* remark;
    bool reason;
    std::function<void(CheckPage&)> change;
    // The \x84 escapes are single bytes, not UTF-8. The texts are compared byte for byte, so an
    // umlaut typed into a UTF-8 source would not match.
    std::string message;  // "" passes
    const char* focus;
  };
  const std::vector<Case> cases = {
      {"", false, [](CheckPage&) {}, "", "Reference"},
      {"0000000", true, [](CheckPage&) {}, "", "Reference"},
      {"", true, [](CheckPage&) {}, "Bitte Lieferscheinnummer der Erstbestellung oder 0000000 eingeben",
       "Remark"},
      {"123456", false, [](CheckPage&) {}, "Bitte Rabattgrund ausw\x84hlen", "RemStruct"},
      {"12345", true, [](CheckPage&) {}, "Falsche Lieferscheinnummer", "Remark"},
      {" 123456", true, [](CheckPage&) {}, "Falsche Lieferscheinnummer", "Remark"},
      {"123456", true, [](CheckPage& p) { p.product("R").cType3 = "W"; },
       "fenlow Gl\x84ser sind nicht rabattierf\x84hig", "RemStruct"},
      {"123456", true, [](CheckPage& p) { p.product("L").cType3 = "W"; }, "",
       "Reference"},  // left not ordered
      {"", false,
       [](CheckPage& p) {
         p.sides(true, true);
         // "2" and "2.0" differ as text but are the same thickness, so the comparison has to be
         // numeric; "2.5" in the next row is a real difference.
         p.set("EdgeThR", "2").set("EdgeThL", "2.0");
       },
       "", "Reference"},
      {"", false,
       [](CheckPage& p) {
         p.sides(true, true);
         p.set("EdgeThR", "2").set("EdgeThL", "2.5");
       },
       "Unterschiedliche Randdicken nicht zul\x84ssig", "EdgeThR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.remark) + (c.reason ? " reason" : ""));
    CheckPage p(installIni("JQX", "", "DBASE", "[CONFIGURATION]\r\nREMARKSTRUCT=YES\r\n"));
    auto& page = p.page();
    page.RemStruct = new ui::XG_DesignComboBox(&page, {0, 0}, {100, 100});
    // Needed for the expectation: focusName() reports object names, and without this one a focus
    // on the list would not read "RemStruct".
    page.RemStruct->setObjectName("RemStruct");
    SavePage::choose(page.RemStruct, Value("R1"));
    // Position 2 is the R1 entry just added by choose(), position 1 means no reason given.
    page.RemStruct->setData(c.reason ? 2 : 1);
    page.Remark->bufferLength(50);
    p.set("Remark", c.remark);
    c.change(p);
    EXPECT_EQ(p.check(), c.message.empty());
    EXPECT_EQ(p.boxes->texts(),
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(focusName(), c.focus);
  }
}

TEST(LensChecks, IndividualWindowOptionalCopyAndPivane) {
  struct Case {
    const char* name;
    const char* indIni;
    const char* rightType;
    const char* leftType;
    bool individual;
    bool pivane;
    int confirm;  // -1: the window must not open; 0 cancel; 1 confirm
    bool ok;
  };
  const Case cases[] = {
      {"confirmed", "", "IT1", "", true, false, 1, true},
      {"cancelled", "", "IT1", "", true, false, 0, false},
      {"left only with lIndividual", "", "", "IT1", true, false, 1, true},
      {"left only without lIndividual", "", "", "IT1", false, false, -1, true},
      {"optional", "[IT1]\r\nOPTIONAL=YES\r\n", "IT1", "", true, false, -1, true},
      {"no dialog", "[IT1]\r\nDIALOG=NO\r\n", "IT1", "", true, false, -1, true},
      {"KI5 without Pivane", "", "KI5", "", true, false, -1, true},
      {"KI7 with Pivane", "", "KI7", "", true, true, 1, true},
      {"ZUWXXX", "", "ZUWXXX", "", true, false, -1, true},
  };
  // A copy, put back after the loop. The replacement captures locals of one round by reference, so
  // it must not outlive the test; an ASSERT inside the loop would return early and skip the
  // restoring line.
  const auto realWindow = Lens::individualWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckPage p(installIni("", ""), c.indIni);
    p.product("R").cIndType = c.rightType;
    p.product("L").cIndType = c.leftType;
    p.page().lPivane = c.pivane;
    auto order = orv::order::Order_Header::create();
    order->clear();
    // A marker value: finding it later in the window's own oIndividual shows that the stored
    // order's data was copied over.
    order->oIndividual->cType = "STORED";
    p.window().oOrder = order;
    int opened = 0;
    Lens::individualWindow() = [&](Lens& page, const catalogue::LensProduct& product) {
      ++opened;
      // The right product goes to the window if it has an individual type; the left one is passed
      // only when the right type is empty.
      EXPECT_EQ(&product, p.window().oProductR->cIndType.empty() ? p.window().oProductL.get()
                                                                 : p.window().oProductR.get());
      // Confirming means nothing more than setting lIndCheck; when it stays false the check counts
      // the window as cancelled.
      page.lIndCheck = c.confirm == 1;
    };
    EXPECT_EQ(p.check(c.individual), c.ok);
    EXPECT_EQ(opened, c.confirm < 0 ? 0 : 1);
    EXPECT_TRUE(p.boxes->texts().empty());
    const bool copied = std::string(c.indIni).find("OPTIONAL") != std::string::npos;
    // Only the OPTIONAL row takes over the stored data; the other rows that skip the window leave
    // oIndividual without the marker.
    EXPECT_EQ(p.window().oIndividual->cType == "STORED", copied);
    if (c.confirm == 1) {  // confirmed once, not asked again
      // lIndCheck is still set from the first check, so the second passes and the count stays at
      // 1.
      EXPECT_TRUE(p.check(c.individual));
      EXPECT_EQ(opened, 1);
    }
  }
  Lens::individualWindow() = realWindow;
}

// Here only a reason without a remark is refused, with the focus on Remark. A remark without a
// reason passes, unlike in edition JQX.
TEST(LensChecks, WaqRemarkRule) {
  CheckPage p(installIni("WAQ", "", "DBASE", "[CONFIGURATION]\r\nREMARKSTRUCT=YES\r\n"));
  auto& page = p.page();
  page.RemStruct = new ui::XG_DesignComboBox(&page, {0, 0}, {100, 100});
  SavePage::choose(page.RemStruct, Value("R1"));
  page.RemStruct->setData(2);
  EXPECT_FALSE(p.check());
  EXPECT_EQ(p.boxes->texts(), std::vector<std::string>{text(20001)});
  EXPECT_EQ(focusName(), "Remark");
  page.RemStruct->setData(1);
  p.set("Remark", "filled");
  EXPECT_TRUE(p.check());
}

TEST(LensChecks, BadInputEverywhereAnswersWithAMessage) {
  const std::string junk = std::string(40, 'x') + "\x01\x02";
  CheckPage p(installIni("", "", "DBASE", "[PLAUSIBILITY]\r\nCYL=-6;6\r\n"));
  // Every single-line field gets 40 letters and two control characters, the cylinder included,
  // although limits are configured for it.
  for (ui::XG_DesignSLE* f : p.page().findChildren<ui::XG_DesignSLE*>()) f->setData(junk);
  // Has to follow the loop, which would otherwise overwrite it. The blank sphere is then the one
  // thing refused, with a single message despite the junk elsewhere.
  p.set("SphereR", "");
  EXPECT_FALSE(p.check());
  EXPECT_EQ(p.boxes->texts().size(), 1u);
  EXPECT_EQ(focusName(), "SphereR");
  // Text where numbers belong counts as 0 or as given: these checks look for
  // missing entries; the order validation judges the values.
  p.set("SphereR", junk);
  p.boxes->clear();
  EXPECT_TRUE(p.check());
  EXPECT_TRUE(p.boxes->texts().empty());
  p.page().LensTypeR->setData(1);
  EXPECT_FALSE(p.check());
  EXPECT_EQ(focusName(), "LensTypeR");
}

// ---- focus by error number -----------------------------------------------------

TEST(LensChecks, HandleFocusByErrorNumberAndSide) {
  struct Case {
    double error;
    const char* side;
    const char* extra;
    std::function<void(CheckPage&)> setUp;
    const char* focus;
  };
  const std::vector<Case> cases = {
      {-1401, "L", "", [](CheckPage&) {}, "PDL"},
      {-1402, "R", "", [](CheckPage&) {}, "HeightR"},
      {-1204, "", "", [](CheckPage&) {}, "DecXL"},
      {-1205, "R", "", [](CheckPage&) {}, "DecYR"},
      {-1201, "R", "", [](CheckPage&) {}, "EdgeThR"},
      {-1202, "L", "", [](CheckPage&) {}, "EdgeThL"},
      {-1203, "R", "", [](CheckPage&) {}, "MidThR"},
      {-1106, "R", "", [](CheckPage&) {}, "AxisR"},
      {-1107, "R", "", [](CheckPage&) {}, "Base1R"},
      {-1107, "L", "[ORDER]\r\nPRISMCB=YES\r\n", [](CheckPage&) {}, "CBBase1L"},
      {-1108, "R", "", [](CheckPage&) {}, "Base2R"},
      {-1711, "R", "", [](CheckPage&) {}, "<none>"},
      {-1711, "L", "", [](CheckPage& p) { p.page().cProductCheck = "QOD"; }, "BaseCurL"},
      {-1501, "L", "", [](CheckPage&) {}, "Reference"},
      {-1601, "R", "", [](CheckPage&) {}, "DiamR"},
      {-1603, "R", "", [](CheckPage& p) { p.tick("RBDMDevR"); }, "DM2R"},
      {-1601, "L", "", [](CheckPage& p) { p.tick("RBDMDevL"); }, "<none>"},
      {-1103, "R", "", [](CheckPage&) {}, "DiamR"},
      {-1008, "R", "", [](CheckPage&) {}, "AbsoTopR"},
      {-1009, "L", "", [](CheckPage&) {}, "AbsoBotL"},
      {-1408, "R", "", [](CheckPage&) {}, "<none>"},
      {0, "R", "", [](CheckPage&) {}, "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.error)) + c.side);
    CheckPage p(installIni("", "", "DBASE", c.extra));
    c.setUp(p);
    orv::order::Order_Check check;
    check.nError = c.error;
    check.cErrSide = c.side;
    ui::SETAPPFOCUS(nullptr);
    // The result is true in every row, also where no field is found, so it says nothing about
    // whether the focus moved.
    EXPECT_TRUE(p.page().HandleFocus(check));
    EXPECT_EQ(focusName(), c.focus);
  }
  // PD in decentration entry: back to centration first.
  CheckPage p;
  p.page().lCenterDec = true;
  orv::order::Order_Check check;
  check.nError = -1401;
  check.cErrSide = "L";
  p.page().HandleFocus(check);
  EXPECT_FALSE(p.page().lCenterDec);
  EXPECT_FALSE(p.page().PDL->isHidden());
  EXPECT_TRUE(p.page().DecXL->isHidden());
  EXPECT_EQ(focusName(), "PDL");
  CheckPage d;
  d.tick("RBDMDevR");
  // The check object is reused from above, so both the number and the side have to be set again. A
  // diameter error opens the deviating entry in place of the summary, as a refused check does.
  check.nError = -1603;
  check.cErrSide = "R";
  d.page().HandleFocus(check);
  EXPECT_TRUE(d.page().DMGR->isHidden());
  EXPECT_FALSE(d.page().DM1R->isHidden());
}

// ORV_LENS_CHECK_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb: the page
// with a refused entry and its message box over it.
TEST(LensChecks, PictureOfARefusedEntry) {
  CheckPage p;
  p.set("SphereR", "");
  p.page().move(0, 0);
  p.page().show();
  ASSERT_TRUE(::orv::test::showActive(&p.page()));
  // Without the variable the test only makes sure that the refusal works on a shown page; no
  // picture is taken and no real box opens.
  const char* out = std::getenv("ORV_LENS_CHECK_PNG");
  if (!out) {
    EXPECT_FALSE(p.check());
    return;
  }
  platform::ScopedMessageSink gui(std::make_shared<ui::GuiMessageSink>());
  bool saved = false;
  // Started before the check because the real message box blocks inside it: the timer fires from
  // the box's own event loop after 500 ms, takes the picture and closes the box. Without the close
  // the test would wait for ever.
  QTimer::singleShot(500, [&] {
    saved = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 919, 719).save(QString::fromLocal8Bit(out));
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  EXPECT_FALSE(p.check());
  // Stays false if the timer never fired or the file could not be written.
  EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace orv::windows::order
