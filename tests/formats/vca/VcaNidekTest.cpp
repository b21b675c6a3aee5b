// A VCA record filled from a Nidek tracer block in its network form, the
// block built byte by byte: a traced circle, then the fixed fields, then an
// optional extension.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/vca/VCA_Header.h"
#include "platform/runtime/Object.h"
#include "shape/geometry/NidekDrill.h"
#include "shape/tracer/NidekRecord.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/TempDir.h"

using namespace orv;
using formats::vca::LabelValue;
using formats::vca::VCA_Header;
using formats::vca::VCA_Side;
using platform::Value;

namespace {

const LabelValue kUnset;

// A frame traced as a circle of 25 mm radius: box 50 × 50.
std::string circleBlock() {
  shape::tracer::NidekFields fields;
  fields.firstRadius = 25;
  fields.steps.assign(shape::tracer::kNidekPoints - 1, 0.0);
  return shape::tracer::writeNidek(fields, true).bytes;
}

void put(std::string& block, std::size_t position, unsigned value) {
  block.at(position - 1) = static_cast<char>(value & 0xFF);
}
// Low byte first; a negative value in two's complement.
void putWord(std::string& block, std::size_t position, int value) {
  const auto v = static_cast<unsigned>(value) & 0xFFFF;
  put(block, position, v & 0xFF);
  put(block, position + 1, v >> 8);
}
std::string word(int value) {
  const auto v = static_cast<unsigned>(value) & 0xFFFF;
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
// "EXTENDED" and the bevel and groove section, cut to `keep` bytes.
std::string bevelExtension(int flag, int code, int value, int width, int depth, std::size_t keep = 12) {
  std::string ext = std::string("\0\0", 2) + static_cast<char>(flag) + '\0' + word(code) + word(value) +
                    word(width) + word(depth);
  return "EXTENDED" + ext.substr(0, keep);
}

class VcaNidek : public ::testing::Test {
 protected:
  void SetUp() override { cwd = std::make_unique<test::ScopedCwd>(dir.path()); }

  // Fills a fresh record; the log lines are kept.
  bool fill(const std::string& block, std::string_view mode = "LAN") {
    vca = VCA_Header::create();
    return vca->setNidek(block, mode, [this](std::string_view text, int level) {
      logged.push_back(std::to_string(level) + ":" + std::string(text));
    });
  }
  const LabelValue& r(std::string_view name) { return vca->oSideR->labels[name]; }
  const LabelValue& l(std::string_view name) { return vca->oSideL->labels[name]; }

  test::TempDir dir;
  std::unique_ptr<test::ScopedCwd> cwd;
  std::shared_ptr<VCA_Header> vca;
  std::vector<std::string> logged;
};

TEST_F(VcaNidek, RefusesAnotherModeAndAShortBlockWithoutWritingAnything) {
  struct Case {
    std::string mode;
    std::size_t size;
    bool filled;
  };
  const std::string full = circleBlock();
  for (const Case& c : std::vector<Case>{{"lan", 1070, false},
                                         {"", 1070, false},
                                         {"LAN ", 1070, false},
                                         {"LAN", 1069, false},
                                         {"LAN", 0, false},
                                         {"LAN", 1070, true}}) {
    SCOPED_TRACE(c.mode + " " + std::to_string(c.size));
    logged.clear();
    EXPECT_EQ(fill(full.substr(0, c.size), c.mode), c.filled);
    EXPECT_EQ(vca->lForm, c.filled);
    EXPECT_EQ(r("HBOX").has_value(), c.filled);
    EXPECT_EQ(vca->labels["POLISH"].has_value(), c.filled);
    EXPECT_EQ(logged.empty(), !c.filled);
  }
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].substr(0, 12), "4:SetNidek: ");
  EXPECT_EQ(logged[0].size(), 12 + 2 * 1070u);
}

TEST_F(VcaNidek, ShapeBoxingAndDistances) {
  std::string block = circleBlock();
  putWord(block, 1023, 3150);  // right distance
  putWord(block, 1025, -500);  // right vertical offset, 65036 as a word
  putWord(block, 1027, 125);   // right horizontal offset
  putWord(block, 1031, 3200);  // left
  putWord(block, 1033, 0);
  putWord(block, 1035, -125);
  ASSERT_TRUE(fill(block));
  EXPECT_TRUE(vca->lForm);
  EXPECT_EQ(r("HBOX"), "50.00");
  EXPECT_EQ(l("VBOX"), "50.00");
  EXPECT_EQ(r("BEVC"), r("FCRV"));
  EXPECT_EQ(r("IPD"), "31.50");
  EXPECT_EQ(r("FCSGUP"), "-5.00");
  EXPECT_EQ(r("FCSGIN"), "1.25");
  EXPECT_EQ(r("SEGHT"), "20.00");
  EXPECT_EQ(l("IPD"), "32.00");
  EXPECT_EQ(l("FCSGIN"), "-1.25");
  EXPECT_EQ(l("SEGHT"), "25.00");
  EXPECT_FALSE(vca->oTracerConvert->aTrcR->empty());
}

