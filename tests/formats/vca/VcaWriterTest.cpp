// The VCA record writer: label sets, record utilities, the shape and
// thickness blocks and the special lines; whole records are golden cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "VcaTestRecord.h"
#include "config/TIniFile.h"
#include "formats/vca/CipherLibrary.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaShapeBlock.h"
#include "platform/OutsideLibrary.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "shape/tracer/VQ_TracerConvert.h"
#include "support/CallByName.h"
#include "support/Golden.h"
#include "support/TempDir.h"
#include "util/Base64.h"

using namespace orv;
using namespace orv::formats::vca;
using platform::Array;
using platform::Value;
using test::vca::checkRecordText;
using test::vca::polarPoints;
using test::vca::setTrace;

namespace {

// Keeps the set's order and any repeated label, so comparing the result with a list checks
// position and count as well as content.
std::vector<std::string> labelsOf(const VcaTagSet& set) {
  std::vector<std::string> out;
  for (const VcaTag& t : set) out.push_back(t.label);
  return out;
}

// Puts the array behind a shared pointer. Some tests keep that pointer to see whether a call
// copies the caller's array or changes it in place.
platform::ArrayPtr list(Array a) { return std::make_shared<Array>(std::move(a)); }

// Builds a string that may hold zero bytes and bytes above 127, which a plain C string literal
// would cut short or make hard to read: bytes({0, 27, 138}) is three characters long.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// Writes one block through a fresh record. The third parameter names the side to write. Because
// left defaults to no points, a case that says "R" needs no data for the other side.
std::string shapeBlock(const std::vector<double>& right, Array params, std::string_view label = "TRCFMT",
                       const std::vector<double>& left = {}) {
  auto h = VCA_Header::create("R");
  return h->GenerateVCAShape(polarPoints(right), polarPoints(left), Value(list(std::move(params))), label);
}

}  // namespace

TEST(VcaTagSets, OrderSetsAreListedInRecordOrder) {
  auto h = VCA_Header::create();
  const VcaTagSet order = h->GetTagArray("ORDER");
  // A fatal check, since the lines below index into the set and take its front and back.
  ASSERT_EQ(order.size(), 111u);
  EXPECT_EQ(labelsOf(order).front(), "DO");
  EXPECT_EQ(order[2].label, "_JOBX");
  EXPECT_EQ(labelsOf(order).back(), "_PRIO");
  const VcaTagSet std_ = h->GetTagArray("ORDER_STD");
  // Also fatal: entries 99 and 100, the last two, are read next.
  ASSERT_EQ(std_.size(), 101u);
  EXPECT_EQ(std_[99].label, "_DEPARTMENT");
  EXPECT_EQ(std_[100].label, "_DEPARTMENT_REMAKE");
  // Labels both sets share carry the same flag.
  for (const VcaTag& s : std_)
    for (const VcaTag& o : order)
      if (s.label == o.label && s.label != "TRCFMT") {
        // TRCFMT is left out of the comparison because its parameter in the ORDER set is an array
        // of shape settings, not a flag.
        EXPECT_TRUE(s.param.identical(o.param)) << s.label;
      }
  // Gives the parameter of the first entry with that label. An unknown label yields the text
  // "missing", so a lost entry does not come back as an ordinary false flag.
  auto flagOf = [&](std::string_view label) {
    for (const VcaTag& t : order)
      if (t.label == label) return t.param;
    return Value("missing");
  };
  EXPECT_TRUE(flagOf("AX").logical());
  EXPECT_FALSE(flagOf("BEVP").logical());
  EXPECT_TRUE(flagOf("_DEPARTMENT_REMAKE").logical());

  // The kind must match exactly: lower case, a trailing blank or an unknown name gives an empty
  // set, not an error and not a default set.
  for (const char* kind : {"order", "ORDER ", "", "NOSUCHKIND", "CALC"})
    EXPECT_TRUE(h->GetTagArray(kind).empty()) << kind;
}

TEST(VcaTagSets, ShapeEntriesHoldTheirOwnParameters) {
  // With no parameters given, the third one is taken from the record's cSide, so "R" gives
  // {1,360,R,F} and "B" gives {1,360,B,F}. A null pointer and an empty array differ: null asks for
  // the defaults, while an empty array is kept as {}.
  const struct {
    const char* cSide;
    platform::ArrayPtr given;
    const char* shown;
  } cases[] = {
      {"R", nullptr, "{1,360,R,F}"},
      {"B", nullptr, "{1,360,B,F}"},
      {"B", list({Value(3), Value(100), Value("B")}), "{3,100,B}"},
      {"B", list({}), "{}"},
  };
  for (const auto& c : cases) {
    auto h = VCA_Header::create(c.cSide);
    VcaTagSet set = h->GetTagArray("ORDER", c.given);
    auto trc = std::find_if(set.begin(), set.end(), [](const VcaTag& t) { return t.label == "TRCFMT"; });
    ASSERT_NE(trc, set.end());
    EXPECT_EQ(test::shown(trc->param), c.shown);
    if (c.given) {
      // The entry must hold a copy. GenerateVCA rewrites parameters inside the set it is given, so
      // a shared array would change under the caller. Appending to the entry and then showing the
      // caller's array proves that the two are separate.
      EXPECT_NE(trc->param.array(), c.given);
      trc->param.array()->push_back(Value("changed"));
      EXPECT_EQ(test::shown(Value(c.given)), c.shown);
    }
  }
}

