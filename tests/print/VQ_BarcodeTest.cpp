// The barcode generator: tables, encoders, check digits and the drawing on a
// recording presentation space. Peers (zint, zbarimg) are in BarcodePeerTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/RuntimeLog.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Object.h"
#include "print/VQ_Barcode.h"
#include "support/CallByName.h"
#include "uisupport/RecordingSpace.h"

namespace orv::print {
namespace {

using platform::Value;

// Checks the barcode class from the inside out: the symbol tables, single-symbol lookups, check
// digits, whole module strings, then the drawing calls made from those strings. A module string
// holds '1' for a bar module and '0' for a space module, and the empty string stands for data or a
// type that cannot be encoded. The drawing tests count or list the calls on a recording space and
// derive the expected numbers from the same module string. Tables are read as nested arrays with
// zero-based indexes, which this accessor follows without a range check, so sizes have to be
// asserted first.
const Value& at(const Value& array, size_t i) { return (*array.array())[i]; }

// Each call builds its own VQ_Barcode, so neither the type nor the check flag carries over from
// one expectation to the next. Data that cannot be encoded comes back as the empty string, not as
// an error.
std::string modulesOf(const char* type, std::string_view data, bool check = false, bool reverse = false) {
  return VQ_Barcode(type, check).CreateBarcode(data, reverse);
}

// The symbol values of a Code 128 module string, stop and closing bar left off.
std::vector<int> code128Values(const std::string& modules) {
  // The row index in this table is the symbol value, so decoding is a search for the row whose
  // pattern matches.
  const Value table = VQ_Barcode::aCode128();
  std::vector<int> values;
  // The 13 modules kept back are the 11 of the stop symbol and the 2 of the closing bar. "AB12"
  // has 79 modules: the group at 55 still fits, as 55 + 24 = 79, and the one at 66 does not, which
  // gives six values. Adding on the left side keeps the unsigned arithmetic from wrapping on a
  // short or empty string.
  for (size_t i = 0; i + 11 + 13 <= modules.size(); i += 11) {
    const std::string pattern = modules.substr(i, 11);
    // An unknown pattern stays in the list as -1, so it shows up at its own place and the values
    // after it do not shift.
    int found = -1;
    for (size_t v = 0; v < table.array()->size(); ++v)
      if (at(at(table, v), 3).text() == pattern) found = static_cast<int>(v);
    values.push_back(found);
  }
  return values;
}

// Goes from row counts to pattern lengths to uniqueness, then looks up single entries through the
// encoders, which read the same tables.
TEST(VQ_BarcodeTables, HoldTheSymbologiesRecords) {
  EXPECT_EQ(VQ_Barcode::aCode39().array()->size(), 43u);
  EXPECT_EQ(VQ_Barcode::aI2of5().array()->size(), 10u);
  EXPECT_EQ(VQ_Barcode::aEAN13().array()->size(), 10u);
  EXPECT_EQ(VQ_Barcode::aEAN13_Matrix().array()->size(), 10u);
  const Value code128 = VQ_Barcode::aCode128();
  // Asserted because the code below indexes rows up to 106, and at() would run past the end of a
  // shorter table.
  ASSERT_EQ(code128.array()->size(), 107u);

  // Full standard lengths, except the stop symbol whose closing bar is written apart.
  const Value code39 = VQ_Barcode::aCode39();
  const Value i2of5 = VQ_Barcode::aI2of5();
  const Value ean13 = VQ_Barcode::aEAN13();
  for (const Value& r : *code39.array()) EXPECT_EQ(at(r, 1).text().size(), 9u);
  for (const Value& r : *i2of5.array()) EXPECT_EQ(at(r, 1).text().size(), 5u);
  for (const Value& r : *ean13.array())
    for (size_t f = 1; f <= 3; ++f) EXPECT_EQ(at(r, f).text().size(), 7u);
  for (const Value& r : *code128.array()) EXPECT_EQ(at(r, 3).text().size(), 11u);
  // The stop row has 11 modules like the others; creation adds "11" behind it, which gives the
  // 13-module ending that the Code 128 test looks for.
  EXPECT_EQ(at(at(code128, 106), 3).text(), "11000111010");
  EXPECT_EQ(at(at(code128, 106), 0).text(), "STOP");

  // Every Code 128 symbol is 3 bars and 3 spaces, and no two are alike.
  std::vector<std::string> patterns;
  for (size_t v = 0; v < 106; ++v) {
    const std::string p = at(at(code128, v), 3).text();
    // A symbol that starts with a bar and ends with a space keeps its edges when symbols are
    // strung together: at each joint a 0 meets a 1, so no bar merges with its neighbour.
    EXPECT_EQ(p.front(), '1');
    EXPECT_EQ(p.back(), '0');
    patterns.push_back(p);
  }
  // adjacent_find compares neighbours, so equal patterns have to be sorted next to each other
  // first.
  std::sort(patterns.begin(), patterns.end());
  EXPECT_EQ(std::adjacent_find(patterns.begin(), patterns.end()), patterns.end());

  const VQ_Barcode b;
  // The asterisk is the start and stop character of Code 39. As data it would end the symbol
  // early, so the lookup refuses it.
  EXPECT_TRUE(b.EncodeCode39("*").empty());
  EXPECT_TRUE(b.EncodeCode39("a").empty());
  struct Entry {
    // A std::string and not a char pointer, because one entry is the NUL character and needs an
    // explicit length.
    std::string entry;
    const char* set;
    int value;
  };
  // The same value means different things in different sets: 64 is NUL in set A and the backquote
  // in set B. Set C takes digit pairs, so "07" gives 7 and a single "7" gives -1. DEL is found by
  // its name and not by its character.
  const Entry entries[] = {
      {" ", "A", 0},        {"_", "A", 63},       {std::string(1, '\0'), "A", 64},
      {"\x1f", "A", 95},    {"`", "B", 64},       {"~", "B", 94},
      {"DEL", "B", 95},     {"\x7f", "B", -1},    {"07", "C", 7},
      {"7", "C", -1},       {"CODE C", "A", 99},  {"CODE B", "A", 100},
      {"CODE A", "C", 101}, {"CODE A", "B", 101}, {"START B", "C", 104},
      {"a", "A", -1},       {"STOP", "C", 106},   {"FNC4", "B", 100},
  };
  for (const Entry& e : entries) {
    const auto s = b.EncodeCode128(e.entry, e.set);
    EXPECT_EQ(s.value, e.value) << "\"" << e.entry << "\" in " << e.set;
    // A failed lookup reports itself twice, as value -1 and as an empty pattern, and both have to
    // agree.
    EXPECT_EQ(s.pattern.empty(), e.value < 0);
  }
}

TEST(VQ_BarcodeTables, ReachableByNameWithItsFields) {
  // Creating by name goes through the class registry, so the class has to be registered first.
  platform::registerClass<VQ_Barcode>();
  const platform::ObjectPtr o = platform::classes().create("VQ_Barcode");
  ASSERT_NE(o, nullptr);
  const Value object(o);
  EXPECT_EQ(platform::getMember(object, "cBarType").value.text(), "");
  EXPECT_FALSE(platform::getMember(object, "lCheckSum").value.logical());
  const auto& members = o->classInfo().members();
  const std::vector<std::string> names = {"cBarType", "lCheckSum",     "aCode39", "aI2of5",
                                          "aEAN13",   "aEAN13_Matrix", "aCode128"};
  // Asserted because the loop below uses the index of one list in the other. Names are compared
  // position by position, so the order in which members are declared counts too.
  ASSERT_EQ(members.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(members[i].name, names[i]);

  // Calling init by name on an existing object sets the type and the check flag that the following
  // calls work with.
  ASSERT_TRUE(platform::callMethod(object, "init", {Value("EAN13"), Value(true)}).ok());
  EXPECT_EQ(platform::getMember(object, "cBarType").value.text(), "EAN13");
  // 95 modules are 3 for the left guard, 6 × 7 digits, 5 for the centre, 6 × 7 digits and 3 for
  // the right guard.
  EXPECT_EQ(platform::callMethod(object, "CreateBarcode", {Value("123456789012")}).value.text().size(), 95u);
  const Value symbol = platform::callMethod(object, "EncodeCode128", {Value("12"), Value("C")}).value;
  EXPECT_EQ(test::shown(symbol), "{12,10110011100}");
  // Row 1 belongs to the leading digit 1. That digit gets no bars of its own; the odd and even
  // patterns of the six digits after it carry it.
  EXPECT_EQ(test::shown(platform::getMember(object, "aEAN13_Matrix").value.array()->at(1)), "{O,O,E,O,E,E}");
}

TEST(VQ_BarcodeEncoders, WidthPatternsAndSingleLookups) {
  const VQ_Barcode b;
  // Letters alternate between bar and space, starting with a bar, and W is two modules wide: N N W
  // W N becomes 1, 0, 11, 00, 1.
  EXPECT_EQ(VQ_Barcode::Bar2Bin("NNWWN"), "1011001");
  EXPECT_EQ(VQ_Barcode::Bar2Bin("NXWwN"), "101101");  // only "W" is wide
  EXPECT_EQ(VQ_Barcode::Bar2Bin("NWNNWNWNN"), "100101101101");
  // The first digit sets the bars and the second the spaces between them. 1 is WNNNW and 2 is
  // NWNNW, so the elements run 11 0 1 00 1 0 1 0 11 00, 14 modules for a pair.
  EXPECT_EQ(b.EncodeI2of5("12"), "11010010101100");
  EXPECT_EQ(b.EncodeI2of5("1A"), "");
  // Twelve modules of pattern and one closing space, the gap to the next character.
  EXPECT_EQ(b.EncodeCode39("A"), "1101010010110");
  EXPECT_EQ(b.EncodeEAN13("0", "O"), "0001101");
  EXPECT_EQ(b.EncodeEAN13("0", "E"), "0100111");
  // Without a set, or with an unknown one, the right-hand pattern is returned. It is the
  // complement of the "O" pattern: 0001101 turns into 1110010.
  EXPECT_EQ(b.EncodeEAN13("0"), "1110010");
  EXPECT_EQ(b.EncodeEAN13("0", "x"), "1110010");
  EXPECT_EQ(b.EncodeEAN13("A", "O"), "");
}

// Mode 1 computes the check digit from the digits before the last one; mode 0 compares the last
// digit with that result. Types without such a digit return the number 0 in either mode.
TEST(VQ_BarcodeChecksum, ModTenInBothModes) {
  struct Case {
    const char* type;
    const char* data;
    double mode;
    // Held as text because the result is a logical in mode 0 and a number in mode 1.
    const char* expected;
  };
  // The last digit before the check digit weighs 3, the one before it 1, and so on. For "1230"
  // that is 3 × 3 + 2 × 1 + 1 × 3 = 14, and 6 is missing to 20. For "12345670" the sum is 60,
  // which has to give 0 and not 10.
  const Case cases[] = {
      {"EAN13", "1234567890128", 0, ".T."},
      {"EAN13", "1234567890127", 0, ".F."},
      {"EAN13", "1234567890120", 1, "8"},
      {"EAN13", "4006381333930", 1, "1"},
      {"EAN13", "12A4567890120", 1, "1"},  // a letter counts 0
      {"2OF5", "1230", 1, "6"},
      {"2OF5", "1236", 0, ".T."},
      {"2OF5", "12345670", 1, "0"},
      {"2OF5", "", 0, ".F."},
      {"3OF9", "1236", 0, "0"},
      {"CODE128", "1234567890128", 1, "0"},
      {"", "1236", 0, "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(test::shown(VQ_Barcode(c.type).CalcChecksum(c.data, c.mode)), c.expected)
        << c.type << " " << c.data << " mode " << c.mode;
}

// Sizes follow from the parts. 2OF5 has 4 modules of start, 14 for each digit pair and 4 of stop,
// so "1234" gives 36. 3OF9 has 25 for the two asterisks with their gap and 13 for each character.
// Type names are compared exactly: lower case or a trailing blank gives nothing.
TEST(VQ_BarcodeCreate, ModuleCountsAndFailures) {
  struct Case {
    const char* type;
    std::string data;
    bool check;
    size_t modules;  // 0: the empty module string
  };
  const Case cases[] = {
      {"2OF5", "1234", false, 36},
      {"2OF5", "123", false, 0},
      {"2OF5", "12A4", false, 0},
      {"2OF5", "", false, 8},
      {"3OF9", "A", false, 38},
      {"3OF9", "ORV-42 $", false, 25 + 8 * 13},
      {"3OF9", "a", false, 0},
      {"3OF9", "A*", false, 0},
      {"3OF9", "", false, 25},
      {"EAN13", "123456789012", false, 95},
      {"EAN13", "12345678901", false, 0},
      {"EAN13", "12345678901234", false, 0},
      {"EAN13", "12345A789012", false, 0},
      {"EAN13", "A23456789012", false, 0},
      {"EAN13", "", false, 0},
      {"CODE128", "AB12", false, 79},
      {"CODE128", "", false, 0},
      {"CODE128", "A\x80", false, 0},
      {"CODE128", "A\x7f", false, 0},
      {"code128", "AB12", false, 0},
      {"CODE128 ", "AB12", false, 0},
      {"", "1234", false, 0},
  };
  for (const Case& c : cases) {
    const std::string m = modulesOf(c.type, c.data, c.check);
    EXPECT_EQ(m.size(), c.modules) << c.type << " \"" << c.data << "\"";
    // Holds for the failing rows as well, since a search in an empty string finds nothing.
    EXPECT_EQ(m.find_first_not_of("01"), std::string::npos);
  }
  // Start 1010 and stop 1101 with no digits between them.
  EXPECT_EQ(modulesOf("2OF5", ""), "10101101");
  EXPECT_EQ(modulesOf("3OF9", ""), "1001011011010100101101101");
}

TEST(VQ_BarcodeCreate, CheckDigitsReplaceTheLastCharacter) {
  // Interleaved 2 of 5 with the check flag: the last digit is a placeholder.
  EXPECT_EQ(modulesOf("2OF5", "1230", true), modulesOf("2OF5", "1236"));
  // The given last digit does not enter the sum, so 9 is replaced by 6 just as 0 is.
  EXPECT_EQ(modulesOf("2OF5", "1239", true), modulesOf("2OF5", "1236"));
  EXPECT_NE(modulesOf("2OF5", "1230"), modulesOf("2OF5", "1236"));
  // Code 39 never has one; Code 128 always has its own.
  EXPECT_EQ(modulesOf("3OF9", "AB", true), modulesOf("3OF9", "AB"));
  EXPECT_EQ(modulesOf("CODE128", "AB", true), modulesOf("CODE128", "AB"));
  // EAN-13: 12 digits get the computed 13th; a given 13th is recomputed.
  const std::string ean = modulesOf("EAN13", "123456789012");
  for (const char* data : {"1234567890128", "1234567890120", "1234567890125"})
    EXPECT_EQ(modulesOf("EAN13", data), ean) << data;
}

TEST(VQ_BarcodeCreate, WrongEanCheckDigitIsLoggedAndStillReplaced) {
  std::vector<std::string> lines;
  // The hook holds a reference to the local vector, so it has to be taken off before the test
  // returns. The checks up to that point are EXPECT and not ASSERT, because an early return would
  // leave the hook in place.
  const auto previous = platform::setRuntimeLogHook([&](std::string_view l) { lines.emplace_back(l); });
  const std::string right = modulesOf("EAN13", "1234567890128");
  const std::string twelve = modulesOf("EAN13", "123456789012");
  // Neither a matching 13th digit nor 12 digits without one may log anything; checked before the
  // wrong digit adds its line.
  EXPECT_TRUE(lines.empty());
  const std::string wrong = modulesOf("EAN13", "1234567890125");
  platform::setRuntimeLogHook(previous);
  EXPECT_EQ(wrong, right);
  EXPECT_EQ(twelve, right);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("1234567890125"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("8"), std::string::npos) << lines[0];
}

// The start value and the first symbol both have weight 1, then the weights rise by one. For
// "AB12" the sum is 103 + 33 + 34 × 2 + 99 × 3 + 12 × 4 = 549, and 549 % 103 = 34. Set switches
// are symbols like the others and take part in the sum.
TEST(VQ_BarcodeCreate, Code128ChoosesSetsAndWeightsTheCheck) {
  struct Case {
    std::string data;
    std::vector<int> values;  // start ... check
  };
  // Values: START A 103, START B 104, START C 105, CODE C 99, CODE B 100, CODE A 101.
  const Case cases[] = {
      {"1234", {105, 12, 34, (105 + 12 + 34 * 2) % 103}},
      {"A1", {103, 33, 17, (103 + 33 + 17 * 2) % 103}},
      {"AB12", {103, 33, 34, 99, 12, 34}},
      {"A12B", {103, 33, 99, 12, 101, 34, (103 + 33 + 99 * 2 + 12 * 3 + 101 * 4 + 34 * 5) % 103}},
      {"123", {105, 12, 101, 19, (105 + 12 + 101 * 2 + 19 * 3) % 103}},
      // Set B only where set A has no entry, and no further than needed.
      {"ab", {104, 65, 66, (104 + 65 + 66 * 2) % 103}},
      {"Ab", {103, 33, 100, 66, (103 + 33 + 100 * 2 + 66 * 3) % 103}},
      {"aB{", {104, 65, 34, 91, (104 + 65 + 34 * 2 + 91 * 3) % 103}},
      {"a\x01", {104, 65, 101, 65, (104 + 65 + 101 * 2 + 65 * 3) % 103}},
      {"x12", {104, 88, 99, 12, (104 + 88 + 99 * 2 + 12 * 3) % 103}},
  };
  for (const Case& c : cases) {
    const std::string m = modulesOf("CODE128", c.data);
    // Asserted because size() - 13 would wrap on an empty string and substr would throw.
    ASSERT_FALSE(m.empty()) << c.data;
    EXPECT_EQ(m.size(), c.values.size() * 11 + 13) << c.data;
    EXPECT_EQ(m.substr(m.size() - 13), "1100011101011") << c.data;
    EXPECT_EQ(code128Values(m), c.values) << c.data;
  }
}

TEST(VQ_BarcodeCreate, ReverseTurnsTheModuleStringEndToEnd) {
  for (const char* type : {"2OF5", "3OF9", "EAN13", "CODE128"}) {
    // Twelve digits suit three of the types at once: an even count for 2OF5, a full number for
    // EAN13, and plain data for CODE128.
    const std::string data = std::string(type) == "3OF9" ? "ORV" : "123456789012";
    std::string forward = modulesOf(type, data);
    std::reverse(forward.begin(), forward.end());
    EXPECT_EQ(modulesOf(type, data, false, true), forward) << type;
  }
  EXPECT_EQ(modulesOf("EAN13", "1", false, true), "");
}

// ---- Drawing ----------------------------------------------------------------

class PrintBarcodeTest : public testing::Test {
 protected:
  test::RecordingSpace ps;
};

// The module width is the whole part of width / modules: 200 / 95 gives 2 and 94 / 95 gives 0,
// which fails.
TEST_F(PrintBarcodeTest, ModuleWidthIsTheWholePartOrTheCallFails) {
  struct Case {
    const char* type;
    const char* data;
    double width;
    bool drawn;
    // The call writes into the size. When the width is too small it leaves the module count there,
    // the smallest width that would do; with no modules at all it leaves 0, and on success the
    // width stays as given.
    double widthAfter;
    long moduleWidth;  // LINE mode: one line per bar module and unit
  };
  // EAN-13 has 95 modules.
  const Case cases[] = {
      {"EAN13", "123456789012", 94, false, 95, 0},
      {"EAN13", "123456789012", 95, true, 95, 1},
      {"EAN13", "123456789012", 190, true, 190, 2},
      {"EAN13", "123456789012", 200, true, 200, 2},
      {"EAN13", "12345678901", 500, false, 0, 0},
      {"FOO", "1234", 500, false, 0, 0},
      {"CODE128", "", 500, false, 0, 0},
  };
  for (const Case& c : cases) {
    ps.clear();
    BarcodeSize size{c.width, 100};
    const bool drawn = VQ_Barcode(c.type).PrintBarcode("LINE", ps, {10, 20}, size, c.data);
    EXPECT_EQ(drawn, c.drawn) << c.type << " " << c.width;
    EXPECT_EQ(size.width, c.widthAfter) << c.type << " " << c.width;
    const auto lines = std::count_if(ps.calls().begin(), ps.calls().end(),
                                     [](const std::string& l) { return l.rfind("line ", 0) == 0; });
    const std::string modules = modulesOf(c.type, c.data);
    EXPECT_EQ(lines, std::count(modules.begin(), modules.end(), '1') * c.moduleWidth)
        << c.type << " " << c.width;
    // A failed call must leave the space untouched, without even a colour change.
    if (!c.drawn) {
      EXPECT_TRUE(ps.calls().empty());
    }
  }
}

TEST_F(PrintBarcodeTest, LineModeDrawsModulesAsLinesOneUnitApart) {
  // "10101101": bars at modules 1, 3, 5, 6 and 8; module width 2 (width 17 over 8).
  BarcodeSize size{17, 50};
  ASSERT_TRUE(VQ_Barcode("2OF5").PrintBarcode("LINE", ps, {100, 200}, size, ""));
  std::vector<std::string> expected = {"color 1"};
  // Counted from zero, module i starts at 100 + 2 × i and is drawn as two lines. Modules 4 and 5
  // are both bars and give 108 to 111 without a gap.
  for (int x : {100, 101, 104, 105, 108, 109, 110, 111, 114, 115})
    expected.push_back("line {" + std::to_string(x) + ", 200} {" + std::to_string(x) + ", 250}");
  expected.push_back("color 1");
  EXPECT_EQ(ps.calls(), expected);
  // 17 / 8 leaves one unit over. It stays blank at the right, and the width is not cut down to 16.
  EXPECT_EQ(size.width, 17);
}

TEST_F(PrintBarcodeTest, BlockModeDrawsRunsAsThickLinesAndClearsStrips) {
  // "10101101" with module width 3: runs of 1, 1, 2 and 1 modules; the last
  // closes at the last position. Lines sit at left edge + centre offset.
  BarcodeSize size{25, 60};
  ASSERT_TRUE(VQ_Barcode("2OF5").PrintBarcode("BLOCK", ps, {100, 200}, size, "", 7));
  // Module width is 25 / 8 = 3. A run's line sits at its left edge plus half its width, whole
  // part, plus one: 100 + 2 for three units, 112 + 4 for six. The strips are 7 high and end at
  // 125, one unit past 100 + 8 × 3; the second starts one unit past the bars' end at 260.
  const std::vector<std::string> expected = {
      "color 1",
      "lineAttrs {NIL,NIL,3,NIL}",
      "line {102, 200} {102, 260}",
      "lineAttrs {NIL,NIL,3,NIL}",
      "line {108, 200} {108, 260}",
      "lineAttrs {NIL,NIL,6,NIL}",
      "line {116, 200} {116, 260}",
      "lineAttrs {NIL,NIL,3,NIL}",
      "line {123, 200} {123, 260}",
      "lineAttrs {NIL,NIL,1,NIL}",
      "color 0",
      "box {100, 193} {125, 200} 3",
      "box {100, 261} {125, 268} 3",
      "color 1",
  };
  EXPECT_EQ(ps.calls(), expected);
  // The last run leaves a thick line behind, so the width has to be back at 1 for what the caller
  // draws next.
  EXPECT_EQ(ps.lineWidth(), 1);
  EXPECT_EQ(ps.lineColor(), 1);
}

TEST_F(PrintBarcodeTest, BlockModeRunsCoverTheModulesOfTheString) {
  // Each thick line of width w at offset o covers the run's modules shifted
  // by the offset rule; summed widths equal the bar modules times the width.
  const VQ_Barcode b("CODE128");
  const std::string modules = b.CreateBarcode("Orvessa 42", true);
  BarcodeSize size{static_cast<double>(modules.size()) * 4, 80};
  ASSERT_TRUE(b.PrintBarcode("BLOCK", ps, {0, 0}, size, "Orvessa 42", 5, true));
  // The prefix searched for below is 19 characters long, so the number that stod reads at 19 is
  // the line width.
  double total = 0;
  for (const std::string& l : ps.calls())
    if (l.rfind("lineAttrs {NIL,NIL,", 0) == 0) total += std::stod(l.substr(19));
  // The closing call that sets the width back to 1 matches the prefix as well, hence the minus 1.
  EXPECT_EQ(total - 1, static_cast<double>(std::count(modules.begin(), modules.end(), '1')) * 4);
}

TEST_F(PrintBarcodeTest, ByNameTakesDefaultsAndWritesTheSizeArrayBack) {
  auto space = std::make_shared<test::RecordingSpace>();
  const Value barcode(std::static_pointer_cast<platform::Object>(std::make_shared<VQ_Barcode>("EAN13")));
  // Kept in a variable because the call writes the resulting width into this very array, where the
  // caller reads it afterwards.
  const Value tooNarrow = Value::newArray({Value(50.0), Value(100.0)});
  const platform::EvalResult r =
      platform::callMethod(barcode, "PrintBarcode",
                           {Value("BLOCK"), Value(std::static_pointer_cast<platform::Object>(space)),
                            Value::newArray({0.0, 0.0}), tooNarrow, Value("123456789012")});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(test::shown(r.value), ".F.");
  EXPECT_EQ(test::shown(tooNarrow), "{95,100}");
  EXPECT_TRUE(space->calls().empty());

  const Value wide = Value::newArray({Value(300.0), Value(100.0)});
  const platform::EvalResult drawn =
      platform::callMethod(barcode, "PrintBarcode",
                           {Value(), Value(std::static_pointer_cast<platform::Object>(space)),
                            Value::newArray({0.0, 0.0}), wide, Value("123456789012")});
  ASSERT_TRUE(drawn.ok()) << drawn.error;
  // Success returns NIL and failure .F., so a caller by name has to test for .F. and not for a
  // true value.
  EXPECT_TRUE(drawn.value.isNil());
  EXPECT_EQ(test::shown(wide), "{300,100}");
  // NIL mode is LINE: no line attributes, no clearing boxes.
  const std::string modules = modulesOf("EAN13", "123456789012");
  EXPECT_EQ(std::count_if(space->calls().begin(), space->calls().end(),
                          [](const std::string& l) { return l.rfind("line ", 0) == 0; }),
            std::count(modules.begin(), modules.end(), '1') * 3);
  EXPECT_EQ(std::count_if(
                space->calls().begin(), space->calls().end(),
                [](const std::string& l) { return l.rfind("box", 0) == 0 || l.rfind("lineAttrs", 0) == 0; }),
            0);
}

}  // namespace
}  // namespace orv::print