TEST_F(VcaNidek, SignedSizeAdjustment) {
  for (const auto& [raw, text] : std::vector<std::pair<int, std::string>>{{65386, "-1.50"},
                                                                          {150, "1.50"},
                                                                          {32768, "-327.68"},
                                                                          {32767, "327.67"},
                                                                          {65535, "-0.01"},
                                                                          {0, "0.00"}}) {
    std::string block = circleBlock();
    putWord(block, 1037, raw);
    ASSERT_TRUE(fill(block));
    EXPECT_EQ(r("BSIZ"), text) << raw;
    EXPECT_EQ(l("BSIZ"), text) << raw;
  }
}

TEST_F(VcaNidek, CodeTables) {
  auto with = [&](std::size_t position, unsigned value) {
    std::string block = circleBlock();
    put(block, position, value);
    EXPECT_TRUE(fill(block));
  };
  for (const auto& [code, type] : std::vector<std::pair<unsigned, std::string>>{
           {3, "2"}, {1, "3"}, {5, "5"}, {6, "6"}, {2, "1"}, {0, "1"}, {255, "1"}}) {
    with(1017, code);
    EXPECT_EQ(r("LMATTYPE"), type) << code;
    EXPECT_EQ(l("LMATTYPE"), type) << code;
  }
  for (const auto& [code, type] :
       std::vector<std::pair<unsigned, std::string>>{{4, "PR"}, {2, "PR"}, {1, "BI"}, {0, "SV"}, {3, "SV"}}) {
    with(1061, code);
    EXPECT_EQ(r("LTYP"), type) << code;
    EXPECT_EQ(l("LTYP"), type) << code;
  }
  for (const auto& [code, polish] :
       std::vector<std::pair<unsigned, std::string>>{{2, "1"}, {6, "1"}, {0, "0"}, {1, "0"}, {3, "0"}}) {
    with(1020, code);
    EXPECT_EQ(vca->labels["POLISH"], polish) << code;
  }
  struct Frame {
    unsigned code;
    LabelValue ftyp, etyp;
  };
  for (const Frame& f :
       std::vector<Frame>{{4, "3", "3"}, {2, "3", "2"}, {1, "2", "1"}, {0, "1", "1"}, {7, kUnset, kUnset}}) {
    with(1018, f.code);
    EXPECT_EQ(vca->labels["FTYP"], f.ftyp) << f.code;
    EXPECT_EQ(vca->labels["ETYP"], f.etyp) << f.code;
  }
}

TEST_F(VcaNidek, BevelFromTheFixedFields) {
  struct Case {
    unsigned frame, edge, code, value;
    std::string bevp, bevm;
  };
  const std::vector<Case> cases = {
      {0, 0, 162, 50, "5", "0.50"}, {0, 0, 161, 125, "1", "1.25"}, {0, 0, 30, 40, "2", "40"},
      {0, 0, 0, 40, "7", "0"},      {0, 0, 163, 40, "3", "0"},     {0, 0, 50, 40, "4", "50"},
      {0, 1, 162, 50, "0", "0"},    {2, 0, 162, 50, "7", "0"},     {4, 1, 30, 40, "7", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frame) + "/" + std::to_string(c.edge) + "/" + std::to_string(c.code));
    std::string block = circleBlock();
    put(block, 1018, c.frame);
    put(block, 1020, c.edge);
    put(block, 1063, c.code);
    put(block, 1065, c.value);
    put(block, 1066, 0);  // the left side's own code
    ASSERT_TRUE(fill(block));
    EXPECT_EQ(r("BEVP"), c.bevp);
    EXPECT_EQ(r("BEVM"), c.bevm);
    const bool shared = c.frame == 2 || c.frame == 4 || c.edge == 1;
    EXPECT_EQ(l("BEVP"), shared ? c.bevp : "7");
  }
}

TEST_F(VcaNidek, PinBevelOrFrameType) {
  struct Case {
    unsigned frame, pin;
    LabelValue ftyp, fpinb, bevp;
  };
  // The bevel step reads the frame type before a pin code replaces it.
  for (const Case& c : std::vector<Case>{{2, 3, "129", kUnset, "7"},
                                         {0, 4, "128", kUnset, "5"},
                                         {0, 2, "132", kUnset, "5"},
                                         {0, 1, "1", "0.2", "5"},
                                         {0, 9, "1", "0.0", "5"}}) {
    std::string block = circleBlock();
    put(block, 1018, c.frame);
    put(block, 1063, 162);
    put(block, 1066, 162);
    put(block, 1070, c.pin);
    ASSERT_TRUE(fill(block));
    EXPECT_EQ(vca->labels["FTYP"], c.ftyp) << c.pin;
    EXPECT_EQ(r("FPINB"), c.fpinb) << c.pin;
    EXPECT_EQ(l("PINB"), c.fpinb) << c.pin;
    EXPECT_EQ(l("BEVP"), c.bevp) << c.pin;
  }
}

