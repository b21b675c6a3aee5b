// The option codes of a side: that the catalogue holds them, tint
// absorption limits, and that they go with the side's lens. The options are
// looked up by name in the catalogue; a stand-in answers for a few codes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "CheckFixture.h"
#include "data/dbf/WalkWatch.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/ClassRegistry.h"

namespace orv::test {
namespace {

using platform::Value;

struct OptionRecord {
  const char* descr;
  double top = 0, bottom = 0;
  bool gradient = false, special = false;
};
// ZZZ, AR0009 and 999 exist here but do not go with the lens of the sample order. That separates
// the errors for an unknown code, such as -1002, from those for a code the lens does not offer,
// such as -1302.
const std::map<std::string, OptionRecord> kOptions = {
    {"B25", {"Brown 25"}},
    {"B50", {"Brown fixed", 85, 0}},
    {"BG1", {"Gradient", 0, 0, true}},
    {"AR0001", {"Clear", 0, 0, false, true}},
    {"AR0002", {"Clear Plus"}},
    {"AR0009", {"Other coat"}},
    {"ZZZ", {"Fake tint"}},
    {"999", {"Cut"}},
};

// Takes the place of the catalogue's option class. The check finds it by the registered name
// "OptionProduct", so the name and signature of this C++ class do not matter, but the registered
// member names do.
class StandInOption : public platform::Object {
  ORV_OBJECT(StandInOption)
 public:
  std::string cDescr;
  double nAbsoTop = 0, nAbsoBottom = 0;
  bool lGradient = false, lSpecial = false;
};
const platform::ClassInfo& StandInOption::staticClassInfo() {
  using O = StandInOption;
  static const platform::ClassInfo info =
      platform::ClassBuilder<O>("OptionProduct")
          .member("cDescr", &O::cDescr)
          .member("nAbsoTop", &O::nAbsoTop)
          .member("nAbsoBottom", &O::nAbsoBottom)
          .member("lGradient", &O::lGradient)
          .member("lSpecial", &O::lSpecial)
          .method("read_Product",
                  std::function<Value(O&, platform::CallArgs&)>([](O& o, platform::CallArgs& a) {
                    // A catalogue whose index another program emptied.
                    if (a[1].text() == "CUT") {
                      // Leaves a note about the broken read before answering false. The check then
                      // reports this text behind the side, where a plain false gives the option's
                      // label and code, as in "L_13 Right: XXX".
                      data::WalkWatch::noteCutShort("The table OPTION could not be read to its end");
                      return Value(false);
                    }
                    auto found = kOptions.find(a[1].text());
                    // Answers for supplier LUM alone, the one the sample order uses. The members
                    // are filled after this test, so a failed lookup leaves the object as it was.
                    if (a[0].text() != "LUM" || found == kOptions.end()) return Value(false);
                    o.cDescr = found->second.descr;
                    o.nAbsoTop = found->second.top;
                    o.nAbsoBottom = found->second.bottom;
                    o.lGradient = found->second.gradient;
                    o.lSpecial = found->second.special;
                    return Value(true);
                  }))
          .build();
  return info;
}

struct Setting {
  const char* section;
  const char* key;
  const char* value;
};
// change works on a fresh, valid order, so the failure a row expects comes from its own change and
// settings.
struct Row {
  const char* name;
  std::vector<Setting> settings;
  std::function<void(Order_Header&)> change;
  double code = 0;
  const char* side = "";
  std::string message;
};

// Both eyes get the same lens, so that a row changing the lens does not leave an unequal pair.
static void both(Order_Header& o, const char* lens) {
  code(*o.oSideR, 0, lens, "01");
  code(*o.oSideL, 0, lens, "01");
}

class OptionCheck : public CheckFixture {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    saved_ = platform::classes().find("OptionProduct");
    platform::registerClass<StandInOption>();
  }
  void TearDown() override {
    if (saved_)
      platform::classes().add(*saved_);
    else
      platform::classes().remove("OptionProduct");
    CheckFixture::TearDown();
  }
  const platform::ClassInfo* saved_ = nullptr;
};

TEST_F(OptionCheck, OptionsOfEachSide) {
  const std::vector<Row> rows = {
      {"a tint of the lens", {}, [](Order_Header& o) { code(*o.oSideR, 1, "B25", "02"); }},
      {"a tint the catalogue lacks",
       {},
       [](Order_Header& o) { code(*o.oSideR, 1, "XXX", "02"); },
       -1002,
       "R",
       "L_13 Right: XXX"},
      {"top absorption on the default upper limit",
       {{"PRODUCT", "TINTABSO", "YES"}},
       [](Order_Header& o) {
         code(*o.oSideR, 1, "B25", "02");
         // Exactly on the default upper limit of 90, which still passes.
         o.oSideR->nAbsoTop = 90;
       }},
      {"top absorption beyond the default upper limit",
       {{"PRODUCT", "TINTABSO", "YES"}},
       [](Order_Header& o) {
         code(*o.oSideR, 1, "B25", "02");
         // Tested with its decimals but shown rounded: 90.6 exceeds 90, and the message says 91.
         o.oSideR->nAbsoTop = 90.6;
       },
       -1008,
       "R",
       "L_10295 Right: 91"},
      {"absorption limits of one number configure none",
       {{"PRODUCT", "TINTABSO", "YES"}, {"PLAUSIBILITY", "ABSO", "10"}},
       [](Order_Header& o) {
         code(*o.oSideR, 1, "B25", "02");
         // Would fail against the default limit of 90, so passing shows that the single number 10
         // switches the limits off and does not fall back to the default.
         o.oSideR->nAbsoTop = 95;
       }},
      {"gradient lighter at the top",
       {{"PRODUCT", "TINTABSO", "YES"}},
       [](Order_Header& o) {
         code(*o.oSideL, 1, "BG1", "02");
         // A gradient may not be lighter at the top than at the bottom: 40 over 50 fails, and the
         // message names the bottom value. Equal values pass, as the next row shows.
         o.oSideL->nAbsoTop = 40;
         o.oSideL->nAbsoBottom = 50;
       },
       -1009,
       "L",
       "L_10295 Left: 50"},
      {"gradient even",
       {{"PRODUCT", "TINTABSO", "YES"}},
       [](Order_Header& o) {
         code(*o.oSideL, 1, "BG1", "02");
         o.oSideL->nAbsoTop = o.oSideL->nAbsoBottom = 50;
       }},
      {"a tint its index cut short",
       {},
       [](Order_Header& o) { code(*o.oSideR, 1, "CUT", "02"); },
       -1002,
       "R",
       "Right: The table OPTION could not be read to its end"},
      {"a coating its index cut short",
       {},
       [](Order_Header& o) { code(*o.oSideL, 1, "CUT", "03"); },
       -1003,
       "L",
       "Left: The table OPTION could not be read to its end"},
      {"a coating the catalogue lacks",
       {},
       [](Order_Header& o) { code(*o.oSideR, 1, "XX", "03"); },
       -1003,
       "R",
       "L_12 Right: XX"},
      {"a cut-to-order code the catalogue lacks, from the settings",
       {{"PRODUCT", "CTOTYPE", "INI"}, {"PRODUCT", "CODE_CTO", "777"}},
       [](Order_Header& o) {
         // The cut-to-order row needs an order with a shape and a lens that takes such a code, or
         // it would fail for another reason. The code 777 itself is accepted because CODE_CTO
         // names it, though the catalogue does not hold it.
         o.oForm->lForm = true;
         o.oForm->cETyp = o.oForm->cFTyp = "1";
         both(o, "SV16AS");
         code(*o.oSideR, 1, "777", "20");
       }},
      {"a KNED code the catalogue lacks",
       {{"PRODUCT", "CTOTYPE", "INI"}},
       [](Order_Header& o) { code(*o.oSideR, 1, "777", "21"); },
       -1006,
       "R",
       "L_7096 Right: 777"},
      {"a tint the lens does not offer",
       {},
       [](Order_Header& o) { code(*o.oSideR, 1, "ZZZ", "02"); },
       -1302,
       "R",
       "L_13 Right n/a: Fake tint"},
      {"a coating the lens does not offer",
       {},
       [](Order_Header& o) { code(*o.oSideL, 1, "AR0009", "03"); },
       -1304,
       "L",
       "L_12 Left n/a: Other coat"},
      {"a cut-to-order code for a stock lens",
       {},
       [](Order_Header& o) { code(*o.oSideR, 1, "999", "20"); },
       -1307,
       "R",
       "Cut Right n/a: Cut"},
      {"XOK: special coating without tint names its side",
       {{"CONFIGURATION", "TYPE", "XOK"}},
       [](Order_Header& o) { code(*o.oSideL, 1, "AR0001", "03"); },
       -1301,
       "L",
       "Left: L_8025"},
      {"XOK: special coating with a tint",
       {{"CONFIGURATION", "TYPE", "XOK"}},
       [](Order_Header& o) {
         code(*o.oSideL, 1, "AR0001", "03");
         // The tint sits in a slot behind the coating, so it is found by its type and not by its
         // position.
         code(*o.oSideL, 2, "B25", "02");
       }},
      {"a special coating in another edition",
       {},
       [](Order_Header& o) { code(*o.oSideL, 1, "AR0001", "03"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Removes the keys of all rows first, as the settings outlive a single row; a leftover TYPE or
    // TINTABSO would change the result of the next one.
    for (const Row& other : rows)
      for (const Setting& s : other.settings) pubValues->oLensIni->DeleteKey(s.section, s.key);
    for (const Setting& s : row.settings) setting(s.section, s.key, s.value);
    auto o = order();
    row.change(*o);
    auto check = Order_Check::create(o);
    const bool passed = check->Check();
    if (row.code == 0) {
      EXPECT_TRUE(passed) << check->nError << " " << check->cErrSide << " " << check->cError;
      continue;
    }
    EXPECT_FALSE(passed);
    EXPECT_EQ(check->nError, row.code);
    EXPECT_EQ(check->cErrSide, row.side);
    EXPECT_EQ(check->cError, row.message);
  }
}

// An absorption fixed by the tint replaces the entered one: 20 becomes the 85 of B50. It also
// passes although 85 exceeds the configured limit of 80, so the limits bind entered values and not
// fixed ones.
TEST_F(OptionCheck, FixedAbsorptionOfTheTintGoesIntoTheOrder) {
  setting("PRODUCT", "TINTABSO", "YES");
  setting("PLAUSIBILITY", "ABSO", "0;80");
  auto o = order();
  code(*o->oSideR, 1, "B50", "02");
  o->oSideR->nAbsoTop = 20;
  auto check = Order_Check::create(o);
  EXPECT_TRUE(check->Check()) << check->cError;
  EXPECT_EQ(o->oSideR->nAbsoTop, 85);
  EXPECT_EQ(o->oSideR->nAbsoBottom, 0);
}

}  // namespace
}  // namespace orv::test
