// The diameters of the lens page: list and deviating mode with the summary
// and the carry-over to the left, the deviating entry closed by real focus
// moves with its triple, display and warnings, the diameter lists of a lens
// type, and the choice and check of the shape's minimum diameter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <cstdlib>

#include "LensFixture.h"
#include "catalogue/LensProduct.h"
#include "catalogue/selection/Order_Info.h"
#include "shape/records/Form_Header.h"
#include "support/RecordingMessageSink.h"
#include "ui/Text.h"
#include "uisupport/UiHarness.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order {
namespace {

using catalogue::selection::DiamEntry;
using catalogue::selection::DiamList;
using platform::Value;
using test::editionIni;
using test::LensEnv;

bool shown(QWidget* c) { return lens::isShown(c); }
std::string text(long n) { return pub().oLang->getText(n); }

// Rows of one lens type: the key begins with the diameter in two digits.
DiamList rows(std::initializer_list<int> diameters, int second = 0) {
  DiamList out;
  for (int d : diameters) {
    const std::string dm = std::to_string(d);
    out.push_back({dm + (second ? std::to_string(second) : "00") + "00",
                   second ? dm + "/" + std::to_string(second) : dm});
  }
  return out;
}

struct DiamPage {
  explicit DiamPage(const std::string& code = "", const std::string& extra = "", bool active = false)
      : env(editionIni(code, extra)), p(env.page()) {
    if (active) {
      p.show();
      EXPECT_TRUE(::orv::test::showActive(&p));
    }
    p.lRight->setData(true);
    p.lLeft->setData(true);
    // Both sides in list mode, as after the page's reset.
    for (ui::XG_DesignRadioButton* b : {p.RBDMListR, p.RBDMListL}) {
      b->setData(true);
      p.setDMListDev(b);
    }
  }
  // The side's lens-type list on the lens type key, which has these rows.
  void lensType(bool right, const DiamList& circular, const DiamList& elliptic,
                const std::string& key = "T1") {
    ui::XG_DesignComboBox* list = right ? p.LensTypeR : p.LensTypeL;
    list->FillArray(Value::newArray({Value::newArray({Value(key), Value("Type " + key)})}), true);
    list->setData(2);
    catalogue::selection::Order_Info_Side& s = side(right);
    s.aDiamRef = {circular};
    s.aDiamRefEll = {elliptic};
  }
  catalogue::selection::Order_Info_Side& side(bool right) {
    return right ? *env.order->oInfo->oSideR : *env.order->oInfo->oSideL;
  }
  catalogue::LensProduct& product(bool right) {
    return right ? *env.order->oProductR : *env.order->oProductL;
  }
  Lens& fill(bool right, bool update = false) {
    return right ? p.fillDiameter(&side(true), p.DiamR, p.lEllipticR, p.LensTypeR, &product(true), update,
                                  p.lCTOR)
                 : p.fillDiameter(&side(false), p.DiamL, p.lEllipticL, p.LensTypeL, &product(false), update,
                                  p.lCTOL);
  }
  // Right side to deviating mode, entry open and focused.
  void openRight() {
    p.RBDMDevR->setData(true);
    p.setDMListDev(p.RBDMDevR);
    ::orv::test::processEvents();
  }
  // Leaves the entry for a control outside the diameter group.
  void leave() {
    ::orv::test::focus(p.Reference);
    ::orv::test::processEvents();
  }
  static std::vector<std::string> texts(const ui::XG_DesignComboBox* list) { return list->aItem; }

