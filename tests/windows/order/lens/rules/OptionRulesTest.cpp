// Which option boxes a lens product offers, without a widget.
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/LensProduct.h"
#include "windows/order/lens/rules/OptionRules.h"

namespace orv::windows::order::lens::rules {
namespace {

// Checks sideOptions, which turns a catalogue product and an edition's switches into the rules for
// the option boxes of one side. The tests change a default LensProduct or OptionEdition, call the
// function and compare the result as whole BoxRule values, so a wrong tick fails just as a wrong
// set does. The constants spell out the expected rules: Show takes its tick as the second member,
// while the others leave that member at its default. No state passes from one test to the next.
constexpr BoxRule kOffer{BoxSet::Offer}, kUnticked{BoxSet::OfferUnticked}, kWithdraw{BoxSet::Withdraw},
    kPreset{BoxSet::Preset}, kLocked{BoxSet::LockTicked}, kShowsOff{BoxSet::Show, false},
    kShowsOn{BoxSet::Show, true};

TEST(LensRulesOptions, HardCleanAndUvFollowWhatTheTintAndCoatingAllow) {
  struct Case {
    const char* name;
    std::function<void(catalogue::LensProduct&)> product;
    BoxRule hard, clean, uv;
  };
  // The first row passes an unchanged product, so LensProduct's defaults have to count as
  // choosable. Changing those defaults would also break the clean column of the second row.
  const Case cases[] = {
      {"choosable", [](catalogue::LensProduct&) {}, kUnticked, kUnticked, kUnticked},
      {"part of the lens",
       [](catalogue::LensProduct& p) {
         // The clean flag is left alone here and its box stays merely unticked, which shows that
         // the three boxes are judged separately.
         p.lHard = true;
         p.lUV = true;
       },
       kPreset, kUnticked, kPreset},
      {"held by the coating", [](catalogue::LensProduct& p) { p.lHardSet = p.lCleanSet = p.lUVSet = true; },
       kShowsOn, kShowsOn, kShowsOn},
      {"not choosable", [](catalogue::LensProduct& p) { p.lHardChk = p.lCleanChk = p.lUVChk = false; },
       kShowsOff, kShowsOff, kShowsOff},
  };
  for (const Case& c : cases) {
    catalogue::LensProduct p;
    c.product(p);
    const SideOptions o = sideOptions(p, {});
    EXPECT_EQ(o.hard, c.hard) << c.name;
    EXPECT_EQ(o.clean, c.clean) << c.name;
    EXPECT_EQ(o.uv, c.uv) << c.name;
  }
}

TEST(LensRulesOptions, IncludedOptionsAreLockedTickedWhereTheEditionSaysSo) {
  catalogue::LensProduct p;
  p.lHardIncl = p.lCleanIncl = true;
  OptionEdition locking;
  locking.includedLocked = true;
  const SideOptions locked = sideOptions(p, locking);
  EXPECT_EQ(locked.hard, kLocked);
  EXPECT_EQ(locked.clean, kLocked);
  EXPECT_EQ(locked.uv, kUnticked);  // not included
  // The same product under a default edition: being included does not lock a box unless
  // includedLocked is set as well.
  EXPECT_EQ(sideOptions(p, {}).hard, kUnticked);
}

TEST(LensRulesOptions, WithoutCtoTheThicknessesTheEditionNamesGo) {
  struct Case {
    const char* name;
    bool productCto, ctoOffered, clearsEdge, clearsCentre;
    BoxRule cto;
    bool edgeGoes, centreGoes;
  };
  // CTO needs both the product and the edition. While it is offered the two clearing switches have
  // no effect: the first row sets both and still loses neither thickness. In the last row the
  // centre switch alone takes the edge thickness with it.
  const Case cases[] = {
      {"offered", true, true, true, true, kOffer, false, false},
      {"edition without CTO", true, false, false, false, kWithdraw, false, false},
      {"product without CTO", false, true, false, false, kWithdraw, false, false},
      {"edge goes", false, true, true, false, kWithdraw, true, false},
      {"edge and centre go", false, true, false, true, kWithdraw, true, true},
  };
  for (const Case& c : cases) {
    catalogue::LensProduct p;
    p.lCTO = c.productCto;
    OptionEdition e;
    e.ctoOffered = c.ctoOffered;
    e.noCtoClearsEdge = c.clearsEdge;
    e.noCtoClearsCentre = c.clearsCentre;
    const SideOptions o = sideOptions(p, e);
    EXPECT_EQ(o.cto, c.cto) << c.name;
    EXPECT_EQ(o.clearEdgeThickness, c.edgeGoes) << c.name;
    EXPECT_EQ(o.clearCentreThickness, c.centreGoes) << c.name;
  }
}

TEST(LensRulesOptions, AddOnsKnifeEdgeAndFurtherOptionsComeFromTheProduct) {
  catalogue::LensProduct none;
  const SideOptions plain = sideOptions(none, {});
  EXPECT_FALSE(plain.knifeEdge);  // the box is not in use
  EXPECT_EQ(plain.addOn1, kWithdraw);
  EXPECT_EQ(plain.addOn2, kWithdraw);
  EXPECT_EQ(plain.addOn3, kWithdraw);
  EXPECT_FALSE(plain.furtherOptions);

  catalogue::LensProduct all;
  all.lKnifeEdge = all.lAddOn1 = all.lAddOn2 = all.lAddOn3 = true;
  // A further option is free when its fourth column is true.
  all.aOther = std::make_shared<platform::Array>(platform::Array{
      platform::Value::newArray(
          {platform::Value("X1"), platform::Value("t"), platform::Value("O"), platform::Value(false)}),
      platform::Value::newArray(
          {platform::Value("X2"), platform::Value("t"), platform::Value("O"), platform::Value(true)})});
  OptionEdition knife;
  knife.knifeEdge = true;
  const SideOptions offered = sideOptions(all, knife);
  EXPECT_EQ(offered.knifeEdge, std::optional<BoxRule>(kOffer));
  EXPECT_EQ(offered.addOn1, kOffer);
  EXPECT_EQ(offered.addOn2, kOffer);
  EXPECT_EQ(offered.addOn3, kOffer);
  // One free entry is enough: X1 has false in its fourth column, X2 has true.
  EXPECT_TRUE(offered.furtherOptions);
  // An empty optional means the edition does not use the box at all. With the switch on, a product
  // without a knife edge gives a filled optional that holds Withdraw.
  EXPECT_EQ(sideOptions(none, knife).knifeEdge, std::optional<BoxRule>(kWithdraw));

  all.aOther->pop_back();  // only a priced one left
  EXPECT_FALSE(sideOptions(all, knife).furtherOptions);
}

}  // namespace
}  // namespace orv::windows::order::lens::rules