TEST(VcaRecordUtils, CheckTagTestsContentOrPresence) {
  auto h = VCA_Header::create();
  EXPECT_FALSE(h->CheckTag("LDPATH", "R"));
  // By default the test asks for content, and white space of any kind is none. With false as third
  // argument it asks just whether the label has been set, so the same blank value passes.
  for (const char* blank : {"", "  ", "\t\r\n"}) {
    h->oSideR->labels["LDPATH"] = blank;
    EXPECT_FALSE(h->CheckTag("LDPATH", "R")) << blank;
    EXPECT_TRUE(h->CheckTag("LDPATH", "R", false));
  }
  h->oSideR->labels["LDPATH"] = "p";
  // The label is found whatever its case, and setting the right side says nothing about the left.
  EXPECT_TRUE(h->CheckTag("ldpath", "R"));
  EXPECT_FALSE(h->CheckTag("LDPATH", "L"));
  // Without a side the header's own labels are tested. OMAV has content in a new record.
  EXPECT_TRUE(h->CheckTag("OMAV"));
  EXPECT_FALSE(h->CheckTag("cCRLF"));
  // Texts 11 to 19 count as present once set, even when empty.
  EXPECT_FALSE(h->CheckTag("TEXT_11", "L", true));
  // The contrast to LDPATH above: with the content test switched on, an empty LDPATH fails, but an
  // empty TEXT_11 passes.
  h->oSideL->labels["TEXT_11"] = "";
  EXPECT_TRUE(h->CheckTag("TEXT_11", "L", true));
}

TEST(VcaRecordUtils, EliminateNilAndCopy) {
  auto src = VCA_Header::create("L");
  src->labels["JOB"] = "7";
  src->oSideR->labels["SPH"] = "-1.00";
  src->oSideL->aSThk->push_back(Value(2.5));
  // Afterwards no label of the header or of a side may be without a value, while values set before
  // the call stay as they were, as the check on JOB shows.
  src->EliminateNIL();
  for (std::size_t i = 0; i < src->labels.size(); ++i) EXPECT_TRUE(src->labels.at(i).has_value());
  for (std::size_t i = 0; i < src->oSideL->labels.size(); ++i)
    EXPECT_TRUE(src->oSideL->labels.at(i).has_value());
  EXPECT_EQ(src->labels["JOB"], "7");

  auto copy = VCA_Header::create();
  // The copy gets side objects and label values of its own, but its sample lists and its converter
  // remain the source's objects. Code that changes a copy must keep the two kinds apart.
  copy->CopyFromVCA(*src);
  EXPECT_EQ(copy->cSide, "L");
  EXPECT_EQ(copy->labels["JOB"], "7");
  EXPECT_EQ(copy->oSideR->labels["SPH"], "-1.00");
  EXPECT_NE(copy->oSideR, src->oSideR);
  // Each side points back to its header. If the copied side kept the old pointer, it would lead
  // from the copy into the source record.
  EXPECT_EQ(copy->oSideR->header(), copy);
  copy->oSideR->labels["SPH"] = "+2.00";
  EXPECT_EQ(src->oSideR->labels["SPH"], "-1.00");
  // Lists and converters are shared with the source.
  copy->oSideL->aSThk->push_back(Value(3.0));
  // One sample was added before the copy and one through the copy. The source sees both because
  // the list is the same object.
  EXPECT_EQ(src->oSideL->aSThk->size(), 2u);
  EXPECT_EQ(copy->oTracerConvert, src->oTracerConvert);

  // Even an answer element without content is accepted, and the record is marked through
  // VQ_PROCESS.
  EXPECT_TRUE(copy->PatchVarnoltDeo("<answer/>", "B"));
  EXPECT_EQ(copy->labels["VQ_PROCESS"], "Varnolt");
}

