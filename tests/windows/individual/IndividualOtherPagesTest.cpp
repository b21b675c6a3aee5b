// The pages of YUZ, XAJ, XIQ, ZIT, JOW, ZUV and the sport types: the
// base-curve choice, the sport page's rows, the coded lists, and the load
// and save of each page over a fake order window.
#include <gtest/gtest.h>

#include <QLabel>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "IndividualFixture.h"
#include "config/Settings.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Side.h"
#include "platform/runtime/Value.h"
#include "support/RecordingMessageSink.h"
#include "ui/Events.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "ui/VQ_Controlbar.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignComboBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "uisupport/UiHarness.h"
#include "windows/individual/Individual.h"
#include "windows/individual/IndividualActions.h"
#include "windows/individual/IndividualOtherPages.h"
#include "windows/individual/IndividualWindowFunctions.h"
#include "windows/individual/layouts/_INDIVIDUALZIT.h"

namespace orv::windows::individual {
namespace {

using ::orv::individual::Individual_Side;

// The cast gives null when the control is missing or of another class, so a caller that isn't sure
// of the name has to test the result.
ui::XG_DesignComboBox* combo(const Individual& w, const char* name) {
  return qobject_cast<ui::XG_DesignComboBox*>(w.control(name));
}
ui::XG_DesignSLE* field(const Individual& w, const char* name) {
  return qobject_cast<ui::XG_DesignSLE*>(w.control(name));
}
ui::XG_DesignCheckBox* box(const Individual& w, const char* name) {
  return qobject_cast<ui::XG_DesignCheckBox*>(w.control(name));
}
// Keeps blank entries and the display order, because the tests below tell a leading blank entry
// from none.
std::vector<std::string> texts(const ui::XG_DesignComboBox& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.count(); ++i) out.push_back(ui::fromQString(c.itemText(i)));
  return out;
}
// The list must exist. A key that isn't text comes back as an empty string, so a missing selection
// shows up as a mismatch with the expected key and not as a crash.
std::string key(const Individual& w, const char* name) {
  const platform::Value k = combo(w, name)->getKey();
  return k.isText() ? k.text() : std::string();
}
// The focus order of the page by object name, empty if the window has no chain. The names come out
// in upper case, while lookups in these tests also use spellings such as "FaceForm".
std::vector<std::string> chain(const Individual& w) {
  std::vector<std::string> names;
  if (w.aEntry)
    for (auto* f : *w.aEntry) names.push_back(f->objectName().toStdString());
  return names;
}
// The click goes to the box's oStat part, and pending events are run before returning so the new
// state can be read at once. A failed assertion leaves only this helper, not the calling test.
void clickBox(ui::XG_DesignCheckBox* b) {
  ASSERT_NE(b, nullptr);
  ui::send(b->oStat, ui::ev::LeftClick);
  test::processEvents();
}

// "#n" stands for language text n of the table in use.
std::vector<std::string> language(std::vector<std::string> entries) {
  // "#91" becomes text 91. Tables keep the marker and are resolved inside the loop, once the row's
  // environment exists; after the "#" there must be a number, or stoi throws.
  for (std::string& e : entries)
    if (!e.empty() && e[0] == '#') e = ui::langText(std::stoi(e.substr(1)));
  return entries;
}

// Builds a ZORA product that brings its own curves. An empty vector gives an empty array, not a
// null one, and a default of 0 counts as no default in the rows below.
std::shared_ptr<catalogue::LensProduct> productWithCurves(std::vector<double> curves, double dflt) {
  auto p = individualProduct("ZORA");
  p->lBaseCurve = true;
  p->aBase = std::make_shared<platform::Array>();
  for (double c : curves) p->aBase->emplace_back(c);
  p->nBaseDefault = dflt;
  return p;
}

// The window over the fake order window with MEROVANT.INI written whole.
struct Road {
  // The settings object is replaced after the file is written, so the window reads this text. The
  // two PDs differ (32.0 and 31.5) so that a test can tell which side a value came from.
  explicit Road(const std::string& individualIni,
                const std::string& merovant = "[CONFIGURATION]\r\nTYPE=\r\n")
      : env("", individualIni) {
    env.fixture.dir.write("MEROVANT.INI", merovant);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    host.lensField("PDR")->setData("32.0");
    host.lensField("PDL")->setData("31.5");
  }
  // Goes through the order on each call, so after a save it gives the record the order holds by
  // then, even if the save put in a new one.
  Individual_Side& storedR() { return *host.order->oIndividual->oSideR; }
  Individual_Side& storedL() { return *host.order->oIndividual->oSideL; }
  // Fills in only missing products, so a test can set its own beforehand; a second call keeps
  // those of the first. The window gets a pointer to this host, so the Road must outlive it.
  std::unique_ptr<Individual> open(const std::string& type, const std::string& lensType = "L1") {
    if (!host.productR) host.productR = individualProduct(type);
    if (!host.productL) host.productL = host.productR;
    return std::make_unique<Individual>(&host, type, lensType, host.productR, false);
  }
  // Members are destroyed in reverse order, so the environment declared first is still there while
  // the host is torn down.
  IndividualEnv env;
  FakeOrderWindow host;
};

// ---- the base-curve choice ----

TEST(IndividualBaseCurve, ListDefaultAndFreeEntryFollowTheirSources) {
  // The selected entry counts from 1, and 0 stands for none. baseCur is compared only in
  // free-entry rows, where the texts are empty.
  struct Case {
    const char* name;
    const char* ini;
    std::function<void(FakeOrderWindow&)> setUp;
    std::vector<std::string> texts;  // empty: free entry
    int selected;
    const char* baseCur;
  };
  // With its default this list selects entry 2, the 6. Without a default a blank entry is put in
  // front and selected, so the same three curves give four texts.
  const char* sport468 = "[SPORT]\r\nBASECURVELIST=4;6;8\r\nBASECURVEDEFAULT=6\r\n";
  const Case cases[] = {
      {"sport list with default", sport468, nullptr, {"   4.00", "   6.00", "   8.00"}, 2, ""},
      {"sport list without default",
       "[SPORT]\r\nBASECURVELIST=4;6;8\r\n",
       nullptr,
       {"", "   4.00", "   6.00", "   8.00"},
       1,
       ""},
      {"the type's own list and default win",
       "[ZORA]\r\nBASECURVELIST=8;10.25\r\nBASECURVEDEFAULT=10.25\r\n[SPORT]\r\nBASECURVELIST=4;6\r\n",
       nullptr,
       {"   8.00", " 10.25"},
       2,
       ""},
      {"a default the list lacks",
       "[ZORA]\r\nBASECURVELIST=4;6\r\nBASECURVEDEFAULT=5\r\n",
       nullptr,
       {"   4.00", "   6.00"},
       1,
       ""},
      {"no list anywhere", "[ZORA]\r\nBASECURVEDEFAULT=7.5\r\n", nullptr, {}, 0, " 7.50"},
      {"no list and no default", "", nullptr, {}, 0, ""},
      {"the product's list wins over the settings",
       sport468,
       [](FakeOrderWindow& h) {
         // Both sides share one product. Its default 7 is entry 2 of 5;7, and no curve of the
         // sport list may appear.
         h.productR = h.productL = productWithCurves({5, 7}, 7);
       },
       {"   5.00", "   7.00"},
       2,
       ""},
      {"only the left side ordered takes the left product",
       sport468,
       [](FakeOrderWindow& h) {
         // The two products offer different curves, so the texts show which one was read. The left
         // default of 0 brings the blank entry, hence three texts for two curves.
         h.productR = productWithCurves({5, 7}, 7);
         h.productL = productWithCurves({9, 11}, 0);
         h.right->setData(false);
       },
       {"", "   9.00", " 11.00"},
       1,
       ""},
      {"a product without its own list leaves the choice to the settings",
       sport468,
       [](FakeOrderWindow& h) {
         // Both pointers name the same object, so clearing the flag through productR below clears
         // it for the left side too.
         h.productR = h.productL = productWithCurves({5, 7}, 7);
         h.productR->lBaseCurve = false;
       },
       {"   4.00", "   6.00", "   8.00"},
       2,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Road road(c.ini);
    // Has to run before the window opens, since open() fills empty product slots and the list is
    // built during construction.
    if (c.setUp) c.setUp(road.host);
    auto w = road.open("ZORA");
    auto* list = combo(*w, "CBBaseCurve");
    auto* entry = field(*w, "BaseCur");
    ASSERT_TRUE(list && entry);
    const bool free = c.texts.empty();
    // The list and the entry field exclude each other: exactly one of them is visible, and the
    // field can be typed in only when there is no list.
    EXPECT_EQ(w->lBaseFree, free);
    EXPECT_EQ(list->isHidden(), free);
    EXPECT_EQ(entry->isHidden(), !free);
    EXPECT_EQ(entry->isEnabled(), free);
    if (free) {
      EXPECT_EQ(entry->getData(), c.baseCur);
      EXPECT_TRUE(w->aBase.empty());
    } else {
      EXPECT_EQ(texts(*list), c.texts);
      // The window keeps its own copy of the shown texts, which has to match the list entry for
      // entry, a leading blank included.
      EXPECT_EQ(w->aBaseArr, c.texts);
      // The combo box counts from 0 and the table from 1.
      EXPECT_EQ(list->currentIndex() + 1, c.selected);
    }
  }
}

// Covers setBaseCurve(true), which rebuilds the list alone, in contrast to the set-up during
// opening, which also switches between list and field.
TEST(IndividualBaseCurve, ListOnlyModeNeverTouchesTheEntryField) {
  Road road("[SPORT]\r\nBASECURVELIST=4;6\r\n");
  road.host.productR = road.host.productL = productWithCurves({}, 0);
  road.host.productR->lBaseCurve = false;
  auto w = road.open("ZORA");
  auto* entry = field(*w, "BaseCur");
  // The value and the disabled state are planted so that any write to the field or any enabling of
  // it would show.
  entry->setData("5.5");
  entry->disable();
  w->setBaseCurve(true);
  // Opening had offered 4 and 6 from the settings. In this mode they are not used, and a product
  // without curves leaves a single blank entry, still without turning to free entry.
  EXPECT_EQ(texts(*combo(*w, "CBBaseCurve")), std::vector<std::string>{""});
  EXPECT_FALSE(w->lBaseFree);
  EXPECT_EQ(entry->getData(), "5.5");
  EXPECT_FALSE(entry->isEnabled());
}

// A stored order opened from the list has no lens product.
TEST(IndividualBaseCurve, AStoredOrderOfTheListTakesTheSettings) {
  // Here the window gets no host and no product, only the order and an owner widget, so the curves
  // can come from nowhere but the settings.
  Road road("[SPORT]\r\nBASECURVELIST=4;6\r\nBASECURVEDEFAULT=6\r\n");
  auto order = road.host.order;
  order->oIndividual->oSideR->nBaseCur = 4;
  order->oSideR->lOrder = true;
  // Declared before the window so that it is destroyed after it.
  QWidget owner;
  Individual w(nullptr, "ZORA", "", nullptr, false, true, &owner, order);
  ASSERT_TRUE(w.lValid);
  EXPECT_EQ(texts(*combo(w, "CBBaseCurve")), (std::vector<std::string>{"   4.00", "   6.00"}));
  // The stored curve 4 wins over the default 6: index 0 and not 1.
  EXPECT_EQ(combo(w, "CBBaseCurve")->currentIndex(), 0);
  w.setBaseCurve(true);
  EXPECT_EQ(texts(*combo(w, "CBBaseCurve")), std::vector<std::string>{""});
}

// ---- the sport page ----

TEST(IndividualSportPage, TiltRowEditionLinesAndSize) {
  // chain is the expected focus order; the heights are those of the page and of its layout, and
  // lines tells whether the two edition labels exist.
  struct Case {
    const char* panto;
    const char* merovantType;
    const char* configurationType;
    std::vector<std::string> chain;
    int height, layoutHeight;
    bool lines;
  };
  const std::vector<std::string> plain = {"PDR", "PDL", "FACEFORM", "BASECUR"};
  const std::vector<std::string> tilt = {"PDR", "PDL", "PANTO", "FACEFORM", "BASECUR"};
  // Compared with the first row, XOK under MEROVANT adds 40 to the page height (280 to 320) and
  // brings the lines, while XOK under CONFIGURATION adds 54 to the layout height (616 to 670).
  // Neither XOKA nor the lower-case xok shows lines.
  const Case cases[] = {
      {"", "", "", plain, 280, 616, false},
      {"PANTO=NO\r\n", "XOK", "", plain, 320, 616, true},
      {"PANTO=YES\r\n", "XOKA", "XOK", tilt, 280, 670, false},
      {"PANTO=YES\r\n", "xok", "", tilt, 280, 616, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panto) + c.merovantType + "/" + c.configurationType);
    // Both sections have a key named TYPE, and the rows give them different values so that a
    // mix-up of the two would be noticed.
    Road road(std::string("[ZORA]\r\n") + c.panto, std::string("[CONFIGURATION]\r\nTYPE=") +
                                                       c.configurationType +
                                                       "\r\n[MEROVANT]\r\nTYPE=" + c.merovantType + "\r\n");
    auto w = road.open("ZORA");
    EXPECT_EQ(chain(*w), c.chain);
    EXPECT_EQ(w->page.size.h, c.height);
    EXPECT_EQ(w->page.layoutHeight, c.layoutHeight);
    // The tilt adds one name, PANTO, to the four of the plain chain.
    const bool withTilt = c.chain.size() == 5;
    EXPECT_EQ(w->control("Panto")->isHidden(), !withTilt);
    EXPECT_EQ(w->control("cFassungVor")->isHidden(), !withTilt);
    EXPECT_EQ(w->control("Panto")->isEnabled(), withTilt);
    // The rows from the top follow the chain.
    int above = 100000;
    // Positions grow upwards here, so walking down the page y may only fall or stay. Equal values
    // are allowed because PDR and PDL may share a row.
    for (const std::string& n : c.chain) {
      if (n == "BASECUR") continue;  // hidden while the list is offered
      const int y = field(*w, n.c_str())->currentPos().y;
      EXPECT_LE(y, above) << n;
      above = y;
    }
    // Looked up by object name among the page's children: the labels are created only for the
    // edition that shows them, so null is the expected result elsewhere.
    auto* upper = w->oIndDlg->oWin->findChild<QLabel*>("cEditionLine1");
    auto* lower = w->oIndDlg->oWin->findChild<QLabel*>("cEditionLine2");
    EXPECT_EQ(upper != nullptr, c.lines);
    EXPECT_EQ(lower != nullptr, c.lines);
    if (upper && lower) {
      EXPECT_EQ(ui::caption(upper), ui::langText(10296));
      EXPECT_EQ(ui::caption(lower), ui::langText(10297));
      EXPECT_GT(ui::currentPos(upper).y, ui::currentPos(lower).y);
      // Without this, two missing language texts would compare as equal empty strings and the
      // caption checks would prove nothing.
      EXPECT_FALSE(ui::caption(upper).empty());
    }
  }
}

TEST(IndividualSportPage, TiltRowMovesBetweenPdAndFaceForm) {
  // Opens a window of its own for each setting and returns plain numbers, so nothing refers to the
  // window once it is gone.
  const auto heights = [](const char* ini) {
    Road road(ini);
    auto w = road.open("ZORA");
    std::map<std::string, int> y;
    for (const char* n : {"PDR", "cFassungVor", "Panto", "cGrad2", "cFassungsch", "cGrad", "FaceForm",
                          "cBasiskurve", "CBBaseCurve", "BaseCur"}) {
      // An entry field reports the position of the whole control through its own method. Labels
      // and the combo box are not entry fields, so the cast gives null and the widget's position
      // is taken.
      auto* sle = field(*w, n);
      y[n] = sle ? sle->currentPos().y : ui::currentPos(w->control(n)).y;
    }
    return y;
  };
  auto plain = heights("[ZORA]\r\nPANTO=NO\r\n");
  auto tilt = heights("[ZORA]\r\nPANTO=YES\r\n");
  // A positive number is a move up. The tilt row's parts rise by 68 and the face form drops by 34,
  // which widens the gap between them by 102; the base curve follows with a drop of 32.
  const std::pair<const char*, int> moves[] = {
      {"PDR", 0},     {"cFassungVor", 68}, {"Panto", 68},        {"cGrad2", 68},       {"cFassungsch", -34},
      {"cGrad", -34}, {"FaceForm", -34},   {"cBasiskurve", -32}, {"CBBaseCurve", -32}, {"BaseCur", -32}};
  for (const auto& [name, dy] : moves) EXPECT_EQ(tilt[name] - plain[name], dy) << name;
  EXPECT_GT(tilt["PDR"], tilt["Panto"]);
  EXPECT_GT(tilt["Panto"], tilt["FaceForm"]);
  EXPECT_GT(tilt["FaceForm"], tilt["BaseCur"]);
}

// Loading and saving are checked together because the list and the field can disagree: saving
// takes the list's entry, not the text in the hidden field.
TEST(IndividualSportPage, StoredBaseCurveChoosesItsEntryOrGoesToTheField) {
  struct Case {
    const char* ini;
    double stored;
    int entry;          // 1-based entry chosen after loading
    const char* field;  // BaseCur after loading
    double saved;       // nBaseCur after saving without a change
  };
  const char* withDefault = "[SPORT]\r\nBASECURVELIST=8.0;8.5;9.0\r\nBASECURVEDEFAULT=8.5\r\n";
  const char* noDefault = "[SPORT]\r\nBASECURVELIST=8.0;8.5;9.0\r\n";
  // Without a default the list is blank, 8.0, 8.5, 9.0, so a stored 9.0 is entry 4 instead of 3. A
  // stored 7.25 is in neither list: with a default the 8.5 is saved, without one the blank entry
  // saves 0.
  const Case cases[] = {
      {withDefault, 9.0, 3, "", 9.0},
      {noDefault, 9.0, 4, "", 9.0},
      {noDefault, 8.0, 2, "", 8.0},
      {withDefault, 0, 2, "", 8.5},
      // Not offered: the list keeps its entry, which is what is saved.
      {withDefault, 7.25, 2, " 7.25", 8.5},
      {noDefault, 7.25, 1, " 7.25", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ini) + std::to_string(c.stored));
    Road road(c.ini);
    // Both sides are given the same curve, so the row doesn't depend on which side is loaded.
    road.storedR().nBaseCur = road.storedL().nBaseCur = c.stored;
    road.storedR().lFaceForm = true;
    road.storedR().nFaceForm = 5;
    auto w = road.open("ZORA");
    EXPECT_EQ(combo(*w, "CBBaseCurve")->currentIndex() + 1, c.entry);
    EXPECT_EQ(w->fieldText("BaseCur"), c.field);
    ASSERT_TRUE(w->saveData());
    EXPECT_EQ(road.host.order->oIndividual->oSideR->nBaseCur, c.saved);
    EXPECT_EQ(road.host.order->oIndividual->oSideL->nBaseCur, c.saved);
    // Saving also copies the curve to the order's own side record, next to the individual data.
    EXPECT_EQ(road.host.order->oSideR->nBasCurv, c.saved);
  }
}

