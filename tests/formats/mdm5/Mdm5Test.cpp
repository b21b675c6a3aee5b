// The MDM5 text order: golden files written by hand from the column tables,
// a table of lens lines read into orders, round trips and the methods by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EdiTestOrder.h"
#include "formats/mdm5/Mdm5Order.h"
#include "individual/Individual_Side.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "support/CallByName.h"
#include "support/FailingFs.h"
#include "support/Golden.h"
#include "support/TempDir.h"
#include "util/SettingsFixture.h"

namespace orv::formats::mdm5 {
namespace {

using formats::edifact::test::buildOrder;
using formats::edifact::test::clearedOrder;
using order::Order_Header;
using platform::Value;

using orv::test::fileText;

// Picks the value behind " key=" from a line of key=value words, up to the next blank. The blank
// in front of the key is part of the search, so "ident" is not found inside a longer key, nor as
// the first word of a line. For "head opening=1 count=4" and "count" the match is at 14, the value
// starts at 14 + 5 + 2 = 21 and "4" comes back. Without a later blank the length overflows to a
// huge count, which substr cuts to the end of the line. A missing key and an empty value both give
// "".
std::string word(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(" " + key + "=");
  if (at == std::string::npos) return {};
  const std::size_t from = at + key.size() + 2;
  return line.substr(from, line.find(' ', from) - from);
}

// The case's "head" line holds the call; the rest builds the order.
struct WriterCase {
  // Holds the built order together with the date and time the case is to run at, so it has to live
  // as long as the order is used.
  edifact::test::EdiFixture fixture;
  bool opening = false, closing = false;
  // The count handed to the writer, which is expected to answer this number plus one.
  double count = 0;
  Mdm5Head head;
};

// Splits a golden input in two: "head" lines become the arguments of the write call, and the other
// lines are collected unchanged for buildOrder. With several "head" lines the flags, the count and
// the ident come from the last one.
WriterCase writerCase(const std::string& input) {
  WriterCase c;
  std::stringstream in(input);
  std::string orderLines;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("head ")) {
      orderLines += line + "\n";
      continue;
    }
    // Just "1" switches a flag on; a missing key or another text leaves it false.
    c.opening = word(line, "opening") == "1";
    c.closing = word(line, "closing") == "1";
    c.count = platform::leadingNumber(word(line, "count"));
    // These three are set only if their key stands in the line. So "text=" passes an empty text on
    // purpose, while a missing key keeps the default of Mdm5Head; word() alone could not tell the
    // two apart.
    for (auto [key, target] : {std::pair{"number", &c.head.number}, std::pair{"code", &c.head.code},
                               std::pair{"text", &c.head.text}})
      if (line.find(" " + std::string(key) + "=") != std::string::npos) *target = word(line, key);
    // The ident is set unconditionally: without the key it becomes empty.
    c.head.ident = word(line, "ident");
  }
  // Built after the loop, so the "head" line may stand anywhere among the order lines.
  c.fixture = buildOrder(orderLines);
  return c;
}

// ---- Writer ----------------------------------------------------------------

class Mdm5WriterGolden : public orv::test::SettingsFixture,
                         public ::testing::WithParamInterface<orv::test::GoldenCase> {};

// Runs one golden case: builds the order, writes it at the case's own time and compares the whole
// file with the expected bytes.
TEST_P(Mdm5WriterGolden, Matches) {
  const orv::test::GoldenCase& g = GetParam();
  // A case that could not be loaded carries its message here and fails by itself, before its input
  // is used.
  ASSERT_TRUE(g.error.empty()) << g.error;
  // Declared outside the macro below, which runs its statement in a block of its own; declared
  // inside, the case would be gone before the write.
  WriterCase c;
  ASSERT_NO_THROW(c = writerCase(g.readInput()));
  // Must stand before the write and lasts to the end of the test, so that the file does not depend
  // on the day and hour of the run.
  platform::ScopedClock clock(c.fixture.clockDate, c.fixture.hour, c.fixture.minute);
  Mdm5Written written;
  // The return value goes up by one per order, however many lines the order takes; whether the
  // file was written is told by the separate flag.
  EXPECT_EQ(writeMdm5Order(*c.fixture.order, "ORDER.MD5", c.opening, c.closing, c.count, c.head, &written),
            c.count + 1);
  EXPECT_TRUE(written.written);
  EXPECT_TRUE(orv::test::matchesGolden(fileText(prog() / "ORDER.MD5"), g.expected));
}