TEST(VcaShapeBlock, FormatLinesAndAsciiRadii) {
  // Radii are written in hundredths, so 24.5 becomes 2450. With a count of 0, format 1 writes no
  // data line but format 2 writes an empty "R=", and format 5 writes the format line alone.
  // CRIBFMT has four fields where TRCFMT has five. Three points lie 120 degrees apart, so the
  // angles are 0, 12000 and 24000. Format 2 stores 2000, which is 0x07D0, low byte first. The
  // limits are 9999 for four digits and 65535 for 16 bits: 655.35 fits, 655.36 does not.
  const struct {
    std::vector<double> right;
    Array params;
    const char* label;
    std::string expected;
  } cases[] = {
      {{24.5}, {Value(1), Value(1), Value("R")}, "TRCFMT", "TRCFMT=1;1;E;R;F\r\nR=2450\r\n"},
      {{}, {Value(1), Value(0), Value("R")}, "TRCFMT", "TRCFMT=1;0;E;R;F\r\n"},
      {{}, {Value(2), Value(0), Value("R")}, "TRCFMT", "TRCFMT=2;0;E;R;F\r\nR=\r\n"},
      {{25, 25}, {Value(5), Value(2), Value("R")}, "TRCFMT", "TRCFMT=5;2;E;R;F\r\n"},
      {{25, 25},
       {Value(1), Value(2), Value("R"), Value("F"), Value("E")},
       "CRIBFMT",
       "CRIBFMT=1;2;E;R\r\nR=2500;2500\r\n"},
      // Spacing "U" adds the angles in format 1 only.
      {{20, 21, 22},
       {Value(1), Value(3), Value("R"), Value("F"), Value("U")},
       "TRCFMT",
       "TRCFMT=1;3;U;R;F\r\nR=2000;2100;2200\r\nA=0;12000;24000\r\n"},
      {{20},
       {Value(2), Value(1), Value("R"), Value("F"), Value("U")},
       "TRCFMT",
       "TRCFMT=2;1;U;R;F\r\nR=" + bytes({0xD0, 0x07}) + "\r\n"},
      // Too wide for four digits or 16 bits: the format line alone.
      {{25, 100}, {Value(1), Value(2), Value("R")}, "TRCFMT", "TRCFMT=1;2;E;R;F\r\n"},
      {{655.36}, {Value(2), Value(1), Value("R")}, "TRCFMT", "TRCFMT=2;1;E;R;F\r\n"},
      {{655.35},
       {Value(3), Value(1), Value("R")},
       "TRCFMT",
       "TRCFMT=3;1;E;R;F\r\nR=" + bytes({0xFF, 0xFF}) + "\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(shapeBlock(c.right, c.params, c.label), c.expected) << c.expected;

  // Ten values a line, the last line the rest, no trailing ";".
  const std::string block = shapeBlock(std::vector<double>(365, 25.0), {Value(1), Value(365), Value("R")});
  // 365 values make 36 full lines and one of five, 37 in all, and the format line is the 38th.
  EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 38);
  EXPECT_NE(block.find("\r\nR=2500;2500;2500;2500;2500\r\n"), std::string::npos);
  EXPECT_EQ(block.find(";\r\n"), std::string::npos);
}

TEST(VcaShapeBlock, BinaryRadiiEscapeReservedBytes) {
  // 24.5 is 2450, or 9 * 256 + 146, low byte first. A reserved byte becomes 27 followed by the
  // byte plus 128, so the high byte 10 of 2560 turns into 27, 138. Format 3 starts with a full
  // radius and goes on with one-byte steps: from 2500 to 2490 is -10, written as 246. A step of
  // 150 is too large for that, so 128 announces a full value, 2650, as 90 and an escaped 10. In
  // the last case the rest grows to 0.4, 0.8 and 1.2, and a step of 1 appears at the third point.
  const struct {
    std::vector<double> radii;
    int format;
    std::string data;
  } cases[] = {
      {{24.5}, 2, bytes({146, 9})},
      {{25.60}, 2, bytes({0, 27, 138})},
      {{0.13}, 2, bytes({27, 141, 0})},
      {{25.00, 26.50}, 3, bytes({0xC4, 9, 128, 90, 27, 138})},
      {{25.00, 24.90}, 3, bytes({0xC4, 9, 246})},
      // A step of 13 is a reserved byte; a negative step never is.
      {{25.00, 25.13, 25.00}, 3, bytes({0xC4, 9, 27, 141, 243})},
      // Steps of 0.4 hundredths: the running error adds one every few points.
      {{25.000, 25.004, 25.008, 25.012}, 3, bytes({0xC4, 9, 0, 0, 1})},
  };
  for (const auto& c : cases) {
    const std::string block =
        shapeBlock(c.radii, {Value(c.format), Value(static_cast<double>(c.radii.size())), Value("R")});
    const std::string line =
        "TRCFMT=" + std::to_string(c.format) + ";" + std::to_string(c.radii.size()) + ";E;R;F\r\n";
    EXPECT_EQ(block, line + "R=" + c.data + "\r\n");
    // The checker asks for one DO line, so the block gets one in front. It counts the data by its
    // own reading of the format, which guards against an expected value copied from a writer's
    // mistake.
    EXPECT_EQ(checkRecordText("DO=R\r\n" + block, false), "");
  }
  // Both sides, right first; "B" never stands in a format line.
  auto h = VCA_Header::create();
  // With no parameters the defaults apply, and the count in the format line stays 360 although one
  // radius is given. It comes from the parameters, not from the data.
  const std::string both = h->GenerateVCAShape(polarPoints({20}), polarPoints({21}), Value());
  EXPECT_EQ(both, "TRCFMT=1;360;E;R;F\r\nR=2000\r\nTRCFMT=1;360;E;L;F\r\nR=2100\r\n");
}

namespace {

// An installation with an edition code and a shape key, and the cipher
// library the build made.
class Format6 : public ::testing::Test {
 protected:
  // The working directory has to change first, because the INI file is then opened by its bare
  // name. The loader's folder is saved before it is replaced, and the library name the program
  // asks for is mapped to the file the build produced.
  void SetUp() override {
    cwd = std::make_unique<test::ScopedCwd>(dir.path());
    dir.write("MEROVANT.INI", "[CONFIGURATION]\r\nTYPE=ED7\r\nSHAPEKEY=" + std::string(kKeyHex) + "\r\n");
    pubValues->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    auto& loader = platform::libraryLoader();
    savedFolder = loader.folder();
    loader.setFolder(std::filesystem::path(ORV_CIPHER_LIBRARY).parent_path());
    loader.mapLibrary("XBTBASE4.DLL", std::filesystem::path(ORV_CIPHER_LIBRARY).filename().string());
    savedHook = platform::setRuntimeLogHook([this](std::string_view line) { logged.emplace_back(line); });
  }
  // The hook holds a pointer to this fixture, so it has to be replaced before the fixture is
  // destroyed. The loader's folder is process-wide state and is put back for the tests that
  // follow.
  void TearDown() override {
    platform::setRuntimeLogHook(savedHook);
    platform::libraryLoader().clearMappings();
    platform::libraryLoader().setFolder(savedFolder);
    cwd.reset();
  }
  static constexpr std::string_view kKeyHex = "3132333435363738393A3B3C3D3E3F404142434445464748494A4B";
  // Members are destroyed in reverse order, so dir, declared first, outlives cwd, which refers to
  // its path.
  test::TempDir dir;
  std::unique_ptr<test::ScopedCwd> cwd;
  ScopedPub pubValues;
  std::filesystem::path savedFolder;
  platform::RuntimeLogHook savedHook;
  std::vector<std::string> logged;
};

// Reads two digits for each byte and ignores an odd last digit. A pair that does not begin with a
// hexadecimal digit makes std::stoi throw.
std::string fromHex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

}  // namespace

TEST_F(Format6, DeciphersBackToTheFormat2Bytes) {
  const std::vector<double> radii = {24.5, 25.60, 0.13, 30.0};
  const std::string block = shapeBlock(radii, {Value(6), Value(4), Value("R")});
  // The same radii in format 2 are the reference: format 6 must carry exactly these bytes once it
  // has been deciphered.
  const std::string plain = shapeBlock(radii, {Value(2), Value(4), Value("R")});
  // Fatal, because the cut below relies on this beginning. The first captured log line is printed
  // as a hint when the cipher step failed.
  ASSERT_TRUE(block.starts_with("TRCFMT=6;4;E;R;F\r\nR=")) << block << (logged.empty() ? "" : logged[0]);
  // The format line has 16 characters, its line end 2 and "R=" 2, so the data starts at 20. Taking
  // 22 off the length also removes the closing CR LF.
  const std::string hex = block.substr(20, block.size() - 22);
  EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);

  // The key: edition code and fixed part, blank-padded to 43 characters.
  const std::string key = ("ED7" + fromHex(kKeyHex) + std::string(43, ' ')).substr(0, 43);
  const std::string cipher = fromHex(hex);
  std::string out;
  const int n =
      callCipherLibrary("Crypt_Decrypt", key, cipher, out, static_cast<long long>(cipher.size()) * 2);
  ASSERT_GT(n, 0);
  // The library works on a base64 text, so the deciphered result still has to be decoded. Just the
  // first n characters of the buffer belong to it.
  const auto decoded = util::base64Decode(out.substr(0, static_cast<std::size_t>(n)));
  ASSERT_TRUE(decoded);
  // 25.60 and 0.13 contain reserved bytes, so the match also shows that the data is escaped before
  // it is encoded and enciphered.
  EXPECT_EQ("R=" + *decoded + "\r\n", plain.substr(plain.find("R=")));
  // The key must not turn up in the log, whatever the cipher step reports there.
  for (const std::string& line : logged) EXPECT_EQ(line.find(key), std::string::npos);
}

