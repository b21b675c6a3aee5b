// A shape record filled from Nidek tracer blocks made by the tracer record
// writer, with the fixed fields and the extended block put in byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/CipherKey.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/FunctionRegistry.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/geometry/NidekDrill.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "shape/tracer/NidekRecord.h"
#include "support/TempDir.h"

using namespace orv;
using platform::Value;
using shape::records::Form_Header;
using shape::records::Form_Side;

namespace {

// A frame traced as a circle of 25 mm radius: box 50 x 50.
std::string circleBlock(bool network) {
  // Only the first radius is absolute; the other points are steps from the one before, so zero
  // steps keep 25 mm all round. The flag picks the network or the serial framing, which must match
  // the type later given to setNidek.
  shape::tracer::NidekFields fields;
  fields.firstRadius = 25;
  fields.steps.assign(shape::tracer::kNidekPoints - 1, 0.0);
  return shape::tracer::writeNidek(fields, network).bytes;
}

// Positions count from 1, like the field positions in the tests. at() throws when a position lies
// beyond the block, so a mistyped one cannot write outside it.
void put(std::string& block, std::size_t position, unsigned value) {
  block.at(position - 1) = static_cast<char>(value & 0xFF);
}
// Network blocks store the low byte first, serial blocks the high byte: 6300 is 0x189C, thus 9C 18
// or 18 9C.
std::string word(unsigned value, bool network = true) {
  const char lo = static_cast<char>(value & 0xFF), hi = static_cast<char>((value >> 8) & 0xFF);
  return network ? std::string{lo, hi} : std::string{hi, lo};
}
// Two bytes replace two bytes, so later positions stay put. The mask keeps the low 16 bits, which
// turns -100 into 65436, the form in which negative fields are stored.
void putWord(std::string& block, std::size_t position, int value, bool network = true) {
  block.replace(position - 1, 2, word(static_cast<unsigned>(value) & 0xFFFF, network));
}
// "EXTENDED", two bytes, the flag, a byte, then bevel kind, bevel value,
// groove width and depth as words; cut to `keep` bytes after the word.
std::string extension(int flag, int kind, int value, int width, int depth, std::size_t keep = 12) {
  // The length 2 is needed because a string built from the bare literal would end at its first
  // zero byte. The parts add up to 2 + 1 + 1 + 4 * 2 = 12 bytes, the default for keep; the flag is
  // the third of them.
  std::string ext = std::string("\0\0", 2) + static_cast<char>(flag) + '\0' + word(kind) + word(value) +
                    word(width) + word(depth);
  return "EXTENDED" + ext.substr(0, keep);
}

class FormNidek : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
  std::shared_ptr<Form_Header> f = Form_Header::create();
  // The side is looked up through f on each call, so after a test puts a new record into f these
  // give the new record's sides. A reference kept from before would not.
  Form_Side& r() { return *f->oSideR; }
  Form_Side& l() { return *f->oSideL; }
};

TEST_F(FormNidek, NetworkBlockFillsShapeCentrationAndBevels) {
  std::string block = circleBlock(true);
  put(block, 1018, 1);  // full rim
  put(block, 1019, 0);  // PDs halved
  put(block, 1020, 6);  // polish
  // 63.00 in hundredths is halved because the PD kind is 0, giving 31.5 on the right; 6200 gives
  // 31 on the left.
  putWord(block, 1023, 6300);
  putWord(block, 1025, 65436);  // -1.00
  putWord(block, 1027, 150);
  putWord(block, 1031, 6200);
  // 32767 and the 32768 written below are the two ends of the signed 16-bit range: one must read
  // as 327.67, the other as -327.68.
  putWord(block, 1033, 32767);
  putWord(block, 1035, 150);
  putWord(block, 1037, 32768);  // -327.68
  // The two bevel values have different scales: 150 becomes 1.5 for code "1" on the right, while
  // 30 stays 30 for code "2" on the left.
  put(block, 1063, 161), put(block, 1065, 150);
  put(block, 1066, 40), put(block, 1068, 30);
  put(block, 1070, 2);
  ASSERT_TRUE(f->setNidek(block, "NDKLAN"));

  EXPECT_TRUE(f->lForm);
  EXPECT_EQ(f->cTracerTyp, "NDKLAN");
  EXPECT_EQ(f->cTracerHex.size(), block.size() * 2);
  EXPECT_EQ(Form_Header::checkTracerString(f->cTracerHex), f->cTracerHex);
  for (Form_Side* side : {&r(), &l()}) {
    ASSERT_TRUE(side->aTrc);
    EXPECT_EQ(side->aTrc->size(), 360u);
    ASSERT_TRUE(side->aBox);
    EXPECT_NEAR((*side->aBox)[0].number(), 50, 0.1);
    EXPECT_NEAR((*side->aBox)[1].number(), 50, 0.1);
    EXPECT_NEAR(side->nCirc, 50 * 3.14159, 1);
    EXPECT_DOUBLE_EQ(side->nCorr, -327.68);
    EXPECT_DOUBLE_EQ(side->nFPinB, 0.2);
    EXPECT_DOUBLE_EQ(side->nPinB, 0.2);
  }
  EXPECT_EQ(f->cFTyp, "1");
  EXPECT_EQ(f->cETyp, "1");
  EXPECT_TRUE(f->lPolish);
  EXPECT_DOUBLE_EQ(r().nPD, 31.5);
  EXPECT_DOUBLE_EQ(r().nDecY, -1);
  EXPECT_DOUBLE_EQ(r().nDecX, 1.5);
  // The height is the vertical decentration plus half the box height: -1 + 50 / 2 = 24.
  EXPECT_NEAR(r().nHeight, -1 + 25, 0.05);
  EXPECT_DOUBLE_EQ(l().nPD, 31);
  EXPECT_DOUBLE_EQ(l().nDecY, 327.67);
  // Both sides carry 150 in the block, but the left one comes out negative, so the horizontal sign
  // is turned for that side.
  EXPECT_DOUBLE_EQ(l().nDecX, -1.5);
  EXPECT_EQ(r().cBevP, "1");
  EXPECT_DOUBLE_EQ(r().nBevM, 1.5);
  EXPECT_EQ(l().cBevP, "2");
  EXPECT_DOUBLE_EQ(l().nBevM, 30);
}

