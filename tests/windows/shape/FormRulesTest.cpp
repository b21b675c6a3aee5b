// The shape page's value carrying and its product, edge-type, bevel and
// frame rules, and the values it derives from the shape, against a fake
// order window and lens page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/LanguageText.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/WrittenNumbers.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignSLE.h"
#include "windows/shape/Form.h"
#include "windows/shape/FormFixture.h"
#include "windows/shape/FormGroups.h"

namespace orv::windows::shape {
namespace {

using orv::shape::records::Form_Header;
using orv::shape::records::Form_Side;

// Counts the recomputations the value carrying asks for.
class CountingForm : public Form {
 public:
  using Form::Form;
  // Counts and then runs the real recomputation, so a page of this class behaves like the one it
  // stands for.
  void FillObjects() override {
    ++fills;
    Form::FillObjects();
  }
  // Construction may count as well, so a test that compares the number sets it to zero first.
  int fills = 0;
};

// Materials and bevels covering every edge-type and bevel rule.
const std::string kEdgeFrameIni =
    "[MATERIAL]\r\n"
    "CONTROL01=3;2\r\nDESCRIPTION01=Drilled\r\n"
    "CONTROL02=3;40\r\nDESCRIPTION02=Drilled 40\r\n"
    "CONTROL03=3;33\r\nDESCRIPTION03=Grooved drilled\r\n"
    "CONTROL04=3;3\r\nDESCRIPTION04=Grooved\r\n"
    "CONTROL05=3;35\r\nDESCRIPTION05=Grooved metal\r\n"
    "CONTROL06=5;36\r\nDESCRIPTION06=Groove 36\r\n"
    "CONTROL07=0;0\r\nDESCRIPTION07=None\r\n"
    "CONTROL08=2;1\r\nDESCRIPTION08=Plastic\r\n"
    "CONTROL09=3;3;0.8;0.6\r\nDESCRIPTION09=Grooved own\r\n"
    "[BEVEL]\r\n"
    "CONTROL01=7;0\r\nDESCRIPTION01=Auto\r\n"
    "CONTROL02=5;0;3\r\nDESCRIPTION02=Fixed\r\n"
    "CONTROL03=4;2\r\nDESCRIPTION03=Percent\r\n"
    "CONTROL04=4;1\r\nDESCRIPTION04=Millimetre\r\n"
    "CONTROL05=0;0\r\nDESCRIPTION05=None\r\n";

// Builds a new array on each call, so boxes made for two sides do not share their numbers.
platform::ArrayPtr numbers(std::initializer_list<double> values) {
  auto list = std::make_shared<platform::Array>();
  for (double v : values) list->emplace_back(v);
  return list;
}

// One hole of seven numbers. The last, 2.0 at index 6, is the thickness that the drill thickness
// test expects to see replaced.
platform::ArrayPtr oneHole() {
  auto holes = std::make_shared<platform::Array>();
  holes->push_back(platform::Value::newArray(
      {platform::Value(5.0), platform::Value(2.0), platform::Value(6.0), platform::Value(3.0),
       platform::Value(1.0), platform::Value(1.0), platform::Value(2.0)}));
  return holes;
}

// Material, group and asphere have neutral defaults, so a test names just the codes its rule
// depends on.
std::shared_ptr<catalogue::LensProduct> product(const std::string& centering,
                                                const std::string& material = "",
                                                const std::string& group = "0",
                                                const std::string& asphere = "0") {
  auto p = std::make_shared<catalogue::LensProduct>();
  p->cCentering = centering;
  p->cMaterial = material;
  p->cGroup = group;
  p->cAsphere = asphere;
  return p;
}

// A page on a fresh shape record with both sides.
struct RulesEnv : PageEnv {
  // The frame lists can be replaced for a test that needs its own materials. The record is set
  // before page() so that construction finds both sides.
  explicit RulesEnv(const std::string& lens = "", const std::string& user = "",
                    const std::string& frame = kEdgeFrameIni)
      : PageEnv(lens, user, kSixButtons, frame) {
    host.record = Form_Header::create();
  }
  // The page belongs to the environment; the reference is valid as long as that lives.
  CountingForm& page() { return make<CountingForm>(); }
  // Reads through the host's current record at each call, so a reference kept from it would go
  // stale if the record were exchanged.
  Form_Side& right() { return *host.record->oSideR; }
  Form_Side& left() { return *host.record->oSideL; }
  // A round shape of 50 mm on both sides with the given box.
  void giveShape(double width, double height) {
    // The box is stored as given and not measured from the trace: the round trace is 50 wide even
    // where a test asks for 52.0 by 40.5. That lets a test tell which of the two a value came
    // from.
    host.record->lForm = true;
    for (Form_Side* s : {&right(), &left()}) {
      s->aTrc = roundTrace(25);
      s->aBox = numbers({width, height});
    }
  }
};

// Does what leaving a field does: sets the text and has CheckValue carry it into the record. The
// text applies to entry fields; a tick box keeps the state set before and ignores it. A failed
// ASSERT_NE ends this helper alone, and the calling test goes on.
void enter(Form& f, const char* name, const std::string& text) {
  QWidget* control = ui::findControl(&f, name);
  ASSERT_NE(control, nullptr) << name;
  if (auto* field = qobject_cast<ui::XG_DesignSLE*>(control)) field->setData(text);
  f.CheckValue(control);
}

TEST(ShapePageValues, EachFieldReachesItsPlaceInTheRecord) {
  struct Case {
    const char* control;
    const char* text;
    // A plain function pointer suffices because the lambdas in the table capture nothing.
    double (*read)(const Form_Header&);
    double expected;
    int fills;
  };
  // Comma and point are both decimal signs, text without a number gives 0, and "1,2,3" is read up
  // to the second comma as 1.2. The fields without sides are written to both, so 33 in oBevM adds
  // up to 66. The minimum thickness does not reach the record this way and stays at 0.
  const Case cases[] = {
      {"oPDR", "31,5", [](const Form_Header& h) { return h.oSideR->nPD; }, 31.5, 1},
      {"oPDR", "31.5", [](const Form_Header& h) { return h.oSideR->nPD; }, 31.5, 1},
      {"oPDL", "abc", [](const Form_Header& h) { return h.oSideL->nPD; }, 0, 1},
      {"oPDL", "1,2,3", [](const Form_Header& h) { return h.oSideL->nPD; }, 1.2, 1},
      {"oDecYR", "-2.5", [](const Form_Header& h) { return h.oSideR->nDecY; }, -2.5, 1},
      {"oCorrL", "99999", [](const Form_Header& h) { return h.oSideL->nCorr; }, 99999, 1},
      {"oCircR", "150.25", [](const Form_Header& h) { return h.oSideR->nCirc; }, 150.25, 0},
      {"oDiaL", "", [](const Form_Header& h) { return h.oSideL->nMinDM; }, 0, 0},
      {"oDBL", "18", [](const Form_Header& h) { return h.nDbl; }, 18, 1},
      {"oDBL", "18", [](const Form_Header& h) { return h.oSideR->nPD + h.oSideL->nPD; }, 0, 1},
      {"oBevM", "33", [](const Form_Header& h) { return h.oSideR->nBevM + h.oSideL->nBevM; }, 66, 0},
      {"oGDepth", "0.5", [](const Form_Header& h) { return h.oSideL->nGDepth; }, 0.5, 0},
      {"oFTilt", "7", [](const Form_Header& h) { return h.oSideR->nFTilt; }, 7, 0},
      {"oMinThk", "2.0", [](const Form_Header& h) { return h.nDrMinThk; }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " " + c.text);
    RulesEnv env;
    CountingForm& f = env.page();
    // Cleared after construction, so that the count covers the one entry below.
    f.fills = 0;
    enter(f, c.control, c.text);
    EXPECT_DOUBLE_EQ(c.read(*env.host.record), c.expected);
    // PD, decentration, correction and bridge change the values derived from the shape and ask for
    // one recomputation. Circumference, diameter, bevel and groove entries ask for none.
    EXPECT_EQ(f.fills, c.fills);
  }
}

TEST(ShapePageValues, ABoxTextNeedsItsSlash) {
  RulesEnv env;
  CountingForm& f = env.page();
  env.right().aBox = numbers({10, 20});
  const platform::ArrayPtr leftBox = env.left().aBox;
  // Without the slash the text cannot be split into width and height, so the stored 10 and 20 must
  // survive.
  enter(f, "oBoxR", "50.0");
  ASSERT_EQ(env.right().aBox->size(), 2u);
  EXPECT_DOUBLE_EQ((*env.right().aBox)[0].number(), 10);
  enter(f, "oBoxR", "50.0 / 40.0");
  ASSERT_EQ(env.right().aBox->size(), 2u);
  EXPECT_DOUBLE_EQ((*env.right().aBox)[0].number(), 50);
  EXPECT_DOUBLE_EQ((*env.right().aBox)[1].number(), 40);
  // Compares the array pointers, so it would fail even if the left box were replaced by an equal
  // one.
  EXPECT_EQ(env.left().aBox, leftBox);
  EXPECT_EQ(f.fills, 0);
}

TEST(ShapePageValues, HeightsFollowTheSegmentModeAndTheKy2Rule) {
  struct Case {
    const char* lens;
    const char* indType;
    double height, segment, heightNull;
  };
  // For KY2 the individual record gets the height plus 2, so 22 gives 24; another type leaves it
  // at 0. With SEGDHT=YES the 22 goes to the segment height instead, the fitting height becomes 0
  // and nothing is added.
  const Case cases[] = {
      {"", "KY2", 22, 0, 24},
      {"", "ABC", 22, 0, 0},
      {"[FORM]\r\nSEGDHT=YES\r\n", "KY2", 0, 22, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lens) + c.indType);
    RulesEnv env(c.lens);
    env.host.productR = product("py");
    env.host.productR->cIndType = c.indType;
    env.host.individual = orv::individual::Individual_Header::create();
    CountingForm& f = env.page();
    // Both heights start at 5, so the zero expected in the unused one has to be written and cannot
    // be left over.
    env.right().nSegDHT = 5;
    env.right().nHeight = 5;
    enter(f, "oHeightR", "22");
    EXPECT_DOUBLE_EQ(env.right().nHeight, c.height);
    EXPECT_DOUBLE_EQ(env.right().nSegDHT, c.segment);
    EXPECT_DOUBLE_EQ(env.host.individual->oSideR->nHeightNull, c.heightNull);
    EXPECT_DOUBLE_EQ(env.host.individual->oSideL->nHeightNull, 0);
  }
}

TEST(ShapePageValues, PinBevelsByEdgingModeAndEdition) {
  struct Case {
    const char* lens;
    const char* control;
    bool on;
    double front, back;
  };
  // In simple mode the tick box sets both bevels, to 0.4 or to the defaults from the settings,
  // where "0,2" is read as 0.2; unticked or in QOD it sets 0. In complex mode the box does nothing
  // and the typed 1.5 reaches the front bevel alone.
  const Case cases[] = {
      {"[CONFIGURATION]\r\nFORM=SIMPLE\r\n", "lPinB", true, 0.4, 0.4},
      {"[CONFIGURATION]\r\nFORM=SIMPLE\r\n[DEFAULTS]\r\nFPINB=0.3\r\nPINB=0,2\r\n", "lPinB", true, 0.3, 0.2},
      {"[CONFIGURATION]\r\nFORM=SIMPLE\r\nTYPE=QOD\r\n", "lPinB", true, 0, 0},
      {"[CONFIGURATION]\r\nFORM=SIMPLE\r\n", "lPinB", false, 0, 0},
      {"[CONFIGURATION]\r\nFORM=COMPLEX\r\n", "lPinB", true, 9, 9},
      {"[CONFIGURATION]\r\nFORM=SIMPLE\r\n", "oFPinB", true, 9, 9},
      {"[CONFIGURATION]\r\nFORM=COMPLEX\r\n", "oFPinB", true, 1.5, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lens) + c.control);
    RulesEnv env(c.lens);
    CountingForm& f = env.page();
    // The 9 comes from no rule, so a 9 in the result means that the page did not write the value.
    for (Form_Side* s : {&env.right(), &env.left()}) s->nFPinB = s->nPinB = 9;
    // Set before enter(), because the text passed there does not apply to a tick box.
    f.lPinB->setData(c.on);
    enter(f, c.control, "1.5");
    for (Form_Side* s : {&env.right(), &env.left()}) {
      EXPECT_DOUBLE_EQ(s->nFPinB, c.front);
      EXPECT_DOUBLE_EQ(s->nPinB, c.back);
    }
  }
}

