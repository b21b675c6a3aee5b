// The MO1 text order: golden files written by hand from the record tables
// (fixed clock, no version pairs), with a lens-range table made in set-up;
// the shape file in both folders; appending; reported failures; by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EdiTestOrder.h"
#include "config/TIniFile.h"
#include "data/dbf/DbfOpen.h"
#include "formats/mo1/Mo1Order.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "platform/VersionResource.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkArea.h"
#include "platform/dbf/WorkAreas.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "support/CallByName.h"
#include "support/FailingFs.h"
#include "support/Golden.h"
#include "support/TempDir.h"
#include "tables/DbfTables.h"
#include "util/SettingsFixture.h"

namespace orv::formats::mo1 {
namespace {

using formats::edifact::test::buildOrder;
using order::Order_Header;
using platform::Value;

using orv::test::fileText;

// The lens-range table lists 70 mm for LNS001 and SV15 of supplier LUM.
class Mo1Fixture : public orv::test::SettingsFixture {
 protected:
  // Every test starts from the same state: three folders under prog(), an ini naming two of them,
  // and a lens-range table built from nothing. The table is opened twice, first under the alias
  // LRSETUP to fill and index it, then as LENSRANGE for the tests. A subclass inherits all of this
  // and may replace the ini afterwards.
  Mo1Fixture() {
    platform::setVersionResource({});
    std::filesystem::create_directories(prog() / "CAT");
    std::filesystem::create_directories(prog() / "MO1");
    std::filesystem::create_directories(prog() / "ARCH");
    lens().SetString("PATH", "PRODUCT", "CAT\\");
    dir.write("PROG/INTERFACE.INI", "[TESSALINE]\r\nMO1PATH=MO1\\\r\nARCHPATH=ARCH\\\r\n");
    // The ini text is written to disk first and a new TIniFile put in pubValues after it. Tests
    // that change the folders repeat both steps in this order.
    pubValues->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
    std::string error;
    const auto file = prog() / "CAT" / "ZU6_LENSRANGE.DBF";
    EXPECT_TRUE(platform::dbf::createTable(
        file, {{"SUPPCODE", 'C', 3, 0}, {"LENSCODE", 'C', 6, 0}, {"DIAM", 'C', 4, 0}}, &error))
        << error;
    // The set-up alias keeps filling and indexing apart from LENSRANGE, the alias under which the
    // finished table is opened at the end.
    EXPECT_TRUE(data::DBF_OPEN("CAT\\ZU6_LENSRANGE.DBF", "LRSETUP"));
    platform::dbf::WorkArea& area = *platform::dbf::workAreas().find("LRSETUP");
    // LENSCODE is six characters wide, so SV15 carries two blanks. With them the index key has
    // fixed columns: "LUM" + "SV15  " + "7000" is 3 + 6 + 4 = 13 characters.
    for (const char* code : {"LNS001", "SV15  "}) {
      EXPECT_EQ(area.appendBlank(), platform::dbf::DbfStatus::Ok);
      area.put("SUPPCODE", Value("LUM"));
      area.put("LENSCODE", Value(code));
      // The diameter is held as four digits in hundredths of a millimetre: 70.00 mm is "7000".
      area.put("DIAM", Value("7000"));
    }
    EXPECT_TRUE(
        data::DBF_INDEX("LRSETUP", "CAT\\ZU6_LENSRANGE.NTX", "LENSRANGE", "suppcode+lenscode+diam", true));
    // The set-up alias is closed before the same file is opened through the table layer.
    platform::dbf::workAreas().close("LRSETUP");
    EXPECT_TRUE(tables::OPEN_DBF_TABLE("LENSRANGE", lens()));
  }
  // The next test's constructor opens LENSRANGE again, so this one must not stay open. A derived
  // destructor body runs before that of SettingsFixture, so the base is still whole when the table
  // is closed.
  ~Mo1Fixture() override { tables::CLOSE_DBF_TABLE("LENSRANGE"); }
};

class Mo1WriterGolden : public Mo1Fixture, public ::testing::WithParamInterface<orv::test::GoldenCase> {};

TEST_P(Mo1WriterGolden, Matches) {
  const orv::test::GoldenCase& g = GetParam();
  // A case that could not be collected properly carries its reason in g.error; stopping here shows
  // that reason instead of a later mismatch.
  ASSERT_TRUE(g.error.empty()) << g.error;
  std::shared_ptr<Order_Header> o;
  // The pointer is declared outside because the macro puts its statement in a scope of its own. A
  // script that buildOrder rejects by throwing ends the case here.
  ASSERT_NO_THROW(o = buildOrder(g.readInput()).order);
  Mo1Written written;
  EXPECT_EQ(writeMo1Order(*o, "SEND.TXT", &written), 0);
  EXPECT_TRUE(written.sendFile && written.shapeFiles);
  // The writer is given a bare name, and the file is then read from prog(), so relative names must
  // resolve there.
  EXPECT_TRUE(orv::test::matchesGolden(fileText(prog() / "SEND.TXT"), g.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, Mo1WriterGolden, ::testing::ValuesIn(orv::test::goldenCases("formats/mo1")),
                         orv::test::goldenCaseName);

class Mo1 : public Mo1Fixture {
 protected:
  // Builds the order the shape tests share: number 4711, which gives the file name M0004711.MO1,
  // and a right lens of 70 mm. The lines in more come last and so replace earlier values: "R
  // nDM1=99" wins over the 70 set here.
  std::shared_ptr<Order_Header> shaped(const std::string& more) {
    auto o = buildOrder(
                 "O cOrdNumb=4711\nF lForm=T\nF cTracerTyp=TBLNAT\nR lOrder=T\nR cGroup_Ext=G\nR cMat_Ext=2\n"
                 "code R LNS001 01 EXT001\nR nDM1=70\n" +
                 more)
                 .order;
    // The tracer text is set on the finished form: 128 groups of four digits, 512 characters.
    o->oForm->cTracerHex = platform::replicate("2500", 128);
    return o;
  }
};

TEST_F(Mo1, TheShapeFileGoesIntoBothFolders) {
  auto o = shaped("");
  EXPECT_EQ(writeMo1Order(*o, "SEND.TXT"), 0);
  // The expected text comes from the form itself, so this test pins where the file goes and that
  // both copies are identical, not what the shape records contain. "G2" joins the cGroup_Ext and
  // cMat_Ext values set in shaped(). The check for empty keeps two empty texts from passing as a
  // match.
  const std::string expected = o->oForm->create_MO1("G2");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(fileText(prog() / "MO1" / "M0004711.MO1"), expected);
  EXPECT_EQ(fileText(prog() / "ARCH" / "M0004711.MO1"), expected);
  // A second send replaces it.
  dir.write("PROG/MO1/M0004711.MO1", "old");
  // Equality with the whole expected text shows that the shape file is overwritten, whereas the
  // send file grows with each call.
  EXPECT_EQ(writeMo1Order(*o, "SEND.TXT"), 0);
  EXPECT_EQ(fileText(prog() / "MO1" / "M0004711.MO1"), expected);
}

TEST_F(Mo1, EmptyFoldersPutTheShapeFileInTheWorkingFolder) {
  // Neither folder key is present, so the shape file name stands without a folder and lands in
  // prog().
  dir.write("PROG/INTERFACE.INI", "[TESSALINE]\r\n");
  pubValues->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  auto o = shaped("");
  EXPECT_EQ(writeMo1Order(*o, "SEND.TXT"), 0);
  EXPECT_TRUE(std::filesystem::exists(prog() / "M0004711.MO1"));
}

TEST_F(Mo1, FailedWritesAreReported) {
  // The MISSING folder is not created, so the archive copy fails while the copy into MO1 can
  // succeed.
  dir.write("PROG/INTERFACE.INI", "[TESSALINE]\r\nMO1PATH=MO1\\\r\nARCHPATH=MISSING\\\r\n");
  pubValues->oInterfaceIni = std::make_shared<config::TIniFile>("INTERFACE.INI");
  auto o = shaped("");
  Mo1Written w;
  // The result -2 means that the send file was written but a shape file was not. The shapeFiles
  // flag needs both copies, and the copy already made in MO1 stays there.
  EXPECT_EQ(writeMo1Order(*o, "SEND.TXT", &w), -2);
  EXPECT_TRUE(w.sendFile);
  EXPECT_FALSE(w.shapeFiles);
  EXPECT_TRUE(std::filesystem::exists(prog() / "MO1" / "M0004711.MO1"));
  // The same w is passed again with sendFile still true from the call before, so the false
  // expected below also shows that the writer resets it.
  EXPECT_EQ(writeMo1Order(*o, orv::test::kFullDevice.string(), &w), -1);
  EXPECT_FALSE(w.sendFile);
  // This order has no form, so the failure can come from the send file alone. The call also leaves
  // out the optional Mo1Written argument.
  auto plain = buildOrder("O cOrdNumb=1\nR lOrder=T\ncode R LNS001 01 E\n").order;
  EXPECT_EQ(writeMo1Order(*plain, orv::test::unwritablePath(dir, "SEND.TXT").string()), -1);
}

// Asterisks in a fixed MO1 field read as a wrong value: a number one past
// its field refuses the order, and neither the send file nor a shape file is
// written; the edge goes.
TEST_F(Mo1, ANumberPastItsFieldRefusesTheOrderTheEdgeGoes) {
  // Most values go out as four digits in hundredths, with the sign outside the count: -99.99
  // becomes "-9999" after record number 005, while -100 would need the five digits 10000. A
  // diameter may have two whole digits, so 99 gives "9900" and 100 is refused.
  const struct {
    const char* lines;
    const char* written;  // in the block when it fits
    const char* refusal;  // "" when it fits
  } cases[] = {
      {"R nSphere=-99.99", "|005-9999", ""},
      {"R nSphere=-100", "", "the sphere -100 does not fit its 4 characters"},
      {"R nAddition=99.99", "|0089999", ""},
      {"R nAddition=100", "", "the addition 100 does not fit its 4 characters"},
      {"FR aBox=99.99;38", "|0039999", ""},
      {"FR aBox=100;38", "", "the box width 100 does not fit its 4 characters"},
      {"R nDM1=99", "|0049900", ""},
      {"R nDM1=100", "", "the diameter 100 does not fit its 2 characters"},
      // Rounded as written: 1.005 is 1.01, not the binary 100.4999... hundredths.
      {"R nAddition=1.005", "|0080101", ""},
      // A zero-padded field has no place for a sign.
      {"I cType=KI2\nIR nCVD=-1\nIL nCVD=12", "",
       "the right vertex distance -1 is negative, and its field has no sign"},
      {"I cType=KI2\nIR nCVD=0\nIL nCVD=12", "V000/120;", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    // The send file is appended to, so a block from an earlier case could satisfy the search
    // below, and any file left over would make a refused case look as if it had written something.
    for (const char* f : {"SEND.TXT", "MO1/M0004711.MO1", "ARCH/M0004711.MO1"})
      std::filesystem::remove(prog() / f);
    auto o = shaped(std::string(c.lines) + "\n");
    Mo1Written w;
    const int rc = writeMo1Order(*o, "SEND.TXT", &w);
    EXPECT_EQ(w.refusal, c.refusal);
    if (*c.refusal) {
      EXPECT_EQ(rc, -1);
      for (const char* f : {"SEND.TXT", "MO1/M0004711.MO1", "ARCH/M0004711.MO1"})
        EXPECT_FALSE(std::filesystem::exists(prog() / f)) << f;
      continue;
    }
    EXPECT_EQ(rc, 0);
    const std::string block = fileText(prog() / "SEND.TXT");
    EXPECT_NE(block.find(c.written), std::string::npos) << block;
    // No field of an accepted order may be filled with asterisks, not just the one under test.
    EXPECT_EQ(block.find('*'), std::string::npos) << block;
  }
}

TEST_F(Mo1, TwoOrdersAppendTwoBlocks) {
  auto o = buildOrder("O cOrdNumb=1\nR lOrder=T\ncode R LNS001 01 E\nR nDM1=70\nO cSupplier=LUM\n").order;
  EXPECT_EQ(writeMo1Order(*o, "SEND.TXT"), 0);
  // The same order object is sent again with only its number changed, so the two blocks differ in
  // their headings: the number is padded with zeros to 15 digits.
  o->cOrdNumb = "2";
  EXPECT_EQ(writeMo1Order(*o, "SEND.TXT"), 0);
  const std::string text = fileText(prog() / "SEND.TXT");
  EXPECT_EQ(text.find("[000000000000001]\r\n"), 0u);
  // The second heading must follow directly on the end record of the first block, with no gap and
  // nothing overwritten.
  EXPECT_NE(text.find("999|002FIN\r\n[000000000000002]\r\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("999|002FIN\r\n"));
  EXPECT_EQ(text.find("512|"), std::string::npos) << "a listed diameter and nothing else: no option record";
}

TEST_F(Mo1, IndividualTextAndRemarkField) {
  struct Case {
    const char* script;
    const char* text;
    const char* field020;
  } cases[] = {
      {"I cType=KI2\nIR nObjectDist=40\nIR nFaceForm=5\nIR nPanto=-8\nIR nCVD=12\nIL nCVD=13\n",
       "RD40;W050;T-080;V120/130;", "|020$RD40;W050;T-080;V120/130;$"},
      {"I cType=KI3\nIR nObjectDist=35\nIR nPanto=4\nIR nInset=2\n", "RD35;W000;T+040;V000/000;", nullptr},
      {"I cType=KI3\nIR nInset=2\nIL nInset=2.5\n", "W000;T+000;V000/000;I20/25;", nullptr},
      {"I cType=KIW\nIR nObjectDist=40\n", "", nullptr},
      // A part of a listed type is none of them.
      {"I cType=KI\nIR nObjectDist=40\nIR nCVD=12\n", "", nullptr},
      {"I cType=\nO cRemark=  Bitte \x81 \n", "", "|020$Bitte \xFC$"},
      {"I cType=\n", "", ""},
      {"O cReference=A\rB\nO cRemark=x\ry\n", "", "|020$x y$"},
      // Control bytes of a received text, and a tab, are no record bytes.
      {"O cReference=A\x1E"
       "B\nO cRemark=x\x1C\ty\x01z\n",
       "", "|020$x  y z$"},
      // The left record leads when the right lens is not ordered.
      {"I cType=KI4\nR lOrder=F\nL lOrder=T\nIL nFaceForm=2\nIR nFaceForm=9\n", "W020;T+000;V000/000;",
       nullptr},
  };
  // The remark with byte 0x81 depends on this pair: u-umlaut is 0x81 in code page 850 and 0xFC in
  // 1252, the form expected in the file.
  platform::setActiveCodePages(850, 1252);
  for (const Case& c : cases) {
    auto o = buildOrder(std::string("O cOrdNumb=5\nR lOrder=T\ncode R LNS001 01 E\n") + c.script).order;
    EXPECT_EQ(mo1IndividualText(*o), c.text) << c.script;
    if (!c.field020) continue;
    // Without this the blocks of earlier cases would stay in the file, and a check that 020 is
    // absent could fail on their account.
    std::filesystem::remove(prog() / "SEND.TXT");
    writeMo1Order(*o, "SEND.TXT");
    const std::string text = fileText(prog() / "SEND.TXT");
    if (*c.field020)
      EXPECT_NE(text.find(c.field020), std::string::npos) << c.script;
    else
      EXPECT_EQ(text.find("|020"), std::string::npos) << c.script;
    // Every record stays on its own line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), std::count(text.begin(), text.end(), '\n'));
    // The cast matters where char is signed: 0xFC would otherwise be negative and count as a
    // control byte.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char ch) {
      return static_cast<unsigned char>(ch) >= 0x20 || ch == '\r' || ch == '\n';
    })) << c.script;
  }
}

TEST_F(Mo1, SideLinesAndMethodsByName) {
  // The names have to be registered before callMethod can find write_Dravi on a side or an order.
  registerMo1Methods();
  auto o =
      buildOrder("O cOrdNumb=3\nO cSupplier=LUM\nR lOrder=T\ncode R LNS001 01 E\nR nDM1=70\nL lOrder=F\n")
          .order;
  EXPECT_TRUE(mo1SideLines(*o->oSideL, true).empty()) << "an unordered side";
  const Value side(std::static_pointer_cast<platform::Object>(o->oSideR));
  // The side method returns an array of record texts. An unset sphere still gives a record,
  // "005+0000", and the 70 mm diameter shows as "0047000".
  platform::EvalResult lines = platform::callMethod(side, "write_Dravi", {Value(true)});
  ASSERT_TRUE(lines.ok()) << lines.error;
  EXPECT_EQ(orv::test::shown(lines.value),
            "{001|0010001|00300001|0090,510|00000010001|002E|0047000|005+0000|0240|0280|0400}");
  const Value order(std::static_pointer_cast<platform::Object>(o));
  // Called on the order, the same name writes the file and returns the writer's result code, 0
  // here. The two trailing arguments are passed as empty values.
  platform::EvalResult r = platform::callMethod(order, "write_Dravi", {Value("NAMED.TXT"), Value(), Value()});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.value.number(), 0);
  EXPECT_TRUE(fileText(prog() / "NAMED.TXT").ends_with("999|002FIN\r\n"));
}

}  // namespace
}  // namespace orv::formats::mo1
