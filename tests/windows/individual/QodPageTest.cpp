// The QOD family page: what each code shows and in which order, QO5 by the
// product's type, the base-curve list, and the load and save of the record.
#include <gtest/gtest.h>

#include <QLabel>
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
#include "ui/Events.h"
#include "ui/Geometry.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignRadioButton.h"
#include "ui/controls/XG_DesignSLE.h"
#include "uisupport/UiHarness.h"
#include "windows/individual/Individual.h"
#include "windows/individual/IndividualFamilies.h"
#include "windows/individual/IndividualWindowFunctions.h"

namespace orv::windows::individual {
namespace {

using ::orv::individual::Individual_Header;
using ::orv::individual::Individual_Side;

// The order of this list fixes the order of names in the expected "shown" strings, so a new or
// moved entry changes what the cases below must spell. A control missing here is never reported as
// shown.
const std::vector<std::string> kControls = {"PDR",      "PDL",     "HeightR",    "HeightL",  "HSAKR",
                                            "HSAKL",    "Panto",   "ObjectDist", "FaceForm", "CBProgLength",
                                            "FrameFit", "Initial", "CHBFictR",   "CHBFictL", "MID",
                                            "GrpNear",  "GrpBase", "CBBaseCurve"};

// Folds case on both sides, so a chain field whose object name differs from kControls only in case
// is reported in the list's spelling. A name outside the list comes back unchanged and therefore
// still appears in a failed comparison.
std::string spelled(const std::string& name) {
  for (const std::string& n : kControls)
    if (platform::upper(n) == platform::upper(name)) return n;
  return name;
}

// An entry field counts as shown only if both it and its oStatic are not hidden. Any other control
// must also have a width above zero, so one shrunk to nothing counts as absent. isHidden is asked
// instead of isVisible because it stays meaningful while the window itself has not been shown. A
// missing control yields false.
bool shown(const Individual& w, const std::string& name) {
  QWidget* c = w.control(name);
  if (auto* sle = qobject_cast<ui::XG_DesignSLE*>(c)) return !sle->isHidden() && !sle->oStatic->isHidden();
  return c && !c->isHidden() && c->width() > 0;
}

// Lists the names in kControls order, not by their place on the page; the entry order is checked
// separately through chainOf.
std::string shownOf(const Individual& w) {
  std::vector<std::string> names;
  for (const std::string& n : kControls)
    if (shown(w, n)) names.push_back(n);
  return joined(names);
}

// Follows aEntry as it stands, without asking whether the fields are shown or enabled: DU0 shows
// only CBProgLength and still has the chain "PDR PDL". With no aEntry the result is the empty
// string.
std::string chainOf(const Individual& w) {
  std::vector<std::string> names;
  if (w.aEntry)
    for (ui::XG_DesignSLE* f : *w.aEntry) names.push_back(spelled(f->objectName().toStdString()));
  return joined(names);
}

// The marker keeps an absent label, or a control that is no label, apart from a label with an
// empty caption.
std::string captionOf(const Individual& w, const char* name) {
  auto* label = qobject_cast<QLabel*>(w.control(name));
  return label ? ui::fromQString(label->text()) : "<missing>";
}

// Like the two helpers after it, gives null when the control is absent or of another class.
// Callers that dereference the result directly rely on the page having that control.
ui::XG_DesignRadioButton* radio(const Individual& w, const char* name) {
  return qobject_cast<ui::XG_DesignRadioButton*>(w.control(name));
}
ui::XG_DesignComboBox* list(const Individual& w, const char* name) {
  return qobject_cast<ui::XG_DesignComboBox*>(w.control(name));
}
ui::XG_DesignCheckBox* box(const Individual& w, const char* name) {
  return qobject_cast<ui::XG_DesignCheckBox*>(w.control(name));
}

// Reports each selected button in the order the names are passed. Two buttons on at once in a
// group would give two names and so fail a comparison with one.
std::string selectedOf(const Individual& w, std::initializer_list<const char*> names) {
  std::vector<std::string> on;
  for (const char* n : names)
    if (auto* r = radio(w, n); r && r->getData()) on.push_back(n);
  return joined(on);
}

// The product's type 5 is set before the window is made, because the rows are compared right after
// construction and QO5 chooses them by that value.
struct Page {
  Page(const std::string& type, const std::string& type5 = "", const std::string& ini = "") : env("", ini) {
    host.productR = individualProduct(type);
    host.productR->cType5 = type5;
    open(type);
  }
  // Can be called again to build a fresh window on the same host, for example after a settings
  // change. The new window is complete before the assignment destroys the old one.
  void open(const std::string& type) {
    w = std::make_unique<Individual>(&host, type, "L1", host.productR, false);
  }
  // The order of these members matters: the window keeps to a host passed by address, so it is
  // declared last and destroyed first, then the host, then the environment.
  IndividualEnv env;
  FakeOrderWindow host;
  std::unique_ptr<Individual> w;
};

// The shown rows and the entry chain are compared separately because they can differ: QOD shows
// Initial but leaves it out of the chain, while QO2 has it in both.
TEST(QodPage, EachCodeShowsItsRowsInItsEntryOrder) {
  struct Case {
    const char* type;
    int height;
    const char* shown;
    const char* chain;
  };
  const Case cases[] = {
      // The initials stay editable but outside the chain.
      {"QOD", 360, "PDR PDL HSAKR HSAKL Panto ObjectDist FaceForm CBProgLength Initial",
       "PDR HSAKR PDL HSAKL Panto ObjectDist FaceForm"},
      {"DO5", 330, "PDR PDL HSAKR HSAKL Panto ObjectDist FaceForm CBProgLength",
       "PDR HSAKR PDL HSAKL Panto ObjectDist FaceForm"},
      {"ZU0", 360, "PDR PDL HeightR HeightL HSAKR HSAKL Panto ObjectDist FaceForm CBProgLength",
       "PDR HSAKR HeightR PDL HSAKL HeightL Panto ObjectDist FaceForm"},
      {"ZOD", 250, "PDR PDL HSAKR HSAKL Panto FaceForm", "PDR HSAKR PDL HSAKL Panto FaceForm"},
      {"ZA6", 280, "PDR PDL HSAKR HSAKL Panto FaceForm CBBaseCurve", "PDR HSAKR PDL HSAKL Panto FaceForm"},
      {"QOS", 250, "PDR PDL CBProgLength", "PDR PDL"},
      {"DU0", 250, "CBProgLength", "PDR PDL"},
      {"ZIZ", 250, "CBProgLength", "PDR PDL"},
      {"QO1", 280, "PDR PDL HeightR HeightL FaceForm", "PDR HeightR PDL HeightL FaceForm"},
      {"QO7", 280, "PDR PDL HeightR HeightL FaceForm FrameFit", "PDR HeightR PDL HeightL FaceForm FrameFit"},
      {"QO6", 280, "PDR PDL HeightR HeightL FrameFit", "PDR HeightR PDL HeightL FrameFit"},
      {"QO8", 250, "PDR PDL HeightR HeightL", "PDR HeightR PDL HeightL"},
      {"QO2", 330, "PDR PDL HeightR HeightL HSAKR HSAKL Panto FaceForm Initial",
       "PDR HeightR HSAKR PDL HeightL HSAKL Panto FaceForm Initial"},
      // QO4 takes QO2's arrangement.
      {"QO4", 330, "PDR PDL HeightR HeightL HSAKR HSAKL Panto FaceForm Initial",
       "PDR HeightR HSAKR PDL HeightL HSAKL Panto FaceForm Initial"},
      {"QO3", 330, "PDR PDL HeightR HeightL HSAKR HSAKL Panto ObjectDist",
       "PDR HeightR HSAKR PDL HeightL HSAKL Panto ObjectDist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Page p(c.type);
    // A page that is not valid ends the whole test here, so the cases after it do not run.
    ASSERT_TRUE(p.w->lValid);
    EXPECT_EQ(p.w->page.size, (ui::Size{520, c.height}));
    EXPECT_EQ(shownOf(*p.w), c.shown);
    EXPECT_EQ(chainOf(*p.w), c.chain);
    // These two types show only the progression length list. Their PD fields remain in the chain,
    // so the check below makes sure that PDR is at least disabled.
    const bool listOnly = occursIn(c.type, "DU0 ZIZ");
    for (const std::string& n : kControls)
      if (shown(*p.w, n)) {
        EXPECT_TRUE(p.w->control(n)->isEnabled()) << n << " is shown";
      }
    if (listOnly) {
      EXPECT_FALSE(p.w->control("PDR")->isEnabled());
    }
    // The Initial field is read for every type, including those that hide it. QO4 shares QO2's
    // rows but not its limit: 5 characters against 3.
    const int initials = qobject_cast<ui::XG_DesignSLE*>(p.w->control("Initial"))->maxLength();
    EXPECT_EQ(initials, occursIn(c.type, "QO4 QO5") ? 5 : 3);
  }
}

// Positions are mostly compared between two controls of the same page, which shows that a row
// moved into another's place without fixing its coordinates.
TEST(QodPage, RowsMoveIntoTheirPlacesAndTakeTheirCaptions) {
  const auto y = [](const Individual& w, const char* name) { return ui::currentPos(w.control(name)).y; };
  // Entry fields are measured through their own currentPos and labels through ui::currentPos. The
  // comparisons below stay within one kind, field with field and label with label.
  const auto frameY = [](const Individual& w, const char* name) {
    return qobject_cast<ui::XG_DesignSLE*>(w.control(name))->currentPos().y;
  };
  {
    Page p("QOD");
    // The PD row takes the height row's place.
    EXPECT_EQ(frameY(*p.w, "PDR"), frameY(*p.w, "HeightR"));
    EXPECT_EQ(y(*p.w, "cPD"), y(*p.w, "cHoehe"));
    EXPECT_EQ(captionOf(*p.w, "cmm2"), "cm");
  }
  {
    Page p("ZOD");
    // The layout has the face form a unit lower than its row.
    EXPECT_NEAR(frameY(*p.w, "FaceForm"), frameY(*p.w, "ObjectDist"), 1);
    EXPECT_EQ(frameY(*p.w, "PDR"), frameY(*p.w, "HeightR"));
  }
  {
    // QO7 has no progression length list; the label of that row is reused as the caption of the
    // FrameFit field.
    Page p("QO7");
    EXPECT_EQ(captionOf(*p.w, "CPROGRESSIONSLAENGE"), "Frame Fit");
    EXPECT_EQ(y(*p.w, "CPROGRESSIONSLAENGE") - y(*p.w, "cmm4"), 100);
  }
  {
    Page p("ZA6");
    auto* base = list(*p.w, "CBBaseCurve");
    EXPECT_EQ(ui::currentSize(base), (ui::Size{60, 140}));
    EXPECT_EQ(ui::currentPos(base).x, 204);
    EXPECT_EQ(ui::currentPos(p.w->control("cBasiskurve")).x, 32);
    EXPECT_EQ(y(*p.w, "cBasiskurve"), y(*p.w, "cFassungSch") - 36) << "in the face form's former row";
    EXPECT_TRUE(shown(*p.w, "cBasiskurve"));
  }
}

// The page is opened once to set up the environment, then again after the settings file is
// replaced. QOD, which the new file names under TYPE, shows "cm"; QO3 shows language text 7196.
TEST(QodPage, TheMainFileCanGiveTheObjectDistanceItsOwnUnit) {
  for (const char* type : {"QO3", "QOD"}) {
    Page p(type);
    p.env.fixture.dir.write("MEROVANT.INI", "[CONFIGURATION]\r\nTYPE=\r\n[MEROVANT]\r\nTYPE=QOD\r\n");
    // The shared settings object is replaced as well as the file, and this must happen before the
    // page is reopened.
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    p.open(type);
    EXPECT_EQ(captionOf(*p.w, "cmm2"), platform::equalsExact(type, "QOD") ? "cm" : ui::langText(7196))
        << type;
  }
}

// Both radio groups are shown for every product type; what changes is which of them is enabled.
// "O" disables the near type buttons and "S" the base curve buttons, while "P" and no type leave
// both usable.
TEST(QodPage, Qo5RowsFollowTheProductType) {
  struct Case {
    const char* type5;
    const char* shown;
    const char* chain;
    // Null means that the label keeps language text 10252 instead of a fixed caption.
    const char* fictive;
    bool nearOn, baseOn;
  };
  // The chain shared by "P", "S" and the empty type; only "O" adds MID at its end.
  const char* kItem2 = "PDR HeightR HSAKR PDL HeightL HSAKL Panto ObjectDist FaceForm FrameFit Initial";
  const Case cases[] = {
      {"P",
       "PDR PDL HeightR HeightL HSAKR HSAKL Panto ObjectDist FaceForm FrameFit Initial CHBFictR CHBFictL "
       "GrpNear "
       "GrpBase",
       kItem2, nullptr, true, true},
      {"S", "PDR PDL HeightR HeightL HSAKR HSAKL Panto ObjectDist FaceForm FrameFit Initial GrpNear GrpBase",
       kItem2, nullptr, true, false},
      {"O",
       "PDR PDL HeightR HeightL HSAKR HSAKL Panto ObjectDist FaceForm FrameFit Initial MID GrpNear GrpBase",
       "PDR HeightR HSAKR PDL HeightL HSAKL Panto ObjectDist FaceForm FrameFit Initial MID", "M.I.D.", false,
       true},
      // No product: the M.I.D. field, usable but outside the chain.
      {"",
       "PDR PDL HeightR HeightL HSAKR HSAKL Panto ObjectDist FaceForm FrameFit Initial MID GrpNear GrpBase",
       kItem2, nullptr, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("cType5 '") + c.type5 + "'");
    Page p("QO5", c.type5);
    EXPECT_EQ(p.w->page.size, (ui::Size{520, 580}));
    EXPECT_EQ(shownOf(*p.w), c.shown);
    EXPECT_EQ(chainOf(*p.w), c.chain);
    EXPECT_EQ(captionOf(*p.w, "CPROGRESSIONSLAENGE"), "Frame Fit");
    EXPECT_EQ(captionOf(*p.w, "cScheinglas"), c.fictive ? c.fictive : ui::langText(10252));
    // Type "S" has neither dummy lens boxes nor the MID field, so the caption they share is hidden
    // too.
    EXPECT_EQ(shown(*p.w, "cScheinglas"), !platform::equalsExact(c.type5, "S"));
    EXPECT_EQ(p.w->control("RBNear")->isEnabled(), c.nearOn);
    EXPECT_EQ(p.w->control("RBFlat")->isEnabled(), c.baseOn);
    EXPECT_EQ(shown(*p.w, "cmm4"), platform::equalsExact(c.type5, "O"));
    // Only the "O" case sets a fixed caption, so the unit is checked for that case alone.
    if (p.w->aEntry && c.fictive) {
      EXPECT_EQ(captionOf(*p.w, "cmm4"), "cm");
    }
    // MID is shown for "O" and for the empty type. It must accept input in both, even though the
    // empty type leaves it out of the chain.
    if (shown(*p.w, "MID")) {
      EXPECT_TRUE(p.w->control("MID")->isEnabled());
    }
  }
}

TEST(QodPage, Qo5DummyLensBoxesExcludeEachOther) {
  Page p("QO5", "P");
  auto* right = box(*p.w, "CHBFictR");
  auto* left = box(*p.w, "CHBFictL");
  // The click goes to the box's oStat part, and pending events are processed before the state is
  // read.
  const auto click = [](ui::XG_DesignCheckBox* b) {
    ui::send(b->oStat, ui::ev::LeftClick);
    test::processEvents();
  };
  // Right on, left on, left off: the second click must also clear the right box, and the third
  // must not bring it back.
  click(right);
  EXPECT_TRUE(right->getData());
  click(left);
  EXPECT_TRUE(left->getData());
  EXPECT_FALSE(right->getData());
  click(left);
  EXPECT_FALSE(left->getData());
  EXPECT_FALSE(right->getData()) << "clearing one leaves the other";
}

// The shown text can come from the stored record or from the order window. QO5 stores a face form
// of 5 but shows "7.0", the order form's tilt, and its PDR "32" comes from the lens field.
TEST(QodPage, LoadFormatsByTypeAndTakesTheOrderWindowsValues) {
  using Fill = void (*)(Individual_Side&, Individual_Side&);
  struct Case {
    const char* type;
    bool right;
    Fill fill;
    std::vector<std::pair<const char*, const char*>> expected;
  };
  // The same stored 40 reads "40" for QOD and "40.0" for QO1. Only QO1 takes the order window's
  // height of 22.5; QOD leaves HeightR empty.
  const Fill distance = [](Individual_Side& r, Individual_Side&) { r.nObjectDist = 40; };
  const Case cases[] = {
      {"QOD", true, distance, {{"ObjectDist", "40"}, {"HeightR", ""}}},
      {"QO1", true, distance, {{"ObjectDist", "40.0"}, {"HeightR", "22.5"}}},
      {"QO5",
       true,
       [](Individual_Side& r, Individual_Side&) {
         r.lFrameFit = true;
         r.nFrameFit = 1.5;
         // The trailing blank is dropped on loading, so the field reads "AB".
         r.cInitial = "AB ";
         r.nCVD = 12;
         r.nFaceForm = 5;
       },
       {{"FrameFit", "1.5"}, {"Initial", "AB"}, {"HSAKR", "12.0"}, {"FaceForm", "7.0"}, {"PDR", "32"}}},
      {"QO5",
       true,
       [](Individual_Side& r, Individual_Side&) {
         // A frame fit of zero shows as an empty field even though its flag is set.
         r.lFrameFit = true;
         r.nFrameFit = 0;
       },
       {{"FrameFit", ""}}},
      // Only the left eye ordered: the left side speaks for both.
      {"QO2",
       false,
       [](Individual_Side& r, Individual_Side& l) {
         // Both sides get different values so that the source is visible: Panto shows the left
         // side's 6.0, not 4.0, and HSAKR stays empty despite the stored 12.
         r.nCVD = 12;
         l.nCVD = 13;
         r.nPanto = 4;
         l.nPanto = 6;
       },
       {{"HSAKR", ""}, {"HSAKL", "13.0"}, {"Panto", "6.0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    IndividualEnv env;
    FakeOrderWindow host;
    host.productR = individualProduct(c.type);
    host.right->setData(c.right);
    host.lensField("PDR")->setData("32");
    host.lensField("HeightR")->setData("22.5");
    host.form->oSideR->nFTilt = 7;
    // The record has to be in the order before the window is made, since the fields are read
    // straight after construction.
    store(host, c.type, c.fill);
    Individual w(&host, c.type, "L1", host.productR, false);
    for (const auto& [name, text] : c.expected) EXPECT_EQ(w.fieldText(name), text) << name;
  }
}

// Near type C selects intermediate and A near, while both X and a blank fall to balanced. Base
// curve F selects flat, C steep and a blank standard. An empty text selects nothing in either
// group.
TEST(QodPage, Qo5LoadsNearTypeBaseCurveDummyLensesAndMid) {
  struct Case {
    const char* type5;
    const char* near;
    const char* base;
    const char* fictiv;
    const char* nearShown;
    const char* baseShown;
    bool rightTicked;
    const char* mid;
  };
  const Case cases[] = {
      {"P", "C", "F", "1", "RBIntermediate", "RBFlat", true, ""},
      {"P", "X", "C", " ", "RBBalanced", "RBSteep", false, ""},
      // A single blank is a given value; the empty text is none.
      {"P", " ", " ", "1", "RBBalanced", "RBStandard", true, ""},
      {"P", "", "", "", "", "", false, ""},
      {"O", "A", "F", "1", "", "RBFlat", false, "66.0"},
      {"S", "A", "F", "1", "RBNear", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type5) + " near '" + c.near + "' base '" + c.base + "'");
    IndividualEnv env;
    FakeOrderWindow host;
    host.productR = individualProduct("QO5");
    host.productR->cType5 = c.type5;
    auto record = Individual_Header::create();
    record->Clear();
    record->cType = "QO5";
    record->oSideR->cNearType = c.near;
    record->oSideR->cBasecurve = c.base;
    record->oSideR->cFictiv = c.fictiv;
    // Every case stores 66, but only type "O" loads it, as "66.0". In the same way a stored near
    // type or base curve selects nothing where the product type disables that group.
    record->oSideR->nMID = 66;
    host.order->oIndividual = record;
    Individual w(&host, "QO5", "L1", host.productR, false);
    EXPECT_EQ(selectedOf(w, {"RBNear", "RBBalanced", "RBIntermediate"}), c.nearShown);
    EXPECT_EQ(selectedOf(w, {"RBStandard", "RBFlat", "RBSteep"}), c.baseShown);
    EXPECT_EQ(box(w, "CHBFictR")->getData(), c.rightTicked);
    EXPECT_EQ(w.fieldText("MID"), c.mid);
  }
}

// The curves in aBase have no counterpart for the empty entry, so the list position shifts by one
// when it is present: 6.5 is second of three curves and becomes entry 3. A stored 7 matches no
// curve and leaves the selection alone.
TEST(QodPage, BaseCurveListSelectsTheStoredCurve) {
  struct Case {
    bool emptyFirst;
    double stored;
    int selected;  // 1-based; 0: unchanged
  };
  const Case cases[] = {{true, 6.5, 3}, {false, 6.5, 2}, {false, 8.5, 3}, {true, 7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + (c.emptyFirst ? " after the empty entry" : ""));
    IndividualEnv env;
    FakeOrderWindow host;
    host.productR = individualProduct("ZA6");
    store(host, "ZA6", [](Individual_Side&, Individual_Side&) {});
    host.order->oIndividual->oSideR->nBaseCur = c.stored;
    Individual w(&host, "ZA6", "L1", host.productR, false);
    // The list as the base-curve choice fills it: default 0 puts the
    // empty entry first and selects it, another default selects itself.
    w.aBase = {4.5, 6.5, 8.5};
    std::vector<platform::Value> keys;
    std::vector<std::string> texts;
    // Keys and texts grow together; an entry added to one alone would pair the later keys with the
    // wrong texts.
    if (c.emptyFirst) keys.emplace_back(std::string()), texts.emplace_back();
    for (const char* t : {"   4.50", "   6.50", "   8.50"})
      keys.emplace_back(std::string(t)), texts.emplace_back(t);
    auto* base = list(w, "CBBaseCurve");
    base->Fill(keys, texts,
               c.emptyFirst ? platform::Value(std::string()) : platform::Value(std::string("   6.50")));
    // Taken after the list is filled and before the second load, so the case with no matching
    // curve can prove that loading did not move the selection.
    const int before = base->currentIndex() + 1;
    // Construction came before aBase and the list were filled, so the stored curve has to be
    // loaded again to be looked up in them.
    w.loadData();
    EXPECT_EQ(base->currentIndex() + 1, c.selected ? c.selected : before);

    // Saving the 6.50 entry stores 6.5 on both sides.
    base->setKey(platform::Value(std::string("   6.50")));
    // Clearing the record first makes sure that the 6.5 found afterwards was written by the save
    // and is not left from loading.
    w.oIndividual->Clear();
    saveQOD(w, w.frame());
    EXPECT_EQ(w.oIndividual->oSideR->nBaseCur, 6.5);
    EXPECT_EQ(w.oIndividual->oSideL->nBaseCur, 6.5);
  }
}

// Every case types the same fields and ticks the right dummy lens box, so differences in the
// record come from the type and the near button. Outside QO5 the tick is not stored and the
// members keep the blank left by Clear.
TEST(QodPage, SaveWritesHeightsQo5MembersAndInitialsAsTyped) {
  struct Case {
    const char* type;
    const char* nearBox;  // selected before the save; null: none
    double heightR, heightL;
    const char* nearType;
    const char* fictivR;
    const char* fictivL;
  };
  // For near type, blank and empty differ: a blank is the cleared member that QO2 and QOD leave
  // untouched, while QO5 with no button selected writes an empty text. QOD expects 0 for the right
  // height and 21 for the left.
  const Case cases[] = {
      // Other types keep the cleared members.
      {"QO2", nullptr, 22, 21, " ", " ", " "},      {"QOD", nullptr, 0, 21, " ", " ", " "},
      {"QO5", "RBBalanced", 22, 21, "B", "1", " "}, {"QO5", "RBNear", 22, 21, "A", "1", " "},
      {"QO5", nullptr, 22, 21, "", "1", " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + (c.nearBox ? c.nearBox : "none"));
    IndividualEnv env;
    FakeOrderWindow host;
    host.productR = individualProduct(c.type);
    host.productR->cType5 = "P";
    // No near type stored: nothing is selected until the case chooses.
    store(host, c.type, [](Individual_Side& r, Individual_Side&) { r.cNearType.clear(); });
    Individual w(&host, c.type, "L1", host.productR, false);
    w.setFieldText("HeightR", "22");
    w.setFieldText("HeightL", "21");
    w.setFieldText("Initial", "AB ");
    w.setFieldText("FaceForm", "5");
    if (c.nearBox) radio(w, c.nearBox)->setData(true);
    box(w, "CHBFictR")->setData(true);
    w.oIndividual->Clear();
    saveQOD(w, w.frame());
    const Individual_Side& r = *w.oIndividual->oSideR;
    const Individual_Side& l = *w.oIndividual->oSideL;
    EXPECT_EQ(w.oIndividual->cType, c.type);
    EXPECT_EQ(r.nHeight, c.heightR);
    EXPECT_EQ(l.nHeight, c.heightL);
    // Saving keeps the trailing blank that loading drops.
    EXPECT_EQ(r.cInitial, "AB ");
    // A filled field sets its flag and the untouched Panto leaves its flag off.
    EXPECT_TRUE(r.lFaceForm);
    EXPECT_FALSE(r.lPanto);
    EXPECT_EQ(r.cNearType, c.nearType);
    // There is one near type choice for the page, and it is written to both sides; the dummy lens
    // mark is kept per side.
    EXPECT_EQ(l.cNearType, c.nearType);
    EXPECT_EQ(r.cFictiv, c.fictivR);
    EXPECT_EQ(l.cFictiv, c.fictivL);
  }
}

// The whole road: a QO5 order opened, filled and confirmed; the strings the
// order holds are the parameter layout's.
TEST(QodPage, ConfirmedOrderHoldsTheLayoutsStrings) {
  // Created before the window is entered, so that a message raised at any point on the way is
  // recorded and fails the check for an empty list.
  test::MessageRecorder messages;
  IndividualEnv env("", "[QO5]\r\nNEARTYPEKEY=A;B;C\r\n");
  FakeOrderWindow host;
  host.productR = individualProduct("QO5");
  host.productR->cType5 = "P";
  lensPdAndHeights(host);
  // The steps are registered before EnterIndividual is called, because they run once the page
  // appears.
  test::whenShown("_INDIVIDUALQOD", [](QWidget* page) {
    const auto type = [page](const char* name, const char* text) { typeInto(page, name, text); };
    type("HSAKR", "12");
    type("HSAKL", "12");
    type("Panto", "8");
    type("ObjectDist", "40");
    type("FaceForm", "5");
    type("FrameFit", "2.5");
    type("Initial", "AB");
    for (const char* choice : {"RBFlat", "RBNear"})
      test::click(ui::findControl<ui::XG_DesignRadioButton>(page, choice)->oStat);
    ui::send(ui::findControl<ui::XG_DesignCheckBox>(page, "CHBFictR")->oStat, ui::ev::LeftClick);
    test::processEvents();
    // Saves a picture of the filled page only when this environment variable names a target file;
    // otherwise the step is skipped.
    if (const char* out = std::getenv("ORV_INDIVIDUAL_QO5_PNG")) {
      EXPECT_TRUE(page->grab().save(out));
    }
    // Confirms through the first button of the control bar. It comes last, after every field and
    // choice has been set.
    test::click(ui::findControl(page, ui::VQ_Controlbar::buttonName("INDWIN", 1)));
  });
  EnterIndividual(host, host.productR);
  EXPECT_EQ(messages->texts(), std::vector<std::string>{});
  ASSERT_TRUE(host.lIndCheck);
  const auto& record = host.order->oIndividual;
  EXPECT_EQ(record->cType, "QO5");
  // Reads in order: 12 for HSAKR, 8 for Panto, 40 for ObjectDist, 5 for FaceForm, 2.5 for
  // FrameFit, the initials padded to five characters, F for flat, A for near and 1 for the ticked
  // right box. The left string differs only in that mark, which is a blank.
  EXPECT_EQ(record->oSideR->cString, " 12.0;  8.0; 40.0;  5.0;2.5;AB   ;F;A;1;; 0.0;  0.0");
  EXPECT_EQ(record->oSideL->cString, " 12.0;  8.0; 40.0;  5.0;2.5;AB   ;F;A; ;; 0.0;  0.0");
}

// A stored order opened from the list has no product: QO5 shows its
// "other" row.
TEST(QodPage, WithoutAProductQo5ShowsTheOtherRow) {
  IndividualEnv env;
  FakeOrderWindow host;
  // A null product must give the same rows as a product with an empty type 5: MID instead of the
  // dummy lens boxes, with both radio groups enabled.
  Individual w(&host, "QO5", "L1", nullptr, false);
  ASSERT_TRUE(w.lValid);
  EXPECT_TRUE(shown(w, "MID"));
  EXPECT_FALSE(shown(w, "CHBFictR"));
  EXPECT_TRUE(w.control("RBFlat")->isEnabled());
  EXPECT_TRUE(w.control("RBNear")->isEnabled());
}

}  // namespace
}  // namespace orv::windows::individual