// Each golden input of the "writer" group becomes a test of its own, so a new case needs files and
// no code here.
INSTANTIATE_TEST_SUITE_P(Cases, Mdm5WriterGolden,
                         ::testing::ValuesIn(orv::test::goldenCases("formats/mdm5", "writer")),
                         orv::test::goldenCaseName);

class Mdm5Writer : public orv::test::SettingsFixture {};

// Neither side is ordered, so no lens line is due, yet both calls count up: 0 to 1 and 1 to 2. The
// second call asks for neither opening nor closing line and must leave the two lines of the first
// call in place.
TEST_F(Mdm5Writer, AppendsAndCountsWhateverIsOrdered) {
  auto o = buildOrder("O cCustNumb=1\nR lOrder=F\nL lOrder=F\n").order;
  EXPECT_EQ(writeMdm5Order(*o, "A.MD5", true, true, 0, {.ident = "X"}), 1);
  EXPECT_EQ(writeMdm5Order(*o, "A.MD5", false, false, 1, {.ident = "X"}), 2);
  const std::string text = fileText(prog() / "A.MD5");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << "opening and closing only";
  // The closing line as bytes: "!!", the customer number filled with zeros to 8 digits, the ident
  // filled with blanks to 8 characters, then AENN. The opening line has AGNN in that place, as the
  // test by name at the end shows.
  EXPECT_TRUE(text.ends_with("!!00000001X       AENN\r\n"));
}

TEST_F(Mdm5Writer, ReportsAFileThatCannotBeWritten) {
  auto o = buildOrder("R lOrder=T\ncode R A 01 A\n").order;
  // Starts as true, so the false expected below can only come from the writer.
  Mdm5Written written{.written = true};
  const std::string target = orv::test::unwritablePath(dir, "ORDER.MD5").string();
  // The count still goes from 3 to 4 although nothing could be written; a caller who looks only at
  // the return value does not notice the failure. A refused order behaves differently and leaves
  // the count as it was.
  EXPECT_EQ(writeMdm5Order(*o, target, true, true, 3, {.ident = "X"}, &written), 4);
  EXPECT_FALSE(written.written);
  // The side writer has no count to give back and reports the failure as its plain result.
  EXPECT_FALSE(writeMdm5Side(*o->oSideR, orv::test::kFullDevice.string()));
}

// One lens is one line: line ends from received texts become blanks.
TEST_F(Mdm5Writer, LineEndsInTextsStayInTheirLine) {
  auto o = buildOrder("O cCustNumb=1\nR lOrder=T\ncode R A 01 A\n").order;
  // The part behind the line end looks like an entry of its own, so a break that came through
  // would leave a line that is no record.
  o->cReference = "Bitte bis Freitag\nPRVM=4.00";
  o->cConsumerName = "A\r\nB";
  o->oSideR->cCom = "x\ry";
  o->oSideR->cDrill = "H0\r\n12";
  ASSERT_EQ(writeMdm5Order(*o, "CR.MD5", true, true, 0, {.ident = "X\nY"}), 1);
  const std::string text = fileText(prog() / "CR.MD5");
  // Three ends are due: opening line, one lens line, closing line. As lines end in CR LF, the CRs
  // below must be three as well; a lone CR from "x\ry" would show up there as a fourth.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 3) << text;
  EXPECT_NE(text.find("Bitte bis Freitag PRVM=4.00"), std::string::npos) << text;
  // Two blanks, because CR and LF are replaced one for one. The text keeps its length.
  EXPECT_NE(text.find("A  B"), std::string::npos) << text;
}

// Nor does a control byte or a tab of a received text reach the file.
TEST_F(Mdm5Writer, ControlBytesInTextsBecomeBlanks) {
  auto o = buildOrder("O cCustNumb=1\nR lOrder=T\ncode R A 01 A\n").order;
  // The literal is split because a hex escape takes in every hex digit that follows: "\x1EC" or
  // "\x01E" would be read as one longer escape. The drill text below is split before "12" for the
  // same reason.
  o->cReference =
      "Bitte\x1C\x1E"
      "CRC=1\x1D\x1B\x01"
      "Ende";
  o->cConsumerName = "A\tB";
  o->oSideR->cDrill =
      "H0\x04"
      "12";
  ASSERT_EQ(writeMdm5Order(*o, "CTRL.MD5", true, true, 0, {.ident = "X\x1FY"}), 1);
  const std::string text = fileText(prog() / "CTRL.MD5");
  // The cast matters where char is signed: a byte from 0x80 up would be negative there and fail
  // the comparison, though it is no control byte.
  EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 || c == '\r' || c == '\n';
  })) << text;
  // Two control bytes give two blanks and three give three, so here too each byte is replaced and
  // none is dropped.
  EXPECT_NE(text.find("Bitte  CRC=1   Ende"), std::string::npos) << text;
  EXPECT_NE(text.find("A B"), std::string::npos) << text;
}

