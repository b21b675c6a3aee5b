// The lens page's add-on options: the three groups with their captions and
// actions by edition and product check, the multiple add-on fields and "+"
// buttons opening the option window, the rows moved for an add-on row,
// OXU's frame text and ZEQ's right-eye row.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "LensPhasesFixture.h"
#include "catalogue/LensProduct.h"
#include "platform/CodePage.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "uisupport/UiHarness.h"
#include "windows/order/AddOption.h"
#include "windows/order/SmallDialogFixture.h"

namespace orv::windows::order {
namespace {

using platform::Value;
using test::expectLooks;
using test::LensEnv;
using test::Want;

// The product lines follow CHECK directly and so belong to [PRODUCT]. Each must end with its own
// line break, as the lines from addOn do, or the next key would run into it.
std::string ini(const std::string& type, const std::string& check, const std::string& product = "",
                const std::string& extra = "") {
  return "[MEROVANT]\r\nDATAACCESS=DBASE\r\nTYPE=" + type + "\r\n[PRODUCT]\r\nCHECK=" + check + "\r\n" +
         product + extra;
}
// An add-on list whose fifth element is the caption.
std::string addOn(int group, const std::string& caption) {
  // addOn(1, "Eins") gives "ADDON_1=A1;1;2;3;Eins". The first element carries the group number, so
  // a test can tell which list the page has read.
  return "ADDON_" + std::to_string(group) + "=A" + std::to_string(group) + ";1;2;3;" + caption + "\r\n";
}
const std::string kAllGroups = addOn(1, "Eins") + addOn(2, "Zwei") + addOn(3, "Drei");

// A lens chosen on both eyes whose product offers these things (a fictive
// lens where the add-on 2 box asks for one): the option refresh of each side
// then offers their boxes and fields.
void chooseLens(Lens& p, const std::function<void(catalogue::LensProduct&)>& offers) {
  // The loop goes over the addresses of the two product slots, so the assignment at its end
  // replaces the order window's own entry. Each eye gets a separate product object, and the
  // callback runs once for each.
  for (auto* side : {&p.oOrderDlg->lensProduct(true), &p.oOrderDlg->lensProduct(false)}) {
    auto product = std::make_shared<catalogue::LensProduct>();
    offers(*product);
    *side = product;
  }
  // Both products are in place before the first refresh, so neither side is refreshed while the
  // other still has its old product.
  p.setOptions("R");
  p.setOptions("L");
}
// A ready callback for chooseLens that offers all three groups, so that a test can click any of
// the boxes.
void allAddOns(catalogue::LensProduct& product) {
  product.lAddOn1 = product.lAddOn2 = product.lAddOn3 = true;
  product.lFictiv = true;
}

// Three groups, two eyes, and a box and a caption for each: 3 x 2 x 2 = 12 names.
const std::vector<std::string> kTwelve = {"lAddOn1R", "lAddOn1L", "cAddOn1R", "cAddOn1L",
                                          "lAddOn2R", "lAddOn2L", "cAddOn2R", "cAddOn2L",
                                          "lAddOn3R", "lAddOn3L", "cAddOn3R", "cAddOn3L"};
// Header controls expected to be hidden both without add-ons and with an add-on row in the edition
// ABC.
const std::vector<std::string> kHeaderStatus = {"EntryDate",    "NumbStat",      "cErfasst",
                                                "cUebertragen", "cNummerStatus", "cStatus"};

// The same lens type chosen in both lists, so that the page couples the eyes.
void sameLensOnBothEyes(Lens& p) {
  // Both lists get the same two entries and end on the code A1, not on the empty first entry.
  for (ui::XG_DesignComboBox* list : {p.LensTypeR, p.LensTypeL})
    list->Fill({Value(""), Value("A1")}, {"", "Lens A1"}, Value("A1"));
}

// The events are processed before returning, so that work the click has queued is done when the
// caller checks the boxes.
void clickBox(ui::XG_DesignCheckBox* box) {
  ::orv::test::click(box->oStat);  // the box's picture takes the click
  ::orv::test::processEvents();
}

// ---- groups, captions, actions ------------------------------------------------

TEST(LensAddOns, NoAddOnsHideTheirControlsAndMoveNothing) {
  LensEnv env(ini("ABC", "ABC"));
  auto& p = env.page();
  for (const std::string& n : kTwelve) EXPECT_FALSE(test::lookOf(p, n).shown) << n;
  for (const std::string& n : kHeaderStatus) EXPECT_FALSE(test::lookOf(p, n).shown) << n;
  // The second coordinate grows upwards, so a row that moves down gets a smaller number. These are
  // the places without an add-on row: cGeometrie stands at 232 here and at 212 once such a row is
  // shown.
  expectLooks(p, {{"cSonder", false},
                  {"cGeometrie", true, {}, ui::Pos{183, 232}},
                  {"cRanddicke1", true, {}, ui::Pos{254, 120}},
                  {"Reference", true, {}, ui::Pos{281, 28}},
                  {"lCleanR", true, {}, ui::Pos{360, 276}}});
  // With no add-on keys the multiple field and the frame text do not exist at all, and the list of
  // group 1 is nil, not an empty array.
  EXPECT_EQ(p.AddOnMultR, nullptr);
  EXPECT_EQ(p.FReference, nullptr);
  EXPECT_TRUE(p.aAddOn1.isNil());
}

// The edition (TYPE) and the product check (CHECK) are set separately, because either can decide
// how a group looks. The KIW case keeps the edition ABC, so its captions follow from the check
// alone.
TEST(LensAddOns, GroupsByEditionAndCheck) {
  struct Case {
    const char* what;
    std::string ini;
    std::vector<Want> wants;
  };
  // An expectation lists name, shown, enabled, position, size, caption and text number. Empty
  // braces leave a value out of the comparison, so a row such as cGeometrie is tested for its
  // position only.
  const std::vector<Case> cases = {
      {"UWA: group 1 a single box in the header, no add-on row",
       ini("UWA", "UWA", addOn(1, "Eins")),
       {{"lAddOn1R", true, {}, ui::Pos{670, 592}},
        {"cAddOn1R", true, {}, ui::Pos{602, 590}, {}, "Eins"},
        {"lAddOn1L", false},
        {"cAddOn1L", false},
        {"lAddOn2R", false},
        {"cSonder", false},
        {"cGeometrie", {}, {}, ui::Pos{183, 232}}}},
      {"JIX: the single box stays in its row",
       ini("JIX", "JIX", addOn(1, "Eins")),
       {{"lAddOn1R", true, {}, ui::Pos{282, 276}}, {"lAddOn1L", false}, {"cSonder", false}}},
      {"any other edition: both boxes and the row",
       ini("ABC", "ABC", addOn(1, "Eins")),
       {{"lAddOn1R", true, {}, ui::Pos{282, 252}},
        {"cAddOn1L", true, {}, {}, {}, "Eins"},
        {"cSonder", true},
        {"cGeometrie", {}, {}, ui::Pos{183, 212}}}},
      {"KIW: group 2 captions are text 10252, 100 wide",
       ini("ABC", "KIW", addOn(2, "Zwei")),
       {{"cAddOn2R", true, {}, {}, ui::Size{100, 24}, {}, 10252},
        {"cAddOn2L", true, {}, {}, ui::Size{100, 24}, {}, 10252},
        {"lAddOn1R", false}}},
      {"group 3 alone",
       ini("ABC", "ABC", addOn(3, "Drei")),
       {{"cAddOn3R", true, {}, {}, {}, "Drei"}, {"lAddOn3L", true}, {"lAddOn2L", false}, {"cSonder", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case builds its own page from its own settings, so nothing carries over from the case
    // before.
    LensEnv env(c.ini);
    expectLooks(env.page(), c.wants);
  }
}

// The clicks build on each other: every step starts from the ticks the previous one left, so
// moving a step changes what the later ones test.
TEST(LensAddOns, ZovBoxesOfAnEyeAreExclusive) {
  LensEnv env(ini("ZOV", "ZOV", kAllGroups));
  auto& p = env.page();
  p.show();
  ASSERT_TRUE(::orv::test::showActive(&p));
  chooseLens(p, allAddOns);
  // Boxes 1 and 3 start ticked on both eyes, so a click on box 2 has something to clear on its own
  // eye and something to leave alone on the other.
  p.lAddOn1R->setData(true);
  p.lAddOn3R->setData(true);
  p.lAddOn1L->setData(true);
  p.lAddOn3L->setData(true);
  clickBox(p.lAddOn2R);
  EXPECT_TRUE(p.lAddOn2R->getData());
  EXPECT_FALSE(p.lAddOn1R->getData());
  EXPECT_FALSE(p.lAddOn3R->getData());
  EXPECT_TRUE(p.lAddOn1L->getData());  // the other eye stays
  clickBox(p.lAddOn2L);
  EXPECT_FALSE(p.lAddOn1L->getData());
  EXPECT_FALSE(p.lAddOn3L->getData());
  EXPECT_TRUE(p.lAddOn2R->getData());
  // Unchecking changes no other box.
  p.lAddOn1R->setData(true);
  // Box 2 is still ticked from the first click, so this click removes its tick. Box 1 was ticked
  // again just before, to show that only setting a tick clears the neighbours.
  clickBox(p.lAddOn2R);
  EXPECT_FALSE(p.lAddOn2R->getData());
  EXPECT_TRUE(p.lAddOn1R->getData());

  // The same lens on both eyes: a right tick goes left as well, with the
  // left eye's exclusion; a left click leaves the right eye alone.
  sameLensOnBothEyes(p);
  // The left add-on 1 box is missing from this list because the next line ticks it. It is the one
  // the copied tick has to clear.
  for (ui::XG_DesignCheckBox* b : {p.lAddOn1R, p.lAddOn2R, p.lAddOn3R, p.lAddOn2L, p.lAddOn3L})
    b->setData(false);
  p.lAddOn1L->setData(true);
  clickBox(p.lAddOn2R);
  EXPECT_TRUE(p.lAddOn2L->getData());
  EXPECT_FALSE(p.lAddOn1L->getData());
  // Box 2 is now ticked on both eyes, so this click unticks the left one. The right one staying
  // ticked shows that the coupling runs from right to left only.
  clickBox(p.lAddOn2L);
  EXPECT_FALSE(p.lAddOn2L->getData());
  EXPECT_TRUE(p.lAddOn2R->getData());
}

TEST(LensAddOns, QodAndUwaActions) {
  {
    SCOPED_TRACE("QOD");
    // QOD is given as the product check while the edition stays ABC, so the behaviour tested here
    // hangs on the check.
    LensEnv env(ini("ABC", "QOD", kAllGroups));
    auto& p = env.page();
    p.show();
    ASSERT_TRUE(::orv::test::showActive(&p));
    chooseLens(p, allAddOns);
    // The measurement add-on comes with a fetched measurement of both eyes.
    p.lAddOn1R->enable();
    p.lAddOn1L->enable();
    p.lAddOn1L->setData(true);
    // The length of the page's call list is kept to show that the click adds no entry to it.
    const size_t before = p.aCalls.size();
    clickBox(p.lAddOn2L);  // nothing beyond the toggle
    EXPECT_TRUE(p.lAddOn2L->getData());
    EXPECT_TRUE(p.lAddOn1L->getData());
    EXPECT_EQ(p.aCalls.size(), before);
    // The same lens on both eyes: the right tick goes left, and QOD keeps
    // the left eye's other add-ons.
    sameLensOnBothEyes(p);
    // The left box 2 is cleared first, so that finding it ticked afterwards can only come from the
    // right tick. The left box 1 is still ticked from above and has to survive.
    p.lAddOn2L->setData(false);
    clickBox(p.lAddOn2R);
    EXPECT_TRUE(p.lAddOn2L->getData());
    EXPECT_TRUE(p.lAddOn1L->getData());
    // The measurement add-on opens and closes its eye's base-curve field.
    p.BaseCurR->disable();
    // Each base-curve field starts in the state opposite to the expected one: the right is closed
    // and must open, the left is open and must close.
    p.BaseCurL->enable();
    clickBox(p.lAddOn1R);
    EXPECT_TRUE(p.BaseCurR->isenabled());
    // The left box 1 has been ticked since the start of this block, so this click unticks it and
    // closes the field.
    clickBox(p.lAddOn1L);
    EXPECT_FALSE(p.lAddOn1L->getData());
    EXPECT_FALSE(p.BaseCurL->isenabled());
    EXPECT_TRUE(p.lAddOn2R->getData());  // group 1 is not exclusive here
  }
  {
    SCOPED_TRACE("UWA");
    // In this edition the left add-on 1 box is hidden, so the user can reach its value only
    // through the right box.
    LensEnv env(ini("UWA", "UWA", addOn(1, "Eins")));
    auto& p = env.page();
    p.show();
    ASSERT_TRUE(::orv::test::showActive(&p));
    chooseLens(p, allAddOns);
    // The right add-on 1 box speaks for both eyes: unticked, the left goes too.
    p.lAddOn1L->setData(true);
    clickBox(p.lAddOn1R);
    EXPECT_TRUE(p.lAddOn1R->getData());
    EXPECT_TRUE(p.lAddOn1L->getData());
    clickBox(p.lAddOn1R);
    EXPECT_FALSE(p.lAddOn1R->getData());
    EXPECT_FALSE(p.lAddOn1L->getData());
  }
}

TEST(LensAddOns, CaptionsConvertedForGroupOneOnlyAndShortListsShowNone) {
  const std::string ansi = "Entspiegelt \xE9";  // é in the ANSI code page
  // Groups 1 and 2 get the same caption bytes, so a difference between them can only come from the
  // conversion. "ADDON_3=A3;1" ends after two elements and has no fifth one to show.
  LensEnv env(ini("ABC", "ABC", addOn(1, ansi) + addOn(2, ansi) + "ADDON_3=A3;1\r\n"));
  auto& p = env.page();
  EXPECT_EQ(ui::caption(p.cAddOn1R), platform::ansiToOem(ansi));
  EXPECT_EQ(ui::caption(p.cAddOn1L), platform::ansiToOem(ansi));
  // Makes sure the conversion really changes this text. If it did not, the expectations for groups
  // 1 and 2 could not tell converted from unconverted.
  EXPECT_NE(platform::ansiToOem(ansi), ansi);
  EXPECT_EQ(ui::caption(p.cAddOn2R), ansi);
  EXPECT_EQ(ui::caption(p.cAddOn3R), "");
  EXPECT_EQ(ui::caption(p.cAddOn3L), "");
  // The short list is reported once, although two captions, right and left, are filled from it.
  EXPECT_EQ(env.logged("ADDON_3 has 2 elements"), 1);
  ASSERT_TRUE(p.aAddOn3.isArray());
  // The short list is still kept as it was read, with its two elements, and only the captions stay
  // empty.
  EXPECT_EQ(p.aAddOn3.array()->size(), 2u);
  ASSERT_TRUE(p.aAddOn1.isArray());
  EXPECT_EQ((*p.aAddOn1.array())[0].text(), "A1");
}

// ---- multiple add-ons ----------------------------------------------------------

TEST(LensAddOns, MultipleAddOnFieldsAndButtons) {
  const std::vector<std::string> uvRow = {"lCleanR", "cClean1", "lHardR",  "cHart1", "lUVR",
                                          "cUV1",    "lCleanL", "cClean2", "lHardL", "cHart2",
                                          "lUVL",    "cUV2",    "cUVClean"};
  // The reference is a page that already has an add-on row from group 2, so the shift tested below
  // is what the multiple fields add to it.
  const auto reference = test::looksWith(ini("ABC", "ABC", addOn(2, "Zwei")), uvRow);
  {
    SCOPED_TRACE("fields without buttons");
    LensEnv env(ini("ABC", "ABC", "ADDON_MULTI=YES\r\nADDON_MULTI_BUTTON=NO\r\n"));
    auto& p = env.page();
    ASSERT_NE(p.AddOnMultR, nullptr);
    ASSERT_NE(p.AddOnMultL, nullptr);
    EXPECT_EQ(test::named(p, "AddOnMultR"), p.AddOnMultR);
    // Without a lens offering further options the fields are shown but closed.
    expectLooks(p, {{"AddOnMultR", true, false, ui::Pos{282, 278}, ui::Size{272, 22}},
                    {"AddOnMultL", true, false, ui::Pos{598, 278}, ui::Size{272, 22}},
                    {"cSonder", true, {}, ui::Pos{178, 276}}});
    // One further option is enough to open the fields. Its row holds a code, the text that the
    // field later shows, a number and a flag.
    chooseLens(p, [](catalogue::LensProduct& product) {
      product.aOther = std::make_shared<platform::Array>(
          platform::Array{Value::newArray({Value("H"), Value("Hartschicht"), Value(7), Value(true)})});
    });
    expectLooks(p, {{"AddOnMultR", true, true}, {"AddOnMultL", true, true}});
    EXPECT_EQ(p.PBaddOnMultR, nullptr);
    EXPECT_EQ(p.PBaddOnMultL, nullptr);
    // The clean, hard and UV controls of both eyes go 24 lower than on the page with groups only.
    test::expectShifted(p, reference, uvRow, {0, -24});
  }
  {
    SCOPED_TRACE("WAQ with buttons");
    LensEnv env(ini("WAQ", "WAQ", "ADDON_MULTI=YES\r\nADDON_MULTI_BUTTON=YES\r\n"));
    auto& p = env.page();
    // The buttons go with their fields: closed without a lens offering
    // further options, open with one.
    expectLooks(p, {{"AddOnMultR", true, false, {}, ui::Size{255, 22}},
                    {"PBaddOnMultR", true, false, ui::Pos{537, 278}, ui::Size{17, 22}, "+"},
                    {"PBaddOnMultL", true, false, ui::Pos{853, 278}, ui::Size{17, 22}, "+"}});
    chooseLens(p, [](catalogue::LensProduct& product) {
      product.aOther = std::make_shared<platform::Array>(
          platform::Array{Value::newArray({Value("H"), Value("Hartschicht"), Value(7), Value(true)})});
    });
    expectLooks(p, {{"AddOnMultR", true, true},
                    {"AddOnMultL", true, true},
                    {"PBaddOnMultR", true, true},
                    {"PBaddOnMultL", true, true}});
  }
}

// The option window, answered by choosing the first offered option, or none.
void answerPicker(bool chooseFirst) {
  ::orv::test::whenShown("ADDOPTION", [chooseFirst](QWidget* w) {
    // The cast relies on the name "ADDOPTION" belonging to an AddOption window; nothing checks it
    // at run time.
    auto* dlg = static_cast<AddOption*>(w);
    if (chooseFirst) {
      // Entries are chosen by position starting at 1. The add button then takes the marked option
      // over before OK closes the window.
      dlg->LBPRODOPT->setData({1});
      ::orv::test::click(dlg->PBADD);
    } else {
      // With the bars of kDialogBars, button 03 is "Empty" and button 01 is "OK". Both ways end
      // with OK, so an emptied choice is confirmed too and not cancelled.
      test::DialogEnv::press("oB_AddOption03");
    }
    test::DialogEnv::press("oB_AddOption01");
  });
}

TEST(LensAddOns, GainingTheFocusOpensThePickerAndTheSameLensTypeCopiesRight) {
  // The third argument supplies the dialog bars, because answerPicker presses buttons of the
  // option window that are defined there.
  LensEnv env(ini("ABC", "ABC", "ADDON_MULTI=YES\r\nADDON_MULTI_BUTTON=YES\r\n"), "", test::kDialogBars);
  auto& p = env.page();
  auto product = std::make_shared<catalogue::LensProduct>();
  product->aOther = std::make_shared<platform::Array>(
      platform::Array{Value::newArray({Value("H"), Value("Hartschicht"), Value(7), Value(true)}),
                      Value::newArray({Value("U"), Value("UV-Schutz"), Value(7), Value(true)})});
  // Both eyes share one product object here, unlike in chooseLens, so the same two options are
  // offered on either side.
  env.order->oProductR = product;
  env.order->oProductL = product;
  // The option refresh of the chosen lens types opens the fields.
  p.setOptions("R");
  p.setOptions("L");
  p.show();
  ASSERT_TRUE(::orv::test::showActive(&p));

  // The answer is set up before the focus moves, because gaining the focus is what opens the
  // window. The same order is needed for every later answer.
  answerPicker(true);
  ::orv::test::focus(p.AddOnMultR);
  ::orv::test::processEvents();
  EXPECT_EQ(p.AddOnMultR->getData(), "Hartschicht");
  EXPECT_EQ(p.AddOnMultL->getData(), "Hartschicht");  // both lens types are the same (none)
  ASSERT_TRUE(p.aAddOnProdL.isArray());
  EXPECT_EQ(p.aAddOnProdL.array()->size(), 1u);
  // The left eye has an array of its own, so a later change to one eye's choice does not reach the
  // other.
  EXPECT_FALSE(p.aAddOnProdL.identical(p.aAddOnProdR));  // a copy

  // The left choice never changes the right.
  answerPicker(false);
  ::orv::test::focus(p.AddOnMultL);
  ::orv::test::processEvents();
  // The left field was filled by the copy from the right, so its being empty now shows that the
  // window worked on the left choice.
  EXPECT_EQ(p.AddOnMultL->getData(), "");
  EXPECT_EQ(p.AddOnMultR->getData(), "Hartschicht");

  // Different lens types: the right choice stays on the right; the button opens it too.
  p.LensTypeR->FillArray(Value::newArray({Value::newArray({Value("P1"), Value("Progressiv")})}), true);
  // The right list gets an entry that the left one lacks and moves to it, so the two eyes no
  // longer have the same lens type.
  p.LensTypeR->setData(2);
  answerPicker(false);
  ::orv::test::click(static_cast<ui::XG_DesignTextButton*>(p.PBaddOnMultR));
  ::orv::test::processEvents();
  EXPECT_EQ(p.AddOnMultR->getData(), "");
  EXPECT_EQ(p.AddOnMultL->getData(), "");
  ASSERT_TRUE(p.aAddOnProdR.isArray());
  // A choice that was emptied is an array without elements, not nil.
  EXPECT_TRUE(p.aAddOnProdR.array()->empty());
  // The flag has to be down again once the window has closed.
  EXPECT_FALSE(p.lChoosingAddOns);
}

// ---- the rows below an add-on row ------------------------------------------------

const std::vector<std::string> kDown20 = {"cGeometrie", "cForm",      "Strich9",  "Strich2",   "cDurchmesser",
                                          "cEllipse1",  "cCTOR",      "cAndere1", "cEllipse2", "cCTOL",
                                          "cAndere2",   "lEllipticR", "lCTOR",    "lOtherR",   "lEllipticL",
                                          "lCTOL",      "lOtherL",    "DiamGrR",  "DiamGrL"};
const std::vector<std::string> kDown16 = {"cRanddicke1",   "cMittendicke1", "cBasiskurve1", "cRanddicke2",
                                          "cMittendicke2", "cBasiskurve2",  "Strich10",     "Strich1",
                                          "EdgeThR",       "MidThR",        "CBBaseCurveR", "BaseCurR",
                                          "EdgeThL",       "MidThL",        "CBBaseCurveL", "BaseCurL"};
const std::vector<std::string> kDown12 = {"Reference", "Remark", "cBemerkung", "cReferenz", "Strich11"};

// Strich3 is added separately because it is in none of the three lists: it moves by its own rule
// and can change its height as well.
std::vector<std::string> all(std::initializer_list<const std::vector<std::string>*> lists) {
  std::vector<std::string> out;
  for (const auto* l : lists) out.insert(out.end(), l->begin(), l->end());
  out.push_back("Strich3");
  return out;
}

TEST(LensAddOnRow, RowsMoveDownInOtherEditions) {
  const auto names = all({&kDown20, &kDown16, &kDown12});
  const auto reference = test::looksWith(ini("ABC", "ABC"), names);
  LensEnv env(ini("ABC", "ABC", addOn(2, "Zwei")));
  auto& p = env.page();
  // The blocks move by 20, 16 and 12, so each lower block gives up 4 less and the gaps between
  // them shrink. cGeometrie goes from 232 to 212, cRanddicke1 from 120 to 104 and Reference from
  // 28 to 16.
  test::expectShifted(p, reference, kDown20, {0, -20});
  test::expectShifted(p, reference, kDown16, {0, -16});
  test::expectShifted(p, reference, kDown12, {0, -12});
  expectLooks(p, {{"cRanddicke1", true}, {"EdgeThR", true}, {"cSonder", true}});
  for (const std::string& n : kHeaderStatus) EXPECT_FALSE(test::lookOf(p, n).shown) << n;
}

TEST(LensAddOnRow, OxuGetsItsFrameText) {
  const auto names = all({&kDown20, &kDown16, &kDown12});
  // The reference is the same edition without add-ons, so only the effect of the add-on row is
  // measured and not what OXU changes anyway.
  const auto reference = test::looksWith(ini("OXU", "OXU"), names);
  LensEnv env(ini("OXU", "OXU", addOn(2, "Zwei")));
  auto& p = env.page();
  test::expectShifted(p, reference, kDown20, {0, -20});
  test::expectShifted(p, reference, kDown12, {0, 0});  // reference and remark stay
  // These are the names of the block that moves by 16 elsewhere, without Strich10, which stays and
  // is checked on its own below.
  for (const std::string n : {"cRanddicke1", "cMittendicke1", "cBasiskurve1", "cRanddicke2", "cMittendicke2",
                              "cBasiskurve2", "Strich1", "EdgeThR", "MidThR", "CBBaseCurveR", "BaseCurR",
                              "EdgeThL", "MidThL", "CBBaseCurveL", "BaseCurL"})
    EXPECT_FALSE(test::lookOf(p, n).shown) << n;
  // Strich10 700 wide, 108 further left and 20 lower; Strich3 140 high and 20 lower.
  test::expectShifted(p, reference, {"Strich10"}, {-108, -20});
  test::expectShifted(p, reference, {"Strich3"}, {0, -20});
  expectLooks(p, {{"Strich10", {}, {}, {}, ui::Size{700, 1}}, {"Strich3", {}, {}, {}, ui::Size{1, 140}}});
  ASSERT_NE(p.FReference, nullptr);
  expectLooks(p, {{"FReference", true, true, ui::Pos{282, 80}, ui::Size{272, 22}}});
  EXPECT_EQ(p.FReference->maxLength(), 30);
  // The two new captions are looked up by their text. Exactly one match for "Fassung" also shows
  // that the whole text is compared, since "Fassungstext" on the same page begins with it.
  const auto group = test::staticsCaptioned(p, "Fassung");
  ASSERT_EQ(group.size(), 1u);
  EXPECT_EQ(lens::posOf(group[0]), (ui::Pos{183, 104}));
  EXPECT_EQ(::orv::test::fontKey(group[0]->font()),
            ::orv::test::fontKey(ui::fontFromCompoundName("9.Arial Fett Kursiv")));
  const auto field = test::staticsCaptioned(p, "Fassungstext");
  ASSERT_EQ(field.size(), 1u);
  EXPECT_EQ(lens::posOf(field[0]), (ui::Pos{178, 80}));
  EXPECT_EQ(lens::sizeOf(field[0]), (ui::Size{82, 22}));
}

TEST(LensAddOnRow, ZeqShowsTheRightEyeOnly) {
  for (const bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "with multiple add-ons" : "groups only");
    // Only the two captions whose shift is tested are recorded, from a ZEQ page without add-ons.
    const auto reference = test::looksWith(ini("ZEQ", "ZEQ"), {"cSonder", "cUVClean"});
    LensEnv env(
        ini("ZEQ", "ZEQ", addOn(1, "Eins") + addOn(2, "Zwei") + (multi ? "ADDON_MULTI=YES\r\n" : "")));
    auto& p = env.page();
    // The upper end of Strich3 stays at 400 in both runs: 300 + 100 with groups only and 276 + 124
    // with the multiple fields. The line gets 24 longer at its lower end.
    expectLooks(p, {{"lAddOn1L", false},
                    {"lAddOn2L", false},
                    {"cAddOn1L", false},
                    {"cAddOn2L", false},
                    {"lAddOn1R", true},
                    {"cSonder", true, {}, {}, {}, ui::langText(10404)},
                    {"Strich3",
                     {},
                     {},
                     multi ? ui::Pos{576, 276} : ui::Pos{576, 300},
                     multi ? ui::Size{1, 124} : ui::Size{1, 100}}});
    test::expectShifted(p, reference, {"cSonder"}, {0, -2});
    // The caption text of cUVClean is tested only when the multiple fields are there, and it must
    // then stand exactly where it does without add-ons.
    if (multi) {
      expectLooks(p, {{"cUVClean", true, {}, {}, {}, ui::langText(10151)}});
      test::expectShifted(p, reference, {"cUVClean"}, {0, 0});  // back beside the add-on fields
    }
  }
}

// ORV_LENS_ADDONS_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb.
TEST(LensAddOnRow, PictureOfAnOxuPageWithItsAddOnRow) {
  // All three groups are configured and some boxes and the frame text are filled, so the picture
  // shows the fullest form of the OXU page.
  LensEnv env(ini("OXU", "OXU", addOn(1, "Hart") + addOn(2, "Super-Clean") + addOn(3, "Blaulicht")));
  auto& p = env.page();
  p.lAddOn2R->setData(true);
  p.lAddOn2L->setData(true);
  p.FReference->setData("Titan, randlos");
  p.show();
  ASSERT_TRUE(::orv::test::showActive(&p));
  // Without the environment variable no file is written, and the test only proves that the filled
  // page can be shown.
  if (const char* out = std::getenv("ORV_LENS_ADDONS_PNG")) {
    EXPECT_TRUE(p.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::order
