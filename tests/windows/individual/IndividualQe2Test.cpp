// The QE2 group page: its set-up by type and edition, the switch between a
// measured value and its estimate boxes, and the load and save of the
// reference choices.
#include <gtest/gtest.h>

#include <QPalette>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "IndividualFixture.h"
#include "individual/Individual_Side.h"
#include "order/Order_Side.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "support/RecordingMessageSink.h"
#include "ui/Colors.h"
#include "ui/Fonts.h"
#include "ui/Settings.h"
#include "ui/Text.h"
#include "uisupport/UiHarness.h"
#include "windows/individual/Individual.h"

namespace orv::windows::individual {
namespace {

using Names = std::vector<std::string>;

// These are the boxes that ticked() reads and that the switch test clears before each case.
// CHBRight and CHBLeft are not in the list, so a handedness tick never shows up in a ticked()
// result and has to be checked on its own.
const Names kBoxes = {"CHBHSASHORT", "CHBHSANORMAL", "CHBHSALONG", "CHBPTNORMAL", "CHBPTSTRONG",
                      "CHBFFNORMAL", "CHBFFSTRONG",  "CHBH160",    "CHBH160180",  "CHBH180"};
// These are the fields whose background greyed() inspects. The switch test resets the same list to
// colour 0 first, so grey left over from building the page cannot reach the result.
const Names kValues = {"HSAK", "FaceForm", "Panto", "ObjectDist", "InsetR", "InsetL"};

// The cast gives null when the page has no control of that name or it is of another class. The
// callers dereference the result at once, so a misspelt name crashes the test instead of failing
// an expectation.
ui::XG_DesignCheckBox* box(const Individual& w, const std::string& name) {
  return qobject_cast<ui::XG_DesignCheckBox*>(w.control(name));
}
ui::XG_DesignSLE* field(const Individual& w, const std::string& name) {
  return qobject_cast<ui::XG_DesignSLE*>(w.control(name));
}
// Returning a set makes the comparison independent of the order in kBoxes, and the expected value
// then covers all ten boxes: an unexpected tick fails as surely as a missing one.
std::set<std::string> ticked(const Individual& w) {
  std::set<std::string> on;
  for (const auto& n : kBoxes)
    if (box(w, n)->getData()) on.insert(n);
  return on;
}
// The grey state is read back from the palette: a field counts as grey when its base colour equals
// the shell's COLOR/BACKGROUND entry, and as active with any other colour. The switch test paints
// its starting state with that same entry.
std::set<std::string> greyed(const Individual& w) {
  std::set<std::string> grey;
  for (const auto& n : kValues)
    if (field(w, n)->palette().color(QPalette::Base) == ui::toQColor(ui::shellColor("COLOR", "BACKGROUND")))
      grey.insert(n);
  return grey;
}

TEST(Qe2Page, SetUpByTypeAndEdition) {
  struct Case {
    const char* type;
    const char* edition;
    // These are three separate expectations: the value fields together with their estimate boxes,
    // the handedness controls, and the info buttons. QE3 in KWE has all three, QE4 in KWE has
    // handedness alone.
    bool values, handedness, info;
    Names chainStart;
  };
  const Case cases[] = {
      {"QE2", "KWE", true, false, true, {"PDR", "HEIGHTR", "PDL"}},
      {"QE3", "KWE", true, true, true, {"PDR", "HEIGHTR", "PDL"}},
      {"QE4", "KWE", false, true, false, {}},
      {"QE2", "ABC", true, false, false, {"PDR", "HEIGHTR", "PDL"}},
      {"QE3", "ABC", true, true, false, {"PDR", "HEIGHTR", "PDL"}},
      {"QE4", "ABC", false, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.edition);
    IndividualEnv env(c.edition);
    FakeOrderWindow host;
    Individual w(&host, c.type, "", individualProduct(c.type), false);
    ASSERT_TRUE(w.lValid);
    // isHidden reports an explicit hide of the control itself. isVisible would also be false for a
    // control whose window has not been shown, so it could not tell the two layouts apart.
    EXPECT_EQ(!w.control("HSAK")->isHidden(), c.values);
    EXPECT_EQ(!w.control("CHBH180")->isHidden(), c.values);
    EXPECT_EQ(!w.control("CHBRight")->isHidden(), c.handedness);
    EXPECT_EQ(!w.control("cHaendigkeit")->isHidden(), c.handedness);
    // Unlike the value fields, which exist but are hidden, the info buttons are not created at all
    // where they do not apply, so the test is for null.
    for (const char* info : {"Info1Button", "Info6Button"})
      EXPECT_EQ(w.control(info) != nullptr, c.info) << info;
    Names chain;
    // Names are put in upper case because the controls are spelt in mixed case elsewhere, such as
    // HeightR and InsetL, while the expected chain is all capitals.
    for (auto* f : *w.aEntry) chain.push_back(platform::upper(f->objectName().toStdString()));
    if (c.values) {
      // The size has to be asserted before the next lines, since begin() + 3 and back() are
      // undefined on a chain that is too short. The six entries between the third and the last are
      // not compared by name.
      ASSERT_EQ(chain.size(), 10u);
      EXPECT_EQ(Names(chain.begin(), chain.begin() + 3), c.chainStart);
      EXPECT_EQ(chain.back(), "INSETL");
    } else {
      EXPECT_TRUE(chain.empty());
    }
  }
}

TEST(Qe2Page, KweEstimateCaptionsAreLowerCase) {
  IndividualEnv env("KWE");
  FakeOrderWindow host;
  Individual w(&host, "QE3", "", individualProduct("QE3"), false);
  EXPECT_EQ(ui::caption(w.control("CKURZ")), platform::lower(ui::langText(7250)));
  EXPECT_EQ(ui::caption(w.control("CLANG")), platform::lower(ui::langText(10258)));
  EXPECT_EQ(ui::caption(w.control("CNORMAL3")), platform::lower(ui::langText(10259)));
  EXPECT_EQ(ui::caption(w.control("CSTARK2")), platform::lower(ui::langText(7254)));
  // Without this line the comparisons above would also pass if the language text were already
  // lower case. It proves that for CKURZ the conversion changed something.
  EXPECT_NE(ui::caption(w.control("CKURZ")), ui::langText(7250));
  EXPECT_EQ(test::fontKey(w.control("cGemessen")->font()),
            test::fontKey(ui::pubFont(ui::PubFont::Arial9FettKurs)));
}

// With an interface code page the program-wide font objects stand in;
// "9.Arial" has none and is made from its name.
TEST(Qe2Page, OtherEditionsSetTheLabelFonts) {
  IndividualEnv env("ABC");
  // The expected fonts below hold just for a positive code page, so the test stops here if the
  // edition does not supply one.
  ASSERT_GT(pub().nPubCodePage, 0);
  FakeOrderWindow host;
  Individual w(&host, "QE3", "", individualProduct("QE3"), false);
  const std::pair<const char*, QFont> cases[] = {
      {"cHSA", ui::pubFont(ui::PubFont::Arial8Fett)},
      {"cInset", ui::pubFont(ui::PubFont::Arial8Fett)},
      {"cCondizione", ui::pubFont(ui::PubFont::Arial9Fett)},
      {"cCalzata", ui::pubFont(ui::PubFont::Arial9)},
  };
  for (const auto& [name, font] : cases)
    EXPECT_EQ(test::fontKey(w.control(name)->font()), test::fontKey(font)) << name;
}

// One call of the switch from a prepared page.
TEST(Qe2Page, MeasuredOrApproximateSwitch) {
  // The ticked and grey sets after the call are compared whole, but of the texts just those named
  // in textsAfter are checked. A field left out of that map may hold anything without failing the
  // case.
  struct Case {
    const char* name;
    const char* edition;
    // When set, the left eye is not ordered. That is why the case "no body size activates distance
    // and the right inset" still expects InsetL to be grey.
    bool rightOnly;
    Names tickedBefore;
    std::map<std::string, std::string> textsBefore;
    Names greyBefore;
    const char* code;
    // With the codes ending in V and the INSR and INSL codes, true means the field holds a typed
    // value; with the others it means the box is now ticked.
    bool value;
    std::set<std::string> tickedAfter;
    std::map<std::string, std::string> textsAfter;
    std::set<std::string> greyAfter;
  };
  // Example, strong tilt: PANS with true starts from both tilt boxes, CHBFFNORMAL and Panto "8".
  // It removes CHBPTNORMAL, empties and greys Panto, and leaves CHBFFNORMAL and FaceForm "5"
  // alone, because each group is switched by itself. In WUB the body sizes, the distance and the
  // insets depend on each other, so one code there can change several fields; in ABC the same
  // inset code changes nothing.
  const Case cases[] = {
      {"typed vertex distance unticks its boxes",
       "KWE",
       false,
       {"CHBHSASHORT", "CHBPTNORMAL"},
       {{"HSAK", "13"}},
       {"HSAK"},
       "HSAV",
       true,
       {"CHBPTNORMAL"},
       {{"HSAK", "13"}},
       {}},
      {"empty vertex distance with a box ticked is emptied and greyed",
       "KWE",
       false,
       {"CHBHSALONG"},
       {{"HSAK", "  "}},
       {},
       "HSAV",
       false,
       {"CHBHSALONG"},
       {{"HSAK", ""}},
       {"HSAK"}},
      {"empty vertex distance without a box changes nothing",
       "KWE",
       false,
       {},
       {{"HSAK", "  "}},
       {},
       "HSAV",
       false,
       {},
       {{"HSAK", "  "}},
       {}},
      {"normal while short is ticked",
       "KWE",
       false,
       {"CHBHSASHORT", "CHBHSANORMAL"},
       {{"HSAK", "12"}},
       {},
       "HSAN",
       true,
       {"CHBHSANORMAL"},
       {{"HSAK", ""}},
       {"HSAK"}},
      {"unticked normal makes the field active without its value",
       "KWE",
       false,
       {},
       {},
       {"HSAK"},
       "HSAN",
       false,
       {},
       {{"HSAK", ""}},
       {}},
      {"strong tilt unticks normal tilt only",
       "KWE",
       false,
       {"CHBPTNORMAL", "CHBPTSTRONG", "CHBFFNORMAL"},
       {{"Panto", "8"}, {"FaceForm", "5"}},
       {},
       "PANS",
       true,
       {"CHBPTSTRONG", "CHBFFNORMAL"},
       {{"Panto", ""}, {"FaceForm", "5"}},
       {"Panto"}},
      {"WUB right eye: a body size greys distance and both insets",
       "WUB",
       true,
       {"CHBH160", "CHBH160180", "CHBH180"},
       {{"ObjectDist", "40"}, {"InsetR", "2"}, {"InsetL", "2"}},
       {},
       "SIZS",
       true,
       {"CHBH160"},
       {{"ObjectDist", ""}, {"InsetR", ""}, {"InsetL", ""}},
       {"ObjectDist", "InsetR", "InsetL"}},
      {"WUB right eye: no body size activates distance and the right inset",
       "WUB",
       true,
       {},
       {},
       {"ObjectDist", "InsetR", "InsetL"},
       "SIZS",
       false,
       {},
       {},
       {"InsetL"}},
      {"WUB typed inset unticks the body sizes and greys the distance",
       "WUB",
       false,
       {"CHBH180", "CHBHSALONG"},
       {{"ObjectDist", "40"}, {"InsetR", "2"}},
       {"InsetR", "InsetL"},
       "INSR",
       true,
       {"CHBHSALONG"},
       {{"ObjectDist", ""}, {"InsetR", "2"}},
       {"ObjectDist", "InsetL"}},
      {"WUB empty inset with a distance greys both insets",
       "WUB",
       false,
       {},
       {{"ObjectDist", "40"}, {"InsetR", " "}, {"InsetL", "2"}},
       {},
       "INSL",
       false,
       {},
       {{"ObjectDist", "40"}, {"InsetR", ""}, {"InsetL", ""}},
       {"InsetR", "InsetL"}},
      {"WUB empty inset without distance or size changes nothing",
       "WUB",
       false,
       {},
       {{"ObjectDist", "0"}, {"InsetL", "2"}},
       {},
       "INSL",
       false,
       {},
       {{"ObjectDist", "0"}, {"InsetL", "2"}},
       {}},
      {"a typed distance outside WUB leaves the insets",
       "ABC",
       false,
       {"CHBH160"},
       {{"InsetR", "2"}},
       {"ObjectDist"},
       "SIZV",
       true,
       {},
       {{"InsetR", "2"}},
       {}},
      {"inset codes outside WUB change nothing",
       "ABC",
       false,
       {"CHBH160"},
       {{"ObjectDist", "40"}, {"InsetR", "2"}},
       {},
       "INSR",
       true,
       {"CHBH160"},
       {{"ObjectDist", "40"}, {"InsetR", "2"}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IndividualEnv env(c.edition);
    FakeOrderWindow host;
    // The left side is cleared before the page is built, so the page never sees both eyes ordered
    // in such a case.
    if (c.rightOnly) host.left->setData(false);
    Individual w(&host, "QE3", "", individualProduct("QE3"), false);
    // The page's own set-up is wiped first, then the case's ticks, colours and texts are applied.
    // Fields without an entry in textsBefore keep what the new page gave them.
    for (const auto& n : kBoxes) box(w, n)->setData(false);
    for (const auto& n : c.tickedBefore) box(w, n)->setData(true);
    for (const auto& n : kValues) field(w, n)->setColorBG(0);
    for (const auto& n : c.greyBefore) field(w, n)->setColorBG(ui::shellColor("COLOR", "BACKGROUND"));
    for (const auto& [n, text] : c.textsBefore) field(w, n)->setData(text);
    w.setPelumoMio(c.code, c.value);
    EXPECT_EQ(ticked(w), c.tickedAfter);
    for (const auto& [n, text] : c.textsAfter) EXPECT_EQ(field(w, n)->getData(), text) << n;
    EXPECT_EQ(greyed(w), c.greyAfter);
  }
}

// ---- load and save ----

struct Qe2Road : ::testing::Test {
  // List positions match the boxes: REFCVD is short, normal, long; REFPANTO is normal, strong;
  // REFBODY follows the three body sizes, so H2 (CHBH160180) means 45 and H3 (CHBH180) means 50.
  std::string refs = "[QE2]\r\nREFCVD=12;13.5;15\r\nREFPANTO=8;12\r\nREFFACE=5;9\r\nREFBODY=40;45;50\r\n";
  // This pointer does not own the window; hostOwner does. It is valid from open() until the next
  // open(), and so is anything reached through it, such as stored().
  FakeOrderWindow* host = nullptr;
  std::unique_ptr<IndividualEnv> env;
  // Declared after env so that it is destroyed before it, the same order that open() keeps by
  // hand.
  std::unique_ptr<FakeOrderWindow> hostOwner;

  void open(const std::string& ini) {
    // The old settings go before the new ones take their place.
    hostOwner.reset();
    env.reset();
    env = std::make_unique<IndividualEnv>("KWE", ini);
    hostOwner = std::make_unique<FakeOrderWindow>();
    host = hostOwner.get();
    host->lensField("PDR")->setData("32.0");
    host->lensField("PDL")->setData("31.5");
    host->lensField("HeightR")->setData("22.0");
    host->lensField("HeightL")->setData("21.0");
    host->order->oIndividual->cType = "QE3";
    host->productR = individualProduct("QE3");
  }
  ::orv::individual::Individual_Side& stored() { return *host->order->oIndividual->oSideR; }
  // Loading happens in the constructor, so changes to stored() must be made before this call. The
  // page points at the host and must be gone before open() runs again.
  std::unique_ptr<Individual> window() {
    return std::make_unique<Individual>(host, "QE3", "L1", host->productR, false);
  }
};

TEST_F(Qe2Road, LoadTicksReferencesOrShowsTheValue) {
  struct Case {
    double cvd;
    bool lPanto;
    double panto;
    const char* body;
    double objectDist;
    std::set<std::string> ticked;
    std::map<std::string, std::string> texts;
  };
  // A stored value equal to a reference ticks its box and leaves the field blank: 13.5 is the
  // second REFCVD entry, so CHBHSANORMAL is ticked. 14 matches none of 12, 13.5 and 15 and is
  // shown as "14.0". For the tilt, lPanto separates a real zero, shown as "0.0", from no value,
  // shown blank; the vertex distance has no such flag here, and 0 shows as blank.
  const Case cases[] = {
      {13.5, false, 0, "", 0, {"CHBHSANORMAL"}, {{"HSAK", ""}, {"Panto", ""}}},
      {14, true, 0, "", 0, {}, {{"HSAK", "14.0"}, {"Panto", "0.0"}}},
      {15, true, 12, "H2", 45, {"CHBHSALONG", "CHBPTSTRONG", "CHBH160180"}, {{"ObjectDist", ""}}},
      // Another distance than the size's reference wins over the size.
      {0, false, 0, "H2", 42, {}, {{"ObjectDist", "42.0"}, {"HSAK", ""}}},
      {0, false, 0, "", 38, {}, {{"ObjectDist", "38.0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cvd);
    open(refs);
    stored().nCVD = c.cvd;
    stored().lPanto = c.lPanto;
    stored().nPanto = c.panto;
    stored().cBodyHeight = c.body;
    stored().nObjectDist = c.objectDist;
    stored().cHand = "L";
    auto w = window();
    EXPECT_EQ(ticked(*w), c.ticked);
    for (const auto& [n, text] : c.texts) EXPECT_EQ(w->fieldText(n), text) << n;
    EXPECT_TRUE(box(*w, "CHBLeft")->getData());
    EXPECT_FALSE(box(*w, "CHBRight")->getData());
    // PD and height are not set on the stored side; the expected texts are those open() put into
    // the lens page fields.
    EXPECT_EQ(w->fieldText("HeightR"), "22.0");
    EXPECT_EQ(w->fieldText("PDL"), "31.5");
  }
}

TEST_F(Qe2Road, SaveTakesTheReferenceOfATickedBoxForABlankField) {
  open(refs);
  auto w = window();
  box(*w, "CHBHSALONG")->setData(true);
  box(*w, "CHBPTNORMAL")->setData(true);
  box(*w, "CHBH180")->setData(true);
  box(*w, "CHBRight")->setData(true);
  w->setFieldText("HSAK", "");
  w->setFieldText("Panto", "");
  // No face form box is ticked, so this typed 7 must be stored as it stands, next to values that
  // come from references.
  w->setFieldText("FaceForm", "7");
  w->setFieldText("ObjectDist", "");
  w->setFieldText("InsetR", "2.5");
  ASSERT_TRUE(w->saveData());
  const auto& ind = *host->order->oIndividual;
  EXPECT_EQ(ind.cType, "QE3");
  // The page has one field for each of these values, so both sides must receive the same result:
  // 15 from the long box, 8 from normal tilt, and H3 with 50 from the third body size.
  for (const auto* s : {ind.oSideR.get(), ind.oSideL.get()}) {
    EXPECT_EQ(s->nCVD, 15);
    EXPECT_EQ(s->nPanto, 8);
    EXPECT_TRUE(s->lPanto);
    EXPECT_EQ(s->nFaceForm, 7);
    EXPECT_TRUE(s->lFaceForm);
    EXPECT_EQ(s->cBodyHeight, "H3");
    EXPECT_EQ(s->nObjectDist, 50);
    EXPECT_EQ(s->cHand, "R");
  }
  EXPECT_EQ(ind.oSideR->nInset, 2.5);
  EXPECT_TRUE(ind.oSideR->lInset);
  // Insets are kept per eye. Just InsetR was typed, so the left side's flag has to stay false.
  EXPECT_FALSE(ind.oSideL->lInset);
  EXPECT_EQ(ind.oSideR->nPD, 32);
  EXPECT_EQ(ind.oSideL->nHeight, 21);
}

TEST_F(Qe2Road, ATypedValueWinsOverATickedBox) {
  open(refs);
  auto w = window();
  box(*w, "CHBHSALONG")->setData(true);
  // 13 is neither the ticked box's reference, 15, nor another REFCVD entry, so finding it after
  // the save shows that the typed text was used.
  w->setFieldText("HSAK", "13");
  ASSERT_TRUE(w->saveData());
  EXPECT_EQ(host->order->oIndividual->oSideL->nCVD, 13);
}

// Short or missing lists: no reference, so nothing ticks on load and the
// side keeps 0 with its flag false on save.
TEST_F(Qe2Road, ShortReferenceListsGiveNoReference) {
  // One REFCVD entry leaves the normal and long positions without a value, and the tilt and body
  // lists are absent altogether.
  open("[QE2]\r\nREFCVD=12\r\n");
  stored().nCVD = 12;
  stored().nPanto = 8;
  stored().lPanto = true;
  stored().cBodyHeight = "H3";
  stored().nObjectDist = 50;
  auto w = window();
  // 12 still matches the single entry. Tilt 8 and H3 with 50 would tick boxes with the full lists;
  // here they appear as plain numbers instead.
  EXPECT_EQ(ticked(*w), (std::set<std::string>{"CHBHSASHORT"}));
  EXPECT_EQ(w->fieldText("Panto"), "8.0");
  EXPECT_EQ(w->fieldText("ObjectDist"), "50.0");
  // Short is the one box with a reference, so it must be unticked or the save could still find 12.
  box(*w, "CHBHSASHORT")->setData(false);
  box(*w, "CHBHSALONG")->setData(true);
  box(*w, "CHBPTSTRONG")->setData(true);
  box(*w, "CHBH180")->setData(true);
  w->setFieldText("HSAK", "");
  w->setFieldText("Panto", "");
  w->setFieldText("ObjectDist", "");
  test::MessageRecorder messages;
  w->saveData();
  // The return value of the save is not checked here, so the result is read from the page's own
  // record and not from the host's order.
  const auto& s = *w->oIndividual->oSideR;
  EXPECT_EQ(s.nCVD, 0);
  EXPECT_EQ(s.nPanto, 0);
  EXPECT_FALSE(s.lPanto);
  EXPECT_EQ(s.nObjectDist, 0);
  // The size code comes from the ticked box and needs no reference, so H3 is stored even though
  // its distance stays 0.
  EXPECT_EQ(s.cBodyHeight, "H3");
}

TEST_F(Qe2Road, Qe4StoresOneHandednessInBothSides) {
  open(refs);
  // Replaces the QE3 that open() stored, so that the order agrees with the type of the page built
  // below.
  host->order->oIndividual->cType = "QE4";
  stored().cHand = "R";
  stored().nCVD = 13.5;
  Individual w(host, "QE4", "L1", individualProduct("QE4"), false);
  EXPECT_TRUE(box(w, "CHBRight")->getData());
  // 13.5 equals the normal reference and would tick CHBHSANORMAL on a QE3 page; on QE4 it must
  // leave the estimate boxes alone.
  EXPECT_TRUE(ticked(w).empty());
  // Both boxes are set by hand, the old one first, so the test does not depend on one box
  // releasing the other.
  box(w, "CHBRight")->setData(false);
  box(w, "CHBLeft")->setData(true);
  ASSERT_TRUE(w.saveData());
  const auto& ind = *host->order->oIndividual;
  EXPECT_EQ(ind.cType, "QE4");
  EXPECT_EQ(ind.oSideR->cHand, "L");
  EXPECT_EQ(ind.oSideL->cHand, "L");
}

}  // namespace
}  // namespace orv::windows::individual