TEST_F(Format6, WithoutAKeyOnlyTheFormatLine) {
  // Replaces the key by one of a single byte, which is too short to be used. The settings object
  // is created anew after the file has been rewritten.
  dir.write("MEROVANT.INI", "[CONFIGURATION]\r\nTYPE=ED7\r\nSHAPEKEY=31\r\n");
  pubValues->oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  // Without a usable key no data line follows, not even one in a readable format.
  EXPECT_EQ(shapeBlock({25}, {Value(6), Value(1), Value("R")}), "TRCFMT=6;1;E;R;F\r\n");
}

TEST(VcaThickness, BlockPerSideWithSamples) {
  auto h = VCA_Header::create();
  setTrace(*h, std::vector<double>(36, 25.0), std::vector<double>(36, 26.0));
  // Thickness is written in hundredths padded to four digits: 2.35 becomes 0235 and 12.1 becomes
  // 1210.
  for (int i = 0; i < 36; ++i) h->oSideR->aSThk->push_back(Value(i == 0 ? 2.35 : 12.1));
  const std::string right = h->GenerateVCAThickness();
  EXPECT_TRUE(right.starts_with("STHKFMT=1;36;E;R\r\nR=2500;")) << right;
  // 36 values fill three lines of ten and one of six. All radius lines come first, then the
  // thickness lines.
  EXPECT_NE(right.find("\r\nR=2500;2500;2500;2500;2500;2500\r\nT=0235;1210;"), std::string::npos);
  EXPECT_TRUE(right.ends_with("\r\nT=1210;1210;1210;1210;1210;1210\r\n"));
  // The left side has a trace but no samples, so nothing is written for it, not even a format
  // line.
  EXPECT_EQ(h->GenerateVCAThickness("L"), "");
  // A first sample of 0 counts as no samples.
  h->oSideL->aSThk->push_back(Value(0));
  h->oSideL->aSThk->push_back(Value(2));
  // The second left sample is 2, yet the left side adds nothing: the first sample alone decides.
  EXPECT_EQ(h->GenerateVCAThickness(), right);
  // Too thick for four digits: the format line alone.
  (*h->oSideR->aSThk)[5] = Value(100.0);
  // 100.0 would be 10000, one more than four digits hold. A single such sample drops the data of
  // the whole block, its radii included.
  EXPECT_EQ(h->GenerateVCAThickness("R"), "STHKFMT=1;36;E;R\r\n");
}

