// The FRAL order file: golden files written by hand from the key table, round
// trips, a write over an older file, a table of read cases, the code pages of
// "Comment" and "Commission", and every written file read again by Python's
// configparser as a peer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "EdiTestOrder.h"
#include "config/IniDocument.h"
#include "config/TIniFile.h"
#include "formats/fral/FralFile.h"
#include "formats/fral/FralOrder.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/CodePage.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/CallByName.h"
#include "support/FailingFs.h"
#include "support/Golden.h"
#include "support/RunTool.h"
#include "support/TempDir.h"
#include "util/SettingsFixture.h"

namespace orv::formats::fral {
namespace {

using formats::edifact::test::buildOrder;
using formats::edifact::test::clearedOrder;
using order::Order_Header;
using order::Order_Side;
using platform::Value;

using orv::test::fileText;

// An independent reader of the file agrees with ours on every section, key
// and value.
::testing::AssertionResult peerAgrees(const std::filesystem::path& file) {
  // The script named by ORV_FRAL_PEER prints what configparser read, one [name] line for each
  // section followed by that section's lines, in the form that sectionLines gives. A file that
  // configparser refuses ends the check here with its error text.
  const test::ToolOutput out = test::runTool("/usr/bin/python3", {ORV_FRAL_PEER, file.string()});
  if (!out.ok()) return ::testing::AssertionFailure() << "configparser refused " << file << ": " << out.err;
  const std::string bytes = fileText(file);
  const config::IniDocument ours(bytes);
  std::stringstream peer(out.out);
  std::string section;
  std::vector<std::string> lines;
  std::size_t sections = 0;
  // Compares the section gathered so far with our own reading, order of the lines included. Before
  // the first header there is nothing to compare, which counts as agreement; a section that our
  // reader does not find is a difference.
  auto compare = [&]() -> ::testing::AssertionResult {
    if (section.empty()) return ::testing::AssertionSuccess();
    const auto own = ours.sectionLines(section);
    if (!own || *own != lines)
      return ::testing::AssertionFailure() << "section [" << section << "] differs from the peer's reading";
    return ::testing::AssertionSuccess();
  };
  for (std::string line; std::getline(peer, line);) {
    if (line.starts_with("[")) {
      if (auto r = compare(); !r) return r;
      // Takes off both brackets: "[Lens0]" has 7 characters, of which the 5 from position 1 are
      // the name.
      section = line.substr(1, line.size() - 2);
      lines.clear();
      ++sections;
      continue;
    }
    lines.push_back(line);
  }
  // The loop compares a section when the next header comes, so the last one is still open here.
  if (auto r = compare(); !r) return r;
  // The comparison above sees only sections that the peer printed; with no output at all it would
  // find no difference. Counting the headers in the raw bytes catches a section that the peer
  // dropped or merged with another.
  std::size_t headers = 0;
  std::stringstream raw(bytes);
  for (std::string line; std::getline(raw, line);)
    if (platform::allTrim(line).starts_with("[")) ++headers;
  if (headers != sections)
    return ::testing::AssertionFailure() << headers << " section headers, the peer read " << sections;
  return ::testing::AssertionSuccess();
}

// A round shape as a tableau of points (128 as the order window keeps one,
// 360 as the reader stores a file's radii).
std::string tableau(double radius, int points = 128) {
  // A radius goes in as four digits of a hundredth of a millimetre: 24 becomes "2400". With 128
  // points that makes 512 characters, with 360 points 1440.
  std::string digits = platform::numberToTextZero(radius * 100, 4);
  return platform::replicate(digits, points);
}

class Fral : public orv::test::SettingsFixture {
 protected:
  // Writes the order and has the peer read the file; the bytes written.
  std::string write(Order_Header& o, const std::string& name = "ORDER.INI") {
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot stand
    // in a function that returns the text. A failed write therefore still goes on to the lines
    // below.
    EXPECT_TRUE(writeFralOrder(o, name));
    EXPECT_TRUE(peerAgrees(prog() / name));
    return fileText(prog() / name);
  }
  std::shared_ptr<Order_Header> read(const std::string& name = "ORDER.INI") {
    // Reading starts from a cleared order, so a field that the file does not set shows its cleared
    // value and nothing of the order that was written.
    auto o = clearedOrder();
    readFralOrder(*o, name);
    return o;
  }
  std::shared_ptr<Order_Header> readText(const std::string& text) {
    // IN.INI keeps the texts of a test apart from ORDER.INI, the default name for files that the
    // writer makes.
    dir.write("PROG/IN.INI", text);
    return read("IN.INI");
  }
};

// ---- Writer ----------------------------------------------------------------

class FralWriterGolden : public orv::test::SettingsFixture,
                         public ::testing::WithParamInterface<orv::test::GoldenCase> {};

TEST_P(FralWriterGolden, Matches) {
  const orv::test::GoldenCase& g = GetParam();
  ASSERT_TRUE(g.error.empty()) << g.error;
  std::shared_ptr<Order_Header> o;
  // An exception while the order is built ends this case as a failure before the empty pointer
  // would be used.
  ASSERT_NO_THROW(o = buildOrder(g.readInput()).order);
  ASSERT_TRUE(writeFralOrder(*o, "ORDER.INI"));
  EXPECT_TRUE(orv::test::matchesGolden(fileText(prog() / "ORDER.INI"), g.expected));
  EXPECT_TRUE(peerAgrees(prog() / "ORDER.INI"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FralWriterGolden,
                         ::testing::ValuesIn(orv::test::goldenCases("formats/fral", "writer")),
                         orv::test::goldenCaseName);

TEST_F(Fral, PrismRuleTakesTheComponentThatIsThere) {
  struct Case {
    const char* script;
    const char* prism;
    const char* base;
  } cases[] = {
      {"R nPrism2=2\nR cBase2=270\n", "2.00", "270"},
      {"R nPrism1=0.5\nR cBase1=5\n", "0.50", "005"},
      {"R nPrism1=3\nR cBase1=0\nR nPrism2=4\nR cBase2=90\n", "5.00", "053"},
      {"", "", ""},
  };
  // All cases write over the same ORDER.INI. The last one has no prism and expects both keys to be
  // present but empty, so it also shows that the 5.00 and 053 of the case before do not stay
  // behind.
  for (const Case& c : cases) {
    auto o = buildOrder(std::string("R lOrder=T\ncode R A 01 A\n") + c.script).order;
    write(*o);
    const config::IniDocument d(fileText(prog() / "ORDER.INI"));
    EXPECT_EQ(d.value("Refraction", "RPrism"), c.prism) << c.script;
    EXPECT_EQ(d.value("Refraction", "RBase"), c.base) << c.script;
  }
}

// The file has one key for a coating of both lenses, so the writer must choose: a filled value
// beats an empty one, and of two different values the left one is written.
TEST_F(Fral, SharedCoatingsKeepAFilledValueAgainstAnEmptyOne) {
  auto o = buildOrder(
               "R lOrder=T\ncode R A 01 A\ncode R T1 02 T1\ncode R H1 04 H1\n"
               "L lOrder=T\ncode L B 01 B\ncode L H2 04 H2\n")
               .order;
  write(*o);
  const config::IniDocument d(fileText(prog() / "ORDER.INI"));
  EXPECT_EQ(d.value("Lens0", "CoatingColorCode"), "T1") << "the left lens has no tint";
  EXPECT_EQ(d.value("Lens0", "CoatingHardLayer"), "H2") << "two values: the left one stands";
  auto back = read();
  // The shared keys apply to both sides on reading. The left lens comes back with the tint T1,
  // which it did not have when it was written.
  EXPECT_EQ(orv::test::shown(Value(back->oSideL->aCode)).substr(0, 30), "{{B,01,B},{T1,02,T1},{H2,04,H2");
}

TEST_F(Fral, WritingOverAnOlderFileLeavesNoKeyOfTheOlderOrder) {
  // The older order fills both sides, the frame, the shape and individual values, so that the file
  // holds keys of all these groups for the second write to clear.
  auto both = buildOrder(
                  "R lOrder=T\ncode R A 01 A\nL lOrder=T\ncode L B 01 B\nR nSphere=2\nL nSphere=3\n"
                  "F lForm=T\nF cTracerTyp=TBLNAT\nIL nCVD=14\nIL lPanto=T\nIL nPanto=7\n")
                  .order;
  both->oForm->cTracerHex = tableau(24);
  write(*both);
  // A peer's own keys and a reader-only key of the older file.
  std::string older = fileText(prog() / "ORDER.INI");
  older += "[Peer]\r\nOwn=1\r\n";
  // The offsets are the lengths of the headers with their line ends, 9 for "[Lens0]" and 14 for
  // "[Centering0]", so the added lines become the first ones of their sections.
  older.insert(older.find("[Lens0]\r\n") + 9, "PeerNote=kept\r\nLGlassName=Old lens\r\n");
  older.insert(older.find("[Centering0]\r\n") + 14, "LFrameAng=9\r\n");
  dir.write("PROG/ORDER.INI", older);

  // This order has only a right lens and no shape. The write must clear what belongs to an order
  // and still keep the foreign key and the foreign section.
  auto right = buildOrder("R lOrder=T\ncode R C 01 C\nR nSphere=-1\n").order;
  const std::string text = write(*right);
  const config::IniDocument d(text);
  EXPECT_EQ(d.value("Lens0", "PeerNote"), "kept");
  EXPECT_EQ(d.value("Peer", "Own"), "1");
  // The keys must be gone, not just empty: value gives no result for them. LGlassName matters
  // most, as a lens name alone is enough for the reader to order the left side.
  for (auto [section, key] : {std::pair{"Refraction", "LSphere"},
                              {"Lens0", "LGlassCode"},
                              {"Frame0", "LShape"},
                              {"Frame0", "RShape"},
                              {"Frame0", "BridgeWidth"},
                              {"Centering0", "LCornDist"},
                              {"Centering0", "FrameAng"},
                              {"Lens0", "LGlassName"},
                              {"Centering0", "LFrameAng"}})
    EXPECT_FALSE(d.value(section, key)) << key;
  auto back = read();
  EXPECT_TRUE(back->oSideR->lOrder);
  EXPECT_FALSE(back->oSideL->lOrder) << "the older left lens is not imported";
  EXPECT_FALSE(back->oForm->lForm);
  EXPECT_EQ(back->oSideR->nSphere, -1);
}

// The reference makes a file name that differs from the program's own TABLE.INI only in the case
// of its extension. The export must neither write into that table nor be read through
// TABLE_ENV.INI, which carries a Comment of its own.
TEST_F(Fral, AFileNamedAfterTheReferenceTableStaysInTheExportFolder) {
  dir.write("SYSTEM/TABLE.INI", "[ORDER]\r\nKEY=1\r\n");
  dir.write("PROG/TABLE_ENV.INI", "[Lens0]\r\nComment=overlay\r\n");
  auto o = buildOrder("O cReference=TABLE\nO cRemark=own\nR lOrder=T\ncode R A 01 A\n").order;
  const std::string name = fralExportName(o->cReference);
  EXPECT_EQ(name, "TABLE.ini");
  write(*o, name);
  EXPECT_EQ(fileText(dir / "SYSTEM" / "TABLE.INI"), "[ORDER]\r\nKEY=1\r\n");
  EXPECT_EQ(read(name)->cRemark, "own") << "no overlay shadows the file";
}

TEST_F(Fral, ExportNamesAreBareFileNames) {
  // Blanks and ">" are dropped, a slash does not make a folder ("a/b" becomes "ab.ini"), and the
  // climbing path keeps only its "x". Where nothing is left for a name, FRAL.INI is used.
  for (auto [reference, name] : {std::pair{"  Smith > 12 ", "Smith12.ini"},
                                 {"", "FRAL.INI"},
                                 {"..\\..\\x", "x.ini"},
                                 {"a/b", "ab.ini"},
                                 {">", "FRAL.INI"}})
    EXPECT_EQ(fralExportName(reference), name) << reference;
}

TEST_F(Fral, CommentAndCommissionTravelInAnsiAndComeBackInOem) {
  // Both code pages are fixed here because the expected bytes depend on them: the u-umlaut is 81
  // in code page 850 and FC in 1252, the a-umlaut 84 and E4.
  platform::setActiveCodePages(850, 1252);
  const std::string oem = "M\x81ller \x84";  // u- and a-umlaut in code page 850
  auto o = buildOrder("R lOrder=T\ncode R A 01 A\nIR cInitial=\x81").order;
  o->cRemark = oem;
  o->cReference = oem;
  const std::string text = write(*o);
  EXPECT_NE(text.find("Comment=M\xFCller \xE4\r\n"), std::string::npos);
  EXPECT_NE(text.find("Commission=M\xFCller \xE4\r\n"), std::string::npos);
  EXPECT_NE(text.find("IndividualGravur=\x81\r\n"), std::string::npos) << "other values as held";
  auto back = read();
  EXPECT_EQ(back->cRemark, oem);
  EXPECT_EQ(back->cReference, oem);
  // The engraving was not converted on the way out, so the reader must not convert it either; a
  // conversion on one way only would change the byte.
  EXPECT_EQ(back->oSideR->oIndividSide->cInitial, "\x81");
}

// A control byte or tab of a received text is no character of the file:
// it goes as a blank, and the peer reads what the program reads.
TEST_F(Fral, ControlBytesOfTextsGoAsBlanks) {
  auto o = buildOrder("R lOrder=T\ncode R A\x1E 01 A\nIR cInitial=I\x01J").order;
  // The literal is split because a hex escape takes in all hex digits that follow: "\x1E" directly
  // before "CRC" would swallow the C, and "\x01" before "Ende" the E.
  o->cRemark =
      "Bitte\x1C\x1E"
      "CRC=1\x1D\x1B\x01"
      "Ende";
  o->cReference = "R\t1";
  const std::string text = write(*o);
  // The cast is needed where char is signed: there a byte from 80 upwards is negative and would
  // count as a control byte.
  EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 || c == '\r' || c == '\n';
  })) << text;
  // Each control byte becomes one blank and runs are not drawn together: two bytes stand in front
  // of CRC and three behind it. The equals sign within the value stays as it is.
  EXPECT_NE(text.find("Comment=Bitte  CRC=1   Ende\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Commission=R 1\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("IndividualGravur=I J\r\n"), std::string::npos) << text;
}

TEST_F(Fral, FailedWritesAreReported) {
  auto o = buildOrder("R lOrder=T\ncode R A 01 A\n").order;
  EXPECT_FALSE(writeFralOrder(*o, orv::test::unwritablePath(dir, "X.INI").string()));
  // The folder MISSING does not exist, and the writer reports this as a failure.
  EXPECT_FALSE(writeFralOrder(*o, "MISSING\\X.INI"));
}

// A fixed number one past its field (it stands beside another) leaves the
// file as it was, and the log names the key and the value; the edge is
// written, and a trimmed key holds a value wider than its field whole.
TEST_F(Fral, ANumberPastItsFieldLeavesTheFileAndIsNamed) {
  // RGlassDiameterText holds its numbers in fields of 2 characters, so 99 is the last that fits
  // and 100 is refused. RSphere is a trimmed key and takes -100.00 whole. With diameters 70 and 65
  // the decentration is (65 - 70) / 2 = -2.5.
  const struct {
    const char* lines;
    const char* written;  // a line of the file when it fits
    const char* refusal;  // the log line's end when it does not
  } cases[] = {
      {"R nSphere=-99.99", "RSphere=-99.99", ""},
      {"R nSphere=-100", "RSphere=-100.00", ""},
      {"R nDM1=99", "RGlassDiameterHor=99", ""},
      {"R nDM1=100", "", "key RGlassDiameterText: the value 100 does not fit its 2 characters"},
      {"R nDM2=65", "RGlassPreDecentrationHor=-2.5", ""},
      {"R nDM2=100", "", "key RGlassDiameterText: the value 100 does not fit its 2 characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    // The file exists beforehand with foreign content. After a refusal it must be the same byte
    // for byte, so the writer may not have begun to change it when it finds the value that does
    // not fit.
    dir.write("PROG/ORDER.INI", "[Other]\nKey=kept\n");
    // The line of the case comes after nDM1=70, so a case with a diameter of its own replaces that
    // value.
    auto o = buildOrder("R lOrder=T\ncode R A 01 A\nR nDM1=70\n" + std::string(c.lines) + "\n").order;
    std::vector<std::string> logged;
    const auto saved = platform::setRuntimeLogHook([&](std::string_view l) { logged.emplace_back(l); });
    const bool written = writeFralOrder(*o, "ORDER.INI");
    // The former hook goes back right after the write, since the lambda refers to logged, which
    // ends with this pass of the loop.
    platform::setRuntimeLogHook(saved);
    EXPECT_EQ(written, !*c.refusal);
    if (*c.refusal) {
      EXPECT_EQ(fileText(prog() / "ORDER.INI"), "[Other]\nKey=kept\n");
      EXPECT_THAT(logged, ::testing::Contains("FRAL: ORDER.INI not written: " + std::string(c.refusal)));
      continue;
    }
    EXPECT_NE(fileText(prog() / "ORDER.INI").find(c.written), std::string::npos);
  }
}

// ---- Round trips -----------------------------------------------------------

TEST_F(Fral, RoundTripsKeepTheOrder) {
  auto o =
      buildOrder(
          "O cRemark=Note\nO cReference=R1\n"
          "R lOrder=T\ncode R LR 01 LR\ncode R AR 03 AR\nR nSphere=-4.75\nR nCylinder=-1.25\nR cAxis=175\n"
          "R nAddition=2.5\nR nPrism1=2\nR cBase1=270\nR nMinEdg=1.5\nR nMinCtr=2.2\nR nBasCurv=6\n"
          "R nPD=32.5\nR nDH=19\nR nDM1=65\nR nDM2=70\nR lCTO=T\n"
          "L lOrder=T\ncode L LL 01 LL\ncode L AR 03 AR\nL nSphere=-4.5\nL nDM1=70\nL nDM3=60\n"
          "IR lInset=T\nIR nInset=2.5\nIL lInset=T\nIL nInset=3\nIR nProgLen=14\nIR nCVD=12\nIL nCVD=13\n"
          "IR nReadDist=40\nIR nHeadIncl=8\nIR lPanto=T\nIR nPanto=-3\nIR lFaceForm=T\nIR nFaceForm=5\n"
          "IR cPreference=NMF\nIL cPreference=NMF\nIR cInitial=XY\nIR nHeadEye=0.8\nIR nStable=0.3\n"
          "IR lCap=T\nIR nCap=4\nIR nDERC=27\n")
          .order;
  // Cut to order travels as a mere flag in the file. The reader adds the code row from this
  // setting and takes the first code of the list, so OPT1 is expected below and OPT2 is not.
  lens().SetString("PRODUCT", "CODE_CTO", "OPT1;OPT2");
  write(*o);
  auto b = read();
  EXPECT_EQ(b->cRemark, "Note");
  EXPECT_EQ(b->cReference, "R1");
  const Order_Side& r = *b->oSideR;
  const Order_Side& l = *b->oSideL;
  EXPECT_TRUE(r.lOrder && l.lOrder);
  EXPECT_EQ(r.nSphere, -4.75);
  EXPECT_EQ(r.nCylinder, -1.25);
  EXPECT_EQ(r.cAxis, "175");
  EXPECT_EQ(r.nAddition, 2.5);
  EXPECT_EQ(r.nPrism1, 2);
  EXPECT_EQ(r.cBase1, "270");
  EXPECT_EQ(r.nMinEdg, 1.5);
  EXPECT_EQ(r.nMinCtr, 2.2);
  EXPECT_EQ(r.nBasCurv, 6);
  EXPECT_EQ(r.nPD, 32.5);
  EXPECT_EQ(r.nDH, 19);
  EXPECT_EQ(r.nDM1, 65);
  EXPECT_EQ(r.nDM2, 70);
  EXPECT_EQ(l.nDM1, 70);
  // The left lens was given only nDM1 and nDM3. The second diameter must stay 0 and not take over
  // either of them.
  EXPECT_EQ(l.nDM2, 0);
  EXPECT_EQ(l.nDM3, 60);
  EXPECT_TRUE(r.lCTO);
  EXPECT_EQ(orv::test::shown(Value(r.aCode)).substr(0, 40), "{{LR,01,LR},{AR,03,AR},{OPT1,20,OPT1},NI");
  const auto& ir = *r.oIndividSide;
  const auto& il = *l.oIndividSide;
  EXPECT_TRUE(ir.lInset);
  EXPECT_EQ(ir.nInset, 2.5);
  EXPECT_EQ(il.nInset, 3);
  EXPECT_EQ(ir.nProgLen, 14);
  EXPECT_EQ(ir.nCVD, 12);
  EXPECT_EQ(il.nCVD, 13);
  EXPECT_EQ(ir.nReadDist, 40);
  // The file holds one near distance, and the reader puts it into both nReadDist and nObjectDist,
  // though the order set only the first.
  EXPECT_EQ(ir.nObjectDist, 40);
  EXPECT_EQ(ir.nHeadIncl, 8);
  EXPECT_TRUE(ir.lPanto);
  // The order gave the tilt to the right side only. The file keeps it under a key for both eyes,
  // so the left side has it after reading.
  EXPECT_EQ(il.nPanto, -3) << "shared";
  EXPECT_EQ(ir.nFaceForm, 5);
  EXPECT_EQ(ir.cPreference, "NMF");
  EXPECT_EQ(ir.cInitial, "XY");
  EXPECT_EQ(ir.nHeadEye, 0.8);
  EXPECT_EQ(ir.nStable, 0.3);
  EXPECT_TRUE(ir.lCap);
  EXPECT_EQ(ir.nCap, 4);
  EXPECT_EQ(ir.nDERC, 27);
  EXPECT_EQ(il.nDERC, 0) << "a side key";
  // The individual side was given no PD or height in the script. The reader fills them from the
  // same centering keys as nPD and nDH of the order side.
  EXPECT_EQ(ir.nPD, 32.5);
  EXPECT_EQ(ir.nHeight, 19);
}

// The right side has an individual value but no lens. After the round trip the value is gone, as
// the reader takes nothing for a side that is not ordered.
TEST_F(Fral, OneSideRoundTripsAlone) {
  auto o = buildOrder("L lOrder=T\ncode L LL 01 LL\nL nSphere=1.25\nIR nCVD=11\n").order;
  write(*o);
  auto b = read();
  EXPECT_FALSE(b->oSideR->lOrder);
  EXPECT_EQ(b->oSideR->oIndividSide->nCVD, 0) << "an unordered side is not read";
  EXPECT_TRUE(b->oSideL->lOrder);
  EXPECT_EQ(b->oSideL->nSphere, 1.25);
}

// The radii of a file go out again as they came, peaks included: the stored
// tableau keeps them where they stand.
TEST_F(Fral, ShapeTextRoundTripsBothWays) {
  // 36 radii in tenths of a millimetre, from 10 to 360 degrees, with peaks
  // between the points of a coarser grid.
  std::string text;
  // The angle is i times 10 degrees, and each third radius is raised by 10. Radius 3, at 30
  // degrees, is about 230 + 20 * 0.5 + 10 = 250. Three digits and a comma make 4 characters for
  // each radius, 144 for the whole text.
  for (int i = 1; i <= 36; ++i)
    text += platform::numberToTextZero(230 + 20 * std::sin(i * 3.14159265 / 18) + 10 * (i % 3 == 0), 3) + ",";
  auto o =
      readText("[Lens0]\r\nRGlassCode=A\r\n[Frame0]\r\nRShape=" + text +
               "\r\nBridgeWidth=17,5\r\nLength=50\r\nHeight=36.5\r\n[Centering0]\r\nRPD=31\r\nRY=21\r\n");
  ASSERT_TRUE(o->oForm->lForm);
  EXPECT_EQ(o->oForm->cTracerTyp, "TBLNAT");
  // 360 points of 4 digits. With one point for each degree the 36 radii of the file fall exactly
  // on stored points.
  EXPECT_EQ(o->oForm->cTracerHex.size(), 1440u);
  EXPECT_EQ(o->oForm->nDbl, 17.5);
  EXPECT_EQ(orv::test::shown(Value(o->oSideR->oFormSide->aBox)), "{50,36.5}");
  EXPECT_EQ(o->oSideR->oFormSide->nPD, 31);
  EXPECT_EQ(o->oSideR->oFormSide->nHeight, 21);
  // Both sides get a contour of 128 points, although the file has only the right shape. These
  // points lie 2.8125 degrees apart and mostly miss the steps of 10 degrees, so the file's text
  // could not be regained from them.
  ASSERT_EQ(o->oForm->oSideR->aTrc->size(), 128u);
  ASSERT_EQ(o->oForm->oSideL->aTrc->size(), 128u);

  // A new file name, so that the RShape found below comes from the writer and is not left from the
  // file that was read.
  write(*o, "OUT.INI");
  const config::IniDocument d(fileText(prog() / "OUT.INI"));
  EXPECT_EQ(d.value("Frame0", "RShape").value_or(""), text);
  // The left shape is the mirror image: 170 degrees on the left is 10 on the right.
  const std::string left = d.value("Frame0", "LShape").value_or("");
  ASSERT_EQ(left.size(), 144u);
  // Left and right angles add up to 180 degrees. For i = 0 the index is 52 % 36 = 16, the right
  // radius at 170 degrees; for i = 16 it is 0, the one at 10 degrees. 52 is 16 + 36, which keeps
  // the unsigned difference from wrapping for i up to 35.
  for (std::size_t i = 0; i < 36; ++i)
    EXPECT_EQ(left.substr(i * 4, 4), text.substr(((52 - i) % 36) * 4, 4)) << "left radius " << i + 1;
}

// Texts of a stored order carry the padding of their fields; the file gets
// them as typed.
TEST_F(Fral, CommentAndCommissionGoWithoutTheirFieldPadding) {
  auto o = buildOrder("R lOrder=T\ncode R A 01 A\n").order;
  // The two blanks inside the text must stay; only the padding at its end may go.
  o->cRemark = platform::padR("Bitte  eilig", 40);
  o->cReference = platform::padR("R 1", 40);
  const std::string text = write(*o);
  EXPECT_NE(text.find("Comment=Bitte  eilig\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Commission=R 1\r\n"), std::string::npos) << text;
}

// The right shape is a circle of 25 mm and the left one of 20 mm. The stored tableau and the
// contour of the right side must both show 20, so one shape serves both eyes.
TEST_F(Fral, TheLeftShapeDecidesWhenBothSidesCarryOne) {
  auto o = readText(
      "[Lens0]\r\nRGlassCode=A\r\nLGlassCode=B\r\n[Frame0]\r\nRShape=" + platform::replicate("250,", 36) +
      "\r\nLShape=" + platform::replicate("200,", 36) + "\r\n");
  ASSERT_TRUE(o->oForm->lForm);
  EXPECT_EQ(o->oForm->cTracerHex, tableau(20, 360));
  EXPECT_NEAR((*o->oForm->oSideR->aTrc)[5].array()->at(1).number(), 20, 1e-9);
}

// ---- Reader ----------------------------------------------------------------

// A file taken while it is still being copied, or a transfer cut short,
// ends inside a line or at any line end. Every cut of the sample files (the
// files our writer writes for three orders, the writer's golden files and
// the import's sample) is refused with what is missing; the whole file is
// read. Left are the cuts whose text is a sound file too, as a sender that
// leaves out what it has no value for writes it: in front of the line named,
// the file has lost only values written when they are set (an individual
// value, the frame section) or, of a one-eyed order, the fitting height.
TEST_F(Fral, EveryCutOfASampleFileIsRefused) {
  // The order is uneven on purpose: addition and prism stand on the right only, and the left has a
  // cylinder of its own. The cuts thus meet keys that are needed and keys that merely accompany
  // those of the other side.
  const std::string plain =
      "O cRemark=Note\nO cReference=CUT 1\n"
      "R lOrder=T\ncode R SV15 01 SV15\ncode R AR 03 AR\nR nSphere=-1.25\nR nCylinder=-0.5\nR cAxis=90\n"
      "R nAddition=2\nR nPrism1=1\nR cBase1=90\nR nPD=31.5\nR nDH=20\nR nDM1=65\nR nDM2=70\n"
      "L lOrder=T\ncode L SV16 01 SV16\nL nSphere=-1\nL nCylinder=-0.75\nL cAxis=85\nL nPD=32\nL nDH=21\n"
      "L nDM1=70\nL lCTO=T\n";
  struct Sample {
    std::string name, bytes;
    std::set<std::string> soundBefore;  // the lines a cut in front of leaves a sound file
  };
  // The table is read with at, which throws for an unknown name: a new writer case needs an entry
  // here, even an empty one.
  const std::map<std::string, std::set<std::string>> sound = {
      {"both-sides-shape", {"LCornDist=13.0", "[Frame0]"}},
      {"left-only-plain", {"LY=18.0", "LH=18.0", "ObjDistanceNear=350", "[Frame0]"}}};
  std::vector<Sample> samples;
  for (const orv::test::GoldenCase& g : orv::test::goldenCases("formats/fral", "writer")) {
    // The writer keeps foreign keys of a file that exists, so each sample starts without one;
    // otherwise it could carry lines of the sample before.
    std::filesystem::remove(prog() / "WHOLE.INI");
    samples.push_back(
        {"written " + g.name, write(*buildOrder(g.readInput()).order, "WHOLE.INI"), sound.at(g.name)});
    samples.push_back({"golden " + g.name, fileText(g.expected), sound.at(g.name)});
  }
  std::filesystem::remove(prog() / "WHOLE.INI");
  samples.push_back({"written plain", write(*buildOrder(plain).order, "WHOLE.INI"), {}});
  for (const orv::test::GoldenCase& g : orv::test::goldenCases("formats/exchange"))
    if (g.name == "fral-one-order") samples.push_back({"import sample", g.readInput(), {}});
  // Two writer cases, each as written and as golden file, then the plain order and the import's
  // sample. The count fails if the import sample is not found under its name, which would
  // otherwise pass unnoticed.
  ASSERT_EQ(samples.size(), 6u);
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.name);
    const std::string& bytes = sample.bytes;
    dir.write("PROG/CUT.INI", bytes);
    // With true as third argument the reader checks that the file is complete and returns the
    // reason for a refusal. An empty text means that it was read.
    ASSERT_EQ(readFralOrder(*clearedOrder(), "CUT.INI", true), "");
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
      dir.write("PROG/CUT.INI", bytes.substr(0, cut));
      if (!readFralOrder(*clearedOrder(), "CUT.INI", true).empty()) continue;
      // The rest of the line at which the cut falls. A cut that is accepted must lie directly
      // behind a line feed and in front of a line listed for the sample, so a cut within a line is
      // never excused.
      const std::string next = bytes.substr(cut, bytes.find_first_of("\r\n", cut) - cut);
      EXPECT_TRUE(bytes[cut - 1] == '\n' && sample.soundBefore.contains(next))
          << "cut after " << cut << " bytes, in front of \"" << next << "\", is taken";
    }
    // As a sender writes it that leaves out every key it has no value for.
    std::string sparse;
    // getline takes off only the line feed. The carriage return stays in the line, so adding "\n"
    // gives back the line end of the sample.
    std::stringstream lines(bytes);
    for (std::string line; std::getline(lines, line);)
      if (!platform::allTrim(line).ends_with("=")) sparse += line + "\n";
    dir.write("PROG/CUT.INI", sparse);
    EXPECT_EQ(readFralOrder(*clearedOrder(), "CUT.INI", true), "") << sparse;
  }
  // The reasons say what is missing (cuts of the plain order's file).
  const std::string bytes = fileText(prog() / "WHOLE.INI");
  // WHOLE.INI still holds the plain order, the last one written under that name, as the cuts went
  // to CUT.INI. A position from find ends the file just before the named key, while 5 more ends it
  // inside that line.
  const struct {
    std::size_t cut;
    const char* reason;
  } reasons[] = {
      {bytes.find("LSphere="),
       "the left lens has no refraction: key LSphere of section Refraction is missing"},
      {bytes.find("LAxis="),
       "the left lens has a cylinder without axis: key LAxis of section Refraction is missing"},
      {bytes.find("LAddition="),
       "it is incomplete: key LAddition of section Refraction is missing beside RAddition"},
      {bytes.find("RBase="),
       "the right lens has a prism without base: key RBase of section Refraction is missing"},
      {bytes.find("LSphere=") + 5, "it is incomplete: its last line has no line end"},
      {bytes.find("[Order0]"),
       "the right lens has no refraction: key RSphere of section Refraction is missing"},
      {bytes.find("[Centering0]"), "the right lens has no PD: key RPD of section Centering0 is missing"},
      {bytes.find("RPD="), "it is incomplete: section Centering0 ends before its first key"},
      {bytes.find("LPD="), "it is incomplete: key LPD of section Centering0 is missing beside RPD"},
      {5, "neither side names a lens"},
  };
  for (const auto& r : reasons) {
    dir.write("PROG/CUT.INI", bytes.substr(0, r.cut));
    // Only the start of the reason is compared, so the reader may add further text behind it.
    EXPECT_THAT(readFralOrder(*clearedOrder(), "CUT.INI", true), ::testing::StartsWith(r.reason)) << r.cut;
  }
  // A consulting program's answer holds what it measured, as it writes it.
  dir.write("PROG/ANSWER.INI", "[Lens0]\r\nRGlassCode=A\r\n[Refraction]\r\nRSphere=-2.00");
  EXPECT_EQ(readFralOrder(*clearedOrder(), "ANSWER.INI"), "");
  // The same file, whose last line has no line end, is taken without the third argument and
  // refused with it. The check for completeness is the caller's choice and not a property of the
  // format.
  EXPECT_THAT(readFralOrder(*clearedOrder(), "ANSWER.INI", true), ::testing::StartsWith("it is incomplete"));
}

// Whatever order our writer writes, the import reads the file whole.
TEST_F(Fral, EveryFileOurWriterWritesIsReadWhole) {
  const struct {
    const char* what;
    std::string order;
    // The tracer data is a field of its own here because it is set on the order directly, after
    // the script has built it. An empty one with lForm set stands for a frame whose shape is not
    // known.
    std::string trace;  // the shape header's tracer data
  } orders[] = {
      {"one eye, nothing else", "R lOrder=T\ncode R SV15 01 SV15\n", ""},
      {"the other eye with a shape", "L lOrder=T\ncode L SV15 01 SV15\nF lForm=T\nF cTracerTyp=TBLNAT\n",
       tableau(24)},
      {"a frame without its trace", "R lOrder=T\ncode R A 01 A\nL lOrder=T\ncode L B 01 B\nF lForm=T\n", ""},
      {"individual values of one eye",
       "R lOrder=T\ncode R A 01 A\nL lOrder=T\ncode L B 01 B\nIR nCVD=12\nIR lInset=T\nIR nInset=2.5\n", ""},
  };
  for (const auto& o : orders) {
    SCOPED_TRACE(o.what);
    // A file left by the case before would be written over, and keys kept from it could hide that
    // this order's own file is incomplete.
    std::filesystem::remove(prog() / "ORDER.INI");
    auto order = buildOrder(o.order).order;
    order->oForm->cTracerHex = o.trace;
    write(*order);
    EXPECT_EQ(readFralOrder(*clearedOrder(), "ORDER.INI", true), "") << fileText(prog() / "ORDER.INI");
  }
}

// Files as other senders write them: what they have no value for left out,
// sections in their own order, line ends of their own. Each is read whole.
TEST_F(Fral, SoundFilesOfOtherSendersAreRead) {
  // A missing key is no fault by itself: the first file has neither cylinder nor height. A file is
  // refused for a key whose partner is missing, such as a cylinder without axis, so the files here
  // leave out pairs as a whole.
  const struct {
    const char* what;
    std::string file;
  } files[] = {
      {"one eye, a sphere and a PD",
       "[Lens0]\nRGlassName=SV15\n[Refraction]\nRSphere=-1.00\n[Centering0]\nRPD=31\n"},
      {"a cylinder and a prism on one eye only, heights as H",
       "[Lens0]\r\nRGlassCode=SV15\r\nLGlassCode=SV15\r\n[Refraction]\r\nRSphere=-1.00\r\nRCylinder=-0.50\r\n"
       "RAxis=90\r\nRPrism=1.0\r\nRBase=270\r\nLSphere=-0.75\r\n[Centering0]\r\nRPD=31\r\nRH=20\r\nLPD="
       "32\r\nLH=21\r\n"},
      {"sections in another order, additions on both eyes",
       "[Centering0]\nRPD=31\nLPD=32\nRY=22\nLY=22\n[Refraction]\nRSphere=1\nLSphere=1.25\nRAddition="
       "2\nLAddition=2\n"
       "[Lens0]\nRGlassName=PAL\nLGlassName=PAL\nComment=Note\n"},
      {"a frame section with the face form only",
       "[Lens0]\nRGlassName=SV15\n[Refraction]\nRSphere=0\n[Centering0]\nRPD=31\n[Frame0]\nFSW=5\n"},
      {"a shape of both eyes with its sizes",
       "[Lens0]\nRGlassName=SV15\nLGlassName=SV15\n[Refraction]\nRSphere=0\nLSphere=0\n[Centering0]\nRPD="
       "31\nLPD=31\n"
       "[Frame0]\nBridgeWidth=18\nLength=50\nHeight=40\nRShape=" +
           platform::replicate("250,", 36) + "\nLShape=" + platform::replicate("250,", 36) + "\n"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.what);
    dir.write("PROG/IN.INI", f.file);
    EXPECT_EQ(readFralOrder(*clearedOrder(), "IN.INI", true), "");
  }
}

TEST_F(Fral, ReadCases) {
  // The setting is emptied for the case with ROptima=1: cut to order then still gives a row of
  // category 20, but with an empty code and text.
  lens().SetString("PRODUCT", "CODE_CTO", "");
  struct Case {
    const char* what;
    std::string file;
    std::function<void(const Order_Header&)> check;
  } cases[] = {
      {"a diameter text alone", "[Lens0]\nRGlassCode=A\nRGlassDiameterText=70\n",
       [](const Order_Header& o) {
         EXPECT_EQ(o.oSideR->nDM1, 70);
         EXPECT_EQ(o.oSideR->nDM2, 0);
       }},
      {"four digits give characters 3 and 4", "[Lens0]\nRGlassCode=A\nRGlassDiameterText=7065\n",
       [](const Order_Header& o) { EXPECT_EQ(o.oSideR->nDM2, 65); }},
      {"a separator moves the second diameter", "[Lens0]\nRGlassCode=A\nRGlassDiameterText=70/65\n",
       [](const Order_Header& o) { EXPECT_EQ(o.oSideR->nDM2, 65); }},
      {"horizontal and decentration keys win",
       "[Lens0]\nRGlassCode=A\nRGlassDiameterText=7075\nRGlassDiameterHor=70\nRGlassPreDecentrationHor=2.5\n"
       "RGlassDiameterVert=70\n",
       [](const Order_Header& o) {
         // The second diameter follows from the first and the decentration: 70 + 2 * 2.5 = 75.
         // This is the reverse of what the writer computes.
         EXPECT_EQ(o.oSideR->nDM1, 70);
         EXPECT_EQ(o.oSideR->nDM2, 75);
         EXPECT_EQ(o.oSideR->nDM3, 0) << "equal to the horizontal one";
       }},
      {"asterisks read as no decentration",
       "[Lens0]\nRGlassCode=A\nRGlassDiameterText=7065\nRGlassPreDecentrationHor=***\n",
       [](const Order_Header& o) { EXPECT_EQ(o.oSideR->nDM2, 65); }},
      {"decimal commas",
       "[Refraction]\nRSphere=-1,25\nRAddition= 2,5 \n[Lens0]\nRGlassCode=A\nRMidThickness=1,8\n",
       [](const Order_Header& o) {
         // A comma counts as the decimal sign, and blanks around a number do not matter.
         EXPECT_EQ(o.oSideR->nSphere, -1.25);
         EXPECT_EQ(o.oSideR->nAddition, 2.5);
         EXPECT_EQ(o.oSideR->nMinCtr, 1.8);
       }},
      {"non-numeric and over-long values",
       "[Refraction]\nRSphere=abc\nRAxis=" + std::string(600, '9') + "\n[Lens0]\nRGlassCode=A\n",
       [](const Order_Header& o) {
         // Text that is no number reads as 0. The axis is kept as text and cut to 499 characters,
         // so 600 digits do not come in whole.
         EXPECT_EQ(o.oSideR->nSphere, 0);
         EXPECT_EQ(o.oSideR->cAxis.size(), 499u);
       }},
      {"a lens name alone makes the side; base as stored",
       "[Lens0]\nLGlassName=Lens L\n[Refraction]\nLBase=090\nLPrism=1.5\n",
       [](const Order_Header& o) {
         EXPECT_FALSE(o.oSideR->lOrder);
         EXPECT_TRUE(o.oSideL->lOrder);
         // Without a lens code the name serves as code and as text of the first row. With both
         // present the code wins, as the next case shows with C and N.
         EXPECT_EQ(orv::test::shown((*o.oSideL->aCode)[0]), "{Lens L,01,Lens L}");
         EXPECT_EQ(o.oSideL->cBase1, "090");
         EXPECT_EQ(o.oSideL->nPrism1, 1.5);
         // The file has one prism for each eye. It goes into the first component with its base as
         // written, leading zero included, and is not split up again.
         EXPECT_EQ(o.oSideL->nPrism2, 0);
       }},
      {"coatings in their order, cut to order without a configured code",
       "[Lens0]\nRGlassName=N\nRGlassCode=C\nCoatingReflexLayer=AR\nCoatingUVLayer=UV\nROptima=1\nLGlassCode="
       "D\nLOptima=0\n",
       [](const Order_Header& o) {
         EXPECT_EQ(orv::test::shown(Value(o.oSideR->aCode)).substr(0, 32),
                   "{{C,01,C},{AR,03,AR},{UV,05,UV},");
         const platform::Array& cto = *(*o.oSideR->aCode)[3].array();
         // ASSERT guards the three accesses in the next line.
         ASSERT_EQ(cto.size(), 3u);
         EXPECT_EQ(cto[0].text() + "|" + cto[1].text() + "|" + cto[2].text(), "|20|");
         // Rows follow each other without gaps: after lens, two coatings and cut to order the
         // fifth one is still nil, although tint and hard layer are missing.
         EXPECT_TRUE((*o.oSideR->aCode)[4].isNil());
         EXPECT_TRUE(o.oSideR->lCTO);
         EXPECT_FALSE(o.oSideL->lCTO);
       }},
      {"Y before H", "[Lens0]\nRGlassCode=A\nLGlassCode=B\n[Centering0]\nRY=0\nRH=18.5\nLY=19\nLH=25\n",
       [](const Order_Header& o) {
         // RY=0 counts as no height, so RH is taken. On the left LY=19 has a value and LH is
         // ignored.
         EXPECT_EQ(o.oSideR->nDH, 18.5);
         EXPECT_EQ(o.oSideL->nDH, 19);
       }},
      {"near distance in tenths or centimetres",
       "[Lens0]\nRGlassCode=A\nLGlassCode=B\n[Centering0]\nObjDistanceNear=400\n",
       [](const Order_Header& o) { EXPECT_EQ(o.oSideL->oIndividSide->nObjectDist, 40); }},
      {"a near distance of 100 stays", "[Lens0]\nRGlassCode=A\n[Centering0]\nObjDistanceNear=100\n",
       [](const Order_Header& o) { EXPECT_EQ(o.oSideR->oIndividSide->nReadDist, 100); }},
      {"side forms before shared ones",
       "[Lens0]\nRGlassCode=A\nLGlassCode=B\n[Centering0]\nRFrameAng=6\nFrameAng=8\nCornDist=12\n"
       "LCornDist=14\n[Frame0]\nLFSW=3\n",
       [](const Order_Header& o) {
         // The right side has its own angle, 6, and the left falls back on the shared 8. For the
         // distance it is the other way round: the right takes the shared 12 and the left its own
         // 14.
         EXPECT_EQ(o.oSideR->oIndividSide->nPanto, 6);
         EXPECT_EQ(o.oSideL->oIndividSide->nPanto, 8);
         EXPECT_EQ(o.oSideR->oIndividSide->nCVD, 12);
         EXPECT_EQ(o.oSideL->oIndividSide->nCVD, 14);
         // The face form stands in LFSW only, so the flag may be set on the left side alone.
         EXPECT_FALSE(o.oSideR->oIndividSide->lFaceForm);
         EXPECT_TRUE(o.oSideL->oIndividSide->lFaceForm);
       }},
      {"preferences as letters, at most three",
       "[Lens0]\nRGlassCode=A\n[Refraction]\nPreferenceNear=1\nPreferenceInter=0\nPreferenceFar=1\n",
       [](const Order_Header& o) { EXPECT_EQ(o.oSideR->oIndividSide->cPreference, "NF"); }},
      {"no preference key keeps the cleared value", "[Lens0]\nRGlassCode=A\n[Refraction]\nPreferenceNear=0\n",
       [](const Order_Header& o) { EXPECT_EQ(o.oSideR->oIndividSide->cPreference, "   "); }},
      {"head tilt wins over head inclination",
       "[Lens0]\nRGlassCode=A\n[Centering0]\nHeadInclination=4\n[Refraction]\nAmountOfHeadTilt=6\nHeadCape="
       "0\n",
       [](const Order_Header& o) {
         EXPECT_EQ(o.oSideR->oIndividSide->nHeadIncl, 6);
         // The key HeadCape sets the flag by being there, even with the value 0.
         EXPECT_TRUE(o.oSideR->oIndividSide->lCap);
       }},
      {"a shape of zeros is no shape",
       "[Lens0]\nRGlassCode=A\n[Frame0]\nRShape=0,0,0,250,250\nLShape=\nBridgeWidth=18\n",
       [](const Order_Header& o) {
         EXPECT_FALSE(o.oForm->lForm);
         // The bridge width is taken only together with a usable shape, so the 18 of the file is
         // not stored.
         EXPECT_EQ(o.oForm->nDbl, 0);
       }},
      {"short and non-numeric shapes are no shapes",
       "[Lens0]\nRGlassCode=A\nLGlassCode=B\n[Frame0]\nRShape=250,250\nLShape=ab,cd,ef,gh\nLength=50\n",
       [](const Order_Header& o) {
         // Two radii are too few for the right shape, and the left one holds letters. The box
         // stays at zero too, although Length is given.
         EXPECT_FALSE(o.oForm->lForm);
         EXPECT_EQ(orv::test::shown(Value(o.oSideL->oFormSide->aBox)), "{0,0}");
         EXPECT_TRUE(o.oForm->cTracerHex.empty());
       }},
      {"names in any case, as the profile functions match them",
       "[lens0]\nrglasscode=A\n[REFRACTION]\nRSPHERE=+0.75\n",
       [](const Order_Header& o) {
         EXPECT_TRUE(o.oSideR->lOrder);
         EXPECT_EQ(o.oSideR->nSphere, 0.75);
       }},
      {"a missing file reads as empty", "",
       [](const Order_Header& o) {
         // The empty text marks the case without a file: the loop below writes none, and the
         // reader must manage without it.
         EXPECT_FALSE(o.oSideR->lOrder);
         EXPECT_FALSE(o.oSideL->lOrder);
         EXPECT_TRUE(o.cRemark.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one name, so the file of the case before is removed; the last case relies on
    // finding none.
    std::filesystem::remove(prog() / "IN.INI");
    if (c.file.empty()) {
      c.check(*read("IN.INI"));
      continue;
    }
    c.check(*readText(c.file));
  }
}

TEST_F(Fral, PreferencesFollowTheTypesStoredForm) {
  // The same two keys, near and far, are stored in three ways: KYB keeps a place for each letter,
  // with a blank for the one not chosen, KY2 stores a digit, and without a type the letters are
  // packed.
  for (auto [type, expected] : {std::pair{"KYB", "N F"}, {"KY2", "5"}, {"", "NF"}}) {
    auto o = clearedOrder();
    // The type must be set before reading, since the reader chooses the stored form by it.
    o->oIndividual->cType = type;
    dir.write("PROG/IN.INI",
              "[Lens0]\r\nRGlassCode=A\r\n[Refraction]\r\nPreferenceNear=1\r\nPreferenceFar=1\r\n");
    readFralOrder(*o, "IN.INI");
    EXPECT_EQ(o->oSideR->oIndividSide->cPreference, expected) << type;
    // and out again
    const config::IniDocument d(write(*o, "OUT.INI"));
    // Whatever form is stored, the writer must find the same choices in it; the one not made is
    // left out of the file and not written as 0.
    EXPECT_EQ(d.value("Refraction", "PreferenceNear"), "1") << type;
    EXPECT_FALSE(d.value("Refraction", "PreferenceInter")) << type;
    EXPECT_EQ(d.value("Refraction", "PreferenceFar"), "1") << type;
  }
}

TEST_F(Fral, MethodsByName) {
  // The calls by name below need the methods to be registered first.
  registerFralMethods();
  auto o = buildOrder("O cRemark=ByName\nR lOrder=T\ncode R A 01 A\n").order;
  // The Value shares the order, so what write_Fral sets on it can be seen through o.
  const Value order(std::static_pointer_cast<platform::Object>(o));
  platform::EvalResult w = platform::callMethod(order, "write_Fral", {Value("NAMED.INI")});
  ASSERT_TRUE(w.ok()) << w.error;
  EXPECT_TRUE(w.value.logical());
  EXPECT_TRUE(o->oFralIni.isObject());
  // Both are the same object, not equal copies, so a side can write into the file that its header
  // opened.
  EXPECT_EQ(o->oSideR->oFralIni.object(), o->oFralIni.object()) << "the sides share the header's file";
  auto back = clearedOrder();
  platform::EvalResult r = platform::callMethod(Value(std::static_pointer_cast<platform::Object>(back)),
                                                "read_Fral", {Value("NAMED.INI")});
  ASSERT_TRUE(r.ok()) << r.error;
  // read_Fral returns the order it was called on and not a new one.
  EXPECT_EQ(r.value.object(), std::static_pointer_cast<platform::Object>(back));
  EXPECT_EQ(back->cRemark, "ByName");
  platform::EvalResult g =
      platform::callMethod(back->oFralIni, "GetString", {Value("Lens0"), Value("RGlassCode")});
  ASSERT_TRUE(g.ok()) << g.error;
  EXPECT_EQ(g.value.text(), "A");
  // A side written alone goes to the header's file at once.
  back->oSideL->lOrder = true;
  (*back->oSideL->aCode)[0] = Value::newArray({Value("B"), Value("01"), Value("B")});
  // No file name is given: the side writes to NAMED.INI, which back knows from its read_Fral.
  // Without that earlier call it would have no file to write to.
  platform::EvalResult s =
      platform::callMethod(Value(std::static_pointer_cast<platform::Object>(back->oSideL)), "write_Fral");
  ASSERT_TRUE(s.ok()) << s.error;
  // The file is read afresh from disk, so the check does not rest on what the shared file object
  // holds in memory.
  EXPECT_EQ(config::IniDocument(fileText(prog() / "NAMED.INI")).value("Lens0", "LGlassCode"), "B");
  EXPECT_TRUE(peerAgrees(prog() / "NAMED.INI"));
}

}  // namespace
}  // namespace orv::formats::fral
