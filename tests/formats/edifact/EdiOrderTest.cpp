// The EDIFACT ORDERS writer and reader of the order classes: golden
// interchanges written by hand from the message layout, a table of small
// interchanges read into orders, and write-then-read round trips.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "EdiTestOrder.h"
#include "config/VQ_Language.h"
#include "formats/edifact/EdiOrder.h"
#include "formats/edifact/EdifactFunctions.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Clock.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/geometry/DrillHoleText.h"
#include "shape/geometry/DrillHoles.h"
#include "shape/records/Form_Header.h"
#include "support/CallByName.h"
#include "support/Golden.h"
#include "support/PublicCheckers.h"
#include "support/RecordingMessageSink.h"
#include "support/SettingsReads.h"
#include "support/TempDir.h"
#include "util/SettingsFixture.h"

namespace orv::formats::edifact {
namespace {

using order::Order_Header;
using platform::Value;
using test::buildOrder;
using test::clearedOrder;

using orv::test::fileText;

// What the import does with a file: delimiters, the cut, one cleared order
// per message.
std::vector<std::shared_ptr<Order_Header>> readInterchange(const std::string& text) {
  // GETDELIMITER() and getEdiOrder() work on the same Delimiters object, which then goes on to
  // each readEdiOrder(), so cutting and reading agree on the separators.
  Delimiters d;
  const EdiCut cut = getEdiOrder(GETDELIMITER(text, d), d);
  std::vector<std::shared_ptr<Order_Header>> orders;
  for (std::size_t i = 0; i < cut.orders.size(); ++i) {
    // Each message gets a cleared order of its own, so a value missing in one message cannot be
    // left over from the message before. There may be fewer references than messages; a message
    // without one is read with an empty reference.
    orders.push_back(clearedOrder());
    readEdiOrder(*orders.back(), cut.orders[i], cut.head, i < cut.refs.size() ? cut.refs[i] : "", d);
  }
  return orders;
}

// A member by path: "O.cCustNumb", "R.nSphere", "FL.nDecX", "IR.nInset" ...
std::string field(const Order_Header& o, const std::string& path) {
  // The part before the first dot picks the object and the rest is the member's name, looked up by
  // name at run time. A misspelt member therefore shows up as a failed comparison and not as a
  // compile error.
  const std::size_t dot = path.find('.');
  const std::string where = path.substr(0, dot), name = path.substr(dot + 1);
  std::shared_ptr<platform::Object> target;
  if (where == "O")
    target = std::const_pointer_cast<Order_Header>(
        std::static_pointer_cast<const Order_Header>(o.shared_from_this()));
  if (where == "R") target = o.oSideR;
  if (where == "L") target = o.oSideL;
  if (where == "F") target = o.oForm;
  if (where == "FR") target = o.oSideR->oFormSide;
  if (where == "FL") target = o.oSideL->oFormSide;
  if (where == "I") target = o.oIndividual;
  if (where == "IR") target = o.oSideR->oIndividSide;
  if (where == "IL") target = o.oSideL->oIndividSide;
  // An unknown prefix, or an object the order does not have, gives a marker text instead of a null
  // access, so the failing expectation prints what was absent.
  if (!target) return "<no " + where + ">";
  const platform::EvalResult r = platform::getMember(Value(target), name);
  return r.ok() ? orv::test::shown(r.value) : "<" + r.error + ">";
}

// ---- Writer ----------------------------------------------------------------

class EdiWriterGolden : public orv::test::SettingsFixture,
                        public ::testing::WithParamInterface<orv::test::GoldenCase> {};

// Runs one golden case: the input text becomes an order and a call, and the message must match the
// expected file as well as the file the writer left on disk.
TEST_P(EdiWriterGolden, Matches) {
  const orv::test::GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.error;
  test::EdiFixture f;
  ASSERT_NO_THROW(f = buildOrder(c.readInput()));
  // The message carries the date and time of writing. The case names its own moment, and the clock
  // has to be set before the write for the bytes to be repeatable.
  platform::ScopedClock clock(f.clockDate, f.hour, f.minute);
  f.call.fileName = "ORDER.EDI";
  const double before = f.call.counter;
  const EdiWritten w = writeEdiOrder(*f.order, f.call);
  EXPECT_TRUE(orv::test::matchesGolden(w.text, c.expected));
  EXPECT_TRUE(w.written);
  EXPECT_EQ(fileText(prog() / "ORDER.EDI"), w.text) << "the file holds what the call returns";
  // A new interchange starts numbering at 1 whatever the counter held; a message added to an open
  // one takes the next number.
  EXPECT_EQ(f.call.counter, f.call.newInterchange ? 1 : before + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, EdiWriterGolden,
                         ::testing::ValuesIn(orv::test::goldenCases("formats/edifact", "writer")),
                         orv::test::goldenCaseName);

class EdiWriter : public orv::test::SettingsFixture {};

// Writes two messages with one call object, which carries the counter from the first to the
// second. The starting value 7 is dropped because the first message opens a new interchange: it
// becomes A001 and the second A002. Only the opening message has UNA and UNB, and only the closing
// one has UNZ, whose count of 002 covers both.
TEST_F(EdiWriter, MessagesOfOneInterchangeShareItsEnvelope) {
  auto order = buildOrder("R lOrder=T\ncode R ABC 01 ABC\n").order;
  EdiMessageCall call{"ORDER.EDI", true, false, 7, "V1.0", "pw"};
  const std::string first = writeEdiOrder(*order, call).text;
  call.newInterchange = false;
  call.lastMessage = true;
  const std::string second = writeEdiOrder(*order, call).text;
  EXPECT_EQ(call.counter, 2);
  EXPECT_TRUE(first.starts_with("UNA:+.? 'UNB+")) << first;
  EXPECT_NE(first.find("UNH+A001+"), std::string::npos);
  EXPECT_EQ(first.find("UNZ"), std::string::npos);
  EXPECT_TRUE(second.starts_with("UNH+A002+")) << second;
  EXPECT_TRUE(second.ends_with("UNT+11+A002'UNZ+002+TSL001'")) << second;
  // The second write must add to the file and not replace it, since the envelope is complete only
  // with both parts together.
  EXPECT_EQ(fileText(prog() / "ORDER.EDI"), first + second);
}

// Numbers are padded to three digits, as in A001, but not cut to three: a counter of 999 leads to
// A1000, and UNZ shows 1000 in full as well.
TEST_F(EdiWriter, TheThousandthMessageWidensItsNumbers) {
  auto order = buildOrder("R lOrder=T\n").order;
  EdiMessageCall call{"ORDER.EDI", false, true, 999, "V1.0", "pw"};
  const std::string text = writeEdiOrder(*order, call).text;
  EXPECT_TRUE(text.starts_with("UNH+A1000+")) << text;
  EXPECT_TRUE(text.ends_with("+A1000'UNZ+1000+TSL001'")) << text;
}

// The folder does not exist, so opening the file fails. The caller learns this from the written
// flag, and the returned text still runs to its closing UNZ.
TEST_F(EdiWriter, ReportsAFileItCouldNotWriteAndStillReturnsTheText) {
  auto order = buildOrder("R lOrder=T\n").order;
  EdiMessageCall call{"NO-SUCH-FOLDER/ORDER.EDI", true, true, 0, "V1.0", "pw"};
  const EdiWritten w = writeEdiOrder(*order, call);
  EXPECT_FALSE(w.written);
  EXPECT_TRUE(w.text.ends_with("UNZ+001+TSL001'")) << w.text;
}

TEST_F(EdiWriter, ThePasswordGoesIntoUnbAndNowhereElse) {
  std::vector<std::string> logged;
  // The previous hook is kept and put back right after the write, because the hook refers to the
  // local list and must not outlive it.
  const platform::RuntimeLogHook previous =
      platform::setRuntimeLogHook([&](std::string_view line) { logged.emplace_back(line); });
  orv::test::MessageRecorder boxes;
  auto order = buildOrder("O cRemark=r\nR lOrder=T\n").order;
  // The missing folder sends the writer down its failure path, where a message naming the call's
  // data would be most likely to turn up. Both the log and the message boxes are recorded
  // meanwhile.
  EdiMessageCall call{"NO-SUCH-FOLDER/ORDER.EDI", true, true, 0, "V1.0", " s3cret "};
  const EdiWritten w = writeEdiOrder(*order, call);
  platform::setRuntimeLogHook(previous);
  // The password goes out without its outer blanks and in upper case, as the expected text shows.
  EXPECT_NE(w.text.find("+TSL001+S3CRET:BB'"), std::string::npos) << w.text;
  // The text behind the macro is evaluated only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();
  EXPECT_TRUE(boxes->boxes().empty());
}

// The customer variant names the workstation in UNH by the first two
// letters of its name, in the program's OEM text whatever page USER.INI holds.
TEST_F(EdiWriter, TheCustomerVariantTakesTheWorkstationsNameInOem) {
  // The first two rows hold the same name in two encodings: the umlaut is the byte D6 in the ANSI
  // page and the two bytes C3 96 in UTF-8, and both must come out as the OEM byte 99. Cutting to
  // two letters has to count letters, not bytes: two bytes of the UTF-8 name would be the umlaut
  // alone, without its k.
  struct Case {
    const char* what;
    const char* utf8;  // HANDLEUTF8
    const char* name;  // [USER] NAME as written
    const char* type;  // UNH's message type
  };
  const Case cases[] = {
      {"the language's ANSI page", "NO", "\xD6koptik", "IORD\x99k"},
      {"UTF-8 where the language files are", "YES", "\xC3\x96koptik", "IORD\x99k"},
      {"plain ASCII", "NO", "Kasse", "IORDKa"},
      {"plain ASCII beside UTF-8", "YES", "Kasse", "IORDKa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto order =
        buildOrder(std::string("ini lens MEROVANT MODE=CUSTOMER\nini lens MEROVANT DATAACCESS=DBASE\n") +
                   "ini lens CONFIGURATION HANDLEUTF8=" + c.utf8 + "\nini user USER NAME=" + c.name +
                   "\nR lOrder=T\n")
            .order;
    // The message does not open an interchange, so its text starts directly with UNH and the type
    // can be checked at the front.
    EdiMessageCall call{"ORDER.EDI", false, true, 0, "V1.0", "pw"};
    const std::string text = writeEdiOrder(*order, call).text;
    EXPECT_TRUE(text.starts_with(std::string("UNH+A001+") + c.type + ":D:V1.0:")) << text;
  }
}

// The blank behind KYB makes the type differ from the plain one where the comment line is chosen,
// but the individual group is still written. Both comment texts therefore stay empty, which is the
// run of empty KOM groups looked for.
TEST_F(EdiWriter, IndividualTypeWithTrailingBlankHasGroupsButNoCommentLine) {
  auto order = buildOrder("I cType=KYB \nR lOrder=T\n").order;
  const std::string side = ediSideText(*order->oSideR);
  EXPECT_NE(side.find("YUZ*KYB **"), std::string::npos) << side;
  EXPECT_NE(side.find("FTX+AAA+1++KOM*<:KOM*<:"), std::string::npos) << side;
}

// The right side's text carries a comment built from the values of both sides. Most types write
// tenths without a decimal point: for QEV the strings 12.0 and 13.0 become 120 and 130, and the
// PDs 31 and 32 become 310 and 320. WUF puts the second value of the string before the first, so
// 40.0;12.5 becomes 125400. ZOR keeps its decimal points, and its colons are written with the
// release character.
TEST_F(EdiWriter, CommentLinesByIndividualType) {
  struct Case {
    const char* lines;
    const char* comment;
  };
  const Case cases[] = {
      {"I cType=ZOR\nIR cString=\nR nPD=31.5\nL nPD=32\n",
       "FA?: 0.0/ 0.0 PD?:"
       "31.5/32.0"},
      {"I cType=QEV\nIR cString=12.0;8.0;5.5\nIL cString=13.0;0;0\nR lOrder=T\nR nPD=31\nL nPD=32\n",
       "120130   80  55  310320"},
      {"I cType=WUF\nIL cString=40.0;12.5;7.0;4.0\nL nPD=30\n", "125400   70  40        "},
      {"I cType=QOS\nIR cString=\nR lOrder=T\nR nPD=30\nL nPD=30\n", "0               0300300"},
  };
  for (const Case& c : cases) {
    auto order = buildOrder(c.lines).order;
    const std::string side = ediSideText(*order->oSideR);
    // The first KOM group is empty here, as no case sets a remark, so the search finds the start
    // of the second group, which holds the comment.
    const std::size_t at = side.find("KOM*<:KOM*");
    ASSERT_NE(at, std::string::npos) << side;
    // Ten is the length of the text searched for, so from points at the first character of the
    // comment, which runs to the next group separator.
    const std::size_t from = at + 10;
    EXPECT_EQ(side.substr(from, side.find("<:", from) - from), c.comment) << c.lines;
  }
}

// ---- Reader ----------------------------------------------------------------

class EdiReader : public orv::test::SettingsFixture {};

// Each case is a complete small interchange holding one message. Only the listed members are
// compared, so a case says nothing about the others.
TEST_F(EdiReader, SmallInterchangesIntoOrderFields) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::pair<const char*, const char*>> expected;  // path, shown value
  };
  const std::string una = "UNA:+.? '";
  // Values travel without a decimal point: 6570 holds the diameters 65 and 70, -125 is the sphere
  // -1.25, -050 the cylinder -0.5 and 200 the addition 2. The axis 5 is stored as the three
  // characters 005.
  const std::string item = "LIN+1'FTX+AAA+1++GLA*ABC*R*6570*-125*-050*5*200'";
  // Some values depend on their neighbours. With DEZ*0*90*150*270 the first prism is 0, so its
  // base 90 is dropped, while 150 becomes 1.5 and keeps the base 270. In the RED group 15 with INN
  // becomes -1.5 and 5 with UNT becomes -0.5, 0005 is 0.05, and 380 and 505 come back in the other
  // order as the box {50.5,38}. A customer number before UNH wins over one inside the message, and
  // of two items for one side the later one counts.
  const std::vector<Case> cases = {
      {"order segments; the reference as cut",
       una + "UNH+A001+ORDERS:D:V1.0'DTM+137:201903141530:203'NAD+BY+0012345::91'" + item +
           "RFF+CR:X7'UNT+5+A001'",
       {{"O.dEntryDate", "20190314"},
        {"O.cEntryTime", "15:30:00"},
        {"O.cCustNumb", "     12345"},
        {"O.cReference", "X7             "},
        {"O.cRecType", "N"},
        {"O.cOrdType", " "}}},
      {"head segments before UNH",
       una + "UNB+X'DTM+137:20190314:102'NAD+BY+42:'UNH+A001+TEST__1'NAD+BY+12345'" + item + "RFF+CR:A'",
       {{"O.dEntryDate", "20190314"},
        {"O.cEntryTime", "00:00:00"},
        {"O.cCustNumb", "        42"},
        {"O.cOrdType", "T"}}},
      {"GLA group and components",
       una + "UNH'LIN+1'FTX+AAA+1++GLA*ABC*R*6570*-125*-050*5*200*HMC*HRD*SUN'RFF+CR:A'",
       {{"R.lOrder", ".T."},
        {"R.nDM1", "65"},
        {"R.nDM2", "70"},
        {"R.nSphere", "-1.25"},
        {"R.nCylinder", "-0.5"},
        {"R.cAxis", "005"},
        {"R.nAddition", "2"},
        {"R.aCode",
         "{{ABC,01,ABC},{SUN,02,SUN},{HMC,03,HMC},{HRD,04,HRD},NIL,NIL,NIL,NIL,NIL,NIL,NIL,NIL,NIL,NIL,"
         "NIL,NIL,NIL,NIL,NIL,NIL}"},
        {"L.lOrder", ".F."}}},
      {"side B fills both sides; empty lens code",
       una + "UNH'LIN+1'FTX+AAA+1++GLA**B*65'RFF+CR:A'",
       {{"R.lOrder", ".F."}, {"R.nDM1", "65"}, {"R.nDM2", "0"}, {"L.nDM1", "65"}}},
      {"two items for one side: the second counts",
       una + "UNH'LIN+1'FTX+AAA+1++GLA*A*R*60'LIN+2'FTX+AAA+1++GLA*B*R*70'RFF+CR:A'",
       {{"R.nDM1", "70"}, {"L.nDM1", "0"}}},
      {"prism, base curve; a base without prism stays",
       una + "UNH'LIN+1'FTX+AAA+1++GLA*A*L*60<:DEZ*0*90*150*270*****0*475'RFF+CR:A'",
       {{"L.nPrism1", "0"},
        {"L.cBase1", "   "},
        {"L.nPrism2", "1.5"},
        {"L.cBase2", "270"},
        {"L.nBasCurv", "4.75"}}},
      {"RED on the left side, digits in its mark; FRM pads the tracer type",
       una + "UNH'LIN+1'FTX+AAA+1++GLA*A*L*60<:RED*3*310*15*INN*5*UNT*185*0005*380*505*220'FRM+2D+0A1B'RFF+"
             "CR:A'",
       {{"L.nPD", "31"},
        {"FL.nDecX", "-1.5"},
        {"FL.nDecY", "-0.5"},
        {"F.nDbl", "18.5"},
        {"FL.nCorr", "0.05"},
        {"FL.aBox", "{50.5,38}"},
        {"L.nDH", "22"},
        {"IL.nHeight", "22"},
        {"L.lCTO", ".T."},
        {"O.cRecType", "E"},
        {"F.cTracerTyp", "NAT   "},
        {"F.cTracerHex", "0A1B"},
        {"O.lForm", ".T."},
        {"FL.nPD", "31"},
        {"FL.nHeight", "22"}}},
      {"FRM with two elements: no shape, type padded",
       una + "UNH'LIN+1'FTX+AAA+1++GLA*A*R*60'FRM+3DO'RFF+CR:A'",
       {{"O.lForm", ".F."}, {"F.cTracerTyp", "      "}, {"O.cRecType", "N"}}},
      {"DIV forms and thicknesses",
       una + "UNH'LIN+1'FTX+AAA+1++GLA*A*R*60<:DIV*0000*E65/70AGLX*120*1200*X***X'RFF+CR:A'",
       {{"R.cForm", "O "},
        {"R.nDM3", "70"},
        {"R.lBalance", ".T."},
        {"R.nMinCtr", "12"},
        {"R.nMinEdg", "12"},
        {"R.lRedPrism", ".F."},
        {"R.cControl", "111                           "}}},
      {"FAS group: frame codes into the shape",
       una + "UNH'LIN+1'FTX+AAA+1++GLA*A*R*60'FTX+AAA+1++FAS*PV15 P    *M    0403B*X*16025*284*fr'RFF+CR:A'",
       {{"R.cFacette", "PV15 P    "},
        {"R.cFormat", "M    0403B"},
        {"FR.nCirc", "160.25"},
        {"R.nFmaxrad", "28.4"},
        {"F.cFTyp", "2"},
        {"F.cETyp", "1"},
        {"FR.nFPinB", "0.4"},
        {"FR.nPinB", "0.3"},
        {"FR.cBevP", "1"},
        {"FR.nBevM", "1.5"},
        {"F.lPolish", ".T."}}},
      {"five KOM groups; different side remarks joined",
       una + "UNH'LIN+1'FTX+AAA+1++GLA*A*R*60'FTX+AAA+1++KOM*r\xC8"
             "1<:KOM*b<:KOM*key<:KOM*d<:KOM*e'"
             "LIN+2'FTX+AAA+1++GLA*A*L*60'FTX+AAA+1++KOM*l1'RFF+CR:A'",
       {{"R.aKom", "{r:1,b,key,d}"},
        {"O.cRemarkKey", "key"},
        {"O.cRemark", "r:1l1"},
        {"R.cRemark", "r:1l1"},
        {"L.cRemark", "r:1l1"}}},
      {"a literal ? written doubled comes back single and releases nothing",
       una + "UNH'LIN+1'FTX+AAA+1++GLA*A*R*60'FTX+AAA+1++KOM*why?"
             "?<:KOM*b'RFF+CR:A'",
       {{"R.aKom", "{why?,b,                         ,                         }"}, {"O.cRemark", "why?"}}},
      {"ILT with type QEV",
       una + "UNH'LIN+1'FTX+AAA+1++GLA*A*R*60<:ILT*315*  0*135*G*  85*  55***7'RFF+CR:A'",
       {{"R.nPD", "31.5"},
        {"IR.nPD", "31.5"},
        {"I.cType", "QEV"},
        {"IR.nCVD", "13.5"},
        {"IR.nPanto", "8.5"},
        {"IR.nFaceForm", "5.5"}}},
      {"ILT with type KYB stores the preference as flags",
       una + "UNH'LIN+1'FTX+AAA+1++GLA*A*R*60<:ILT*315**135****5**4  12'RFF+CR:A'",
       {{"I.cType", "KYB"}, {"IR.nCVD", "13.5"}, {"IR.nHeadIncl", "12"}, {"IR.cPreference", "N F"}}},
      {"CR LF between segments",
       una + "\r\nUNH'\r\nLIN+1'\r\nFTX+AAA+1++GLA*A*R*61'\r\nRFF+CR:A'\r\n",
       {{"R.nDM1", "61"}}},
      {"a remark keeps its line ends",
       una + "UNH'LIN+1'FTX+AAA+1++GLA*A*R*60'FTX+AAA+1++KOM*one\r\ntwo<:KOM*b'RFF+CR:A'",
       {{"O.cRemark", "one\r\ntwo"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto orders = readInterchange(c.text);
    // Stops the case here when the count is wrong, because the lines below access the first order
    // without another check.
    ASSERT_EQ(orders.size(), 1u);
    for (const auto& [path, value] : c.expected) EXPECT_EQ(field(*orders[0], path), value) << path;
  }
}

// The second message orders the left lens only. A right side that is not ordered there, although
// the first message ordered one, shows that the two orders are kept apart, and each reference must
// land in the order of its own message. References are padded with blanks to 15 characters.
TEST_F(EdiReader, SeveralReferencesEachAnOrder) {
  const std::string text =
      "UNA:+.? 'UNH+A001'LIN+1'FTX+AAA+1++GLA*A*R*61'RFF+CR:ONE'UNT+3+A001'"
      "UNH+A002'LIN+1'FTX+AAA+1++GLA*B*L*62'RFF+CR:TWO'UNT+3+A002'";
  const auto orders = readInterchange(text);
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(field(*orders[0], "O.cReference"), "ONE            ");
  EXPECT_EQ(field(*orders[0], "R.nDM1"), "61");
  EXPECT_EQ(field(*orders[1], "O.cReference"), "TWO            ");
  EXPECT_EQ(field(*orders[1], "L.nDM1"), "62");
  EXPECT_EQ(field(*orders[1], "R.lOrder"), ".F.");
}

// Under this configuration type the first KOM text is the individual line, with the right value
// before each slash: 025/030 gives the insets 2.5 and 3, and 0315/0320 gives the PDs 31.5 and 32.
// The lens item is for side B, so both sides are filled from one message.
TEST_F(EdiReader, EditionSettings) {
  lens().SetString("CONFIGURATION", "TYPE", "XAJ");
  lens().SetString("EDIFACT", "CHECKSHAPE", "YES");
  const std::string text =
      "UNA:+.? 'UNH'LIN+1'FTX+AAA+1++GLA*A*B*60'FTX+AAA+1++KOM*025/030 18 A 40 0315/0320'"
      "FTX+AAA+1++FAS*S         *M        N**0*0*'FRM+TBLNAT+0A1B2+P0'RFF+CR:A'";
  const auto orders = readInterchange(text);
  ASSERT_EQ(orders.size(), 1u);
  const Order_Header& o = *orders[0];
  // Inset and PD in tenths of a millimetre; progression length and object
  // distance as they stand.
  for (const auto& [path, value] : std::vector<std::pair<const char*, const char*>>{{"I.cType", "XAJ"},
                                                                                    {"IR.nInset", "2.5"},
                                                                                    {"IR.nProgLen", "18"},
                                                                                    {"IR.cBasecurve", "A"},
                                                                                    {"IR.nObjectDist", "40"},
                                                                                    {"IR.nPD", "31.5"},
                                                                                    {"R.nPD", "31.5"},
                                                                                    {"IL.nInset", "3"},
                                                                                    {"L.nPD", "32"},
                                                                                    {"O.cRecType", "E"},
                                                                                    {"F.cTracerHex", "0A1B"}})
    EXPECT_EQ(field(o, path), value) << path;
}

// The message names no side for its holes: the reader puts them into the right shape and derives
// the left list from it.
TEST_F(EdiReader, DrillHolesMirroredToTheLeftShape) {
  const std::string drill =
      "P0"
      "02000"
      "00500"
      "02000"
      "00500"
      "16"
      "20" +
      std::string(72, ' ') + "20";
  const std::string text = "UNA:+.? 'UNH'LIN+1'FTX+AAA+1++GLA*A*R*60'FRM+TBLNAT+00+" + drill + "'RFF+CR:A'";
  const auto orders = readInterchange(text);
  ASSERT_EQ(orders.size(), 1u);
  // Only compares the two lists as text: the right one must hold something and the left one must
  // differ. The mirrored positions themselves are compared in the round trips below.
  const std::string right = field(*orders[0], "FR.aDrillhole"), left = field(*orders[0], "FL.aDrillhole");
  ASSERT_NE(right, "{}");
  EXPECT_NE(right, left);
}

// Feeds the reader an empty text, one without UNA, segments cut after their name, values that are
// no numbers and bytes outside ASCII. Texts that yield no order pass the loop without a check, so
// the one without UNA is checked again behind it.
TEST_F(EdiReader, BadInputGivesClearedValuesAndNoCrash) {
  const std::vector<std::string> texts = {
      "",
      "UNH'LIN+1'FTX+AAA+1++GLA*A*R*60'RFF+CR:A'",  // no UNA: no order
      "UNA:+.? 'UNH\nLIN+1'\nFTX+AAA+1++GLA*A*R*60'\nRFF+CR:A'",
      "UNA:+.? 'UNH'LIN'FTX'FTX+'FTX+A+1++'FTX+AAA+1++GLA'FTX+AAA+1++:RED*'FTX+AAA+1++DIV*0000*'RFF+CR:A'",
      "UNA:+.? 'UNH'NAD+BY+abc:x'DTM+137:2019xx14:102'LIN+1'FTX+AAA+1++GLA*A*R*x*y*z*q*w<:ILT*x*****"
      "****x<:KOM*\xC8\xFF\x01'FRM+'RFF+CR:A'",
      "UNA:+.? 'UNH'LIN+1'FTX+AAA+1++GLA*A*R*60'RFF'RFF+CR'",
  };
  for (const std::string& text : texts) {
    std::vector<std::shared_ptr<Order_Header>> orders;
    ASSERT_NO_THROW(orders = readInterchange(text)) << text;
    for (const auto& o : orders) {
      // In the text with letters in place of numbers the sphere is "y", which must read as 0 like
      // a sphere that is left out.
      EXPECT_EQ(o->oSideR->nSphere, 0) << text;
      // A party id that is no number is read as written: the import asks
      // the customer store for it.
      EXPECT_EQ(o->cCustNumb, text.find("NAD+BY+abc") != std::string::npos ? "       abc" : "") << text;
    }
  }
  EXPECT_TRUE(readInterchange("UNH'LIN+1'FTX+AAA+1++GLA*A*R*60'RFF+CR:A'").empty());
  // A bare LF behind each segment is passed over, as a CR LF is.
  const auto lf = readInterchange("UNA:+.? 'UNH'\nLIN+1'\nFTX+AAA+1++GLA*A*R*60'\nRFF+CR:A'");
  ASSERT_EQ(lf.size(), 1u);
  EXPECT_EQ(lf[0]->oSideR->nDM1, 60);
}

// Reads every prefix of every golden message, from the empty text up to the whole file. The cuts
// thus fall inside segment names, inside numbers and right behind release characters. What is read
// is not compared: the reader must not throw and must not make more than one order out of a single
// message.
TEST_F(EdiReader, EveryCutOfAWrittenInterchangeReads) {
  for (const orv::test::GoldenCase& c : orv::test::goldenCases("formats/edifact", "writer")) {
    const std::string text = fileText(c.expected);
    for (std::size_t n = 0; n <= text.size(); ++n) {
      std::vector<std::shared_ptr<Order_Header>> orders;
      ASSERT_NO_THROW(orders = readInterchange(text.substr(0, n))) << c.name << " cut at " << n;
      ASSERT_LE(orders.size(), 1u);
    }
  }
}

// ---- Round trips -----------------------------------------------------------

class EdiRoundTrip : public orv::test::SettingsFixture {};

// Writes an order, reads the message back and compares the listed members as shown text. Members
// are left out of the lists where the two orders differ in form, and those get checks of their own
// at the end of the loop.
TEST_F(EdiRoundTrip, WrittenOrdersReadBack) {
  struct Case {
    const char* name;
    std::string lines;
    std::vector<const char*> paths;  // compared between the written and the read order
  };
  // The remark holds the release character, the plus, the colon and the apostrophe of EDIFACT as
  // well as the star and the angle brackets of the private groups. One separator that is not
  // escaped would end the text early or move what follows into the wrong field.
  const std::string sides =
      "O cCustNumb=4711\nO dEntryDate=20260105\nO cEntryTime=14:37:00\nO cRemark=a?+b: 'c' *d* <e>\n"
      "O cRemarkKey=k?\nR lOrder=T\ncode R ABC 01 ABC\ncode R SUN 02 SUN\ncode R HMC 03 HMC\nR nDM1=65\n"
      "R nDM2=70\nR nSphere=-2.25\nR nCylinder=-0.75\nR cAxis=175\nR nAddition=2.5\nR nPrism1=1.5\n"
      "R cBase1=090\nR nBasCurv=4.5\nR cForm=O \nR nDM3=55\nR nMinCtr=1.8\nL lOrder=T\ncode L ABC 01 ABC\n"
      "L nDM1=60\nL nSphere=1\nL cAxis=000\nL nMinEdg=1.2\nL lRedPrism=F\n";
  const std::vector<const char*> sidePaths = {
      "O.dEntryDate", "O.cEntryTime", "O.cRemarkKey", "R.lOrder",  "R.nDM1",    "R.nDM2",     "R.nSphere",
      "R.nCylinder",  "R.cAxis",      "R.nAddition",  "R.nPrism1", "R.cBase1",  "R.nBasCurv", "R.cForm",
      "R.nDM3",       "R.nMinCtr",    "L.nDM1",       "L.nSphere", "L.nMinEdg", "L.lRedPrism"};
  // The last case pads the numbers in the individual strings with blanks and leaves the first flag
  // of the left preference blank. The comparison is on the whole text, so these blanks have to
  // survive the way out and back.
  const std::vector<Case> cases = {
      {"both sides", sides, sidePaths},
      {"shape",
       sides + "O cRecType=F\nF lForm=T\nF cTracerTyp=TBLNAT\nF cTracerHex=0A1B\nF nDbl=18.5\nF cFTyp=3\nF "
               "cETyp=3\n"
               "F lPolish=T\nR nPD=31.5\nR nDH=22\nFR nPD=31.5\nFR nHeight=22\nFR nDecX=-2\nFR nDecY=1.5\nFR "
               "nCorr=0.05\n"
               "FR aBox=50.5;38\nFR nCirc=160.25\nFR cBevP=1\nFR nBevM=0.5\nFR nGDepth=0.6\nFR "
               "nGWidth=0.5\nR nFmaxrad=28.4\n",
       {"F.lForm",  "F.cTracerTyp", "F.cTracerHex", "F.nDbl",     "F.cFTyp",    "F.cETyp",   "F.lPolish",
        "FR.nPD",   "FR.nHeight",   "FR.nDecX",     "FR.nDecY",   "FR.nCorr",   "FR.aBox",   "FR.nCirc",
        "FR.cBevP", "FR.nBevM",     "FR.nGDepth",   "FR.nGWidth", "R.nFmaxrad", "O.cRecType"}},
      {"individual KYB: the preference survives",
       sides + "I cType=KYB\nI cVersion=2\nIR cString= 13.5;12;N F\nIL cString= 14.0; 0;  F\nR nPD=31.5\nL "
               "nPD=32\n",
       {"I.cType", "I.cVersion", "IR.cString", "IL.cString", "R.nPD", "L.nPD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto written = buildOrder(c.lines).order;
    EdiMessageCall call{"RT.EDI", true, true, 0, "V1.0", "pw"};
    const std::string text = writeEdiOrder(*written, call).text;
    // The second parser reads the file on disk, so the message has to be written before this call.
    orv::test::expectEdifactPeerAccepts({prog() / "RT.EDI"});
    const auto read = readInterchange(text);
    ASSERT_EQ(read.size(), 1u);
    for (const char* path : c.paths) EXPECT_EQ(field(*read[0], path), field(*written, path)) << path;
    EXPECT_EQ(read[0]->cRemark, written->cRemark);
    // The reader right-aligns the customer number in ten characters, so the read value is compared
    // with the padded text and not with the 4711 the order was given.
    EXPECT_EQ(read[0]->cCustNumb, "      4711");
    EXPECT_EQ(GETTEXTEDI(platform::allTrim(read[0]->cReference)), platform::allTrim(written->cReference));
  }
}

// Segment count between UNH and UNT as the receiver counts it, and UNT's.
std::pair<std::size_t, std::string> counts(const std::string& text) {
  // Cuts the text with the reader's own functions, so an escaped apostrophe inside a value is
  // judged as the reader judges it. The count includes both ends: with UNH at index 2 and UNT at
  // index 12 it is 12 - 2 + 1 = 11.
  Delimiters d;
  const Segments segments = SPLITEDI(GETDELIMITER(text, d), "'");
  std::size_t unh = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (segments[i].starts_with("UNH")) unh = i;
    // The number stands between the plus at index 3 and the next one: in UNT+11+A001 the next plus
    // is at index 6, so 6 - 4 = 2 characters are taken.
    if (segments[i].starts_with("UNT+"))
      return {i - unh + 1, segments[i].substr(4, segments[i].find('+', 4) - 4)};
  }
  // The pair cannot match when UNT is absent, since "0" never equals this text, and the caller's
  // comparison fails with a readable reason.
  return {0, "no UNT"};
}

// The first slot holds the lens, and its first element is the code. A side without a lens gives an
// empty text, so two sides without one compare as equal.
std::string lensCodeOf(const order::Order_Side& s) {
  if (!s.aCode || s.aCode->empty() || !(*s.aCode)[0].isArray()) return {};
  return orv::test::shown((*(*s.aCode)[0].array())[0]);
}

// Values an order file brings in cannot change the message: each comes back
// in its own field, the segment count stays true, and only ordered eyes are
// sent.
TEST_F(EdiRoundTrip, ValuesFromOutsideStayInTheirFields) {
  // Each case puts text into a code, a base or a reference that would act as message structure if
  // it went out unescaped. The first one, for example, would close its segment and open a second
  // lens item for the right eye.
  struct Case {
    const char* name;
    std::string lines;
    std::vector<std::pair<const char*, const char*>> read;  // path and the value read back
  };
  // Comes first in the lines that use it, so a case can replace the reference by giving its own
  // further down.
  const std::string right = "O cReference=R1\nR lOrder=T\nR nDM1=65\nR cAxis=010\nL cAxis=000\n";
  const std::vector<Case> cases = {
      {"a lens code holding segments",
       right + "code R X'LIN+3'QTY+21:1'FTX+AAA+1++GLA*Y 01 X\nL lOrder=T\ncode L B 01 B\n",
       {{"R.lOrder", ".T."}, {"L.lOrder", ".T."}}},
      {"a lens code ending in the release character",
       right + "code R CODE? 01 CODE?\nL lOrder=T\ncode L B? 01 B?\n",
       {{"R.lOrder", ".T."}, {"L.lOrder", ".T."}}},
      {"separators of the private groups in codes and texts",
       right +
           "code R A*B<:C 01 A*B<:C\nR nPrism1=1\nR cBase1=9*0\nR nPrism2=2\nR cBase2=180\nO cRemark=x<y*z\n"
           "L lOrder=T\ncode L B 01 B\n",
       {{"R.nPrism2", "2"}, {"R.cBase2", "180"}, {"O.cRemark", "x<y*z"}}},
      {"only the left eye ordered",
       "O cReference=L1\nL lOrder=T\ncode L LEFT 01 LEFT\nL cAxis=000\nR nSphere=-1\n",
       {{"R.lOrder", ".F."}, {"L.lOrder", ".T."}, {"R.nSphere", "0"}}},
      {"no eye ordered", "O cReference=N1\ncode R Q 01 Q\n", {{"R.lOrder", ".F."}, {"L.lOrder", ".F."}}},
      {"a reference longer than the reader keeps",
       right + "code R A 01 A\nO cReference=ABCDEFGHIJKLMNOPQRST\n",
       {{"O.cReference", "ABCDEFGHIJKLMNO"}, {"L.lOrder", ".F."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto written = buildOrder(c.lines).order;
    EdiMessageCall call{"RT.EDI", true, true, 0, "V1.0", "pw"};
    const std::string text = writeEdiOrder(*written, call).text;
    const auto [segments, unt] = counts(text);
    // A value that broke out of its field would add segments to the text which the writer did not
    // count in UNT, and the two numbers would differ.
    EXPECT_EQ(std::to_string(segments), unt) << text;
    orv::test::expectEdifactPeerAccepts({prog() / "RT.EDI"});
    const auto read = readInterchange(text);
    ASSERT_EQ(read.size(), 1u) << text;
    // Codes and axes are compared only for ordered eyes, because the writer sends nothing else. In
    // the left-only case the right sphere -1 has to come back as 0 for that reason.
    for (const auto& [w, r] :
         {std::pair{written->oSideR, read[0]->oSideR}, {written->oSideL, read[0]->oSideL}})
      if (w->lOrder) {
        EXPECT_EQ(lensCodeOf(*r), lensCodeOf(*w)) << w->cRL << "\n" << text;
        EXPECT_EQ(r->cAxis, w->cAxis) << w->cRL;
      }
    // The reader pads some fields, so the value is trimmed first. The long reference has 20
    // letters, of which the reader keeps the first 15.
    for (const auto& [path, value] : c.read)
      EXPECT_EQ(platform::allTrim(field(*read[0], path)), value) << path;
  }
}

// Stars would add fields to a "*"-separated group, and the reader would take
// every value behind them for the next field's: a number one past its field
// refuses the message, file and count untouched, and the edge goes and reads
// back.
TEST_F(EdiRoundTrip, ANumberPastItsFieldRefusesTheMessageTheEdgeReadsBack) {
  // A row has either a path, for a value that fits and is read back, or a refusal, for one that
  // does not. The refusal is compared word for word, as it names the lens, the value and the width
  // of the field.
  struct Case {
    const char* lines;
    const char* path;     // read back equal when the value fits
    const char* refusal;  // "" when it fits
  };
  const std::string shape =
      "O cReference=W1\nF lForm=T\nF cTracerTyp=TBLNAT\nF cTracerHex=0A1B\nR lOrder=T\n"
      "code R ABC 01 ABC\nR nDM1=65\nFR aBox=50.5;38\nFR nPD=31.5\n";
  // The rows come in pairs around each limit. Hundredths are sent without a point, so -99.99 is
  // the five characters -9999 while -100 would need six, and the prism 99.99 takes four while 100
  // would need five. The shape's PD goes in tenths: 99.9 is 999, but 99.96 rounds to 100.0 and
  // would need four characters although it is below 100.
  const Case cases[] = {
      {"R nDM1=99", "R.nDM1", ""},
      {"R nDM1=100", "", "the right lens: the diameter 100 does not fit its 2 characters"},
      {"R nSphere=-99.99", "R.nSphere", ""},
      {"R nSphere=-100", "", "the right lens: the sphere -100 does not fit its 5 characters"},
      {"R nPrism1=99.99\nR cBase1=090", "R.nPrism1", ""},
      {"R nPrism1=100\nR cBase1=090", "", "the right lens: the prism 100 does not fit its 4 characters"},
      {"FR nPD=99.9", "FR.nPD", ""},
      {"FR nPD=99.96", "", "the right lens: the shape's PD 99.96 does not fit its 3 characters"},
      {"FR aBox=99.9;38", "FR.aBox", ""},
      {"FR aBox=100;38", "", "the right lens: the box width 100 does not fit its 3 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    auto written = buildOrder(shape + c.lines + "\n").order;
    // A file from an earlier message stands in the way on purpose. The call asks for a new
    // interchange, so a writer that opened the file before checking the values would wipe it, and
    // the refused cases would no longer find EARLIER.
    std::ofstream(prog() / "RT.EDI", std::ios::binary) << "EARLIER";
    EdiMessageCall call{"RT.EDI", true, true, 4, "V1.0", "pw"};
    const EdiWritten w = writeEdiOrder(*written, call);
    EXPECT_EQ(w.refusal, c.refusal);
    if (*c.refusal) {
      EXPECT_FALSE(w.written);
      EXPECT_EQ(w.text, "");
      // The counter stays at 4 even though a new interchange would restart it, so a refused
      // message uses up no number.
      EXPECT_EQ(call.counter, 4);
      EXPECT_EQ(fileText(prog() / "RT.EDI"), "EARLIER");
      continue;
    }
    ASSERT_TRUE(w.written);
    const auto read = readInterchange(w.text);
    ASSERT_EQ(read.size(), 1u);
    // Both sides of the comparison come from field(), so the value is judged as the program shows
    // it and not as the case spells it.
    EXPECT_EQ(field(*read[0], c.path), field(*written, c.path));
    for (const char* behind : {"R.nSphere", "FR.nPD", "FR.aBox"})  // nothing shifted
      EXPECT_EQ(field(*read[0], behind), field(*written, behind)) << behind;
  }
}

// The order window keeps the holes in the shape's list and empties the side's
// drill text: the holes go out from the list.
TEST_F(EdiRoundTrip, DrillHolesFromTheShapeListReadBack) {
  auto written = buildOrder(
                     "O cReference=D1\nF lForm=T\nF cTracerTyp=TBLNAT\nF cTracerHex=0A1B\nF nDrMinThk=2.5\n"
                     "R lOrder=T\ncode R A 01 A\nL lOrder=T\ncode L A 01 A\n")
                     .order;
  // Each hole lists start, end, diameter, depth and thickness. This one starts and ends at the
  // same point; the second runs from x -20 to -18 and is a slot, so both kinds go through the
  // message.
  const platform::Array hole = {Value(22.5), Value(4.0), Value(22.5), Value(4.0),
                                Value(1.4),  Value(0.0), Value(2.5)};
  written->oForm->oSideR->aDrillhole = std::make_shared<platform::Array>(platform::Array{
      Value::newArray(hole), Value::newArray({Value(-20.0), Value(-3.5), Value(-18.0), Value(-3.5),
                                              Value(1.2), Value(0.0), Value(2.5)})});
  EdiMessageCall call{"DRILL.EDI", true, true, 0, "V1.0", "pw"};
  const std::string text = writeEdiOrder(*written, call).text;
  EXPECT_NE(text.find("FRM+TBLNAT+0A1B+DRILLE=R;"), std::string::npos) << text;
  orv::test::expectEdifactPeerAccepts({prog() / "DRILL.EDI"});
  // The message must stay on one line, so line ends within the drill text may not go out as they
  // are.
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  const auto read = readInterchange(text);
  ASSERT_EQ(read.size(), 1u);
  // Position, diameter and depth of each hole; the thickness travels as the
  // shape's.
  const auto holes = [](const order::Order_Header& o) {
    // The numbers are compared exactly as doubles, which is possible because the positions and
    // diameters used here have at most one decimal and are not changed on the way.
    std::vector<std::array<double, 6>> out;
    // The list is held first: a range over the temporary's contents would dangle.
    const auto list = shape::geometry::drillListFrom(Value::newArray(*o.oForm->oSideR->aDrillhole));
    for (const auto& h : *list) out.push_back({h.startX, h.startY, h.endX, h.endY, h.diameter, h.depth});
    return out;
  };
  EXPECT_EQ(holes(*read[0]), holes(*written));
  // The written order had holes on the right only, so what stands on the left now was added by the
  // reader.
  EXPECT_NE(field(*read[0], "FL.aDrillhole"), "{}");

  // A drill text the side still holds goes as it is.
  written->oSideR->cDrill = "P0HOLES";
  // The shape's list still holds its two holes at this point, so finding the side's own text in
  // the message shows that the text goes before the list.
  EXPECT_NE(writeEdiOrder(*written, call).text.find("+P0HOLES'"), std::string::npos);
}

// Texts an order received (a remark with line ends, a code padded to its
// stored field) go out as the same order typed in would: a line end is a
// blank, the padding is gone.
TEST_F(EdiRoundTrip, LineEndsAndFieldPaddingOfReceivedTextsDoNotTravel) {
  // The two messages are compared byte by byte, and both carry the time of writing, so the clock
  // has to stand still between the writes.
  platform::ScopedClock clock(platform::Date::fromYmd(2026, 1, 5), 9, 7);
  // Each control character becomes one blank: the CR LF in the received reference and remark
  // matches two blanks here, and the bare LF in the remark key matches one.
  const std::string lines =
      "O cReference=R  1\nO cRemark=a  b\nO cRemarkKey=k y\nR lOrder=T\ncode R SV15 01 SV15\n"
      "L lOrder=T\ncode L SV16 01 SV16\n";
  auto typed = buildOrder(lines).order;
  auto received = buildOrder(lines).order;
  received->cReference = "R\r\n1";
  received->cRemark = "a\r\nb";
  received->cRemarkKey = "k\ny";
  (*received->oSideR->aCode)[0] = Value::newArray({Value("SV15      "), Value("01"), Value("SV15")});
  (*received->oSideL->aCode)[0] = Value::newArray({Value("SV16 "), Value("01"), Value("SV16")});
  EdiMessageCall call{"TYPED.EDI", true, true, 0, "V1.0", "pw"};
  const std::string expected = writeEdiOrder(*typed, call).text;
  // Assigning the whole call also sets the counter back to 0, so both messages get the same
  // number. The file name differs, which does no harm because it is not part of the text.
  call = {"RECEIVED.EDI", true, true, 0, "V1.0", "pw"};
  const std::string text = writeEdiOrder(*received, call).text;
  EXPECT_EQ(text, expected);
  const auto read = readInterchange(text);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]->cRemark, "a  b");
  EXPECT_EQ(lensCodeOf(*read[0]->oSideR), "SV15");
  const orv::test::PeerElements rff = orv::test::edifactElementsByPeer(prog() / "RECEIVED.EDI", "RFF");
  // The second parser may not be installed. The element is then left unchecked and the test still
  // stands on the comparison of the two texts.
  if (rff.verdict.installed) {
    EXPECT_EQ(rff.verdict.problems, "");
    EXPECT_EQ(rff.elements, std::vector<std::string>{"CR:R  1"});
  }
}

// Nor do control bytes and tabs: no EDIFACT syntax level carries them, and
// the second parser refuses a message that holds one.
TEST_F(EdiRoundTrip, ControlBytesOfReceivedTextsGoAsBlanks) {
  platform::ScopedClock clock(platform::Date::fromYmd(2026, 1, 5), 9, 7);
  // The numbers of blanks are chosen to match the bytes below: two for 1C 1E before CRC and three
  // for 1D 1B 01 before Ende. Runs of blanks are not joined into one.
  const std::string lines =
      "O cReference=R 1\nO cRemark=Bitte  CRC=1   Ende\nO cRemarkKey=k y\nR lOrder=T\ncode R SV15 01 SV15\n";
  auto typed = buildOrder(lines).order;
  (*typed->oSideR->aCode)[0] = Value::newArray({Value("SV 15"), Value("01"), Value("SV15")});
  auto received = buildOrder(lines).order;
  received->cReference = "R\t1";
  // The literal is split because a hex escape takes every hex digit that follows: written in one
  // piece, the C of CRC and the E of Ende would become part of the byte before them.
  received->cRemark =
      "Bitte\x1C\x1E"
      "CRC=1\x1D\x1B\x01"
      "Ende";
  received->cRemarkKey = "k\x7Fy";
  (*received->oSideR->aCode)[0] = Value::newArray({Value("SV\x04"
                                                         "15"),
                                                   Value("01"), Value("SV15")});
  EdiMessageCall call{"TYPED.EDI", true, true, 0, "V1.0", "pw"};
  const std::string expected = writeEdiOrder(*typed, call).text;
  call = {"CONTROL.EDI", true, true, 0, "V1.0", "pw"};
  EXPECT_EQ(writeEdiOrder(*received, call).text, expected);
  orv::test::expectEdifactPeerAccepts({prog() / "CONTROL.EDI"});
}

// A left-only order carries its holes in the left side's frame; the message
// has one drill element, which the reader takes for the right side and
// mirrors for the left. Read back by the program and by the second parser.
TEST_F(EdiRoundTrip, ALeftOnlyOrderSendsItsOwnDrillHoles) {
  using shape::geometry::DrillList;
  // Positions are given in the left side's own frame, a round hole at x -22.5 and a slot from 20
  // to 18. The writer has to turn them into the right side's frame, and the reader's mirroring
  // then brings back these same numbers.
  const DrillList left = {shape::geometry::makeHole(-22.5, 4, -22.5, 4, 1.4, 0, 2.5),
                          shape::geometry::makeHole(20, -3.5, 18, -3.5, 1.2, 0, 2.5)};
  // Leaves out the thickness, the last argument of makeHole(), so two lists count as equal when
  // position, diameter and depth agree.
  const auto positions = [](const DrillList& holes) {
    std::vector<std::array<double, 6>> out;
    for (const auto& h : holes) out.push_back({h.startX, h.startY, h.endX, h.endY, h.diameter, h.depth});
    return out;
  };
  struct Case {
    const char* what;
    bool inList;  // in the shape side's list, else as the side's drill text
    // Further lines for the order. The third case orders the right lens as well but gives it no
    // holes, so the message still has to take them from the left one.
    const char* right;
  } cases[] = {{"holes in the shape's list", true, ""},
               {"holes as the side's drill text", false, ""},
               {"both lenses, holes in the left one only", true, "R lOrder=T\ncode R A 01 A\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto written =
        buildOrder(std::string("O cReference=DL\nF lForm=T\nF cTracerTyp=TBLNAT\nF cTracerHex=0A1B\n"
                               "F nDrMinThk=2.5\nL lOrder=T\ncode L A 01 A\n") +
                   c.right)
            .order;
    // The holes are put in one place only, either the shape side's list or the side's drill text,
    // so each case shows that this source alone is enough. The drill text is stored with #CRLF# in
    // place of its line ends.
    if (c.inList)
      written->oForm->oSideL->aDrillhole = shape::geometry::drillListValue(left).array();
    else
      written->oSideL->cDrill =
          platform::strTran(shape::geometry::encodeVcaDrill(nullptr, &left, 2.5), "\r\n", "#CRLF#");
    EdiMessageCall call{"LEFT.EDI", true, true, 0, "V1.0", "pw"};
    const EdiWritten w = writeEdiOrder(*written, call);
    const std::string& text = w.text;
    const auto read = readInterchange(text);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->oSideR->lOrder, written->oSideR->lOrder);
    const auto readLeft =
        shape::geometry::drillListFrom(Value::newArray(*read[0]->oForm->oSideL->aDrillhole));
    ASSERT_TRUE(readLeft) << text;
    // The holes were mirrored once by the writer and once by the reader. If either step were
    // dropped, the x values would come back with the other sign.
    EXPECT_EQ(positions(*readLeft), positions(left)) << text;
    // For both lenses the one drill element drills the right lens too, with
    // the holes mirrored: the writer says so for the send log.
    if (written->oSideR->lOrder) {
      const auto readRight =
          shape::geometry::drillListFrom(Value::newArray(*read[0]->oForm->oSideR->aDrillhole));
      ASSERT_TRUE(readRight) << text;
      EXPECT_EQ(positions(*readRight), positions(shape::geometry::mirrored(left))) << text;
      EXPECT_NE(w.note.find("the receiver drills the right lens too"), std::string::npos) << w.note;
    } else {
      EXPECT_EQ(w.note, "");
    }

    const orv::test::PeerElements peer = orv::test::edifactElementsByPeer(prog() / "LEFT.EDI", "FRM");
    if (!peer.verdict.installed) {
      std::cout << "[  NOTE    ] EDIFACT parser check skipped: " << peer.verdict.problems << std::endl;
      // Goes on with the next case and does not skip the test, so the remaining cases are still
      // read back by the program itself.
      continue;
    }
    ASSERT_EQ(peer.verdict.problems, "");
    // The segment has to hold the tracer type, the shape data and the drill text, and the access
    // to the third element below relies on it.
    ASSERT_EQ(peer.elements.size(), 3u) << text;
    // The element the peer read holds both holes, in the right side's frame.
    const DrillList sent = shape::geometry::DECODEDRILLHOLE(peer.elements[2], "R", "VCA").list;
    EXPECT_EQ(positions(sent), positions(shape::geometry::mirrored(left))) << peer.elements[2];
  }
}

// An order for both eyes goes with the right lens's holes, which the reader
// mirrors for the left: it reads back as it was written only when the left
// holes are the right ones mirrored (or neither lens is drilled); otherwise
// the writer's note says what the receiver drills.
TEST_F(EdiRoundTrip, ABothEyesOrderNotesLeftHolesThatAreNotTheRightOnesMirrored) {
  using shape::geometry::DrillList;
  // The right lens has a round hole at x 22.5 and a slot, so the mirrored left lens has its round
  // hole at x -22.5.
  const DrillList right = {shape::geometry::makeHole(22.5, 4, 22.5, 4, 1.4, 0, 2.5),
                           shape::geometry::makeHole(-20, -3.5, -18, -3.5, 1.2, 0, 2.5)};
  // One hole at x -21 that matches none of the mirrored right ones. It cannot travel beside them,
  // which is the loss the note has to name.
  const DrillList own = {shape::geometry::makeHole(-21, 5, -21, 5, 1.6, 0, 2.5)};
  const auto positions = [](const DrillList& holes) {
    std::vector<std::array<double, 6>> out;
    for (const auto& h : holes) out.push_back({h.startX, h.startY, h.endX, h.endY, h.diameter, h.depth});
    return out;
  };
  // The side is chosen by the argument that is not null. The line ends are replaced as they are in
  // a drill text stored in the order.
  const auto asText = [](const DrillList& holes, bool leftSide) {
    return platform::strTran(leftSide ? shape::geometry::encodeVcaDrill(nullptr, &holes, 2.5)
                                      : shape::geometry::encodeVcaDrill(&holes, nullptr, 2.5),
                             "\r\n", "#CRLF#");
  };
  // An empty optional means that the lens has no holes. The note is compared in part only, while
  // its common opening is checked for each case that expects one.
  struct Case {
    const char* what;
    std::optional<DrillList> right, left;
    bool leftAsText;
    const char* note;  // what the note says; empty for none
  } cases[] = {
      {"the right lens drilled, the left not", right, std::nullopt, false,
       "the receiver drills the left lens too"},
      {"the left lens with holes of its own", right, own, false, "not with its own holes"},
      {"the left lens with its own holes as its drill text", right, own, true, "not with its own holes"},
      {"the left holes the right ones mirrored", right, shape::geometry::mirrored(right), false, ""},
      {"the left holes the right ones mirrored, as drill text", right, shape::geometry::mirrored(right), true,
       ""},
      {"neither lens drilled", std::nullopt, std::nullopt, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto written = buildOrder(
                       "O cReference=DB\nF lForm=T\nF cTracerTyp=TBLNAT\nF cTracerHex=0A1B\nF nDrMinThk=2.5\n"
                       "R lOrder=T\ncode R A 01 A\nL lOrder=T\ncode L A 01 A\n")
                       .order;
    if (c.right) written->oForm->oSideR->aDrillhole = shape::geometry::drillListValue(*c.right).array();
    // Holes given as drill text leave the left list untouched, so the writer has to decode the
    // text before it can tell whether they are the right ones mirrored.
    if (c.left && c.leftAsText)
      written->oSideL->cDrill = asText(*c.left, true);
    else if (c.left)
      written->oForm->oSideL->aDrillhole = shape::geometry::drillListValue(*c.left).array();
    EdiMessageCall call{"BOTH.EDI", true, true, 0, "V1.0", "pw"};
    const EdiWritten w = writeEdiOrder(*written, call);
    const auto read = readInterchange(w.text);
    ASSERT_EQ(read.size(), 1u);
    const auto readLeft =
        shape::geometry::drillListFrom(Value::newArray(*read[0]->oForm->oSideL->aDrillhole));
    // What the reader gives the left lens depends on the right holes alone, whatever the left lens
    // held when the order was written.
    const DrillList expectedLeft = c.right ? shape::geometry::mirrored(*c.right) : DrillList{};
    EXPECT_EQ(positions(readLeft.value_or(DrillList{})), positions(expectedLeft)) << w.text;
    if (std::string(c.note).empty()) {
      EXPECT_EQ(w.note, "");
      // As it was written.
      EXPECT_EQ(positions(readLeft.value_or(DrillList{})), positions(c.left.value_or(DrillList{})));
    } else {
      EXPECT_NE(w.note.find(c.note), std::string::npos) << w.note;
      EXPECT_TRUE(
          w.note.starts_with("EDIFACT carries one set of drill holes: the right lens's holes go for both"))
          << w.note;
    }
  }
}

// The lens group has places for the first coating, hard coating and tint
// and one further option; an option beyond them is named for the send log
// and for the user, and the message is the one written without it.
TEST_F(EdiRoundTrip, AnOptionTheLensGroupHasNoPlaceForIsNamed) {
  // Each case writes two messages and compares their full texts, which contain the time.
  platform::ScopedClock clock(platform::Date::fromYmd(2026, 1, 5), 9, 7);
  // The warning is built from the language file: the side's name goes into #1# and the option into
  // #2#, so UV1 on the right gives "Right: UV1 left out." The language and its file are in place
  // before the language object is made.
  lens().SetString("LANGUAGE", "LANG_GUI", "en");
  std::ofstream("LANG_en.INI", std::ios::binary)
      << "[LANG]\r\n0007002=Right\r\n0007003=Left\r\n0098750=#1#: #2# left out.\r\n";
  pubValues->oLang = std::make_shared<config::VQ_Language>();
  // Fills the places for tint, first coating and hard coating on the right lens, so only the place
  // for one further option is still free there.
  const std::string carried =
      "R lOrder=T\ncode R A 01 A\ncode R SUN 02 SUN\ncode R HMC 03 HMC\ncode R HC 04 HC\n"
      "L lOrder=T\ncode L A 01 A\n";
  // The same option can be carried or not depending on the code set: CT1 takes the free place
  // without a code set, but under XUH it is left out. FXA and UVF need two places, yet under XUH
  // they go as the one add-on code FXU.
  struct Case {
    const char* what;
    const char* codeSet;
    std::string more;     // options beyond the first coating, hard coating and tint
    std::string warning;  // what the user is told
    std::string kept;     // the options the message carries of them
  } cases[] = {
      {"a cut-to-order code", "", "code R CT1 20 CT1\n", "", "code R CT1 20 CT1\n"},
      {"a UV coating", "", "code R UV1 05 UV1\n", "Right: UV1 left out.", ""},
      {"a second coating and an edge option on the left", "", "code R HMC2 03 HMC2\ncode L FRS 24 FRS\n",
       "Right: HMC2 left out. Left: FRS left out.", ""},
      {"XUH: two options as one add-on code", "XUH", "code R FXA 20 FXA\ncode R UVF 05 UVF\n", "",
       "code R FXA 20 FXA\ncode R UVF 05 UVF\n"},
      {"XUH: a cut-to-order code that is no add-on code", "XUH", "code R CT1 20 CT1\n",
       "Right: CT1 left out.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set for each case, the empty value included, so that XUH from one case does not reach into
    // the next.
    lens().SetString("PRODUCT", "CHECK", c.codeSet);
    const auto message = [&](const std::string& more) {
      auto order = buildOrder("O cReference=OP\n" + carried + more).order;
      EdiMessageCall call{"OPTIONS.EDI", true, true, 0, "V1.0", "pw"};
      return writeEdiOrder(*order, call);
    };
    const EdiWritten w = message(c.more);
    EXPECT_EQ(w.warning, c.warning);
    EXPECT_EQ(w.note, c.warning);
    // Nothing else changes in the message.
    EXPECT_EQ(w.text, message(c.kept).text);
  }
}

// A message reads its settings once, however many options ask for the
// code set, and the next message reads them anew: a code set another
// workstation changed in between is the one it writes with.
TEST_F(EdiRoundTrip, AMessageLooksAtItsSettingsOnceAndTheNextSeesAChange) {
  const std::string order =
      "R lOrder=T\ncode R A 01 A\ncode R SUN 02 SUN\ncode R HMC 03 HMC\ncode R HC 04 HC\n"
      "code R FXA 20 FXA\ncode R UVF 05 UVF\nL lOrder=T\ncode L A 01 A\n";
  orv::test::SettingsLooks looks;
  const auto message = [&] {
    auto o = buildOrder(order).order;
    EdiMessageCall call{"LOOKS.EDI", true, true, 0, "V1.0", "pw"};
    // Building the order may read settings as well. Taking the counts here empties them, so only
    // what the writer itself looks at is left to count.
    looks.take();
    return writeEdiOrder(*o, call);
  };
  // Writes the empty code set into the file, so the first message starts from a known setting.
  lens().SetString("PRODUCT", "CHECK", "");
  const EdiWritten before = message();
  const std::map<std::string, int> seen = looks.take();
  // Has to stop the test when the file was not looked at, because at() on the next line would
  // throw for an absent key.
  ASSERT_TRUE(seen.contains("MEROVANT.INI"));
  EXPECT_EQ(seen.at("MEROVANT.INI"), 1);
  for (const auto& [file, count] : seen) EXPECT_EQ(count, 1) << file;
  EXPECT_FALSE(before.warning.empty()) << "without a code set the add-on options are left out";

  // The change is made from another process, so nothing in this one is told about it. The next
  // message can only see XUH by looking at the file again, which a value kept from the first
  // message would prevent.
  orv::test::inOtherProcess([&] { return lens().writeString("PRODUCT", "CHECK", "XUH"); });
  const EdiWritten after = message();
  EXPECT_NE(after.text, before.text);
  EXPECT_EQ(after.warning, "") << "the XUH code set carries the options as one add-on code";
}

// The centration goes in the RED group, which only an order with a shape
// has; an individual order's ILT group carries the PD. What an ordered lens
// without a shape holds of it is named, and the message is the one written
// without it.
TEST_F(EdiRoundTrip, ACentrationWithoutAShapeIsNamed) {
  lens().SetString("LANGUAGE", "LANG_GUI", "en");
  // The file supplies a name for each value that can be left out, so the warnings can be compared
  // as whole sentences.
  std::ofstream("LANG_en.INI", std::ios::binary)
      << "[LANG]\r\n0007002=Right\r\n0007003=Left\r\n0000027=PD\r\n0000020=Height\r\n"
         "0000040=Decentration\r\n0098751=#1#: #2# left out.\r\n";
  pubValues->oLang = std::make_shared<config::VQ_Language>();
  const std::string lenses = "R lOrder=T\ncode R A 01 A\nL lOrder=T\ncode L A 01 A\n";
  // Each lens has a PD and one more value, a height on the right and a vertical decentration on
  // the left. A warning therefore shows both the side and the kind of value, with the right lens
  // named first.
  const std::string centration = "R nPD=32\nR nDH=20\nL nPD=31\nL nDecentY=-1.5\n";
  const std::string shape = "O cRecType=F\nF lForm=T\nF cTracerTyp=TBLNAT\nF cTracerHex=0A1B\n";
  // The extra lines come after the lines that order both lenses, so "R lOrder=F" takes the right
  // lens back and its values are no longer named. With type QEV the PD has a place of its own and
  // only the height and the decentration remain in the warning. A horizontal and a vertical
  // decentration share one name.
  const struct {
    const char* what;
    std::string more;
    const char* warning;
  } cases[] = {
      {"no shape", centration,
       "Right: PD left out. Right: Height left out. Left: PD left out. Left: Decentration left out."},
      {"a horizontal decentration", "R nDecentX=2\n", "Right: Decentration left out."},
      {"an individual order's PD goes in ILT", centration + "I cType=QEV\n",
       "Right: Height left out. Left: Decentration left out."},
      {"an eye not ordered", "R lOrder=F\n" + centration, "Left: PD left out. Left: Decentration left out."},
      {"with a shape the RED group carries them", centration + shape, ""},
      {"nothing to carry", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto order = buildOrder("O cReference=C1\n" + lenses + c.more).order;
    EdiMessageCall call{"CENTRE.EDI", true, true, 0, "V1.0", "pw"};
    const EdiWritten w = writeEdiOrder(*order, call);
    // A value left out is no refusal: the message is written, and the caller only gets the
    // warning.
    EXPECT_TRUE(w.written) << w.refusal;
    EXPECT_EQ(w.warning, c.warning);
    EXPECT_EQ(w.note, c.warning);
  }
}

// ---- By name ---------------------------------------------------------------

TEST_F(EdiRoundTrip, MethodsAnswerByName) {
  platform::FunctionRegistry registry;
  registerEdifactFunctions(registry);
  auto order = buildOrder("O cReference=N1\nR lOrder=T\ncode R ABC 01 ABC\n").order;
  Value counter, written;
  platform::ArgList args;
  // The counter and the written flag are passed by reference and come back through the variables.
  // The counter starts as nil and returns as 1, because the call opens a new interchange.
  args.add(Value("BYNAME.EDI")).add(Value(true)).add(Value(true)).add(Value()).ref(counter);
  args.add(Value("V1.0")).add(Value("pw")).ref(written);
  const platform::EvalResult w = platform::callMethod(Value(order), "write_Edi", args);
  ASSERT_TRUE(w.ok()) << w.error;
  EXPECT_TRUE(w.value.text().ends_with("RFF+CR:N1'UNS+S'UNT+11+A001'UNZ+001+TSL001'"));
  EXPECT_EQ(orv::test::shown(counter), "1");
  EXPECT_EQ(orv::test::shown(written), ".T.");

  Delimiters d;
  // The message is cut outside the method: read_Edi takes the segments of one order, the head
  // segments, the reference and then the four delimiters one by one.
  const EdiCut cut = getEdiOrder(GETDELIMITER(w.value.text(), d), d);
  ASSERT_EQ(cut.orders.size(), 1u);
  // Turns the cut segments into an array of texts, the form in which a caller by name hands them
  // over.
  auto texts = [](const Segments& list) {
    platform::Array a;
    for (const std::string& s : list) a.emplace_back(s);
    return Value::newArray(std::move(a));
  };
  auto read = clearedOrder();
  const platform::EvalResult r =
      platform::callMethod(Value(read), "read_Edi",
                           {texts(cut.orders[0]), texts(cut.head), Value(cut.refs[0]), Value(":"), Value("+"),
                            Value("?"), Value("'")});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(field(*read, "R.aCode").substr(0, 14), "{{ABC,01,ABC},");
  // The left side was not ordered in the message just read, so writing it alone gives the quantity
  // 0 and an empty lens code behind GLA. The text also goes into a file of its own, without an
  // envelope around it.
  const platform::EvalResult side =
      platform::callMethod(Value(read->oSideL), "write_Edi", {Value("SIDE.EDI")});
  ASSERT_TRUE(side.ok()) << side.error;
  EXPECT_TRUE(side.value.text().starts_with("LIN+2'QTY+21:0'FTX+AAA+1++GLA**L*")) << side.value.text();
  EXPECT_EQ(fileText(prog() / "SIDE.EDI"), side.value.text());
  // A side reads only its own segments and needs no more than the element separator and the
  // release character. The diameter 55 replaces what the side held from the message.
  const platform::EvalResult sideRead = platform::callMethod(
      Value(read->oSideL), "read_Edi", {texts({"LIN+2", "FTX+AAA+1++GLA*Q*L*55"}), Value("+"), Value("?")});
  ASSERT_TRUE(sideRead.ok()) << sideRead.error;
  EXPECT_EQ(read->oSideL->nDM1, 55);
}

}  // namespace
}  // namespace orv::formats::edifact