// A read block may carry any number; one far beyond a whole number's range
// is refused like any value that does not fit, never cast first.
TEST(VcaThickness, ReadValueBeyondAnyWholeNumberLeavesTheSamplesOut) {
  auto h = VCA_Header::create();
  // Reading divides by 100, so the second value arrives as 1.62e24. It is kept in the list and
  // refused when written.
  h->AnalyseVCA("STHKFMT=1;3;E;R\r\nT=0150;162000000000000000000000000;0170\r\n");
  ASSERT_EQ(h->oSideR->aSThk->size(), 3u);
  EXPECT_DOUBLE_EQ((*h->oSideR->aSThk)[1].number(), 1.62e24);
  // The text read above holds no radii, so a trace of three points is added to match the three
  // samples. Otherwise a missing trace could be what leaves the data out.
  setTrace(*h, std::vector<double>(3, 25.0), std::vector<double>(3, 25.0));
  EXPECT_EQ(h->GenerateVCAThickness("R"), "STHKFMT=1;3;E;R\r\n");
  for (double huge : {1.62e24, -1.62e24, 1e300}) {
    // The result is empty when the value does not fit. The range has to be tested on the
    // floating-point number, since converting one beyond the integer's range is undefined in C++.
    EXPECT_FALSE(hundredthsWithin(huge, 9999)) << huge;
    (*h->oSideR->aSThk)[1] = Value(huge);
    EXPECT_EQ(h->GenerateVCAThickness("R"), "STHKFMT=1;3;E;R\r\n") << huge;
  }
  // The limit itself is allowed.
  EXPECT_EQ(hundredthsWithin(99.99, 9999), 9999);
  // -0.004 is -0.4 hundredths and rounds to 0, so a tiny negative value is not refused.
  EXPECT_EQ(hundredthsWithin(-0.004, 9999), 0);
  // Comparisons with NaN are false, so a test written as "too small or too large" would let it
  // through.
  EXPECT_FALSE(hundredthsWithin(std::nan(""), 9999));
  // Whole numbers of any value, as the digitiser lines take them.
  EXPECT_EQ(wholeNumber(-2.5), -3);
  // Values beyond the range are held at its ends, and NaN becomes 0, so the result is defined for
  // any input.
  EXPECT_EQ(wholeNumber(1e300), std::numeric_limits<long long>::max());
  EXPECT_EQ(wholeNumber(-1e300), std::numeric_limits<long long>::min());
  EXPECT_EQ(wholeNumber(std::nan("")), 0);
}

TEST(VcaThickness, L3DPointsByMode) {
  using P = VCA_Header::L3DPoint;
  // A point has 13 digits, split 3, 2, 4 and 4: 0901512341567 is 90, 15, 1234 and 1567. In mode B
  // the part before ";" belongs to the right side and the part after it to the left, and either
  // may be empty. In the third case the right text has no _C3DFMT line, so its point is not taken.
  const struct {
    const char* right;
    const char* left;
    std::vector<P> r, l;
  } cases[] = {
      {"_C3DFMT=R\r\n_C=0901512341567\r\n", "", {{90, 15, 1234, 1567}}, {}},
      {"_C3DFMT=B\r\n_C=0001000100020;1800500300040\r\n_C=;1800500300040\r\n",
       "",
       {{0, 10, 10, 20}},
       {{180, 5, 30, 40}, {180, 5, 30, 40}}},
      {"_C=0901512341567\r\n", "_C3DFMT=L\r\n_C=0901512341567\r\n", {}, {{90, 15, 1234, 1567}}},
  };
  for (const auto& c : cases) {
    auto h = VCA_Header::create();
    h->oSideR->labels["VQ_L3D"] = c.right;
    h->oSideL->labels["VQ_L3D"] = c.left;
    const VCA_Header::L3DPoints p = h->GetL3D();
    EXPECT_EQ(p.right, c.r) << c.right;
    EXPECT_EQ(p.left, c.l) << c.right;
  }
}