  LensEnv env;
  test::RecordingLens& p;
};

// ---- list and deviating mode -----------------------------------------------------

TEST(LensDiameterMode, SummaryOfAStoredTriple) {
  struct Case {
    const char* ini;
    const char* code;
    std::vector<double> triple;
    const char* summary;
    const char* dm2;
  };
  const Case cases[] = {
      {"", "", {65, 67, 0}, " 65 / 67", ""},
      {"", "", {65, 0, 55}, " 65 E", ""},
      {"", "KWE", {65, 0, 55}, " 65", ""},
      {"[CONFIGURATION]\r\nELLIPTICDM=YES\r\n", "", {65, 67, 55}, " 6567 / 55", "55"},
      {"", "", {0, 0, 0}, "", ""},
      {"", "", {105, 0, 0}, " 105", ""},  // a diameter of 100 mm or more is written whole
      {"", "", {8, 0, 0}, "  8", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.summary);
    DiamPage d(c.code, c.ini);
    d.p.aDevDMR = c.triple;
    d.p.RBDMDevR->setData(true);
    d.p.setDMListDev(d.p.RBDMDevR, false);
    EXPECT_EQ(d.p.DMGR->getData(), c.summary);
    EXPECT_EQ(d.p.DM2R->getData(), c.dm2);
    EXPECT_TRUE(shown(d.p.DMGR));
    EXPECT_FALSE(shown(d.p.DiamR));
    EXPECT_FALSE(shown(d.p.DM1R));  // the entry stays closed
    EXPECT_TRUE(d.p.lDMSetR);
  }
}

TEST(LensDiameterMode, TheLeftSideFollowsTheRight) {
  struct Case {
    const char* what;
    bool leftStock;
    int leftDiameter;  // list position on the left
    bool carryOver;
    bool follows;
  };
  const Case cases[] = {
      {"left list on its empty entry", false, 1, true, true},
      {"stock lens on the left", true, 1, true, false},
      {"diameter chosen on the left", false, 2, true, false},
      {"no carry-over asked", false, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiamPage d;
    d.lensType(true, rows({60, 65}), {});
    d.lensType(false, rows({60, 65}), {});
    d.fill(true);
    d.fill(false);
    d.p.RBDMListL->setData(true);
    d.product(false).lStock = c.leftStock;
    d.p.DiamL->setData(c.leftDiameter);
    d.p.RBDMDevR->setData(true);
    d.p.setDMListDev(d.p.RBDMDevR, false, c.carryOver);
    EXPECT_EQ(d.p.RBDMDevL->getData(), c.follows);
    EXPECT_EQ(shown(d.p.DMGL), c.follows);
    EXPECT_EQ(d.p.lDMSetL, c.follows);
    EXPECT_FALSE(shown(d.p.DM1L));  // the left entry is never opened
  }
}

TEST(LensDiameterMode, BackToTheListForgetsTheNumbers) {
  DiamPage d;
  d.lensType(true, rows({60, 65}), {});
  d.lensType(false, rows({60, 65}), {});
  // Left deviating with an empty summary: both sides go back.
  d.p.RBDMDevR->setData(true);
  d.p.setDMListDev(d.p.RBDMDevR, false);
  ASSERT_TRUE(d.p.RBDMDevL->getData());
  d.p.aDevDMR = {65, 0, 0};
  d.p.aDevDML = {60, 0, 0};
  d.p.DM1R->setData("65");
  d.p.RBDMListR->setData(true);
  d.p.setDMListDev(d.p.RBDMListR);
  EXPECT_TRUE(d.p.RBDMListL->getData());
  EXPECT_EQ(d.p.aDevDMR, (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(d.p.aDevDML, (std::vector<double>{0, 0, 0}));
  EXPECT_TRUE(shown(d.p.DiamR));
  EXPECT_TRUE(shown(d.p.DiamL));
  EXPECT_FALSE(shown(d.p.DMGR));
  EXPECT_EQ(d.p.DM1R->getData(), "65");  // hidden texts stay
  EXPECT_FALSE(d.p.lDMSetR);
  // A diameter entered on the left keeps the left side deviating.
  d.p.RBDMDevR->setData(true);
  d.p.setDMListDev(d.p.RBDMDevR, false);
  d.p.DMGL->setData(" 60");
  d.p.RBDMListR->setData(true);
  d.p.setDMListDev(d.p.RBDMListR);
  EXPECT_TRUE(d.p.RBDMDevL->getData());
  EXPECT_TRUE(shown(d.p.DMGL));
  // Anything but the four buttons changes nothing.
  d.p.setDMListDev(d.p.DiamR);
  d.p.setDMListDev(nullptr);
  EXPECT_TRUE(shown(d.p.DMGL));
}

TEST(LensDiameterMode, TheEntryOpensOneOrTwoFields) {
  struct Case {
    const char* code;
    const char* ini;
    bool elliptic;
    bool second;
  };
  const Case cases[] = {
      {"", "", true, false},
      {"", "[CONFIGURATION]\r\nELLIPTICDM=YES\r\n", true, true},
      {"", "[CONFIGURATION]\r\nELLIPTICDM=YES\r\n", false, false},
      {"KIW", "[CONFIGURATION]\r\nELLIPTICDM=YES\r\n", true, false},
      {"KWE", "[CONFIGURATION]\r\nELLIPTICDM=YES\r\n", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.elliptic ? " elliptic" : " round") + c.ini);
    DiamPage d(c.code, c.ini, true);
    d.p.lEllipticR->setData(c.elliptic);
    d.p.DM1R->setData("77");  // replaced from the stored numbers, here none
    d.openRight();
    EXPECT_TRUE(shown(d.p.DM1R));
    EXPECT_EQ(d.p.DM1R->getData(), "");
    EXPECT_EQ(QApplication::focusWidget(), d.p.DM1R);
    EXPECT_FALSE(shown(d.p.DMGR));
    EXPECT_EQ(shown(d.p.DM2R), c.second);
    EXPECT_EQ(shown(d.p.cStrichR), c.second);
  }
}

// ---- deviating diameter values -----------------------------------------------------

TEST(LensDeviatingDiameter, ClosingTheSideStoresTheTripleAndTheDisplay) {
  struct Case {
    const char* what;
    const char* ini;
    const char* code;
    bool elliptic;
    double vorDez;
    const char* dm1;
    const char* dm2;  // typed into DM2R after DM1R, or null
    std::vector<double> triple;
    const char* display;
  };
  const std::string twoFields = "[CONFIGURATION]\r\nELLIPTICDM=YES\r\n";
  // editionIni ends in the PRODUCT section.
  const std::string withSeparator = "SEPARATORDM=-\r\n" + twoFields;
  const Case cases[] = {
      {"not elliptic, allowance 5", "", "", false, 5, "65", nullptr, {65, 70, 0}, " 65 / 70"},
      {"not elliptic", "", "", false, 0, "65", nullptr, {65, 0, 0}, " 65"},
      {"elliptic", "", "", true, 0, "65", nullptr, {65, 0, 55}, " 65 E"},
      {"elliptic under KWE is the cleared box", "", "KWE", false, 0, "65", nullptr, {65, 0, 55}, " 65"},
      {"two fields", twoFields.c_str(), "", true, 0, "65", "58", {65, 0, 58}, " 65 / 58"},
      {"two fields, second proposed", twoFields.c_str(), "", true, 0, "65", nullptr, {65, 0, 55}, " 65 / 55"},
      {"two fields, separator", withSeparator.c_str(), "", false, 5, "65", nullptr, {65, 70, 0}, " 65-70"},
      {"elliptic 10 gets no second diameter", "", "", true, 0, "10", nullptr, {10, 0, 0}, " 10 E"},
      {"letters", "", "", false, 5, "ab", nullptr, {0, 0, 0}, ""},
      {"sign", "", "", false, 0, "-5", nullptr, {-5, 0, 0}, " -5"},
      {"forty characters: two are kept",
       "",
       "",
       false,
       0,
       "6666666666666666666666666666666666666666",
       nullptr,
       {66, 0, 0},
       " 66"},
      {"allowance over 100 written whole", "", "", false, 5, "98", nullptr, {98, 103, 0}, " 98 / 103"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiamPage d(c.code, c.ini, true);
    ::orv::test::MessageRecorder boxes;
    d.product(true).nVorDez = c.vorDez;
    d.p.lEllipticR->setData(c.elliptic);
    d.openRight();
    ::orv::test::type(d.p.DM1R, c.dm1);
    if (c.dm2) {
      ::orv::test::focus(d.p.DM2R);
      d.p.DM2R->setData(c.dm2);
    }
    d.leave();
    EXPECT_EQ(d.p.aDevDMR, c.triple);
    EXPECT_EQ(d.p.DMGR->getData(), c.display);
    EXPECT_TRUE(shown(d.p.DMGR));
    EXPECT_FALSE(shown(d.p.DM1R));
    EXPECT_FALSE(shown(d.p.DM2R));
    EXPECT_FALSE(d.p.DM1R->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), d.p.Reference);  // the focus goes where the user moved it
  }
}

TEST(LensDeviatingDiameter, MovingToTheSecondFieldKeepsTheSideOpen) {
  DiamPage d("", "[CONFIGURATION]\r\nELLIPTICDM=YES\r\n", true);
  ::orv::test::MessageRecorder boxes;
  d.p.lEllipticR->setData(true);
  d.openRight();
  ::orv::test::type(d.p.DM1R, "30");
  ::orv::test::focus(d.p.DM2R);
  ::orv::test::processEvents();
  EXPECT_EQ(d.p.aDevDMR, (std::vector<double>{0, 0, 0}));
  EXPECT_TRUE(shown(d.p.DM1R));
  EXPECT_TRUE(shown(d.p.DM2R));
  EXPECT_FALSE(shown(d.p.DMGR));
  EXPECT_EQ(d.p.DM2R->getData(), "20");  // proposed from the first diameter
  EXPECT_EQ(boxes->texts().size(), 1u);  // the checks of the first field ran
  EXPECT_EQ(QApplication::focusWidget(), d.p.DM2R);
  // Leaving the second field runs no checks and closes the side.
  boxes->clear();
  d.leave();
  EXPECT_TRUE(boxes->texts().empty());
  EXPECT_EQ(d.p.aDevDMR, (std::vector<double>{30, 0, 20}));
}

TEST(LensDeviatingDiameter, Warnings) {
  struct Case {
    const char* what;
    const char* ini;
    bool elliptic;
    const char* dm1;
    std::vector<std::array<double, 2>> ranges;
  };
  const Case cases[] = {
      {"in range", "", false, "65", {}},
      {"below the range", "", false, "30", {{40, 80}}},
      {"above the range", "", false, "85", {{40, 80}}},
      {"range check off", "[PLAUSIBILITY]\r\nCHECKDIAMETER=NO\r\n", false, "30", {}},
      {"elliptic below minimum plus oval difference", "", true, "45", {{50, 80}}},
      {"elliptic below the minimum: both", "", true, "30", {{40, 80}, {50, 80}}},
      {"elliptic in two-field mode: only the range", "[CONFIGURATION]\r\nELLIPTICDM=YES\r\n", true, "45", {}},
      {"empty field", "", true, "", {}},
      {"three digits typed: two are kept", "", false, "300", {{40, 80}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiamPage d("", c.ini, true);
    ::orv::test::MessageRecorder boxes;
    d.product(true).nMinDM = 40;
    d.product(true).nMaxDM = 80;
    d.p.lEllipticR->setData(c.elliptic);
    d.openRight();
    ::orv::test::type(d.p.DM1R, c.dm1);
    d.leave();
    std::vector<std::string> expected;
    for (const auto& r : c.ranges)
      expected.push_back(pub().oLang->getPlausiText(text(9), "R", " " + text(7022), r, 1));
    EXPECT_EQ(boxes->texts(), expected);
    EXPECT_EQ(QApplication::focusWidget(), d.p.Reference);
  }
}

TEST(LensDeviatingDiameter, WithoutAProductNothingIsWarnedAndTheTripleIsStored) {
  DiamPage d("", "", true);
  ::orv::test::MessageRecorder boxes;
  d.env.order->oProductR.reset();
  d.openRight();
  ::orv::test::type(d.p.DM1R, "30");
  d.leave();
  EXPECT_TRUE(boxes->texts().empty());
  EXPECT_EQ(d.p.aDevDMR, (std::vector<double>{30, 0, 0}));
}

TEST(LensDeviatingDiameter, CarryOverToTheLeft) {
  struct Case {
    const char* what;
    const char* code;
    const char* leftKey;
    bool leftElliptic;
    const char* leftSummary;
    bool copied;
    const char* dmgl;
  };
  const Case cases[] = {
      {"same type", "", "T1", false, "", true, ""},
      {"same type under KIW fills the summary", "KIW", "T1", false, "", true, "65"},
      {"blanks count as empty", "", "T1", false, "   ", true, "   "},
      {"other lens type", "", "T2", false, "", false, ""},
      {"other elliptic box", "", "T1", true, "", false, ""},
      {"left summary entered", "", "T1", false, " 60", false, " 60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiamPage d(c.code, "", true);
    d.lensType(true, rows({60, 65}), {});
    d.lensType(false, rows({60, 65}), {}, c.leftKey);
    d.p.lEllipticL->setData(c.leftElliptic);
    d.p.RBDMDevL->setData(true);
    d.p.setDMListDev(d.p.RBDMDevL, false);
    d.p.DMGL->setData(c.leftSummary);
    d.openRight();
    ::orv::test::type(d.p.DM1R, "65");
    d.leave();
    EXPECT_EQ(d.p.aDevDML, (c.copied ? std::vector<double>{65, 0, 0} : std::vector<double>{0, 0, 0}));
    EXPECT_EQ(d.p.DMGL->getData(), c.dmgl);
  }
  // Closing the left side never changes the right.
  DiamPage d("", "", true);
  d.p.RBDMDevL->setData(true);
  d.p.setDMListDev(d.p.RBDMDevL);
  ::orv::test::type(d.p.DM1L, "60");
  d.leave();
  EXPECT_EQ(d.p.aDevDML, (std::vector<double>{60, 0, 0}));
  EXPECT_EQ(d.p.DMGL->getData(), " 60");
  EXPECT_EQ(d.p.aDevDMR, (std::vector<double>{0, 0, 0}));
}

// ---- diameter lists ------------------------------------------------------------------

TEST(LensDiameterList, RowsByEllipticBoxAndProductCheck) {
  struct Case {
    const char* what;
    const char* code;
    DiamList circular, elliptic;
    bool box;
    std::vector<std::string> texts;
    bool boxAfter, enabled;
  };
  const DiamList round = rows({60, 65});
  const DiamList oval = rows({65}, 55);
  const Case cases[] = {
      {"box off: circular", "", round, oval, false, {"", "60", "65"}, false, true},
      {"box on: elliptic", "", round, oval, true, {"", "65/55"}, true, true},
      {"KWE box on: circular", "KWE", round, oval, true, {"", "60", "65"}, true, true},
      {"KWE box off: elliptic", "KWE", round, oval, false, {"", "65/55"}, false, true},
      {"only elliptic rows", "", {}, oval, false, {"", "65/55"}, true, false},
      {"only circular rows", "", round, {}, true, {"", "60", "65"}, false, false},
      {"KWE only circular rows", "KWE", round, {}, false, {"", "60", "65"}, true, false},
      {"KIW, product without elliptic diameter", "KIW", round, oval, true, {"", "60", "65"}, false, false},
      {"no rows at all", "", {}, {}, true, {""}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiamPage d(c.code);
    d.lensType(true, c.circular, c.elliptic);
    d.p.lEllipticR->setData(c.box);
    d.p.lDMSetR = true;
    d.fill(true);
    EXPECT_EQ(DiamPage::texts(d.p.DiamR), c.texts);
    EXPECT_EQ(d.p.DiamR->currentIndex(), 0);
    EXPECT_EQ(d.p.lEllipticR->getData(), c.boxAfter);
    EXPECT_EQ(d.p.lEllipticR->isenabled(), c.enabled);
    EXPECT_FALSE(d.p.lDMSetR);
    if (std::string(c.code) == "KIW") {
      // The emptied rows stay empty for later fills.
      ASSERT_TRUE(d.side(true).aDiamRefEll[0]);
      EXPECT_TRUE(d.side(true).aDiamRefEll[0]->empty());
    }
  }
}

TEST(LensDiameterList, FirstEntryUpdateModeAndJqx) {
  {
    // Lens type on its first entry under ZEQ with CTO on: nothing changes.
    DiamPage d("ZEQ");
    d.lensType(true, rows({60}), {});
    d.p.DiamR->FillArray(Value::newArray({Value("X")}), true);
    d.p.LensTypeR->setData(1);
    d.p.lEllipticR->disable();
    d.p.lCTOR->setData(true);
    d.fill(true);
    EXPECT_FALSE(d.p.lEllipticR->isenabled());
    EXPECT_EQ(DiamPage::texts(d.p.DiamR), (std::vector<std::string>{"", "X"}));
    d.p.lCTOR->setData(false);
    d.fill(true);
    EXPECT_TRUE(d.p.lEllipticR->isenabled());
  }
  {
    // Update mode: an elliptic wish keeps the chosen key and the deviating mode.
    DiamPage d;
    d.lensType(true, rows({60, 65}), rows({60, 65}, 55));
    d.p.lEllipticR->setData(true);
    d.fill(true);
    d.p.DiamR->setData(3);
    const Value chosen = d.p.DiamR->getKey();
    d.side(true).aDiamRefEll = {rows({55, 60, 65}, 55)};
    d.p.RBDMDevR->setData(true);
    d.fill(true, true);
    EXPECT_EQ(d.p.DiamR->getKey().text(), chosen.text());
    EXPECT_EQ(d.p.DiamR->count(), 4);
    EXPECT_TRUE(d.p.RBDMDevR->getData());
    // Without the wish the list is refilled on its empty entry.
    d.p.lEllipticR->setData(false);
    d.fill(true, true);
    EXPECT_EQ(d.p.DiamR->currentIndex(), 0);
    EXPECT_EQ(DiamPage::texts(d.p.DiamR), (std::vector<std::string>{"", "60", "65"}));
  }
  {
    // A normal fill takes a deviating side back to the list.
    DiamPage d;
    d.lensType(true, rows({60, 65}), {});
    d.p.RBDMDevR->setData(true);
    d.p.setDMListDev(d.p.RBDMDevR, false);
    d.p.aDevDMR = {62, 0, 0};
    d.p.DM2R->setData("52");
    d.fill(true);
    EXPECT_TRUE(d.p.RBDMListR->getData());
    EXPECT_EQ(d.p.DM2R->getData(), "");
    EXPECT_EQ(d.p.aDevDMR, (std::vector<double>{0, 0, 0}));
    EXPECT_TRUE(shown(d.p.DiamR));
  }
  {
    // JQX: a single diameter is chosen and recorded; two are not.
    DiamPage d("JQX");
    d.lensType(false, rows({65}), {});
    d.fill(false);
    EXPECT_EQ(d.p.DiamL->currentIndex(), 1);
    EXPECT_TRUE(d.p.lDMSetL);
    d.lensType(false, rows({60, 65}), {});
    d.fill(false);
    EXPECT_EQ(d.p.DiamL->currentIndex(), 0);
    EXPECT_FALSE(d.p.lDMSetL);
  }
  {
    // With a shape the shape page is refreshed.
    DiamPage d;
    d.env.order->oForm->lForm = true;
    d.lensType(true, rows({60}), {});
    d.fill(true);
    EXPECT_EQ(d.p.aCalls.back(), "FillObjects");
  }
}

// A lookup given a lens code may leave out lenses the list still shows (the
// DBF lookup keeps only those that pair with it): the rows are those of the
// chosen lens, found by its code, and a lens the result lacks has none.
TEST(LensDiameterList, RowsOfTheChosenLensWhereTheLookupLeftOthersOut) {
  DiamPage d;
  d.p.LensTypeL->FillArray(Value::newArray({Value::newArray({Value("T0"), Value("Type T0")}),
                                            Value::newArray({Value("T1"), Value("Type T1")})}),
                           true);
  catalogue::selection::Order_Info_Side& s = d.side(false);
  s.aLensRef = {
      std::make_shared<const catalogue::selection::LensEntry>(catalogue::selection::LensEntry{"T1    "})};
  s.aDiamRef = {rows({65, 70})};
  s.aDiamRefEll = {DiamList{}};
  d.p.LensTypeL->setData(3);
  d.fill(false);
  EXPECT_EQ(DiamPage::texts(d.p.DiamL), (std::vector<std::string>{"", "65", "70"}));
  d.p.LensTypeL->setData(2);
  d.fill(false);
  EXPECT_EQ(DiamPage::texts(d.p.DiamL), (std::vector<std::string>{""}));
}

TEST(LensDiameterList, FillComboWithAndWithoutTheEmptyEntry) {
  DiamPage d;
  const auto row = [](const char* k, const char* t) { return Value::newArray({Value(k), Value(t)}); };
  const Value three = Value::newArray({row("60", "sixty"), row("65", "sixty-five"), row("70", "seventy")});
  std::vector<std::string> texts;
  std::vector<Value> keys;
  d.p.fillCombo(d.p.TintR, three, false, &texts, &keys);
  EXPECT_EQ(d.p.TintR->count(), 4);
  EXPECT_EQ(d.p.TintR->currentIndex(), 0);
  EXPECT_EQ(texts, (std::vector<std::string>{"", "sixty", "sixty-five", "seventy"}));
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].text(), "");
  EXPECT_EQ(keys[3].text(), "70");
  d.p.fillCombo(d.p.TintR, three, true, &texts, &keys);
  EXPECT_EQ(d.p.TintR->count(), 3);
  EXPECT_EQ(d.p.TintR->getKey().text(), "60");
  EXPECT_EQ(texts.front(), "sixty");
}

// ---- minimum diameter ----------------------------------------------------------------

TEST(LensMinimumDiameter, ChoiceFromTheRows) {
  struct Case {
    const char* what;
    bool stock, cto, diamRxMM;
    DiamList rows;
    double minimum;
    bool result;
    int position;                // of DiamR afterwards, 1 when none chosen
    std::vector<double> triple;  // {} when the side stays in list mode
  };
  const DiamList r606570 = rows({60, 65, 70});
  const Case cases[] = {
      {"stock lens: first row large enough", true, false, true, r606570, 61.3, true, 3, {}},
      {"CTO: first row large enough", false, true, true, r606570, 61.3, true, 3, {}},
      {"not whole millimetres", false, false, false, r606570, 61.3, true, 3, {}},
      {"whole millimetres: deviating 62", false, false, true, r606570, 61.3, true, 1, {62, 0, 0}},
      {"whole millimetres: the row 62", false, false, true, rows({60, 62, 65}), 61.3, true, 3, {}},
      {"63.0 stays 63", false, false, true, rows({63, 64}), 63.0, true, 2, {}},
      {"63.2 rounds up to 64", false, false, true, rows({63, 64}), 63.2, true, 3, {}},
      {"too large", true, false, false, r606570, 71, false, 1, {}},
      {"no rows", true, false, false, {}, 50, false, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiamPage d("", c.diamRxMM ? "[SHAPE]\r\nDIAMRX=mm\r\n" : "");
    d.lensType(true, c.rows, {});
    d.fill(true);
    d.product(true).lStock = c.stock;
    d.p.lCTOR->setData(c.cto);
    EXPECT_EQ(d.p.setMinDM("R", c.minimum), c.result);
    EXPECT_EQ(d.p.DiamR->currentIndex() + 1, c.position);
    EXPECT_EQ(d.p.RBDMDevR->getData(), !c.triple.empty());
    if (!c.triple.empty()) {
      EXPECT_EQ(d.p.aDevDMR, c.triple);
      EXPECT_EQ(d.p.DMGR->getData(), " 62");
      EXPECT_FALSE(shown(d.p.DM1R));  // no entry opened
    }
  }
}

TEST(LensMinimumDiameter, FixedDeviatingOrSkippedSides) {
  DiamPage d;
  d.lensType(true, rows({60, 65, 70}), {});
  d.lensType(false, rows({60, 65, 70}), {});
  d.fill(true);
  d.fill(false);
  d.p.lDMSetR = true;
  EXPECT_TRUE(d.p.setMinDM("R", 61));
  EXPECT_EQ(d.p.DiamR->currentIndex(), 0);
  EXPECT_FALSE(d.p.setMinDM("R", 75));  // reports, chooses nothing
  // The left side: any letter but "R".
  d.p.RBDMDevL->setData(true);
  EXPECT_TRUE(d.p.setMinDM("L", 61));
  EXPECT_EQ(d.p.DiamL->currentIndex(), 0);
  d.p.RBDMListL->setData(true);
  EXPECT_TRUE(d.p.setMinDM("x", 61));
  EXPECT_EQ(d.p.DiamL->currentIndex(), 2);
  // Not ordered, or no lens type: true and nothing chosen.
  d.p.lRight->setData(false);
  d.p.lDMSetR = false;
  EXPECT_TRUE(d.p.setMinDM("R", 99));
  d.p.lRight->setData(true);
  d.p.LensTypeR->setData(1);
  EXPECT_TRUE(d.p.setMinDM("R", 99));
  EXPECT_EQ(d.p.DiamR->currentIndex(), 0);
  // Elliptic rows for an elliptic side.
  d.lensType(true, rows({60}), rows({70}, 60));
  d.p.lEllipticR->setData(true);
  EXPECT_TRUE(d.p.setMinDM("R", 68));
}

struct ShapeDisplay {
  explicit ShapeDisplay(DiamPage& d) {
    page = new QWidget(d.env.order.get());
    right = new QLabel(page);
    right->setObjectName("oDiaR");
    left = new QLabel(page);
    left->setObjectName("oDiaL");
    d.env.order->oFormDlg = page;
  }
  void set(const char* r, const char* l) {
    ui::setCaption(right, r);
    ui::setCaption(left, l);
  }
  QWidget* page;
  QLabel* right;
  QLabel* left;
};

TEST(LensMinimumDiameter, CheckCollectsOneLinePerShortSide) {
  DiamPage d;
  ShapeDisplay shape(d);
  d.lensType(true, rows({60, 65, 70}), {});
  d.lensType(false, rows({60, 65, 70}), {});
  d.fill(true);
  d.fill(false);
  std::string msg = "old";
  const std::string right = text(7002) + ": ";
  const std::string left = text(7003) + ": ";
  // Too large for the rows on both sides: right first, CR LF between.
  shape.set("71.0", "70.2");
  EXPECT_TRUE(d.p.checkMinDM(msg));
  EXPECT_EQ(msg, right + text(8003) + "\r\n" + left + text(8003));
  EXPECT_EQ(text(8003).rfind("L_", 0), std::string::npos);
  // A deviating diameter and a chosen one, each short of 64 (63.1 rounded up).
  shape.set("63.1", "63.1");
  d.p.RBDMDevR->setData(true);
  d.p.aDevDMR = {63, 0, 0};
  d.p.DiamL->setData(2);  // 60
  EXPECT_TRUE(d.p.checkMinDM(msg));
  EXPECT_EQ(msg, right + text(8004) + "\r\n" + left + text(8005));
  // Large enough, or nothing chosen in the list: no warning.
  d.p.aDevDMR = {64, 0, 0};
  d.p.DiamL->setData(1);
  EXPECT_FALSE(d.p.checkMinDM(msg));
  EXPECT_EQ(msg, "");
  // The right side not ordered, the left short: one line, no break before it.
  d.p.lRight->setData(false);
  d.p.DiamL->setData(2);
  EXPECT_TRUE(d.p.checkMinDM(msg));
  EXPECT_EQ(msg, left + text(8005));
  // An ordered side whose lens type stands on its first entry is skipped.
  d.p.LensTypeL->setData(1);
  EXPECT_FALSE(d.p.checkMinDM(msg));
  d.p.LensTypeL->clear();  // no selection at all counts as the first entry
  EXPECT_FALSE(d.p.checkMinDM(msg));
  // No number on the shape page counts as 0.
  d.p.lRight->setData(true);
  shape.set("abc", "");
  d.p.aDevDMR = {60, 0, 0};
  EXPECT_FALSE(d.p.checkMinDM(msg));
}

// ORV_LENS_DIAMETERS_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb: an
// elliptic deviating diameter entered on the right, the left in list mode.
TEST(LensDeviatingDiameter, PictureOfAnEllipticDeviatingDiameter) {
  DiamPage d("", "", true);
  config::writeDefaultSettings(d.env.fixture.dir.path());
  d.lensType(true, rows({60, 65, 70}), {});
  d.lensType(false, rows({60, 65, 70}), {});
  d.fill(false);
  d.p.DiamL->setData(3);
  d.p.lEllipticR->setData(true);
  d.openRight();
  ::orv::test::type(d.p.DM1R, "65");
  d.leave();
  EXPECT_EQ(d.p.DMGR->getData(), " 65 E");
  if (const char* out = std::getenv("ORV_LENS_DIAMETERS_PNG")) {
    EXPECT_TRUE(d.p.grab().save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::order
