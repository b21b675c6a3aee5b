/*
 * Checks the translation between two fixed-column code texts, one for the frame and one for the
 * edge, and a row of nine frame values, in both directions. Reading codes fills the values and
 * reports whether the frame letter is known; a pin bevel that is called for without a figure comes
 * from the DEFAULTS settings. Writing codes can also change the values it was given. The last test
 * makes the same calls through the function registry, where the direction is a text argument and
 * results come back in the by-reference arguments.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/FunctionRegistry.h"
#include "shape/records/FrameCodes.h"
#include "support/CallByName.h"
#include "support/WrittenNumbers.h"
#include "util/SettingsFixture.h"

namespace orv::shape::records {
namespace {

// The bar after each value, the last included, keeps empty values visible: nine values give nine
// bars, so a value in the wrong place shows up in the comparison.
std::string joined(const FrameValues& v) {
  std::string out;
  for (const std::string& s : v) out += s + "|";
  return out;
}

class FrameCodesTest : public orv::test::SettingsFixture {};

TEST_F(FrameCodesTest, CodesToValues) {
  struct Case {
    const char* frame;
    const char* edge;
    const char* values;  // FTYP|ETYP|PINB|FPINB|BEVP|BEVM|GWIDTH|GDEPTH|POLISH|
    // An unknown frame letter still fills the values: "O" returns false and yet gives FTYP 4 and
    // the edge defaults.
    bool known;
  };
  // Figures are tenths in fixed columns, and their order is not that of the values: "0403" in "M
  // 0403B" is FPINB 0.4, then PINB 0.3, and "0503" in "G 00 P0503" is GDEPTH 0.5, then GWIDTH 0.3.
  // After "S " the bevel figure is read whole, so "S 50" gives 50.0, while "PV15" gives 1.5. BEVM
  // comes out padded to five characters.
  const Case cases[] = {
      {"M    0403B", "          ", "2|1|0.3|0.4|7||||0|", true},
      {"T        V", "", "2|1||0.4|7||||0|", true},
      {"Z", "PV15 P    ", "1|1|||1|  1.5|||1|", true},
      {"M", "S 50      ", "2|1|||4| 50.0|||0|", true},
      {"R", "G 00 P0503", "3|3|||7||0.3|0.5|1|", true},
      {"R", "F         ", "3|2|||7||||0|", true},
      {"O", "", "4|1|||7||||0|", false},
      {"N  ", "SH07      ", "2|1|||2|  0.7|||0|", true},
  };
  for (const Case& c : cases) {
    FrameValues v;
    EXPECT_EQ(frameValuesFromCodes(c.frame, c.edge, v), c.known) << c.frame;
    EXPECT_EQ(joined(v), c.values) << c.frame << "/" << c.edge;
  }
}

TEST_F(FrameCodesTest, PinBevelDefaultsFromSettings) {
  lens().SetString("DEFAULTS", "FPINB", "0.6");
  FrameValues v;
  // The closing B calls for both pin bevels and no figures are given, so the changed FPINB setting
  // shows beside a PINB still at 0.4.
  frameValuesFromCodes("T        B", "", v);
  EXPECT_EQ(v[3], "0.6");
  EXPECT_EQ(v[2], "0.4");
}

// The frame values carry the number the settings hold, however the shop
// wrote it, for every reader after them to read alike.
TEST_F(FrameCodesTest, PinBevelDefaultsAsShopsWriteThem) {
  for (const test::WrittenNumber& w : test::kWrittenPointEight) {
    SCOPED_TRACE(w.written);
    lens().SetString("DEFAULTS", "PINB", w.written);
    FrameValues v;
    frameValuesFromCodes("T        H", "", v);
    // A spelling that cannot be read as a number falls back to 0.4, the same as no setting at all.
    EXPECT_EQ(v[2], w.read ? "0.8" : "0.4");
  }
}

TEST_F(FrameCodesTest, ValuesToCodes) {
  struct Case {
    FrameValues values;
    const char* frame;
    const char* edge;
    const char* bevmAfter;
  };
  // FTYP 7 or an empty one gives "N" and a blank edge, whatever pins and bevel are filled in. With
  // bevel position 4 an empty BEVM becomes 50, in the code and in the caller's values.
  const Case cases[] = {
      {{"3", "3", "", "", "1", "0.5", "0.5", "0.6", "1"}, "R        N", "GV05 P0605", "0.5"},
      {{"2", "", "", "", "4", "", "", "", ""}, "M        N", "S 50      ", "50"},
      {{"7", "", "0.3", "0.4", "2", "30", "", "", "1"}, "N         ", "          ", "30"},
      {{"", "", "", "", "", "", "", "", ""}, "N         ", "          ", ""},
      {{"2", "1", "0.3", "0.4", "2", "30", "", "", "1"}, "M    0403B", "S 30 P    ", "30"},
      {{"5", "1", "0.3", "", "5", "1.5", "", "", " "}, "T      03H", "PH15      ", "1.5"},
      {{"4", "1", "", "0.2", "7", "", "", "", "0"}, "O    02  V", "A         ", ""},
      {{"3", "2", "", "", "2", "3", "", "", "1"}, "R        N", "F    P    ", "3"},
      // An empty bevel position is in neither list; a longer one only where it occurs whole.
      {{"2", "1", "", "", "", "30", "", "", ""}, "M        N", "A         ", "30"},
      {{"3", "3", "", "", " ", "3", "", "", ""}, "R        N", "G     0000", "3"},
      {{"2", "1", "", "", "24", "30", "", "", ""}, "M        N", "S 30      ", "30"},
      {{"2", "1", "", "", "42", "30", "", "", ""}, "M        N", "A         ", "30"},
      {{"1", "1", "", "", "15", "0.5", "", "", ""}, "Z        N", "PV05      ", "0.5"},
  };
  for (const Case& c : cases) {
    // A copy, because the call may write BEVM back and the failure messages should show the values
    // as they went in.
    FrameValues v = c.values;
    const FrameCodes codes = frameCodesFromValues(v);
    EXPECT_EQ(codes.frame, c.frame) << joined(c.values);
    EXPECT_EQ(codes.edge, c.edge) << joined(c.values);
    EXPECT_EQ(v[5], c.bevmAfter) << joined(c.values);
  }
}

TEST_F(FrameCodesTest, ByNameInBothSpellings) {
  platform::FunctionRegistry registry;
  registerFrameCodeFunctions(registry);
  using orv::test::byRef;
  using platform::Value;
  auto texts = [](std::initializer_list<const char*> list) {
    platform::Array a;
    for (const char* s : list) a.emplace_back(std::string(s));
    return Value::newArray(std::move(a));
  };
  // Shows both by-reference arguments after the call, so a case proves what was filled in and also
  // that the source side kept its content or, as with BEVM 50, was completed.
  auto both = [](const Value&, const std::vector<Value>& a) {
    return orv::test::shown(a[0]) + " " + orv::test::shown(a[1]);
  };
  orv::test::runNamedCalls(
      registry, {
                    {"TRANSLATEFRAME", {byRef(texts({"O", ""})), byRef(Value()), "FK2VCA"}, ".F."},
                    {"TRANSLATEFRAME",
                     {byRef(texts({"M    0403B", ""})), byRef(Value()), "FD2VCA"},
                     "{M    0403B,} {2,1,0.3,0.4,7,,,,0}",
                     both},
                    {"TRANSLATEFRAME",
                     {byRef(Value()), byRef(texts({"2", "", "", "", "4", "", "", "", ""})), "VCA2FD"},
                     "{M        N,S 50      } {2,,,,4,50,,,}",
                     both},
                    {"TRANSLATEFRAME", {byRef(texts({"x"})), byRef(Value()), "OTHER"}, "{x} {}", both},
                });
}

}  // namespace
}  // namespace orv::shape::records