TEST(ShapePageBevel, UnitDecidesLabelFormatAndValue) {
  struct Case {
    const char* key;
    std::string unit;
    bool enabled;
    int width, decimals;
    double stored;
  };
  // Type 7 takes no value and stores 0, and type 5 stores the fixed 3 from its key; both lock and
  // empty the field. The two type 4 keys leave it open: 4;2 in per cent without decimals, 4;1 in
  // millimetres with one.
  const Case cases[] = {
      {"7;0", "", false, 0, 0, 0},
      {"5;0;3", "", false, 0, 0, 3},
      {"4;2", "%", true, 3, 0, 5},
      {"4;1", "mm", true, 3, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    RulesEnv env;
    CountingForm& f = env.page();
    // An edge type that permits a bevel is chosen first, so the bevel key alone decides what
    // follows.
    f.oEFTyp->setKey(platform::Value("2;1"));
    f.oBevM->setData("12");
    // The record holds 5 while the field shows 12. With the open units HandleBevP leaves the 5
    // alone, so it does not itself carry the typed number over.
    for (Form_Side* s : {&env.right(), &env.left()}) s->nBevM = 5;
    f.oBevP->setKey(platform::Value(c.key));
    f.HandleBevP();
    // The table's "mm" is a marker; the label is compared with the translated text 7022.
    const std::string unit = c.unit == "mm" ? config::text(7022) : c.unit;
    EXPECT_EQ(ui::caption(f.cUnit), unit);
    EXPECT_EQ(f.oBevM->isEnabled(), c.enabled);
    EXPECT_EQ(f.oBevM->getData().empty(), !c.enabled);
    if (c.enabled) {
      ASSERT_TRUE(f.oBevM->numberTemplate);
      EXPECT_EQ(f.oBevM->numberTemplate->width, c.width);
      EXPECT_EQ(f.oBevM->numberTemplate->decimals, c.decimals);
    }
    EXPECT_DOUBLE_EQ(env.right().nBevM, c.stored);
    EXPECT_DOUBLE_EQ(env.left().nBevM, c.stored);
    // The record keeps the part of the key before the first semicolon, here "7", "5" or "4".
    EXPECT_EQ(env.left().cBevP, std::string(c.key).substr(0, 1));
  }
}

// One row per frame and edge key. The bevel key is what HandleEFTyp must leave behind when 4;1 was
// chosen before.
struct EdgeCase {
  const char* key;
  bool bevelEnabled;  // on an editable page
  const char* bevelKey;
  bool minThk;        // with a catalogue frame
  bool polish;        // AUTOPOLISH=YES
  bool holesAllowed;  // the order has a shape
  bool groove;        // groove fields enabled and defaulted
};

// The second number drives most of these rules. Edges 2 and 40 force the bevel to 7;0, and 0;0
// forces it to 0;0, while the others keep 4;1. Grooves come with 3, 33, 35 and 36, holes with 2,
// 33 and 40. Polish follows frame type 3 except for edge 40.
const EdgeCase kEdgeCases[] = {
    {"3;2", false, "7;0", true, true, true, false},    {"3;40", false, "7;0", true, false, true, false},
    {"3;33", true, "4;1", true, true, true, true},     {"3;3", true, "4;1", false, true, false, true},
    {"3;35", true, "4;1", false, true, false, true},   {"5;36", true, "4;1", false, false, false, true},
    {"0;0", false, "0;0", false, false, false, false}, {"2;1", true, "4;1", false, false, false, false},
};

TEST(ShapePageEdgeType, RulesByKeyOnAnEditableAndAReadOnlyPage) {
  const std::string lens = "[SHAPE]\r\nAUTOPOLISH=YES\r\n[DEFAULTS]\r\nGDEPTH=0.5\r\nGWIDTH=0.7\r\n";
  for (const bool readOnly : {false, true}) {
    for (const EdgeCase& c : kEdgeCases) {
      SCOPED_TRACE(std::string(c.key) + (readOnly ? " VIEW" : " ENTRY"));
      RulesEnv env(lens);
      env.giveShape(50, 40);
      CountingForm& f = env.page();
      // Switched after the page is built, so both runs start from the same page and differ in the
      // rules of HandleEFTyp alone.
      env.host.type = readOnly ? "VIEW" : "ENTRY";
      f.lLoadFrame = true;
      // The bevel, groove and polish controls start in a state that the rows expect to change,
      // such as locked fields that an editable page has to open.
      f.oBevP->setKey(platform::Value("4;1"));
      f.oBevP->disable();
      f.oBevM->disable();
      f.oGDepth->disable();
      f.oPolish->setData(false);
      for (Form_Side* s : {&env.right(), &env.left()}) s->aDrillhole = oneHole();
      f.oEFTyp->setKey(platform::Value(c.key));
      f.HandleEFTyp();

      EXPECT_EQ(f.oBevP->isEnabled(), c.bevelEnabled && !readOnly);
      // A unit is shown just for the open bevel 4;1; the forced keys 7;0 and 0;0 leave the label
      // empty.
      EXPECT_EQ(ui::caption(f.cUnit).empty(), std::string(c.bevelKey) != "4;1");
      EXPECT_EQ(f.oBevP->getKey().text(), c.bevelKey);
      EXPECT_EQ(f.oMinThk->isEnabled(), c.minThk && !readOnly);
      EXPECT_EQ(f.oPolish->getData(), c.polish);
      // A read-only page keeps the holes whatever the type says, because looking at an order must
      // not change its data.
      EXPECT_EQ(env.host.record->oSideR->aDrillhole->size(), c.holesAllowed || readOnly ? 1u : 0u);
      EXPECT_EQ(env.host.record->oSideL->aDrillhole->size(), c.holesAllowed || readOnly ? 1u : 0u);
      // A catalogue frame never opens the drill tab.
      EXPECT_FALSE(env.host.drillTabPage.isEnabled());
      EXPECT_EQ(f.oGDepth->isEnabled(), c.groove && !readOnly);
      // The groove default of 0.5 is filled in on an editable page. A read-only one leaves the
      // field empty and the record at 0.
      EXPECT_EQ(f.oGDepth->getData(), c.groove && !readOnly ? " 0.5" : "");
      EXPECT_DOUBLE_EQ(env.left().nGDepth, c.groove && !readOnly ? 0.5 : 0);
      const std::string key(c.key);
      // The first two parts of the key are stored separately and must give the chosen key again
      // when joined. This holds on the read-only page too.
      EXPECT_EQ(env.host.record->cFTyp + ";" + env.host.record->cETyp, key);
      EXPECT_EQ(env.right().cBevP, std::string(c.bevelKey).substr(0, 1));
      // A catalogue frame locks the list.
      EXPECT_FALSE(f.oEFTyp->isEnabled());
    }
  }
}

TEST(ShapePageEdgeType, HolesGoOnlyWhenSomeoneChoseATypeWithout) {
  struct Case {
    const char* name;
    bool shape;
    const char* key;
    bool chosen;
    bool kept;
  };
  const Case cases[] = {
      {"chosen plastic", true, "2;1", true, false},
      {"derived plastic (loading, reset)", true, "2;1", false, true},
      {"drilled key without a shape", false, "3;2", true, false},
      {"drilled key with a shape", true, "3;2", true, true},
      {"edge 34 with any frame", true, "2;34", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RulesEnv env("", "", kEdgeFrameIni + "CONTROL06=2;34\r\n");
    if (c.shape) env.giveShape(50, 40);
    Form& f = env.page();
    for (Form_Side* s : {&env.right(), &env.left()}) s->aDrillhole = oneHole();
    // The holes now sit on the left side alone, so the rule has to look at both sides and not just
    // the right one.
    env.right().aDrillhole = std::make_shared<platform::Array>();
    f.oEFTyp->setKey(platform::Value(c.key));
    // The argument says whether a person chose the type. A type derived while loading or resetting
    // must not delete holes that belong to the stored shape.
    f.HandleEFTyp(c.chosen);
    EXPECT_EQ(env.left().aDrillhole->size(), c.kept ? 1u : 0u);
    // The tab follows the type even where the holes are kept: the derived plastic closes it but
    // leaves the hole in the record.
    EXPECT_EQ(env.host.drillTabPage.isEnabled(), c.shape && std::string(c.key) != "2;1");
  }
}

TEST(ShapePageEdgeType, GrooveDefaultsAndTheMaterialsOwnValues) {
  struct Case {
    const char* lens;
    const char* key;
    const char* typed;  // width typed before
    const char* width;
    const char* depth;
  };
  // Edge 35 takes the MTL settings first, and a zero there falls back to GDEPTH; edge 3 ignores
  // them. A typed 1.3 stays for a plain material. A key with its own numbers sets the width to
  // 0.8, while its depth of 0.6 yields to a GDEPTH setting. In QOD the key's numbers win over both
  // the setting and the typed width.
  const Case cases[] = {
      {"[DEFAULTS]\r\nGDEPTHMTL=0\r\nGDEPTH=0.5\r\n", "3;35", "", "", " 0.5"},
      {"[DEFAULTS]\r\nGDEPTHMTL=0.9\r\nGDEPTH=0.5\r\nGWIDTHMTL=1.1\r\n", "3;35", "", " 1.1", " 0.9"},
      {"[DEFAULTS]\r\nGDEPTHMTL=0.9\r\nGDEPTH=0.5\r\n", "3;3", "", "", " 0.5"},
      {"[DEFAULTS]\r\nGDEPTH=0.5\r\n", "3;3", "1.3", "1.3", " 0.5"},
      {"", "3;3;0.8;0.6", "", "0.8", "0.6"},
      {"[DEFAULTS]\r\nGDEPTH=0.5\r\n", "3;3;0.8;0.6", "", "0.8", " 0.5"},
      {"[CONFIGURATION]\r\nTYPE=QOD\r\n[DEFAULTS]\r\nGDEPTH=0.5\r\n", "3;3;0.8;0.6", "1.3", "0.8", "0.6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lens) + c.key + " " + c.typed);
    RulesEnv env(c.lens);
    Form& f = env.page();
    f.oGWidth->setData(c.typed);
    f.oGDepth->setData("");
    f.oEFTyp->setKey(platform::Value(c.key));
    f.HandleEFTyp();
    EXPECT_EQ(f.oGWidth->getData(), c.width);
    EXPECT_EQ(f.oGDepth->getData(), c.depth);
    // The record must hold the number the field shows, on both sides; an empty field would count
    // as 0.
    EXPECT_DOUBLE_EQ(env.left().nGDepth, enteredNumber(c.depth));
    EXPECT_DOUBLE_EQ(env.right().nGDepth, enteredNumber(c.depth));
  }
}

// The page, the shape record a stored order loads into and its sides take
// the groove width and the safety margin of the settings alike, however the
// shop wrote them (the order check reads them as its suite shows).
TEST(ShapePageSettingNumbers, GrooveWidthAndMarginAsShopsWriteThem) {
  for (const test::WrittenNumber& w : test::kWrittenPointEight) {
    SCOPED_TRACE(std::string("GWIDTH=") + w.written);
    // The depth is written with a comma on purpose, so it too must be read as 0.5 whatever form
    // the width has.
    RulesEnv env(std::string("[DEFAULTS]\r\nGWIDTH=") + w.written + "\r\nGDEPTH=0,5\r\n");
    env.giveShape(50, 40);
    Form& f = env.page();
    f.oGWidth->setData("");
    f.oGDepth->setData("");
    f.oEFTyp->setKey(platform::Value("3;3"));
    f.HandleEFTyp();
    // A spelling that cannot be read has no value in the table and must come out as 0, not as a
    // leftover or a partly read number.
    EXPECT_DOUBLE_EQ(env.right().nGWidth, w.read.value_or(0));
    EXPECT_DOUBLE_EQ(env.left().nGWidth, w.read.value_or(0));
    EXPECT_DOUBLE_EQ(env.left().nGDepth, 0.5);
  }
  for (const test::WrittenNumber& w : test::kWrittenTwoAndAHalf) {
    SCOPED_TRACE(std::string("SAFETY_MARGIN_STD=") + w.written);
    RulesEnv env(std::string("[SHAPE]\r\nSAFETY_MARGIN_STD=") + w.written + "\r\n");
    const double margin = w.read.value_or(0);
    // Clearing the record takes the margin from the settings, so this covers the record before a
    // page exists.
    env.host.record->clear();
    EXPECT_DOUBLE_EQ(env.host.record->nSafetyMargin, margin) << "the record";
    EXPECT_DOUBLE_EQ(env.right().setSafetyMarginPow(-2), margin) << "the side's margin by power";
    env.giveShape(50, 40);
    // No spelling in the table should leave -1 behind, so the value found afterwards was written
    // by FillObjects.
    env.host.record->nSafetyMargin = -1;
    env.page().FillObjects();
    EXPECT_DOUBLE_EQ(env.host.record->nSafetyMargin, margin) << "the page";
  }
}

TEST(ShapePageEdgeType, MaterialDefaultsSetBevelPinBevelAndPolish) {
  // The second default reads bevel 4, value 25, front bevel 0.3, back bevel 0.2 and polish 1. A
  // lone 4 is enough to select the list's 4;2 entry.
  RulesEnv env("[CONFIGURATION]\r\nFORM=COMPLEX\r\n", "",
               "[MATERIAL]\r\nCONTROL01=2;1\r\nCONTROL02=3;3\r\nDEFAULT01=9\r\nDEFAULT02=4;25;0.3;0.2;1\r\n"
               "[BEVEL]\r\nCONTROL01=7;0\r\nCONTROL02=4;2\r\n");
  Form& f = env.page();
  f.oEFTyp->setKey(platform::Value("3;3"));
  f.HandleEFTyp();
  EXPECT_EQ(f.oBevP->getKey().text(), "4;2");
  EXPECT_DOUBLE_EQ(env.right().nBevM, 25);
  EXPECT_DOUBLE_EQ(env.left().nFPinB, 0.3);
  EXPECT_DOUBLE_EQ(env.left().nPinB, 0.2);
  EXPECT_TRUE(f.oPolish->getData());
  EXPECT_TRUE(env.host.record->lPolish);
  // The first material has no defaults: bevel and polish stay.
  f.oEFTyp->setKey(platform::Value("2;1"));
  // Changing back must not undo what the first choice set: the lone 9 given for this material is
  // no bevel in the list, so 4;2 and the polish remain.
  f.HandleEFTyp();
  EXPECT_EQ(f.oBevP->getKey().text(), "4;2");
  EXPECT_TRUE(f.oPolish->getData());
}

TEST(ShapePageEdgeType, EditionAddOns) {
  struct Case {
    const char* lens;
    const char* key;
    std::vector<std::string> calls;
    bool addOn1, addOn2;
    bool correction;
  };
  // In ZEQ the drilled key 3;2 ticks the first add-on and the grooved and drilled 3;33 the second,
  // and a plain type clears both. WUB asks the host to switch the optimisation off. QOD opens the
  // correction fields for edge 36 but not for 2;1.
  const Case cases[] = {
      {"[MEROVANT]\r\nTYPE=ZEQ\r\n", "3;2", {}, true, false, false},
      {"[MEROVANT]\r\nTYPE=ZEQ\r\n", "3;33", {}, false, true, false},
      {"[MEROVANT]\r\nTYPE=ZEQ\r\n", "2;1", {}, false, false, false},
      {"[MEROVANT]\r\nTYPE=WUB\r\n", "2;1", {"setOptimized false"}, false, false, false},
      {"[MEROVANT]\r\nTYPE=QOD\r\n", "5;36", {}, false, false, true},
      {"[MEROVANT]\r\nTYPE=QOD\r\n", "2;1", {}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lens) + c.key);
    RulesEnv env(c.lens);
    QWidget lensPage;
    std::vector<ui::XG_DesignCheckBox*> boxes;
    for (const char* name : {"lAddOn1R", "lAddOn2R", "lAddOn1L", "lAddOn2L"}) {
      boxes.push_back(new ui::XG_DesignCheckBox(&lensPage, {0, 0}, {16, 16}));
      boxes.back()->setObjectName(name);
      // The boxes start ticked, so ZEQ has to clear those that do not apply and the other editions
      // must leave them alone.
      boxes.back()->setData(true);
    }
    env.host.lensPage = &lensPage;
    Form& f = env.page();
    // Calls recorded while the page was built are dropped; the list is compared as a whole below.
    env.host.calls.clear();
    f.oEFTyp->setKey(platform::Value(c.key));
    f.HandleEFTyp();
    const bool zeq = std::string(c.lens).find("ZEQ") != std::string::npos;
    EXPECT_EQ(boxes[0]->getData(), zeq ? c.addOn1 : true);
    EXPECT_EQ(boxes[1]->getData(), zeq ? c.addOn2 : true);
    EXPECT_EQ(boxes[2]->getData(), boxes[0]->getData());
    EXPECT_EQ(boxes[3]->getData(), boxes[1]->getData());
    EXPECT_EQ(env.host.calls, c.calls);
    // The correction column is meaningful for the QOD rows, so the others are not checked against
    // it.
    if (std::string(c.lens).find("QOD") != std::string::npos) {
      EXPECT_EQ(f.oCorrR->isEnabled(), c.correction);
    }
  }
}

TEST(ShapePageFrame, TheSwitchLocksAlwaysAndUnlocksOnlyAnEditableOrder) {
  for (const char* type : {"ENTRY", "VIEW"}) {
    SCOPED_TRACE(type);
    RulesEnv env;
    Form& f = env.page();
    // Changed after construction, so that the locks below come from HandleFrame and not from
    // building a read-only page.
    env.host.type = type;
    f.HandleFrame(true);
    EXPECT_FALSE(f.oEFTyp->isEnabled());
    EXPECT_FALSE(f.oPolish->isenabled());
    // Releasing is conditional where locking is not: in a VIEW window the same call must leave the
    // fields closed.
    f.HandleFrame();
    EXPECT_EQ(f.oEFTyp->isEnabled(), std::string(type) == "ENTRY");
    EXPECT_EQ(f.oFCrv->isEnabled(), std::string(type) == "ENTRY");
    EXPECT_EQ(f.oPolish->isenabled(), std::string(type) == "ENTRY");
  }
}

TEST(ShapePageProduct, CentringCodesSetLabelsAndFields) {
  struct Case {
    const char* lens;
    const char* right;
    const char* left;
    long pdLabel, heightLabel;
    bool rightByDecentration, leftByDecentration;
  };
  // The labels follow the right eye: "qh" gives 64 and 63, and "py" gives 27 and 20, or 88 for the
  // PD in the KWE edition. The fields are decided for each eye by its own code, and "uv" opens the
  // decentration instead of the PD.
  const Case cases[] = {
      {"", "qh", "py", 64, 63, false, false},
      {"", "py", "py", 27, 20, false, false},
      {"[CONFIGURATION]\r\nTYPE=KWE\r\n", "py", "py", 88, 20, false, false},
      {"", "uv", "py", 27, 20, true, false},
      {"", "py", "uv", 27, 20, false, true},
  };
  for (const Case& c : cases) {
    for (const char* type : {"ENTRY", "VIEW"}) {
      SCOPED_TRACE(std::string(c.lens) + c.right + c.left + type);
      RulesEnv env(c.lens);
      env.host.productR = product(c.right);
      env.host.productL = product(c.left);
      Form& f = env.page();
      env.host.type = type;
      for (ui::XG_DesignSLE* field : {f.oPDR, f.oHeightR, f.oDecXR, f.oDecYR, f.oPDL, f.oDecXL})
        field->disable();
      // Enabled, unlike the fields above, so the test sees whether the rule closes it: a "py" left
      // eye has to lock it even in a VIEW window.
      f.oDecYL->enable();
      f.HandleProduct();
      const bool editable = std::string(type) == "ENTRY";
      EXPECT_EQ(ui::caption(f.cPDR), config::text(c.pdLabel));
      EXPECT_EQ(ui::caption(f.cHeightR), config::text(c.heightLabel));
      // The page remembers one code, and with two different lenses it is the left one.
      EXPECT_EQ(f.cCentering, c.left);
      EXPECT_EQ(f.oPDR->isEnabled(), editable && !c.rightByDecentration);
      EXPECT_EQ(f.oDecXR->isEnabled(), editable && c.rightByDecentration);
      EXPECT_EQ(f.oPDL->isEnabled(), editable && !c.leftByDecentration);
      // A read-only page leaves the fields of a "uv" eye as they were.
      EXPECT_EQ(f.oDecYL->isEnabled(), c.leftByDecentration);
    }
  }
}

TEST(ShapePageProduct, MaterialOneTakesPolishAndPinBevelAway) {
  struct Case {
    const char* edition;
    const char* materialR;
    const char* materialL;
    const char* type;
    bool removed, enabled;
  };
  // In ZEQ, WUB, UWA and QAY material 1 in either eye is enough to take polish and pin bevel away.
  // XAJ locks the controls for it but keeps their values. Without material 1 they open again,
  // though not in a VIEW window.
  const Case cases[] = {
      {"ZEQ", "2", "1", "ENTRY", true, false},  {"WUB", "1", "2", "ENTRY", true, false},
      {"UWA", "1", "1", "ENTRY", true, false},  {"QAY", "1", "2", "ENTRY", true, false},
      {"XAJ", "1", "1", "ENTRY", false, false}, {"ZEQ", "2", "2", "ENTRY", false, true},
      {"ZEQ", "2", "2", "VIEW", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edition) + c.materialR + c.materialL + c.type);
    RulesEnv env(std::string("[CONFIGURATION]\r\nFORM=COMPLEX\r\nTYPE=") + c.edition + "\r\n");
    env.host.productR = product("py", c.materialR);
    env.host.productL = product("py", c.materialL);
    Form& f = env.page();
    env.host.type = c.type;
    // Locked beforehand, so the row that expects open controls needs HandleProduct to open them.
    for (QWidget* w : std::initializer_list<QWidget*>{f.oPolish, f.oFPinB, f.oPinB, f.lPinB})
      enableControl(w, false);
    f.oPolish->setData(true);
    env.host.record->lPolish = true;
    f.oFPinB->setData("0.4");
    // Field and record both start at 0.4, since the rule has to clear the two together; a value
    // left in the record would still belong to the order.
    for (Form_Side* s : {&env.right(), &env.left()}) s->nFPinB = 0.4;
    f.HandleProduct();
    EXPECT_EQ(f.oPolish->getData(), !c.removed);
    EXPECT_EQ(env.host.record->lPolish, !c.removed);
    EXPECT_EQ(f.oFPinB->getData(), c.removed ? "" : "0.4");
    EXPECT_DOUBLE_EQ(env.left().nFPinB, c.removed ? 0 : 0.4);
    EXPECT_EQ(f.oPolish->isenabled(), c.enabled);
    EXPECT_EQ(f.lPinB->isenabled(), c.enabled);
  }
}

TEST(ShapePageCentration, BoxCircumferenceAndDiameterFromTheShape) {
  RulesEnv env;
  env.giveShape(52.0, 40.5);
  // Given to the right side alone: its field shows 150.25, while the left side's zero must appear
  // as an empty field and not as 0.00.
  env.right().nCirc = 150.25;
  QWidget lensPage;
  env.host.lensPage = &lensPage;
  env.host.largestDiameter = 55;
  Form& f = env.page();
  env.host.calls.clear();
  env.right().nPD = 32;
  env.left().nPD = 30;
  f.FillObjects();
  EXPECT_EQ(f.oBoxR->getData(), "52.0 / 40.5");
  EXPECT_EQ(f.oBoxL->getData(), "52.0 / 40.5");
  EXPECT_EQ(f.oCircR->getData(), "150.25");
  EXPECT_TRUE(f.oCircL->getData().empty());
  const double right = enteredNumber(f.oDiaR->getData());
  const double left = enteredNumber(f.oDiaL->getData());
  // A lens has to cover the round trace of 50 mm, and decentration can only add to that.
  EXPECT_GE(right, 50);
  EXPECT_EQ(f.oDiaR->getData().size(), 5u);
  // One message per eye and right before left. The number is the one shown in the field, trimmed
  // and with one decimal, so page and lens page cannot differ by rounding.
  ASSERT_EQ(env.host.calls.size(), 2u);
  EXPECT_EQ(env.host.calls[0], "setMinDM R " + platform::allTrim(platform::numberToText(right, 6, 1)));
  EXPECT_EQ(env.host.calls[1], "setMinDM L " + platform::allTrim(platform::numberToText(left, 6, 1)));
  const QColor available = ui::toQColor(ui::clr::Blue), missing = ui::toQColor(ui::clr::DarkRed);
  // The computed diameter is not fixed in this test, so the expected colour is worked out from it:
  // blue up to and including 55, dark red and bold above. The colour is read from the palette's
  // disabled group.
  EXPECT_EQ(f.oDiaR->palette().color(QPalette::Disabled, QPalette::Text), right <= 55 ? available : missing);
  EXPECT_EQ(f.oDiaR->font().bold(), right > 55);
  // A lens made only smaller turns the field dark red and bold.
  env.host.largestDiameter = 40;
  f.FillObjects();
  EXPECT_EQ(f.oDiaR->palette().color(QPalette::Disabled, QPalette::Text), missing);
  EXPECT_TRUE(f.oDiaR->font().bold());
  EXPECT_EQ(f.oDiaL->palette().color(QPalette::Disabled, QPalette::Text), missing);
}

TEST(ShapePageCentration, NoLensPageMeansNoCheckAndNoColour) {
  RulesEnv env;
  env.giveShape(52.0, 40.5);
  Form& f = env.page();
  env.host.calls.clear();
  // Remembered before the recomputation, because without a lens page there is no largest diameter
  // to compare with and the colour must not move.
  const QColor before = f.oDiaR->palette().color(QPalette::Disabled, QPalette::Text);
  f.FillObjects();
  EXPECT_FALSE(f.oDiaR->getData().empty());
  EXPECT_TRUE(env.host.calls.empty());
  EXPECT_EQ(f.oDiaR->palette().color(QPalette::Disabled, QPalette::Text), before);
}

TEST(ShapePageCentration, DefaultFittingHeights) {
  struct Case {
    const char* lens;
    const char* asphere;
    const char* group;
    double height;  // before: 32
  };
  // The default is half the box height plus the offset: 40 / 2 + 2 = 22. An aspheric lens in ZEQ
  // drops the offset and gets 20, and in XAJ it keeps its 32. Group 1 needs SETHEIGHT=YES as well,
  // giving 20 + 1 = 21. Without SETHEIGHTFORCED nothing is set.
  const Case cases[] = {
      {"[SHAPE]\r\nSETHEIGHTFORCED=YES\r\nSEGHTOFFSET=2.0\r\n", "0", "0", 22.0},
      {"[CONFIGURATION]\r\nTYPE=ZEQ\r\n[SHAPE]\r\nSETHEIGHTFORCED=YES\r\nSEGHTOFFSET=2.0\r\n", "1", "0",
       20.0},
      {"[CONFIGURATION]\r\nTYPE=XAJ\r\n[SHAPE]\r\nSETHEIGHTFORCED=YES\r\nSEGHTOFFSET=2.0\r\n", "1", "0", 32},
      {"[SHAPE]\r\nSETHEIGHTFORCED=YES\r\n", "0", "1", 32},
      {"[SHAPE]\r\nSETHEIGHTFORCED=YES\r\nSETHEIGHT=YES\r\nSEGHTOFFSET=1\r\n", "0", "1", 21},
      {"[SHAPE]\r\nSEGHTOFFSET=2.0\r\n", "0", "0", 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lens);
    RulesEnv env(c.lens);
    env.host.productR = product("py", "", c.group, c.asphere);
    env.host.productL = product("py", "", c.group, c.asphere);
    Form& f = env.page();
    // No shape: only the default heights, nothing derived.
    for (Form_Side* s : {&env.right(), &env.left()}) {
      s->aBox = numbers({50, 40});
      // None of the defaults gives 32, so this number in the result means that the height was left
      // alone.
      s->nHeight = 32;
    }
    f.FillObjects();
    EXPECT_DOUBLE_EQ(env.right().nHeight, c.height);
    EXPECT_DOUBLE_EQ(env.left().nHeight, c.height);
    // The field is filled together with the default. An untouched height is not shown either,
    // because without a shape nothing else is derived.
    EXPECT_EQ(f.oHeightR->getData(), c.height == 32 ? "" : platform::numberToText(c.height, 5, 1));
    EXPECT_TRUE(f.oDecXR->getData().empty());
    EXPECT_TRUE(f.oBoxR->getData().empty());
  }
}

TEST(ShapePageCentration, DecentrationOrPdByTheCentringCode) {
  RulesEnv env;
  env.giveShape(50, 40);
  env.host.productR = product("uv");
  env.host.productL = product("uv");
  Form& f = env.page();
  // Takes the centring code over into the page, so it has to run before FillObjects and again
  // after the products change further down.
  f.HandleProduct();
  env.right().nDecX = 2;
  env.right().nDecY = 1;
  // With "uv" the decentration is what the user enters and PD and height are computed from it. The
  // marker text shows that the recomputation does not write into its own source.
  f.oDecXR->setData("keep");
  env.host.record->nDbl = 18;
  f.FillObjects();
  EXPECT_EQ(f.oDecXR->getData(), "keep");
  EXPECT_EQ(f.oPDR->getData(), platform::numberToText(env.right().nPD, 5, 1));
  EXPECT_EQ(f.oHeightR->getData(), platform::numberToText(env.right().nHeight, 5, 1));

  env.host.productR = product("py");
  env.host.productL = product("py");
  f.HandleProduct();
  // With "py" the direction turns round: PD and height are now the source, and the decentration
  // field has to lose its marker.
  env.right().nPD = 36;
  env.right().nHeight = 22;
  f.FillObjects();
  // Computed again from the record after the page has used it; the first element is the horizontal
  // part.
  const platform::Value dec = env.right().CalcDecentration();
  EXPECT_EQ(f.oDecXR->getData(), platform::numberToText((*dec.array())[0].number(), 5, 1));
  EXPECT_NE(f.oDecXR->getData(), "keep");
}

TEST(ShapePageCentration, DrillThicknessOnlyFromACatalogueFrame) {
  for (const bool catalogue : {false, true}) {
    SCOPED_TRACE(catalogue);
    RulesEnv env;
    env.giveShape(50, 40);
    Form& f = env.page();
    f.lLoadFrame = catalogue;
    env.left().aDrillhole = oneHole();
    // Written with a comma, so the catalogue run also covers reading 2.5 from it. The hole itself
    // starts at 2.0.
    f.oMinThk->setData("2,5");
    f.FillObjects();
    // Index 6 is the hole's thickness. Without a catalogue frame the typed value reaches neither
    // the hole nor the record.
    EXPECT_DOUBLE_EQ((*(*env.left().aDrillhole)[0].array())[6].number(), catalogue ? 2.5 : 2.0);
    EXPECT_DOUBLE_EQ(env.host.record->nDrMinThk, catalogue ? 2.5 : 0);
  }
}

// The user's road through the page, by object names.
TEST(ShapePageRoad, TypedValuesAndChoicesReachTheRecordAndTheLensPage) {
  RulesEnv env("[DEFAULTS]\r\nGDEPTH=0.5\r\n");
  env.giveShape(52.0, 40.5);
  QWidget lensPage;
  env.host.lensPage = &lensPage;
  Form& f = env.page();
  f.show();
  // Focus changes are delivered just to the active window. Without this the Tab key would not
  // leave the field in the way CheckValue depends on.
  QApplication::setActiveWindow(&f);
  env.host.calls.clear();
  const std::pair<const char*, const char*> typed[] = {
      {"oPDR", "32,5"}, {"oHeightR", "22"}, {"oDBL", "18"}, {"oPDL", "31.5"}, {"oHeightL", "21"}};
  for (const auto& [name, text] : typed) {
    auto* field = ui::findControl<ui::XG_DesignSLE>(&f, name);
    ASSERT_NE(field, nullptr) << name;
    field->setFocus();
    QApplication::processEvents();
    // The recomputation after an earlier field may have filled this one, so its text is selected
    // and gets replaced by the typing.
    field->selectAll();
    QTest::keyClicks(field, text);
    // Leaving the field by Tab is what carries the value over, so the last entry needs one as
    // well.
    QTest::keyClick(field, Qt::Key_Tab);
    QApplication::processEvents();
  }
  // "32,5" was typed with a comma and must arrive as 32.5; the field is then rewritten with a
  // point.
  EXPECT_DOUBLE_EQ(env.right().nPD, 32.5);
  EXPECT_DOUBLE_EQ(env.right().nHeight, 22);
  EXPECT_DOUBLE_EQ(env.host.record->nDbl, 18);
  EXPECT_DOUBLE_EQ(env.left().nPD, 31.5);
  EXPECT_DOUBLE_EQ(env.left().nHeight, 21);
  EXPECT_EQ(platform::allTrim(f.oPDR->getData()), "32.5");

  auto* edge = ui::findControl<ui::XG_DesignComboBox>(&f, "oEFTyp");
  edge->setKey(platform::Value("3;3"));
  // Setting the key from code does not emit activated, which Qt reserves for a choice by the user,
  // so it is emitted here to run the page's handler.
  emit edge->activated(edge->currentIndex());
  auto* bevel = ui::findControl<ui::XG_DesignComboBox>(&f, "oBevP");
  // Chosen after the edge type, since HandleEFTyp can replace the bevel key and would otherwise
  // overwrite this choice.
  bevel->setKey(platform::Value("4;2"));
  emit bevel->activated(bevel->currentIndex());
  EXPECT_EQ(env.host.record->cFTyp, "3");
  EXPECT_EQ(env.host.record->cETyp, "3");
  EXPECT_DOUBLE_EQ(env.right().nGDepth, 0.5);
  EXPECT_EQ(env.left().cBevP, "4");
  EXPECT_EQ(ui::caption(f.cUnit), "%");
  EXPECT_FALSE(f.oBoxR->getData().empty());
  int minDM = 0;
  // A match at position 0 means that the call begins with this text; the comparison adds 1 or 0.
  // The exact number depends on how often the page recomputes, so one call is enough.
  for (const std::string& call : env.host.calls) minDM += call.rfind("setMinDM R", 0) == 0;
  EXPECT_GE(minDM, 1);
  // A picture of the page for a look: ORV_SHAPE_PNG=OUT.png under Xvfb.
  if (const char* out = std::getenv("ORV_SHAPE_PNG")) {
    f.ShowShape();
    EXPECT_TRUE(f.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::shape
