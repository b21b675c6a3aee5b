// Edging shapes with drill holes of the ZEQ edition on a VCA record.
#include <gtest/gtest.h>

#include "config/TIniFile.h"
#include "formats/exchange/ExchangeFunctions.h"
#include "formats/exchange/ZeqShapes.h"
#include "formats/vca/VCA_Header.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "support/CallByName.h"
#include "util/SettingsFixture.h"

namespace orv::formats::exchange {
namespace {

using platform::Value;

// The side R negates x and keeps y. In the NYL rows the first and third hole follow half the
// diameter: 60 gives 30 - 2 = 28 and 30 - 10 = 20, 61 gives 28.5 and 20.5, while the x values 0
// and 10 stay. A diameter of zero or less gives no holes.
TEST(ZeqDrillHoles, PositionsByKindSideAndDiameter) {
  struct Case {
    double diameter;
    const char* kind;
    const char* side;
    const char* holes;
  } cases[] = {
      {60, "GLS", "L", "{{26,3}}"},
      {60, "GLS", "R", "{{-26,3}}"},
      {60, "NYL", "R", "{{-28,5},{0,15},{-20,-20},{-10,-20}}"},
      {61, "NYL", "L", "{{28.5,5},{0,15},{20.5,-20},{10,-20}}"},
      {0, "GLS", "L", "{}"},
      {-5, "NYL", "R", "{}"},
      {60, "L", "L", "{}"},
      {60, "", "L", "{}"},
  };
  // The kinds "L" and "" are both contained in "GLS" and in "NYL", so a test by substring would
  // take them; only the whole name of a kind may give holes.
  for (const Case& c : cases)
    EXPECT_EQ(test::shown(Value::newArray(ZEQ_GENERATEDRILLHOLE(c.diameter, c.kind, c.side))), c.holes)
        << c.diameter << " " << c.kind << " " << c.side;
}

// Each test starts with the edition ZEQ, a record without a shape and a stub for the shape
// generator. The stub holds this, so it must not be called once the fixture is gone.
class ZeqShapes : public test::SettingsFixture {
 protected:
  ZeqShapes() {
    lens().SetString("CONFIGURATION", "TYPE", "ZEQ");
    registerExchangeFunctions(platform::functions());
    // The shape generator in drill-hole mode: one hole of seven fields on
    // each ordered side, as the generator puts them into the record.
    platform::functions().bind(
        "GENERATESHAPEDATA",
        [this](const Value& vca, const std::string& mode, const std::string& kind, const Value&) {
          // Mode and kind are noted as one text, such as "DRH:GLS", so a test can see both that
          // the generator ran and what it was asked for.
          generated.push_back(mode + ":" + kind);
          // Both sides get a hole with thickness 0 in the seventh field, whatever cSide says, so a
          // test can tell which side was filled in afterwards. Each side needs its own array: with
          // a shared one a change on the right would show on the left.
          for (const auto& side : {record->oSideR, record->oSideL})
            side->aDrillHole = Value::newArray({Value::newArray({1, 2, 1, 2, 1.2, 0, 0})}).array();
          (void)vca;
          return true;
        },
        {"oVCA", "cMode", "cKind", "oConnection"});
    // A record that has a shape is refused by ZEQ_ADDSHAPEGLSNYL, so the tests start without one.
    record->lForm = false;
  }
  // The Value shares the record, so labels set through it and fields read from record belong to
  // the same object.
  Value vca() { return Value(record); }
  std::string depth(const std::shared_ptr<vca::VCA_Side>& side) {
    return side->aDrillHole ? test::shown((*side->aDrillHole)[0].array()->at(6)) : "none";
  }
  std::string label(const Value& object, const char* name) {
    return test::shown(platform::getMember(object, name).value);
  }

