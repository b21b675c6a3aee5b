// Crib sizes for coatings: the choice by number, round and oval, the coated
// edge checked on a lens whose edge thickness is known in closed form, and
// the contour reshaped to the crib found.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "config/IniObject.h"
#include "config/TIniFile.h"
#include "optics/CribCoating.h"
#include "optics/Labels.h"
#include "optics/TestLens.h"
#include "optics/TestTables.h"
#include "optics/Thickness.h"
#include "support/TempDir.h"

namespace orv::optics {
namespace {

using test::Value;

// A 100 mm front on a 166.7 mm back, 2.5 mm thick: the edge is about 0.62 mm
// on a 60 mm crib and below 0 on a 70 mm one.
const test::Labels kPlusLens{{"VQ_SURFACE1", "SP"}, {"VQ_FRNT", "100"}, {"VQ_SURFACE2", "TO"},
                             {"BACK", "-3"},        {"LIND", "1.5"},    {"CTHICK", "2.5"}};

platform::Array circleOf(double radius, int count = 36) {
  platform::Array points;
  for (int i = 0; i < count; ++i) points.push_back(Value::newArray({i * 360.0 / count, radius}));
  return points;
}

struct Case {
  const char* what;
  std::string ini{};
  test::Labels labels{};
  const char* type = "GEN";
  double shapeRadius = 33;
  // Expected.
  double result = 0;
  const char* crib = nullptr;  // CRIB afterwards; nullptr: unchanged
  const char* ellh = nullptr;
  double radiusAt0 = 33, radiusAt90 = 33;  // the contour afterwards
  int edgeCalls = 0;
};

class CribCoating : public ::testing::Test {
 protected:
  void run(const Case& c) {
    SCOPED_TRACE(c.what);
    dir_.write("MARDUVIN.INI", c.ini);
    const Value calcIni = config::iniValue(std::make_shared<config::TIniFile>("MARDUVIN.INI"));
    test::Labels labels = kPlusLens;
    for (const auto& l : c.labels) labels.push_back(l);
    const Value job = test::jobWith(labels);
    const Value side = sideRecord(job, "R");
    const std::string cribBefore = readLabel(side, "CRIB").text, ellhBefore = readLabel(side, "ELLH").text;
    platform::Array shape = circleOf(c.shapeRadius);
    int calls = 0;
    const CribEdge edge = [&](const platform::Array& contour) {
      ++calls;
      double thinnest = 1e9;
      for (const Value& p : contour) {
        platform::Array sags;
        thinnest = std::min(thinnest, LTHICK({}, "", "R", *p.array(), job, {}, sags, {}));
      }
      platform::setMember(side, "THNP", Value(labelText(thinnest, 6, 2)));
      return thinnest;
    };
    EXPECT_NEAR(adjustCribToCoating(calcIni, job, "R", shape, c.type, edge), c.result, 1e-9);
    EXPECT_EQ(readLabel(side, "CRIB").text, c.crib ? c.crib : cribBefore);
    EXPECT_EQ(readLabel(side, "ELLH").text, c.ellh ? c.ellh : ellhBefore);
    EXPECT_NEAR((*shape[0].array())[1].number(), c.radiusAt0, 1e-9);
    EXPECT_NEAR((*shape[9].array())[1].number(), c.radiusAt90, 1e-9);
    EXPECT_EQ(calls, c.edgeCalls);
  }

