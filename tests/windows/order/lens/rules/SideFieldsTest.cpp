// The order's values as the lens page's fields show them and back, without
// a widget.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

#include "order/Order_Side.h"
#include "windows/order/lens/rules/SideFields.h"

namespace orv::windows::order::lens::rules {
namespace {

using orv::order::Order_Side;

// Covers both directions between an Order_Side and the page's text fields: loadRefraction formats
// the numbers, saveRefraction and saveDecentration read them back. refraction() and shown() are a
// matched pair, the same side once as numbers and once as field text, so a change to one needs the
// same change in the other. The tests for loading, saving and the round trip rest on this pair.
// The remaining tests check the small conversions for diameter keys, the form letter, record and
// sales types and the flags of the control string.
Order_Side refraction() {
  Order_Side s;
  s.nSphere = -2.25;
  s.nCylinder = 0.75;
  s.cAxis = "5";
  s.nAddition = 2;
  s.nPrism1 = 1.5;
  s.cBase1 = "90";
  s.nMinEdg = 1.2;
  s.nMinCtr = 2;
  s.nPD = 31.5;
  s.nDH = 22;
  s.nDecentX = 1.5;
  s.nDecentY = -1;
  return s;
}

// The formats differ by field: sphere and cylinder carry a sign and two decimals, addition and
// prism two decimals without a sign, axis and base three digits with leading zeros. The
// thicknesses have one decimal and no padding, while PD, height and decentration are padded with
// blanks to five characters.
RefractionFields shown() {
  RefractionFields f;
  f.sphere = "-2.25";
  f.cylinder = "+0.75";
  f.axis = "005";
  f.addition = "2.00";
  f.prism1 = "1.50";
  f.base1 = "090";
  f.edgeTh = "1.2";
  f.midTh = "2.0";
  f.pd = " 31.5";
  f.height = " 22.0";
  f.decX = "  1.5";
  f.decY = " -1.0";
  return f;
}

TEST(LensRulesLoad, AnEmptySideShowsTheOrdersValuesInTheFieldFormats) {
  // The three flags are overwrite, decenter and negateX, in the order in which the case table of
  // the next test names them.
  const LoadedRefraction loaded = loadRefraction({}, refraction(), false, true, false);
  EXPECT_EQ(loaded.fields, shown());
  // The list gets the base as the order stores it, "90", while the field shows the padded "090".
  EXPECT_EQ(loaded.baseList1, std::optional<std::string>("90"));
  EXPECT_FALSE(loaded.baseList2);  // no second prism
  EXPECT_TRUE(loaded.decentLoaded);
}

TEST(LensRulesLoad, FilledFieldsAndSwitchesDecideWhatIsShown) {
  struct Case {
    const char* name;
    RefractionFields before;
    bool overwrite, decenter, negateX;
    RefractionFields after;
    bool decentLoaded;
  };
  RefractionFields typedSphere;
  typedSphere.sphere = "+1.00";
  RefractionFields keptSphere = shown();
  keptSphere.sphere = "+1.00";
  // One typed sphere keeps the order's cylinder, axis, addition, prism and base out, so these stay
  // empty. Thicknesses, PD, height and decentration are still filled.
  keptSphere.cylinder = keptSphere.axis = keptSphere.addition = keptSphere.prism1 = keptSphere.base1 = "";
  RefractionFields typedPD;
  typedPD.pd = " 30.0";
  RefractionFields keptPD = shown();
  keptPD.pd = " 30.0";
  RefractionFields noDecentration = shown();
  noDecentration.decX = noDecentration.decY = "";
  RefractionFields negated = shown();
  // Only x changes its sign: 1.5 becomes -1.5, still padded to five characters, and y stays as it
  // was.
  negated.decX = " -1.5";
  const Case cases[] = {
      {"a typed sphere keeps the whole refraction", typedSphere, false, true, false, keptSphere, true},
      {"a typed PD is kept", typedPD, false, true, false, keptPD, true},
      {"overwrite replaces a typed PD", typedPD, true, true, false, shown(), true},
      {"without decentration fields none is shown", {}, false, false, false, noDecentration, false},
      {"the left side under INTL shows x negated", {}, false, true, true, negated, true},
  };
  for (const Case& c : cases) {
    const LoadedRefraction loaded =
        loadRefraction(c.before, refraction(), c.overwrite, c.decenter, c.negateX);
    EXPECT_EQ(loaded.fields, c.after) << c.name;
    EXPECT_EQ(loaded.decentLoaded, c.decentLoaded) << c.name;
  }
}

TEST(LensRulesLoad, AnEnteredZeroDecentrationIsShownAndAPlanoSphereToo) {
  Order_Side s;
  // The flag marks the zero as entered, so x is shown as a padded "0.0". The y value is zero too,
  // but without its flag the field stays empty.
  s.lDecentX = true;
  s.nSphere = 0;
  const LoadedRefraction loaded = loadRefraction({}, s, false, true, false);
  EXPECT_EQ(loaded.fields.decX, "  0.0");
  EXPECT_EQ(loaded.fields.decY, "");
  EXPECT_EQ(loaded.fields.sphere, "+0.00");
  s.lSphere = false;  // a side without sphere leaves the field blank
  EXPECT_EQ(loadRefraction({}, s, false, true, false).fields.sphere, "");
}

// The save of the page's fields into an order's sides: both eyes, right
// only, left only; a side not ordered keeps what it had.
TEST(LensRulesSave, TheTickedSidesTakeTheFieldsNumbers) {
  struct Case {
    const char* name;
    bool right, left;
  };
  for (const Case c :
       {Case{"both eyes", true, true}, Case{"right only", true, false}, Case{"left only", false, true}}) {
    std::map<char, Order_Side> order{{'R', {}}, {'L', {}}};
    for (auto& [letter, side] : order) side.nSphere = 9;  // what an unticked side keeps
    for (const char letter : {'R', 'L'}) {
      // The tick is looked at here because the save functions are not told of it: they write to
      // whichever side they are given.
      if (!(letter == 'R' ? c.right : c.left)) continue;
      Order_Side& s = order[letter];
      // The first diameter has to be there before saveDecentration runs, as the second one is
      // worked out from it.
      s.nDM1 = 65;
      saveRefraction(shown(), s);
      saveDecentration(shown(), letter == 'L', letter == 'L', s);
    }
    for (const char letter : {'R', 'L'}) {
      const Order_Side& s = order[letter];
      if (!(letter == 'R' ? c.right : c.left)) {
        EXPECT_EQ(s.nSphere, 9) << c.name << " " << letter;
        continue;
      }
      EXPECT_EQ(s.nSphere, -2.25) << c.name;
      EXPECT_EQ(s.nCylinder, 0.75) << c.name;
      // Axis and base are stored as the field's text, so "5" in the order comes back as "005".
      EXPECT_EQ(s.cAxis, "005") << c.name;
      EXPECT_EQ(s.nAddition, 2) << c.name;
      EXPECT_EQ(s.nPrism1, 1.5) << c.name;
      EXPECT_EQ(s.cBase1, "090") << c.name;
      // shown() leaves the second prism empty, and an empty field is saved as zero.
      EXPECT_EQ(s.nPrism2, 0) << c.name;
      EXPECT_EQ(s.nMinEdg, 1.2) << c.name;
      EXPECT_EQ(s.nMinCtr, 2) << c.name;
      // The left x is stored negated, and the second diameter follows it.
      EXPECT_EQ(s.nDecentX, letter == 'L' ? -1.5 : 1.5) << c.name;
      EXPECT_EQ(s.nDecentY, -1) << c.name;
      EXPECT_TRUE(s.lDecentX) << c.name;
      // The second diameter is 68 for a first one of 65 on both sides, so the sign of x does not
      // matter to it.
      EXPECT_EQ(s.nDM2, 68) << c.name << " " << letter;
    }
  }
}

TEST(LensRulesSave, ATypedZeroDecentrationIsKeptAsEntered) {
  struct Case {
    const char* x;
    const char* y;
    bool lx, ly;
  };
  // "0" and an empty field both give the number zero. The two flags keep the difference, so that a
  // later load can show the typed zero again.
  for (const Case c :
       {Case{"0", "", true, false}, Case{"", " 0.0", false, true}, Case{"", "", false, false}}) {
    RefractionFields f;
    f.decX = c.x;
    f.decY = c.y;
    Order_Side s;
    s.nDM1 = 70;
    saveDecentration(f, false, false, s);
    EXPECT_EQ(s.lDecentX, c.lx) << c.x << "|" << c.y;
    EXPECT_EQ(s.lDecentY, c.ly) << c.x << "|" << c.y;
    EXPECT_EQ(s.nDM2, 0);  // no decentration, no second diameter
  }
}

TEST(LensRulesSave, AShownSideSavesBackToTheSameValues) {
  for (const bool left : {false, true}) {
    Order_Side saved;
    saved.nDM1 = 65;
    // The left side is negated on loading and again on saving. The order's 1.5 is shown as -1.5
    // and ends up as 1.5 again.
    const RefractionFields f = loadRefraction({}, refraction(), false, true, left).fields;
    saveRefraction(f, saved);
    saveDecentration(f, left, left, saved);
    // cAxis and cBase1 are not among the compared values, since saving stores them padded to three
    // digits.
    const Order_Side original = refraction();
    EXPECT_EQ(saved.nSphere, original.nSphere);
    EXPECT_EQ(saved.nCylinder, original.nCylinder);
    EXPECT_EQ(saved.nAddition, original.nAddition);
    EXPECT_EQ(saved.nPrism1, original.nPrism1);
    EXPECT_EQ(saved.nMinEdg, original.nMinEdg);
    EXPECT_EQ(saved.nDecentX, original.nDecentX) << left;
    EXPECT_EQ(saved.nDecentY, original.nDecentY);
  }
}

TEST(LensRulesDiameters, KeysAndDiametersMatchBothWays) {
  struct Case {
    double d1, d2, d3;
    const char* key;
  };
  // Each diameter takes two characters of the key, and an unused one is two blanks. 64.6 is
  // rounded to "65", so reading the key back gives 65 and not the original number.
  for (const Case c : {Case{65, 0, 0, "65    "}, Case{65, 70, 0, "6570  "}, Case{64.6, 70, 55, "657055"}}) {
    EXPECT_EQ(diameterKey(c.d1, c.d2, c.d3), c.key);
    const auto [a, b, d] = diametersOfKey(c.key);
    EXPECT_EQ(a, std::round(c.d1));
    EXPECT_EQ(b, c.d2);
    EXPECT_EQ(d, c.d3);
  }
  EXPECT_TRUE(sameDiameterKey("650000", "65    "));  // the catalogue writes unused as "00"
  EXPECT_FALSE(sameDiameterKey("6570  ", "65    "));
  EXPECT_EQ(diametersOfKey(""), (std::array<double, 3>{0, 0, 0}));
}

TEST(LensRulesForm, TheEllipticBoxAndTheOrdersFormAgree) {
  struct Case {
    bool boxMeansRound;
    double dm3;
    std::optional<bool> ticked;
    const char* form;  // saved back from that tick (unticked where left alone)
  };
  // A third diameter above zero means an elliptic lens, form "O". Where the box means round, the
  // tick is reversed: 55 unticks it and 0 ticks it. Where it means elliptic, a round lens gives no
  // value at all, so the box is left as it is.
  for (const Case c : {Case{false, 55, true, "O"}, Case{false, 0, std::nullopt, "R"},
                       Case{true, 0, true, "R"}, Case{true, 55, false, "O"}}) {
    EXPECT_EQ(ellipticOf(c.dm3, c.boxMeansRound), c.ticked) << c.boxMeansRound << c.dm3;
    EXPECT_EQ(formOf(c.ticked.value_or(false), c.boxMeansRound), c.form) << c.boxMeansRound << c.dm3;
  }
}

TEST(LensRulesOrderKind, PanelBoxesAndOrderTypesRoundTrip) {
  struct Case {
    const char* recType;
    const char* box;
    const char* saved;
  };
  // An empty record type shows the standard box and is saved as "N", so it does not come back
  // empty. E, G and S are saved with a trailing blank, N without one.
  for (const Case c : {Case{"E", "lRemEdge", "E "}, Case{"G", "lGlazing", "G "}, Case{"S", "lSpect", "S "},
                       Case{"N", "lStandard", "N"}, Case{"", "lStandard", "N"}}) {
    EXPECT_EQ(recordTypeBox(c.recType), c.box);
    // The lambda plays the panel and answers for a box name whether that box is ticked.
    EXPECT_EQ(recordTypeOf([&](std::string_view name) { return name == c.box; }), c.saved);
  }
  for (const auto& [ordType, box] : {std::pair{"R", "lRegular"}, {"C", "lComplaint"}, {"N", "lSpecial"}}) {
    EXPECT_EQ(salesTypeBox(ordType), box);
    EXPECT_EQ(salesTypeOf([&](std::string_view name) { return name == box; }, "W"), ordType);
  }
  // A type without a box of its own is shown as regular. Saving with no box ticked then hands back
  // the fallback "W".
  EXPECT_EQ(salesTypeBox("W"), "lRegular");
  // No sales box ticked: the type from elsewhere stays.
  EXPECT_EQ(salesTypeOf([](std::string_view) { return false; }, "W"), "W");
}

TEST(LensRulesControl, TheEighthStepFlagSitsInItsEditionsPlace) {
  for (const bool first : {true, false}) {
    EXPECT_TRUE(eighthOf(eighthControl(true, first), first));
    // Read at the other edition's place the flag is not found, so writer and reader must agree on
    // the edition.
    EXPECT_FALSE(eighthOf(eighthControl(true, first), !first));
    EXPECT_EQ(eighthControl(false, first), "");
  }
  // Places count from one. Nine blanks fill up the string so that the flag lands in the tenth
  // place.
  EXPECT_EQ(eighthControl(true, false), "         1");
  // Step by step: place 1 turns "00" into "10", place 7 lies past the end and appends to give
  // "101", and place 0 changes nothing. Reading outside the string gives a blank.
  std::string control = "00";
  setFlag(control, 1, '1');
  setFlag(control, 7, '1');  // past the end: right after the last place
  setFlag(control, 0, '1');  // no place
  EXPECT_EQ(control, "101");
  EXPECT_EQ(flagAt(control, 3), '1');
  EXPECT_EQ(flagAt(control, 4), ' ');
  EXPECT_EQ(flagAt(control, 0), ' ');
}

}  // namespace
}  // namespace orv::windows::order::lens::rules
