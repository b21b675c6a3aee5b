// The KIW family page: what each code offers, its lists, and its load and
// save of the order's individual record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FamilyPageFixture.h"
#include "IndividualFixture.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "platform/Text.h"
#include "platform/runtime/Value.h"
#include "support/RecordingMessageSink.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "uisupport/UiHarness.h"
#include "windows/individual/Individual.h"
#include "windows/individual/IndividualFamilies.h"
#include "windows/individual/IndividualWindowFunctions.h"

namespace orv::windows::individual {
namespace {

using ::orv::individual::Individual_Header;
using ::orv::individual::Individual_Side;

// The order here is the order in which enabledOf reports fields, and the spelling is the one the
// expected strings use. A control whose name is missing from this list goes unreported there, so a
// new field has to be added here before a test can notice it.
const std::vector<std::string> kControls = {"Initial",  "HeadEye",  "Coeff",   "Cap",        "ProgLength",
                                            "ReadDist", "FaceForm", "Panto",   "DERCR",      "DERCL",
                                            "HSAR",     "HSAL",     "InsetR",  "InsetL",     "PDR",
                                            "PDL",      "HeightR",  "HeightL", "DominateEye"};

// A control the page does not have is skipped just like a disabled one, so the result cannot tell
// the two apart.
std::string enabledOf(const Individual& w) {
  std::vector<std::string> on;
  for (const std::string& n : kControls)
    if (QWidget* c = w.control(n); c && c->isEnabled()) on.push_back(n);
  return joined(on);
}

// The entry chain by the page's own spelling, in letter case as above.
std::string chainOf(const Individual& w) {
  // Without a chain the list stays empty and joins to an empty string.
  std::vector<std::string> names;
  if (w.aEntry)
    for (ui::XG_DesignSLE* f : *w.aEntry) {
      // Object names can differ from kControls in letter case, so both sides are compared in upper
      // case. A name without a match is kept as it is, so an unexpected field in the chain still
      // shows up in the comparison.
      std::string name = f->objectName().toStdString();
      for (const std::string& n : kControls)
        if (platform::upper(n) == platform::upper(name)) name = n;
      names.push_back(name);
    }
  return joined(names);
}

// The cast gives null for a missing control and for one that is not a combo box. Most callers
// dereference the result at once and so rely on the page having the list.
ui::XG_DesignComboBox* list(const Individual& w, const char* name) {
  return qobject_cast<ui::XG_DesignComboBox*>(w.control(name));
}

// A missing list reads as <missing>, while a key that is not text reads as an empty string. A test
// that expects an empty key therefore also proves that the list exists.
std::string keyOf(const Individual& w, const char* name) {
  auto* l = list(w, name);
  if (!l) return "<missing>";
  const platform::Value k = l->getKey();
  return k.isText() ? k.text() : std::string();
}

// The member order matters. The environment is set up before the order window and the page, and
// destruction runs the other way, so the page goes first while the host it points to still exists.
struct Page {
  Page(const std::string& type, bool eyeCode, const std::string& type5 = "", const std::string& ini = "")
      : env("", ini) {
    host.productR = individualProduct(type);
    // The page decides on its fields while it is built, so the product has to be complete
    // beforehand. For KI3 a value of 4 here turns DominateEye on, an empty one leaves it off.
    host.productR->cType5 = type5;
    w = std::make_unique<Individual>(&host, type, "L1", host.productR, eyeCode);
  }
  IndividualEnv env;
  FakeOrderWindow host;
  std::unique_ptr<Individual> w;
};

// Enabled fields and entry chain are checked apart because a chain may hold disabled fields. KI5
// without the eye code has nothing enabled, yet its chain still runs over seven fields.
TEST(KiwPage, EachCodeOffersItsFieldsInItsEntryOrder) {
  struct Case {
    const char* type;
    bool eyeCode;
    const char* type5;
    const char* ini;
    const char* enabled;
    const char* chain;
  };
  // ProgLength and DominateEye are combo boxes while the chain holds single-line fields, so they
  // can appear among the enabled names but not in a chain. The enabled names follow kControls, the
  // chains follow the page's own order: KI2 starts its chain with FaceForm.
  const Case cases[] = {
      {"KIW", false, "", "", "Initial HeadEye Coeff ProgLength", "Initial HeadEye Coeff"},
      // PD and heights come back for the ordered eyes.
      {"KI2", false, "", "",
       "ProgLength ReadDist FaceForm Panto HSAR HSAL InsetR InsetL PDR PDL HeightR HeightL",
       "FaceForm Panto Cap ReadDist DERCR HSAR InsetR PDR HeightR DERCL HSAL InsetL PDL HeightL"},
      {"KI2", false, "", "[KI2]\r\nINITIALS=YES\r\n",
       "Initial ProgLength ReadDist FaceForm Panto HSAR HSAL InsetR InsetL PDR PDL HeightR HeightL",
       "Initial FaceForm Panto Cap ReadDist DERCR HSAR InsetR PDR HeightR DERCL HSAL InsetL PDL HeightL"},
      {"KI3", true, "4", "",
       "Initial HeadEye Coeff Cap ProgLength ReadDist FaceForm Panto DERCR DERCL InsetR InsetL PDR PDL "
       "HeightR "
       "HeightL DominateEye",
       "Initial HeadEye Coeff Cap ReadDist FaceForm Panto DERCR HSAR InsetR PDR HeightR DERCL HSAL InsetL "
       "PDL "
       "HeightL"},
      // Without a product the dominant eye is not asked for.
      {"KI3", true, "", "",
       "Initial HeadEye Coeff Cap ProgLength ReadDist FaceForm Panto DERCR DERCL InsetR InsetL PDR PDL "
       "HeightR "
       "HeightL",
       "Initial HeadEye Coeff Cap ReadDist FaceForm Panto DERCR HSAR InsetR PDR HeightR DERCL HSAL InsetL "
       "PDL "
       "HeightL"},
      {"KI4", true, "", "[KI4]\r\nINITIALS=YES\r\n",
       "Initial Cap FaceForm Panto DERCR DERCL PDR PDL HeightR HeightL",
       "Initial FaceForm Panto Cap DERCR HSAR PDR HeightR DERCL HSAL PDL HeightL"},
      {"KI5", false, "", "", "", "Cap DERCR DERCL PDR PDL HeightR HeightL"},
      {"KI5", true, "", "", "Cap DERCR DERCL PDR PDL HeightR HeightL",
       "Cap DERCR DERCL PDR PDL HeightR HeightL"},
      // The initials option is KI2's, KI4's and KI5's only.
      {"KI7", true, "", "[KI7]\r\nINITIALS=YES\r\n", "Cap DERCR DERCL PDR PDL HeightR HeightL",
       "Cap DERCR DERCL PDR PDL HeightR HeightL"},
      {"KI6", true, "", "", "Initial Cap ReadDist FaceForm Panto DERCR DERCL PDR PDL HeightR HeightL",
       "Initial Cap ReadDist FaceForm Panto DERCR HSAR PDR HeightR DERCL HSAL PDL HeightL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.eyeCode ? " eye code" : "") + " " + c.ini);
    Page p(c.type, c.eyeCode, c.type5, c.ini);
    // The lines below read the page, so an invalid window has to end the test here instead of only
    // being noted.
    ASSERT_TRUE(p.w->lValid);
    EXPECT_EQ(p.w->page.size, (ui::Size{550, 560}));
    EXPECT_EQ(enabledOf(*p.w), c.enabled);
    EXPECT_EQ(chainOf(*p.w), c.chain);
    // Only KI6 reads a distance for the reading distance.
    EXPECT_EQ(ui::fromQString(qobject_cast<QLabel*>(p.w->control("cLeseDistanz"))->text()),
              ui::langText(platform::equalsExact(c.type, "KI6") ? 94 : 143));
  }
}

TEST(KiwPage, ListsTakeTheirKeysAndTexts) {
  // One file serves the three blocks that use it, because each type reads the section that bears
  // its own name.
  const std::string ini =
      "[KI3]\r\nPROGRESSIONLENGTH=14;16;18\r\nDOMINATEEYEKEY=R;L;N\r\nDOMINATEEYE=right;left;none\r\n"
      "[KI2]\r\nPROGRESSIONLENGTH=14\r\nDOMINATEEYEKEY=R;L;N\r\nDOMINATEEYE=right\r\n"
      "[KI6]\r\nDOMINATEEYEKEY=R;L;N\r\nDOMINATEEYE=a;b;c\r\nDOMINATEEYELANG=7002;7002;7003\r\n";
  {
    Page p("KI3", true, "4", ini);
    // For the progression length one list supplies both text and key, so 14 is shown and 14 is the
    // key. The dominant eye has two lists matched by position: the text right stands for the key
    // R. In both lists the first entry is chosen on opening.
    EXPECT_EQ(list(*p.w, "ProgLength")->aItem, (std::vector<std::string>{"14", "16", "18"}));
    EXPECT_EQ(keyOf(*p.w, "ProgLength"), "14");
    EXPECT_EQ(list(*p.w, "DominateEye")->aItem, (std::vector<std::string>{"right", "left", "none"}));
    EXPECT_EQ(keyOf(*p.w, "DominateEye"), "R");
  }
  {
    // Fewer texts than keys: the others show empty, every key can be chosen.
    Page p("KI2", true, "", ini);
    auto* eye = list(*p.w, "DominateEye");
    EXPECT_EQ(eye->aItem, (std::vector<std::string>{"right", "", ""}));
    // N is the third key and its text is empty, so finding it shows that the choice goes by key
    // and not by the visible text.
    eye->setKey(platform::Value(std::string("N")));
    EXPECT_EQ(keyOf(*p.w, "DominateEye"), "N");
  }
  {
    // The first language entry stays as written.
    Page p("KI6", true, "", ini);
    // The language numbers win over the texts a;b;c. The number 7002 stands in the file twice: in
    // first place it shows as the digits, in second place as the text it stands for.
    EXPECT_EQ(list(*p.w, "DominateEye")->aItem,
              (std::vector<std::string>{"7002", ui::langText(7002), ui::langText(7003)}));
  }
  {
    // No lists in the file: empty lists.
    Page p("KI3", true, "4", "");
    EXPECT_TRUE(list(*p.w, "ProgLength")->aItem.empty());
    EXPECT_TRUE(list(*p.w, "DominateEye")->aItem.empty());
    EXPECT_EQ(keyOf(*p.w, "DominateEye"), "");
  }
}

// No blank entry stands first here, unlike in the lists of the tests that confirm an order, so
// these pages do not open on an empty choice.
const std::string kKi3Lists =
    "[KI3]\r\nPROGRESSIONLENGTH=14;16;18\r\nDOMINATEEYEKEY=R;L\r\nDOMINATEEYE=right;left\r\n";

// Each case fills the record first and then opens the page, since the load runs inside the
// window's constructor. The fill function gets the right side first and the left side second.
TEST(KiwPage, LoadShowsTheRecordByItsFlagsAndTheOrderedEyes) {
  using Fill = void (*)(Individual_Side&, Individual_Side&);
  struct Case {
    const char* what;
    bool eyeCode, right;
    Fill fill;
    std::vector<std::pair<const char*, const char*>> shown;
  };
  const Case cases[] = {
      {"values",
       true,
       true,
       [](Individual_Side& r, Individual_Side&) {
         // The values are picked to show each field's number format: 0.5 becomes 0.50 and 10
         // becomes 10.00 with two decimals, 40 stays without decimals, and 8 becomes 8.0.
         r.nHeadEye = 0.5;
         r.nStable = 10;
         r.nObjectDist = 40;
         r.nFaceForm = 5.5;
         r.nPanto = 8;
         r.nProgLen = 16;
         r.cDomEye = "L";
         r.cInitial = "AB";
         // The flag separates a cap of zero from no cap. With the flag a value of 0 shows as 0.0;
         // in the next case 5.5 without the flag shows nothing.
         r.lCap = true;
         r.nCap = 0;
         r.lInset = true;
       },
       {{"HeadEye", "0.50"},
        {"Coeff", "10.00"},
        {"ReadDist", "40"},
        {"FaceForm", "5.5"},
        {"Panto", "8.0"},
        {"ProgLength", "16"},
        {"DominateEye", "L"},
        {"Initial", "AB"},
        {"Cap", "0.0"},
        {"InsetR", "0.0"}}},
      {"a cap without its flag",
       false,
       true,
       [](Individual_Side& r, Individual_Side&) { r.nCap = 5.5; },
       {{"Cap", ""}}},
      // Only the left eye ordered: the shared values are the left side's.
      {"left eye",
       true,
       false,
       [](Individual_Side& r, Individual_Side& l) {
         // The two sides hold different numbers so that the source of a shown value is certain:
         // 9.0 can only be the left side's. The right side's 27 and 1 must stay hidden although
         // its inset flag is set.
         r.nPanto = 3;
         l.nPanto = 9;
         r.nDERC = 27;
         l.nDERC = 26;
         r.lInset = l.lInset = true;
         r.nInset = 1;
         l.nInset = 2;
       },
       {{"Panto", "9.0"}, {"DERCR", ""}, {"DERCL", "26.0"}, {"InsetR", ""}, {"InsetL", "2.0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IndividualEnv env("", kKi3Lists);
    FakeOrderWindow host;
    host.productR = individualProduct("KI3");
    host.productR->cType5 = "4";
    // The ordered eyes have to be set before the page opens, because the load looks at them to
    // choose the side for the shared values.
    host.right->setData(c.right);
    store(host, "KI3", c.fill);
    Individual w(&host, "KI3", "L1", host.productR, c.eyeCode);
    for (const auto& [name, text] : c.shown) {
      QWidget* control = w.control(name);
      ASSERT_NE(control, nullptr) << name;
      // A list is compared by its chosen key and an entry field by its formatted text, which lets
      // one table hold both kinds.
      EXPECT_EQ(qobject_cast<ui::XG_DesignComboBox*>(control) ? keyOf(w, name) : w.fieldText(name), text)
          << name;
    }
  }
}

TEST(KiwPage, LoadTakesPdHeightsAndTiltFromTheOrderWindow) {
  IndividualEnv env("", kKi3Lists);
  FakeOrderWindow host;
  host.productR = individualProduct("KI3");
  host.lensField("PDR")->setData("32.5");
  host.lensField("PDL")->setData("31");
  host.lensField("HeightR")->setData("22.5");
  host.lensField("HeightL")->setData("0");
  // The tilt lies on the shape's right side, and together with the shape flag in the next line it
  // overrides the record's face form.
  host.form->oSideR->nFTilt = 7;
  host.form->lForm = true;
  // The record gets competing values, 30 for the PD, 20 for the height and 5 for the face form.
  // The page showing 32.5, 22.5 and 7.0 proves that the order window wins.
  store(host, "KI3", [](Individual_Side& r, Individual_Side&) {
    r.nFaceForm = 5;
    r.nPD = 30;
    r.nHeight = 20;
  });
  Individual w(&host, "KI3", "L1", host.productR, true);
  EXPECT_EQ(w.fieldText("PDR"), "32.5");
  EXPECT_EQ(w.fieldText("PDL"), "31");
  EXPECT_EQ(w.fieldText("HeightR"), "22.5");
  EXPECT_EQ(w.fieldText("HeightL"), "") << "a height of 0 is not taken";
  EXPECT_EQ(w.fieldText("FaceForm"), "7.0") << "the frame tilt replaces the face form";
  for (const char* n : {"PDR", "PDL", "HeightR", "HeightL"})
    EXPECT_FALSE(w.control(n)->isEnabled()) << n << " under a shape";
}

TEST(KiwPage, SaveWritesBothSidesWithFlagsAndTrimmedInitials) {
  struct Case {
    const char* cap;
    double nCap;
    bool lCap;
    const char* inset;
    bool lInset;
    bool eyeCode;
  };
  // The first two cases both save a cap of 0 and differ only in the flag: an empty field means not
  // given, a typed 0 means given. The inset follows the same rule.
  const Case cases[] = {{"", 0, false, "", false, false},
                        {"0", 0, true, "0", true, false},
                        {"12.5", 12.5, true, "1.5", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("cap '") + c.cap + "'");
    IndividualEnv env("", kKi3Lists);
    FakeOrderWindow host;
    host.productR = individualProduct("KI3");
    host.productR->cType5 = "4";
    Individual w(&host, "KI3", "L1", host.productR, c.eyeCode);
    w.setFieldText("Initial", "AB ");
    w.setFieldText("Cap", c.cap);
    w.setFieldText("InsetR", c.inset);
    w.setFieldText("HSAR", "12");
    w.setFieldText("HSAL", "13");
    w.setFieldText("DERCR", "25");
    w.setFieldText("PDR", "32");
    w.setFieldText("PDL", "31");
    list(w, "ProgLength")->setKey(platform::Value(std::string("18")));
    list(w, "DominateEye")->setKey(platform::Value(std::string("L")));
    Individual::Frame f = w.frame();
    // Clearing removes what the load put into the window's record, so the values checked below
    // come from the save step.
    w.oIndividual->Clear();
    // The step alone: the entry checks have their own tests.
    saveKIW(w, f);
    const Individual_Side& r = *w.oIndividual->oSideR;
    const Individual_Side& l = *w.oIndividual->oSideL;
    EXPECT_EQ(w.oIndividual->cType, "KI3");
    EXPECT_EQ(r.cInitial, "AB");
    EXPECT_EQ(l.cInitial, "AB");
    EXPECT_EQ(r.nCap, c.nCap);
    EXPECT_EQ(r.lCap, c.lCap);
    EXPECT_EQ(l.lCap, c.lCap);
    EXPECT_EQ(r.lInset, c.lInset);
    // The inset belongs to one eye and only the right one was typed, so the left flag stays off.
    // The cap is a shared field, and its flag reaches both sides.
    EXPECT_FALSE(l.lInset);
    EXPECT_EQ(r.nCVD, 12);
    EXPECT_EQ(l.nCVD, 13);
    EXPECT_EQ(r.nDERC, 25);
    // DERCL was left empty and is saved as 0.
    EXPECT_EQ(l.nDERC, 0);
    EXPECT_EQ(r.nPD, 32);
    EXPECT_EQ(l.nPD, 31);
    EXPECT_EQ(r.nProgLen, 18);
    EXPECT_EQ(l.cDomEye, "L");
    // This value mirrors the eye code given to the constructor and is written to both sides alike.
    EXPECT_EQ(r.dAravore, c.eyeCode);
    EXPECT_EQ(l.dAravore, c.eyeCode);
    EXPECT_FALSE(r.cString.empty());
  }
}

// The whole road: a KI3 order opened, filled and confirmed; the strings the
// order holds are the parameter layout's.
TEST(KiwPage, ConfirmedOrderHoldsTheLayoutsStrings) {
  // The recorder has to exist before the window opens, so that a message from a failed entry check
  // is caught and the empty list further down means something.
  test::MessageRecorder messages;
  // The checks take the list's first entry for none chosen.
  IndividualEnv env(
      "", "[KI3]\r\nPROGRESSIONLENGTH=14;16;18\r\nDOMINATEEYEKEY= ;R;L\r\nDOMINATEEYE=;right;left\r\n");
  FakeOrderWindow host;
  host.productR = individualProduct("KI3");
  host.productR->cType5 = "4";
  lensPdAndHeights(host);
  // The handler is registered before EnterIndividual because the page is filled and confirmed
  // while that call is running; the checks after it look at the finished order.
  test::whenShown("_INDIVIDUALKIW", [](QWidget* page) {
    const auto type = [page](const char* name, const char* text) { typeInto(page, name, text); };
    type("Initial", "AB ");
    type("HeadEye", "0.35");
    type("Coeff", "10");
    type("ReadDist", "40");
    type("FaceForm", "5");
    type("Panto", "8");
    type("HSAR", "12");
    type("HSAL", "12.5");
    ui::findControl<ui::XG_DesignComboBox>(page, "ProgLength")->setKey(platform::Value(std::string("18")));
    ui::findControl<ui::XG_DesignComboBox>(page, "DominateEye")->setKey(platform::Value(std::string("R")));
    // With the environment variable set, the filled page is also saved as a picture to that path;
    // without it the step is skipped.
    if (const char* out = std::getenv("ORV_INDIVIDUAL_KIW_PNG")) {
      EXPECT_TRUE(page->grab().save(out));
    }
    test::click(ui::findControl(page, ui::VQ_Controlbar::buttonName("INDWIN", 1)));
  });
  EnterIndividual(host, host.productR);
  EXPECT_EQ(messages->texts(), std::vector<std::string>{});
  ASSERT_TRUE(host.lIndCheck);
  // The reference is taken after the confirm, because confirming puts a new record into the order.
  const auto& record = host.order->oIndividual;
  EXPECT_EQ(record->cType, "KI3");
  // The typed values arrive padded: AB fills four places, 0.35 and 10.00 take five, and 5 becomes
  // 5.0 in four. The two strings differ only in the HSAR and HSAL values, 12.0 against 12.5.
  EXPECT_EQ(record->oSideR->cString, "AB  ; 0.35;10.00;40; 5.0; 8.0;12.0;;18;; 0.0;0;R");
  EXPECT_EQ(record->oSideL->cString, "AB  ; 0.35;10.00;40; 5.0; 8.0;12.5;;18;; 0.0;0;R");
  EXPECT_EQ(host.lensField("HeightR")->getData(), "22");
}

// A stored order opened from the list has no product: KI3 asks for no
// dominant eye.
TEST(KiwPage, WithoutAProductKi3LeavesTheDominantEyeOut) {
  IndividualEnv env("", kKi3Lists);
  FakeOrderWindow host;
  Individual w(&host, "KI3", "L1", nullptr, true);
  ASSERT_TRUE(w.lValid);
  EXPECT_FALSE(w.control("DominateEye")->isEnabled());
  // HeadEye staying enabled shows that the missing product costs the page only its dominant eye,
  // not its other eye code fields.
  EXPECT_TRUE(w.control("HeadEye")->isEnabled());
}

TEST(KiwPage, AFailedCheckKeepsTheWindowAndTheOrder) {
  test::MessageRecorder messages;
  // The progression list is left out and that raises no message. The blank first key is what makes
  // the dominant eye count as not chosen.
  IndividualEnv env("", "[KI3]\r\nDOMINATEEYEKEY= ;R;L\r\nDOMINATEEYE=;right;left\r\n");
  FakeOrderWindow host;
  host.productR = individualProduct("KI3");
  host.productR->cType5 = "4";
  // This copies the pointer instead of referring to the order's member, so it still names the old
  // record after the confirm has replaced it.
  const auto before = host.order->oIndividual;
  test::whenShown("_INDIVIDUALKIW", [](QWidget* page) {
    // The first pair is written out in full because the element type of the braced list is deduced
    // from it.
    for (const auto& [name, text] : {std::pair{"HeadEye", "0.35"},
                                     {"Coeff", "10"},
                                     {"ReadDist", "40"},
                                     {"FaceForm", "5"},
                                     {"Panto", "8"},
                                     {"HSAR", "12"},
                                     {"HSAL", "12"}})
      ui::findControl<ui::XG_DesignSLE>(page, name)->setData(text);
    auto* ok = ui::findControl(page, ui::VQ_Controlbar::buttonName("INDWIN", 1));
    // No dominant eye chosen.
    test::click(ok);
    // Pending events are handled first, so a window about to close would already be gone when its
    // visibility is checked.
    test::processEvents();
    EXPECT_TRUE(page->isVisible());
    ui::findControl<ui::XG_DesignComboBox>(page, "DominateEye")->setKey(platform::Value(std::string("L")));
    test::click(ok);
  });
  EnterIndividual(host, host.productR);
  // Exactly one message means that the first click was refused and the second one passed without
  // complaint.
  ASSERT_EQ(messages->texts().size(), 1u);
  EXPECT_TRUE(host.lIndCheck);
  EXPECT_NE(host.order->oIndividual, before);
  EXPECT_EQ(host.order->oIndividual->oSideR->cDomEye, "L");
}

}  // namespace
}  // namespace orv::windows::individual