  orv::test::TempDir dir_;
  orv::test::ScopedCwd cwd_{dir_.path()};
};

// Listed out of order, and with a size that sorts first as text.
const std::string kRoundList =
    "[COATING]\r\nMODE=LIST\r\nCRIB001=75\r\nCRIB002=100\r\nCRIB003=60\r\nCRIB004=70\r\n"
    "CRIBELLH001=70/45\r\nCRIBELLH002=65/50\r\nCRIBELLH003=65/42\r\nCRIBELLH004=66/66\r\n";

TEST_F(CribCoating, RoundAndOvalCribsFromTheLists) {
  const test::Labels round{{"VQ_CRIBTYPE", "R"}, {"CRIB", "65"}};
  const test::Labels oval{{"VQ_CRIBTYPE", "O"}, {"CRIB", "60"}, {"ELLH", "40"}};
  const Case cases[] = {
      {.what = "the next listed size up, by number",
       .ini = kRoundList,
       .labels = round,
       .crib = "70",
       .radiusAt0 = 35,
       .radiusAt90 = 35},
      {.what = "a listed size changes nothing",
       .ini = kRoundList,
       .labels = {{"VQ_CRIBTYPE", "R"}, {"CRIB", "70"}}},
      {.what = "information only", .ini = kRoundList, .labels = round, .type = "INFO", .result = 70},
      {.what = "sizes of 100 mm keep their digits",
       .ini = kRoundList,
       .labels = {{"VQ_CRIBTYPE", "R"}, {"CRIB", "95"}},
       .crib = "100",
       .radiusAt0 = 50,
       .radiusAt90 = 50},
      {.what = "nothing large enough",
       .ini = "[COATING]\r\nMODE=LIST\r\nCRIB001=60\r\nCRIB002=70\r\n",
       .labels = {{"VQ_CRIBTYPE", "R"}, {"CRIB", "80"}},
       .result = -1301},
      {.what = "material M without its own list",
       .ini = kRoundList,
       .labels = {{"VQ_CRIBTYPE", "R"}, {"CRIB", "65"}, {"VQ_MATTYPE", "MC"}},
       .result = -1300},
      {.what = "material M from its own list",
       .ini = kRoundList + "[COATING_MIN]\r\nCRIB001=66\r\n",
       .labels = {{"VQ_CRIBTYPE", "R"}, {"CRIB", "65"}, {"VQ_MATTYPE", "MC"}},
       .crib = "66",
       .radiusAt0 = 33,
       .radiusAt90 = 33},
      {.what = "oval: the smallest pair by diameter, then height",
       .ini = kRoundList,
       .labels = oval,
       .crib = "65",
       .ellh = "42",
       .radiusAt0 = 32.5,
       .radiusAt90 = 21},
      {.what = "oval information", .ini = kRoundList, .labels = oval, .type = "INFO", .result = 42},
      {.what = "oval: nothing large enough",
       .ini = kRoundList,
       .labels = {{"VQ_CRIBTYPE", "O"}, {"CRIB", "75"}, {"ELLH", "40"}},
       .result = -1306},
      {.what = "oval pair the generator refuses: nothing written",
       .ini = kRoundList,
       .labels = {{"VQ_CRIBTYPE", "O"}, {"CRIB", "66"}, {"ELLH", "55"}},
       .result = -1306},
      {.what = "oval list empty",
       .ini = "[COATING]\r\nMODE=LIST\r\nCRIB001=60\r\n",
       .labels = oval,
       .result = -1305},
      {.what = "other crib types", .ini = kRoundList, .labels = {{"VQ_CRIBTYPE", "F"}, {"CRIB", "65"}}},
      {.what = "no coating cribs at all", .ini = "[COATING]\r\nMODE=LIST\r\n", .labels = round},
  };
  for (const Case& c : cases) run(c);
}

TEST_F(CribCoating, CoatedEdgeCheckedOnTheLens) {
  const std::string list60 = "[COATING]\r\nMODE=LIST\r\nCRIB001=60\r\nCRIBELLH001=70/60\r\n";
  const std::string list70 = "[COATING]\r\nMODE=LIST\r\nCRIB001=70\r\nCRIBELLH001=70/68\r\n";
  const Case cases[] = {
      {.what = "edge of the coated crib thick enough",
       .ini = list60,
       .labels = {{"VQ_CRIBTYPE", "R"}, {"CRIB", "55"}},
       .type = "CHECKTHK",
       .crib = "60",
       .radiusAt0 = 30,
       .radiusAt90 = 30,
       .edgeCalls = 1},
      {.what = "coated crib too thin: measured again on the lens contour",
       .ini = list70,
       .labels = {{"VQ_CRIBTYPE", "R"}, {"CRIB", "65"}},
       .type = "CHECKTHK",
       .result = -1307,
       .edgeCalls = 2},
      {.what = "already too thin",
       .ini = list70,
       .labels = {{"VQ_CRIBTYPE", "R"}, {"CRIB", "65"}, {"THNP", "0.1"}},
       .type = "CHECKTHK",
       .result = -1307},
      {.what = "oval too thin",
       .ini = list70,
       .labels = {{"VQ_CRIBTYPE", "O"}, {"CRIB", "65"}, {"ELLH", "60"}},
       .type = "CHECKTHK",
       .result = -1308,
       .edgeCalls = 2},
      {.what = "oval already too thin",
       .ini = list70,
       .labels = {{"VQ_CRIBTYPE", "O"}, {"CRIB", "65"}, {"ELLH", "60"}, {"THNP", "0.1"}},
       .type = "CHECKTHK",
       .result = -1308},
      {.what = "a lower coating minimum",
       .ini = list70 + "MINTHKCD=-0.5\r\n",
       .labels = {{"VQ_CRIBTYPE", "R"}, {"CRIB", "65"}},
       .type = "CHECKTHK",
       .crib = "70",
       .radiusAt0 = 35,
       .radiusAt90 = 35,
       .edgeCalls = 1},
  };
  for (const Case& c : cases) run(c);
}

TEST_F(CribCoating, StandardRowsGrowTheContour) {
  const std::string rows = "[COATING]\r\nCRIB001=70;75\r\nCRIB002=65;70\r\n";
  const test::Labels lens{{"CRIB", "65"}, {"ELLH", "40"}};
  const Case cases[] = {
      {.what = "contour and crib grow to the coated size",
       .ini = rows,
       .labels = lens,
       .crib = "70",
       .ellh = "45",
       .radiusAt0 = 35,
       .radiusAt90 = 35},
      {.what = "any mode but LIST reads the rows",
       .ini = rows + "MODE=OTHER\r\n",
       .labels = lens,
       .crib = "70",
       .ellh = "45",
       .radiusAt0 = 35,
       .radiusAt90 = 35},
      {.what = "information with an ellipse height",
       .ini = rows,
       .labels = lens,
       .type = "INFO",
       .result = 45},
      {.what = "information without", .ini = rows, .labels = {{"CRIB", "65"}}, .type = "INFO", .result = 70},
      {.what = "a type key present but empty: the crib only",
       .ini = rows + "TYPE=\r\n",
       .labels = lens,
       .crib = "70",
       .ellh = "45"},
      {.what = "no row for the crib", .ini = rows, .labels = {{"CRIB", "60"}}},
  };
  for (const Case& c : cases) run(c);
}

}  // namespace
}  // namespace orv::optics