// ---- Reader ----------------------------------------------------------------

// A lens line: the fixed part blank but for the given columns, then the
// sub-records.
std::string line(std::initializer_list<std::pair<std::size_t, std::string>> cols,
                 std::string subRecords = "") {
  // The fixed part is 277 columns long; sub-records begin at column 278.
  std::string l(277, ' ');
  // Columns count from 1 as in the column tables, so {37, "-"} lands at index 36. The text
  // overwrites blanks and the length stays 277 as long as it ends within the fixed part.
  for (const auto& [at, text] : cols) l.replace(at - 1, text.size(), text);
  return l + subRecords;
}

// Fetches a member by a path such as "R.nSphere" and returns it as display text, which lets the
// tables below hold numbers, logicals and arrays alike as strings. The part before the dot chooses
// the object, the rest is looked up by name.
std::string field(const Order_Header& o, const std::string& path) {
  const std::size_t dot = path.find('.');
  const std::string where = path.substr(0, dot), name = path.substr(dot + 1);
  std::shared_ptr<platform::Object> target;
  // The order comes in as const, so its shared pointer is one to const; the cast is needed to wrap
  // it in a Value. It is only read here.
  if (where == "O") target = std::const_pointer_cast<platform::Object>(o.shared_from_this());
  if (where == "R") target = o.oSideR;
  if (where == "L") target = o.oSideL;
  if (where == "F") target = o.oForm;
  if (where == "FR") target = o.oSideR->oFormSide;
  if (where == "IR") target = o.oSideR->oIndividSide;
  // An unknown prefix or an object that is not there gives a text in angle brackets, as does a
  // failed lookup below. The comparison then fails with the cause in its message.
  if (!target) return "<no " + where + ">";
  const platform::EvalResult r = platform::getMember(Value(target), name);
  return r.ok() ? orv::test::shown(r.value) : "<" + r.error + ">";
}

class Mdm5Reader : public orv::test::SettingsFixture {};