TEST_F(FormNidek, NetworkFrameKindEdgeFinishPinAndExtendedBlock) {
  struct Case {
    const char* name;
    unsigned frame, pdKind, edge, pin;
    std::string tail;
    std::string fTyp, eTyp, bevP;
    double bevM, pd, pinB, groove;
    bool polish;
  };
  // No case produces -9 from its block, so finding it afterwards proves that setNidek did not
  // touch the groove. A 0 means it was cleared, as with extended flag 0.
  const double keep = -9;  // groove values set before the call
  // With flag 1 the extended block wins over the bevel bytes: code "5" with 1.2 gives way to "4"
  // with 50, and the width word 150 becomes 1.5. An unknown frame kind leaves "X" and "Y"
  // standing.
  const std::vector<Case> cases = {
      {"drilled rimless: no bevel", 2, 2, 0, 4, "", "3", "2", "7", 0, 63, 0, keep, false},
      {"plastic, edge finish 1: no bevel", 1, 2, 1, 1, "", "1", "1", "0", 0, 63, 0.2, keep, false},
      {"unknown frame kind keeps the types", 9, 2, 2, 3, "", "X", "Y", "5", 1.2, 63, 0.2, keep, true},
      {"extended flag 0: grooves cleared, bevel kept", 1, 0, 0, 0, extension(0, 50, 0, 150, 60), "1", "1",
       "5", 1.2, 31.5, 0, 0, false},
      {"extended flag 1 overrides rimless", 4, 2, 0, 0, extension(1, 50, 0, 150, 60), "3", "3", "4", 50, 63,
       0, 1.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record for each case, since types and grooves that a block leaves alone would
    // otherwise come from the case before.
    f = Form_Header::create();
    f->cFTyp = "X", f->cETyp = "Y";
    for (Form_Side* side : {&r(), &l()}) side->nGWidth = side->nGDepth = keep;
    std::string block = circleBlock(true);
    put(block, 1018, c.frame), put(block, 1019, c.pdKind), put(block, 1020, c.edge), put(block, 1070, c.pin);
    putWord(block, 1023, 6300), putWord(block, 1031, 6300);
    put(block, 1063, 162), put(block, 1065, 120), put(block, 1066, 162), put(block, 1068, 120);
    ASSERT_TRUE(f->setNidek(block + c.tail, "NDKLAN"));
    EXPECT_EQ(f->cFTyp, c.fTyp);
    EXPECT_EQ(f->cETyp, c.eTyp);
    EXPECT_EQ(f->lPolish, c.polish);
    for (Form_Side* side : {&r(), &l()}) {
      EXPECT_EQ(side->cBevP, c.bevP);
      EXPECT_DOUBLE_EQ(side->nBevM, c.bevM);
      EXPECT_DOUBLE_EQ(side->nPD, c.pd);
      EXPECT_DOUBLE_EQ(side->nPinB, c.pinB);
      EXPECT_DOUBLE_EQ(side->nGWidth, c.groove);
    }
  }
}

TEST_F(FormNidek, SerialBlockReadsHighByteFirstAndItsKindTable) {
  struct Case {
    unsigned kind;
    std::string fTyp, eTyp;
    bool polish;
  };
  for (const Case& c :
       std::vector<Case>{{0x41, "3", "3", true}, {0x81, "2", "1", true}, {0x10, "X", "Y", true}}) {
    SCOPED_TRACE(c.kind);
    f = Form_Header::create();
    // The types and the polish flag are set before the call, so the kind 0x10 shows that a value
    // missing from the table leaves the types as they were.
    f->cFTyp = "X", f->cETyp = "Y", f->lPolish = true;
    std::string block = circleBlock(false);
    put(block, 1018, c.kind), put(block, 1019, 2);
    putWord(block, 1022, 6400, false);
    putWord(block, 1024, 65436, false);
    putWord(block, 1030, 6200, false);
    // The serial block has a size correction for each side, 1.5 and -1 here, whereas one network
    // field served both sides.
    putWord(block, 1036, 150, false);
    putWord(block, 1038, 65436, false);
    put(block, 1054, 1);
    put(block, 1055, 161), put(block, 1056, 150), put(block, 1057, 0);
    ASSERT_TRUE(f->setNidek(block, "NDKNAT"));
    EXPECT_EQ(f->cTracerTyp, "NDKNAT");
    EXPECT_EQ(f->cFTyp, c.fTyp);
    EXPECT_EQ(f->cETyp, c.eTyp);
    EXPECT_EQ(f->lPolish, c.polish);
    EXPECT_DOUBLE_EQ(r().nPD, 64);
    EXPECT_DOUBLE_EQ(l().nPD, 62);
    EXPECT_NEAR(r().nHeight, -1 + 25, 0.05);
    EXPECT_DOUBLE_EQ(r().nCorr, 1.5);
    EXPECT_DOUBLE_EQ(l().nCorr, -1);
    EXPECT_DOUBLE_EQ(r().nPinB, 0.2);
    if (c.fTyp != "3") {
      EXPECT_EQ(r().cBevP, "1");
      EXPECT_DOUBLE_EQ(r().nBevM, 1.5);
      EXPECT_EQ(l().cBevP, "7");
    }
  }
}

// The drill section after "EXTENDED" (its flag 2): length word, flag, a
// byte, then 32-byte records of both sides. Each side takes only its own
// records, the left x back in its own frame; the section is no bevel block,
// so the grooves are cleared.
TEST_F(FormNidek, DrillRecordsOfTheExtendedSectionGoToTheirSides) {
  using shape::geometry::DrillList;
  using shape::geometry::makeHole;
  const DrillList right = {makeHole(20, 5, 20, 5, 2.2, 0, 0), makeHole(22.5, -4, 24, -4, 1.4, 0, 0)};
  const DrillList left = {makeHole(-19, 6, -19, 6, 2.0, 0, 0)};
  // Records of both sides stand one after the other, right first. The side letter passed to the
  // writer is what lets the reader sort them again.
  const std::string records =
      shape::geometry::GENERATENDKDRILL(right, "R") + shape::geometry::GENERATENDKDRILL(left, "L");
  // The length word counts the flag, the byte after it and the records: 3 * 32 + 2 = 98. With its
  // own two bytes the section is 100 long.
  const std::string section =
      word(static_cast<unsigned>(records.size() + 2)) + std::string("\x02\0", 2) + records;
  struct Case {
    const char* name;
    std::size_t keep;  // bytes of the section kept
    std::size_t holesR, holesL;
  };
  // The length word stays at 98 in the cut cases. With 99 bytes the third record, the left side's
  // only one, is incomplete and dropped, while both right holes remain. Four bytes end just before
  // the first record and still count as a valid block without holes.
  const std::vector<Case> cases = {
      {"whole section", section.size(), 2, 1},
      {"last record cut short: dropped", section.size() - 1, 2, 0},
      {"no records", 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f = Form_Header::create();
    for (Form_Side* side : {&r(), &l()}) side->nGWidth = side->nGDepth = 3;
    std::string block = circleBlock(true);
    put(block, 1019, 2);
    ASSERT_TRUE(f->setNidek(block + "EXTENDED" + section.substr(0, c.keep), "NDKLAN"));
    ASSERT_TRUE(r().aDrillhole && l().aDrillhole);
    // The counts are asserted, not just expected, because the loops below index both lists by
    // them.
    ASSERT_EQ(r().aDrillhole->size(), c.holesR);
    ASSERT_EQ(l().aDrillhole->size(), c.holesL);
    const auto holesR = shape::geometry::drillListFrom(Value(r().aDrillhole));
    const auto holesL = shape::geometry::drillListFrom(Value(l().aDrillhole));
    ASSERT_TRUE(holesR && holesL);
    for (std::size_t i = 0; i < c.holesR; ++i) {
      EXPECT_NEAR((*holesR)[i].startX, right[i].startX, 0.005);
      EXPECT_NEAR((*holesR)[i].startY, right[i].startY, 0.005);
      EXPECT_NEAR((*holesR)[i].endX, right[i].endX, 0.005);
      EXPECT_NEAR((*holesR)[i].diameter, right[i].diameter, 0.005);
    }
    if (c.holesL) {
      // The x is negative again after the way through the record, so the left side's mirroring is
      // undone on reading.
      EXPECT_NEAR((*holesL)[0].startX, -19, 0.005);
      EXPECT_NEAR((*holesL)[0].startY, 6, 0.005);
    }
    for (Form_Side* side : {&r(), &l()}) EXPECT_DOUBLE_EQ(side->nGWidth, 0);
  }
}

TEST_F(FormNidek, BlockShorterThanItsFieldsIsRefusedAndChangesNothing) {
  const std::string lan = circleBlock(true), nat = circleBlock(false);
  struct Case {
    const char* name;
    std::string block, type;
  };
  // Each cut falls just short of a needed byte. The network block needs position 1070, so 1069
  // bytes are too few; the serial one needs 1058. Two bytes after "EXTENDED" end before the flag,
  // and eleven leave half of the depth word.
  const std::vector<Case> cases = {
      {"network block without its pin bevel byte", lan.substr(0, 1069), "NDKLAN"},
      {"serial block without its last bevel byte", nat.substr(0, 1057), "NDKNAT"},
      {"extended block cut before its flag", lan + extension(1, 50, 0, 150, 60, 2), "NDKLAN"},
      {"extended block cut inside the groove depth", lan + extension(1, 50, 0, 150, 60, 11), "NDKLAN"},
      {"empty", "", "NDKLAN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f = Form_Header::create();
    // A PD set beforehand must survive the refusal, so the length has to be checked before any
    // field is written.
    r().nPD = 33;
    EXPECT_FALSE(f->setNidek(c.block, c.type));
    EXPECT_FALSE(f->lForm);
    EXPECT_TRUE(f->cTracerHex.empty());
    EXPECT_DOUBLE_EQ(r().nPD, 33);
  }
  // The flag 0 section needs only its flag.
  EXPECT_TRUE(f->setNidek(lan + extension(0, 0, 0, 0, 0, 3), "NDKLAN"));
}

TEST_F(FormNidek, ByNameThroughTheClassTable) {
  platform::FunctionRegistry registry;
  shape::records::registerShapeRecordFunctions(registry);
  std::string block = circleBlock(true);
  put(block, 1019, 2);
  putWord(block, 1023, 6300);
  const platform::EvalResult done =
      platform::callMethod(Value(f), "setNidek", {Value(block), Value("NDKLAN")});
  ASSERT_TRUE(done.ok());
  EXPECT_TRUE(done.value.logical());
  EXPECT_DOUBLE_EQ(r().nPD, 63);
  // A refused block is not an error of the call: ok() holds and the logical result is false, so
  // scripts have to look at the value.
  const platform::EvalResult refused =
      platform::callMethod(Value(f), "setNidek", {Value("short"), Value("NDKLAN")});
  ASSERT_TRUE(refused.ok());
  EXPECT_FALSE(refused.value.logical());
  const platform::EvalResult hex = platform::callMethod(Value(f), "checkTracerString", {Value("0d0a")});
  ASSERT_TRUE(hex.ok());
  EXPECT_EQ(hex.value.text(), "0D0A");
}

TEST_F(FormNidek, CheckTracerStringDropsPrivateLinesOfVcaText) {
  // The function takes and returns hex digits, so the texts are converted on the way in and the
  // expected text is converted for the comparison.
  auto hex = [](std::string_view text) { return Form_Header::checkTracerString(config::bytesToHex(text)); };
  struct Case {
    std::string in, out;
  };
  // Lines starting with an underscore are dropped when a _TRCFMT line is among them, and then
  // "_X=2" goes as well. The text is rewritten in that case: LF, CR and CRLF all end a line, empty
  // lines vanish, and each kept line ends in CRLF, even a last one that had no end. Without
  // _TRCFMT the text stays as it is, including "_OTHER=1" and its bare LF.
  const std::vector<Case> cases = {
      {"REQ=FIL\n_TRCFMT=1;400;E;R\nJOB=7\n", "REQ=FIL\r\nJOB=7\r\n"},
      {"REQ=FIL\r\n\r\n_TRCFMT=1\r_X=2\nJOB=7", "REQ=FIL\r\nJOB=7\r\n"},
      {"REQ=FIL\n_OTHER=1\n", "REQ=FIL\n_OTHER=1\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(hex(c.in), config::bytesToHex(c.out)) << c.in;
  EXPECT_EQ(Form_Header::checkTracerString("0a1bff"), "0A1BFF");
}

}  // namespace