// With no list configured, the field opens with the default 6 although 7.25 is stored. What is
// typed afterwards is what gets saved.
TEST(IndividualSportPage, FreeEntryIgnoresTheStoredCurveAndSavesTheField) {
  Road road("[ZORA]\r\nBASECURVEDEFAULT=6\r\n");
  road.storedR().nBaseCur = 7.25;
  road.storedR().lFaceForm = true;
  auto w = road.open("ZORA");
  ASSERT_TRUE(w->lBaseFree);
  EXPECT_EQ(w->fieldText("BaseCur"), " 6.00");
  w->setFieldText("BaseCur", "6.5");
  ASSERT_TRUE(w->saveData());
  EXPECT_EQ(road.host.order->oIndividual->oSideR->nBaseCur, 6.5);
  EXPECT_EQ(road.host.order->oIndividual->cType, "ZORA");
}

// The face form and the tilt follow different rules: a face form of 0 is shown if its flag is set,
// and a tilt above 0 is shown even without its flag.
TEST(IndividualSportPage, FaceFormAndTiltLoadByTheRightSide) {
  struct Case {
    const char* name;
    std::function<void(Road&)> setUp;
    const char* faceForm;
    const char* panto;
  };
  const Case cases[] = {
      {"a stored 0 with its flag shows", [](Road& r) { r.storedR().lFaceForm = true; }, "0.0", ""},
      {"the right side decides, the current side gives",
       [](Road& r) {
         // Only the left side has a face form and its flag. As the flag is asked of the right
         // side, the field stays empty even with the right eye switched off.
         r.storedL().nFaceForm = 4;
         r.storedL().lFaceForm = true;
         r.host.right->setData(false);
       },
       "", ""},
      {"tilt without its flag", [](Road& r) { r.storedR().nPanto = 8; }, "", "8.0"},
      {"the frame's tilt replaces the face form",
       [](Road& r) {
         r.storedR().nFaceForm = 3;
         // A frame tilt of 5 takes the place of the stored face form 3, and no flag is needed for
         // it.
         r.host.form->oSideR->nFTilt = 5;
       },
       "5.0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Road road("[ZORA]\r\nPANTO=YES\r\n");
    // The stored values are read while the window is constructed, so they have to be in place
    // before it opens.
    c.setUp(road);
    auto w = road.open("ZORA");
    EXPECT_EQ(w->fieldText("FaceForm"), c.faceForm);
    EXPECT_EQ(w->fieldText("Panto"), c.panto);
  }
}

// Hiding the row must not lose data. The field is still filled from the stored 8, and saving reads
// it back from there.
TEST(IndividualSportPage, AHiddenTiltStillLoadsAndSavesBack) {
  Road road("[SPORT]\r\nBASECURVELIST=4;6\r\n");
  road.storedR().nPanto = 8;
  road.storedR().lPanto = true;
  auto w = road.open("ZORA");
  ASSERT_TRUE(w->control("Panto")->isHidden());
  EXPECT_EQ(w->fieldText("Panto"), "8.0");
  // Calls the page's save step directly, so the result is looked up in the window's own record and
  // not in the order.
  saveSport(*w, w->frame());
  // The tilt was stored on the right side only; the page has one field for both eyes, so the save
  // gives it to the left side as well.
  EXPECT_EQ(w->oIndividual->oSideL->nPanto, 8);
  EXPECT_TRUE(w->oIndividual->oSideL->lPanto);
}

// ---- coded lists ----

TEST(IndividualCodedList, TextsFromThePlainOrTheLanguageListAndKeysAsGiven) {
  struct Case {
    const char* ini;
    std::vector<std::string> keys, texts;
  };
  // The key list and the text list may differ in length. Missing texts are filled with empty ones
  // up to the number of keys, but surplus texts are kept. In the second row the language codes
  // 91;x replace the plain texts, and x counts as code 0.
  const Case cases[] = {
      {"DESIGNKEY=A;B\r\nDESIGN=Alpha;Beta\r\n", {"A", "B"}, {"Alpha", "Beta"}},
      {"DESIGNKEY=A;B\r\nDESIGN=Alpha;Beta\r\nDESIGNLANG=91;x\r\n", {"A", "B"}, {"#91", "#0"}},
      // A code without a text still offers an (empty) entry.
      {"DESIGNKEY=A;B;C\r\nDESIGN=Alpha\r\n", {"A", "B", "C"}, {"Alpha", "", ""}},
      {"DESIGNKEY=A\r\nDESIGN=Alpha;Beta\r\n", {"A"}, {"Alpha", "Beta"}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    IndividualEnv env("", std::string("[JOW]\r\n") + c.ini);
    const CodedList list = codedList(config::individualSettings(), "JOW", "DESIGN");
    std::vector<std::string> keys;
    // Keys are held as values and must be text; they are compared apart from the texts because the
    // two lists can differ in length.
    for (const auto& k : list.keys) keys.push_back(k.text());
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(list.texts, language(c.texts));
  }
}

// Each row writes just the section of its own type, so a page reading another section would show
// an empty list.
TEST(IndividualCodedList, EachPageFillsItsListsFromItsSection) {
  struct Case {
    const char* type;
    const char* ini;
    const char* list;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"JOW", "[JOW]\r\nDESIGNKEY=A;B\r\nDESIGN=x;y\r\nDESIGNLANG=91;92\r\n", "Design", {"#91", "#92"}},
      {"JOW", "[JOW]\r\nPROGRESSIONLENGTH=14;16\r\n", "ProgLength", {"14", "16"}},
      {"XAJ", "[XAJ]\r\nBASECURVEKEY=1;2\r\nBASECURVE=flat;steep\r\n", "BaseCurve", {"flat", "steep"}},
      {"XAJ", "[XAJ]\r\nREADINGDISTANCE=35;40\r\n", "ReadDist", {"35", "40"}},
      {"XIQ", "[XIQ]\r\nADDMEASKEY=N;F\r\nADDMEAS=near;far\r\n", "AddMeas", {"near", "far"}},
      {"XIQ", "[XIQ]\r\nPROGRESSIONLENGTH=12\r\n", "ProgLength", {"12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.list);
    Road road(c.ini);
    auto w = road.open(c.type);
    EXPECT_EQ(texts(*combo(*w, c.list)), language(c.texts));
  }
}

// ---- page set-up ----

TEST(IndividualOtherPages, FocusOrdersAndHiddenControls) {
  struct Case {
    const char* type;
    std::vector<std::string> chain;
  };
  // The YUZ and ZUV chains contain no PD fields, and the XAJ chain contains nothing else. The
  // names appear in the order in which the focus moves.
  const Case cases[] = {
      {"YUZ", {"VMAP", "HSAKR", "HSAKL", "PANTO", "OBJECTDIST", "FRAMECURVE", "FWD", "NWD"}},
      {"XAJ", {"PDR", "PDL"}},
      {"XIQ", {"PDR", "PDL", "INSETR", "INSETL"}},
      {"ZIT", {"PDR", "HEIGHTR", "HSAKR", "PDL", "HEIGHTL", "HSAKL", "PANTO", "FACEFORM", "OBJECTDIST"}},
      {"JOW", {"PDR", "PDL", "INITIAL"}},
      {"ZUV", {"INITIAL", "FREETEXT1", "FREETEXT2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Road road("");
    auto w = road.open(c.type);
    EXPECT_EQ(chain(*w), c.chain);
  }
  // A window with default settings, opened apart from the loop, for two XIQ controls that start
  // out hidden.
  Road road("");
  auto xiq = road.open("XIQ");
  EXPECT_TRUE(xiq->control("RBReadDist")->isHidden());
  EXPECT_TRUE(xiq->control("RBInset")->isHidden());
}

TEST(IndividualOtherPages, TitleFontExceptOnTheZitPage) {
  // The environment lives only inside the lambda, so the font is kept as its text form, which can
  // be compared after the environment is gone.
  const QString title = [] {
    IndividualEnv env;
    return ui::pubFont(ui::PubFont::Arial9FettKurs).toString();
  }();
  for (const char* type : {"YUZ", "XAJ", "XIQ", "JOW", "ZUV", "ZORA"}) {
    SCOPED_TRACE(type);
    Road road("");
    EXPECT_EQ(road.open(type)->control("cIndividual")->font().toString(), title);
  }
  Road road("");
  // The bare layout is created without a window around it to learn the font the title has by
  // design.
  _INDIVIDUALZIT layout;
  layout.create();
  const QString designed = layout.CINDIVIDUAL->font().toString();
  // If the design already used the common title font, the comparison below could not show that the
  // ZIT page leaves it alone.
  ASSERT_NE(designed, title);
  EXPECT_EQ(road.open("ZIT")->control("cIndividual")->font().toString(), designed);
}

// Ticking one box clears the other, but clearing a box must not tick its partner, so both may be
// empty at once.
TEST(IndividualOtherPages, LifestyleBoxesExcludeEachOtherAndLockForTypeO) {
  Road road("");
  auto w = road.open("ZIT");
  auto* drive = box(*w, "CHBDrive");
  auto* spontan = box(*w, "CHBSpontan");
  clickBox(drive);
  EXPECT_TRUE(drive->getData());
  clickBox(spontan);
  EXPECT_TRUE(spontan->getData());
  EXPECT_FALSE(drive->getData());
  clickBox(spontan);  // clearing a box changes nothing else
  EXPECT_FALSE(spontan->getData());
  EXPECT_FALSE(drive->getData());
  EXPECT_TRUE(drive->isenabled());

  Road locked("");
  locked.host.productR = individualProduct("ZIT");
  // Set before opening; open() keeps a product that is already there, so the page sees the type O.
  locked.host.productR->cType5 = "O";
  auto o = locked.open("ZIT");
  EXPECT_FALSE(box(*o, "CHBDrive")->isenabled());
  EXPECT_FALSE(box(*o, "CHBSpontan")->isenabled());
  // Looking disabled is not enough: a click on the locked box must leave it unticked too.
  clickBox(box(*o, "CHBDrive"));
  EXPECT_FALSE(box(*o, "CHBDrive")->getData());
}

// The action kit takes a designed control's parts along.
TEST(IndividualActionKit, MoveHideAndDisableReachTheWholeControl) {
  Road road("");
  auto w = road.open("ZIT");
  auto* panto = field(*w, "Panto");
  const ui::Pos before = panto->currentPos();
  // The offset is x then y, so the control moves by 10 in y and stays in x.
  applyAction(*w, {ActionKind::Shift, {"Panto"}, {0, 10}, {}});
  EXPECT_EQ(panto->currentPos(), (ui::Pos{before.x, before.y + 10}));
  // The text stays inside its rim.
  EXPECT_EQ(ui::currentPos(panto).y, ui::currentPos(field(*w, "FaceForm")).y);
  // Hiding has to reach the separate oStatic part, or the rim would remain on the page without its
  // text.
  applyAction(*w, {ActionKind::Hide, {"Panto"}, {}, {}});
  EXPECT_TRUE(panto->oStatic->isHidden());
  // One action names two controls of different classes, each of which is disabled by its own rule.
  applyAction(*w, {ActionKind::Disable, {"CHBDrive", "FaceForm"}, {}, {}});
  EXPECT_FALSE(box(*w, "CHBDrive")->isenabled());
  EXPECT_FALSE(field(*w, "FaceForm")->isEnabled());
}

// ---- load and save ----

TEST(IndividualOtherPages, LoadShowsTheStoredValuesByTheirRules) {
  using Set = std::function<void(Road&)>;
  // set fills the order or the host before the page opens; expected is a key for lists and a text
  // for entry fields.
  struct Case {
    const char* name;
    const char* type;
    const char* ini;
    Set set;
    const char* control;
    const char* expected;
  };
  // Shared by the first rows. With 14;16;18 a stored 15.5 finds 16, and 0 finds nothing and falls
  // back to 14. The READINGDISTANCE_L1 row relies on the lens type L1 that open() passes by
  // default.
  const char* lengths = "[XAJ]\r\nPROGRESSIONLENGTH=14;16;18\r\nREADINGDISTANCE=35;40\r\n";
  const Case cases[] = {
      {"channel length 15.5 is looked up as 16", "XAJ", lengths, [](Road& r) { r.storedR().nProgLen = 15.5; },
       "ProgLength", "16"},
      {"channel length 0 takes the first entry", "XAJ", lengths, [](Road&) {}, "ProgLength", "14"},
      {"reading distance", "XAJ", lengths, [](Road& r) { r.storedR().nObjectDist = 40; }, "ReadDist", "40"},
      {"the lens type's own list", "XAJ", "[XAJ]\r\nREADINGDISTANCE=35;40\r\nREADINGDISTANCE_L1=50;60\r\n",
       [](Road& r) { r.storedR().nObjectDist = 60; }, "ReadDist", "60"},
      {"XAJ PD from the lens page", "XAJ", "", [](Road&) {}, "PDL", "31.5"},
      {"XIQ inset of an ordered eye", "XIQ", "", [](Road& r) { r.storedL().nInset = 1.5; }, "InsetL", "1.5"},
      {"XIQ inset of an eye not ordered", "XIQ", "",
       [](Road& r) {
         // Both eyes have an inset stored, so the empty field comes from the right box being off
         // and not from missing data.
         r.storedR().nInset = 2;
         r.storedL().nInset = 1.5;
         r.host.right->setData(false);
       },
       "InsetR", ""},
      {"XIQ inset of 0 or below", "XIQ", "", [](Road& r) { r.storedR().nInset = -1; }, "InsetR", ""},
      {"XIQ addition-measuring method", "XIQ", "[XIQ]\r\nADDMEASKEY=N;F\r\nADDMEAS=near;far\r\n",
       [](Road& r) { r.storedR().cAddMeas = "F"; }, "AddMeas", "F"},
      {"YUZ tilt", "YUZ", "", [](Road& r) { r.storedR().nPanto = 8; }, "Panto", "8.0"},
      {"YUZ frame curve", "YUZ", "", [](Road& r) { r.storedR().nFrameCurve = 5; }, "FrameCurve", "5.00"},
      {"YUZ tilt 0 with its flag shows empty", "YUZ", "", [](Road& r) { r.storedR().lPanto = true; }, "Panto",
       ""},
      {"YUZ vertex distance of an eye not ordered", "YUZ", "",
       [](Road& r) {
         // The left value is above 0 and would be shown if the left eye were ordered.
         r.storedL().nCVD = 13;
         r.host.left->setData(false);
       },
       "HSAKL", ""},
      {"YUZ VMAP trimmed", "YUZ", "", [](Road& r) { r.storedR().cVMAP = " V12 "; }, "VMAP", "V12"},
      {"JOW design", "JOW", "[JOW]\r\nDESIGNKEY=A;B\r\nDESIGN=x;y\r\n",
       [](Road& r) { r.storedR().cDesign = "B"; }, "Design", "B"},
      {"JOW design no longer offered", "JOW", "[JOW]\r\nDESIGNKEY=A;B\r\nDESIGN=x;y\r\n",
       [](Road& r) { r.storedR().cDesign = "C"; }, "Design", "A"},
      {"ZUV texts trimmed", "ZUV", "", [](Road& r) { r.storedR().cFreeText1 = "  hello "; }, "FreeText1",
       "hello"},
      {"ZIT tilt 0 with its flag", "ZIT", "", [](Road& r) { r.storedR().lPanto = true; }, "Panto", "0.0"},
      {"ZIT frame tilt", "ZIT", "",
       [](Road& r) {
         // The face form is stored and flagged as valid, and still the frame's tilt of 7 is shown
         // in place of the 2.
         r.storedR().lFaceForm = true;
         r.storedR().nFaceForm = 2;
         r.host.form->oSideR->nFTilt = 7;
       },
       "FaceForm", "7.0"},
      {"ZIT height from the lens page", "ZIT", "",
       [](Road& r) {
         // The stored height 30 gives way to the 22.0 that is on the lens page when the window
         // opens.
         r.storedR().nHeight = 30;
         r.host.lensField("HeightR")->setData("22.0");
       },
       "HeightR", "22.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Road road(c.ini);
    c.set(road);
    auto w = road.open(c.type);
    QWidget* control = w->control(c.control);
    ASSERT_NE(control, nullptr);
    // Lists are compared by key because their visible text can differ from it: AddMeas shows "far"
    // for the key F. Lists without separate keys use the text itself.
    if (qobject_cast<ui::XG_DesignComboBox*>(control))
      EXPECT_EQ(key(*w, c.control), c.expected);
    else
      EXPECT_EQ(w->fieldText(c.control), c.expected);
  }
}

// With a shape present these fields can't be edited in this window, but they are still filled from
// the lens page, as the PD of 32.0 shows.
TEST(IndividualOtherPages, AShapeLocksThePdAndHeightFields) {
  struct Case {
    const char* type;
    std::vector<const char*> locked;
  };
  const Case cases[] = {
      {"XAJ", {"PDR", "PDL"}},  {"XIQ", {"PDR", "PDL"}},
      {"JOW", {"PDR", "PDL"}},  {"ZIT", {"PDR", "PDL", "HeightR", "HeightL"}},
      {"ZORA", {"PDR", "PDL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Road road("");
    // Set before opening, since the fields are locked during the page's set-up.
    road.host.form->lForm = true;
    auto w = road.open(c.type);
    for (const char* n : c.locked) {
      EXPECT_FALSE(w->control(n)->isEnabled()) << n;
    }
    EXPECT_EQ(w->fieldText("PDR"), "32.0");
  }
}

TEST(IndividualOtherPages, SaveWritesBothSidesAndTheTypeCode) {
  using Check = std::function<void(const Individual_Side& r, const Individual_Side& l)>;
  // entered is typed into the open page, save is the page's own save function, and check looks at
  // both sides of the window's record.
  struct Case {
    const char* type;
    const char* ini;
    std::vector<std::pair<const char*, std::string>> entered;
    void (*save)(Individual& w, const Individual::Frame& f);
    const char* savedType;
    Check check;
  };
  const Case cases[] = {
      {"YUZ",
       "",
       {{"HSAKR", "12"}, {"HSAKL", "13"}, {"Panto", "0"}, {"FrameCurve", "5"}, {"VMAP", " V1 "}},
       saveYUZ,
       "YUZ",
       [](auto& r, auto& l) {
         // Each eye keeps its own vertex distance, while the single fields go to both sides. A
         // typed tilt of 0 still sets the flag, and VMAP is saved with its blanks, although
         // loading trims it.
         EXPECT_EQ(r.nCVD, 12);
         EXPECT_EQ(l.nCVD, 13);
         EXPECT_TRUE(r.lPanto);
         EXPECT_TRUE(l.lPanto);
         EXPECT_EQ(l.nFrameCurve, 5);
         EXPECT_EQ(l.cVMAP, " V1 ");
       }},
      {"JOW",
       "[JOW]\r\nDESIGNKEY=A;B\r\nDESIGN=x;y\r\nPROGRESSIONLENGTH=14;16\r\n",
       {{"Initial", "AB"}, {"PDR", "33"}},
       saveJOW,
       "JOW",
       [](auto& r, auto& l) {
         // Nothing was chosen in the lists, so their first entries A and 14 are saved. The typed
         // PD of 33 replaces the right value only; the left keeps the 31.5 of the lens page.
         EXPECT_EQ(r.cDesign, "A");
         EXPECT_EQ(l.nProgLen, 14);
         EXPECT_EQ(l.cInitial, "AB");
         EXPECT_EQ(r.nPD, 33);
         EXPECT_EQ(l.nPD, 31.5);
       }},
      {"ZUV",
       "",
       {{"Initial", "AB"}, {"FreeText1", " one "}, {"FreeText2", "two"}},
       saveZUV,
       "ZUV",
       [](auto& r, auto& l) {
         // The free texts are saved as typed, blanks included; trimming happens on loading.
         EXPECT_EQ(r.cFreeText1, " one ");
         EXPECT_EQ(l.cFreeText2, "two");
         EXPECT_EQ(l.cInitial, "AB");
       }},
      {"XAJ",
       "[XAJ]\r\nPROGRESSIONLENGTH=14;16\r\nREADINGDISTANCE=35;40\r\nBASECURVEKEY=1;2\r\nBASECURVE=a;b\r\n",
       {},
       saveXAJ,
       "XAJ",
       [](auto& r, auto& l) {
         // Nothing is entered here: the first list entries are saved, for the base curve its key
         // "1" and not its text, and the PD comes from the lens page.
         EXPECT_EQ(r.nProgLen, 14);
         EXPECT_EQ(l.nObjectDist, 35);
         EXPECT_EQ(l.cBasecurve, "1");
         EXPECT_EQ(l.nPD, 31.5);
       }},
      {"XIQ",
       "[XIQ]\r\nADDMEASKEY=N;F\r\nADDMEAS=near;far\r\n",
       {{"InsetR", "2"}, {"InsetL", "x"}},
       saveXIQ,
       "XIQ",
       [](auto& r, auto& l) {
         // A text that isn't a number, such as the x on the left, is saved as 0 and doesn't stop
         // the save.
         EXPECT_EQ(r.nInset, 2);
         EXPECT_EQ(l.nInset, 0);
         EXPECT_EQ(l.cAddMeas, "N");
       }},
      {"ZIT",
       "",
       {{"HSAKR", "12"}, {"HSAKL", "14"}, {"FaceForm", "4"}, {"HeightL", "20"}, {"PDR", "30"}},
       saveZIT,
       "ZIT",
       [](auto& r, auto& l) {
         // The typed face form sets its flag on both sides, while the tilt field left empty keeps
         // its flag off, unlike the typed 0 of the YUZ row.
         EXPECT_EQ(r.nCVD, 12);
         EXPECT_EQ(l.nCVD, 14);
         EXPECT_TRUE(l.lFaceForm);
         EXPECT_FALSE(l.lPanto);
         EXPECT_EQ(l.nHeight, 20);
         EXPECT_EQ(r.nPD, 30);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Road road(c.ini);
    auto w = road.open(c.type);
    for (const auto& [name, value] : c.entered) w->setFieldText(name, value);
    // The record is emptied after the page was loaded and filled, so each value checked below must
    // have been written by the save and can't be left from loading. The fields on the page keep
    // their text.
    w->oIndividual->Clear();
    w->oIndividual->cType.clear();
    c.save(*w, w->frame());
    EXPECT_EQ(w->oIndividual->cType, c.savedType);
    c.check(*w->oIndividual->oSideR, *w->oIndividual->oSideL);
    // The save also builds the side's cString, whose content isn't compared here.
    EXPECT_FALSE(w->oIndividual->oSideR->cString.empty());
  }
}

// Saving keeps the flag for a typed 0, but this page's loading shows a tilt only when it isn't 0,
// so the two don't mirror each other.
TEST(IndividualOtherPages, YuzTiltEnteredAsZeroReopensEmpty) {
  Road road("");
  {
    auto w = road.open("YUZ");
    w->setFieldText("Panto", "0");
    w->setFieldText("HSAKR", "12");
    // The vertex distances are entered so that the record has something besides the tilt to show
    // after reopening.
    w->setFieldText("HSAKL", "12");
    ASSERT_TRUE(w->saveData());
  }
  EXPECT_TRUE(road.storedR().lPanto);
  auto again = road.open("YUZ");
  EXPECT_EQ(again->fieldText("Panto"), "");
  // Shows that the second window did load the saved order; otherwise the empty tilt could just
  // mean that nothing was stored.
  EXPECT_EQ(again->fieldText("HSAKR"), "12.0");
}

TEST(IndividualOtherPages, ZitLifestyleFollowsTheProductType) {
  struct Case {
    const char* type5;
    const char* stored;
    bool drive, spontan;     // after loading
    const char* savedAsIs;   // without a change
    const char* savedDrive;  // after ticking CHBDrive where it can be
  };
  // Only type L loads the stored letter. For L, X and no type, two empty boxes are saved as S.
  // Type O saves nothing in either case, because its boxes are locked and the click has no effect.
  const Case cases[] = {
      {"L", "D", true, false, "D", "D"},  {"L", "S", false, true, "S", "D"},
      {"L", "", false, false, "S", "D"},  {"O", "D", false, false, "", ""},
      {"X", "D", false, false, "S", "D"}, {"", "S", false, false, "S", "D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type5) + "/" + c.stored);
    Road road("");
    road.host.productR = individualProduct("ZIT");
    road.host.productR->cType5 = c.type5;
    road.storedR().cLifeStyle = c.stored;
    auto w = road.open("ZIT");
    EXPECT_EQ(box(*w, "CHBDrive")->getData(), c.drive);
    EXPECT_EQ(box(*w, "CHBSpontan")->getData(), c.spontan);
    saveZIT(*w, w->frame());
    EXPECT_EQ(w->oIndividual->oSideR->cLifeStyle, c.savedAsIs);
    EXPECT_EQ(w->oIndividual->oSideL->cLifeStyle, c.savedAsIs);
    // A click on a box that is already ticked would clear it, so the click is left out when D was
    // loaded. Where S was loaded, ticking this box also clears the other one, and D is saved.
    if (!box(*w, "CHBDrive")->getData()) clickBox(box(*w, "CHBDrive"));
    // The same window is saved twice, so the second result must replace the first in the record.
    saveZIT(*w, w->frame());
    EXPECT_EQ(w->oIndividual->oSideL->cLifeStyle, c.savedDrive);
  }
}

TEST(IndividualOtherPages, ZuvRefusesASemicolonAndSavesNothing) {
  // Created before the window so that the message of the refused save is caught here.
  test::MessageRecorder messages;
  Road road("");
  road.storedR().cFreeText1 = "old";
  // Keeps hold of the order's record, to show below that the refused save neither put another in
  // its place nor changed the text inside it.
  const auto before = road.host.order->oIndividual;
  auto w = road.open("ZUV");
  w->setFieldText("FreeText1", "a;b");
  EXPECT_FALSE(w->saveData());
  EXPECT_FALSE(messages->texts().empty());
  EXPECT_EQ(road.host.order->oIndividual, before);
  EXPECT_EQ(before->oSideR->cFreeText1, "old");
}

// The whole road through the entry function: the page shown, filled,
// confirmed, and the order holds what was entered.
TEST(IndividualOtherPages, ConfirmThroughTheEntryFunctionStoresThePage) {
  // page is the object name waited for, entered the texts put into its fields, and picture an
  // environment variable; without that variable no picture is saved.
  struct Case {
    const char* type;
    const char* ini;
    const char* merovant;
    const char* page;
    std::vector<std::pair<const char*, const char*>> entered;
    const char* picture;  // variable naming the picture file
    std::function<void(const Individual_Side& r, const Individual_Side& l)> check;
  };
  const Case cases[] = {
      {"ZORA",
       "[ZORA]\r\nPANTO=YES\r\n[SPORT]\r\nBASECURVELIST=6;8;9.5\r\nBASECURVEDEFAULT=8\r\n",
       "[CONFIGURATION]\r\nTYPE=XOK\r\n[MEROVANT]\r\nTYPE=XOK\r\n",
       "_INDIVIDUALSPORT",
       {{"FaceForm", "5.0"}, {"Panto", "8.0"}},
       "ORV_INDIVIDUAL_SPORT_PNG",
       [](auto& r, auto& l) {
         // The curve comes from the list's default 8 and the left PD from the lens page; only the
         // face form and the tilt were typed, and they reach the left side too.
         EXPECT_EQ(r.nBaseCur, 8);
         EXPECT_EQ(l.nFaceForm, 5);
         EXPECT_EQ(l.nPanto, 8);
         EXPECT_EQ(l.nPD, 31.5);
       }},
      {"ZIT",
       "",
       "[CONFIGURATION]\r\nTYPE=\r\n",
       "_INDIVIDUALZIT",
       {{"HSAKR", "12.0"},
        {"HSAKL", "12.5"},
        {"HeightR", "22.0"},
        {"HeightL", "22.0"},
        {"Panto", "8.0"},
        {"FaceForm", "5.0"},
        {"ObjectDist", "40.0"}},
       "ORV_INDIVIDUAL_ZIT_PNG",
       [](auto& r, auto& l) {
         // The vertex distances stay separate at 12 and 12.5. The D comes from the box ticked in
         // the callback, which the product type L leaves enabled.
         EXPECT_EQ(r.nCVD, 12);
         EXPECT_EQ(l.nCVD, 12.5);
         EXPECT_EQ(l.nHeight, 22);
         EXPECT_EQ(r.cLifeStyle, "D");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Road road(c.ini, c.merovant);
    // Both sides share one product, so the type set on the right one counts for the left as well.
    road.host.productR = road.host.productL = individualProduct(c.type);
    road.host.productR->cType5 = "L";
    // Registered before the entry function is called, because that call returns only after the
    // page is closed; filling and confirming must happen while it is still running.
    test::whenShown(c.page, [&c](QWidget* page) {
      for (const auto& [name, value] : c.entered)
        ui::findControl<ui::XG_DesignSLE>(page, name)->setData(value);
      // The sport page has no such box, so the lookup gives null and the step is skipped.
      if (auto* drive = ui::findControl<ui::XG_DesignCheckBox>(page, "CHBDrive")) clickBox(drive);
      if (const char* out = std::getenv(c.picture)) {
        EXPECT_TRUE(page->grab().save(out));
      }
      // The first button of the bar confirms and thereby closes the page, so it has to come after
      // the fields are filled and the picture is taken.
      test::click(ui::findControl(page, ui::VQ_Controlbar::buttonName("INDWIN", 1)));
    });
    EnterIndividual(road.host, road.host.productR);
    // The flag tells the host that the page was confirmed; the order's records are looked up only
    // now, after the save.
    EXPECT_TRUE(road.host.lIndCheck);
    c.check(*road.host.order->oIndividual->oSideR, *road.host.order->oIndividual->oSideL);
  }
}

}  // namespace
}  // namespace orv::windows::individual