TEST_F(Mdm5Reader, ReadsLinesIntoTheOrder) {
  // Frame size values are hundredths without a point: 5250 is read as 52.5, 1800 as 18, +3150 as
  // 31.5 and -0220 as -2.2. They are written one to a row here but follow each other without a
  // gap.
  const std::string zf =
      "ZF10041"
      "5250"
      "3800"
      "1800"
      "+3150"
      "-0220"
      "3012"
      "M ";
  // Each case pairs lens lines with member paths for field(). Powers are hundredths with their
  // sign in a column of its own: "-" in 37 and " 225" from 38 give -2.25. Thicknesses are tenths:
  // "025018" from 90 gives 2.5 and 1.8. In column 12 "0" means the right side, "1" or a blank the
  // left. The diameter field holds two numbers of two digits: "6565" gives 65 and no second
  // diameter.
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::string>> expected;
  } cases[] = {
      {"blank side column reads the left side",
       {line({{15, "ABC123"}, {37, "-"}, {38, " 225"}, {42, "+"}, {43, "  50"}, {51, "  5"}})},
       {{"L.lOrder", ".T."},
        {"R.lOrder", ".F."},
        {"L.nSphere", "-2.25"},
        {"L.nCylinder", "0.5"},
        {"L.cAxis", "  5"},
        {"L.cForm", "R"},
        {"L.aCode", "{{ABC123,01,ABC123},NIL"}}},
      {"a sign other than + reads negative; equal or blank diameters give no second one",
       {line({{12, "0"}, {33, "6565"}, {37, " "}, {38, " 100"}}), line({{12, "1"}, {33, "70"}})},
       {{"R.nSphere", "-1"}, {"R.nDM1", "65"}, {"R.nDM2", "0"}, {"L.nDM1", "70"}, {"L.nDM2", "0"}}},
      {"thickness in tenths, as written",
       {line({{12, "0"}, {90, "025018"}})},
       {{"R.nMinEdg", "2.5"}, {"R.nMinCtr", "1.8"}}},
      {"thicknesses padded with blanks, as foreign writers send them",
       {line({{12, "0"}, {90, " 25 18"}})},
       {{"R.nMinEdg", "2.5"}, {"R.nMinCtr", "1.8"}}},
      {"tint before coating and hardening",
       {line({{12, "0"}, {15, "L1"}, {21, "HMCHRDSUN"}})},
       {{"R.aCode", "{{L1    ,01,L1    },{SUN,02,SUN},{HMC,03,HMC},{HRD,04,HRD},NIL"}}},
      {"second line of one side overwrites the first from row 1",
       {line({{12, "0"}, {15, "FIRST "}, {21, "HMC"}}), line({{12, "0"}, {15, "SECOND"}})},
       {{"R.aCode", "{{SECOND,01,SECOND},{HMC,03,HMC},NIL"}}},
      {"order texts",
       {line({{12, "0"},
              {96, "remark"},
              {136, "reference"},
              {151, "ext number"},
              {166, "Name"},
              {226, "12345"}})},
       {{"O.cRemark", "remark" + std::string(34, ' ')},
        {"O.cReference", "reference      "},
        {"O.cOrdNumbX", "ext number     "},
        {"O.cConsumerZIPCode", "12345   "},
        {"O.cRecType", "N"}}},
      {"frame size, then the edge finish makes the format two characters",
       {line({{12, "0"}}, zf + "    " + "FR10066rfpc  Sf0005+0025G" + std::string(25, ' ') + "0")},
       {{"FR.aBox", "{52.5,38}"},
        {"F.nDbl", "18"},
        {"R.nPD", "31.5"},
        {"R.nDH", "-2.2"},
        {"FR.nHeight", "-2.2"},
        {"R.cFormat", "MB"},
        {"R.cFacette", "S    P"},
        {"FR.nCorr", "0.25"},
        {"F.lForm", ".F."}}},
      {"a tracer record is read only beside an edge finish",
       {line({{12, "0"}}, "TR10020N3H+0000GABCD")},
       {{"F.lForm", ".F."}, {"O.cTracer", ""}}},
      {"tracer record with edge finish: device, shape, frame translation, record type",
       {line({{12, "0"}},
             "FR10066rf    A ...."
             "+0000G" +
                 std::string(25, ' ') + "0" + "TR10020N3H+0000GABCD" + "ZA10017NJNN  0N1 ")},
       {{"F.lForm", ".T."},
        {"O.cTracer", "NDK3D"},
        {"F.cTracerHex", "ABCD"},
        {"R.cFacette", "A"},
        {"R.cFormat", "MN"},
        {"F.cFTyp", "2"},
        {"O.cRecType", "E"}}},
      {"head texts inside name fields do not count",
       {line({{12, "0"}, {166, "ZA10017J"}, {196, "RT10519XX"}})},
       {{"R.lCTO", ".F."}, {"F.lForm", ".F."}, {"R.aCode", "{{      ,01,      },NIL"}}},
      {"cut to order with an empty list, then the tableau",
       {line({{12, "0"}, {15, "L1"}}, "RT10519" + std::string(512, '7') + "ZA10017JN")},
       {{"R.lCTO", ".T."},
        {"R.aCode", "{{L1    ,01,L1    },{20,},NIL"},
        {"F.cTracerTyp", "TBLNAT"},
        {"R.cFormat", "N"},
        {"O.cRecType", "F"}}},
      {"fitting values",
       {line({{12, "0"}},
             "NP10043"
             "120135V-080+050")},
       {{"IR.nCVD", "13.5"},
        {"IR.nPanto", "-8"},
        {"IR.nFaceForm", "5"},
        {"IR.lPanto", ".T."},
        {"IR.nObjectDist", "38"},
        {"O.lInd", ".F."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A cleared order for each case, so that no value from an earlier row can meet an expectation.
    auto o = clearedOrder();
    // The returned reason is ignored on purpose: these lines have no "AG" in columns 1-2 and are
    // refused, but the reader fills the order all the same, and that is what is tested here.
    readMdm5Order(*o, c.lines, "!!00004711ID");
    // Columns 3-10 of the opening line hold the customer number; "00004711" loses its zeros and is
    // set right-aligned in 10 characters.
    EXPECT_EQ(o->cCustNumb, "      4711");
    for (const auto& [path, want] : c.expected) {
      const std::string got = field(*o, path);
      // The code array goes on with further rows, so just its beginning is compared.
      if (path.ends_with("aCode"))
        EXPECT_TRUE(got.starts_with(want)) << path << ": " << got;
      else
        EXPECT_EQ(got, want) << path;
    }
  }
}

TEST_F(Mdm5Reader, ShortAndDamagedLinesGiveEmptyValues) {
  // Lines too short for any column, lines of foreign text, and sub-records that break off soon
  // after their head. The reader has to get through each without reading past the end; the reason
  // it returns is not looked at.
  for (const std::string& bad : {std::string(), std::string("AG"), std::string(300, 'x'),
                                 line({{12, "0"}}, "TR19999N"), line({{12, "0"}}, "FR10066rfTR1")}) {
    auto o = clearedOrder();
    readMdm5Order(*o, {bad}, "");
    // An empty opening line gives customer number 0, in the same 10 characters.
    EXPECT_EQ(o->cCustNumb, "         0");
  }
}

// A line that cannot be read completely refuses the order, naming the line
// and what is wrong; the reader still fills what it could, as above.
TEST_F(Mdm5Reader, LinesThatCannotBeReadRefuseTheOrder) {
  // The smallest line that is accepted: record mark, side, and a sphere with its sign. The table
  // varies it or builds lines like it.
  const std::string good = line({{1, "AG"}, {12, "0"}, {37, "-"}, {38, "0225"}});
  // An empty reason means the order was accepted. Lens lines are numbered from 1 in the order they
  // are passed, and columns of a sub-record count from behind its head: in "1201 5V" after
  // NP10043, columns 4-6 are "1 5". The text is quoted in full field width, so "9O" in the three
  // axis columns appears as "9O " with its blank, and an unprintable byte is spelled out as <byte
  // 1>.
  const struct {
    const char* what;
    std::vector<std::string> lines;
    const char* reason;
  } cases[] = {
      {"a good line", {good}, ""},
      {"a good line of each side", {good, line({{1, "AG"}, {12, "1"}})}, ""},
      {"thicknesses padded with blanks", {line({{1, "AG"}, {12, "0"}, {90, " 25 18"}})}, ""},
      {"a blank inside a thickness",
       {line({{1, "AG"}, {12, "0"}, {90, "2 5"}})},
       "lens line 1: columns 90-92 \"2 5\" hold no number"},
      {"no lens line", {}, "the order has no lens line"},
      {"cut short", {good, good.substr(0, 120)}, "lens line 2 is cut short: 120 of 277 columns"},
      {"another record",
       {line({{1, "ZZ"}, {12, "0"}})},
       "lens line 1 is no lens record (no \"AG\" in columns 1-2)"},
      {"text of another format",
       {std::string(300, 'x')},
       "lens line 1 is no lens record (no \"AG\" in columns 1-2)"},
      {"no side", {line({{1, "AG"}, {12, "R"}})}, "lens line 1 names no side in column 12"},
      {"sign of the cylinder",
       {line({{1, "AG"}, {12, "0"}, {42, "?"}})},
       "lens line 1: column 42 \"?\" is no sign"},
      {"sphere with a point",
       {line({{1, "AG"}, {12, "0"}, {38, "2.25"}})},
       "lens line 1: columns 38-41 \"2.25\" hold no number"},
      {"axis with a letter",
       {good, line({{1, "AG"}, {12, "1"}, {51, "9O"}})},
       "lens line 2: columns 51-53 \"9O \" hold no number"},
      // Read up to the blank, these would be another value.
      {"sphere with a blank inside",
       {line({{1, "AG"}, {12, "0"}, {38, "2 25"}})},
       "lens line 1: columns 38-41 \"2 25\" hold no number"},
      {"frame size with a control byte",
       {line({{1, "AG"}, {12, "0"}},
             "ZF10041"
             "52\x01"
             "0"
             "3800"
             "1800"
             "+3150"
             "-0220"
             "3012"
             "M ")},
       "lens line 1, ZF10041 columns 1-4: \"52<byte 1>0\" is no number"},
      {"vertex distance with a blank inside",
       {good, line({{1, "AG"}, {12, "1"}},
                   "NP10043"
                   "1201 5V-080+050")},
       "lens line 2, NP10043 columns 4-6: \"1 5\" is no number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto o = clearedOrder();
    EXPECT_EQ(readMdm5Order(*o, c.lines, "!!00004711ID"), c.reason);
  }
  // The lens line is good here, so the refusal comes from the opening line alone: its customer
  // number holds a letter.
  auto opened = clearedOrder();
  EXPECT_EQ(readMdm5Order(*opened, {good}, "!!0000a711ID"),
            "the opening line: columns 3-10: \"0000a711\" is no number");
  // By name the reason is the answer; a read order answers NIL.
  registerMdm5Methods();
  auto o = clearedOrder();
  // The lens lines go in as one array and the opening line as a second argument. The line is cut
  // to 20 columns, which the reason must repeat.
  const platform::EvalResult refused = platform::callMethod(
      Value(o), "read_MDM5", {Value::newArray({Value(good.substr(0, 20))}), Value("!!00004711ID")});
  ASSERT_TRUE(refused.ok()) << refused.error;
  EXPECT_EQ(orv::test::shown(refused.value), "lens line 1 is cut short: 20 of 277 columns");
  // The same order is read a second time after the refusal; an earlier failure must not stick to
  // it.
  const platform::EvalResult read =
      platform::callMethod(Value(o), "read_MDM5", {Value::newArray({Value(good)}), Value("!!00004711ID")});
  ASSERT_TRUE(read.ok()) << read.error;
  // The C++ function answers "" for a read order, the method by name NIL; callers by name have to
  // test for NIL.
  EXPECT_TRUE(read.value.isNil());
}

// ---- Round trip ------------------------------------------------------------

TEST_F(Mdm5Reader, WhatIsWrittenReadsBack) {
  // The sides are given different values on purpose: edge thickness and two diameters on the
  // right, centre thickness and one diameter on the left. Values that changed sides would be
  // noticed.
  auto written = buildOrder(
                     "O cCustNumb=815\nO lForm=T\nO cTracer=NDK3D\nO cForm=SHAPEDATA\nO cReference=Ref 1\n"
                     "R lOrder=T\ncode R ABC123 01 ABC123\ncode R HMC 03 HMC\nR nDM1=65\nR nDM2=70\n"
                     "R nSphere=-2.25\nR nCylinder=-0.75\nR cAxis=175\nR nAddition=2.5\nR nMinEdg=1.8\n"
                     "R nBoxX=50\nR nBoxY=40\nR nSW=18\nR nPD=32\nR nDH=21\nR cFormat=M\nR cFacette=G 04\n"
                     "L lOrder=T\ncode L ABC123 01 ABC123\nL nDM1=65\nL nSphere=1\nL nMinCtr=2.2\n")
                     .order;
  ASSERT_EQ(writeMdm5Order(*written, "RT.MD5", true, true, 0, {.ident = "RT"}), 1);
  std::vector<std::string> lines;
  std::stringstream in(fileText(prog() / "RT.MD5"));
  // getline removes the LF, so the last character left is the CR, which is cut off here; the
  // reader is given bare lines.
  for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.size() - 1));
  // Opening line, right lens, left lens, closing line. The indexes below rely on this order.
  ASSERT_EQ(lines.size(), 4u);
  auto read = clearedOrder();
  EXPECT_EQ(readMdm5Order(*read, {lines[1], lines[2]}, lines[0]), "");
  EXPECT_EQ(read->cCustNumb, "       815");
  EXPECT_EQ(read->oSideR->nSphere, -2.25);
  EXPECT_EQ(read->oSideR->nCylinder, -0.75);
  EXPECT_EQ(platform::allTrim(read->oSideR->cAxis), "175");
  EXPECT_EQ(read->oSideR->nAddition, 2.5);
  EXPECT_EQ(read->oSideR->nDM2, 70);
  EXPECT_EQ(read->oSideR->nMinEdg, 1.8);
  EXPECT_EQ(read->oSideL->nMinCtr, 2.2);
  EXPECT_EQ(read->oSideL->nSphere, 1);
  // 34 characters reach just to the "N" of the NIL after the second code, which proves that no
  // third code came in.
  EXPECT_EQ(field(*read, "R.aCode").substr(0, 34), "{{ABC123,01,ABC123},{HMC,03,HMC},N");
  EXPECT_EQ(platform::allTrim(read->cReference), "Ref 1");
  // PD and fitting height come back because the right side has a box of 50 by 40; without one they
  // would be left out of the file.
  EXPECT_EQ(read->oSideR->nPD, 32);
  EXPECT_EQ(read->oSideR->nDH, 21);
  EXPECT_TRUE(read->oForm->lForm);
  EXPECT_EQ(read->cTracer, "NDK3D");
  // The shape given to the builder as "O cForm" returns in another place, the form's cTracerHex.
  EXPECT_EQ(read->oForm->cTracerHex, "SHAPEDATA");
  // Not every value comes back as it went out: from "G 04" only the "G" returns, filled to six
  // characters, and the format "M" returns as "MN".
  EXPECT_EQ(read->oSideR->cFacette, "G     ");
  EXPECT_EQ(read->oSideR->cFormat, "MN");
}

// The reference goes out in the ANSI code page the reader and foreign
// senders use for its columns, and comes back as the order held it.
TEST_F(Mdm5Reader, ReferenceTravelsInAnsiAndComesBackInOem) {
  // Set before the write, since both directions depend on this pair: 850 is the code page the
  // order holds its texts in, 1252 the one of the file.
  platform::setActiveCodePages(850, 1252);
  auto written = buildOrder("O cCustNumb=815\nR lOrder=T\ncode R ABC123 01 ABC123\nR nDM1=65\n").order;
  written->cReference = "B\x84r/7";  // a-umlaut in code page 850
  ASSERT_EQ(writeMdm5Order(*written, "UM.MD5", true, true, 0, {.ident = "UM"}), 1);
  std::vector<std::string> lines;
  std::stringstream in(fileText(prog() / "UM.MD5"));
  for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.size() - 1));
  ASSERT_EQ(lines.size(), 3u);
  // Index 135 is column 136, where the reference starts. The umlaut, 0x84 in code page 850, has to
  // be 0xE4 in the file; the blank at the end is the padding of the field.
  EXPECT_EQ(lines[1].substr(135, 6), "B\xE4r/7 ");
  auto read = clearedOrder();
  EXPECT_EQ(readMdm5Order(*read, {lines[1]}, lines[0]), "");
  EXPECT_EQ(platform::allTrim(read->cReference), "B\x84r/7");
}