TEST(VcaWriter, SideEffectsOnTheLabelSetAndEngravings) {
  auto h = VCA_Header::create();
  h->labels["VQ_JOBX"] = "X1";
  h->oSideR->labels["VQ_ENGTEXT1"] = "A;B";
  h->oSideR->labels["LDPATH"] = "p";
  h->oSideL->labels["LDPATH"] = "p";
  // The set lacks DO and writes one label in lower case, and the call puts both right in the
  // caller's set.
  VcaTagSet set = {{"_jobx", Value(false)}, {"_ENGTEXT1", Value(true)}, {"LDPATH", Value(true)}};
  const std::string first = h->GenerateVCA(&set, "", false);
  // ";" separates the right value from the left one, so the one inside the engraving text is
  // replaced by "~".
  EXPECT_EQ(first, "DO=B\r\n_JOBX=X1\r\n_ENGTEXT1=A~B;\r\nLDPATH=p;p\r\n");
  // DO is put in front, and the leading underscore becomes the VQ prefix under which the record
  // keeps the member.
  EXPECT_EQ(labelsOf(set), (std::vector<std::string>{"DO", "VQ_jobx", "VQ_ENGTEXT1", "LDPATH"}));
  EXPECT_EQ(h->oSideR->labels["VQ_ENGTEXT1"], "A~B");
  // The changed set and the changed engraving must work as input again: no second DO line, and the
  // VQ labels are still written with their underscore.
  EXPECT_EQ(h->GenerateVCA(&set, "", false), first);
  // The last argument writes equal side values once, so "p;p" becomes "p". The engraving differs
  // between the sides and keeps its ";".
  EXPECT_EQ(h->GenerateVCA(&set, "", false, nullptr, "", true),
            "DO=B\r\n_JOBX=X1\r\n_ENGTEXT1=A~B;\r\nLDPATH=p\r\n");

  // By name, the caller's array is the one changed.
  auto byName = list({Value(list({Value("_JOBX"), Value(false)}))});
  platform::EvalResult r =
      platform::callMethod(Value(h), "GenerateVCA", {Value(byName), Value(""), Value(false)});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.value.text(), "DO=B\r\n_JOBX=X1\r\n");
  // Through the call by name the set is an array of label and parameter pairs. It has to show the
  // same changes, so the result is written back into the caller's array and not into a converted
  // copy.
  EXPECT_EQ(test::shown(Value(byName)), "{{DO,.F.},{VQ_JOBX,.F.}}");
}

// A received text with line ends cannot add records: each value stays on
// the line of its label.
TEST(VcaWriter, LineEndsInTextsStayOnTheirLine) {
  auto h = VCA_Header::create();
  h->labels["JOB"] = "Bitte bis Freitag\nPRVM=4.00;4.00\nPRVA=90;90";
  h->oSideR->labels["SPH"] = "-1.00\r\nDO=L";
  h->oSideL->labels["SPH"] = "\r\nSPH=";
  h->oSideR->labels["VQ_SERVICE"] = "S1\nCYL=-4";
  h->oSideR->labels["LDPATH"] = "p\rq";
  h->oSideL->labels["LDPATH"] = "p\rq";
  VcaTagSet set = {
      {"JOB", Value(false)}, {"SPH", Value(false)}, {"_SERVICE", Value(false)}, {"LDPATH", Value(false)}};
  // LDPATH is equal on both sides and is written once when joined, so both ways of writing side
  // values are covered.
  for (const bool joined : {false, true}) {
    const std::string text = h->GenerateVCA(&set, "", false, nullptr, "", joined);
    EXPECT_EQ(text.find_first_of('\n'), text.find("\r\n") + 1) << text;
    std::vector<std::string> labels;
    // Cuts the text at each CR LF, relying on the record to end with one, and collects what stands
    // before the first "=".
    for (std::size_t at = 0; at < text.size(); at = text.find("\r\n", at) + 2) {
      const std::string line = text.substr(at, text.find("\r\n", at) - at);
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
      labels.push_back(line.substr(0, line.find('=')));
    }
    // The values contain PRVM, PRVA, CYL and a second DO. None of them may appear as a label of
    // its own.
    const std::vector<std::string> expected = {"DO", "JOB", "SPH", "_SERVICE", "LDPATH"};
    EXPECT_EQ(labels, expected) << text;
  }
}