  std::shared_ptr<vca::VCA_Header> record = vca::VCA_Header::create("B");
  std::vector<std::string> generated;
};

TEST_F(ZeqShapes, AddGeneratesTheShapeAndSetsTheHoleThickness) {
  platform::setMember(vca(), "VQ_OPTION", Value("GLS"));
  EXPECT_TRUE(ZEQ_ADDSHAPEGLSNYL(vca(), Value()));
  EXPECT_EQ(generated, std::vector<std::string>{"DRH:GLS"});
  // No MINEDGDRH has been set by the test yet, and GLS then takes 1.6.
  EXPECT_EQ(label(vca(), "VQ_DRHTHK"), "1.6");
  EXPECT_EQ(depth(record->oSideR), "1.6");
  EXPECT_EQ(depth(record->oSideL), "1.6");

  config::TIniFile("MARDUVIN.INI").SetString("CALCULATION", "MINEDGDRH", "2.0");
  platform::setMember(vca(), "cSide", Value("R"));
  EXPECT_TRUE(ZEQ_ADDSHAPEGLSNYL(vca(), Value()));
  EXPECT_EQ(label(vca(), "VQ_DRHTHK"), "2.0");
  EXPECT_EQ(depth(record->oSideR), "2");
  // The second call generated new holes with thickness 0 on both sides, so the 0 here shows that
  // the left one was not touched; it is not a rest of the first call's 1.6.
  EXPECT_EQ(depth(record->oSideL), "0") << "only the ordered side is updated";

  platform::setMember(vca(), "VQ_OPTION", Value("NYL"));
  EXPECT_TRUE(ZEQ_ADDSHAPEGLSNYL(vca(), Value()));
  // MINEDGDRH still holds 2.0, yet NYL takes 1.8: the setting that changed GLS does not reach this
  // kind.
  EXPECT_EQ(label(vca(), "VQ_DRHTHK"), "1.8");
}

TEST_F(ZeqShapes, AddLeavesOtherRecordsAlone) {
  struct Case {
    const char* what;
    const char* edition;
    const char* option;
    bool shaped;
  } cases[] = {
      {"another edition", "ZEQX", "GLS", false},       {"a record with a shape", "ZEQ", "GLS", true},
      {"a part of a kind", "ZEQ", "L", false},         {"no kind", "ZEQ", "", false},
      {"both kinds at once", "ZEQ", "GLS#NYL", false},
  };
  for (const Case& c : cases) {
    lens().SetString("CONFIGURATION", "TYPE", c.edition);
    platform::setMember(vca(), "VQ_OPTION", Value(c.option));
    record->lForm = c.shaped;
    EXPECT_FALSE(ZEQ_ADDSHAPEGLSNYL(vca(), Value())) << c.what;
    EXPECT_TRUE(generated.empty()) << c.what;
    // A refused record gets no label either, which is also why one record can serve all the cases
    // in turn.
    EXPECT_EQ(label(vca(), "VQ_DRHTHK"), "NIL") << c.what;
  }
}

TEST_F(ZeqShapes, RemoveClearsTheGeneratedLabels) {
  const Value right(record->oSideR);
  // VBOX is set along with the four labels that go, so that its survival below means something.
  for (const char* name : {"FCBCIN", "DRILLE", "HBOX", "VQ_THNR", "VBOX"})
    platform::setMember(right, name, Value("1"));
  platform::setMember(vca(), "ETYP", Value("2"));
  record->lForm = true;

  // The function answers true even where it does nothing, so its result does not tell whether a
  // shape was removed; only lForm and the labels do.
  EXPECT_TRUE(ZEQ_REMOVESHAPEGLSNYL(vca(), false));
  EXPECT_TRUE(record->lForm) << "nothing changes without lRemove";
  lens().SetString("CONFIGURATION", "TYPE", "XUH");
  EXPECT_TRUE(ZEQ_REMOVESHAPEGLSNYL(vca(), true));
  EXPECT_TRUE(record->lForm) << "nor in another edition";

  lens().SetString("CONFIGURATION", "TYPE", "ZEQ");
  EXPECT_TRUE(ZEQ_REMOVESHAPEGLSNYL(vca(), true));
  EXPECT_FALSE(record->lForm);
  for (const char* name : {"FCBCIN", "DRILLE", "HBOX", "VQ_THNR"})
    EXPECT_EQ(label(right, name), "NIL") << name;
  EXPECT_EQ(label(right, "VBOX"), "1") << "the vertical box stays";
  EXPECT_EQ(label(vca(), "ETYP"), "NIL");
}

TEST_F(ZeqShapes, FunctionsByName) {
  platform::FunctionRegistry registry;
  registerExchangeFunctions(registry);
  platform::setMember(vca(), "VQ_OPTION", Value("GLS"));
  test::runNamedCalls(registry,
                      {
                          {"ZEQ_GENERATEDRILLHOLE", {60, "NYL", "L"}, "{{28,5},{0,15},{20,-20},{10,-20}}"},
                          {"ZEQ_ADDSHAPEGLSNYL", {vca(), Value()}, ".T."},
                          {"ZEQ_REMOVESHAPEGLSNYL", {vca(), true}, ".T."},
                      });
  // VQ_DRHTHK is no label that the removal clears: it is still there after both calls.
  EXPECT_EQ(label(vca(), "VQ_DRHTHK"), "1.6");
}

}  // namespace
}  // namespace orv::formats::exchange