// A code longer than its field would order another product: the order is
// refused by the field's name and nothing reaches the file.
TEST_F(Mdm5Writer, ACodeLongerThanItsFieldRefusesTheOrder) {
  // Each row adds one code of four characters for a field of three. The number in the code line
  // picks the field: 02 tint, 03 coating, 04 hard coat.
  const struct {
    const char* code;
    const char* refusal;
  } rows[] = {
      {"code R TNT1 02 TNT1", "the tint code \"TNT1\" is longer than its 3 characters"},
      {"code R ARX1 03 ARX1", "the coating code \"ARX1\" is longer than its 3 characters"},
      {"code R HC12 04 HC12", "the hard coat code \"HC12\" is longer than its 3 characters"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.code);
    // The rows share one file name, so a file left by an earlier row would spoil the check at the
    // end that none exists.
    std::filesystem::remove(prog() / "LONG.MD5");
    auto o =
        buildOrder("O cCustNumb=1\nR lOrder=T\ncode R ABC123 01 ABC123\n" + std::string(r.code) + "\n").order;
    Mdm5Written written;
    // A refused order is not counted: 4 goes in and 4 comes back, unlike the file that cannot be
    // written, where the count goes up.
    EXPECT_EQ(writeMdm5Order(*o, "LONG.MD5", true, true, 4, {.ident = "X"}, &written), 4);
    EXPECT_EQ(written.refusal, r.refusal);
    EXPECT_FALSE(written.written);
    EXPECT_FALSE(std::filesystem::exists(prog() / "LONG.MD5"));
  }
  // The lens code has six characters, columns 15-20, and "ABC1234" has seven. The side writer has
  // no place for a reason; it answers false and creates no file.
  auto lens = buildOrder("R lOrder=T\ncode R ABC1234 01 ABC1234\n").order;
  EXPECT_FALSE(writeMdm5Side(*lens->oSideR, "SIDE.MD5"));
  EXPECT_FALSE(std::filesystem::exists(prog() / "SIDE.MD5"));
}