// Nor can a control byte of a received text: as packet framing (FS, GS, RS,
// EOT) or as a byte a parser refuses, it would end the record before its
// CRC. Only the record's own line ends stay.
TEST(VcaWriter, ControlBytesInTextsBecomeBlanks) {
  auto h = VCA_Header::create();
  // The literals are split because a hexadecimal escape takes in all hexadecimal digits that
  // follow: "\x1E" directly before "CRC" would swallow the C.
  h->labels["REM"] =
      "Bitte\x1C\x1E"
      "CRC=1\x1D\x1B\x01"
      "Ende";
  h->labels["JOB"] = "J\t1";
  h->oSideR->labels["SPH"] = "-1.00\x04";
  h->oSideR->labels["VQ_SERVICE"] =
      "S\x1F"
      "1";
  // This member holds whole lines, so its inner CR LF has to survive while the control byte in the
  // first line goes.
  h->oSideR->labels["XSTATUS"] =
      "XSTATUS=R;100;a\x1E"
      "b;W\r\nXSTATUS=R;101;c;W";
  h->oSideR->labels["VQ_TCTEXTE"] =
      "T\x02"
      "1\r\nT2";
  h->oSideR->labels["VQ_L3D"] =
      "_C3DFMT=R\r\n_C=\x1C"
      "000\r\n";
  h->cAddParam =
      "_X=\x1D"
      "1#CRLF#";
  VcaTagSet set = {{"REM", Value(false)},      {"JOB", Value(false)},     {"SPH", Value(false)},
                   {"_SERVICE", Value(false)}, {"XSTATUS", Value(false)}, {"_TCTEXTE", Value(false)},
                   {"_L3D", Value(false)}};
  const std::string text = h->GenerateVCA(&set, "", false);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Compared as unsigned, because with a signed char the letters above 127 would be negative and
    // count as control bytes.
    const auto u = static_cast<unsigned char>(text[i]);
    EXPECT_TRUE(u >= 0x20 || (text[i] == '\r' && text[i + 1] == '\n') ||
                (text[i] == '\n' && text[i - 1] == '\r'))
        << "byte " << int{u} << " at " << i << ":\n"
        << text;
  }
  // Each control byte becomes one blank: two before "CRC" and three before "Ende". Blanks are not
  // merged.
  for (const char* line : {"\r\nREM=Bitte  CRC=1   Ende\r\n", "\r\nJOB=J 1\r\n", "\r\nSPH=-1.00 \r\n",
                           "\r\nXSTATUS=R;100;a b;W\r\nXSTATUS=R;101;c;W\r\n", "\r\n_TCTEXTE=T 1;\r\n",
                           "\r\n_C= 000\r\n", "\r\n_X= 1\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

TEST(VcaWriter, CompleteRecordIsSortedWithEveryMember) {
  auto h = VCA_Header::create();
  h->labels["JOB"] = "42";
  h->oSideR->labels["SPH"] = "-1.00";
  h->oSideL->labels["CYL"] = "-0.50";
  h->oSideR->labels["VQ_FOTO"] = "1";
  // Without a set the record lists its members in sorted order, "_" after the capital letters, and
  // leaves out those without a value. OMAV appears twice, once in front and once in its sorted
  // place. A value on one side keeps the ";" for the other.
  EXPECT_EQ(h->GenerateVCA(),
            "OMAV=03.10\r\nCYL=;-0.50\r\nDO=B\r\nJOB=42\r\nOMAV=03.10\r\nSPH=-1.00;\r\n_FOTO=1;\r\n");
  const std::string text = h->GenerateVCA(nullptr, "ALL", false);
  EXPECT_TRUE(text.starts_with("CYL=")) << text;
  EXPECT_EQ(checkRecordText(text, false), "");
}

TEST(VcaWriter, FrameBlocksOnlyWithATrace) {
  auto h = VCA_Header::create("R");
  // The repeated TRCFMT checks that the block is written once, and STHKFMT has no samples to
  // write.
  VcaTagSet set = {{"TRCFMT", Value()}, {"_DIGIT", Value()}, {"TRCFMT", Value()}, {"STHKFMT", Value(false)}};
  EXPECT_EQ(h->GenerateVCA(&set, "", false), "DO=R\r\n");
  std::vector<double> radii(36, 25.0);
  radii[0] = 25.43;
  radii[1] = 25.46;
  setTrace(*h, radii, {});
  const auto params = list({Value(1), Value(36), Value("R"), Value("F"), Value("E")});
  // _DIGIT takes radii in tenths, rounded: 25.43 gives 254 and 25.46 gives 255. Its ";" follows
  // every value, the last one too.
  std::string digits = "_DIGIT=254;255;";
  for (int i = 0; i < 34; ++i) digits += "250;";
  const std::string text = h->GenerateVCA(&set, "", false, params);
  EXPECT_TRUE(text.starts_with("DO=R\r\nTRCFMT=1;36;E;R;F\r\nR=2543;2546;2500;")) << text;
  EXPECT_TRUE(text.ends_with("\r\nR=2500;2500;2500;2500;2500;2500\r\n" + digits + "\r\n")) << text;
  // DO, the format line, four radius lines for 36 points and _DIGIT make seven. A second TRCFMT
  // block would add five.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
  // DO now stands at index 0, so TRCFMT is at 1 and _DIGIT at 2. Each has its own array, of five
  // and three values.
  EXPECT_EQ(test::shown(set[1].param), "{1,36,R,F,E}");
  EXPECT_EQ(test::shown(set[2].param), "{1,36,R}");

  // "KIW": the outermost point of each 10-degree sector, angles written.
  std::vector<double> fine(3600, 20.0);
  // With 3600 points the step is 0.1 degree, so index 150 lies at 15 degrees, in the sector from
  // 10 to 20. That sector gives 2100 at angle 1500. The others are flat and give their first
  // point.
  fine[150] = 21.0;
  setTrace(*h, fine, {});
  VcaTagSet kiw = {{"TRCFMT", Value(list({Value(1), Value(360), Value("R")}))}};
  const std::string kiwText = h->GenerateVCA(&kiw, "", false, nullptr, "KIW");
  // The target overrides the given parameters: 36 points instead of 360, and spacing "U" so that
  // the angles are written.
  EXPECT_EQ(test::shown(kiw[1].param), "{1,36,R,F,U}");
  EXPECT_NE(kiwText.find("TRCFMT=1;36;U;R;F\r\nR=2000;2100;2000;"), std::string::npos) << kiwText;
  EXPECT_NE(kiwText.find("\r\nA=0;1500;2000;3000;"), std::string::npos) << kiwText;
}

namespace {

class VcaWriterGolden : public ::testing::TestWithParam<test::GoldenCase> {};

}  // namespace

TEST_P(VcaWriterGolden, Matches) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  const std::string input = c.readInput();
  const std::string text = test::vca::writeFixture(input);
  EXPECT_TRUE(test::matchesGolden(text, c.expected));
  // The fixture itself says whether OMAV is expected, so the checker gets the same choice as the
  // call.
  EXPECT_EQ(checkRecordText(text, input.find("omav=0") == std::string::npos), "");
}

namespace {

// Labels whose lines a written record cannot give back, by case, and why.
struct ReadBackLimit {
  // Compared with the name of the golden case.
  const char* folder;
  std::vector<std::string> labels;
  const char* why;
};
// The labels listed here are not compared for that case, so each entry weakens the test. They are
// not tied to a block: "R" in the first entry removes the radius lines of the trace as well.
const ReadBackLimit kReadBackLimits[] = {
    {"crib-thickness",
     {"CRIBFMT", "R", "STHKFMT", "T"},
     "a shape format value under eight characters (four points) is not read; the thickness block "
     "then has no radii"},
    {"order-both",
     {"CLIENT", "DRILLE", "_DEPARTMENT"},
     "the reader turns customer names to the OEM code page, the writer converts none; box "
     "references come back as coordinates; whole lines with ';' are read as side values"},
    {"text-lines",
     {"_TCMRQ", "_DIGIT"},
     "side-coded lines are read as side values; digitised radii load the converter without "
     "making the record traced"},
};

std::string withoutLabels(std::string_view text, const std::vector<std::string>& labels) {
  std::string out;
  for (std::size_t start = 0; start < text.size();) {
    // A last line without a line end is taken whole: find gives npos, the minimum is the last
    // index, and one more is the text's size. As end lies beyond start, the loop moves on each
    // time.
    const std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
    const std::string_view line = text.substr(start, end - start);
    // Members that hold whole lines come back as pieces without a label.
    const std::size_t eq = line.find('=');
    // A line without "=" is dropped as soon as the case has any limits. With an empty label list
    // nothing is dropped and the texts are compared in full.
    const bool dropped = eq == std::string_view::npos
                             ? !labels.empty()
                             : std::find(labels.begin(), labels.end(), line.substr(0, eq)) != labels.end();
    if (!dropped) out += line;
    start = end;
  }
  return out;
}

}  // namespace

// Written, read and written again: the same text, apart from the lines the
// record text cannot carry back. The extra text belongs to the call, not to
// the record, and goes to the second record as it stands.
TEST_P(VcaWriterGolden, ReadsBackToTheSameText) {
  const test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  const test::vca::WriterFixture f = test::vca::readFixture(c.readInput());
  // Written before anything is read back. Both records then go through the same call arguments, so
  // a difference comes from the records.
  const std::string first = f.write(*f.record);
  auto back = VCA_Header::create(f.record->cSide);
  back->cAddParam = f.record->cAddParam;
  back->AnalyseVCA(first);
  std::vector<std::string> limited;
  std::string why;
  for (const ReadBackLimit& l : kReadBackLimits)
    if (c.name == l.folder) std::tie(limited, why) = std::pair(l.labels, std::string(l.why));
  // Shows the reason for the limits next to a failure, so that a new difference can be told from a
  // known one.
  SCOPED_TRACE(why);
  EXPECT_EQ(test::differingLines(withoutLabels(first, limited), withoutLabels(f.write(*back), limited)), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, VcaWriterGolden,
                         ::testing::ValuesIn(test::goldenCases("formats/vca", "writer")),
                         test::goldenCaseName);

TEST(VcaWriter, ExtraTextEndsTheRecord) {
  auto h = VCA_Header::create("N");
  // The side has a value, so the missing SPH line is due to cSide "N" and not to an empty label.
  h->oSideR->labels["SPH"] = "-1.00";
  h->cAddParam = "ABC=1#CRLF#DEF=2";
  VcaTagSet set = {{"SPH", Value(true)}};
  // Neither side asked: no side line; the extra text keeps its missing end.
  EXPECT_EQ(h->GenerateVCA(&set, "", false), "DO=N\r\nABC=1\r\nDEF=2");
}

TEST(VcaRecordChecker, FindsBrokenRecords) {
  // Each finding is a fragment of the expected message. In the format 3 case two bytes hold the
  // first radius and one byte a step, which makes 2 of the 3 points.
  const struct {
    std::string text;
    const char* finding;
  } cases[] = {
      {"DO=B\r\nJOB=1", "does not end"},
      {"DO=B\r\nDO=R\r\n", "2 DO lines"},
      {"JOB=1\r\nDO=B\r\n", "OMAV is not the first"},
      {"OMAV=1\r\nDO=B\r\nSPH=1;2;3\r\n", "more than two"},
      {"OMAV=1\r\nDO=B\r\nTRCFMT=1;3;E;R\r\nR=1;2;3\r\n", "4 fields"},
      {"OMAV=1\r\nDO=B\r\nTRCFMT=1;3;E;B;F\r\nR=1;2;3\r\n", "not R or L"},
      {"OMAV=1\r\nDO=B\r\nTRCFMT=1;3;E;R;F\r\nR=1;2\r\n", "2 radii for 3"},
      {"OMAV=1\r\nDO=B\r\nTRCFMT=2;1;E;R;F\r\nR=\x06\x01\r\n", "raw reserved byte"},
      {"OMAV=1\r\nDO=B\r\nTRCFMT=3;3;E;R;F\r\nR=\x01\x01\x02\r\n", "2 steps for 3"},
      {"OMAV=1\r\nDO=B\r\nno label\r\n", "no label"},
  };
  // Searched for and not compared whole, because a record may break more than one rule: the first
  // two also lack the leading OMAV.
  for (const auto& c : cases)
    EXPECT_NE(checkRecordText(c.text, true).find(c.finding), std::string::npos) << c.text;
}