TEST_F(VcaNidek, ExtensionBevelAndGrooveAsFarAsTheBlockReaches) {
  struct Case {
    std::string name;
    std::string extension;
    LabelValue bevp, bevm, gwidth, gdepth;
  };
  const std::vector<Case> cases = {
      {"other code", bevelExtension(1, 30, 0, 80, 60), "2", "30.00", "0.80", "0.60"},
      {"code 161", bevelExtension(1, 161, 125, 0, 0), "1", "1.25", "0.00", "0.00"},
      {"flag 0", bevelExtension(0, 161, 125, 80, 60), "7", "0", kUnset, kUnset},
      {"cut after width", bevelExtension(1, 163, 0, 80, 60, 10), "3", "0", "0.80", kUnset},
      {"cut in the code", bevelExtension(1, 163, 0, 80, 60, 5), "7", "0", kUnset, kUnset},
      {"marker at the end", "EXTENDED", "7", "0", kUnset, kUnset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string block = circleBlock();
    put(block, 1018, 2);  // frame type 3: no bevel of the fixed fields
    ASSERT_TRUE(fill(block + c.extension));
    for (auto* side : {vca->oSideR.get(), vca->oSideL.get()}) {
      EXPECT_EQ(side->labels["BEVP"], c.bevp);
      EXPECT_EQ(side->labels["BEVM"], c.bevm);
      EXPECT_EQ(side->labels["GWIDTH"], c.gwidth);
      EXPECT_EQ(side->labels["GDEPTH"], c.gdepth);
    }
  }
}

TEST_F(VcaNidek, DrillHolesForTheRecordsEyes) {
  using shape::geometry::makeHole;
  const std::string records = shape::geometry::GENERATENDKDRILL({makeHole(10, 5, 10, 5, 1.4, 0, 0)}, "R") +
                              shape::geometry::GENERATENDKDRILL({makeHole(12, 3, 12, 3, 1.6, 0, 0)}, "L");
  const std::string drill = "EXTENDED" + word(static_cast<int>(records.size()) + 2) + "\x02" + '\0' + records;
  const std::string block = circleBlock() + drill;

  for (const std::string eyes : {"B", "L", "R"}) {
    SCOPED_TRACE(eyes);
    logged.clear();
    vca = VCA_Header::create(eyes);
    for (auto* side : {vca->oSideR.get(), vca->oSideL.get()})
      side->labels["DRILLE"] = side->labels["DRILL"] = "keep";
    ASSERT_TRUE(vca->setNidek(block, "LAN", [this](std::string_view text, int level) {
      logged.push_back(std::to_string(level) + ":" + std::string(text));
    }));
    EXPECT_EQ(vca->cSide, eyes);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[1].find("DRILLE="), std::string::npos);
    EXPECT_NE(logged[1].find("_DRHTHK=1.80"), std::string::npos);
    for (const auto& [side, letter] :
         {std::pair{vca->oSideR.get(), "R"}, std::pair{vca->oSideL.get(), "L"}}) {
      const bool covered = eyes == "B" || eyes == letter;
      ASSERT_TRUE(side->aDrillHole);
      EXPECT_EQ(side->aDrillHole->size(), covered ? 1u : 0u) << letter;
      ASSERT_TRUE(side->labels["DRILLE"]);
      EXPECT_EQ(side->labels["DRILLE"] != "keep", covered) << letter;
      EXPECT_EQ(side->labels["DRILL"] != "keep", covered) << letter;
    }
  }

  // Without holes the drill labels and lists stay.
  ASSERT_TRUE(fill(circleBlock()));
  EXPECT_EQ(r("DRILLE"), kUnset);
  EXPECT_FALSE(vca->oSideL->aDrillHole);
}

TEST_F(VcaNidek, ByNameResultIsFalseOrNil) {
  std::string block = circleBlock();
  vca = VCA_Header::create();
  const Value header(std::static_pointer_cast<platform::Object>(vca));
  platform::EvalResult refused = platform::callMethod(header, "setNidek", {Value(block), Value("lan")});
  ASSERT_TRUE(refused.ok()) << refused.error;
  EXPECT_TRUE(refused.value.isLogical());
  EXPECT_FALSE(refused.value.logical());
  platform::EvalResult filled =
      platform::callMethod(header, "setNidek", {Value(block), Value("LAN"), Value("x")});
  ASSERT_TRUE(filled.ok()) << filled.error;
  EXPECT_TRUE(filled.value.isNil());
  EXPECT_EQ(r("HBOX"), "50.00");
}

}  // namespace