// What the lines cannot carry is named for the send, and read back it is
// exactly what is missing: the UV code, and PD and fitting height without
// a box.
TEST_F(Mdm5Writer, WhatTheFileLeavesOutIsNamed) {
  // Right lens with PD and fitting height but no box. The rows append to it, so each differs from
  // it by just the lines named there.
  const std::string lens = "O cCustNumb=1\nR lOrder=T\ncode R ABC123 01 ABC123\nR nPD=31.5\nR nDH=20\n";
  // leftOut is the exact text expected from the writer and empty if nothing is lost; pd and height
  // are what a cleared order holds after reading the file. Where a value is named as left out, 0
  // comes back.
  const struct {
    const char* what;
    std::string order;
    const char* leftOut;
    double pd, height;  // read back
  } rows[] = {
      {"no frame size record", lens,
       "right lens: the PD 31.5, the fitting height 20 (the frame size record carries them only with a box)",
       0, 0},
      {"a base curve but no box", lens + "R nBasCurv=4\n",
       "right lens: the PD 31.5, the fitting height 20 (the frame size record carries them only with a box)",
       0, 0},
      {"a box", lens + "R nBasCurv=4\nR nBoxX=50\nR nBoxY=40\n", "", 31.5, 20},
      {"a UV code", lens + "R nBasCurv=4\nR nBoxX=50\nR nBoxY=40\ncode R UV1 05 UV1\n",
       "right lens: the UV code UV1 (the line has no UV field)", 31.5, 20},
      {"both lenses", lens + "code R UV1 05 UV1\nL lOrder=T\ncode L ABC123 01 ABC123\nL nDH=18\n",
       "right lens: the UV code UV1 (the line has no UV field), the PD 31.5, the fitting height 20 (the "
       "frame size "
       "record carries them only with a box); left lens: the fitting height 18 (the frame size record "
       "carries "
       "them only with a box)",
       0, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // The writer appends, so without this the lines taken by index below would still be those of
    // the first row.
    std::filesystem::remove(prog() / "OUT.MD5");
    auto o = buildOrder(r.order).order;
    Mdm5Written written;
    // Leaving something out is no refusal: the order is counted and written, and the loss is told
    // in leftOut alone.
    ASSERT_EQ(writeMdm5Order(*o, "OUT.MD5", true, true, 0, {.ident = "X"}, &written), 1);
    EXPECT_TRUE(written.written);
    EXPECT_EQ(written.leftOut, r.leftOut);
    std::vector<std::string> lines;
    std::stringstream in(fileText(prog() / "OUT.MD5"));
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.size() - 1));
    auto read = clearedOrder();
    ASSERT_EQ(readMdm5Order(*read, {lines[1]}, lines[0]), "");
    EXPECT_EQ(read->oSideR->nPD, r.pd);
    EXPECT_EQ(read->oSideR->nDH, r.height);
    EXPECT_EQ(field(*read, "R.aCode").find("UV1"), std::string::npos);
  }
}

// ---- By name ---------------------------------------------------------------

TEST_F(Mdm5Writer, MethodsAnswerByName) {
  registerMdm5Methods();
  auto order = buildOrder("O cCustNumb=7\nR lOrder=T\ncode R ABC 01 ABC\n").order;
  Value written;
  // Arguments go by position: file, opening, closing, count, three left empty, the ident, then
  // three variables passed by reference that the call fills.
  platform::ArgList args;
  args.add(Value("N.MD5")).add(Value(true)).add(Value(true)).add(Value(5.0));
  Value refusal, leftOut;
  args.add(Value()).add(Value()).add(Value()).add(Value("ID")).ref(written).ref(refusal).ref(leftOut);
  const platform::EvalResult w = platform::callMethod(Value(order), "write_MDM5", args);
  ASSERT_TRUE(w.ok()) << w.error;
  // The count passed as 5 comes back as 6, as with the direct call.
  EXPECT_EQ(orv::test::shown(w.value), "6");
  EXPECT_EQ(orv::test::shown(written), ".T.");
  EXPECT_EQ(refusal.text(), "");
  EXPECT_EQ(leftOut.text(), "");
  std::vector<std::string> lines;
  std::stringstream in(fileText(prog() / "N.MD5"));
  for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.size() - 1));
  ASSERT_EQ(lines.size(), 3u);
  // Compared up to column 35: "!!", 8 digits, the ident in 8 characters and AGNN make 22, followed
  // by 13 blanks for the head texts left empty.
  EXPECT_EQ(lines[0].substr(0, 35), "!!00000007ID      AGNN" + std::string(13, ' '));

  auto read = clearedOrder();
  const platform::EvalResult r =
      platform::callMethod(Value(read), "read_MDM5", {Value::newArray({Value(lines[1])}), Value(lines[0])});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(read->oSideR->lOrder);
  // Called on a side, the method reads into that side whatever column 12 says: this is the line of
  // the right lens, yet the left side becomes ordered.
  const platform::EvalResult side = platform::callMethod(Value(read->oSideL), "read_MDM5", {Value(lines[1])});
  ASSERT_TRUE(side.ok()) << side.error;
  EXPECT_TRUE(read->oSideL->lOrder);
  const platform::EvalResult sideWrite =
      platform::callMethod(Value(read->oSideL), "write_MDM5", {Value("S.MD5")});
  ASSERT_TRUE(sideWrite.ok()) << sideWrite.error;
  // When that side is written, column 12 holds "1" for left, taken from the object and not from
  // the line it was read from. The file starts with the lens line, as a side writes no opening
  // line.
  EXPECT_EQ(fileText(prog() / "S.MD5").substr(0, 12), "AG         1");
}

}  // namespace
}  // namespace orv::formats::mdm5
